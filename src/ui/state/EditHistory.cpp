#include "EditHistory.h"

#include "ExchangeBuffer.h"
#include "RecordedStep.h"
#include "core/buffer/BufferOperations.h"
#include "core/store/DatabaseFile.h"
#include "core/store/RecordedChanges.h"
#include "core/store/TableChanges.h"

#include <exception>

namespace {

// The Buffer as its tab shows it. Showing the tab sorts the Buffer, which changes nothing a step
// did: a step's Buffer counts as unchanged in any order that sorts the same.
QList<Eat> inShownOrder(QList<Eat> entries) {
    Buffer::sortBuffer(entries);
    return entries;
}

} // namespace

EditHistory::EditHistory(DatabaseFile& file, ExchangeBuffer& buffer) : m_file(file), m_buffer(buffer) {
    m_stack.setUndoLimit(stepLimit);
}

EditHistory::~EditHistory() = default;

void EditHistory::run(Reach reach, const QString& joinKey, const std::function<void(QList<Eat>&)>& work) {
    if (m_working) {
        work(*m_working);
        return;
    }
    // A step that writes opens the file first, so that its first write is recorded as well; one
    // of the Buffer alone records only what it might write to a file already open.
    Connection* db = (reach == Reach::Database || m_file.isOpen()) ? &m_file.connection() : nullptr;
    std::optional<TableChanges::Hold> held;
    std::optional<RecordedChanges::Recording> recording;
    if (db) {
        held.emplace(db->changes());
        recording.emplace(*db);
    }
    const QList<Eat> before = m_buffer.entries();
    QList<Eat> working = before;
    m_working = &working;
    std::exception_ptr failure;
    try {
        work(working);
    } catch (...) {
        failure = std::current_exception();
    }
    m_working = nullptr;
    RecordedChanges written;
    if (recording) {
        try {
            written = recording->finish();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
        recording.reset();
    }
    // Told now, after the recording: what the screens write as they follow is no part of the step.
    held.reset();
    if (working != before)
        m_buffer.setEntries(working);
    if (!written.isEmpty() || working != before) {
        m_stack.push(new RecordedStep(++m_lastNumber, std::move(written), before, working, joinKey));
        emit changed();
    }
    if (failure)
        std::rethrow_exception(failure);
}

const RecordedStep* EditHistory::stepAt(int index) const {
    return static_cast<const RecordedStep*>(m_stack.command(index));
}

std::uint64_t EditHistory::lastStep() const {
    const RecordedStep* step = stepAt(m_stack.index() - 1);
    return step ? step->number() : 0;
}

bool EditHistory::apply(const RecordedStep& step, bool backwards) {
    const QList<Eat>& expected = backwards ? step.bufferAfter() : step.bufferBefore();
    if (step.changesBuffer() && inShownOrder(m_buffer.entries()) != inShownOrder(expected))
        return false;
    if (!step.changes().isEmpty()) {
        Connection& db = m_file.connection();
        if (!(backwards ? step.changes().undo(db) : step.changes().redo(db)))
            return false;
    }
    if (step.changesBuffer())
        m_buffer.setEntries(backwards ? step.bufferBefore() : step.bufferAfter());
    return true;
}

void EditHistory::refuse(bool backwards) {
    clear();
    emit refused(backwards ? QStringLiteral("Отменить нельзя: запись изменилась")
                           : QStringLiteral("Повторить нельзя: запись изменилась"));
}

bool EditHistory::undo() {
    const RecordedStep* step = stepAt(m_stack.index() - 1);
    if (!step)
        return false;
    if (!apply(*step, true)) {
        refuse(true);
        return false;
    }
    m_stack.undo();
    emit changed();
    return true;
}

bool EditHistory::redo() {
    const RecordedStep* step = stepAt(m_stack.index());
    if (!step)
        return false;
    if (!apply(*step, false)) {
        refuse(false);
        return false;
    }
    m_stack.redo();
    emit changed();
    return true;
}

bool EditHistory::undoStep(std::uint64_t number) {
    return number != 0 && number == lastStep() && undo();
}

void EditHistory::clear() {
    if (m_stack.count() == 0)
        return;
    m_stack.clear();
    emit changed();
}
