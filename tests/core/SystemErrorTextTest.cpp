#include "core/files/SystemErrorText.h"

#include "TestSupport.h"

#include <QFile>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <gtest/gtest.h>
#include <locale.h>

namespace {

QString englishText(int error) {
    const locale_t plain = ::newlocale(LC_ALL_MASK, "C", nullptr);
    const QString text = QString::fromLocal8Bit(::strerror_l(error, plain));
    ::freelocale(plain);
    return text;
}

} // namespace

// The texts the C library gives for the errors a file meets, inside a message as the program
// writes it, come out in words.
TEST(SystemErrorText, TheCLibrarysTextsInAMessageArePutInWords) {
    const struct {
        int error;
        const char* words;
    } cases[] = {
        {ENOENT, "нет такого файла или папки"}, {EACCES, "нет прав доступа"},
        {ENOSPC, "на диске нет места"},         {EROFS, "диск доступен только для чтения"},
        {EISDIR, "это папка, а не файл"},       {ENOTDIR, "часть пути — не папка"},
        {ENXIO, "нет такого устройства"},       {EDQUOT, "исчерпана дисковая квота"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(SystemErrorText::words(c.error), str(c.words));
        EXPECT_EQ(SystemErrorText::inWords(str("Не удалось сохранить «день.xlsx»: ") + englishText(c.error)),
                  str("Не удалось сохранить «день.xlsx»: ") + str(c.words));
    }
    // An error without words keeps the C library's text, and other text stays as it was.
    EXPECT_EQ(SystemErrorText::words(EPROTO), QString::fromLocal8Bit(std::strerror(EPROTO)));
    EXPECT_EQ(SystemErrorText::inWords(str("Сохранено 3 продуктов!")), str("Сохранено 3 продуктов!"));
}

// What Qt's files say of a failure, as messages pass it on.
TEST(SystemErrorText, QtsFileErrorsArePutInWords) {
    TestFolder folder;
    QFile missing(folder.file(QStringLiteral("нет.xlsx")));
    EXPECT_FALSE(missing.open(QIODevice::ReadOnly));
    EXPECT_EQ(SystemErrorText::inWords(missing.errorString()), str("нет такого файла или папки"));

    QFile full(QStringLiteral("/dev/full"));
    ASSERT_TRUE(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    EXPECT_EQ(full.write("x", 1), -1);
    EXPECT_EQ(SystemErrorText::inWords(full.errorString()), str("на диске нет места"));

    QFile folderAsFile(folder.path());
    EXPECT_FALSE(folderAsFile.open(QIODevice::WriteOnly));
    EXPECT_EQ(SystemErrorText::inWords(folderAsFile.errorString()), str("это папка, а не файл"));
}
