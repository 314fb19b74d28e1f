// The radio on its own, against small fakes of the window and the roles it uses: when an opened file
// starts a recording, what the recording's file is named after, and the record switch with the skin's
// button that shows it.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "core/CmdCodes.h"
#include "core/SettingsSnapshot.h"
#include "kit/QuietPlayback.h"
#include "kit/WaitUntil.h"
#include "mainwindow/AdvDirHost.h"
#include "mainwindow/MainRadio.h"
#include "mainwindow/RadioBrowserHost.h"
#include "mainwindow/RadioFolderHost.h"
#include "playlist/PlayList.h"
#include "skin/HoverButtons.h"

using namespace qv;

namespace {

// The window: the commands the radio ran. None of these tests reaches the browser or the panels.
struct RadioFakeWindow : TRadioWindow {
    QList<int> commands;

    void Command(int code) override { commands << code; }
    std::unique_ptr<TRadioBrowserHost> MakeBrowserHost() override {
        ADD_FAILURE() << "the radio browser was made";
        return nullptr;
    }
    std::unique_ptr<TMainRadioFolderHost> MakeFolderHost() override {
        ADD_FAILURE() << "the radio folder was made";
        return nullptr;
    }
    std::unique_ptr<TMainAdvDirHost> MakeAdvDirHost() override {
        ADD_FAILURE() << "the directory panel was made";
        return nullptr;
    }
};

// The settings, what is loaded and the playlist as the radio reaches them.
struct RadioFakeRoles : TSettingsRole, QuietPlayback, TListRole {
    TSettingsSnapshot st;
    TPlayList list;

    TSettingsSnapshot& Snapshot() override { return st; }

    TPlayList* PlayListModel() override { return &list; }
    bool PlAddKept(const QString&, const TQvpRead&, int) override { return false; }
    bool PlSaveQVPOnWorker(const QString&) override { return false; }
    void MHPlaySel(int) override {}
};

struct RadioRig {
    RadioFakeWindow window;
    RadioFakeRoles roles;
    TMainRadio radio{window, {roles, roles, roles}};
};

}  // namespace

// Automatic recording starts for a stream only: at once, or a second later (once) when every stream
// title gets a file of its own.
TEST(MainRadio, AnOpenedStreamStartsTheAutomaticRecording) {
    struct Case {
        const char* name;
        bool autoRec;
        bool split;
        QString loaded;
        bool now;
        bool later;
    };
    const Case cases[] = {
        {"automatic recording off", false, false, "http://radio.example/live", false, false},
        {"a local file", true, false, "/music/song.mp3", false, false},
        {"nothing loaded", true, true, "", false, false},
        {"a stream", true, false, "http://radio.example/live", true, false},
        {"a stream split by title", true, true, "http://radio.example/live", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RadioRig rig;
        rig.roles.st.stRrAutoRec = c.autoRec;
        rig.roles.st.stCodecs_QVBB_RecSS = c.split;
        rig.roles.loaded = c.loaded;
        rig.radio.StreamOpened();
        EXPECT_EQ(rig.window.commands, c.now ? QList<int>{QVC_FILE_RADIO_RECSTART} : QList<int>{});
        EXPECT_EQ(rig.radio.SplitRecordTimer().isActive(), c.later);
        if (!c.later)
            continue;
        ASSERT_TRUE(WaitUntil([&] { return !rig.radio.SplitRecordTimer().isActive(); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(rig.window.commands, QList<int>{QVC_FILE_RADIO_RECSTART});
    }
}

// The file is named after the entry at the play position, or after the stream title when every title
// gets a file of its own; it goes to the recording folder.
TEST(MainRadio, ARecordingIsNamedAfterThePlayingEntryOrTheStreamTitle) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    RadioRig rig;
    rig.roles.st.stRrSavePath = folder.path();
    rig.roles.st.stRrFNTemplate = "{TITLE}";
    for (const QString& url : QStringList{"http://one.example/a", "http://two.example/b"})
        ASSERT_GE(rig.roles.list.AddEntry(url, true, "", true, false, false, false, true, ""), 0);
    rig.roles.list.GetEntryByIndex(0)->Title = "First Station";
    rig.roles.list.GetEntryByIndex(1)->Title = "Second Station";
    rig.roles.list.SetPlayPos(1);

    const QString dir = QDir(folder.path()).absolutePath() + '/';
    EXPECT_EQ(rig.radio.RecordName("Song - Artist", "MP3"), dir + "Second Station.mp3");
    rig.roles.st.stCodecs_QVBB_RecSS = true;
    EXPECT_EQ(rig.radio.RecordName("Song - Artist", "AAC+"), dir + "Song - Artist.aac");
}

// The record switch is the radio's; the skin's record button shows it, and no button is no fault.
TEST(MainRadio, TheRecordSwitchShowsOnTheSkinsButton) {
    RadioRig rig;
    EXPECT_FALSE(rig.radio.RadioRecordDown());
    THoverButton button(nullptr, QVC_FILE_RADIO_REC_START_STOP);
    THoverButton* kept = HoverButtons[hiRadioRecord];
    HoverButtons[hiRadioRecord] = &button;
    rig.radio.SetRadioRecordDown(true);
    EXPECT_TRUE(rig.radio.RadioRecordDown());
    EXPECT_TRUE(button.Down());
    rig.radio.SetRadioRecordDown(false);
    EXPECT_FALSE(rig.radio.RadioRecordDown());
    EXPECT_FALSE(button.Down());
    HoverButtons[hiRadioRecord] = nullptr;
    rig.radio.SetRadioRecordDown(true);
    EXPECT_TRUE(rig.radio.RadioRecordDown());
    HoverButtons[hiRadioRecord] = kept;
}
