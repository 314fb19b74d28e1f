// The play buttons on their own, against a small fake of the window: which buttons a loaded file (or
// none) enables, the latched states and the named models after each play action, and that a mirrored
// model's handler does not take the change for a click.
#include <gtest/gtest.h>

#include <QWidget>
#include <map>

#include "foundation/ModelMgr.h"
#include "foundation/NiceModels.h"
#include "foundation/OtherGlobalVars.h"
#include "mainwindow/MainButtons.h"
#include "mainwindow/MainTrackBars.h"
#include "skin/HoverButtons.h"
#include "skin/TrackBars.h"

using namespace qv;

namespace {

struct ButtonsFakeBars : TTrackBarsWindow {
    bool FileLoaded() const override { return false; }
    void SeekTo(qint64) override {}
    void PlayAtVolume(int, bool) override {}
    void VolumeFollowers() override {}
    int VolumeLimit() const override { return 100; }
    qint64 ShownPosition() const override { return 0; }
    qint64 ShownDuration() const override { return 0; }
    bool PlayerExists() const override { return false; }
    bool ControlPanelVisible() const override { return true; }
    int SeekerSkipPaints() const override { return 2; }
    int BufferPercent() const override { return 0; }
    void ShowTimelineMenu(const QPoint&) override {}
    void SliderMiddle() override {}
};

struct ButtonsFakeWindow : TButtonsWindow {
    TLoadedMedia media;
    bool listEmpty = true;
    TModelManager* models = nullptr;

    TLoadedMedia LoadedMedia() const override { return media; }
    bool PlayListEmpty() const override { return listEmpty; }
    TModelManager* Models() const override { return models; }
    QList<QWidget*> StepButtonPanels() const override { return {}; }
};

// The hidden buttons on their panels, as the window makes them.
struct ButtonsRig {
    QWidget window, standard, advanced, playlistBottom, caption;
    ButtonsFakeBars barsWindow;
    ButtonsFakeWindow fake;
    TMainTrackBars bars{window, barsWindow};
    TMainButtons buttons{fake, bars};

    ButtonsRig() { SetButtons(&standard, &advanced, &playlistBottom, &caption); }

    QString Enabled(std::initializer_list<THButtonId> ids) const {
        QString states;
        for (THButtonId id : ids)
            states += HoverButtons[id]->Enabled() ? '1' : '0';
        return states;
    }
    QString Down(std::initializer_list<THButtonId> ids) const {
        QString states;
        for (THButtonId id : ids)
            states += HoverButtons[id]->Down() ? '1' : '0';
        return states;
    }
};

}  // namespace

// The enabled states of play, stop, speed play, the audio and video decoders, subtitles, filters,
// information, frame step and screenshot, and of the position bar, for what is loaded.
TEST(MainButtons, TheButtonsFollowWhatIsLoaded) {
    struct Case {
        const char* name;
        TLoadedMedia media;
        bool enable;
        bool listEmpty;
        QString enabled;
    };
    const Case cases[] = {
        {"no player yet", {false, false, false, false}, false, true, "1001100000"},
        {"nothing loaded", {true, false, false, false}, false, false, "1001000100"},
        {"a film", {true, true, true, true}, true, false, "1111111111"},
        {"a silent film", {true, true, true, false}, true, false, "1110111111"},
        {"a song", {true, true, false, true}, true, true, "1111011000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonsRig rig;
        rig.fake.media = c.media;
        rig.fake.listEmpty = c.listEmpty;
        rig.buttons.EnableControls(c.enable);
        EXPECT_EQ(rig.Enabled({hiPlay, hiStop, hiSpeedPlay, hiAudioDec, hiVideoDec, hiSubtitles, hiFilters,
                               hiInfo, hiFrameStep, hiScreenShot}),
                  c.enabled);
        EXPECT_EQ(rig.bars.PositionBar()->isEnabled(), c.enable);
        EXPECT_EQ(rig.buttons.ButtonEnabled(hiFrameStep), c.enabled[8] == '1');
    }
    // A file let go: the sound decoder's button stays usable, the picture's does not.
    ButtonsRig rig;
    rig.fake.media = {true, true, true, true};
    rig.buttons.EnableControls(true);
    rig.buttons.ShowNothingLoaded();
    EXPECT_EQ(rig.Enabled({hiStop, hiAudioDec, hiVideoDec}), "010");
    EXPECT_FALSE(rig.bars.PositionBar()->isEnabled());
}

// After each play action: play, stop, speed play, frame step and recording latched or not, and the
// models that mirror them. A frame step's latch outlasts a pause and goes with play; the recording's
// goes with anything but a frame step.
TEST(MainButtons, EachPlayActionLatchesItsButtonsAndModels) {
    struct Case {
        const char* name;
        TPlayAction action;
        QString down;  // play, stop, speed play, frame step, recording
        QString models;
    };
    const Case cases[] = {
        {"play", TPlayAction::PlayLoaded, "10000", "1100"},
        {"pause", TPlayAction::Pause, "01010", "0010"},
        {"stop", TPlayAction::Stop, "01010", "0000"},
        {"speed play", TPlayAction::SpeedPlayOn, "00110", "1001"},
        {"frame step", TPlayAction::FrameStep, "01011", "0000"},
    };
    const QStringList names{"App.SuperPlay", "Playback.Play", "Playback.Stop", "Player.SpeedPlay"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonsRig rig;
        TModelManager models;
        for (const QString& name : names)
            models.SetModel(name, new TSInt32Model(0));
        rig.fake.models = &models;
        HoverButtons[hiFrameStep]->SetDown(true);
        HoverButtons[hiRadioRecord]->SetDown(true);
        rig.buttons.ApplyMirrors(c.action);
        EXPECT_EQ(rig.Down({hiPlay, hiStop, hiSpeedPlay, hiFrameStep, hiRadioRecord}), c.down);
        QString values;
        for (const QString& name : names)
            values += QString::number(models.GetSInt32(name));
        EXPECT_EQ(values, c.models);
        EXPECT_EQ(rig.buttons.FrameStepHeld(), c.down[3] == '1');
    }
}

// A mirrored model's handler sees the change as a mirror, not a click; after it the flag is as it was.
// Without models nothing is mirrored; the stopped buttons show stop alone.
TEST(MainButtons, AMirroredModelIsNoClick) {
    ButtonsRig rig;
    TModelManager models;
    QList<bool> seen;
    models.SetModel("Audio.Mute",
                    new TSInt32Model(0, BlindHandler(&seen, "mute", [&] { seen << JustUnpress; })));
    rig.fake.models = &models;
    JustUnpress = false;
    rig.buttons.SetModel("Audio.Mute", 1);
    EXPECT_EQ(seen, QList<bool>({true}));
    EXPECT_FALSE(JustUnpress);
    EXPECT_EQ(models.GetSInt32("Audio.Mute"), 1);

    rig.fake.models = nullptr;
    rig.buttons.SetModel("Audio.Mute", 0);
    EXPECT_EQ(models.GetSInt32("Audio.Mute"), 1);
    rig.buttons.ApplyMirrors(TPlayAction::PlayLoaded);
    rig.buttons.ShowStoppedButtons();
    EXPECT_EQ(rig.Down({hiPlay, hiStop, hiSpeedPlay, hiRadioRecord}), "0100");
    rig.buttons.ShowMuteButton(true);
    EXPECT_TRUE(HoverButtons[hiMute]->Down());
}
