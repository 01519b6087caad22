/*
 * Shows a chosen food with a weight field, a meal time and the values that follow from the weight.
 * Each accepted change of the field goes through weightEdited(), which puts the number into
 * m_entry and has rebuildValues() draw the portion again. Just the m_values widget is rebuilt, so
 * the field keeps its focus, cursor and selection while the user types. Saving is the base class's
 * work and takes m_entry as the last edit left it.
 */
#include "QuickAddDialog.h"

#include "core/app/InputRules.h"
#include "core/nutrition/NutritionFormat.h"
#include "core/nutrition/Portion.h"
#include "ui/kit/LayoutCleaner.h"
#include "ui/kit/RuleLineEdit.h"
#include "ui/kit/Theme.h"
#include "ui/nutrition/SummaryRows.h"
#include "ui/state/AppSession.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcQuickAdd, "pelmora.quickadd")

QuickAddDialog::QuickAddDialog(QWidget* context, AppSession& session, const EntryRoute& route,
                               const Eat& entry)
    : EntryDialog(context, session, route, entry) {
    setObjectName(QStringLiteral("quickAddDialog"));
    QVBoxLayout* layout = contentLayout();

    addText(layout, content(), m_entry.name, 16, Theme::text)->setObjectName(QStringLiteral("entryName"));
    layout->addSpacing(20);

    auto* box = new QFrame(content());
    // The style sheet selects by this name. A bare QFrame selector would also outline the label
    // inside, since QLabel is a QFrame.
    box->setObjectName(QStringLiteral("weightBox"));
    // One outline for the label and the text; it lights up while the text has the focus.
    box->setStyleSheet(QStringLiteral("QFrame#weightBox { border: 1px solid %1; border-radius: 5px; }"
                                      "QFrame#weightBox[focused=\"true\"] { border-color: %2; }")
                           .arg(Theme::outline.name(), Theme::lightBlue.name()));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 4, 8, 4);
    auto* label = new QLabel(QStringLiteral("Вес  г."), box);
    label->setFont(Theme::font(20));
    label->setStyleSheet(QStringLiteral("color: %1; border: none;").arg(Theme::textDim.name()));
    row->addWidget(label, 1);
    // Value index 1 is the weight, so the field takes the same input rule as the value dialog's
    // weight.
    m_weight = new RuleLineEdit(InputRules::valueDialogField(1), box);
    m_weight->setObjectName(QStringLiteral("weightField"));
    m_weight->setAccessibleName(QStringLiteral("Вес, г"));
    m_weight->setFont(Theme::font(20));
    m_weight->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_weight->setFixedWidth(110);
    m_weight->setStyleSheet(QStringLiteral("QLineEdit { border: none; background: transparent; }"));
    // Focus events go to the field, not to the box around it; eventFilter() carries them over to
    // the box's outline.
    m_weight->installEventFilter(this);
    m_weightBox = box;
    m_weight->setInputMethodHints(Qt::ImhDigitsOnly);
    m_weight->setInitialText(NutritionFormat::weight(m_entry.weight));
    row->addWidget(m_weight);
    auto* weightMargins = new QHBoxLayout;
    weightMargins->setContentsMargins(16, 0, 16, 0);
    weightMargins->addWidget(box);
    layout->addLayout(weightMargins);

    if (mode() != ListMode::Recipe) {
        layout->addSpacing(20);
        // Stays null in recipe mode, so callers of mealTimeField() must allow for that.
        m_mealTime = addMealTimeField();
    }
    layout->addSpacing(20);

    m_values = new QWidget(content());
    m_values->setObjectName(QStringLiteral("entryValues"));
    layout->addWidget(m_values);
    rebuildValues();

    // Connected last, so that no signal from filling in the first weight can reach weightEdited()
    // while m_values is still null.
    connect(m_weight, &RuleLineEdit::ruledTextChanged, this, &QuickAddDialog::weightEdited);
}

QuickAddDialog* QuickAddDialog::open(QWidget* context, AppSession& session, const EntryRoute& route,
                                     const Eat& entry) {
    auto* dialog = new QuickAddDialog(context, session, route, entry);
    dialog->ModalOverlay::open();
    dialog->m_weight->setFocus();
    // With the text selected, the first digit typed replaces the starting weight instead of being
    // added to it.
    dialog->m_weight->selectAll();
    return dialog;
}

bool QuickAddDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_weight && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        m_weightBox->setProperty("focused", event->type() == QEvent::FocusIn);
        // A changed property does not restyle a widget by itself; unpolishing and polishing makes
        // Qt match the [focused="true"] rule again.
        m_weightBox->style()->unpolish(m_weightBox);
        m_weightBox->style()->polish(m_weightBox);
    }
    // The event is passed on, so the field still handles its own focus.
    return EntryDialog::eventFilter(watched, event);
}

// An empty field keeps the last weight in m_entry and disables saving: after 250 is selected and
// deleted, the values still show 250 g, but they cannot be stored. Any other text enables the
// button again.
void QuickAddDialog::weightEdited(const QString& text) {
    if (!text.isEmpty())
        m_entry.weight = static_cast<double>(InputRules::wholeNumberOrZero(text));
    saveButton()->setEnabled(!text.isEmpty());
    rebuildValues();
    qCDebug(lcQuickAdd).noquote() << QStringLiteral("First text field: ") + text + QStringLiteral(" (") +
                                         QString::number(text.size()) + QStringLiteral(")");
    qCDebug(lcQuickAdd).noquote() << m_entry.toString();
}

void QuickAddDialog::rebuildValues() {
    // The values follow the weight; the field being typed in stays as it is.
    if (QLayout* old = m_values->layout()) {
        // A widget takes a new layout only when it has none, so the old one is emptied and deleted
        // at once, not later. The first call from the constructor finds no layout and skips this.
        LayoutCleaner::clear(old);
        delete old;
    }
    const bool full = m_session.state.fullView();
    const Portion portion = Portion::of(m_entry);

    auto* layout = new QVBoxLayout(m_values);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Both rows are built alike: nutrients first and in full view only, then the kcal, which
    // closes the row. The header gets the same flag, so its columns match the cells.
    const auto values = [&](double protein, double fat, double carb, double kcal, const QString& name) {
        QHBoxLayout* row = addValuesRow(layout);
        if (full)
            SummaryRows::addValues(row, protein, fat, carb, 16, m_values);
        addKcal(row, m_values, kcal)->setObjectName(name);
    };

    addColumnHeader(layout, m_values, full);
    layout->addSpacing(4);
    addThinDivider(layout, m_values);
    layout->addSpacing(8);
    addText(layout, m_values, portionCaption(), 12, Theme::textDim)
        ->setObjectName(QStringLiteral("portionCaption"));
    layout->addSpacing(6);
    values(portion.protein, portion.fat, portion.carb, portion.kcal, QStringLiteral("portionKcal"));
    layout->addSpacing(10);
    addThinDivider(layout, m_values);
    layout->addSpacing(8);
    addText(layout, m_values, per100Caption(), 10, Theme::textDim);
    layout->addSpacing(6);
    values(m_entry.prote, m_entry.fat, m_entry.carb, m_entry.calo, QStringLiteral("per100Kcal"));
    // The new rows may need another height than the old ones, so the scroll area is told once all
    // are in place.
    contentChanged();
}
