// The settings the core reads that the window's settings snapshot does not hold: those the start needs
// before the window and its snapshot exist, those the window is restored from once as it was left, and
// the ones the skin previews of the settings dialog change before the snapshot is loaded again. Read
// from the store at each use by the snapshot's own load, with its clamps.
#pragma once

#include <QString>

namespace qv {

class TCorePrefs;

struct TStartUpSettings {
    QString Language;                  // "FrontEnd.Language"
    bool MultiInstance = false;        // "FrontEnd.MultiInstance": every start opens a window of its own
    QString Skin;                      // "FrontEnd.Skin", trimmed
    QString SkinV, SkinA;              // "Nastr.Skin.SkinV", "Nastr.Skin.SkinA": the video and the audio skin
    bool InternalCodecs = false;       // "Codecs.UseInternal"
    bool PlayOnAddFromCmdLine = true;  // "Playlist.PlayOnAddFromCmdLine"
    QString Separator;                 // "PlayList.Separator"
    // "Video.BCS.B", ".C", ".S": the picture's brightness -100..100, contrast 0..200, saturation 0..300
    int Brightness = 0, Contrast = 100, Saturation = 150;
    // "FrontEnd.ClosedInFL", "FrontEnd.ClosedInFL_WithOpenedPanels": how the window was left
    bool ClosedInFullScreen = false, ClosedWithPanels = false;
    bool ShuffleOn = false;          // "PlayList.ShuffleOn"
    bool PlayListWasClosed = false;  // "PlayList.OpenState.wasClosed"
};

TStartUpSettings ReadStartUpSettings(TCorePrefs& prefs);

}  // namespace qv
