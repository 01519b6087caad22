/*
 * Turns a DiaryExtract into the bytes of two CSV tables and derives the name of the second file
 * from the first. Each table is built as one QString in memory, headings first, then a line per
 * row in the order of the extract, and becomes UTF-8 only at the end. The rows append their values
 * in the order of the DiaryColumns headings. Nothing here touches the disk; DiaryExport::save
 * passes the bytes on to be written.
 */
#include "DiaryCsv.h"

#include "DiaryColumns.h"
#include "core/app/DayArithmetic.h"
#include "core/app/Numbers.h"
#include "core/nutrition/Portion.h"

#include <QDir>
#include <QFileInfo>

namespace DiaryCsv {

namespace {

constexpr qsizetype csvProgressStep = 2000;
const QString lineEnd = QStringLiteral("\r\n");

void appendHeader(QString& out, const QStringList& headers) {
    for (qsizetype i = 0; i < headers.size(); ++i) {
        if (i > 0)
            out += u',';
        out += field(headers.at(i));
    }
    out += lineEnd;
}

void appendNumber(QString& out, double value) {
    out += u',';
    out += Numbers::shortest(value);
}

// Nothing for 0: no limit set, no body weight entered.
void appendOptional(QString& out, double value) {
    // The comma is written even when the value is left out, so the columns after it keep their
    // places.
    out += u',';
    if (value != 0)
        out += Numbers::shortest(value);
}

QString isoDate(std::int64_t day) {
    return DayArithmetic::calendarDate(day).toString(Qt::ISODate);
}

} // namespace

QString field(const QString& text) {
    const bool quoted =
        text.contains(u',') || text.contains(u'"') || text.contains(u'\r') || text.contains(u'\n');
    if (!quoted)
        return text;
    QString out = text;
    // Inner quotes are doubled before the outer pair goes on, or the outer pair would be doubled
    // too: a"b becomes "a""b".
    out.replace(u'"', QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

QByteArray entries(const DiaryExtract& diary, const DiaryExtract::Progress& progress) {
    QString out;
    out.reserve(64 + diary.entries.size() * 80);
    appendHeader(out, DiaryColumns::entryHeaders());
    qsizetype done = 0;
    for (const Eat& e : diary.entries) {
        const Portion portion = Portion::of(e);
        out += isoDate(e.day);
        out += u',';
        out += DiaryColumns::slotName(e.clock);
        out += u',';
        out += field(e.name);
        appendNumber(out, portion.weight);
        appendNumber(out, portion.protein);
        appendNumber(out, portion.fat);
        appendNumber(out, portion.carb);
        appendNumber(out, portion.kcal);
        out += lineEnd;
        if (progress && ++done % csvProgressStep == 0)
            progress(done);
    }
    return out.toUtf8();
}

QByteArray days(const DiaryExtract& diary, const DiaryExtract::Progress& progress) {
    QString out;
    out.reserve(64 + diary.days.size() * 80);
    appendHeader(out, DiaryColumns::dayHeaders());
    // With 3000 entries the first day counts as 3001, so the first report from this loop comes at
    // 4000.
    qsizetype done = diary.entries.size();
    for (const DiaryDay& day : diary.days) {
        out += isoDate(day.day);
        appendNumber(out, day.weight);
        appendNumber(out, day.prote);
        appendNumber(out, day.fat);
        appendNumber(out, day.carb);
        appendNumber(out, day.calo);
        appendOptional(out, diary.limit);
        appendOptional(out, day.bodyWeight);
        out += u',';
        out += field(day.note);
        out += lineEnd;
        if (progress && ++done % csvProgressStep == 0)
            progress(done);
    }
    // Gives the full total, which the loop reaches only when it is a multiple of 2000.
    if (progress)
        progress(diary.rowCount());
    return out.toUtf8();
}

QString daysPath(const QString& entriesPath) {
    const QFileInfo entries(entriesPath);
    const QString suffix = entries.suffix();
    // Only the last suffix is split off: "a.b.csv" becomes "a.b-days.csv", and "diary" becomes
    // "diary-days".
    const QString name =
        entries.completeBaseName() + QStringLiteral("-days") + (suffix.isEmpty() ? QString() : u'.' + suffix);
    return entries.path() == u"." ? name : QDir(entries.path()).filePath(name);
}

} // namespace DiaryCsv
