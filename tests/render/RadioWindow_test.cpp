// The whole program with a station on 127.0.0.1 that answers with the ICY status line: Ctrl+F2 opens the
// radio browser over the main window, the station plays through the real renderer, its stream title shows
// in the station's row, and what the station sent is kept in the own list.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "TestPaths.h"
#include "core/CorePrefs.h"
#include "core/QVCore.h"
#include "foundation/OtherGlobalVars.h"
#include "kit/WaitUntil.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainRadio.h"
#include "mainwindow/RadioBrowserHost.h"
#include "platform/ScreenSaver.h"
#include "radio/formRadioStations.h"
#include "tests/platform/LocalHttpServer.h"

using namespace qv;

namespace {

// Polls `done` every 20 ms through QTest::qWait, which keeps the event loop running so that the
// window, the server and the player can progress. `done` is asked once more at the end, so it must
// bear being called again after it has held, and a condition met during the last wait still
// counts.
bool WaitForRadio(const std::function<bool()>& done, int timeoutMs = kHangMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QTest::qWait(20);
    return done();
}

// Empty when ffmpeg does not start, overruns a minute or fails; SetUp stops on that.
QByteArray Mp3ToneBytes(const QTemporaryDir& dir) {
    const QString path = dir.filePath("tone.mp3");
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                            "sine=frequency=440:duration=10", "-c:a", "libmp3lame", "-b:a", "128k", path});
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Member order matters: the core is built on `Form.Roles()`, so `Form` is declared before
// `CoreObj` and outlives it.
class RadioWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ScreenSaverService::Override(&Saver);
        // A process-wide flag, which the shutdown of an earlier run in this process may have left
        // set.
        ShuttingDown = false;
        Tone = Mp3ToneBytes(Dir);
        // A failed assertion here skips the test body but not TearDown, which therefore has to
        // cope with `CoreObj` still null.
        ASSERT_FALSE(Tone.isEmpty()) << "ffmpeg could not make the tone";
        Server.RouteStation("/icy", Tone.toStdString());
        QDir().mkpath(Dir.filePath("data"));
        QDir().mkpath(Dir.filePath("rt"));
        // The own list has to be on disk, and closed so that it is flushed, before the core starts
        // below. Genre is empty, format is "?" and the numbers are 0, so values seen later cannot
        // come from here.
        QFile list(Dir.filePath("data/CustomStations.qvpl"));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write((Server.Url("/icy") + "|My Loopback||?|0|0|0||||\r\n").toUtf8());
        list.close();

        // Null audio output: the station plays without a sound device.
        Form.RendererExtras = {"ao=null"};
        Form.ProgramFolder = QV_PROGRAM_DIR;
        TCoreOptions options;
        options.ProgramPath = QStringLiteral(QV_PROGRAM_DIR "/qorvane");
        options.ProgramFolder = QStringLiteral(QV_PROGRAM_DIR "/");
        options.UserDataFolder = Dir.filePath("data") + "/";
        options.CurrentDir = Dir.path();
        options.RuntimeDir = Dir.filePath("rt");
        options.MakePrefs = [] { return std::make_unique<TXMLCorePrefs>(); };
        CoreObj = std::make_unique<TCore>(options, Form.Roles());
        CoreObj->PostCreate();
        ASSERT_FALSE(CoreObj->Terminated());
        CoreObj->ShowGUI();
        CoreObj->LoadModules();
        CoreObj->ProcessCmdLine({{}, Dir.path()});
        CoreObj->AfterStart();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    }
    void TearDown() override {
        if (CoreObj && !CoreObj->Terminated()) {
            CoreObj->BeforeShutdown();
            CoreObj->HideGUI();
            CoreObj->FreeModules();
        }
        // The core goes before the screen saver override is lifted and before the members it was
        // given are destroyed.
        CoreObj.reset();
        ScreenSaverService::Override(nullptr);
    }

    FakeScreenSaver Saver;
    QTemporaryDir Dir;
    LocalHttpServer Server;
    QByteArray Tone;
    TfrMain Form;
    std::unique_ptr<TCore> CoreObj;
};

}  // namespace

TEST_F(RadioWindow, CtrlF2OpensTheBrowserAndAnIcyStationPlays) {
    Form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    QTest::keyClick(&Form, Qt::Key_F2, Qt::ControlModifier);
    TfrmAddRadio* browser = nullptr;
    // Each poll stores the pointer again, and the null check comes before `isVisible`, so
    // `browser` is set once this passes.
    ASSERT_TRUE(WaitForRadio(
        [&] { return (browser = Form.Radio().RadioBrowser().Browser()) && browser->isVisible(); }));
    EXPECT_TRUE(WaitForRadio([&] { return browser->RowCount() > 0; }));
    // Fatal, because the steps below use row 1; rows count from 1 here.
    ASSERT_EQ(browser->RowCount(), 1);
    EXPECT_EQ(browser->Cell(1, colName), "My Loopback");

    // The same key again brings the one browser to the front rather than opening another.
    QTest::keyClick(&Form, Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(Form.Radio().RadioBrowser().Browser(), browser);

    browser->SelectRow(1);
    browser->btnPlaySel_Click();
    ASSERT_TRUE(WaitForRadio([&] { return Form.Playback().GetPlayerState() == psPlaying; })) << Form.Playback().GetPlayerState();
    // The title arrives within the stream, so it may come after the state has turned to playing.
    EXPECT_TRUE(WaitForRadio([&] { return browser->Cell(1, colCt) == "Tone Artist - Sine Song"; }))
        << browser->Cell(1, colCt).toStdString();
    EXPECT_TRUE(WaitForRadio([&] { return browser->Cell(1, colGenre) == "testing"; }));
    EXPECT_EQ(browser->Cell(1, colBr), "128");
    EXPECT_EQ(Form.Playback().LoadedFileName(), Server.Url("/icy"));

    browser->reject();
    // From here `browser` must not be used.
    ASSERT_TRUE(WaitForRadio([&] { return !Form.Radio().RadioBrowser().Browser(); }));
    // Against the line written in SetUp, the empty genre became "testing", "?" became MP3, and the
    // first two zeros became 128 and 1. The closing bar makes the last field match whole; what
    // follows it is not compared.
    const QString kept = Server.Url("/icy") + "|My Loopback|testing|MP3|128|1|";
    QString saved;
    // The file is read afresh on each poll; one that cannot be opened counts as empty and is tried
    // again. `saved` keeps the last content for the failure message.
    EXPECT_TRUE(WaitForRadio([&] {
        QFile list(Dir.filePath("data/CustomStations.qvpl"));
        saved = list.open(QIODevice::ReadOnly) ? QString::fromUtf8(list.readAll()) : QString();
        return saved.startsWith(kept);
    })) << saved.toStdString();
}
