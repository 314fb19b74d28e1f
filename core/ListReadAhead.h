#pragma once
// Long list files named to be opened (a list of many thousand entries, in any of the formats read) are
// read, and folders walked, on a worker first, so that the window goes on answering, with the busy pointer
// and the read's progress, meanwhile; their entries are then added from what was read, in parts, one per
// turn of the event loop.
#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QPair>
#include <functional>

#include <atomic>
#include <memory>
#include <optional>

#include "foundation/PartBudget.h"
#include "playlist/FolderWalk.h"
#include "playlist/PlayListText.h"
#include "playlist/QvpFile.h"

namespace qv {

class TListReadAhead : public QObject {
public:
    // A list file up to this size is read where it is added.
    static constexpr qint64 kReadAtOnceBytes = 256 * 1024;
    // The paths of a command line sorted out: those that are there in their order, and those that are not.
    struct TSorted {
        QStringList Paths, Missing;
    };
    struct TRead {
        QList<QPair<QString, PlayListText::TListLines>> Lists;  // by path
        QList<QPair<QString, TQvpRead>> ItemLists;              // qvp and ASX lists, read into items
        QList<QPair<QString, FolderWalk::TWalked>> Folders;     // the files under each
        std::shared_ptr<const TSorted> Sorted;                  // set by StartSorting
    };
    // Gives the lists read to the playlist, for the adds that follow to take.
    template <typename List>
    static void KeepRead(const TRead& read, List& list) {
        for (const auto& [path, lines] : read.Lists)
            list.KeepReadLines(path, lines);
        for (const auto& [path, items] : read.ItemLists)
            list.KeepReadQvp(path, items);
        for (const auto& [folder, files] : read.Folders)
            list.KeepWalkedFolder(folder, files);
    }
    using TDone = std::function<void(const TRead&)>;
    using TPart = std::function<bool()>;  // adds one part; true once all is in

    // progress: how much of the lists has been read, in percent, each time it grows.
    explicit TListReadAhead(std::function<void(int percent)> progress = {});
    ~TListReadAhead() override;
    // The local list files among the paths that are long or not plain files.
    static QStringList LongLists(const QStringList& paths);
    // The local folders among the paths.
    static QStringList Folders(const QStringList& paths);
    // Reads the lists and walks the folders on a worker; `done` runs on this thread once they are read.
    void Start(const QStringList& lists, const QStringList& folders, TDone done);
    // The same for the lists and folders among the paths `sort` gives, which runs on the worker first:
    // a long command line's paths are looked at there, thousands of them.
    void StartSorting(std::function<TSorted()> sort, TDone done);
    // Runs `part` once per turn of the event loop until it says all is in, then `added`. A part that finds
    // the thread was held long since the last one ended (the window repainted whole at a film's start, say)
    // lets the event loop take a turn first: run at once, in the same pass over the events that came
    // meanwhile, it would make one hold of the two.
    void AddInParts(TPart part, std::function<void()> added);
    // The clock the parts' spacing is read on (tests).
    void SetClock(TPartBudget::TClock clock) { FClock = std::move(clock); }
    // Runs the parts left now.
    void FinishParts();
    // The exit was asked for: a read still running is given up (the lists it reads are not added, and it
    // stays pending), and no more parts come from the event loop (each would delay the exit); the exit
    // takes the rest or finishes it.
    void HoldParts();
    // The read HoldParts gave up, once it has stopped (waited for): what it read of each list (kept
    // where it stopped, PlayListText::TStoppedRead), for the exit to go on from there. Nothing when no
    // read was given up; taken once.
    std::optional<TRead> TakeGivenUpRead();
    // Forgets the parts left (their rest was taken elsewhere); `added` does not run.
    void DropParts();
    // True from Start until `done` has run, and from AddInParts until `added` has.
    bool Pending() const { return FReading || FAddingParts; }

private:
    void Begin(TDone done);
    // Tells the percent of the lists' bytes read on this thread, as long as this object lives.
    std::function<void(qint64 read, qint64 total)> Reporter();
    static void ReadAll(TRead& read, const QStringList& lists, const QStringList& folders,
                        const std::function<void(qint64 read, qint64 total)>& report,
                        const std::atomic_bool* stop);
    void Read();
    void AddPart();
    void PartsAdded();
    void ShowProgress(int percent);

    std::function<void(int percent)> FProgress;
    int FPercentShown = -1;
    // Told to the worker: it outlives this object when the exit does not wait for it.
    std::shared_ptr<std::atomic_bool> FStop = std::make_shared<std::atomic_bool>(false);
    // Its progress, posted from the worker, finds this object only while this lives.
    std::shared_ptr<int> FAlive = std::make_shared<int>(0);
    QFutureWatcher<TRead> FRead;
    TDone FDone;
    TPart FPart;
    std::function<void()> FAdded;
    TPartBudget::TClock FClock = TPartBudget::MonotonicNs;
    qint64 FLastPartEndNs = 0;
    bool FTurnGiven = false;  // the event loop had its turn since the last part's end
    bool FReading = false;
    bool FAddingParts = false;
    bool FHeld = false;
};

}  // namespace qv
