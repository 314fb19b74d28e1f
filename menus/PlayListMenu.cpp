/*
 * Builds the playlist menu, either from the user's own code list or as a fixed layout.
 * SetPlayListMenu clears the menu and fills its top level; AddPlayListMenu fills whatever menu it
 * is handed, so it also serves for a submenu. The fixed layout adds every command whatever the
 * state and only enables or disables it.
 */
#include "menus/PlayListMenu.h"

#include "core/CorePrefs.h"
#include "core/SettingsSnapshot.h"
#include "menus/FullPopupMenu.h"
#include "menus/MenuState.h"
#include "menus/PlayListFileMenus.h"
#include "menus/QuickMenuLists.h"

namespace qv {

namespace {

QMenu* Submenu(TFullPopupMenu& m, QMenu* parent, const QString& key) {
    return m.SubMenu(m.AddItem(parent, m.Host.Settings.Lang(key), -1, -1, true, false, TAddKind::Item));
}

void AddFixedList(TFullPopupMenu& m, QMenu* mi) {
    const TMenuRoles& host = m.Host;
    // The state is read once, so all items of one build agree with each other.
    const TMenuState s = TMenuState::Read(host);
    const TSettingsSnapshot& st = host.Settings.Snapshot();
    // Any one of these four settings is enough to enable command 160 while the list passes
    // s.List().
    const bool lastPos = st.stOnOpenSeekLastPos || st.stOnOpenApplySettings || st.stEnableHistory ||
                         st.stPlaylistReadHashOnAdd;
    m.AddCommand(mi, 253, s.List());
    m.AddCommand(mi, 160, s.List() && lastPos);
    m.AddSeparator(mi);
    m.AddCommand(mi, 62, s.List());
    m.AddSeparator(mi);
    m.AddCommand(mi, 274, true);
    host.Settings.Log(QStringLiteral(" pr_PL_LIST"));
    // No heading is wanted, as the submenu has its own caption. The call also sets m.TypPopap to
    // "PL_LIST" and refills m.MasPlList.
    pr_PL_LIST(m, Submenu(m, mi, QStringLiteral("Command.3175")), false);
    m.AddSeparator(mi);
    m.AddCommand(mi, 256, true);
    m.AddCommand(mi, 257, true);
    m.AddCommand(mi, 51, true);

    host.Settings.Log(QStringLiteral(" Delete file submenu"));
    QMenu* del = Submenu(m, mi, QStringLiteral("Command.258"));
    m.AddCommand(del, 258, s.Selected());
    m.AddCommand(del, 260, s.List());
    // Codes 3170 and 3420 are added as Item3000 items, with the caption looked up here, instead of
    // through AddCommand.
    m.AddItem(del, host.Settings.Lang(QStringLiteral("Command.3170")), -1, 3170, s.List(), false,
              TAddKind::Item3000);
    m.AddSeparator(del);
    m.AddCommand(del, 259, s.Selected());
    m.AddSeparator(mi);

    // With Count 3, Sel 0 enables only 264 and Sel 2 only 263. With Count 0 and Sel -1 both are
    // off, as -1 < -1 is false.
    m.AddCommand(mi, 263, s.Sel > 0);
    m.AddCommand(mi, 264, s.Sel < s.Count - 1);
    m.AddSeparator(mi);
    m.AddCommand(mi, 265, s.List());
    m.AddCommand(mi, 262, s.List());
    m.AddSeparator(mi);
    m.AddCommand(mi, 159, s.List() && s.Loaded);
    m.AddCommand(mi, 270, true);
    m.AddSeparator(mi);
    m.AddCommand(mi, 273, s.Selected());

    host.Settings.Log(QStringLiteral(" Misc submenu"));
    QMenu* misc = Submenu(m, mi, QStringLiteral("Config.Video.tsMisc"));
    m.AddCommand(misc, 267, true);
    m.AddCommand(misc, 266, s.List());
    m.AddCommand(misc, 268, true);
    m.AddCommand(misc, 269, true);
    m.AddCommand(misc, 261, s.List());
    m.AddCommand(misc, 275, s.List());
    m.AddItem(misc, host.Settings.Lang(QStringLiteral("Command.3420")), -1, 3420, true, st.stShowHintPL,
              TAddKind::Item3000);
    m.AddSeparator(mi);

    m.AddCommand(mi, 272, s.List());
    m.AddCommand(mi, 250, true);
    m.AddCommand(mi, 271, s.List());
}

}  // namespace

void SetPlayListMenu(TFullPopupMenu& m) {
    // Returns before Clear, so the menu keeps what it holds.
    if (m.flLeft)
        return;
    m.Clear();
    AddPlayListMenu(m, m.Items());
}

void AddPlayListMenu(TFullPopupMenu& m, QMenu* mi) {
    const TMenuRoles& host = m.Host;
    host.Settings.Log(QStringLiteral("+TFullPopupMenu.AddPlaylistMenu"));
    // The custom list replaces the fixed one completely; the two are never mixed.
    if (host.Settings.Snapshot().stEnableCustomPL) {
        host.Settings.Log(QStringLiteral(" Build custom menu"));
        CustomMenu(m, mi, host.Settings.Snapshot().stPopupItems.value(QStringLiteral("PLAYLIST")));
    } else {
        AddFixedList(m, mi);
    }
    host.Settings.Log(QStringLiteral("-TFullPopupMenu.AddPlaylistMenu"));
}

}  // namespace qv
