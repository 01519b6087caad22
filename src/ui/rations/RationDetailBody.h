#pragma once

#include "ui/nutrition/EntryListBody.h"

// The entries of the open ration (table eat2) by meal slot, with "Итого:", the totals and, in
// full view, the balance of the ration's own totals.
class RationDetailBody final : public EntryListBody {
    Q_OBJECT
public:
    explicit RationDetailBody(AppSession& session, QWidget* parent = nullptr);

    // Reloads the entries of currentRationId.
    void rebuild();

protected:
    QString balanceLine() const override;
};
