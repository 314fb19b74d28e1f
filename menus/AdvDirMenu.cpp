/*
 * Fills the pop-up menu for the directory panel and carries out the clicks on it. SetAdvDir names
 * the menu's family before adding items, and the factory then binds the family's items to
 * OnItemClickAdvDir. Such an item carries a number from the local enum, which the click handler
 * switches on, running a command or calling the panel. Both functions fetch the panel anew and
 * allow for there being none.
 */
#include "menus/AdvDirMenu.h"

#include <QFileInfo>

#include "browse/AdvDir.h"
#include "core/CmdC.h"
#include "core/CmdCodes.h"
#include "core/CoreHost.h"
#include "core/SettingsSnapshot.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/SysHlp.h"
#include "menus/FullPopupMenu.h"
#include "radio/StationFiles.h"

namespace qv {

namespace {

// These values travel in HelpContext and mean something only within the "AdvDir" family; they are
// not command codes. Each must stay distinct, as the click handler has nothing else to tell the
// items apart.
enum TAdvDirItem {
    kFavorites = 0,
    kSettings = 1,
    kRepeat = 2,
    kRepeatOne = 3,
    kShuffle = 4,
    kDelete = 5,
    kAddDir = 7,
    kAddFile = 8,
    kStation = 9,
    kEditStation = 10,
    kMyPath = 11,
    kDirShuffle = 12,
};

// The tab divides the caption from the shortcut. MenuCaption shortens only what stands before it,
// so a long text never costs the key.
QString Keyed(const TMenuRoles& host, const QString& text, int code) {
    return text + QStringLiteral("\t ") + host.Settings.CommandKey(code);
}

QString Name(const TMenuRoles& host, int code) {
    return host.Settings.Lang(TCommandCenter::GetCommandName(code));
}

}  // namespace

void SetAdvDir(TFullPopupMenu& m) {
    if (!m.Items())
        return;
    const TMenuRoles& host = m.Host;
    TvirtAdvDir* dir = host.Window.AdvDir();
    m.Clear();
    // Must be set before the first AddItemAll, which picks the click handler by this name at the
    // moment an item is made.
    m.TypPopap = QStringLiteral("AdvDir");
    QMenu* top = m.Items();
    m.AddItemAll(
        top, Keyed(host, host.Settings.Lang("Forms.OpenDialog.btnFavorites"), QVC_PLAYLIST_ADVDIR_FAVORITE),
        -1, kFavorites, false, true);
    m.AddItemAll(top, Keyed(host, host.Settings.Lang("PLDir.MyPath.Popup"), QVC_PLAYLIST_ADVDIR_GO_MYPATH),
                 -1, kMyPath, false, true);
    m.AddItemAll(top, host.Settings.Lang("PLDir.SetPopap"), -1, kSettings, false, true);
    m.AddSeparator(top);
    m.AddItemAll(top, host.Settings.Lang("PLDir.RepeatDir"), -1, kRepeat,
                 host.Settings.IsCMDActive(QVC_PLAYLIST_REPEAT), true);
    m.AddItemAll(top, Name(host, QVC_PLAYLIST_REPEAT_FILE), -1, kRepeatOne,
                 host.Settings.Snapshot().stRepeatOneFile, true);
    // The tick shows the same global flag that a click on this item flips directly, without a
    // command.
    m.AddItemAll(top, Name(host, QVC_PLAYLIST_SHUFFLE), -1, kShuffle, isShuffleActivated, true);
    // With no panel the item is unticked and has no count. With the folder shuffle on and a count
    // of 3, " (3)" follows the text.
    const bool dirShuffle = dir && dir->DirShuffleOn();
    const QString shuffleText = host.Settings.Lang("PLDir.DirShuffle");
    m.AddItemAll(top,
                 dirShuffle ? shuffleText + QStringLiteral(" (%1)").arg(dir->DirShuffleCount()) : shuffleText,
                 -1, kDirShuffle, dirShuffle, true);
    // This item has a kind of its own, so its click goes to OnItemClick3000 with the number 3420
    // and never reaches OnItemClickAdvDir.
    m.AddItem(top, host.Settings.Lang(QStringLiteral("Command.3420")), -1, 3420, true,
              host.Settings.Snapshot().stShowHintPL, TAddKind::Item3000);
    m.AddSeparator(top);
    m.AddItemAll(top,
                 Keyed(host, host.Settings.Lang("uAutoSeek.btnAddInt") + QStringLiteral("   *.qvu"),
                       QVC_FILE_OPEN_URL),
                 -1, kStation, false, true);
    // One place in the menu has two forms: for a station file it reads as editing, else as
    // renaming. Both lead to the same command, but the plain form is posted by the factory's
    // handler and is disabled when the panel is absent or lists no files.
    if (dir && IsStationFile(dir->FileName())) {
        m.AddItemAll(top,
                     Keyed(host, host.Settings.Lang("Forms.AddRadio.btnEditSel") + QStringLiteral("   *.qvu"),
                           QVC_PLAYLIST_RENAME_FILE),
                     -1, kEditStation, false, true);
    } else {
        m.AddCommand(top, QVC_PLAYLIST_RENAME_FILE, dir && !dir->Files().isEmpty());
    }
    m.AddItemAll(top, Keyed(host, host.Settings.Lang("PLDir.DelFile"), QVC_PLAYLIST_DELETE_FILE), -1, kDelete,
                 false, true);
    m.AddSeparator(top);
    m.AddItemAll(top, Name(host, QVC_PLAYLIST_ADD_FOLDER), -1, kAddDir, false, true);
    m.AddItemAll(top, host.Settings.Lang("PLDir.AddFile"), -1, kAddFile, false, true);
}

void OnItemClickAdvDir(TFullPopupMenu& m, TMenuItem& item) {
    const TMenuRoles& host = m.Host;
    TvirtAdvDir* dir = host.Window.AdvDir();
    switch (item.HelpContext) {
        case kFavorites:
            host.Settings.Cmd(QVC_PLAYLIST_ADVDIR_FAVORITE);
            break;
        case kSettings:
            host.Window.ShowAdvDirSettings();
            break;
        case kRepeat:
            host.Settings.Cmd(QVC_PLAYLIST_REPEAT);
            break;
        case kRepeatOne:
            host.Settings.Cmd(QVC_PLAYLIST_REPEAT_FILE);
            break;
        case kShuffle:
            isShuffleActivated = !isShuffleActivated;
            break;
        case kStation:
            host.Settings.Cmd(QVC_FILE_OPEN_URL);
            break;
        case kEditStation:
            host.Settings.Cmd(QVC_PLAYLIST_RENAME_FILE);
            break;
        case kMyPath:
            // The folder is checked at the click; if the saved path is not an existing directory,
            // the panel stays where it is.
            if (dir && QFileInfo(host.Settings.Snapshot().stAdvDirMyPath).isDir())
                dir->GoMyPath(QString(), false);
            break;
        // These items act on the panel itself and do nothing without one.
        default:
            if (!dir)
                break;
            if (item.HelpContext == kDelete)
                dir->DeleteFile();
            if (item.HelpContext == kAddDir)
                dir->AddDir();
            if (item.HelpContext == kAddFile)
                dir->AddFile();
            if (item.HelpContext == kDirShuffle)
                dir->ToggleDirShuffle();
            break;
    }
    // Runs after each choice, even one that did nothing, so the panel is redrawn from the state
    // the action left. EndClick then releases the mouse pointer.
    host.Window.RefreshAdvDir();
    m.EndClick(QStringLiteral("__Disable"));
}

}  // namespace qv
