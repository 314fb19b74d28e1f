/*
 * Turns a semicolon-separated list of codes into the items of a popup menu. SetQuickCustom clears
 * the menu and finds the list's name by the button's command; LoadCMenu takes its text from the
 * settings snapshot, and CustomMenu parses it and feeds the codes one by one to a TCodeList. There
 * a code becomes a separator, a plain command from the rule table, or a composite that adds
 * settings entries or a generated list. Settings entries carry a family and a number which the
 * click handlers decode again, so both sides must change together.
 */
#include "menus/QuickMenuLists.h"

#include <QSet>
#include <exception>

#include "core/CorePrefs.h"
#include "core/QVCore.h"
#include "core/SettingsSnapshot.h"
#include "foundation/QVSysStringsHelper.h"
#include "menus/FullPopupMenu.h"
#include "menus/GeneratedLists.h"
#include "menus/MenuState.h"
#include "menus/PlayListFileMenus.h"
#include "menus/PlaybackSubmenus.h"

namespace qv {

namespace {

// What must hold for a plain command to be enabled. QuickMenuCommandEnabled turns each value into
// a test on the menu state or on one of its two flags; a new value needs a case there, or its
// commands end at the final return and stay disabled.
enum class TRule {
    Always,
    Loaded,
    LoadedVideo,
    List,
    ListSelected,
    ListLoaded,
    SelAboveFirst,
    SelBelowLast,
    History,
    RecentMedia
};

struct TPlainCodes {
    TRule Rule;
    QSet<int> Codes;
};

// Built on the first call and kept until the program ends, so PlainCodeRow can hand out pointers
// into it. Each code stands in one row; with a duplicate the earlier row would win. The codes all
// lie below 3000: Add looks here first, so a composite code entered here would no longer reach
// Composite.
const QList<TPlainCodes>& PlainCodes() {
    static const QList<TPlainCodes> table{
        {TRule::Always,
         {51,  56,  57,  58,  63,  64,  166, 203, 204, 205, 208, 209, 210, 211, 212, 250, 251, 252, 253, 256,
          257, 267, 268, 269, 270, 274, 300, 305, 327, 328, 356, 402, 454, 455, 456, 457, 458, 461, 462}},
        {TRule::Loaded, {61,  65,  66,  103, 105, 150, 151, 158, 162, 163, 164,
                         165, 318, 329, 330, 331, 332, 333, 350, 352, 400}},
        {TRule::LoadedVideo, {301, 302, 303, 304, 310, 311, 312, 313, 314, 315, 316, 317}},
        {TRule::List, {60, 62, 160, 260, 261, 262, 265, 266, 271, 272, 275}},
        {TRule::ListSelected, {258, 259, 273}},
        {TRule::ListLoaded, {159}},
        {TRule::SelAboveFirst, {263}},
        {TRule::SelBelowLast, {264}},
        {TRule::History, {59}},
        {TRule::RecentMedia, {459}},
    };
    return table;
}

// Scans the rows in table order. Null means the code is in none of them, which Add takes as the
// sign to try the composite codes.
const TPlainCodes* PlainCodeRow(int code) {
    for (const TPlainCodes& row : PlainCodes()) {
        if (row.Codes.contains(code))
            return &row;
    }
    return nullptr;
}

// Builds the items of one code list under a parent, reading the state once.
class TCodeList {
public:
    // st refers to the host's snapshot itself, while state is a copy taken here. An object kept
    // across a change of media or playlist would therefore enable items by old values; CustomMenu
    // makes a new one for each list.
    TCodeList(TFullPopupMenu& menu, QMenu* parent)
        : m(menu),
          host(menu.Host),
          st(menu.Host.Settings.Snapshot()),
          mi(parent),
          state(TMenuState::Read(menu.Host)) {}

    void Add(int code);

private:
    QString Name(int code) { return host.Settings.Lang(QStringLiteral("Command.%1").arg(code)); }
    QString Text(const char* key) { return host.Settings.Lang(QLatin1String(key)); }
    void Heading(int code) { m.AddCaption(mi, HeadingText(host, code), false); }
    // The code itself becomes the item's HelpContext, on which OnItemClick3000 switches. AddItem
    // takes enabled before checked, while this method and AddItemAll take checked first; both are
    // bool, so a swapped pair would still compile.
    void Toggle(int code, bool checked, bool enabled = true, const QString& caption = {}) {
        m.AddItem(mi, caption.isEmpty() ? Name(code) : caption, -1, code, enabled, checked,
                  TAddKind::Item3000);
    }
    // helpContext is a number within the current family, not a command code. Headings pass -1 with
    // enabled false, a number to which no family's handler gives any work.
    void Entry(const QString& caption, int helpContext, bool checked, bool enabled = true) {
        m.AddItemAll(mi, caption, -1, helpContext, checked, enabled);
    }
    // Must come before the entries it covers, because families reuse the same numbers. Number 2
    // turns both file searches off in Search, picks seek item 2 in Frame, flips the playlist
    // aspect ratio in Original and flips opening at start in SCHEDULER.
    void Family(const char* family) { m.TypPopap = QLatin1String(family); }
    bool Composite(int code);
    void OpenAndSearch(int code);
    void Seeking(int code);
    void WindowOptions(int code);

    TFullPopupMenu& m;
    const TMenuRoles& host;
    TSettingsSnapshot& st;
    QMenu* mi;
    TMenuState state;
};

void TCodeList::Add(int code) {
    if (code == -1) {
        m.AddSeparator(mi);
        return;
    }
    if (const TPlainCodes* row = PlainCodeRow(code)) {
        const bool history = st.stEnableHistory;
        // The media history is asked for only when the row's rule depends on it; for the other
        // rules the flag is false and goes unread.
        const bool recent = row->Rule == TRule::RecentMedia && !host.Window.MediaHistory().isEmpty();
        m.AddCommand(mi, code, QuickMenuCommandEnabled(code, state, history, recent));
        return;
    }
    // A code that is neither plain nor composite adds nothing. In "51;x;3000" the x reads as 0,
    // which no row and no composite case knows, so the list yields just the items of 51 and 3000.
    Composite(code);
}

bool TCodeList::Composite(int code) {
    switch (code) {
        case 3000:
            Toggle(code, st.stAudioSw_Enabled);
            return true;
        case 3001:
        case 3002:
        case 3003:
        case 3004:
        case 3005:
            // Codes 3001 to 3005 stand for the values 0 to 4, so 3003 is ticked when
            // stAudioSw_Norm is 2. OnItemClick3000 subtracts the same 3001 when it stores the
            // choice. The five are greyed while 3000 is off.
            Toggle(code, st.stAudioSw_Norm == code - 3001, st.stAudioSw_Enabled);
            return true;
        case 3010:
            Heading(code);
            AddSoundDevices(m, mi);
            return true;
        case 3050:
            Heading(code);
            AddAudioStreams(m, mi);
            return true;
        case 3099:
            Heading(code);
            return true;
        case 3100:
        case 3110:
        case 3120:
        case 3125:
            AddSpeeds(m, mi, code);
            return true;
        case 3150:
            Toggle(code, st.stAlterSpeedPause);
            return true;
        case 3151:
            Toggle(code, st.stAdvSpeedVolume);
            return true;
        case 3155:
            // With stMouseMiddle at another value the code leaves no trace in the menu, not even
            // its heading.
            if (st.stMouseMiddle != 4)
                return true;
            Heading(code);
            Family("Mouse");
            // The numbers index stWheelOpts here and in TQuickSettings::Mouse. Each is a separate
            // flag, so several entries can be ticked at once.
            for (int n = 0; n <= 14; ++n)
                Entry(host.Settings.Lang(QStringLiteral("Config.Mouse.WheelType.%1").arg(n)), n,
                      st.stWheelOpts[n]);
            return true;
        case 3156:
            Toggle(code, st.stExpertHotKey);
            return true;
        case 3157:
            AddKeypadModes(m, mi);
            return true;
        case 3160:
            // One code gives five items with codes of their own, 3161 to 3165, which are the ones
            // OnItemClick3000 handles. With stGlobalOpenWinNew at 2, n is 3 and item 3163 is
            // ticked.
            for (int n = 1; n <= 5; ++n)
                Toggle(3160 + n, st.stGlobalOpenWinNew == n - 1, true,
                       host.Settings.Lang(QStringLiteral("PopupAdd.%1").arg(n)));
            return true;
        case 3170:
            Toggle(code, false, state.List());
            return true;
        case 3175:
            pr_PL_LIST(m, mi, true);
            return true;
        case 3179:
            Family("SCHEDULER");
            Entry(Name(code), 2, st.stOnStartOpenPlay);
            return true;
        case 3180:
        case 3181:
            Family("SCHEDULER");
            // Entries 0 and 1 stand for modes 0 and 2, the same mapping OnItemClickSCHEDULER uses
            // when it stores the mode. Switching off clears only the enabled flag of these three
            // conditions, so the mode left behind must not tick anything by itself.
            Entry(Name(code), code - 3180,
                  st.stSchedulerPowerOffEnabled && st.stSchedulerPowerOffCond == 1 &&
                      st.stSchedulerPowerOffMode == (code == 3180 ? 0 : 2));
            return true;
        case 3205: {
            // The player's own switch writes it by its key, which keeps the snapshot too.
            const bool next = st.stSwitchToNextBDPL;
            // The item's number is the value opposite to the present one: 0 while the switch is
            // on, 1 while it is off.
            m.AddItem(mi, Name(code), -1, next ? 0 : 1, true, next, TAddKind::ItemBDPLSwitch);
            return true;
        }
        case 3206:
            AddBDPlaylists(m, mi);
            return true;
        case 3280:
            Heading(code);
            AddMediaHistory(m, mi);
            return true;
        case 3380:
            // Hardware picture processing cannot act here: shown for its place, greyed.
            Entry(Name(code), 99, false, false);
            return true;
        case 3381:
            SetQuickVideo_Rend(m, mi);
            return true;
        case 3382:
            SetQuickVideo_Filter(m, mi);
            return true;
        case 3390:
            Toggle(code, st.stShowCover);
            return true;
        case 3405:
            SubList1(m, mi);
            return true;
        case 3410:
            SubList2(m, mi);
            return true;
        case 3415:
            Toggle(code, st.stShowExternalSubOnly);
            return true;
        case 3420:
            Toggle(code, st.stShowHintPL);
            return true;
        default:
            break;
    }
    // These ranges only choose the method. A number inside a range without a case of its own, such
    // as 3215, falls to that method's default and adds nothing.
    if ((code >= 3210 && code <= 3222))
        WindowOptions(code);
    else if (code >= 3230 && code <= 3242)
        OpenAndSearch(code);
    else if (code >= 3250 && code <= 3275)
        Seeking(code);
    return false;
}

void TCodeList::WindowOptions(int code) {
    switch (code) {
        case 3210:
            Family("Original");
            Entry(QStringLiteral("--") + ClsText(Name(code)) + QStringLiteral("--"), -1, false, false);
            // Places 0 to 5 travel as numbers 5 to 10, since 0 to 3 are taken by the other
            // Original entries. TQuickSettings::Original subtracts the 5 again.
            for (int n = 0; n <= 5; ++n)
                Entry(host.Settings.Lang(QStringLiteral("Config.OnLoad.MoveWindow.%1").arg(n)), n + 5,
                      st.stOnOpenCenter == n);
            break;
        case 3220:
            Family("Original");
            Entry(Name(code), 0, st.stSessionZoom);
            break;
        case 3221:
            Family("Original");
            Entry(Name(code), 1, st.stARVF);
            // One code adds two entries, 1 and 2; the leading blanks set the second off as
            // belonging to the first.
            Entry(QStringLiteral("     ") + Text("Config.Window.AspectRatioVF_PList"), 2, st.stARVF_PList);
            break;
        case 3222:
            Family("Original");
            Entry(Name(code), 3, st.stGlobal);
            break;
        default:
            break;
    }
}

void TCodeList::OpenAndSearch(int code) {
    const bool newFiles = st.stOnOpenSearchForNewFiles;
    const bool similar = st.stOnOpenSearchForSimilarFiles == 1;
    switch (code) {
        case 3230: {
            Family("Search");
            Entry(ClsText(Name(code)) + QStringLiteral(": "), -1, false, false);
            // Two settings are shown as one choice of three. The search for new files wins if both
            // are on; with neither on, entry 2 is ticked. TQuickSettings::Search writes both
            // settings on each of these clicks, so its choices leave at most one on.
            const int ticked = newFiles ? 1 : similar ? 0 : 2;
            Entry(Text("Config.OnLoad.OpenMethod.1"), 0, ticked == 0);
            Entry(Text("Config.OnLoad.SearchForNewFiles"), 1, ticked == 1);
            Entry(Text("Config.OnLoad.OpenMethod.0"), 2, ticked == 2);
            break;
        }
        case 3235:
            Family("Search");
            Entry(ClsText(Name(code)) + QStringLiteral(": "), -1, false, false);
            // Types 0 to 2 travel as numbers 3 to 5, after the three entries of 3230. They are
            // greyed unless one of the two searches is on.
            for (int n = 0; n <= 2; ++n)
                Entry(host.Settings.Lang(QStringLiteral("Config.OnLoad.TypSearch.%1").arg(n)), n + 3,
                      st.stTypSearch == n, newFiles || similar);
            break;
        case 3240:
            Entry(ClsText(Name(code)), -1, false, false);
            break;
        case 3241:
            Family("Search");
            Entry(Name(code), 6, st.stMinAudioList, !st.stMultiInstance);
            break;
        case 3242:
            Family("Search");
            Entry(Name(code), 8, st.stSyncPL);
            break;
        default:
            break;
    }
}

void TCodeList::Seeking(int code) {
    const int seekType = st.stKeySeekTyp;
    switch (code) {
        case 3250:
            Family("Frame");
            Entry(Text("PopupFrame.0"), 0, !st.stKeyFrame, state.Loaded);
            Entry(Text("PopupFrame.1"), 1, st.stKeyFrame, state.Loaded);
            break;
        case 3255: {
            Family("Frame");
            int index = st.stKeySeekItemIndex;
            // A stored index outside the offered values counts as 7, so one entry is always
            // ticked: 9 shows as 7, while 10 is valid and stays. The setting itself is not
            // corrected here.
            if ((index < 2 || index > 7) && index != 10)
                index = 7;
            // The display order is not the numeric one: 10 comes between 3 and 4. The number, not
            // the position, is stored on a click, so entries can be reordered without changing
            // saved choices.
            for (int n : {2, 3, 10, 4, 5, 6, 7})
                Entry(host.Settings.Lang(QStringLiteral("PopupFrame.%1").arg(n)), n, n == index,
                      state.Loaded);
            break;
        }
        case 3270:
            Family("Frame");
            // Enabled only while the seek type is 0, the one that entry 8 of code 3275 selects.
            Entry(Text("PopupFrame.11"), 11, st.stSeriesSeek, state.Loaded && seekType == 0);
            break;
        case 3275:
            Family("Frame");
            Entry(Text("PopupFrame.8"), 8, seekType == 0, state.Loaded);
            Entry(Text("PopupFrame.9"), 9, seekType == 1, state.Loaded);
            break;
        default:
            break;
    }
}

void LoadCMenu(TFullPopupMenu& m, const QString& name) {
    const TSettingsSnapshot& st = m.Host.Settings.Snapshot();
    // Both lookups use the upper-cased name as key. A list that is empty or not switched on adds
    // nothing, and the menu stays as the caller left it.
    const QString items = st.stPopupItems.value(name.toUpper());
    if (!items.isEmpty() && st.stPopupEnabled.contains(name.toUpper()))
        CustomMenu(m, m.Items(), items);
}

}  // namespace

QList<int> ParseQuickMenuList(const QString& items) {
    QStringList parts;
    Parse(items, parts, u";");
    QList<int> codes;
    for (const QString& part : parts)
        codes << MyStrToInt(part, -2147483646, 2147483646);
    return codes;
}

QString QuickMenuListName(int command) {
    switch (command) {
        case 102:
            return QStringLiteral("QVC_PLAYBACK_STOP_PLAY");
        case 104:
            return QStringLiteral("QVC_PLAYBACK_SPEED_PLAY");
        case 150:
            return QStringLiteral("QVC_SEEK_FRAME_STEP");
        case 202:
            return QStringLiteral("QVC_WINDOW_MINIMIZE");
        case 205:
            return QStringLiteral("QVC_WINDOW_ORIGINAL");
        case 206:
            return QStringLiteral("QVC_WINDOW_PLAYLIST");
        case 254:
            return QStringLiteral("QVC_PLAYLIST_NEXT");
        case 255:
            return QStringLiteral("QVC_PLAYLIST_PREV");
        case 256:
            return QStringLiteral("QVC_PLAYLIST_ADD_FILES");
        case 258:
            return QStringLiteral("QVC_PLAYLIST_DELETE");
        case 261:
            return QStringLiteral("QVC_PLAYLIST_SAVE");
        case 267:
            return QStringLiteral("QVC_PLAYLIST_SHUFFLE");
        case 268:
            return QStringLiteral("QVC_PLAYLIST_REPEAT");
        case 270:
            return QStringLiteral("QVC_PLAYLIST_BOOKMARKS");
        case 300:
            return QStringLiteral("QVC_VIDEO_PROPERTIES");
        case 301:
            return QStringLiteral("QVC_VIDEO_SCREENSHOT");
        case 329:
            return QStringLiteral("QVC_VIDEO_RATIO_SWITCH");
        case 352:
            return QStringLiteral("QVC_SUBTITLES_SHOW");
        case 353:
            return QStringLiteral("QVC_SUBTITLES_SWITCH");
        case 355:
            return QStringLiteral("QVC_SUBTITLES_SWITCH2");
        case 356:
            return QStringLiteral("QVC_SUBTITLES_PROPERTIES");
        case 401:
            return QStringLiteral("QVC_SOUND_SWITCH_STREAM");
        case 402:
            return QStringLiteral("QVC_SOUND_PROPERTIES");
        case 405:
            return QStringLiteral("QVC_SOUND_MUTE");
        case 450:
            return QStringLiteral("QVC_APPLICATION_PREFERENCES");
        case 461:
            return QStringLiteral("QVC_APPLICATION_SCHEDULER");
        default:
            return {};
    }
}

bool IsQuickMenuCommand(int code) {
    return PlainCodeRow(code) != nullptr;
}

bool QuickMenuCommandEnabled(int code, const TMenuState& s, bool historyOn, bool recentMedia) {
    const TPlainCodes* row = PlainCodeRow(code);
    if (!row)
        return false;
    switch (row->Rule) {
        case TRule::Always:
            return true;
        case TRule::Loaded:
            return s.Loaded;
        case TRule::LoadedVideo:
            return s.Loaded && s.Video;
        case TRule::List:
            return s.List();
        case TRule::ListSelected:
            return s.Selected();
        case TRule::ListLoaded:
            return s.List() && s.Loaded;
        case TRule::SelAboveFirst:
            return s.Sel > 0;
        case TRule::SelBelowLast:
            // The last entry has the index Count - 1: with three entries, selection 1 passes and
            // selection 2 does not. In an empty list with Sel at -1 the test is -1 < -1, so the
            // command is disabled.
            return s.Sel < s.Count - 1;
        case TRule::History:
            return historyOn;
        case TRule::RecentMedia:
            return recentMedia;
    }
    return false;
}

void CustomMenu(TFullPopupMenu& m, QMenu* mi, const QString& items) {
    TCodeList list(m, mi);
    for (int code : ParseQuickMenuList(items))
        list.Add(code);
}

void SetQuickCustom(TFullPopupMenu& m, int ind) {
    // Cleared before the list is looked up, so a command without a list, or with one switched off,
    // leaves an empty menu and not the previous button's items.
    m.Clear();
    try {
        if (ind == 150) {
            // This button has two behaviours: with stFrameStepMenu on it shows its list, otherwise
            // command 151 runs at once and the menu stays empty.
            if (m.Host.Settings.Snapshot().stFrameStepMenu)
                LoadCMenu(m, QStringLiteral("QVC_SEEK_FRAME_STEP"));
            else
                m.Host.Settings.Cmd(151);
            return;
        }
        if (ind == 450) {
            LoadCMenu(m, QuickMenuListName(450));
            // The list may have left another family set, so Mouse is set again before the two
            // fixed entries. They are added even when the list is empty or switched off; 22 and 24
            // lie outside the wheel numbers 0 to 14.
            m.TypPopap = QStringLiteral("Mouse");
            const TMenuRoles& host = m.Host;
            m.AddItemAll(m.Items(), host.Settings.Lang(QStringLiteral("Config.Directshow.UseFastOpen")), -1,
                         22, host.Settings.Snapshot().stUseFastOpen, true);
            m.AddItemAll(m.Items(), host.Settings.Lang(QStringLiteral("Config.btnExpert")), -1, 24, false,
                         true);
            return;
        }
        const QString name = QuickMenuListName(ind);
        if (!name.isEmpty())
            LoadCMenu(m, name);
    } catch (const std::exception& e) {
        // A failure ends in the log and does not reach the caller; items added before it remain in
        // the menu.
        m.Host.Settings.Log(QStringLiteral("TFullPopupMenu.SetQuickCustom[%1]: Failed: ").arg(ind) +
                            QString::fromUtf8(e.what()));
    }
}

}  // namespace qv
