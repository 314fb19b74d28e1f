/*
 * Decides what a right click brings up and builds the full menu. SetFullMenu first serves requests
 * left by other windows, then the place that was clicked; for a control, ChooseForControl turns
 * the button or hint into a TControlChoice and Perform carries it out. A choice either fills the
 * menu through one of the builders or empties it, in some cases running a command at once, and an
 * empty menu is not shown. The full menu comes from TFullMenu, a short-lived object whose submenus
 * all work from one reading of the player state. The request flags live in TFullPopupMenu and
 * SkinState, so the order in which they are tested decides which one wins.
 */
#include "menus/MainContextMenu.h"

#include "menus/AdvDirMenu.h"

#include <algorithm>
#include <utility>

#include "core/CorePrefs.h"
#include "core/SettingsSnapshot.h"
#include "foundation/OtherGlobalVars.h"
#include "menus/FullPopupMenu.h"
#include "menus/GeneratedLists.h"
#include "menus/MenuPlayer.h"
#include "menus/MenuState.h"
#include "menus/NavigationSubmenu.h"
#include "menus/PlayListFileMenus.h"
#include "menus/PlayListMenu.h"
#include "menus/PlaybackSubmenus.h"
#include "menus/QuickMenuLists.h"
#include "menus/RegulatorMenus.h"
#include "menus/SkinOnTopMenus.h"
#include "menus/TimeLineMenu.h"
#include "skin/SkinState.h"

namespace qv {

namespace {

using A = TControlChoice;

// Quick menus of skin buttons by their command (the buttons of a skin that did not load).
TControlChoice ByButton(int code) {
    // These codes do not simply open the quick menu of their own number: 100 borrows that of 102,
    // while 60, 203 and 453 run a command instead of opening a menu.
    switch (code) {
        case 60:
            return {A::Info, 61};
        case 100:
            return {A::Custom, 102};
        case 105:
            return {A::QuickMenu};
        case 201:
            return {A::OnTop};
        case 203:
            return {A::Run, 206, QStringLiteral("__Disable9")};
        case 253:
            return {A::PlayList};
        case 452:
            return {A::Skin};
        case 453:
            return {A::Run, 200, QStringLiteral("__Disable8")};
        default:
            break;
    }
    static const QList<int> custom{102, 104, 150, 202, 205, 206, 254, 255, 256, 258, 261, 267, 268,
                                   270, 300, 301, 329, 352, 353, 355, 356, 401, 402, 405, 450, 461};
    // A listed code opens the quick menu of the same number, so 300 gives Custom with 300. An
    // unlisted code gives Nothing, which leaves the menu empty.
    return custom.contains(code) ? TControlChoice{A::Custom, code} : TControlChoice{A::Nothing};
}

// One test of a control's hint and the choice it leads to. Code is only what the hint is compared
// with; the choice may carry another number, as the row for 100 does with 102.
struct THintRow {
    int Code;
    bool Hint;  // the hint names the command's hint text; else its name
    TControlChoice Choice;
};

// Controls by their hint, tested in this order.
const QList<THintRow>& HintRows() {
    // The first matching row wins, so moving a row can change the result where a hint fits more
    // than one. Command 301 has two rows, one for its hint text and one for its name. The table is
    // built on first use and kept.
    static const QList<THintRow> rows{
        {60, true, {A::Info, 61}},      {453, false, {A::Run, 200, QStringLiteral("__Disable10")}},
        {268, true, {A::Custom, 268}},  {203, false, {A::Run, 206, QStringLiteral("__Disable11")}},
        {202, true, {A::Custom, 202}},  {255, false, {A::Custom, 255}},
        {267, false, {A::Custom, 267}}, {270, false, {A::Custom, 270}},
        {261, false, {A::Custom, 261}}, {356, true, {A::Custom, 356}},
        {352, true, {A::Custom, 352}},  {353, true, {A::Custom, 353}},
        {355, true, {A::Custom, 355}},  {405, true, {A::Custom, 405}},
        {401, true, {A::Custom, 401}},  {402, true, {A::Custom, 402}},
        {301, true, {A::Custom, 301}},  {300, true, {A::Custom, 300}},
        {329, true, {A::Custom, 329}},  {105, true, {A::QuickMenu}},
        {102, true, {A::Custom, 102}},  {100, false, {A::Custom, 102}},
        {301, false, {A::Custom, 301}}, {206, true, {A::Custom, 206}},
        {254, true, {A::Custom, 254}},  {150, true, {A::Custom, 150}},
        {452, true, {A::Skin}},         {201, true, {A::OnTop}},
        {450, true, {A::Custom, 450}},  {256, true, {A::Custom, 256}},
        {258, true, {A::Custom, 258}},  {205, true, {A::Custom, 205}},
        {461, true, {A::Custom, 461}},  {253, true, {A::PlayList}},
        {104, true, {A::Custom, 104}},
    };
    return rows;
}

// Leaves nothing to show and marks the menu as not in use, so a menu from an earlier click cannot
// come up again.
void Empty(TFullPopupMenu& m) {
    m.Clear();
    m.Visible = false;
}

// Carries out a choice. The builder cases fill the menu for the caller to show; the others empty
// it first, so that a command run here does not leave old items to pop up.
void Perform(TFullPopupMenu& m, const TControlChoice& c) {
    switch (c.Action) {
        case A::FullMenu:
            BuildFullMenu(m);
            return;
        case A::Nothing:
            Empty(m);
            return;
        case A::Custom:
            SetQuickCustom(m, c.Code);
            return;
        case A::QuickMenu:
            SetQuickMenu(m);
            return;
        case A::OnTop:
            SetQuickOnTop(m);
            return;
        case A::Skin:
            SetQuickSkin(m);
            return;
        case A::PlayList:
            SetPlayListMenu(m);
            return;
        case A::Info:
            Empty(m);
            // The info text is cleared before the command runs, so whatever the command then shows
            // is not wiped by this call.
            m.Host.Settings.Info(QString());
            m.Host.Settings.Cmd(c.Code);
            return;
        case A::Run:
            Empty(m);
            m.Host.Settings.Cmd(c.Code);
            // No menu opens on this path, so there will be no item click to let the cursor hide
            // again; the flag is released here.
            DisableMouseHide = false;
            m.Host.Settings.Log(c.LogTag);
            return;
    }
}

// ---------------------------------------------------------------------------------------------
// The full menu

class TFullMenu {
public:
    // Everything the submenus depend on is gathered once. The settings are held by reference,
    // while the player state is read here and kept, so the submenus agree on whether media is
    // loaded. The object must not outlive the menu it refers to.
    explicit TFullMenu(TFullPopupMenu& menu)
        : m(menu),
          host(menu.Host),
          st(menu.Host.Settings.Snapshot()),
          s(TMenuState::Read(menu.Host)),
          tray(menu.Host.Window.TrayMode()) {}

    void Build();

private:
    // Adds a top-level row with a picture and returns its submenu. n is the cell of the picture
    // sheet; the non-negative third argument reserves the picture slot, which UpdatePic can fill
    // only once the item exists.
    QMenu* Header(QMenu* parent, int n, const QString& caption, const char* log) {
        host.Settings.Log(QLatin1String(log));
        TMenuItem* item = m.AddItem(parent, caption, n < 4 ? 786 : 803, -1, true, false, TAddKind::Item);
        m.UpdatePic(item, n);
        return m.SubMenu(item);
    }
    // A submenu row without a picture, its caption looked up by language key. Code -1 makes it a
    // plain header instead of a command.
    QMenu* Plain(QMenu* parent, const QString& key) {
        return m.SubMenu(m.AddItem(parent, host.Settings.Lang(key), -1, -1, true, false, TAddKind::Item));
    }
    QString Category(int languageNumber) {
        return host.Settings.Lang(QStringLiteral("Command.Category.%1").arg(languageNumber));
    }
    // One enabled state serves the whole group, so commands with different conditions need
    // separate calls.
    void Commands(QMenu* parent, std::initializer_list<int> codes, bool enabled) {
        for (int code : codes)
            m.AddCommand(parent, code, enabled);
    }
    // Condition for command 160. Any one of the four settings is enough, but none of them counts
    // when s.List() is false.
    bool LastPos() const {
        return s.List() && (st.stOnOpenSeekLastPos || st.stOnOpenApplySettings || st.stEnableHistory ||
                            st.stPlaylistReadHashOnAdd);
    }
    void Drives(QMenu* top);
    void File(QMenu* top);
    void Playback(QMenu* top);
    void Seek(QMenu* top);
    void Window(QMenu* top);
    void Video(QMenu* top);
    void Subtitles(QMenu* top);
    void Sound(QMenu* top);
    void Application(QMenu* top);

    TFullPopupMenu& m;
    const TMenuRoles& host;
    TSettingsSnapshot& st;
    // A copy, not a live view: media loaded or closed during the build does not change it.
    TMenuState s;
    bool tray;
};

// Builds the top level from top to bottom, so the order of these calls is the order of the rows.
// The menu is cleared before any early return, which means that giving up leaves it empty and not
// stale.
void TFullMenu::Build() {
    m.Clear();
    // A click that belongs to the playlist or directory panel gets no full menu while any of these
    // three settings is on; with all of them off it is built as usual.
    if (m.NotPopap && (st.stPL_EnableExt || st.stEnableSkinDouble || st.stAdvDir))
        return;
    host.Settings.Log(QStringLiteral("SetFullMenu START"));
    QMenu* top = m.Items();
    // From the tray, a row for restoring the window comes first, and the navigation submenu
    // further down is left out.
    if (tray) {
        m.AddItem(top, host.Settings.Lang(QStringLiteral("Tray.Normalize")), -1, 202, true, false,
                  TAddKind::Item);
        m.AddSeparator(top);
    }
    Commands(top, {50, 51}, true);
    Drives(top);
    m.AddCommand(top, 55, true);
    m.AddSeparator(top);
    File(top);
    Playback(top);
    Seek(top);
    Window(top);
    // The header numbers run from 0 to 9 in display order, and the playlist takes 4 between Window
    // and Video.
    AddPlayListMenu(m, Header(top, 4, Category(5), " Playlist menu"));
    Video(top);
    Subtitles(top);
    Sound(top);
    if (!tray)
        AddNavigationMenu(
            m, Header(top, 8, host.Settings.Lang(QStringLiteral("Nav.Navigation")), " Navigation menu"));
    Application(top);
    m.AddSeparator(top);
    m.AddCommand(top, 453, true);
    host.Settings.Log(QStringLiteral("SetFullMenu DONE"));
}

void TFullMenu::Drives(QMenu* top) {
    // The row is added before the drives are known, so it keeps its place and is merely disabled
    // when there are none.
    TMenuItem* disc = m.AddItem(top, host.Settings.Lang(QStringLiteral("Popup.PlayCD")), -1, 109, true, false,
                                TAddKind::Item);
    const QList<TMenuDrive> drives = host.Playback.Drives();
    // Codes 857 (the first optical drive) to 879.
    const int count = qMin(int(drives.size()), 879 - 857 + 1);
    if (count == 0) {
        disc->setEnabled(false);
        return;
    }
    // The submenu is created only when there is a drive to put in it, because adding items turns
    // the row into a submenu header.
    QMenu* sub = m.SubMenu(disc);
    for (int i = 0; i < count; ++i) {
        const TMenuDrive& d = drives[i];
        const bool noLabel = d.Label.isEmpty() || d.Label == QLatin1String(",");
        const QString caption =
            noLabel ? d.Path : d.Path + QStringLiteral(" (") + d.Label + QStringLiteral(")");
        host.Settings.Log(QStringLiteral(" ") + d.Path + QStringLiteral(" (") + d.Label +
                          QStringLiteral(")"));
        // The code follows the drive's place in the list, so the third drive gets 859. At most 23
        // drives fit before the range ends at 879.
        m.AddItem(sub, DataCaption(caption), -1, 857 + i, true, false, TAddKind::Item);
    }
}

void TFullMenu::File(QMenu* top) {
    QMenu* sub = Header(top, 0, Category(kCategoryFile), " File menu");
    Commands(sub, {63, 257, 55}, true);
    m.AddSeparator(sub);
    Commands(sub, {52, 54, 53}, true);
    m.AddSeparator(sub);
    const bool shown = host.Window.PlayListVisible();
    // With the playlist visible, only s.List() enables the command; with it hidden, loaded media
    // is enough as well.
    m.AddCommand(sub, 60, shown ? s.List() : s.List() || s.Loaded);
}

void TFullMenu::Playback(QMenu* top) {
    QMenu* sub = Header(top, 1, Category(2), " Playback menu");
    m.AddCommand(sub, 103, s.Loaded);
    m.AddCommand(sub, 102, true);
    m.AddCommand(sub, 104, s.Loaded);
    m.AddSeparator(sub);
    m.AddCommand(sub, 105, s.Loaded);
    // The filters submenu always receives something: the video list when media is loaded,
    // otherwise a disabled caption.
    QMenu* filters = Plain(sub, QStringLiteral("Video.Filters"));
    if (s.Loaded)
        SetQuickVideo(m, filters);
    else
        m.AddCaption(filters, host.Settings.Lang(QStringLiteral("NoFiltersFound")), false);
}

void TFullMenu::Seek(QMenu* top) {
    QMenu* sub = Header(top, 2, Category(3), " Seek menu");
    // These two depend on there being video, so they stay disabled for media that has only sound.
    // The next four need just loaded media.
    Commands(sub, {150, 151}, host.Playback.HasVideo());
    Commands(sub, {152, 153, 154, 155}, s.Loaded);
    m.AddSeparator(sub);
    m.AddCommand(sub, 158, s.Loaded);
    m.AddCommand(sub, 160, LastPos());
    m.AddCommand(sub, 159, s.Loaded);
}

void TFullMenu::Window(QMenu* top) {
    QMenu* sub = Header(top, 3, Category(4), " Window menu");
    m.AddCommand(sub, 200, !tray);
    // Disabled in tray mode and also when the playlist is set as external.
    m.AddCommand(sub, 206, !st.stPlaylistExternal && !tray);
    m.AddCommand(sub, 207, true);
    m.AddSeparator(sub);
    Commands(sub, {204, 205}, true);
    m.AddSeparator(sub);
    m.AddCommand(sub, 201, true);
    m.AddCommand(sub, 202, !tray);
    m.AddCommand(sub, 203, true);
}

void TFullMenu::Video(QMenu* top) {
    QMenu* sub = Header(top, 5, Category(6), " Video menu");
    // The renderer options apply to some renderers with their mixing surface only.
    auto renderer = [this](std::initializer_list<int> numbers) {
        // All three conditions must hold: video present, surface setting 2 and a listed renderer.
        // Given the first two, renderer 5 enables all nine options below, renderer 3 all but 340
        // and 342, and renderer 6 only 341 and 342.
        return s.Video && st.stRendVMRSur == 2 &&
               std::find(numbers.begin(), numbers.end(), st.stRendererType) != numbers.end();
    };
    // Adds a tickable command under its own name. It takes checked before enabled, the reverse of
    // AddItem, so take care when turning one call into the other.
    auto flag = [this](QMenu* parent, int code, bool checked, bool enabled) {
        m.AddItem(parent, QString(), -1, code, enabled, checked, TAddKind::Item);
    };
    QMenu* vsync = Plain(sub, QStringLiteral("PopupMenu.Video.VSync"));
    // The tick shows the stored setting even when the current renderer leaves the row disabled.
    flag(vsync, 334, st.stRendVidVSync, renderer({3, 5}));
    flag(vsync, 335, st.stRendVidAccurVsync, renderer({3, 5}));
    flag(vsync, 336, st.stRendVidAlterVSync, renderer({3, 5}));
    QMenu* gpu = Plain(sub, QStringLiteral("PopupMenu.Video.GPU"));
    flag(gpu, 337, st.stRendVidFlushGPUBeforeVSync, renderer({3, 5}));
    flag(gpu, 338, st.stRendVidFlushGPUAfterPresent, renderer({3, 5}));
    flag(gpu, 339, st.stRendVidFlushGPUWait, renderer({3, 5}));
    QMenu* misc = Plain(sub, QStringLiteral("PopupMenu.Video.Misc"));
    flag(misc, 340, st.stRendVidFrameTimeCor, renderer({5}));
    flag(misc, 341, st.stRendVidDisableAero, renderer({3, 5, 6}));
    flag(misc, 342, st.stRendVidUse16235OR, renderer({5, 6}));
    m.AddSeparator(sub);
    const bool v = s.Video;
    Commands(Plain(sub, QStringLiteral("PopupMenu.Video.Scale")), {306, 307, 308, 309}, v);
    m.AddCommand(sub, 328, v);
    m.AddSeparator(sub);
    Commands(Plain(sub, QStringLiteral("PopupMenu.Video.AspectRatio")),
             {310, 311, 312, 313, 314, 318, 315, 316}, v);
    m.AddCommand(sub, 317, v);
    m.AddSeparator(sub);
    Commands(sub, {321, 322, 323, 324, 325, 326}, v);
    m.AddSeparator(sub);
    // This tick comes from a global flag and not from the settings, and it needs only video,
    // whatever the renderer.
    flag(sub, 330, DebugOSD, v);
    m.AddCommand(sub, 300, v);
    m.AddSeparator(sub);
    Commands(sub, {301, 302, 303}, v);
    // A command item with a caption of its own in place of the command's name.
    m.AddItem(sub, host.Settings.Lang(QStringLiteral("SaveScreenshots")), -1, 304, v, false, TAddKind::Item);
}

void TFullMenu::Subtitles(QMenu* top) {
    QMenu* sub = Header(top, 6, Category(kCategorySubtitles), " Subtitles menu");
    // Without loaded media the player stays null and the counts fall back to 0 and the index to
    // -1, which disables everything that depends on streams.
    TMenuPlayer* player = s.Loaded ? host.Playback.MenuPlayer() : nullptr;
    const int n1 = player ? player->GetSubsStreamsCount() : 0;
    const int i2 = player ? player->GetSubsStreamIndex2() : -1;
    const int n2 = player ? player->GetSubsStreamsCount2() : 0;
    if (n1 > 0)
        AddSubsStreamLists(m, Plain(sub, QStringLiteral("Subs.ChooiceStream")));
    else
        m.AddItem(sub, host.Settings.Lang(QStringLiteral("Subs.ChooiceStream")), -1, -100, false, false,
                  TAddKind::Item);
    m.AddSeparator(sub);
    Commands(sub, {352, 353}, s.Loaded && n1 > 0);
    // The second track needs a chosen stream, not just available ones: with three streams and
    // index -1 its commands are disabled, with index 0 they are enabled.
    const bool second = s.Loaded && n2 > 0 && i2 >= 0;
    // Ticked only while a second stream is chosen and not hidden; the hide flag alone would tick
    // it with no stream selected.
    m.AddItem(sub, QString(), -1, 354, second, i2 >= 0 && !HideSubs2, TAddKind::Item);
    m.AddCommand(sub, 355, second);
    m.AddSeparator(sub);
    m.AddCommand(sub, 356, s.Loaded);
    m.AddSeparator(sub);
    Commands(sub, {350, 351}, s.Loaded);
}

void TFullMenu::Sound(QMenu* top) {
    QMenu* sub = Header(top, 7, Category(kCategorySound), " Sound menu");
    TMenuPlayer* player = s.Loaded ? host.Playback.MenuPlayer() : nullptr;
    if (s.Loaded)
        AddAudioStreamList(m, Plain(sub, QStringLiteral("Audio.ChooiceStream")));
    else
        m.AddCaption(sub, host.Settings.Lang(QStringLiteral("Audio.ChooiceStream")), false);
    // The null test comes first because player is null when nothing is loaded.
    m.AddCommand(sub, 401, player && player->GetAudioStreamsCount() > 0);
    m.AddCommand(sub, 400, s.Loaded);
    m.AddSeparator(sub);
    const QString device = host.Settings.Lang(QStringLiteral("Command.3010"));
    // The first and last characters of the language text are dropped for use as a header, so
    // "[Abc]" would become "Abc".
    QMenu* devices =
        m.SubMenu(m.AddItem(sub, device.mid(1, device.size() - 2), -1, -1, true, false, TAddKind::Item));
    // The device list comes from the quick-menu code 3010, so this submenu and that quick menu are
    // built by the same code.
    CustomMenu(m, devices, QStringLiteral("3010"));
    m.AddSeparator(sub);
    Commands(sub, {403, 404, 405}, true);
    m.AddSeparator(sub);
    m.AddCommand(sub, 402, true);
}

void TFullMenu::Application(QMenu* top) {
    QMenu* sub = Header(top, 9, Category(kCategoryApplication), " Application menu");
    // None of the commands in this submenu depends on loaded media or on tray mode.
    Commands(sub, {450, 451, 452}, true);
    m.AddSeparator(sub);
    m.AddCommand(sub, 460, true);
    m.AddSeparator(sub);
    m.AddCommand(sub, 461, true);
    m.AddSeparator(sub);
}

}  // namespace

// Maps a clicked control to a choice without changing anything. Without a loaded skin a button is
// recognised by its command; otherwise the hint decides, even for a button.
TControlChoice ChooseForControl(const TPopupTarget& target, bool skinLoaded) {
    if (target.IsHoverButton && !skinLoaded)
        return ByButton(target.ButtonCommand);
    for (const THintRow& row : HintRows()) {
        if (CheckOptiHint(target.Hint, row.Code, row.Hint))
            return row.Choice;
    }
    // A control that is recognisable but matches no row gets no menu. Only a place that is neither
    // a button nor has a hint falls back to the full menu.
    const bool named = target.IsHoverButton || !target.Hint.isEmpty();
    return {named ? A::Nothing : A::FullMenu};
}

void BuildFullMenu(TFullPopupMenu& m) {
    TFullMenu(m).Build();
}

// Entry point for a right click. Exactly one branch of the chain runs, so the requests of other
// windows take precedence over the place that was clicked.
void SetFullMenu(TFullPopupMenu& m, const TPopupTarget& target) {
    const TMenuRoles& host = m.Host;
    SkinState& skin = SkinState::Get();
    // Suppresses a single menu: the flag is cleared here, so the next right click works normally.
    if (skin.OffPopup) {
        skin.OffPopup = false;
        Empty(m);
        return;
    }
    // Reset before any builder runs, so that flags left by an earlier menu do not affect this one.
    m.flagMenu = false;
    m.doublePop = false;
    host.Settings.Log(QStringLiteral("flagMenu=0"));
    // Requests of the window that opened the menu, each used once.
    if (skin.ExitTimelinePop) {
        host.Settings.Log(QStringLiteral("NotTimelineWheel=false"));
        Empty(m);
    } else if (std::exchange(m.RegPop, false)) {
        // The exchange clears a request as it is tested, but testing stops at the first one set.
        // If RegPop and AdvDirPop are both set, this click opens the regulator menu and AdvDirPop
        // waits for the next.
        SetReg(m);
    } else if (std::exchange(m.PosDurPop, false)) {
        SetPosDur(m);
    } else if (std::exchange(m.flFavoritePopup, false)) {
        SetFavorite(m);
    } else if (std::exchange(m.AdvPListPop, false)) {
        SetPlayListMenu(m);
    } else if (std::exchange(m.AdvDirPop, false)) {
        SetAdvDir(m);
    } else if (skin.TimelinePop) {
        // Over the timeline, NotTimelineWheel decides between its menu and none. Neither flag is
        // cleared here, unlike the requests above.
        if (skin.NotTimelineWheel) {
            host.Settings.Log(QStringLiteral("NotTimelineWheel=true"));
            SetTimeLine(m);
        } else {
            host.Settings.Log(QStringLiteral("NotTimelineWheel=false"));
            Empty(m);
        }
    } else if (target.Kind == TPopupTarget::None) {
        BuildFullMenu(m);
    } else if (target.Kind == TPopupTarget::PlayListBottom) {
        SetPlayListMenu(m);
    } else {
        // Whether the skin loaded decides if a button is identified by its command or by its hint.
        Perform(m, ChooseForControl(target, skin.QvsOK));
    }
}

}  // namespace qv
