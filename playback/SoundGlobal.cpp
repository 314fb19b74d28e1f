/*
 * Carries a volume change to the slider, the saved preference, the player and, when the settings
 * ask for it, the desktop's master volume. SetVolume limits the value and stores it, then
 * UpdateVolume sends the slider's level, or 0 when muted, to the player. The master level can be
 * saved and later put back.
 */
#include "playback/SoundGlobal.h"

#include <algorithm>

#include "foundation/OtherGlobalVars.h"
#include "platform/SystemVolume.h"
#include "playback/PlayerHost.h"
#include "playback/QVPlayerVideo.h"

int NormSpeedVol = 100;
bool offUpdateSpeedVolume = false;

TSoundGlobal::TSoundGlobal(TPlayerRoles host, SystemVolume& system) : Host(host), System(system) {}

int TSoundGlobal::MaxVolume() {
    return std::clamp(MAX_VOLUME, 100, 500);
}

bool TSoundGlobal::VolumeExtended(const TPlayerEnv& host) {
    return host.playerSettings().VolumeExtended;
}

void TSoundGlobal::NoServerOnce() {
    if (NoServerLogged)
        return;
    NoServerLogged = true;
    Host.Env.log("TSoundGlobal: no sound server answers; the program volume alone is used");
}

double TSoundGlobal::GetGlobalVolume() {
    const double level = System.MasterVolume();
    // A negative level means that no reading was had; it is passed on to the caller unchanged.
    if (level < 0)
        NoServerOnce();
    return level;
}

void TSoundGlobal::SetGlobalVolume(float vol) {
    if (!System.SetMasterVolume(vol))
        NoServerOnce();
}

void TSoundGlobal::SetVolume(int Value, bool showInfo) {
    Host.Env.log("TSoundGlobal.SetVolume: " + QString::number(Value));
    Value = std::max(Value, 0);
    const bool extended = VolumeExtended(Host.Env);
    const int top = extended ? MaxVolume() : 100;
    Value = std::min(Value, top);
    // Must come before UpdateVolume below, which takes the level from the slider and not from
    // Value.
    Host.View.setVolumeSlider(top, Value);
    Host.Env.setPrefInt("Sound.Volume", Value);
    QString message = Host.Env.lang("OSD.Volume") + QStringLiteral(": %1%").arg(Value);
    if (Muted)
        message += QStringLiteral(" (X)");
    if (showInfo)
        Host.Env.info(message);
    UpdateVolume();
    // Above 100 the level is past what the desktop's mixer is asked for: the extra is the renderer's boost.
    if (Host.Env.playerSettings().VolumeMaster && Value <= 100)
        SetGlobalVolume(float(Value) / 100.0f);
}

void TSoundGlobal::UpdateVolume() {
    Host.Env.log("TSoundGlobal.UpdateVolume");
    const TPlayerSettings settings = Host.Env.playerSettings();
    const int vol = settings.Mute ? 0 : Host.View.volumeSliderPos();
    if (Facade)
        Facade->SetVolume(vol);
    if (!settings.AdvSpeedVolume || offUpdateSpeedVolume || !Facade)
        return;
    const TPlayerState state = Facade->GetPlayerState();
    // Fast play with a rate above 30 leaves NormSpeedVol alone, so it keeps the level last set in
    // normal, paused or slow play.
    const bool slowSpeedPlay = state == psSpeedPlay && settings.SpeedPlayRate <= 30;
    if (state == psPlaying || state == psPaused || slowSpeedPlay)
        NormSpeedVol = vol;
}

void TSoundGlobal::SaveMasterVolume() {
    // A negative value means there is nothing to restore, whether the setting is off or the
    // reading failed. RestoreMasterVolume checks the setting again, so switching it off in between
    // leaves the desktop's level alone.
    SavedMaster = Host.Env.playerSettings().VolumeMaster ? GetGlobalVolume() : -1;
}

void TSoundGlobal::RestoreMasterVolume() {
    if (SavedMaster >= 0 && Host.Env.playerSettings().VolumeMaster)
        SetGlobalVolume(float(SavedMaster));
}
