// Pictures of the context menus of the running window in the built-in skin: the full menu and each of
// its submenus, the tray's menu, the playlist menu, and the quick menus of the skin buttons. Each is
// drawn and written to $QV_SCREENS_DIR as "menu-<name>.png" when that is set.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include "core/CorePrefs.h"
#include "core/QVCore.h"
#include "foundation/OtherGlobalVars.h"
#include "mainwindow/MainForm.h"
#include "menus/FullPopupMenu.h"
#include "menus/MainContextMenu.h"
#include "menus/PlayListMenu.h"
#include "menus/PlaybackSubmenus.h"
#include "menus/QuickMenuLists.h"
#include "menus/SkinOnTopMenus.h"
#include "menus/TimeLineMenu.h"
#include "platform/ScreenSaver.h"
#include "playback/FakeRenderer.h"
#include "skin/SkinState.h"

using namespace qv;

namespace {

void Keep(const QImage& picture, const QString& name) {
    const QString dir = qEnvironmentVariable("QV_SCREENS_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        picture.save(QDir(dir).filePath(name + ".png"));
    }
}

// A picture that is more than one flat colour.
bool HasContent(const QImage& picture) {
    const QRgb first = picture.pixel(0, 0);
    for (int y = 0; y < picture.height(); y += 3)
        for (int x = 0; x < picture.width(); x += 3)
            if (picture.pixel(x, y) != first)
                return true;
    return false;
}

QString Slug(const QString& text) {
    QString slug;
    for (const QChar c : text.toLower()) {
        if (c.isLetterOrNumber())
            slug += c;
        else if (!slug.endsWith('-'))
            slug += '-';
    }
    while (slug.endsWith('-'))
        slug.chop(1);
    return slug.left(40);
}

class MenuScreens : public ::testing::Test {
protected:
    void SetUp() override {
        ScreenSaverService::Override(&Saver);
        ShuttingDown = false;
        SkinState::Get().Reset();
        QDir().mkpath(Dir.filePath("data"));
        QDir().mkpath(Dir.filePath("rt"));
        const QStringList chapters{"[0] Opening", "[60000] Arrival", "[120000] The storm & the calm",
                                   "[180000] Night", "[240000] Morning"};
        Fake.chapterNamesByTitle = {chapters.mid(0, 1), chapters.mid(0, 1), chapters};
        Form = std::make_unique<TfrMain>(Fake.Resolver());
        Form->ProgramFolder = QStringLiteral(QV_PROGRAM_DIR);
        TCoreOptions options;
        options.ProgramPath = QStringLiteral(QV_PROGRAM_DIR "/qorvane");
        options.ProgramFolder = QStringLiteral(QV_PROGRAM_DIR "/");
        options.UserDataFolder = Dir.filePath("data") + "/";
        options.CurrentDir = Dir.path();
        options.RuntimeDir = Dir.filePath("rt");
        options.MakePrefs = [] { return std::make_unique<TXMLCorePrefs>(); };
        CoreObj = std::make_unique<TCore>(options, Form.get());
        CoreObj->PostCreate();
        ASSERT_FALSE(CoreObj->Terminated());
        CoreObj->ShowGUI();
        CoreObj->LoadModules();
        CoreObj->ProcessCmdLine({{}, Dir.path()});
        CoreObj->AfterStart();
        Form->setGeometry(60, 60, 800, 520);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        QStringList files;
        for (const char* name : {"Film & Sons.mkv", "second.mkv"}) {
            QFile f(Dir.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("x");
            files << f.fileName();
        }
        Form->PlAddList(files);
        Form->PlPlayEntry(0);
        for (int i = 0; i < 300 && Form->LoadedFileName().isEmpty(); ++i)
            QTest::qWait(10);
        ASSERT_FALSE(Form->LoadedFileName().isEmpty());
    }
    void TearDown() override {
        if (CoreObj && !CoreObj->Terminated()) {
            CoreObj->BeforeShutdown();
            CoreObj->HideGUI();
            CoreObj->FreeModules();
        }
        CoreObj.reset();
        Form.reset();
        ScreenSaverService::Override(nullptr);
        ShuttingDown = false;
        SkinState::Get().Reset();
    }

    // Draws the menu and every submenu under it.
    void Shoot(QMenu* menu, const QString& name) {
        ASSERT_FALSE(menu->actions().isEmpty()) << name.toStdString();
        menu->popup(Form->mapToGlobal(QPoint(20, 20)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu)) << name.toStdString();
        QTest::qWait(20);
        const QImage picture = menu->grab().toImage();
        EXPECT_TRUE(HasContent(picture)) << name.toStdString();
        Keep(picture, name);
        Shots << name;
        menu->hide();
        for (QAction* a : menu->actions()) {
            if (QMenu* sub = a->menu<QMenu*>(); sub && !sub->actions().isEmpty())
                Shoot(sub, name + "-" + Slug(static_cast<TMenuItem*>(a)->LeftText()));
        }
    }
    TFullPopupMenu& Menu() const { return *Form->FullMenu(); }

    FakeScreenSaver Saver;
    QTemporaryDir Dir;
    FakeRenderer Fake;
    std::unique_ptr<TfrMain> Form;
    std::unique_ptr<TCore> CoreObj;
    QStringList Shots;
};

}  // namespace

TEST_F(MenuScreens, TheFullMenuAndEverySubmenu) {
    BuildFullMenu(Menu());
    Shoot(Menu().Items(), "menu-full");
    // The ten categories and the menus inside them.
    EXPECT_GE(Shots.size(), 14) << Shots.join(' ').toStdString();
}

TEST_F(MenuScreens, TheTrayMenu) {
    Form->hide();
    BuildFullMenu(Menu());
    Shoot(Menu().Items(), "menu-tray");
}

TEST_F(MenuScreens, ThePlayListMenu) {
    SetPlayListMenu(Menu());
    Shoot(Menu().Items(), "menu-playlist");
}

TEST_F(MenuScreens, TheQuickMenusOfTheSkinButtons) {
    const int buttons[] = {102, 104, 150, 202, 205, 206, 254, 255, 256, 258, 261, 267, 268,
                           270, 300, 301, 329, 352, 353, 355, 356, 401, 402, 405, 450, 461};
    for (int code : buttons) {
        SetQuickCustom(Menu(), code);
        if (!Menu().Empty())
            Shoot(Menu().Items(), QStringLiteral("menu-quick-%1").arg(code));
    }
    SetQuickMenu(Menu());
    Shoot(Menu().Items(), "menu-quick-filters");
    SetQuickSkin(Menu());
    Shoot(Menu().Items(), "menu-quick-skins");
    SetQuickOnTop(Menu());
    Shoot(Menu().Items(), "menu-quick-ontop");
    SkinState::Get().TimelinePop = true;
    SkinState::Get().NotTimelineWheel = true;
    SetFullMenu(Menu(), {});
    SkinState::Get().TimelinePop = false;
    Shoot(Menu().Items(), "menu-timeline");
    EXPECT_GE(Shots.size(), 20) << Shots.join(' ').toStdString();
}
