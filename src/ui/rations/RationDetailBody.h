#pragma once

#include "ui/nutrition/EntryListBody.h"

// The entries of one ration (table eat2) by meal slot, with "Итого:", the totals and, in full
// view, the balance of the ration's own totals.
class RationDetailBody final : public EntryListBody {
    Q_OBJECT
public:
    RationDetailBody(AppSession& session, std::int64_t rationId, QWidget* parent = nullptr);

    // Reloads the ration's entries.
    void rebuild();

protected:
    std::int64_t owner() const override { return m_rationId; }
    QString balanceLine() const override;

private:
    std::int64_t m_rationId;
};
