/*
 * Checks what skin controls do once the user and the host act on them: which cell of its picture a
 * button shows, which clicks run a command, and how a text gets its font, place and wording.
 * ButtonSkin builds one button and two texts from a small skin. FakeHost supplies values and
 * records what was executed; one test binds to a real TModelManager instead. SkinState is shared
 * between tests, so several reset it before they build their controls. Texts take new values on
 * the context's Tick, and LastDrawn is read after a paint.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "SkinTestKit.h"
#include "foundation/ModelMgr.h"
#include "foundation/NiceModels.h"
#include "skin/OptiBuilder.h"
#include "skin/OptiButton.h"
#include "skin/OptiText.h"

using namespace skintest;

TEST(OptiButton, StateCellFollowsHoverPressAndOn) {
    // Two columns and three rows of 24 px cells with 1 px between them: 2 * 24 + 1 = 49 wide, 3 *
    // 24 + 2 = 74 high.
    const QRect grid(100, 10, 49, 74);
    const QSize size(24, 24);
    struct Case {
        bool hovered, pressed, on;
        // Hover or press alone picks the second row, both together the third, and "on" the second
        // column. A step is 25 px, so on, hovered and pressed gives 100 + 25, 10 + 50.
        QPoint cell;
    } cases[] = {
        {false, false, false, {100, 10}}, {true, false, false, {100, 35}}, {false, true, false, {100, 35}},
        {true, true, false, {100, 60}},   {false, false, true, {125, 10}}, {true, true, true, {125, 60}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TOptiButton::StateCell(grid, size, c.hovered, c.pressed, c.on).topLeft(), c.cell)
            << c.hovered << c.pressed << c.on;
}

namespace {
struct ButtonSkin {
    QTemporaryDir Tmp;
    TOptiBuilder Builder;
    QWidget Parent;
    TOptiButton* Button = nullptr;

    ButtonSkin() {
        // The picture area is one column of three 10 px rows, 3 * 10 + 2 = 32 high. The two texts
        // share a template but ask for different fonts, which the test of the settings relies on.
        const QString xml = QStringLiteral(R"(<SKIN>
<IMAGE id="Pics" file="pics.png">
<AREA id="btn" pos="8,0" size="10,32"/>
</IMAGE>
<CTLDEF id="Def" type="Panel" size="100,50">
<CONTROL type="GfxBtn" pos="5,5" size="10,10" img="Pics.btn" link="Test.Cmd"/>
<CONTROL type="Text" pos="20,5" size="60,20" text="{TITLE}" font="Sans" bold="0" fontsz="9" link="Test.Cmd"/>
<CONTROL type="Text" pos="20,30" size="60,20" text="{TITLE}" font="Serif" fontsz="14"/>
</CTLDEF>
</SKIN>
)");
        WriteFolder(Tmp.path(), TestMembers(xml));
        Builder.Load(Tmp.path());
        Parent.resize(100, 50);
        Builder.BuildControl("Def", &Parent);
        Button = qobject_cast<TOptiButton*>(Builder.Controls().at(1)->Ctl);
    }
    // Entry 0 is the panel and entry 1 the button, so the texts start at 2; i is 0 or 1.
    TOptiText* Text(int i) const { return qobject_cast<TOptiText*>(Builder.Controls().at(2 + i)->Ctl); }
};
// grab() paints the widget without showing it, and the colour in the middle tells which row of the
// picture was used.
QRgb CenterPixel(QWidget* w) {
    return w->grab().toImage().pixel(w->width() / 2, w->height() / 2);
}
}  // namespace

TEST(OptiButton, LeftReleaseExecutesOthersOnlyShowTheHeldRow) {
    FakeHost host;
    SkinState::Get().Reset();
    ButtonSkin skin;
    ASSERT_NE(skin.Button, nullptr);
    EXPECT_EQ(CenterPixel(skin.Button), kRow0);

    // The right button holds the control down like the left one, but its release must execute
    // nothing.
    QTest::mousePress(skin.Button, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_TRUE(skin.Button->Pressed);
    EXPECT_EQ(CenterPixel(skin.Button), kRow1);  // held while the mouse is elsewhere
    QTest::mouseRelease(skin.Button, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_TRUE(host.Executed.isEmpty());

    // The middle button does not even press it.
    QTest::mousePress(skin.Button, Qt::MiddleButton, {}, QPoint(5, 5));
    EXPECT_FALSE(skin.Button->Pressed);
    QTest::mouseRelease(skin.Button, Qt::MiddleButton, {}, QPoint(5, 5));
    EXPECT_TRUE(host.Executed.isEmpty());

    QTest::mouseClick(skin.Button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(host.Executed, QStringList{"Test.Cmd"});
    EXPECT_EQ(skin.Button->toolTip(), "");  // not in the link table: no hint
}

TEST(OptiButton, OnColumnWhileTheIntegerModelIsAboveZero) {
    FakeHost host;
    ButtonSkin skin;
    host.IntModels["Test.Cmd"] = 1;
    skin.Button->SetHovered(true);
    skin.Button->Pressed = true;
    // Column 1 of a one-column grid lies outside the picture area: the cell moved right by W + 1.
    const QRect cell = TOptiButton::StateCell(skin.Button->arBG.SR, skin.Button->size(), true, true, true);
    // The area starts at 8,0 with cells of 10 px: 8 + 11 = 19 across, and 2 * 11 = 22 down for the
    // third row.
    EXPECT_EQ(cell.topLeft(), QPoint(19, 22));
    EXPECT_TRUE(skin.Button->Link.IsOn());
    // IsOn must follow the model's value as it is now, with no notice given to the button.
    host.IntModels["Test.Cmd"] = 0;
    EXPECT_FALSE(skin.Button->Link.IsOn());
}

TEST(OptiText, SettingsAreKeyedByTemplate) {
    FakeHost host;
    // Cleared before the controls are built, so that nothing an earlier test left behind takes
    // part.
    SkinState::Get().Reset();
    ButtonSkin skin;
    // Both texts use "{TITLE}": the second paints with the first one's font.
    const QFont first = skin.Text(0)->SystemFont();
    const QFont second = skin.Text(1)->SystemFont();
    EXPECT_EQ(first.family(), second.family());
    // The second text asks for Serif at 14, yet gets size 9 and no bold from the first.
    EXPECT_EQ(second.pointSize(), 9);
    EXPECT_FALSE(second.bold());
}

TEST(OptiText, TickExpandsTheTemplateAndClicksAct) {
    FakeHost host;
    SkinState::Get().Reset();
    ButtonSkin skin;
    host.Texts["{TITLE}"] = "Song";
    // The value was set after the control was built; the tick is what brings it into DispTxt.
    emit SkinContext::Instance().Tick();
    EXPECT_EQ(skin.Text(0)->DispTxt, "Song");
    // A double click sends a command of its own, 204, besides what the link does on a click.
    QTest::mouseDClick(skin.Text(0), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(host.Commands.contains(204));
    QTest::mouseClick(skin.Text(0), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(host.Executed.contains("Test.Cmd"));
}

TEST(FitSkinText, CutsWithDotsOrRunsTheTicker) {
    auto width = [](const QString& s) { return int(s.size()) * 10; };  // every character 10 px
    struct Case {
        const char* text;
        int available;
        // Counted from 1, with 0 for no ticker: start 3 shows the text from the "l" of "long". The
        // call may change it, and startAfter is what it must hold afterwards.
        int startChar;
        qint64 sinceStop;
        // Worked through for the 17 characters, 170 px, in 100 px: seven characters and three dots
        // make exactly 100. From character 10 only "tle here" is left, 80 px, so one more is taken
        // in on the left for 90, while the start stays at 10.
        const char* shown;
        bool truncated;
        int startAfter;
    } cases[] = {
        {"short", 100, 0, 0, "short", false, 0},
        {"a long title here", 100, 0, 0, "a long ...", true, 0},       // 10 chars = 100 px with the dots
        {"a long title here", 100, 3, 0, "long title here", true, 3},  // ticker: tail from char 3
        {"a long title here", 100, 40, 0, "a long ...", true, 0},      // ran past the end: ticker ends
        {"a long title here", 100, 10, 0, "itle here", true, 10},      // tail fits: the end fills the room
        {"a long title here", 100, 10, 3000, "a long ...", true, 0},   // 3 s at the end: back to the start
    };
    for (const Case& c : cases) {
        int start = c.startChar;
        // Only the distance between this moment and the last argument counts: 3000 more makes it
        // 4000 and sends the ticker back to the start.
        qint64 stop = 1000;
        const SkinTextFit fit =
            FitSkinText(QString::fromLatin1(c.text), c.available, width, start, stop, 1000 + c.sinceStop);
        EXPECT_EQ(fit.Text, QString::fromLatin1(c.shown)) << c.text << " @" << c.startChar;
        EXPECT_EQ(fit.Truncated, c.truncated) << c.text << " @" << c.startChar;
        EXPECT_EQ(start, c.startAfter) << c.text << " @" << c.startChar;
    }
}

TEST(OptiButton, BindsThroughTheModelManager) {
    // Declared before the skin, so the manager outlives the controls that listen to its models.
    TModelManager models;
    SkinHost host;
    host.Models = &models;
    SkinContext::SetHost(&host);
    {
        // The inner block destroys the controls while the manager and its model live on, which the
        // lines after it need.
        ButtonSkin skin;  // bound before the model exists
        EXPECT_FALSE(skin.Button->Link.IsOn());
        auto* mute = new TSInt32Model(0);
        // The link was made first and must find the model when it arrives; its value 0 still means
        // off.
        models.SetModel("test.cmd", mute);  // names ignore case
        EXPECT_FALSE(skin.Button->Link.IsOn());
        QTest::mouseClick(skin.Button, Qt::LeftButton, {}, QPoint(5, 5));
        // The click reaches the model through the link, from 0 to 1, and the button turns on with
        // it.
        EXPECT_EQ(mute->get_SInt32(), 1);  // executing an integer model toggles it
        EXPECT_TRUE(skin.Button->Link.IsOn());
        EXPECT_EQ(skin.Text(0)->Hint(), "");
    }
    // The destroyed controls no longer listen: changing the model must not reach them.
    models.SetSInt32("Test.Cmd", 0);
    models.DestroyModel("Test.Cmd");
    // The host is a local variable, so the context must let go of it before the test returns.
    SkinContext::SetHost(nullptr);
}

TEST(OptiButton, HintShowsTheLanguageText) {
    FakeHost host;
    QWidget parent;
    TOptiButton b(&parent);
    b.SetHint(ChooseHint("App.Exit"));
    // The hint keeps the key as given, and only the tool tip carries the looked-up text, which the
    // fake host marks with brackets.
    EXPECT_EQ(b.Hint(), "Hint.Command.453");
    EXPECT_EQ(b.toolTip(), "[Hint.Command.453]");
    EXPECT_EQ(SkinHintText("!SYS_SOUND_HINT!"), "[FrontEnd.Volume.Hint]: 50%");
}

TEST(OptiText, AlignmentAndPaintedText) {
    FakeHost host;
    SkinState::Get().Reset();
    QTemporaryDir tmp;
    const QString xml = QStringLiteral(R"(<SKIN>
<CTLDEF id="Def" type="Panel" size="300,40">
<CONTROL type="Text" pos="5,0" size="100,20" text="{TITLE}" align="center"/>
<CONTROL type="Text" pos="5,20" size="100,20" text="{POS}" align="Left"/>
</CTLDEF>
</SKIN>
)");
    WriteFolder(tmp.path(), TestMembers(xml));
    TOptiBuilder b;
    b.Load(tmp.path());
    QWidget parent;
    parent.resize(300, 40);
    b.BuildControl("Def", &parent);
    auto* title = qobject_cast<TOptiText*>(b.Controls().at(1)->Ctl);
    auto* pos = qobject_cast<TOptiText*>(b.Controls().at(2)->Ctl);
    // (300 - 100) / 2 = 100; the 5 in the skin is overridden.
    EXPECT_EQ(title->x(), 100);                   // the control is centred...
    EXPECT_EQ(title->TextAlign, Qt::AlignRight);  // ...and its text right-aligned
    EXPECT_EQ(pos->x(), 5);
    EXPECT_EQ(pos->TextAlign, Qt::AlignLeft);

    host.Texts["{TITLE}"] = "A title far too long for a hundred pixels of room";
    host.Texts["{POS}"] = "1:00";
    emit SkinContext::Instance().Tick();
    // LastDrawn is set by painting, so each text is grabbed after the tick and before it is read.
    title->grab();
    pos->grab();
    EXPECT_TRUE(title->LastDrawn.endsWith("...")) << title->LastDrawn.toStdString();
    // 29 px of the control's 100 are not for the text, so the cut title, dots included, may
    // measure 71 at most.
    EXPECT_LT(QFontMetrics(title->SystemFont()).horizontalAdvance(title->LastDrawn), 100 - 29 + 1);
    EXPECT_EQ(pos->LastDrawn, "1:00");
    // Measured inside the control: the text starts at its left edge, wherever the control stands
    // in the panel.
    EXPECT_EQ(pos->LastDrawnAt.x(), 0);
}
