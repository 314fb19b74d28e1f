#pragma once
// The background check for missing files. A low-priority worker tests whether the files of the playlist
// (and the volumes they are on) still exist, and finds the durations the per-file settings remember for
// entries that have none. The worker only tests the file system: the interface thread hands it a copy of
// the paths when a pass starts, and applies its verdicts to the entries that still have those paths, so
// the playlist, the per-file settings and the grid are never touched from the worker.
#include <QElapsedTimer>
#include <QObject>

#include <QString>
#include <QTimer>
#include <QVector>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

class TPlayList;
class TMediaSettings;

// What the check needs of the program. Called on the interface thread only.
class TDeleteFilesEnv {
public:
    virtual ~TDeleteFilesEnv() = default;
    virtual bool CheckOnStart() = 0;  // "PlayList.CheckDFStart"
    virtual bool CheckOnTimer() = 0;  // "PlayList.CheckDFTimer"
    // "PlayList.CheckDFOpenPL", and a list file has been opened.
    virtual bool CheckOnListOpened() = 0;
    virtual bool ShowDuration() = 0;  // "Playlist.ShowDuration"
    // "Playlist.ReadHashOnAdd": the worker makes the media hash of entries that have none.
    virtual bool ReadHashOnAdd() = 0;
    virtual qint64 HashBytes() = 0;  // "Media.UseBytes"
    virtual bool ShuttingDown() = 0;
    virtual bool OpeningInProgress() = 0;
    // The directory panel has replaced the playlist.
    virtual bool DirPanelReplacesList() = 0;
    // The "dur" the per-file settings keep for a media hash: nothing when there is none, 0 when it is no
    // number.
    virtual std::optional<qint64> StoredDuration(const QString& hash) = 0;
    // Repaints the grid with its manual-repaint flag set.
    virtual void RepaintGrid() = 0;
    // Written from either thread (the log is the one thing that is).
    virtual void Log(const QString& line) = 0;
};

// The check's needs served by the playlist's own host and the per-file settings.
class TPlayListDeleteFilesEnv : public TDeleteFilesEnv {
public:
    TPlayListDeleteFilesEnv(TPlayList& list, TMediaSettings* mediaSettings);
    bool CheckOnStart() override;
    bool CheckOnTimer() override;
    bool CheckOnListOpened() override;
    bool ShowDuration() override;
    bool ReadHashOnAdd() override;
    qint64 HashBytes() override;
    bool ShuttingDown() override;
    bool OpeningInProgress() override;
    bool DirPanelReplacesList() override;
    std::optional<qint64> StoredDuration(const QString& hash) override;
    void RepaintGrid() override;
    void Log(const QString& line) override;

private:
    TPlayList& FList;
    TMediaSettings* FMediaSettings;
};

class ThreadDeleteFiles : public QObject {
    Q_OBJECT
public:
    static constexpr int kPollMs = 10000;        // the worker looks at its request flag this often
    static constexpr int kTimerMs = 10 * 60000;  // a pass every ten minutes with "PlayList.CheckDFTimer"

    // The list and env outlive the check. pollMs is the worker's sleep between looks at the request.
    ThreadDeleteFiles(TPlayList& list, TDeleteFilesEnv& env, int pollMs = kPollMs);
    // Stops the worker; a worker stuck in a file-system call is left to end on its own.
    ~ThreadDeleteFiles() override;
    // The program ends: the worker gives up its pass and ends, and none starts again. Does not wait.
    void AskToEnd();
    // Asks the worker to end and waits for it, as the destructor does.
    void Stop();

    // Starts the worker once: not when it runs already, nor when no check setting is on (the one for
    // opened lists counts once a list file has been opened).
    void InitiateOprosDeleteFiles();
    // Asks for a pass (a running pass is given up, as the list it looks at has changed) and starts the
    // worker when it is not running yet.
    void RequestPass();
    // The ten-minute timer: asks for a pass unless one runs; stops itself when the timer setting is off.
    void TimerDeleteFileTimer();
    // Entries are being deleted: a running pass stops. Resume after the deletion.
    void PauseMissingFileCheck();
    void ResumeMissingFileCheck();

    bool WorkerRunning() const { return FThread.joinable(); }
    // The worker has ended its run (asked to end, it saw it); Stop then finds it gone.
    bool WorkerEnded() const;
    // FlagObrabotka: a pass is running. FlagDeleteFile: a pass is wanted.
    bool PassRunning() const;
    bool PassWanted() const;

    QTimer TimerDeleteFile;

    // The longest time one hand-over (a snapshot or a batch of verdicts) took on the interface thread, and
    // the most processor time one took there (what a busy machine does not add to).
    qint64 LongestHandOverNs() const { return FLongestHandOverNs; }
    qint64 LongestHandOverCpuNs() const { return FLongestHandOverCpuNs; }
    // The steps of the passes so far: paths the worker looked for on disk, and verdicts given to entries.
    int PathsLookedFor() const;
    qint64 VerdictsGiven() const { return FVerdictsGiven; }

signals:
    // A pass has ended and all its verdicts are applied (or it was refused or given up).
    void PassEnded();

public:
    // What the worker is given of one entry, and what it found.
    struct TItem {
        QString Path;
        QString Hash;
        bool WantsDuration = false;  // the entry shows no duration yet
    };
    struct TVerdict {
        QString Path;
        bool Missing = false;
        QString Hash;  // the media hash made by the worker, or the entry's own
    };
    // The state the worker shares with the interface thread; it outlives the check when the worker does.
    struct TShared;

private:
    friend struct TWorker;
    // The clocks of one hand-over on the interface thread.
    struct THandOverClock {
        THandOverClock();
        QElapsedTimer Wall;
        qint64 CpuStartNs;
    };
    // Interface thread: the start of a pass (the snapshot), its verdicts, its end.
    void BeginPass();
    void NextSlice();
    void CopySlice(const THandOverClock& clock);
    void HandSlice(std::vector<TItem> items, bool last, bool refused);
    void ApplyVerdicts(const QVector<TVerdict>& verdicts);
    void EndPass();
    bool ListIsStill() const;
    void NoteHandOver(const THandOverClock& clock);

    TPlayList& FList;
    TDeleteFilesEnv& FEnv;
    int FPollMs;
    std::shared_ptr<TShared> FShared;
    std::thread FThread;
    int FNotedCount = 0;
    int FNextIndex = 0;  // the first entry of the next slice of paths
    bool FNeedHash = false;
    bool FShowDuration = false;
    qint64 FLongestHandOverNs = 0;
    qint64 FLongestHandOverCpuNs = 0;
    qint64 FVerdictsGiven = 0;
};
