// The tools on their own, against small fakes of the window and the roles they use: which request makes
// which of the window's tools, that asking about a picker or a dialog that was never opened makes none,
// and the media information commands made once with the tools.
#include <gtest/gtest.h>

#include <QWidget>
#include <functional>
#include <stdexcept>

#include "core/CmdCodes.h"
#include "core/SettingsSnapshot.h"
#include "kit/QuietPlayback.h"
#include "mainwindow/BrowseWindowsHost.h"
#include "mainwindow/InfoCommands.h"
#include "mainwindow/MainTools.h"
#include "mainwindow/PlayListWindows.h"
#include "mainwindow/PlaybackDialogs.h"
#include "settings/ConfigPage.h"

using namespace qv;

namespace {

// The window: counts what the tools asked it to make. The tools made here need the real window, so a
// request to make one throws; a test sees the request as the exception and the count.
struct ToolsFakeWindow : TToolsWindow {
    QWidget widget;
    int browse = 0, dialogs = 0, playlistWindows = 0, info = 0, config = 0;
    bool stationSelected = false;

    QWidget& Widget() override { return widget; }
    std::unique_ptr<TBrowseWindowsHost> MakeBrowse() override { Refuse(browse); }
    std::unique_ptr<TPlaybackDialogs> MakeDialogs() override { Refuse(dialogs); }
    std::unique_ptr<TPlayListWindows> MakePlayListWindows() override { Refuse(playlistWindows); }
    std::unique_ptr<TMediaInfoCommands> MakeInfoCommands() override {
        ++info;
        return nullptr;
    }
    std::unique_ptr<TConfigHost> MakeConfigHost() override { Refuse(config); }
    bool EditSelectedStation() override { return stationSelected; }

    QList<int> Made() const { return {browse, dialogs, playlistWindows, config}; }

private:
    [[noreturn]] static void Refuse(int& count) {
        ++count;
        throw std::logic_error("made by the window");
    }
};

// The settings and what is loaded, as the tools reach them.
struct ToolsFakeRoles : TSettingsRole, QuietPlayback {
    TSettingsSnapshot st;

    TSettingsSnapshot& Snapshot() override { return st; }
};

struct ToolsRig {
    ToolsFakeWindow window;
    ToolsFakeRoles roles;
    TMainTools tools{window, {roles, roles}};
};

}  // namespace

// Each request makes the one tool of the window it needs and no other; asking about a picker, the open
// dialog or a station that needs none makes nothing.
TEST(MainTools, EachRequestMakesOnlyTheToolItNeeds) {
    enum Made { None, Browse, Dialogs, PlaylistWindows };
    struct Case {
        const char* name;
        QString loaded;
        bool stationSelected;
        std::function<void(TMainTools&)> ask;
        Made made;
    };
    const Case cases[] = {
        {"close a picker", "", false, [](TMainTools& t) { EXPECT_FALSE(t.ClosePicker()); }, None},
        {"a command for a picker", "/films/a.mkv", false,
         [](TMainTools& t) { EXPECT_FALSE(t.RemotePickerCommand(QVC_PLAYBACK_PLAY)); }, None},
        {"the open dialog's caption", "", false, [](TMainTools& t) { t.SetOpenDialogCaption("Open"); }, None},
        {"a picker's drive", "", false, [](TMainTools& t) { EXPECT_FALSE(t.PickerStepDrive(1)); }, None},
        {"the subtitle picker, nothing loaded", "", false, [](TMainTools& t) { t.ShowSubsPicker(); }, None},
        {"the subtitle picker, a film loaded", "/films/a.mkv", false,
         [](TMainTools& t) { t.ShowSubsPicker(); }, Browse},
        {"the open dialog", "", false, [](TMainTools& t) { t.RunOpenDialog(true); }, Browse},
        {"the classic window", "", false, [](TMainTools& t) { t.RunClassicWindow(); }, Browse},
        {"the picture's settings", "", false, [](TMainTools& t) { t.VideoProps(); }, Dialogs},
        {"the sound's settings", "", false, [](TMainTools& t) { t.AudioProps(); }, Dialogs},
        {"the subtitles' settings", "", false, [](TMainTools& t) { t.SubtitleProps(); }, Dialogs},
        {"the custom ratio", "", false, [](TMainTools& t) { t.CustomAspectRatioDialog(); }, Dialogs},
        {"the separate playlist", "", false, [](TMainTools& t) { t.AdvancedPlaylist(); }, PlaylistWindows},
        {"jump to a file", "", false, [](TMainTools& t) { t.JumpToFile(); }, PlaylistWindows},
        {"delete files", "", false, [](TMainTools& t) { t.DeleteFilesDialog({"/films/a.mkv"}); },
         PlaylistWindows},
        {"the playlist manager", "", false, [](TMainTools& t) { t.PlaylistManager(); }, PlaylistWindows},
        {"rename an entry", "", false, [](TMainTools& t) { t.RenameFileName(); }, PlaylistWindows},
        {"rename a station in the folder view", "", true, [](TMainTools& t) { t.RenameFileName(); }, None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolsRig rig;
        rig.roles.loaded = c.loaded;
        rig.window.stationSelected = c.stationSelected;
        if (c.made == None)
            EXPECT_NO_THROW(c.ask(rig.tools));
        else
            EXPECT_THROW(c.ask(rig.tools), std::logic_error);
        const QList<int> made{c.made == Browse, c.made == Dialogs, c.made == PlaylistWindows, 0};
        EXPECT_EQ(rig.window.Made(), made);
        EXPECT_EQ(rig.tools.PlWindowsIfMade(), nullptr);
    }
}

// The media information commands are made once, with the tools; without them the information requests
// do nothing and the on-screen line is empty.
TEST(MainTools, TheMediaInformationIsMadeOnceWithTheTools) {
    ToolsRig rig;
    EXPECT_EQ(rig.window.info, 1);
    EXPECT_EQ(rig.tools.InfoIfMade(), nullptr);
    rig.tools.FileInfo(0);
    rig.tools.FileInformation();
    EXPECT_EQ(rig.tools.FileOSDInfo("extra"), QString());
    rig.tools.WaitForReading();
    EXPECT_EQ(rig.window.info, 1);
    EXPECT_EQ(rig.window.Made(), QList<int>({0, 0, 0, 0}));
}
