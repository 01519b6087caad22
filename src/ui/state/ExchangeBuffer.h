#pragma once

#include "core/store/Eat.h"

#include <QList>
#include <QObject>

#include <type_traits>
#include <utility>

// The Buffer: the exchange list of entries the lists hand to each other. It owns its entries and
// says when they changed, so that the pages showing it and the file keeping it follow on their
// own. Every change goes through setEntries(), edit() or sort(); the user's changes go through the
// session (AppSession), which keeps them in its history.
class ExchangeBuffer final : public QObject {
    Q_OBJECT
public:
    const QList<Eat>& entries() const { return m_entries; }
    int count() const { return static_cast<int>(m_entries.size()); }
    bool isEmpty() const { return m_entries.isEmpty(); }

    void setEntries(QList<Eat> entries);
    // The Buffer's order (slot, then name), each entry's id its position. Told only when that
    // changed anything.
    void sort();
    // The user asks to empty the Buffer, where only the Buffer is at hand (its counter): the
    // session empties it as a step of its history. With nobody to ask it is emptied at once.
    void requestClear();

    // Runs `change` on the entries, then tells the change (also when `change` throws half-way:
    // what it did stays). Returns what `change` returns.
    template <typename Change>
    auto edit(Change&& change) -> std::invoke_result_t<Change, QList<Eat>&> {
        using Result = std::invoke_result_t<Change, QList<Eat>&>;
        try {
            if constexpr (std::is_void_v<Result>) {
                std::forward<Change>(change)(m_entries);
                emit changed();
            } else {
                Result result = std::forward<Change>(change)(m_entries);
                emit changed();
                return result;
            }
        } catch (...) {
            emit changed();
            throw;
        }
    }

signals:
    void changed();
    void clearRequested();

private:
    QList<Eat> m_entries;
};
