// The context menu on its own, against a recording menu host and small fakes of the roles: where a right
// click opens the menu, that a release opens it once and after the control had the click, which menu the
// folder view gets, and the latched toggles the menus tick.
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <functional>

#include "core/CmdCodes.h"
#include "core/FakeCoreHost.h"
#include "foundation/OtherGlobalVars.h"
#include "mainwindow/MainPopup.h"
#include "menus/FakeMenuHost.h"
#include "menus/FullPopupMenu.h"
#include "skin/OptiSeeker.h"
#include "skin/SkinState.h"

using namespace qv;

namespace {

// The window's parts and the menu's host; each target the menu was asked for is kept.
class PopupFakeWindow : public FakeMenuHost, public TPopupWindow {
public:
    PopupFakeWindow() {
        for (QWidget* area : {video, playList, folder})
            area->resize(100, 100);
    }
    QWidget window;
    QWidget* video = new QWidget(&window);
    QWidget* playList = new QWidget(&window);
    QWidget* bottom = new QWidget(playList);
    QWidget* grid = new QWidget(playList);
    QWidget* folder = new QWidget(&window);
    bool folderShown = false;
    bool bookmarks = false;
    QList<QWidget*> targets;

    TPopupTarget Target(QWidget* underCursor) override {
        targets << underCursor;
        return FakeMenuHost::Target(underCursor);
    }
    QWidget& Widget() override { return window; }
    TMenuRoles MenuRoles() override { return Roles(); }
    QWidget* VideoArea() const override { return video; }
    QWidget* PlayListArea() const override { return playList; }
    QWidget* PlayListBottom() const override { return bottom; }
    QWidget* FolderViewArea() const override { return folderShown ? folder : nullptr; }
    bool BookmarksShown() const override { return bookmarks; }
};

// The roles, with the mute and the recording switch of their own; the settings are the menu host's.
struct PopupFakeRoles : FakeCoreHost {
    TSettingsSnapshot* st = nullptr;
    bool mute = false, recording = false;

    TSettingsSnapshot& Snapshot() override { return *st; }
    bool MuteDown() const override { return mute; }
    bool RadioRecordDown() const override { return recording; }
};

class MainPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        SkinState::Get().Reset();
        auto made = std::make_unique<PopupFakeWindow>();
        window = made.get();
        roles.st = &window->st;
        popup = std::make_unique<TMainPopup>(std::move(made),
                                             TMainPopup::TRoles{roles, roles, roles, roles, roles});
    }
    void TearDown() override {
        popup->FullMenu()->CloseMenu();
        popup.reset();
        SkinState::Get().Reset();
        DisableMouseHide = false;
    }
    // A right release on the widget as the window's event filter sees it.
    bool Release(QWidget* widget, quint64 time, Qt::MouseButtons held = Qt::NoButton) {
        QMouseEvent e(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(50, 50), Qt::RightButton, held,
                      Qt::NoModifier);
        e.setTimestamp(time);
        return popup->RightClick(widget, &e);
    }
    // The targets the menu was asked for once the posted opens ran.
    QList<QWidget*> Opened() {
        QCoreApplication::processEvents();
        return std::exchange(window->targets, {});
    }

    PopupFakeRoles roles;
    PopupFakeWindow* window = nullptr;
    std::unique_ptr<TMainPopup> popup;
};

}  // namespace

TEST_F(MainPopupTest, WhereARightClickOpensTheMenu) {
    TOptiSeeker seeker(&window->window);
    TSettingsSnapshot& st = window->st;
    struct Case {
        const char* name;
        QWidget* widget;
        int mouseRight;
        bool listHidesOnRightClick;
        bool opens;
    };
    const Case cases[] = {
        {"the seek bar has its own menu", &seeker, 1, false, false},
        {"the video when the right button is the menu", window->video, 1, false, true},
        {"the video when the right button does something else", window->video, 2, false, false},
        {"the playlist", window->grid, 1, false, true},
        {"the playlist that hides on a right click", window->grid, 1, true, false},
        {"the playlist's bottom bar keeps the menu", window->bottom, 1, true, true},
        {"the rest of the window", &window->window, 2, true, true},
    };
    for (const Case& c : cases) {
        st.stMouseRight = c.mouseRight;
        st.stPlayListShowOnMouseRClick = c.listHidesOnRightClick;
        EXPECT_EQ(popup->RightClickOpensMenu(c.widget), c.opens) << c.name;
    }
}

// The menu opens after the release was handled, over the widget clicked; the parents that see the same
// release again open nothing more, nor does a release with the left button held or one in another window.
TEST_F(MainPopupTest, AReleaseOpensTheMenuOnceAfterTheControlHadIt) {
    EXPECT_FALSE(Release(window->grid, 100));
    EXPECT_TRUE(window->targets.isEmpty());
    EXPECT_EQ(Opened(), QList<QWidget*>{window->grid});
    EXPECT_TRUE(popup->FullMenu()->IsOpen());

    EXPECT_FALSE(Release(window->playList, 100));
    EXPECT_FALSE(Release(&window->window, 100));
    EXPECT_FALSE(Release(window->grid, 101, Qt::LeftButton));
    QWidget other;
    EXPECT_FALSE(Release(&other, 102));
    EXPECT_TRUE(Opened().isEmpty());

    window->st.stMouseRight = 1;
    EXPECT_FALSE(Release(window->video, 103));
    EXPECT_EQ(Opened(), QList<QWidget*>{window->video});
}

// A press's context-menu event is taken away without a menu (the release opens it); the keyboard's menu
// key is taken and opens it.
TEST_F(MainPopupTest, TheMenuKeyOpensTheMenuAndAPressesContextEventIsTakenAway) {
    QContextMenuEvent press(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(50, 50));
    EXPECT_TRUE(popup->RightClick(window->grid, &press));
    EXPECT_TRUE(Opened().isEmpty());

    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(5, 5), QPoint(50, 50));
    EXPECT_TRUE(popup->RightClick(window->grid, &key));
    EXPECT_EQ(Opened(), QList<QWidget*>{window->grid});
}

// The folder view, while it takes the playlist's place, gets its own menu, which asks for no widget's
// target.
TEST_F(MainPopupTest, TheFolderViewGetsItsOwnMenu) {
    QWidget* inFolder = new QWidget(window->folder);
    popup->OnFullPopup(QPoint(50, 50), inFolder);
    EXPECT_EQ(Opened(), QList<QWidget*>{inFolder});
    window->folderShown = true;
    popup->OnFullPopup(QPoint(50, 50), inFolder);
    EXPECT_EQ(Opened(), QList<QWidget*>{nullptr});
}

TEST_F(MainPopupTest, TheLatchedTogglesFollowTheirOwners) {
    struct Case {
        int code;
        std::function<void(bool)> set;
    };
    const Case cases[] = {
        {QVC_WINDOW_FULLSCREEN, [&](bool on) { roles.fullScreen = on; }},
        {QVC_WINDOW_STAY_ON_TOP, [&](bool on) { roles.onTop = on; }},
        {QVC_WINDOW_PLAYLIST, [&](bool on) { window->PlayListShown = on; }},
        {QVC_SOUND_MUTE, [&](bool on) { roles.mute = on; }},
        {QVC_PLAYLIST_REPEAT, [&](bool on) { roles.repeat = on; }},
        {QVC_PLAYLIST_SHUFFLE, [&](bool on) { isShuffleActivated = on; }},
        {QVC_PLAYLIST_BOOKMARKS, [&](bool on) { window->bookmarks = on; }},
        {QVC_FILE_RADIO_REC_START_STOP, [&](bool on) { roles.recording = on; }},
        {QVC_PLAYBACK_SPEED_PLAY, [&](bool on) { roles.state = on ? psSpeedPlay : psPlaying; }},
    };
    for (const Case& c : cases)
        c.set(false);
    for (const Case& c : cases) {
        EXPECT_FALSE(popup->CommandButtonDown(c.code)) << c.code;
        c.set(true);
        EXPECT_TRUE(popup->CommandButtonDown(c.code)) << c.code;
        c.set(false);
    }
    EXPECT_FALSE(popup->CommandButtonDown(QVC_PLAYBACK_PLAY));
}
