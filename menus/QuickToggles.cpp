/*
 * Handles clicks on the menu items that carry a composite code, on the scheduler entries and on
 * the keypad modes. Each handler reads the item's HelpContext, writes the preference with its
 * snapshot field, passes the change on to the player, playlist or window where it has to act at
 * once, and then ends the click. The numbers are those given by the code that builds the menus, so
 * the offsets subtracted here must match it.
 */
#include "menus/QuickToggles.h"

#include "core/CorePrefs.h"
#include "core/SettingsSnapshot.h"
#include "menus/FullPopupMenu.h"
#include "menus/MenuPlayer.h"

namespace qv {

// field should be the snapshot's own field for that key, since the menus draw their ticks from the
// snapshot. The result is FlipSetting's, on which the expert hot key case depends.
bool FlipMenuSetting(const TMenuRoles& host, bool& field, const char* key) {
    return FlipSetting(host.Settings.Prefs(), QLatin1String(key), field);
}

namespace {

// Makes a changed sound setting take effect on the loaded media.
void ApplySoundParam(const TMenuRoles& host) {
    // The settings are updated before the media is reopened, and the volume is applied after it.
    host.Settings.UpdateSettings();
    host.Playback.ReloadInPlace({});
    host.Playback.ApplyVolume(true);
    host.Playback.OSDTick();
}

// Removes the entries marked missing, keeping the others in order. An entry the playlist refuses to
// remove (a file is being opened) stays.
void RemoveBrokenEntries(const TMenuRoles& host) {
    // Runs from the end because a removal shifts only the entries behind it. With entries 1 and 2
    // missing, 2 goes first and 1 keeps its index; going forward, the old 2 would move to 1 and be
    // skipped. On an empty list only the repaint happens.
    for (int i = host.List.PlCount() - 1; i >= 0; --i) {
        if (host.List.PlEntryBroken(i) && !host.List.PlDeleteEntry(i))
            host.Settings.Log(
                QStringLiteral("Removing missing entries: entry %1 kept, the playlist is busy").arg(i));
    }
    host.List.PlRepaint();
}

// Writes the part that switching on and switching off share. TimeKind and OnFileEnd get the same
// values both ways; Cond and Mode are left alone, so the caller sets them when switching on.
void WritePowerOff(const TMenuRoles& host, bool enabled, int onPlaylistEnd, int action) {
    TCorePrefs& prefs = host.Settings.Prefs();
    TSettingsSnapshot& st = host.Settings.Snapshot();
    StoreSetting(prefs, QStringLiteral("Scheduler.PowerOff.Enabled"), st.stSchedulerPowerOffEnabled, enabled);
    StoreSetting(prefs, QStringLiteral("Scheduler.PowerOff.TimeKind"), st.stSchedulerTimeKind, true);
    StoreSetting(prefs, QStringLiteral("Playlist.OnPlaylistEnd"), st.stPlaylistOnPlayListEnd, onPlaylistEnd);
    StoreSetting(prefs, QStringLiteral("Scheduler.PowerOff.OnFileEnd"), st.stSchedulerPowerOffOnFileEnd,
                 false);
    StoreSetting(prefs, QStringLiteral("Scheduler.PowerOff.Action"), st.stSchedulerPowerOffAction, action);
}

}  // namespace

void OnItemClick3000(TFullPopupMenu& m, TMenuItem& item) {
    const TMenuRoles& host = m.Host;
    TSettingsSnapshot& st = host.Settings.Snapshot();
    const int code = item.HelpContext;
    switch (code) {
        case 3000:
            FlipMenuSetting(host, st.stAudioSw_Enabled, "AudioSw.Enabled");
            // Runs after the flip and before the sound is applied, so the volume is worked out
            // with the new switch state.
            st.UpdateVolumeExt();
            ApplySoundParam(host);
            break;
        case 3001:
        case 3002:
        case 3003:
        case 3004:
        case 3005:
            StoreSetting(host.Settings.Prefs(), QStringLiteral("AudioSw.Norm"), st.stAudioSw_Norm,
                         code - 3001);
            // The value is saved even when there is no player; with one, the method is also handed
            // over directly, without the reload that 3000 needs. Code 3003 gives 2 in both places.
            if (TMenuPlayer* player = host.Playback.MenuPlayer())
                player->SetNormalizeMethod(code - 3001);
            break;
        case 3150:
            FlipMenuSetting(host, st.stAlterSpeedPause, "Nastr.AlterSpeedPause");
            break;
        case 3151:
            FlipMenuSetting(host, st.stAdvSpeedVolume, "Nastr.AdvSpeedVolume");
            break;
        case 3156:
            // The hot keys are loaded only when the flip returns true.
            if (FlipMenuSetting(host, st.stExpertHotKey, "ExtHotKey.ExpertHotKey"))
                host.Settings.LoadExpertHotKeys();
            break;
        case 3161:
        case 3162:
        case 3163:
        case 3164:
        case 3165:
            StoreSetting(host.Settings.Prefs(), QStringLiteral("Nastr.GlobalOpenWinNew"),
                         st.stGlobalOpenWinNew, code - 3161);
            // Choosing an entry is also the command to add files, so the choice is stored first
            // and the adding follows at once.
            host.List.PlayListAddFiles();
            break;
        case 3170:
            RemoveBrokenEntries(host);
            break;
        case 3390:
            FlipMenuSetting(host, st.stShowCover, "FrontEnd.ShowCover");
            // Called after the flip in both directions, so the cover area follows the setting
            // whether it was switched on or off.
            host.Window.LoadCover();
            break;
        case 3415:
            FlipMenuSetting(host, st.stShowExternalSubOnly, "Subtitles.ShowExternalSubOnly");
            break;
        case 3420:
            FlipMenuSetting(host, st.stShowHintPL, "Nastr.ShowHintPL");
            break;
        default:
            break;
    }
    m.EndClick(QStringLiteral("Disable %1").arg(code));
}

void OnItemClickSCHEDULER(TFullPopupMenu& m, TMenuItem& item) {
    const TMenuRoles& host = m.Host;
    TCorePrefs& prefs = host.Settings.Prefs();
    TSettingsSnapshot& st = host.Settings.Snapshot();
    // The wanted state is the opposite of the tick the item was shown with, not of the setting as
    // it stands now.
    const bool on = !item.Ticked;
    const int what = item.HelpContext;
    if (what == 0 || what == 1) {
        if (on) {
            // Entry 0 means action 0 and entry 1 means action 2. The value serves as playlist-end
            // action, power-off action and mode, so entry 1 writes 2 to all three. As both entries
            // share one mode, choosing one replaces the other.
            const int action = what == 0 ? 0 : 2;
            WritePowerOff(host, true, action, action);
            StoreSetting(prefs, QStringLiteral("Scheduler.PowerOff.Cond"), st.stSchedulerPowerOffCond, 1);
            StoreSetting(prefs, QStringLiteral("Scheduler.PowerOff.Mode"), st.stSchedulerPowerOffMode,
                         action);
            if (what == 0)
                host.Window.StartPowerOffTimer();
        } else {
            // Switching off resets the playlist-end action to -1 and the power-off action to 0.
            // Both entries lose their ticks because they also require the enabled flag.
            WritePowerOff(host, false, -1, 0);
        }
        // An end-of-playlist action chosen here serves once: it is not kept for the next start.
        host.Window.RefreshCaption();
        host.Window.SetSchedulerModel(on ? 1 : 0);
    } else if (what == 2) {
        FlipSetting(prefs, QStringLiteral("OnStart.OpenPlay"), st.stOnStartOpenPlay);
    }
    m.EndClick(QStringLiteral("__Disable"));
}

void OnItemClickRejimNumKey(TFullPopupMenu& m, TMenuItem& item) {
    const TMenuRoles& host = m.Host;
    TSettingsSnapshot& st = host.Settings.Snapshot();
    const int p = item.HelpContext;
    // p is a position in the user's list, counted from 1, and UserRejim translates it into the
    // mode number that is stored. The test keeps other numbers away from the array.
    if (p >= 1 && p <= kExpertModes) {
        st.RejimNumKey = st.UserRejim[p];
        host.Settings.Prefs().WriteInteger(QStringLiteral("ExtHotKey.RejimNumKey"), st.RejimNumKey);
        // The mode number comes from the settings and is checked before it indexes NameRejim;
        // outside 0 to kExpertModes the name is empty. If position 1 holds mode 0, the message is
        // "1." followed by NameRejim[0].
        const QString name =
            st.RejimNumKey >= 0 && st.RejimNumKey <= kExpertModes ? st.NameRejim[st.RejimNumKey] : QString();
        host.Settings.Info(QStringLiteral("%1.").arg(p) + name);
    }
    m.EndClick(QStringLiteral("__Disable19"));
}

}  // namespace qv
