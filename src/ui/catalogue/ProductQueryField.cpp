/*
 * Builds the search field and its clear action and hands both back unconnected: the caller decides
 * what clearing does.
 */
#include "ProductQueryField.h"

#include "core/catalogue/ProductSearch.h"
#include "ui/app/Icons.h"
#include "ui/app/RuleLineEdit.h"
#include "ui/app/Theme.h"

#include <QAction>

namespace ProductQueryField {

Parts make(const QString& fieldName, const QString& clearName, QWidget* parent) {
    auto* field = new RuleLineEdit(ProductSearch::queryField(), parent);
    field->setObjectName(fieldName);
    field->setAccessibleName(QStringLiteral("Поиск продукта"));
    field->setPlaceholderText(QStringLiteral("Введите поиск продукта"));
    field->setFont(Theme::font(16));
    field->setMinimumHeight(42);
    // The field's own rule comes after the theme's, since of equally specific style sheet rules
    // the later one wins.
    field->setStyleSheet(Theme::lineEditStyle() +
                         QStringLiteral("QLineEdit { border-radius: 8px; padding: 4px 8px; }"));
    // The field owns the action it creates here, so both returned pointers end together.
    QAction* clear =
        field->addAction(Icons::icon(Icons::Close, Theme::textDim, 20), QLineEdit::TrailingPosition);
    clear->setObjectName(clearName);
    clear->setText(QStringLiteral("Очистить"));
    clear->setToolTip(QStringLiteral("Очистить"));
    return {field, clear};
}

} // namespace ProductQueryField
