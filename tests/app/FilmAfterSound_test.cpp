// The first film after a sound file is placed as any film is: the audio look the sound file put on (its
// skin, its playlist filling the window, its cover's square, its own size) is gone before the window is
// measured for the film, so the window fits the film without bars and the splitter is back.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>

#include "core/CmdCodes.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/PlayListPanel.h"
#include "mainwindow/VideoPanel.h"
#include "skin/SkinState.h"

using namespace qv;

namespace {

// Small enough for the test screen, wide enough for the skin's least width.
const QSize kFilm(480, 270);

std::string SizeText(const QSize& size) {
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

QString SongWithCover(WholeWindow& w) {
    const QString song = w.MakeFile("album/song.mp3");
    QImage cover(300, 300, QImage::Format_RGB32);
    cover.fill(Qt::darkRed);
    EXPECT_TRUE(cover.save(w.Folder() + "/album/cover.jpg"));
    return song;
}

void PlaySound(WholeWindow& w, const QString& file) {
    w.Renderer().videoConnected = false;
    w.Form().List().PlAddList({file});
    w.Form().List().PlPlayEntry(w.Form().List().PlCount() - 1);
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName() == file; }));
    ASSERT_TRUE(WholeWindow::WaitFor([] { return SkinState::Get().IsAudioSkin; }));
    w.Pump(200);
}

struct SoundCase {
    const char* What;
    const char* OwnSize;  // "Nastr.Skin.AudioOriginal": the audio look takes its own size
    std::function<void(WholeWindow&)> Before;
};

}  // namespace

TEST(FilmAfterSound, TheFirstFilmIsPlacedAsTheNextOne) {
    const SoundCase cases[] = {
        {"a sound file", "0", [](WholeWindow& w) { PlaySound(w, w.MakeFile("song.mp3")); }},
        {"a sound file with a cover", "0", [](WholeWindow& w) { PlaySound(w, SongWithCover(w)); }},
        {"a sound file with a cover at the audio look's own size", "1",
         [](WholeWindow& w) { PlaySound(w, SongWithCover(w)); }},
        {"a sound file with a cover after a station", "0",
         [](WholeWindow& w) {
             w.Renderer().videoConnected = false;
             ASSERT_TRUE(w.Open({QStringLiteral("http://127.0.0.1:9/station")}));
             w.RadioEvent(WZR_RADIO_STREAM_KIND, "MP3");
             ASSERT_TRUE(w.Form().Playback().IsRadio());
             ASSERT_TRUE(WholeWindow::WaitFor([] { return SkinState::Get().IsAudioSkin; }));
             PlaySound(w, SongWithCover(w));
         }},
    };
    for (const SoundCase& c : cases) {
        SCOPED_TRACE(c.What);
        WholeWindow w(WholeWindow::WithPrefs({{"Nastr.Skin.AudioOriginal", c.OwnSize}}));
        ASSERT_TRUE(w.Started());
        w.Form().show();
        if (!w.Form().PlayListVisible())
            w.Cmd(QVC_WINDOW_PLAYLIST);
        w.Renderer().videoWidth = kFilm.width();
        w.Renderer().videoHeight = kFilm.height();
        c.Before(w);
        w.Form().List().PlAddList({w.MakeFile("first.mkv"), w.MakeFile("second.mkv")});
        const int first = w.Form().List().PlCount() - 2;

        QSize windows[2];
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i == 0 ? "the first film" : "the film after it");
            w.Renderer().videoConnected = true;
            w.Form().List().PlPlayEntry(first + i);
            ASSERT_TRUE(WholeWindow::WaitFor([] { return !SkinState::Get().IsAudioSkin; }));
            w.Pump(300);
            EXPECT_EQ(SizeText(w.Form().VideoPanel()->size()), SizeText(kFilm)) << "bars around the film";
            EXPECT_TRUE(w.Form().ListView().PlayListPanel()->spPlayList->isVisible());
            windows[i] = w.Form().size();
        }
        EXPECT_EQ(SizeText(windows[0]), SizeText(windows[1]));
    }
}
