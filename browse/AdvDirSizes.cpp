/*
 * Plain arithmetic on widths the caller passes in and applies afterwards. Nothing is kept between
 * calls, so the widths to return to travel through PredW and predWLeft.
 */
#include "browse/AdvDirSizes.h"

namespace qv {

int AdvDirCheckMinWidth(const TAdvDirWidths& w) {
    int width = w.PlayListWidth;
    if (w.VideoRule && w.MainWidth - w.MinVideoW < width)
        width = w.MainWidth - w.MinVideoW;
    if (w.OffCheck)
        return width;
    // With a main window of 1000, a playlist panel of 300 and a folder pane of 200, only 100 would
    // remain for files, so the panel grows to 360.
    if (width - w.FolderWidth <= 160)
        width = w.FolderWidth + 160 < w.MainWidth - 200 ? w.FolderWidth + 160 : w.MainWidth - 200;
    return width;
}

TAdvDirFold AdvDirShowDir(const TAdvDirWidths& w, int predW, int minWidthPL, int panelWidth) {
    TAdvDirFold fold;
    if (w.FolderWidth > 19) {
        fold.PredW = w.FolderWidth;
        fold.PlayListWidth =
            w.PlayListWidth - fold.PredW > minWidthPL ? w.PlayListWidth - fold.PredW : minWidthPL;
        fold.FolderWidth = 1;
        TAdvDirWidths after = w;
        after.PlayListWidth = fold.PlayListWidth;
        // Checked with the pane already folded, so its old width no longer counts.
        after.FolderWidth = 1;
        fold.PlayListWidth = AdvDirCheckMinWidth(after);
        return fold;
    }
    fold.PredW = predW < 20 ? panelWidth / 2 : predW;
    fold.FolderWidth = fold.PredW;
    const int grown = w.PlayListWidth + fold.PredW;
    fold.PlayListWidth = grown < w.MainWidth - 200 ? grown : w.MainWidth - 200;
    return fold;
}

int AdvDirSizePnDir(int folderWidth, int panelWidth, int& predWLeft) {
    // In a panel of 400, a pane of 160 becomes 200 and the next call returns 160.
    if (folderWidth < panelWidth / 2) {
        predWLeft = folderWidth;
        return panelWidth / 2;
    }
    return predWLeft;
}

TAdvDirFileMax AdvDirSizeFileMax(const TAdvDirWidths& w, bool playListMax) {
    TAdvDirFileMax steps;
    steps.Fold = w.FolderWidth > 20;
    steps.Widen = !(playListMax && w.PlayListWidth >= w.MainWidth - w.MinVideoW);
    return steps;
}

}  // namespace qv
