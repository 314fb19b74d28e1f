// The settings the quick menus change when their entries are clicked.
#include <gtest/gtest.h>

#include "FakeMenuHost.h"
#include "foundation/OtherGlobalVars.h"
#include "menus/QuickMenuLists.h"
#include "skin/SkinState.h"

using namespace qv;

namespace {

TMenuItem* Toggle(TFullPopupMenu& menu, int code) {
    return menu.AddItem(menu.Items(), "t", -1, code, true, false, TAddKind::Item3000);
}

}  // namespace

TEST(QuickToggles, RemovingMissingEntriesKeepsTheOthersInOrder) {
    struct Case {
        QList<bool> Broken;
        QStringList Left;
    };
    const Case cases[] = {
        {{true, false, true, true}, {"/2"}},
        {{true, true}, {}},
        {{false, false}, {"/1", "/2"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        FakeMenuHost host;
        for (int i = 0; i < c.Broken.size(); ++i)
            host.Entries << FakeEntry{QStringLiteral("/%1").arg(i + 1), c.Broken[i]};
        TFullPopupMenu menu(host, nullptr);
        Toggle(menu, 3170)->trigger();
        QStringList left;
        for (const FakeEntry& e : host.Entries)
            left << e.Path;
        EXPECT_EQ(left, c.Left);
        EXPECT_TRUE(host.Calls.contains("PlRepaint"));
    }
}

TEST(QuickToggles, RemovalStopsOnceThroughWhenThePlaylistRefuses) {
    FakeMenuHost host;
    host.Entries = {{"/1", true}, {"/2", true}};
    host.DeleteRefused = true;
    TFullPopupMenu menu(host, nullptr);
    Toggle(menu, 3170)->trigger();
    EXPECT_EQ(host.Entries.size(), 2);
    EXPECT_EQ(host.Logs.filter("kept").size(), 2);
}

TEST(QuickToggles, SettingsFlipInTheStoreAndTheSnapshot) {
    struct Case {
        int Code;
        const char* Key;
        bool TSettingsSnapshot::*Field;
    };
    const Case cases[] = {
        {3150, "Nastr.AlterSpeedPause", &TSettingsSnapshot::stAlterSpeedPause},
        {3151, "Nastr.AdvSpeedVolume", &TSettingsSnapshot::stAdvSpeedVolume},
        {3390, "FrontEnd.ShowCover", &TSettingsSnapshot::stShowCover},
        {3415, "Subtitles.ShowExternalSubOnly", &TSettingsSnapshot::stShowExternalSubOnly},
        {3420, "Nastr.ShowHintPL", &TSettingsSnapshot::stShowHintPL},
        {3156, "ExtHotKey.ExpertHotKey", &TSettingsSnapshot::stExpertHotKey},
    };
    for (const Case& c : cases) {
        FakeMenuHost host;
        TFullPopupMenu menu(host, nullptr);
        const bool before = host.st.*c.Field;
        Toggle(menu, c.Code)->trigger();
        EXPECT_EQ(host.st.*c.Field, !before) << c.Key;
        EXPECT_EQ(host.prefs.ReadBool(c.Key), !before) << c.Key;
        EXPECT_TRUE(host.Logs.contains(QStringLiteral("Disable %1").arg(c.Code)));
    }
}

TEST(QuickToggles, AudioSwitcherReloadsInPlaceAndSetsTheBoost) {
    FakeMenuHost host;
    host.st.stAudioSw_Enabled = false;
    host.st.stEnable_Boost = true;
    host.st.MAX_VOLUME = 300;
    host.LoadFile();
    TFullPopupMenu menu(host, nullptr);
    Toggle(menu, 3000)->trigger();
    EXPECT_TRUE(host.st.VolumeExt);
    EXPECT_TRUE(host.st.stAudioSw_Enabled);
    EXPECT_TRUE(host.prefs.ReadBool("AudioSw.Enabled"));
    EXPECT_EQ(host.Calls, QStringList({"UpdateSettings", "ReloadInPlace", "SetVolume", "OSDTick"}));

    host.st.MAX_VOLUME = 100;
    host.st.stAudioSw_Enabled = false;
    Toggle(menu, 3000)->trigger();
    EXPECT_FALSE(host.st.VolumeExt);
}

TEST(QuickToggles, NormalizationReachesTheRendererWithoutAReload) {
    FakeMenuHost host;
    host.LoadFile();
    TFullPopupMenu menu(host, nullptr);
    Toggle(menu, 3004)->trigger();
    EXPECT_EQ(host.prefs.ReadInteger("AudioSw.Norm"), 3);
    EXPECT_EQ(host.player.Calls, QStringList({"SetNormalizeMethod 3"}));
    EXPECT_FALSE(host.Calls.contains("ReloadInPlace"));
}

TEST(QuickToggles, AddFilesKindIsStoredAndTheDialogOpens) {
    FakeMenuHost host;
    TFullPopupMenu menu(host, nullptr);
    Toggle(menu, 3162)->trigger();
    EXPECT_EQ(host.prefs.ReadInteger("Nastr.GlobalOpenWinNew"), 1);
    EXPECT_EQ(host.Calls, QStringList({"PlayListAddFiles"}));
}

// Arming an end-of-playlist action from the menu serves once: the saved-state switch is left alone.
TEST(QuickToggles, EndOfPlaylistPowerActionsArmAndDisarm) {
    FakeMenuHost host;
    TFullPopupMenu menu(host, nullptr);
    CustomMenu(menu, menu.Items(), "3180;3181");
    Find(menu.Items(), "Command.3180")->trigger();
    EXPECT_TRUE(host.prefs.ReadBool("Scheduler.PowerOff.Enabled"));
    EXPECT_EQ(host.prefs.ReadInteger("Playlist.OnPlaylistEnd"), 0);
    EXPECT_EQ(host.prefs.ReadInteger("Scheduler.PowerOff.Cond"), 1);
    EXPECT_EQ(host.prefs.ReadInteger("Scheduler.PowerOff.Mode"), 0);
    EXPECT_FALSE(host.prefs.ReadBool("Scheduler.SaveState"));
    EXPECT_TRUE(host.Calls.contains("StartPowerOffTimer"));
    EXPECT_TRUE(host.Calls.contains("SetSchedulerModel 1"));
    EXPECT_TRUE(host.st.stSchedulerPowerOffEnabled);

    // The menu now ticks the armed entry; clicking it disarms and keeps the last choice shown.
    menu.Clear();
    host.Calls.clear();
    CustomMenu(menu, menu.Items(), "3180;3181");
    EXPECT_EQ(Lines(menu.Items()), QStringList({"Command.3180 [x]", "Command.3181"}));
    Find(menu.Items(), "Command.3180")->trigger();
    EXPECT_FALSE(host.prefs.ReadBool("Scheduler.PowerOff.Enabled"));
    EXPECT_EQ(host.prefs.ReadInteger("Playlist.OnPlaylistEnd"), -1);
    EXPECT_EQ(host.prefs.ReadInteger("Scheduler.PowerOff.Cond"), 1);
    EXPECT_EQ(host.st.stPlaylistOnPlayListEnd, -1);
    EXPECT_TRUE(host.Calls.contains("SetSchedulerModel 0"));

    // Exit at the end arms action 2 and leaves the power-off timer alone.
    host.Calls.clear();
    menu.Clear();
    CustomMenu(menu, menu.Items(), "3181");
    Find(menu.Items(), "Command.3181")->trigger();
    EXPECT_EQ(host.prefs.ReadInteger("Scheduler.PowerOff.Mode"), 2);
    EXPECT_EQ(host.st.stSchedulerPowerOffAction, 2);
    EXPECT_FALSE(host.Calls.contains("StartPowerOffTimer"));
}

TEST(QuickToggles, KeypadModeIsChosenByPosition) {
    FakeMenuHost host;
    host.LoadFile();
    host.st.stExpertHotKey = true;
    for (int p = 1; p <= kExpertModes; ++p) {
        host.st.UserRejim[p] = p;
        host.st.NameRejim[p] = QStringLiteral("Mode %1").arg(p);
    }
    host.st.UserRejim[3] = 7;
    TFullPopupMenu menu(host, nullptr);
    CustomMenu(menu, menu.Items(), "3157");
    TMenuItem* third = Find(menu.Items(), "3. Mode 7");
    ASSERT_TRUE(third);
    third->trigger();
    EXPECT_EQ(host.st.RejimNumKey, 7);
    EXPECT_EQ(host.prefs.ReadInteger("ExtHotKey.RejimNumKey"), 7);
    EXPECT_EQ(host.Calls, QStringList({"Info 3.Mode 7"}));
}
