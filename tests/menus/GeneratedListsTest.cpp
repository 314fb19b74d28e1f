// The lists generated from the state of the moment.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "FakeMenuHost.h"
#include "foundation/OtherGlobalVars.h"
#include "menus/GeneratedLists.h"
#include "menus/QuickMenuLists.h"

using namespace qv;

// A rate that none of the lists offers, such as 2.5, ticks nothing instead of the nearest entry.
TEST(GeneratedLists, SpeedsTickTheRateInPlay) {
    struct Case {
        double Rate;
        QString Ticked;  // empty: none
    };
    for (const Case& c : {Case{1.0, "x1.0"}, Case{2.5, ""}, Case{16.0, "x16.0"}, Case{0.1, "x0.1"}}) {
        FakeMenuHost host;
        host.LoadFile();
        host.player.Rate = c.Rate;
        TFullPopupMenu menu(host, nullptr);
        CustomMenu(menu, menu.Items(), "3100;3110;3120;3125");
        const QStringList ticked = Lines(menu.Items()).filter("[x]");
        EXPECT_EQ(ticked, c.Ticked.isEmpty() ? QStringList() : QStringList({c.Ticked + " [x]"})) << c.Rate;
        // The four lists together have 29 items at each of these rates: the rate moves the tick
        // and does not add or remove entries.
        EXPECT_EQ(menu.Items()->actions().size(), 9 + 7 + 3 + 10);
    }
    // The label is compared with the rate as a number: 1.5 fits "x1.5", while 1.56 is too far off
    // to count.
    EXPECT_TRUE(DetermineCheckStatusSpeed("x1.5", 1.5));
    EXPECT_FALSE(DetermineCheckStatusSpeed("x1.5", 1.56));
}

TEST(GeneratedLists, SpeedClickSetsTheRateInTenths) {
    FakeMenuHost host;
    host.LoadFile();
    TFullPopupMenu menu(host, nullptr);
    CustomMenu(menu, menu.Items(), "3125");
    // The request is in tenths, so x32.0 is sent as 320.
    Find(menu.Items(), "x32.0")->trigger();
    EXPECT_EQ(host.player.Calls, QStringList({"SwitchPlaybackSpeed 320"}));
}

TEST(GeneratedLists, SubtitleTracksListTheirStreams) {
    FakeMenuHost host;
    host.LoadFile();
    // The number after each name tells embedded (0) from external (1) and decides the suffix
    // shown.
    host.player.Subs = {{"English & French", 0}, {"film.srt", 1}};
    // No first-track stream is chosen, so the tick falls on Popup.NoSubs; in the second list index
    // 0 is chosen and "second" has it.
    host.player.SubsIndex = -1;
    host.player.Subs2 = {{"second", 0}};
    host.player.SubsIndex2 = 0;
    // Drops the suffix of embedded streams, so "English & French" appears bare while film.srt
    // keeps its own.
    host.st.stShowCommentEmbedded = false;
    TFullPopupMenu menu(host, nullptr);
    CustomMenu(menu, menu.Items(), "3405;3410");
    EXPECT_EQ(
        Lines(menu.Items()),
        QStringList({"- Command.Category.7 #1 - (off)", "Command.352 [x]", "Popup.NoSubs [x]",
                     "English & French", "film.srt [config.subs.external]", "-",
                     "- Command.Category.7 #2 - (off)", "Command.354 [x]", "Popup.NoSubs", "second [x]"}));
    // The click sends the stream's index, 1, and not the item's row, which is 4 because of the
    // entries above it.
    Find(menu.Items(), "film.srt [config.subs.external]")->trigger();
    EXPECT_EQ(host.player.Calls, QStringList({"SwitchSubsStream 1"}));
}

TEST(GeneratedLists, SubtitleListsOnlyExternalWhenAskedAndNoSecondTrackOnADvd) {
    FakeMenuHost host;
    host.LoadFile();
    host.player.Subs = {{"embedded", 0}};
    // There is a second track to list, so its absence below comes from the DVD flag and not from
    // an empty list.
    host.player.Subs2 = {{"second", 0}};
    host.st.stShowExternalSubOnly = true;
    host.Playing->IsDVD = true;
    // A global that removes the tick from Command.352. It is needed during the build alone and is
    // put back at once, so that other tests do not inherit it.
    HideSubs = true;
    TFullPopupMenu menu(host, nullptr);
    CustomMenu(menu, menu.Items(), "3405;3410");
    HideSubs = false;
    EXPECT_EQ(Lines(menu.Items()),
              QStringList({"- Command.Category.7 #1 - (off)", "Command.352", "Popup.NoSubs [x]"}));
}

TEST(GeneratedLists, ManyStreamsAreCutToTheListLimit) {
    FakeMenuHost host;
    host.LoadFile();
    for (int i = 0; i < 300; ++i)
        host.player.Subs << TSubsStreamName{QStringLiteral("s%1").arg(i), 0};
    TFullPopupMenu menu(host, nullptr);
    CustomMenu(menu, menu.Items(), "3405");
    // The limit counts streams: the heading, Command.352 and Popup.NoSubs come on top of it, and
    // the rest of the 300 streams are dropped.
    EXPECT_EQ(menu.Items()->actions().size(), 3 + kMaxListItems);
}

TEST(GeneratedLists, KeypadModesFollowTheExpertKeysAndTheLoadedFile) {
    FakeMenuHost host;
    for (int p = 1; p <= kExpertModes; ++p) {
        host.st.UserRejim[p] = p;
        host.st.NameRejim[p] = QStringLiteral("m%1").arg(p);
    }
    host.st.RejimNumKey = 4;
    TFullPopupMenu menu(host, nullptr);
    CustomMenu(menu, menu.Items(), "3157");
    // Without expert keys all 19 modes are greyed, but the mode in use keeps its tick, as the next
    // check shows for mode 4.
    EXPECT_EQ(Lines(menu.Items()).filter("(off)").size(), 19);
    EXPECT_EQ(Lines(menu.Items())[3], "4. m4 [x] (off)");

    host.st.stExpertHotKey = true;
    // CustomMenu adds to what is there, so the old rows have to go before the list is built again.
    menu.Clear();
    CustomMenu(menu, menu.Items(), "3157");
    QStringList on;
    for (const QString& line : Lines(menu.Items()))
        if (!line.contains("(off)"))
            on << line.section('.', 0, 0);
    // Expert keys are on but no file is loaded, which leaves these five modes usable.
    EXPECT_EQ(on, QStringList({"1", "4", "5", "14", "19"}));
    // Modes run from 1 to 19, so 0 and 20 are refused even with both flags true. Mode 7, off in
    // the list above, is allowed when both are true.
    EXPECT_FALSE(GetExtHotEnabl(0, true, true));
    EXPECT_FALSE(GetExtHotEnabl(20, true, true));
    EXPECT_TRUE(GetExtHotEnabl(7, true, true));
}

TEST(GeneratedLists, MediaHistoryLeavesMissingFilesOutAndKeepsPositions) {
    QTemporaryDir dir;
    const QString a = dir.filePath("a.mkv"), c = dir.filePath("c.mkv");
    // The third path in the history, gone.mkv, is never created, so the list has to notice that it
    // is missing.
    for (const QString& path : {a, c}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    FakeMenuHost host;
    host.prefs.WriteString("MediaHistory.Enabled", "1");
    host.Reload();
    host.History = {a, dir.filePath("gone.mkv"), c};
    TFullPopupMenu menu(host, nullptr);
    CustomMenu(menu, menu.Items(), "3280");
    EXPECT_EQ(Lines(menu.Items()), QStringList({"- Command.3280 - (off)", a, c, "-"}));
    Find(menu.Items(), c)->trigger();
    // The index is the place in the whole history: c.mkv is the second file shown, but gone.mkv
    // still takes up index 1, so 2 is sent.
    EXPECT_EQ(host.Calls, QStringList({"MHPlaySel 2"}));

    host.History.clear();
    menu.Clear();
    CustomMenu(menu, menu.Items(), "3280");
    // An empty history still gives one line, greyed, so the user sees why there is nothing to
    // choose.
    EXPECT_EQ(Lines(menu.Items()),
              QStringList({"- Command.3280 - (off)", "Popup.MediaHistory.Empty (off)", "-"}));
}

TEST(GeneratedLists, BluRayPlaylistsOfAPlayingDisc) {
    FakeMenuHost host;
    host.LoadFile();
    host.Playing->IsBD = true;
    host.player.Titles = 1;
    host.player.SelPlaylist = 5;
    TFullPopupMenu menu(host, nullptr);
    CustomMenu(menu, menu.Items(), "3206");
    // One title gives one row, and that row is ticked even though SelPlaylist is 5.
    EXPECT_EQ(Lines(menu.Items()), QStringList({"00000.mpls [x]"}));
}

TEST(GeneratedLists, SoundDevicesTickTheStoredOneAndSwitchByName) {
    FakeMenuHost host;
    // A device shows its description when it has one and its name otherwise, so "auto" appears as
    // it is.
    host.Devices = {{"auto", ""}, {"pulse/hdmi", "HDMI & DP"}};
    // Stored in capitals while the device is listed in small letters: the tick is found without
    // regard to case.
    host.prefs.WriteString("Sound.OutDevice", "PULSE/HDMI");
    host.Reload();
    TFullPopupMenu menu(host, nullptr);
    CustomMenu(menu, menu.Items(), "3010");
    EXPECT_EQ(Lines(menu.Items()), QStringList({"- Command.3010 - (off)", "auto", "HDMI & DP [x]"}));

    // The stored device again (compared as stored) changes nothing; another one reloads in place.
    host.LoadFile();
    Find(menu.Items(), "auto")->trigger();
    // The device's name is what gets stored. The reload is recorded because a file was loaded just
    // before; without one the host would record nothing.
    EXPECT_EQ(host.prefs.ReadString("Sound.OutDevice"), "auto");
    EXPECT_EQ(host.Calls, QStringList({"ReloadInPlace"}));
}
