#include "WorkbookImport.h"

#include "Hundredths.h"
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

const UpperTexts& upper() {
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
// of a cell's text stay.
QString withoutControls(const QString& text) {
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\n' || c == u'\t' || c.category() != QChar::Other_Control)
            clean += c;
    }
    return clean.trimmed();
}

// One row's cells as the reading rules see them: texts with surrounding white space removed.
// Numbers are read without the detour through their text: the text form of a number
// (XlsxCell::text) reads back to the number exactly, but for numbers below 1e-4 in size that it may
// write with an exponent, and those round to 0 at two decimals either way.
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

class SheetImport {
public:
    SheetImport(const XlsxSheet& sheet, ReadResult& result) : m_sheet(sheet), m_result(result) {}

    void run() {
        if (m_sheet.columnCount < 6 || m_sheet.rowCount < 1)
            return;
        m_result.sheetRead = true;
        m_result.entries.reserve(m_sheet.rows.size());
        m_mode = ReadMode::List;
        m_slotCounter = 0;
        const int width = std::min(m_sheet.columnCount, 7);
        const UpperTexts& up = upper();

        for (const XlsxRow& row : m_sheet.rows) {
            m_cells.load(row, width);
            m_a = m_cells.text(0);
            m_upperA = m_a.toUpper();
            if (row.number == 1) {
                chooseMode();
                continue;
            }
            if (row.number == 3 && m_mode == ReadMode::Recipe) {
                m_result.recipeTitle = capped(withoutControls(m_a));
                continue;
            }
            if (m_a.isEmpty() || m_a == u"#" || m_upperA.contains(up.totalFor))
                continue;
            if (m_mode == ReadMode::Cooking) {
                m_result.importedRecipeText += m_a + u'\n';
                continue;
            }
            if (m_upperA.contains(up.ingredientsTotal) || m_upperA.contains(up.per100))
                continue;
            if (m_upperA.contains(up.cookedWeight)) {
                m_result.importedRecipeWeight = m_cells.integer(columnOf(u'В')).value_or(0);
                continue;
            }
            if (m_upperA.contains(up.cooking)) {
                m_mode = ReadMode::Cooking;
                continue;
            }
            readEntry();
        }
        m_result.mode = m_firstRowMode;
    }

private:
    void chooseMode() {
        const UpperTexts& up = upper();
        QString a = m_upperA;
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

    // The name column; meal slot titles and "scan" rows move the slot counter and give no name.
    QString rowName() {
        const int column = columnOf(u'Н');
        const QString text = column == 0 ? m_a : m_cells.text(column);
        const QString upperText = column == 0 ? m_upperA : text.toUpper();
        if (upperText.contains(upper().scan)) {
            // Bounded: every entry lands in one of the five slots.
            m_slotCounter = std::min(m_slotCounter + 1, MealSlots::count);
            m_mode = ReadMode::Plan;
            return QString();
        }
        const qsizetype slot = MealSlots::names().indexOf(text);
        if (slot >= 0) {
            m_slotCounter = static_cast<int>(slot) + 1;
            return QString();
        }
        if (text.contains(QStringLiteral("Дневник питания")) || text.contains(QStringLiteral("Баланс")) ||
            text.contains(QStringLiteral("Итого за день")))
            return QString();
        return text;
    }

    // A nutrient column as a number with two decimals; absent or unreadable counts as 0, and so
    // does one below 0: no food holds less than nothing, and the diary would read it as damaged.
    double nutrient(QChar kind) const {
        const int column = columnOf(kind);
        if (column < 0)
            return 0;
        const double value = roundToHundredths(m_cells.number(column).value_or(0));
        return ValueRanges::per100g.holds(value) ? value : 0;
    }

    // The per-100 g value, or else the amount scaled to 100 g with two decimals. At 100 g the
    // amount already has its two decimals.
    static double perHundred(double value, double amount, double factor) {
        if (value != 0)
            return value;
        if (factor == 1)
            return amount;
        const double derived = Numbers::roundTo(amount * factor, 2);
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
        const QString name = capped(withoutControls(rowName()));
        if (name.isEmpty())
            return;
        long long weight = m_cells.integer(columnOf(u'В')).value_or(0);
        if (weight == 0)
            weight = 100;
        if (weight < 1)
            weight = 1;

        const double factor = 100.0 / static_cast<double>(weight);
        Eat entry;
        entry.weight = static_cast<double>(weight);
        entry.name = name;
        entry.calo = perHundred(nutrient(u'К'), nutrient(u'к'), factor);
        entry.prote = perHundred(nutrient(u'Б'), nutrient(u'б'), factor);
        entry.fat = perHundred(nutrient(u'Ж'), nutrient(u'ж'), factor);
        entry.carb = perHundred(nutrient(u'У'), nutrient(u'у'), factor);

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
    RowCells m_cells;
    QString m_a;
    QString m_upperA;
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
    SheetImport(sheet, result).run();
    return result;
}

namespace {

ReadResult refusal(const QString& error) {
    ReadResult result;
    result.error = error;
    return result;
}

} // namespace

ReadResult readWorkbookBytes(const QByteArray& bytes, const QString& fileName) {
    try {
        return readWorkbook(XlsxReader::readFirstSheet(bytes, fileName));
    } catch (const WorkbookError& error) {
        return refusal(error.message());
    }
}

ReadResult readWorkbookFile(const QString& path) {
    const QFileInfo info(path);
    const QString fileName = info.fileName();
    // A device or a pipe passes no size check (/dev/zero never ends, a FIFO blocks the open).
    if (info.exists() && !info.isFile())
        return refusal(QStringLiteral("«%1» не является файлом книги: выберите файл .xlsx.").arg(fileName));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refusal(QStringLiteral("Не удалось открыть файл «%1»: %2").arg(fileName, file.errorString()));
    const QString tooLarge = QStringLiteral("Файл «%1» слишком велик для книги с продуктами.").arg(fileName);
    if (file.size() > fileSizeCap)
        return refusal(tooLarge);
    // At most one byte beyond the cap is read, whatever the size claimed.
    QByteArray bytes;
    constexpr qint64 chunk = 1024 * 1024;
    for (;;) {
        const qint64 room = std::min(chunk, fileSizeCap + 1 - bytes.size());
        const qsizetype used = bytes.size();
        bytes.resize(used + room);
        const qint64 read = file.read(bytes.data() + used, room);
        bytes.resize(used + std::max<qint64>(read, 0));
        if (read < 0)
            return refusal(
                QStringLiteral("Не удалось прочитать файл «%1»: %2").arg(fileName, file.errorString()));
        if (bytes.size() > fileSizeCap)
            return refusal(tooLarge);
        if (read == 0)
            break;
    }
    ReadResult result = readWorkbookBytes(bytes, fileName);
    if (result.ok())
        result.pickedFileName = info.completeBaseName();
    return result;
}

} // namespace Workbook
