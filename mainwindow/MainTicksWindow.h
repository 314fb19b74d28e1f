// The main window as its ticks and the playing file's intervals see it: the hover panels, the pointer's
// waiting steps, the skin's tick, the playlist's repaint, the black bars, the playing entry and the
// bookmarks drawn on the seek bar and in the playlist, and the question before an interval is deleted.
#pragma once

#include "mainwindow/MainIntervals.h"
#include "mainwindow/MainTicks.h"

namespace qv {

class TfrMain;

class TMainTicksWindow : public TTicksWindow, public TIntervalsWindow {
public:
    explicit TMainTicksWindow(TfrMain& form) : F(form) {}

    // TTicksWindow
    void UpdateHoverPanels() override;
    bool PointerPending() const override;
    void SetSkinTick(int ms) override;
    bool SkinShowsClock() const override;
    bool PlayListVisible() const override;
    void RepaintPlayList() override;
    void FollowBlackBars() override;

    // TIntervalsWindow
    TPlayEntry* PlayingEntry() const override;
    void RedrawBookmarks() override;
    bool AskDeleteInterval() override;

private:
    TfrMain& F;
};

}  // namespace qv
