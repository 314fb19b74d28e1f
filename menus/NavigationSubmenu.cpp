/*
 * Fills a menu with the ways to move inside the playing entry: previous and next, a jump list,
 * camera angles and disc commands. AddNavigationMenu works out what is enabled and leaves the jump
 * list to AddJumpTo, which takes the first source that has something: titles, then the chapters of
 * title 0, then the entry's bookmarks. The items hold their target in their own fields, and a
 * click asks the host for the player again instead of keeping the one seen while building.
 */
#include "menus/NavigationSubmenu.h"

#include "core/StatusText.h"
#include "menus/FullPopupMenu.h"
#include "menus/GeneratedLists.h"
#include "menus/MenuPlayer.h"

namespace qv {

namespace {

// "Nav.Title" with the title's number (its chapter parts left empty).
QString TitleCaption(const TMenuRoles& host, int number) {
    QString text = host.Settings.Lang(QStringLiteral("Nav.Title"));
    for (const QString& arg : {QString::number(number), QString(), QString()})
        text = FillPlaceholder(text, arg);
    return text;
}

// An item whose click goes to chapter `chapter` of title `title`.
TMenuItem* ChapterItem(TFullPopupMenu& m, QMenu* parent, const QString& caption, int chapter, int title,
                       bool checked, int code = -2) {
    // HelpContext and Tag hold the chapter and the title, both counted from 0, because the click
    // handler is given nothing but the item.
    TMenuItem* item = m.AddItem(parent, DataCaption(caption), -1, code, true, checked, TAddKind::Item);
    item->HelpContext = chapter;
    item->Tag = title;
    m.BindToMedia(item);
    // Only the menu is captured. The player is fetched at the click, as it may be gone or replaced
    // by then; without one the click still ends through EndClick.
    item->OnClick = [&m](TMenuItem& i) {
        if (TMenuPlayer* p = m.Host.Playback.MenuPlayer())
            p->SwitchToChapter(i.HelpContext, i.Tag);
        m.EndClick(QStringLiteral("__Disable"));
    };
    return item;
}

// A title with at most one chapter becomes a plain item that goes to chapter 0; a title with more
// gets a submenu with one item per chapter.
void AddTitles(TFullPopupMenu& m, QMenu* jump, TMenuPlayer& player, const TMenuEntry& entry, int titles) {
    const TMenuRoles& host = m.Host;
    const int selTitle = titles == 1 ? 0 : player.DvdSelectedChapter(entry.IsBD ? ntBDPlaylist : ntTitle);
    // The cast keeps 16 bits with their sign, so 65535 turns into -1 and ticks no chapter.
    const int selChapter = qint16(player.DvdSelectedChapter(ntChapter));
    host.Settings.Log(QStringLiteral("AddNavigationMenu: SelTitle = %1").arg(selTitle));
    host.Settings.Log(QStringLiteral("AddNavigationMenu: SelChapter = %1").arg(selChapter));
    for (int t = 0; t < qMin(titles, kMaxListItems); ++t) {
        const int chapters = player.DvdGetChaptersCount(t);
        host.Settings.Log(
            QStringLiteral("AddNavigationMenu: Chapters in Title(%1) = %2").arg(t).arg(chapters));
        // Shown title numbers count from 1 while t counts from 0, so index 0 reads as title 1.
        const QString caption = entry.IsBD ? player.BDGetPlaylistName(t) : TitleCaption(host, t + 1);
        if (chapters <= 1) {
            host.Settings.Log(chapters == 1 ? QStringLiteral("chapcnt = 1") : QStringLiteral("chapcnt else"));
            ChapterItem(m, jump, caption, 0, t, t == selTitle);
            continue;
        }
        host.Settings.Log(QStringLiteral("chapcnt > 1"));
        TMenuItem* header =
            m.AddItem(jump, DataCaption(caption), -1, -101, true, t == selTitle, TAddKind::Item);
        QMenu* sub = m.SubMenu(header);
        // The title has to match as well, or the same chapter number would be ticked under every
        // title.
        for (int c = 0; c < qMin(chapters, kMaxListItems); ++c)
            ChapterItem(m, sub, player.DvdGetChapterName(c, t), c, t, c == selChapter && t == selTitle);
    }
}

// Without a player both counts are 0 and the entry's bookmarks decide; this is also why player can
// be used unchecked once a count is above 0.
void AddJumpTo(TFullPopupMenu& m, QMenu* pmi, TMenuPlayer* player, const TMenuEntry& entry) {
    const TMenuRoles& host = m.Host;
    const int titles = player ? player->DvdGetTitlesCount() : 0;
    host.Settings.Log(QStringLiteral("AddNavigationMenu: Titles = %1").arg(titles));
    QMenu* jump = m.SubMenu(m.AddItem(pmi, host.Settings.Lang(QStringLiteral("Nav.JumpTo")), -1, -1, true,
                                      false, TAddKind::Item));
    if (titles > 0) {
        AddTitles(m, jump, *player, entry, titles);
        return;
    }
    const int chapters = player ? player->DvdGetChaptersCount(0) : 0;
    if (chapters > 0) {
        const int selected = qint16(player->DvdSelectedChapter(ntChapter));
        for (int c = 0; c < qMin(chapters, kMaxListItems); ++c)
            ChapterItem(m, jump, player->DvdGetChapterName(c, 0), c, 0, c == selected);
        return;
    }
    if (entry.BookmarkTitles.isEmpty()) {
        m.AddCaption(jump, host.Settings.Lang(QStringLiteral("Nav.NoChaptersFound")), false);
        return;
    }
    // A bookmark uses the same item as a chapter: its index goes in as the chapter, with title 0.
    for (int b = 0; b < qMin(int(entry.BookmarkTitles.size()), kMaxListItems); ++b)
        ChapterItem(m, jump, entry.BookmarkTitles[b], b, 0, b == entry.BookmarkPlayingIndex);
}

// The player reports the current angle counted from 1, but SwitchToAngle is given an index from 0:
// a current angle of 2 ticks the item with a = 1.
void AddAngles(TFullPopupMenu& m, QMenu* pmi, TMenuPlayer& player) {
    int count = 0, current = 0;
    player.DvdGetAngles(count, current);
    if (count < 1)
        return;
    const TMenuRoles& host = m.Host;
    QMenu* sub = m.SubMenu(m.AddItem(pmi, host.Settings.Lang(QStringLiteral("Nav.Angle.1")), -1, -1, true,
                                     false, TAddKind::Item));
    for (int a = 0; a < qMin(count, kMaxListItems); ++a) {
        QString caption = player.DvdGetAngleName(a);
        if (caption.contains(QLatin1String("Angle")))
            caption =
                FillPlaceholder(host.Settings.Lang(QStringLiteral("Nav.Angle.2")), QString::number(a + 1));
        TMenuItem* item =
            m.AddItem(sub, DataCaption(caption), -1, -101, true, current == a + 1, TAddKind::Item);
        item->HelpContext = a;
        m.BindToMedia(item);
        item->OnClick = [&m](TMenuItem& i) {
            if (TMenuPlayer* p = m.Host.Playback.MenuPlayer())
                p->SwitchToAngle(i.HelpContext);
            m.EndClick(QStringLiteral("__Disable"));
        };
    }
}

}  // namespace

void AddNavigationMenu(TFullPopupMenu& m, QMenu* pmi) {
    const TMenuRoles& host = m.Host;
    if (host.List.PlPlayPos() < 0) {
        m.AddCaption(pmi, host.Settings.Lang(QStringLiteral("Nav.LoadAny")), false);
        return;
    }
    const std::optional<TMenuEntry> entry = host.List.PlayingMenuEntry();
    TMenuPlayer* player = host.Playback.MenuPlayer();
    bool prev = false, next = false;
    // Titles or chapters enable both directions, even at the first or last part. Otherwise the
    // bookmarks decide: with three of them, index 0 allows only next and index 2 only previous;
    // with none and index -1 both stay off, since -1 < -1 is false.
    if (entry) {
        const int titles = player ? player->DvdGetTitlesCount() : 0;
        const bool parts = titles > 0 || (player && player->DvdGetChaptersCount(0) > 0);
        const int passed = entry->BookmarkPlayingIndex;
        prev = parts || passed > 0;
        next = parts || passed < entry->BookmarkTitles.size() - 1;
    }
    m.AddCommand(pmi, 506, prev);
    m.AddCommand(pmi, 507, next);
    if (entry)
        AddJumpTo(m, pmi, player, *entry);
    else
        m.AddCaption(pmi, host.Settings.Lang(QStringLiteral("Nav.JumpTo")), false);
    m.AddSeparator(pmi);
    const bool loaded = !host.Playback.LoadedFileName().isEmpty();
    if (loaded && player)
        AddAngles(m, pmi, *player);
    m.AddSeparator(pmi);
    const bool disc = entry && loaded && (entry->IsDVD || entry->IsBD || entry->IsDVD_ISO);
    // The disc commands are added for other media too, only disabled, so the menu keeps its
    // layout.
    for (int code = 500; code <= 505; ++code)
        m.AddCommand(pmi, code, disc);
}

}  // namespace qv
