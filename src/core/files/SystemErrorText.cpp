#include "SystemErrorText.h"

#include <QCoreApplication>
#include <QList>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <locale.h>
#include <utility>

namespace {

struct ErrorWords {
    int error;
    const char* words;
};

// The errors a file, a folder or a disk gives, in the words of the program.
constexpr ErrorWords errorWords[] = {
    {ENOENT, "нет такого файла или папки"},
    {EACCES, "нет прав доступа"},
    {EPERM, "действие не разрешено"},
    {ENOSPC, "на диске нет места"},
    {EDQUOT, "исчерпана дисковая квота"},
    {EROFS, "диск доступен только для чтения"},
    {EISDIR, "это папка, а не файл"},
    {ENOTDIR, "часть пути — не папка"},
    {EEXIST, "файл уже есть"},
    {ENOTEMPTY, "папка не пуста"},
    {ENAMETOOLONG, "слишком длинное имя файла"},
    {ELOOP, "слишком много символических ссылок в пути"},
    {EMFILE, "открыто слишком много файлов"},
    {ENFILE, "в системе открыто слишком много файлов"},
    {EFBIG, "файл слишком велик"},
    {EIO, "ошибка чтения или записи диска"},
    {EBUSY, "файл или устройство заняты"},
    {ETXTBSY, "файл занят"},
    {EXDEV, "файл на другом диске"},
    {ENXIO, "нет такого устройства"},
    {ENODEV, "нет такого устройства"},
    {ENOMEM, "не хватает памяти"},
    {EINVAL, "недопустимый аргумент"},
    {EAGAIN, "ресурс временно недоступен"},
    {EINTR, "прервано сигналом"},
};

QString cLibraryText(int error, locale_t locale) {
    return QString::fromLocal8Bit(locale ? ::strerror_l(error, locale) : std::strerror(error));
}

// Each text an error may be told by, with its words; the longest first, so that "No such device
// or address" is put in words before "No such device".
QList<std::pair<QString, QString>> knownTexts() {
    QList<std::pair<QString, QString>> texts;
    const locale_t plain = ::newlocale(LC_ALL_MASK, "C", nullptr);
    for (const ErrorWords& entry : errorWords) {
        const QString words = QString::fromUtf8(entry.words);
        const QString english = cLibraryText(entry.error, plain);
        // Qt tells these four itself, with the C library's English words as its source text.
        QStringList told{english, cLibraryText(entry.error, nullptr),
                         QCoreApplication::translate("QIODevice", english.toUtf8().constData())};
        told.removeDuplicates();
        for (const QString& text : std::as_const(told)) {
            if (!text.isEmpty() && text != words)
                texts.append({text, words});
        }
    }
    if (plain)
        ::freelocale(plain);
    std::stable_sort(texts.begin(), texts.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    return texts;
}

} // namespace

namespace SystemErrorText {

QString words(int error) {
    for (const ErrorWords& entry : errorWords) {
        if (entry.error == error)
            return QString::fromUtf8(entry.words);
    }
    return cLibraryText(error, nullptr);
}

QString inWords(QString message) {
    for (const auto& [text, words] : knownTexts())
        message.replace(text, words);
    return message;
}

} // namespace SystemErrorText
