// Writes the database Pelmora finds at its start (in the data folder of XDG_DATA_HOME) with a day
// of entries today, in every meal slot, with a weight and a note, so that the start shows a whole day.
// With --days N, the N days before today hold a diary too (15 entries a day): a database of the
// size the automatic copy of a start has to copy.
//   bench-startup-today [--days N]
#include "../stats/DiaryGenerator.h"
#include "core/app/DayArithmetic.h"
#include "core/store/SqlAccess.h"
#include "ui/shell/ApplicationSetup.h"
#include "ui/state/AppSession.h"

#include <QCoreApplication>
#include <QDateTime>

#include <SQLiteCpp/Transaction.h>
#include <cstdio>

int main(int argc, char** argv) {
    ApplicationSetup::setIdentity();
    QCoreApplication app(argc, argv);
    AppSession session;
    session.profile.load();
    const std::int64_t today = DayArithmetic::dayNumber(QDateTime::currentDateTime());
    Connection& db = session.database.connection();
    const QStringList args = app.arguments();
    if (const qsizetype at = args.indexOf(QStringLiteral("--days")); at > 0 && at + 1 < args.size()) {
        DiaryGenerator::Shape shape;
        shape.days = args[at + 1].toInt();
        Sql::rawUpdate(db, QStringLiteral("delete from eat where day < ?"),
                       {QVariant::fromValue<qint64>(today)});
        if (shape.days > 0)
            DiaryGenerator::fill(db, today - 1, shape);
    }
    SQLite::Transaction transaction(db);
    Sql::rawUpdate(db, QStringLiteral("delete from eat where day = ?"), {QVariant::fromValue<qint64>(today)});
    const char* names[] = {"Овсяная каша на молоке",
                           "Кофе с молоком",
                           "Яблоко",
                           "Борщ со сметаной",
                           "Хлеб ржаной",
                           "Гречка отварная",
                           "Куриная грудка запечённая",
                           "Кефир 1%",
                           "Творог 5%",
                           "Салат из огурцов и помидоров"};
    for (int i = 0; i < 10; ++i) {
        Sql::rawUpdate(db,
                       QStringLiteral("insert into eat (day, clock, weight, name, prote, fat, carb, calo) "
                                      "values (?, ?, ?, ?, ?, ?, ?, ?)"),
                       {QVariant::fromValue<qint64>(today), i / 2, 50 + i * 20, QString::fromUtf8(names[i]),
                        3.5 + i, 2.0 + i % 4, 10.0 + i * 3, 90.0 + i * 25});
    }
    Sql::rawUpdate(db,
                   QStringLiteral("insert or replace into notes (day, weight, water, note) "
                                  "values (?, 72.5, 0, 'Прогулка вечером')"),
                   {QVariant::fromValue<qint64>(today)});
    transaction.commit();
    std::printf("%s\n", qPrintable(session.database.path()));
    return 0;
}
