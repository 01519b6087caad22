/*
 * Walks one table in sorted order in a single pass: each row is read into one reused CatalogueRow,
 * its name folded into one reused buffer and tested against both patterns, and a Food is built
 * just for a match. The sorting is left to the SQL, so the walk can stop at the limit and still
 * hold the first matches.
 */
#include "CatalogueScan.h"

#include "CatalogueRow.h"
#include "NameFolding.h"
#include "NameMatch.h"
#include "RowScan.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <cstring>
#include <stdexcept>

namespace CatalogueScan {

QList<Food> firstMatches(SQLite::Database& db, const QString& table, const QString& firstPattern,
                         const QString& secondPattern, int limit) {
    // A table name cannot be bound as a parameter and goes into the SQL text as it is, so nothing
    // but these three names gets that far.
    if (table != u"name4" && table != u"food2" && table != u"food")
        throw std::invalid_argument("no catalogue table " + table.toStdString());
    QList<Food> foods;
    if (limit <= 0)
        return foods;
    const NameMatch first(firstPattern.toStdString());
    const NameMatch second(secondPattern.toStdString());
    SQLite::Statement encoding(db, "PRAGMA encoding");
    const bool utf8 = encoding.executeStep() && std::strcmp(encoding.getColumn(0).getText(), "UTF-8") == 0;
    RowScan scan(db.getHandle(), std::string("SELECT ") + CatalogueRow::selectColumns() + " FROM " +
                                     table.toStdString() + " ORDER BY name, prote, fat, carb, calo, id");
    CatalogueRow row;
    std::string folded;
    // The count is tested before next(): with a limit of 2, no further row is fetched after the
    // second match.
    while (foods.size() < limit && scan.next()) {
        if (!CatalogueRow::read(scan.statement(), utf8, row))
            continue;
        // appendFolded adds at the end, so without this the previous names would still be matched.
        folded.clear();
        NameFolding::appendFolded(row.searchedName(), folded);
        if (first.matches(folded) && second.matches(folded))
            foods.append(row.food());
    }
    return foods;
}

} // namespace CatalogueScan
