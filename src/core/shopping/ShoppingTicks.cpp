/*
 * Keeps the ticks of shopping lists as one JSON object, with an entry per range that maps each
 * ticked row's folded name to its mark. Loading and saving both begin with readKept, which parses
 * and checks the whole file and renames a damaged one aside, so even a load can move the file. A
 * load compares the stored marks with those of the rows it is given. A save replaces the entry of
 * one range, drops other ranges while a limit is exceeded, and writes the whole object again. No
 * ticks are cached between calls; the class holds only the path.
 */
#include "ShoppingTicks.h"

#include "ShoppingList.h"
#include "core/files/KeptFile.h"
#include "core/files/WholeFileWrite.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcShoppingTicks, "pelmora.shoppingticks")

namespace {

// Whether every range holds ticks as this program writes them: marked rows, or (written before
// rows had marks) the list's signature and the ticked names.
bool wellFormed(const QJsonObject& all) {
    // One malformed range makes the whole file count as damaged; an object with no ranges passes.
    for (auto range = all.begin(); range != all.end(); ++range) {
        if (!range->isObject())
            return false;
        const QJsonObject kept = range->toObject();
        const QJsonValue rows = kept.value(QStringLiteral("rows"));
        if (rows.isObject()) {
            const QJsonObject marked = rows.toObject();
            if (!std::all_of(marked.begin(), marked.end(),
                             [](const QJsonValue& mark) { return mark.isString(); }))
                return false;
            continue;
        }
        const QJsonValue ticked = kept.value(QStringLiteral("ticked"));
        if (!kept.value(QStringLiteral("list")).isString() || !ticked.isArray())
            return false;
        const QJsonArray names = ticked.toArray();
        if (!std::all_of(names.begin(), names.end(), [](const QJsonValue& name) { return name.isString(); }))
            return false;
    }
    return true;
}

// What the file holds, or why it cannot be taken up.
struct Kept {
    QJsonObject all;
    bool writable = true; // false: the file stays as it is, nothing is written over it
    QString message;
};

Kept readKept(const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    const KeptFile::Read read = KeptFile::read(path, ShoppingTicks::sizeLimit);
    QString problem;
    switch (read.status) {
    case KeptFile::Read::Status::Missing:
        // No file yet means no ticks and no message, and `writable` stays true so that a save can
        // create it.
        return {};
    case KeptFile::Read::Status::CannotOpen:
        qCWarning(lcShoppingTicks) << "cannot open" << path << read.error;
        return {{},
                false,
                QStringLiteral("Не удалось прочитать отметки списка покупок (%1): %2.\n"
                               "Новые отметки не сохраняются, пока файл не прочитан.")
                    .arg(shown, read.error)};
    case KeptFile::Read::Status::NotRegular:
        problem = QStringLiteral("not a regular file");
        break;
    case KeptFile::Read::Status::TooLarge:
        problem = QStringLiteral("larger than %1 bytes").arg(ShoppingTicks::sizeLimit);
        break;
    case KeptFile::Read::Status::Read: {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(read.bytes, &error);
        if (error.error != QJsonParseError::NoError)
            problem = QStringLiteral("not JSON: %1 at %2").arg(error.errorString()).arg(error.offset);
        else if (!document.isObject() || !wellFormed(document.object()))
            problem = QStringLiteral("not ticks of the shopping list");
        else
            return {document.object(), true, {}};
        break;
    }
    }

    // Only the cases that set `problem` get here. Renaming the file frees its path for a new one;
    // if that fails, `writable` is false and save() leaves the file alone.
    qCWarning(lcShoppingTicks) << "damaged" << path << problem;
    const QString aside = KeptFile::setAside(path);
    if (aside.isEmpty())
        return {{},
                false,
                QStringLiteral("Отметки списка покупок повреждены и не прочитаны (%1).\n"
                               "Новые отметки не сохраняются, пока файл на месте.")
                    .arg(shown)};
    return {{},
            true,
            QStringLiteral("Отметки списка покупок повреждены и не прочитаны.\nФайл сохранен как %1, "
                           "отметок нет.")
                .arg(QDir::toNativeSeparators(aside))};
}

// The last day of a range key "first:last:view".
long long lastDayOf(const QString& key) {
    // "19787:19793:dishes" gives 19793. A part that is no number reads as 0.
    return key.section(u':', 1, 1).toLongLong();
}

// The size limit is checked on these bytes, which are also the ones written.
QByteArray encoded(const QJsonObject& all) {
    return QJsonDocument(all).toJson(QJsonDocument::Compact);
}

} // namespace

ShoppingTicks::ShoppingTicks(const QString& folder)
    : m_path(QDir(folder).filePath(QLatin1String(fileName))) {}

QString ShoppingTicks::rangeKey(std::int64_t firstDay, std::int64_t lastDay, bool dishes) {
    return QStringLiteral("%1:%2:%3")
        .arg(firstDay)
        .arg(lastDay)
        .arg(dishes ? QStringLiteral("dishes") : QStringLiteral("ingredients"));
}

ShoppingTicks::Loaded ShoppingTicks::load(const QString& range, const QList<ShoppingRow>& rows) const {
    const Kept file = readKept(m_path);
    // A range not in the file reads as an empty object: it has no rows, and its empty list text
    // never equals a signature of 40 hex digits, so nothing is ticked.
    const QJsonObject kept = file.all.value(range).toObject();
    Loaded loaded{{}, file.message};
    const QJsonValue marks = kept.value(QStringLiteral("rows"));
    if (marks.isObject()) {
        const QJsonObject marked = marks.toObject();
        for (const ShoppingRow& row : rows) {
            const QString key = Shopping::foldedName(row.name);
            // A row of 300 whole grams on 2 days has the mark "300/2/0"; planned on a third day
            // with the same sum it becomes "300/3/0" and the tick lapses. A name not stored gives
            // an empty text, which equals no mark.
            if (marked.value(key).toString() == Shopping::rowMark(row))
                loaded.ticked.insert(key);
        }
        return loaded;
    }
    // Written before each row kept its own mark: the ticks hold while the whole list is the same.
    if (kept.value(QStringLiteral("list")).toString() != Shopping::signature(rows))
        return loaded;
    for (const QJsonValue& name : kept.value(QStringLiteral("ticked")).toArray())
        loaded.ticked.insert(name.toString());
    return loaded;
}

QString ShoppingTicks::save(const QString& range, const QList<ShoppingRow>& rows,
                            const QSet<QString>& ticked) const {
    // Read afresh, so that the other ranges are carried over as the file holds them now.
    Kept file = readKept(m_path);
    if (!file.writable)
        return file.message;
    QJsonObject& all = file.all;
    QJsonObject marked;
    for (const ShoppingRow& row : rows) {
        const QString key = Shopping::foldedName(row.name);
        // Ticked names that match none of the rows are dropped here.
        if (ticked.contains(key))
            marked.insert(key, Shopping::rowMark(row));
    }
    // A range without ticks is removed, so it takes no place among the ranges counted below.
    if (marked.isEmpty())
        all.remove(range);
    else
        all.insert(range, QJsonObject{{QStringLiteral("rows"), marked}});

    // The oldest ranges go first, for the count and for the size.
    QStringList others = all.keys();
    // The range being saved is never a candidate for dropping, even when its days are the oldest.
    others.removeOne(range);
    std::sort(others.begin(), others.end(),
              [](const QString& a, const QString& b) { return lastDayOf(a) < lastDayOf(b); });
    QByteArray bytes = encoded(all);
    for (const QString& older : others) {
        // Checked before each removal: with 62 small ranges two are dropped, and the loop stops at
        // 60.
        if (all.size() <= rangeLimit && bytes.size() <= sizeLimit)
            break;
        all.remove(older);
        bytes = encoded(all);
    }
    const QString shown = QDir::toNativeSeparators(m_path);
    // Still too large with all other ranges gone; returning before the write leaves the file as it
    // was.
    if (bytes.size() > sizeLimit)
        return QStringLiteral("Отметки не сохранены (%1): их больше, чем помещается в файл.").arg(shown);
    const QString why = writeWholeFile(m_path, bytes);
    if (!why.isEmpty())
        return QStringLiteral("Отметки не сохранены (%1): %2").arg(shown, why);
    // Not empty when a damaged file was set aside: the new ticks are saved, but the user still
    // learns that the earlier ones were lost.
    return file.message;
}
