/*
 * Edits the protein, fat and carbohydrate shares and shows at once what they give for the current
 * calorie limit. The three fields, m_shares and m_fields use one order: 0 protein, 1 fat, 2
 * carbohydrate. Each accepted edit writes its share and calls follow(), which refreshes the table
 * and the save button. The limit is read once when the dialog is built and is not changed here;
 * save() stores just the three shares.
 */
#include "NormsDialog.h"

#include "NormsTableView.h"
#include "core/app/InputRules.h"
#include "core/app/Numbers.h"
#include "core/profile/CalorieLimit.h"
#include "ui/kit/Divider.h"
#include "ui/kit/RuleLineEdit.h"
#include "ui/kit/Theme.h"
#include "ui/state/AppSession.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

NormsDialog::NormsDialog(QWidget* context, AppSession& session)
    : ProfileFieldDialog(context, session, QStringLiteral("Норма БЖУ"), width) {
    setObjectName(QStringLiteral("normsDialog"));
    const Profile& profile = activeProfile();
    m_shares = {profile.normProto, profile.normFat, profile.normCarb};
    // Kept for the life of the dialog, so the caption above the fields and the table work from the
    // same limit.
    m_limit = CalorieLimit::effectiveLimit(profile);

    auto* limitRow = new QHBoxLayout;
    limitRow->setSpacing(8);
    auto* limitLabel = new QLabel(QStringLiteral("Лимит калорий"), card());
    limitLabel->setFont(Theme::font(16));
    limitLabel->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::textDim.name()));
    auto* limitValue = new QLabel(QString::number(m_limit) + QStringLiteral(" Ккал "), card());
    limitValue->setObjectName(QStringLiteral("normsLimit"));
    limitValue->setFont(Theme::font(16, QFont::Medium));
    limitRow->addWidget(limitLabel);
    limitRow->addWidget(limitValue);
    limitRow->addStretch(1);
    contentLayout()->addLayout(limitRow);

    auto* explanation =
        new QLabel(QStringLiteral("Калории содержащиеся в белках, жирах и углеводах. \nЗадать в "
                                  "процентах или частях от лимита калорий"),
                   card());
    explanation->setFont(Theme::font(13));
    explanation->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::textDim.name()));
    explanation->setWordWrap(true);
    contentLayout()->addWidget(explanation);
    contentLayout()->addSpacing(6);

    const std::array<QString, 3> labels{QStringLiteral("Белков"), QStringLiteral("Жиров"),
                                        QStringLiteral("Углеводов")};
    const std::array<QString, 3> objectNames{QStringLiteral("proteinField"), QStringLiteral("fatField"),
                                             QStringLiteral("carbField")};
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    // The index ties everything in a row together: label, object name, share and field. A new
    // order has to be made in the arrays, in follow() and in save() alike.
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(labels[i] + QStringLiteral(":"), card());
        label->setFont(Theme::font(16));
        auto* field = new RuleLineEdit(InputRules::normShareField(), card());
        field->setObjectName(objectNames[i]);
        field->setAccessibleName(labels[i] + QStringLiteral(", % или частей"));
        field->setFixedWidth(90);
        field->setAlignment(Qt::AlignCenter);
        field->setFont(Theme::font(18));
        field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        // Filled in before the signal is connected: follow() uses m_table, which is created only
        // after this loop.
        field->setInitialText(shareText(m_shares[i]));
        label->setBuddy(field);
        auto* unit = new QLabel(QStringLiteral("% или частей"), card());
        unit->setFont(Theme::font(14));
        unit->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::textDim.name()));
        grid->addWidget(label, i, 0);
        grid->addWidget(field, i, 1);
        grid->addWidget(unit, i, 2);
        m_fields[i] = field;
        // Captures `i` by value, since the handler runs long after the loop has ended.
        connect(field, &RuleLineEdit::ruledTextChanged, this, [this, i](const QString& text) {
            m_shares[i] = InputRules::numberOrZero(text);
            follow();
        });
    }
    // Column 3 is empty and takes the spare width, so label, field and unit stay together at the
    // left.
    grid->setColumnStretch(3, 1);
    contentLayout()->addLayout(grid);
    contentLayout()->addSpacing(10);

    contentLayout()->addWidget(Divider::make(card()));
    contentLayout()->addSpacing(4);
    m_table = new NormsTableView(card());
    contentLayout()->addWidget(m_table);
    // The first call fills the table and sets the save button for the stored shares, before
    // anything is typed.
    follow();
}

NormsDialog* NormsDialog::open(QWidget* context, AppSession& session) {
    auto* dialog = new NormsDialog(context, session);
    dialog->openWithFocus(dialog->m_fields[0]);
    dialog->m_fields[0]->selectAll();
    return dialog;
}

// A text without a point gets one: "25" becomes "25.0", while "12.5" stays as it is.
QString NormsDialog::shareText(double share) {
    const QString text = Numbers::shortest(share);
    return text.contains(u'.') ? text : text + QStringLiteral(".0");
}

void NormsDialog::follow() {
    m_table->setNorms(m_shares[0], m_shares[1], m_shares[2], static_cast<double>(m_limit));
    // Each share must be above zero, but their sum is not checked: 30, 20, 50 and 1, 1, 4 both
    // enable saving, as the shares may be parts instead of percent. A single 0 disables it.
    saveButton()->setEnabled(m_shares[0] > 0 && m_shares[1] > 0 && m_shares[2] > 0);
}

void NormsDialog::save() {
    // The change works on its own copy of the shares and touches no other profile field, so the
    // rest stays as stored.
    const auto shares = m_shares;
    editAndClose([shares](Profile& changed) {
        changed.normProto = shares[0];
        changed.normFat = shares[1];
        changed.normCarb = shares[2];
    });
}
