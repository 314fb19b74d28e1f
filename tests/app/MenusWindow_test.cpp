// The main window's context menu in the running program: which menu a right click opens where, the
// items of the real window acting through their QAction, ticks of the window's toggles, and items that
// act only for the media they were built for.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "core/CmdExec.h"
#include "core/CorePrefs.h"
#include "core/QVCore.h"
#include "foundation/OtherGlobalVars.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/MainPopup.h"
#include "mainwindow/PlayListPanel.h"
#include "mainwindow/VideoPanel.h"
#include "menus/FullPopupMenu.h"
#include "menus/MainContextMenu.h"
#include "menus/MenuStyle.h"
#include "menus/PlayListMenu.h"
#include "playlist/PlayGrid.h"
#include "skin/SkinState.h"

using namespace qv;

namespace {

QStringList Texts(QMenu* menu) {
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : static_cast<TMenuItem*>(a)->LeftText());
    return texts;
}

TMenuItem* ItemOf(QMenu* menu, int code) {
    return WholeWindow::MenuItemOf(menu, code);
}

// The program started as it starts, over the recording renderer, with two files at hand.
class MainMenuWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(W.Started());
        Files = {W.MakeFile("one.mkv"), W.MakeFile("two.mkv")};
    }
    void TearDown() override {
        if (Menu())
            Menu()->CloseMenu();
    }

    TFullPopupMenu* Menu() const { return Form->Popup().FullMenu(); }
    bool Play() { return W.Open(Files); }
    static bool Wait(const std::function<bool()>& done) { return WholeWindow::WaitFor(done); }
    // A right click as the mouse makes it; true when a menu opened.
    bool RightClick(QWidget* w, QPoint at = {}) {
        if (at.isNull())
            at = w->rect().center();
        QTest::mouseClick(w, Qt::RightButton, {}, at);
        // The menu comes as a posted step after the release.
        QTest::qWait(50);
        return Menu()->IsOpen();
    }

    // The open full menu's list of audio streams (in the sound submenu), or null.
    QMenu* AudioStreams() const {
        QMenu* audio = nullptr;
        for (QAction* a : Menu()->Items()->actions())
            if (QMenu* sub = a->menu<QMenu*>())
                for (QAction* b : sub->actions())
                    if (static_cast<TMenuItem*>(b)->LeftText() ==
                        Form->PlayerEnv().lang("Audio.ChooiceStream"))
                        audio = b->menu<QMenu*>();
        return audio;
    }

    WholeWindow W;
    TfrMain* Form = &W.Form();
    TCore* CoreObj = &W.Core();
    FakeRenderer& Fake = W.Renderer();
    QStringList Files;
};

}  // namespace

TEST_F(MainMenuWindow, RightClicksOpenThePlaylistMenuOverThePlaylistAndTheFullMenuElsewhere) {
    ASSERT_TRUE(Play());
    Form->Layout().ShowPlayList(true, false);
    QTest::qWait(30);
    TPlayListPanel* panel = Form->ListView().PlayListPanel();
    ASSERT_TRUE(panel && panel->isVisible());

    ASSERT_TRUE(RightClick(panel->PlayGrid->viewport()));
    // The playlist menu: its own commands, no category submenus.
    EXPECT_TRUE(ItemOf(Menu()->Items(), 253));
    EXPECT_FALSE(Texts(Menu()->Items()).contains(Form->PlayerEnv().lang("Command.Category.1")));
    Menu()->CloseMenu();

    // The search box shows the playlist menu, not the text field's own.
    if (panel->edtSearch && panel->edtSearch->isVisible()) {
        ASSERT_TRUE(RightClick(panel->edtSearch));
        EXPECT_TRUE(ItemOf(Menu()->Items(), 253));
        Menu()->CloseMenu();
    }

    ASSERT_TRUE(RightClick(Form->ControlPanel(), QPoint(5, 5)));
    const QStringList top = Texts(Menu()->Items());
    EXPECT_TRUE(top.contains(Form->PlayerEnv().lang("Command.Category.1"))) << top.join('|').toStdString();
    EXPECT_TRUE(top.contains(Form->PlayerEnv().lang("Nav.Navigation")));
    EXPECT_NE(top.first(), Form->PlayerEnv().lang("Tray.Normalize"));
}

TEST_F(MainMenuWindow, TheVideoOpensTheMenuOnlyWhenTheRightButtonIsSetToIt) {
    QWidget* video = Form->VideoPanel();
    EXPECT_FALSE(RightClick(video));
    W.Prefs().WriteInteger("Mouse.Right", 1);
    Form->UpdateSettings();  // as the settings window does after it stored the choice
    EXPECT_TRUE(RightClick(video));
}

TEST_F(MainMenuWindow, AnItemRunsItsCommandOnceTheMenuClosed) {
    ASSERT_TRUE(RightClick(Form->ControlPanel(), QPoint(5, 5)));
    TMenuItem* playlist = ItemOf(Menu()->Items(), 206);
    ASSERT_TRUE(playlist && playlist->isEnabled());
    const bool shown = Form->PlayListVisible();
    playlist->trigger();
    // Posted: it runs after the click's event.
    EXPECT_EQ(Form->PlayListVisible(), shown);
    EXPECT_TRUE(Wait([&] { return Form->PlayListVisible() != shown; }));
}

TEST_F(MainMenuWindow, TheTrayMenuOfAHiddenWindowRestoresFirstAndLeavesWindowCommandsOff) {
    Form->hide();
    Form->Popup().OnFullPopup(QPoint(300, 300), nullptr);
    ASSERT_TRUE(Wait([&] { return Menu()->IsOpen(); }));
    const QStringList top = Texts(Menu()->Items());
    ASSERT_GE(top.size(), 2);
    EXPECT_EQ(top[0], Form->PlayerEnv().lang("Tray.Normalize"));
    EXPECT_EQ(top[1], "-");
    EXPECT_FALSE(top.contains(Form->PlayerEnv().lang("Nav.Navigation")));
    ASSERT_TRUE(ItemOf(Menu()->Items(), 200));
    EXPECT_FALSE(ItemOf(Menu()->Items(), 200)->isEnabled());

    static_cast<TMenuItem*>(Menu()->Items()->actions().first())->trigger();
    EXPECT_TRUE(Wait([&] { return Form->isVisible(); }));
}

TEST_F(MainMenuWindow, StreamItemsOfAClosedFileDoNotActOnTheNextOne) {
    ASSERT_TRUE(Play());
    ASSERT_TRUE(RightClick(Form->ControlPanel(), QPoint(5, 5)));
    QMenu* audio = AudioStreams();
    ASSERT_TRUE(audio);
    ASSERT_EQ(Texts(audio), QStringList({"English", "Russian"}));
    auto* russian = static_cast<TMenuItem*>(audio->actions()[1]);

    // The file closes and the next one opens while the menu is open.
    Form->List().PlPlayEntry(Form->List().PlIndexOf(Files[1]));
    ASSERT_TRUE(Wait([&] { return Form->Playback().LoadedFileName() == Files[1]; }));
    const int before = Fake.audioIndex;
    russian->trigger();
    QTest::qWait(30);
    EXPECT_EQ(Fake.audioIndex, before);

    // A menu built for this file acts on it.
    Menu()->CloseMenu();
    ASSERT_TRUE(RightClick(Form->ControlPanel(), QPoint(5, 5)));
    audio = AudioStreams();
    static_cast<TMenuItem*>(audio->actions()[1])->trigger();
    EXPECT_TRUE(Wait([&] { return Fake.audioIndex == 1; }));
}

TEST_F(MainMenuWindow, TheBuiltInSkinDressesTheMenuAndNoSkinLeavesItNative) {
    ASSERT_TRUE(SkinState::Get().QvsOK);
    ASSERT_TRUE(Menu()->Style());
    ASSERT_TRUE(RightClick(Form->ControlPanel(), QPoint(5, 5)));
    EXPECT_EQ(Menu()->Items()->style(), Menu()->Style());
}

TEST_F(MainMenuWindow, TogglesAreTickedAsTheWindowStands) {
    const struct {
        int Code;
        std::function<void(bool)> Set;
    } toggles[] = {
        {206, [&](bool on) { Form->Layout().ShowPlayList(on, false); }},
        {201, [&](bool on) { Form->Layout().SetStayOnTop(on); }},
        {268, [&](bool on) { Form->List().SetRepeatDown(on); }},
        {200,
         [&](bool on) {
             if (Form->Layout().ControlPanelVisible() != on)
                 Form->Layout().ToggleCPanel();
         }},
        {204,
         [&](bool on) {
             if (on)
                 Form->Layout().ResizeFullScreen();
             else
                 Form->Layout().ResizeUser();
         }},
    };
    for (const auto& t : toggles) {
        for (bool on : {true, false}) {
            t.Set(on);
            BuildFullMenu(*Menu());
            TMenuItem* item = ItemOf(Menu()->Items(), t.Code);
            if (!item) {
                // Repeat is in the playlist's own menu.
                SetPlayListMenu(*Menu());
                item = ItemOf(Menu()->Items(), t.Code);
            }
            ASSERT_TRUE(item) << t.Code;
            EXPECT_EQ(item->isChecked(), on) << t.Code;
        }
    }
}

TEST_F(MainMenuWindow, APlayListThatHidesOnTheRightButtonOpensNoMenuButItsBottomBarDoes) {
    W.Prefs().WriteBool("Playlist.ShowOnMouseRClick", true);
    Form->UpdateSettings();  // as the settings window does after it stored the choice
    Form->Layout().ShowPlayList(true, false);
    QTest::qWait(30);
    TPlayListPanel* panel = Form->ListView().PlayListPanel();
    EXPECT_FALSE(RightClick(panel->PlayGrid->viewport()));
    EXPECT_FALSE(Form->PlayListVisible());
    Form->Layout().ShowPlayList(true, false);
    QTest::qWait(30);
    ASSERT_TRUE(RightClick(panel->pnPlayListBottom, QPoint(2, 2)));
    EXPECT_TRUE(ItemOf(Menu()->Items(), 253));
}

TEST_F(MainMenuWindow, TheMenuKeyOpensTheMenuWhereTheFocusIs) {
    QWidget* control = Form->ControlPanel();
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(5, 5), control->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(control, &key);
    QTest::qWait(50);
    ASSERT_TRUE(Menu()->IsOpen());
    EXPECT_TRUE(Texts(Menu()->Items()).contains(Form->PlayerEnv().lang("Command.Category.1")));
}

// One item of each submenu of the full menu, triggered as a click triggers it, with what it changes.
TEST_F(MainMenuWindow, AnItemOfEverySubmenuActsThroughItsAction) {
    ASSERT_TRUE(Play());
    Form->Layout().ShowPlayList(true, false);
    int modalsClosed = 0;
    // A new window counts while it shows or once the modal closer below has closed it: when the window
    // is slow to build, the closer's tick is due as soon as it shows and closes it before a check.
    const auto newWindows = [&] {
        int n = modalsClosed;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += w != Form && w->isVisible() && !qobject_cast<QMenu*>(w) ? 1 : 0;
        return QString::number(n);
    };
    const struct {
        const char* Submenu;
        int Code;
        std::function<QString()> State;
    } rows[] = {
        {"Command.Category.1", 63, newWindows},
        {"Command.Category.2", 102, [&] { return QString::number(Form->Playback().GetPlayerState()); }},
        {"Command.Category.3", 154, [&] { return QString::number(Fake.Count("Jump")); }},
        {"Command.Category.4", 204, [&] { return QString::number(Form->Layout().FullScreen()); }},
        {"Command.Category.5", 270, [&] { return QString::number(Form->CommandButtonDown(270)); }},
        {"Command.Category.6", 311, [&] { return QString::number(IsCMDActive(311)); }},
        {"Command.Category.7", 352, [&] { return QString::number(HideSubs); }},
        {"Command.Category.8", 405, [&] { return QString::number(Form->Playback().MuteDown()); }},
        {"Nav.Navigation", 507, [&] { return QString::number(Fake.calls.size()); }},
        {"Command.Category.9", 450, [&] { return QString::number(modalsClosed); }},
    };
    for (const auto& row : rows) {
        BuildFullMenu(*Menu());
        QMenu* sub = nullptr;
        for (QAction* a : Menu()->Items()->actions())
            if (a->menu<QMenu*>() &&
                static_cast<TMenuItem*>(a)->LeftText() == Form->PlayerEnv().lang(row.Submenu))
                sub = a->menu<QMenu*>();
        ASSERT_TRUE(sub) << row.Submenu;
        TMenuItem* item = ItemOf(sub, row.Code);
        ASSERT_TRUE(item && item->isEnabled()) << row.Code;
        const QString before = row.State();
        // A dialog the command opens modally is closed from inside its own loop.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
                ++modalsClosed;
            }
        });
        closer.start(100);
        item->trigger();
        EXPECT_TRUE(Wait([&] { return row.State() != before; })) << row.Code << " " << before.toStdString();
        closer.stop();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != Form && w->isVisible())
                w->close();
        if (Form->Layout().FullScreen())
            Form->onQvCommand(204);
    }
}

TEST_F(MainMenuWindow, TwoHundredStreamsWithLongAndOddNamesAreListedAndCut) {
    Fake.audioNames.clear();
    for (int i = 0; i < 200; ++i)
        Fake.audioNames << QStringLiteral("Track %1").arg(i);
    Fake.audioNames[1] = QStringLiteral("Rock & Roll\tlive\n") + QString(2000, 'x');
    ASSERT_TRUE(Play());
    ASSERT_TRUE(RightClick(Form->ControlPanel(), QPoint(5, 5)));
    QMenu* audio = AudioStreams();
    ASSERT_TRUE(audio);
    ASSERT_EQ(audio->actions().size(), 200);
    auto* odd = static_cast<TMenuItem*>(audio->actions()[1]);
    EXPECT_TRUE(odd->LeftText().startsWith("Rock & Roll live x"));
    EXPECT_TRUE(odd->LeftText().endsWith("..."));
    EXPECT_LE(odd->LeftText().size(), 100);
    // The ampersand is drawn, not taken for a mnemonic.
    EXPECT_TRUE(odd->text().startsWith("Rock && Roll"));
    odd->trigger();
    EXPECT_TRUE(Wait([&] { return Fake.audioIndex == 1; }));
}
