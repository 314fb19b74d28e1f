// The settings entries of the quick menus against a main window of the test's own.
#include <gtest/gtest.h>

#include "FakeMenuHost.h"
#include "FakeQuickHost.h"
#include "foundation/OtherGlobalVars.h"
#include "menus/QuickSettings.h"

namespace qv {
namespace {

// The fields the search, seek, window and wheel entries change.
QList<int> EntryFields(const TSettingsSnapshot& st) {
    return {st.stOnOpenSearchForSimilarFiles, st.stOnOpenSearchForNewFiles, st.stTypSearch, st.stSyncPL,
            st.stKeyFrame,  st.stKeySeekItemIndex, st.stKeySeekTyp, st.stSeriesSeek, st.stOnOpenCenter,
            st.stARVF_PList, st.stWheelOpts[3], st.stWheelOpts[4]};
}

TEST(QuickSettings, SearchAndSeekEntriesWriteThePreferencesAndTheSnapshot) {
    struct Case {
        const char* Family;
        int HelpContext;
        const char* Key;
        const char* Value;
    };
    // HelpContext is not always the value stored: "Frame" 10 writes 10, while 9 and 11 write the
    // flag "1" to keys of their own. "Search" 0 appears twice because one choice writes two keys,
    // turning the first on and the second off.
    const Case cases[] = {
        {"Search", 0, "OnOpen.SearchForSimilarFiles", "1"},
        {"Search", 0, "OnOpen.SearchForNewFiles", "0"},
        {"Search", 1, "OnOpen.SearchForNewFiles", "1"},
        {"Search", 2, "OnOpen.SearchForNewFiles", "0"},
        {"Search", 5, "OnOpen.TypSearch", "2"},
        {"Search", 8, "PLDir.SyncPL", "1"},
        {"Frame", 0, "Seek.KeyFrame", "0"},
        {"Frame", 10, "Seek.KeySeekItemIndex", "10"},
        {"Frame", 9, "Seek.KeySeekTyp", "1"},
        {"Frame", 11, "Nastr.SeriesSeek", "1"},
        {"Original", 7, "OnOpen.Center", "2"},
        {"Original", 2, "FrontEnd.AspectRatioVF_PList", "1"},
        {"Mouse", 4, "Mouse.WheelOpts.Wheel4", "0"},
        {"Mouse", 3, "Mouse.WheelOpts.Wheel3", "1"},
        {"Mouse", 99, "Mouse.WheelOpts.Wheel4", "1"},
    };
    for (const Case& c : cases) {
        FakeMenuHost menuHost;
        // The settings host is part of the menu host, so a choice made through the menu ends up in
        // this Store and St.
        FakeQuickHost& host = menuHost.Quick;
        TFullPopupMenu menu(menuHost, nullptr);
        // The family has to be set before the trigger, because HelpContext alone is ambiguous: 2
        // is used under both "Search" and "Original".
        menu.TypPopap = c.Family;
        DisableMouseHide = true;
        menu.AddItemAll(menu.Items(), "entry", -1, c.HelpContext, false, true)->trigger();
        const QString family = c.Family;
        EXPECT_EQ(host.Store.ReadString(c.Key), c.Value) << c.Family << " " << c.HelpContext;
        // A fresh snapshot is read from the store and compared with the one the entry updated. An
        // entry that writes its preference but forgets the field, or the reverse, fails here.
        TSettingsSnapshot fresh;
        qv::UpdateSettings(fresh, host.Store, {});
        EXPECT_EQ(EntryFields(host.St), EntryFields(fresh))
            << c.Family << " " << c.HelpContext << ": the snapshot keeps up with the store";
        EXPECT_FALSE(DisableMouseHide) << "the menu's use ends";
        EXPECT_FALSE(menu.Visible);
        // The log line is numbered by family. "Mouse" has no test of its own and takes the
        // remaining 15.
        const QString tag = family == "Search"     ? "12"
                            : family == "Frame"    ? "13"
                            : family == "Original" ? "18"
                                                   : "15";
        EXPECT_TRUE(menuHost.Logs.contains("__Disable" + tag)) << c.Family;
        if (family == "Frame") {
            EXPECT_EQ(host.St.stKeySeekItemIndex, host.Store.ReadInteger("Seek.KeySeekItemIndex"));
        }
        if (family == "Original") {
            EXPECT_EQ(host.St.stOnOpenCenter, host.Store.ReadInteger("OnOpen.Center"));
        }
    }
    FakeQuickHost host;
    // The same choice made directly, without a menu. It turns the search for similar files on and
    // the search for new files off in one call, so the two do not stay on together.
    TQuickSettings(host).Search(0);
    EXPECT_EQ(host.St.stOnOpenSearchForSimilarFiles, 1);
    EXPECT_FALSE(host.St.stOnOpenSearchForNewFiles);
}

TEST(QuickSettings, AudioSkinFollowsTheMedia) {
    FakeQuickHost host;
    host.St.stSkinV = "<QVOmega>";
    host.St.stSkinA = "Zudev Audio.qvs";
    host.St.stMinAudioList = false;
    host.Store.WriteString("FrontEnd.Skin", "<QVOmega>");
    host.Video = true;
    TQuickSettings quick(host);
    // Search(6) flips stMinAudioList. With a video playing, just the flag changes; the skin in use
    // stays.
    quick.Search(6);
    EXPECT_TRUE(host.St.stMinAudioList);
    EXPECT_EQ(host.SkinLoads, 0) << "a video keeps the video skin";
    EXPECT_EQ(host.VisualMode, 0);

    host.Video = false;
    // Off and on again with an audio file playing. The two calls together load one skin: the audio
    // skin replaces the video skin that was still stored.
    quick.Search(6);  // off
    quick.Search(6);  // on with an audio file
    EXPECT_EQ(host.Store.ReadString("FrontEnd.Skin"), "Zudev Audio.qvs");
    EXPECT_EQ(host.SkinLoads, 1);
    EXPECT_EQ(host.VisualMode, 1);
    EXPECT_EQ(host.ListWidth, 600 - 13) << "the playlist fills the audio window";

    host.St.stEnableSkinDouble = true;
    // With the double skin enabled and number 2 active, switching the audio skin off has to return
    // to stSkinDouble and not to stSkinV.
    host.St.stNumActiveSkin = 2;
    host.St.stSkinDouble = "Double.qvs";
    quick.Search(6);  // off
    EXPECT_EQ(host.Store.ReadString("FrontEnd.Skin"), "Double.qvs");
    EXPECT_EQ(host.ListWidth, 400);
}

TEST(QuickSettings, GlobalAreasFastOpeningAndTheEditor) {
    FakeQuickHost host;
    TQuickSettings quick(host);
    quick.Original(3);
    EXPECT_TRUE(host.St.stGlobal);
    EXPECT_EQ(host.AreaLoads, 1);
    quick.Original(3);
    EXPECT_FALSE(host.St.stGlobal);
    EXPECT_EQ(host.AreaLoads, 1) << "switching off does not reload the areas";
    // The frame is hidden on both switches, on and off, whereas the areas are loaded just when the
    // option is turned on.
    EXPECT_EQ(host.FrameHides, 2);

    // Both flags start as true so that the check can see the switch clearing them.
    RegAvaCached = UseIniCached = true;
    quick.Mouse(22);
    EXPECT_TRUE(host.Store.ReadBool("Codecs.UseFastOpen"));
    EXPECT_FALSE(RegAvaCached || UseIniCached) << "the renderer settings are written again";
    EXPECT_EQ(host.Reloads, 1);

    NeedAppReload = false;
    // The editor reports no changes on this first call, so the window must stay open. With
    // EditorChanges set, the same call asks for a restart and closes the window once.
    quick.Mouse(24);
    EXPECT_EQ(host.Closes, 0);
    host.EditorChanges = true;
    quick.Mouse(24);
    EXPECT_TRUE(NeedAppReload);
    EXPECT_EQ(host.Closes, 1);
    // This flag is global, so it is reset here to keep a pending restart from reaching tests that
    // run later in the same process.
    NeedAppReload = false;
}

}  // namespace
}  // namespace qv
