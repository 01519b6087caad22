/*
 * Carries one catalogue row from an SQLite statement to the food on the screen. read() fills the
 * row with views of the statement's own memory, so they hold only until the statement steps on or
 * is reset; whoever keeps the row longer has to copy the bytes. food() then takes a short way for
 * plain rows and hands others to Food::fromRow, while compare() puts rows in the order SQLite
 * would give them.
 */
#include "CatalogueRow.h"

#include "core/app/AmountLimit.h"
#include "core/app/NameCap.h"

#include <QByteArray>
#include <QString>

#include <cmath>
#include <cstring>
#include <sqlite3.h>

namespace {

// Same order as the last four columns of selectColumns(), since index i here names the value at
// kinds[i], numbers[i] and texts[i].
const std::array<const char*, CatalogueRow::valueCount> valueColumns = {"prote", "fat", "carb", "calo"};

int compareBytes(std::string_view a, std::string_view b) {
    const int order = a.compare(b); // memcmp, then the shorter first: SQLite's BINARY
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// In place, the stored bytes are taken without conversion, which suits blobs and texts of a UTF-8
// file. Otherwise sqlite3_value_text first converts the text to UTF-8.
std::string_view valueBytes(sqlite3_value* value, bool inPlace) {
    const void* bytes =
        inPlace ? sqlite3_value_blob(value) : static_cast<const void*>(sqlite3_value_text(value));
    // Asked after the pointer: the conversion to UTF-8 can change the length. An empty blob gives
    // a null pointer, hence the check below.
    const int size = sqlite3_value_bytes(value);
    return bytes ? std::string_view(static_cast<const char*>(bytes), static_cast<std::size_t>(size))
                 : std::string_view();
}

// Where the `count`th character of UTF-8 text begins, or its end.
std::size_t characterOffset(std::string_view text, qsizetype count) {
    // For count 1 in "éa" (bytes C3 A9 61), byte 0 is character 0, byte 1 continues it, and byte 2
    // begins character 1, so the result is 2.
    std::size_t at = 0;
    for (qsizetype seen = 0; at < text.size(); ++at) {
        // A character begins at every byte that does not continue one.
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && seen++ == count)
            return at;
    }
    return text.size();
}

} // namespace

// read() takes the columns by position: the id at 0, the name at 1, the values from 2 on. A change
// of order here has to be made there and in compare() too.
const char* CatalogueRow::selectColumns() {
    return "id, name, prote, fat, carb, calo";
}

// When the name is NULL, `row` is left as it was.
bool CatalogueRow::read(sqlite3_stmt* statement, bool utf8, CatalogueRow& row) {
    // Each column taken once (every sqlite3_column_ call takes the connection's mutex), then read
    // as its value: unprotected values, as the connection is used by one thread at a time.
    sqlite3_value* name = sqlite3_column_value(statement, 1);
    const int nameType = sqlite3_value_type(name);
    if (nameType == SQLITE_NULL)
        return false;
    row.id = sqlite3_column_int64(statement, 0);
    row.nameIsBlob = nameType == SQLITE_BLOB;
    row.name = valueBytes(name, utf8 || row.nameIsBlob);
    // Kept one character longer than a name may be, as substr(name, 1, longest + 1) gives it (a
    // blob by bytes), so that a longer one is told as cut when it is shown.
    constexpr auto kept = static_cast<std::size_t>(NameCap::longest + 1);
    if (row.name.size() > kept)
        row.name =
            row.name.substr(0, row.nameIsBlob ? kept : characterOffset(row.name, NameCap::longest + 1));
    for (int i = 0; i < valueCount; ++i) {
        sqlite3_value* value = sqlite3_column_value(statement, 2 + i);
        // Cleared for each kind, because one row object may be read into again and
        // CatalogueRows::holds compares numbers and texts whatever the kind.
        row.texts[i] = {};
        row.numbers[i] = 0;
        switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            row.kinds[i] = Kind::Number;
            row.numbers[i] = sqlite3_value_double(value);
            break;
        case SQLITE_TEXT:
            row.kinds[i] = Kind::Text;
            row.texts[i] = valueBytes(value, utf8);
            break;
        case SQLITE_BLOB:
            row.kinds[i] = Kind::Blob;
            row.texts[i] = valueBytes(value, true);
            break;
        default:
            row.kinds[i] = Kind::Null;
            break;
        }
    }
    return true;
}

std::string_view CatalogueRow::searchedName() const {
    // No more characters than bytes: a short name is whole.
    if (name.size() <= static_cast<std::size_t>(NameCap::longest))
        return name;
    // A name that read() kept at one character over the longest loses that character here.
    return name.substr(0, characterOffset(name, NameCap::longest));
}

bool CatalogueRow::isPlain() const {
    // A shorter searchedName() means the name has more characters than allowed.
    if (nameIsBlob || searchedName().size() != name.size())
        return false;
    for (int i = 0; i < valueCount; ++i) {
        // Written as a negated <= so that NaN, for which every comparison is false, also counts as
        // not plain.
        if (kinds[i] != Kind::Number || !(std::fabs(numbers[i]) <= AmountLimit::largest))
            return false;
    }
    return true;
}

Food CatalogueRow::food() const {
    const auto size = static_cast<qsizetype>(name.size());
    if (isPlain())
        return {id, QString::fromUtf8(name.data(), size), numbers[0], numbers[1], numbers[2], numbers[3]};
    RowMap row;
    row.insert(QStringLiteral("id"), QVariant::fromValue<qint64>(id));
    row.insert(QStringLiteral("name"), nameIsBlob ? QVariant(QByteArray(name.data(), size))
                                                  : QVariant(QString::fromUtf8(name.data(), size)));
    for (int i = 0; i < valueCount; ++i) {
        // Stays an invalid QVariant for Kind::Null; the column is still put in the map.
        QVariant value;
        const auto bytes = static_cast<qsizetype>(texts[i].size());
        switch (kinds[i]) {
        case Kind::Number:
            value = numbers[i];
            break;
        case Kind::Text:
            value = QString::fromUtf8(texts[i].data(), bytes);
            break;
        case Kind::Blob:
            value = QByteArray(texts[i].data(), bytes);
            break;
        case Kind::Null:
            break;
        }
        row.insert(QString::fromLatin1(valueColumns[i]), value);
    }
    return Food::fromRow(row);
}

int CatalogueRow::compare(const CatalogueRow& a, const CatalogueRow& b) {
    if (a.nameIsBlob != b.nameIsBlob)
        return a.nameIsBlob ? 1 : -1;
    if (const int order = compareBytes(a.name, b.name))
        return order;
    for (int i = 0; i < valueCount; ++i) {
        // Relies on the order in which Kind is declared: Null, Number, Text, Blob. The text "5"
        // therefore comes after the number 900.
        if (a.kinds[i] != b.kinds[i])
            return a.kinds[i] < b.kinds[i] ? -1 : 1;
        if (a.kinds[i] == Kind::Number && a.numbers[i] != b.numbers[i])
            return a.numbers[i] < b.numbers[i] ? -1 : 1;
        if (a.kinds[i] == Kind::Text || a.kinds[i] == Kind::Blob) {
            if (const int order = compareBytes(a.texts[i], b.texts[i]))
                return order;
        }
    }
    // The id decides last, so two rows with different ids never compare as equal.
    return a.id < b.id ? -1 : a.id > b.id ? 1 : 0;
}

bool CatalogueRow::operator==(const CatalogueRow& other) const {
    // compare() ends with the ids as well; testing them first spares the byte comparisons for most
    // different rows.
    return id == other.id && compare(*this, other) == 0;
}
