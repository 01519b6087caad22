/*
 * Installs the quiet rules as Qt's process-wide logging filter.
 */
#include "Diagnostics.h"

#include <QLoggingCategory>

namespace Diagnostics {

void keepQuiet() {
    QLoggingCategory::setFilterRules(QString::fromLatin1(quietRules));
}

} // namespace Diagnostics
