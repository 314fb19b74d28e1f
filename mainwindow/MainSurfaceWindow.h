// The main window as the renderer's side sees it: the playback collaborator that makes the player, the
// video panel, the window the renderer wakes, and the playlist's steps at the end of a file.
#pragma once

#include "mainwindow/MainSurface.h"

namespace qv {

class TfrMain;

class TMainSurfaceWindow : public TSurfaceWindow {
public:
    explicit TMainSurfaceWindow(TfrMain& form) : F(form) {}

    TPlayer& CreatePlayer(TSymbolResolver resolver) override;
    TVideoPanel* VideoPanel() const override;
    QObject& WakeTarget() override;
    TEndOfMediaSettings EndOfMediaSettings() const override;
    void EndOfMedia(TEndOfMediaSettings& settings) override;

private:
    TfrMain& F;
};

}  // namespace qv
