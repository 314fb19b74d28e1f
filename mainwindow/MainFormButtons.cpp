// The questions the core asks the window about its playlist view.
#include "mainwindow/MainForm.h"
#include "playlist/PlayEntry.h"
#include "playlist/PlayList.h"

namespace qv {

bool TfrMain::SelectedEntrySkipped() const {
    const TPlayEntry* entry = PlayList().GetEntryByIndex(List().PlSelIndex());
    return entry && entry->IsSkipped;
}

}  // namespace qv
