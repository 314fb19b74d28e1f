// The settings dialog's frame with pages of its own: which categories the tree shows, the apply
// protocol, OK, Cancel, Defaults, the expert switch and the bulk preference file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "FakeConfigHost.h"
#include "foundation/OtherGlobalVars.h"
#include "kit/TestFiles.h"
#include "settings/Config.h"

namespace qv {
namespace {

// A page that records its calls and reports what the test tells it to.
class FakePage : public TConfigPageForm {
public:
    // `Calls` is the fixture's list held by reference, so the records of all pages stand in one
    // order and outlive the pages.
    FakePage(TConfigHost& host, TConfigState& state, int index, QStringList& calls)
        : TConfigPageForm(host, state), Index(index), Calls(calls) {}
    void ReadPrefs() override { Calls << QString("read %1").arg(Index); }
    void UpdateLang() override { Calls << QString("lang %1").arg(Index); }
    // The flags are or-ed in, so a page that asks for nothing never takes back a request already
    // raised. `WriteKey` writes only from here: a dialog closed without an apply leaves the key
    // alone.
    void ApplyChanges() override {
        Calls << QString("apply %1").arg(Index);
        NeedReloadMedia = NeedReloadMedia || AskMedia;
        NeedReloadApp = NeedReloadApp || AskApp;
        if (WriteKey)
            WriteString("Playlist.Tags", "1");
    }
    int Index;
    QStringList& Calls;
    bool AskMedia = false, AskApp = false, WriteKey = false;
};

// `NeedAppReload` is a global, not a member of the dialog, so it is cleared on both sides of a
// test; otherwise one test's restart request would show up in the next.
class ConfigFrame : public ::testing::Test {
protected:
    void SetUp() override { NeedAppReload = false; }
    void TearDown() override { NeedAppReload = false; }

    TConfigPageFactories AllPages() {
        TConfigPageFactories pages;
        // `i` is captured by value because the factory runs later, when its category is chosen.
        // `this` is captured too, so the fixture must outlive the dialog.
        for (int i = 0; i < kCategoryCount; ++i)
            pages[i] = [this, i](TConfigHost& host, TConfigState& state) {
                auto page = std::make_unique<FakePage>(host, state, i, Calls);
                // The pointer is noted before ownership passes to the caller. It is valid only
                // while that dialog lives, and a later dialog's page for the same category
                // replaces it.
                Made[i] = page.get();
                return page;
            };
        return pages;
    }
    FakePage* Shown(TfrConfig& dialog) { return static_cast<FakePage*>(dialog.Page(dialog.CfgPageIndex)); }

    FakeConfigHost Host;
    QStringList Calls;
    std::array<FakePage*, kCategoryCount> Made{};
};

// A mask has one character per category, in order, and only a zero hides: "10x" followed by zeros
// shows 0 and 2. It counts only with `User` on and `Expert` off, and the first category stays even
// when all are zeros.
TEST(ConfigCategories, TreeShowsTheCategoriesOfTheMode) {
    struct Case {
        const char* Name;
        bool Expert, User;
        QString Mask;
        QVector<int> Pages;
    };
    const QVector<int> normal{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const Case cases[] = {
        {"normal", false, false, "", normal},
        {"expert adds decoders and scripts", true, false, "", normal + QVector<int>{12, 13}},
        {"zeros keep the first category", false, true, "00000000000000", {0}},
        {"a mask of the wrong length is the default one",
         false,
         true,
         "111111111111101",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"a letter counts as shown", false, true, "10x00000000000", {0, 2}},
        {"hidden 10 and 12", false, true, "11111111110101", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 13}},
        {"expert ignores the mask", true, true, "10000000000000", normal + QVector<int>{12, 13}},
    };
    // The empty last argument means that no category is left out for want of a page; the check
    // after the loop passes a real filter.
    for (const Case& c : cases)
        EXPECT_EQ(CategoryPages(c.Expert, c.User, c.Mask, {}), c.Pages) << c.Name;
    // Categories without a page are left out.
    EXPECT_EQ(CategoryPages(false, false, "", [](int i) { return i == 3 || i == 7; }), (QVector<int>{3, 7}));
}

// The tree holds categories 0 to 11 here. 12 and 13 exist but are not in it, so they land on the
// last position, 11; 40 and -2 are no categories at all and fall back to 0.
TEST_F(ConfigFrame, OpensOnTheRememberedCategoryClampedIntoTheTree) {
    struct Case {
        int Active;
        int Position;
        int Page;
    };
    for (const Case& c :
         {Case{3, 3, 3}, Case{12, 11, 11}, Case{13, 11, 11}, Case{40, 0, 0}, Case{-2, 0, 0}}) {
        // Written before the dialog is made, since the constructor picks the opening page from it.
        Host.Prefs().WriteInteger("Config.ActivePage", c.Active);
        TfrConfig dialog(Host, AllPages());
        EXPECT_EQ(dialog.tvCategory->topLevelItemCount(), 12);
        EXPECT_EQ(dialog.SelectedPosition(), c.Position) << c.Active;
        EXPECT_EQ(dialog.CfgPageIndex, c.Page) << c.Active;
    }
}

TEST_F(ConfigFrame, PagesAreMadeWhenChosenWithTheirTextsFirst) {
    TfrConfig dialog(Host, AllPages());
    // The constructor has already made the opening page, and its texts are set before its
    // preferences are read.
    EXPECT_EQ(Calls, (QStringList{"lang 0", "read 0"}));
    dialog.SelectPosition(5);
    EXPECT_EQ(dialog.CfgPageIndex, 5);
    // Choosing a category stores it at once, without waiting for OK or an apply.
    EXPECT_EQ(Host.Prefs().ReadInteger("Config.ActivePage"), 5);
    EXPECT_NE(dialog.Page(5), nullptr);
    EXPECT_EQ(dialog.Page(4), nullptr);
    dialog.SelectPosition(0);
    EXPECT_EQ(Calls.count("lang 0"), 1) << "a page is made once";
}

// Pages are applied in category order, and only those that were made. Page 0 is in the list though
// no case touches it, because the dialog opens on it.
TEST_F(ConfigFrame, ApplyCombinesTheFlagsOfTheMadePagesOnly) {
    struct Case {
        const char* Name;
        bool Media3, App3, Media5, App5;
        bool ExpectMedia, ExpectApp;
    };
    const Case cases[] = {
        {"nothing asked", false, false, false, false, false, false},
        {"one page reloads the media", true, false, false, false, true, false},
        {"another asks to restart", false, false, false, true, false, true},
        {"both", true, false, false, true, true, true},
    };
    for (const Case& c : cases) {
        Calls.clear();
        // The case before left 5 as the remembered category; without this the next dialog would
        // open there, page 0 would not be made and "apply 0" would be missing.
        Host.Prefs().WriteInteger("Config.ActivePage", 0);
        TfrConfig dialog(Host, AllPages());
        dialog.SelectPosition(3);
        // `Made[3]` points to this dialog's page only once position 3 was selected, so the flags
        // are set after the selection.
        Made[3]->AskMedia = c.Media3;
        Made[3]->AskApp = c.App3;
        dialog.SelectPosition(5);
        Made[5]->AskMedia = c.Media5;
        Made[5]->AskApp = c.App5;
        dialog.ApplyPageChanges();
        EXPECT_EQ(dialog.NeedMediaReload, c.ExpectMedia) << c.Name;
        EXPECT_EQ(NeedAppReload, c.ExpectApp) << c.Name;
        EXPECT_EQ(Calls.filter("apply"), (QStringList{"apply 0", "apply 3", "apply 5"})) << c.Name;
        NeedAppReload = false;
    }
}

// No page asks for anything here: the reload comes from comparing the two strings. Equal ones
// leave the flag off, and one differing character, "1111" against "1011", raises it.
TEST_F(ConfigFrame, DecoderSignatureChangeReloadsTheMedia) {
    TfrConfig dialog(Host, AllPages());
    dialog.State().DecoderStatusIn = "1111";
    dialog.State().DecoderStatusOut = "1111";
    dialog.ApplyPageChanges();
    EXPECT_FALSE(dialog.NeedMediaReload);
    dialog.State().DecoderStatusOut = "1011";
    dialog.ApplyPageChanges();
    EXPECT_TRUE(dialog.NeedMediaReload);
}

TEST_F(ConfigFrame, ApplyFollowsMultiInstanceAndLanguage) {
    Host.Prefs().WriteBool("FrontEnd.MultiInstance", true);
    TfrConfig dialog(Host, AllPages());
    dialog.State().FlagChangeLan = 1;
    // Counted beforehand because making the page already recorded one "lang 0"; the apply must add
    // exactly one more.
    const int tuned = Calls.count("lang 0");
    dialog.ApplyPageChanges();
    EXPECT_FALSE(Host.Prefs().ReadBool("Nastr.Skin.MinAudioList"));
    EXPECT_EQ(Host.ReloadLangCalls, 1);
    EXPECT_EQ(Calls.count("lang 0"), tuned + 1) << "the made pages take the new texts";
    EXPECT_EQ(Host.RefreshCaptionCalls, 1);
}

TEST_F(ConfigFrame, OkAppliesAndRefreshesCancelDropsTheEdits) {
    Host.Prefs().WriteBool("Playlist.Tags", false);  // the key the page writes, from off
    {
        TfrConfig dialog(Host, AllPages());
        Made[0]->WriteKey = true;
        dialog.btCancelClick();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(Host.Prefs().ReadString("Playlist.Tags"), "0");
        EXPECT_EQ(Host.UpdateSettingsCalls, 0);
    }
    TfrConfig dialog(Host, AllPages());
    Made[0]->WriteKey = true;
    dialog.btOkClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Host.Prefs().ReadString("Playlist.Tags"), "1");
    EXPECT_EQ(Host.UpdateSettingsCalls, 1);
}

// With the program's own pages: every page visited and every box and list changed, then Cancel; the
// preference file saved afterwards is the file saved before, byte for byte.
TEST_F(ConfigFrame, CancelAfterEditingEveryPageLeavesThePreferenceFileAsItWas) {
    // Expert mode puts all fourteen categories in the tree, so every page is visited. It is set
    // before the first save, so both files hold it.
    Host.Prefs().WriteBool("FrontEnd.Expert", true);
    ASSERT_TRUE(Host.SavePrefs());
    const QByteArray before = ReadAll(Host.PrefsFile());
    ASSERT_FALSE(before.isEmpty());
    {
        TfrConfig dialog(Host);
        dialog.show();
        // Selecting a category writes `Config.ActivePage` even if Cancel follows. The starting
        // position is therefore selected again before Cancel, or the files would differ by that
        // key.
        const int start = dialog.SelectedPosition();
        int edited = 0;
        for (int position = 0; position < dialog.MasIndCat.size(); ++position) {
            dialog.SelectPosition(position);
            // `MasIndCat` turns a tree position into a category index, which is what `Page` takes.
            TConfigPageForm* page = dialog.Page(dialog.MasIndCat[position]);
            ASSERT_NE(page, nullptr);
            for (QCheckBox* box : page->findChildren<QCheckBox*>())
                if (box->isEnabled())
                    box->setChecked(!box->isChecked()), ++edited;
            // The next entry is chosen, wrapping at the end: index 2 of 3 goes to 0. A list with a
            // single entry would wrap to itself and change nothing, so it is skipped.
            for (QComboBox* list : page->findChildren<QComboBox*>())
                if (list->isEnabled() && list->count() > 1)
                    list->setCurrentIndex((list->currentIndex() + 1) % list->count()), ++edited;
        }
        // Guards against a pass in which hardly anything was edited and the equal files would
        // prove nothing.
        EXPECT_GT(edited, 20);
        dialog.SelectPosition(start);
        dialog.btCancelClick();
    }
    ASSERT_TRUE(Host.SavePrefs());
    EXPECT_EQ(ReadAll(Host.PrefsFile()), before);
}

// The switch applies the made pages, turns expert mode off and rebuilds the tree from 14 to 12
// entries. The selected position 13 is gone by then, so the selection moves to the last one, 11.
TEST_F(ConfigFrame, ExpertSwitchAppliesRebuildsAndKeepsTheRestartRequest) {
    Host.Prefs().WriteBool("FrontEnd.Expert", true);
    TfrConfig dialog(Host, AllPages());
    EXPECT_EQ(dialog.tvCategory->topLevelItemCount(), 14);
    dialog.SelectPosition(13);
    // The request comes from a page that the switch takes out of the tree, and it must outlast
    // both the rebuild and the Cancel.
    Made[13]->AskApp = true;
    dialog.btnProMode_Click();
    EXPECT_FALSE(Host.Prefs().ReadBool("FrontEnd.Expert"));
    EXPECT_EQ(dialog.tvCategory->topLevelItemCount(), 12);
    EXPECT_EQ(dialog.SelectedPosition(), 11);
    EXPECT_EQ(dialog.CfgPageIndex, 11);
    EXPECT_TRUE(Calls.contains("apply 13"));
    dialog.btCancelClick();
    EXPECT_TRUE(NeedAppReload) << "the restart asked for by the switch's apply stays";
}

// Defaults: once the preference file in use is set aside, the log stops and goes and a restart is
// asked for; a file that stays is said, and nothing else happens.
TEST_F(ConfigFrame, DefaultsStopsTheLogAndAsksToRestartOnlyOnceTheFileIsAside) {
    for (const bool moved : {true, false}) {
        SCOPED_TRACE(moved ? "set aside" : "cannot be moved");
        FakeConfigHost host;
        host.ResetWorks = moved;
        // The log must exist beforehand, so that its absence afterwards shows that Defaults
        // removed it.
        WriteAll(host.PrefsFolder() + "QV.log", "a log");
        NeedAppReload = false;
        TfrConfig dialog(host, AllPages());
        dialog.show();
        dialog.btnDefaultsClick();
        EXPECT_EQ(host.Reset, moved);
        EXPECT_EQ(NeedAppReload, moved);
        EXPECT_EQ(host.StopLoggingCalls, moved ? 1 : 0);
        EXPECT_EQ(QFile::exists(host.PrefsFolder() + "QV.log"), !moved);
        EXPECT_EQ(dialog.isVisible(), !moved);
        EXPECT_EQ(host.Messages.size(), moved ? 0 : 1);
    }
}

// Enter presses OK from every page with the focus on any of the page's buttons: the button is not
// pressed (a "Clear" menu, a reset to defaults) and OK is.
TEST_F(ConfigFrame, EnterPressesOkWhicheverPageButtonHasTheFocus) {
    Host.Prefs().WriteBool("FrontEnd.Expert", true);
    TfrConfig dialog(Host);
    int oks = 0;
    // With its own handler cut off, OK only counts, and the dialog stays open while the loop goes
    // through all the pages.
    QObject::disconnect(dialog.btOK, &QPushButton::clicked, &dialog, &TfrConfig::btOkClick);
    QObject::connect(dialog.btOK, &QPushButton::clicked, [&] { ++oks; });
    dialog.show();
    // A button that does press opens its menu or dialog: closed again, so that the check goes on.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        for (QWidget* w : {QApplication::activePopupWidget(), QApplication::activeModalWidget()})
            if (w)
                w->close();
    });
    closer.start(20);
    QStringList pressedInstead;
    int tried = 0;
    for (int position = 0; position < dialog.MasIndCat.size(); ++position) {
        dialog.SelectPosition(position);
        TConfigPageForm* page = dialog.Page(dialog.MasIndCat[position]);
        ASSERT_NE(page, nullptr);
        for (QPushButton* button : page->findChildren<QPushButton*>()) {
            if (!button->isVisible() || !button->isEnabled())
                continue;
            ++tried;
            int pressed = 0;
            const auto counting = QObject::connect(button, &QPushButton::pressed, [&] { ++pressed; });
            button->setFocus();
            const int before = oks;
            QTest::keyClick(button, Qt::Key_Return);
            // Both halves are needed: the focused button must not be pressed at all, and OK must
            // be clicked exactly once for the key.
            if (pressed > 0 || oks != before + 1)
                pressedInstead << page->objectName() + ": " + button->text();
            // The handler holds a reference to `pressed`, which ends with this pass of the loop,
            // so it must not stay connected.
            QObject::disconnect(counting);
        }
    }
    EXPECT_GT(tried, 10);
    EXPECT_EQ(pressedInstead.join(", ").toStdString(), "");
}

// True means that the command was swallowed. The first call carries 14 in the upper 16 bits, the
// second has nothing there. `GlobKeysOnTmr` is called directly and sets `DisableGlobalKeys` by the
// page shown: on for 11, off for 3.
TEST_F(ConfigFrame, AppCommandsAreDroppedOutsideTheGlobalKeysPage) {
    TfrConfig dialog(Host, AllPages());
    dialog.SelectPosition(3);
    EXPECT_TRUE(dialog.OnAppCommand(14 << 16));
    dialog.SelectPosition(11);
    EXPECT_FALSE(dialog.OnAppCommand(14)) << "without media keys the command gets its default handling";
    dialog.GlobKeysOnTmr();
    EXPECT_TRUE(DisableGlobalKeys);
    dialog.SelectPosition(3);
    dialog.GlobKeysOnTmr();
    EXPECT_FALSE(DisableGlobalKeys);
}

// The file is read in groups of three lines: type, key, value. Seven lines make two groups and a
// leftover that is ignored. An unknown type stops the reading, so the valid skin group after
// WRITEFLOAT is not taken. "abc" gives 1, the step's lowest value, not the untouched 5.
TEST_F(ConfigFrame, BulkFileWritesItsGroupsAndAsksToRestart) {
    struct Case {
        const char* Name;
        const char* Text;
        QString Volume, Tags, Skin;
    };
    const Case cases[] = {
        {"seven lines: two groups, the last line ignored",
         "WRITEINTEGER\nSound.VolumeStep\n7\nWRITESTRING\nFrontEnd.Skin\nNew.qvs\nWRITEBOOL", "7", "0",
         "New.qvs"},
        {"type words are trimmed and upper-cased, the value trimmed", "  writebool \nPlaylist.Tags\n 1 \n",
         "5", "1", " <QVOmega> "},
        {"an unknown type word ends the reading",
         "WRITEINTEGER\nSound.VolumeStep\n9\nWRITEFLOAT\nPlaylist.Tags\n1\nWRITESTRING\nFrontEnd.Skin\nX\n",
         "9", "0", " <QVOmega> "},
        {"keys the store lacks are skipped; text is no number and the step's range holds",
         "WRITEINTEGER\nNo.Such.Key\n3\nWRITEINTEGER\nSound.VolumeStep\nabc\n", "1", "0", " <QVOmega> "},
    };
    for (const Case& c : cases) {
        FakeConfigHost host;
        host.Prefs().WriteBool("Playlist.Tags", false);  // a key the file may set, from off
        QFile file(host.Program() + "Nastr.txt");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.Text);
        file.close();
        // Cleared for each case, so that every import has to raise the request itself, even one
        // that ended early or skipped a key.
        NeedAppReload = false;
        TfrConfig dialog(host, AllPages());
        dialog.ImportNastr();
        EXPECT_EQ(host.Prefs().ReadString("Sound.VolumeStep"), c.Volume) << c.Name;
        EXPECT_EQ(host.Prefs().ReadString("Playlist.Tags"), c.Tags) << c.Name;
        EXPECT_EQ(host.Prefs().ReadString("FrontEnd.Skin"), c.Skin) << c.Name;
        EXPECT_TRUE(NeedAppReload) << c.Name;
        EXPECT_FALSE(host.Prefs().KeyExists("No.Such.Key"));
    }
}

// A dialog at (900, 600) is pushed back to end at the work area's corner (1279, 799), which puts
// its top left at (526, 253).
TEST(ConfigPlacement, KeepsTheDialogInsideTheWorkArea) {
    const QRect work(0, 30, 1280, 770);
    const QRect screen(0, 0, 1280, 800);
    EXPECT_EQ(PlaceInWorkArea(QRect(-50, 0, 754, 547), work, screen), QRect(0, 30, 754, 547));
    EXPECT_EQ(PlaceInWorkArea(QRect(900, 600, 754, 547), work, screen).bottomRight(), work.bottomRight());
    // On the 600-high screen the dialog would end at 586, inside a work area ending at 599, yet
    // the top expected is 0, the screen's own edge and not the work area's 30.
    EXPECT_EQ(PlaceInWorkArea(QRect(10, 40, 754, 547), QRect(0, 30, 800, 570), QRect(0, 0, 800, 600)).top(),
              0);
}

}  // namespace
}  // namespace qv
