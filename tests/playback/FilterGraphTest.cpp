// The renderer's chain as a graph, the facts of an element, and the numbers of the graph view's layout.
#include <gtest/gtest.h>

#include "playback/FilterGraph.h"

namespace {

using namespace FilterGraph;

// Checks how a flat list of "Kind: detail" captions becomes a graph of connected elements, and how
// that graph is described and laid out for drawing. FromChain gives each element its pin counts,
// its class identifier and the names of the elements after it; Facts and CommandOf then work from
// one such element. Boxes turns the elements into layout boxes, and Arrange gives those their
// level, number and place. Links are held as names, not indices, so several tests depend on how
// equal or unreachable names are treated. The pixel and colour helpers are checked on their own
// with exact numbers.
const QStringList kFilm{"Source: mkv",
                        "Video decoder: h264",
                        "Audio decoder: aac",
                        "Subtitle renderer",
                        "Video filter: lavfi @vflip",
                        "Audio filter: lavfi @eq",
                        "Audio filter: scaletempo2",
                        "Video output: gpu",
                        "Audio output: pulse"};

// Finds the first element with the given name and returns a reference into the list, so the list
// must outlive the result; the tests keep the graph in a local for that reason. A missing name is
// recorded as a failure but does not stop the test.
const TGraphFilter& Named(const QList<TGraphFilter>& graph, const QString& name) {
    for (const TGraphFilter& f : graph)
        if (f.Name == name)
            return f;
    // Static, because the function returns a reference and a plain local would be gone once it
    // returns.
    static TGraphFilter none;
    ADD_FAILURE() << "no element " << name.toStdString();
    return none;
}

TEST(FilterGraph, ChainIsConnectedByKind) {
    const QList<TGraphFilter> graph = FromChain(kFilm);
    // Each caption gives one element. A wrong count ends the test here, before the lookups by
    // name.
    ASSERT_EQ(graph.size(), kFilm.size());
    struct Case {
        const char* name;
        int inputs, outputs;
        QStringList downstream;
    };
    // The subtitle renderer sits in the picture's path: it takes one input from the source and one
    // from the video decoder, and the video filter follows it. The audio filters are joined in the
    // order of the list, @eq before scaletempo2. Downstream is compared as a list, so the order of
    // the names counts too.
    const QList<Case> cases{
        {"Source: mkv", 0, 3, {"Video decoder: h264", "Audio decoder: aac", "Subtitle renderer"}},
        {"Video decoder: h264", 1, 1, {"Subtitle renderer"}},
        {"Subtitle renderer", 2, 1, {"Video filter: lavfi @vflip"}},
        {"Video filter: lavfi @vflip", 1, 1, {"Video output: gpu"}},
        {"Audio decoder: aac", 1, 1, {"Audio filter: lavfi @eq"}},
        {"Audio filter: lavfi @eq", 1, 1, {"Audio filter: scaletempo2"}},
        {"Audio filter: scaletempo2", 1, 1, {"Audio output: pulse"}},
        {"Video output: gpu", 1, 0, {}},
        {"Audio output: pulse", 1, 0, {}},
    };
    for (const Case& c : cases) {
        const TGraphFilter& f = Named(graph, c.name);
        EXPECT_EQ(f.Inputs, c.inputs) << c.name;
        EXPECT_EQ(f.Outputs, c.outputs) << c.name;
        EXPECT_EQ(f.Downstream, c.downstream) << c.name;
    }
    // The outputs and the subtitle renderer open the player's own windows; nothing else has settings.
    EXPECT_EQ(CommandOf(Named(graph, "Audio output: pulse").ClassId), 402);
    EXPECT_EQ(CommandOf(Named(graph, "Subtitle renderer").ClassId), 356);
    EXPECT_EQ(CommandOf(Named(graph, "Video output: gpu").ClassId), 300);
    EXPECT_TRUE(Named(graph, "Video output: gpu").HasProperties);
    EXPECT_FALSE(Named(graph, "Video decoder: h264").HasProperties);
    // 0 stands for an element without a window of its own, in step with HasProperties being false
    // for the same decoder.
    EXPECT_EQ(CommandOf(Named(graph, "Video decoder: h264").ClassId), 0);
}

TEST(FilterGraph, AudioOnlyAndUnknownElements) {
    const QList<TGraphFilter> graph =
        FromChain({"Source: wav", "Audio decoder: pcm_s16le", "Audio output: null", "Something else"});
    // With no video, subtitle or filter elements in the list, the source feeds the audio decoder
    // alone and the decoder goes straight to the output.
    EXPECT_EQ(Named(graph, "Source: wav").Downstream, QStringList{"Audio decoder: pcm_s16le"});
    EXPECT_EQ(Named(graph, "Audio decoder: pcm_s16le").Downstream, QStringList{"Audio output: null"});
    // A caption of no known kind stays in the graph, but with a null identifier and no pins, so
    // nothing connects to it.
    const TGraphFilter& odd = Named(graph, "Something else");
    EXPECT_TRUE(odd.ClassId.isNull());
    EXPECT_EQ(odd.Inputs + odd.Outputs, 0);
    EXPECT_TRUE(FromChain({}).isEmpty());
}

TEST(FilterGraph, FactsOfAnElement) {
    const QList<TGraphFilter> graph = FromChain(kFilm);
    const QStringList facts = Facts(Named(graph, "Audio output: pulse"), "/opt/qv/WZRenderer.so");
    // The whole list is compared, so the order of the lines and the empty one before "Properties"
    // are fixed. FileName is the last part of the path passed in, while Module is the path in
    // full.
    EXPECT_EQ(facts,
              (QStringList{"Name: Audio output: pulse", "CLSID: {2E1C61D4-205C-4EDE-986E-F896CE7CFEEB}",
                           "FriendlyName: Audio output", "Merit: 0x00800000 (Preferred)",
                           "FileName: WZRenderer.so", "Module: /opt/qv/WZRenderer.so",
                           "Manufacturer: Qorvane, over libmpv", "", "Properties: YES"}));
    EXPECT_EQ(Facts(Named(graph, "Video decoder: h264"), "m").last(), "Properties: No");
    // An element of no known kind: the null identifier and nothing more.
    const QStringList odd = Facts(FromChain({"Mystery"}).first(), "m");
    EXPECT_EQ(odd, (QStringList{"Name: Mystery", "CLSID: {00000000-0000-0000-0000-000000000000}"}));
}

TEST(FilterGraph, MeritTexts) {
    // The cases sit on both sides of each boundary. "+ 1" does not give the real distance:
    // 0x3FFFFF is far above 0x200000 and still reads "Avoid + 1", as does any value tested between
    // two named levels. Only Preferred also has a "+ 2", and from 0x800003 up the text is "Above
    // Preferred".
    const QList<QPair<quint32, const char*>> cases{{0, "Special case"},
                                                   {0x1FFFFF, "Special case"},
                                                   {0x200000, "Avoid"},
                                                   {0x3FFFFF, "Avoid + 1"},
                                                   {0x400000, "Unlikely"},
                                                   {0x400001, "Unlikely + 1"},
                                                   {0x600000, "Normal"},
                                                   {0x600001, "Normal + 1"},
                                                   {0x800000, "Preferred"},
                                                   {0x800001, "Preferred + 1"},
                                                   {0x800002, "Preferred + 2"},
                                                   {0x800003, "Above Preferred"},
                                                   {0xFFFFFFFF, "Above Preferred"}};
    for (const auto& [merit, text] : cases)
        EXPECT_EQ(MeritText(merit), text) << std::hex << merit;
}

TEST(FilterGraph, BoxSizesAndColours) {
    // Texts of 100 and 101 both give 121: with a margin of 20 they come to 120 and 121, and the
    // even width is raised to the odd one, which has an exact middle column.
    EXPECT_EQ(BoxWidth(100), 121);
    EXPECT_EQ(BoxWidth(101), 121);
    // A text 13 high would need only 33 with the same margin, so the minimum of 40 applies; 30
    // gives 50.
    EXPECT_EQ(BoxHeight(13), 40);
    EXPECT_EQ(BoxHeight(30), 50);
    // The colours passed in come back unchanged for pin counts that match no kind of element, here
    // 0/0 and 2/2.
    const QPair<quint32, quint32> keep{1, 2};
    struct Case {
        int in, out;
        QPair<quint32, quint32> colors;
    };
    for (const Case& c : {Case{0, 2, {0x008000, 0x00FF00}}, Case{1, 1, {0x808000, 0xFFFF00}},
                          Case{1, 0, {0x000080, 0x0000FF}}, Case{3, 0, {0x000080, 0x0000FF}},
                          Case{1, 3, {0x008080, 0x00FFFF}}, Case{2, 1, {0x800080, 0xFF00FF}},
                          Case{0, 0, keep}, Case{2, 2, keep}})
        EXPECT_EQ(BoxColors(c.in, c.out, keep), c.colors) << c.in << "/" << c.out;
    // Each channel climbs by the ceiling of its share: from black to 0x0A0B0C over 4 rows.
    EXPECT_EQ(GradientRow(0x000000, 0x0C0B0A, 0, 4), 0x000000u);
    EXPECT_EQ(GradientRow(0x000000, 0x0C0B0A, 1, 4), 0x030303u);  // 2.5, 2.75, 3 up
    // Going down, the ceiling rounds towards zero, so a channel falls by less than its share: 11
    // loses 2 of 2.75 and becomes 9, and 12 loses exactly 3 and becomes 9.
    EXPECT_EQ(GradientRow(0x0C0B0A, 0x000000, 1, 4), 0x090908u);  // ceil(-2.5) = -2: 10 -> 8
}

// The boxes of a graph as the view would hand them to the layout: 40 high, a width per caption.
QList<TLayoutBox> Boxes(const QList<TGraphFilter>& graph) {
    QList<TLayoutBox> boxes;
    // The values are given by position, so they must follow the field order of TLayoutBox. Every
    // box gets the same text width of 100 whatever its name, which keeps the expected places
    // independent of fonts.
    for (const TGraphFilter& f : graph)
        boxes.append({f.Name, 100, BoxWidth(100), 40, f.Inputs, f.Downstream});
    return boxes;
}

TEST(FilterGraph, LayoutPutsBoxesInRowsByDistanceFromTheSource) {
    // source -> splitter -> video decoder -> video renderer; splitter -> audio decoder -> audio renderer.
    QList<TGraphFilter> g(6);
    const char* names[6] = {"source", "splitter", "video dec", "audio dec", "video out", "audio out"};
    for (int i = 0; i < 6; ++i)
        g[i].Name = names[i];
    // Only the source keeps its input count at zero, which marks it as the start from which levels
    // are counted.
    g[0].Downstream = {"splitter"};
    g[1].Inputs = 1;
    g[1].Downstream = {"video dec", "audio dec"};
    g[2].Inputs = g[3].Inputs = g[4].Inputs = g[5].Inputs = 1;
    g[2].Downstream = {"video out"};
    g[3].Downstream = {"audio out"};
    const TLayout layout = Arrange(Boxes(g));
    const int levels[6] = {0, 1, 2, 2, 3, 3};
    // Numbers count from 1 within each row, in the order of the boxes.
    const int numbers[6] = {1, 1, 1, 2, 1, 2};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(layout.Boxes[i].Level, levels[i]) << names[i];
        EXPECT_EQ(layout.Boxes[i].Number, numbers[i]) << names[i];
        // A row takes 60: the box height of 40 and a gap of 20. Level 2 therefore starts at 10 +
        // 120 = 130.
        EXPECT_EQ(layout.Boxes[i].Place.top(), 10 + 60 * levels[i]) << names[i];
    }
    // Rows of two keep their order left to right; the leftmost box starts at 10; rows of one are
    // centred over the rows of two.
    EXPECT_LT(layout.Boxes[2].Place.left(), layout.Boxes[3].Place.left());
    int leftmost = INT_MAX;
    for (const TLayoutBox& b : layout.Boxes)
        leftmost = std::min(leftmost, b.Place.left());
    EXPECT_EQ(leftmost, 10);
    const QRect& a = layout.Boxes[2].Place;
    const QRect& b = layout.Boxes[3].Place;
    // The tolerance of 2 allows for whole-pixel rounding in the centring and in the midpoint taken
    // here.
    EXPECT_NEAR(layout.Boxes[0].Place.center().x(), (a.center().x() + b.center().x()) / 2, 2);
    EXPECT_EQ(layout.MaxY, 10 + 4 * 60);
    // Four rows make MaxY 250 and the panel 240 high. The last row runs from 190 to 230, which
    // leaves a margin of 10 below it.
    EXPECT_EQ(layout.Panel.height(), layout.MaxY - 10);
    // QRect::right() is the last column inside the rectangle, hence the + 1 before the margin of
    // 10.
    EXPECT_EQ(layout.Panel.width(), b.right() + 1 + 10);
}

// Boxes wider than the share of the row the centring gives them (long names) are laid side by side, in
// their order, never over each other; narrow boxes keep the centred places checked above.
TEST(FilterGraph, RowsOfWideBoxesNeverOverlap) {
    const struct {
        int children;
        int textWidth;
    } cases[] = {{2, 400}, {3, 250}, {3, 700}, {4, 120}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.children << " boxes of text " << c.textWidth);
        QList<TGraphFilter> g(2 + c.children);
        g[0].Name = "source";
        g[0].Downstream = {"splitter"};
        g[1].Name = "splitter";
        g[1].Inputs = 1;
        for (int i = 0; i < c.children; ++i) {
            g[2 + i].Name = QStringLiteral("output %1").arg(i);
            g[2 + i].Inputs = 1;
            g[1].Downstream << g[2 + i].Name;
        }
        QList<TLayoutBox> boxes = Boxes(g);
        // The text width and the box width must change together, since the checks below compare
        // each placed box with its text. The source and splitter keep the narrow size.
        for (int i = 2; i < boxes.size(); ++i) {
            boxes[i].TextWidth = c.textWidth;
            boxes[i].Width = BoxWidth(c.textWidth);
        }
        const TLayout layout = Arrange(boxes);
        for (int i = 2; i + 1 < layout.Boxes.size(); ++i) {
            const QRect& left = layout.Boxes[i].Place;
            const QRect& right = layout.Boxes[i + 1].Place;
            EXPECT_EQ(left.top(), right.top());
            // As right() is still inside the left box, this asks for at least 9 free columns
            // between neighbours.
            EXPECT_GE(right.left(), left.right() + 10) << i;
        }
        for (const TLayoutBox& b : layout.Boxes) {
            EXPECT_GE(b.Place.width(), b.TextWidth + 20) << b.Caption.toStdString();
            EXPECT_LE(b.Place.right() + 1 + 10, layout.Panel.width()) << b.Caption.toStdString();
            EXPECT_GE(b.Place.left(), 10) << b.Caption.toStdString();
        }
    }
}

TEST(FilterGraph, StrayBoxesEndTheFirstRowAndEqualNamesShareLevels) {
    QList<TGraphFilter> graph = FromChain({"Source: mkv", "Video decoder: h264", "Video output: gpu"});
    TGraphFilter stray;  // an output no source reaches
    stray.Name = "Video output: second";
    stray.Inputs = 1;
    graph << stray;
    const TLayout layout = Arrange(Boxes(graph));
    // 99 is the level of a box that no source reaches. It is drawn in the first row all the same,
    // to the right of the source.
    EXPECT_EQ(layout.Boxes[3].Level, 99);
    EXPECT_EQ(layout.Boxes[3].Place.top(), 10);
    EXPECT_GT(layout.Boxes[3].Place.left(), layout.Boxes[0].Place.right());

    // Two boxes with one name both take the level of whichever is reached.
    QList<TGraphFilter> twins = FromChain({"Source: a", "Audio decoder: x", "Audio output: o"});
    TGraphFilter twin;
    twin.Name = "Audio decoder: x";
    twin.Inputs = 1;
    // The source names "Audio decoder: x" once, yet that name matches both boxes, so the twin is
    // reached without a link of its own.
    twins << twin;
    const TLayout shared = Arrange(Boxes(twins));
    EXPECT_EQ(shared.Boxes[1].Level, 1);
    EXPECT_EQ(shared.Boxes[3].Level, 1);
}

TEST(FilterGraph, LayoutEndsOnLoopsAndWithoutSources) {
    // Two boxes of one name joined to each other would deepen for ever.
    QList<TGraphFilter> loop(3);
    loop[0].Name = "src";
    loop[0].Downstream = {"x"};
    loop[1].Name = loop[2].Name = "x";
    loop[1].Inputs = loop[2].Inputs = 1;
    // The name matches loop[1] itself as well as loop[2], so following it leads back to where it
    // began. The main point is that Arrange returns at all.
    loop[1].Downstream = {"x"};
    const TLayout looped = Arrange(Boxes(loop));
    EXPECT_EQ(looped.Boxes.size(), 3);
    // No source: the boxes stay stacked.
    QList<TGraphFilter> sourceless(2);
    // An input on both boxes leaves none to start from. They stay one row apart, at 10 and 70, and
    // MaxX stays 0.
    sourceless[0].Inputs = sourceless[1].Inputs = 1;
    const TLayout stacked = Arrange(Boxes(sourceless));
    EXPECT_EQ(stacked.Boxes[1].Place.topLeft(), QPoint(10, 70));
    EXPECT_EQ(stacked.MaxX, 0);
    EXPECT_TRUE(Arrange({}).Boxes.isEmpty());
}

TEST(FilterGraph, ConnectorRunsDownAcrossAndDownWithArrowheads) {
    // The line leaves pin 1 of 2 at x = 10 + 40 = 50 and ends at 200 + 50 = 250, the middle of a
    // box 101 wide. The shadow runs one pixel to the right, with its level part one pixel lower,
    // but starts and ends at the same heights.
    const TConnector c = Connector(QRect(10, 10, 121, 40), 1, 2, QRect(200, 70, 101, 40));
    // Start a third of the way along the bottom edge (121 div 3 = 40), end at the top centre.
    EXPECT_EQ(c.Line, (QList<QPoint>{{50, 50}, {50, 59}, {250, 59}, {250, 70}}));
    EXPECT_EQ(c.Shadow, (QList<QPoint>{{51, 50}, {51, 60}, {251, 60}, {251, 70}}));
    EXPECT_EQ(c.LineTip, QPoint(246, 65));
    EXPECT_EQ(c.ShadowTip, QPoint(247, 65));
    // The tip passed in is the head's top left corner; the point lies 4 right and 4 down. From the
    // line's tip at (246, 65) that gives (250, 69), just above the box that starts at 70.
    EXPECT_EQ(ArrowHead({5, 5}), (QList<QPoint>{{5, 5}, {13, 5}, {9, 9}}));
    // Nearly straight lines are made straight.
    const TConnector straight = Connector(QRect(0, 0, 101, 40), 1, 1, QRect(2, 60, 101, 40));
    // The pins are at 50 and 52, and a difference of 2 is dropped, so the line has no small step
    // in it.
    EXPECT_EQ(straight.Line.last().x(), straight.Line.first().x());
    EXPECT_EQ(PinCentres(2, 121), (QList<int>{40, 80}));
}

TEST(FilterGraph, WindowFitsTheDiagramWithinTheWorkArea) {
    const QRect work(0, 0, 1920, 1080);
    const QSize minimum(500, 300);
    // An empty diagram falls back to the minimum size. The place is centred in a work area
    // shortened by 100 at the bottom: (1920 - 500) / 2 = 710 and (980 - 300) / 2 = 340.
    EXPECT_EQ(WindowRect(work, {300, 10}, 0, 0, minimum), QRect(710, 340, 500, 300));
    // The window adds 315 to the diagram's width and 60 to its height, which includes the 300 and
    // 10 passed in.
    EXPECT_EQ(WindowRect(work, {300, 10}, 600, 400, minimum).size(), QSize(915, 460));
    // A diagram that is too large is cut to the full width and to 980 in height, so the same 100
    // at the bottom stays free.
    EXPECT_EQ(WindowRect(work, {300, 10}, 5000, 5000, minimum), QRect(0, 0, 1920, 980));
}

}  // namespace
