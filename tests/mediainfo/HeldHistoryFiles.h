// Another thread holds the history files (a slow disk, or an edit that takes its time) until the test lets
// them go. What the test does meanwhile cannot have waited for the files if they are still held after it.
#pragma once

#include <QSemaphore>
#include <atomic>
#include <thread>

#include "kit/WaitUntil.h"
#include "mediainfo/HistoryTable.h"

namespace qv {

class THeldHistoryFiles {
public:
    THeldHistoryFiles() {
        FHolder = std::thread([this] {
            const QMutexLocker lock(&HistoryFilesLock());
            FTaken.release();
            // Let go when told; a code that waits for the files on this thread is released by the
            // ceiling, and then finds Held() false.
            FLetGo.tryAcquire(1, kHangMs);
            FHeld = false;
        });
        FTaken.acquire();
    }
    ~THeldHistoryFiles() {
        Release();
        FHolder.join();
    }
    THeldHistoryFiles(const THeldHistoryFiles&) = delete;
    THeldHistoryFiles& operator=(const THeldHistoryFiles&) = delete;

    // The files are still held: nothing that waited for them has gone on.
    bool Held() const { return FHeld; }
    // Lets the files go (once).
    void Release() {
        if (!FReleased.exchange(true))
            FLetGo.release();
    }

private:
    QSemaphore FTaken, FLetGo;
    std::atomic<bool> FHeld{true}, FReleased{false};
    std::thread FHolder;
};

}  // namespace qv
