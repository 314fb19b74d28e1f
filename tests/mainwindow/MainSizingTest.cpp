// The window's sizes on their own, against a small fake of the window and the roles they use: the limits
// with the panels shown, a border drag and the resize that follows it, the aspect kept while a film plays,
// the zoom step, the placement for opened files, the fit to the picture and its limits, an audio file's
// own size, and the black bars looked for and followed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <functional>

#include "core/SettingsSnapshot.h"
#include "kit/QuietPlayback.h"
#include "mainwindow/MainSizing.h"
#include "skin/SkinState.h"

using namespace qv;

namespace {

// The window: real widgets for the sizes, a screen of 1280 x 800, and what was asked of the layout and
// the renderer.
struct SizingFakeWindow : TSizingWindow {
    QWidget window;
    QWidget* caption = new QWidget(&window);
    QWidget* control = new QWidget(&window);
    QWidget* video = new QWidget(&window);
    QWidget* bottom = new QWidget(&window);
    QList<TMonitor> monitors{{QRect(0, 0, 1280, 800), QRect(0, 0, 1280, 770), true}};
    bool playListVisible = false;
    int playListWidth = 0;
    bool hasVideo = false;
    int generation = 1;
    mutable int generationReads = 0;
    bool reloadPending = false;
    bool fullScreen = false;
    bool placingForOpen = false;
    TVideoFormat format{};
    QList<QRect> bars;  // what each look for the bars finds in turn; the last one stays
    int barsLooked = 0;
    QRect crop;
    int shareFollowed = 0, leftFullScreen = 0, stayOnTopApplied = 0, raised = 0;
    int zoom = 0;  // the zoom the renderer was given; 0 while none was
    QPoint pan;
    QRect videoRect;

    SizingFakeWindow() {
        caption->setMinimumHeight(21);
        control->setMinimumHeight(99);
        for (QWidget* w : {caption, control, video})
            w->show();
        bottom->hide();
    }

    QWidget& Widget() override { return window; }
    QList<TMonitor> Monitors() const override { return monitors; }
    QWidget* CaptionBar() const override { return caption; }
    QWidget* ControlPanel() const override { return control; }
    QWidget* VideoPanel() const override { return video; }
    QWidget* PlayListBottom() const override { return bottom; }
    bool PlayListVisible() const override { return playListVisible; }
    int PlayListWidth() const override { return playListWidth; }
    bool HasVideo() const override { return hasVideo; }
    int MediaGeneration() const override {
        ++generationReads;
        return generation;
    }
    bool LookReloadPending() const override { return reloadPending; }
    int AudioListWidth() const override { return 0; }
    bool FullScreen() const override { return fullScreen; }
    bool PlacingForOpen() const override { return placingForOpen; }
    bool PlayListFillsWindow() const override { return false; }
    void SetStoredPlayListWidth(int) override {}
    void FollowPlayListShare() override { ++shareFollowed; }
    void LeaveFullScreen() override {
        ++leftFullScreen;
        fullScreen = false;
    }
    void ApplyStayOnTop() override { ++stayOnTopApplied; }
    bool HasPlayer() const override { return true; }
    TVideoFormat VideoImageInfo() const override { return format; }
    QSize RendererImageSize() const override { return QSize(format.width, format.height); }
    QRect DetectBlackBars() override {
        ++barsLooked;
        return bars.isEmpty() ? QRect() : bars.size() > 1 ? bars.takeFirst() : bars.first();
    }
    void SetPictureCrop(const QRect& picture) override { crop = picture; }
    void SetRendererZoom(int percent, const QPoint& panPerMille) override {
        zoom = percent;
        pan = panPerMille;
    }
    QString Lang(const QString& key) const override { return key; }
    void Command(int) override {}
    void SetVideoRect(const QRect& rect) override { videoRect = rect; }
    void BringToolWindowsToFront() override { ++raised; }

    void LoadFilm(int width, int height) {
        hasVideo = true;
        format.width = width;
        format.height = height;
    }
};

// The settings, what plays, the on-screen messages and the playlist's repaints.
struct SizingFakeRoles : TSettingsRole, TWindowRole, TListViewRole, QuietPlayback {
    TSettingsSnapshot st;
    TPlayerState state = psStopped;
    QStringList infos;
    int repaints = 0;

    TSettingsSnapshot& Snapshot() override { return st; }
    QString StartupError() const override { return {}; }
    void Info(const QString& text) override { infos << text; }
    void PlRepaint() override { ++repaints; }
    TPlayerState GetPlayerState() const override { return state; }
};

struct SizingRig {
    SizingFakeWindow window;
    SizingFakeRoles roles;
    TMainSizing sizing{window, {roles, roles, roles, roles}};

    SizingRig() {
        roles.st.stMinAudioList = false;  // the skin worn elsewhere in the program plays no part
        window.window.setGeometry(100, 100, 640, 600);
        window.video->resize(640, 480);
    }
    QWidget& W() { return window.window; }
};

}  // namespace

// The skin's least size and the panels give the least size at once, the screen the largest; a border
// drag stops at the least size, and only the resize that follows a drag (or a maximise) is the user's.
TEST(MainSizing, ABorderDragIsHeldToTheLimitsAndItsResizeIsTheUsers) {
    SizingRig rig;
    rig.sizing.SetSkinMinimum(300, 200);
    EXPECT_EQ(rig.W().minimumSize(), QSize(300, 220));
    EXPECT_EQ(rig.W().maximumSize(), QSize(1280, 800)) << "one monitor: never larger";

    const QRect dragged = rig.sizing.OnSizing(WMSZ_LEFT, QRect(500, 100, 100, 300));
    EXPECT_EQ(dragged.width(), 300);
    EXPECT_EQ(dragged.right(), 599) << "the edge not dragged stays";
    rig.sizing.Resized();
    rig.sizing.Resized();
    EXPECT_EQ(rig.window.shareFollowed, 1) << "the drag's own resize only";

    rig.sizing.MaximizeChanged();
    EXPECT_EQ(rig.window.shareFollowed, 1) << "once the state change has settled";
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.window.shareFollowed == 2; }));
    rig.sizing.Resized();
    EXPECT_EQ(rig.window.shareFollowed, 3);
}

TEST(MainSizing, TheLimitsFollowFullScreenTheMonitorsAndALooksReload) {
    struct Case {
        const char* name;
        std::function<void(SizingRig&)> set;
        QSize minimum, maximum;
    };
    const QSize none(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const Case cases[] = {
        {"the panels shown", [](SizingRig&) {}, QSize(300, 220), QSize(1280, 800)},
        {"full screen", [](SizingRig& r) { r.window.fullScreen = true; }, QSize(0, 0), none},
        {"a second monitor for full screen",
         [](SizingRig& r) {
             r.window.monitors << TMonitor{QRect(1280, 0, 1024, 768), QRect(1280, 0, 1024, 768), false};
             r.roles.st.stMonForFullScr = 1;
         },
         QSize(300, 220), none},
        {"the caption and the control panel hidden",
         [](SizingRig& r) {
             r.window.caption->hide();
             r.window.control->hide();
         },
         QSize(220, 220), QSize(1280, 800)},
        {"a look's skin still to load", [](SizingRig& r) { r.window.reloadPending = true; }, QSize(0, 0),
         none},
    };
    for (const Case& c : cases) {
        SizingRig rig;
        c.set(rig);
        rig.sizing.SetSkinMinimum(300, 200);
        EXPECT_EQ(rig.W().minimumSize(), c.minimum) << c.name;
        EXPECT_EQ(rig.W().maximumSize(), c.maximum) << c.name;
    }
}

// "FrontEnd.AspectRatioVF": a playing or paused film's window keeps the picture's aspect in its video
// panel: a drag across fixes the height, a drag up or down the width. Nothing else is held to it.
TEST(MainSizing, APlayingFilmKeepsItsAspectAlongTheDrag) {
    struct Case {
        const char* name;
        TPlayerState state;
        int edge;
        std::function<void(SizingRig&)> set;
        QSize size;
    };
    const auto nothing = [](SizingRig&) {};
    const int panels = 21 + 99 + 8;
    const Case cases[] = {
        {"playing, drag across", psPlaying, WMSZ_RIGHT, nothing, QSize(640, 360 + panels)},
        {"paused, drag down", psPaused, WMSZ_BOTTOM, nothing, QSize(853 + 8, 600)},
        {"stopped", psStopped, WMSZ_RIGHT, nothing, QSize(640, 600)},
        {"in full screen", psPlaying, WMSZ_RIGHT, [](SizingRig& r) { r.window.fullScreen = true; },
         QSize(640, 600)},
        {"the playlist shown", psPlaying, WMSZ_RIGHT, [](SizingRig& r) { r.window.playListVisible = true; },
         QSize(640, 600)},
        {"the option off", psPlaying, WMSZ_RIGHT, [](SizingRig& r) { r.roles.st.stARVF = false; },
         QSize(640, 600)},
    };
    for (const Case& c : cases) {
        SizingRig rig;
        rig.roles.st.stARVF = true;
        rig.window.LoadFilm(1280, 720);
        rig.roles.state = c.state;
        c.set(rig);
        rig.sizing.OnSizing(c.edge, rig.W().geometry());
        rig.sizing.Resized();
        EXPECT_EQ(rig.W().size(), c.size) << c.name;
    }
}

// A zoom step reaches the renderer and is shown; with the right button and "Nastr.NotMoveBorder" the
// point under the cursor stays, so the picture pans towards it. Nothing zooms while no film plays.
TEST(MainSizing, AZoomStepReachesTheRendererAndKeepsThePointWhenAsked) {
    SizingRig rig;
    rig.roles.st.stWheelDeltaZoom = 10;
    rig.window.LoadFilm(1280, 720);
    rig.sizing.StepZoom(1, QPoint(), false);
    EXPECT_EQ(rig.window.zoom, 0) << "stopped";
    EXPECT_EQ(rig.sizing.Zoom(), 100);

    rig.roles.state = psPlaying;
    rig.sizing.StepZoom(1, QPoint(320, 240), false);
    EXPECT_EQ(rig.sizing.Zoom(), 110);
    EXPECT_EQ(rig.window.zoom, 110);
    EXPECT_EQ(rig.window.pan, QPoint());
    EXPECT_EQ(rig.roles.infos, QStringList{"Misc.Zoom: 110%"});

    rig.roles.st.stNotMoveBorder = true;
    rig.sizing.StepZoom(1, QPoint(1, 1), true);
    EXPECT_EQ(rig.window.zoom, 120);
    EXPECT_GT(rig.window.pan.x(), 0) << "the left edge kept: the picture moves right";
    EXPECT_GT(rig.window.pan.y(), 0);
    rig.sizing.StepZoom(-1, QPoint(639, 479), true);
    EXPECT_EQ(rig.window.zoom, 110);
    EXPECT_LT(rig.window.pan.x(), 0) << "the right edge kept: the picture moves left";
    EXPECT_LT(rig.window.pan.y(), 0);
}

// With the expert placement an opened file puts the window where its own mode says, for the first file
// only when asked; outside an open the window is centred as usual.
TEST(MainSizing, TheExpertPlacementPlacesTheWindowForTheFirstOpenedFile) {
    SizingRig rig;
    rig.W().setGeometry(10, 10, 400, 300);
    rig.roles.st.stOnOpen_CenterExpert = true;
    rig.roles.st.stPosOpenFileOnly = 2;  // the work area's top left
    rig.window.placingForOpen = true;
    rig.sizing.CenterForm();
    EXPECT_EQ(rig.W().pos(), QPoint(0, 0));
    rig.W().move(50, 50);  // the user's place
    rig.sizing.CenterForm();
    EXPECT_EQ(rig.W().pos(), QPoint(50, 50)) << "later files leave it";

    rig.roles.st.stOnlyOneOpenFile = false;
    rig.sizing.CenterForm();
    EXPECT_EQ(rig.W().pos(), QPoint(0, 0)) << "every file places it";

    rig.window.placingForOpen = false;
    rig.sizing.CenterForm();
    EXPECT_EQ(rig.W().pos(), QPoint(440, 235)) << "centred in the work area";
}

// The window fitted to a film: "OnOpen.MaxWidthResize" holds unless the expert placement sizes the window
// outside an open; full screen ends first, and the tool windows come up after.
TEST(MainSizing, TheFitToAFilmKeepsTheOpensLimitsOutsideTheExpertPlacement) {
    struct Case {
        const char* name;
        bool expert, placing, limited;
    };
    const Case cases[] = {
        {"the usual placement", false, false, true},
        {"the expert placement of an open", true, true, true},
        {"the expert placement otherwise", true, false, false},
    };
    const QSize panels(0, 600 - 480);  // the window around its video panel
    for (const Case& c : cases) {
        SizingRig rig;
        rig.roles.loaded = "/films/a.mkv";
        rig.window.LoadFilm(800, 400);
        rig.roles.st.stMaxWidthResize = 500;
        rig.roles.st.stOnOpen_CenterExpert = c.expert;
        rig.window.placingForOpen = c.placing;
        rig.window.fullScreen = true;
        rig.sizing.ResizeScaled(-1, false);
        EXPECT_EQ(rig.window.leftFullScreen, 1) << c.name;
        EXPECT_EQ(rig.W().size(), (c.limited ? QSize(500, 250) : QSize(800, 400)) + panels) << c.name;
        EXPECT_EQ(rig.window.raised, 1) << c.name;
        EXPECT_TRUE(rig.roles.infos.isEmpty()) << c.name;
    }

    SizingRig rig;
    rig.roles.loaded = "/films/a.mkv";
    rig.window.LoadFilm(800, 400);
    rig.sizing.ResizeScaled(50, true);
    EXPECT_EQ(rig.W().size(), QSize(400, 200) + panels);
    EXPECT_EQ(rig.roles.infos, QStringList{"Video.Zoom 50%"});
    rig.window.hasVideo = false;
    rig.sizing.ResizeScaled(100, true);
    EXPECT_EQ(rig.W().size(), QSize(400, 200) + panels) << "no picture: the window stays";
}

// An audio file's window takes the look's own size, less the panels hidden; where the video shows
// follows, staying on top is applied again and the playlist repainted. A film's window is left alone.
TEST(MainSizing, AnAudioFileTakesTheLooksOwnSize) {
    const int mode = SkinState::Get().curVisualMode;
    SkinState::Get().curVisualMode = 0;
    SizingRig rig;
    rig.roles.loaded = "/music/a.mp3";
    rig.sizing.ResizeCenter();
    EXPECT_EQ(rig.W().size(), QSize(580, 450));
    EXPECT_EQ(rig.window.videoRect, rig.W().geometry().adjusted(0, 21, 0, -99));
    EXPECT_EQ(rig.window.stayOnTopApplied, 1);
    EXPECT_EQ(rig.roles.repaints, 1);

    rig.window.control->hide();
    rig.sizing.ResizeCenter();
    EXPECT_EQ(rig.W().size(), QSize(580, 450 - 99));

    rig.window.LoadFilm(1280, 720);
    rig.W().resize(700, 500);
    rig.sizing.ResizeCenter();
    EXPECT_EQ(rig.W().size(), QSize(700, 500));
    EXPECT_EQ(rig.roles.repaints, 2);
    SkinState::Get().curVisualMode = mode;
}

// While no frame was seen the bars are looked for again, for the media loaded then only; once found the
// picture is cut to them and the window fitted to what is left.
TEST(MainSizing, BlackBarsAreLookedForAgainForTheSameMediaOnly) {
    SizingRig rig;
    rig.roles.loaded = "/films/a.mkv";
    rig.window.LoadFilm(640, 480);
    const QRect picture(0, 60, 640, 360);
    rig.window.bars = {QRect(), QRect(), picture};
    rig.sizing.DelBlackBorder();
    EXPECT_TRUE(rig.sizing.PictureCrop().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.sizing.PictureCrop() == picture; }));
    EXPECT_EQ(rig.window.barsLooked, 3);
    EXPECT_EQ(rig.window.crop, picture);
    EXPECT_EQ(rig.W().size(), QSize(640, 600 - 120)) << "the panel keeps its width, the bars' height goes";

    SizingRig next;
    next.roles.loaded = "/films/b.mkv";
    next.window.LoadFilm(640, 480);
    next.window.bars = {QRect(), picture};
    next.sizing.DelBlackBorder();
    const int read = next.window.generationReads;
    ++next.window.generation;  // another media loaded meanwhile
    ASSERT_TRUE(QTest::qWaitFor([&] { return next.window.generationReads > read; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(next.window.barsLooked, 1);
    EXPECT_TRUE(next.sizing.PictureCrop().isEmpty());
    EXPECT_EQ(next.W().size(), QSize(640, 600));
}

// A picture that was cut widens with bars that show more of it; narrower or other bars leave it, and a
// new media (whose frame shows whole) is not followed.
TEST(MainSizing, ACutPictureWidensWithBarsThatShowMore) {
    const QRect first(0, 60, 640, 360);
    struct Case {
        const char* name;
        QRect found, crop;
    };
    const Case cases[] = {
        {"more picture", QRect(0, 40, 640, 400), QRect(0, 40, 640, 400)},
        {"less picture", QRect(0, 80, 640, 320), first},
        {"another part", QRect(10, 40, 600, 400), first},
        {"no frame", QRect(), first},
    };
    for (const Case& c : cases) {
        SizingRig rig;
        rig.roles.loaded = "/films/a.mkv";
        rig.window.LoadFilm(640, 480);
        rig.window.bars = {first, c.found};
        rig.sizing.DelBlackBorder();
        rig.sizing.FollowBlackBars();
        EXPECT_EQ(rig.sizing.PictureCrop(), c.crop) << c.name;
        EXPECT_EQ(rig.window.crop, c.crop) << c.name;
    }

    SizingRig rig;
    rig.roles.loaded = "/films/a.mkv";
    rig.window.LoadFilm(640, 480);
    rig.window.bars = {first, QRect(0, 40, 640, 400)};
    rig.sizing.DelBlackBorder();
    rig.sizing.ForgetPictureCrop();
    rig.sizing.FollowBlackBars();
    EXPECT_EQ(rig.window.barsLooked, 1) << "a whole frame is not followed";
    EXPECT_TRUE(rig.sizing.PictureCrop().isEmpty());
}
