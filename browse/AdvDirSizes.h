// The widths of the directory panel inside the main window: the playlist panel never squeezes the video
// area below its minimum, and the file pane keeps at least 160 pixels beside the folder pane.
#pragma once

namespace qv {

struct TAdvDirWidths {
    int MainWidth = 0;      // the main window
    int PlayListWidth = 0;  // the playlist panel holding the directory panel
    int FolderWidth = 0;    // the folder pane
    int MinVideoW = 100;    // left to the video area
    bool VideoRule = true;  // "Nastr.Skin.MinAudioList" off, or the audio skin is on
    bool OffCheck = false;  // the compact view is folding the pane: the file-pane rule waits
};

// The playlist panel's width after the rules.
int AdvDirCheckMinWidth(const TAdvDirWidths& w);

// The compact view: folding the folder pane to one pixel, or unfolding it again.
struct TAdvDirFold {
    int PlayListWidth = 0;
    int FolderWidth = 0;
    int PredW = 0;  // the folder pane's width before the fold
};
// minWidthPL: "Nastr.Size.MinWidthPL"; panelWidth: the whole directory panel.
TAdvDirFold AdvDirShowDir(const TAdvDirWidths& w, int predW, int minWidthPL, int panelWidth);

// The folder pane's toggle between half the panel and the width it had before; predWLeft keeps that
// width (160 until the first toggle). The pane's new width.
int AdvDirSizePnDir(int folderWidth, int panelWidth, int& predWLeft);

// Making the file pane as large as it gets: fold the folder pane (when it is wider than 20 pixels), and
// widen the playlist panel unless it is at its widest already.
struct TAdvDirFileMax {
    bool Fold = false;
    bool Widen = false;
};
TAdvDirFileMax AdvDirSizeFileMax(const TAdvDirWidths& w, bool playListMax);

}  // namespace qv
