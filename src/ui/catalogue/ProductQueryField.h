#pragma once

#include <QString>

class QAction;
class QWidget;
class RuleLineEdit;

// The field in which a product is looked for by up to two words ("Введите поиск продукта"), with
// its clear button inside it at the right. The products list and the product search both use it.
namespace ProductQueryField {

struct Parts {
    RuleLineEdit* field;
    QAction* clear;
};

Parts make(const QString& fieldName, const QString& clearName, QWidget* parent);

} // namespace ProductQueryField
