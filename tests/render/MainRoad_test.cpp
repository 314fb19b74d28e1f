// The first minutes of a new user with the whole program and the real renderer: subtitles of an MKV at
// open, the remembered volume on the first sample, resume, arrow-key jumps between distant key frames,
// several files from a file manager, the end of the playlist and opening a list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>

#include "PlayerRun.h"
#include "core/CmdCodes.h"
#include "kit/DvdFolder.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/MainTrackBars.h"
#include "mainwindow/PlayListPanel.h"
#include "playback/Player.h"
#include "playback/VideoProps.h"
#include "playback/frSubtitles.h"
#include "playlist/PlayGrid.h"
#include "playlist/PlayList.h"
#include "skin/OptiButton.h"
#include "skin/SkinState.h"

using namespace qv;
using namespace qv::test;

namespace {

// A blue film with a sine tone, key frames ten seconds apart and, when `subtitle` is given, an SRT track
// showing it from the first second on.
QString MakeFilm(const QTemporaryDir& dir, const QString& name, int seconds, const QString& subtitle = {}) {
    QStringList args{"-f", "lavfi", "-i", QString("color=c=blue:s=320x240:r=25:d=%1").arg(seconds),
                     "-f", "lavfi", "-i", QString("sine=f=440:d=%1").arg(seconds)};
    if (!subtitle.isEmpty()) {
        QFile srt(dir.filePath(name + ".srt"));
        if (!srt.open(QIODevice::WriteOnly))
            return {};
        srt.write(QString("1\n00:00:01,000 --> 00:00:%1,000\n%2\n").arg(seconds - 1).arg(subtitle).toUtf8());
        srt.close();
        args << "-i" << srt.fileName() << "-map"
             << "0"
             << "-map"
             << "1"
             << "-map"
             << "2"
             << "-c:s"
             << "srt";
    }
    args << "-c:v"
         << "libx264"
         << "-preset"
         << "ultrafast"
         << "-g"
         << "250"
         << "-keyint_min"
         << "250"
         << "-sc_threshold"
         << "0"
         << "-c:a"
         << "aac" << dir.filePath(name);
    const QString film = RunFfmpeg(args) ? dir.filePath(name) : QString();
    if (!subtitle.isEmpty())
        QFile::remove(dir.filePath(name + ".srt"));  // embedded only: no external file to find
    return film;
}

QString MakeTone(const QTemporaryDir& dir, const QString& name, int seconds) {
    return RunFfmpeg({"-f", "lavfi", "-i", QString("sine=f=440:d=%1").arg(seconds), dir.filePath(name)})
               ? dir.filePath(name)
               : QString();
}

// Pixels of the lower third that are near white: the subtitle's letters on the blue film.
int WhitePixelsBelow(const QImage& shot) {
    int count = 0;
    for (int y = shot.height() * 2 / 3; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            count += c.red() > 200 && c.green() > 200 && c.blue() > 200 ? 1 : 0;
        }
    }
    return count;
}

// The first row holding near-white pixels (the subtitle's letters), or -1.
int FirstWhiteRow(const QImage& shot) {
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.red() > 200 && c.green() > 200 && c.blue() > 200)
                return y;
        }
    }
    return -1;
}

// The largest sample (as a share of full scale) in the first `ms` of a WAV file of 16-bit or float samples.
double PeakOfStart(const QString& wav, int ms) {
    QFile file(wav);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray data = file.readAll();
    const qsizetype fmt = data.indexOf("fmt ");
    const qsizetype body = data.indexOf("data");
    // The format's fields end 24 bytes into its chunk; a file cut short before them has no peak to read.
    if (fmt < 0 || body < 0 || data.size() < fmt + 24)
        return -1;
    // Byte by byte: the compiler cannot tell the size checked above from the pointer a read would take.
    const auto u16 = [&](qsizetype at) { return quint16(quint8(data[at]) | quint8(data[at + 1]) << 8); };
    const auto u32 = [&](qsizetype at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };
    const int format = u16(fmt + 8), channels = u16(fmt + 10), bits = u16(fmt + 22);
    const qint64 rate = u32(fmt + 12);
    const qsizetype bytes = bits / 8;
    if (bytes <= 0)
        return -1;
    const qsizetype end = std::min<qsizetype>(data.size(), body + 8 + rate * ms / 1000 * channels * bytes);
    double peak = 0;
    for (qsizetype at = body + 8; at + bytes <= end; at += bytes) {
        double v = 0;
        if (format == 3 && bits == 32)
            v = qFromLittleEndian<float>(data.constData() + at);
        else if (bits == 16)
            v = qFromLittleEndian<qint16>(data.constData() + at) / 32768.0;
        peak = std::max(peak, std::abs(v));
    }
    return peak;
}

class MainRoad : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    PlayerRun Run{Dir.path()};
};

}  // namespace

TEST_F(MainRoad, EmbeddedSubtitlesShowAtOpen) {
    const QString film = MakeFilm(Dir, "subtitled.mkv", 20, "HELLO WORLD HELLO");
    ASSERT_FALSE(film.isEmpty());
    Run.Start({film});
    ASSERT_TRUE(WaitFor([&] { return Run.Playing() && Run.FramesDrawn(); }));
    ASSERT_TRUE(WaitFor([&] { return Run.Form->Playback().Position() >= 3000; }));
    EXPECT_TRUE(WaitFor([&] { return WhitePixelsBelow(Run.VideoShot()) > 50; }))
        << "no subtitle drawn; white pixels: " << WhitePixelsBelow(Run.VideoShot()) << " track "
        << Run.Form->Player()->Video->GetSubsStreamIndex();
}

// Shift+S: a new anchor and margin move the line on screen at once; Esc puts it back.
TEST_F(MainRoad, TheSubtitleWindowMovesTheLineOnScreen) {
    const QString film = MakeFilm(Dir, "subtitled.mkv", 30, "HELLO WORLD HELLO");
    ASSERT_FALSE(film.isEmpty());
    Run.Start({film});
    ASSERT_TRUE(WaitFor([&] { return Run.Playing() && Run.FramesDrawn(); }));
    ASSERT_TRUE(WaitFor([&] { return WhitePixelsBelow(Run.VideoShot()) > 50; }));
    const int height = Run.VideoShot().height();
    const int bottomRow = FirstWhiteRow(Run.VideoShot());

    // The window is modal: its steps run from a timer inside its own event loop.
    int row = -1, topRow = -1, lowerRow = -1;
    bool seen = false;
    QTimer watch;
    watch.setInterval(50);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = dynamic_cast<TfrSubtitles*>(QApplication::activeModalWidget());
        if (!dialog || seen)
            return;
        seen = true;
        watch.stop();
        EXPECT_TRUE(dialog->AnchorsEnabled());
        // Away from the video, which is read back from the screen.
        dialog->move(Run.Form->frameGeometry().right() + 10, 0);
        QTest::qWait(100);
        QTest::mouseClick(dialog->Anchor(1), Qt::LeftButton);  // the top middle anchor
        WaitFor([&] { return (row = FirstWhiteRow(Run.VideoShot())) >= 0 && row < height / 6; });
        topRow = row;
        dialog->Margin(2)->setValue(200);
        WaitFor([&] { return (row = FirstWhiteRow(Run.VideoShot())) > topRow + 20; });
        lowerRow = row;
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    watch.start();
    Run.Key(Qt::Key_S, Qt::ShiftModifier);
    ASSERT_TRUE(seen) << "Shift+S opened no subtitle window";
    EXPECT_GE(topRow, 0);
    EXPECT_LT(topRow, height / 6) << "the line stayed at row " << topRow << " of " << height;
    EXPECT_GT(lowerRow, topRow + 20) << "the top margin did not move the line from row " << topRow;
    EXPECT_LT(lowerRow, height / 2);
    EXPECT_TRUE(WaitFor([&] { return (row = FirstWhiteRow(Run.VideoShot())) == bottomRow; }))
        << "after Esc the line is at row " << row << ", was " << bottomRow;
}

// Shift+V with a film playing: the video properties open, a brighter picture shows at once, and Esc
// brings the picture back as it was.
TEST_F(MainRoad, ShiftVOpensTheVideoPropertiesAndTheirChangesShowAtOnce) {
    const QString film = MakeFilm(Dir, "blue.mkv", 30);
    ASSERT_FALSE(film.isEmpty());
    Run.Start({film});
    ASSERT_TRUE(WaitFor([&] { return Run.Playing() && Run.FramesDrawn(); }));
    const auto centre = [&] {
        const QImage shot = Run.VideoShot();
        return shot.pixelColor(shot.width() / 2, shot.height() / 3);
    };
    // A frame drawn reaches the screen through the display server in its own time.
    QColor before;
    ASSERT_TRUE(WaitFor([&] { return (before = centre()).blue() > 150; })) << before.name().toStdString();
    bool seen = false;
    QColor brighter;
    QTimer watch;
    watch.setInterval(50);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = dynamic_cast<TfrVideoProps*>(QApplication::activeModalWidget());
        if (!dialog || seen)
            return;
        seen = true;
        watch.stop();
        // Away from the video, which is read back from the screen.
        dialog->move(Run.Form->frameGeometry().right() + 10, 0);
        dialog->SetColor(0, 80);
        QElapsedTimer waited;
        waited.start();
        while ((brighter = centre()).red() <= before.red() + 60 && waited.elapsed() < kHangMs)
            QTest::qWait(20);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    watch.start();
    Run.Key(Qt::Key_V, Qt::ShiftModifier);
    ASSERT_TRUE(seen) << "Shift+V opened no video properties";
    EXPECT_GT(brighter.red(), before.red() + 60) << brighter.name().toStdString();
    QColor after;
    EXPECT_TRUE(WaitFor([&] { return std::abs((after = centre()).red() - before.red()) < 20; }))
        << after.name().toStdString() << " was " << before.name().toStdString();
}

TEST_F(MainRoad, RememberedVolumeIsHeardFromTheFirstSample) {
    const QString tone = MakeTone(Dir, "tone.wav", 2);
    ASSERT_FALSE(tone.isEmpty());
    // The sound is written to "audiodump.wav" in the current folder instead of a sound card.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(Dir.path()));
    Run.RendererExtras = {"ao=pcm", "vo=null"};
    Run.Start({tone}, [](TCorePrefs& prefs) { prefs.WriteInteger("Sound.Volume", 44); });
    EXPECT_TRUE(WaitFor([&] { return Run.Playing() || Run.Form->Playback().LoadedFileName().isEmpty(); }));
    EXPECT_TRUE(WaitFor([&] { return PeakOfStart(Dir.filePath("audiodump.wav"), 200) > 0; }));
    Run.Quit();
    QDir::setCurrent(previous);
    // The tone's own level is 1/8 of full scale; 44 % on the renderer's cubic scale is about 0.085 of it.
    const double peak = PeakOfStart(Dir.filePath("audiodump.wav"), 200);
    EXPECT_GT(peak, 0.002);
    EXPECT_LT(peak, 0.125 * 0.2) << "the first samples played at " << peak;
}

TEST_F(MainRoad, ResumesWhereTheFileWasLeft) {
    const QString film = MakeFilm(Dir, "long.mkv", 90);
    ASSERT_FALSE(film.isEmpty());
    const auto resume = [](TCorePrefs& prefs) {
        prefs.WriteBool("OnOpen.SeekLastPos", true);
        prefs.WriteInteger("Media.MinMediaDur", 60);
    };
    Run.Start({film}, resume);
    ASSERT_TRUE(WaitFor([&] { return Run.Playing() && Run.FramesDrawn(); }));
    Run.Form->Playback().SeekTo(12000);
    ASSERT_TRUE(WaitFor([&] { return Run.Form->Playback().Position() >= 12000; }));
    Run.Quit();
    ASSERT_TRUE(QFile(Run.PrefsFolder() + "ms.xml").exists());

    Run.Start({film}, resume);
    ASSERT_TRUE(WaitFor([&] { return Run.Playing() && Run.FramesDrawn(); }));
    // Stopped at 12 s: resumed the resume margin (5 s) before.
    EXPECT_TRUE(WaitFor([&] { return Run.Form->Playback().Position() >= 6500; }))
        << Run.Form->Playback().Position();
    EXPECT_LT(Run.Form->Playback().Position(), 11000);
}

// Under the preferences' minimum length (300 s by default) a clip starts from its beginning again, as a
// song or a short clip should: only longer media resume.
TEST_F(MainRoad, AShortClipStartsOverUnderTheDefaultMinimumLength) {
    const QString clip = MakeFilm(Dir, "clip.mkv", 90);
    ASSERT_FALSE(clip.isEmpty());
    const auto resume = [](TCorePrefs& prefs) { prefs.WriteBool("OnOpen.SeekLastPos", true); };
    Run.Start({clip}, resume);
    ASSERT_TRUE(WaitFor([&] { return Run.Playing() && Run.FramesDrawn(); }));
    Run.Form->Playback().SeekTo(30000);
    ASSERT_TRUE(WaitFor([&] { return Run.Form->Playback().Position() >= 30000; }));
    Run.Quit();

    Run.Start({clip}, resume);
    ASSERT_TRUE(WaitFor([&] { return Run.Playing() && Run.FramesDrawn(); }));
    QTest::qWait(500);
    EXPECT_LT(Run.Form->Playback().Position(), 5000);
}

TEST_F(MainRoad, ArrowKeysJumpByTheStepBetweenDistantKeyFrames) {
    const QString film = MakeFilm(Dir, "sparse.mkv", 60);
    ASSERT_FALSE(film.isEmpty());
    Run.Start({film});
    ASSERT_TRUE(WaitFor([&] { return Run.Playing() && Run.FramesDrawn(); }));
    Run.Key(Qt::Key_Space);
    ASSERT_TRUE(WaitFor([&] { return Run.Form->Playback().GetPlayerState() == psPaused; }));
    for (const qint64 from : {27000, 10000}) {
        Run.Form->Playback().SeekTo(from);
        ASSERT_TRUE(WaitFor([&] { return std::abs(Run.Form->Playback().Position() - from) < 300; }));
        QTest::qWait(300);
        Run.Key(Qt::Key_Right);
        // The jump lands where it lands; the window's position follows it at a tick.
        EXPECT_TRUE(WaitFor([&] { return std::abs(Run.Form->Playback().Position() - (from + 5000)) <= 500; }))
            << "from " << from << " at " << Run.Form->Playback().Position();
    }
}

// The subtitle-line jump says the line's time, where the picture went, not the time it left.
TEST_F(MainRoad, TheSubtitleLineJumpSaysWhereItLanded) {
    const QString film = MakeFilm(Dir, "lines.mkv", 40);
    ASSERT_FALSE(film.isEmpty());
    QFile srt(Dir.filePath("lines.srt"));
    ASSERT_TRUE(srt.open(QIODevice::WriteOnly));
    srt.write("1\n00:00:05,000 --> 00:00:07,000\nOne\n\n2\n00:00:20,000 --> 00:00:22,000\nTwo\n");
    srt.close();
    Run.Start({film});
    ASSERT_TRUE(WaitFor([&] { return Run.Playing() && Run.FramesDrawn(); }));
    Run.Key(Qt::Key_Space);
    ASSERT_TRUE(WaitFor([&] { return Run.Form->Playback().GetPlayerState() == psPaused; }));
    Run.Form->Playback().SeekTo(12000);
    ASSERT_TRUE(WaitFor([&] { return std::abs(Run.Form->Playback().Position() - 12000) < 300; }));
    QTest::qWait(300);
    Run.Core->Cmd(QVC_SEEK_SUBTITLE_NEXT);
    EXPECT_TRUE(Run.Form->Messages().LastInfo().contains("0:00:20"))
        << Run.Form->Messages().LastInfo().toStdString();
    EXPECT_TRUE(WaitFor([&] { return std::abs(Run.Form->Playback().Position() - 20000) < 300; }))
        << Run.Form->Playback().Position();
    Run.Core->Cmd(QVC_SEEK_SUBTITLE_PREV);
    EXPECT_TRUE(Run.Form->Messages().LastInfo().contains("0:00:05"))
        << Run.Form->Messages().LastInfo().toStdString();
}

TEST_F(MainRoad, SeveralFilesFromAFileManagerAreQueuedInOrder) {
    QStringList files;
    for (const char* name : {"a.flac", "b.webm", "c.mp4", "d.mp3"})
        files << MakeTone(Dir, name, 3);
    ASSERT_FALSE(files.contains(QString()));
    Run.Start(files);
    ASSERT_EQ(Run.Form->List().PlCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Run.Form->List().PlPath(i), files[i]);
    EXPECT_TRUE(WaitFor([&] { return Run.Form->Playback().LoadedFileName() == files[0]; }));
}

// Played out, the list leaves a stopped player that Space starts again from the first entry.
TEST_F(MainRoad, EndOfThePlaylistStopsAtItsFirstEntry) {
    const QStringList files{MakeTone(Dir, "one.wav", 1), MakeTone(Dir, "two.wav", 1)};
    ASSERT_FALSE(files.contains(QString()));
    Run.Start(files);
    ASSERT_TRUE(WaitFor([&] { return Run.Form->Playback().LoadedFileName() == files[1]; }));
    ASSERT_TRUE(WaitFor([&] { return Run.Form->Playback().LoadedFileName().isEmpty(); }))
        << Run.Form->Playback().LoadedFileName().toStdString();
    EXPECT_EQ(Run.Form->Playback().GetPlayerState(), psStopped);
    EXPECT_EQ(Run.Form->List().PlPlayPos(), 0);
    Run.Key(Qt::Key_Space);
    EXPECT_TRUE(WaitFor([&] { return Run.Form->Playback().LoadedFileName() == files[0] && Run.Playing(); }))
        << "loaded " << Run.Form->Playback().LoadedFileName().toStdString() << " state "
        << Run.Form->Playback().GetPlayerState() << " pos " << Run.Form->List().PlPlayPos() << " sel "
        << Run.Form->List().PlSelIndex() << " busy " << Run.Form->List().PlBusy();
}

// A list plays from its first entry, also when the playlist held its entries already; its entries keep
// the list's order.
TEST_F(MainRoad, OpeningAListFindsItsFirstEntry) {
    const QStringList files{MakeTone(Dir, "x.wav", 5), MakeTone(Dir, "y.wav", 5), MakeTone(Dir, "z.wav", 5)};
    ASSERT_FALSE(files.contains(QString()));
    QFile m3u(Dir.filePath("list.m3u"));
    ASSERT_TRUE(m3u.open(QIODevice::WriteOnly));
    m3u.write(("#EXTM3U\n" + files[1] + "\n" + files[2] + "\n").toUtf8());
    m3u.close();
    Run.Start({files[0], files[2]});
    ASSERT_EQ(Run.Form->List().PlCount(), 2);
    const int first = Run.Form->List().PlAddList({m3u.fileName()});  // y.wav is new
    EXPECT_GE(first, 0);
    EXPECT_EQ(first, Run.Form->List().PlIndexOf(files[1]));
    EXPECT_LT(Run.Form->List().PlIndexOf(files[1]), Run.Form->List().PlIndexOf(files[2]));
    EXPECT_EQ(Run.Form->List().PlAddList({m3u.fileName()}), first);  // every entry there already
    EXPECT_EQ(Run.Form->List().PlCount(), 3);
}

// The built-in skin has a Stop button: a click stops the file and leaves nothing loaded. A film, as sound
// puts the audio skin on.
TEST_F(MainRoad, BuiltInSkinStopButtonStops) {
    const QString film = MakeFilm(Dir, "stop.mkv", 10);
    ASSERT_FALSE(film.isEmpty());
    Run.Start({film});
    ASSERT_TRUE(WaitFor([&] { return Run.Playing() && Run.Form->Playback().HasVideo(); }));
    QTest::qWait(200);  // a change of look would come from the event loop
    ASSERT_EQ(SkinState::Get().SkinName, "<QVOmega>");
    TOptiButton* stop = nullptr;
    for (TOptiButton* button : Run.Form->findChildren<TOptiButton*>())
        stop = button->Link.Name() == "Playback.RealStop" ? button : stop;
    ASSERT_NE(stop, nullptr);
    ASSERT_TRUE(stop->isVisible());
    QTest::mouseClick(stop, Qt::LeftButton, Qt::NoModifier, stop->rect().center());
    EXPECT_TRUE(WaitFor([&] { return Run.Form->Playback().LoadedFileName().isEmpty(); }));
    EXPECT_EQ(Run.Form->Playback().GetPlayerState(), psStopped);
}

// The recent-media list follows "MediaHistory.Enabled": switched on, a played file is written to MH.txt;
// off (the default), no list is kept.
TEST_F(MainRoad, RecentMediaListKeepsPlayedFilesWhenSwitchedOn) {
    const QString tone = MakeTone(Dir, "recent.wav", 5);
    ASSERT_FALSE(tone.isEmpty());
    for (const bool enabled : {false, true}) {
        QFile::remove(Run.PrefsFolder() + "MH.txt");
        Run.Start({tone}, [&](TCorePrefs& prefs) { prefs.WriteBool("MediaHistory.Enabled", enabled); });
        ASSERT_TRUE(WaitFor([&] { return Run.Playing(); }));
        QTest::qWait(300);
        Run.Quit();
        QFile list(Run.PrefsFolder() + "MH.txt");
        if (!enabled) {
            EXPECT_FALSE(list.exists());
            continue;
        }
        ASSERT_TRUE(list.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(list.readAll()).contains(tone));
    }
}

// When an entry far down the list starts, the playlist scrolls it into view.
TEST_F(MainRoad, PlaylistScrollsToTheEntryThatStarts) {
    const QString tone = MakeTone(Dir, "row.wav", 5);
    ASSERT_FALSE(tone.isEmpty());
    QStringList files;
    for (int i = 0; i < 60; ++i) {
        files << Dir.filePath(QString("row%1.wav").arg(i, 2, 10, QChar('0')));
        ASSERT_TRUE(QFile::copy(tone, files.last()));
    }
    Run.Start(files);
    Run.Form->Layout().ShowPlayList(true, true);
    TPlayGrid* grid = Run.Form->ListView().PlayListPanel()->PlayGrid;
    ASSERT_TRUE(WaitFor([&] { return Run.Playing(); }));
    ASSERT_EQ(grid->TopRow(), 0);
    ASSERT_LT(grid->LastFullyVisibleRow(), 55);  // the entry is out of view
    Run.Form->List().PlPlayEntry(55);
    ASSERT_TRUE(WaitFor([&] { return Run.Form->List().PlPlayPos() == 55 && Run.Playing(); }));
    EXPECT_LE(grid->TopRow(), 55);
    EXPECT_GE(grid->LastFullyVisibleRow(), 55);
}

// Two lists handed to the running window one straight after the other while its film plays: the stop and
// the opens keep their order, the second list's first entry plays, and the window follows it (the
// playlist's position, the caption, the seek bar).
TEST_F(MainRoad, TwoListsHandedOverBackToBackPlayTheSecondsFirstEntry) {
    const QStringList films{MakeFilm(Dir, "playing.mkv", 20), MakeFilm(Dir, "first.mkv", 20),
                            MakeFilm(Dir, "second.mkv", 20)};
    ASSERT_FALSE(films.contains(QString()));
    QStringList lists;
    for (const QString& film : films.mid(1)) {
        lists << Dir.filePath(QFileInfo(film).completeBaseName() + ".m3u");
        QFile m3u(lists.last());
        ASSERT_TRUE(m3u.open(QIODevice::WriteOnly));
        m3u.write(("#EXTM3U\n" + film + "\n" + films[0] + "\n").toUtf8());
    }
    Run.Start({films[0]});
    ASSERT_TRUE(WaitFor([&] { return Run.Playing() && Run.Form->Playback().HasVideo(); }));
    for (const QString& list : lists)
        Run.Core->ProcessCmdLine({{list}, Dir.path()});
    const QString& second = films[2];
    ASSERT_TRUE(WaitFor([&] { return Run.Form->Playback().LoadedFileName() == second && Run.Playing(); }))
        << Run.Form->Playback().LoadedFileName().toStdString();
    QTest::qWait(500);
    EXPECT_EQ(Run.Form->Playback().LoadedFileName(), second) << "a stop or an open came after the second's";
    EXPECT_TRUE(Run.Playing());
    EXPECT_EQ(Run.Form->List().PlPlayPos(), Run.Form->List().PlIndexOf(second));
    EXPECT_TRUE(Run.Form->Messages().GetCaption().contains("second"))
        << Run.Form->Messages().GetCaption().toStdString();
    EXPECT_TRUE(WaitFor([&] { return Run.Form->Bars().SeekBarPosition() > 0; }));
}

// A file played to its end, or left in its first seconds, keeps a place no earlier than its start: the
// resume margin (5 s) is not taken below zero in what ms.xml stores.
TEST_F(MainRoad, AKeptPlaceIsNeverBeforeTheStart) {
    const struct {
        const char* Case;
        int Seconds;
        bool PlayOut;
    } cases[] = {{"played to its end", 2, true}, {"left at once", 30, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        QFile::remove(Run.PrefsFolder() + "ms.xml");
        const QString film = MakeFilm(Dir, QString("kept%1.mkv").arg(c.Seconds), c.Seconds);
        ASSERT_FALSE(film.isEmpty());
        Run.Start({film}, [](TCorePrefs& prefs) { prefs.WriteBool("OnOpen.SeekLastPos", true); });
        ASSERT_TRUE(WaitFor([&] { return Run.Playing(); }));
        if (c.PlayOut) {
            ASSERT_TRUE(WaitFor([&] { return Run.Form->Playback().LoadedFileName().isEmpty(); }));
        }
        Run.Quit();
        QFile store(Run.PrefsFolder() + "ms.xml");
        ASSERT_TRUE(store.open(QIODevice::ReadOnly));
        const QString kept = QString::fromUtf8(store.readAll());
        const QRegularExpressionMatch place = QRegularExpression(R"re(PlayPos="([^"]*)")re").match(kept);
        ASSERT_TRUE(place.hasMatch()) << kept.toStdString();
        bool number = false;
        EXPECT_GE(place.captured(1).toLongLong(&number), 0) << kept.toStdString();
        EXPECT_TRUE(number) << kept.toStdString();
    }
}

// A DVD folder named on the command line: the caption names the title playing and its chapter, from the
// start and at the next chapter, and the disc gets no made-up title (the player's own name for it is the
// title number of the address it opens).
TEST_F(MainRoad, ADiscFolderOnTheCommandLineIsNamedByItsTitleAndChapter) {
    if (!HaveDvdTools())
        GTEST_SKIP() << "dvdauthor or ffmpeg is not installed";
    const QString disc = MakeDvdFolder(Dir.path(), "Summer Trip", {{6, "720x576", "0,3"}});
    ASSERT_FALSE(disc.isEmpty());
    Run.Start({disc});
    ASSERT_TRUE(WaitFor([&] { return Run.Playing(); }));
    const auto caption = [&] { return Run.Form->Messages().GetCaption(); };
    EXPECT_TRUE(WaitFor([&] { return caption().contains("Title 1: ") && caption().contains("Chapter 1"); }))
        << caption().toStdString();
    EXPECT_TRUE(WaitFor([&] { return caption().contains("Chapter 2"); })) << caption().toStdString();
    EXPECT_TRUE(caption().contains("Title 1: ")) << caption().toStdString();
    ASSERT_NE(Run.Form->List().PlayingEntry(), nullptr);
    EXPECT_EQ(Run.Form->List().PlayingEntry()->Title, QString());
}
