/*
 * Holds a step and folds a later one into it: the merged step keeps its number and its Buffer
 * before, and takes the Buffer after from the later one.
 */
#include "RecordedStep.h"

#include <exception>
#include <utility>

RecordedStep::RecordedStep(std::uint64_t number, RecordedChanges changes, QList<Eat> bufferBefore,
                           QList<Eat> bufferAfter, QString joinKey)
    : m_number(number), m_changes(std::move(changes)), m_bufferBefore(std::move(bufferBefore)),
      m_bufferAfter(std::move(bufferAfter)), m_joinKey(std::move(joinKey)) {}

bool RecordedStep::mergeWith(const QUndoCommand* other) {
    // QUndoStack asks only when both ids match and are not -1.
    const auto* later = static_cast<const RecordedStep*>(other);
    if (later->m_joinKey != m_joinKey)
        return false;
    try {
        m_changes = m_changes.followedBy(later->m_changes);
    } catch (const std::exception&) {
        return false; // kept as two steps
    }
    m_bufferAfter = later->m_bufferAfter;
    return true;
}
