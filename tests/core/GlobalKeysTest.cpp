// Global hot keys over the fake desktop layer: what is grabbed from the preference entries, what a
// press runs, and what happens to keys that cannot be grabbed.
#include <gtest/gtest.h>

#include "core/GlobalKeys.h"
#include "foundation/OtherGlobalVars.h"
#include "platform/GlobalHotKeys.h"

using namespace qv;

namespace {

// Short names for the layer's modifier bits, or-ed together below as a grab's second number.
constexpr int Ctrl = GlobalHotKeys::ModCtrl, Alt = GlobalHotKeys::ModAlt, Shift = GlobalHotKeys::ModShift;

// Layer is declared before Keys because Keys is built on a reference to it. Commands and log lines
// are recorded in the order they come, so tests can compare whole lists.
struct GlobalKeysTest : ::testing::Test {
    FakeGlobalHotKeys Layer;
    TGlobalKeys Keys{Layer};
    QList<int> Ran;
    QStringList Logged;
    void SetUp() override {
        Keys.RunCommand = [this](int code) { Ran << code; };
        Keys.LogLine = [this](const QString& l) { Logged << l; };
    }
    // Sorted by virtual key, then modifiers, so comparisons don't depend on the ids the grabs were
    // given.
    QList<QPair<int, int>> Grabbed() const {
        QList<QPair<int, int>> all = Layer.Grabbed.values();
        std::sort(all.begin(), all.end());
        return all;
    }
    // Finds the grab's id by its key and modifiers. A combination that isn't grabbed presses
    // nothing, so a test that expects no command should also know that the grab exists.
    void PressKey(int vk, int mods) {
        for (auto it = Layer.Grabbed.cbegin(); it != Layer.Grabbed.cend(); ++it)
            if (it.value() == QPair<int, int>{vk, mods})
                Layer.Press(it.key());
    }
};

TEST_F(GlobalKeysTest, KeyTextsBecomeGrabsOfVirtualKeysAndModifiers) {
    struct Case {
        const char* key;
        int vk;
        int mods;
    } cases[] = {
        {"Ctrl+Alt+Space", 0x20, Ctrl | Alt}, {"Ctrl+Shift+Right", 0x27, Ctrl | Shift},
        {"Ctrl+Alt+Q", 'Q', Ctrl | Alt},      {"ctrl+alt+PageDown", 0x22, Ctrl | Alt},
        {"Ctrl+Shift+.", 0xBE, Ctrl | Shift}, {"Ctrl+`", 0xC0, Ctrl},
    };
    for (const Case& c : cases) {
        // Each pass initialises the same object again. Exactly one grab is expected, so the
        // previous case's grab must have been released.
        Keys.InitHotKeys(QList<TGlobalKeyEntry>{{"102", c.key, ""}}, true, false);
        EXPECT_EQ(Grabbed(), (QList<QPair<int, int>>{{c.vk, c.mods}})) << c.key;
    }
}

TEST_F(GlobalKeysTest, SwitchesChooseOrdinaryAndMediaKeys) {
    // The second entry has no key text, so it can only yield a media key.
    const QList<TGlobalKeyEntry> entries = {{"102", "Ctrl+Alt+Space", "Play/Pause"}, {"103", "", "Stop"}};
    Keys.InitHotKeys(entries, false, false);
    EXPECT_TRUE(Layer.Grabbed.isEmpty());
    EXPECT_TRUE(Keys.SysHotKeys().isEmpty());

    Keys.InitHotKeys(entries, false, true);
    // The sort puts 0xB2 first, although its entry comes second in the list.
    EXPECT_EQ(Grabbed(), (QList<QPair<int, int>>{{0xB2, 0}, {0xB3, 0}}));

    Keys.InitHotKeys(entries, true, true);
    // Ctrl+Alt+Space plus the two media keys.
    EXPECT_EQ(Layer.Grabbed.size(), 3);
    ASSERT_EQ(Keys.SysHotKeys().size(), 3);
    EXPECT_EQ(Keys.SysHotKeys()[0].Action, Keys.SysHotKeys()[1].Action);  // one entry, two keys

    // A media key named by its command number only (volume up) still grabs the media key.
    Keys.InitHotKeys(QList<TGlobalKeyEntry>{{"403", "", "Volume Up"}}, false, true);
    EXPECT_EQ(Grabbed(), (QList<QPair<int, int>>{{0xAF, 0}}));
}

TEST_F(GlobalKeysTest, APressRunsTheFirstEntryOfItsKeyUnlessKeysAreHeldOrCaptured) {
    Keys.InitHotKeys(QList<TGlobalKeyEntry>{{"254", "Ctrl+Alt+N", ""}, {"255", "Ctrl+Alt+N", ""}}, true,
                     false);
    EXPECT_EQ(Layer.Grabbed.size(), 1);  // two entries, one grab
    PressKey('N', Ctrl | Alt);
    EXPECT_EQ(Ran, QList<int>{254});

    // A global shared with other tests, so it is put back right after the press. The grab itself
    // stays in place; only the command is held back.
    DisableGlobalKeys = true;
    PressKey('N', Ctrl | Alt);
    DisableGlobalKeys = false;
    EXPECT_EQ(Ran, QList<int>{254});

    int captured = 0;
    // Returning true consumes the press. The hook gets the virtual key without its modifiers.
    Keys.CaptureKey = [&](int vk) {
        captured = vk;
        return true;
    };
    PressKey('N', Ctrl | Alt);
    EXPECT_EQ(captured, 'N');
    EXPECT_EQ(Ran, QList<int>{254});
}

TEST_F(GlobalKeysTest, KeysThatCannotBeGrabbedAreLoggedAndKept) {
    // Marks the combination as unavailable; this must come before InitHotKeys, which tries the
    // grab.
    Layer.Taken << QPair<int, int>{'Q', Ctrl | Alt};
    Keys.InitHotKeys(QList<TGlobalKeyEntry>{{"103", "Ctrl+Alt+Q", "Nothing Such"},
                                            {"405", "Ctrl+", ""},
                                            {"404", "Ctrl+Shift", ""},
                                            {"102", "Ctrl+Alt+Space", ""}},
                     true, true);
    // Entry 103 fails twice, once for its key text and once for its media name; 405 and 404 fail
    // once each.
    ASSERT_EQ(Logged.size(), 4) << Logged.join("\n").toStdString();
    EXPECT_EQ(Logged[0],
              "TGlobalKeys.InitHotKeys: Cannot init global hotkey - \"Ctrl+Alt+Q\" / \"103\" (103)");
    EXPECT_EQ(Logged[1],
              "TGlobalKeys.InitHotKeys: Cannot init global MEDIA hotkey - \"Nothing Such\" / \"103\" (103)");
    EXPECT_TRUE(Logged[2].contains("\"Ctrl+\""));  // a modifier alone is no key
    EXPECT_TRUE(Logged[3].contains("\"Ctrl+Shift\""));
    EXPECT_EQ(Grabbed(), (QList<QPair<int, int>>{{0x20, Ctrl | Alt}}));
    // Four failures and the one grab: entries that could not be grabbed stay in the list.
    EXPECT_EQ(Keys.SysHotKeys().size(), 5);
}

TEST_F(GlobalKeysTest, ABadCommandNumberStopsAndAMissingListReleasesEverything) {
    Keys.InitHotKeys(
        QList<TGlobalKeyEntry>{
            {"102", "Ctrl+Alt+A", ""}, {"x1", "Ctrl+Alt+B", ""}, {"103", "Ctrl+Alt+C", ""}},
        true, false);
    // "x1" is no number: the entry before it keeps its grab, and the valid one after it is never
    // reached.
    EXPECT_EQ(Grabbed(), (QList<QPair<int, int>>{{'A', Ctrl | Alt}}));
    Keys.InitHotKeys(std::nullopt, true, false);
    EXPECT_TRUE(Layer.Grabbed.isEmpty());
    EXPECT_TRUE(Keys.SysHotKeys().isEmpty());
}

}  // namespace
