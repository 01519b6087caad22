/*
 * Runs BufferFile against real files in a temporary folder and checks both what it returns and
 * what is left on the disk. Most tests construct it on a path, call load, then save, and let
 * another instance on the same path play the next run. The order matters: a save before the first
 * load leaves the file as it was. A file that can't be taken as a Buffer is moved aside under a
 * new name, which the load message gives, and the path is then free for the next save.
 */
#include "core/buffer/BufferFile.h"

#include "TestSupport.h"
#include "core/app/NameCap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>

namespace {

// The damage cases below edit this list's encoded text by exact pieces such as "clock": 2,
// "weight": 150.4 and "name": "Kefir 1%". Change a value here and the matching replacement finds
// nothing, so that case loads an intact file and fails.
QList<Eat> sampleBuffer() {
    Eat fitted = makeEat(QStringLiteral("Гречка \"ядрица\"\nотварная"), 150.4, 4.5, 2.3, 25.1, 132, 2);
    fitted.id = 0;
    fitted.day = 19750;
    Eat plain = makeEat(QStringLiteral("Kefir 1%"), 133.33, 3, 1, 4, 40.55, 4);
    plain.day = -7; // a ration id or anything the source gave
    return {fitted, plain};
}

// Folders are listed too, so a leftover of either kind changes the count. Without QDir::System the
// list leaves out pipes and links to devices, which is why the pipe test makes its own listing.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST(BufferFile, WhatIsSavedIsWhatTheNextRunLoads) {
    TestFolder folder;
    const QString path = folder.file(QString::fromLatin1(BufferFile::fileName));
    BufferFile first(path);
    const BufferFile::Loaded none = first.load();
    EXPECT_TRUE(none.entries.isEmpty()) << "no file: an empty Buffer";
    EXPECT_TRUE(none.message.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path)) << "loading writes nothing";

    QString error;
    ASSERT_TRUE(first.save(sampleBuffer(), &error)) << error.toStdString();
    BufferFile second(path);
    const BufferFile::Loaded loaded = second.load();
    EXPECT_TRUE(loaded.message.isEmpty()) << loaded.message.toStdString();
    EXPECT_EQ(loaded.entries, sampleBuffer()) << "fractional weights, ids present and absent, any text";
    EXPECT_EQ(filesIn(folder.path()), QStringList{QString::fromLatin1(BufferFile::fileName)})
        << "no temporary file is left behind";

    // The error pointer may be left out. An empty list is a real save: it replaces the two entries
    // written above.
    ASSERT_TRUE(second.save({}));
    EXPECT_TRUE(BufferFile(path).load().entries.isEmpty()) << "an emptied Buffer stays empty";
}

TEST(BufferFile, ABufferAtTheImportsCapIsReadBackWhole) {
    // As many entries as a workbook import gives, named and fitted as real ones are.
    QList<Eat> entries;
    entries.reserve(Workbook::entryCap);
    for (int i = 0; i < Workbook::entryCap; ++i) {
        // Dividing by 7 and by 1000 gives values such as 100.142857..., which come back equal only
        // if the text keeps enough digits of each double. The last argument runs through 0 to 4,
        // the slots on the near side of the refused -1 and 5.
        Eat entry = makeEat(QStringLiteral("Продукт %1, нарезка").arg(i), 100.0 + i / 7.0, 4.5, 2.3,
                            25.1 + i / 1000.0, 132.7, i % 5);
        entry.id = i;
        entry.day = 19750;
        entries.append(entry);
    }
    TestFolder folder;
    const QString path = folder.file(QString::fromLatin1(BufferFile::fileName));
    BufferFile first(path);
    // Needed even though no file exists yet, because save writes only after a load.
    first.load();
    QString error;
    ASSERT_TRUE(first.save(entries, &error)) << error.toStdString();
    BufferFile next(path);
    const BufferFile::Loaded loaded = next.load();
    EXPECT_TRUE(loaded.message.isEmpty()) << loaded.message.toStdString();
    EXPECT_EQ(loaded.entries.size(), entries.size());
    EXPECT_TRUE(loaded.entries == entries);
    EXPECT_EQ(filesIn(folder.path()), QStringList{QString::fromLatin1(BufferFile::fileName)})
        << "nothing set aside";

    // The cap holds that many entries at their largest: the longest name an import keeps, in
    // letters of three bytes, and every number at its longest.
    Eat largest =
        makeEat(QString(NameCap::longest, u'\u4E2D'), -2.2250738585072014e-308, -1.2345678901234567e-300,
                -9.8765432109876543e-300, -1.1111111111111111e-300, -9.9999999999999987e8, 4);
    // This is -(2^53 - 1), the end of the range in which a double tells each integer from its
    // neighbours. With its sign it takes 17 characters.
    largest.id = -9007199254740991;
    largest.day = -9007199254740991;
    // Subtracting the one-entry text from the two-entry text cancels what surrounds the list and
    // leaves the bytes one more entry adds, separator included.
    const qsizetype room =
        BufferFile::encode({largest, largest}).size() - BufferFile::encode({largest}).size();
    EXPECT_LE(room, BufferFile::entryRoom);
    // The product is taken in 64 bits, and the encoding of an empty list adds the fixed text
    // around the entries.
    EXPECT_GE(BufferFile::sizeCap, qint64{Workbook::entryCap} * room + BufferFile::encode({}).size());
}

TEST(BufferFile, ABufferLargerThanTheCapIsNotWrittenAndTold) {
    TestFolder folder;
    const QString path = folder.file(QString::fromLatin1(BufferFile::fileName));
    const QByteArray kept = BufferFile::encode(sampleBuffer());
    // The sample fits with 100 bytes to spare. The entry added below has a name of 200 Cyrillic
    // letters, two bytes each in UTF-8, so its 400 bytes alone go past that.
    const qint64 cap = kept.size() + 100;
    BufferFile file(path, cap);
    file.load();
    ASSERT_TRUE(file.save(sampleBuffer()));

    QList<Eat> larger = sampleBuffer();
    larger.append(makeEat(QString(200, u'ж'), 100, 1, 1, 1, 10));
    QString error;
    EXPECT_FALSE(file.save(larger, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Не удалось сохранить буфер обмена"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("слишком велик"))) << error.toStdString();
    EXPECT_EQ(readFile(path), kept) << "the last Buffer that fitted stays";

    // The next run takes up what was written, as written: nothing is set aside.
    const BufferFile::Loaded loaded = BufferFile(path, cap).load();
    EXPECT_EQ(loaded.entries, sampleBuffer());
    EXPECT_TRUE(loaded.message.isEmpty()) << loaded.message.toStdString();

    // Once the Buffer fits again it is written.
    larger.removeLast();
    // With the first and last entries gone only the Kefir one remains. That differs from what the
    // file held, so the load below shows that a new write took place and not that the old content
    // survived.
    larger.removeFirst();
    ASSERT_TRUE(file.save(larger));
    EXPECT_EQ(BufferFile(path, cap).load().entries, larger);
}

TEST(BufferFile, AFileLargerThanTheCapIsSetAsideUnread) {
    TestFolder folder;
    const QString path = folder.file(QString::fromLatin1(BufferFile::fileName));
    {
        // The inner block closes this handle before BufferFile opens or moves the file. One byte
        // over the cap is the smallest size that must be refused.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(BufferFile::sizeCap + 1)); // sparse: takes no room on the disk
    }
    BufferFile file(path);
    const BufferFile::Loaded loaded = file.load();
    EXPECT_TRUE(loaded.entries.isEmpty());
    EXPECT_TRUE(loaded.message.contains(QStringLiteral("поврежден"))) << loaded.message.toStdString();
    const QStringList files = filesIn(folder.path());
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.first().startsWith(QStringLiteral("buffer-damaged-")));
    EXPECT_TRUE(loaded.message.contains(files.first()));
    EXPECT_EQ(QFileInfo(folder.file(files.first())).size(), BufferFile::sizeCap + 1) << "kept whole";
}

TEST(BufferFile, NothingIsWrittenBeforeTheFileWasRead) {
    TestFolder folder;
    const QString path = folder.file(QString::fromLatin1(BufferFile::fileName));
    const QByteArray kept = BufferFile::encode(sampleBuffer());
    writeFile(path, kept);
    BufferFile file(path);
    // The result is not checked; what counts is that the bytes on the disk stay the same and that
    // a later load still finds them.
    file.save({makeEat(QStringLiteral("Новое"), 100, 1, 1, 1, 10)});
    EXPECT_EQ(readFile(path), kept);
    EXPECT_EQ(file.load().entries, sampleBuffer());
}

TEST(BufferFile, ADamagedFileGivesAnEmptyBufferAndIsKeptAside) {
    // Each case edits its own copy, as replace changes the array in place. Most of the edits touch
    // a single entry, yet the whole Buffer is expected to come back empty: one bad entry condemns
    // the file, and the good ones are not picked out.
    QByteArray good = BufferFile::encode(sampleBuffer());
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty file", QByteArray()},
        {"cut short", good.left(good.size() / 2)},
        {"not JSON", QByteArrayLiteral("\x89PNG\r\n\x1a\n")},
        {"another program's JSON", QByteArrayLiteral(R"({"entries": []})")},
        {"a later version", QByteArray(good).replace("\"version\": 1", "\"version\": 2")},
        {"a slot no list knows", QByteArray(good).replace("\"clock\": 2", "\"clock\": 7")},
        {"the slot after the last", QByteArray(good).replace("\"clock\": 4", "\"clock\": 5")},
        {"a slot before the first", QByteArray(good).replace("\"clock\": 2", "\"clock\": -1")},
        {"a value no food has", QByteArray(good).replace("\"calo\": 132", "\"calo\": 1.7e308")},
        {"a weight no portion has", QByteArray(good).replace("\"weight\": 150.4", "\"weight\": -2e9")},
        {"a weight that is text", QByteArray(good).replace("\"weight\": 150.4", "\"weight\": \"150\"")},
        {"a name that is a number", QByteArray(good).replace("\"name\": \"Kefir 1%\"", "\"name\": 5")},
        {"a fractional day", QByteArray(good).replace("\"day\": 19750", "\"day\": 19750.5")},
    };
    for (const auto& c : cases) {
        // A new folder for each case keeps the counts of one and then two files true.
        TestFolder folder;
        const QString path = folder.file(QString::fromLatin1(BufferFile::fileName));
        writeFile(path, c.bytes);
        BufferFile file(path);
        const BufferFile::Loaded loaded = file.load();
        EXPECT_TRUE(loaded.entries.isEmpty()) << c.what;
        EXPECT_TRUE(loaded.message.contains(QStringLiteral("поврежден"))) << c.what;

        const QStringList files = filesIn(folder.path());
        ASSERT_EQ(files.size(), 1) << c.what;
        EXPECT_TRUE(files.first().startsWith(QStringLiteral("buffer-damaged-"))) << c.what;
        EXPECT_TRUE(loaded.message.contains(files.first())) << "the message names where it went: " << c.what;
        EXPECT_EQ(readFile(folder.file(files.first())), c.bytes) << c.what;

        // The run goes on with a Buffer of its own, beside the kept file.
        ASSERT_TRUE(file.save(sampleBuffer())) << c.what;
        EXPECT_EQ(filesIn(folder.path()).size(), 2) << c.what;
        EXPECT_EQ(readFile(folder.file(files.first())), c.bytes) << c.what;
    }
}

TEST(BufferFile, AFileThatCannotBeOpenedIsNeverWrittenOver) {
    TestFolder folder;
    const QString path = folder.file(QString::fromLatin1(BufferFile::fileName));
    ASSERT_TRUE(QDir().mkpath(path)); // a folder where the file should be: cannot be opened
    BufferFile file(path);
    const BufferFile::Loaded loaded = file.load();
    EXPECT_TRUE(loaded.entries.isEmpty());
    EXPECT_FALSE(loaded.message.isEmpty());
    // Unlike a damaged file, one that can't be opened stays in place and turns saving off for this
    // instance. The save below then returns true without writing, so its result alone doesn't tell
    // a caller that the entries reached the disk; canSave does.
    EXPECT_FALSE(file.canSave());
    EXPECT_TRUE(file.save(sampleBuffer()));
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(BufferFile, AFailedSaveIsTold) {
    TestFolder folder;
    // With a plain file named data, nothing can be created under data/. Load leaves saving on
    // here, so the save is really tried and its failure comes back as false with a message.
    writeFile(folder.file(QStringLiteral("data")), "a file, not a folder");
    BufferFile file(folder.file(QStringLiteral("data/buffer.json")));
    file.load();
    QString error;
    EXPECT_FALSE(file.save(sampleBuffer(), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Не удалось сохранить буфер обмена"))) << error.toStdString();
}

// Opening a pipe for reading normally waits until someone writes, and /dev/zero never reaches an
// end. Load therefore has to tell that the path is no regular file before it opens or reads it.
TEST(BufferFile, APipeOrADeviceInItsPlaceIsNoBuffer) {
    const struct {
        const char* what;
        bool pipe; // else a link to an endless device
    } cases[] = {{"a pipe no one writes to", true}, {"a link to an endless device", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestFolder folder;
        const QString path = folder.file(QString::fromLatin1(BufferFile::fileName));
        // Stays null in the device case, hence the test before released(). In the pipe case it
        // keeps the helper alive until the end of the pass.
        std::unique_ptr<PipeInPlace> pipe;
        if (c.pipe)
            pipe = std::make_unique<PipeInPlace>(path);
        else
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
        BufferFile file(path);
        const BufferFile::Loaded loaded = file.load(); // returns at all: neither blocks nor reads forever
        if (pipe) {
            EXPECT_FALSE(pipe->released()) << "the pipe was opened and waited on";
        }
        EXPECT_TRUE(loaded.entries.isEmpty());
        EXPECT_TRUE(loaded.message.contains(QStringLiteral("поврежден"))) << loaded.message.toStdString();
        // Moved aside, as it is: the next save makes a real file.
        const QStringList aside =
            QDir(folder.path())
                .entryList({QStringLiteral("buffer-damaged-*.json")}, QDir::System | QDir::Files);
        ASSERT_EQ(aside.size(), 1);
        EXPECT_TRUE(loaded.message.contains(aside[0])) << loaded.message.toStdString();
        // The link itself is moved, not what it points to, so the kept item is a link in the
        // device case and not in the pipe case.
        EXPECT_EQ(QFileInfo(folder.file(aside[0])).isSymLink(), !c.pipe);
        ASSERT_TRUE(file.save(sampleBuffer()));
        EXPECT_TRUE(QFileInfo(path).isFile());
        EXPECT_EQ(BufferFile(path).load().entries, sampleBuffer());
    }
}

TEST(BufferFile, EndlessNamesAreCutAndTold) {
    TestFolder folder;
    const QString path = folder.file(QString::fromLatin1(BufferFile::fileName));
    const QString apple = QStringLiteral("🍎"); // two UTF-16 units
    // Lengths count UTF-16 units. With the limit of 500 that the message names, this is 498
    // letters. One more letter puts the apple on units 500 and 501, across the cut, so the whole
    // pair goes and 499 units remain. Without that letter the apple fills 499 and 500 and is kept.
    const QString before = QString(NameCap::longest - 2, u'ё');
    const struct {
        const char* what;
        QString name;
        QString read;
    } names[] = {
        {"the longest, kept whole", QString(NameCap::longest, u'щ'), QString(NameCap::longest, u'щ')},
        {"far beyond, cut", QString(NameCap::longest * 1000, u'ж'), QString(NameCap::longest, u'ж')},
        {"a pair across the cut, cut before it", before + u'ё' + apple + u'ё', before + u'ё'},
        {"a pair that ends at the cut, kept", before + apple + u'ё', before + apple},
    };
    QList<Eat> entries;
    for (const auto& n : names) {
        Eat entry = sampleBuffer().first();
        entry.name = n.name;
        entries << entry;
    }
    // The file is written through encode, which leaves long names whole, so the cutting seen below
    // is done by load.
    writeFile(path, BufferFile::encode(entries));
    BufferFile file(path);
    const BufferFile::Loaded loaded = file.load();
    // An ASSERT, because the loop uses the same index for names and would run past its end if more
    // entries came back.
    ASSERT_EQ(loaded.entries.size(), std::ssize(names));
    for (qsizetype i = 0; i < loaded.entries.size(); ++i) {
        SCOPED_TRACE(names[i].what);
        EXPECT_EQ(loaded.entries[i].name, names[i].read);
    }
    // A long name is not damage: the entries are all kept, and the message only tells of the cut.
    EXPECT_TRUE(loaded.message.contains(QStringLiteral("длиннее 500 знаков обрезано")))
        << loaded.message.toStdString();
    // The cut list is what the file holds after the next save.
    ASSERT_TRUE(file.save(loaded.entries));
    EXPECT_EQ(BufferFile(path).load().entries, loaded.entries);
}
