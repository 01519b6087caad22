#pragma once

#include "ProfileFieldDialog.h"

#include <array>
#include <cstdint>

class NormsTableView;
class RuleLineEdit;

// "Норма БЖУ": the shares of protein, fat and carbohydrate in the daily limit, in percent or any
// parts, with the table of what they give, updated while typing. Only positive shares are saved.
class NormsDialog final : public ProfileFieldDialog {
    Q_OBJECT
public:
    static constexpr int width = 420;

    NormsDialog(QWidget* context, AppSession& session);
    static NormsDialog* open(QWidget* context, AppSession& session);

    // Protein, fat, carbohydrate.
    RuleLineEdit* field(int index) const { return m_fields[index]; }
    NormsTableView* table() const { return m_table; }
    void save() override;

    // A share as the fields start with it: plain decimal text that always has a fraction ("30.0").
    static QString shareText(double share);

private:
    void follow();

    std::array<double, 3> m_shares{};
    std::int64_t m_limit = 0;
    std::array<RuleLineEdit*, 3> m_fields{};
    NormsTableView* m_table = nullptr;
};
