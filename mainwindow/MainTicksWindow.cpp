/*
 * Forwards the ticks' and the intervals' requests to the form's collaborators. It holds no state
 * but the form, so each answer is the window's current one.
 */
#include "mainwindow/MainTicksWindow.h"

#include "core/QVCore.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/MainSizing.h"
#include "mainwindow/MainTools.h"
#include "mainwindow/MainTrackBars.h"
#include "mainwindow/VideoMouse.h"
#include "playlist/PlayList.h"
#include "skin/OptiText.h"

namespace qv {

void TMainTicksWindow::UpdateHoverPanels() {
    F.Layout().UpdateHoverPanels();
}

bool TMainTicksWindow::PointerPending() const {
    // With no mouse handler nothing is pending, and the interface tick may sleep.
    return F.VideoMouse() && F.VideoMouse()->Pending();
}

void TMainTicksWindow::SetSkinTick(int ms) {
    // Ticks may come while there is no core; the interval is then dropped.
    if (Core)
        Core->SetTimerInterval(ms);
}

bool TMainTicksWindow::SkinShowsClock() const {
    return TOptiText::AnyShowsClock();
}

bool TMainTicksWindow::PlayListVisible() const {
    return F.PlayListVisible();
}

void TMainTicksWindow::RepaintPlayList() {
    F.ListView().PlRepaint();
}

void TMainTicksWindow::FollowBlackBars() {
    F.Sizing().FollowBlackBars();
}

TPlayEntry* TMainTicksWindow::PlayingEntry() const {
    return F.List().PlayingEntry();
}

bool TMainTicksWindow::AskDeleteInterval() {
    return F.Tools().AskYesNo(F.PlayerEnv().lang("HiddenSet.warning"),
                              F.PlayerEnv().lang("uAutoSeek.btnDel.Hint"));
}

void TMainTicksWindow::RedrawBookmarks() {
    // The old marks go first, then the bookmark data is refreshed, and the playlist is painted
    // last so that it draws from the new data.
    F.Bars().ClearSeekBarMarks();
    F.PlayList().RefreshBookmarksData();
    F.ListView().PlRepaint();
}

}  // namespace qv
