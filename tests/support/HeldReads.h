#pragma once

#include "core/workbook/WorkbookImport.h"
#include "ui/widgets/WorkbookReading.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <memory>
#include <semaphore>
#include <utility>

// While it lives, the window's workbook reads are the real reader held at their first report of
// progress until release(): a read exactly as slow as a test wants, with no clock in it. Going, it
// lets the read go on, which may outlive it. A read on the interface thread is not held (it would
// hold the test too): it is only noted.
class HeldReads {
public:
    HeldReads() {
        WorkbookReading::setReaderForTests(
            [latch = m_latch](const QString& path, const Workbook::ReadControl& control) {
                const Workbook::ReadControl held{control.stop,
                                                 [latch, &control](const Workbook::ReadProgress& read) {
                                                     if (QThread::currentThread() == qApp->thread())
                                                         latch->onInterfaceThread = true;
                                                     else if (!latch->reached.exchange(true))
                                                         latch->release.acquire();
                                                     control.progress(read);
                                                 }};
                return Workbook::readWorkbookFile(path, held);
            });
    }
    ~HeldReads() {
        release();
        WorkbookReading::setReaderForTests({});
    }
    HeldReads(const HeldReads&) = delete;
    HeldReads& operator=(const HeldReads&) = delete;

    // A read waits at its first report.
    bool reached() const { return m_latch->reached; }
    bool readOnInterfaceThread() const { return m_latch->onInterfaceThread; }
    // Lets it go on; once.
    void release() {
        if (!std::exchange(m_released, true))
            m_latch->release.release();
    }

private:
    struct Latch {
        std::atomic<bool> reached{false};
        std::atomic<bool> onInterfaceThread{false};
        std::binary_semaphore release{0};
    };
    std::shared_ptr<Latch> m_latch = std::make_shared<Latch>();
    bool m_released = false;
};
