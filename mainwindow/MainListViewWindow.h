// The main window as the playlist's view sees it: the playlist driver, playback, the panel's hooks, the
// running core's models, full screen, the tools and the external tracks the panel loads.
#pragma once

#include "mainwindow/MainListView.h"

namespace qv {

class TfrMain;

class TMainListViewWindow : public TListViewWindow {
public:
    explicit TMainListViewWindow(TfrMain& form) : F(form) {}

    TMainPlayList& List() const override;
    TPlaybackRole& Playback() const override;
    std::unique_ptr<TPlayListPanelHooks> MakePanelHooks() override;
    TModelManager* RunningModels() const override;
    bool FullScreen() const override;
    bool LoadedHasVideo() const override;
    void SoundLoadExternal(const QString& path) override;
    void SubsLoadExternal(const QString& path) override;
    void FileOSDInfo() override;
    TPlayListWindows* PlayListWindowsIfMade() const override;
    TfrAdvPList* AdvancedPlayList() override;

private:
    TfrMain& F;
};

}  // namespace qv
