// Settings remembered per media file across runs, kept in "ms.xml" under the file's content hash, so a
// file keeps them when it is renamed or moved.
#pragma once

#include <QFuture>
#include <QHash>
#include <QSet>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "foundation/MediaStoreSplice.h"
#include "foundation/XML.h"

class TMediaRecordScan;

// What the hash needs of a play entry.
class TMediaHashEntry {
public:
    virtual ~TMediaHashEntry() = default;
    virtual QString FileName() const = 0;
    virtual QString Hash64k() const = 0;
    virtual void SetHash64k(const QString& hash) = 0;
    virtual bool IsBroken() const = 0;
};

// The snapshot values the store uses.
struct TMediaSettingsOptions {
    bool SeekLastPos = false;    // "OnOpen.SeekLastPos"
    bool ApplySettings = false;  // "OnOpen.ApplySettings"
    bool MediaHistory = false;   // "MediaHistory.Enabled"
    bool ReadHashOnAdd = false;  // "Playlist.ReadHashOnAdd"
    qint64 UseBytes = 32000;     // "Media.UseBytes"
    int MaxCount = 256;          // "Media.MaxCount"
};

// The tree belongs to the interface thread: workers never touch it and take a copy (Durations) instead.
// The file may be read on a worker (StartLoad); every use of the records waits for that read, so the
// records are never read and changed at the same time. The read may also wait (DeferLoad): a record is
// then found alone in the file's bytes, and its changes are carried over to the whole read when that
// comes. A save writes the file only when a record changed since it was read (or last written); it writes
// the changed records anew and copies the others from the file's own bytes, so it neither waits for the
// whole read nor costs more with more records. Only a file laid out otherwise, or a change that touches
// every record (forgotten, repaired, an id changed), is written whole from the records in memory.
class TMediaSettings {
public:
    static constexpr qint64 MinUseBytes = 1024;

    TMediaSettings() = default;
    // Waits for a save on its way.
    ~TMediaSettings();
    TMediaSettings(const TMediaSettings&) = delete;
    TMediaSettings& operator=(const TMediaSettings&) = delete;

    TMediaSettingsOptions Options;
    QString PrefsFolder;  // where "ms.xml" lives; the preference folder when empty
    // Runs on the worker before its read (tests hold the read with it).
    std::function<void()> BeforeWorkerRead;

    // Set by the upper layers.
    std::function<bool()> LoadFileIsRadio;
    std::function<qint64()> DvdDiscId;
    std::function<TMediaHashEntry*()> PlayingEntry;

    QString GetStoreFileName() const;
    // Reads the file now.
    void Load();
    // Reads the file on the thread pool; the first use of the records waits for it (or, when the worker
    // has not begun it, reads it there). An exit before it is in leaves the file as it is.
    void StartLoad();
    // The whole read waits for StartLoad. Until it is in, a lookup reads its one record from the file's
    // bytes (the first few ids only; it takes the whole read in when it cannot tell or past them), a
    // change is kept with the records found so, and a save that has a change to write takes the whole
    // read in first and carries the changes over to it.
    void DeferLoad();
    // Deferred and StartLoad not called yet.
    bool ReadDeferred() const { return FState == TReadState::Deferred; }
    // The whole read is not in yet.
    bool ReadPending() const { return FState != TReadState::In; }
    // How many ids were looked up in the file's bytes while the whole read was not in.
    int RecordsScanned() const;
    // Writes the records, the oldest past the cap dropped, when something changed or the file is gone; true
    // when nothing had to be written or the write worked. A failure keeps the changes for the next save.
    bool Save();
    // Save in two steps: the changed records' lines are made here and the file is written on a worker
    // (a save of every record, which needs them in memory, is done here at once); FinishSave waits for it
    // and gives what Save gives. The exit begins its save so and finishes it last.
    void StartSave();
    bool FinishSave();
    bool Changed() const;
    // How many records the last save wrote from memory; the rest it copied from the file as they stood.
    qsizetype RecordsWrittenBySave() const { return FRecordsWritten; }
    // Reads the file on a worker and finds where its records lie, so that the next save has only to write.
    // Begun by the first change after a save, and by the window when a file's open ends. A save that finds
    // the file changed on disk since reads it again itself.
    void PrepareSave() const;
    // The save's reading is in.
    bool SaveReady() const { return FPreparing && FPrepared.isFinished(); }
    // How many bytes of the file the last save read itself (none when its reading was prepared).
    qint64 BytesReadBySave() const { return FBytesRead; }
    void Clear();
    // An empty list of records (nothing read).
    void NewRoot();
    // The records (after the read, when one is under way).
    const TXMLTree& Tree() const;
    // Every remembered file is forgotten, in memory and on disk, when the store's file exists (true then);
    // the store goes on from an empty list, so a save writes an empty list instead of a broken file.
    bool Forget();
    // One of the remembering settings is on: only then does a file get a hash and a record.
    bool HashWanted() const;
    void CropOldest(int maxCount);

    QString GetFile64KHash(TMediaHashEntry* entry, const QString& hash64K);
    const TXMLNode* GetOrCreateInfoFn(TMediaHashEntry* entry, const QString& hash64k);
    const TXMLNode* GetOrCreateInfoByHash(const QString& hash64K);
    // Lookup only: never adds an element.
    const TXMLNode* FindInfoByHash(const QString& hash64K) const;
    const TXMLNode* GetOrCreateDVDTC(TMediaHashEntry* entry);
    // One value of a file's record; with create a record is made for a file that has none.
    void SetMediaAttr(const QString& hash64K, const QString& attr, const QString& value, bool create);
    // hash -> duration of every element that has one; a copy for workers that must not touch the tree.
    QHash<QString, qint64> Durations() const;

    void UpdatePlayPos(qint64 playPos, const QString& fileHash64K);
    void UpdateDuration(qint64 dur, const QString& fileHash64K);
    void UpdateBCS(const QString& bcs, const QString& fileHash64K);
    void UpdateAngleXYZ(const QString& angles, const QString& fileHash64K);
    void UpdateZoom(const QString& zoom, const QString& fileHash64K);
    void UpdateAR(const QString& ar, const QString& fileHash64K);
    void UpdateSoundStream(const QString& sndS, const QString& fileHash64K);
    void UpdateSoundStreamEx(const QString& sndFile, const QString& fileHash64K);
    void UpdateSoundDelay(const QString& sndD, const QString& fileHash64K);
    void UpdateSoundBoost(int boost, const QString& fileHash64K);
    void UpdateSubsStream(const QString& subsS, const QString& fileHash64K);
    void UpdateSubsStream2(const QString& subsS2, const QString& fileHash64K);
    void UpdateSubsDelay(int subsDelay, const QString& fileHash64K);
    void UpdateBroken(bool isBroken, const QString& fileHash64K);
    void UpdateDVDTC(int titleIdx, int chapterIdx, int hours, int minutes, int seconds, qint64 dvdGuid);
    bool GetBroken(const QString& fileHash64K) const;

    // MD5 (upper-case hex) of N bytes at 0 and N bytes at size/4, N = min(size, useBytes), bytes from
    // 0x80 up counted as '?'; a short second block is padded with zero bytes. Empty for an empty or
    // unreadable file. Reads nothing else of the file.
    static QString ComputeMediaHash(const QString& fileName, qint64 useBytes);

    // What a read of the file gave: the records, and whether they differ from the file (a broken file's
    // records, or none for a file that is not ours), so that the next save writes them.
    // The records by their id in upper case (the first of each id), and how many there are.
    struct TRecordIndex {
        QHash<QString, TXMLNode*> ById;
        qsizetype Count = 0;
    };
    struct TRead {
        std::unique_ptr<TXMLNode> Root;
        bool Changed = false;
        TRecordIndex Index;
    };
    static TRead ReadStore(const QString& fileName);

    // Lookups of ids in the file's bytes before the whole read takes the rest in (each reads the file's
    // bytes through).
    static constexpr int MaxScannedRecords = 16;

private:
    enum class TReadState { In, Deferred, Running };
    // The records found alone in the file's bytes while the whole read is not in, and what was done to
    // them: the whole read takes these changes over.
    struct TEarly {
        TEarly();
        ~TEarly();
        TEarly(TEarly&&) noexcept;
        TEarly& operator=(TEarly&&) noexcept;
        std::unique_ptr<TXMLNode> Root;
        QHash<QString, TXMLNode*> ById;
        QSet<QString> Absent;                      // ids the file has no record of
        QHash<QString, QStringList> ChangedAttrs;  // by id: the names of the values set
        QSet<QString> Created;                     // ids whose record was made here
        std::unique_ptr<TMediaRecordScan> Scan;
        int Scans = 0;
    };

    void Adopt() const;
    void Take(TRead read) const;
    void TakeOver(TEarly early) const;
    bool UsesEarly() const;
    // The early record of the id: nullptr when the file has none, nothing when only the whole read can tell.
    std::optional<TXMLNode*> FindEarly(const QString& key) const;
    TXMLNode* CreateEarly(const QString& hash64K);
    static TRecordIndex IndexOf(const TXMLNode* root);
    static TRead ReadIndexed(const QString& fileName);
    TXMLNode* Find(const QString& hash64K) const;
    TXMLNode* FindOrCreate(const QString& hash64K);
    void SetAttr(TXMLNode* media, const QString& attr, const QString& value) const;
    void SetAttrOfHash(const QString& hash, const QString& attr, const QString& value);
    TXMLNode* AppendMedia(const QString& hash) const;
    TXMLNode* DiscRecord(TMediaHashEntry* entry);
    qsizetype CropTo(int maxCount);
    void MarkChanged(const QString& key) const;
    // The record in memory of a changed id: the whole read's, or the one found alone before it.
    const TXMLNode* ChangedRecord(const QString& key) const;
    bool SaveWhole();
    // False when the file is not laid out as the program writes it: only a whole save will do.
    bool StartSavingChanged();

    // The file as a save's reading found it: its identity on disk and where its records lie.
    struct TFileStamp {
        quint64 Device = 0, Inode = 0;
        qint64 Size = -1, ModifiedNs = 0;
        bool operator==(const TFileStamp&) const = default;
    };
    struct TPrepared {
        std::shared_ptr<const TMediaStoreSplice::TLayout> Layout;
        TFileStamp Stamp;
    };
    static TFileStamp StampOf(const QString& fileName);
    static TPrepared Prepare(const QString& fileName);
    // The prepared reading when the file is still the one it read (waiting for it when it is on its way);
    // nothing when there is none to use.
    std::optional<std::shared_ptr<const TMediaStoreSplice::TLayout>> TakePrepared();
    void DropPrepared() const;

    // Mutable: a lookup takes the read in once it is done.
    mutable TXMLTree XT;
    // A lookup among a hundred thousand records is one step, and the cap needs no count, not a walk
    // through them.
    mutable TRecordIndex FIndex;
    mutable QFuture<TRead> FRead;
    // Whoever sets it reads the file: the worker, or a use that cannot wait for a worker not begun.
    mutable std::shared_ptr<std::atomic<bool>> FClaim;
    mutable TReadState FState = TReadState::In;
    mutable bool FTargeted = false;  // deferred: lookups go to the file's bytes until the whole read is in
    mutable TEarly FEarly;
    // The ids whose record changed (or was made) since the file was last written, with the order of their
    // first change: a record the file lacks is added after those made before it.
    struct TChange {
        quint64 First = 0;
        quint64 Last = 0;  // a save on the worker writes what it was then: a later change stays
    };
    mutable QHash<QString, TChange> FChanged;
    mutable quint64 FChangeCount = 0;
    // The next save writes every record from memory.
    mutable bool FWriteWhole = false;
    mutable QFuture<TPrepared> FPrepared;
    mutable bool FPreparing = false;
    // The save on its way on the worker, and the changes it writes.
    QFuture<bool> FWriting;
    bool FWritingStarted = false;
    std::vector<std::pair<QString, quint64>> FWritten;
    bool FSaved = true;
    qsizetype FRecordsWritten = 0;
    qint64 FBytesRead = 0;
};
