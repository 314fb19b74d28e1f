// The skin's clock tick repaints a control only when what it shows changed: a paused or idle window
// must not redraw itself ten times a second.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>

#include "SkinTestKit.h"
#include "skin/OptiSeeker.h"
#include "skin/OptiSlider.h"
#include "skin/OptiText.h"

using namespace skintest;

namespace {

class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            ++Count;
        return false;
    }
};

// Paints the control once, then runs `ticks` skin ticks and returns how many paints they caused.
int PaintsAfterTicks(QWidget* control, int ticks, const std::function<void()>& between = {}) {
    PaintCounter counter(control);
    for (int i = 0; i < ticks; ++i) {
        if (between)
            between();
        emit SkinContext::Instance().Tick();
        QApplication::processEvents();
    }
    return counter.Count;
}

struct Shown {
    QWidget Parent;
    template <class T>
    T* Add() {
        auto* control = new T(&Parent);
        control->resize(200, 20);
        Parent.resize(220, 40);
        Parent.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Parent));
        QApplication::processEvents();
        return control;
    }
};

}  // namespace

TEST(TickRepaint, UnchangedControlsStayUnpaintedChangedOnesRepaint) {
    FakeHost host;
    SkinState::Get().Reset();
    host.Player = host.Loaded = true;
    host.Duration = 600000;
    host.Position = 1000;
    host.Texts["{TIME}"] = "0:00:01";

    Shown seekerWindow;
    auto* seeker = seekerWindow.Add<TOptiSeeker>();
    EXPECT_EQ(PaintsAfterTicks(seeker, 10), 0) << "a paused seek bar";
    EXPECT_GT(PaintsAfterTicks(seeker, 10, [&] { host.Position += 20000; }), 0) << "a moving seek bar";

    Shown sliderWindow;
    auto* slider = sliderWindow.Add<TOptiSlider>();
    EXPECT_EQ(PaintsAfterTicks(slider, 10), 0) << "an unchanged volume";
    EXPECT_EQ(PaintsAfterTicks(slider, 1, [&] { host.Vol = 80; }), 1) << "a new volume";

    Shown textWindow;
    auto* text = textWindow.Add<TOptiText>();
    text->Txt = "{TIME}";
    PaintsAfterTicks(text, 1);  // takes the text in
    EXPECT_EQ(PaintsAfterTicks(text, 10), 0) << "an unchanged text";
    EXPECT_EQ(PaintsAfterTicks(text, 1, [&] { host.Texts["{TIME}"] = "0:00:02"; }), 1) << "a new text";
    EXPECT_EQ(text->LastDrawn, "0:00:02");
}
