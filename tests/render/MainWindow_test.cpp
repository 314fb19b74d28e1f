// The whole program in one process with a generated film: the video shows in the main window (read
// back from the X server), Space pauses and resumes, Right seeks and Enter toggles full screen.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "PlayerRun.h"
#include "mainwindow/MainLayout.h"

using namespace qv;
using namespace qv::test;

namespace {

// A red picture with a green band at the bottom, so the picture's placement shows.
QString MakeRedFilm(const QTemporaryDir& dir, const QString& name = "red film.mkv", int seconds = 30) {
    // The name may hold a subfolder, which must exist already, since ffmpeg makes none. With the
    // defaults the picture is 240 rows high: 0 to 199 are red and 200 to 239 green.
    const QString film = dir.filePath(name);
    // A failed run gives a null string, so callers test isEmpty() before they use the path.
    return RunFfmpeg(
               {"-f", "lavfi", "-i",
                QString("color=c=red:s=320x240:r=25:d=%1,drawbox=y=200:h=40:color=lime:t=fill").arg(seconds),
                "-c:v", "mpeg4", "-q:v", "2", film})
               ? film
               : QString();
}

// The limits leave room for the shifts of lossy coding and colour conversion, yet black (red 0)
// and the lime band (green 255) both fail.
bool IsRed(const QColor& c) {
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

class MainWindowRender : public ::testing::Test {
protected:
    void SetUp() override {
        Film = MakeRedFilm(Dir);
        ASSERT_FALSE(Film.isEmpty()) << "ffmpeg could not make the film";
        // The test's name picks the films: a name that starts with "EndOfFile" gets two short
        // ones, and renaming that test would leave it with the single red film.
        Films = {Film};
        if (QString(::testing::UnitTest::GetInstance()->current_test_info()->name())
                .startsWith("EndOfFile")) {
            // A folder of their own, so no other file of the folder joins the playlist.
            QDir().mkpath(Dir.filePath("list"));
            Films = {MakeRedFilm(Dir, "list/one.mkv", 3)};
            Next = MakeRedFilm(Dir, "list/two.mkv", 20);
            // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
            // films.
            ASSERT_FALSE(Films.first().isEmpty() || Next.isEmpty());
        }
        Run.Start(Films);
        if (!Next.isEmpty())
            Run.Form->List().PlAddList({Next});
    }

    // The point lies a third of the way down the panel, clear of the green band: at a height of
    // 600 the centre row 299 less 100 gives 199. It is worked out anew on each call, so a polling
    // wait follows the panel as it moves or grows.
    QPoint VideoCentre() const {
        TVideoPanel* panel = Run.Form->VideoPanel();
        return panel->mapToGlobal(panel->rect().center() - QPoint(0, panel->height() / 6));
    }
    bool FramesDrawn() const { return Run.FramesDrawn(); }
    void Key(Qt::Key key) { Run.Key(key); }

    // Dir stands before Run because Run is built from its path; members are destroyed in reverse
    // order, so the folder outlives the program that uses it.
    QTemporaryDir Dir;
    PlayerRun Run{Dir.path()};
    FakeScreenSaver& Saver = Run.Saver;
    QString Film;
    QStringList Films;
    QString Next;
};

}  // namespace

TEST_F(MainWindowRender, PlaysTheFilmAndAnswersTheKeys) {
    ASSERT_TRUE(WaitFor([&] { return Run.Form->Playback().GetPlayerState() == psPlaying && FramesDrawn(); }))
        << "state " << Run.Form->Playback().GetPlayerState();
    EXPECT_TRUE(Saver.Inhibited);
    // A frame drawn reaches the screen through the display server in its own time.
    EXPECT_TRUE(WaitFor([&] { return IsRed(ScreenPixel(VideoCentre())); }))
        << ScreenPixel(VideoCentre()).name().toStdString();
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    shot.save(Dir.filePath("playing.png"));
    EXPECT_TRUE(Run.Form->Messages().GetCaption().contains("red film.mkv"))
        << Run.Form->Messages().GetCaption().toStdString();
    EXPECT_TRUE(
        WaitFor([&] { return Run.Form->Timers().FGlobalPos > 0 && Run.Form->Timers().FGlobalDur > 25000; }));

    Key(Qt::Key_Space);
    ASSERT_TRUE(WaitFor([&] { return Run.Form->Playback().GetPlayerState() == psPaused; }))
        << Run.Form->Playback().GetPlayerState();
    EXPECT_FALSE(Saver.Inhibited);
    // The pause gets time to settle before the position is sampled. Playback still running would
    // then move about 500 ms in the next wait, well over the 100 allowed.
    QTest::qWait(200);
    const qint64 pausedAt = Run.Form->Playback().Position();
    QTest::qWait(500);
    EXPECT_LT(std::abs(Run.Form->Playback().Position() - pausedAt), 100);
    Key(Qt::Key_Space);
    ASSERT_TRUE(WaitFor([&] { return Run.Form->Playback().GetPlayerState() == psPlaying; }));

    const qint64 before = Run.Form->Playback().Position();
    Key(Qt::Key_Right);
    EXPECT_TRUE(WaitFor([&] { return Run.Form->Playback().Position() >= before + 3000; }))
        << before << " -> " << Run.Form->Playback().Position();

    // Taken before Enter, to check that leaving full screen restores the same place and size.
    const QRect windowed = Run.Form->geometry();
    Key(Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return Run.Form->Layout().FullScreen(); }));
    // The window system resizes the window in its own time, so the geometry is waited for apart
    // from the layout's flag.
    EXPECT_TRUE(WaitFor([&] { return Run.Form->geometry() == Run.Form->screen()->geometry(); }))
        << Run.Form->geometry().width() << "x" << Run.Form->geometry().height() << "+"
        << Run.Form->geometry().x() << "+" << Run.Form->geometry().y();
    EXPECT_FALSE(Run.Form->Layout().ControlPanelVisible());
    EXPECT_TRUE(WaitFor([&] { return IsRed(ScreenPixel(VideoCentre())); }))
        << ScreenPixel(VideoCentre()).name().toStdString();
    // Enter toggles, so if full screen had already ended, the next key would enter it again
    // instead of leaving it.
    ASSERT_TRUE(Run.Form->Layout().FullScreen());
    Key(Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return !Run.Form->Layout().FullScreen(); }));
    EXPECT_TRUE(WaitFor([&] { return Run.Form->geometry() == windowed; }))
        << Run.Form->geometry().width() << "x" << Run.Form->geometry().height() << "+"
        << Run.Form->geometry().x() << "+" << Run.Form->geometry().y() << " windowed " << windowed.width()
        << "x" << windowed.height() << "+" << windowed.x() << "+" << windowed.y();
    EXPECT_TRUE(Run.Form->Layout().ControlPanelVisible());
}

TEST_F(MainWindowRender, EndOfFileStartsTheNextEntry) {
    ASSERT_EQ(Run.Form->List().PlCount(), 2);
    // The waits follow the playing order: the first entry must be seen loaded during its three
    // seconds, before the second replaces it.
    ASSERT_TRUE(WaitFor([&] { return Run.Form->Playback().LoadedFileName().endsWith("one.mkv"); }));
    ASSERT_TRUE(WaitFor([&] { return Run.Form->Playback().LoadedFileName().endsWith("two.mkv"); }))
        << Run.Form->Playback().LoadedFileName().toStdString();
    // Positions count from 0 while the caption counts from 1, so the second entry is 1 here and
    // "[2/2]" below.
    EXPECT_EQ(Run.Form->List().PlPlayPos(), 1);
    EXPECT_TRUE(WaitFor([&] { return Run.Form->Playback().GetPlayerState() == psPlaying; }));
    EXPECT_TRUE(Run.Form->Messages().GetCaption().contains("[2/2] two.mkv"))
        << Run.Form->Messages().GetCaption().toStdString();
}
