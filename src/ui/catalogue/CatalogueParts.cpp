/*
 * Makes the widgets that food lists share: the search field, the notes, the column titles and the
 * look of the list view. The functions keep no state; what they create is owned by the parent
 * passed in, and the caller places it in a layout and connects it. Object names passed in let
 * callers tell apart their own copies.
 */
#include "CatalogueParts.h"

#include "core/catalogue/ProductSearch.h"
#include "ui/kit/Icons.h"
#include "ui/kit/RuleLineEdit.h"
#include "ui/kit/Theme.h"
#include "ui/nutrition/ListMetrics.h"
#include "ui/nutrition/SummaryRows.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QScrollBar>

namespace CatalogueParts {

QueryField queryField(const QString& fieldName, const QString& clearName, QWidget* parent) {
    auto* field = new RuleLineEdit(ProductSearch::queryField(), parent);
    field->setObjectName(fieldName);
    field->setAccessibleName(QStringLiteral("Поиск продукта"));
    field->setPlaceholderText(QStringLiteral("Введите поиск продукта"));
    field->setFont(Theme::font(16));
    field->setMinimumHeight(42);
    // The common line edit style comes first, so the corner radius and padding added after it win
    // over equal rules in it.
    field->setStyleSheet(Theme::lineEditStyle() +
                         QStringLiteral("QLineEdit { border-radius: 8px; padding: 4px 8px; }"));
    // The action sits inside the field at its trailing end. It is returned with the field, because
    // the caller decides what clearing does.
    QAction* clear =
        field->addAction(Icons::icon(Icons::Close, Theme::textDim, 20), QLineEdit::TrailingPosition);
    clear->setObjectName(clearName);
    clear->setText(QStringLiteral("Очистить"));
    clear->setToolTip(QStringLiteral("Очистить"));
    return {field, clear};
}

QLabel* per100Note(QWidget* parent) {
    auto* note = new QLabel(QStringLiteral("Б Ж У К  приводятся для 100 граммов продукта."), parent);
    note->setObjectName(QStringLiteral("per100Note"));
    note->setFont(Theme::font(12));
    note->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::textDim.name()));
    note->setContentsMargins(16, 0, 16, 6);
    return note;
}

// The widths come from ListMetrics and the cells stand without spacing, so the titles line up with
// rows built from the same widths. The right inset is the caller's, for instance to allow for a
// scroll bar.
QWidget* columnHeader(bool fullView, int rightInset, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("columnHeader"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(ListMetrics::leftGap, 2, rightInset, 2);
    layout->setSpacing(0);
    // Without the full view the nutrient titles are left out and just the calories remain at the
    // right.
    if (fullView) {
        // The weight column has no title, but its width is kept; without it the nutrient titles
        // would slide left by one column.
        layout->addSpacing(ListMetrics::weight);
        const struct {
            const char16_t* text;
            QColor color;
        } nutrients[] = {{u"Б: г.", Theme::protein}, {u"Ж: г.", Theme::fat}, {u"У: г.", Theme::carb}};
        for (const auto& nutrient : nutrients) {
            // A copy, so the fading to 70 percent does not touch the table's colour.
            QColor color = nutrient.color;
            color.setAlphaF(0.7f);
            layout->addWidget(
                SummaryRows::cell(QString::fromUtf16(nutrient.text), ListMetrics::nutrient, 13, color, row));
        }
    }
    // Takes up the free width, which holds the calorie title at the right edge at any window size.
    layout->addStretch(1);
    layout->addWidget(SummaryRows::cell(QStringLiteral("Ккал"), ListMetrics::kcal, 13, Theme::textDim, row,
                                        Qt::AlignRight | Qt::AlignVCenter));
    return row;
}

QLabel* queryPrompt(const QString& objectName, QWidget* parent) {
    auto* prompt = new QLabel(QStringLiteral("Введите запрос . . ."), parent);
    prompt->setObjectName(objectName);
    prompt->setFont(Theme::font(16));
    // Kept at the top, so the prompt stays near the search field when it is given a tall area.
    prompt->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    prompt->setContentsMargins(16, 24, 16, 16);
    prompt->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::textDim.name()));
    return prompt;
}

void styleFoodList(QListView* list) {
    Theme::styleScrollBar(list->verticalScrollBar());
    list->setFrameShape(QFrame::NoFrame);
    // Moves are reported without a pressed button too, which hover effects in the rows need.
    list->setMouseTracking(true);
    // Rows may differ in height, so the view must not take the first row's size for the rest.
    list->setUniformItemSizes(false);
    // Lays the rows out again when the view is resized, since a new width can change their
    // heights.
    list->setResizeMode(QListView::Adjust);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The view's own selection is off, so a click does not leave a row highlighted.
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setStyleSheet(
        QStringLiteral("QListView { background: %1; border: none; }").arg(Theme::background.name()));
}

} // namespace CatalogueParts
