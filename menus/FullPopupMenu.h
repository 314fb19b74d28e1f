// The context menu every right click opens: rebuilt by a builder each time it is about to pop up, its
// items made by one factory. A command item posts its command, so the command runs after the menu has
// closed; the other kinds of item call their handler, which reads what the item carries.
#pragma once

#include <QAction>
#include <QImage>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <functional>
#include <memory>

#include "menus/MenuHost.h"

namespace qv {

class TMenuStyle;

// What a factory item does when clicked.
enum class TAddKind {
    Item,                   // posts the command code
    ItemMH,                 // plays a recent-media entry
    ItemSubsSwitch,         // subtitle stream of the first track (-1 none)
    ItemSubs2Switch,        // subtitle stream of the second track
    ItemAudioSwitch,        // audio stream
    ItemAudioDeviceSwitch,  // sound output device
    ItemRendSwitch,         // video renderer
    ItemFilters,            // a filter's properties
    ItemSpeed,              // playback rate in tenths
    ItemBDPLSwitch,         // the next-Blu-ray-playlist choice
    ItemSwitchToBDPL,       // a Blu-ray playlist
    Item3000,               // a quick-menu toggle
    ItemOnTopSwitch,        // a stay-on-top mode
};

class TMenuItem : public QAction {
public:
    explicit TMenuItem(QObject* parent) : QAction(parent) {}
    // The command code, or the index the click handler needs.
    int HelpContext = 0;
    // A second index (a chapter's title, a filter's stream).
    int Tag = 0;
    // The media the item belongs to; -1 for an item that does not act on the loaded media.
    int Generation = -1;
    // The raw text an item stands for where its caption is changed for display (a device name).
    QString Value;
    // Ticked when built (a click toggles the action's own checked state before it arrives).
    bool Ticked = false;
    std::function<void(TMenuItem&)> OnClick;
    // The text before the tab, as drawn.
    QString LeftText() const;
    bool IsSeparator() const { return isSeparator(); }
};

// Longest caption text drawn; longer texts are cut with "...".
constexpr int kMaxCaptionLength = 100;
// A text from outside (a stream, chapter, file or device name) as a caption: line breaks and tabs
// become blanks, so the text cannot fake a key column or a second line.
QString DataCaption(const QString& text);
// The caption as a menu shows it: "&" kept literally, the part before the tab cut to its length.
QString MenuCaption(const QString& text);

class TFullPopupMenu : public QObject {
    Q_OBJECT
public:
    TFullPopupMenu(TMenuRoles host, QWidget* owner);
    ~TFullPopupMenu() override;

    TMenuRoles Host;
    QMenu* Items() const { return FMenu.get(); }

    // ---- The factory ----
    // aCommand >= 0, -100 (enabled caption), -101 (caption in its given state) or skipCommandCheck:
    // a command item with the command's name and key when title is empty; other negative codes give a
    // plain item (a separator for "-", a submenu header otherwise). skinX >= 0 gives a picture slot.
    TMenuItem* AddItem(QMenu* parent, const QString& title, int skinX, int aCommand, bool enabled,
                       bool checked, TAddKind kind, bool skipCommandCheck = false);
    // A quick-menu settings entry; its click handler comes from the family in TypPopap.
    TMenuItem* AddItemAll(QMenu* parent, const QString& title, int skinX, int aCommand, bool checked,
                          bool enabled, int bdTitle = 0);
    TMenuItem* AddSeparator(QMenu* parent);
    // A caption: enabled with -100, in the given state with -101.
    TMenuItem* AddCaption(QMenu* parent, const QString& title, bool enabled);
    // A command item as the menus list them: the command's name and key, kind Item.
    TMenuItem* AddCommand(QMenu* parent, int code, bool enabled);
    // The submenu of an item; items added to it make the item a submenu header.
    QMenu* SubMenu(TMenuItem* header);
    // The item acts only on the media loaded now.
    void BindToMedia(TMenuItem* item);
    // Removes the menu's items (the top level with its submenus, or one submenu's).
    void Clear(QMenu* parent = nullptr);
    bool Empty() const;

    // ---- Look ----
    // Takes the check picture, the colour sheet, the image column's background and the picture sheet
    // of the skin now loaded; without the colour sheet the menus look native.
    void PostponedBmpsInit();
    // Paints cell id of the picture sheet (17-pixel cells, five a column) as the item's picture.
    void UpdatePic(TMenuItem* item, int id);
    TMenuStyle* Style() const { return FStyle.get(); }

    // ---- Opening ----
    // A right click at globalPos over the widget (none for the tray): builds the menu the place asks
    // for and shows it when it has items.
    void Popup(const QPoint& globalPos, QWidget* underCursor);
    // A right click over the playlist grid, the playlist panel or the search box.
    void PopupPlayList(const QPoint& globalPos);
    bool IsOpen() const;
    // Closes the menu and its submenus without a choice.
    void CloseMenu();

    // ---- Shared state of the builders and handlers ----
    QString TypPopap;       // the quick-menu family being built
    bool flagMenu = false;  // filter entries are being built: a command click leaves the cursor alone
    bool Visible = false;   // drawn and not yet clicked
    // Requests of the windows that open the menu, cleared after use.
    bool RegPop = false, PosDurPop = false, flFavoritePopup = false, AdvPListPop = false, AdvDirPop = false;
    bool NotPopap = false;  // a right click that belongs to the playlist or the directory panel
    bool doublePop = false;
    QPoint RegPosPop;     // where the regulator's menu opened, to open it again there
    bool flLeft = false;  // right button pressed with Shift over the playlist grid
    // Media-bound arrays of the playlist-file and favourites menus.
    QStringList MasPlList, masFav;
    // The skins of the skin menu, valid from its build to its click.
    QStringList SkinL;

    // Ends a click handler: the menu is no longer in use and the cursor may hide again.
    void EndClick(const QString& logTag);

signals:
    // A build finished (tests and the screens tour look at the menu then).
    void Built();

private:
    void Triggered(QAction* action);
    void Style(QMenu* menu);
    void Connect(QMenu* menu);
    void KindHandler(TMenuItem* item, TAddKind kind);
    void FamilyHandler(TMenuItem* item, int command);
    void ShowAt(const QPoint& globalPos);
    void Renew();
    void DismissLater();
    // Deletes an item or submenu, or keeps it until the running click has returned.
    void Discard(QObject* object);

    std::unique_ptr<QMenu> FMenu;
    QList<QPointer<QMenu>> FSubMenus;
    std::unique_ptr<TMenuStyle> FStyle;
    QImage FChecked;
    QImage FPics;
    // Clicks running now (one inside another when a click's window opens the menu again), and what the
    // menu let go of meanwhile.
    int FClicking = 0;
    QList<QPointer<QObject>> FRetired;
};

}  // namespace qv
