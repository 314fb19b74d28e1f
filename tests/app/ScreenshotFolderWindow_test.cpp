// A new user's screenshot folder in the pictures folder is only named until the first screenshot:
// the settings leave the pictures folder as it was, and the first picture makes the folder it goes to.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <optional>

#include "SettingsPageRoad.h"
#include "core/CmdCodes.h"
#include "core/CorePrefs.h"
#include "foundation/SysHlp.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainPlayback.h"
#include "settings/ConfigCategories.h"

using namespace qv;

namespace {

// A home of the test's own for as long as it lives; the one before comes back.
class OwnHome {
public:
    explicit OwnHome(const QString& home) {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) {
            const QByteArray value = qgetenv(name);
            FBefore.push_back({name, qEnvironmentVariableIsSet(name) ? std::optional(value) : std::nullopt});
        }
        qputenv("HOME", home.toUtf8());
        qputenv("XDG_CONFIG_HOME", (home + "/.config").toUtf8());
    }
    ~OwnHome() {
        for (const auto& [name, value] : FBefore)
            value ? qputenv(name, *value) : qunsetenv(name);
    }

private:
    std::vector<std::pair<const char*, std::optional<QByteArray>>> FBefore;
};

TEST(ScreenshotFolderWindow, TheFirstScreenshotMakesItsFolderTheSettingsDoNot) {
    QTemporaryDir home;
    const OwnHome own(home.path());
    const QString pictures = home.path() + "/Pictures";
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    ASSERT_EQ(TSystemHelper::HexStrToStr(w.Prefs().ReadString("App.ScreenShotDir")), pictures + "/Qorvane")
        << "a first start names the folder";
    for (const int page : {cpVideo, cpOSD})
        ASSERT_TRUE(ChangeOnPage(w, page, [](TConfigPageForm&) {}));
    EXPECT_FALSE(QFileInfo::exists(pictures)) << "nothing made in the pictures by the settings";

    w.Renderer().videoWidth = 320;
    w.Renderer().videoHeight = 240;
    ASSERT_TRUE(w.Open({w.MakeFile("film.mkv")}));
    ASSERT_TRUE(w.Form().Playback().ScreenShotEnabled());
    w.Cmd(QVC_VIDEO_SCREENSHOT);
    const QStringList shots = QDir(pictures + "/Qorvane").entryList(QDir::Files);
    ASSERT_EQ(shots.size(), 1);
    EXPECT_TRUE(shots.first().startsWith("film")) << shots.first().toStdString();
}

}  // namespace
