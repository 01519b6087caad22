#pragma once

#include "FileComparison.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <thread>

// One FileComparison at a time on a thread of its own. Its end is told on the thread that made
// this object, from that thread's event loop; take() waits for it instead. Nothing of it outlives
// its owner: stop() and the destructor ask it to stop and wait, which takes one run of rows at
// most (NameOrderScan), or a lock's wait poll.
class BackgroundComparison {
public:
    // `ended` is called on the thread that makes this, once a comparison has ended.
    explicit BackgroundComparison(std::function<void()> ended);
    ~BackgroundComparison();
    BackgroundComparison(const BackgroundComparison&) = delete;
    BackgroundComparison& operator=(const BackgroundComparison&) = delete;

    // Begins `comparison`; none may be running.
    void start(FileComparison comparison);
    // Begun, and what it found not taken yet.
    bool isRunning() const { return m_thread.joinable(); }
    bool hasEnded() const { return m_ended.load(std::memory_order_acquire); }
    // What the running comparison found, once it has ended (waited for).
    FileComparison::Outcome take();
    // Asks the running comparison to stop and waits for it; what it found is dropped.
    void stop();

private:
    std::function<void()> m_told;
    QObject m_home; // of the owner's thread, where the end is told
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_ended{false};
    FileComparison::Outcome m_outcome; // written by the comparing thread until it ends
    std::thread m_thread;
};
