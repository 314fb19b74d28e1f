#pragma once
// The playlist: the one list of things to play, how entries are added, the playlist files it reads and
// writes, the shuffled order, sorting, bookmarks and display titles.
#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <atomic>
#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <random>

#include "foundation/LogBurst.h"
#include "foundation/PartBudget.h"
#include "playlist/FolderWalk.h"
#include "playlist/ListFileBytes.h"
#include "playlist/PlayEntry.h"
#include "playlist/PlayEntryList.h"
#include "playlist/PlayListHost.h"
#include "playlist/PlayListSettings.h"
#include "playlist/PlayListText.h"
#include "playlist/QvpFile.h"
#include "playlist/RestNames.h"
#include "playlist/stShuffle.h"

class TPlayList {
public:
    // host may be nullptr: a neutral host is used.
    explicit TPlayList(TPlayListHost* host = nullptr);
    ~TPlayList();
    TPlayList(const TPlayList&) = delete;
    TPlayList& operator=(const TPlayList&) = delete;

    TPlayListHost& Host() const { return *FHost; }
    // The program installs its own host once it is up; nullptr returns to the neutral one.
    void SetHost(TPlayListHost* host);

    E_ADDENTRY_ERRORS LastAddEntryError = AEE_NONE;
    int DPLOnAdd = -1;
    int Updating = 0;
    TPlayEntryList Entries;
    std::function<void()> OnChange;  // never called by the playlist itself
    bool Playfile_is_Busy = false;
    bool Play_by_mouse = false;
    // The station address most recently handed over by the M3U, PLS and station-file readers.
    QString rsGlobalFileName;
    // The shuffled play order; it exists exactly while shuffle is on (the shared isShuffleActivated).
    std::unique_ptr<sfShuffle> qvShuffle;

    // What the list, its grid and its windows act on: the source's values when the program gave one (so a
    // setting changed anywhere counts at once), else those ApplySettings gave last.
    const TPlayListSettings& Settings() const;
    // New values; the file types are read again on their next use.
    void ApplySettings(const TPlayListSettings& settings);
    void SetSettingsSource(std::function<TPlayListSettings()> source) { FSettingsSource = std::move(source); }
    int Count() const { return Entries.Count(); }
    bool IsUpdating() const { return FUpdateBeginStarted; }
    // A list file (qvp, M3U, PLS, ...) has been opened or added since the program started.
    bool ListFileOpened() const { return FListFileOpened; }
    int PlayPos2() const { return FPlayPos2; }

    // Play position and selection.
    int GetPlayPos();
    void SetPlayPos(int Pos);
    void ResetPlaying();
    TPlayEntry* GetPlayingEntry();
    TPlayEntry* GetSelectedEntry();
    bool IsSelectionValid();
    QString GetPlayingTitle();
    QString GetPlayingFileName();

    // The add primitive: index of the new (or already present) entry, or -1.
    int AddEntry(const QString& EntryFileName, bool UseMediaCache, const QString& Hash64K, bool CheckForType,
                 bool BDMV_As_Playfile, bool SkipDVDISO_Check, bool ChunkedNetworkPL, bool ProceedNetPLEntry,
                 const QString& PossibleNetworkEntryTitle);

    // Batches do not nest: a second begin does nothing, the first end closes the batch.
    void UpdateBegin();
    void UpdateEnd();

    void Clear();
    void InsertEntry(int Index, std::unique_ptr<TPlayEntry> AEntry);
    void DeleteEntry(int Index);
    // Moves the entry at curIndex to newIndex.
    void SwapEntries(int curIndex, int newIndex);
    // Changes an entry's path (keeps the path lookups in step).
    void SetEntryPath(TPlayEntry* AEntry, const QString& Path) { Entries.SetPath(AEntry, Path); }

    int EntryExists(const QString& PathFileName) const;
    bool EntryExists(const QString& PathFileName, bool) const { return EntryExists(PathFileName) != -1; }
    int GetEntryIndex(const QString& PathFileName, bool ConsiderShouldBePlaying);
    TPlayEntry* GetEntryByIndex(int Idx) const;
    TPlayEntry* GetEntryByHash(const QString& hash) const;

    qint64 GetTotalDuration() const;
    void UpdateDuration(TPlayEntry* Entry, qint64 NewDur);
    // The one road for a change made outside the list to what it keeps of an entry (its titles, bookmarks,
    // duration, hash, skipped mark): the list marks the change itself, when the entry's saved form changed.
    // Learned: a fact a play taught (the duration, the tags); it is saved like any change, but is not taken
    // for one the user made to a list still coming in.
    enum class TEntryEdit { ByUser, Learned };
    void EditEntry(TPlayEntry* e, const std::function<void(TPlayEntry&)>& edit,
                   TEntryEdit kind = TEntryEdit::ByUser);
    // Grows with every change a save would write: what the periodic save and the exit compare.
    quint64 Revision() const { return SaveRevision(); }
    // Called when the list's save on a worker should be looked at without waiting for its next turn: a
    // list coming in is written while it comes in, and a fact learned at an open makes that write stale.
    void SetSaveSoon(std::function<void()> saveSoon) { FSaveSoon = std::move(saveSoon); }
    // The open of a file has ended (opened, failed or given up): the write of a list coming in that the
    // open held back, or that the open made stale, is asked for at once, not at the next save's turn.
    void OpenEnded();

    // Adding media.
    int AddList(const QStringList* Files, int DPL, const QString& SLFilter, bool SkipDVDISO_Check);
    // The entry that the last path of the last AddList named (one it added, or one the list held already:
    // a list file's first), where it stands after the add's sort; -1 when that path named none. Unlike
    // AddList's result, never the playlist's last entry standing in for nothing.
    int LastAddNamed() const { return FLastAddNamed; }
    // The same for the first path of the last AddList.
    int FirstAddNamed() const { return FFirstAddNamed; }
    // While set, the entries a list file names that the playlist held already stay where they stand,
    // instead of gathering with the list's new entries in the list's order (also for a list that comes in
    // parts, whose add began meanwhile).
    void LetHeldRowsStay(bool on) { FHeldRowsStay = on; }
    int AddFile(const QString& FileName, const QString& hash64k, bool isForcedSearchForSimilarFiles,
                bool SkipDVDISO_Check);
    int AddFolder(const QString& Path, const QString& SLFilter);
    // The files AddFile takes from a file's folder, the file among them, in listing order: the names
    // "OnOpen.TypSearch" finds like it, sound files only while they are processed. Nothing when the
    // folder is not searched (a disc's own file, a sound file while sound files are not processed, an
    // address, or the search neither forced nor on at open).
    QStringList SimilarFolderFiles(const QString& FileName, bool isForcedSearchForSimilarFiles) const;
    void MoveTo(int itemIndex, E_PlaylistMoveDirection moveDirection);
    void MoveFilesRegardingDPL(int idx);
    int AddFolder_FirstIndex = -1;

    // File types.
    QV_FILETYPE GetFT(const QString& FileName, bool IgnorePrecise) const;
    bool IsAudioFile(const QString& FileName, bool IgnorePrecise, bool SpecialStream) const;
    bool IsVideoFile(const QString& FileName) const;
    bool IsSubtitle(const QString& FileName) const;
    bool IsPlaylistFile(const QString& FileName) const;
    QStringList GetMaskList(const QString& maskType) const;

    // The playlist's own format.
    int AddFromQVP(const QString& FileName);
    // Adds the list kept from the last run, read on a worker (ReadQvpFile) while the window went on, in
    // parts of `count` entries per call (the same read each time) so that the window answers between
    // them; true once the whole list is in. Its entries go before any added meanwhile, and its play mark
    // counts only when nothing was.
    bool AddKeptQVP(const QString& FileName, const TQvpRead& read, int count = INT_MAX);
    // Another copy of the program saved the file since this list last read or wrote it: the entries it
    // holds and this list does not are added at the end, so that a save over the file keeps them. The
    // number added.
    int AddEntriesSavedByOthers(const QString& FileName);
    // While a kept list comes in: true when the list holds nothing but the parts added so far, unchanged
    // since (before the first part: when it is empty), so that its file holds the list as the add would
    // end it.
    bool KeptListUntouched() const;
    // Forgets a kept list's add under way: the rest of it is not added.
    void DropKeptAdding() { FKeptAdding.reset(); }
    // Writes the list whole; a list that has not changed since it was last written to or read whole from
    // that file, which has not changed either, is left as it is.
    bool SaveToQVP(const QString& FileName, bool IgnoreEraseOnExit);
    // Writes a list that changed to its file on a worker, once it has stopped changing (call it now and
    // then); the file is replaced whole or not at all, and left as it is when it holds the list already.
    // The entries are copied a slice per call: true while slices are left, to be copied by the next
    // call on the next turn of the event loop. A save on this thread waits for a worker that writes the
    // list as it is, and stops one that writes an older list (its file stays as it was).
    bool SaveToQVPOnWorker(const QString& FileName);
    // The last call of SaveToQVPOnWorker found nothing to do, and nothing is on its way: the next call
    // would find the same until the list changes.
    bool SaveSettled() const;
    // Calls `changed` once, at the next change a save would write (one call waits at a time).
    void CallAtNextChange(std::function<void()> changed);
    // An add that has not begun: what it adds (list files, media files, addresses, folders), in order,
    // and whether it replaces the list.
    struct TListToCome {
        QStringList Paths;
        bool Replaces = false;
    };
    // At the exit, while a long list still comes in parts (or adds that have not begun wait): writes the
    // list as it stands and then the rest, straight from its lines (no entries made: adding a million of
    // them took seconds), and forgets the rest (it is in the file, not in the list). The lists of `coming`
    // are read here and written after it, each from its own file. The rest is written as the add would take
    // it, but for what the add would have to do itself: a name the list holds already is one entry where it
    // stands (with its own properties), and a list, a cue sheet or a subtitle the rest names is left out
    // (the add would read it, or hand it to the playing film). False, with nothing written, when there is
    // no rest or the usual save does something else (a list emptied at the exit, a read-only file).
    // keptFirst: a kept list's file that was not read yet: its own lines go first, as it holds them
    // (false, with nothing written, when it is not a plain file in UTF-8).
    bool SaveToQVPWithListRest(const QString& FileName, const QList<TListToCome>& coming = {},
                               const QString& keptFirst = {});
    // The same while the kept list is still added from `keptRead` (read from `keptFile`): its entries in
    // the list go first, in its order, then the rest of its file's lines as they stand (not added), then
    // what came in meanwhile and the rest of the lists coming in, as the whole add would have ordered
    // them. False, with nothing written and the list as it was, when the kept file changed since its read
    // or cannot be copied as it stands (it is to be added whole then), or the usual save does something
    // else.
    bool SaveToQVPWithKeptRest(const QString& FileName, const QList<TListToCome>& coming,
                               const QString& keptFile, const TQvpRead& keptRead);
    // Whether the kept list's add has begun (its first part is in).
    bool KeptAddBegun() const { return bool(FKeptAdding); }
    // Entries copied per call of SaveToQVPOnWorker at most; fewer when the call's time is spent.
    static constexpr int kSaveSlice = 4000;
    // The clock that times the parts of long work done here (tests give their own).
    void SetPartClock(qv::TPartBudget::TClock clock) { FPartClock = std::move(clock); }
    const qv::TPartBudget::TClock& PartClock() const { return FPartClock; }
    static QString PosToStr(qint64 Pos);
    qint64 StrToPos(const QString& Str) const;

    // Lines of list files read ahead on a worker: the next read of such a file (by its path) takes them
    // instead of reading it; dropped when no read came.
    void KeepReadLines(const QString& path, PlayListText::TListLines read);
    // The same for a qvp list, read and parsed ahead.
    void KeepReadQvp(const QString& path, TQvpRead read);
    // The extensions (with their dot, lower-case) of the list files read into entries.
    static bool IsReadableListExt(const QString& ext);
    void DropReadLines() {
        FReadAhead.clear();
        FQvpReadAhead.clear();
        FWalkedAhead.clear();
    }
    // A folder walked ahead on a worker: the next AddFolder of it without a filter takes its files instead
    // of walking it, and the add's disc check and search for its first media file read the walk too.
    void KeepWalkedFolder(const QString& folder, FolderWalk::TWalked walked);
    // Adds a folder walked ahead as AddFolder does, its first part now and the rest by AddListPart.
    int AddWalkedFolderInParts(const QString& folder);
    // A long M3U read ahead and added alone (as a command line names it) is added in parts: the first
    // part at once, so that its first entry can play, and the rest by AddListPart, one part a call, so
    // that the window answers in between. Another add takes the rest in first; a clear drops it.
    static constexpr int kLinesPerPart = 500;
    bool ListPartsPending() const { return FM3UAdding || FQvpAdding || FFolderAdding || FPathsAdding; }
    // While set, AddList of more than kLinesPerPart paths at the end (without sorting them) adds the first
    // part at once and the rest by AddListPart, as a long list does: the caller adds that rest.
    void LetPathsComeInParts(bool on) { FPathsInParts = on; }
    // Adds the next `count` lines of the list; true once it is all in (or nothing was pending).
    bool AddListPart(int count = kLinesPerPart);
    void FinishListParts() { AddListPart(INT_MAX); }
    // Runs an add made by the user (with what follows it) now, or through the queue the program gave,
    // which holds it while another list still comes in, so that it does not take the list's rest in at
    // once. Without a queue it runs now.
    // `paths`: what the add adds, for the queue to read long list files among them first.
    using TAddQueue = std::function<void(std::function<void()> add, const QStringList& paths)>;
    void AddWhenListIn(std::function<void()> add, const QStringList& paths = {});
    void SetAddQueue(TAddQueue queue) { FAddQueue = std::move(queue); }
    // How much of the list coming in is in, in percent.
    int ListPartsPercent() const;

    // Network M3U and PLS lists come in later: an add starts their download and they are read once it
    // has ended. The ticket of the latest list an add started for url that is still on its way; -1 when
    // none is.
    int NetworkListOnItsWay(const QString& url) const;
    // done(first) runs once, on this thread, when that list gave its first entry (the lists it names
    // count as its own), or with -1 when it and they ended without one (a failed download, a web page, a
    // list naming nothing that could be added). A ticket no longer on its way is not waited for.
    void WhenNetworkListIn(int ticket, std::function<void(int first)> done);
    // A mark taken before an add, for NetworkListSince: how many network lists were asked for so far.
    int NetworkListsAsked() const { return FDownloadSeq; }
    // The ticket of the first list an add started since mark that is still on its way (a list named by
    // a downloaded list is no add's own); -1 when none is.
    int NetworkListSince(int mark) const;
    QString NetworkListAddress(int ticket) const { return FNetDownloads.value(ticket).Url; }

    // Other formats.
    int AddFromM3U(const QString& FileName, bool FromPlaylist, const QString& PossibleNetworkEntryTitle);
    int AddFromPLS(const QString& FileName);
    int AddFromCUE(const QString& FileName);
    // The station and ASX readers: the entry of the first address they name (added, or held already),
    // -1 when none.
    int AddFromASX(const QString& FileName);
    int AddFromQVU(const QString& FileName);
    int AddFromQVPL(const QString& FileName);
    bool SaveToM3U(const QString& FileName);
    static void FixUnsupportedLinks(QString& Link);

    // Shuffle.
    void Shuffle();
    void VisualShuffle();
    int GetRandomPlayPos(int EntriesCount, bool NextOrPrev, bool ClearHistory);
    // Seeds the generator of VisualShuffle and of new shuffle orders (0: from the clock).
    void SetRandomSeed(unsigned seed);

    // Sorting, reversing and selection commands.
    void SortByTitle();
    void SortByFileName();
    void SortByFullPath();
    void Reverse();
    void SetSkippedSelected();
    void SearchFilesSelected();

    // Bookmarks.
    void DeleteBookMark(int EIndex, int BIndex);
    void RefreshBookmarksData();
    void SetCurrentBookmark();
    int GetBookmarkIndexByPos(qint64 Pos);

    // Display title of an entry (or of the playing entry when CustomEnt is nullptr).
    QString FormatTags(bool ForCaption, const QString& SuggestedArtist, const QString& SuggestedTitle,
                       TPlayEntry* CustomEnt);

private:
    void LogLine(const QString& line) const { FHost->Log(line); }
    // Every change a save would write passes here (or through the entries' own revision).
    void MarkChanged() { Entries.Touch(); }
    // A fact a play taught changed an entry: saved on a worker while the film plays.
    void FactLearned();
    // A line said once per entry: the first few of a kind in a run of entries, the rest counted (the count
    // is said when the run ends); how many of its kind came in the run, this one included.
    qint64 LogEntryLine(const QString& kind, const QString& line);
    void EndEntryLines();
    bool ChecksEnabled() const;
    bool SearchesFolderOf(const QString& FileName, bool isForcedSearchForSimilarFiles) const;
    // Whether the folder search of the mode "OnOpen.TypSearch" takes the name with the reference name.
    bool TakesSimilarName(const QString& name, const QString& reference) const;
    // What AddEntry makes of a local path checked for its type (as the list readers add their lines),
    // decided without adding it and leaving doublets aside: a new entry, nothing, or something else (a
    // subtitle, a list to read). Safe on any thread.
    enum class TLocalAdd { Entry, Refused, Other };
    static TLocalAdd LocalAddOf(const QString& path, bool checks, bool extPrecise,
                                const QList<TFileTypeDef>* types);
    static bool IsFileTyped(QV_FILETYPE t);
    int DispatchPlaylistFile(const QString& name, const QString& extLower);
    // Moves the entries appended since countBefore to target.. (in order); returns how many moved.
    int PlaceAppended(int countBefore, int target);
    int PlaceJustAdded(int idx);
    // The extension's text as an earlier entry holds it: a long list's entries share a few extensions'
    // texts instead of each holding one of its own.
    QString SharedFileFormat(const QString& ext);
    QSet<QString> FFileFormats;
    // The entries a list just read names (FListOrder) stand together in the list's order, from where the
    // first of them stands: an entry the playlist held already (the one playing) takes its place among
    // them instead of staying apart.
    // atFront: from the top of the list instead.
    // Returns how many of them the list holds (they stand together from there on).
    int KeepListOrder(bool atFront = false);
    bool InListOrder(const QList<TPlayEntry*>& named) const;
    QList<TPlayEntry*> FListOrder;
    int MoveLastTo(E_PlaylistMoveDirection moveDirection);
    // Title from the line before an entry line: the text after the first comma of a "#" line.
    static bool TitleFromPreviousLine(const QString& prevLine, QString& title);
    bool BeginRead(const QString& path);
    void EndRead();
    // keptByteLines: see PlayListText::ReadTextLines.
    // readAhead: set when the lines were read ahead (KeepReadLines).
    bool LoadListLines(const QString& path, QStringList& lines, QStringList* keptByteLines = nullptr,
                       bool* readAhead = nullptr);
    // Fetches a network list through the host and reads it when it has arrived; the index the reader gave
    // when the download ended at once, else -1.
    int StartNetworkList(const QString& url, const QString& title, bool pls);
    struct TNetListRead {
        QString Url, Dest, Title;
        bool Pls = false;
        int Dpl = -1, Depth = 0, Ticket = -1;
    };
    int FinishNetworkList(const TNetListRead& read, bool ok, bool later);
    void NetworkListEnded(int root, int first);
    int ReadM3U(const QString& FileName, const QString& readPath, bool fromUrl,
                const QString& PossibleNetworkEntryTitle);
    int ReadPLS(const QString& FileName, const QString& readPath, bool fromUrl);
    // An M3U being added: where it stands and what it found so far.
    struct TM3UAdding {
        QString FileName, Base, LastSheet;
        QStringList Lines, KeptByteLines;
        qsizetype Next = 0;
        bool FromUrl = false;
        int Result = -1, Adds = 0, Chunks = 0;
        QList<TPlayEntry*> Named;  // the list's entries in its order
        bool HeldAlready = false;
        bool HeldRowsStay = false;  // see LetHeldRowsStay
    };
    void AddM3ULines(TM3UAdding& a, qsizetype count);
    // What lines of the rest of a list coming in would add, made at the exit: the file's bytes, and the
    // names written with where their lines stand in the bytes (a name met again is cut out).
    struct TRestName {
        size_t Key = 0;
        QString Path;
        qsizetype From = 0, To = 0;
    };
    struct TRestPart {
        QByteArray Bytes;
        QList<TRestName> Names;
        qsizetype Written = 0;
        qsizetype LeftOut = 0;    // lists, sheets and subtitles named
        qsizetype LinesRead = 0;  // lines whose name had to be read as text (not taken as it stands)
    };
    // Where a rest comes from: an M3U's lines or a qvp's items (the list's own, a worker's copy, or a
    // file read at the exit), from the line or item `From` on.
    // Or a qvp's own lines copied as its file holds them (no item read).
    struct TRestSource {
        const TM3UAdding* M3U = nullptr;
        const QList<TQvpItem>* Items = nullptr;
        qsizetype From = 0;
        std::shared_ptr<TListFileBytes> Bytes = {};
        qsizetype Size() const { return M3U ? M3U->Lines.size() : Items ? Items->size() : 0; }
    };
    // The lines of a qvp from its entry `from` on, for the saved file in `base`, when they can be copied
    // as its file holds them: a file in UTF-8 with its mark that has not changed since `read` (when
    // given) was read from it. Nothing otherwise: the items are written instead.
    // leaveOutHeld: a name the list holds already is left out with its lines.
    // keepMark: the copied lines keep their play mark. copied: set, the names of the entries copied are noted
    // there.
    std::shared_ptr<TListFileBytes> QvpRestBytes(
        const QString& file, qsizetype from, const QString& base, const TQvpRead* read, bool leaveOutHeld,
        bool keepMark = false, std::shared_ptr<TListFileBytes::THeldNames> copied = {}) const;
    // A kept list's own lines, copied into the exit's save after the list's first `EntriesBefore` entries.
    struct TKeptLines {
        std::shared_ptr<TListFileBytes> Bytes;  // none: no kept list's lines
        int EntriesBefore = 0;
        // The entry whose mark is written (-1: none, the kept lines hold it); unset: the list's own mark.
        std::optional<int> Marked;
        std::shared_ptr<TListFileBytes::THeldNames> Copied;  // their names: left out of what follows
    };
    bool SaveWithRests(const QString& name, const QList<TListToCome>& coming, qsizetype replacing,
                       const TKeptLines& keptLines);
    // The last list to come that replaces the list; -1 when none does.
    static qsizetype ReplacingListToCome(const QList<TListToCome>& coming);
    // The rest written at the exit: its lines are made into the file's bytes on workers, a part each
    // (nothing of the list changes meanwhile); the parts after the one being written are made meanwhile.
    struct TM3URest {
        int Source = 0;         // the source being queued
        qsizetype Queued = 0;   // its lines up to here are made or being made
        qsizetype Written = 0;  // entries written
        qsizetype LeftOut = 0;
        qsizetype LinesRead = 0;  // lines of sources of own lines that had to be read as text
        bool Checks = false, FindDoublets = false, ExtPrecise = false;
        const QList<TFileTypeDef>* Types = nullptr;
        QString Base;      // the saved file's folder
        TRestNames Named;  // the names written so far, in the parts' lists of names below
        QList<QList<TRestName>> NamesOfParts;
        QList<QFuture<TRestPart>> Parts;  // queued or being made, in the file's order
        QList<TRestSource> Sources;
        const TPlayList* Owner = nullptr;  // of qvp items: they are made by the list itself
        // Whether the list holds a path already (its key from `Key`).
        TPlayEntryList::TPathKey Key = nullptr;
        std::function<bool(QStringView path, size_t key)> Held;
    };
    TM3URest M3URestStart(const QString& base) const;
    // The file's lines of the entries from `queued` on, a wave of parts made on workers (none once all are
    // queued); `queued` moves past them.
    // count: the entries written, the first of the list.
    QFuture<QByteArray> StartEntriesWave(int& queued, int marked, const QString& base, int count) const;
    // Lines [from, to) of the rest. Safe on any thread while the rest's source does not change.
    static TRestPart M3URestPart(const TM3URest& rest, const TM3UAdding& lines, qsizetype from, qsizetype to);
    // Whether the add would make an entry of a path of the rest (true: it is written). A name the list
    // holds already is not written; a list, a sheet or a subtitle is counted as left out. A name written
    // is noted for doublets with the bytes from `from` to the part's end.
    // key: the path's, from the rest's `Key`.
    static bool RestTakes(const TM3URest& rest, const QString& path, size_t key, TRestPart& part);
    static void NoteRestName(const TM3URest& rest, const QString& path, size_t key, qsizetype from,
                             TRestPart& part);
    // The next part of the rest from `part` (made); a name written before in the rest is cut out.
    static void TakeRestPart(QByteArray& out, TM3URest& rest, TRestPart& part);
    // Appends a part made on a worker to `out`, taking its bytes where `out` is empty.
    static void TakeBytes(QByteArray& out, QByteArray& made);
    // Keeps twice as many parts queued as the workers can make at once: a worker that ends its part takes
    // the next at once, while the writer waits only for the part it writes next.
    static void QueueRestParts(TM3URest& rest);
    static void CancelRestParts(TM3URest& rest);
    // Appends the next part of the rest: More while lines are left, Last once none is.
    enum class TRestStep { More, Last };
    // Copies the next part of the rest's source of own lines (the one being written, once the parts
    // before it are); More while it has more.
    static TRestStep CopyRestBytes(QByteArray& out, TM3URest& rest);
    static TRestStep AppendRestPart(QByteArray& out, TM3URest& rest);
    // The sources of the adds to come, read now from their files (kept alive in `read`).
    struct TComingRead {
        QList<std::shared_ptr<TM3UAdding>> Lines;
        QList<std::shared_ptr<QList<TQvpItem>>> Items;
    };
    // leaveOutHeld: the list as it stands is saved before them (no add replaces it).
    QList<TRestSource> ReadComing(const QList<TListToCome>& coming, TComingRead& read, qsizetype& leftOut,
                                  const QString& base, bool leaveOutHeld);
    // The sources of a list to come that a read ahead had read (KeepReadLines, KeepReadQvp), also one the
    // exit gave up: what it read, as it read it, then the rest of the file it opened, from where it
    // stopped. False when there is none or it cannot go on so: the list is read from its file then.
    bool ComingFromReadAhead(const QString& path, const QString& base, bool leaveOutHeld, TComingRead& read,
                             QList<TRestSource>& sources);
    bool ComingM3UFromReadAhead(const QString& path, TComingRead& read, QList<TRestSource>& sources);
    bool ComingQvpFromReadAhead(const QString& path, const QString& base, bool leaveOutHeld,
                                TComingRead& read, QList<TRestSource>& sources);
    // An M3U's lines in parts as sources, each part beginning with the line before it (`before`, for the
    // first: the title of its first entry); the parts are taken over. slotted: each part begins with an
    // empty line in that line's place.
    static void AppendM3UParts(const QString& path, QList<QStringList>& parts, std::optional<QString> before,
                               bool slotted, TComingRead& read, QList<TRestSource>& sources);
    // The list with the rest of an M3U still coming in, written on a worker as the exit would write it
    // (the entries copied when it began, then the rest from the lines). It stays current while only the
    // parts of that rest are added and the play mark stays where it was; any other change makes it stale.
    // The entries held when it began are copied a slice per call first (the parts added meanwhile go after
    // them and come from the rest's lines, from `RestFrom` on).
    struct TRestSave {
        QString File;  // absolute
        quint64 Revision = 0;
        int Marked = -1;
        QList<TQvpSaved> Copies;
        qsizetype Entries = 0, RestFrom = 0;
        std::shared_ptr<std::atomic_bool> Stop;
        QFuture<bool> Written;  // true once the file holds it whole
    };
    std::unique_ptr<TRestSave> FRestSave;
    // Begins the rest's save, or copies its next slice, or hands it to a worker: true while slices are left.
    bool RestSaveStep(const QString& name, const QString& base);
    bool RestSaveCurrent(const QString& file);
    // Whether the rest's save holds the entries and the play mark as they are now.
    bool RestSaveMatchesList();
    bool FRestSaveHeldByOpen = false;  // refused while a file was being opened
    // Whether the file holds the list as it is, written by the rest's save; waits for that save when it
    // is current and still writing, and stops a stale one (its file stays as it was).
    bool RestSaveHolds(const QString& file);
    void StopRestSave();
    void RestartStaleRestSave();
    void DropRestOnWorker();
    // Waits for the rest's save and for one it replaced that was told to stop.
    void WaitForRestSaves();
    QFuture<bool> FStoppedRestSave;
    static QString QvpSaveName(const QString& FileName);
    static bool ReadOnlyFile(const QString& name);
    std::unique_ptr<TM3UAdding> FM3UAdding;
    // A folder walked ahead being added.
    struct TFolderAdding {
        QStringList Files;
        qsizetype Next = 0;
        int First = -1;
        QString Filter, TopFolder;  // a filter (folded) for the files right in TopFolder
    };
    // Only a folder walked ahead (as a command line's is) may come in parts: the core adds the rest.
    int AddWalkedFolder(TFolderAdding a, bool mayComeInParts);
    // filtered: by the extensions in filter (folded), else the media and list types.
    bool TakesFolderFile(const QString& path, bool filtered, const QString& filter) const;
    // Adds one file of a folder; first: the index of the folder's first entry, set once.
    void AddFolderFile(const QString& path, int& first);
    void AddFolderFiles(TFolderAdding& a, qsizetype count);
    std::unique_ptr<TFolderAdding> FFolderAdding;
    struct TWalkedAhead {
        QString Folder;  // as it was walked: the files' paths begin with it
        FolderWalk::TWalked Walked;
        bool Taken = false;  // its files are taken once
    };
    QHash<QString, TWalkedAhead> FWalkedAhead;  // by absolute path
    TWalkedAhead* WalkedAhead(const QString& folder);
    FolderWalk::TDiscFile DiscFileOf(const QString& folder);
    bool FListInParts = false;   // AddList adds one list alone: it may come in parts
    bool FPathsInParts = false;  // see LetPathsComeInParts
    // How AddList adds each of its paths.
    struct TListItemAdd {
        bool Alone = false;  // one path at the end: a file brings its folder's similar files
        bool SkipDVDISO_Check = false;
        QString Filter, FoldedFilter;  // FoldedFilter: set when the filter leaves files out
    };
    // Adds one path of AddList; the entry it gave (or -1), nothing when it was left out.
    std::optional<int> AddListItem(const QString& item, const TListItemAdd& how);
    bool FAddListUsedAddFile = false;  // the last AddList added its one file with AddFile
    // A long run of paths added in parts: what is left from Next on.
    struct TPathsAdding {
        QStringList Paths;
        qsizetype Next = 0;
        TListItemAdd How;
    };
    void AddPathsPart(TPathsAdding& a, qsizetype count);
    std::unique_ptr<TPathsAdding> FPathsAdding;
    int FLastAddNamed = -1;   // see LastAddNamed
    int FFirstAddNamed = -1;  // see FirstAddNamed
    bool FHeldRowsStay = false;
    void ApplyQvpProperty(TPlayEntry* e, const QString& line) const;
    void LogReadFailure(PlayListText::ReadResult result);
    // A qvp list being added: where it stands and what it found so far.
    struct TQvpAdding {
        qsizetype Next = 0;
        bool WasEmpty = false;
        bool Meanwhile = false;  // the list changed between two parts
        quint64 Revision = 0;
        QString PlayPath, LastAdded;
        bool FirstPath = true;
        QList<TPlayEntry*> Named;  // the list's entries in its order
        bool HeldAlready = false;
        bool HeldRowsStay = false;  // see LetHeldRowsStay
        int CurrentIdx = -1;
        // The fingerprint's steps over the entries as each was added (what the file holds of it).
        size_t Fingerprint = kQvpFingerprintStart;
    };
    int AddQvpItems(const TQvpRead& read);
    // A long qvp read ahead and added alone comes in parts, as a long M3U does: the file's items and where
    // the add stands.
    struct TQvpFileAdding {
        QString FileName;
        TQvpRead Read;
        TQvpAdding A;
    };
    std::unique_ptr<TQvpFileAdding> FQvpAdding;
    QHash<QString, TQvpRead> FQvpReadAhead;  // by absolute path, taken once
    // The read ahead of the file, when there is one (taken).
    std::optional<TQvpRead> TakeQvpReadAhead(const QString& path);
    // Adds the first part now; the index of the entry to play.
    int StartQvpParts(const QString& fileName, TQvpRead read);
    // Adds the next `count` items; true once all are in.
    bool AddQvpPart(int count);
    // Items [from, to) of the rest at the exit, as M3URestPart does for lines. Safe on any thread while the
    // rest's source does not change.
    TRestPart QvpRestPart(const TM3URest& rest, const QList<TQvpItem>& items, qsizetype from,
                          qsizetype to) const;
    // The rest of the list coming in at the exit: how far it is in, and how long it is.
    qsizetype RestNext() const;
    qsizetype RestSize() const;
    // Room in the tables for every item of the read, taken before the first is added.
    void ReserveForItems(const TQvpRead& read, TQvpAdding& a);
    void AddQvpItem(const TQvpItem& item, TQvpAdding& a);
    // Takes the list's play mark (unless keepChoice) and tells that the list changed; the marked index.
    int TakeQvpMark(const TQvpAdding& a, bool keepChoice);
    std::unique_ptr<TQvpAdding> FKeptAdding;
    // What a save of the entries as they are writes (QvpFileBytes) a part at a time, without copying them.
    std::function<TSavePart(QByteArray&)> QvpParts(int marked, const QString& base) const;
    // The fingerprint of a save of the entries as they are (QvpFingerprint), without copying them.
    quint64 EntriesFingerprint(int marked) const;
    int QvpMark();
    // The file as it was when the list was last written to it or read whole from it.
    struct TKeptFile {
        QString File;
        quint64 Fingerprint = 0;
        std::optional<qv::TFileStamp> Stamp;
    };
    static TKeptFile KeptFileOf(const QString& file, quint64 fingerprint);
    // Whether the file is still as `kept` says and holds entries of that fingerprint (any thread).
    static bool Holds(const TKeptFile& kept, const QString& file, quint64 fingerprint);
    bool HoldsKept(const QString& file, quint64 fingerprint) const { return Holds(FKept, file, fingerprint); }
    // Takes the result of the worker's save (waiting for it when asked).
    void CollectWorkerSave(bool wait);
    TKeptFile FKept;
    // A save on a worker: the copies made so far, then what the worker did with them.
    struct TSaveCopy {
        QString File;
        quint64 Revision = 0;
        int Marked = -1;
        QList<TQvpSaved> Copies;
    };
    struct TWorkerSaved {
        bool Ok = false;
        bool Stopped = false;  // told to stop before it wrote: the file is as it was
        quint64 Fingerprint = 0;
    };
    std::unique_ptr<TSaveCopy> FSaveCopy;
    qv::TPartBudget::TClock FPartClock = qv::TPartBudget::MonotonicNs;
    QFuture<TWorkerSaved> FWorkerSave;
    quint64 FWorkerRevision = 0;  // the list's revision the worker writes
    std::shared_ptr<std::atomic_bool> FWorkerStop;
    QString FWorkerSaving;
    quint64 FSeenRevision = 0, FSavedRevision = 0;
    // The revision at which SaveToQVPOnWorker last found nothing to do (none yet: no revision is).
    std::optional<quint64> FSettledRevision;
    std::function<void()> FAtNextChange;
    // A change a save would write came: the call waiting for it is made.
    void ChangedSinceSave();
    quint64 FFactChanges = 0;
    // Grows with every change a save would write: the entries' revision and their facts.
    quint64 SaveRevision() const { return Entries.Revision() + FFactChanges; }
    int AddM3UPath(const QString& path, const QString& prevLine, const QString& entryTitle);
    void ReadCueTrack(const QStringList& lines, int trackLine, const QString& sheetPerformer,
                      TPlayEntry* current);
    void SortBy(int (*compare)(const TPlayEntry*, const TPlayEntry*));
    // The index of the entry marked as playing, found again when entries moved; -1 when none is.
    int MarkedIndex();

    std::unique_ptr<TPlayListHost> FOwnHost;
    TPlayListHost* FHost = nullptr;
    bool FUpdateBeginStarted = false;
    bool FListFileOpened = false;
    int FPlayPos2 = -1;
    // False while no entry is marked as playing (PlayingNow is set only by SetPlayPos and InsertEntry).
    bool FPlayingMarked = false;
    // An entry inserted with its mark may have joined a marked one: the next SetPlayPos clears every mark.
    bool FMarksBesideThePlaying = false;
    // Entries placed by MoveFilesRegardingDPL in the current batch: later ones go after earlier ones.
    int FPlaceCount = 0;
    // While AddList runs it places the entries of every item itself.
    bool FAddListPlacing = false;
    // Playlist files being read (nested reads), to refuse a file that includes itself.
    QStringList FReading;
    QHash<QString, PlayListText::TListLines> FReadAhead;  // by absolute path, taken once
    TLogBurst FEntryLines;
    std::mt19937 FRandom;
    // Lets a download that ends after the playlist is gone see that.
    std::shared_ptr<int> FAlive = std::make_shared<int>(0);
    static constexpr int kPendingList = -2;
    mutable TPlayListSettings FSettings;
    std::function<TPlayListSettings()> FSettingsSource;
    TAddQueue FAddQueue;
    std::function<void()> FSaveSoon;
    // Settings read once for a run of adds (a long list's part): nothing changes them meanwhile, and
    // reading them from the source costs a copy of every text setting.
    mutable int FSettingsHeld = 0;
    class TSettingsHold {
    public:
        explicit TSettingsHold(const TPlayList& list) : FList(list) {
            list.Settings();
            ++list.FSettingsHeld;
        }
        ~TSettingsHold() { --FList.FSettingsHeld; }
        TSettingsHold(const TSettingsHold&) = delete;
        TSettingsHold& operator=(const TSettingsHold&) = delete;

    private:
        const TPlayList& FList;
    };
    static constexpr int kMaxNetworkListDepth = 4;
    int FNetDepth = 0;  // nesting of network lists while one is read
    int FDownloadSeq = 0;
    // Network lists on their way by ticket, each with the ticket of the list the user added (its root).
    struct TNetDownload {
        QString Url;
        int Root = -1;
    };
    QHash<int, TNetDownload> FNetDownloads;
    QHash<int, std::function<void(int)>> FNetListWaits;  // by root
    int FNetRoot = -1;                                   // the root of the downloaded list being read
    unsigned FSeed = 0;
};
