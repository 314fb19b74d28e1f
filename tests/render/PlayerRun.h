// The whole program in one process on the test's X display: the core and its main window with the real
// renderer module, a preference folder of the test's own and a command line. A run can be ended as the
// exit command ends it (state saved) and started again on the same preference folder.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <functional>
#include <memory>

#include "TestPaths.h"
#include "core/CorePrefs.h"
#include "core/QVCore.h"
#include "foundation/OtherGlobalVars.h"
#include "kit/WaitUntil.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/VideoPanel.h"
#include "platform/ScreenSaver.h"

namespace qv::test {

inline bool WaitFor(const std::function<bool()>& done, int timeoutMs = kHangMs) {
    return WholeWindow::WaitFor(done, timeoutMs, 20);
}

// Runs ffmpeg (quiet, overwriting) with the arguments; true when it made the file.
inline bool RunFfmpeg(const QStringList& args) {
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", QStringList{"-hide_banner", "-loglevel", "error", "-y"} + args);
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0;
}

// A cover drawn here: a yellow square in the middle of a blue field.
inline QImage DrawnCover() {
    QImage cover(96, 96, QImage::Format_RGB32);
    cover.fill(QColor(30, 90, 220));
    for (int y = 32; y < 64; ++y)
        for (int x = 32; x < 64; ++x)
            cover.setPixelColor(x, y, QColor(240, 200, 30));
    return cover;
}

inline bool IsCoverYellow(const QColor& c) {
    return c.red() > 200 && c.green() > 160 && c.blue() < 90;
}

// A sound file (`name` in `folder`) with `cover` embedded as its attached picture and the tags given
// (ffmpeg's -metadata pairs, "artist=..."); empty on failure.
inline QString MakeSongWithCover(const QString& folder, const QString& name, const QStringList& tags = {},
                                 const QImage& picture = DrawnCover()) {
    const QString cover = folder + "/embedded-cover.png";
    if (!picture.save(cover))
        return {};
    const QString song = folder + '/' + name;
    QStringList args{"-f",
                     "lavfi",
                     "-i",
                     "sine=f=440:d=20",
                     "-i",
                     cover,
                     "-map",
                     "0:a",
                     "-map",
                     "1:v",
                     "-c:a",
                     "libmp3lame",
                     "-c:v",
                     "png",
                     "-disposition:v:0",
                     "attached_pic",
                     "-id3v2_version",
                     "3"};
    for (const QString& tag : tags)
        args << "-metadata" << tag;
    const bool made = RunFfmpeg(args << song);
    QFile::remove(cover);
    return made ? song : QString();
}

inline QColor ScreenPixel(const QPoint& global) {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen->grabWindow(0, global.x(), global.y(), 1, 1).toImage().pixelColor(0, 0);
}

class PlayerRun {
public:
    // `folder` holds the preference folder ("data") and the runtime folder ("rt").
    explicit PlayerRun(const QString& folder) : FFolder(folder) {
        QDir().mkpath(folder + "/data");
        QDir().mkpath(folder + "/rt");
        ScreenSaverService::Override(&Saver);
    }
    ~PlayerRun() {
        Quit();
        ScreenSaverService::Override(nullptr);
    }
    PlayerRun(const PlayerRun&) = delete;
    PlayerRun& operator=(const PlayerRun&) = delete;

    // Starts the program with `arguments` as its command line; `prefs` may change the preferences
    // after they are read and before the window takes them.
    void Start(const QStringList& arguments, const std::function<void(TCorePrefs&)>& prefs = {}) {
        // Left by an earlier run in this process: its shutdown, and its renderer settings taken as written.
        ResetProcessState();
        Form = std::make_unique<TfrMain>();
        Form->RendererExtras = RendererExtras;
        Form->ProgramFolder = QV_PROGRAM_DIR;
        TCoreOptions options;
        options.ProgramPath = QStringLiteral(QV_PROGRAM_DIR "/qorvane");
        options.ProgramFolder = QStringLiteral(QV_PROGRAM_DIR "/");
        options.UserDataFolder = FFolder + "/data/";
        options.Arguments = arguments;
        options.CurrentDir = FFolder;
        options.RuntimeDir = FFolder + "/rt";
        options.MakePrefs = [] { return std::make_unique<TXMLCorePrefs>(); };
        Core = std::make_unique<TCore>(options, Form->Roles());
        Core->PostCreate();
        ASSERT_FALSE(Core->Terminated());
        if (prefs)
            prefs(*Core->Prefs());
        Core->ShowGUI();
        Core->LoadModules();
        Core->ProcessCmdLine({options.Arguments, FFolder});
        Core->AfterStart();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    }

    // Ends the run as the exit command does: the playing file's settings and the preferences are saved.
    void Quit() {
        if (Core && !Core->Terminated()) {
            Core->BeforeShutdown();
            Core->HideGUI();
            Core->FreeModules();
        }
        Core.reset();
        Form.reset();
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        QTest::keyClick(Form.get(), key, modifiers);
    }

    bool FramesDrawn() const {
        QWidget* surface = Form->VideoPanel()->Surface();
        return surface && surface->property("framesRendered").toULongLong() > 0;
    }

    bool Playing() const { return Form->Playback().GetPlayerState() == psPlaying; }

    // The video panel as it is on screen.
    QImage VideoShot() const {
        TVideoPanel* panel = Form->VideoPanel();
        const QPoint at = panel->mapToGlobal(QPoint(0, 0));
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, at.x(), at.y(), panel->width(), panel->height())
            .toImage();
    }

    QString PrefsFolder() const { return FFolder + "/data/"; }

    QStringList RendererExtras{"ao=null"};
    FakeScreenSaver Saver;
    std::unique_ptr<TfrMain> Form;
    std::unique_ptr<TCore> Core;

private:
    QString FFolder;
};

}  // namespace qv::test
