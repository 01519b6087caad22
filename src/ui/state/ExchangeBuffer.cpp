/*
 * Replaces the whole list and tells it; sort() works on a copy to detect whether anything moved.
 */
#include "ExchangeBuffer.h"

#include "core/buffer/BufferOperations.h"

void ExchangeBuffer::setEntries(QList<Eat> entries) {
    m_entries = std::move(entries);
    emit changed();
}

void ExchangeBuffer::sort() {
    QList<Eat> sorted = m_entries;
    Buffer::sortBuffer(sorted);
    if (sorted == m_entries)
        return;
    m_entries = std::move(sorted);
    emit changed();
}
