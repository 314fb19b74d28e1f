// Messages from the desktop: extra mouse buttons, the end of the session, suspend and resume, volumes
// that come and go.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

#include "core/CmdC.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/SystemMessages.h"
#include "mainwindow/VideoPanel.h"
#include "platform/ScreenSaver.h"
#include "platform/SessionEvents.h"
#include "playback/FakeRenderer.h"

using namespace qv;

namespace {

// Feeds desktop events to TSystemMessages and checks what it asks of its host, so most tests need
// no real window, player or disc. The fake answers state questions from public fields that a test
// changes between calls, and appends commands, played files and other actions to separate lists.
// No test empties these lists, so a later expectation that repeats earlier entries also proves
// that nothing was added since. The fake simulates no player: a pause command leaves PlayingFlag
// and PausedFlag alone, and the test must set them itself. The last test sends mouse events to a
// real window instead.
class FakeSystemHost : public TSystemMessageHost {
public:
    bool ReadyFlag = true;
    bool PlayingFlag = false;
    int Additional = 2;
    bool PlayInsertDisk = true;
    QString DiscPath;  // answered for every volume
    QList<int> Cmds, Processed;
    QStringList Calls;
    QStringList Played;

    bool Ready() const override { return ReadyFlag; }
    bool Playing() const override { return PlayingFlag; }
    int ExtraButtons() const override { return Additional; }
    bool PauseWhileInactive() const override { return PauseDeActivation; }
    bool PlayInsertedDisc() const override { return PlayInsertDisk; }
    void Cmd(int code) override { Cmds << code; }
    void ProcessCommand(int code) override { Processed << code; }
    void StopMedia() override { Calls << "StopMedia"; }
    void SaveState() override { Calls << "SaveState"; }
    void Exit() override { Calls << "Exit"; }
    void SupressScreenSaver(bool on) override { Calls << (on ? "Supress" : "Release"); }
    // An empty DiscPath means a disc without video. Otherwise the two parts are joined as they
    // are, so DiscPath must start with a slash: "/media/DISC" plus "/BDMV/index.bdmv".
    QString DiscVideoPath(const QString& mountPoint) const override {
        return DiscPath.isEmpty() ? QString() : mountPoint + DiscPath;
    }
    void PlayFile(const QString& path) override { Played << path; }
    bool Video = true;
    bool PausedFlag = false;
    bool PauseDeActivation = true;
    // 0 at rest, 1 once losing the focus has paused playback, 2 once the focus has returned after
    // such a pause.
    int DeActivate = 0;
    bool HasVideo() const override { return Video; }
    bool Paused() const override { return PausedFlag; }
    int DeActivateState() const override { return DeActivate; }
    void SetDeActivateState(int state) override { DeActivate = state; }
    void PlayerDisplayChange() override { Calls << "DisplayChange"; }
};

MountEntry Mount(const QString& device, const QString& point) {
    return {device, point, "udf"};
}

}  // namespace

TEST(SystemMessages, ExtraButtonsRunTheCommandOfTheirChoice) {
    struct Case {
        int additional;
        // The commands expected for a false and a true second argument. Modes 0 to 5 have a pair;
        // 6 and -1 lie just outside that range and must give -1 for both.
        int first, second;
    } cases[] = {{0, 404, 403}, {1, 255, 254}, {2, 153, 152}, {3, 155, 154},
                 {4, 507, 506}, {5, 107, 106}, {6, -1, -1},   {-1, -1, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(ExtraButtonCommand(c.additional, false), c.first) << c.additional;
        EXPECT_EQ(ExtraButtonCommand(c.additional, true), c.second) << c.additional;
    }

    FakeSystemHost host;
    TSystemMessages messages(host);
    host.Additional = 1;
    EXPECT_TRUE(messages.ExtraMouseButton(true, false, false));
    EXPECT_TRUE(messages.ExtraMouseButton(false, true, false));
    // Another button or a modifier held: nothing.
    EXPECT_FALSE(messages.ExtraMouseButton(true, false, true));
    // The mode is changed after the object was built, so it has to be read at each press. Mode 9
    // has no command, so the press is reported as not handled.
    host.Additional = 9;
    EXPECT_FALSE(messages.ExtraMouseButton(true, false, false));
    EXPECT_EQ(host.Processed, (QList<int>{255, 254}));
}

TEST(SystemMessages, SessionEndSavesOnTheQueryAndExitsOnceAtTheEnd) {
    FakeSystemHost host;
    TSystemMessages messages(host);
    host.PlayingFlag = true;
    // A logout that may still be cancelled keeps the player running but leaves nothing unsaved.
    messages.QueryEndSession();
    EXPECT_EQ(host.Calls, QStringList{"SaveState"});
    EXPECT_TRUE(host.Cmds.isEmpty());

    // Only the first EndSession may act, stopping the media before the exit. The repeated call and
    // the late query must add neither a second exit nor another save.
    messages.EndSession();
    messages.EndSession();
    messages.QueryEndSession();
    EXPECT_EQ(host.Calls, (QStringList{"SaveState", "StopMedia", "Exit"}));

    // A fresh pair is needed because the first one has already ended its session. While the host
    // is not ready, neither message may save, stop or exit.
    FakeSystemHost starting;
    starting.ReadyFlag = false;
    TSystemMessages early(starting);
    early.QueryEndSession();
    early.EndSession();
    EXPECT_TRUE(starting.Calls.isEmpty());
}

TEST(SystemMessages, SleepPausesPlaybackAndResumeKeepsOnlyPlaybackAwake) {
    FakeSystemHost host;
    TSystemMessages messages(host);
    host.PlayingFlag = true;
    messages.PrepareForSleep(true);
    EXPECT_EQ(host.Cmds, QList<int>{101});
    host.PlayingFlag = false;  // paused now
    messages.PrepareForSleep(false);
    EXPECT_TRUE(host.Calls.isEmpty());

    // Nothing plays: the sleep pauses nothing. Playing after the wake-up: the display stays awake.
    messages.PrepareForSleep(true);
    // Still the single 101 from the first sleep, since nothing was playing this time.
    EXPECT_EQ(host.Cmds, QList<int>{101});
    host.PlayingFlag = true;
    messages.PrepareForSleep(false);
    EXPECT_EQ(host.Calls, QStringList{"Supress"});
}

TEST(SystemMessages, AnInsertedDiscWithVideoPlaysWhenAsked) {
    FakeSystemHost host;
    TSystemMessages messages(host);
    const MountEntry root = Mount("/dev/sda1", "/");
    // Every volume now claims to hold a video, even the root, so an empty Played after the first
    // look cannot come from a lack of video.
    host.DiscPath = "/VIDEO_TS/VIDEO_TS.IFO";
    // The first look only learns what is there.
    messages.VolumesChanged({root, Mount("/dev/sr1", "/media/old")});
    EXPECT_TRUE(host.Played.isEmpty());

    // Pseudo file systems are no volumes; a new disc plays.
    messages.VolumesChanged({root,
                             Mount("/dev/sr1", "/media/old"),
                             {"tmpfs", "/run/x", "tmpfs"},
                             Mount("/dev/sr0", "/media/DISC")});
    EXPECT_EQ(host.Played, QStringList{"/media/DISC/VIDEO_TS/VIDEO_TS.IFO"});

    // Without the preference, without video on it, or while the program starts: nothing plays.
    host.PlayInsertDisk = false;
    // Each case first reports the disc as gone. Otherwise it would already be known from the
    // previous list, and would stay silent whatever the preference, the video path or the ready
    // state.
    messages.VolumesChanged({root});
    messages.VolumesChanged({root, Mount("/dev/sr0", "/media/DISC")});
    host.PlayInsertDisk = true;
    host.DiscPath.clear();
    messages.VolumesChanged({root});
    messages.VolumesChanged({root, Mount("/dev/sr0", "/media/DISC")});
    // The video path is restored so that the ready state alone keeps this disc from playing.
    host.DiscPath = "/BDMV/index.bdmv";
    host.ReadyFlag = false;
    messages.VolumesChanged({root});
    messages.VolumesChanged({root, Mount("/dev/sr0", "/media/DISC")});
    EXPECT_EQ(host.Played.size(), 1);
}

TEST(SystemMessages, LosingTheFocusPausesVideoUntilItComesBack) {
    FakeSystemHost host;
    TSystemMessages messages(host);
    host.PlayingFlag = true;
    messages.Activation(false);
    EXPECT_EQ(host.Cmds, QList<int>{102});
    EXPECT_EQ(host.DeActivate, 1);
    // Mimics the player obeying the pause; the return of the focus then moves the state from 1 to
    // 2.
    host.PlayingFlag = false;
    host.PausedFlag = true;
    messages.Activation(true);
    EXPECT_EQ(host.DeActivate, 2);  // the interface timer resumes from here

    // Paused by hand: stays paused. Sound only, or the preference off: nothing happens.
    host.DeActivate = 0;
    messages.Activation(false);
    EXPECT_EQ(host.DeActivate, 0);
    messages.Activation(true);
    EXPECT_EQ(host.DeActivate, 0);
    host.PlayingFlag = true;
    host.Video = false;
    messages.Activation(false);
    // Video is switched back on so that only the preference can hold back a second 102.
    host.Video = true;
    host.PauseDeActivation = false;
    messages.Activation(false);
    EXPECT_EQ(host.Cmds, QList<int>{102});

    messages.DisplayChange();
    host.ReadyFlag = false;
    messages.DisplayChange();
    // One entry for two calls: the display change is passed on only while the host is ready.
    EXPECT_EQ(host.Calls, QStringList{"DisplayChange"});
}

// The running window: extra buttons pressed over any of its parts reach the command centre; the login
// manager's announcements reach the handlers.
TEST(SystemMessages, TheWindowRoutesExtraButtonsAndSleep) {
    FakeScreenSaver saver;
    // Set before the window exists and withdrawn after it is destroyed, because the service is
    // handed the address of a local object.
    ScreenSaverService::Override(&saver);
    FakeRenderer fake;
    auto form = std::make_unique<TfrMain>(fake.Resolver());
    auto events = std::make_unique<FakeSessionEvents>();
    // Ownership moves to the form below, so this plain pointer is kept to inspect the source and
    // is used only while the form lives.
    FakeSessionEvents* source = events.get();
    form->SessionEventSource = std::move(events);
    form->CreateMainWindow();
    form->Initialize();
    ASSERT_TRUE(source->Started);
    ASSERT_TRUE(source->OnPrepareForSleep);
    form->setGeometry(100, 100, 640, 400);
    form->ShowMainWindow();

    TCommandCenter center;
    QList<int> ran;
    center.SetCommandSink([&ran](int code) { ran << code; });
    // Center is a global, so the old value is put back before the local command centre goes out of
    // scope.
    TCommandCenter* saved = Center;
    Center = &center;
    QWidget* target = form->VideoPanel();
    const QPointF at(10, 10);
    const auto press = [&](Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
        // The button is passed both as the cause and as the only one held down, so no other button
        // interferes. sendEvent delivers at once, so any command is in the list when press
        // returns.
        QMouseEvent event(QEvent::MouseButtonPress, at, target->mapToGlobal(at), button, button, modifiers);
        QApplication::sendEvent(target, &event);
    };
    form->st.stMouseAdditional = 0;  // the extra buttons' mode as the window's settings hold it
    press(Qt::BackButton, Qt::NoModifier);
    press(Qt::ForwardButton, Qt::NoModifier);
    // Control with an extra button, and the plain left button, must add nothing to the two
    // commands already run.
    press(Qt::BackButton, Qt::ControlModifier);
    press(Qt::LeftButton, Qt::NoModifier);
    // Mode 0: the volume pair.
    EXPECT_EQ(ran, (QList<int>{404, 403}));
    Center = saved;

    form->Finalize();
    // Destroyed explicitly while the fake renderer and screen saver it was set up with still
    // exist.
    form.reset();
    ScreenSaverService::Override(nullptr);
}
