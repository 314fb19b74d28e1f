/*
 * Work too long for one turn of the event loop is split in two stages here: a worker reads the
 * lists and walks the folders, then the caller's parts add the entries on this object's thread.
 * Start and StartSorting both go through Begin, and the watcher's finished signal brings the
 * result to Read, which hands it to the caller's `done`. AddInParts is a separate loop of zero
 * timers through AddPart. Each stage puts up one busy cursor and must take it down once. HoldParts
 * ends both for good, as FHeld is not set back; what is left then goes through TakeGivenUpRead,
 * FinishParts or DropParts.
 */
#include "core/ListReadAhead.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>
#include <algorithm>

#include "foundation/BackgroundWork.h"
#include "playlist/PlayList.h"

namespace qv {

TListReadAhead::TListReadAhead(std::function<void(int percent)> progress) : FProgress(std::move(progress)) {}

TListReadAhead::~TListReadAhead() {
    // A read still running holds no pointer into the program; told to stop, it ends at its next part.
    *FStop = true;
    FRead.disconnect(this);
    if (Pending())
        QGuiApplication::restoreOverrideCursor();
}

void TListReadAhead::HoldParts() {
    FHeld = true;
    *FStop = true;
}

QStringList TListReadAhead::LongLists(const QStringList& paths) {
    QStringList lists;
    for (const QString& path : paths) {
        if (path.contains(QLatin1String("://")))
            continue;
        if (!TPlayList::IsReadableListExt(PlayListText::FileExtLower(path)))
            continue;
        const QFileInfo info(path);
        // Something that is neither a folder nor a plain file counts as long whatever size it
        // gives. A plain file of exactly 262144 bytes does not; one byte more does.
        if (info.exists() && !info.isDir() && (!info.isFile() || info.size() > kReadAtOnceBytes))
            lists << path;
    }
    return lists;
}

QStringList TListReadAhead::Folders(const QStringList& paths) {
    QStringList folders;
    for (const QString& path : paths) {
        if (!path.contains(QLatin1String("://")) && QFileInfo(path).isDir())
            folders << path;
    }
    return folders;
}

void TListReadAhead::Begin(TDone done) {
    FDone = std::move(done);
    FReading = true;
    // Below zero, so that a first report of 0 percent is shown too.
    FPercentShown = -1;
    QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    // Connected before the future is set, so that the end of a quick read is not missed; unique,
    // or a second read would call Read twice.
    connect(&FRead, &QFutureWatcherBase::finished, this, &TListReadAhead::Read, Qt::UniqueConnection);
}

// A report on its way when this object has gone is dropped.
std::function<void(qint64, qint64)> TListReadAhead::Reporter() {
    // `shown` belongs to the closure and is touched on the worker only: it keeps the posts to one
    // per change of percent. `this` is not used there, only in the posted call, once `alive` was
    // checked.
    return [this, alive = std::weak_ptr<int>(FAlive), shown = -1](qint64 read, qint64 total) mutable {
        const int percent = total > 0 ? int(std::min<qint64>(100, read * 100 / total)) : 0;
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
}

void TListReadAhead::ReadAll(TRead& read, const QStringList& lists, const QStringList& folders,
                             const std::function<void(qint64, qint64)>& report,
                             const std::atomic_bool* stop) {
    qint64 total = 0;
    for (const QString& path : lists)
        total += std::max<qint64>(QFileInfo(path).size(), 0);
    qint64 before = 0;  // the bytes of the lists read already
    for (const QString& path : lists) {
        PlayListText::TReadControl control;
        control.Stop = stop;
        control.KeepWhenStopped = true;  // the exit goes on from where the read stopped
        // Lists of 300 and 100 bytes give a total of 400; half way through the second, 300 + 50 is
        // reported, which shows as 87 percent.
        control.Progress = [&report, before, total](qint64 done, qint64) { report(before + done, total); };
        const QString ext = PlayListText::FileExtLower(path);
        if (ext == QLatin1String(".qvp"))
            read.ItemLists.append({path, ReadQvpFile(path, control)});
        else if (ext == QLatin1String(".asx"))
            read.ItemLists.append({path, ReadAsxFile(path)});
        else
            read.Lists.append({path, PlayListText::ReadListLines(path, control)});
        before += std::max<qint64>(QFileInfo(path).size(), 0);
    }
    for (const QString& folder : folders) {
        if (stop && stop->load())
            break;  // a folder is walked by its add: the exit leaves it out
        read.Folders.append({folder, FolderWalk::Walk(folder)});
    }
}

void TListReadAhead::Start(const QStringList& lists, const QStringList& folders, TDone done) {
    Begin(std::move(done));
    FRead.setFuture(RunInBackground([lists, folders, report = Reporter(), stop = FStop] {
        TRead read;
        ReadAll(read, lists, folders, report, stop.get());
        return read;
    }));
}

void TListReadAhead::StartSorting(std::function<TSorted()> sort, TDone done) {
    Begin(std::move(done));
    FRead.setFuture(RunInBackground([sort = std::move(sort), report = Reporter(), stop = FStop] {
        TRead read;
        auto sorted = std::make_shared<TSorted>(sort());
        ReadAll(read, LongLists(sorted->Paths), Folders(sorted->Paths), report, stop.get());
        // Set even when the read was told to stop, so a read given up still carries the sorted
        // paths.
        read.Sorted = std::move(sorted);
        return read;
    }));
}

void TListReadAhead::ShowProgress(int percent) {
    if (!FReading || percent <= FPercentShown)
        return;
    FPercentShown = percent;
    if (FProgress)
        FProgress(percent);
}

void TListReadAhead::Read() {
    // A read given up by the exit is not added (it was stopped, its lists cut short): the exit takes the
    // lists from their files.
    if (!FReading || FHeld)
        return;
    const TRead read = FRead.result();
    FRead.setFuture(QFuture<TRead>());
    FReading = false;
    QGuiApplication::restoreOverrideCursor();
    // Moved out, with FReading already false, so that `done` may start another read or AddInParts
    // without its state being overwritten here.
    const TDone done = std::move(FDone);
    done(read);
}

// FReading stays true, so Pending holds and the busy cursor stays until the destructor. The empty
// future left behind is not valid, which makes a second call return nothing.
std::optional<TListReadAhead::TRead> TListReadAhead::TakeGivenUpRead() {
    if (!FReading || !FHeld || !FRead.future().isValid())
        return std::nullopt;
    FRead.waitForFinished();  // told to stop, it ends at its next part
    TRead read = FRead.result();
    FRead.setFuture(QFuture<TRead>());
    return read;
}

void TListReadAhead::AddInParts(TPart part, std::function<void()> added) {
    FPart = std::move(part);
    FAdded = std::move(added);
    FAddingParts = true;
    FLastPartEndNs = FClock();
    FTurnGiven = false;
    QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    QTimer::singleShot(0, this, &TListReadAhead::AddPart);
}

void TListReadAhead::AddPart() {
    if (!FAddingParts || FHeld)
        return;
    // Longer than a few parts' budgets: something else held the thread meanwhile.
    constexpr qint64 kLongHoldNs = 4 * TPartBudget::kPartNs;
    // The turn is given once per part: the next call finds FTurnGiven set and runs the part
    // however late it is, so slow turns cannot hold the list up for ever.
    if (!FTurnGiven && FClock() - FLastPartEndNs > kLongHoldNs) {
        FTurnGiven = true;
        QTimer::singleShot(0, this, &TListReadAhead::AddPart);
        return;
    }
    FTurnGiven = false;
    const bool allIn = FPart();
    FLastPartEndNs = FClock();
    if (allIn)
        PartsAdded();
    else
        QTimer::singleShot(0, this, &TListReadAhead::AddPart);
}

// Runs despite FHeld, so it works after HoldParts too. An AddPart timer still on its way finds
// FAddingParts false and does nothing.
void TListReadAhead::FinishParts() {
    while (FAddingParts && !FPart()) {
    }
    if (FAddingParts)
        PartsAdded();
}

void TListReadAhead::DropParts() {
    if (!FAddingParts)
        return;
    FAddingParts = false;
    QGuiApplication::restoreOverrideCursor();
    FPart = {};
    FAdded = {};
}

void TListReadAhead::PartsAdded() {
    FAddingParts = false;
    QGuiApplication::restoreOverrideCursor();
    FPart = {};
    // Taken out of the member first, as `added` may call AddInParts again and set a new FAdded.
    const std::function<void()> added = std::move(FAdded);
    added();
}

}  // namespace qv
