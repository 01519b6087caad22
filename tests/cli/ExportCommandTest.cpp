// pelmora-cli export: the diary of a range as a workbook and as CSV files, read back by openpyxl
// and pandas as a spreadsheet user's scripts read them, and the command's statuses.

#include "CliRunner.h"
#include "TestSupport.h"
#include "core/app/DayArithmetic.h"
#include "core/workbook/XlsxReader.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QTimeZone>

#include <gtest/gtest.h>
#include <tuple>

namespace {

std::int64_t aprilDay(int dayOfMonth) {
    return DayArithmetic::dayNumber(QDate(2024, 4, dayOfMonth), QTimeZone::systemTimeZone());
}

// A diary of April 2024 with names and a note CSV must quote, a day of notes alone before the
// first entry, and a limit of 2000 kcal.
struct AprilDiary {
    TestDatabase s;
    QString path;
    struct Planned {
        int dayOfMonth;
        // The name that the export prints for the entry's clock, the last argument of makeEat: 0
        // Завтрак, 1 Перекус, 2 Обед, 3 Полдник, 4 Ужин. The two are paired by hand and must
        // agree.
        const char* slot;
        Eat entry;
    };
    // Kept sorted by day and then by clock, the order of the exported rows, because expected()
    // takes the list as it stands. The days must stay below 10, since expected() writes a fixed 0
    // before the number.
    const QList<Planned> planned = {
        {3, "Завтрак", makeEat(str("Каша \"Геркулес\", на воде"), 250, 3.1, 1.2, 17.4, 91.35, 0)},
        {3, "Обед", makeEat(str("Суп\nс клёцками"), 320.5, 2.05, 1.9, 6.6, 51.8, 2)},
        {3, "Ужин", makeEat(str("Рыба"), 180, 20.5, 6.5, 1, 145, 4)},
        {5, "Перекус", makeEat(str("Яблоко"), 133, 0.4, 0.4, 9.8, 47, 1)},
        {5, "Полдник", makeEat(str("Кефир 1%"), 200, 3, 1, 4, 40, 3)},
    };
    const QString note = str("Шёл дождь, \"гулял\" мало;\nспал 9 ч");

    AprilDiary() {
        Profile profile = s.stores.profile.loadProfile();
        // With autoCalo at 0 the limit set by hand is the one exported, so each day row is
        // expected to carry 2000 in its limit column.
        profile.autoCalo = 0;
        profile.limitCalo = 2000;
        s.stores.profile.saveProfile(profile);
        for (const Planned& p : planned) {
            Eat e = p.entry;
            e.day = aprilDay(p.dayOfMonth);
            s.stores.day.saveEntry(e);
        }
        // The 1st has a body weight but no entries and no text, the 3rd has everything, and the
        // 5th gets no notes, so its body weight has to come out empty and not as 0.
        notes(aprilDay(1), 71.2, QString());
        notes(aprilDay(3), 70.9, note);
        path = s.database.path();
    }
    void notes(std::int64_t day, double weight, const QString& text) {
        Notes n;
        n.day = day;
        n.weight = weight;
        n.note = text;
        s.stores.day.insertNotes(n);
    }

    // The two tables as the diary above gives them, for the read-back script.
    QJsonObject expected(bool withFirst) const {
        // withFirst tells whether the exported range reaches back to the 1st, the day of notes
        // alone. Without --from the export begins at the first entry, on the 3rd, and that row is
        // absent. The amounts are worked out here from the planned entries, so the export is held
        // against plain arithmetic and not against the program's own sums.
        QJsonArray entries;
        QMap<int, QList<double>> sums; // day of month → weight, protein, fat, carbohydrates, kcal
        for (const Planned& p : planned) {
            const Eat& e = p.entry;
            // Nutrients are given per 100 g: 250 g of porridge make k = 2.5, and its 91.35 kcal
            // become 228.375.
            const double k = e.weight / 100;
            const QList<double> amounts = {e.weight, k * e.prote, k * e.fat, k * e.carb, k * e.calo};
            entries.append(QJsonArray{QStringLiteral("2024-04-0%1").arg(p.dayOfMonth), str(p.slot), e.name,
                                      amounts[0], amounts[1], amounts[2], amounts[3], amounts[4]});
            // Indexing the map makes an empty list on a day's first entry; resize(5) then fills it
            // with zeros, and changes nothing on the later ones.
            QList<double>& sum = sums[p.dayOfMonth];
            sum.resize(5);
            for (int i = 0; i < 5; ++i)
                sum[i] += amounts[i];
        }
        QJsonArray days;
        if (withFirst)
            days.append(QJsonArray{QStringLiteral("2024-04-01"), 0, 0, 0, 0, 0, 2000, 71.2, QString()});
        // The 4th gets no row, having neither entries nor notes. QJsonValue() is a null, for the
        // body weight that the 5th lacks. A new day in planned needs its tuple here as well.
        for (const auto& [day, bodyWeight, text] :
             {std::tuple{3, QJsonValue(70.9), note}, std::tuple{5, QJsonValue(), QString()}}) {
            const QList<double>& sum = sums[day];
            days.append(QJsonArray{QStringLiteral("2024-04-0%1").arg(day), sum[0], sum[1], sum[2], sum[3],
                                   sum[4], 2000, bodyWeight, text});
        }
        // The values in the rows above follow the order of these headers, so a new column has to
        // be added in both places.
        const QJsonArray entryHeaders = {str("Дата"),        str("Приём пищи"), str("Название"),
                                         str("Вес, г"),      str("Белки, г"),   str("Жиры, г"),
                                         str("Углеводы, г"), str("Ккал")};
        const QJsonArray dayHeaders = {str("Дата"),        str("Вес, г"),       str("Белки, г"),
                                       str("Жиры, г"),     str("Углеводы, г"),  str("Ккал"),
                                       str("Лимит, ккал"), str("Вес тела, кг"), str("Заметка")};
        return {{QStringLiteral("entries"),
                 QJsonObject{{QStringLiteral("headers"), entryHeaders}, {QStringLiteral("rows"), entries}}},
                {QStringLiteral("days"),
                 QJsonObject{{QStringLiteral("headers"), dayHeaders}, {QStringLiteral("rows"), days}}}};
    }
};

CliResult exportDiary(const QStringList& args) {
    return runCli(QStringList{QStringLiteral("export")} + args);
}

// The read-back script's report: "ok", or the differences.
QString readBack(const QString& expectedJson, const QStringList& files) {
    QProcess python;
    python.start(QStringLiteral(PELMORA_PYTHON),
                 QStringList{QStringLiteral(PELMORA_SOURCE_DIR "/tests/support/diary-export-readback.py"),
                             expectedJson} +
                     files);
    // waitForFinished() also returns false when Python could not be started, so errorString() is
    // needed to tell that from a run of more than 60 seconds.
    if (!python.waitForFinished(60000))
        return QStringLiteral("the read-back did not end: ") + python.errorString();
    // Both streams are joined, so a Python traceback ends up in the text compared with "ok" and is
    // shown by the failing test.
    return QString::fromUtf8(python.readAllStandardOutput() + python.readAllStandardError()).trimmed();
}

} // namespace

TEST(ExportCommand, TheWorkbookAndTheCsvFilesReadBackInOpenpyxlAndPandasAsTheDiary) {
    AprilDiary diary;
    TestFolder out;
    // The range covers the whole month and so takes in the day of notes alone: 3 + 2 entries, and
    // the days 1, 3 and 5.
    const QStringList range = {QStringLiteral("--db"),   diary.path,
                               QStringLiteral("--from"), QStringLiteral("2024-04-01"),
                               QStringLiteral("--to"),   QStringLiteral("2024-04-30")};
    const QString xlsx = out.file(QStringLiteral("дневник.xlsx"));
    const CliResult workbook =
        exportDiary(range + QStringList{QStringLiteral("--format"), QStringLiteral("xlsx"), xlsx});
    ASSERT_EQ(workbook.status, 0) << workbook.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(workbook.out),
              str("Дневник сохранён (записей: 5, дней: 3):\n") + xlsx + u'\n');
    EXPECT_TRUE(workbook.err.isEmpty()) << workbook.err.toStdString();

    const QString csv = out.file(QStringLiteral("дневник.csv"));
    const CliResult files =
        exportDiary(range + QStringList{QStringLiteral("--format"), QStringLiteral("csv"), csv});
    ASSERT_EQ(files.status, 0) << files.err.toStdString();
    // The table of days goes to a second CSV file, named by putting -days before the extension of
    // the given one.
    const QString days = out.file(QStringLiteral("дневник-days.csv"));
    EXPECT_EQ(QString::fromUtf8(files.out),
              str("Дневник сохранён (записей: 5, дней: 3):\n") + csv + u'\n' + days + u'\n');

    const QString expected = out.file(QStringLiteral("expected.json"));
    writeFile(expected, QJsonDocument(diary.expected(true)).toJson());
    EXPECT_EQ(readBack(expected, {xlsx, csv, days}).toStdString(), "ok");
}

TEST(ExportCommand, WithoutARangeTheDaysFromTheFirstToTheLastEntryGoOut) {
    AprilDiary diary;
    TestFolder out;
    // From the 4th on, only the two entries of the 5th remain. Up to the 4th there are the three
    // of the 3rd, and the 1st stays out, for a missing start falls on the first entry. A start in
    // March reaches the 1st, whose notes alone make it a third day.
    const struct {
        QStringList range;
        int entries;
        int days;
    } cases[] = {
        {{}, 5, 2}, // the 1st has a body weight but no entries: before the range
        {{QStringLiteral("--from"), QStringLiteral("2024-04-04")}, 2, 1},
        {{QStringLiteral("--to"), QStringLiteral("2024-04-04")}, 3, 1},
        {{QStringLiteral("--from"), QStringLiteral("2024-03-01")}, 5, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range.join(u' ').toStdString());
        // The passes share one path, so from the second on the export has to replace the workbook
        // that is already there.
        const QString xlsx = out.file(QStringLiteral("d.xlsx"));
        const CliResult run =
            exportDiary(QStringList{QStringLiteral("--db"), diary.path} + c.range +
                        QStringList{QStringLiteral("--format"), QStringLiteral("xlsx"), xlsx});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.startsWith(
            QStringLiteral("Дневник сохранён (записей: %1, дней: %2)").arg(c.entries).arg(c.days).toUtf8()))
            << run.out.toStdString();
        // The first sheet holds the entries, one row each under a header row, so 5 entries give 6
        // rows.
        EXPECT_EQ(XlsxReader::readFirstSheet(readFile(xlsx), xlsx).rowCount, 1 + c.entries);
    }
    // The default range ends at the last entry, with the days of notes in it.
    const QString csv = out.file(QStringLiteral("d.csv"));
    ASSERT_EQ(exportDiary({QStringLiteral("--db"), diary.path, QStringLiteral("--format"),
                           QStringLiteral("csv"), csv})
                  .status,
              0);
    const QString expected = out.file(QStringLiteral("expected.json"));
    writeFile(expected, QJsonDocument(diary.expected(false)).toJson());
    const QString xlsx = out.file(QStringLiteral("all.xlsx"));
    ASSERT_EQ(exportDiary({QStringLiteral("--db"), diary.path, QStringLiteral("--format"),
                           QStringLiteral("xlsx"), xlsx})
                  .status,
              0);
    EXPECT_EQ(readBack(expected, {xlsx, csv, out.file(QStringLiteral("d-days.csv"))}).toStdString(), "ok");
}

TEST(ExportCommand, BadArgumentsGiveTheRussianUsageAndStatusTwo) {
    AprilDiary diary;
    TestFolder out;
    const QString file = out.file(QStringLiteral("d.xlsx"));
    const QString xlsx = QStringLiteral("xlsx");
    const QString format = QStringLiteral("--format");
    // told is the whole message after the command's prefix, with the argument quoted as it was
    // typed. In the last case --to stands at the very end, so there is no value left for it to
    // take.
    const struct {
        QStringList args;
        const char* told;
    } cases[] = {
        {{file}, "не указан --format (xlsx или csv)"},
        {{format, QStringLiteral("ods"), file}, "--format — xlsx или csv, а не «ods»"},
        {{format, xlsx}, "не указан файл, в который сохранить дневник"},
        {{format, xlsx, file, QStringLiteral("ещё.xlsx")}, "лишний аргумент «ещё.xlsx»"},
        {{QStringLiteral("--from"), QStringLiteral("1.4.2024"), format, xlsx, file},
         "--from — дата ГГГГ-ММ-ДД, а не «1.4.2024»"},
        {{QStringLiteral("--from"), QStringLiteral("2024-04-05"), QStringLiteral("--to"),
          QStringLiteral("2024-04-04"), format, xlsx, file},
         "--to раньше --from"},
        {{format, xlsx, format, QStringLiteral("csv"), file}, "--format указан дважды"},
        {{QStringLiteral("--sheet"), QStringLiteral("days"), format, xlsx, file},
         "неизвестный параметр --sheet"},
        {{format, xlsx, file, QStringLiteral("--to")}, "после --to нужно значение"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const CliResult run = exportDiary(QStringList{QStringLiteral("--db"), diary.path} + c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.out.isEmpty());
        // The text must match in full, usage line included, so a new option in the usage has to be
        // entered here too.
        EXPECT_EQ(
            QString::fromUtf8(run.err),
            str("pelmora-cli export: ") + str(c.told) +
                str("\nИспользование: pelmora-cli export [--db ПУТЬ] [--from ГГГГ-ММ-ДД] [--to ГГГГ-ММ-ДД] "
                    "--format xlsx|csv ФАЙЛ\n"));
    }
    EXPECT_FALSE(QFileInfo::exists(file));

    // Help that was asked for goes to standard output with status 0, while the usage after a bad
    // argument goes to standard error with status 2.
    const CliResult help = exportDiary({QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith(str("Использование: pelmora-cli export ").toUtf8()));
    EXPECT_TRUE(help.err.isEmpty());
}

TEST(ExportCommand, WhatCannotBeExportedIsToldWithStatusOne) {
    AprilDiary diary;
    TestFolder out;
    // A plain file by this name prevents making a folder of the same name, which the path
    // файл/д.xlsx in the third case needs.
    writeFile(out.file(QStringLiteral("файл")), "x");
    const QString format = QStringLiteral("--format");
    // The range from 1 May has no --to, and the last entry is on 5 April, so no entry falls into
    // it.
    const struct {
        const char* what;
        QStringList args;
        const char* told; // the start of standard error
    } cases[] = {
        {"an empty range",
         {QStringLiteral("--from"), QStringLiteral("2024-05-01"), format, QStringLiteral("xlsx"),
          out.file(QStringLiteral("пусто.xlsx"))},
         "pelmora-cli export: Нечего сохранять!\n"},
        {"the database itself", {format, QStringLiteral("csv"), diary.path}, "pelmora-cli export: "},
        {"a folder that cannot be made",
         {format, QStringLiteral("xlsx"), out.file(QStringLiteral("файл/д.xlsx"))},
         "pelmora-cli export: Не удалось сохранить «д.xlsx»: не удалось создать папку"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CliResult run = exportDiary(QStringList{QStringLiteral("--db"), diary.path} + c.args);
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(QString::fromUtf8(run.err).startsWith(str(c.told))) << run.err.toStdString();
    }
    // The table above compares only the prefix for this output path; the run is repeated to find
    // the reason within the message.
    EXPECT_TRUE(
        QString::fromUtf8(
            exportDiary({QStringLiteral("--db"), diary.path, format, QStringLiteral("csv"), diary.path}).err)
            .contains(str("это файл базы данных, из которой читается дневник")));
    // Only the blocking file may be there: the refused exports must leave no workbook, no CSV file
    // and no partial one.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{str("файл")});
    EXPECT_EQ(exportDiary({QStringLiteral("--db"), out.file(QStringLiteral("нет.db")), format,
                           QStringLiteral("xlsx"), out.file(QStringLiteral("д.xlsx"))})
                  .status,
              1);
}
