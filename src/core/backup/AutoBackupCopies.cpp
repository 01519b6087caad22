/*
 * Turns the time and computer of a copy into a file name and back. fileName() and parse() share
 * one stamp format and must change together, or existing copies stop being recognised. list()
 * gathers what parse() accepts and sorts it.
 */
#include "AutoBackupCopies.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>

#include <algorithm>

namespace AutoBackupCopies {

namespace {

constexpr int computerNameLimit = 40;
const QString stampFormat = QStringLiteral("yyyyMMdd-HHmmss");

} // namespace

QString thisComputer() {
    QString name = QSysInfo::machineHostName().left(computerNameLimit);
    for (QChar& c : name) {
        // Only ASCII letters, digits and three marks stay; a host called "my pc" becomes "my_pc".
        const bool fits = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                          c == u'-' || c == u'_' || c == u'.';
        if (!fits)
            c = u'_';
    }
    return name.isEmpty() ? QStringLiteral("computer") : name;
}

QString fileName(const QDateTime& made, const QString& computer) {
    return QStringLiteral("pelmora-auto-") + made.toLocalTime().toString(stampFormat) + u'-' + computer +
           QStringLiteral(".db");
}

std::optional<Copy> parse(const QString& path) {
    // The stamp has a fixed width, so hyphens in the computer's name cause no confusion: "my-pc"
    // is captured whole.
    static const QRegularExpression pattern(QStringLiteral("^pelmora-auto-(\\d{8}-\\d{6})-(.+)\\.db$"));
    const QRegularExpressionMatch match = pattern.match(QFileInfo(path).fileName());
    if (!match.hasMatch())
        return std::nullopt;
    const QDateTime made = QDateTime::fromString(match.captured(1), stampFormat);
    // The pattern checks digits only; a stamp with month 13 matches it and is turned away here.
    if (!made.isValid())
        return std::nullopt;
    const QString computer = match.captured(2);
    return Copy{path, made, computer, computer == thisComputer()};
}

QList<Copy> list(const QString& folder) {
    QList<Copy> copies;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("pelmora-auto-*.db")}, QDir::Files)) {
        if (std::optional<Copy> copy = parse(dir.filePath(name)))
            copies << *copy;
    }
    std::stable_sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
        // Copies with equal times are ordered by path, so the order does not depend on the
        // folder's listing.
        return a.made != b.made ? a.made > b.made : a.path > b.path;
    });
    return copies;
}

} // namespace AutoBackupCopies
