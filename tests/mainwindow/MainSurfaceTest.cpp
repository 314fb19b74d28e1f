// The renderer's side of the window on its own, against the recording renderer and a small fake of the
// window: the module's binding and its surface, why a module that cannot be bound was refused, the events
// of each channel drained when the renderer wakes the window, and the end of a file.
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "core/SettingsSnapshot.h"
#include "foundation/OtherGlobalVars.h"
#include "kit/QuietPlayback.h"
#include "mainwindow/MainSurface.h"
#include "mainwindow/PlayingStation.h"
#include "mainwindow/RendererEvents.h"
#include "mainwindow/VideoPanel.h"
#include "playback/FakeHost.h"
#include "playback/FakeRenderer.h"
#include "playback/Player.h"
#include "renderer/WZRTypes.h"

using namespace qv;

namespace {

// The window's event handling as the drained events reach it.
struct SurfaceEventEnv : TRendererEventEnv {
    int done = 0;
    QStringList infos;

    bool Ready() const override { return true; }
    bool FileLoaded() const override { return true; }
    int CurrentGeneration() const override { return 0; }
    bool PlayingExists() const override { return true; }
    void PlayerDone() override { ++done; }
    void SeekLanded() override {}
    void RefreshCaption() override {}
    bool LoadedHasPicture() const override { return true; }
    void Info(const QString& text) override { infos << text; }
    void PostInfo(const QString& text) override { infos << text; }
    void SetCaptionText(const QString&) override {}
    void SetPlayingTitle(const QString&) override {}
    void SetPlayPosRadioInfo(const QStringList&, bool) override {}
    QString MS(const QString& key) const override { return key + " %d"; }
};

// The window and the roles the renderer's side reaches; the player it makes plays on the recording renderer.
struct SurfaceFake : TSurfaceWindow, TSettingsRole {
    FakeRenderer renderer;  // outlives the player
    FakeHost host;
    QuietPlayback playback;
    TSettingsSnapshot st;
    QWidget widget;
    TVideoPanel* panel = new TVideoPanel(&widget);
    QObject wakeTarget;
    std::unique_ptr<TPlayer> player;
    TEndOfMediaSettings endSettings;
    QStringList steps;

    TPlayer& CreatePlayer(TSymbolResolver resolver) override {
        player = std::make_unique<TPlayer>(host, std::move(resolver));
        playback.player = player.get();
        return *player;
    }
    TVideoPanel* VideoPanel() const override { return panel; }
    QObject& WakeTarget() override { return wakeTarget; }
    TEndOfMediaSettings EndOfMediaSettings() const override { return endSettings; }
    // The playlist's end steps ran the end action: its one-shot switches are spent.
    void EndOfMedia(TEndOfMediaSettings& settings) override {
        steps << QString("end of file, then %1").arg(settings.OnPlayListEnd);
        settings.OnPlayListEnd = -1;
        settings.HibernateOnPlayListDone = false;
        settings.PowerOffOnPlayListDone = false;
    }
    TSettingsSnapshot& Snapshot() override { return st; }
};

struct SurfaceRig {
    SurfaceFake fake;
    SurfaceEventEnv env;
    TPlayingStation station;
    TRendererEventRouter events{env, station};
    TMainSurface surface{fake, {fake, fake.playback, fake.host}, events, fake.renderer.Resolver()};
};

}  // namespace

// A module that binds makes its surface on the video panel when it can make one, and the surface goes when
// asked; a module without all its exports is refused, with the reason kept for the start to show, and makes
// no surface.
TEST(MainSurface, TheModuleIsBoundWithItsSurfaceOrRefusedWithTheReason) {
    const struct {
        const char* name;
        bool makesSurface;
        QString missing;
        bool surface;
    } cases[] = {
        {"bound with a surface", true, {}, true},
        {"bound without one", false, {}, false},
        {"incomplete", true, "Lib_System_ShowStats", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SurfaceRig rig;
        rig.fake.renderer.surface = c.makesSurface;
        if (!c.missing.isEmpty())
            rig.fake.renderer.missing << c.missing;
        rig.surface.BindRenderer();
        ASSERT_TRUE(rig.fake.player);
        EXPECT_EQ(rig.fake.panel->Surface() != nullptr, c.surface);
        if (c.missing.isEmpty())
            EXPECT_TRUE(rig.surface.StartupError().isEmpty()) << rig.surface.StartupError().toStdString();
        else
            EXPECT_TRUE(rig.surface.StartupError().contains(c.missing))
                << rig.surface.StartupError().toStdString();
        rig.surface.DeleteSurface();
        EXPECT_EQ(rig.fake.panel->Surface(), nullptr);
    }
}

// A wake drains the events of its channel only: the radio's leave the video events waiting, and the video's
// bring the end of the file.
TEST(MainSurface, AWakeDrainsTheEventsOfItsChannel) {
    SurfaceRig rig;
    rig.surface.BindRenderer();
    rig.fake.renderer.videoEvents = {{WZR_EC_COMPLETE, 0}};
    rig.fake.renderer.radioEvents = {{WZR_RADIO_ERROR, QString()}, {WZR_RADIO_ERROR, QString()}};

    rig.surface.Drain(WZR_CHANNEL_RADIO);
    EXPECT_EQ(rig.env.infos, QStringList({"Bass.Radio.Error 0", "Bass.Radio.Error 0"}));
    EXPECT_TRUE(rig.fake.renderer.radioEvents.isEmpty());
    EXPECT_EQ(rig.fake.renderer.videoEvents.size(), 1);
    EXPECT_EQ(rig.env.done, 0);

    rig.surface.Drain(WZR_CHANNEL_VIDEO);
    EXPECT_TRUE(rig.fake.renderer.videoEvents.isEmpty());
    EXPECT_EQ(rig.env.done, 1);
}

// Without a player nothing is drained and the end of a file still takes the playlist's steps.
TEST(MainSurface, TheEndOfAFileSpendsTheOneShotEndAction) {
    SurfaceRig rig;
    rig.fake.renderer.videoEvents = {{WZR_EC_COMPLETE, 0}};
    rig.surface.Drain(WZR_CHANNEL_VIDEO);
    EXPECT_EQ(rig.env.done, 0);

    rig.fake.endSettings.OnPlayListEnd = 2;
    rig.fake.endSettings.HibernateOnPlayListDone = true;
    rig.fake.endSettings.PowerOffOnPlayListDone = true;
    rig.fake.st.stPlaylistOnPlayListEnd = 2;
    SHibernateOnPlayListDone = SPlowerOffOnPlayListDone = true;
    rig.surface.OnPlayerDone();
    EXPECT_EQ(rig.fake.steps, QStringList{"end of file, then 2"});
    EXPECT_EQ(rig.fake.st.stPlaylistOnPlayListEnd, -1);
    EXPECT_FALSE(SHibernateOnPlayListDone);
    EXPECT_FALSE(SPlowerOffOnPlayListDone);
}
