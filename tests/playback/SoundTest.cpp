// The program volume with the desktop's master volume, and the list of sound outputs.
#include <gtest/gtest.h>

#include "PlaybackFixture.h"
#include "platform/SystemVolume.h"
#include "playback/SoundGlobal.h"
#include "playback/SoundOut.h"

namespace {

// Checks how TSoundGlobal turns a requested volume into the stored preference, the slider, the
// message text, the renderer's stream volume and, when set to, the master level, then how
// TSoundOut lists outputs. The volume tests open a film first, then join the volume object to the
// fake host, the fake system volume and the fixture's video facade. They steer it through
// host.settings and read the outcome back from the fakes.
class SoundGlobalTest : public PlaybackFixture {
protected:
    void SetUp() override {
        PlaybackFixture::SetUp();
        Open("film.mkv");
        sound = std::make_unique<TSoundGlobal>(host, system);
        sound->SetFacade(&video());
        // A global maximum; with it at 200 a request for 150 still ends at 100 unless
        // VolumeExtended is on.
        MAX_VOLUME = 200;
    }
    // Whether the renderer's stream volume was last set to `volume`.
    bool RendererVolume(int volume) const { return fake.volume == volume; }
    FakeSystemVolume system;
    // Declared after system, so it is destroyed before the fake it was built with.
    std::unique_ptr<TSoundGlobal> sound;
};

struct VolumeCase {
    int value;
    bool extended;  // the renderer's sound processing and the boost on, maximum 200
    bool muted;
    int stored;
    // Differs from stored when muted: 60 stays stored and on the slider while the renderer gets 0.
    int renderer;
    QString shown;
};

TEST_F(SoundGlobalTest, VolumeIsClampedStoredShownAndSent) {
    const VolumeCase cases[] = {
        {150, false, false, 100, 100, "OSD.Volume: 100%"},
        {150, true, false, 150, 100, "OSD.Volume: 150%"},  // the part above 100 is the renderer's boost
        {-5, false, false, 0, 0, "OSD.Volume: 0%"},
        {60, false, true, 60, 0, "OSD.Volume: 60% (X)"},
    };
    for (const VolumeCase& c : cases) {
        host.settings.VolumeExtended = c.extended;
        host.settings.Mute = c.muted;
        sound->Muted = c.muted;
        // Emptied so that value(0) below is this case's message; with no message it gives an empty
        // string and the comparison fails.
        host.infos.clear();
        sound->SetVolume(c.value, true);
        EXPECT_EQ(host.prefs.value("Sound.Volume"), QString::number(c.stored)) << c.value;
        EXPECT_EQ(host.sliderPos, c.stored) << c.value;
        EXPECT_EQ(host.sliderMax, c.extended ? 200 : 100) << c.value;
        EXPECT_EQ(host.infos.value(0), c.shown) << c.value;
        EXPECT_TRUE(RendererVolume(c.renderer)) << c.value << " " << fake.volume;
    }
}

TEST_F(SoundGlobalTest, MasterVolumeFollowsOnlyWhenAskedAndOnlyUpTo100) {
    sound->SetVolume(40, false);
    EXPECT_EQ(system.SetCalls, 0);
    host.settings.VolumeMaster = true;
    sound->SetVolume(40, false);
    EXPECT_NEAR(system.Level, 0.4, 1e-6);
    host.settings.VolumeExtended = true;
    // The level keeps the 0.4 of the call before; 150 neither raises it to 1.0 nor beyond.
    sound->SetVolume(150, false);
    EXPECT_NEAR(system.Level, 0.4, 1e-6);  // the extended range stays inside the program
}

TEST_F(SoundGlobalTest, WithoutSoundServerTheProgramVolumeAloneIsUsedAndSaidOnce) {
    host.settings.VolumeMaster = true;
    system.Present = false;
    sound->SetVolume(30, false);
    // A second call is needed to show that the log line is not repeated.
    sound->SetVolume(20, false);
    EXPECT_TRUE(RendererVolume(20));
    EXPECT_EQ(host.prefs.value("Sound.Volume"), "20");
    int said = 0;
    for (const QString& line : host.logLines)
        said += line.contains("no sound server") ? 1 : 0;
    EXPECT_EQ(said, 1);
}

TEST_F(SoundGlobalTest, MasterVolumeIsRestoredAtTheEnd) {
    host.settings.VolumeMaster = true;
    system.Level = 0.7;
    // Must come before SetVolume, which moves the level from 0.7 to 0.25; the restore goes back to
    // the level saved here.
    sound->SaveMasterVolume();
    sound->SetVolume(25, false);
    EXPECT_NEAR(system.Level, 0.25, 1e-6);
    sound->RestoreMasterVolume();
    EXPECT_NEAR(system.Level, 0.7, 1e-6);
}

TEST_F(SoundGlobalTest, NormalSpeedVolumeFollowsPlayOnly) {
    host.settings.AdvSpeedVolume = true;
    NormSpeedVol = 100;
    fake.state = psPlaying;
    host.sliderPos = 70;
    sound->UpdateVolume();
    EXPECT_EQ(NormSpeedVol, 70);
    // With this flag on, the slider's move to 10 must leave the remembered 70 alone, even though
    // the film plays.
    offUpdateSpeedVolume = true;
    host.sliderPos = 10;
    sound->UpdateVolume();
    EXPECT_EQ(NormSpeedVol, 70);
    // The flag is a global, so it is put back for whatever runs next.
    offUpdateSpeedVolume = false;
}

TEST_F(PlaybackFixture, SoundOutputsAreListedByDescriptionAndChosenByName) {
    fake.devices = {{"auto", "Autoselect device"},
                    {"pulse/alsa_output.pci", "Built-in Audio Analog Stereo"},
                    {"alsa/hdmi", QString(600, QChar('H'))}};
    TSoundOut out(video());
    QStringList names;
    out.EnumSoundDevices(&names);
    ASSERT_EQ(names.size(), 3);
    EXPECT_EQ(names[1], "Built-in Audio Analog Stereo");
    // 512 bytes hold 256 two-byte characters and the terminator takes one, so 600 letters become
    // 255.
    EXPECT_EQ(names[2].size(), 255);  // cut to its buffer of 512 bytes, terminated
    // The lookup ignores case and returns the device's name, not its description; an unknown
    // description gives an empty string.
    EXPECT_EQ(out.GetDeviceGUID("built-in audio analog STEREO"), "pulse/alsa_output.pci");
    EXPECT_EQ(out.GetDeviceGUID("Speakers"), QString());
}

TEST(SoundOutWithoutRenderer, ListsNothing) {
    FakeHost host;
    CQVPlayerVideo facade(host, nullptr);
    TSoundOut out(facade);
    // The old entry shows that the caller's list is emptied even when there is no renderer to ask.
    QStringList names{"stale"};
    out.EnumSoundDevices(&names);
    EXPECT_TRUE(names.isEmpty());
    EXPECT_TRUE(out.Devices.isEmpty());
}

}  // namespace
