/*
 * Runs each sheet on a pool thread and brings its progress and result back to the thread that owns
 * the object. The worker's callback only writes counts into the sheet's atomics and reads its stop
 * flag; a timer shared by the sheets polls those counts. The watcher's finished signal takes the
 * sheet off the list and delivers the result.
 */
#include "playback/ThumbnailSheets.h"

#include <QFutureWatcher>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

struct TThumbnailSheets::TSheet {
    std::atomic<int> Done{0}, Total{0};
    std::atomic<bool> Stop{false};
    int Shown = 0;  // the count last reported
    TProgress OnProgress;
    TDone OnDone;
    QFutureWatcher<WZRResult>* Watcher = new QFutureWatcher<WZRResult>;
    ~TSheet() { delete Watcher; }
};

TThumbnailSheets::TThumbnailSheets(int progressEveryMs) : FTimer(new QTimer(this)) {
    FTimer->setInterval(progressEveryMs);
    connect(FTimer, &QTimer::timeout, this, &TThumbnailSheets::ReportProgress);
}

// Stop is set on every sheet before the first wait, so they wind down together. Disconnecting
// keeps Finished from being called for a sheet that is going away.
TThumbnailSheets::~TThumbnailSheets() {
    for (const auto& sheet : FSheets) {
        sheet->Stop = true;
        sheet->Watcher->disconnect();
    }
    for (const auto& sheet : FSheets)
        sheet->Watcher->waitForFinished();
}

void TThumbnailSheets::Start(TMake make, TProgress progress, TDone done) {
    auto sheet = std::make_unique<TSheet>();
    TSheet* s = sheet.get();
    s->OnProgress = std::move(progress);
    s->OnDone = std::move(done);
    // Connected before setFuture, so that a sheet that finishes at once is not missed.
    connect(s->Watcher, &QFutureWatcherBase::finished, this, [this, s] { Finished(s); });
    FSheets.push_back(std::move(sheet));
    s->Watcher->setFuture(QtConcurrent::run([make = std::move(make), s] { return make(&Progress, s); }));
    FTimer->start();
}

bool32 TThumbnailSheets::Progress(void* context, int32_t done, int32_t total) {
    auto* sheet = static_cast<TSheet*>(context);
    // Total goes first: ReportProgress reads Done first, so a new count never meets the initial
    // total of 0.
    sheet->Total = total;
    sheet->Done = done;
    return sheet->Stop ? WZR_FALSE : WZR_TRUE;
}

void TThumbnailSheets::ReportProgress() {
    for (const auto& sheet : FSheets) {
        const int done = sheet->Done;
        if (done != sheet->Shown && done < sheet->Total && sheet->OnProgress) {
            sheet->Shown = done;
            sheet->OnProgress(done, sheet->Total);
        }
    }
}

void TThumbnailSheets::Finished(TSheet* sheet) {
    const auto it =
        std::find_if(FSheets.begin(), FSheets.end(), [sheet](const auto& s) { return s.get() == sheet; });
    if (it == FSheets.end())
        return;
    std::unique_ptr<TSheet> done = std::move(*it);
    FSheets.erase(it);
    if (FSheets.empty())
        FTimer->stop();
    const WZRResult result = done->Watcher->result();
    done->Watcher->deleteLater();  // it is sending the signal that brought us here
    // Otherwise ~TSheet would delete the watcher while it is still sending its signal.
    done->Watcher = nullptr;
    if (done->OnDone)
        done->OnDone(result);
}
