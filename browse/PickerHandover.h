// The one rule by which every picker hands what the user chose to the playlist: the first add after an
// Open command may empty the playlist, playback starts when the playlist was empty before, and a picked
// subtitle file goes to the player instead of the playlist.
#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <functional>

namespace qv {

class TBrowseHost;

// The state of a picker's opening, written by the Open and Add commands and by the pickers.
struct TPickerState {
    bool flagVP = false;  // opened by the Open command (what is picked replaces the playlist)
    bool OneAdd = false;  // the first add since the last Open command is still to come
    int CountPlay = 0;    // 1: the picker took care of playback; 0: the Open command starts it afterwards

    // What the Open command and the Add command set before a picker opens.
    void OpenCommand() { flagVP = true, OneAdd = true, CountPlay = 0; }
    void AddCommand() { flagVP = false; }
};

// The program's one picker state.
TPickerState& ThePickerState();

// A mask text for "add all" made once for many names: "*" and "*.*" take everything; otherwise the
// name must match one of the mask's patterns ("*.mp3;*.ogg"), ignoring case.
class TFileMask {
public:
    explicit TFileMask(const QString& filter);
    bool Takes(const QString& fileName) const;

private:
    bool FAll = false;
    QList<QRegularExpression> FPatterns;
};

// Each add below waits while another list still comes in (TBrowseHost::AddWhenListIn).
class TPickerHandover {
public:
    TPickerHandover(TBrowseHost& host, TPickerState& state);

    // The first-add step: empties the playlist by "PlayList.AddReplacing" and ends the first add.
    void FirstAdd();

    // The selected items: subtitle files are held back (the last one is loaded when a file plays), the
    // rest is added; closeAfterAdd with one path and nothing loaded plays what was added.
    void AddSelected(const QStringList& picked, const QString& filter, bool closeAfterAdd);
    // Every file of the shown folder that the filter takes (see FilterTakes), one by one.
    void AddAll(const QStringList& files, const QString& filter);
    // A folder with its subfolders.
    void AddFolderTree(const QString& folder, const QString& filter);
    // A double click on a file; true when the picker is to close (a subtitle went to the playing file).
    bool DoubleClickFile(const QString& path, const QString& filter, bool dblClickPlays);

    // The sofa picker's OK on a file: the first add, then the file is added and played; playback is the
    // picker's business (the Open command does not wait for it).
    void PlayPicked(const QString& path);
    // The classic window's play: the first add, then the picked paths are added at the end and the entry
    // the first of them names plays (a list file's own first entry); entries of a list file that the
    // playlist held already stay where they stand. `started` is called once something plays or will
    // play (a network list's first entry, once it is in); a pick that named nothing plays nothing.
    void PlayPickedInPlace(const QStringList& paths, std::function<void()> started);
    // The sofa picker's add: a folder with its subfolders, else the file; nothing plays.
    void AddPicked(const QString& path, bool isFolder);

    // Whether a file name passes a mask text for "add all" (see TFileMask).
    static bool FilterTakes(const QString& fileName, const QString& filter);

private:
    // The adds above as they run: at once, or once a list that still came in is in (so each holds a
    // copy of this hand-over, whose picker may have closed meanwhile).
    void AddSelectedNow(const QStringList& picked, const QString& filter, bool closeAfterAdd);
    void AddAllNow(const QStringList& files, const QString& filter);
    void AddFolderTreeNow(const QString& folder, const QString& filter);
    void AddDoubleClicked(const QString& path, const QString& filter, bool dblClickPlays);
    // How a pick that plays its first path is added and what plays when it named nothing.
    struct TPickPlay {
        bool HeldRowsStay = false;
        bool NothingNamedPlaysLast = true;
    };
    // The one step of every pick that plays its first path.
    void PlayPickedNow(const QStringList& paths, TPickPlay how, const std::function<void()>& started);
    void AddPickedNow(const QString& path, bool isFolder);
    void StartWhenWasEmpty(bool wasEmpty);
    // After an add of the one path: the entry it named (see the source); existed and before: whether the
    // playlist held the path and how many entries it held before the add.
    // named: the entry the add reported for that path.
    int EntryNamed(const QString& path, bool existed, int before, int named) const;

    TBrowseHost& Host;
    TPickerState& State;
};

}  // namespace qv
