// The list with the rest of a long M3U still coming in, written on a worker while the rest is added: an
// exit with nothing changed meanwhile finds the file written and writes nothing.
#include <QFileInfo>
#include <QSet>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

#include "foundation/KeptFiles.h"
#include "foundation/MultiLogEx.h"
#include "foundation/QVSysStringsHelper.h"
#include "playlist/PlayList.h"

namespace {

constexpr qsizetype kPartBytes = 1 << 20;
constexpr int kRestCopiesPerClockRead = 256;  // copies between two looks at the part's time

}  // namespace

bool TPlayList::RestSaveStep(const QString& name, const QString& base) {
    if (!FRestSave) {
        // A list that met names it held, or a downloaded one, is ordered or checked by the add itself.
        if (FM3UAdding->HeldAlready || FM3UAdding->FromUrl || Settings().EraseOnExit || ReadOnlyFile(name))
            return false;
        // A file being opened learns its duration at the open's end, which would make the save stale: it
        // begins once the open is over (the duration asks for it then).
        if (FHost->OpeningInProgress()) {
            FRestSaveHeldByOpen = true;
            return false;
        }
        FRestSaveHeldByOpen = false;
        FRestSave = std::make_unique<TRestSave>();
        FRestSave->File = QFileInfo(name).absoluteFilePath();
        FRestSave->Revision = SaveRevision();
        FRestSave->Marked = Count() > 0 ? QvpMark() : -1;
        FRestSave->Entries = Count();
        FRestSave->RestFrom = RestNext();
        FRestSave->Copies.reserve(Count());
        LogLine("TPlayList: the write of the list coming in begins, entries to copy: " +
                QString::number(Count()));
    }
    TRestSave& save = *FRestSave;
    if (save.Written.isValid())
        return false;
    const qv::TPartBudget budget(qv::TPartBudget::kPartNs, FPartClock);
    for (qsizetype i = save.Copies.size(); i < save.Entries; ++i) {
        save.Copies.append(QvpSavedOf(*Entries[int(i)]));
        if (i % kRestCopiesPerClockRead == kRestCopiesPerClockRead - 1 && budget.Spent())
            return true;
    }
    TM3URest rest = M3URestStart(base);
    auto lines = std::make_shared<const TM3UAdding>(*FM3UAdding);  // the lines are shared, not copied
    rest.Sources = {{lines.get(), nullptr, save.RestFrom}};
    rest.Queued = save.RestFrom;
    rest.Owner = nullptr;
    LogLine("TPlayList: the list is written with the rest coming in (" + name + "), entries: " +
            QString::number(save.Entries) + ", left to add: " + QString::number(RestSize() - save.RestFrom));
    save.Stop = std::make_shared<std::atomic_bool>(false);
    save.Written = QtConcurrent::run([copies = std::exchange(save.Copies, {}), rest = std::move(rest), lines,
                                      stop = save.Stop, marked = save.Marked, name,
                                      stopped = std::exchange(FStoppedRestSave, {})]() mutable {
        // The entries the list held when the save began; the rest's own doublets are counted as it goes.
        QMultiHash<size_t, QString> held;
        if (rest.FindDoublets) {
            held.reserve(copies.size());
            for (const TQvpSaved& copy : copies)
                held.insert(rest.Key(copy.PathFileName), copy.PathFileName);
        }
        rest.Held = [&held](QStringView path, size_t key) {
            for (auto it = held.constFind(key); it != held.cend() && it.key() == key; ++it) {
                if (QVSameText(*it, path))
                    return true;
            }
            return false;
        };
        qsizetype next = -1;
        const bool ok = SaveFileWholeInParts(name, [&](QByteArray& part) {
            if (*stop)
                return TSavePart::Cancel;
            if (next < 0) {
                part += QvpFileStart();
                next = 0;
            }
            for (; next < copies.size() && part.size() < kPartBytes; ++next)
                AppendQvpEntry(part, copies[next], next == marked, rest.Base);
            if (next < copies.size())
                return TSavePart::More;
            const TRestStep made = AppendRestPart(part, rest);
            // An empty list is written in the usual save's way.
            if (made == TRestStep::Last && copies.isEmpty() && rest.Written == 0)
                return TSavePart::Cancel;
            if (made == TRestStep::Last)
                stopped.waitForFinished();  // a save it replaced, told to stop, never renames over this one
            return made == TRestStep::More ? TSavePart::More : TSavePart::Last;
        });
        CancelRestParts(rest);
        stopped.waitForFinished();
        if (ok && !*stop)
            Log("TPlayList: the list with the rest coming in is written, entries: " +
                QString::number(copies.size() + rest.Written));
        return ok && !*stop;
    });
    return false;
}

bool TPlayList::RestSaveCurrent(const QString& file) {
    return FRestSave && FRestSave->File == QFileInfo(QvpSaveName(file)).absoluteFilePath() &&
           RestSaveMatchesList();
}

bool TPlayList::RestSaveMatchesList() {
    return FRestSave && FRestSave->Revision == SaveRevision() &&
           FRestSave->Marked == (Count() > 0 ? QvpMark() : -1);
}

bool TPlayList::RestSaveHolds(const QString& file) {
    if (!FRestSave || FRestSave->File != QFileInfo(QvpSaveName(file)).absoluteFilePath()) {
        WaitForRestSaves();  // a stopped one renames nothing, but is over before the file is written anew
        return false;
    }
    const bool current = RestSaveCurrent(file);
    if (!current)
        StopRestSave();
    WaitForRestSaves();
    const bool holds = current && FRestSave->Written.isValid() && FRestSave->Written.result();
    if (!holds)
        FRestSave.reset();
    return holds;
}

// The rest's lines or items, a million of them at the exit, are freed on a worker: on this thread that took
// the exit 90 ms.
void TPlayList::DropRestOnWorker() {
    QThreadPool::globalInstance()->start(
        [m3u = std::shared_ptr<TM3UAdding>(std::move(FM3UAdding)),
         qvp = std::shared_ptr<TQvpFileAdding>(std::move(FQvpAdding))]() mutable {
            m3u.reset();
            qvp.reset();
        });
}

void TPlayList::FactLearned() {
    ++FFactChanges;
    ChangedSinceSave();
    // The list's write with the rest coming in starts again at once (or, held back by an open, starts).
    if (FM3UAdding && FSaveSoon)
        FSaveSoon();
}

// The open's own changes (the play mark, the titles, the duration learned) come while it lasts, and a write
// asked for meanwhile is refused: without this call the next one would begin only at the next save's turn.
void TPlayList::OpenEnded() {
    const bool held = std::exchange(FRestSaveHeldByOpen, false);
    if (FM3UAdding && FSaveSoon && (held || (FRestSave && !RestSaveMatchesList())))
        FSaveSoon();
}

// Its file stays as it was; the next whole save writes the list as it is.
void TPlayList::StopRestSave() {
    if (FRestSave && FRestSave->Stop)
        *FRestSave->Stop = true;
}

// A save made stale is stopped and the next one may begin at once: it waits for the stopped one only
// before its own file replaces the old one.
void TPlayList::RestartStaleRestSave() {
    StopRestSave();
    if (FRestSave->Written.isValid() && !FRestSave->Written.isFinished())
        FStoppedRestSave = FRestSave->Written;
    FRestSave.reset();
}

void TPlayList::WaitForRestSaves() {
    FStoppedRestSave.waitForFinished();
    FStoppedRestSave = QFuture<bool>();
    if (FRestSave)
        FRestSave->Written.waitForFinished();
}
