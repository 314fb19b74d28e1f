#include "playback/SoundGlobal.h"

#include <algorithm>

#include "foundation/OtherGlobalVars.h"
#include "platform/SystemVolume.h"
#include "playback/PlayerHost.h"
#include "playback/QVPlayerVideo.h"

int NormSpeedVol = 100;
bool offUpdateSpeedVolume = false;

TSoundGlobal::TSoundGlobal(TPlayerHost& host, SystemVolume& system) : Host(host), System(system) {}

int TSoundGlobal::MaxVolume() {
    return std::clamp(MAX_VOLUME, 100, 500);
}

bool TSoundGlobal::VolumeExtended(const TPlayerHost& host) {
    return host.playerSettings().VolumeExtended;
}

void TSoundGlobal::NoServerOnce() {
    if (NoServerLogged)
        return;
    NoServerLogged = true;
    Host.log("TSoundGlobal: no sound server answers; the program volume alone is used");
}

double TSoundGlobal::GetGlobalVolume() {
    const double level = System.MasterVolume();
    if (level < 0)
        NoServerOnce();
    return level;
}

void TSoundGlobal::SetGlobalVolume(float vol) {
    if (!System.SetMasterVolume(vol))
        NoServerOnce();
}

void TSoundGlobal::SetVolume(int Value, bool showInfo) {
    Host.log("TSoundGlobal.SetVolume: " + QString::number(Value));
    Value = std::max(Value, 0);
    const bool extended = VolumeExtended(Host);
    const int top = extended ? MaxVolume() : 100;
    Value = std::min(Value, top);
    Host.setVolumeSlider(top, Value);
    Host.setPrefInt("Sound.Volume", Value);
    QString message = Host.lang("OSD.Volume") + QStringLiteral(": %1%").arg(Value);
    if (Muted)
        message += QStringLiteral(" (X)");
    if (showInfo)
        Host.info(message);
    UpdateVolume();
    // Above 100 the level is past what the desktop's mixer is asked for: the extra is the renderer's boost.
    if (Host.playerSettings().VolumeMaster && Value <= 100)
        SetGlobalVolume(float(Value) / 100.0f);
}

void TSoundGlobal::UpdateVolume() {
    Host.log("TSoundGlobal.UpdateVolume");
    const TPlayerSettings settings = Host.playerSettings();
    const int vol = settings.Mute ? 0 : Host.volumeSliderPos();
    if (Facade)
        Facade->SetVolume(vol);
    if (!settings.AdvSpeedVolume || offUpdateSpeedVolume || !Facade)
        return;
    const TPlayerState state = Facade->GetPlayerState();
    const bool slowSpeedPlay = state == psSpeedPlay && settings.SpeedPlayRate <= 30;
    if (state == psPlaying || state == psPaused || slowSpeedPlay)
        NormSpeedVol = vol;
}

void TSoundGlobal::SaveMasterVolume() {
    SavedMaster = Host.playerSettings().VolumeMaster ? GetGlobalVolume() : -1;
}

void TSoundGlobal::RestoreMasterVolume() {
    if (SavedMaster >= 0 && Host.playerSettings().VolumeMaster)
        SetGlobalVolume(float(SavedMaster));
}
