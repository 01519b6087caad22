// Build-time generator: makes the database the program ships from the schema and the base
// catalogue.
//   pelmora-mkdata --schema data/schema.sql --foods data/foods.csv --db out/b4.db

#include "catalogue/FoodCsv.h"
#include "store/Food.h"
#include "store/SqlAccess.h"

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

QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + path + ": " + file.errorString()).toStdString());
    return file.readAll();
}

void makeDatabase(const QString& schemaPath, const QString& foodsPath, const QString& dbPath) {
    const QByteArray schema = readAll(schemaPath);
    const FoodCsv foods = FoodCsv::load(foodsPath);

    QDir().mkpath(QFileInfo(dbPath).absolutePath());
    const QString partial = dbPath + QStringLiteral(".partial");
    QFile::remove(partial);
    {
        SQLite::Database db(partial.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec(schema.toStdString());
        SQLite::Transaction transaction(db);
        for (const FoodCsvRow& row : foods.rows) {
            Food food{0, row.name, row.prote, row.fat, row.carb, row.calo};
            RowMap columns = food.toRow();
            columns.insert(QStringLiteral("id"), QVariant());
            Sql::insert(db, QStringLiteral("food"), columns, Sql::Conflict::Replace);
        }
        transaction.commit();
        db.exec("VACUUM");
    }
    QFile::remove(dbPath);
    if (!QFile::rename(partial, dbPath))
        throw std::runtime_error(("cannot write " + dbPath).toStdString());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    auto option = [&](const QString& name) {
        const qsizetype at = args.indexOf(name);
        return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : QString();
    };
    const QString schema = option(QStringLiteral("--schema"));
    const QString foods = option(QStringLiteral("--foods"));
    const QString db = option(QStringLiteral("--db"));
    if (schema.isEmpty() || foods.isEmpty() || db.isEmpty()) {
        std::fprintf(stderr, "usage: pelmora-mkdata --schema FILE --foods FILE --db OUT\n");
        return 2;
    }
    try {
        makeDatabase(schema, foods, db);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pelmora-mkdata: %s\n", error.what());
        return 1;
    }
    return 0;
}
