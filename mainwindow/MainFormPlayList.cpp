// The playlist commands of the main window: they act on the grid's selection as its own keys do.
#include "mainwindow/MainForm.h"
#include "mainwindow/PlayListPanel.h"
#include "playlist/PlayEntry.h"
#include "playlist/PlayGrid.h"
#include "playlist/PlayList.h"

namespace qv {

void TfrMain::PlDeleteSelected() {
    if (PlayGrid)
        PlayGrid->Delete();
}

void TfrMain::PlMoveUp() {
    if (PlayGrid)
        PlayGrid->MoveUp();
}

void TfrMain::PlMoveDown() {
    if (PlayGrid)
        PlayGrid->MoveDown();
}

void TfrMain::PlSortByTitle() {
    FPlayList->SortByTitle();
    PlRepaint();
}

void TfrMain::PlVisualShuffle() {
    FPlayList->VisualShuffle();
    PlRepaint();
}

void TfrMain::PlSetSkippedSelected() {
    FPlayList->SetSkippedSelected();
    PlRepaint();
}

void TfrMain::PlSelectAll() {
    if (PlayGrid)
        PlayGrid->SelectAll();
}

void TfrMain::PlSearchFilesSelected() {
    FPlayList->SearchFilesSelected();
}

QStringList TfrMain::PlSelectedPaths() const {
    QStringList paths;
    for (int i = 0; i < FPlayList->Count(); ++i)
        if (const TPlayEntry* e = FPlayList->GetEntryByIndex(i); e && e->Selected)
            paths << e->PathFileName;
    return paths;
}

bool TfrMain::ToggleSearchBox() {
    TPlayListPanel* panel = PlayListPanel();
    if (!panel || !panel->pnPlayListBottom2)
        return false;
    const bool show = panel->pnPlayListBottom2->isHidden();
    panel->pnPlayListBottom2->setVisible(show);
    if (show && panel->edtSearch)
        panel->edtSearch->setFocus();
    return show;
}

}  // namespace qv
