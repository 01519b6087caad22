/*
 * Builds the HTML of two printable pages, a shopping list and a list of entries grouped by meal
 * slot. Small helpers produce the cells, heads and tick boxes, table() wraps the rows, and page()
 * puts title and subtitle around the result. Text is escaped where it enters a cell, a head or the
 * page heading, so the finished pieces are joined as they are and must not be escaped again.
 */
#include "PrintedPages.h"

#include "ShoppingList.h"
#include "core/nutrition/MealSlots.h"
#include "core/nutrition/NutritionFormat.h"

#include <algorithm>

namespace PrintedPages {

namespace {

QString escaped(const QString& text) {
    // Escaping comes first; the other way round the inserted <br> would itself be escaped and
    // printed as text.
    return text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
}

QString page(const QString& title, const QString& subtitle, const QString& body) {
    QString html = QStringLiteral("<html><body style=\"font-size:11pt;\">"
                                  "<h2 style=\"margin-bottom:2px;\">%1</h2>")
                       .arg(escaped(title));
    if (!subtitle.isEmpty())
        html += QStringLiteral("<p style=\"color:#555555; margin-top:0;\">%1</p>").arg(escaped(subtitle));
    // The body is appended rather than passed through arg(), so a food name containing "%1" is not
    // taken for a placeholder.
    html += body + QStringLiteral("</body></html>");
    return html;
}

QString table(const QString& heads, const QString& rows) {
    return QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"4\" "
                          "style=\"border-collapse:collapse;\">") +
           heads + rows + QStringLiteral("</table>");
}

QString head(const QString& text, const char* align = "left") {
    return QStringLiteral("<th align=\"%1\" style=\"border-bottom:1px solid #888888;\">%2</th>")
        .arg(QLatin1String(align), escaped(text));
}

QString cell(const QString& text, const char* align = "left", const QString& width = QString()) {
    // One arg() call with all three values fills the places in a single pass, so a "%3" inside the
    // text stays as written. An empty width leaves the attribute out.
    return QStringLiteral("<td align=\"%1\"%2 style=\"border-bottom:1px solid #dddddd;\">%3</td>")
        .arg(QLatin1String(align), width.isEmpty() ? QString() : QStringLiteral(" width=\"%1\"").arg(width),
             escaped(text));
}

QString box(bool ticked) {
    return QStringLiteral(
               "<td width=\"6%\" style=\"font-size:14pt; border-bottom:1px solid #dddddd;\">%1</td>")
        .arg(QChar(ticked ? tickedBox : emptyBox));
}

// Russian plural of "day" by the last digits: 1 and 21 take "день", 3 and 22 "дня", 5 and 30
// "дней".
QString daysWord(int days) {
    const int lastTwo = days % 100;
    const int last = days % 10;
    // Tested before the last digit, because 11 to 14 are exceptions: 112 ends in 2 but has 12 as
    // its last two digits and takes "дней".
    if (lastTwo >= 11 && lastTwo <= 14)
        return QStringLiteral("дней");
    if (last == 1)
        return QStringLiteral("день");
    if (last >= 2 && last <= 4)
        return QStringLiteral("дня");
    return QStringLiteral("дней");
}

} // namespace

QString shoppingList(const QString& title, const QList<ShoppingRow>& rows, const QSet<QString>& ticked) {
    if (rows.isEmpty())
        return page(title, QString(), QStringLiteral("<p>На эти дни ничего не запланировано.</p>"));
    QString body;
    for (const ShoppingRow& row : rows) {
        // The ticked set holds folded names, so the row's name is folded the same way before the
        // lookup; the raw name would miss its tick.
        body += QStringLiteral("<tr>") + box(ticked.contains(Shopping::foldedName(row.name))) +
                cell(row.dish ? row.name + QStringLiteral(" (блюдо)") : row.name) +
                cell(QString::number(row.whole) + QStringLiteral(" г"), "right", QStringLiteral("16%")) +
                cell(QString::number(row.days) + u' ' + daysWord(row.days), "right", QStringLiteral("14%")) +
                QStringLiteral("</tr>");
    }
    // The empty first head stands over the box column and keeps the other heads above their cells.
    const QString heads = QStringLiteral("<tr>") + head(QString()) + head(QStringLiteral("Продукт")) +
                          head(QStringLiteral("Вес"), "right") + head(QStringLiteral("Дней"), "right") +
                          QStringLiteral("</tr>");
    return page(title, QStringLiteral("Продуктов: %1").arg(rows.size()), table(heads, body));
}

QString entryList(const QString& title, const QList<Eat>& entries) {
    if (entries.isEmpty())
        return page(title, QString(), QStringLiteral("<p>Нет продуктов.</p>"));
    QList<Eat> sorted = entries;
    // The sort works on a copy and is stable, so entries of one slot stay in the order the caller
    // gave them.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Eat& a, const Eat& b) { return a.clock < b.clock; });
    QString body;
    double grams = 0;
    double kcal = 0;
    // Starts below slot 0, so that the first entry opens a heading even when it belongs to slot 0.
    std::int64_t slot = -1;
    for (const Eat& e : sorted) {
        if (e.clock != slot) {
            slot = e.clock;
            const QString name = MealSlots::names().value(static_cast<int>(slot));
            body += QStringLiteral("<tr><td colspan=\"4\" style=\"padding-top:10px;\"><b>%1</b></td></tr>")
                        .arg(escaped(name));
        }
        // The value is per 100 g: 250 g at 120 kcal give 300. The totals add the unformatted
        // portions, so they can differ slightly from the sum of the printed figures.
        const double portionKcal = e.weight / 100 * e.calo;
        grams += e.weight;
        kcal += portionKcal;
        body +=
            QStringLiteral("<tr>") + box(false) + cell(e.name) +
            cell(NutritionFormat::weight(e.weight) + QStringLiteral(" г"), "right", QStringLiteral("16%")) +
            cell(NutritionFormat::kcal(portionKcal) + QStringLiteral(" ккал"), "right",
                 QStringLiteral("18%")) +
            QStringLiteral("</tr>");
    }
    // The empty first cell again keeps the totals under the weight and kcal columns.
    body += QStringLiteral("<tr><td></td><td><b>Итого:</b></td>"
                           "<td align=\"right\"><b>%1 г</b></td><td align=\"right\"><b>%2 ккал</b></td></tr>")
                .arg(NutritionFormat::weight(grams), NutritionFormat::kcal(kcal));
    const QString heads = QStringLiteral("<tr>") + head(QString()) + head(QStringLiteral("Продукт")) +
                          head(QStringLiteral("Вес"), "right") + head(QStringLiteral("Ккал"), "right") +
                          QStringLiteral("</tr>");
    return page(title, QStringLiteral("Продуктов: %1").arg(entries.size()), table(heads, body));
}

} // namespace PrintedPages
