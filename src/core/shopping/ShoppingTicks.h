#pragma once

#include <QSet>
#include <QString>

#include <cstdint>

// The rows ticked off while shopping, kept per range of days (and recipe view) until the list of
// that range changes. They live in a small file of their own beside the database, never in it:
// b4.db holds the diary's tables only. The file is replaced whole on each change, so a crash
// leaves the old ticks or the new ones.
class ShoppingTicks {
public:
    static constexpr const char* fileName = "shopping-ticks.json";
    // Ranges kept at most: the oldest (by their last day) go first.
    static constexpr int rangeLimit = 60;

    explicit ShoppingTicks(const QString& folder);

    // The ticked rows (by folded name) of the range, empty when the list was different when they
    // were ticked, or the file is missing or damaged.
    QSet<QString> load(const QString& range, const QString& signature) const;
    // Returns why the file could not be written, or an empty text.
    QString save(const QString& range, const QString& signature, const QSet<QString>& ticked) const;

    // The key of a range: its days and the recipe view.
    static QString rangeKey(std::int64_t firstDay, std::int64_t lastDay, bool dishes);

    QString path() const { return m_path; }

private:
    QString m_path;
};
