/*
 * Builds two small popup menus, one of the installed skins and one of the stay-on-top modes, and
 * carries out the choice of a skin. The skin menu and its click handler share m.SkinL: filling the
 * menu stores the names there, an entry carries its position in that list, and the click turns the
 * position back into a name. The click also empties the list, so the menu has to be filled again
 * before another skin can be chosen.
 */
#include "menus/SkinOnTopMenus.h"

#include "core/CorePrefs.h"
#include "core/SettingsSnapshot.h"
#include "menus/FullPopupMenu.h"
#include "menus/SkinList.h"
#include "skin/SkinState.h"

namespace qv {

void SetQuickSkin(TFullPopupMenu& m) {
    const TMenuRoles& host = m.Host;
    const TSettingsSnapshot& st = host.Settings.Snapshot();
    m.Clear();
    m.TypPopap = QStringLiteral("Skin");
    const TSkinList skins =
        Skins(host.Settings.ProgramDir() + QStringLiteral("/Skins/"), SkinState::Get().SkinName);
    m.SkinL = skins.SkinL;
    for (int i = 0; i < m.SkinL.size(); ++i) {
        // A skipped skin leaves a gap in the numbers instead of moving the later ones: with three
        // names and the second left out, the entries carry 0 and 2, which still index m.SkinL.
        if (st.stMinAudioList && m.SkinL[i].compare(st.stSkinA, Qt::CaseInsensitive) == 0)
            continue;
        m.AddItemAll(m.Items(), DataCaption(m.SkinL[i]), -1, i, i == skins.SkinItemIndex, true);
    }
}

void OnItemClickSkin(TFullPopupMenu& m, TMenuItem& item) {
    const TMenuRoles& host = m.Host;
    const int i = item.HelpContext;
    if (i >= 0 && i < m.SkinL.size()) {
        const QString skin = m.SkinL[i];
        TSettingsSnapshot& st = host.Settings.Snapshot();
        StoreSetting(host.Settings.Prefs(), QStringLiteral("FrontEnd.Skin"), st.stSkin, skin);
        SkinState::Get().SkinName = skin;
        host.Window.ReloadSkin();
        // Letter case doesn't make another skin: "Dub.qvs" against a stored "dub.QVS" leaves
        // stSkinV alone and passes false to SkinChosen.
        const bool newVideoSkin = skin.toUpper() != st.stSkinV.toUpper();
        if (newVideoSkin) {
            st.stSkinV = skin;
            host.Settings.Prefs().WriteString(QStringLiteral("Nastr.Skin.SkinV"), skin);
            SkinState::Get().SkinName = skin;
        }
        host.Window.SkinChosen(newVideoSkin);
    }
    m.SkinL.clear();
    m.EndClick(QStringLiteral("__Disable14"));
}

void SetQuickOnTop(TFullPopupMenu& m) {
    const TMenuRoles& host = m.Host;
    m.Clear();
    QMenu* top = m.Items();
    m.AddCaption(top,
                 QStringLiteral("- ") + host.Settings.Lang(QStringLiteral("Config.Video.gbOnTop")) +
                     QStringLiteral(" -"),
                 false);
    const char* keys[] = {"Config.Video.cbOnTop.0", "Config.Video.cbOnTop.1", "Config.Video.cbOnTop.2",
                          "Config.Video.cbKeepOnTop"};
    const int current = host.Settings.Snapshot().stOnTopIdx;
    for (int mode = 0; mode < 4; ++mode)
        m.AddItem(top, host.Settings.Lang(QLatin1String(keys[mode])), -1, mode, true, mode == current,
                  TAddKind::ItemOnTopSwitch);
}

}  // namespace qv
