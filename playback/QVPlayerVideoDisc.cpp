// The playback facade's disc navigation: titles, chapters, angles and Blu-ray playlists, the disc's
// identity and position, its menus, and chapter steps (bookmark steps in an ordinary file).
#include <QWidget>

#include "foundation/OtherGlobalVars.h"
#include "foundation/SysHlp.h"
#include "playback/FacadeSupport.h"
#include "playback/Player.h"
#include "playback/PlayerHost.h"
#include "playback/QVPlayerVideo.h"

using namespace facade;

bool CQVPlayerVideo::dvdIsMenuActive() {
    return GrBuilder && LibInt(GrBuilder->DVD_IsDVDMenuActive, 0) != 0;
}

// The outputs are zeroed before the renderer is looked at, so a caller reads 0:00:00 when there is
// none. The library writes into int32_t locals, which are then copied into the caller's plain
// ints.
void CQVPlayerVideo::dvdGetPosition(int& h, int& m, int& s) {
    h = m = s = 0;
    if (!GrBuilder)
        return;
    int32_t hh = 0, mm = 0, ss = 0;
    GrBuilder->DVD_GetCurPosition(&hh, &mm, &ss);
    h = hh;
    m = mm;
    s = ss;
}

qint64 CQVPlayerVideo::dvdGetDiscID() {
    int64_t id = 0;
    if (GrBuilder)
        GrBuilder->DVD_GetDiscID(&id);
    return id;
}

// The kind decides what is asked about: this file passes ntChapter, ntTitle and ntBDPlaylist. The
// answer stays -1 when there is no renderer or when the call writes nothing, so callers must be
// ready for a negative index.
int CQVPlayerVideo::DvdSelectedChapter(TNavType kind) {
    int32_t index = -1;
    if (GrBuilder)
        GrBuilder->Playback_GetCurrentPart(kind, &index);
    return index;
}

void CQVPlayerVideo::dvdSetPosition(int title, int chapter, int h, int m, int s) {
    if (GrBuilder)
        GrBuilder->DVD_SetPosition(title, chapter, h, m, s);
}

int CQVPlayerVideo::DvdGetTitlesCount() {
    int32_t count = 0;
    if (GrBuilder)
        GrBuilder->Playback_GetPartsCount(ntTitle, 0, &count);
    return count;
}

int CQVPlayerVideo::DvdGetChaptersCount(int title) {
    int32_t count = 0;
    if (GrBuilder)
        GrBuilder->Playback_GetPartsCount(ntChapter, title, &count);
    return count;
}

// The argument order turns round here: callers give the chapter first and its parent second, while
// the library takes the parent before the index. The raw name goes through ChapterNameWithTime, so
// callers see a time where the library put a bare number.
QString CQVPlayerVideo::DvdGetChapterName(int Idx, int PrntIdx) {
    if (!GrBuilder)
        return QString();
    return ChapterNameWithTime(OutText(WZR_TEXT_512, [&](char16_t* buf) {
        return GrBuilder->Playback_GetPartName(ntChapter, PrntIdx, Idx, buf);
    }));
}

// Collects what stands between the first "[" and the first "]" and swaps it for a formatted time,
// leaving the brackets in place. For "[600] Intro" the collected text is "600", and only those
// three characters are replaced. A "]" that comes before any "[" ends the scan with nothing
// collected, and the name is returned as it was.
QString CQVPlayerVideo::ChapterNameWithTime(const QString& name) {
    QString number;
    bool collecting = false;
    for (const QChar c : name) {
        if (c == ']')
            break;
        if (c == '[')
            collecting = true;
        else if (collecting)
            number += c;
    }
    if (number.isEmpty())
        return name;
    QString result = name;
    const qsizetype at = result.indexOf(number, 0, Qt::CaseInsensitive);
    if (at < 0)  // "[" inside the brackets: what was collected is not in the name as one piece
        return result;
    return result.replace(at, number.size(),
                          TSystemHelper::FormatHNS("{H}:{M}:{S}", true, number.toLongLong()));
}

// Reads a leading "[h:mm:ss]" into milliseconds: "[1:02:03] Intro" gives (3600 + 120 + 3) * 1000 =
// 3723000. The hour has one digit, which is what puts the closing bracket at index 8; the
// separators at 2 and 5 are not checked. A name of another shape gives -1, and one with the
// brackets in place but a non-digit among the numbers gives 0.
qint64 CQVPlayerVideo::BDChapterNamePos(const QString& name) {
    if (name.size() < 9 || name[0] != u'[' || name[8] != u']')
        return -1;
    // Reads a fixed run of digits and gives -1 at the first character that is not one. The size
    // test above must come first, because the highest index read is 7 and nothing here checks the
    // length.
    const auto digits = [&](int from, int count) {
        int value = 0;
        for (int i = from; i < from + count; ++i) {
            if (!name[i].isDigit())
                return -1;
            value = value * 10 + name[i].digitValue();
        }
        return value;
    };
    const int h = digits(1, 1), m = digits(3, 2), sec = digits(6, 2);
    if (h < 0 || m < 0 || sec < 0)
        return 0;
    return (qint64(h) * 3600 + m * 60 + sec) * 1000;
}

QString CQVPlayerVideo::BDGetPlaylistName(int Idx) {
    if (!GrBuilder)
        return QStringLiteral("Undetected playlist");
    return OutText(WZR_TEXT_512,
                   [&](char16_t* buf) { return GrBuilder->Playback_GetPartName(ntBDPlaylist, 0, Idx, buf); });
}

void CQVPlayerVideo::DvdGetAngles(int& AnglesCount, int& CurrentAngle) {
    AnglesCount = CurrentAngle = 0;
    if (!GrBuilder)
        return;
    int32_t count = 0, current = 0;
    GrBuilder->DVD_GetAnglesCount(&count, &current);
    AnglesCount = count;
    CurrentAngle = current;
}

QString CQVPlayerVideo::DvdGetAngleName(int Idx) {
    if (!GrBuilder)
        return {};
    return OutText(WZR_TEXT_512, [&](char16_t* buf) { return GrBuilder->DVD_GetAngleName(Idx, buf); });
}

// The index counts from 0 and the message from 1, so Idx 0 is announced as angle 1. The duration
// is refreshed after the switch, and only when a player exists.
void CQVPlayerVideo::DvdGotoAngle(int Idx) {
    if (!GrBuilder)
        return;
    Info(Lang("OSD.SelectedAngle").arg(Idx + 1));
    GrBuilder->DVD_SetAngle(Idx);
    if (Player)
        Player->UpdateDuration();
}

// Chapters of the current title, or on a Blu-ray of the current playlist; of title 0 when the disc
// has no titles (a Blu-ray: fewer than two playlists).
int CQVPlayerVideo::DiscChapterCount(bool bluray) {
    const int titles = DvdGetTitlesCount();
    if (bluray)
        return DvdGetChaptersCount(titles >= 2 ? DvdSelectedChapter(ntBDPlaylist) : 0);
    return DvdGetChaptersCount(titles >= 1 ? DvdSelectedChapter(ntTitle) : 0);
}

// Two routes share this entry. In an ordinary file with a current bookmark the chapter is an index
// into the bookmarks and the title is unused; otherwise both go to the library as a chapter jump.
// With no playing entry the second route is taken, as for something that is neither DVD nor
// Blu-ray.
void CQVPlayerVideo::DvdGotoChapter(int chapter, int title) {
    Log(QStringLiteral("DvdGotoChapter(%1, %2)").arg(chapter).arg(title));
    if (!GrBuilder)
        return;
    const auto entry = Host.List.playingEntry();
    const bool dvd = entry && entry->isDVD;
    const bool bluray = entry && entry->isBD;
    if (entry && !dvd && !bluray) {
        const QList<TPlayerBookmark> marks = Host.List.playingBookmarks();
        if (Host.List.playingBookmarkIndex() >= 0 && !marks.isEmpty()) {
            // An index outside the bookmarks does nothing, yet the method still returns: once a
            // file is stepping by bookmarks, it must not fall through to a chapter jump with a
            // bookmark's number.
            if (chapter >= 0 && chapter < marks.size())
                Host.View.seekTo(marks[chapter].pos);
            return;
        }
    }
    // Count and name are read before the jump, so the message goes up first and describes the
    // target. Chapter 4 of 12 is shown with the numbers 5 and 12, since indexes start at 0.
    const int count = DiscChapterCount(bluray);
    const QString name = DvdGetChapterName(chapter, 0);
    if (Host.Env.playerSettings().ChapterNamesOnly)
        Info(name);
    else if (dvd)
        Info(Host.View.dvdCurrentTitle(), 2);
    else
        Info(Lang("OSD.CurrentChapter").arg(QString::number(chapter + 1), QString::number(count), name), 2);

    GrBuilder->Playback_GoToPart(ntChapter, title, chapter);
    // Chapter 0 together with a title that is not negative is how SwitchToBDPL opens a playlist,
    // so the view is told here. A negative title means no playlist was named, and the view is left
    // alone.
    if (bluray && title >= 0 && chapter == 0)
        Host.View.discPlaylistOpened();
    // This has to follow the jump: the bookmarks are built from the playlist the library reports
    // as current, which before the jump could still be the old one.
    if (bluray)
        AddBDChapterBookmarks();
    if (Player)
        Player->UpdateDuration();
}

// The chapters of the playing Blu-ray playlist become bookmarks of its entry, each once.
void CQVPlayerVideo::AddBDChapterBookmarks() {
    // The same choice of playlist as in DiscChapterCount, made again here because the names below
    // need the playlist index as well as the count.
    const int playlist = DvdGetTitlesCount() >= 2 ? DvdSelectedChapter(ntBDPlaylist) : 0;
    const int count = DvdGetChaptersCount(playlist);
    for (int i = 0; i < count; ++i) {
        const QString name = DvdGetChapterName(i, playlist);
        const qint64 pos = BDChapterNamePos(name);
        if (pos < 0)
            continue;
        // A chapter counts as present when either its position or its title, in any letter case,
        // matches a bookmark. That lets DvdGotoChapter call this after every Blu-ray jump without
        // piling up copies. The list is fetched afresh for each chapter, so those added earlier in
        // the loop are compared too.
        bool exists = false;
        for (const TPlayerBookmark& mark : Host.List.playingBookmarks())
            exists = exists || mark.pos == pos || mark.title.compare(name, Qt::CaseInsensitive) == 0;
        if (!exists)
            Host.List.addPlayingBookmark(pos, name);
    }
}

// The menu item's two numbers carry the target: helpContext is the chapter and tag the title. The
// mouse-hide block is lifted even when there is no renderer to do the jump.
void CQVPlayerVideo::SwitchToChapter(int helpContext, int tag) {
    Log("__Disable4");
    if (GrBuilder)
        DvdGotoChapter(helpContext, tag);
    DisableMouseHide = false;
}

void CQVPlayerVideo::SwitchToAngle(int helpContext) {
    if (GrBuilder)
        DvdGotoAngle(helpContext);
}

// The old playlist's bookmarks go first, because DvdGotoChapter adds the new playlist's chapters
// as its last steps; clearing afterwards would wipe those. The playlist index travels as the
// title, with chapter 0 as the place to start.
void CQVPlayerVideo::SwitchToBDPL(int helpContext) {
    const auto entry = Host.List.playingEntry();
    if (entry && entry->isBD)
        Host.List.clearPlayingBookmarks();
    DvdGotoChapter(0, helpContext);
    DisableMouseHide = false;
}

void CQVPlayerVideo::DvdMenu(TDVDMenu lvl) {
    if (!GrBuilder)
        return;
    if (GetPlayerState() == psPaused)
        Host.Env.executeCommand(100);
    // A disc's own menus are not played here; a file has none to name.
    const auto entry = Host.List.playingEntry();
    if (GrBuilder->DVD_SetMenu(lvl, 0) == WZR_E_NOTIMPL && entry && (entry->isDVD || entry->isBD))
        Info(Lang("DVD.MenuNotSupported"));
}

void CQVPlayerVideo::dvdMenuSelectButton(TDVDMenuDirection dir) {
    if (!GrBuilder)
        return;
    GrBuilder->DVD_MenuSelectButton(dir);
    // The cast relies on window handle 1 being a QWidget; a null one is passed over. Both the
    // panel and the video are refreshed after the library has moved the selection, so the repaint
    // can show the new button.
    if (auto* panel = static_cast<QWidget*>(Host.View.windowHandle(1)))
        panel->update();
    UpdateVideo();
}

void CQVPlayerVideo::dvdMenuActivateSelectedButton() {
    if (GrBuilder)
        GrBuilder->DVD_MenuActivateSelectedButton();
}

void CQVPlayerVideo::dvdMenuReturnFromSubMenu() {
    if (GrBuilder)
        GrBuilder->DVD_ReturnFromSubMenu();
}

// The chapter now playing, on screen.
void CQVPlayerVideo::AnnounceChapter() {
    const auto entry = Host.List.playingEntry();
    const int chapter = DvdSelectedChapter(ntChapter);
    const QString name = DvdGetChapterName(chapter, 0);
    if (Host.Env.playerSettings().ChapterNamesOnly)
        Info(name);
    else if (entry && entry->isDVD)
        Info(Host.View.dvdCurrentTitle(), 2);
    else
        Info(Lang("OSD.CurrentChapter")
                 .arg(QString::number(chapter + 1), QString::number(DiscChapterCount(false)), name),
             2);
}

// One chapter on, or back: past the first or the last chapter the playlist moves instead. A file
// with bookmarks steps between its bookmarks; one with chapters of its own between those.
void CQVPlayerVideo::StepChapter(bool forward) {
    if (!GrBuilder || !MediaLoaded())
        return;
    const auto entry = Host.List.playingEntry();
    const bool disc = entry && (entry->isDVD || entry->isBD);
    if (!disc) {
        const QList<TPlayerBookmark> marks = Host.List.playingBookmarks();
        const int index = Host.List.playingBookmarkIndex();
        if (index >= 0 && !marks.isEmpty()) {
            // At bookmark 2 of 5 a forward step seeks to 3. At index 4 the target would be 5,
            // which is out of range, so nothing moves: bookmark steps do not run on into the
            // playlist.
            const int target = index + (forward ? 1 : -1);
            if (target >= 0 && target < marks.size())
                Host.View.seekTo(marks[target].pos);
            return;
        }
        // With fewer than two chapters there is nowhere to step inside the file, so the playlist
        // moves at once. Discs skip this whole block and are judged by their chapter position
        // below.
        if (DvdGetChaptersCount(0) < 2) {
            Host.List.playListStep(forward);
            return;
        }
    }
    const int chapter = DvdSelectedChapter(ntChapter);
    // Forward from index 11 of 12 gives 12 >= 12, so the playlist moves on. Going back, index 0
    // counts as past the start, and so does -1, the answer when no current chapter is known.
    const bool pastEnd = forward ? chapter + 1 >= DvdGetChaptersCount(0) : chapter <= 0;
    if (pastEnd) {
        Host.List.playListStep(forward);
        return;
    }
    if (forward)
        GrBuilder->Playback_NextChapter();
    else
        GrBuilder->Playback_PrevChapter();
    // The announcement asks the library for the current chapter again, so it belongs after the
    // step and not before it.
    AnnounceChapter();
    if (Player)
        Player->UpdateDuration();
}

void CQVPlayerVideo::DvdNavPrev() {
    StepChapter(false);
}

void CQVPlayerVideo::DvdNavNext() {
    StepChapter(true);
}

int CQVPlayerVideo::internal_DvdLangsCount() {
    return GrBuilder ? LibInt(GrBuilder->System_GetLangsCount, 0) : 0;
}

QString CQVPlayerVideo::internal_DvdLangsName(int Idx) {
    if (!GrBuilder)
        return {};
    return OutText(WZR_TEXT_512, [&](char16_t* buf) { return GrBuilder->System_GetLangName(Idx, buf); });
}
