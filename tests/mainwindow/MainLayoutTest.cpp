// The main window's layout with the built-in skin: a hidden playlist panel shows none of its parts and
// a shown one keeps its button bar at its bottom, the control panel is as high as the skin's control bar
// with nothing below it, and the idle picture is drawn centred and fitted in the video panel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "mainwindow/MainForm.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/PlayListPanel.h"
#include "mainwindow/PlayListSplitter.h"
#include "mainwindow/VideoPanel.h"
#include "platform/ScreenSaver.h"
#include "playlist/PlayGrid.h"
#include "skin/BrandBorder.h"

using namespace qv;

namespace {

// The built-in skin's control bar and caption heights.
constexpr int kSkinControlHeight = 72;
constexpr int kSkinCaptionHeight = 27;

class MainLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        ScreenSaverService::Override(&Saver);
        Form = std::make_unique<TfrMain>([](const char*) -> void* { return nullptr; });
        Form->CreateMainWindow();
        Form->LoadSkin(QString());
        Form->setGeometry(100, 100, 640, 480);
        Form->ShowMainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    }
    void TearDown() override {
        Form.reset();
        ScreenSaverService::Override(nullptr);
    }
    void Settle() {
        QApplication::processEvents();
        QTest::qWait(20);
    }
    // Every widget inside `panel`, the panel itself among them, that is drawn.
    static QList<QWidget*> DrawnParts(QWidget* panel) {
        QList<QWidget*> parts = panel->findChildren<QWidget*>();
        parts << panel;
        QList<QWidget*> drawn;
        for (QWidget* w : parts)
            if (w->isVisible())
                drawn << w;
        return drawn;
    }

    FakeScreenSaver Saver;
    std::unique_ptr<TfrMain> Form;
};

}  // namespace

TEST_F(MainLayoutTest, PlaylistPanelPartsFollowThePanel) {
    TPlayListPanel* panel = Form->ListView().PlayListPanel();
    ASSERT_TRUE(panel);
    ASSERT_FALSE(panel->pnPlayListBottom->findChildren<QWidget*>().isEmpty()) << "the skin fills the bar";

    Form->Layout().ShowPlayList(false, true);
    Settle();
    EXPECT_TRUE(DrawnParts(panel).isEmpty());

    // Shown with an empty list the grid is hidden, yet the button bar stays at the panel's bottom.
    Form->Layout().ShowPlayList(true, true);
    Settle();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->PlayGrid->isVisible());
    const QRect bar = panel->pnPlayListBottom->geometry();
    EXPECT_TRUE(panel->pnPlayListBottom->isVisible());
    EXPECT_EQ(bar.bottom(), panel->rect().bottom());
    EXPECT_EQ(bar.width(), panel->width());
    // The panel sits right of the video panel and its splitter bar; the video keeps the rest of the row.
    const QRect video = Form->VideoPanel()->geometry();
    EXPECT_EQ(panel->geometry().left(), video.right() + 1 + TPlayListSplitter::kWidth);
    EXPECT_EQ(panel->geometry().right(), panel->parentWidget()->rect().right());

    Form->Layout().ShowPlayList(false, true);
    Settle();
    EXPECT_TRUE(DrawnParts(panel).isEmpty());
    EXPECT_EQ(Form->VideoPanel()->width(), Form->VideoPanel()->parentWidget()->width());
}

TEST_F(MainLayoutTest, PanelsTakeTheSkinsHeightsWithNothingBelowTheControls) {
    QWidget* control = Form->ControlPanel();
    QWidget* caption = Form->CaptionBar();
    Settle();
    EXPECT_EQ(control->height(), kSkinControlHeight);
    EXPECT_EQ(caption->height(), kSkinCaptionHeight);
    // The skin's bar fills the control panel, which ends where the window's content ends.
    // (The legacy button panels stay hidden while a skin is loaded.)
    int shown = 0;
    for (QWidget* skin : control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (skin->isHidden())
            continue;
        ++shown;
        EXPECT_EQ(skin->geometry(), control->rect());
    }
    EXPECT_GE(shown, 1);
    const QWidget* content = control->parentWidget();
    EXPECT_EQ(control->geometry().bottom(), content->rect().bottom());
    EXPECT_EQ(caption->height() + Form->VideoPanel()->height() + control->height(), content->height());

    // Loading the skin again keeps its heights.
    Form->LoadSkin(QString());
    Settle();
    EXPECT_EQ(control->height(), kSkinControlHeight);
    EXPECT_EQ(caption->height(), kSkinCaptionHeight);
}

TEST_F(MainLayoutTest, IdlePictureIsCentredAndFittedInTheVideoPanel) {
    for (bool playlistShown : {false, true}) {
        Form->Layout().ShowPlayList(playlistShown, true);
        Form->VideoPanel()->ShowLogo(true);
        Settle();
        const TVideoPanel* video = Form->VideoPanel();
        const QRect logo = video->IdlePictureRect();
        ASSERT_FALSE(logo.isEmpty()) << playlistShown;
        EXPECT_TRUE(video->rect().contains(logo)) << playlistShown;
        EXPECT_LE(std::abs(logo.center().x() - video->rect().center().x()), 1) << playlistShown;
        EXPECT_LE(std::abs(logo.center().y() - video->rect().center().y()), 1) << playlistShown;
        // Fitted: it meets two opposite edges of the panel.
        EXPECT_TRUE(logo.width() == video->width() || logo.height() == video->height()) << playlistShown;
    }
}

// The built-in skin's logo is painted as shapes: at four times the size of the skin's picture its play
// mark still has hard edges (a scaled picture would smear them over several pixels), and another
// skin's logo is still its own picture.
TEST_F(MainLayoutTest, TheBuiltInLogoIsDrawnSharpAtAnySize) {
    TVideoPanel* video = Form->VideoPanel();
    Form->Layout().ShowPlayList(false, true);
    video->ShowLogo(true);
    ASSERT_TRUE(video->LogoDrawn()) << "the built-in skin is on";
    for (const QSize size : {QSize(480, 200), QSize(3840, 960)}) {
        video->setFixedSize(size);
        Settle();
        const QRect logo = video->IdlePictureRect();
        ASSERT_FALSE(logo.isEmpty());
        const QImage shot = video->grab().toImage();
        // A row through the mark's middle (the mark spans 5..25 of the logo's 30 units).
        const int y = logo.top() + logo.height() / 2;
        const QColor mark(0x3D, 0x9B, 0xFF), background = shot.pixelColor(0, 0);
        int markPixels = 0, blended = 0;
        // The mark lies in the logo's first quarter; its four edges (into the mark, into the play sign and
        // out of both) take a pixel or two each when drawn at the size shown.
        for (int x = logo.left(); x < logo.left() + logo.width() / 4; ++x) {
            const QColor c = shot.pixelColor(x, y);
            markPixels += c == mark ? 1 : 0;
            blended += c != mark && c != background && c != QColor(Qt::white) ? 1 : 0;
        }
        EXPECT_GT(markPixels, logo.height() / 6) << size.width();
        EXPECT_LE(blended, 8) << size.width() << ": the mark's edge is smeared";
    }
    video->SetSkinLogo(QImage(40, 10, QImage::Format_RGB32), false);
    video->ShowLogo(true);
    EXPECT_FALSE(video->LogoDrawn());
}

TEST(LogoRect, FitsTheAspectAndCentres) {
    struct Case {
        QSize panel, picture;
        bool resize;
        QRect expected;
    } cases[] = {
        {{400, 300}, {120, 30}, true, {0, 100, 400, 100}},       // wide picture: full width
        {{400, 300}, {30, 120}, true, {162, 0, 75, 300}},        // tall picture: full height
        {{400, 300}, {120, 30}, false, {140, 135, 120, 30}},     // unscaled, centred
        {{100, 50}, {400, 300}, false, {-150, -125, 400, 300}},  // unscaled and larger: centred
        {{0, 300}, {120, 30}, true, {-60, 135, 120, 30}},        // no panel: unscaled
        {{400, 300}, {0, 30}, true, {200, 135, 0, 30}},          // no picture: empty
    };
    for (const Case& c : cases)
        EXPECT_EQ(LogoRect(c.panel, c.picture, c.resize), c.expected)
            << c.panel.width() << "x" << c.panel.height() << " " << c.picture.width() << "x"
            << c.picture.height() << " " << c.resize;
}
