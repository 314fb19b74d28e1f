// The per-file settings store's options follow the preferences, through the settings' load.
#include <gtest/gtest.h>

#include "core/CorePrefs.h"
#include "core/MediaSettingsPrefs.h"
#include "core/SettingsSnapshot.h"

using namespace qv;

// Each case writes the preferences as text, loads them into a snapshot and reads the options from
// the snapshot, so a fault in either the load or MediaSettingsOptionsOf shows here.
TEST(MediaSettingsPrefs, OptionsFollowThePreferencesWithinTheirLimits) {
    struct Case {
        const char* seekLastPos;
        const char* applySettings;
        const char* history;
        const char* hashOnAdd;
        const char* useBytes;
        const char* maxCount;
        TMediaSettingsOptions expected;
    };
    // The first two rows pass their numbers through unchanged. In the third, "12" becomes
    // MinUseBytes and a count of "0" becomes 256; in the fourth, text that is no number also gives
    // MinUseBytes and "-3" gives 256.
    const Case cases[] = {
        {"0", "0", "0", "0", "32000", "256", {false, false, false, false, 32000, 256}},
        {"1", "0", "1", "0", "65536", "10", {true, false, true, false, 65536, 10}},
        {"0", "1", "0", "1", "12", "0", {false, true, false, true, TMediaSettings::MinUseBytes, 256}},
        {"0", "0", "0", "0", "bad", "-3", {false, false, false, false, TMediaSettings::MinUseBytes, 256}},
    };
    for (const Case& c : cases) {
        TXMLCorePrefs prefs;
        // The defaults come first because a key can be written only when its element is in the
        // document.
        prefs.LoadDefaults();
        prefs.WriteString("OnOpen.SeekLastPos", c.seekLastPos);
        prefs.WriteString("OnOpen.ApplySettings", c.applySettings);
        prefs.WriteString("MediaHistory.Enabled", c.history);
        prefs.WriteString("Playlist.ReadHashOnAdd", c.hashOnAdd);
        prefs.WriteString("Media.UseBytes", c.useBytes);
        prefs.WriteString("Media.MaxCount", c.maxCount);
        TSettingsSnapshot st;
        UpdateSettings(st, prefs, TSnapshotContext());
        const TMediaSettingsOptions o = MediaSettingsOptionsOf(st);
        // The two number texts differ in every row, so they name the failing case.
        const std::string label = std::string(c.useBytes) + "/" + c.maxCount;
        EXPECT_EQ(o.SeekLastPos, c.expected.SeekLastPos) << label;
        EXPECT_EQ(o.ApplySettings, c.expected.ApplySettings) << label;
        EXPECT_EQ(o.MediaHistory, c.expected.MediaHistory) << label;
        EXPECT_EQ(o.ReadHashOnAdd, c.expected.ReadHashOnAdd) << label;
        EXPECT_EQ(o.UseBytes, c.expected.UseBytes) << label;
        EXPECT_EQ(o.MaxCount, c.expected.MaxCount) << label;
    }
}
