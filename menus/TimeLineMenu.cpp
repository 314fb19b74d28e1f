/*
 * Fills the time line's popup with seek options followed by places to jump to, and handles clicks
 * on them. SetTimeLine adds the options under negative numbers from -300 down and then calls
 * AddPlaces, which numbers chapters or bookmarks from 0, so the two kinds can't be confused.
 * Options are dispatched by number in OnItemClickTimeLine_KeyFrames, chapters go to the player
 * through OnItemClickTimeLinePlace, and bookmarks bring their own click function. Each of these
 * handlers finishes with EndClick.
 */
#include "menus/TimeLineMenu.h"

#include <exception>

#include "core/CmdC.h"
#include "core/CorePrefs.h"
#include "core/SettingsSnapshot.h"
#include "menus/FullPopupMenu.h"
#include "menus/GeneratedLists.h"
#include "menus/MenuPlayer.h"
#include "menus/QuickToggles.h"

namespace qv {

namespace {

// Qt menus draw the text behind a tab in the shortcut column, so the key shows there without being
// bound to the entry.
QString CommandCaption(const TMenuRoles& host, int code) {
    return host.Settings.Lang(TCommandCenter::GetCommandName(code)) + QStringLiteral("\t ") +
           host.Settings.CommandKey(code);
}

void AddPlaces(TFullPopupMenu& m, bool loaded) {
    const TMenuRoles& host = m.Host;
    QMenu* top = m.Items();
    TMenuPlayer* player = host.Playback.MenuPlayer();
    const std::optional<TMenuEntry> entry = host.List.PlayingMenuEntry();
    const int titles = player ? player->DvdGetTitlesCount() : 0;
    int parent = 0, count = 0, current = -1;
    if (loaded && player) {
        if (entry && entry->IsBD) {
            // On a BD the playlist is the parent, but it takes part in the count only with two or
            // more titles: with one title and playlist 7, the chapters of 0 are counted.
            parent = player->DvdSelectedChapter(ntBDPlaylist);
            count = qint16(player->DvdGetChaptersCount(titles >= 2 ? parent : 0));
        } else {
            parent = player->DvdSelectedChapter(ntTitle);
            count = qint16(player->DvdGetChaptersCount(parent));
        }
        // qint16 keeps the low sixteen bits with a sign: 65535 becomes -1, which marks no entry
        // here, and as a count it fails the test below.
        current = qint16(player->DvdSelectedChapter(ntChapter));
    }
    if (count > 0) {
        for (int i = 0; i < qMin(count, kMaxListItems); ++i)
            m.AddItemAll(top, DataCaption(player->DvdGetChapterName(i, titles >= 2 ? parent : 0)), -1, i,
                         i == current, true, parent);
        return;
    }
    if (!entry || entry->BookmarkTitles.isEmpty()) {
        m.AddItemAll(top, host.Settings.Lang(QStringLiteral("Nav.NoChaptersFound")), -1, -101, false, false);
        return;
    }
    for (int i = 0; i < qMin(int(entry->BookmarkTitles.size()), kMaxListItems); ++i) {
        TMenuItem* item = m.AddItemAll(top, DataCaption(entry->BookmarkTitles[i]), -1, i,
                                       i == entry->BookmarkPlayingIndex, true);
        // The position is looked up at the click by the bookmark's index. The function keeps a
        // reference to the menu object, which must outlive its entries.
        item->OnClick = [&m](TMenuItem& it) {
            m.Host.Playback.SeekTo(m.Host.List.BookmarkPosition(it.HelpContext));
            m.EndClick(QStringLiteral("__Disable"));
        };
    }
}

}  // namespace

void SetTimeLine(TFullPopupMenu& m) {
    const TMenuRoles& host = m.Host;
    host.Settings.Log(QStringLiteral("+TFUllPopupMenu.SetTimeLine"));
    m.Clear();
    const bool loaded = !host.Playback.LoadedFileName().isEmpty();
    m.TypPopap = QStringLiteral("TimeLine");
    const TSettingsSnapshot& st = host.Settings.Snapshot();
    QMenu* top = m.Items();
    // An exception leaves the entries added so far in the menu, and the closing log line is still
    // written.
    try {
        m.AddItemAll(top, host.Settings.Lang(QStringLiteral("Popup.Timeline.KeyFrameTL")), -1, -300,
                     st.stKeyFrameTL, true);
        m.AddItemAll(top, host.Settings.Lang(QStringLiteral("Popup.Timeline.KeyFrameKeys")), -1, -301,
                     st.stKeyFrame, true);
        m.AddItemAll(top, host.Settings.Lang(QStringLiteral("Popup.Timeline.MinTL")), -1, -305, st.stMinTL,
                     true);
        m.AddItemAll(top, CommandCaption(host, 168), -1, -302, st.stEnableOE, true);
        m.AddItemAll(top, CommandCaption(host, 166), -1, -303, false, loaded);
        m.AddSeparator(top);
        m.AddItemAll(top, CommandCaption(host, 159), -1, -304, false, loaded);
        m.AddSeparator(top);
        AddPlaces(m, loaded);
    } catch (const std::exception& e) {
        host.Settings.Log(QStringLiteral("TFullPopupMenu.SetTimeLine: Failed: ") +
                          QString::fromUtf8(e.what()));
    }
    host.Settings.Log(QStringLiteral("-TFUllPopupMenu.SetTimeLine"));
}

void OnItemClickTimeLine_KeyFrames(TFullPopupMenu& m, TMenuItem& item) {
    const TMenuRoles& host = m.Host;
    TSettingsSnapshot& st = host.Settings.Snapshot();
    // Asked again because the file may have been closed since the menu was built with these
    // entries enabled.
    const bool loaded = !host.Playback.LoadedFileName().isEmpty();
    switch (item.HelpContext) {
        case -300:
            FlipMenuSetting(host, st.stKeyFrameTL, "Seek.KeyFrameTimeLine");
            break;
        case -301:
            FlipMenuSetting(host, st.stKeyFrame, "Seek.KeyFrame");
            break;
        case -302:
            FlipMenuSetting(host, st.stEnableOE, "OnOpen.EnableOE");
            break;
        case -303:
            if (loaded)
                host.Window.ShowAutoSeek();
            break;
        case -304:
            if (loaded)
                host.List.PlSetCurrentBookmark();
            break;
        // The flip comes first, so that the preference and the window both get the new value.
        case -305:
            st.stMinTL = !st.stMinTL;
            host.Settings.Prefs().WriteBool(QStringLiteral("Mouse.Area.MinTL"), st.stMinTL);
            host.Window.ApplyMinTimeLine(st.stMinTL);
            break;
        default:
            break;
    }
    m.EndClick(QStringLiteral("__Disable"));
}

void OnItemClickTimeLinePlace(TFullPopupMenu& m, TMenuItem& item) {
    // The player can be gone by the time of the click; the menu is ended all the same.
    if (TMenuPlayer* player = m.Host.Playback.MenuPlayer())
        player->SwitchToChapter(item.HelpContext, item.Tag);
    m.EndClick(QStringLiteral("__Disable"));
}

}  // namespace qv
