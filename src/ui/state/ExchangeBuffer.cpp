/*
 * Replaces, clears and sorts the list, sending changed() after the new entries are in place, so a
 * slot that reads entries() gets them.
 */
#include "ExchangeBuffer.h"

#include "core/buffer/BufferOperations.h"

#include <QMetaMethod>

void ExchangeBuffer::setEntries(QList<Eat> entries) {
    m_entries = std::move(entries);
    emit changed();
}

void ExchangeBuffer::requestClear() {
    // A signal without a listener would leave the list full.
    if (isSignalConnected(QMetaMethod::fromSignal(&ExchangeBuffer::clearRequested)))
        emit clearRequested();
    else
        setEntries({});
}

void ExchangeBuffer::sort() {
    QList<Eat> sorted = m_entries;
    Buffer::sortBuffer(sorted);
    if (sorted == m_entries)
        return;
    m_entries = std::move(sorted);
    emit changed();
}
