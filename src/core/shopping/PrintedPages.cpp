/*
 * Turns shopping rows and food entries into PrintedPage values, and makes the day title and the
 * PDF file name that go with them. Both page builders set the title and the empty text first and
 * return at once for an empty list, so columns and rows exist only when there is something to
 * print. Amounts become text here, and the cells of a row must follow the column order given by
 * columns().
 */
#include "PrintedPages.h"

#include "ShoppingList.h"
#include "core/app/CountWords.h"
#include "core/app/DayArithmetic.h"
#include "core/nutrition/MealSlots.h"
#include "core/nutrition/NutritionFormat.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace PrintedPages {

namespace {

QString box(bool ticked) {
    return QString(QChar(ticked ? tickedBox : emptyBox));
}

// The box, the name and two amounts; the last column's head differs.
QList<PrintedPage::Column> columns(const QString& lastHead, double lastShare) {
    // Share 0 lets the name take the rest of the line: with a last share of 0.14 that is 1 - 0.06
    // - 0.16 - 0.14 = 0.64.
    return {{QString(), 0.06, false, true},
            {QStringLiteral("Продукт"), 0, false, false},
            {QStringLiteral("Вес"), 0.16, true, false},
            {lastHead, lastShare, true, false}};
}

} // namespace

PrintedPage shoppingList(const QString& title, const QList<ShoppingRow>& rows, const QSet<QString>& ticked) {
    PrintedPage page;
    page.title = title;
    page.emptyText = QStringLiteral("На эти дни ничего не запланировано.");
    if (rows.isEmpty())
        return page;
    page.subtitle = QStringLiteral("Продуктов: %1").arg(rows.size());
    page.columns = columns(QStringLiteral("Дней"), 0.14);
    // Ticks are looked up by folded name, so `ticked` must hold names folded the same way. The
    // dish suffix is added to the shown text only and plays no part in the lookup.
    for (const ShoppingRow& row : rows)
        page.rows.append({PrintedPage::Kind::Entry,
                          {box(ticked.contains(Shopping::foldedName(row.name))),
                           row.dish ? row.name + QStringLiteral(" (блюдо)") : row.name,
                           QString::number(row.whole) + QStringLiteral(" г"),
                           QString::number(row.days) + u' ' + CountWords::days(row.days)}});
    return page;
}

PrintedPage entryList(const QString& title, const QList<Eat>& entries) {
    PrintedPage page;
    page.title = title;
    page.emptyText = QStringLiteral("Нет продуктов.");
    if (entries.isEmpty())
        return page;
    page.subtitle = QStringLiteral("Продуктов: %1").arg(entries.size());
    page.columns = columns(QStringLiteral("Ккал"), 0.18);
    QList<Eat> sorted = entries;
    // Headings are started by a change of slot, so entries of one slot must stand together. The
    // stable sort keeps their given order within the slot.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Eat& a, const Eat& b) { return a.clock < b.clock; });
    double grams = 0;
    double kcal = 0;
    // Slots count from 0, so -1 makes the first entry start a heading.
    std::int64_t slot = -1;
    for (const Eat& e : sorted) {
        if (e.clock != slot) {
            slot = e.clock;
            page.rows.append(
                {PrintedPage::Kind::Heading, {MealSlots::names().value(static_cast<int>(slot))}});
        }
        // The sums take the unrounded portion, so the total can differ from the printed rows: two
        // portions of 10.04 kcal show as 10.0 each, but their total as 20.1.
        const double portionKcal = e.weight / 100 * e.calo;
        grams += e.weight;
        kcal += portionKcal;
        page.rows.append({PrintedPage::Kind::Entry,
                          {box(false), e.name, NutritionFormat::weight(e.weight) + QStringLiteral(" г"),
                           NutritionFormat::kcal(portionKcal) + QStringLiteral(" ккал")}});
    }
    page.rows.append(
        {PrintedPage::Kind::Total,
         {QString(), QStringLiteral("Итого:"), NutritionFormat::weight(grams) + QStringLiteral(" г"),
          NutritionFormat::kcal(kcal) + QStringLiteral(" ккал")}});
    return page;
}

QString dayTitle(std::int64_t day) {
    const QDate date = DayArithmetic::calendarDate(day);
    // The locale is fixed, so the month name is Russian whatever the system's language.
    return QStringLiteral("План питания: ") +
           QLocale(QLocale::Russian).toString(date, QStringLiteral("dd MMMM yyyy, ")) +
           DayArithmetic::weekdayShort(date.dayOfWeek()) + u'.';
}

QString pdfFileName(const QString& title) {
    // What no common file system takes in a name, and line breaks, become spaces; so does the
    // colon after "План питания", which some take for a drive or a stream.
    static const QRegularExpression unfit(
        QStringLiteral("[\\x{00}-\\x{1F}\\x{7F}/\\\\:*?\"<>|\\x{2028}\\x{2029}]+"));
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    QString name = title;
    name.replace(unfit, QStringLiteral(" "));
    // Must follow the replacement above, which can leave two spaces in a row: "a: b" becomes "a",
    // two spaces and "b", and only here "a b".
    name.replace(spaces, QStringLiteral(" "));
    name = name.trimmed();
    // A name of dots alone is no file; trailing dots vanish on some systems.
    while (name.endsWith(u'.') || name.endsWith(u' '))
        name.chop(1);
    // A file name holds 255 bytes; a long ration's name is cut, never split inside a character.
    constexpr qsizetype nameBytes = 200;
    // Measured in UTF-8, where a Cyrillic letter takes 2 bytes, so about 100 of them fit. A low
    // surrogate at the end goes together with its high half. The 200 bytes leave room for the
    // extension added below.
    while (name.toUtf8().size() > nameBytes)
        name.chop(name.size() >= 2 && name.back().isLowSurrogate() ? 2 : 1);
    // The cut may have ended right after a space.
    name = name.trimmed();
    // A title of nothing but dots, spaces or replaced characters is empty by now and needs a
    // substitute name.
    if (name.isEmpty())
        name = QStringLiteral("Pelmora");
    return name + QStringLiteral(".pdf");
}

} // namespace PrintedPages
