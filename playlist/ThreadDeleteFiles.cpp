#include "playlist/ThreadDeleteFiles.h"

#include <time.h>

#include <QFileInfo>
#include <QMetaObject>
#include <QSet>
#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "foundation/BackgroundWork.h"
#include "foundation/FileNameBytes.h"
#include "foundation/MediaSettings.h"
#include "foundation/MultiLogEx.h"
#include "foundation/QVSysStringsHelper.h"
#include "foundation/XML.h"
#include "playlist/PlayList.h"

namespace {

constexpr int kBatchSize = 256;   // verdicts handed over at once
constexpr int kBatchMaxMs = 100;  // ... or after this long, so that marks show up while a slow pass runs
constexpr int kStopWaitMs = 2000;
constexpr int kSliceMs = 3;  // the longest the interface thread spends copying one slice of paths
// ... and the most paths in one slice: its buffer is made once at its full size, small enough to come from
// memory the program already has (growing a long one took new pages at every doubling: 20-26 ms of a slice)
constexpr std::size_t kSliceItems = 2048;

const QString kStarted = QStringLiteral("ThreadDeleteFiles.UpdateSpisok STARTED");
const QString kEnded = QStringLiteral("ThreadDeleteFiles.UpdateSpisok ENDED");
const QString kQuit = QStringLiteral("ThreadDeleteFiles.UpdateSpisok QUIT");
const QString kDeleteEvent = QStringLiteral("ThreadDeleteFiles.UpdateSpisok: WARNING - delete file event");

qint64 ThreadCpuNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

}  // namespace

// ---- The state shared with the worker ----

struct ThreadDeleteFiles::TShared {
    enum class Grant { Waiting, Granted, Refused };

    std::atomic<int> FlagDeleteFile{0};
    std::atomic<int> FlagObrabotka{0};
    std::atomic<bool> ExitOprosDeleteFile{false};
    std::atomic<bool> Quit{false};  // the list changed under a running pass
    std::atomic<bool> Terminated{false};
    std::atomic<int> PathsLookedFor{0};

    std::mutex Lock;  // guards what follows
    std::condition_variable Wake;
    ThreadDeleteFiles* Owner = nullptr;  // cleared when the check goes; the worker then talks to no one
    bool WakeUp = false;
    bool Finished = false;
    Grant PassGrant = Grant::Waiting;
    std::vector<TItem> Items;
    bool LastSlice = false;
    bool NeedHash = false;
    qint64 HashBytes = 32000;
    int PollMs = kPollMs;

    // Runs f on the interface thread, unless the check is gone.
    template <typename F>
    void Post(F f) {
        std::lock_guard<std::mutex> guard(Lock);
        if (Owner)
            QMetaObject::invokeMethod(Owner, std::move(f), Qt::QueuedConnection);
    }
    void Log(const QString& line) {
        std::lock_guard<std::mutex> guard(Lock);
        if (Owner)
            Owner->FEnv.Log(line);
    }
};

// ---- The worker: it reads only the file system and its own copies ----

struct TWorker {
    using TShared = ThreadDeleteFiles::TShared;
    using TVerdict = ThreadDeleteFiles::TVerdict;

    static void Execute(const std::shared_ptr<TShared>& shared) {
        qv::LowerThisThreadPriority(19);  // the lowest priority of a thread
        TShared& s = *shared;
        std::unique_lock<std::mutex> lock(s.Lock);
        while (!s.Terminated) {
            lock.unlock();
            if (s.FlagDeleteFile == 1)
                UpdateSpisok(s);
            lock.lock();
            // With nothing asked for, the worker ends (the next request starts another): left waiting, at
            // its priority on a busy machine it would keep the exit waiting until it had run again.
            if (!s.WakeUp && s.FlagDeleteFile != 1)
                break;
            s.Wake.wait_for(lock, std::chrono::milliseconds(s.PollMs),
                            [&] { return s.Terminated || s.WakeUp; });
            s.WakeUp = false;
        }
        s.Finished = true;
        s.Wake.notify_all();
    }

    // One pass: the interface thread grants it with a copy of the paths, the worker tests them and hands
    // the verdicts back in batches.
    static void UpdateSpisok(TShared& s) {
        if (s.Terminated) {
            s.FlagObrabotka = 0;
            return;
        }
        // The first slice of paths comes with the grant; the next ones are asked for as the pass goes.
        std::vector<ThreadDeleteFiles::TItem> items;
        bool last = false;
        if (!TakeSlice(s, true, items, last))
            return;
        if (s.PassGrant == TShared::Grant::Refused) {
            PostEnd(s);
            return;
        }
        QElapsedTimer watch;
        watch.start();
        TBatch batch;
        bool ended = CheckItems(s, items, batch);
        while (ended && !last) {
            if (!TakeSlice(s, false, items, last))
                return;
            ended = CheckItems(s, items, batch);
        }
        Hand(s, batch.Verdicts);
        if (ended)
            s.ExitOprosDeleteFile = false;
        s.FlagObrabotka = 0;
        s.Log(kEnded + QString::asprintf(": %.2f sec", double(watch.nsecsElapsed()) / 1e9));
        PostEnd(s);
    }

    // Asks the interface thread for the grant of a pass (first) or the next slice of paths and waits for
    // it; false when the program ends meanwhile.
    static bool TakeSlice(TShared& s, bool first, std::vector<ThreadDeleteFiles::TItem>& items, bool& last) {
        std::unique_lock<std::mutex> lock(s.Lock);
        if (!s.Owner)
            return false;
        s.PassGrant = TShared::Grant::Waiting;
        ThreadDeleteFiles* owner = s.Owner;
        QMetaObject::invokeMethod(
            owner, [owner, first] { first ? owner->BeginPass() : owner->NextSlice(); }, Qt::QueuedConnection);
        s.Wake.wait(lock, [&] { return s.Terminated || s.PassGrant != TShared::Grant::Waiting; });
        if (s.Terminated)
            return false;
        items = std::move(s.Items);
        s.Items.clear();
        last = s.LastSlice;
        return true;
    }

    struct TBatch {
        QVector<TVerdict> Verdicts;
        QElapsedTimer Age;
        // A verdict reaches every entry of its path: copies of a path are not tested again.
        QSet<QString> Seen;
    };

    // False when the pass was told to stop on the way.
    static bool CheckItems(TShared& s, const std::vector<ThreadDeleteFiles::TItem>& items, TBatch& batch) {
        if (!batch.Age.isValid())
            batch.Age.start();
        for (const ThreadDeleteFiles::TItem& item : items) {
            if (s.Terminated || s.Quit) {
                s.Log(kQuit);
                return false;
            }
            if (s.ExitOprosDeleteFile.exchange(false)) {
                s.FlagObrabotka = 0;
                s.Log(kDeleteEvent);
                return false;
            }
            if (item.Path.contains(QLatin1String("://")))
                continue;  // an address: nothing on disk to look for
            const qsizetype seen = batch.Seen.size();
            batch.Seen.insert(item.Path);
            if (batch.Seen.size() == seen)
                continue;
            ++s.PathsLookedFor;
            if (!qv::LocalExists(item.Path)) {
                batch.Verdicts.append({item.Path, true, QString()});
            } else if (item.WantsDuration) {
                QString hash = item.Hash;
                if (hash.isEmpty() && s.NeedHash)
                    hash = TMediaSettings::ComputeMediaHash(item.Path, s.HashBytes);
                if (!hash.isEmpty())
                    batch.Verdicts.append({item.Path, false, hash});
            }
            if (batch.Verdicts.size() >= kBatchSize ||
                (!batch.Verdicts.isEmpty() && batch.Age.elapsed() >= kBatchMaxMs)) {
                Hand(s, batch.Verdicts);
                batch.Age.restart();
            }
        }
        return true;
    }

    static void Hand(TShared& s, QVector<TVerdict>& batch) {
        if (batch.isEmpty())
            return;
        s.Post([verdicts = std::move(batch), &s] {
            if (s.Owner)
                s.Owner->ApplyVerdicts(verdicts);
        });
        batch = {};
    }

    static void PostEnd(TShared& s) {
        s.Post([&s] {
            if (s.Owner)
                s.Owner->EndPass();
        });
    }
};

// ---- The interface thread's side ----

ThreadDeleteFiles::ThreadDeleteFiles(TPlayList& list, TDeleteFilesEnv& env, int pollMs)
    : FList(list), FEnv(env), FPollMs(pollMs), FShared(std::make_shared<TShared>()) {
    FShared->Owner = this;
    FShared->PollMs = pollMs;
    TimerDeleteFile.setInterval(kTimerMs);
    connect(&TimerDeleteFile, &QTimer::timeout, this, &ThreadDeleteFiles::TimerDeleteFileTimer);
    TimerDeleteFile.start();
}

ThreadDeleteFiles::~ThreadDeleteFiles() {
    Stop();
}

void ThreadDeleteFiles::AskToEnd() {
    std::lock_guard<std::mutex> guard(FShared->Lock);
    FShared->Terminated = true;
    FShared->Wake.notify_all();
}

void ThreadDeleteFiles::Stop() {
    {
        std::lock_guard<std::mutex> guard(FShared->Lock);
        FShared->Owner = nullptr;
        FShared->Terminated = true;
        FShared->Wake.notify_all();
    }
    if (!FThread.joinable())
        return;
    std::unique_lock<std::mutex> lock(FShared->Lock);
    const bool finished = FShared->Wake.wait_for(lock, std::chrono::milliseconds(kStopWaitMs),
                                                 [&] { return FShared->Finished; });
    lock.unlock();
    if (finished) {
        FThread.join();
    } else {
        FThread.detach();  // held up by a file system that does not answer; it holds only shared state
    }
}

bool ThreadDeleteFiles::PassRunning() const {
    return FShared->FlagObrabotka == 1;
}

bool ThreadDeleteFiles::PassWanted() const {
    return FShared->FlagDeleteFile == 1;
}

void ThreadDeleteFiles::InitiateOprosDeleteFiles() {
    if (FShared->Terminated || !(FEnv.CheckOnStart() || FEnv.CheckOnTimer() || FEnv.CheckOnListOpened()))
        return;
    if (FThread.joinable()) {
        // A worker that ended idle is replaced; one still running sees the request itself.
        std::unique_lock<std::mutex> lock(FShared->Lock);
        if (!FShared->Finished)
            return;
        FShared->Finished = false;
        lock.unlock();
        FThread.join();
    }
    FThread = std::thread(&TWorker::Execute, FShared);
}

void ThreadDeleteFiles::RequestPass() {
    if (PassRunning())
        FShared->Quit = true;
    FShared->FlagDeleteFile = 1;
    {
        std::lock_guard<std::mutex> guard(FShared->Lock);
        FShared->WakeUp = true;
        FShared->Wake.notify_all();
    }
    // After the request: a worker deciding to end meanwhile either sees it or has ended and is replaced.
    InitiateOprosDeleteFiles();
}

void ThreadDeleteFiles::TimerDeleteFileTimer() {
    if (!FEnv.CheckOnTimer()) {
        TimerDeleteFile.stop();
        return;
    }
    if (!PassRunning())
        RequestPass();
}

void ThreadDeleteFiles::PauseMissingFileCheck() {
    FShared->ExitOprosDeleteFile = true;
}

// A running pass consumes the stop itself; with none running, a stale stop must not end the next pass.
void ThreadDeleteFiles::ResumeMissingFileCheck() {
    if (!PassRunning())
        FShared->ExitOprosDeleteFile = false;
}

bool ThreadDeleteFiles::ListIsStill() const {
    return FList.Count() == FNotedCount && !FList.IsUpdating() && !FEnv.DirPanelReplacesList();
}

void ThreadDeleteFiles::BeginPass() {
    const THandOverClock clock;
    const bool refused = FEnv.ShuttingDown() || FList.Playfile_is_Busy || FEnv.OpeningInProgress() ||
                         FList.IsUpdating() || FEnv.DirPanelReplacesList();
    if (refused) {
        HandSlice({}, true, true);
        NoteHandOver(clock);
        return;
    }
    TShared& s = *FShared;
    s.FlagObrabotka = 1;
    s.FlagDeleteFile = 0;
    s.ExitOprosDeleteFile = false;
    s.Quit = false;
    FEnv.Log(kStarted);
    FNotedCount = FList.Count();
    FNextIndex = 0;
    FShowDuration = FEnv.ShowDuration();
    FNeedHash = FShowDuration && FEnv.ReadHashOnAdd();
    {
        std::lock_guard<std::mutex> guard(s.Lock);
        s.NeedHash = FNeedHash;
        s.HashBytes = std::max(FEnv.HashBytes(), TMediaSettings::MinUseBytes);
    }
    CopySlice(clock);
}

// The next paths, for as long as kSliceMs allows; none (and the pass given up) when the list changed.
void ThreadDeleteFiles::NextSlice() {
    const THandOverClock clock;
    if (!ListIsStill()) {
        FShared->Quit = true;
        HandSlice({}, true, false);
        NoteHandOver(clock);
        return;
    }
    CopySlice(clock);
}

void ThreadDeleteFiles::CopySlice(const THandOverClock& clock) {
    std::vector<TItem> items;
    const int count = FList.Count();
    items.reserve(std::min<std::size_t>(kSliceItems, std::max(0, count - FNextIndex)));
    while (FNextIndex < count && items.size() < kSliceItems) {
        const TPlayEntry& e = *FList.Entries[FNextIndex++];
        // Copies of a path are left out by the worker: a set of a long list's paths grown here held the
        // interface thread for a quarter of a second at each doubling.
        if (!e.IsURL && !e.IsNetwork)
            items.push_back({e.PathFileName, e.Hash64k, FShowDuration && e.Duration <= 0});
        if ((FNextIndex & 255) == 0 && clock.Wall.elapsed() >= kSliceMs)
            break;
    }
    HandSlice(std::move(items), FNextIndex >= count, false);
    NoteHandOver(clock);
}

void ThreadDeleteFiles::HandSlice(std::vector<TItem> items, bool last, bool refused) {
    std::lock_guard<std::mutex> guard(FShared->Lock);
    FShared->Items = std::move(items);
    FShared->LastSlice = last;
    FShared->PassGrant = refused ? TShared::Grant::Refused : TShared::Grant::Granted;
    FShared->Wake.notify_all();
}

void ThreadDeleteFiles::ApplyVerdicts(const QVector<TVerdict>& verdicts) {
    const THandOverClock clock;
    if (!ListIsStill())
        FShared->Quit = true;
    // Only entries that still have the path get a verdict; a pass never clears a broken mark.
    for (const TVerdict& v : verdicts) {
        for (TPlayEntry* e : FList.Entries.EntriesWithPath(v.Path)) {
            ++FVerdictsGiven;
            if (v.Missing) {
                e->IsBroken = true;
                continue;
            }
            if (!FShowDuration || e->Duration > 0)
                continue;
            const auto learn = [&](TPlayEntry& entry) {
                if (entry.Hash64k.isEmpty() && FNeedHash)
                    entry.Hash64k = v.Hash;
                if (const auto stored = FEnv.StoredDuration(entry.Hash64k.isEmpty() ? v.Hash : entry.Hash64k))
                    entry.Duration = *stored;
            };
            FList.EditEntry(e, learn, TPlayList::TEntryEdit::Learned);
        }
    }
    NoteHandOver(clock);
}

void ThreadDeleteFiles::EndPass() {
    FEnv.RepaintGrid();
    emit PassEnded();
}

bool ThreadDeleteFiles::WorkerEnded() const {
    std::lock_guard<std::mutex> guard(FShared->Lock);
    return FShared->Finished;
}

int ThreadDeleteFiles::PathsLookedFor() const {
    return FShared->PathsLookedFor;
}

ThreadDeleteFiles::THandOverClock::THandOverClock() : CpuStartNs(ThreadCpuNs()) {
    Wall.start();
}

void ThreadDeleteFiles::NoteHandOver(const THandOverClock& clock) {
    FLongestHandOverNs = std::max(FLongestHandOverNs, clock.Wall.nsecsElapsed());
    FLongestHandOverCpuNs = std::max(FLongestHandOverCpuNs, ThreadCpuNs() - clock.CpuStartNs);
}

// ---- The program's view ----

TPlayListDeleteFilesEnv::TPlayListDeleteFilesEnv(TPlayList& list, TMediaSettings* mediaSettings)
    : FList(list), FMediaSettings(mediaSettings) {}

bool TPlayListDeleteFilesEnv::CheckOnStart() {
    return FList.Settings().CheckMissingAtStart;
}

bool TPlayListDeleteFilesEnv::CheckOnTimer() {
    return FList.Settings().CheckMissingByTimer;
}

bool TPlayListDeleteFilesEnv::CheckOnListOpened() {
    return FList.Settings().CheckMissingOnListOpen && FList.ListFileOpened();
}

bool TPlayListDeleteFilesEnv::ShowDuration() {
    return FList.Settings().ShowDuration;
}

bool TPlayListDeleteFilesEnv::ReadHashOnAdd() {
    return FList.Settings().ReadHashOnAdd;
}

qint64 TPlayListDeleteFilesEnv::HashBytes() {
    return FList.Settings().UseBytes;
}

bool TPlayListDeleteFilesEnv::ShuttingDown() {
    return FList.Host().ShuttingDown();
}

bool TPlayListDeleteFilesEnv::OpeningInProgress() {
    return FList.Host().OpeningInProgress();
}

bool TPlayListDeleteFilesEnv::DirPanelReplacesList() {
    return FList.Settings().AdvancedFolders;
}

std::optional<qint64> TPlayListDeleteFilesEnv::StoredDuration(const QString& hash) {
    const TXMLNode* media = FMediaSettings ? FMediaSettings->FindInfoByHash(hash) : nullptr;
    if (!media)
        return std::nullopt;
    const QString dur = media->Attr("dur");
    if (dur.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 value = CheckData(dur, true).toLongLong(&ok);
    return ok ? value : 0;
}

void TPlayListDeleteFilesEnv::RepaintGrid() {
    FList.Host().GridRepaint();
}

// Straight to the program log: the worker's lines come here too, and the playlist's host may change
// meanwhile.
void TPlayListDeleteFilesEnv::Log(const QString& line) {
    ::Log(line);
}
