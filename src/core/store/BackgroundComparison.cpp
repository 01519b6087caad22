#include "BackgroundComparison.h"

#include <QLoggingCategory>
#include <QMetaObject>

Q_LOGGING_CATEGORY(lcBackgroundComparison, "pelmora.search")

BackgroundComparison::BackgroundComparison(std::function<void()> ended) : m_told(std::move(ended)) {}

BackgroundComparison::~BackgroundComparison() {
    stop();
}

void BackgroundComparison::start(FileComparison comparison) {
    Q_ASSERT(!isRunning());
    m_stop = false;
    m_ended = false;
    m_thread = std::thread([this, comparison = std::move(comparison)] {
        try {
            m_outcome = comparison.run([this] { return m_stop.load(std::memory_order_relaxed); });
        } catch (...) {
            // Memory ran out: nothing found, the kept rows stay as they are.
            m_outcome = {};
            qCWarning(lcBackgroundComparison) << "comparing with the file failed";
        }
        m_ended.store(true, std::memory_order_release);
        // Queued to the owner's thread; dropped with m_home if the owner goes first.
        QMetaObject::invokeMethod(
            &m_home, [this] { m_told(); }, Qt::QueuedConnection);
    });
}

FileComparison::Outcome BackgroundComparison::take() {
    if (!isRunning())
        return {};
    m_thread.join();
    return std::exchange(m_outcome, {});
}

void BackgroundComparison::stop() {
    if (!isRunning())
        return;
    m_stop = true;
    m_thread.join();
    m_outcome = {};
}
