#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// What a row of an item list shows: the name, at the right end a value (over a small grey note),
// and, under the name, figures in the columns of a header (recipes' protein, fat and
// carbohydrate in the full view).
struct ItemRow {
    QString name;
    QString value;
    QString note;
    // What a screen reader reads for the row: by default its name.
    QString spoken;
    QStringList figures;
    // The item's id, by which the row of the item open beside the list is found again.
    std::optional<std::int64_t> id;
};

// The two parts of a row a tap, the keyboard or a screen reader reaches: its body, which opens the
// item (or flags it in selection mode), and its end, the item's menu button or its check box.
enum class ItemRowPart { Body, End };
