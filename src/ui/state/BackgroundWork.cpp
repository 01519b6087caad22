#include "BackgroundWork.h"

#include <QLoggingCategory>
#include <QThread>

Q_LOGGING_CATEGORY(lcBackgroundWork, "pelmora.work")

namespace {

// How often the window reads the work's progress: smooth to the eye, nothing to the work.
constexpr int pollMs = 50;

} // namespace

BackgroundWork::BackgroundWork(QObject* parent) : QObject(parent) {
    m_poll.setInterval(pollMs);
    connect(&m_poll, &QTimer::timeout, this, &BackgroundWork::readProgress);
}

BackgroundWork::~BackgroundWork() {
    if (!m_thread)
        return;
    m_stop = true;
    m_thread->wait();
    delete m_thread;
}

void BackgroundWork::start(Job job) {
    Q_ASSERT(!m_thread);
    m_stop = false;
    m_stage = -1;
    m_shownStage = -1;
    m_shownDone = -1;
    m_shownTotal = -1;
    m_thread = QThread::create([this, job = std::move(job)] {
        WorkProgress work;
        work.told = [this](WorkProgress::Stage stage, qint64 done, qint64 total) {
            m_done.store(done, std::memory_order_relaxed);
            m_total.store(total, std::memory_order_relaxed);
            m_stage.store(int(stage), std::memory_order_release);
        };
        work.cancelled = [this] { return m_stop.load(std::memory_order_relaxed); };
        try {
            job(work);
        } catch (const std::exception& error) {
            // The jobs tell their own failures; one that escapes is a fault, not the user's.
            qCWarning(lcBackgroundWork) << "work failed:" << error.what();
        }
    });
    // Emitted on the work's thread; received here, on this object's.
    connect(m_thread, &QThread::finished, this, &BackgroundWork::ended);
    m_thread->start();
    m_poll.start();
}

void BackgroundWork::readProgress() {
    const int stage = m_stage.load(std::memory_order_acquire);
    if (stage < 0)
        return;
    const qint64 done = m_done.load(std::memory_order_relaxed);
    const qint64 total = m_total.load(std::memory_order_relaxed);
    if (stage == m_shownStage && done == m_shownDone && total == m_shownTotal)
        return;
    m_shownStage = stage;
    m_shownDone = done;
    m_shownTotal = total;
    emit progressed(WorkProgress::Stage(stage), done, total);
}

void BackgroundWork::ended() {
    m_poll.stop();
    m_thread->wait();
    delete std::exchange(m_thread, nullptr);
    readProgress();
    emit finished();
}
