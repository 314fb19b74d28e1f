// A right click on the caption puts on the second skin and a second one takes it off again: the window
// comes back as it was, its size and the playlist's width, whatever the second skin is (the audio skin, a
// skin that cannot be read, one that is not there). A session that ended in the audio look leaves the
// playlist's own width for the next film.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "SettingsPageRoad.h"
#include "TestPaths.h"
#include "core/CmdCodes.h"
#include "core/CorePrefs.h"
#include "core/QVCore.h"
#include "kit/ProgramFolderOverride.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainLayout.h"
#include "settings/ConfigCategories.h"
#include "skin/OptiBuilder.h"
#include "skin/SkinSetter.h"
#include "skin/SkinState.h"

using namespace qv;

namespace {

constexpr char kAudioSkin[] = "Zudev Audio.qvs";
constexpr char kBrokenSkin[] = "Broken.qvs";

// A program folder with the program's skins and languages and a skin package that is no package.
QString ProgramFolderWithABrokenSkin() {
    static QTemporaryDir dir;
    static const bool made = [] {
        QDir().mkpath(dir.filePath("Skins"));
        QFile broken(dir.filePath(QString("Skins/") + kBrokenSkin));
        return QFile::link(QStringLiteral(QV_PROGRAM_DIR "/Langs"), dir.filePath("Langs")) &&
               QFile::link(QStringLiteral(QV_PROGRAM_DIR "/Skins/") + kAudioSkin,
                           dir.filePath(QString("Skins/") + kAudioSkin)) &&
               broken.open(QIODevice::WriteOnly) && broken.write("PK\3\4 not a skin at all") > 0;
    }();
    EXPECT_TRUE(made);
    return dir.path();
}

// A point of the caption bar that no skin control covers, in the widget found there.
std::pair<QWidget*, QPoint> BareCaptionSpot(WholeWindow& w) {
    QWidget* caption = reinterpret_cast<QWidget*>(w.Form().CaptionBar());
    for (int y = caption->height() / 2; y < caption->height(); y += 2)
        for (int x = caption->width() / 3; x < caption->width(); x += 3) {
            QWidget* at = caption->childAt(x, y);
            if (!at)
                return {caption, QPoint(x, y)};
            if (qobject_cast<TOptiControl*>(at) || !at->isVisible())
                continue;
            return {at, at->mapFrom(caption, QPoint(x, y))};
        }
    return {nullptr, {}};
}

void RightClickCaption(WholeWindow& w) {
    const auto [spot, at] = BareCaptionSpot(w);
    ASSERT_NE(spot, nullptr) << "the caption has no bare spot";
    QTest::mouseClick(spot, Qt::RightButton, {}, at);
    w.Pump(150);
}

struct SecondSkinCase {
    const char* What;
    const char* SecondSkin;
    bool Switches;         // the second skin is put on (a broken one falls back to the built-in look)
    const char* WornName;  // the skin worn while it is on
};

class SecondSkinAndBack : public testing::TestWithParam<SecondSkinCase> {};

TEST_P(SecondSkinAndBack, TheWindowComesBackAsItWas) {
    const SecondSkinCase& c = GetParam();
    const TProgramFolderOverride folder(ProgramFolderWithABrokenSkin());
    WholeWindow w(WholeWindow::WithPrefs({{"Nastr.Skin.SkinDouble", c.SecondSkin},
                                          {"Nastr.Skin.MinAudioList", "0"},
                                          {"FrontEnd.RememberPanelsState", "1"}}));
    ASSERT_TRUE(w.Started());
    ASSERT_TRUE(w.Open({w.MakeFile("film.mkv"), w.MakeFile("other.mkv")}));
    w.Form().show();
    w.Form().resize(760, 480);
    if (!w.Form().PlayListVisible())
        w.Cmd(QVC_WINDOW_PLAYLIST);
    w.Form().Layout().SetPlayListWidth(230);
    w.Pump(100);
    ASSERT_TRUE(w.Form().PlayListVisible());
    const QString first = SkinState::Get().SkinName;
    const QSize size = w.Form().size();
    const int list = w.Form().PlayListWidth();
    ASSERT_EQ(list, 230);

    RightClickCaption(w);
    if (c.Switches) {
        EXPECT_TRUE(WholeWindow::WaitFor([&] { return SkinState::Get().SkinName == c.WornName; }))
            << SkinState::Get().SkinName.toStdString();
        EXPECT_EQ(w.Prefs().ReadInteger("Nastr.Skin.NumActiveSkin"), 2);
    } else {
        w.Pump(300);
        EXPECT_EQ(SkinState::Get().SkinName, first);
        EXPECT_EQ(w.Prefs().ReadInteger("Nastr.Skin.NumActiveSkin"), 1);
        EXPECT_NE(w.Prefs().ReadString("FrontEnd.Skin"), c.SecondSkin)
            << "a skin that is not there was stored";
    }
    RightClickCaption(w);
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return SkinState::Get().SkinName == first; }));
    w.Pump(200);
    EXPECT_EQ(w.Form().width(), size.width());
    EXPECT_EQ(w.Form().height(), size.height());
    EXPECT_EQ(w.Form().PlayListWidth(), list);
    EXPECT_TRUE(w.Form().PlayListVisible());
    EXPECT_EQ(w.Prefs().ReadInteger("Nastr.Skin.NumActiveSkin"), 1);
}

INSTANTIATE_TEST_SUITE_P(Skins, SecondSkinAndBack,
                         testing::Values(SecondSkinCase{"TheAudioSkin", kAudioSkin, true, kAudioSkin},
                                         SecondSkinCase{"ABrokenSkin", kBrokenSkin, true, "<QVOmega>"},
                                         SecondSkinCase{"AMissingSkin", "Gone.qvs", false, ""}),
                         [](const testing::TestParamInfo<SecondSkinCase>& info) {
                             return std::string(info.param.What);
                         });

// A session that ended on a sound file in the audio look, whose list fills the window, stores the list's
// width of the video look: the next start's first film gets it back, not the audio look's strip. The
// audio look is not the user's skin: the next start wears the video look's.
TEST(AudioLookAtTheEnd, TheNextStartsFilmGetsThePlaylistsOwnWidth) {
    QTemporaryDir keep;
    const QString left = keep.filePath("QV.xml");
    {
        WholeWindow w;
        ASSERT_TRUE(w.Started());
        ASSERT_TRUE(w.Open({w.MakeFile("film.mkv"), w.MakeFile("song.mp3")}));
        w.Form().show();
        if (!w.Form().PlayListVisible())
            w.Cmd(QVC_WINDOW_PLAYLIST);
        w.Form().Layout().SetPlayListWidth(230);
        ASSERT_EQ(w.Form().PlayListWidth(), 230);
        w.Renderer().videoConnected = false;
        w.Form().List().PlPlayEntry(1);
        ASSERT_TRUE(WholeWindow::WaitFor([] { return SkinState::Get().SkinName == kAudioSkin; }));
        ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().PlayListWidth() == w.Form().width() - 13; }));
        w.End();
        ASSERT_TRUE(QFile::copy(w.PrefsFile(), left));
    }
    WholeWindow w({.PrefsFile = left});
    ASSERT_TRUE(w.Started());
    EXPECT_EQ(SkinState::Get().SkinName, "<QVOmega>") << "the session ended in the audio look";
    ASSERT_TRUE(w.Open({w.MakeFile("next film.mkv")}));
    ASSERT_TRUE(WholeWindow::WaitFor([] { return SkinState::Get().SkinName == "<QVOmega>"; }));
    w.Pump(200);
    ASSERT_TRUE(w.Form().PlayListVisible());
    EXPECT_EQ(w.Form().PlayListWidth(), 230);
}

// OK in the settings writes the preferences at once. While a sound file wears the audio look, the file
// names the video look's skin as the user's: a start after a hard end (nothing more saved) comes up in
// it. The running window keeps the audio look.
TEST(AudioLookAtTheEnd, SettingsOkWritesTheUsersSkinNotTheAudioLook) {
    QTemporaryDir keep;
    const QString left = keep.filePath("QV.xml");
    {
        WholeWindow w;
        ASSERT_TRUE(w.Started());
        w.Core().SavePrefs(false);
        w.Renderer().videoConnected = false;
        ASSERT_TRUE(w.Open({w.MakeFile("song.mp3")}));
        ASSERT_TRUE(WholeWindow::WaitFor([] { return SkinState::Get().SkinName == kAudioSkin; }));
        ASSERT_TRUE(ChangeOnPage(w, cpInterface, [](TConfigPageForm&) {}));
        w.Pump(200);
        TXMLCorePrefs saved;
        ASSERT_TRUE(saved.LoadFromFile(w.PrefsFile()));
        EXPECT_EQ(saved.ReadString("FrontEnd.Skin"), "<QVOmega>");
        EXPECT_EQ(saved.ReadString("Nastr.Skin.SkinV"), "<QVOmega>");
        EXPECT_EQ(SkinState::Get().SkinName, kAudioSkin);
        EXPECT_EQ(w.Prefs().ReadString("FrontEnd.Skin"), kAudioSkin) << "the running look stays";
        ASSERT_TRUE(QFile::copy(w.PrefsFile(), left));
    }
    WholeWindow w({.PrefsFile = left});
    ASSERT_TRUE(w.Started());
    EXPECT_EQ(SkinState::Get().SkinName, "<QVOmega>");
}

}  // namespace
