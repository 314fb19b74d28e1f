// The context menus in the tour: the full menu and each of its submenus, the tray's menu, the playlist
// menu, the time line's menu and the quick menus of the built-in skin's controls, each opened by a right
// click of the running window with a film playing, and the copy menu of the media information.
#include <QApplication>
#include <QMenu>
#include <QTest>

#include "core/CmdCodes.h"
#include "foundation/OtherGlobalVars.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/MainPopup.h"
#include "mainwindow/PlayListPanel.h"
#include "mediainfo/Info.h"
#include "menus/FullPopupMenu.h"
#include "playlist/PlayGrid.h"
#include "render/ScreensTour.h"
#include "skin/OptiBuilder.h"
#include "skin/OptiSeeker.h"

namespace qv {
namespace {

// Opens each menu over the running window and lets the tour picture it. A row pairs an opening
// action with the object name of the menu it should bring up and, except for the favourites menu,
// with the two films started here. The openers build on one another: RightClick sends the click,
// OpenFull uses it on the control panel, OpenSub walks down from the full menu by captions, and
// OpenQuick looks for the skin control that carries a command's hint. OpenSub and OpenQuick return
// quietly when nothing matches, so a changed caption or skin shows up as a menu that did not open.
void PlayTwoFilms(WholeWindow& w) {
    const QStringList chapters{"[0] Opening", "[60000] Arrival", "[120000] The storm & the calm",
                               "[180000] Night", "[240000] Morning"};
    // Three titles: the first two have only the chapter "Opening", the third has all five. They
    // are set before Open so that the names are in place when the film is opened.
    w.Renderer().chapterNamesByTitle = {chapters.mid(0, 1), chapters.mid(0, 1), chapters};
    w.Open({w.MakeFile("Film & Sons.mkv"), w.MakeFile("Second film.mkv")});
    // The row "menu-playlist" clicks in the playlist's grid, so the list has to be on screen.
    w.Form().Layout().ShowPlayList(true, false);
    w.Pump();
}

// A null point, the default, stands for the widget's centre. QPoint(0, 0) is null as well, so the
// very corner cannot be asked for: it would click the centre. The pump afterwards gives the menu
// time to appear.
void RightClick(WholeWindow& w, QWidget* widget, QPoint at = {}) {
    QTest::mouseClick(widget, Qt::RightButton, {}, at.isNull() ? widget->rect().center() : at);
    w.Pump(50);
}

void OpenFull(WholeWindow& w) {
    // The click goes to the panel itself, not to one of its controls, whose right click OpenQuick
    // uses for the quick menus.
    RightClick(w, w.Form().ControlPanel(), QPoint(4, 4));
}

// The submenu of the full menu at the path of captions, each the language text of a key (or that text
// without its first and last character, as the output-device submenu shows it).
std::function<void(WholeWindow&)> OpenSub(const QStringList& path) {
    // The path is copied into the lambda, because the tour calls it long after the list passed to
    // OpenSub is gone.
    return [path](WholeWindow& w) {
        OpenFull(w);
        QMenu* menu = w.Form().Popup().FullMenu()->Items();
        for (const QString& key : path) {
            const QString text = w.Form().PlayerEnv().lang(key);
            QMenu* next = nullptr;
            for (QAction* a : menu->actions()) {
                // The cast is unchecked, so the walk relies on each action in these menus being a
                // TMenuItem, separators included.
                const QString left = static_cast<TMenuItem*>(a)->LeftText();
                // The second comparison drops one character at each end: a text "[Device]" has 8
                // characters, and mid(1, 6) leaves "Device". Actions without a submenu are passed
                // over even when their caption fits. The loop does not stop at a match, so the
                // last of several equal captions wins.
                if (a->menu<QMenu*>() && (left == text || left == text.mid(1, text.size() - 2)))
                    next = a->menu<QMenu*>();
            }
            // A caption that is not found ends the walk with the full menu still open and no
            // submenu popped up.
            if (!next)
                return;
            menu = next;
        }
        // The submenu is shown on its own, at a fixed place in the window. popup returns at once,
        // unlike exec, so the pump below can run and the menu gets painted.
        menu->popup(w.Form().mapToGlobal(QPoint(40, 40)));
        w.Pump(50);
    };
}

// The quick menu of the skin control whose hint names the command.
std::function<void(WholeWindow&)> OpenQuick(int code) {
    return [code](WholeWindow& w) {
        for (TOptiControl* control : w.Form().findChildren<TOptiControl*>()) {
            // Hidden controls may carry the same hint, so they are skipped. The hint is tried with
            // both values of the last argument, since either form names the command, and the first
            // control that fits gets the click.
            if (control->isVisible() &&
                (CheckOptiHint(control->Hint(), code, true) || CheckOptiHint(control->Hint(), code, false))) {
                RightClick(w, control);
                return;
            }
        }
    };
}

// All submenu rows expect this one object name; which submenu they show is settled only by the
// captions given to OpenSub.
const char* kSub = "pmFull-sub";

// The media information's copy menu: a right click on the first row of the information window.
void OpenInfoCopyMenu(WholeWindow& w) {
    w.Cmd(QVC_FILE_INFO);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* info = qobject_cast<TfrInfo*>(top);
        if (!info || !info->isVisible())
            continue;
        // visualRect answers in the viewport's coordinates, so the click is sent to the viewport
        // and not to the grid around it. The point is the centre of the first row's second column.
        const QPoint at = info->Grid()->visualRect(info->Grid()->model()->index(0, 1)).center();
        RightClick(w, info->Grid()->viewport(), at);
    }
}

// The numbers given to OpenQuick are command codes, and each must belong to a visible control of
// the skin. The quick, tray, playlist and time line rows expect the same object name as the full
// menu, so that name does not tell one from another.
ScreenRows menus{
    {"menu-full", OpenFull, "pmFull", {}, false, PlayTwoFilms},
    {"menu-full-file", OpenSub({"Command.Category.1"}), kSub, {}, false, PlayTwoFilms},
    {"menu-full-playback", OpenSub({"Command.Category.2"}), kSub, {}, false, PlayTwoFilms},
    {"menu-full-playback-filters",
     OpenSub({"Command.Category.2", "Video.Filters"}),
     kSub,
     {},
     false,
     PlayTwoFilms},
    {"menu-full-seek", OpenSub({"Command.Category.3"}), kSub, {}, false, PlayTwoFilms},
    {"menu-full-window", OpenSub({"Command.Category.4"}), kSub, {}, false, PlayTwoFilms},
    {"menu-full-playlist", OpenSub({"Command.Category.5"}), kSub, {}, false, PlayTwoFilms},
    {"menu-full-playlist-remove",
     OpenSub({"Command.Category.5", "Command.258"}),
     kSub,
     {},
     false,
     PlayTwoFilms},
    {"menu-full-playlist-more",
     OpenSub({"Command.Category.5", "Config.Video.tsMisc"}),
     kSub,
     {},
     false,
     PlayTwoFilms},
    {"menu-full-video", OpenSub({"Command.Category.6"}), kSub, {}, false, PlayTwoFilms},
    {"menu-full-video-vsync",
     OpenSub({"Command.Category.6", "PopupMenu.Video.VSync"}),
     kSub,
     {},
     false,
     PlayTwoFilms},
    {"menu-full-video-gpu",
     OpenSub({"Command.Category.6", "PopupMenu.Video.GPU"}),
     kSub,
     {},
     false,
     PlayTwoFilms},
    {"menu-full-video-misc",
     OpenSub({"Command.Category.6", "PopupMenu.Video.Misc"}),
     kSub,
     {},
     false,
     PlayTwoFilms},
    {"menu-full-video-scale",
     OpenSub({"Command.Category.6", "PopupMenu.Video.Scale"}),
     kSub,
     {},
     false,
     PlayTwoFilms},
    {"menu-full-video-aspect",
     OpenSub({"Command.Category.6", "PopupMenu.Video.AspectRatio"}),
     kSub,
     {},
     false,
     PlayTwoFilms},
    {"menu-full-subtitles", OpenSub({"Command.Category.7"}), kSub, {}, false, PlayTwoFilms},
    {"menu-full-subtitles-streams",
     OpenSub({"Command.Category.7", "Subs.ChooiceStream"}),
     kSub,
     {},
     false,
     PlayTwoFilms},
    {"menu-full-sound", OpenSub({"Command.Category.8"}), kSub, {}, false, PlayTwoFilms},
    {"menu-full-sound-streams",
     OpenSub({"Command.Category.8", "Audio.ChooiceStream"}),
     kSub,
     {},
     false,
     PlayTwoFilms},
    {"menu-full-sound-devices",
     OpenSub({"Command.Category.8", "Command.3010"}),
     kSub,
     {},
     false,
     PlayTwoFilms},
    {"menu-full-navigation", OpenSub({"Nav.Navigation"}), kSub, {}, false, PlayTwoFilms},
    {"menu-full-navigation-jump", OpenSub({"Nav.Navigation", "Nav.JumpTo"}), kSub, {}, false, PlayTwoFilms},
    {"menu-full-application", OpenSub({"Command.Category.9"}), kSub, {}, false, PlayTwoFilms},
    {"menu-tray",
     [](WholeWindow& w) {
         // With the window hidden there is nothing to right-click, so the menu is asked for
         // directly, at a screen position of its own.
         w.Form().hide();
         w.Form().Popup().OnFullPopup(QPoint(200, 200), nullptr);
         w.Pump(50);
     },
     "pmFull",
     {},
     false,
     PlayTwoFilms},
    {"menu-favourite-files",
     [](WholeWindow& w) {
         // The order matters: the folder is set, the two files are made and the favourites flag is
         // raised before OnFullPopup opens the menu, so that it finds them all. The folder is the
         // test's own, which keeps a user's favourites out of the picture.
         w.Prefs().WriteString("OpenWin.Favorites.PathUserFavorites", w.Folder());
         w.MakeFile("Films.FAV");
         w.MakeFile("Music.FAV");
         w.Form().Popup().FullMenu()->flFavoritePopup = true;  // as the favourites window's Go button asks
         w.Form().Popup().OnFullPopup(w.Form().mapToGlobal(QPoint(60, 60)), nullptr);
         w.Pump(50);
     },
     "pmFull",
     {},
     false,
     {}},
    {"menu-playlist",
     [](WholeWindow& w) { RightClick(w, w.Form().ListView().PlayListPanel()->PlayGrid->viewport()); },
     "pmFull",
     {},
     false,
     PlayTwoFilms},
    {"menu-timeline",
     [](WholeWindow& w) {
         // Only the first visible seeker is clicked; the return keeps a second one from opening
         // another menu over the first.
         for (TOptiSeeker* seeker : w.Form().findChildren<TOptiSeeker*>())
             if (seeker->isVisible()) {
                 RightClick(w, seeker);
                 return;
             }
     },
     "pmFull",
     {},
     false,
     PlayTwoFilms},
    {"menu-quick-skins", OpenQuick(452), "pmFull", {}, false, PlayTwoFilms},
    {"menu-quick-ontop", OpenQuick(201), "pmFull", {}, false, PlayTwoFilms},
    {"menu-quick-play", OpenQuick(102), "pmFull", {}, false, PlayTwoFilms},
    {"menu-quick-mute", OpenQuick(405), "pmFull", {}, false, PlayTwoFilms},
    {"menu-quick-scheduler", OpenQuick(461), "pmFull", {}, false, PlayTwoFilms},
    {"menu-quick-preferences", OpenQuick(450), "pmFull", {}, false, PlayTwoFilms},
    {"menu-quick-subtitles", OpenQuick(352), "pmFull", {}, false, PlayTwoFilms},
    {"menu-quick-speed", OpenQuick(104), "pmFull", {}, false, PlayTwoFilms},
    {"menu-quick-frame-step", OpenQuick(150), "pmFull", {}, false, PlayTwoFilms},
    {"menu-quick-screenshot", OpenQuick(301), "pmFull", {}, false, PlayTwoFilms},
    {"menu-quick-playlist", OpenQuick(206), "pmFull", {}, false, PlayTwoFilms},
    {"menu-quick-repeat", OpenQuick(268), "pmFull", {}, false, PlayTwoFilms},
    {"menu-quick-add-files", OpenQuick(256), "pmFull", {}, false, PlayTwoFilms},
    {"menu-quick-remove", OpenQuick(258), "pmFull", {}, false, PlayTwoFilms},
    {"menu-quick-previous", OpenQuick(254), "pmFull", {}, false, PlayTwoFilms},
    {"menu-quick-minimize", OpenQuick(202), "pmFull", {}, false, PlayTwoFilms},
    {"menu-info-copy", OpenInfoCopyMenu, "pmInfoFillNew", {}, false, PlayTwoFilms},
};

}  // namespace
}  // namespace qv
