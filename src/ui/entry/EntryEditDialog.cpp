/*
 * Builds an editor over the base dialog's own copy of the entry, with the name, the weight and the
 * nutrient amounts as places to tap. Nothing is typed here: a tap opens the value dialog on that
 * value's index, and its answer replaces m_entry as a whole and runs rebuild(), which makes the
 * content anew. The indexes tie the two dialogs together: 0 is the name, 1 the weight, 2 to 4 the
 * portion's protein, fat and carbohydrate, 5 to 7 the same for 100 g. Saving is left to the base
 * class, which stores m_entry.
 */
#include "EntryEditDialog.h"

#include "ValueDialog.h"
#include "core/catalogue/ValueEdit.h"
#include "core/nutrition/NutritionFormat.h"
#include "core/nutrition/Portion.h"
#include "ui/kit/Tappable.h"
#include "ui/kit/Theme.h"
#include "ui/kit/ValueCell.h"
#include "ui/kit/WrappingLabel.h"
#include "ui/nutrition/ListMetrics.h"
#include "ui/state/AppSession.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

EntryEditDialog::EntryEditDialog(QWidget* context, AppSession& session, const EntryRoute& route,
                                 const Eat& entry)
    : EntryDialog(context, session, route, entry) {
    setObjectName(QStringLiteral("entryEditDialog"));
    rebuild();
}

EntryEditDialog* EntryEditDialog::open(QWidget* context, AppSession& session, const EntryRoute& route,
                                       const Eat& entry) {
    auto* dialog = new EntryEditDialog(context, session, route, entry);
    // Qualified, because the static open() of this class hides the inherited one that shows the
    // dialog.
    dialog->ModalOverlay::open();
    return dialog;
}

QWidget* EntryEditDialog::valueCell(int index, const QString& text, int width, const QColor& color,
                                    int pixelSize) {
    // The name wraps, inside a long word too, so that it never widens the dialog.
    QLabel* label = index == 0 ? new WrappingLabel(text) : new QLabel(text);
    label->setFont(Theme::font(pixelSize));
    Tappable* cell = ValueCell::make(content(), m_entry, index, label, color, width);
    // The index is captured by value, so each cell keeps its own: the cell made with 2 + i for i =
    // 1 opens index 3, the portion's fat.
    connect(cell, &Tappable::tapped, this, [this, index] { openValueDialog(index); });
    return cell;
}

// The portion is worked out from m_entry on each run, so a new weight or a new amount per 100 g
// reaches both value rows and the caption together.
void EntryEditDialog::rebuild() {
    clearContent();
    QVBoxLayout* layout = contentLayout();
    QWidget* parent = content();
    const Portion portion = Portion::of(m_entry);

    // Name.
    auto* nameRow = new QHBoxLayout;
    nameRow->setContentsMargins(14, 0, 14, 0);
    QWidget* name = valueCell(0, m_entry.name, 0, Theme::text, 16);
    // Relies on the cell coming back from valueCell() with a layout already set.
    name->layout()->setContentsMargins(6, 4, 6, 4);
    name->setMinimumHeight(32); // an empty name stays a place to tap
    nameRow->addWidget(name);
    layout->addLayout(nameRow);
    layout->addSpacing(20);

    // Weight in its bordered box.
    auto* weight = new Tappable(parent);
    weight->setObjectName(QStringLiteral("value1"));
    // Has Qt repaint the box when the pointer enters or leaves, so that the :hover rule below
    // shows.
    weight->setAttribute(Qt::WA_Hover);
    weight->setAccessibleName(QStringLiteral("Вес, г ") + NutritionFormat::weight(m_entry.weight));
    weight->setToolTip(QStringLiteral("Изменить"));
    weight->setStyleSheet(QStringLiteral("Tappable { border: 1px solid %1; border-radius: 5px; }"
                                         "Tappable:hover { background: %2; }")
                              .arg(Theme::outline.name(), Theme::valueBoxHover.name()));
    auto* weightRow = new QHBoxLayout(weight);
    weightRow->setContentsMargins(12, 8, 14, 8);
    auto* weightLabel = new QLabel(QStringLiteral("Вес  г."), weight);
    weightLabel->setFont(Theme::font(20));
    weightLabel->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(Theme::textDim.name()));
    // The stretch gives the label the spare width and pushes the number to the right edge.
    weightRow->addWidget(weightLabel, 1);
    auto* weightValue = new QLabel(NutritionFormat::weight(m_entry.weight), weight);
    weightValue->setObjectName(QStringLiteral("weightValue"));
    weightValue->setFont(Theme::font(20));
    weightValue->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(Theme::text.name()));
    weightRow->addWidget(weightValue);
    connect(weight, &Tappable::tapped, this, [this] { openValueDialog(1); });
    // The margins of weightRow lie inside the border; this outer row keeps the border itself 16
    // away from the edges.
    auto* weightMargins = new QHBoxLayout;
    weightMargins->setContentsMargins(16, 0, 16, 0);
    weightMargins->addWidget(weight);
    layout->addLayout(weightMargins);

    // The gap belongs to the field: without the field in recipe mode, a single gap of 20 stays
    // between the weight and the values.
    if (mode() != ListMode::Recipe) {
        layout->addSpacing(20);
        addMealTimeField();
    }
    layout->addSpacing(20);

    // The values are always shown here, also in the short view: each amount can be changed.
    addColumnHeader(layout, parent, true);
    layout->addSpacing(4);
    addThinDivider(layout, parent);
    layout->addSpacing(8);
    addText(layout, parent, portionCaption(), 12, Theme::textDim)
        ->setObjectName(QStringLiteral("portionCaption"));
    layout->addSpacing(6);
    // Colours, amounts and indexes share one order. For i = 2 the carbohydrate colour goes with
    // index 4 in the portion row and index 7 in the 100 g row.
    const QColor colors[] = {Theme::protein, Theme::fat, Theme::carb};
    const double portionValues[] = {portion.protein, portion.fat, portion.carb};
    QHBoxLayout* portionRow = addValuesRow(layout);
    ValueCell::alignBoxedCells(portionRow);
    for (int i = 0; i < 3; ++i)
        portionRow->addWidget(valueCell(2 + i, NutritionFormat::nutrient(portionValues[i]),
                                        ListMetrics::nutrient, colors[i], 16));
    // The kcal is a plain label without a tap, as no value index stands for it.
    addKcal(portionRow, parent, portion.kcal)->setObjectName(QStringLiteral("portionKcal"));
    layout->addSpacing(10);
    addThinDivider(layout, parent);
    layout->addSpacing(8);
    addText(layout, parent, per100Caption(), 10, Theme::textDim);
    layout->addSpacing(6);
    const double per100Values[] = {m_entry.prote, m_entry.fat, m_entry.carb};
    QHBoxLayout* per100Row = addValuesRow(layout);
    ValueCell::alignBoxedCells(per100Row);
    for (int i = 0; i < 3; ++i)
        per100Row->addWidget(valueCell(5 + i, NutritionFormat::nutrient(per100Values[i]),
                                       ListMetrics::nutrient, colors[i], 16));
    addKcal(per100Row, parent, m_entry.calo)->setObjectName(QStringLiteral("per100Kcal"));
    contentChanged();
}

void EntryEditDialog::openValueDialog(int index) {
    // This dialog is also the opener, so the value dialog closes along with it. Closing without
    // applying leaves m_entry and the content as they are.
    ValueDialog::open(this, m_entry, index, this, [this](const Eat& changed) {
        m_entry = changed;
        rebuild();
    });
}
