// Full screen on a 1920 x 1080 monitor: which pointer places bring the control panel and the caption,
// and what showing or hiding them by hover leaves on the screen.
#include <gtest/gtest.h>

#include "mainwindow/HoverPanels.h"

using namespace qv;

namespace {

THoverInput FullScreenAt(QPoint p) {
    THoverInput in;
    in.P = p;
    in.Monitor = QRect(0, 0, 1920, 1080);
    in.Window = in.Monitor;
    in.CaptionHeight = 20;
    in.ControlHeight = 60;
    return in;
}

TEST(HoverPanelsTest, BandsBringThePanelsAndLeavingTakesThemAway) {
    const THoverCall none{}, bottom{true, true, false}, top{true, true, true}, away{true, false, false};
    struct Step {
        QPoint P;
        THoverCall Call;
    };
    struct Case {
        const char* Name;
        void (*Arrange)(THoverInput&);
        std::vector<Step> Steps;
    } cases[] = {
        {"defaults: both bands",
         [](THoverInput&) {},
         {{{960, 500}, none},
          {{960, 1020}, bottom},  // the top of the bottom band, as high as the control panel
          {{960, 1079}, none},    // still in it: no second call
          {{960, 1019}, away},
          {{960, 0}, top},
          {{960, 20}, none},  // the caption band's last line
          {{960, 21}, away}}},
        {"no hover at all",
         [](THoverInput& in) { in.HoverCPanel = false; },
         {{{960, 1050}, none}, {{960, 5}, none}}},
        {"caption never in full screen: the top band is no band",
         [](THoverInput& in) { in.NeverCaption = true; },
         {{{960, 5}, none}, {{960, 1050}, bottom}}},
        {"shown by the user: the band leaves it alone",
         [](THoverInput& in) { in.ShownManually = true; },
         {{{960, 1050}, none}, {{960, 500}, none}}},
        {"off the monitor sideways",
         [](THoverInput& in) { in.Monitor = QRect(0, 0, 1000, 1080); },
         {{{1500, 1050}, none}, {{999, 1050}, bottom}}},
        {"playlist at the side: over it the list keeps the pointer",
         [](THoverInput& in) {
             in.PlayListVisible = true;
             in.PlayListWidth = 300;
             in.PlayListBottomWidth = 300;
             in.PlayListHeight = 1000;
         },
         {{{1800, 5}, none}, {{960, 500}, away}, {{960, 1050}, bottom}, {{1800, 500}, away}}},
    };
    for (const Case& c : cases) {
        bool inZone = false;
        for (const Step& s : c.Steps) {
            THoverInput in = FullScreenAt(s.P);
            c.Arrange(in);
            EXPECT_EQ(HoverCheck(in, inZone), s.Call) << c.Name << " at " << s.P.x() << "," << s.P.y();
        }
    }
}

TEST(HoverPanelsTest, CaptionOnItsOwnWhenItDoesNotComeWithThePanel) {
    bool inZone = false;
    THoverInput in = FullScreenAt({960, 5});
    in.HoverCCaption = false;
    EXPECT_EQ(HoverCheck(in, inZone), (THoverCall{true, false, true})) << "the top brings the caption alone";
    in.P = {960, 500};
    EXPECT_EQ(HoverCheck(in, inZone), (THoverCall{true, false, false}));
    in.P = {960, 1050};
    EXPECT_EQ(HoverCheck(in, inZone), (THoverCall{true, true, false})) << "the bottom still brings the panel";
    // A caption shown with the panel goes when the pointer is nowhere near.
    in = FullScreenAt({960, 500});
    in.CaptionVisible = true;
    inZone = false;
    EXPECT_EQ(HoverCheck(in, inZone), (THoverCall{true, false, false}));
}

TEST(HoverPanelsTest, ShowingByHover) {
    const THoverInput hidden = FullScreenAt({960, 1050});
    // The panel comes, the caption with it (it comes with the panel by default).
    THoverPanels r = HoverPanelsState(true, false, false, false, hidden, false, false, false);
    EXPECT_TRUE(r.Act);
    EXPECT_TRUE(r.ControlVisible);
    EXPECT_TRUE(r.CaptionVisible);
    EXPECT_TRUE(r.HoverCPanel);
    EXPECT_FALSE(r.HoverCCaption);
    // Already as wished: nothing.
    EXPECT_FALSE(HoverPanelsState(false, false, false, false, hidden, false, false, false).Act);
    // A horizontal regulator strip at the edge, or panels kept hidden: never by hover.
    EXPECT_FALSE(HoverPanelsState(true, true, true, false, hidden, false, false, false).Act);
    THoverInput own = hidden;
    own.HoverCCaption = false;
    r = HoverPanelsState(true, true, false, true, own, false, false, false);
    EXPECT_FALSE(r.ControlVisible);
    EXPECT_TRUE(r.CaptionVisible);
    // The caption follows the pointer when it does not come with the panel; never when it never shows.
    EXPECT_FALSE(HoverPanelsState(true, false, false, false, own, false, false, false).CaptionVisible);
    own.NeverCaption = true;
    EXPECT_FALSE(HoverPanelsState(true, true, false, false, own, false, false, false).CaptionVisible);
    // An audio skin keeps the hover flags as they were.
    r = HoverPanelsState(true, true, false, false, hidden, true, false, true);
    EXPECT_FALSE(r.HoverCPanel);
    EXPECT_TRUE(r.HoverCCaption);
}

}  // namespace

// ---- The playlist at the right edge ----

namespace {

struct EdgeStep {
    QPoint P;
    TPlayListEdgeCall Call;
};

// Walks the pointer through `steps`, the list showing and hiding as the calls say.
void WalkEdge(const char* name, TPlayListEdgeInput in, TPlayListEdgeState s,
              const std::vector<EdgeStep>& steps) {
    for (const EdgeStep& step : steps) {
        in.P = step.P;
        const TPlayListEdgeCall call = PlayListEdgeCheck(in, s);
        EXPECT_EQ(call, step.Call) << name << " at " << step.P.x() << "," << step.P.y();
        if (call != peNone)
            in.PlayListVisible = call == peShow;
    }
}

TPlayListEdgeInput EdgeInput() {
    TPlayListEdgeInput in;
    in.Monitor = QRect(0, 0, 1920, 1080);
    in.Enabled = true;
    in.PlayListWidth = 300;
    in.PlayListBottomWidth = 280;
    in.MinWidth = 160;
    return in;
}

}  // namespace

TEST(PlayListEdgeTest, TheRightEdgeBringsTheListAndLeavingItTakesItAway) {
    const TPlayListEdgeState fresh;
    WalkEdge("hidden list: the zone is as deep as the narrowest list", EdgeInput(), fresh,
             {{{960, 500}, peNone},
              {{1759, 500}, peNone},
              {{1760, 500}, peShow},
              {{1900, 500}, peNone},    // still in it
              {{1650, 500}, peNone},    // over the shown list (300 px and a margin)
              {{1609, 500}, peHide},    // off the list's margin
              {{1700, 500}, peNone}});  // over where the list was: hidden lists answer only at the edge
    WalkEdge("another monitor to the right is not this one's edge", EdgeInput(), fresh,
             {{{1920, 500}, peNone}, {{2500, 500}, peNone}, {{1919, 1079}, peShow}, {{1919, 1080}, peHide}});
    TPlayListEdgeInput off = EdgeInput();
    off.Enabled = false;
    WalkEdge("switched off (or the regulator takes the edges)", off, fresh,
             {{{1900, 500}, peNone}, {{500, 500}, peNone}});
    TPlayListEdgeInput wide = EdgeInput();
    wide.PlayListBottomWidth = 400;
    WalkEdge("the wider of the list and its bottom bar keeps the pointer", wide, fresh,
             {{{1900, 500}, peShow}, {{1515, 500}, peNone}, {{1509, 500}, peHide}});
}

TEST(PlayListEdgeTest, ListsShownByTheUserAndBeforeFullScreen) {
    TPlayListEdgeState byCmd;
    byCmd.ShownByCmd = true;
    TPlayListEdgeInput shown = EdgeInput();
    shown.PlayListVisible = true;
    WalkEdge("shown by command in full screen: the edge leaves it alone", shown, byCmd,
             {{{500, 500}, peNone}, {{1900, 500}, peNone}, {{500, 500}, peNone}});

    TPlayListEdgeState before;
    before.ShownByCmd = true;
    before.VisibleBeforeFull = true;
    WalkEdge("shown by command before full screen: the edge takes it over", shown, before,
             {{{500, 500}, peHide}, {{1900, 500}, peShow}, {{500, 500}, peHide}});
    TPlayListEdgeState s = before;
    shown.P = {500, 500};
    PlayListEdgeCheck(shown, s);
    EXPECT_FALSE(s.ShownByCmd) << "a later command starts the bookkeeping afresh";

    TPlayListEdgeInput keep = shown;
    keep.KeepPanels = true;
    WalkEdge("full screen keeping the panels keeps the list until the pointer has been to the edge", keep,
             before,
             {{{500, 500}, peNone}, {{600, 400}, peNone}, {{1900, 500}, peNone}, {{500, 500}, peHide}});
}
