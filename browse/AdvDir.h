// The directory panel's logic: the folder it shows with its files and subfolders, the file that plays
// next (in the folder, across sibling folders, shuffled, over a shuffled set of folders), the switch
// between the playlist and the panel with the real playlist parked in "QV.dir", the queue of files for
// the playlist, and deleting the selected file. The panel widget only draws what this holds.
#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/NetListWait.h"
#include "playlist/OpenStart.h"

namespace qv {

class TCorePrefs;
struct TSettingsSnapshot;

// What the panel needs of the playlist, the player and the main window.
class TAdvDirHost {
public:
    virtual ~TAdvDirHost() = default;

    virtual TCorePrefs& Prefs() = 0;
    virtual TSettingsSnapshot& Snapshot() = 0;
    virtual QString MS(const QString& key) const = 0;
    virtual void Log(const QString& line) = 0;
    // The preference folder, ending with '/'.
    virtual QString PrefsDir() const = 0;

    // ---- The playlist ----
    virtual int PlCount() const = 0;
    virtual int PlPlayPos() const = 0;
    virtual void PlSetPlayPos(int index) = 0;
    virtual QString PlPath(int index) const = 0;
    virtual void PlClear() = 0;
    // Adds the paths (a playlist file adds what it lists); the entry added first, -1 when none was.
    virtual int PlAddList(const QStringList& paths) = 0;
    virtual int PlIndexOf(const QString& path) const = 0;
    // Opens and plays the entry, starting as `start` says.
    virtual void PlPlayEntry(int index, TOpenStart start = {}) = 0;
    // When the last PlAddList started a network playlist that is still on its way: wait's steps run as it
    // comes in (the program's one wait for such lists). False when that add started none.
    virtual bool PlWhenListIn(TNetListWait wait) = 0;
    // Asks, off the interface thread, whether a station's address answers with something to play; done
    // gets the answer on the interface thread.
    virtual void ProbeStation(const QString& url, std::function<void(bool answers)> done) = 0;
    virtual int GridSelIndex() const = 0;
    // Selects exactly that row of the grid and scrolls to it.
    virtual void GridSelect(int index) = 0;
    // Writes the playlist in its own format even when it is erased on exit; false when it failed.
    virtual bool PlSaveQVP(const QString& fileName) = 0;
    virtual void PlLoadQVP(const QString& fileName) = 0;
    // "PlayList.AddReplacing" for the first file a picker hands over.
    virtual void FirstAdd() = 0;

    // ---- Player and window ----
    virtual QString LoadedFileName() const = 0;
    virtual bool Opening() const = 0;  // a file is being opened
    virtual bool PlaylistExternal() const = 0;
    virtual bool PlayListVisible() const = 0;
    // Shows or hides the playlist panel (the playlist command).
    virtual void TogglePlayList() = 0;
    virtual void PlayLoaded() = 0;
    virtual void Stop() = 0;
    virtual bool Repeat() const = 0;
    virtual bool RepeatOneFile() const = 0;
    virtual bool Shuffle() const = 0;
    // No file follows in the folder: the end-of-playlist action. ended: the playing file played out, or
    // nothing is loaded (its open failed), so the player ends as at the playlist's end; otherwise what
    // plays goes on.
    virtual void PlayListDone(bool ended) = 0;
    // The background picture shown while nothing plays (empty: none).
    virtual QString Background() const = 0;
    virtual void SetBackground(const QString& path) = 0;
    // Directory mode switched: the window shows the panel (true) or the playlist grid.
    virtual void ModeChanged(bool advDir) = 0;
    virtual bool Confirm(const QString& caption, const QString& text) = 0;
    virtual void Alert(const QString& text) = 0;
    // A short message over the video.
    virtual void Info(const QString& text) = 0;
    virtual bool MoveToTrash(const QString& path) = 0;
    virtual void RefreshCaption() = 0;
    // A file's mark changed (a station found dead, or answering again): the file list is drawn anew.
    virtual void RepaintFiles() = 0;
    // The panel's folder changed (ending with '/').
    virtual void FolderChanged(const QString& folder) = 0;
    // A uniform random number in [0, n).
    virtual int Random(int n) = 0;
};

// The mask of filter row ind: all files, video, audio, playlists, every supported type.
QString AdvDirFilterText(int ind);
// The folder part of a path, ending with '/'.
QString AdvDirFolderOf(const QString& path);
// The drive a letter names among mount points: the first whose own name begins with it, letter case
// ignored ("/media/usb" for U); -1 when none. The root has no name.
int AdvDirDriveOfLetter(const QStringList& roots, QChar letter);

class TvirtAdvDir {
public:
    static constexpr int kFilterRows = 5;

    explicit TvirtAdvDir(TAdvDirHost& host);

    // ---- The listing ----
    QString Folder() const { return FFolder; }  // ends with '/'
    const QStringList& Files() const { return FFiles; }
    const QStringList& SubFolders() const { return FSubFolders; }
    int SelIndex() const { return FSel; }
    void SetSelIndex(int row);
    // The selected file's full path; empty when none.
    QString FileName() const;
    QString PathOf(int row) const { return FFolder + FFiles.value(row); }
    int RowOf(const QString& path) const;
    int FilterRow() const { return FFilter; }
    void SetFilterRow(int row);
    QString MaskEdit() const { return FMaskEdit; }
    void SetMaskEdit(const QString& text);
    // The first row whose name begins with text, letter case ignored; -1 when none.
    int FindPrefix(const QString& text) const;
    // The nearest row below (or above) the selected one whose name begins with text, letter case
    // ignored; -1 when none.
    int FindNextPrefix(const QString& text, bool down) const;

    // Shows a folder; a folder that is gone shows its nearest existing parent, empty the home folder.
    void SetDir(const QString& path);
    // Shows the file's folder and selects it.
    void SelectFN(const QString& fn);
    // Reads the folder again, keeping the selection.
    void FileUpdate();
    // Selects the loaded file when the folder holds it.
    void PostUpdate();
    // Opens a folder in directory mode; empty means the user's folder ("PLDir.MyPath"). resetFilter
    // turns a video or audio filter into all files.
    void GoMyPath(const QString& dir, bool resetFilter);

    // ---- Playing ----
    // typ "next", "prev" or "done"; empty: the folder shuffle's pick.
    void AdvDirGetFile(const QString& typ);
    void AdvDirNext() { AdvDirGetFile(QStringLiteral("next")); }
    void AdvDirPrev() { AdvDirGetFile(QStringLiteral("prev")); }
    // The end of the playing file: the next file plays; when none does (the last file of the folder, the
    // view browsed away, or showing no files), the player ends as at the end of the playlist.
    void AdvDirDone();
    // Plays the selected file; a picture becomes (or stops being) the background. A station file plays
    // once its address answers: a dead station is said, and what played goes on. The file starts as
    // `start` says (what played before radio comes back as it was).
    void AdvDirPlay(TOpenStart start = {});
    QString PlayFileName() const { return FPlayFileName; }
    void SetPlayFileName(const QString& path) { FPlayFileName = path; }
    QString PredFN() const { return FPredFN; }
    // A station file whose address did not answer, until it answers again.
    bool IsBroken(const QString& path) const { return FBroken.contains(path); }

    // ---- Folder shuffle ----
    bool DirShuffleOn() const { return !FDirShuffle.isEmpty(); }
    int DirShuffleCount() const { return FMasDir.size(); }
    // Switches the folder shuffle off, or on over the folders up to three levels below the shown one
    // that hold files; on, it plays a random file of them.
    void ToggleDirShuffle();

    // ---- Modes ----
    bool AdvDir() const { return FAdvDir; }
    // Switches between the playlist and the panel; toPlayList forces the playlist.
    void ChangePL_DIR(bool toPlayList);
    // The user's real playlist comes back from the park file (shutdown in directory mode).
    void RestoreParked();
    QString ParkFile() const;
    void AddFile();
    void AddDir();
    int QueuedCount() const { return FQueue.size(); }
    // Stores the panel's folder, file and filter.
    void StoreState();

    // ---- Deleting ----
    // Asks, then moves the selected file to the trash (or removes the shown folder when it is empty and
    // has no subfolders); the deletion log gets a line only after the move succeeded.
    void DeleteFile();

private:
    void List();
    // Nothing follows in the folder for this step.
    void FolderEnds(const QString& typ);
    void SelectRow(int row);
    bool PlayRow(int n);
    void PlayPath(const QString& path, TOpenStart start = {});
    void PlayListed(const QString& path, int entry, TOpenStart start);
    void NothingToPlay(const QString& path, bool restore);
    // A station file found dead (or answering again): its row is drawn so.
    void SetBroken(const QString& file, bool broken);
    // Plays the file, keeps it selected and remembers a station of the radio folder as the last one.
    void PlaySelected(const QString& file, TOpenStart start);
    void StepInPlaylist(const QString& typ);
    void NextFolderStep();
    bool ShuffleStep(bool inFolder);
    // dir by value: it may be an element of scan, which the appends move.
    void ScanFolders(QString dir, QStringList& scan);
    QString Mask() const;
    void Enter();
    void Leave();

    TAdvDirHost& H;
    QString FFolder;
    int FStarts = 0;  // files started, replays and end actions: whether a step did anything
    QStringList FFiles, FSubFolders;
    int FSel = -1;
    int FFilter = 0;
    QString FMaskEdit;
    bool FMaskFromEdit = false;
    QString FPredFN, FPlayFileName;
    QString FDirShuffle;
    QStringList FMasDir;
    bool FAdvDir = false;
    int FPInd = -1;
    QStringList FQueue;
    QSet<QString> FBroken;
};

}  // namespace qv
