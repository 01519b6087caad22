#include "ShoppingTicks.h"

#include "ShoppingList.h"
#include "core/files/WholeFileWrite.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

QJsonObject readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(file.read(1 << 20));
    return document.isObject() ? document.object() : QJsonObject();
}

// The last day of a range key "first:last:view".
long long lastDayOf(const QString& key) {
    return key.section(u':', 1, 1).toLongLong();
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

QSet<QString> ShoppingTicks::load(const QString& range, const QList<ShoppingRow>& rows) const {
    const QJsonObject kept = readAll(m_path).value(range).toObject();
    QSet<QString> ticked;
    const QJsonValue marks = kept.value(QStringLiteral("rows"));
    if (marks.isObject()) {
        const QJsonObject marked = marks.toObject();
        for (const ShoppingRow& row : rows) {
            const QString key = Shopping::foldedName(row.name);
            if (marked.value(key).toString() == Shopping::rowMark(row))
                ticked.insert(key);
        }
        return ticked;
    }
    // Written before each row kept its own mark: the ticks hold while the whole list is the same.
    if (kept.value(QStringLiteral("list")).toString() != Shopping::signature(rows))
        return {};
    for (const QJsonValue& name : kept.value(QStringLiteral("ticked")).toArray()) {
        if (name.isString())
            ticked.insert(name.toString());
    }
    return ticked;
}

QString ShoppingTicks::save(const QString& range, const QList<ShoppingRow>& rows,
                            const QSet<QString>& ticked) const {
    QJsonObject all = readAll(m_path);
    QJsonObject marked;
    for (const ShoppingRow& row : rows) {
        const QString key = Shopping::foldedName(row.name);
        if (ticked.contains(key))
            marked.insert(key, Shopping::rowMark(row));
    }
    if (marked.isEmpty())
        all.remove(range);
    else
        all.insert(range, QJsonObject{{QStringLiteral("rows"), marked}});
    if (all.size() > rangeLimit) {
        QStringList keys = all.keys();
        std::sort(keys.begin(), keys.end(),
                  [](const QString& a, const QString& b) { return lastDayOf(a) < lastDayOf(b); });
        for (qsizetype i = 0; all.size() > rangeLimit && i < keys.size(); ++i) {
            if (keys[i] != range)
                all.remove(keys[i]);
        }
    }
    return writeWholeFile(m_path, QJsonDocument(all).toJson(QJsonDocument::Compact));
}
