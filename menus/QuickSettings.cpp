/*
 * Carries out the settings entries of the quick menus. A click handler wraps the host in a
 * short-lived TQuickSettings, passes the entry's number to the method of its family and then ends
 * the click. The methods store or flip the preference together with its snapshot field, from which
 * the menus take their ticks next time. Some entries go on to change the skin, reopen the media or
 * restart the program, and these steps rely on the settings having been written first.
 */
#include "menus/QuickSettings.h"

#include "core/CoreHost.h"
#include "core/SettingsSnapshot.h"
#include "foundation/MultiLogEx.h"
#include "foundation/OtherGlobalVars.h"
#include "menus/FullPopupMenu.h"

namespace qv {

void TQuickSettings::Search(int helpContext) {
    TCorePrefs& prefs = Host.Prefs();
    TSettingsSnapshot& st = Host.Snapshot();
    // Both settings are written each time, so choosing one kind of search switches the other off.
    // Numbers 0, 1 and 2 give the pairs 1/false, 0/true and 0/false.
    auto search = [&](int similar, bool fresh) {
        StoreSetting(prefs, "OnOpen.SearchForSimilarFiles", st.stOnOpenSearchForSimilarFiles, similar);
        StoreSetting(prefs, "OnOpen.SearchForNewFiles", st.stOnOpenSearchForNewFiles, fresh);
    };
    switch (helpContext) {
        case 0:
            search(1, false);
            break;
        case 1:
            search(0, true);
            break;
        case 2:
            search(0, false);
            break;
        case 3:
        case 4:
        case 5:
            StoreSetting(prefs, "OnOpen.TypSearch", st.stTypSearch, helpContext - 3);
            break;
        case 6:
            SwitchAudioSkin();
            break;
        case 8:
            FlipSetting(prefs, "PLDir.SyncPL", st.stSyncPL);
            break;
        default:
            break;
    }
}

void TQuickSettings::WearSkin(const QString& skin) {
    // Case and surrounding blanks do not count as a difference, which spares a reload when the
    // skin is already worn. The name must be stored before ReloadSkin, because that call loads
    // whatever "FrontEnd.Skin" names.
    if (Host.LoadedSkin().trimmed().toUpper() == skin.trimmed().toUpper())
        return;
    StoreSetting(Host.Prefs(), "FrontEnd.Skin", Host.Snapshot().stSkin, skin);
    Host.ReloadSkin();
}

void TQuickSettings::SwitchAudioSkin() {
    TCorePrefs& prefs = Host.Prefs();
    TSettingsSnapshot& st = Host.Snapshot();
    FlipSetting(prefs, "Nastr.Skin.MinAudioList", st.stMinAudioList);
    // Read before any skin is changed, and used afterwards for the playlist width.
    const int margin = Host.VideoWidthMargin();
    // From here on stMinAudioList holds the flipped value. The audio look needs the setting on and
    // media without a picture; otherwise the video look is worn, with the double skin if that is
    // enabled and stNumActiveSkin is not 1.
    if (!st.stMinAudioList || Host.MediaHasVideo()) {
        Host.SetVisualMode(0);
        WearSkin(st.stEnableSkinDouble && st.stNumActiveSkin != 1 ? st.stSkinDouble : st.stSkinV);
    } else {
        Host.SetVisualMode(1);
        WearSkin(st.stSkinA);
        // Stretches a visible playlist to the window's width less the margin, but not in full
        // screen. The worn skin is compared again because the width suits only the audio skin, and
        // the reload may not have ended with it.
        if (Host.PlayListVisible() && !Host.FullScreen() &&
            Host.PlayListWidth() != Host.WindowWidth() - margin &&
            Host.LoadedSkin().toUpper() == st.stSkinA.toUpper())
            Host.SetPlayListWidth(Host.WindowWidth() - margin);
    }
    // Undoes that stretching once the setting is off. In a window 1000 wide with a margin of 20, a
    // playlist of 980 or more shrinks to 800; a narrower one keeps its width.
    if (!st.stMinAudioList && Host.PlayListWidth() >= Host.WindowWidth() - margin)
        Host.SetPlayListWidth(Host.WindowWidth() - 200);
}

void TQuickSettings::Frame(int helpContext) {
    TCorePrefs& prefs = Host.Prefs();
    TSettingsSnapshot& st = Host.Snapshot();
    // The numbers fall into groups: 0 and 1 become a flag, 2 to 7 and 10 are stored as they are, 8
    // and 9 become types 0 and 1, and 11 is flipped. Other numbers do nothing.
    if (helpContext == 0 || helpContext == 1)
        StoreSetting(prefs, "Seek.KeyFrame", st.stKeyFrame, helpContext == 1);
    else if ((helpContext >= 2 && helpContext <= 7) || helpContext == 10)
        StoreSetting(prefs, "Seek.KeySeekItemIndex", st.stKeySeekItemIndex, helpContext);
    else if (helpContext == 8 || helpContext == 9)
        StoreSetting(prefs, "Seek.KeySeekTyp", st.stKeySeekTyp, helpContext - 8);
    else if (helpContext == 11)
        FlipSetting(prefs, "Nastr.SeriesSeek", st.stSeriesSeek);
}

void TQuickSettings::Original(int helpContext) {
    TCorePrefs& prefs = Host.Prefs();
    TSettingsSnapshot& st = Host.Snapshot();
    switch (helpContext) {
        case 0:
            FlipSetting(prefs, "Nastr.SessionZoom", st.stSessionZoom);
            break;
        case 1:
            FlipSetting(prefs, "FrontEnd.AspectRatioVF", st.stARVF);
            break;
        case 2:
            FlipSetting(prefs, "FrontEnd.AspectRatioVF_PList", st.stARVF_PList);
            break;
        case 3:
            // The area settings are loaded only when FlipSetting returns true, whereas the zone
            // frame is hidden in either case.
            if (FlipSetting(prefs, "Mouse.Area.Global", st.stGlobal))
                Host.LoadAreaSettings();
            Host.HideZoneFrame();
            break;
        default:
            // Numbers 5 to 10 become places 0 to 5, so 7 stores 2. The range test also turns away
            // 4 and the -1 of the heading.
            if (helpContext >= 5 && helpContext <= 10)
                StoreSetting(prefs, "OnOpen.Center", st.stOnOpenCenter, helpContext - 5);
            break;
    }
}

void TQuickSettings::Mouse(int helpContext) {
    TCorePrefs& prefs = Host.Prefs();
    TSettingsSnapshot& st = Host.Snapshot();
    // The range test guards the index into stWheelOpts; the same number ends the preference key,
    // so 3 flips "Mouse.WheelOpts.Wheel3".
    if (helpContext >= 0 && helpContext <= 14) {
        const QString key = "Mouse.WheelOpts.Wheel" + QString::number(helpContext);
        FlipSetting(prefs, key, st.stWheelOpts[helpContext]);
    } else if (helpContext == 22) {
        FlipSetting(prefs, "Codecs.UseFastOpen", st.stUseFastOpen);
        // Both cached flags are dropped before the settings are updated, and the media is reopened
        // last, after the new value is in place.
        UseIniCached = false;
        RegAvaCached = false;
        Host.UpdateSettings();
        Host.ReloadMediaInPlace();
    } else if (helpContext == 24) {
        // The restart happens only when the editor changed the preferences. The flag is set before
        // the window is asked to close.
        if (Host.OpenHiddenSettings()) {
            NeedAppReload = true;
            Host.CloseForRestart();
        }
    }
}

void OnItemClickSearch(TFullPopupMenu& m, TMenuItem& item) {
    TQuickSettings(m.Host.Settings.QuickSettings()).Search(item.HelpContext);
    m.EndClick(QStringLiteral("__Disable12"));
}

void OnItemClickFrame(TFullPopupMenu& m, TMenuItem& item) {
    TQuickSettings(m.Host.Settings.QuickSettings()).Frame(item.HelpContext);
    m.EndClick(QStringLiteral("__Disable13"));
}

void OnItemClickORIGINAL(TFullPopupMenu& m, TMenuItem& item) {
    TQuickSettings(m.Host.Settings.QuickSettings()).Original(item.HelpContext);
    m.EndClick(QStringLiteral("__Disable18"));
}

void OnItemClickMouse(TFullPopupMenu& m, TMenuItem& item) {
    TQuickSettings(m.Host.Settings.QuickSettings()).Mouse(item.HelpContext);
    m.EndClick(QStringLiteral("__Disable15"));
}

}  // namespace qv
