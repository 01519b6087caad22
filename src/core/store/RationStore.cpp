/*
 * Keeps rations as a header row in one table and entry rows in another, tied by the header's id.
 * Headers are read in two ways: the list takes plain rows quickly and leaves unusual ones to
 * TemplateName::fromRow, while a single ration goes straight through fromRow. Changes that touch
 * both tables run in one transaction, so a header is not left with half its entries. Copying is a
 * load followed by the same path as creating.
 */
#include "RationStore.h"

#include "DatabaseFile.h"
#include "PlainRows.h"
#include "SqlAccess.h"
#include "core/app/NameCap.h"

#include <stdexcept>

namespace {

const QString rationTable = QStringLiteral("name2");

// The header of a row whose values are of their columns' kinds (and which has a name), as
// TemplateName::fromRow reads it; nothing for any other row.
std::optional<TemplateName> plainRation(const PlainRows& row) {
    // The null name is tested here because text() would turn it into a blank one, and the row
    // would pass as plain.
    if (!row.isInteger(0) || row.isNull(1))
        return std::nullopt;
    std::optional<QString> name = row.text(1);
    std::optional<QString> calo = row.text(2);
    std::optional<QString> ratio = row.text(3);
    // An empty optional means a value that is not text. Such a row, or one with too long a name,
    // is given up here and left to the general reader.
    if (!name || !calo || !ratio || NameCap::tooLong(*name))
        return std::nullopt;
    TemplateName ration;
    ration.id = row.integer(0);
    ration.name = std::move(*name);
    ration.calo = std::move(*calo);
    ration.ratio = std::move(*ratio);
    return ration;
}

// Thousands maybe, read value by value.
FollowedList<TemplateName>::Reading rationReading() {
    // The order of these columns is what plainRation() counts on: id is 0, name 1, calo 2 and
    // ratio 3. The two must change together.
    return {"name2",
            "id, name, calo, ratio",
            plainRation,
            TemplateName::fromRow,
            [](const TemplateName& ration) { return ration.id; },
            [](const TemplateName& ration) -> const QString& { return ration.name; }};
}

} // namespace

RationStore::RationStore(DatabaseFile& file) : m_file(file), m_entries(file, QStringLiteral("eat2")) {}

QList<TemplateName> RationStore::loadRations() {
    return FollowedList<TemplateName>::readAll(m_file.connection(), rationReading());
}

std::unique_ptr<FollowedList<TemplateName>> RationStore::followRations() {
    return std::make_unique<FollowedList<TemplateName>>(m_file.connection(), rationReading());
}

std::optional<TemplateName> RationStore::loadRation(std::int64_t rationId) {
    const QList<RowMap> rows = Sql::query(m_file.connection(), rationTable, QStringLiteral("id = ?"),
                                          {QVariant::fromValue<qint64>(rationId)});
    if (rows.isEmpty())
        return std::nullopt;
    return TemplateName::fromRow(rows.first());
}

int RationStore::countNamed(const QString& name) {
    const QList<RowMap> rows = Sql::rawQuery(
        m_file.connection(), QStringLiteral("SELECT COUNT(*) as TOTAL FROM name2 where name = ?"), {name});
    // COUNT(*) without grouping gives one row even when nothing matches, so first() has a row to
    // return.
    return rows.first().value(QStringLiteral("TOTAL")).toInt();
}

// In eat2 the `day` column holds the id of the owning ration, not a date.
int RationStore::countEntries(std::int64_t rationId) {
    const QList<RowMap> rows =
        Sql::rawQuery(m_file.connection(), QStringLiteral("SELECT COUNT(*) as TOTAL FROM eat2 where day = ?"),
                      {QVariant::fromValue<qint64>(rationId)});
    return rows.first().value(QStringLiteral("TOTAL")).toInt();
}

void RationStore::insertEntries(std::int64_t rationId, const QList<Eat>& entries) {
    Sql::transaction(m_file.connection(), [&] { m_entries.insertAll(rationId, entries); });
}

std::int64_t RationStore::createRation(const TemplateName& header, const QList<Eat>& entries) {
    std::int64_t id = 0;
    Sql::transaction(m_file.connection(), [&] {
        RowMap row = header.toRow();
        row.insert(QStringLiteral("id"), QVariant()); // a new row
        // The header goes in first, because the entries need the id it is given here. If an entry
        // then fails, the transaction takes the header back too.
        id = Sql::insert(m_file.connection(), rationTable, row, Sql::Conflict::Replace);
        m_entries.insertAll(id, entries);
    });
    return id;
}

void RationStore::saveRation(const TemplateName& header) {
    Sql::insert(m_file.connection(), rationTable, header.toRow(), Sql::Conflict::Replace);
}

void RationStore::renameRation(std::int64_t rationId, const QString& name) {
    Sql::rawUpdate(m_file.connection(), QStringLiteral("update name2 SET name = ? where id = ?"),
                   {name, QVariant::fromValue<qint64>(rationId)});
}

// An update of two columns, so a name changed elsewhere in the meantime is not overwritten, as it
// would be by saveRation() with an older header.
void RationStore::saveTotals(std::int64_t rationId, const QString& calo, const QString& ratio) {
    Sql::rawUpdate(m_file.connection(), QStringLiteral("update name2 SET calo = ?, ratio = ? where id = ?"),
                   {calo, ratio, QVariant::fromValue<qint64>(rationId)});
}

std::int64_t RationStore::copyRation(std::int64_t rationId, const QString& name) {
    std::optional<TemplateName> header = loadRation(rationId);
    // Checked before anything is written: an unknown id throws and leaves both tables as they
    // were.
    if (!header)
        throw std::out_of_range("no ration " + std::to_string(rationId));
    // Only the name changes: the copy keeps the calo and ratio texts of the source, and
    // createRation() drops the old id.
    header->name = name;
    return createRation(*header, loadEntries(rationId));
}

void RationStore::deleteRation(std::int64_t rationId) {
    // One transaction, so a failure in the second removal brings the entries back.
    Sql::transaction(m_file.connection(), [&] {
        m_entries.removeOwned(rationId);
        Sql::remove(m_file.connection(), rationTable, QStringLiteral("id = ?"),
                    {QVariant::fromValue<qint64>(rationId)});
    });
}
