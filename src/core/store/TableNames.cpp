/*
 * Builds the list of nine table names on the first call and returns that same list by reference
 * ever after.
 */
#include "TableNames.h"

namespace TableNames {

const QStringList& all() {
    static const QStringList tables = {
        QStringLiteral("eat"),   QStringLiteral("eat2"),  QStringLiteral("eat4"),
        QStringLiteral("food"),  QStringLiteral("food2"), QStringLiteral("name2"),
        QStringLiteral("name4"), QStringLiteral("notes"), QStringLiteral("profile")};
    return tables;
}

} // namespace TableNames
