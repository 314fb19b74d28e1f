#include "menus/QuickSettings.h"

#include "core/CoreHost.h"
#include "foundation/MultiLogEx.h"
#include "foundation/OtherGlobalVars.h"
#include "core/SettingsSnapshot.h"
#include "menus/FullPopupMenu.h"

namespace qv {

void TQuickSettings::Search(int helpContext) {
    TCorePrefs& prefs = Host.Prefs();
    TSettingsSnapshot& st = Host.Snapshot();
    auto search = [&](int similar, bool fresh) {
        prefs.WriteInteger("OnOpen.SearchForSimilarFiles", similar);
        st.stOnOpenSearchForSimilarFiles = similar;
        prefs.WriteBool("OnOpen.SearchForNewFiles", fresh);
        st.stOnOpenSearchForNewFiles = fresh;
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
            prefs.WriteInteger("OnOpen.TypSearch", helpContext - 3);
            break;
        case 6:
            SwitchAudioSkin();
            break;
        case 8:
            prefs.WriteBool("PLDir.SyncPL", !prefs.ReadBool("PLDir.SyncPL"));
            break;
        default:
            break;
    }
}

void TQuickSettings::WearSkin(const QString& skin) {
    TCorePrefs& prefs = Host.Prefs();
    if (prefs.ReadString("FrontEnd.Skin").toUpper() == skin.toUpper())
        return;
    prefs.WriteString("FrontEnd.Skin", skin);
    Host.ReloadSkin();
}

void TQuickSettings::SwitchAudioSkin() {
    TCorePrefs& prefs = Host.Prefs();
    TSettingsSnapshot& st = Host.Snapshot();
    prefs.WriteBool("Nastr.Skin.MinAudioList", !prefs.ReadBool("Nastr.Skin.MinAudioList"));
    st.stMinAudioList = prefs.ReadBool("Nastr.Skin.MinAudioList");
    const int margin = Host.VideoWidthMargin();
    if (!st.stMinAudioList || Host.MediaHasVideo()) {
        Host.SetVisualMode(0);
        WearSkin(st.stEnableSkinDouble && st.stNumActiveSkin != 1 ? st.stSkinDouble : st.stSkinV);
    } else {
        Host.SetVisualMode(1);
        WearSkin(st.stSkinA);
        if (Host.PlayListVisible() && !Host.FullScreen() &&
            Host.PlayListWidth() != Host.WindowWidth() - margin &&
            Host.LoadedSkin().toUpper() == st.stSkinA.toUpper())
            Host.SetPlayListWidth(Host.WindowWidth() - margin);
    }
    if (!st.stMinAudioList && Host.PlayListWidth() >= Host.WindowWidth() - margin)
        Host.SetPlayListWidth(Host.WindowWidth() - 200);
}

void TQuickSettings::Frame(int helpContext) {
    TCorePrefs& prefs = Host.Prefs();
    TSettingsSnapshot& st = Host.Snapshot();
    if (helpContext == 0 || helpContext == 1) {
        prefs.WriteBool("Seek.KeyFrame", helpContext == 1);
        st.stKeyFrame = helpContext == 1;
    } else if ((helpContext >= 2 && helpContext <= 7) || helpContext == 10) {
        prefs.WriteInteger("Seek.KeySeekItemIndex", helpContext);
    } else if (helpContext == 8 || helpContext == 9) {
        prefs.WriteInteger("Seek.KeySeekTyp", helpContext - 8);
        st.stKeySeekTyp = helpContext - 8;
    } else if (helpContext == 11) {
        st.stSeriesSeek = !st.stSeriesSeek;
        prefs.WriteBool("Nastr.SeriesSeek", st.stSeriesSeek);
    }
    st.stKeySeekItemIndex = prefs.ReadInteger("Seek.KeySeekItemIndex");
}

void TQuickSettings::Original(int helpContext) {
    TCorePrefs& prefs = Host.Prefs();
    TSettingsSnapshot& st = Host.Snapshot();
    switch (helpContext) {
        case 0:
            prefs.WriteBool("Nastr.SessionZoom", !st.stSessionZoom);
            break;
        case 1:
            prefs.WriteBool("FrontEnd.AspectRatioVF", !st.stARVF);
            break;
        case 2:
            st.stARVF_PList = !st.stARVF_PList;
            prefs.WriteBool("FrontEnd.AspectRatioVF_PList", st.stARVF_PList);
            break;
        case 3:
            prefs.WriteBool("Mouse.Area.Global", !st.stGlobal);
            if (prefs.ReadBool("Mouse.Area.Global"))
                Host.LoadAreaSettings();
            Host.HideZoneFrame();
            break;
        default:
            if (helpContext >= 5 && helpContext <= 10)
                prefs.WriteInteger("OnOpen.Center", helpContext - 5);
            break;
    }
    st.stSessionZoom = prefs.ReadBool("Nastr.SessionZoom");
    st.stARVF = prefs.ReadBool("FrontEnd.AspectRatioVF");
    st.stGlobal = prefs.ReadBool("Mouse.Area.Global");
    st.stOnOpenCenter = prefs.ReadInteger("OnOpen.Center");
}

void TQuickSettings::Mouse(int helpContext) {
    TCorePrefs& prefs = Host.Prefs();
    if (helpContext >= 0 && helpContext <= 14) {
        const QString key = "Mouse.WheelOpts.Wheel" + QString::number(helpContext);
        prefs.WriteBool(key, !prefs.ReadBool(key));
    } else if (helpContext == 22) {
        prefs.WriteBool("Codecs.UseFastOpen", !prefs.ReadBool("Codecs.UseFastOpen"));
        UseIniCached = false;
        RegAvaCached = false;
        Host.UpdateSettings();
        Host.ReloadMediaAtPosition();
    } else if (helpContext == 24) {
        if (Host.OpenHiddenSettings()) {
            NeedAppReload = true;
            Host.CloseForRestart();
        }
    }
}

void OnItemClickSearch(TFullPopupMenu& m, TMenuItem& item) {
    TQuickSettings(m.Host.QuickSettings()).Search(item.HelpContext);
    m.EndClick(QStringLiteral("__Disable12"));
}

void OnItemClickFrame(TFullPopupMenu& m, TMenuItem& item) {
    TQuickSettings(m.Host.QuickSettings()).Frame(item.HelpContext);
    m.EndClick(QStringLiteral("__Disable13"));
}

void OnItemClickORIGINAL(TFullPopupMenu& m, TMenuItem& item) {
    TQuickSettings(m.Host.QuickSettings()).Original(item.HelpContext);
    m.EndClick(QStringLiteral("__Disable18"));
}

void OnItemClickMouse(TFullPopupMenu& m, TMenuItem& item) {
    TQuickSettings(m.Host.QuickSettings()).Mouse(item.HelpContext);
    m.EndClick(QStringLiteral("__Disable15"));
}

}  // namespace qv
