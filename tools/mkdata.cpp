// Build-time generator: makes the database and the base-product workbook the program ships from
// the schema and the base catalogue.
//   pelmora-mkdata --schema data/schema.sql --foods data/foods.csv --db out/b4.db
//                  [--xlsx out/xlsx/m1.xlsx]

#include "core/catalogue/FoodCsv.h"
#include "core/store/Food.h"
#include "core/store/SqlAccess.h"
#include "core/workbook/WorkbookLayouts.h"
#include "core/workbook/WorkbookSaver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>
#include <cstdio>
#include <exception>

namespace {

// Takes the whole file into memory. A file that cannot be opened throws, and main() turns the
// exception into a message and exit status 1.
QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + path + ": " + file.errorString()).toStdString());
    return file.readAll();
}

// The id is a placeholder 0, since a catalogue row has none. Both the database and the workbook
// build their foods through here.
Food foodOf(const FoodCsvRow& row) {
    return Food{0, row.name, row.prote, row.fat, row.carb, row.calo};
}

// Builds the database under a temporary name and moves it to dbPath as the last step, so a failure
// while filling it leaves an earlier database in place.
void makeDatabase(const QString& schemaPath, const QString& foodsPath, const QString& dbPath) {
    const QByteArray schema = readAll(schemaPath);
    const FoodCsv foods = FoodCsv::load(foodsPath);

    QDir().mkpath(QFileInfo(dbPath).absolutePath());
    const QString partial = dbPath + QStringLiteral(".partial");
    // A leftover from an interrupted run would be opened with its old tables still in it.
    QFile::remove(partial);
    {
        // The enclosing block closes the connection before the file is renamed.
        Connection db(partial.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec(schema.toStdString());
        // One transaction for the whole catalogue saves a commit per row; an exception before
        // commit() rolls it back.
        SQLite::Transaction transaction(db);
        for (const FoodCsvRow& row : foods.rows) {
            RowMap columns = foodOf(row).toRow();
            // Clears the 0 set by foodOf(): it would be the same id on every row, and
            // Conflict::Replace lets a later row oust one with the same unique key.
            columns.insert(QStringLiteral("id"), QVariant());
            Sql::insert(db, QStringLiteral("food"), columns, Sql::Conflict::Replace);
        }
        transaction.commit();
        // SQLite refuses VACUUM inside a transaction, so it comes after the commit.
        db.exec("VACUUM");
    }
    // QFile::rename() does not overwrite, so the old file has to go first.
    QFile::remove(dbPath);
    if (!QFile::rename(partial, dbPath))
        throw std::runtime_error(("cannot write " + dbPath).toStdString());
}

// The base catalogue in the list layout: one entry of 100 g per food.
void makeWorkbook(const QString& foodsPath, const QString& xlsxPath) {
    const FoodCsv foods = FoodCsv::load(foodsPath);
    QList<Eat> entries;
    entries.reserve(foods.rows.size());
    for (const FoodCsvRow& row : foods.rows)
        entries.append(Eat::portionOf(foodOf(row)));
    const Workbook::SaveResult saved = Workbook::saveWorkbookFile(Workbook::writeListWorkbook(entries),
                                                                  xlsxPath, static_cast<int>(entries.size()));
    if (!saved.ok)
        throw std::runtime_error(saved.message.toStdString());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Gives the argument after the first occurrence of name, or an empty string when the option is
    // absent or comes last.
    auto option = [&](const QString& name) {
        const qsizetype at = args.indexOf(name);
        return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : QString();
    };
    const QString schema = option(QStringLiteral("--schema"));
    const QString foods = option(QStringLiteral("--foods"));
    const QString db = option(QStringLiteral("--db"));
    const QString xlsx = option(QStringLiteral("--xlsx"));
    if (schema.isEmpty() || foods.isEmpty() || db.isEmpty()) {
        std::fprintf(stderr, "usage: pelmora-mkdata --schema FILE --foods FILE --db OUT [--xlsx OUT]\n");
        return 2;
    }
    try {
        makeDatabase(schema, foods, db);
        if (!xlsx.isEmpty())
            makeWorkbook(foods, xlsx);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pelmora-mkdata: %s\n", error.what());
        return 1;
    }
    return 0;
}
