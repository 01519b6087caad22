#include "RecipeDialogs.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcRecipeDialogs, "pelmora.recipes")

namespace RecipeDialogs {

void openNameDialog(QWidget*, AppSession&, const QString& title, const QString&, Mode) {
    qCDebug(lcRecipeDialogs) << "name dialog" << title;
}

Picked pickWorkbook(QWidget*, AppSession&) {
    return {};
}

} // namespace RecipeDialogs
