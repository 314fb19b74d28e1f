// The renderer's side of the main window: the module's binding (the symbol resolver a test hands in, and why
// the module could not be bound), the video surface the module makes on the video panel, and the renderer's
// video and radio events, drained into the window's event router when the renderer wakes the window; the end
// of a file takes the playlist's steps. It asks the window to make the player, for its video panel and the
// object the renderer wakes, and for the playlist's end-of-file steps through TSurfaceWindow.
#pragma once

#include <QString>

#include "core/CoreHost.h"
#include "playback/GraphBuilder.h"
#include "playlist/EndOfMedia.h"

class QObject;
class TPlayer;
class TPlayerEnv;

namespace qv {

class TRendererEventRouter;
class TVideoPanel;

// What the renderer's side needs of the main window.
class TSurfaceWindow {
public:
    virtual ~TSurfaceWindow() = default;
    // The player, made with the resolver (empty: the module in the program folder).
    virtual TPlayer& CreatePlayer(TSymbolResolver resolver) = 0;
    // The panel the surface is made on; null before the window is built.
    virtual TVideoPanel* VideoPanel() const = 0;
    // What the renderer's event thread wakes (with a RendererWakeEvent).
    virtual QObject& WakeTarget() = 0;
    // The playlist's steps at the end of a file, with the settings they start from and change.
    virtual TEndOfMediaSettings EndOfMediaSettings() const = 0;
    virtual void EndOfMedia(TEndOfMediaSettings& settings) = 0;
};

class TMainSurface {
public:
    // The roles of the others it uses.
    struct TRoles {
        TSettingsRole& Settings;
        TPlaybackRole& Playback;
        TPlayerEnv& PlayerEnv;
    };
    // resolver: how the module's exports are found; empty for the module in the program folder.
    TMainSurface(TSurfaceWindow& window, TRoles roles, TRendererEventRouter& events,
                 TSymbolResolver resolver);

    // Makes the player and binds the module: the renderer then wakes the window, its module stays mapped
    // and its surface is made on the video panel. When the module cannot be bound, StartupError says why.
    void BindRenderer();
    QString StartupError() const { return FStartupError; }
    // The renderer wakes the window no more.
    void StopWaking();
    // The surface's code lives in the renderer module: it goes before the module is unloaded.
    void DeleteSurface();
    // The renderer woke the window on `channel`: that channel's events are drained into the router.
    void Drain(int channel);
    // The end of the file: the playlist decides what comes next, and the end action is spent once it acted.
    void OnPlayerDone();

private:
    TSurfaceWindow& Window;
    TRoles Roles;
    TRendererEventRouter& Events;
    TSymbolResolver FResolver;
    QString FStartupError;  // why the renderer could not be bound; empty when it was

    void KeepRendererLoaded();
    void CreateSurface(TPlayer& player);
    void DrainRendererEvents();
    void DrainRadioEvents();
};

}  // namespace qv
