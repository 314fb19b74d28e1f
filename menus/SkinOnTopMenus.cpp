#include "menus/SkinOnTopMenus.h"

#include "core/CorePrefs.h"
#include "core/SettingsSnapshot.h"
#include "menus/FullPopupMenu.h"
#include "menus/SkinList.h"
#include "skin/SkinState.h"

namespace qv {

void SetQuickSkin(TFullPopupMenu& m) {
    TMenuHost& host = m.Host;
    const TSettingsSnapshot& st = host.Snapshot();
    m.Clear();
    m.TypPopap = QStringLiteral("Skin");
    const TSkinList skins = Skins(host.ProgramDir() + QStringLiteral("/Skins/"), SkinState::Get().SkinName);
    m.SkinL = skins.SkinL;
    for (int i = 0; i < m.SkinL.size(); ++i) {
        if (st.stMinAudioList && m.SkinL[i].compare(st.stSkinA, Qt::CaseInsensitive) == 0)
            continue;
        m.AddItemAll(m.Items(), DataCaption(m.SkinL[i]), -1, i, i == skins.SkinItemIndex, true);
    }
}

void OnItemClickSkin(TFullPopupMenu& m, TMenuItem& item) {
    TMenuHost& host = m.Host;
    const int i = item.HelpContext;
    if (i >= 0 && i < m.SkinL.size()) {
        const QString skin = m.SkinL[i];
        TSettingsSnapshot& st = host.Snapshot();
        StoreSetting(host.Prefs(), QStringLiteral("FrontEnd.Skin"), st.stSkin, skin);
        SkinState::Get().SkinName = skin;
        host.ReloadSkin();
        const bool newVideoSkin = skin.toUpper() != st.stSkinV.toUpper();
        if (newVideoSkin) {
            st.stSkinV = skin;
            host.Prefs().WriteString(QStringLiteral("Nastr.Skin.SkinV"), skin);
            SkinState::Get().SkinName = skin;
        }
        host.SkinChosen(newVideoSkin);
    }
    m.SkinL.clear();
    m.EndClick(QStringLiteral("__Disable14"));
}

void SetQuickOnTop(TFullPopupMenu& m) {
    TMenuHost& host = m.Host;
    m.Clear();
    QMenu* top = m.Items();
    m.AddCaption(
        top, QStringLiteral("- ") + host.Lang(QStringLiteral("Config.Video.gbOnTop")) + QStringLiteral(" -"),
        false);
    const char* keys[] = {"Config.Video.cbOnTop.0", "Config.Video.cbOnTop.1", "Config.Video.cbOnTop.2",
                          "Config.Video.cbKeepOnTop"};
    const int current = host.Snapshot().stOnTopIdx;
    for (int mode = 0; mode < 4; ++mode)
        m.AddItem(top, host.Lang(QLatin1String(keys[mode])), -1, mode, true, mode == current,
                  TAddKind::ItemOnTopSwitch);
}

}  // namespace qv
