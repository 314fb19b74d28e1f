#pragma once
// The playlist kept from one run to the next. A long one is read on a worker at the start and its
// entries are added in parts, so that the window is shown and answers meanwhile (with the busy pointer)
// and its rows come when the file is read; while the program runs, a list that changed is written back
// on a worker, so that the exit seldom has anything left to write.
#include <QFutureWatcher>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>

#include "playlist/QvpFile.h"

namespace qv {

class TListRole;

class TKeptPlayList : public QObject {
public:
    // A file up to this size is read at once: the window shows the list whole from its first picture.
    static constexpr qint64 kReadAtOnceBytes = 256 * 1024;
    // Entries are added a few at a time (a call of `add`), a part's worth per turn of the event loop.
    static constexpr int kEntriesPerCall = 50;
    // The items added are freed so many at a time (some megabytes): the room of a long run of them is
    // taken whole by the entries that follow, where the room of a few left small pieces between them.
    static constexpr qsizetype kItemsPerRelease = 8192;
    // The pages of the items freed go back to the system every so many items (some megabytes).
    static constexpr qsizetype kItemsPerTrim = 50000;

    // add: adds `count` more entries of the read (all when count is INT_MAX), true once all are in. The
    // items of the entries added are not read again: their texts are freed as the list comes in.
    using TAdd = std::function<bool(const QString& file, const TQvpRead& read, int count)>;
    // added: the list is in (or could not be read: see its result).
    using TAdded = std::function<void(const QString& file, PlayListText::ReadResult result)>;
    // progress: how much of the file has been read, in percent, each time it grows.
    using TProgress = std::function<void(int percent)>;
    TKeptPlayList(TListRole& list, TAdd add, TAdded added, TProgress progress = {});
    ~TKeptPlayList() override;
    // How a file is read on the worker (tests give their own); ReadQvpFile unless set.
    using TReader = std::function<TQvpRead(const QString& file, const PlayListText::TReadControl& control)>;
    void SetReader(TReader reader) { FReader = std::move(reader); }

    // Reads the file now and adds all it holds.
    void ReadAtOnce(const QString& file);
    // Reads the file on a worker and adds it in parts on this thread when the read ends.
    void ReadOnWorker(const QString& file);
    // True from the read's start until the whole list is in.
    bool Pending() const { return FPending; }
    // Waits for a read that still runs and adds the rest of the list now.
    void Finish();
    // The exit was asked for: no more parts are added from the event loop (each would delay the exit); the
    // list stays pending for the exit to take.
    void HoldParts() { FHeld = true; }
    // At the exit the program never waits for a read: a list still being read is given up, its file left as
    // it is (false: nothing to save); the worker ends on its own, what it read freed there. A list read and
    // still being added that the user left alone
    // (`untouched` says so), from a file that has not changed since its read began and whose every line was
    // taken, is left as it is too: the rest is not added and the file holds the list already. Otherwise as
    // Finish (true: the list is to be saved).
    // saveRest, when given, is tried before the rest would be added: true when it saved the list with the
    // rest of the read not added (its file and items given); false is returned then too, as nothing is
    // left to save.
    using TSaveRest = std::function<bool(const QString& file, const TQvpRead& read)>;
    bool FinishForExit(const std::function<bool()>& untouched, const TSaveRest& saveRest = {});

    // From now on a list that changed is written on a worker to the file `file` names, checked every
    // `periodMs` (not while a list is read).
    void KeepSaving(std::function<QString()> file, int periodMs = 1000);
    // The checks sleep once `settled` says the list's save has nothing to do until the list changes, and
    // `atNextChange` is handed the call that wakes them at the list's next change: an idle program does
    // not look at its list every period.
    struct TSaveSleep {
        std::function<bool()> Settled;
        std::function<void(std::function<void()> wake)> AtNextChange;
    };
    void SleepWhenSettled(TSaveSleep sleep) { FSleep = std::move(sleep); }
    // Whether the checks run (they sleep while the list's save is settled).
    bool SaveChecksRun() const { return FSaveTimer.isActive(); }
    void StopSaving();
    // A list that has just come in whole is written now, not after the next quiet period.
    void SaveSoon();

private:
    void Read();
    void AddPart();
    void Added();
    void TakeRead();
    // Frees the texts of the read's next `count` items, which are in the list now.
    void ReleaseAdded(qsizetype count);
    void DropList();
    void SaveStep();
    void SleepUntilChange();
    void StopRead();
    void ShowProgress(int percent);

    TListRole& FListRole;
    TAdd FAdd;
    TAdded FAdded;
    TProgress FProgress;
    int FPercentShown = -1;
    QFutureWatcher<TQvpRead> FRead;
    TReader FReader;
    TQvpRead FList;
    qsizetype FAddedItems = 0;  // items of FList whose entries are in the list (at most)
    qsizetype FReleased = 0;    // items of FList whose texts are freed
    QString FFile;
    // The file's size and time when its read began (-1: not a plain file).
    // The exit wants no more of the read. Shared with the worker, which may outlive this object: a read
    // given up is not waited for.
    std::shared_ptr<std::atomic_bool> FStopRead = std::make_shared<std::atomic_bool>(false);
    // Its progress, posted from the worker, finds this object only while this lives.
    std::shared_ptr<int> FAlive = std::make_shared<int>(0);
    bool FPending = false;
    bool FAdding = false;  // the read has ended, its entries are being added
    bool FHeld = false;
    QTimer FSaveTimer;
    std::function<QString()> FSaveFile;
    TSaveSleep FSleep;
    bool FSaving = false;  // from KeepSaving to StopSaving
};

}  // namespace qv
