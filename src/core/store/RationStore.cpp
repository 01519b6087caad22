#include "RationStore.h"

#include "DatabaseFile.h"
#include "SqlAccess.h"

#include <stdexcept>

namespace {

const QString rationTable = QStringLiteral("name2");

} // namespace

QList<TemplateName> RationStore::loadRations() {
    QList<TemplateName> rations;
    for (const RowMap& row : Sql::query(m_file.connection(), rationTable, {}, {}, QStringLiteral("name")))
        rations.append(TemplateName::fromRow(row));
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

void RationStore::saveTotals(std::int64_t rationId, const QString& calo, const QString& ratio) {
    Sql::rawUpdate(m_file.connection(), QStringLiteral("update name2 SET calo = ?, ratio = ? where id = ?"),
                   {calo, ratio, QVariant::fromValue<qint64>(rationId)});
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
