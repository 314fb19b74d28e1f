// Every road that opens a file and means it to start somewhere, or paused, or with its subtitle, over the
// real renderer: the history's "Last position", radio off after a film, the seek bar's middle click and the
// settings window's OK (both reload the film in place), and the rewind at the list's end. After the open the
// film is where the road meant (within a frame when paused), paused or playing as it was, with the line that
// was on screen (of the film's own subtitle stream, or of a subtitle file loaded on it) on screen again,
// and it stays there once the film plays on.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>

#include "PlayerRun.h"
#include "core/CmdCodes.h"
#include "foundation/MediaSettings.h"
#include "foundation/SysHlp.h"
#include "kit/KeptWindow.h"
#include "mainwindow/HistoryCount.h"
#include "mainwindow/MainForm.h"
#include "mediainfo/History.h"
#include "mediainfo/HistoryTable.h"
#include "playback/Player.h"
#include "playback/QVPlayerVideo.h"
#include "settings/ConfigCategories.h"
#include "skin/OptiSeeker.h"
#include "tests/platform/LocalHttpServer.h"

using namespace qv;
using namespace qv::test;

namespace {

constexpr int kRendererWaitMs = 20000;
constexpr qint64 kWithinAFrameMs = 40;
constexpr qint64 kLineMs = 4000;

// A subtitle file with a line every four seconds, from 0 to 88 s: "<name> <n>" from n * 4 s on.
QByteArray LinesEvery4s(const QString& name) {
    QByteArray srt;
    const auto time = [](qint64 ms) {
        return QTime::fromMSecsSinceStartOfDay(int(ms)).toString("hh:mm:ss,zzz").toUtf8();
    };
    for (int n = 0; n < 22; ++n)
        srt += QByteArray::number(n + 1) + '\n' + time(n * kLineMs) + " --> " + time((n + 1) * kLineMs) +
               '\n' + (name + ' ' + QString::number(n)).toUtf8() + "\n\n";
    return srt;
}

QString Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? path : QString();
}

// Where the subtitle shown comes from: the film's own stream, or a file loaded on it.
enum class TSubtitleKind { Stream, File };

// The line of that subtitle at the position.
QString LineAt(TSubtitleKind kind, qint64 ms) {
    return (kind == TSubtitleKind::Stream ? "Film " : "Extra ") + QString::number(ms / kLineMs);
}

// The line on screen now (on the first subtitle track).
QString ShownLine(WholeWindow& w) {
    TPlayer* player = w.Form().Player();
    if (!player || !player->Video->Table() || player->Video->GetSubsStreamIndex() < 0)
        return {};
    std::vector<char16_t> first(WZR_TEXT_1024 / 2, u'\0'), second(WZR_TEXT_1024 / 2, u'\0');
    player->Video->Table()->Subs_CopyCurrentLine(first.data(), second.data());
    return QString::fromUtf16(first.data());
}

TPlayerState State(WholeWindow& w) {
    return w.Form().Playback().GetPlayerState();
}

class OpenStartRoads : public ::testing::Test {
public:
    void SetUp() override {
        const QString subs = Write(Dir.filePath("film.srt.in"), LinesEvery4s("Film"));
        Extra = Write(Dir.filePath("extra.srt"), LinesEvery4s("Extra"));
        Film = Dir.filePath("film.mkv");
        Other = Dir.filePath("other.mkv");
        ASSERT_TRUE(RunFfmpeg({"-f",      "lavfi",     "-i",   "testsrc=size=160x120:rate=25:duration=90",
                               "-f",      "lavfi",     "-i",   "sine=frequency=440:duration=90",
                               "-f",      "srt",       "-i",   subs,
                               "-map",    "0",         "-map", "1",
                               "-map",    "2",         "-c:v", "libx264",
                               "-preset", "ultrafast", "-g",   "25",
                               "-c:a",    "aac",       "-c:s", "srt",
                               Film}));
        ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=30", "-c:v",
                               "libx264", "-preset", "ultrafast", Other}));
        const QString tone = Dir.filePath("tone.mp3");
        ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "sine=frequency=440:duration=10", "-c:a", "libmp3lame",
                               "-b:a", "128k", tone}));
        QFile mp3(tone);
        ASSERT_TRUE(mp3.open(QIODevice::ReadOnly));
        Server.RouteStation("/station", mp3.readAll().toStdString());
        RadioFolder = Dir.filePath("radio");
        QDir().mkpath(RadioFolder);
        Station = Write(RadioFolder + "/station.m3u", ("#EXTM3U\n" + Server.Url("/station") + "\n").toUtf8());
    }

    WholeWindow::Options Options() const {
        WholeWindow::Options options;
        options.RealRenderer = true;
        options.Prefs = {{"Mouse.Preview.Enabled", "3"},
                         {"OnDone.Rewind", "1"},
                         {"Radio.Play.PlayPath", TSystemHelper::StrToHexStr(RadioFolder)},
                         {"Radio.Play.LastPlayRadio", Station}};
        return options;
    }

    // Opens the file from the playlist (other.mkv first, the film last) and waits until it plays.
    static void PlayFromList(WholeWindow& w, const QString& file) {
        if (w.Form().List().PlIndexOf(file) < 0)
            w.Form().List().PlAddList({file});
        w.Form().List().PlPlayEntry(w.Form().List().PlIndexOf(file));
        ASSERT_TRUE(
            w.WaitFor([&] { return w.Form().Playback().LoadedFileName() == file && State(w) == psPlaying; },
                      kRendererWaitMs));
    }

    // The film plays, or is paused, at `at`, showing the subtitle of the kind.
    void FilmAt(WholeWindow& w, qint64 at, bool paused, TSubtitleKind kind) {
        if (w.Form().Playback().LoadedFileName() != Film) {
            ASSERT_NO_FATAL_FAILURE(PlayFromList(w, Film));
        }
        if (State(w) == psPaused)
            w.Cmd(QVC_PLAYBACK_PLAY);
        CQVPlayerVideo& video = *w.Form().Player()->Video;
        if (kind == TSubtitleKind::Stream) {
            video.SetSubsStream(0, video.GetSubsStreamsCount());
        } else if (video.SubsGetCurrentLoadedExternal() != Extra) {
            ASSERT_GE(video.SubsLoadExternal(Extra), 0);
        }
        w.Form().Playback().SeekTo(at);
        ASSERT_TRUE(
            w.WaitFor([&] { return std::abs(w.Form().Playback().Position() - at) < 500; }, kRendererWaitMs));
        if (paused) {
            w.Cmd(QVC_PLAYBACK_STOP);
            ASSERT_TRUE(w.WaitFor([&] { return State(w) == psPaused; }));
        }
        ASSERT_TRUE(w.WaitFor([&] { return ShownLine(w) == LineAt(kind, w.Form().Playback().Position()); },
                              kRendererWaitMs))
            << ShownLine(w).toStdString();
    }

    // The film is loaded again by an open of its own, and that open's steps have run.
    static bool FilmOpenedAgain(WholeWindow& w, const QString& film, int opensBefore) {
        return w.WaitFor(
            [&] {
                return w.Form().Playback().OpensAsked() > opensBefore &&
                       w.Form().Playback().LoadedFileName() == film && !w.Form().List().PlBusy() &&
                       !w.Form().Player()->OpenPending() && !w.Form().Playback().Reopening();
            },
            kRendererWaitMs);
    }

    QTemporaryDir Dir;
    LocalHttpServer Server;
    QString Film, Other, Extra, RadioFolder, Station;
};

struct Road {
    const char* Name;
    // Takes the road from the film shown at 46 s (paused or playing); returns where the film is meant to
    // be once it has opened again (-1: where it was when the road began).
    std::function<qint64(OpenStartRoads&, WholeWindow&, bool paused)> Take;
    // The road plays the film whatever it was, showing the film's own choice of subtitle; else the film
    // comes back as it was, with the subtitle it showed.
    bool Plays = false;
};

// The history's "Last position" of the film, at 1:09: the record is made, the history window opened with
// its key, the film's row made current, and the item chosen in the row's menu.
qint64 LastPosition(OpenStartRoads& t, WholeWindow& w, bool paused) {
    OpenStartRoads::PlayFromList(w, t.Other);
    if (paused)
        w.Cmd(QVC_PLAYBACK_STOP);
    const QString hash = TMediaSettings::ComputeMediaHash(t.Film, w.Form().st.stUseBytes);
    const QString history = w.Form().History().Settings.HistoryPath;
    AddHistoryRecords(history, {{hash, t.Film, QFileInfo(t.Film).size(), 90000}}, 1,
                      QDateTime::currentDateTime());
    SetHistoryValue(history, {hash}, "PlayPos", "69000");
    WaitForHistoryFiles();
    WorkKeptWindow<TfrmHistory>(w, QVC_APPLICATION_HISTORY, [&](TfrmHistory& h) {
        ASSERT_TRUE(w.WaitFor([&] { return !h.Loading() && !h.Model().Rows().isEmpty(); }));
        const auto& rows = h.Model().Rows();
        for (int r = 0; r < rows.size(); ++r) {
            if (rows[r].fHash == hash)
                h.Grid()->setCurrentIndex(h.Model().index(r, 1));
        }
        QMenu* menu = h.AddMenu();
        emit menu->aboutToShow();
        QAction* last = nullptr;
        for (QAction* a : menu->actions())
            last = a->text().contains("00:01:09") ? a : last;
        ASSERT_NE(last, nullptr) << "no Last position item";
        last->trigger();
    });
    return 69000;
}

}  // namespace

TEST_F(OpenStartRoads, EveryRoadStartsTheFilmWhereAndAsItMeant) {
    WholeWindow w(Options());
    ASSERT_TRUE(w.Started());
    ASSERT_NO_FATAL_FAILURE(PlayFromList(w, Other));

    const std::vector<Road> roads{
        {"the seek bar's middle click switches the preview (a reload in place)",
         [](OpenStartRoads&, WholeWindow& w, bool) {
             auto* bar = w.Form().findChild<TOptiSeeker*>();
             EXPECT_NE(bar, nullptr);
             if (bar)
                 QTest::mouseClick(bar, Qt::MiddleButton, {}, bar->rect().center());
             return qint64(-1);
         }},
        {"Settings > OK with another preview mode (a reload in place)",
         [](OpenStartRoads&, WholeWindow& w, bool) {
             w.OnSettingsPage(cpMouse, [](TfrConfig&, QWidget* page) {
                 auto* mode = page ? page->findChild<QComboBox*>("Mouse.Preview.Enabled") : nullptr;
                 ASSERT_NE(mode, nullptr);
                 mode->setCurrentIndex(mode->currentIndex() == 3 ? 1 : 3);
             });
             return qint64(-1);
         }},
        {"radio on, then off: the film comes back",
         [](OpenStartRoads& t, WholeWindow& w, bool) {
             w.Key(Qt::Key_R, Qt::AltModifier);
             EXPECT_TRUE(
                 w.WaitFor([&] { return w.Form().Playback().LoadedFileName() == t.Server.Url("/station"); },
                           kRendererWaitMs));
             w.Key(Qt::Key_R, Qt::AltModifier);
             return qint64(-1);
         }},
        {"the history's Last position, another film loaded", LastPosition, true},
    };

    for (const Road& road : roads) {
        for (const TSubtitleKind kind : {TSubtitleKind::Stream, TSubtitleKind::File}) {
            for (const bool paused : {true, false}) {
                SCOPED_TRACE(testing::Message()
                             << road.Name << (paused ? ", from a pause" : ", from play")
                             << (kind == TSubtitleKind::File ? ", a subtitle file shown" : ""));
                if (road.Plays && kind == TSubtitleKind::File)
                    continue;  // the film shows its own choice: its stream
                ASSERT_NO_FATAL_FAILURE(FilmAt(w, 46000, paused, kind));
                const qint64 before = w.Form().Playback().Position();
                const int opens = w.Form().Playback().OpensAsked();
                const qint64 meant = road.Take(*this, w, paused);
                ASSERT_TRUE(FilmOpenedAgain(w, Film, opens))
                    << w.Form().Playback().LoadedFileName().toStdString();
                const qint64 place = meant >= 0 ? meant : before;
                const bool playsAfter = road.Plays || !paused;
                EXPECT_EQ(State(w), playsAfter ? psPlaying : psPaused);
                if (playsAfter) {
                    EXPECT_GE(w.Form().Playback().Position(), place - kWithinAFrameMs);
                    EXPECT_LT(w.Form().Playback().Position(), place + 5000) << "not where it was";
                } else {
                    EXPECT_NEAR(w.Form().Playback().Position(), place, kWithinAFrameMs);
                }
                // The line that was on screen shows again before it ends: paused, however long that
                // takes; playing, before the film has gone on to the next line (which would show anyway).
                const qint64 lineEnd = (w.Form().Playback().Position() / kLineMs + 1) * kLineMs;
                const auto shown = [&] {
                    return ShownLine(w) == LineAt(kind, w.Form().Playback().Position());
                };
                w.WaitFor([&] { return shown() || w.Form().Playback().Position() >= lineEnd; },
                          kRendererWaitMs);
                EXPECT_TRUE(shown() && w.Form().Playback().Position() < lineEnd)
                    << ShownLine(w).toStdString() << " at " << w.Form().Playback().Position();
                if (!playsAfter) {
                    w.Cmd(QVC_PLAYBACK_PLAY);
                    w.Pump(600);
                    EXPECT_TRUE(shown()) << "once the film plays on: " << ShownLine(w).toStdString();
                }
            }
        }
    }
}

// The film plays out at the list's end with rewind on: it opens again paused at its start, not playing
// (the renderer let go of it when it ended), and stays there.
TEST_F(OpenStartRoads, TheRewindAtTheListsEndLeavesTheFilmPausedAtItsStart) {
    WholeWindow w(Options());
    ASSERT_TRUE(w.Started());
    ASSERT_NO_FATAL_FAILURE(PlayFromList(w, Film));
    w.Form().Playback().SeekTo(88500);
    ASSERT_TRUE(w.WaitFor(
        [&] {
            return w.Form().Playback().LoadedFileName() == Film && State(w) == psPaused &&
                   w.Form().Playback().Position() < kWithinAFrameMs && !w.Form().List().PlBusy();
        },
        kRendererWaitMs))
        << State(w) << " at " << w.Form().Playback().Position();
    w.Pump(600);
    EXPECT_EQ(State(w), psPaused);
    EXPECT_LT(w.Form().Playback().Position(), kWithinAFrameMs);
    EXPECT_TRUE(w.WaitFor([&] { return ShownLine(w) == "Film 0"; }, kRendererWaitMs))
        << ShownLine(w).toStdString();
}
