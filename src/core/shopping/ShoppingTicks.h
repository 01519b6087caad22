#pragma once

#include "ShoppingRow.h"

#include <QList>
#include <QSet>
#include <QString>

#include <cstdint>

// The rows ticked off while shopping, kept per range of days (and recipe view), each while its
// row asks for what it did when ticked (the grams, the days): a change of other rows keeps it. They live in a
// small file of their own beside the database, never in it: b4.db holds the diary's tables only. The file is
// replaced whole on each change, so a crash leaves the old ticks or the new ones.
class ShoppingTicks {
public:
    static constexpr const char* fileName = "shopping-ticks.json";
    // Ranges kept at most: the oldest (by their last day) go first.
    static constexpr int rangeLimit = 60;

    explicit ShoppingTicks(const QString& folder);

    // The ticked rows (by folded name) of the range among `rows`: those that are as they were when
    // ticked. Empty when the file is missing or damaged.
    QSet<QString> load(const QString& range, const QList<ShoppingRow>& rows) const;
    // Keeps the ticks of `ticked` (folded names of `rows`) for the range. Returns why the file could
    // not be written, or an empty text.
    QString save(const QString& range, const QList<ShoppingRow>& rows, const QSet<QString>& ticked) const;

    // The key of a range: its days and the recipe view.
    static QString rangeKey(std::int64_t firstDay, std::int64_t lastDay, bool dishes);

    QString path() const { return m_path; }

private:
    QString m_path;
};
