// The track bars on their own, against a small fake of the window: which road of the volume reaches the
// sound, announced or not and up to which top; a volume the sound object sets is shown without being
// applied again; a drag of the position bar seeks only in a loaded file; the bookmark slots.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <functional>

#include "foundation/OtherGlobalVars.h"
#include "mainwindow/MainTrackBars.h"
#include "skin/TrackBars.h"

using namespace qv;

namespace {

// The window: records the sound's volumes and the seeks. The sound object may answer an applied volume
// with the volume it set, as the real one does.
struct BarsFakeWindow : TTrackBarsWindow {
    bool loaded = false;
    int limit = 100;
    qint64 shown = 0;
    QStringList sound;  // "volume" or "volume!" when announced
    QList<qint64> seeks;
    int followers = 0;
    std::function<void(int)> soundAnswers;

    bool FileLoaded() const override { return loaded; }
    void SeekTo(qint64 ms) override { seeks << ms; }
    void PlayAtVolume(int volume, bool showInfo) override {
        sound << QString::number(volume) + (showInfo ? "!" : "");
        if (soundAnswers)
            soundAnswers(volume);
    }
    void VolumeFollowers() override { ++followers; }
    int VolumeLimit() const override { return limit; }
    qint64 ShownPosition() const override { return shown; }
    qint64 ShownDuration() const override { return 0; }
    bool PlayerExists() const override { return false; }
    bool ControlPanelVisible() const override { return true; }
    int SeekerSkipPaints() const override { return 2; }
    int BufferPercent() const override { return 0; }
    void ShowTimelineMenu(const QPoint&) override {}
    void SliderMiddle() override {}
};

struct BarsRig {
    QWidget window;
    QWidget control;
    QWidget soundRow;
    BarsFakeWindow fake;
    TMainTrackBars bars{window, fake};
};

void PressBar(QWidget* bar, int x) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(x, 5), QPointF(x, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(x, 5), QPointF(x, 5), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &release);
}

}  // namespace

// Each road to the volume: what the bar holds after it, its top, and what reached the sound.
TEST(MainTrackBars, EachRoadOfTheVolumeReachesTheSoundAsItShould) {
    struct Case {
        const char* name;
        int limit;
        std::function<void(TMainTrackBars&)> act;
        int volume, max;
        QStringList sound;
    };
    const int top = std::max(MAX_VOLUME, 100);
    const Case cases[] = {
        {"set: not announced", 100, [](TMainTrackBars& b) { b.SetVolume(40); }, 40, 100, {"40"}},
        {"set above 100 raises the top", 100, [](TMainTrackBars& b) { b.SetVolume(150); }, 150, top, {"150"}},
        {"set above every top",
         100,
         [top](TMainTrackBars& b) { b.SetVolume(top + 50); },
         top,
         top,
         {QString::number(top)}},
        {"a move is announced", 100, [](TMainTrackBars& b) { b.MoveVolumeBar(30); }, 30, 100, {"30!"}},
        {"a move stops at the limit",
         100,
         [](TMainTrackBars& b) { b.MoveVolumeBar(180); },
         100,
         100,
         {"100!"}},
        {"a move below nothing", 100, [](TMainTrackBars& b) { b.MoveVolumeBar(-5); }, 0, 100, {"0!"}},
        {"a boosted move", 200, [](TMainTrackBars& b) { b.MoveVolumeBar(180); }, 180, 200, {"180!"}},
        {"the same volume is applied again",
         100,
         [](TMainTrackBars& b) { b.SetVolume(100); },
         100,
         100,
         {"100"}},
        {"shown only", 100, [](TMainTrackBars& b) { b.ShowVolume(300, 80); }, 80, 300, {}},
        {"applied as it stands", 100, [](TMainTrackBars& b) { b.ApplyVolume(true); }, 100, 100, {"100!"}},
        {"the bar itself is announced",
         100,
         [](TMainTrackBars& b) { b.VolumeBar()->SetPosition(60); },
         60,
         100,
         {"60!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BarsRig rig;
        rig.fake.limit = c.limit;
        c.act(rig.bars);
        EXPECT_EQ(rig.bars.Volume(), c.volume);
        EXPECT_EQ(rig.bars.VolumeBar()->Max(), c.max);
        EXPECT_EQ(rig.fake.sound, c.sound);
        EXPECT_EQ(rig.fake.followers, c.sound.size());
    }
}

// The sound object answers with the volume it set (here: no more than 90); the bar shows it and the
// sound is not asked again, and the next move is announced again.
TEST(MainTrackBars, AVolumeTheSoundSetsIsShownNotAppliedAgain) {
    BarsRig rig;
    rig.fake.soundAnswers = [&](int volume) { rig.bars.ShowVolume(100, std::min(volume, 90)); };
    rig.bars.SetVolume(95);
    EXPECT_EQ(rig.bars.Volume(), 90);
    EXPECT_EQ(rig.fake.sound, QStringList({"95"}));
    rig.bars.MoveVolumeBar(50);
    EXPECT_EQ(rig.fake.sound, QStringList({"95", "50!"}));
}

// A press on the position bar seeks where it is pressed, but only in a loaded file; the bar's own moves
// (the playing position) never seek.
TEST(MainTrackBars, APressOnThePositionBarSeeksOnlyInALoadedFile) {
    for (bool loaded : {false, true}) {
        SCOPED_TRACE(loaded ? "loaded" : "nothing loaded");
        BarsRig rig;
        rig.control.resize(400, 30);
        rig.bars.Place(&rig.control, &rig.soundRow);
        TTimeTrackBar* bar = rig.bars.PositionBar();
        rig.fake.loaded = loaded;
        bar->setEnabled(true);  // as with a file loaded
        bar->SetMax(60000);
        bar->SetPosition(20000);
        EXPECT_TRUE(rig.fake.seeks.isEmpty());
        PressBar(bar, TTimeTrackBar::HMargin + (bar->width() - 2 * TTimeTrackBar::HMargin) / 2);
        if (loaded) {
            ASSERT_EQ(rig.fake.seeks.size(), 1);
            EXPECT_NEAR(rig.fake.seeks[0], 30000, 500);
        } else {
            EXPECT_TRUE(rig.fake.seeks.isEmpty());
        }
    }
}

// Placed, the position bar fills the control panel and the volume bar shows in the sound buttons' row;
// the position the bars report is the one the window shows.
TEST(MainTrackBars, PlacedInTheirPanels) {
    BarsRig rig;
    EXPECT_EQ(rig.bars.PositionBar()->parentWidget(), &rig.window);
    EXPECT_TRUE(rig.bars.VolumeBar()->isHidden());
    rig.control.resize(300, 40);
    rig.bars.Place(&rig.control, &rig.soundRow);
    EXPECT_EQ(rig.bars.PositionBar()->parentWidget(), &rig.control);
    EXPECT_EQ(rig.bars.PositionBar()->geometry(), rig.control.rect());
    EXPECT_FALSE(rig.bars.PositionBar()->isEnabled());
    EXPECT_EQ(rig.bars.VolumeBar()->parentWidget(), &rig.soundRow);
    EXPECT_EQ(rig.bars.VolumeBar()->geometry(), QRect(28, 6, 65, 17));
    EXPECT_FALSE(rig.bars.VolumeBar()->isHidden());
    rig.fake.shown = 4321;
    EXPECT_EQ(rig.bars.SeekBarPosition(), 4321);
}

// The bookmark slots are read in the slots' order, empty slots passed over; clearing empties them all.
TEST(MainTrackBars, TheSeekBarMarksAreTheFilledSlotsInOrder) {
    BarsRig rig;
    EXPECT_TRUE(rig.bars.SeekBarMarks().isEmpty());  // nothing to repaint before the bars are placed
    rig.bars.Place(&rig.control, &rig.soundRow);
    rig.bars.SetSeekBarMark(3, 9000);
    rig.bars.SetSeekBarMark(0, 5000);
    rig.bars.SetSeekBarMark(7, 1000);
    EXPECT_EQ(QList<qint64>(rig.bars.SeekBarMarks()), QList<qint64>({5000, 9000, 1000}));
    rig.bars.ClearSeekBarMarks();
    EXPECT_TRUE(rig.bars.SeekBarMarks().isEmpty());
}
