/*
 * Tests automatic backups from the rule that picks copies to delete up to real files in a folder.
 * The thinning tests work on lists of names and times and touch no disk; the later ones copy a
 * small database into a temporary folder and look at what is left there. The moment of a copy is
 * passed in as an argument, so dates are fixed, except in the test that depends on real file
 * times. Making a copy also thins the folder and clears room in it, so the checks look at the
 * removed files as well as at the new one.
 */
#include "core/backup/AutoBackup.h"

#include "FullDisk.h"
#include "TestSupport.h"
#include "core/app/SettingsFile.h"
#include "core/backup/AutoBackupCopies.h"
#include "core/backup/AutoBackupSettings.h"
#include "core/backup/BackupFileCheck.h"
#include "core/backup/BackupSummary.h"
#include "core/backup/BackupThinning.h"
#include "core/store/SqlAccess.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// A Wednesday.
const QDateTime thinningNow(QDate(2027, 3, 17), QTime(12, 0));

// A label such as "2027-03-17 10:00", which stands in for a file name. Written this way, labels
// sort as text in order of time.
QString copyNamed(QDate date, QTime time = QTime(10, 0)) {
    return date.toString(Qt::ISODate) + u' ' + time.toString(QStringLiteral("HH:mm"));
}

// Both ends are included. The default time is the same as in copyNamed, so these labels equal
// those of copiesOf and copiesFrom; with another time they would not match.
QList<BackupThinning::Copy> dailyCopies(QDate from, QDate to, QTime time = QTime(10, 0)) {
    QList<BackupThinning::Copy> copies;
    for (QDate day = from; day <= to; day = day.addDays(1))
        copies << BackupThinning::Copy{copyNamed(day, time), QDateTime(day, time)};
    return copies;
}

// The rule answers with what to remove; this turns it into what stays, sorted so that the order of
// the input does not matter.
QStringList keptAfterThinning(const QList<BackupThinning::Copy>& copies, const QDateTime& now) {
    const QStringList removed = BackupThinning::toRemove(copies, now);
    QStringList kept;
    for (const BackupThinning::Copy& copy : copies) {
        if (!removed.contains(copy.file))
            kept << copy.file;
    }
    kept.sort();
    return kept;
}

QStringList copiesOf(std::initializer_list<QDate> dates) {
    QStringList list;
    for (QDate date : dates)
        list << copyNamed(date);
    list.sort();
    return list;
}

QStringList copiesFrom(QDate from, QDate to) {
    QStringList list;
    for (QDate day = from; day <= to; day = day.addDays(1))
        list << copyNamed(day);
    return list;
}

} // namespace

TEST(BackupThinning, KeepsADayAWeekThenAMonthByTheCalendar) {
    const QDate mar(2027, 3, 1);
    // All cases are judged at noon on Wednesday 17 March 2027. Seven days, the 11th to the 17th,
    // keep a copy each; whole weeks from Monday 1 February on keep their Sunday; older months keep
    // their last copy. In the long case that makes 7 days, 5 Sundays (7 February to 7 March) and
    // 12 months (February 2026 to January 2027), while January 2026 is dropped.
    const struct {
        const char* what;
        QList<BackupThinning::Copy> copies;
        QStringList kept;
    } cases[] = {
        {"two copies of one day: the later (made before a delete) stays",
         {{copyNamed(QDate(2027, 3, 17), QTime(8, 0)), QDateTime(QDate(2027, 3, 17), QTime(8, 0))},
          {copyNamed(QDate(2027, 3, 17), QTime(11, 30)), QDateTime(QDate(2027, 3, 17), QTime(11, 30))}},
         {copyNamed(QDate(2027, 3, 17), QTime(11, 30))}},
        {"the last seven days keep one each", dailyCopies(QDate(2027, 3, 11), QDate(2027, 3, 17)),
         copiesFrom(QDate(2027, 3, 11), QDate(2027, 3, 17))},
        // 8–10 March are of the week the 14th ends, which the days keep; the 7th ends its week.
        {"this month: the seven days, then the newest of each week", dailyCopies(mar, QDate(2027, 3, 17)),
         copiesOf({QDate(2027, 3, 7), QDate(2027, 3, 11), QDate(2027, 3, 12), QDate(2027, 3, 13),
                   QDate(2027, 3, 14), QDate(2027, 3, 15), QDate(2027, 3, 16), QDate(2027, 3, 17)})},
        {"five weeks back: the Sundays", dailyCopies(QDate(2027, 2, 1), QDate(2027, 2, 28)),
         copiesOf({QDate(2027, 2, 7), QDate(2027, 2, 14), QDate(2027, 2, 21), QDate(2027, 2, 28)})},
        {"beyond the weeks: the month's last", dailyCopies(QDate(2027, 1, 1), QDate(2027, 1, 31)),
         copiesOf({QDate(2027, 1, 31)})},
        {"a year and more of daily copies", dailyCopies(QDate(2026, 1, 1), QDate(2027, 3, 17)),
         copiesOf({QDate(2026, 2, 28),  QDate(2026, 3, 31),  QDate(2026, 4, 30),  QDate(2026, 5, 31),
                   QDate(2026, 6, 30),  QDate(2026, 7, 31),  QDate(2026, 8, 31),  QDate(2026, 9, 30),
                   QDate(2026, 10, 31), QDate(2026, 11, 30), QDate(2026, 12, 31), QDate(2027, 1, 31),
                   QDate(2027, 2, 7),   QDate(2027, 2, 14),  QDate(2027, 2, 21),  QDate(2027, 2, 28),
                   QDate(2027, 3, 7),   QDate(2027, 3, 11),  QDate(2027, 3, 12),  QDate(2027, 3, 13),
                   QDate(2027, 3, 14),  QDate(2027, 3, 15),  QDate(2027, 3, 16),  QDate(2027, 3, 17)})},
        {"the newest stays at any age",
         {{copyNamed(QDate(2019, 1, 1)), QDateTime(QDate(2019, 1, 1), QTime(10, 0))},
          {copyNamed(QDate(2020, 5, 1)), QDateTime(QDate(2020, 5, 1), QTime(10, 0))}},
         copiesOf({QDate(2020, 5, 1)})},
        {"a copy dated ahead (the clock was wrong) is a day of its own",
         {{copyNamed(QDate(2027, 3, 20)), QDateTime(QDate(2027, 3, 20), QTime(10, 0))},
          {copyNamed(QDate(2027, 3, 17)), QDateTime(QDate(2027, 3, 17), QTime(10, 0))}},
         copiesOf({QDate(2027, 3, 17), QDate(2027, 3, 20)})},
        {"nothing to thin", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The table is const and lists its dates by hand, so a copy is sorted to match the sorted
        // result.
        QStringList expected = c.kept;
        expected.sort();
        EXPECT_EQ(keptAfterThinning(c.copies, thinningNow), expected);
    }
}

// Thinned after each day's copy, as the program does, the folder keeps what thinning all the
// copies at once keeps: a bucket's copy is never replaced by a younger one, so the weeks and
// months are never left empty.
TEST(BackupThinning, ThinningEveryDayKeepsWhatThinningOnceKeeps) {
    const QDate first(2025, 11, 20);
    const QDate last(2027, 3, 17);
    QList<BackupThinning::Copy> folder;
    // Each pass sees only what earlier passes left, as on a real disk: a copy once removed cannot
    // come back to fill a later week or month.
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        const QDateTime made(day, QTime(9, 30));
        folder << BackupThinning::Copy{copyNamed(day), made};
        const QStringList removed = BackupThinning::toRemove(folder, made);
        folder.removeIf([&](const BackupThinning::Copy& copy) { return removed.contains(copy.file); });
    }
    QStringList kept;
    for (const BackupThinning::Copy& copy : folder)
        kept << copy.file;
    kept.sort();
    // Only labels are compared, and both sides use copyNamed's default time, so the 9:30 at which
    // the copies are made here does not show in them.
    EXPECT_EQ(kept, keptAfterThinning(dailyCopies(first, last), QDateTime(last, QTime(9, 30))));
    // 7 days, 5 weeks and 12 months, as in the long case of the table above. A fixed count would
    // also catch both ways of thinning going wrong alike.
    EXPECT_EQ(kept.size(), 24);
}

TEST(AutoBackupCopies, AreKnownByTheirNamesAlone) {
    // The bad names below are built with this computer's own name, so that each is refused for its
    // one flaw and not for belonging to another machine.
    const QString here = AutoBackupCopies::thisComputer();
    const QDateTime made(QDate(2027, 1, 12), QTime(9, 14, 5));
    EXPECT_EQ(AutoBackupCopies::fileName(made, QStringLiteral("kitchen-pc")),
              QStringLiteral("pelmora-auto-20270112-091405-kitchen-pc.db"));
    // No files exist for these names; the text alone decides. Refused are a name with month 13,
    // one without a computer, and one with a journal's ending. A copy of another computer is
    // recognised but is not its own.
    const struct {
        QString name;
        bool copy;
        bool own;
    } cases[] = {
        {AutoBackupCopies::fileName(made), true, true},
        {QStringLiteral("pelmora-auto-20270112-091405-kitchen-pc.db"), here != QStringLiteral("kitchen-pc"),
         false},
        {QStringLiteral("pelmora-backup-270112-091405.db"), false, false}, // the user's own backup
        {QStringLiteral("pelmora-auto-20271312-091405-") + here + QStringLiteral(".db"), false, false},
        {QStringLiteral("pelmora-auto-20270112-091405.db"), false, false},
        {QStringLiteral("pelmora-auto-20270112-091405-") + here + QStringLiteral(".db-journal"), false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const std::optional<AutoBackupCopies::Copy> copy = AutoBackupCopies::parse(c.name);
        ASSERT_EQ(copy.has_value(), c.copy);
        if (copy) {
            // The date is read back from the name to the second, so it does not depend on the
            // file's own times, which copying or syncing may change.
            EXPECT_EQ(copy->made, made);
            EXPECT_EQ(copy->own, c.own);
        }
    }
    // The computer's name becomes part of a file name, so characters such as a slash or a space
    // must not be left in it.
    for (const QChar c : here)
        EXPECT_TRUE(c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u'.') << here.toStdString();
}

namespace {

// A user's database with a few rows of each kind, and a folder for its automatic copies.
struct AutoBackupFolder {
    // The order of the members matters: folder is built from out, and members are initialised in
    // the order they are declared. The folder itself is not created here, so tests can also start
    // without one.
    TestDatabase s;
    TestFolder out;
    QString folder = out.file(QStringLiteral("backups"));
    QString source;

    AutoBackupFolder() {
        Connection& db = s.database.connection();
        // Three entries on two days. Day numbers count from 1 January 1970, so 19787 is 5 March
        // 2024 and 19790 is 8 March 2024. The summary test expects these rows exactly: 2 days, 2
        // own products, 1 recipe and 3 rations.
        Sql::rawUpdate(
            db, QStringLiteral("insert into eat (day, clock, weight, name, prote, fat, carb, calo) "
                               "values (19787, 2, 150, 'Каша', 3, 4, 5, 120), "
                               "(19787, 3, 100, 'Чай', 0, 0, 0, 1), (19790, 0, 50, 'Хлеб', 8, 1, 50, 250)"));
        Sql::rawUpdate(
            db, QStringLiteral("insert into food2 (name, prote, fat, carb, calo) values ('Мой творог', "
                               "18, 5, 3, 121), ('Мой хлеб', 8, 1, 50, 250)"));
        // The column name is quoted because DESC is a keyword in SQL.
        Sql::rawUpdate(db,
                       QStringLiteral("insert into name4 (name, \"desc\", weight, prote, fat, carb, calo) "
                                      "values ('Сырники', '', 300, 15, 9, 20, 220)"));
        Sql::rawUpdate(db,
                       QStringLiteral("insert into name2 (name, calo, ratio) values ('Будни', '1800', ''), "
                                      "('Выходные', '2100', ''), ('Пост', '1500', '')"));
        source = s.database.path();
    }
    // Lists only files recognised as automatic copies, of any computer, newest first. Use
    // everything() to see leftovers and other files too.
    QStringList names() const {
        QStringList list;
        for (const AutoBackupCopies::Copy& copy : AutoBackupCopies::list(folder))
            list << QFileInfo(copy.path).fileName();
        return list;
    }
    // Every file in the folder, hidden ones too.
    QStringList everything() const {
        // Hidden files matter because a copy being written has a name that starts with a dot. A
        // folder that does not exist gives an empty list.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // A copy of this computer's as if made at `made` (the database's bytes as they are).
    QString place(const QDateTime& made, const QString& computer = AutoBackupCopies::thisComputer()) const {
        // Tests may call this before any backup has made the folder, and QFile::copy does not
        // create one.
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(AutoBackupCopies::fileName(made, computer));
        QFile::copy(source, path);
        return path;
    }
    // Counts hidden files too, so that an unfinished copy would also take up room on the pretended
    // disk.
    qint64 folderBytes() const {
        qint64 bytes = 0;
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
            bytes += file.size();
        return bytes;
    }
};

QString autoNameAt(const QDateTime& made) {
    return AutoBackupCopies::fileName(made);
}

} // namespace

TEST(AutoBackup, TheFirstCopyOfADayAloneIsMadeAndIsChecked) {
    AutoBackupFolder f;
    const QDate day(2027, 3, 17);
    const QDateTime morning(day, QTime(9, 0));
    // The folder does not exist yet, and that counts as due; the first copy has to create it.
    EXPECT_TRUE(AutoBackup::isDue(f.folder, morning));
    const AutoBackup::Made first = AutoBackup::makeDaily(f.source, f.folder, morning);
    ASSERT_EQ(first.outcome, AutoBackup::Made::Outcome::Made) << first.message.toStdString();
    // Exactly one file: no temporary file or journal may stay beside the finished copy.
    EXPECT_EQ(f.everything(), QStringList{autoNameAt(morning)});
    EXPECT_TRUE(BackupFileCheck::problem(first.path).isEmpty());

    const QDateTime evening(day, QTime(21, 0));
    EXPECT_FALSE(AutoBackup::isDue(f.folder, evening));
    // Not being due is an outcome of its own and not an error, and the folder stays as it was.
    EXPECT_EQ(AutoBackup::makeDaily(f.source, f.folder, evening).outcome, AutoBackup::Made::Outcome::NotDue);
    EXPECT_EQ(f.names(), QStringList{autoNameAt(morning)});

    // A copy before a delete that evening takes the day's place.
    const AutoBackup::Made beforeDelete = AutoBackup::make(f.source, f.folder, evening);
    ASSERT_EQ(beforeDelete.outcome, AutoBackup::Made::Outcome::Made);
    EXPECT_EQ(beforeDelete.removed, QStringList{first.path});
    EXPECT_EQ(f.names(), QStringList{autoNameAt(evening)});

    const QDateTime nextMorning(day.addDays(1), QTime(8, 0));
    EXPECT_EQ(AutoBackup::makeDaily(f.source, f.folder, nextMorning).outcome,
              AutoBackup::Made::Outcome::Made);
    // The evening copy stays, since it is now the only one of its day; the newest comes first.
    EXPECT_EQ(f.names(), (QStringList{autoNameAt(nextMorning), autoNameAt(evening)}));

    // Two copies within a second take two names.
    const AutoBackup::Made again = AutoBackup::make(f.source, f.folder, nextMorning);
    // The name for 08:00:00 is taken, so the new copy is named for 08:00:01 instead of overwriting
    // the file.
    EXPECT_EQ(QFileInfo(again.path).fileName(), autoNameAt(nextMorning.addSecs(1)));
}

TEST(AutoBackup, ACopyOfAnotherComputerNeitherCountsForTheDayNorIsThinned) {
    AutoBackupFolder f;
    const QDateTime now(QDate(2027, 3, 17), QTime(9, 0));
    // One copy is a minute old, so it would settle the day if it counted; the other is 500 days
    // old, so thinning would remove it if it were this computer's.
    const QString other = f.place(now.addSecs(-60), QStringLiteral("other-laptop"));
    const QString otherOld = f.place(now.addDays(-500), QStringLiteral("other-laptop"));
    EXPECT_TRUE(AutoBackup::isDue(f.folder, now));
    ASSERT_EQ(AutoBackup::makeDaily(f.source, f.folder, now).outcome, AutoBackup::Made::Outcome::Made);
    EXPECT_TRUE(QFileInfo::exists(other));
    EXPECT_TRUE(QFileInfo::exists(otherOld));
    // The two foreign copies and the new one.
    EXPECT_EQ(AutoBackupCopies::list(f.folder).size(), 3);
}

// The disk as a fixed capacity the folder's files fill: a copy needs the database's size and the
// reserve free after it.
TEST(AutoBackup, RoomIsMadeFromTheOldestCopiesAndTheNewestStays) {
    AutoBackupFolder f;
    const QDateTime now(QDate(2027, 3, 17), QTime(9, 0));
    const qint64 size = QFileInfo(f.source).size();
    // Five files of one size lie in the folder: three copies of this computer, one of another, and
    // a backup the user made. Only the first three may be deleted to make room, though the foreign
    // one is the oldest of all.
    const QString oldest = f.place(now.addDays(-3));
    const QString older = f.place(now.addDays(-2));
    const QString newest = f.place(now.addDays(-1));
    const QString foreign = f.place(now.addDays(-30), QStringLiteral("other-laptop"));
    const QString users = QDir(f.folder).filePath(QStringLiteral("pelmora-backup-270101-100000.db"));
    QFile::copy(f.source, users);

    // Room for one copy more once one of this computer's three is gone.
    qint64 capacity = 5 * size + AutoBackup::reserveBytes + size / 2;
    // Captures capacity by reference, so the new value set further down changes this disk as well.
    // The free space is worked out from the folder on each call and so grows as copies are
    // deleted.
    const AutoBackup::FreeBytes disk = [&](const QString&) { return capacity - f.folderBytes(); };
    const AutoBackup::Made made = AutoBackup::make(f.source, f.folder, now, {}, disk);
    ASSERT_EQ(made.outcome, AutoBackup::Made::Outcome::Made) << made.message.toStdString();
    EXPECT_EQ(made.removed, QStringList{oldest});
    for (const QString& kept : {older, newest, foreign, users, made.path})
        EXPECT_TRUE(QFileInfo::exists(kept)) << kept.toStdString();

    // Too small a disk even with the newest copy alone left: nothing is written, and that one stays.
    capacity = 4 * size + AutoBackup::reserveBytes - 1;
    const AutoBackup::Made none = AutoBackup::make(f.source, f.folder, now.addDays(1), {}, disk);
    EXPECT_EQ(none.outcome, AutoBackup::Made::Outcome::NoRoom);
    EXPECT_TRUE(none.message.startsWith(str("Нет места для автоматической копии в папке ")))
        << none.message.toStdString();
    EXPECT_TRUE(none.message.contains(str("нужно "))) << none.message.toStdString();
    // Copies deleted in the attempt are reported even though no new one was made.
    EXPECT_EQ(none.removed, (QStringList{older, newest}));
    // Left are the foreign copy, the newest own one and the user's backup, in order of name.
    EXPECT_EQ(f.everything(), (QStringList{QFileInfo(foreign).fileName(), QFileInfo(made.path).fileName(),
                                           QFileInfo(users).fileName()}));
}

TEST(AutoBackup, AFullDiskIsToldAsNoRoomAndLeavesNothing) {
    AutoBackupFolder f;
    QDir().mkpath(f.folder);
    const QDateTime now(QDate(2027, 3, 17), QTime(9, 0));
    // The object has to live until the checks are done, so it is a named local. The folder is made
    // before it, while it can still be written to.
    const FullDisk full(f.folder, 0);
    const AutoBackup::Made made = AutoBackup::makeDaily(f.source, f.folder, now);
    EXPECT_EQ(made.outcome, AutoBackup::Made::Outcome::NoRoom);
    // The wording differs from the other lack of room, which tells how much is needed: here the
    // disk is reported as full. The outcome is the same, so callers can treat both alike.
    EXPECT_EQ(made.message, str("Нет места для автоматической копии в папке %1: диск заполнен.")
                                .arg(QDir::toNativeSeparators(f.folder)));
    // A partly written file must be removed again, or it would take up what little space there is.
    EXPECT_EQ(f.everything(), QStringList());
}

TEST(AutoBackup, WhatACopyKilledMidwayLeftGoesOnceNobodyCanBeWritingIt) {
    AutoBackupFolder f;
    QDir().mkpath(f.folder);
    // Both names follow the pattern of an unfinished copy, so the age alone can tell them apart.
    const QString stale = QDir(f.folder).filePath(QStringLiteral(".pelmora-backup-Ab12Cd.part"));
    const QString fresh = QDir(f.folder).filePath(QStringLiteral(".pelmora-backup-Ef34Gh.part"));
    writeFile(stale, "half a copy");
    writeFile(fresh, "a copy being written");
    // The real clock is needed here: the fresh file has just got its time from the system, and a
    // made-up date would give it a false age.
    const QDateTime now = QDateTime::currentDateTime();
    {
        // The time can only be set on an open file. The inner block closes it again before the
        // backup looks at the folder.
        QFile file(stale);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(now.addDays(-2), QFileDevice::FileModificationTime));
    }
    ASSERT_EQ(AutoBackup::make(f.source, f.folder, now).outcome, AutoBackup::Made::Outcome::Made);
    EXPECT_FALSE(QFileInfo::exists(stale));
    // Another process might still be writing a recent file, so it has to stay. The test fixes only
    // that two days is old enough, not where the limit lies.
    EXPECT_TRUE(QFileInfo::exists(fresh));
}

TEST(BackupSummary, TellsWhatACopyHolds) {
    AutoBackupFolder f;
    const AutoBackup::Made made =
        AutoBackup::make(f.source, f.folder, QDateTime(QDate(2027, 1, 12), QTime(9, 14)));
    ASSERT_EQ(made.outcome, AutoBackup::Made::Outcome::Made);
    // The copy alone is read: what the database holds since is not in it.
    Sql::rawUpdate(f.s.database.connection(), QStringLiteral("delete from name2"));
    // The rations were deleted from the database after the copy was made, so the 3 in the expected
    // text can only come from the copy.
    const BackupSummary::Contents contents = BackupSummary::read(made.path);
    EXPECT_EQ(BackupSummary::text(QDateTime(QDate(2027, 1, 12), QTime(9, 14)), contents),
              str("12 января 2027, 09:14 — 2 дня с записями, последний 08.03.2024; своих продуктов 2, "
                  "рецептов 1, рационов 3"));

    TestFolder other;
    writeFile(other.file(QStringLiteral("notes.db")), "not a database");
    // A file that is no database and a file that is absent both end in the same short text instead
    // of an error. Opening a database can create the file, hence the check that gone.db does not
    // appear.
    EXPECT_EQ(BackupSummary::contentsText(BackupSummary::read(other.file(QStringLiteral("notes.db")))),
              str("файл не читается"));
    EXPECT_EQ(BackupSummary::contentsText(BackupSummary::read(other.file(QStringLiteral("gone.db")))),
              str("файл не читается"));
    EXPECT_FALSE(QFileInfo::exists(other.file(QStringLiteral("gone.db")))) << "reading makes no file";

    // Russian picks the word by the last digits: 1 and 21 take "день", 2 to 4 take "дня", the rest
    // "дней". The teens are the exception, so 11 and also 214, which ends in 14, take "дней". The
    // last day is not set here, and the text leaves that part out.
    const struct {
        int days;
        const char* text;
    } words[] = {
        {0, "записей нет; своих продуктов 0, рецептов 0, рационов 0"},
        {1, "1 день с записями; своих продуктов 0, рецептов 0, рационов 0"},
        {3, "3 дня с записями; своих продуктов 0, рецептов 0, рационов 0"},
        {11, "11 дней с записями; своих продуктов 0, рецептов 0, рационов 0"},
        {21, "21 день с записями; своих продуктов 0, рецептов 0, рационов 0"},
        {214, "214 дней с записями; своих продуктов 0, рецептов 0, рационов 0"},
    };
    for (const auto& w : words) {
        BackupSummary::Contents counted;
        // Set by hand because these contents come from no file; the text depends on it before any
        // count is told.
        counted.readable = true;
        counted.daysWithEntries = w.days;
        EXPECT_EQ(BackupSummary::contentsText(counted), str(w.text));
    }
}

TEST(AutoBackupSettings, AreKeptBesideTheDatabase) {
    TestFolder data;
    // Nothing has been written yet, so these are the defaults: copies are on and go to "backups"
    // in the data folder.
    const AutoBackupSettings unset = AutoBackupSettings::read(data.path());
    EXPECT_TRUE(unset.enabled);
    EXPECT_EQ(unset.folderIn(data.path()), data.file(QStringLiteral("backups")));

    TestFolder synced;
    AutoBackupSettings chosen;
    // Both values differ from the defaults, so reading them back proves that they were stored.
    chosen.enabled = false;
    chosen.folder = synced.path();
    ASSERT_TRUE(chosen.write(data.path()));
    EXPECT_TRUE(QFileInfo::exists(SettingsFile::path(data.path())));
    const AutoBackupSettings read = AutoBackupSettings::read(data.path());
    EXPECT_FALSE(read.enabled);
    EXPECT_EQ(read.folderIn(data.path()), synced.path());

    // The default folder is kept as none: it moves with the data folder.
    chosen.folder = data.file(QStringLiteral("backups"));
    ASSERT_TRUE(chosen.write(data.path()));
    // The earlier write had put a folder into this file, so the new one has to take the entry out
    // and not merely skip it.
    EXPECT_FALSE(readFile(SettingsFile::path(data.path())).contains("folder"));

    // A folder typed as a relative path into the file would follow the working directory.
    writeFile(SettingsFile::path(data.path()), "[backups]\nautomatic=true\nfolder=copies\n");
    EXPECT_EQ(AutoBackupSettings::read(data.path()).folderIn(data.path()),
              data.file(QStringLiteral("backups")));
}
