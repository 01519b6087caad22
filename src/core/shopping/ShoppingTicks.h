#pragma once

#include "ShoppingRow.h"

#include <QList>
#include <QSet>
#include <QString>

#include <cstdint>

// The rows ticked off while shopping, kept per range of days (and recipe view), each while its
// row asks for what it did when ticked (the grams, the days): a change of other rows keeps it.
// They live in a small file of their own beside the database, never in it: b4.db holds the
// diary's tables only. The file is replaced whole on each change, so a crash leaves the old ticks
// or the new ones. Like the Buffer's file, one that cannot be taken up is never written over: a
// damaged one (or anything that is no regular file, or larger than the limit) is renamed aside
// and told; one that cannot be opened stays as it is, and ticks are not kept while it does.
class ShoppingTicks {
public:
    static constexpr const char* fileName = "shopping-ticks.json";
    // Ranges kept at most: the oldest (by their last day) go first.
    static constexpr int rangeLimit = 60;
    // The largest file written, and so the largest read: older ranges make room for newer ones.
    static constexpr qint64 sizeLimit = 1024 * 1024;

    explicit ShoppingTicks(const QString& folder);

    struct Loaded {
        QSet<QString> ticked;
        QString message; // for the user when the file could not be taken up; empty otherwise
    };

    // The ticked rows (by folded name) of the range among `rows`: those that are as they were when
    // ticked. None when the file is missing or could not be taken up.
    Loaded load(const QString& range, const QList<ShoppingRow>& rows) const;
    // Keeps the ticks of `ticked` (folded names of `rows`) for the range. Returns a message for the
    // user: why the ticks were not kept, or that a damaged file was set aside; empty when all
    // went well.
    QString save(const QString& range, const QList<ShoppingRow>& rows, const QSet<QString>& ticked) const;

    // The key of a range: its days and the recipe view.
    static QString rangeKey(std::int64_t firstDay, std::int64_t lastDay, bool dishes);

    QString path() const { return m_path; }

private:
    QString m_path;
};
