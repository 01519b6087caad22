#pragma once

#include "core/store/Eat.h"
#include "core/store/RecordedChanges.h"

#include <QList>
#include <QString>
#include <QUndoCommand>

#include <cstdint>

// One step of the history (EditHistory): the rows it wrote to the database, and the Buffer's
// entries before and after it when it changed them. The history applies a step itself, checking
// first that nothing moved under it; undo() and redo() of the stack only move its place.
class RecordedStep final : public QUndoCommand {
public:
    RecordedStep(std::uint64_t number, RecordedChanges changes, QList<Eat> bufferBefore,
                 QList<Eat> bufferAfter, QString joinKey);

    std::uint64_t number() const { return m_number; }
    const RecordedChanges& changes() const { return m_changes; }
    bool changesBuffer() const { return m_bufferBefore != m_bufferAfter; }
    const QList<Eat>& bufferBefore() const { return m_bufferBefore; }
    const QList<Eat>& bufferAfter() const { return m_bufferAfter; }

    void undo() override {}
    void redo() override {}
    // Steps with the same join key one after another are one (a note typed in several pauses).
    int id() const override { return m_joinKey.isEmpty() ? -1 : 1; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    std::uint64_t m_number;
    RecordedChanges m_changes;
    QList<Eat> m_bufferBefore;
    QList<Eat> m_bufferAfter;
    QString m_joinKey;
};
