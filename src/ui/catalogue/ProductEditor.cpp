/*
 * Shows one product in a card and lets its name and nutrients be changed before it is saved. The
 * working copy m_entry is the single source of what is shown: a tap on a cell opens the value
 * dialog, its result replaces m_entry, and rebuild() makes the content anew and decides whether
 * saving is allowed. save() writes through the session, closes the card and then reports the name.
 * The save button lives outside the rebuilt content and so lasts through every rebuild.
 */
#include "ProductEditor.h"

#include "CatalogueParts.h"
#include "core/app/InputRules.h"
#include "core/catalogue/ValueEdit.h"
#include "core/nutrition/NutritionFormat.h"
#include "ui/entry/ValueDialog.h"
#include "ui/kit/DialogButtons.h"
#include "ui/kit/Divider.h"
#include "ui/kit/Guarded.h"
#include "ui/kit/Icons.h"
#include "ui/kit/LayoutCleaner.h"
#include "ui/kit/Tappable.h"
#include "ui/kit/Theme.h"
#include "ui/kit/ValueCell.h"
#include "ui/nutrition/ListMetrics.h"
#include "ui/nutrition/SummaryRows.h"
#include "ui/state/AppSession.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int outerMargin = 12; // ModalOverlay's margin around the card
constexpr int rightInset = 20;
// Counted on the trimmed name: " a " counts as one character and cannot be saved, "ab" can.
constexpr int nameMinimum = 2;

// An id of 0 stands for a product that is not in the table yet.
QString titleOf(const Eat& entry) {
    return entry.id ? QStringLiteral("Изменить продукт") : QStringLiteral("Добавить продукт");
}

} // namespace

ProductEditor::ProductEditor(QWidget* context, AppSession& session, ProductStore::Table table,
                             const Eat& entry, Saved saved)
    : ModalOverlay(context, maximumWidth), m_session(session), m_table(table), m_entry(entry),
      m_saved(std::move(saved)) {
    setObjectName(QStringLiteral("productEditor"));
    setAccessibleName(titleOf(entry));
    auto* close = addHeader(titleOf(entry), 20, 56);
    close->setFont(Icons::font(35));
    connect(close, &QToolButton::clicked, this, &ModalOverlay::close);
    addDivider();

    m_content = new QWidget(card());
    m_content->setObjectName(QStringLiteral("productEditorContent"));
    m_contentLayout = new QVBoxLayout(m_content);
    m_contentLayout->setContentsMargins(0, 16, 0, 12);
    m_contentLayout->setSpacing(0);
    cardLayout()->addWidget(m_content);

    m_save = DialogButtons::saveButton(QStringLiteral("Сохранить"), card());
    cardLayout()->addSpacing(8);
    cardLayout()->addWidget(m_save, 0, Qt::AlignHCenter);
    connect(m_save, &QPushButton::clicked, this, &ProductEditor::save);

    // Must come after m_contentLayout and m_save are set, since rebuild() uses both.
    rebuild();
}

ProductEditor* ProductEditor::open(QWidget* context, AppSession& session, ProductStore::Table table,
                                   const Eat& entry, Saved saved) {
    auto* editor = new ProductEditor(context, session, table, entry, std::move(saved));
    // The qualified name is needed: the static open() of this class hides the base's open()
    // without arguments.
    editor->ModalOverlay::open();
    return editor;
}

// Makes a tappable cell for one value. `index` names the value both for the cell and for the
// dialog that a tap opens, so the two cannot drift apart.
QWidget* ProductEditor::valueCell(int index, const QString& text, const QColor& color, int width) {
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("valueText"));
    label->setFont(Theme::font(16));
    // A name may run over several lines; the numbers stay on one.
    label->setWordWrap(index == 0);
    Tappable* cell = ValueCell::make(m_content, m_entry, index, label, color, width);
    connect(cell, &Tappable::tapped, this, [this, index] { openValueDialog(index); });
    return cell;
}

void ProductEditor::rebuild() {
    // The old cells go first. Without this each rebuild would add a second set below the one
    // already shown.
    LayoutCleaner::clear(m_contentLayout);
    QVBoxLayout* layout = m_contentLayout;

    // The name, or what to do while there is none.
    const QString trimmedName = m_entry.name.trimmed();
    // A name of blanks counts as none: the prompt is shown in the dim colour and takes the name's
    // place in the cell, while m_entry keeps its own text.
    const bool unnamed = trimmedName.isEmpty();
    auto* nameRow = new QHBoxLayout;
    nameRow->setContentsMargins(14, 0, 14, 0);
    QWidget* name =
        valueCell(0, unnamed ? QStringLiteral("Введите наименование продукта . . .") : m_entry.name,
                  unnamed ? Theme::textDim : Theme::text, 0);
    name->layout()->setContentsMargins(6, 6, 6, 6);
    name->setMinimumHeight(34);
    nameRow->addWidget(name);
    layout->addLayout(nameRow);
    layout->addSpacing(18);

    auto* caption = new QLabel(QStringLiteral("В 100 г. продукта содержиться:"), m_content);
    caption->setObjectName(QStringLiteral("per100Caption"));
    caption->setFont(Theme::font(13));
    caption->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::textDim.name()));
    caption->setContentsMargins(20, 0, 20, 0);
    layout->addWidget(caption);
    layout->addSpacing(8);

    layout->addWidget(CatalogueParts::columnHeader(true, rightInset, m_content));
    layout->addSpacing(4);
    auto* dividerRow = new QHBoxLayout;
    dividerRow->setContentsMargins(16, 0, 16, 0);
    dividerRow->addWidget(Divider::make(m_content, 1, Theme::thinDivider));
    layout->addLayout(dividerRow);
    layout->addSpacing(8);

    auto* values = new QHBoxLayout;
    // The text of a boxed cell starts after its padding: the row starts that much earlier.
    values->setContentsMargins(ListMetrics::leftGap + ListMetrics::weight - ValueCell::padding, 0, rightInset,
                               0);
    values->setSpacing(0);
    const double per100[] = {m_entry.prote, m_entry.fat, m_entry.carb};
    const QColor colors[] = {Theme::protein, Theme::fat, Theme::carb};
    // Indexes 5, 6 and 7 are protein, fat and carbohydrate, in the order of both arrays above.
    for (int i = 0; i < 3; ++i)
        values->addWidget(
            valueCell(5 + i, NutritionFormat::nutrient(per100[i]), colors[i], ListMetrics::nutrient));
    values->addStretch(1);
    // A plain label and not a valueCell(), so the kcal is shown here but a tap on it opens
    // nothing.
    QLabel* kcal = SummaryRows::cell(NutritionFormat::kcal(m_entry.calo), 64, 16, Theme::textDim, m_content,
                                     Qt::AlignRight | Qt::AlignVCenter);
    kcal->setObjectName(QStringLiteral("kcalValue"));
    values->addWidget(kcal);
    layout->addLayout(values);

    // Blanks around a name are no part of it: a name of spaces only is no name.
    m_save->setEnabled(InputRules::characterCount(trimmedName) >= nameMinimum);
    m_content->adjustSize();
}

// The dialog hands back a whole entry, which replaces the working one. The rebuild then brings the
// cells, the kcal and the save button into line with it; the catalogue is not touched until
// save().
void ProductEditor::openValueDialog(int index) {
    ValueDialog::open(this, m_entry, index, this, [this](const Eat& changed) {
        m_entry = changed;
        rebuild();
    });
}

void ProductEditor::save() {
    // save() is public and can be called without a click, so the button's state serves here as the
    // check of the name.
    if (!m_save->isEnabled())
        return;
    // The name is stored trimmed, as it was counted. The row to be replaced is told by m_entry.id,
    // passed beside the food; it is 0 when the product is new.
    const Food food{0, m_entry.name.trimmed(), m_entry.prote, m_entry.fat, m_entry.carb, m_entry.calo};
    // A failed save keeps the old row (one transaction) and the dialog, with the reason told.
    if (!guarded(this, [&] { m_session.saveProduct(m_table, m_entry.id, food); }))
        return;
    const QString name = food.name;
    // Copied before close(), so that the report afterwards uses locals and does not depend on the
    // editor's members still being there.
    Saved saved = m_saved;
    close();
    if (saved)
        saved(name);
}

void ProductEditor::resizeEvent(QResizeEvent* event) {
    ModalOverlay::resizeEvent(event);
    // Keeps the margin on both sides up to the maximum: a width of 300 gives a card of 276, 1000
    // gives 400, and below 24 the width stops at 0 instead of going negative.
    card()->setFixedWidth(std::min(maximumWidth, std::max(0, event->size().width() - 2 * outerMargin)));
}
