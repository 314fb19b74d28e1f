#include "core/KeptPlayList.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QThreadPool>
#include <algorithm>
#include <climits>

#include <malloc.h>

#include "core/CoreHost.h"
#include "foundation/BackgroundWork.h"
#include "foundation/FileStamp.h"
#include "foundation/MultiLogEx.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/PartBudget.h"

namespace qv {

TKeptPlayList::TKeptPlayList(TListRole& list, TAdd add, TAdded added, TProgress progress)
    : FListRole(list), FAdd(std::move(add)), FAdded(std::move(added)), FProgress(std::move(progress)) {
    connect(&FRead, &QFutureWatcherBase::finished, this, &TKeptPlayList::Read);
    connect(&FSaveTimer, &QTimer::timeout, this, &TKeptPlayList::SaveStep);
}

TKeptPlayList::~TKeptPlayList() {
    // A read still running is told to stop; it holds nothing of this object and ends on its own.
    FRead.disconnect(this);
    *FStopRead = true;
    if (FPending)
        QGuiApplication::restoreOverrideCursor();
}

void TKeptPlayList::ReadAtOnce(const QString& file) {
    FFile = file;
    FList = ReadQvpFile(file);
    FAdd(FFile, FList, INT_MAX);
    FAdded(FFile, FList.Result);
    FList = TQvpRead();
}

void TKeptPlayList::ReadOnWorker(const QString& file) {
    FFile = file;
    FPending = true;
    // The busy pointer: the window answers, the list is on its way.
    QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    FStopRead = std::make_shared<std::atomic_bool>(false);
    FPercentShown = -1;
    // Said on this thread; a percent still on its way when this object goes is dropped.
    auto progress = [this, alive = std::weak_ptr<int>(FAlive), shown = -1](qint64 read, qint64 size) mutable {
        const int percent = size > 0 ? int(read * 100 / size) : 0;
        if (percent == shown)
            return;
        shown = percent;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this, alive, percent] {
                if (!alive.expired())
                    ShowProgress(percent);
            },
            Qt::QueuedConnection);
    };
    TReader reader = FReader ? FReader : [](const QString& f, const PlayListText::TReadControl& c) {
        return ReadQvpFile(f, c);
    };
    FRead.setFuture(RunInBackground([file, reader, progress, stop = FStopRead]() mutable {
        PlayListText::TReadControl control;
        control.Stop = stop.get();
        control.Progress = progress;
        return reader(file, control);
    }));
}

void TKeptPlayList::ShowProgress(int percent) {
    if (!FPending || FAdding || percent <= FPercentShown)
        return;
    // In the log at each tenth: a long read shows how far it came.
    if (percent / 10 != FPercentShown / 10 || FPercentShown < 0)
        Log(QString("Core.LoadModules: the playlist is read to %1%").arg(percent));
    FPercentShown = percent;
    if (FProgress)
        FProgress(percent);
}

void TKeptPlayList::Read() {
    if (!FPending || FAdding)
        return;  // taken by Finish already
    TakeRead();
    FAdding = true;
    AddPart();
}

// As many entries as fit in a short moment, then a turn of the event loop.
void TKeptPlayList::AddPart() {
    if (!FPending || FHeld)
        return;
    // Asked to end, the part gives the event loop back at once: the exit waits for it.
    const bool done = TPartBudget().Run(
        [this] {
            if (FAdd(FFile, FList, kEntriesPerCall))
                return true;
            FAddedItems += kEntriesPerCall;
            if (FAddedItems - FReleased >= kItemsPerRelease)
                ReleaseAdded(FAddedItems - FReleased);
            return false;
        },
        [] { return bool(TerminateEventSigned); });
    if (done) {
        Added();
    } else {
        QTimer::singleShot(0, this, &TKeptPlayList::AddPart);
    }
}

void TKeptPlayList::Finish() {
    if (!FPending)
        return;
    if (!FAdding) {
        FRead.waitForFinished();
        TakeRead();
        FAdding = true;
    }
    FAdd(FFile, FList, INT_MAX);
    Added();
}

bool TKeptPlayList::FinishForExit(const std::function<bool()>& untouched, const TSaveRest& saveRest) {
    if (!FPending)
        return true;
    if (!FAdding) {
        Log("Core.FreeModules: the playlist was still being read: the read is given up at " +
            QString::number(std::max(FPercentShown, 0)) + "%, its file is left as it is");
        StopRead();
        return false;
    }
    const bool fileAsRead = FList.Stamp && FList.Stamp == qv::FileStampOf(FFile);
    // A file with lines its reader left out does not hold the list as it would be written.
    if (!fileAsRead || !FList.Clean || !untouched()) {
        if (saveRest && saveRest(FFile, FList)) {
            StopRead();
            return false;
        }
        Finish();
        return true;
    }
    StopRead();
    return false;
}

// The read is told to stop and ends at its next part, on its own: the exit does not wait for it. With a
// list of a hundred megabytes, the worker's freeing of the lines it had read held the exit for seconds on
// a busy machine.
void TKeptPlayList::StopRead() {
    *FStopRead = true;
    FRead.setFuture(QFuture<TQvpRead>());
    FPending = FAdding = false;
    DropList();
    QGuiApplication::restoreOverrideCursor();
}

void TKeptPlayList::Added() {
    FPending = FAdding = false;
    QGuiApplication::restoreOverrideCursor();
    const PlayListText::ReadResult result = FList.Result;
    DropList();
    FAdded(FFile, result);
}

// The entries read; the watcher lets go of its copy, so that the list is freed with FList alone. Its
// `finished` of the empty future comes again and finds the read taken.
void TKeptPlayList::TakeRead() {
    FList = FRead.result();
    FRead.setFuture(QFuture<TQvpRead>());
    FAddedItems = FReleased = 0;
}

// A million items' lines held until the whole list is in cost as much again as the entries; freed as they
// go, their room is taken by the entries that follow. The worker that read them may have had a heap of its
// own (an arena), whose room the entries made here cannot take: its pages freed go back to the system now
// and then, on a worker.
void TKeptPlayList::ReleaseAdded(qsizetype count) {
    const qsizetype end = std::min(FList.Items.size(), FReleased + count);
    for (; FReleased < end; ++FReleased) {
        TQvpItem& item = FList.Items[FReleased];
        item.Path = QString();
        item.Properties = QStringList();
        if ((FReleased + 1) % kItemsPerTrim == 0)
            QThreadPool::globalInstance()->start([] { malloc_trim(0); });
    }
}

// The read of a long list is freed on a worker: with 100,000 entries, freeing it (then at the exit, with
// the watcher's results) took the exit 30-40 ms on a busy machine.
void TKeptPlayList::DropList() {
    QThreadPool::globalInstance()->start([list = std::exchange(FList, TQvpRead())]() mutable {
        list = {};
        malloc_trim(0);  // the pages freed go back to the system, not to the end of the process
    });
}

void TKeptPlayList::KeepSaving(std::function<QString()> file, int periodMs) {
    FSaveFile = std::move(file);
    FSaving = true;
    FSaveTimer.start(periodMs);
}

// A long list is copied for its save a slice per turn of the event loop.
void TKeptPlayList::SaveStep() {
    if (FPending || !FSaveFile)
        return;
    if (FListRole.PlSaveQVPOnWorker(FSaveFile())) {
        QTimer::singleShot(0, this, &TKeptPlayList::SaveStep);
    } else if (FSleep.Settled && FSleep.Settled() && FSaveTimer.isActive()) {
        SleepUntilChange();
    }
}

void TKeptPlayList::SleepUntilChange() {
    FSaveTimer.stop();
    FSleep.AtNextChange([this, alive = std::weak_ptr<int>(FAlive)] {
        // Called from inside the list's change: the check comes a period later, as it did before.
        if (!alive.expired() && FSaving && !FSaveTimer.isActive())
            FSaveTimer.start();
    });
}

void TKeptPlayList::SaveSoon() {
    if (!FSaving)
        return;
    if (!FSaveTimer.isActive())
        FSaveTimer.start();
    SaveStep();  // notes the list as it is, or starts its copy when it was noted so already
    QTimer::singleShot(0, this, &TKeptPlayList::SaveStep);
}

void TKeptPlayList::StopSaving() {
    FSaveTimer.stop();
    FSaving = false;
}

}  // namespace qv
