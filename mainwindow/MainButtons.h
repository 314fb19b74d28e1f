// The main window's play buttons. It owns their enabled and latched states: play, stop, speed play,
// frame step, mute and the buttons that follow what is loaded (the decoders, subtitles, filters,
// information and screenshot), the named models that mirror those states, and the enabled states of the
// skin's playlist step buttons. The position bar is enabled with the buttons. It asks the window through
// TButtonsWindow.
#pragma once

#include <QList>
#include <QString>

#include "core/StatusText.h"

class QWidget;
class TModelManager;

namespace qv {

class TMainTrackBars;

// What the player has loaded, as the buttons' enabled states follow it.
struct TLoadedMedia {
    bool PlayerMade = false;
    bool FileLoaded = false;
    bool HasVideo = false;  // read only when a file is loaded
    bool HasAudio = false;  // read only when a file is loaded
};

// What the buttons need of the window and the other collaborators.
class TButtonsWindow {
public:
    virtual ~TButtonsWindow() = default;
    virtual TLoadedMedia LoadedMedia() const = 0;
    virtual bool PlayListEmpty() const = 0;
    // The named models the buttons mirror; null while there are none.
    virtual TModelManager* Models() const = 0;
    // The panels that hold the skin's playlist step buttons (null ones are passed over).
    virtual QList<QWidget*> StepButtonPanels() const = 0;
};

class TMainButtons {
public:
    TMainButtons(TButtonsWindow& window, TMainTrackBars& bars);

    // The play buttons and their named models show the state after the action.
    void ApplyMirrors(TPlayAction action);
    // Mirrors a state in a named model; the model's own handler must not act on it as on a click.
    void SetModel(const QString& name, int value);
    // Play and speed buttons up, stop button down.
    void ShowStoppedButtons();
    void ShowMuteButton(bool down);
    // The playback buttons' enabled states for a file loaded (or not) and the media it has.
    void EnableControls(bool enable);
    // The playback buttons of no loaded file.
    void ShowNothingLoaded();
    // The enabled state of a hover button (THButtonId).
    bool ButtonEnabled(int id) const;
    bool FrameStepHeld() const;
    // The skin's playlist step buttons follow the playlist; disabled buttons take no clicks.
    void SetPrevNextEnabled(bool prev, bool next);

private:
    void ApplyPlayButtons(TPlayAction action, const TPlayMirrors& m);

    TButtonsWindow& Window;
    TMainTrackBars& Bars;
};

}  // namespace qv
