#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "SkinTestKit.h"
#include "skin/OptiSeeker.h"
#include "skin/OptiSlider.h"
#include "skin/TrackBars.h"

using namespace skintest;

TEST(SliderMath, VolumeUnderThePointer) {
    struct Case {
        int x, w, max, volume;
    } cases[] = {{41, 78, 100, 54},  {4, 78, 100, 0},    {-20, 78, 100, 0}, {72, 78, 100, 100},
                 {90, 78, 100, 100}, {41, 78, 300, 163}, {5, 10, 100, 0},   {5, 8, 100, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(slider::VolumeAt(c.x, c.w, c.max), c.volume) << c.x << "/" << c.w;
    EXPECT_EQ(slider::FillX(78, 12, 50, 100), 33);
    EXPECT_EQ(slider::FillX(78, 12, 50, 0), 0);
}

TEST(SliderMath, BoostFills) {
    EXPECT_TRUE(slider::DrawFill2(true, 150));
    EXPECT_FALSE(slider::DrawFill2(false, 150));
    EXPECT_FALSE(slider::DrawFill2(true, 100));
    // (300 − 100) × 10 / 20 = 100: the upper fill starts above volume 200.
    EXPECT_FALSE(slider::DrawFill3(true, 200, 300, 20));
    EXPECT_TRUE(slider::DrawFill3(true, 201, 300, 20));
    EXPECT_FALSE(slider::DrawFill3(true, 290, 300, 10));  // max_Boost must exceed 10
}

TEST(OptiSlider, DragChangesVolumeOnlyWhenXMoves) {
    FakeHost host;
    SkinState::Get().Reset();
    QWidget parent;
    auto* s = new TOptiSlider(&parent);
    s->resize(78, 14);
    QTest::mousePress(s, Qt::LeftButton, {}, QPoint(41, 5));
    EXPECT_EQ(host.VolumeSets, QList<int>{54});
    QMouseEvent same(QEvent::MouseMove, QPointF(41, 5), QPointF(41, 5), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(s, &same);
    EXPECT_EQ(host.VolumeSets.size(), 1);
    QMouseEvent moved(QEvent::MouseMove, QPointF(72, 5), QPointF(72, 5), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(s, &moved);
    EXPECT_EQ(host.VolumeSets, (QList<int>{54, 100}));
    QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(72, 5));
}

TEST(OptiSlider, RightReleaseTogglesTheBoost) {
    FakeHost host;
    SkinState& st = SkinState::Get();
    st.Reset();
    qv::TVolumeSettings settings;  // the snapshot's part that the skin shares
    settings.MAX_VOLUME = 300;
    settings.UpdateVolumeExt();
    ASSERT_TRUE(settings.VolumeExt);
    st.BindVolume(&settings);
    host.Vol = 250;
    QWidget parent;
    auto* s = new TOptiSlider(&parent);
    s->resize(78, 14);
    QTest::mouseClick(s, Qt::RightButton, {}, QPoint(10, 5));
    EXPECT_FALSE(settings.stEnable_Boost);
    EXPECT_FALSE(settings.VolumeExt);
    EXPECT_EQ(host.Prefs.value("Sound.Enable_Boost"), "0");
    EXPECT_EQ(host.Vol, 100);  // back within the normal range
    EXPECT_EQ(host.Infos, QStringList{"[OSD.Boost.Off]"});
    QTest::mouseClick(s, Qt::RightButton, {}, QPoint(10, 5));
    EXPECT_TRUE(settings.VolumeExt);
    EXPECT_EQ(host.Boosts, (QList<bool>{false, true}));
    st.BindVolume(nullptr);
}

TEST(SeekerMath, TickStepTable) {
    using namespace seeker;
    struct Case {
        qint64 in, out;
    } cases[] = {{0, sec},
                 {sec, sec},
                 {sec + 1, 5 * sec},
                 {7 * sec, 10 * sec},
                 {12 * sec, 15 * sec},
                 {20 * sec, 30 * sec},
                 {45 * sec, 60 * sec},
                 {90 * sec, 5 * min},
                 {7 * min, 10 * min},
                 {10 * min, 10 * min},
                 {14 * min, 15 * min},
                 {20 * min, 30 * min},
                 {40 * min, hour},
                 {90 * min, 2 * hour},
                 {3 * hour, 5 * hour},
                 {6 * hour, 6 * hour}};
    for (const Case& c : cases)
        EXPECT_EQ(TickStep(c.in), c.out) << c.in;
}

TEST(SeekerMath, ScaleOfANinetyMinuteFile) {
    const qint64 max = 90 * seeker::min;
    const seeker::Scale s = seeker::Layout(454, max);
    // The closing tick, then ten labelled ticks every 10 minutes.
    ASSERT_EQ(s.Main.size(), 11);
    EXPECT_EQ(s.Main[0].X, 440);
    EXPECT_EQ(s.Main[0].Label, "");
    EXPECT_EQ(s.Main[1].X, 14);
    EXPECT_EQ(s.Main[1].Label, "00:00");
    EXPECT_EQ(s.Main[6].Label, "50:00");
    EXPECT_EQ(s.Main[7].Label, "1:00:00");
    EXPECT_EQ(s.Main[10].Label, "1:30:00");
    EXPECT_EQ(s.Main[10].X, 14 + 426);
    EXPECT_EQ(s.Sub.size(), 9 * 4);  // four sub-ticks per gap, none past the end
}

// Labels sit a little left of their tick but never past either edge of the bar, so the first and the
// last time are read whole.
TEST(SeekerMath, TickLabelsStayInsideTheBar) {
    const int w = 454, charWidth = 7;
    for (const seeker::Tick& t : seeker::Layout(w, 90 * seeker::min).Main) {
        const int width = int(t.Label.size()) * charWidth;
        const int left = seeker::LabelLeft(t.X, t.Label.size() == 7 ? 20 : 16, width, w);
        EXPECT_GE(left, 0) << t.Label.toStdString();
        EXPECT_LE(left + width, w) << t.Label.toStdString();
        EXPECT_LE(left, t.X) << t.Label.toStdString();  // starts at or before its tick
    }
    EXPECT_EQ(seeker::LabelLeft(200, 16, 35, w), 184);  // away from the edges: as the skin places it
}

TEST(SeekerMath, NarrowBarUsesTheWholeLength) {
    const qint64 max = 3 * seeker::min;
    const seeker::Scale s = seeker::Layout(100, max);  // B = 72: no room for ticks
    ASSERT_EQ(s.Main.size(), 3);
    EXPECT_EQ(s.Main[1].X, 14);
    EXPECT_EQ(s.Main[2].X, 86);
    EXPECT_EQ(s.Main[2].Label, "03:00");
    EXPECT_EQ(s.Sub, (QVector<int>{14 + 72 / 5, 14 + 144 / 5, 14 + 216 / 5, 14 + 288 / 5}));
}

TEST(SeekerMath, Mappings) {
    EXPECT_EQ(seeker::FillX(0, 100, 200), 12);
    EXPECT_EQ(seeker::FillX(100, 100, 200), 189);
    EXPECT_EQ(seeker::ScaleX(30 * seeker::sec, 60 * seeker::sec, 228), 114);  // a bookmark at half
    EXPECT_EQ(seeker::IntervalX(500, 1000, 228), 114);
    EXPECT_EQ(seeker::IntervalX(500, 0, 228), 14);
    struct Case {
        int x, w;
        qint64 dur, pos;
    } cases[] = {{12, 224, 60000, 0}, {112, 224, 60000, 30000}, {300, 224, 60000, 60000},
                 {0, 224, 60000, 0},  {50, 24, 60000, 0},       {50, 10, 60000, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(seeker::PosAt(c.x, c.w, c.dur), c.pos) << c.x << "/" << c.w;
}

TEST(SeekerMath, IntervalsMergeAndDelete) {
    QVector<TSeek> list{{30000, 60000, true}};
    seeker::AddInterval(list, 20000, 40000);  // touches the interval: extends it
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].X1, 20000);
    EXPECT_EQ(list[0].X2, 60000);
    seeker::AddInterval(list, 50000, 90000);
    EXPECT_EQ(list[0].X2, 90000);
    seeker::AddInterval(list, 100000, 110000);
    ASSERT_EQ(list.size(), 2);
    seeker::AddInterval(list, 0, 200000);  // holds others strictly inside: a separate entry
    EXPECT_EQ(list.size(), 3);

    // A click on a band asks once per interval under it; "no" keeps it.
    QVector<TSeek> two{{0, 1000, true}, {0, 1000, false}};
    int asked = 0;
    EXPECT_TRUE(seeker::DeleteIntervalsAt(two, 50, 228, 1000, [&] {
        ++asked;
        return false;
    }));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(two.size(), 2);
    EXPECT_TRUE(seeker::DeleteIntervalsAt(two, 50, 228, 1000, [] { return true; }));
    EXPECT_EQ(two.size(), 1);
    EXPECT_FALSE(seeker::DeleteIntervalsAt(two, 50, 228, 0, [] { return true; }));
}

TEST(OptiSeeker, MouseSeeksAndMarksIntervals) {
    FakeHost host;
    SkinState& st = SkinState::Get();
    st.Reset();
    host.Player = host.Loaded = true;
    host.Duration = 60000;
    QWidget parent;
    auto* bar = new TOptiSeeker(&parent);
    bar->resize(224, 25);
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(112, 10));
    EXPECT_EQ(host.Seeks, QList<qint64>{30000});
    EXPECT_TRUE(st.OS_IsDrag);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(112, 10));
    EXPECT_FALSE(st.OS_IsDrag);

    // Right drag beyond 10 pixels adds an interval and opens no menu.
    QTest::mousePress(bar, Qt::RightButton, {}, QPoint(62, 10));
    QMouseEvent move(QEvent::MouseMove, QPointF(162, 10), QPointF(162, 10), Qt::NoButton, Qt::RightButton,
                     {});
    QApplication::sendEvent(bar, &move);
    EXPECT_TRUE(TOptiSeeker::tmpLine);
    QTest::mouseRelease(bar, Qt::RightButton, {}, QPoint(162, 10));
    ASSERT_EQ(st.mSeek.size(), 1);
    EXPECT_EQ(st.mSeek[0].X1, 15000);
    EXPECT_EQ(st.mSeek[0].X2, 45000);
    EXPECT_EQ(host.Menus, 1);  // the menu opens but shows nothing after a drag

    // A right click on the band asks; "no" keeps it and still suppresses the menu.
    QTest::mouseClick(bar, Qt::RightButton, {}, QPoint(100, 10));
    EXPECT_EQ(host.Asked, 1);
    EXPECT_EQ(st.mSeek.size(), 1);
    EXPECT_EQ(host.Menus, 1);
    // A right click elsewhere opens the time-line menu.
    QTest::mouseClick(bar, Qt::RightButton, {}, QPoint(200, 10));
    EXPECT_EQ(host.Menus, 2);
    // With deletion unasked in the settings the bar reads, the click deletes the band at once.
    qv::TSeekBarSettings settings;
    settings.stDeleteAutoSeek = true;
    st.BindSeekBar(&settings);
    QTest::mouseClick(bar, Qt::RightButton, {}, QPoint(100, 10));
    st.BindSeekBar(nullptr);
    EXPECT_EQ(host.Asked, 1);
    EXPECT_TRUE(st.mSeek.isEmpty());
}

TEST(TrackBars, TimeBar) {
    TTimeTrackBar bar;
    bar.resize(236, 10);  // track 200
    bar.SetMax(1000);
    int changes = 0;
    bar.OnChange = [&] { ++changes; };
    bar.TrackMouse(1000);
    EXPECT_EQ(bar.Position(), 1000);
    bar.TrackMouse(-50);
    EXPECT_EQ(bar.Position(), 0);
    bar.TrackMouse(-60);
    EXPECT_EQ(changes, 2);  // no change, no event
    bar.SetMax(0);
    EXPECT_EQ(bar.GetSliderPos(), 0);
    bar.resize(20, 10);  // no track at all
    bar.SetMax(100);
    bar.TrackMouse(10);
    EXPECT_EQ(bar.Position(), 0);
}

TEST(TrackBars, Bookmarks) {
    TTimeTrackBar bar;
    EXPECT_EQ(bar.GetBookMark(0), -1);
    bar.SetBookMark(1, 5000);
    EXPECT_EQ(bar.GetBookMark(0), 0);  // a bookmark at the very start
    EXPECT_EQ(bar.GetBookMark(1), 5000);
    EXPECT_EQ(bar.GetBookMark(2), -1);  // missing: never a jump to the start
    bar.ClearBookMarks();
    bar.SetBookMark(0, 7000);
    EXPECT_EQ(bar.GetBookMark(0), 7000);
    EXPECT_EQ(bar.GetBookMark(2), -1);
    EXPECT_EQ(bar.GetBookMark(100), -1);
    bar.SetBookMark(100, 1);  // ignored
    EXPECT_EQ(bar.GetBookMark(-1), -1);
}

TEST(TrackBars, VolumeBar) {
    TVolumeTrackBar bar(nullptr, 100);
    bar.resize(75, 10);
    int changes = 0;
    bar.OnChange = [&] { ++changes; };
    bar.SetPosition(-5);
    EXPECT_EQ(bar.Position(), 0);
    bar.SetPosition(150);
    EXPECT_EQ(bar.Position(), 100);
    bar.SetPosition(100);
    EXPECT_EQ(changes, 3);  // every set fires, changed or not
    bar.SetMax(300);
    EXPECT_EQ(bar.Position(), 100);  // not limited again
    bar.TrackMouse(5 + 65);
    EXPECT_EQ(bar.Position(), 300);
}

TEST(OptiSeeker, PreviewFollowsTheMouseByMode) {
    FakeHost host;
    SkinState& st = SkinState::Get();
    st.Reset();
    qv::TSeekBarSettings settings;  // the snapshot's part that the skin shares
    st.BindSeekBar(&settings);
    host.Player = host.Loaded = host.Video = true;
    host.Duration = 60000;
    QWidget parent;
    auto* bar = new TOptiSeeker(&parent);
    bar->resize(224, 25);
    auto move = [&](int x, Qt::MouseButtons buttons = Qt::NoButton, Qt::KeyboardModifiers mods = {}) {
        QMouseEvent e(QEvent::MouseMove, QPointF(x, 10), QPointF(x, 10), Qt::NoButton, buttons, mods);
        QApplication::sendEvent(bar, &e);
    };
    move(112);
    EXPECT_TRUE(host.Previews.isEmpty());  // mode 0: no preview

    settings.stMouseAllowPreview = 1;
    move(112);
    EXPECT_EQ(host.Previews, QList<qint64>{30000});
    move(112, Qt::NoButton, Qt::ControlModifier);  // modifiers held: nothing
    settings.stPreview_DFPM = true;
    move(114);  // within the step of 2 pixels: ignored
    EXPECT_EQ(host.Previews.size(), 1);
    move(115);
    EXPECT_EQ(host.Previews.size(), 2);

    // Mode 3: a middle click switches the preview on and reloads in place; with Shift only the time flag.
    settings.stMouseAllowPreview = 3;
    QTest::mouseClick(bar, Qt::MiddleButton, Qt::ShiftModifier, QPoint(62, 10));
    // The switch goes to the settings the bar reads and to the store.
    EXPECT_TRUE(settings.stPreview_timeEnabled);
    EXPECT_EQ(host.Prefs.value("Mouse.Preview.Time.Enabled"), "1");
    EXPECT_EQ(host.Reloads, 0);
    QTest::mousePress(bar, Qt::MiddleButton, {}, QPoint(62, 10));
    EXPECT_EQ(host.Reloads, 1);
    EXPECT_TRUE(settings.stMousePreviewOnOff);
    EXPECT_EQ(host.Prefs.value("Mouse.Preview.OnOff"), "1");
    EXPECT_EQ(host.Previews.last(), 15000);
    EXPECT_TRUE(host.PreviewNearCursor);
    EXPECT_EQ(st.StatusPreview, 1);
    QTest::mouseRelease(bar, Qt::MiddleButton, {}, QPoint(62, 10));
    EXPECT_EQ(st.StatusPreview, 0);
    st.BindSeekBar(nullptr);
}
