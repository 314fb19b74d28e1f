// The player's view on its own, against a small fake of the window and the roles it uses: the player's
// text while an open is on its way and its end with the open, the order of a completed open's steps, the
// late ends of an address's and a local file's open, the picture or the idle picture on a real video
// panel, and the reload posted to the event loop.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "core/SettingsSnapshot.h"
#include "kit/QuietPlayback.h"
#include "mainwindow/MainPlayerView.h"
#include "mainwindow/VideoPanel.h"
#include "playlist/PlayEntry.h"
#include "playlist/PlayList.h"

using namespace qv;

namespace {

// The window and the roles the view reaches: every step asked, in one list, in order.
struct ViewFake : TPlayerViewWindow, TSettingsRole, TWindowRole, TListViewRole, TListRole {
    QuietPlayback playback;
    TSettingsSnapshot st;
    TPlayList list;
    QWidget widget;
    TVideoPanel* panel = nullptr;  // none until a test gives the window one
    bool reopened = false;         // the open completed was a reload in place's
    QStringList calls;

    // TPlayerViewWindow
    TPlaybackRole& Playback() const override { return const_cast<QuietPlayback&>(playback); }
    QWidget* Widget() override { return &widget; }
    TVideoPanel* VideoPanel() const override { return panel; }
    void FileReleased() override { calls << "released"; }
    void MediaLoaded(bool hasVideo) override { calls << (hasVideo ? "loaded a film" : "loaded sound"); }
    void DiscPlaylistOpened() override { calls << "disc playlist"; }
    void PressSpeedPlay() override { calls << "speed play"; }
    int NormalSpeedVolume() const override { return 70; }
    void SwitchVisualView(const QString& fileName) override { calls << "look for " + fileName; }
    void FitOpenedVideo(const QSize& size) override {
        calls << QString("fit %1x%2").arg(size.width()).arg(size.height());
    }
    void ApplyOpenWindowRules() override { calls << "window rules"; }
    void RecordOpened() override { calls << "recorded"; }
    bool ReopenCompleted() override {
        calls << "reopen completed";
        return reopened;
    }
    void PlayOpened() override { calls << "play"; }
    void ReopenEnded() override { calls << "reopen ended"; }
    void WakeInterfaceTick() override { calls << "tick"; }
    void RefreshTrayIcon(const QString& title) override { calls << "tray " + title; }
    void ShowNotice(const QString& text) override { calls << "notice " + text; }
    void EndNotice(const QString& text) override { calls << "notice ends " + text; }
    void EnableControls() override { calls << "controls"; }
    void SetSeekBarLength(qint64 ms) override { calls << "length " + QString::number(ms); }
    qint64 ShownPosition() const override { return 0; }
    int VolumeBarPosition() const override { return 0; }
    int VolumeBarMax() const override { return 100; }
    void ShowVolume(int, int) override {}
    bool UserDraggingPicture() const override { return false; }
    void RadioChecksAfterOpen() override { calls << "radio checks"; }
    void DrainRendererEventsSoon() override { calls << "drain"; }
    void FinishWaitingStart(bool givenUp) override {
        calls << (givenUp ? "start dropped" : "start finished");
    }
    void ReadAllMediaSettings() override { calls << "read records"; }
    void SaveWatchedTime() override {}
    void EnsurePreview() override {}
    void HidePreview() override {}
    QString DiscTitle() const override { return {}; }

    // The roles
    TSettingsSnapshot& Snapshot() override { return st; }
    QString StartupError() const override { return {}; }
    void SetCaption(const QString& text) override { calls << "caption '" + text + "'"; }
    void PlRepaint() override { calls << "repaint"; }
    void RefreshPlaylistButtons() override { calls << "playlist buttons"; }
    TPlayList* PlayListModel() override { return &list; }
    bool PlAddKept(const QString&, const TQvpRead&, int) override { return false; }
    bool PlSaveQVPOnWorker(const QString&) override { return false; }
    void MHPlaySel(int) override {}
};

struct ViewRig {
    ViewFake fake;
    TMainPlayerView view{fake, {fake, fake, fake, fake}};
};

}  // namespace

// The player's text while it opens is the caption's notice until the open completes, and the completed
// open ends it (when it is still the notice) before the caption names what plays; a completed open takes
// its steps in that order, the seek bar's marks of the file before cleared. A reload in place gets its
// place back first and leaves the window as it is.
TEST(MainPlayerView, TheOpensTextLastsUntilTheOpenCompletes) {
    for (const QString& notice : {QString("Please wait..."), QString()}) {
        for (bool reopened : {false, true}) {
            SCOPED_TRACE(notice.toStdString() + (reopened ? ", reopened" : ""));
            ViewRig rig;
            rig.fake.reopened = reopened;
            if (!notice.isEmpty()) {
                rig.view.setCaption(notice);
                EXPECT_EQ(rig.fake.calls, QStringList{"notice " + notice});
                EXPECT_EQ(rig.view.OpenNotice(), notice);
                rig.fake.calls.clear();
            }
            rig.view.openCompleted("Film");
            QStringList steps{"reopen completed", "recorded"};
            if (!reopened)
                steps << "window rules";
            steps << "tick"
                  << "repaint";
            if (!notice.isEmpty())
                steps << "notice ends " + notice;
            steps << "caption ''"
                  << "tray Film";
            EXPECT_EQ(rig.fake.calls, steps);
            EXPECT_EQ(rig.fake.playback.marksCleared, 1);
            EXPECT_TRUE(rig.view.OpenNotice().isEmpty());
        }
    }
}

// An address's open that completed after the start had returned: the playing entry takes the length
// (none below zero), the controls are enabled, the file plays (or stays paused when reloaded in place from
// a pause: the window decides), and the renderer's events held back meanwhile are drained last. A local
// file's late end finishes the waiting start or drops it, a reload still waiting for it brings nothing
// back, and the events are drained either way.
TEST(MainPlayerView, TheLateEndsOfAnOpenTakeTheStartsLastSteps) {
    const struct {
        const char* name;
        qint64 duration;
        qint64 entryLength;
    } cases[] = {
        {"a length", 90000, 90000},
        {"no length yet", -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ViewRig rig;
        QStringList paths{"http://radio.example/stream"};
        rig.fake.list.AddList(&paths, -1, QString(), false);
        rig.fake.list.SetPlayPos(0);
        rig.fake.playback.duration = c.duration;

        rig.view.networkOpenCompleted();
        EXPECT_EQ(rig.fake.list.GetEntryByIndex(0)->Duration, c.entryLength);
        EXPECT_EQ(rig.fake.calls, (QStringList{"controls", "play", "radio checks", "repaint", "drain"}));
    }

    ViewRig rig;
    rig.view.openFinished(false);
    rig.view.openFinished(true);
    EXPECT_EQ(rig.fake.calls, (QStringList{"start finished", "reopen ended", "drain", "read records",
                                           "start dropped", "reopen ended", "drain", "read records"}));
}

// A loaded file shows its picture only when it has one and the panel has a surface to draw it on; else
// the idle picture stays. Either way playback hears of it first and the look follows the file last.
// A film expected by its name shows the panel's surface at once, unless the panel is hidden.
TEST(MainPlayerView, ThePictureShowsOnlyWithAPictureAndASurface) {
    const struct {
        const char* name;
        bool hasVideo, surface;
        bool videoShown;
    } cases[] = {
        {"a film", true, true, true},
        {"a film without a surface", true, false, false},
        {"sound", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ViewRig rig;
        TVideoPanel panel(&rig.fake.widget);
        rig.fake.panel = &panel;
        if (c.surface)
            panel.SetSurface(new QWidget(&panel));
        panel.SetVideoShown(!c.videoShown);

        rig.view.mediaLoaded("/films/a.mkv", c.hasVideo);
        EXPECT_EQ(panel.VideoShown(), c.videoShown);
        EXPECT_EQ(rig.fake.calls,
                  (QStringList{c.hasVideo ? "loaded a film" : "loaded sound", "look for /films/a.mkv"}));
    }

    ViewRig rig;
    TVideoPanel panel(&rig.fake.widget);
    rig.fake.panel = &panel;
    panel.SetSurface(new QWidget(&panel));
    panel.hide();
    rig.view.videoExpected();
    EXPECT_FALSE(panel.VideoShown()) << "a hidden panel (the audio look) shows no surface";
    panel.show();
    rig.view.videoExpected();
    EXPECT_TRUE(panel.VideoShown());
    rig.view.showLogo();
    EXPECT_FALSE(panel.VideoShown());
}

// A reload the renderer asks for is posted: the open under way finishes first, and the file is reloaded
// in place only then, with the subtitle the renderer takes at open.
TEST(MainPlayerView, AReloadTheRendererAsksForIsPosted) {
    ViewRig rig;
    rig.view.postReloadMedia("/m/film.srt");
    EXPECT_TRUE(rig.fake.playback.asked.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.fake.playback.asked, QStringList{"reload with /m/film.srt"});
}
