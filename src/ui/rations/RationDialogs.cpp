#include "RationDialogs.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcRationDialogs, "pelmora.rations")

namespace RationDialogs {

void openNameDialog(QWidget*, AppSession&, const QString& title, const QString&, Mode) {
    qCDebug(lcRationDialogs) << "name dialog" << title;
}

int pickWorkbook(QWidget*, AppSession&) {
    return 0;
}

} // namespace RationDialogs
