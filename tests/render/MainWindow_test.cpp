// The whole program in one process with a generated film: the video shows in the main window (read
// back from the X server), Space pauses and resumes, Right seeks and Enter toggles full screen.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "core/CorePrefs.h"
#include "core/QVCore.h"
#include "foundation/OtherGlobalVars.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/VideoPanel.h"
#include "platform/ScreenSaver.h"

using namespace qv;

namespace {

bool WaitFor(const std::function<bool()>& done, int timeoutMs = 8000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QTest::qWait(20);
    return done();
}

// A red picture with a green band at the bottom, so the picture's placement shows.
QString MakeFilm(const QTemporaryDir& dir, const QString& name = "red film.mkv", int seconds = 30) {
    const QString film = dir.filePath(name);
    QProcess ffmpeg;
    ffmpeg.start(
        "ffmpeg",
        {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
         QString("color=c=red:s=320x240:r=25:d=%1,drawbox=y=200:h=40:color=lime:t=fill").arg(seconds), "-c:v",
         "mpeg4", "-q:v", "2", film});
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0 ? film : QString();
}

QColor ScreenPixel(const QPoint& global) {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen->grabWindow(0, global.x(), global.y(), 1, 1).toImage().pixelColor(0, 0);
}

bool IsRed(const QColor& c) {
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

class MainWindowRender : public ::testing::Test {
protected:
    void SetUp() override {
        ScreenSaverService::Override(&Saver);
        ShuttingDown = false;  // left set by the shutdown of an earlier test in this process
        Film = MakeFilm(Dir);
        ASSERT_FALSE(Film.isEmpty()) << "ffmpeg could not make the film";
        Films = {Film};
        if (QString(::testing::UnitTest::GetInstance()->current_test_info()->name())
                .startsWith("EndOfFile")) {
            // A folder of their own, so no other file of the folder joins the playlist.
            QDir().mkpath(Dir.filePath("list"));
            Films = {MakeFilm(Dir, "list/one.mkv", 3)};
            Next = MakeFilm(Dir, "list/two.mkv", 20);
            ASSERT_FALSE(Films.first().isEmpty() || Next.isEmpty());
        }
        QDir().mkpath(Dir.filePath("data"));
        QDir().mkpath(Dir.filePath("rt"));
        Form.RendererExtras = {"ao=null"};
        Form.ProgramFolder = QV_PROGRAM_DIR;
        TCoreOptions options;
        options.ProgramPath = QStringLiteral(QV_PROGRAM_DIR "/qorvane");
        options.ProgramFolder = QStringLiteral(QV_PROGRAM_DIR "/");
        options.UserDataFolder = Dir.filePath("data") + "/";
        options.Arguments = Films;
        options.CurrentDir = Dir.path();
        options.RuntimeDir = Dir.filePath("rt");
        options.MakePrefs = [] { return std::make_unique<TXMLCorePrefs>(); };
        CoreObj = std::make_unique<TCore>(options, &Form);
        CoreObj->PostCreate();
        ASSERT_FALSE(CoreObj->Terminated());
        CoreObj->ShowGUI();
        CoreObj->LoadModules();
        CoreObj->ProcessCmdLine({options.Arguments, Dir.path()});
        if (!Next.isEmpty())
            Form.PlAddList({Next});
        CoreObj->AfterStart();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    }
    void TearDown() override {
        if (CoreObj && !CoreObj->Terminated()) {
            CoreObj->BeforeShutdown();
            CoreObj->HideGUI();
            CoreObj->FreeModules();
        }
        CoreObj.reset();
        ScreenSaverService::Override(nullptr);
    }

    QPoint VideoCentre() const {
        TVideoPanel* panel = Form.VideoPanel();
        return panel->mapToGlobal(panel->rect().center() - QPoint(0, panel->height() / 6));
    }
    bool FramesDrawn() const {
        QWidget* surface = Form.VideoPanel()->Surface();
        return surface && surface->property("framesRendered").toULongLong() > 0;
    }
    void Key(Qt::Key key) {
        Form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Form));
        QTest::keyClick(&Form, key);
    }

    FakeScreenSaver Saver;
    QTemporaryDir Dir;
    QString Film;
    QStringList Films;
    QString Next;
    TfrMain Form;
    std::unique_ptr<TCore> CoreObj;
};

}  // namespace

TEST_F(MainWindowRender, PlaysTheFilmAndAnswersTheKeys) {
    ASSERT_TRUE(WaitFor([&] { return Form.GetPlayerState() == psPlaying && FramesDrawn(); }))
        << "state " << Form.GetPlayerState();
    EXPECT_TRUE(Saver.Inhibited);
    QTest::qWait(300);
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    shot.save(Dir.filePath("playing.png"));
    EXPECT_TRUE(IsRed(ScreenPixel(VideoCentre()))) << ScreenPixel(VideoCentre()).name().toStdString();
    EXPECT_TRUE(Form.GetCaption().contains("red film.mkv")) << Form.GetCaption().toStdString();
    EXPECT_TRUE(WaitFor([&] { return Form.Timers().FGlobalPos > 0 && Form.Timers().FGlobalDur > 25000; }));

    Key(Qt::Key_Space);
    ASSERT_TRUE(WaitFor([&] { return Form.GetPlayerState() == psPaused; })) << Form.GetPlayerState();
    EXPECT_FALSE(Saver.Inhibited);
    QTest::qWait(200);
    const qint64 pausedAt = Form.Position();
    QTest::qWait(500);
    EXPECT_LT(std::abs(Form.Position() - pausedAt), 100);
    Key(Qt::Key_Space);
    ASSERT_TRUE(WaitFor([&] { return Form.GetPlayerState() == psPlaying; }));

    const qint64 before = Form.Position();
    Key(Qt::Key_Right);
    EXPECT_TRUE(WaitFor([&] { return Form.Position() >= before + 3000; }))
        << before << " -> " << Form.Position();

    const QRect windowed = Form.geometry();
    Key(Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return Form.FullScreen(); }));
    EXPECT_TRUE(WaitFor([&] { return Form.geometry() == Form.screen()->geometry(); }))
        << Form.geometry().width() << "x" << Form.geometry().height() << "+" << Form.geometry().x() << "+"
        << Form.geometry().y();
    EXPECT_FALSE(Form.ControlPanelVisible());
    QTest::qWait(400);
    EXPECT_TRUE(IsRed(ScreenPixel(VideoCentre()))) << ScreenPixel(VideoCentre()).name().toStdString();
    ASSERT_TRUE(Form.FullScreen());
    Key(Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return !Form.FullScreen(); }));
    EXPECT_TRUE(WaitFor([&] { return Form.geometry() == windowed; }))
        << Form.geometry().width() << "x" << Form.geometry().height() << "+" << Form.geometry().x() << "+"
        << Form.geometry().y() << " windowed " << windowed.width() << "x" << windowed.height() << "+"
        << windowed.x() << "+" << windowed.y();
    EXPECT_TRUE(Form.ControlPanelVisible());
}

TEST_F(MainWindowRender, EndOfFileStartsTheNextEntry) {
    ASSERT_EQ(Form.PlCount(), 2);
    ASSERT_TRUE(WaitFor([&] { return Form.LoadedFileName().endsWith("one.mkv"); }));
    ASSERT_TRUE(WaitFor([&] { return Form.LoadedFileName().endsWith("two.mkv"); }, 15000))
        << Form.LoadedFileName().toStdString();
    EXPECT_EQ(Form.PlPlayPos(), 1);
    EXPECT_TRUE(WaitFor([&] { return Form.GetPlayerState() == psPlaying; }));
    EXPECT_TRUE(Form.GetCaption().contains("[2/2] two.mkv")) << Form.GetCaption().toStdString();
}
