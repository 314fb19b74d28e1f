// The global thread pool with its only thread held, so that work handed to the pool waits: what a test
// does meanwhile went without the pool if the thread is still held after it.
#pragma once

#include <QSemaphore>
#include <QThreadPool>
#include <atomic>

#include "kit/WaitUntil.h"

class HeldPool {
public:
    // Holds the thread until the object goes, or for `ceilingMs` (by default only a hang reaches it).
    explicit HeldPool(int ceilingMs = kHangMs)
        : FPool(QThreadPool::globalInstance()), FThreads(FPool->maxThreadCount()) {
        FPool->setMaxThreadCount(1);
        FPool->start([this, ceilingMs] {
            FStarted.release();
            FRelease.tryAcquire(1, ceilingMs);
            FHeld = false;
        });
        FStarted.acquire();
    }
    ~HeldPool() {
        FRelease.release();
        FPool->waitForDone();
        FPool->setMaxThreadCount(FThreads);
    }
    HeldPool(const HeldPool&) = delete;
    HeldPool& operator=(const HeldPool&) = delete;

    // The pool's thread is still held: nothing handed to the pool has run.
    bool Held() const { return FHeld; }

private:
    QThreadPool* FPool;
    int FThreads;
    QSemaphore FStarted, FRelease;
    std::atomic<bool> FHeld{true};
};
