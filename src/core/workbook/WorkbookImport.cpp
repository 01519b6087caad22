#include "WorkbookImport.h"

#include "WorkbookError.h"
#include "XlsxReader.h"
#include "app/AppState.h"
#include "app/Numbers.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>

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

// Any-case containment: both texts in upper case.
bool containsAnyCase(const QString& text, const QString& part) {
    return text.toUpper().contains(part.toUpper());
}

// The largest file taken into memory; the parts inside are capped by the package.
constexpr qint64 fileSizeCap = 256LL * 1024 * 1024;

class SheetImport {
public:
    SheetImport(const XlsxSheet& sheet, AppState& state) : m_sheet(sheet), m_state(state) {}

    int run(ReadMode* firstRowMode) {
        if (m_sheet.columnCount < 6 || m_sheet.rowCount < 1)
            return 0;
        m_state.transferEntries.clear();
        m_state.importedRecipeWeight = 0;
        m_state.importedRecipeText.clear();
        m_state.recipeTitle.clear();
        m_mode = ReadMode::List;
        m_slotCounter = 0;
        m_width = std::min(m_sheet.columnCount, 7);

        for (const XlsxRow& row : m_sheet.rows) {
            readCells(row);
            const QString& a = m_cells[0];
            if (row.number == 1) {
                chooseMode(a);
                continue;
            }
            if (row.number == 3 && m_mode == ReadMode::Recipe) {
                m_state.recipeTitle = a;
                continue;
            }
            if (a.isEmpty() || a == u"#" || containsAnyCase(a, QStringLiteral("Итого за")))
                continue;
            if (m_mode == ReadMode::Cooking) {
                m_state.importedRecipeText += a + u'\n';
                continue;
            }
            if (containsAnyCase(a, QStringLiteral("Итого в ингридиентах")) ||
                containsAnyCase(a, QStringLiteral("БЖУК в 100")))
                continue;
            if (containsAnyCase(a, QStringLiteral("Вес готового продукта"))) {
                m_state.importedRecipeWeight = Numbers::readInteger(cell(columnOf(u'В'))).value_or(0);
                continue;
            }
            if (containsAnyCase(a, QStringLiteral("Приготовлнние"))) {
                m_mode = ReadMode::Cooking;
                continue;
            }
            readEntry();
        }
        if (firstRowMode)
            *firstRowMode = m_firstRowMode;
        return static_cast<int>(m_state.transferEntries.size());
    }

private:
    void readCells(const XlsxRow& row) {
        for (QString& text : m_cells)
            text.clear();
        for (const XlsxCell& c : row.cells) {
            if (c.column >= m_width)
                break;
            m_cells[c.column] = c.text().trimmed();
        }
    }

    QString cell(int column) const { return column >= 0 && column < m_width ? m_cells[column] : QString(); }

    void chooseMode(QString a) {
        if (containsAnyCase(a, QStringLiteral("scan"))) {
            m_mode = ReadMode::Plan;
            a = columnMarker();
        }
        if (containsAnyCase(a, QStringLiteral("ПЛАН"))) {
            m_mode = ReadMode::Plan;
            a = columnMarker();
        }
        if (containsAnyCase(a, QStringLiteral("СПИСОК"))) {
            m_mode = ReadMode::List;
            a = columnMarker();
        }
        if (containsAnyCase(a, QStringLiteral("РЕЦЕПТ")))
            m_mode = ReadMode::Recipe;
        m_firstRowMode = m_mode;
    }

    // The name column; meal slot titles and "scan" rows move the slot counter and give no name.
    QString rowName() {
        const QString text = cell(columnOf(u'Н'));
        if (containsAnyCase(text, QStringLiteral("scan"))) {
            // Bounded: every entry lands in one of the five slots.
            m_slotCounter = std::min(m_slotCounter + 1, AppState::slotCount);
            m_mode = ReadMode::Plan;
            return QString();
        }
        const qsizetype slot = AppState::mealSlotNames().indexOf(text);
        if (slot >= 0) {
            m_slotCounter = static_cast<int>(slot) + 1;
            return QString();
        }
        if (text.contains(QStringLiteral("Дневник питания")) || text.contains(QStringLiteral("Баланс")) ||
            text.contains(QStringLiteral("Итого за день")))
            return QString();
        return text;
    }

    // A nutrient column as a number with two decimals; absent or unreadable counts as 0.
    double nutrient(QChar kind) const {
        const double value = Numbers::roundTo(Numbers::read(cell(columnOf(kind))).value_or(0), 2);
        return std::isfinite(value) ? value : 0;
    }

    static double perHundred(double value, double amount, double factor) {
        if (value != 0)
            return value;
        const double derived = Numbers::roundTo(amount * factor, 2);
        return std::isfinite(derived) ? derived : 0;
    }

    void readEntry() {
        const QString name = rowName();
        if (name.isEmpty())
            return;
        long long weight = Numbers::readInteger(cell(columnOf(u'В'))).value_or(0);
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
        m_state.transferEntries.append(entry);
    }

    const XlsxSheet& m_sheet;
    AppState& m_state;
    ReadMode m_mode = ReadMode::List;
    ReadMode m_firstRowMode = ReadMode::List;
    int m_slotCounter = 0;
    int m_width = 0;
    std::array<QString, 7> m_cells;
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

int readWorkbook(const XlsxSheet& sheet, AppState& state, ReadMode* firstRowMode) {
    return SheetImport(sheet, state).run(firstRowMode);
}

namespace {

// Decodes before touching the state: a file that cannot be read changes nothing.
ReadResult readDecoded(const QByteArray& bytes, const QString& fileName, AppState& state,
                       const QString* pickedName) {
    ReadResult result;
    try {
        const XlsxSheet sheet = XlsxReader::readFirstSheet(bytes, fileName);
        if (pickedName)
            state.pickedFileName = *pickedName;
        result.count = readWorkbook(sheet, state, &result.mode);
    } catch (const WorkbookError& error) {
        result.error = error.message();
    }
    return result;
}

} // namespace

ReadResult readWorkbookBytes(const QByteArray& bytes, const QString& fileName, AppState& state) {
    return readDecoded(bytes, fileName, state, nullptr);
}

ReadResult readWorkbookFile(const QString& path, AppState& state) {
    const QFileInfo info(path);
    const QString fileName = info.fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {0, QStringLiteral("Не удалось открыть файл «%1»: %2").arg(fileName, file.errorString())};
    if (file.size() > fileSizeCap)
        return {0, QStringLiteral("Файл «%1» слишком велик для книги с продуктами.").arg(fileName)};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {0, QStringLiteral("Не удалось прочитать файл «%1»: %2").arg(fileName, file.errorString())};
    const QString pickedName = info.completeBaseName();
    return readDecoded(bytes, fileName, state, &pickedName);
}

} // namespace Workbook
