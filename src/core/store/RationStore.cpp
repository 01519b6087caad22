#include "RationStore.h"

#include "DatabaseFile.h"
#include "SqlAccess.h"
#include "core/app/NameCap.h"

#include <sqlite3.h>
#include <stdexcept>

namespace {

const QString rationTable = QStringLiteral("name2");

// A text column's value, " " for a null; nothing for a value of another kind.
std::optional<QString> plainRationText(const SQLite::Column& column) {
    if (column.isNull())
        return QStringLiteral(" ");
    if (column.getType() != SQLITE_TEXT)
        return std::nullopt;
    return QString::fromUtf8(column.getText(), column.getBytes());
}

// The header of a row whose values are of their columns' kinds, as TemplateName::fromRow reads
// it; nothing for any other row.
std::optional<TemplateName> plainRation(SQLite::Statement& query) {
    const SQLite::Column id = query.getColumn(0);
    if (id.getType() != SQLITE_INTEGER)
        return std::nullopt;
    TemplateName ration;
    ration.id = id.getInt64();
    std::optional<QString> name = plainRationText(query.getColumn(1));
    std::optional<QString> calo = plainRationText(query.getColumn(2));
    std::optional<QString> ratio = plainRationText(query.getColumn(3));
    if (!name || !calo || !ratio || NameCap::tooLong(*name))
        return std::nullopt;
    ration.name = std::move(*name);
    ration.calo = std::move(*calo);
    ration.ratio = std::move(*ratio);
    return ration;
}

} // namespace

QList<TemplateName> RationStore::loadRations() {
    // Read column by column: every change of one ration lists them all again, thousands maybe.
    // A row of unexpected values is read the general way, which also tells what is damaged.
    SQLite::Statement query(m_file.connection(), "SELECT id, name, calo, ratio FROM name2 ORDER BY name");
    QList<TemplateName> rations;
    while (query.executeStep()) {
        if (std::optional<TemplateName> plain = plainRation(query))
            rations.append(std::move(*plain));
        else
            rations.append(TemplateName::fromRow(Sql::currentRow(query)));
    }
    return rations;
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
    return rows.first().value(QStringLiteral("TOTAL")).toInt();
}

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

std::int64_t RationStore::copyRation(std::int64_t rationId, const QString& name) {
    std::optional<TemplateName> header = loadRation(rationId);
    if (!header)
        throw std::out_of_range("no ration " + std::to_string(rationId));
    header->name = name;
    return createRation(*header, loadEntries(rationId));
}

void RationStore::deleteRation(std::int64_t rationId) {
    Sql::transaction(m_file.connection(), [&] {
        m_entries.removeOwned(rationId);
        Sql::remove(m_file.connection(), rationTable, QStringLiteral("id = ?"),
                    {QVariant::fromValue<qint64>(rationId)});
    });
}
