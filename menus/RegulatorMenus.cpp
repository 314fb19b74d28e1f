/*
 * Fills two popup menus from the settings snapshot and applies the clicks on their rows. Each Set
 * function clears the menu and gives every choice row a number; the matching OnItemClick function
 * finds that number in HelpContext and decodes it by range, so a change of numbering must be made
 * on both sides. A choice goes to the snapshot and to the preferences together, while the open or
 * closed state of the regulator menu's two groups is kept in the snapshot alone. A click on a
 * group heading also queues the menu to pop up again.
 */
#include "menus/RegulatorMenus.h"

#include <QMetaObject>
#include <algorithm>

#include "core/CorePrefs.h"
#include "core/SettingsSnapshot.h"
#include "menus/FullPopupMenu.h"

namespace qv {

namespace {

// Must keep the order of kSpeedRanges: entry 2 there is 150, and 150 / 10 + 1 = 16 gives "1x..16x"
// here.
constexpr const char* kRanges[6] = {"1x..3x", "1x..8x", "1x..16x", "1x..32x", "1x..100x", "1x..200x"};
constexpr const char* kSpeedScales[3] = {": 1x .. 2x ", ": 1x .. 4x ", ": 1x .. 100x "};
// Both scale tables are indexed by the stored scale number. The jump texts end in an open bracket,
// which SetReg closes after adding the unit of seconds.
constexpr const char* kJumpScales[6] = {":    0 .. 30 (", ":    0 .. 60 (", ":    0 .. 300 (",
                                        ":  -30 .. 30 (", ":  -60 .. 60 (", ": -300 .. 300 ("};
// Regulators count from 1, so entry 0 just keeps the indexes aligned.
constexpr const char* kRegions[5] = {"", "Config.Mouse.Area.gbAreaLeft", "Config.Mouse.Area.gbAreaTop",
                                     "Config.Mouse.Area.gbAreaRight", "Config.Mouse.Area.gbPeremotka"};

QString Items(const TMenuRoles& host, int mode) {
    return host.Settings.Lang(QStringLiteral("Config.Mouse.Reg.Items%1").arg(mode));
}

void Separator(TFullPopupMenu& m) {
    // -101 lies outside every range that OnItemClickReg tests.
    m.AddItemAll(m.Items(), QStringLiteral("-"), -1, -101, false, false);
}

}  // namespace

void SetPosDur(TFullPopupMenu& m) {
    if (!m.Items())
        return;
    m.Clear();
    m.TypPopap = QStringLiteral("PosDur");
    const int range = m.Host.Settings.Snapshot().MaxSpeedMiddle;
    // Rows are numbered from 1, so the click handler subtracts 1 to get back to the table index.
    for (int i = 0; i < 6; ++i)
        m.AddItemAll(m.Items(), QLatin1String(kRanges[i]), -1, i + 1, range == kSpeedRanges[i], true);
    m.PosDurPop = false;
}

void OnItemClickPosDur(TFullPopupMenu& m, TMenuItem& item) {
    TSettingsSnapshot& st = m.Host.Settings.Snapshot();
    // Any other number leaves the range as it was, and the write below stores the old value again.
    if (item.HelpContext >= 1 && item.HelpContext <= 6)
        st.MaxSpeedMiddle = kSpeedRanges[item.HelpContext - 1];
    m.Host.Settings.Prefs().WriteInteger(QStringLiteral("Nastr.MaxSpeedMiddle"), st.MaxSpeedMiddle);
    m.EndClick(QStringLiteral("__Disable"));
}

void SetReg(TFullPopupMenu& m) {
    if (!m.Items())
        return;
    const TMenuRoles& host = m.Host;
    TSettingsSnapshot& st = host.Settings.Snapshot();
    QMenu* top = m.Items();
    m.Clear();
    m.TypPopap = QStringLiteral("Reg");
    // NumReg names the regulator being edited. The clamp keeps a stray value inside slots 1 to 4,
    // and OnItemClickReg repeats it so that both work on the same slot.
    const int slot = std::clamp(st.NumReg, 1, 4);
    const int mode = st.RegSlots[slot].Mode;
    // Modes 4 and 7 have a scale of their own, offered above the groups as rows 30 to 32 or 40 to
    // 45.
    if (mode == 4) {
        for (int i = 0; i < 3; ++i)
            m.AddItemAll(top, Items(host, 4) + QLatin1String(kSpeedScales[i]), -1, 30 + i,
                         st.RegSpeedScale == i, true);
        Separator(m);
    } else if (mode == 7) {
        const QString sec = host.Settings.Lang(QStringLiteral("Info.Sec"));
        for (int i = 0; i < 6; ++i)
            m.AddItemAll(top, Items(host, 7) + QLatin1String(kJumpScales[i]) + sec + ")", -1, 40 + i,
                         st.RegJumpScale == i, true);
        Separator(m);
    }
    const QString action = host.Settings.Lang(QStringLiteral("Config.Mouse.Reg.lblAction")) + ":";
    m.AddItemAll(top, (st.stRegGroupMode ? "[-]  " : "[+]  ") + action, -1, 20, false, true);
    if (st.stRegGroupMode) {
        // The row number is the mode itself, 0 to 7.
        for (int i = 0; i < 8; ++i)
            m.AddItemAll(top, Items(host, i), -1, i, mode == i, true);
    }
    Separator(m);
    const QString regs = host.Settings.Lang(QStringLiteral("Config.Mouse.tsReg")) + ":";
    m.AddItemAll(top, (st.stRegGroupPos ? "[-]  " : "[+]  ") + regs, -1, 21, false, true);
    if (st.stRegGroupPos) {
        // Regulator 3 becomes row 13, which the click handler turns back into slot 3 by
        // subtracting 10.
        for (int r = 1; r <= 4; ++r)
            m.AddItemAll(
                top, host.Settings.Lang(QLatin1String(kRegions[r])) + ": " + Items(host, st.RegSlots[r].Mode),
                -1, 10 + r, st.RegSlots[r].Enabled, true);
    }
}

void OnItemClickReg(TFullPopupMenu& m, TMenuItem& item) {
    TSettingsSnapshot& st = m.Host.Settings.Snapshot();
    TCorePrefs& prefs = m.Host.Settings.Prefs();
    const int h = item.HelpContext;
    const int slot = std::clamp(st.NumReg, 1, 4);
    if (h >= 0 && h <= 7) {
        st.RegSlots[slot].Mode = h;
        prefs.WriteInteger(QStringLiteral("Mouse.Reg.Mode%1").arg(slot), h);
    } else if (h >= 11 && h <= 14) {
        TRegSlot& r = st.RegSlots[h - 10];
        r.Enabled = !r.Enabled;
        prefs.WriteBool(QStringLiteral("Mouse.Reg.En%1").arg(h - 10), r.Enabled);
    } else if (h == 20) {
        // Asks for the reopening at the end of this function; no preference is written for a
        // heading.
        m.doublePop = true;
        st.stRegGroupMode = !st.stRegGroupMode;
    } else if (h == 21) {
        m.doublePop = true;
        st.stRegGroupPos = !st.stRegGroupPos;
    } else if (h >= 30 && h <= 32) {
        st.RegSpeedScale = h - 30;
        prefs.WriteInteger(QStringLiteral("Mouse.Reg.SpeedScale"), st.RegSpeedScale);
    } else if (h >= 40 && h <= 45) {
        st.RegJumpScale = h - 40;
        prefs.WriteInteger(QStringLiteral("Mouse.Reg.JumpScale"), st.RegJumpScale);
    }
    m.EndClick(QStringLiteral("__Disable"));
    // The flag is cleared as it is read, so the next ordinary click does not reopen the menu.
    if (std::exchange(m.doublePop, false)) {
        // A group heading: the same menu again at the same place, the group opened or closed.
        QMetaObject::invokeMethod(
            &m,
            [&m] {
                // Runs from the event loop, after this click handler has returned. With m as the
                // context object, Qt drops the call if the menu is destroyed first.
                m.RegPop = true;
                m.Popup(m.RegPosPop, nullptr);
            },
            Qt::QueuedConnection);
    }
}

}  // namespace qv
