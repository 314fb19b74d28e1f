// The main window as a widget (offscreen, no renderer module): keys reach the bound commands, full
// screen and the panels change and come back, stay on top and the caption follow the playlist.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "core/CmdC.h"
#include "core/CmdCodes.h"
#include "mainwindow/MainDesktop.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/MainSizing.h"
#include "mainwindow/PlayListPanel.h"
#include "mainwindow/VideoPanel.h"
#include "mainwindow/WindowGeometry.h"
#include "platform/ScreenSaver.h"
#include "skin/BrandBorder.h"

using namespace qv;

namespace {

// Runs a real main window offscreen with no player behind it and checks what its parts do to it.
// SetUp builds the global command centre with its default keys, then the window, and a sink
// collects the codes that key presses run into Commands. The tests press keys or call the window's
// parts directly, such as the layout, the list and the playback, and then read back geometry,
// flags, captions or Commands. The command centre is in place before the window is made and is
// deleted after it, so the window never outlives it.
class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ScreenSaverService::Override(&Saver);
        Center = new TCommandCenter(
            {[](const QString&) { return QString(); }, [](const QString&, const QString&) {}});
        Center->SetDefaultKeys();
        Center->SetCommandSink([this](int code) { Commands << code; });
        // No renderer module: the window works without a player.
        Form = std::make_unique<TfrMain>([](const char*) -> void* { return nullptr; });
        Form->CreateMainWindow();
        Form->setGeometry(100, 100, 640, 480);
        Form->ShowMainWindow();
        Form->activateWindow();
        // Key clicks and focus changes need an active window. A failed assertion here skips the
        // test body, while TearDown still runs.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
    void TearDown() override {
        Form.reset();
        delete Center;
        Center = nullptr;
        // Saver is a member of the fixture, so the service has to let go of its address before the
        // fixture is destroyed.
        ScreenSaverService::Override(nullptr);
    }

    FakeScreenSaver Saver;
    std::unique_ptr<TfrMain> Form;
    QList<int> Commands;
};

}  // namespace

TEST_F(MainFormTest, KeysRunTheirBoundCommands) {
    // The code for Alt+Enter is looked up in the command centre, so that case checks that the key
    // reaches whatever is bound to it. The other cases name their command.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int code;
    } cases[] = {
        {Qt::Key_Space, Qt::NoModifier, QVC_PLAYBACK_STOP_PLAY},
        {Qt::Key_Right, Qt::NoModifier, QVC_SEEK_FORWARD},
        {Qt::Key_Return, Qt::NoModifier, QVC_WINDOW_FULLSCREEN},
        {Qt::Key_Return, Qt::AltModifier, Center->GetCommandID("Alt+Enter")},
        {Qt::Key_Left, Qt::NoModifier, QVC_SEEK_BACKWARD},
    };
    for (const Case& c : cases) {
        // Comparing the whole list also catches a key that runs its command twice, which works
        // only if the codes of the case before are gone.
        Commands.clear();
        QTest::keyClick(Form.get(), c.key, c.modifiers);
        EXPECT_EQ(Commands, QList<int>({c.code})) << c.key;
    }
    // A key without a binding runs nothing.
    Commands.clear();
    QTest::keyClick(Form.get(), Qt::Key_F12, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_TRUE(Commands.isEmpty());
}

TEST_F(MainFormTest, SpeedRangeKeysAreClaimedWhenAreasAreGlobal) {
    // With stGlobal set, the key handler takes Ctrl+F3 itself: it stores 70, reports the range and
    // returns true, and no bound command runs.
    Form->st.stGlobal = true;
    EXPECT_TRUE(Form->KeyRoad().KeyDown(Qt::Key_F3, Qt::ControlModifier));
    EXPECT_EQ(Form->st.MaxSpeedMiddle, 70);
    EXPECT_TRUE(Commands.isEmpty());
    EXPECT_EQ(Form->Messages().LastInfo(), "OSD.RangeSpeed: 1x-8x");
    Form->st.stGlobal = false;
    Form->KeyRoad().KeyDown(Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(Form->st.MaxSpeedMiddle, 70);
}

TEST_F(MainFormTest, FullScreenHidesThePanelsAndComesBack) {
    const QRect normal = Form->geometry();
    ASSERT_TRUE(Form->Layout().ControlPanelVisible());
    Form->Layout().ResizeFullScreen();
    // The event loop gets a moment to deliver the resize and hide events before the geometry is
    // read.
    QTest::qWait(20);
    EXPECT_TRUE(Form->Layout().FullScreen());
    EXPECT_FALSE(Form->Layout().ControlPanelVisible());
    EXPECT_TRUE(Form->CaptionBar()->isHidden());
    EXPECT_EQ(Form->geometry(), Form->screen()->geometry());
    Form->Layout().ResizeUser();
    QTest::qWait(20);
    EXPECT_FALSE(Form->Layout().FullScreen());
    EXPECT_TRUE(Form->Layout().ControlPanelVisible());
    EXPECT_FALSE(Form->CaptionBar()->isHidden());
    EXPECT_EQ(Form->geometry(), normal);
}

TEST_F(MainFormTest, ControlPanelStaysOnTopAndMinimise) {
    Form->Layout().ToggleCPanel();
    EXPECT_FALSE(Form->Layout().ControlPanelVisible());
    // Leaving full screen keeps the panel as the user left it.
    Form->Layout().ResizeFullScreen();
    Form->Layout().ResizeUser();
    EXPECT_FALSE(Form->Layout().ControlPanelVisible());
    Form->Layout().ToggleCPanel();
    EXPECT_TRUE(Form->Layout().ControlPanelVisible());

    Form->Layout().SetStayOnTop(true);
    EXPECT_TRUE(Form->Layout().StayOnTop());
    EXPECT_TRUE(Form->windowFlags() & Qt::WindowStaysOnTopHint);
    // Qt hides a top-level widget when its window flags are changed through setWindowFlags, so
    // staying visible means the window was shown again afterwards.
    EXPECT_TRUE(Form->isVisible());
    Form->Layout().SetStayOnTop(false);
    EXPECT_FALSE(Form->windowFlags() & Qt::WindowStaysOnTopHint);

    Form->Layout().ToggleMinimize();
    EXPECT_TRUE(Form->IsMinimized());
    Form->Layout().ToggleMinimize();
    EXPECT_FALSE(Form->IsMinimized());
}

TEST_F(MainFormTest, IdleCaptionAndPlaylistPanel) {
    Form->SetCaption(QString());
    EXPECT_TRUE(Form->Messages().GetCaption().contains("Qorvane"));
    EXPECT_TRUE(Form->windowTitle().startsWith("Qorvane"));
    Form->SetCaption("Loading");
    EXPECT_EQ(Form->Messages().GetCaption(), "Loading");

    EXPECT_FALSE(Form->PlayListVisible());
    Form->Layout().ShowPlayList(true, true);
    EXPECT_TRUE(Form->PlayListVisible());
    EXPECT_GE(Form->PlayListWidth(), 50);
    Form->Layout().ShowPlayList(false, true);
    EXPECT_FALSE(Form->PlayListVisible());

    // Without a player nothing plays and stopping releases the screen saver.
    Form->Desktop().SupressScreenSaver(true);
    EXPECT_TRUE(Saver.Inhibited);
    // With no renderer, Play leaves the state at stopped, yet Stop must still release the hold
    // taken on the screen saver just above.
    Form->Playback().Play();
    Form->Playback().Stop();
    EXPECT_FALSE(Saver.Inhibited);
    EXPECT_EQ(Form->Playback().GetPlayerState(), psStopped);
    EXPECT_FALSE(Form->VideoPanel()->VideoShown());
}

TEST_F(MainFormTest, FocusedGridMovesItsSelectionBeforeTheBindings) {
    QTemporaryDir dir;
    QStringList files;
    for (const char* name : {"a.mkv", "b.mkv", "c.mkv"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        files << file.fileName();
    }
    Form->List().PlAddList(files);
    ASSERT_EQ(Form->List().PlCount(), 3);
    Form->Layout().ShowPlayList(true, true);
    Form->List().PlSelect(0);
    QWidget* grid = Form->ListView().PlayListPanel()->PlayGrid;
    grid->setFocus();
    // Focus may arrive later through the event loop. Without this wait, Down could reach the
    // window's bindings instead of the grid.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == grid; }));
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(Form->List().PlSelIndex(), 1);
    EXPECT_TRUE(Commands.isEmpty());  // Down is not the volume here
    // The grid has no use of its own for Space, so the key goes on to the bindings even while the
    // grid has the focus.
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(Commands, QList<int>({QVC_PLAYBACK_STOP_PLAY}));
}

TEST_F(MainFormTest, SizeLimitsFollowThePanels) {
    QTest::qWait(1);
    EXPECT_EQ(Form->minimumSize(), QSize(220, 220)) << "the least size with the panels shown";
    EXPECT_EQ(Form->maximumSize(), Form->screen()->geometry().size()) << "one monitor: never larger";

    Form->Layout().ShowPlayList(true, true);
    QTest::qWait(1);
    const int playlist = Form->PlayListWidth();
    EXPECT_EQ(Form->minimumSize().width(), playlist + 175) << "room for the video beside the playlist";
    // A drag of the left edge past the least width stops that edge; the right one stays.
    const QRect dragged = Form->Sizing().OnSizing(WMSZ_LEFT, QRect(300, 100, 100, 300));
    // QRect::right() is left + width - 1, so a rectangle at 300 that is 100 wide ends at 399. The
    // width grows to the least one by moving the left edge outwards.
    EXPECT_EQ(dragged.right(), 399);
    EXPECT_EQ(dragged.width(), playlist + 175);
    EXPECT_EQ(Form->Sizing().OnSizing(WMSZ_RIGHT, QRect(300, 100, 100, 300)).left(), 300);

    Form->Layout().ShowPlayList(false, true);
    Form->Layout().ResizeFullScreen();
    QTest::qWait(20);
    EXPECT_EQ(Form->geometry(), Form->screen()->geometry());
    Form->Layout().ResizeUser();
    QTest::qWait(20);
    // The playlist was closed before full screen, so the limit returns to the plain 220 and not to
    // the playlist's width plus 175.
    EXPECT_EQ(Form->minimumSize(), QSize(220, 220));
}

// The bookmark-tree switch (at start and from its command) decides whether the grid lists bookmarks.
TEST_F(MainFormTest, BookmarkTreeSwitchReachesTheGrid) {
    TPlayGrid* grid = Form->ListView().PlayListPanel()->PlayGrid;
    ASSERT_NE(grid, nullptr);
    // Going off, on and off again shows a change in both directions, whatever state the grid
    // started in.
    for (bool on : {false, true, false}) {
        Form->ListView().SetShowBookmarks(on);
        EXPECT_EQ(grid->FShowBookmarks, on);
    }
}
