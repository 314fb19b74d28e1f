// Another thread holds the history files for a while (a slow disk, or an edit that takes its time).
#pragma once

#include <QSemaphore>
#include <chrono>
#include <thread>

#include "mediainfo/HistoryTable.h"

namespace qv {

class THeldHistoryFiles {
public:
    explicit THeldHistoryFiles(std::chrono::milliseconds span) {
        FHolder = std::thread([this, span] {
            const QMutexLocker lock(&HistoryFilesLock());
            FTaken.release();
            std::this_thread::sleep_for(span);
        });
        FTaken.acquire();
    }
    ~THeldHistoryFiles() { FHolder.join(); }

private:
    QSemaphore FTaken;
    std::thread FHolder;
};

}  // namespace qv
