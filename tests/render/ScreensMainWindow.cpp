// The main window in the tour: idle, playing, in the audio look (with a song's cover and tags), full
// screen, without its playlist, with long names and with bookmark rows in its playlist.
#include "PlayerRun.h"
#include "core/CmdCodes.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/VideoPanel.h"
#include "render/ScreensTour.h"
#include "skin/SkinState.h"

namespace qv {
namespace {

void PlayAFile(WholeWindow& w) {
    w.Open({w.MakeFile("Film of the week.mkv"), w.MakeFile("Second film.mkv")});
}

void PlaySound(WholeWindow& w) {
    w.Renderer().videoConnected = false;
    w.Open({w.MakeFile("Song of the week.mp3"), w.MakeFile("Film of the week.mkv")});
}

// The real renderer plays a song with its cover embedded; the playlist is hidden so that the audio
// look shows the cover. The real module's start and the song's open take their time on a loaded machine:
// each step waits for the state it needs.

void PlaySongWithCover(WholeWindow& w) {
    const QString song = test::MakeSongWithCover(w.Folder(), "Song with a cover.mp3");
    ASSERT_FALSE(song.isEmpty());
    ASSERT_TRUE(w.Open({song}));
    ASSERT_TRUE(w.WaitFor([&] { return SkinState::Get().curVisualMode == 1 && w.Form().PlayListVisible(); }));
    w.Cmd(QVC_WINDOW_PLAYLIST);
    ASSERT_TRUE(w.WaitFor([&] { return w.Form().VideoPanel()->VideoShown(); }));
}

// A song as a new user meets it: its cover beside the playlist, its tags in the caption and the list.
void PlayTaggedSong(WholeWindow& w) {
    const QString song = test::MakeSongWithCover(
        w.Folder(), "04 track.mp3", {"artist=Nimbus Quartet", "title=Evening Tide", "album=Harbour"});
    ASSERT_FALSE(song.isEmpty());
    ASSERT_TRUE(w.Open({song}));
    ASSERT_TRUE(w.WaitFor([&] {
        return SkinState::Get().curVisualMode == 1 && w.Form().PlayListVisible() &&
               w.Form().VideoPanel()->isVisible() &&
               w.Form().Messages().GetCaption().contains("Evening Tide");
    }));
}

// Long names, durations of every length and a long list's numbers.
void PlayLongNames(WholeWindow& w) {
    QStringList files;
    files << w.MakeFile(QString("A film whose name goes on ").repeated(19).left(490) + ".mkv");
    for (int i = 1; i < 12; ++i)
        files << w.MakeFile(QString("Episode %1 of a series with a rather long name.mkv").arg(i));
    w.Open(files);
    w.Renderer().duration = 5421000;
    w.Form().resize(1000, 600);
    w.Pump(300);
}

// Bookmark rows under the playing entry, shown by the menu's "Bookmarks shown in the playlist".
void PlayWithBookmarks(WholeWindow& w) {
    PlayAFile(w);
    w.Cmd(QVC_PLAYLIST_BOOKMARKS);
    for (qint64 at : {65000, 372000, 1204000}) {
        w.Renderer().position = at;
        w.Cmd(QVC_SEEK_SET_BOOKMARK);
    }
    w.Form().resize(900, 560);
    w.Pump(300);
}

ScreenRows mainWindow{
    {"main-idle", [](WholeWindow&) {}},
    // The idle logo is drawn at the size shown: small and large windows both show it sharp.
    {"main-idle-small",
     [](WholeWindow& w) {
         w.Form().resize(420, 300);
         w.Pump(200);
     }},
    {"main-idle-large",
     [](WholeWindow& w) {
         w.Form().resize(1400, 900);
         w.Pump(200);
     }},
    {"main-playing", [](WholeWindow& w) { w.Pump(300); }, "main", {}, false, PlayAFile},
    // Sound wears the audio skin; the skin change comes from the event loop.
    {"main-audio-look", [](WholeWindow& w) { w.Pump(300); }, "main", {}, false, PlaySound},
    // The playlist covers the video panel: a message is read in the caption.
    {"main-audio-look-message",
     [](WholeWindow& w) {
         w.Pump(300);
         w.Form().Info(w.Form().PlayerEnv().lang("Core.Alert.OpenError"));
         w.Pump(100);
     },
     "main",
     {},
     false,
     PlaySound},
    {"main-audio-cover", [](WholeWindow& w) { w.Pump(2000); }, "main", {}, true, PlaySongWithCover},
    {"main-no-playlist", [](WholeWindow& w) { w.Cmd(QVC_WINDOW_PLAYLIST); }, "main", {}, false, PlayAFile},
    // The separate playlist window follows playback: the second film plays, 1:30 into it. The window is
    // kept as soon as it shows, so the interface tick that carries the time runs at once.
    {"playlist-window-playing",
     [](WholeWindow& w) {
         w.Cmd(QVC_WINDOW_EX_PLAYLIST);
         w.Form().Timers().TimerTimer();
     },
     "frAdvPList",
     {},
     false,
     [](WholeWindow& w) {
         PlayAFile(w);
         w.Cmd(QVC_PLAYLIST_NEXT);
         w.Renderer().position = 90000;
         w.Pump(300);
     }},
    {"main-audio-song-tags", [](WholeWindow& w) { w.Pump(1500); }, "main", {}, true, PlayTaggedSong},
    {"main-playlist-long-names", [](WholeWindow& w) { w.Pump(300); }, "main", {}, false, PlayLongNames},
    {"main-playlist-bookmarks", [](WholeWindow& w) { w.Pump(300); }, "main", {}, false, PlayWithBookmarks},
};

}  // namespace
}  // namespace qv
