#include "SearchIndex.h"

#include "SqlFunctions.h"

#include <QLoggingCategory>

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

Q_LOGGING_CATEGORY(lcSearchIndex, "pelmora.database")

namespace SearchIndex {

namespace {

const char* const catalogueTables[] = {"name4", "food2", "food"};

// Names of the pieces of one table's index: the FTS5 table and its three triggers.
struct Pieces {
    std::string table;
    std::string index;
    std::string onInsert;
    std::string onDelete;
    std::string onUpdate;
};

Pieces piecesOf(const std::string& table) {
    const std::string index = table + "_search";
    return {table, index, index + "_insert", index + "_delete", index + "_update"};
}

bool has(SQLite::Database& db, const char* type, const std::string& name) {
    SQLite::Statement query(db, "SELECT 1 FROM sqlite_master WHERE type = ? AND name = ?");
    query.bind(1, type);
    query.bind(2, name);
    return query.executeStep();
}

bool complete(SQLite::Database& db, const Pieces& p) {
    return has(db, "table", p.index) && has(db, "trigger", p.onInsert) && has(db, "trigger", p.onDelete) &&
           has(db, "trigger", p.onUpdate);
}

void build(SQLite::Database& db, const Pieces& p) {
    // Names come from the fixed list above, never from input.
    const std::string& t = p.table;
    const std::string& i = p.index;
    db.exec("DROP TRIGGER IF EXISTS " + p.onInsert);
    db.exec("DROP TRIGGER IF EXISTS " + p.onDelete);
    db.exec("DROP TRIGGER IF EXISTS " + p.onUpdate);
    db.exec("DROP TABLE IF EXISTS " + i);
    // detail=none: the trigrams of a row without their places. The search checks every candidate
    // with its own LIKE, so places would only cost space.
    db.exec("CREATE VIRTUAL TABLE " + i +
            " USING fts5(folded, tokenize = 'trigram case_sensitive 1', detail = none, columnsize = 0)");
    // INSERT OR REPLACE removes the row it replaces without running delete triggers, hence the
    // DELETE before each INSERT. Whether there is a row to delete is asked of the index's own
    // table of texts (FTS5's "<index>_content"): a plain lookup, where a DELETE that finds nothing
    // in the index still costs a search of it for every new row.
    db.exec("CREATE TRIGGER " + p.onInsert + " AFTER INSERT ON " + t + " BEGIN DELETE FROM " + i +
            " WHERE rowid IN (SELECT id FROM " + i + "_content WHERE id = new.id); INSERT INTO " + i +
            " (rowid, folded) VALUES (new.id, upper(new.name)); END");
    db.exec("CREATE TRIGGER " + p.onDelete + " AFTER DELETE ON " + t + " BEGIN DELETE FROM " + i +
            " WHERE rowid = old.id; END");
    db.exec("CREATE TRIGGER " + p.onUpdate + " AFTER UPDATE OF id, name ON " + t + " BEGIN DELETE FROM " + i +
            " WHERE rowid IN (old.id, new.id); INSERT INTO " + i +
            " (rowid, folded) VALUES (new.id, upper(new.name)); END");
    db.exec("INSERT INTO " + i + " (rowid, folded) SELECT id, upper(name) FROM " + t);
}

// What ends a run of a word: the LIKE wildcards, and NUL, which the trigram tokenizer does not
// read past.
bool endsRun(char32_t c) {
    return c == U'%' || c == U'_' || c == U'\0';
}

} // namespace

QString indexTable(const QString& table) {
    for (const char* known : catalogueTables) {
        if (table == QLatin1String(known))
            return table + QStringLiteral("_search");
    }
    throw std::invalid_argument("no search index for table " + table.toStdString());
}

void ensure(SQLite::Database& db) {
    std::vector<Pieces> missing;
    for (const char* table : catalogueTables) {
        Pieces pieces = piecesOf(table);
        if (!complete(db, pieces))
            missing.push_back(std::move(pieces));
    }
    if (!missing.empty()) {
        SQLite::Transaction transaction(db);
        for (const Pieces& pieces : missing)
            build(db, pieces);
        transaction.commit();
        qCDebug(lcSearchIndex) << "made the search index of" << missing.size() << "tables";
    }
    // An FTS5 table reads its settings from the file when a statement first names it on a
    // connection, even through a trigger. Naming each one here, while the file is ours, keeps that
    // read out of later writes, whose errors (a file locked by another program) stay their own.
    for (const char* table : catalogueTables)
        SQLite::Statement(db, "SELECT 1 FROM " + piecesOf(table).index + " LIMIT 0");
}

bool exists(SQLite::Database& db) {
    for (const char* table : catalogueTables) {
        if (!complete(db, piecesOf(table)))
            return false;
    }
    return true;
}

QString candidateQuery(const QString& word) {
    // Runs shorter than a trigram give nothing to look up.
    std::vector<std::u32string> trigrams;
    std::u32string run;
    const auto endRun = [&] {
        for (std::size_t i = 0; i + 3 <= run.size(); ++i) {
            std::u32string trigram = run.substr(i, 3);
            if (std::find(trigrams.begin(), trigrams.end(), trigram) == trigrams.end())
                trigrams.push_back(std::move(trigram));
        }
        run.clear();
    };
    for (const char32_t c : word.toStdU32String()) {
        if (endsRun(c))
            endRun();
        else
            run += c;
    }
    endRun();
    QStringList terms;
    for (const std::u32string& trigram : trigrams) {
        QString term = QString::fromStdString(
            SqlFunctions::searchForm(QString::fromStdU32String(trigram).toStdString()));
        term.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        terms << QLatin1Char('"') + term + QLatin1Char('"');
    }
    return terms.join(QStringLiteral(" AND "));
}

int countCandidates(SQLite::Database& db, const QString& table, const QString& candidates, int limit) {
    const QString index = indexTable(table);
    SQLite::Statement query(db,
                            QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %1 MATCH ? LIMIT ?)")
                                .arg(index)
                                .toStdString());
    query.bind(1, candidates.toStdString());
    query.bind(2, limit);
    query.executeStep();
    return query.getColumn(0).getInt();
}

} // namespace SearchIndex
