#pragma once

#include "core/store/Eat.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUndoStack>

#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

class DatabaseFile;
class ExchangeBuffer;
class RecordedStep;

// The steps of the run that Ctrl+Z takes back and Ctrl+Shift+Z makes again: every change of data
// made in the window is one (AppSession's operations run each through record()). A step keeps
// what it wrote to the database, row by row with the ids (RecordedChanges), and the Buffer's
// entries before and after it. Taking it back writes the rows and the Buffer as they were; the
// owners tell that as any other write, so the screens follow without knowing of it.
//
// A step is taken back, or made again, only while its rows and the Buffer are still as it left
// them; otherwise it is refused with a message and the history is dropped, as nothing older can be
// trusted then either. A restore, or another program's write, drops the history too (clear()).
class EditHistory final : public QObject {
    Q_OBJECT
public:
    // Steps kept; the oldest go first.
    static constexpr int stepLimit = 200;

    enum class Reach {
        Buffer,   // the Buffer alone: the database is not opened for it
        Database, // the database, and the Buffer too where the work changes it
    };

    EditHistory(DatabaseFile& file, ExchangeBuffer& buffer);
    ~EditHistory() override;
    EditHistory(const EditHistory&) = delete;
    EditHistory& operator=(const EditHistory&) = delete;

    // Runs `work` as one step and returns what it returns. The work is given the Buffer's entries
    // to change; the Buffer takes them when it is done. Nothing is told while the work runs: the
    // notices of its writes go out at the end, when it is whole. Steps with the same `joinKey` made
    // one after another are one step. A work that throws keeps what it did (as a step) and the
    // exception goes on to the caller.
    template <typename Work>
    auto record(Reach reach, Work&& work, const QString& joinKey = QString())
        -> std::invoke_result_t<Work, QList<Eat>&> {
        using Result = std::invoke_result_t<Work, QList<Eat>&>;
        if constexpr (std::is_void_v<Result>) {
            run(reach, joinKey, std::forward<Work>(work));
        } else {
            std::optional<Result> result;
            run(reach, joinKey, [&](QList<Eat>& buffer) { result.emplace(work(buffer)); });
            return std::move(*result);
        }
    }

    bool canUndo() const { return m_stack.canUndo(); }
    bool canRedo() const { return m_stack.canRedo(); }
    int count() const { return m_stack.count(); }
    // The number of the step Ctrl+Z takes back now; 0 when there is none.
    std::uint64_t lastStep() const;
    // The number of the newest step made so far (steps are numbered from 1 in the order made).
    std::uint64_t stepsMade() const { return m_lastNumber; }

    // Takes the last step back. False when there is none, or when it was refused (told by
    // refused(); the history is then empty). Throws what the database throws; the step then stays.
    bool undo();
    // Makes the last step taken back again, as undo() takes one back.
    bool redo();
    // Takes back step `number` only while it is the last one (a message's «Отменить»).
    bool undoStep(std::uint64_t number);

public slots:
    // Forgets every step: after a restore, whose kept copy is the way back.
    void clear();

signals:
    // What can be taken back or made again changed.
    void changed();
    // A step could not be taken back or made again: the message for the user.
    void refused(const QString& message);

private:
    void run(Reach reach, const QString& joinKey, const std::function<void(QList<Eat>&)>& work);
    const RecordedStep* stepAt(int index) const;
    // Writes `step` backwards or forwards; false, with nothing written, when something moved.
    bool apply(const RecordedStep& step, bool backwards);
    void refuse(bool backwards);

    DatabaseFile& m_file;
    ExchangeBuffer& m_buffer;
    QUndoStack m_stack;
    std::uint64_t m_lastNumber = 0;
    // The Buffer's entries of the step being recorded, if one is: a step recorded inside it (a
    // timer's write while a long step shows its progress) is part of it.
    QList<Eat>* m_working = nullptr;
};
