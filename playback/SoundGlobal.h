#pragma once
// The program's volume: clamped, stored as "Sound.Volume", announced on screen, handed to the renderer
// (0 while muted) and, with "Sound.VolumeMaster", also set as the desktop's master volume.
#include <QString>

class CQVPlayerVideo;
class SystemVolume;
#include "playback/PlayerHost.h"

// The volume at normal speed, which the high-speed volume rule returns to.
extern int NormSpeedVol;
// Set while the main window changes the volume for speed play: the volume is then not taken as normal.
extern bool offUpdateSpeedVolume;

class TSoundGlobal {
public:
    TSoundGlobal(TPlayerRoles host, SystemVolume& system);

    // The mute state, set from the skin's mute button before each SetVolume.
    bool Muted = false;

    // The master volume as a fraction 0..1; -1 without a sound server.
    double GetGlobalVolume();
    void SetGlobalVolume(float vol);
    void SetVolume(int Value, bool showInfo);
    void UpdateVolume();
    // The facade the volume goes to; null while there is no player.
    void SetFacade(CQVPlayerVideo* facade) { Facade = facade; }

    // The master volume found when the program started, for RestoreMasterVolume; -1 when none.
    double SavedMaster = -1;
    void SaveMasterVolume();
    // Puts the saved master volume back when "Sound.VolumeMaster" is set.
    void RestoreMasterVolume();

    // Whether the volume may go above 100: "Sound.max_Volume" above 100 with the renderer's sound
    // processing and the boost switched on.
    static bool VolumeExtended(const TPlayerEnv& host);
    // The top of the extended range.
    static int MaxVolume();

private:
    void NoServerOnce();

    TPlayerRoles Host;
    SystemVolume& System;
    CQVPlayerVideo* Facade = nullptr;
    bool NoServerLogged = false;
};
