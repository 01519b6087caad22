#pragma once

#include <QString>

class QAction;
class QLabel;
class QListView;
class QWidget;
class RuleLineEdit;

// The pieces the products list and the product search share.
namespace CatalogueParts {

// The field in which a product is looked for by up to two words ("Введите поиск продукта"), with
// its clear button inside it at the right.
struct QueryField {
    RuleLineEdit* field;
    QAction* clear;
};
QueryField queryField(const QString& fieldName, const QString& clearName, QWidget* parent);

// "Б Ж У К  приводятся для 100 граммов продукта." above the column header.
QLabel* per100Note(QWidget* parent);
// The column header over food rows: "Б: г.", "Ж: г.", "У: г." (full view only) over the values per
// 100 g and "Ккал" at the right, `rightInset` from the edge. A food has no weight of its own, so
// there is no weight column: the nutrients keep the place they have in the entry lists.
QWidget* columnHeader(bool fullView, int rightInset, QWidget* parent);
// "Введите запрос . . .", shown while nothing is asked.
QLabel* queryPrompt(const QString& objectName, QWidget* parent);
// A list of food rows drawn by a delegate: rows of their own heights, no selection, scrolled by
// pixels, on the page's background.
void styleFoodList(QListView* list);

} // namespace CatalogueParts
