#include "WorkbookImport.h"

#include "Hundredths.h"
#include "ReadCancelled.h"
#include "ReadMonitor.h"
#include "WorkbookError.h"
#include "XlsxReader.h"
#include "core/app/AmountLimit.h"
#include "core/app/NameCap.h"
#include "core/app/Numbers.h"
#include "core/nutrition/MealSlots.h"
#include "core/store/ValueRanges.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace Workbook {

namespace {

// Each letter names the column kind at its position (A after the "#"): name, weight, and the
// protein, fat, carbohydrate and kcal amounts of that weight. Per-100 g columns (БЖУК) are
// absent, so the per-100 g values always come from the amounts.
const QString& columnMarker() {
    static const QString marker = QStringLiteral("#НВбжук");
    return marker;
}

int columnOf(QChar kind) {
    const qsizetype at = columnMarker().indexOf(kind);
    return at > 0 ? static_cast<int>(at - 1) : -1;
}

// Texts compared in any case are compared in upper case.
struct UpperTexts {
    QString scan = QStringLiteral("scan").toUpper();
    QString plan = QStringLiteral("ПЛАН").toUpper();
    QString list = QStringLiteral("СПИСОК").toUpper();
    QString recipe = QStringLiteral("РЕЦЕПТ").toUpper();
    QString totalFor = QStringLiteral("Итого за").toUpper();
    QString ingredientsTotal = QStringLiteral("Итого в ингридиентах").toUpper();
    QString per100 = QStringLiteral("БЖУК в 100").toUpper();
    QString cookedWeight = QStringLiteral("Вес готового продукта").toUpper();
    QString cooking = QStringLiteral("Приготовлнние").toUpper();
};

const UpperTexts& upperTexts() {
    static const UpperTexts texts;
    return texts;
}

// The largest file taken into memory; the parts inside are capped by the package.
constexpr qint64 fileSizeCap = 256LL * 1024 * 1024;

// A larger number than AmountLimit::largest, like a non-finite one, is unreadable.
std::optional<double> plausible(std::optional<double> value) {
    if (value && !(std::fabs(*value) <= AmountLimit::largest))
        return std::nullopt;
    return value;
}

// A name without control characters (NUL, bell, ... from _x0000_ escapes); line breaks and tabs
// of a cell's text stay. The controls are the characters of category Cc, two ranges.
QString withoutControls(const QString& text) {
    const auto control = [](QChar c) {
        const char16_t u = c.unicode();
        return (u < 0x20 && u != u'\n' && u != u'\t') || (u >= 0x7F && u <= 0x9F);
    };
    if (std::none_of(text.begin(), text.end(), control))
        return text.trimmed();
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text) {
        if (!control(c))
            clean += c;
    }
    return clean.trimmed();
}

// One row's cells as the reading rules see them: texts with surrounding white space removed.
// Numbers are read without the detour through their text: the text form of a number
// (XlsxCell::text) reads back to the number exactly, but for numbers below 1e-13 in size that it
// writes with an exponent, and those give 0 at two decimals either way, scaled to 100 g from any
// weight of a hundredth of a gram or more. A weight with decimals is the one exception: as a number
// it is read as it is, as a text it is no weight.
class RowCells {
public:
    void load(const XlsxRow& row, int width) {
        m_cells.fill(nullptr);
        for (const XlsxCell& c : row.cells) {
            if (c.column >= width)
                break;
            m_cells[static_cast<size_t>(c.column)] = &c;
        }
    }

    QString text(int column) const {
        const XlsxCell* c = at(column);
        return c ? c->text().trimmed() : QString();
    }

    // Numbers::readInteger of the text.
    std::optional<long long> integer(int column) const {
        const XlsxCell* c = at(column);
        if (c && c->kind == XlsxCell::Kind::Number) {
            const double v = c->number;
            if (v != std::trunc(v) || !plausible(v))
                return std::nullopt;
            return static_cast<long long>(v);
        }
        const std::optional<long long> value = Numbers::readInteger(text(column));
        if (value && (*value > AmountLimit::largest || *value < -AmountLimit::largest))
            return std::nullopt;
        return value;
    }

    // The weight: a number cell's value as it is (a weight after the calorie fit has decimals),
    // a text only as an integer.
    std::optional<double> weight(int column) const {
        const XlsxCell* c = at(column);
        if (c && c->kind == XlsxCell::Kind::Number)
            return plausible(c->number);
        const std::optional<long long> whole = integer(column);
        if (!whole)
            return std::nullopt;
        return static_cast<double>(*whole);
    }

    // Numbers::read of the text (up to tiny numbers, see above).
    std::optional<double> number(int column) const {
        const XlsxCell* c = at(column);
        if (!c)
            return std::nullopt;
        switch (c->kind) {
        case XlsxCell::Kind::Number:
            return plausible(c->number);
        case XlsxCell::Kind::Text:
            return plausible(Numbers::read(c->string));
        case XlsxCell::Kind::Boolean:
        case XlsxCell::Kind::Error:
            break;
        }
        return std::nullopt; // TRUE, FALSE, #N/A: no numbers
    }

private:
    const XlsxCell* at(int column) const {
        return column >= 0 && column < static_cast<int>(m_cells.size()) ? m_cells[static_cast<size_t>(column)]
                                                                        : nullptr;
    }

    std::array<const XlsxCell*, 7> m_cells{};
};

// What the reading rules ask of a row's first cell (also its name: the name column is A), worked
// out once for a text however many rows hold it: a shared string of 32,767 characters may stand in
// every one of 100,000 rows.
struct FirstCell {
    QString text;
    QString upper;
    QString name; // without controls
    bool totalFor = false;
    bool ingredientsTotal = false;
    bool per100 = false;
    bool cookedWeight = false;
    bool cooking = false;
    bool scan = false;
    bool titleWords = false; // a diary title, a balance or a day total: no name
    qsizetype slot = -1;     // a meal slot's title

    explicit FirstCell(const QString& a = QString()) : text(a), upper(a.toUpper()), name(withoutControls(a)) {
        const UpperTexts& up = upperTexts();
        totalFor = upper.contains(up.totalFor);
        ingredientsTotal = upper.contains(up.ingredientsTotal);
        per100 = upper.contains(up.per100);
        cookedWeight = upper.contains(up.cookedWeight);
        cooking = upper.contains(up.cooking);
        scan = upper.contains(up.scan);
        titleWords = text.contains(QStringLiteral("Дневник питания")) ||
                     text.contains(QStringLiteral("Баланс")) ||
                     text.contains(QStringLiteral("Итого за день"));
        slot = MealSlots::names().indexOf(text);
    }
    // The same text, known by its characters' place: a shared string's rows share them.
    bool holds(const QString& a) const {
        return a.constData() == text.constData() && a.size() == text.size();
    }
};

class SheetImport {
public:
    SheetImport(const XlsxSheet& sheet, ReadResult& result, const ReadMonitor* monitor)
        : m_sheet(sheet), m_result(result), m_monitor(monitor) {}

    void run() {
        if (m_sheet.columnCount < 6 || m_sheet.rowCount < 1)
            return;
        m_result.sheetRead = true;
        m_result.entries.reserve(m_sheet.rows.size());
        m_mode = ReadMode::List;
        m_slotCounter = 0;
        const int width = std::min(m_sheet.columnCount, 7);

        qsizetype rowsSeen = 0;
        for (const XlsxRow& row : m_sheet.rows) {
            if (m_monitor && (++rowsSeen & 0xFFF) == 0)
                m_monitor->checkStop();
            m_cells.load(row, width);
            const QString a = m_cells.text(0);
            if (!m_a.holds(a))
                m_a = FirstCell(a);
            if (row.number == 1) {
                chooseMode();
                continue;
            }
            if (row.number == 3 && m_mode == ReadMode::Recipe) {
                m_result.recipeTitle = capped(m_a.name);
                continue;
            }
            if (m_a.text.isEmpty() || m_a.text == u"#" || m_a.totalFor)
                continue;
            if (m_mode == ReadMode::Cooking) {
                m_result.importedRecipeText += m_a.text + u'\n';
                continue;
            }
            if (m_a.ingredientsTotal || m_a.per100)
                continue;
            if (m_a.cookedWeight) {
                m_result.importedRecipeWeight = m_cells.integer(columnOf(u'В')).value_or(0);
                continue;
            }
            if (m_a.cooking) {
                m_mode = ReadMode::Cooking;
                continue;
            }
            readEntry();
        }
        m_result.mode = m_firstRowMode;
    }

private:
    void chooseMode() {
        const UpperTexts& up = upperTexts();
        QString a = m_a.upper;
        const QString marker = columnMarker().toUpper();
        if (a.contains(up.scan)) {
            m_mode = ReadMode::Plan;
            a = marker;
        }
        if (a.contains(up.plan)) {
            m_mode = ReadMode::Plan;
            a = marker;
        }
        if (a.contains(up.list)) {
            m_mode = ReadMode::List;
            a = marker;
        }
        if (a.contains(up.recipe))
            m_mode = ReadMode::Recipe;
        m_firstRowMode = m_mode;
    }

    // The name column (A); meal slot titles and "scan" rows move the slot counter and give no
    // name. The name is given without controls.
    QString rowName() {
        if (m_a.scan) {
            // Bounded: every entry lands in one of the five slots.
            m_slotCounter = std::min(m_slotCounter + 1, MealSlots::count);
            m_mode = ReadMode::Plan;
            return QString();
        }
        if (m_a.slot >= 0) {
            m_slotCounter = static_cast<int>(m_a.slot) + 1;
            return QString();
        }
        if (m_a.titleWords)
            return QString();
        return m_a.name;
    }

    // A nutrient column as a number; absent or unreadable counts as 0, and so
    // does one below 0: no food holds less than nothing, and the diary would read it as damaged.
    double nutrient(QChar kind) const {
        const int column = columnOf(kind);
        if (column < 0)
            return 0;
        const double value = m_cells.number(column).value_or(0);
        return ValueRanges::per100g.holds(value) ? value : 0;
    }

    // The per-100 g value with two decimals, or else the amount of `basis` grams scaled to 100 g
    // and then given two decimals: rounding the amount first would lose what a small weight's
    // amount has beyond its hundredths (0.49 g of 999.99 kcal have 4.899951 kcal, not 4.9).
    static double perHundred(double value, double amount, double basis) {
        if (value != 0)
            return roundToHundredths(value);
        const double derived = roundToHundredths(basis == 100 ? amount : amount * 100 / basis);
        return ValueRanges::per100g.holds(derived) ? derived : 0;
    }

    // A name of millions of characters would freeze every list that lays it out.
    QString capped(const QString& name) {
        if (!NameCap::tooLong(name))
            return name;
        ++m_result.namesCut;
        return NameCap::cut(name);
    }

    void readEntry() {
        const QString name = capped(rowName());
        if (name.isEmpty())
            return;
        // Two decimals, as the calorie fit leaves them; the amounts are of the weight as written.
        // No weight is 100 g, a negative one 1 g.
        double basis = m_cells.weight(columnOf(u'В')).value_or(0);
        double weight = roundToHundredths(basis);
        if (weight == 0)
            weight = basis = 100;
        else if (weight < 0)
            weight = basis = 1;

        Eat entry;
        entry.weight = weight;
        entry.name = name;
        entry.calo = perHundred(nutrient(u'К'), nutrient(u'к'), basis);
        entry.prote = perHundred(nutrient(u'Б'), nutrient(u'б'), basis);
        entry.fat = perHundred(nutrient(u'Ж'), nutrient(u'ж'), basis);
        entry.carb = perHundred(nutrient(u'У'), nutrient(u'у'), basis);

        if (m_slotCounter == 0)
            m_slotCounter = 1;
        if (m_mode == ReadMode::List || m_mode == ReadMode::Recipe)
            m_slotCounter = 1;
        entry.clock = m_slotCounter - 1;

        if (entry.calo == 0)
            return; // no energy: water, titles and headers
        m_result.entries.append(entry);
    }

    const XlsxSheet& m_sheet;
    ReadResult& m_result;
    const ReadMonitor* m_monitor;
    RowCells m_cells;
    FirstCell m_a;
    ReadMode m_mode = ReadMode::List;
    ReadMode m_firstRowMode = ReadMode::List;
    int m_slotCounter = 0;
};

} // namespace

QString modeName(ReadMode mode) {
    switch (mode) {
    case ReadMode::Plan:
        return QStringLiteral("plan");
    case ReadMode::Recipe:
        return QStringLiteral("recipe");
    case ReadMode::Cooking:
        return QStringLiteral("cooking");
    case ReadMode::List:
        break;
    }
    return QStringLiteral("list");
}

ReadResult readWorkbook(const XlsxSheet& sheet) {
    ReadResult result;
    SheetImport(sheet, result, nullptr).run();
    return result;
}

namespace {

ReadResult refusal(const QString& error) {
    ReadResult result;
    result.error = error;
    return result;
}

// Reads the sheet that `readSheet` decodes, under `monitor`: a refusal and a stop are results.
template <typename ReadSheet>
ReadResult readUnder(ReadMonitor& monitor, const QString& fileName, ReadSheet&& readSheet) {
    try {
        monitor.checkStop();
        ReadResult result;
        {
            const XlsxSheet sheet = readSheet();
            SheetImport(sheet, result, &monitor).run();
        }
        monitor.finish();
        return result;
    } catch (const WorkbookError& error) {
        return refusal(error.message());
    } catch (const ReadCancelled&) {
        ReadResult result = refusal(QStringLiteral("Чтение файла «%1» прервано.").arg(fileName));
        result.cancelled = true;
        return result;
    }
}

} // namespace

ReadResult readWorkbookBytes(const QByteArray& bytes, const QString& fileName, const ReadControl& control) {
    ReadMonitor monitor(control);
    return readUnder(monitor, fileName,
                     [&] { return XlsxReader::readFirstSheet(bytes, fileName, &monitor); });
}

ReadResult readWorkbookFile(const QString& path, const ReadControl& control) {
    const QFileInfo info(path);
    const QString fileName = info.fileName();
    // A device or a pipe passes no size check (/dev/zero never ends, a FIFO blocks the open).
    if (info.exists() && !info.isFile())
        return refusal(QStringLiteral("«%1» не является файлом книги: выберите файл .xlsx.").arg(fileName));
    QFile file(path);
    // Read where the reader needs it, a window at a time: the file is never held whole.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return refusal(QStringLiteral("Не удалось открыть файл «%1»: %2").arg(fileName, file.errorString()));
    if (file.size() > fileSizeCap)
        return refusal(QStringLiteral("Файл «%1» слишком велик для книги с продуктами.").arg(fileName));
    ReadMonitor monitor(control);
    ReadResult result =
        readUnder(monitor, fileName, [&] { return XlsxReader::readFirstSheet(file, fileName, &monitor); });
    if (result.ok())
        result.pickedFileName = info.completeBaseName();
    return result;
}

} // namespace Workbook
