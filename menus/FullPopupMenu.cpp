/*
 * Builds, shows and dispatches the program's pop-up menus. An opening replaces the old QMenu, lets
 * a builder fill the new one through the item factory, emits Built and pops it up. The factory
 * stores in each item a number and a handler, chosen by kind or by the menu's family name, and
 * clicks pass through Triggered, which drops those meant for a closed media. Visible and
 * DisableMouseHide are shared by these steps: opening sets them, and a choice or a dismissal
 * clears them. Objects discarded during a click are kept until the outermost click has returned.
 */
#include "menus/FullPopupMenu.h"

#include <QPainter>
#include <QScopeGuard>
#include <QTimer>
#include <exception>
#include <utility>

#include "core/CmdC.h"
#include "foundation/KeyColor.h"
#include "foundation/OtherGlobalVars.h"
#include "menus/AdvDirMenu.h"
#include "menus/MainContextMenu.h"
#include "menus/MenuPlayer.h"
#include "menus/MenuStyle.h"
#include "menus/PlayListFileMenus.h"
#include "menus/PlayListMenu.h"
#include "menus/PlaybackSubmenus.h"
#include "menus/QuickSettings.h"
#include "menus/QuickToggles.h"
#include "menus/RegulatorMenus.h"
#include "menus/SkinOnTopMenus.h"
#include "menus/TimeLineMenu.h"

namespace qv {

namespace {

constexpr int kCheckedSlot = 803;
// Pictures are 16 pixels square and lie 17 apart, numbered down columns of five.
constexpr int kPictureCell = 17;
constexpr int kCellsPerColumn = 5;

}  // namespace

// Undoes MenuCaption for display: "Save && Exit\t Ctrl+S" gives "Save & Exit".
QString TMenuItem::LeftText() const {
    const QString caption = text();
    const int tab = caption.indexOf(QLatin1Char('\t'));
    QString left = tab < 0 ? caption : caption.left(tab);
    return left.replace(QLatin1String("&&"), QLatin1String("&"));
}

// For text that comes from data, such as file names: a tab in it would be taken as the start of
// the shortcut. Each such character becomes one space, so "a\tb" turns into "a b".
QString DataCaption(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    return out;
}

// Shortens first and doubles "&" last, so the limit counts characters as shown and a cut cannot
// split a doubled "&&". A shortened caption is exactly kMaxCaptionLength long with its dots; the
// part from the tab on is kept whole.
QString MenuCaption(const QString& text) {
    const int tab = text.indexOf(QLatin1Char('\t'));
    QString left = tab < 0 ? text : text.left(tab);
    if (left.size() > kMaxCaptionLength)
        left = left.left(kMaxCaptionLength - 3) + QStringLiteral("...");
    QString caption = tab < 0 ? left : left + text.mid(tab);
    return caption.replace(QLatin1Char('&'), QLatin1String("&&"));
}

TFullPopupMenu::TFullPopupMenu(TMenuRoles host, QWidget* owner)
    : Host(host), FMenu(std::make_unique<QMenu>(owner)) {
    FMenu->setObjectName(QStringLiteral("pmFull"));
    Connect(FMenu.get());
}

TFullPopupMenu::~TFullPopupMenu() {
    Clear();
}

// Connected for submenus too, so showing one of them also sets Visible.
void TFullPopupMenu::Connect(QMenu* menu) {
    connect(menu, &QMenu::aboutToShow, this, [this] { Visible = true; });
}

// QWidget::setStyle neither takes ownership nor passes the style on to child widgets. Each menu
// therefore needs its own call, and FStyle must outlive its use; a null style means the
// application's.
void TFullPopupMenu::Style(QMenu* menu) {
    menu->setStyle(FStyle.get());
}

// ---------------------------------------------------------------------------------------------
// The factory

TMenuItem* TFullPopupMenu::AddItem(QMenu* parent, const QString& title, int skinX, int aCommand, bool enabled,
                                   bool checked, TAddKind kind, bool skipCommandCheck) {
    // The menu is made the item's parent, which is how Clear knows that it may discard the item.
    auto* item = new TMenuItem(parent);
    QString caption = title;
    bool isChecked = checked;
    // Codes from 0 up are commands or indexes, -100 and -101 mark captions, and skipCommandCheck
    // lets other negative numbers through. Of the rest, "-" becomes a separator, and other titles
    // become items with no handler, whose clicks do nothing.
    if (aCommand >= 0 || aCommand == -100 || aCommand == -101 || skipCommandCheck) {
        // An empty title asks for the command's translated name and its key, divided by a tab.
        if (aCommand >= 0 && title.isEmpty())
            caption = Host.Settings.Lang(TCommandCenter::GetCommandName(aCommand)) + QStringLiteral("\t ") +
                      Host.Settings.CommandKey(aCommand);
        item->HelpContext = aCommand;
        KindHandler(item, kind);
        // Only a command item shows its command's state: other kinds carry an index, not a code.
        if (!isChecked && kind == TAddKind::Item && aCommand >= 0)
            isChecked = Host.Settings.IsCMDActive(aCommand);
        item->setEnabled(enabled);
    } else if (title == QLatin1String("-")) {
        item->setSeparator(true);
    }
    if (!item->isSeparator())
        item->setText(MenuCaption(caption));
    // Qt flips the checked state of a checkable action when it is clicked; Ticked records the
    // state the item was built with.
    item->Ticked = isChecked;
    if (isChecked) {
        item->setCheckable(true);
        item->setChecked(true);
        skinX = kCheckedSlot;
    }
    Q_UNUSED(skinX);
    connect(item, &QAction::triggered, this, [this, item] { Triggered(item); });
    parent->addAction(item);
    return item;
}

// For menus with a handler of their own: aCommand is a number in the sense of the family named by
// TypPopap, so that name must be set first. No command name, key or active state is looked up, so
// the title and tick must come from the caller.
TMenuItem* TFullPopupMenu::AddItemAll(QMenu* parent, const QString& title, int skinX, int aCommand,
                                      bool checked, bool enabled, int bdTitle) {
    Q_UNUSED(skinX);
    auto* item = new TMenuItem(parent);
    item->setText(MenuCaption(title));
    item->HelpContext = aCommand;
    item->Tag = 0;
    FamilyHandler(item, aCommand);
    // Only time line menus use the extra number; elsewhere Tag stays 0.
    if (TypPopap == QLatin1String("TimeLine"))
        item->Tag = bdTitle;
    item->setEnabled(enabled);
    item->Ticked = checked;
    if (checked) {
        item->setCheckable(true);
        item->setChecked(true);
    }
    connect(item, &QAction::triggered, this, [this, item] { Triggered(item); });
    parent->addAction(item);
    return item;
}

TMenuItem* TFullPopupMenu::AddSeparator(QMenu* parent) {
    return AddItem(parent, QStringLiteral("-"), -1, -1, true, false, TAddKind::Item);
}

// The negative codes get past the factory's check, yet a click posts no command since the handler
// requires 0 or more.
TMenuItem* TFullPopupMenu::AddCaption(QMenu* parent, const QString& title, bool enabled) {
    return AddItem(parent, title, -1, enabled ? -100 : -101, enabled, false, TAddKind::Item);
}

// The empty title makes AddItem supply the name, the key and the tick from the code.
TMenuItem* TFullPopupMenu::AddCommand(QMenu* parent, int code, bool enabled) {
    return AddItem(parent, QString(), -1, code, enabled, false, TAddKind::Item);
}

// A second call for the same header returns the submenu already attached. A new one belongs to the
// top menu, not to the header, and is listed in FSubMenus so that it can be restyled, hidden and
// discarded later.
QMenu* TFullPopupMenu::SubMenu(TMenuItem* header) {
    if (QMenu* existing = header->menu<QMenu*>())
        return existing;
    auto* sub = new QMenu(FMenu.get());
    sub->setObjectName(FMenu->objectName() + QStringLiteral("-sub"));
    sub->setTitle(header->text());
    Style(sub);
    Connect(sub);
    header->setMenu(sub);
    FSubMenus << sub;
    return sub;
}

// For items whose number means something only in the current media, such as a stream index.
// Triggered compares the stamp at the click; a negative Generation counts as not bound.
void TFullPopupMenu::BindToMedia(TMenuItem* item) {
    item->Generation = Host.Playback.MediaGeneration();
}

// With a parent, only that menu is emptied, along with the contents of submenus below it. The
// submenu objects themselves go only when the whole menu is cleared.
void TFullPopupMenu::Clear(QMenu* parent) {
    QMenu* menu = parent ? parent : FMenu.get();
    const QList<QAction*> actions = menu->actions();
    for (QAction* action : actions) {
        menu->removeAction(action);
        if (QMenu* sub = action->menu<QMenu*>())
            Clear(sub);
        // Actions that belong to another object are taken out of the menu but not destroyed.
        if (action->parent() == menu)
            Discard(action);
    }
    if (!parent) {
        // An entry may already be null if its submenu died with its parent; Discard ignores that.
        for (const QPointer<QMenu>& sub : FSubMenus)
            Discard(sub.data());
        FSubMenus.clear();
    }
}

// A click may open a window with its own loop, in which the menu is built anew (the favourites window's
// menu of files): the clicked item and the menus under it live on until that click has returned.
void TFullPopupMenu::Discard(QObject* object) {
    if (!object)
        return;
    if (FClicking > 0)
        FRetired << object;
    else
        delete object;
}

bool TFullPopupMenu::Empty() const {
    return FMenu->actions().isEmpty();
}

// ---------------------------------------------------------------------------------------------
// What a click does

void TFullPopupMenu::KindHandler(TMenuItem* item, TAddKind kind) {
    // Wraps the actions that need a player. The player is asked for at the click, not when the
    // menu is built, and if there is none the click only ends the menu.
    auto player = [this](const std::function<void(TMenuPlayer&, TMenuItem&)>& act) {
        return [this, act](TMenuItem& i) {
            if (TMenuPlayer* p = Host.Playback.MenuPlayer())
                act(*p, i);
            EndClick(QStringLiteral("__Disable"));
        };
    };
    switch (kind) {
        case TAddKind::Item:
            // The command is posted, not run inside the click. When flagMenu is set,
            // DisableMouseHide is left alone here, unlike in EndClick, which always clears it.
            item->OnClick = [this](TMenuItem& i) {
                if (i.HelpContext >= 0)
                    Host.Settings.PostCommand(i.HelpContext);
                if (!flagMenu) {
                    DisableMouseHide = false;
                    Host.Settings.Log(QStringLiteral("__Disable7"));
                }
                Visible = false;
            };
            return;
        case TAddKind::ItemMH:
            item->OnClick = [this](TMenuItem& i) {
                Host.List.MHPlaySel(i.HelpContext);
                EndClick(QStringLiteral("__Disable"));
            };
            return;
        case TAddKind::ItemSubsSwitch:
            BindToMedia(item);
            item->OnClick = player([](TMenuPlayer& p, TMenuItem& i) { p.SwitchSubsStream(i.HelpContext); });
            return;
        case TAddKind::ItemSubs2Switch:
            BindToMedia(item);
            item->OnClick = player([](TMenuPlayer& p, TMenuItem& i) { p.SwitchSubs2Stream(i.HelpContext); });
            return;
        case TAddKind::ItemAudioSwitch:
            BindToMedia(item);
            item->OnClick = player([](TMenuPlayer& p, TMenuItem& i) { p.SwitchAudioStream(i.HelpContext); });
            return;
        case TAddKind::ItemFilters:
            BindToMedia(item);
            item->OnClick = player([](TMenuPlayer& p, TMenuItem& i) { p.FiltersShowProps(i.HelpContext); });
            return;
        case TAddKind::ItemSpeed:
            BindToMedia(item);
            item->OnClick =
                player([](TMenuPlayer& p, TMenuItem& i) { p.SwitchPlaybackSpeed(i.HelpContext); });
            return;
        case TAddKind::ItemBDPLSwitch:
            item->OnClick = player([](TMenuPlayer& p, TMenuItem& i) { p.SwitchBDPL(i.HelpContext); });
            return;
        case TAddKind::ItemSwitchToBDPL:
            BindToMedia(item);
            item->OnClick = player([](TMenuPlayer& p, TMenuItem& i) { p.SwitchToBDPL(i.HelpContext); });
            return;
        case TAddKind::ItemAudioDeviceSwitch:
            item->OnClick = [this](TMenuItem& i) { SwitchAudioDevice(*this, i); };
            return;
        case TAddKind::ItemRendSwitch:
            item->OnClick = [this](TMenuItem& i) { SwitchRend(*this, i); };
            return;
        case TAddKind::Item3000:
            item->OnClick = [this](TMenuItem& i) { OnItemClick3000(*this, i); };
            return;
        case TAddKind::ItemOnTopSwitch:
            item->OnClick = [this](TMenuItem& i) {
                Host.Window.UpdateOnTopState(i.HelpContext);
                EndClick(QStringLiteral("__Disable"));
            };
            return;
    }
}

// Reads TypPopap once, as the item is made, so changing the name later does not affect existing
// items. An unknown name leaves the item without a handler, and Triggered then ignores its clicks.
void TFullPopupMenu::FamilyHandler(TMenuItem* item, int command) {
    const QString& f = TypPopap;
    using Handler = void (*)(TFullPopupMenu&, TMenuItem&);
    Handler handler = nullptr;
    if (f == QLatin1String("Skin"))
        handler = OnItemClickSkin;
    else if (f == QLatin1String("RejimNumKey"))
        handler = OnItemClickRejimNumKey;
    else if (f == QLatin1String("SCHEDULER"))
        handler = OnItemClickSCHEDULER;
    else if (f == QLatin1String("PL_LIST"))
        handler = OnItemClickPL_LIST;
    else if (f == QLatin1String("Favorite"))
        handler = OnItemClickFavorite;
    else if (f == QLatin1String("AdvDir"))
        handler = OnItemClickAdvDir;
    else if (f == QLatin1String("Search"))
        handler = OnItemClickSearch;
    else if (f == QLatin1String("Frame"))
        handler = OnItemClickFrame;
    else if (f == QLatin1String("Original"))
        handler = OnItemClickORIGINAL;
    else if (f == QLatin1String("Mouse"))
        handler = OnItemClickMouse;
    else if (f == QLatin1String("PosDur"))
        handler = OnItemClickPosDur;
    else if (f == QLatin1String("Reg"))
        handler = OnItemClickReg;
    else if (f == QLatin1String("TimeLine")) {
        // Numbers of -300 and below go to the key frame handler and are not tied to a media. From
        // -299 up they go to the place handler and expire with the media they were built for.
        if (command < -299) {
            handler = OnItemClickTimeLine_KeyFrames;
        } else {
            BindToMedia(item);
            handler = OnItemClickTimeLinePlace;
        }
    }
    if (handler)
        item->OnClick = [this, handler](TMenuItem& i) { handler(*this, i); };
}

void TFullPopupMenu::Triggered(QAction* action) {
    // The cast holds because only the two factory methods connect to this, each with a TMenuItem.
    auto* item = static_cast<TMenuItem*>(action);
    // An item stamped 7 is refused once the host reports 8, so an old stream index is never
    // applied to a new file.
    if (item->Generation >= 0 && item->Generation != Host.Playback.MediaGeneration()) {
        // The media the menu was built for was closed while the menu was open.
        Host.Settings.Log(QStringLiteral("Menu item of a closed media ignored: ") + item->LeftText());
        EndClick(QStringLiteral("__Disable"));
        return;
    }
    if (!item->OnClick)
        return;
    // A counter and not a flag, since a handler may open a window whose own menu is clicked before
    // the first click returns. Retired objects wait until it is back to 0.
    ++FClicking;
    const auto released = qScopeGuard([this] {
        // The menu that delivered the click is still on the stack: what was retired goes once it returned.
        if (--FClicking == 0)
            for (const QPointer<QObject>& retired : std::exchange(FRetired, {}))
                if (retired)
                    retired->deleteLater();
    });
    // An exception must not travel on into Qt's event handling, so a failing handler is logged and
    // the guard still lowers the counter.
    try {
        item->OnClick(*item);
    } catch (const std::exception& e) {
        Host.Settings.Log(QStringLiteral("ERROR: menu item failed: ") + QString::fromUtf8(e.what()));
    }
}

void TFullPopupMenu::EndClick(const QString& logTag) {
    Visible = false;
    DisableMouseHide = false;
    Host.Settings.Log(logTag);
}

// ---------------------------------------------------------------------------------------------
// Look

void TFullPopupMenu::PostponedBmpsInit() {
    FChecked = WithLimeTransparent(Host.Window.SkinImage(QStringLiteral("Menu.Checked")));
    FPics = Host.Window.SkinImage(QStringLiteral("Menu.Pics"));
    const QImage colors = Host.Window.SkinImage(QStringLiteral("Color.Menu"));
    std::unique_ptr<TMenuStyle> style;
    // Without a colour picture the style stays null and the menus fall back to the application's
    // look.
    if (!colors.isNull())
        style = std::make_unique<TMenuStyle>(TMenuColors::FromSheet(colors), FChecked,
                                             Host.Window.SkinImage(QStringLiteral("Menu.BG")));
    // The menus are moved to the new style before FStyle is replaced, which destroys the old one.
    // The other order would leave them pointing at a deleted style for a moment.
    FMenu->setStyle(style.get());
    for (const QPointer<QMenu>& sub : FSubMenus) {
        if (sub)
            sub->setStyle(style.get());
    }
    FStyle = std::move(style);
}

void TFullPopupMenu::UpdatePic(TMenuItem* item, int id) {
    if (FPics.isNull() || id < 0)
        return;
    QImage cell(16, 16, QImage::Format_ARGB32);
    cell.fill(Qt::transparent);
    QPainter p(&cell);
    // The sheet is shifted so that the wanted picture falls on the 16 by 16 cell: id 7 is column
    // 1, row 2, so the sheet is drawn at (-17, -34).
    p.drawImage(QPoint(-kPictureCell * (id / kCellsPerColumn), -kPictureCell * (id % kCellsPerColumn)),
                FPics);
    p.end();
    item->setIcon(QIcon(QPixmap::fromImage(WithLimeTransparent(cell))));
}

// ---------------------------------------------------------------------------------------------
// Opening

// Each opening gets a menu of its own, built for the state of the moment.
void TFullPopupMenu::Renew() {
    // Runs while FMenu still holds the old menu, whose items and submenus it discards.
    Clear();
    QWidget* owner = FMenu->parentWidget();
    const QString name = FMenu->objectName();
    FMenu->hide();
    // During a click the old menu may be the one delivering it, so it is retired and not queued
    // for deletion yet.
    if (FClicking > 0)
        FRetired << FMenu.release();
    else
        FMenu.release()->deleteLater();
    FMenu = std::make_unique<QMenu>(owner);
    FMenu->setObjectName(name);
    // The new menu starts without a style or connections, so both are given again.
    FMenu->setStyle(FStyle.get());
    Connect(FMenu.get());
    // Connected for the top menu only: closing a submenu while the top one stays open is no
    // dismissal.
    connect(FMenu.get(), &QMenu::aboutToHide, this, &TFullPopupMenu::DismissLater);
}

// A menu closed without a choice (Escape, a click elsewhere) gives the pointer back to its time-out as
// a choice does. The menu hides before it hands over the chosen item, so the check waits for that.
void TFullPopupMenu::DismissLater() {
    // The zero timer runs once control is back in the event loop. If a choice was made, its
    // handler has cleared Visible by then and nothing is left to do. If another menu has opened
    // meanwhile, IsOpen keeps its flags from being cleared.
    QTimer::singleShot(0, this, [this] {
        if (!Visible || IsOpen())
            return;
        Visible = false;
        DisableMouseHide = false;
    });
}

// The place under the pointer decides between the play list's menu and the full one. The pointer
// is held visible from before the building starts, and ShowAt lets it go again if nothing was
// built.
void TFullPopupMenu::Popup(const QPoint& globalPos, QWidget* underCursor) {
    Renew();
    DisableMouseHide = true;
    const TPopupTarget target = Host.Window.Target(underCursor);
    // If a builder throws, the failure is logged and the items added up to then are still shown.
    try {
        if (target.Kind == TPopupTarget::PlayListArea)
            SetPlayListMenu(*this);
        else
            SetFullMenu(*this, target);
    } catch (const std::exception& e) {
        Host.Settings.Log(QStringLiteral("TFullPopupMenu.SetFullMenu: Failed: ") +
                          QString::fromUtf8(e.what()));
    }
    // Sent when the items are in place but not yet on screen, so a receiver sees the finished menu
    // before the user does.
    emit Built();
    ShowAt(globalPos);
}

// Opens the play list's menu whatever lies under the pointer.
void TFullPopupMenu::PopupPlayList(const QPoint& globalPos) {
    Renew();
    DisableMouseHide = true;
    SetPlayListMenu(*this);
    emit Built();
    ShowAt(globalPos);
}

void TFullPopupMenu::ShowAt(const QPoint& globalPos) {
    // An empty menu is never shown, so no hide signal would come to reset the two flags; they are
    // reset here.
    if (Empty()) {
        Visible = false;
        DisableMouseHide = false;
        return;
    }
    FMenu->popup(globalPos);
}

bool TFullPopupMenu::IsOpen() const {
    return FMenu->isVisible();
}

// Hides open submenus first, then the top menu, whose hiding leads through DismissLater to the
// release of the pointer.
void TFullPopupMenu::CloseMenu() {
    for (const QPointer<QMenu>& sub : FSubMenus) {
        if (sub)
            sub->hide();
    }
    FMenu->hide();
}

}  // namespace qv
