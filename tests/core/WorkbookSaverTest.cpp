// Saving written workbooks: replaced only when complete, failures told, older files kept.

#include "core/workbook/WorkbookSaver.h"

#include "FileSizeLimit.h"
#include "TestSupport.h"
#include "core/workbook/WorkbookLayouts.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Hidden files are listed too, so that a temporary file left behind by a save would show up in the
// comparison even if its name starts with a dot.
QStringList savedFilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

TEST(WorkbookSaver, SavesIntoMissingFoldersAndReplacesAnOlderFile) {
    TestFolder folder;
    // Two folder levels that do not exist yet; the save has to create both.
    const QString documents = folder.file(QStringLiteral("Документы/Pelmora"));
    const QByteArray first =
        Workbook::writeListWorkbook({makeEat(QStringLiteral("Сыр"), 100, 25, 30, 0, 360)});
    Workbook::SaveResult saved =
        Workbook::saveWorkbook(first, QStringLiteral("list-240131-153045"), 1, documents);
    EXPECT_TRUE(saved.ok);
    EXPECT_EQ(saved.message, QStringLiteral("Сохранено 1 продуктов!"));
    EXPECT_EQ(saved.path, documents + QStringLiteral("/list-240131-153045.xlsx"));
    EXPECT_EQ(readFile(saved.path), first);

    // Different bytes under the same name, so the later check can tell a real replacement from a
    // save that quietly kept the first file.
    const QByteArray second =
        Workbook::writePlanWorkbook({makeEat(QStringLiteral("Сыр"), 50, 25, 30, 0, 360),
                                     makeEat(QStringLiteral("Хлеб"), 30, 8, 1, 50, 250)});
    saved = Workbook::saveWorkbook(second, QStringLiteral("list-240131-153045"), 2, documents);
    EXPECT_TRUE(saved.ok);
    EXPECT_EQ(saved.message, QStringLiteral("Сохранено 2 продуктов!"));
    EXPECT_EQ(readFile(saved.path), second);
    // Exactly one file may remain after two saves under one name: no temporary file, no backup and
    // no numbered copy.
    EXPECT_EQ(savedFilesIn(documents), QStringList{QStringLiteral("list-240131-153045.xlsx")});
}

TEST(WorkbookSaver, FailureIsToldAndKeepsTheOlderFile) {
    TestFolder folder;
    const QByteArray older = "older workbook";
    const QByteArray bytes =
        Workbook::writeListWorkbook({makeEat(QStringLiteral("Сыр"), 100, 25, 30, 0, 360)});

    // Disk full while writing: nothing half-written, the older file as it was.
    const QString full = folder.file(QStringLiteral("full"));
    QDir().mkpath(full);
    writeFile(full + QStringLiteral("/plan.xlsx"), older);
    Workbook::SaveResult saved;
    {
        // The limit lasts for this block only and covers the one save. The older file is written
        // before it and read back after it, so neither step is affected.
        const FileSizeLimit limit(1000);
        saved = Workbook::saveWorkbook(bytes, QStringLiteral("plan"), 1, full);
    }
    EXPECT_FALSE(saved.ok);
    // Only the start of the message is fixed. What follows may depend on the system's reason for
    // the failure, so it is printed on a mismatch but not compared.
    EXPECT_TRUE(saved.message.startsWith(QStringLiteral("Не удалось сохранить «plan.xlsx»")))
        << saved.message.toStdString();
    EXPECT_EQ(readFile(full + QStringLiteral("/plan.xlsx")), older);
    EXPECT_EQ(savedFilesIn(full), QStringList{QStringLiteral("plan.xlsx")});

    // A folder that cannot be made (a file is in the way) or written to.
    const QString blocker = folder.file(QStringLiteral("file"));
    writeFile(blocker, older);
    QString readOnly = folder.file(QStringLiteral("read-only"));
    QDir().mkpath(readOnly);
    writeFile(readOnly + QStringLiteral("/plan.xlsx"), older);
    // The owner may list and enter the folder but not create anything in it. The file inside stays
    // readable, which the check at the end needs.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner);
    // Permission bits do not stop root, so the save would succeed there. The target then becomes
    // /proc, where even root cannot create ordinary files.
    if (access(QFile::encodeName(readOnly).constData(), W_OK) == 0) // root writes anyway
        readOnly = QStringLiteral("/proc");
    for (const QString& target : {blocker + QStringLiteral("/Документы"), readOnly}) {
        SCOPED_TRACE(target.toStdString());
        // The first target runs through a path component that is a file, so making the folder
        // fails; the second exists, so the writing itself fails. Both must be told with the same
        // opening words.
        saved = Workbook::saveWorkbook(bytes, QStringLiteral("plan"), 1, target);
        EXPECT_FALSE(saved.ok);
        EXPECT_TRUE(saved.message.startsWith(QStringLiteral("Не удалось сохранить «plan.xlsx»")))
            << saved.message.toStdString();
    }
    // Write permission goes back on so that the test folder can be cleared away. The path is built
    // again because readOnly may point to /proc by now.
    QFile::setPermissions(folder.file(QStringLiteral("read-only")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(readFile(folder.file(QStringLiteral("read-only/plan.xlsx"))), older);
    EXPECT_EQ(readFile(blocker), older);
}

TEST(WorkbookSaver, NameStaysInsideTheFolder) {
    TestFolder folder;
    // Blank names, parent steps and both kinds of slash are refused outright, not repaired into
    // some other name.
    for (const char* name : {"", "  ", "../plan", "a/b", "a\\b", ".."}) {
        const Workbook::SaveResult saved =
            Workbook::saveWorkbook("x", QString::fromUtf8(name), 1, folder.file(QStringLiteral("docs")));
        EXPECT_FALSE(saved.ok) << name;
        EXPECT_TRUE(saved.message.startsWith(QStringLiteral("Недопустимое имя файла"))) << name;
    }
    // The whole test folder is checked, not just docs: a name like "../plan" would land beside
    // docs, and docs itself must not be created for a refused name.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST(WorkbookSaver, AFileNameHoldsOneLine) {
    // A run of blanks that contains a line break or a tab becomes one space, so " \r\n " does not
    // leave three. The Unicode line and paragraph separators count as breaks as well. Plain spaces
    // at the ends are kept.
    const struct {
        const char16_t* name;
        const char16_t* file;
    } cases[] = {
        {u"plan-1", u"plan-1.xlsx"},
        {u"две\nстроки", u"две строки.xlsx"},
        {u"две \r\n строки", u"две строки.xlsx"},
        {u"a\n\nb", u"a b.xlsx"},
        {u"a\u2028b\u2029c", u"a b c.xlsx"},
        {u"tab\there", u"tab here.xlsx"},
        {u"  поля  ", u"  поля  .xlsx"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Workbook::workbookFileName(QString::fromUtf16(c.name)), QString::fromUtf16(c.file))
            << QString::fromUtf16(c.name).toStdString();
}
