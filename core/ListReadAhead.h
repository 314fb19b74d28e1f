#pragma once
// Long list files named to be opened (an M3U or PLS of many thousand entries) are read, and folders
// walked, on a worker first, so that the window goes on answering, with the busy pointer, meanwhile;
// their entries are then added from what was read, in parts, one per turn of the event loop.
#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QPair>
#include <functional>

#include "playlist/FolderWalk.h"
#include "playlist/PlayListText.h"

namespace qv {

class TListReadAhead : public QObject {
public:
    // A list file up to this size is read where it is added.
    static constexpr qint64 kReadAtOnceBytes = 256 * 1024;
    struct TRead {
        QList<QPair<QString, PlayListText::TListLines>> Lists;  // by path
        QList<QPair<QString, FolderWalk::TWalked>> Folders;     // the files under each
    };
    using TDone = std::function<void(const TRead&)>;
    using TPart = std::function<bool()>;  // adds one part; true once all is in

    ~TListReadAhead() override;
    // The local M3U and PLS files among the paths that are long or not plain files.
    static QStringList LongLists(const QStringList& paths);
    // The local folders among the paths.
    static QStringList Folders(const QStringList& paths);
    // Reads the lists and walks the folders on a worker; `done` runs on this thread once they are read.
    void Start(const QStringList& lists, const QStringList& folders, TDone done);
    // Runs `part` once per turn of the event loop until it says all is in, then `added`.
    void AddInParts(TPart part, std::function<void()> added);
    // Runs the parts left now.
    void FinishParts();
    // The exit was asked for: no more parts from the event loop (each would delay the exit); the exit
    // takes the rest or finishes it.
    void HoldParts() { FHeld = true; }
    // Forgets the parts left (their rest was taken elsewhere); `added` does not run.
    void DropParts();
    // True from Start until `done` has run, and from AddInParts until `added` has.
    bool Pending() const { return FReading || FAddingParts; }

private:
    void Read();
    void AddPart();
    void PartsAdded();

    QFutureWatcher<TRead> FRead;
    TDone FDone;
    TPart FPart;
    std::function<void()> FAdded;
    bool FReading = false;
    bool FAddingParts = false;
    bool FHeld = false;
};

}  // namespace qv
