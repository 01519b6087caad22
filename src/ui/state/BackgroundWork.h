#pragma once

#include "core/backup/WorkProgress.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <functional>

class QThread;

// One piece of long work (a backup, a restore) on a thread of its own, started from the
// interface thread, which keeps painting meanwhile. How far the work came is read a few times a
// second instead of being sent at every step, so the work never waits for the window; its end is
// told on the thread that started it. A stop is asked, never forced: the work looks at it between
// its steps and inside its statements (WorkWatch). The work must not touch what the interface
// thread uses (the window's connection): it gets its own, and leaves telling the owners to
// finished().
class BackgroundWork final : public QObject {
    Q_OBJECT
public:
    using Job = std::function<void(const WorkProgress& work)>;

    explicit BackgroundWork(QObject* parent = nullptr);
    // Asks a stop and waits for the work's end: nothing of it outlives its owner.
    ~BackgroundWork() override;
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // Runs `job` on a new thread. One job at a time.
    void start(Job job);
    void cancel() { m_stop = true; }
    bool isRunning() const { return m_thread != nullptr; }

signals:
    // The step the work is at and its count, when it moved since it was last read.
    void progressed(WorkProgress::Stage stage, qint64 done, qint64 total);
    // The job returned; emitted on the thread that started it.
    void finished();

private:
    void readProgress();
    void ended();

    QThread* m_thread = nullptr;
    QTimer m_poll;
    std::atomic<int> m_stage{-1};
    std::atomic<qint64> m_done{0};
    std::atomic<qint64> m_total{0};
    std::atomic<bool> m_stop{false};
    int m_shownStage = -1;
    qint64 m_shownDone = -1;
    qint64 m_shownTotal = -1;
};
