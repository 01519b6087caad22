/*
 * Provides the frame of a dialog for editing one diary entry: a header, a scrolling content area
 * and a save button that stays below it. The constructor leaves the content area empty; the add
 * helpers fill it with captions, dividers, value rows and the meal time field. Edits collect in
 * m_entry, and save hands that entry to the session together with the route. Content is replaced
 * by clearing it, adding the new widgets and then calling contentChanged.
 */
#include "EntryDialog.h"

#include "core/nutrition/NutritionFormat.h"
#include "ui/kit/ContentScrollArea.h"
#include "ui/kit/DialogButtons.h"
#include "ui/kit/Divider.h"
#include "ui/kit/Guarded.h"
#include "ui/kit/Icons.h"
#include "ui/kit/LayoutCleaner.h"
#include "ui/kit/Theme.h"
#include "ui/kit/WrappingLabel.h"
#include "ui/nutrition/ListMetrics.h"
#include "ui/nutrition/SummaryRows.h"
#include "ui/state/AppSession.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcEntryDialog, "pelmora.entrydialog")

namespace {

constexpr int totalKcalWidth = 64; // "1234.5" in 16 pixels

} // namespace

// The entry is copied, so a changed meal time stays inside the dialog and is lost if it is closed
// without saving.
EntryDialog::EntryDialog(QWidget* context, AppSession& session, const EntryRoute& route, const Eat& entry)
    : ModalOverlay(context, maximumWidth), m_session(session), m_entry(entry), m_route(route) {
    const QString title = route.title;
    setAccessibleName(title);
    auto* close = addHeader(title, 20, 56);
    close->setFont(Icons::font(35));
    connect(close, &QToolButton::clicked, this, &ModalOverlay::close);
    addDivider();

    m_scroll = new ContentScrollArea(card());
    m_scroll->setObjectName(QStringLiteral("entryDialogScroll"));
    m_content = new QWidget(m_scroll);
    m_content->setObjectName(QStringLiteral("entryDialogContent"));
    m_content->setAttribute(Qt::WA_StyledBackground);
    // The rule names the object, so the transparent background does not spread to the widgets
    // placed inside.
    m_content->setStyleSheet(QStringLiteral("QWidget#entryDialogContent { background: transparent; }"));
    m_contentLayout = new QVBoxLayout(m_content);
    m_contentLayout->setContentsMargins(0, 16, 0, 12);
    m_contentLayout->setSpacing(0);
    m_scroll->setWidget(m_content);
    cardLayout()->addWidget(m_scroll, 1);

    m_save = DialogButtons::saveButton(QStringLiteral("Сохранить"), card());
    cardLayout()->addSpacing(8);
    cardLayout()->addWidget(m_save, 0, Qt::AlignHCenter);
    m_save->setDefault(true);
    connect(m_save, &QPushButton::clicked, this, &EntryDialog::save);
}

void EntryDialog::save() {
    // The button's state is the gate for saving, checked here as well because save can be called
    // without a click.
    if (!m_save->isEnabled())
        return;
    AppSession& session = m_session;
    AppState& state = session.state;
    // Opened before the save: the list shows the new entry as soon as it is stored.
    const bool hasSlot = m_entry.clock >= 0 && m_entry.clock < MealSlots::count;
    // An entry without a valid slot falls back to index 0 only to keep the array access in range.
    // With clock 2, slot 2 is expanded; with clock -1, slot 0 is read but not changed.
    const auto slot = static_cast<std::size_t>(hasSlot ? m_entry.clock : 0);
    const bool wasCollapsed = state.collapsedSlots[slot];
    if (hasSlot)
        state.collapsedSlots[slot] = false;
    if (!guarded(this, [&] { session.saveEntry(m_route, m_entry); })) {
        // Undoes the early expansion when the write fails, and the dialog stays open with the
        // entry as edited. Without a valid slot this writes back the value slot 0 already had.
        state.collapsedSlots[slot] = wasCollapsed;
        return;
    }
    close();
}

// Empties the layout but keeps m_content and the layout itself, so new widgets can be added
// straight away.
void EntryDialog::clearContent() {
    LayoutCleaner::clear(m_contentLayout);
}

// To be called after adding or removing content: the inner widget takes its new size first, then
// the scroll area's geometry is reported as changed, so the card's layout can react.
void EntryDialog::contentChanged() {
    m_content->adjustSize();
    m_scroll->updateGeometry();
}

QLabel* EntryDialog::addText(QVBoxLayout* layout, QWidget* parent, const QString& text, int pixelSize,
                             const QColor& color) {
    auto* label = new WrappingLabel(text, parent);
    label->setFont(Theme::font(pixelSize));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    label->setContentsMargins(20, 0, 20, 0);
    layout->addWidget(label);
    return label;
}

void EntryDialog::addThinDivider(QVBoxLayout* layout, QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(16, 0, 16, 0);
    row->addWidget(Divider::make(parent, 1, Theme::thinDivider));
    layout->addLayout(row);
}

// Uses the same rightInset as addValuesRow, which keeps the headings over their values; change the
// two together.
void EntryDialog::addColumnHeader(QVBoxLayout* layout, QWidget* parent, bool nutrients) {
    layout->addWidget(SummaryRows::columnHeader(nutrients, rightInset, parent));
}

// Starts after the left gap and the weight column, leaving those blank. The row is already in the
// layout when returned, so the caller only adds cells and must not add the row again.
QHBoxLayout* EntryDialog::addValuesRow(QVBoxLayout* layout) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(ListMetrics::leftGap + ListMetrics::weight, 0, rightInset, 0);
    row->setSpacing(0);
    layout->addLayout(row);
    return row;
}

QLabel* EntryDialog::addKcal(QHBoxLayout* row, QWidget* parent, double kcal) {
    // The stretch takes up the spare width and pushes the energy figure to the right edge, so
    // cells for the same row have to be added before this call.
    row->addStretch(1);
    QLabel* label = SummaryRows::cell(NutritionFormat::kcal(kcal), totalKcalWidth, 16, Theme::lighterGrey,
                                      parent, Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(label);
    return label;
}

QComboBox* EntryDialog::addMealTimeField() {
    auto* box = new QFrame(m_content);
    box->setObjectName(QStringLiteral("mealTimeBox"));
    box->setStyleSheet(QStringLiteral("QFrame#mealTimeBox { border: 1px solid %1; border-radius: 5px; }")
                           .arg(Theme::outline.name()));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 6, 8, 6);
    auto* label = new QLabel(QStringLiteral("Время приема пищи"), box);
    label->setFont(Theme::font(16));
    label->setStyleSheet(QStringLiteral("color: %1; border: none;").arg(Theme::textDim.name()));
    row->addWidget(label, 1);

    auto* field = new QComboBox(box);
    field->setObjectName(QStringLiteral("mealTimeField"));
    field->setAccessibleName(QStringLiteral("Время приема пищи"));
    field->setFont(Theme::font(18));
    field->addItems(MealSlots::names());
    // A clock outside the slots selects nothing, index -1, rather than passing off the first meal
    // as chosen. Set before the signal is connected, so showing the entry does not write to it.
    field->setCurrentIndex(
        m_entry.clock >= 0 && m_entry.clock < MealSlots::count ? static_cast<int>(m_entry.clock) : -1);
    field->setMinimumWidth(150);
    field->setCursor(Qt::PointingHandCursor);
    row->addWidget(field);
    connect(field, &QComboBox::currentIndexChanged, this, [this](int index) {
        // An index of -1 means the selection was cleared; the entry then keeps its last meal time.
        if (index < 0)
            return;
        qCDebug(lcEntryDialog) << "clock = " << index;
        m_entry.clock = index;
    });

    auto* margins = new QHBoxLayout;
    margins->setContentsMargins(16, 0, 16, 0);
    margins->addWidget(box);
    m_contentLayout->addLayout(margins);
    return field;
}

// Built from the weight at the moment of the call, so the caption has to be fetched again after
// the weight changes.
QString EntryDialog::portionCaption() const {
    return QStringLiteral("В ") + NutritionFormat::weight(m_entry.weight) +
           QStringLiteral(" г. продукта содержиться:");
}

QString EntryDialog::per100Caption() {
    return QStringLiteral("В 100 г. продукта содержиться:");
}
