// The quick-menu lists editor: editing one list, searching the offer, the ".pm" file both ways, and
// the editor tab on the interface page (element switch, flags, resets, export and import).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QTabWidget>

#include "FakeConfigHost.h"
#include "mediainfo/IniFile.h"
#include "settings/CfgPgInterface.h"
#include "settings/PopupEditorTab.h"
#include "settings/PopupMenuEditor.h"

namespace qv {
namespace {

// Runs each table row on its own list and checks both the codes and the selected row afterwards.
// Add inserts at the selected row, with two exceptions: a selected last row makes it append, and
// no selection (-1) puts the code first. In each of these cases the new code ends up selected.
TEST(PopupMenuEditor, EditingOneList) {
    struct Case {
        const char* Name;
        QStringList Codes;
        int Selected;
        std::function<void(TPopupList&)> Edit;
        QStringList Expected;
        int ExpectedSelected;
    };
    // Expected and ExpectedSelected describe the state after Edit. For example, "1;2;3" with row 1
    // selected becomes "1;x;2;3" with row 1 still selected, which is now x. The result of Move is
    // checked inside the lambda, because the loop sees only the list.
    const QList<Case> cases = {
        {"add to an empty list appends", {}, -1, [](TPopupList& l) { l.Add("059"); }, {"059"}, 0},
        {"add with the last selected appends",
         {"1", "2"},
         1,
         [](TPopupList& l) { l.Add("3"); },
         {"1", "2", "3"},
         2},
        {"add inserts before the selected",
         {"1", "2", "3"},
         1,
         [](TPopupList& l) { l.Add("x"); },
         {"1", "x", "2", "3"},
         1},
        {"add with none selected goes first",
         {"1", "2"},
         -1,
         [](TPopupList& l) { l.Add("x"); },
         {"x", "1", "2"},
         0},
        {"delete selects the row now in its place",
         {"1", "2", "3"},
         1,
         [](TPopupList& l) { l.Delete(); },
         {"1", "3"},
         1},
        {"delete of the last selects the new last",
         {"1", "2"},
         1,
         [](TPopupList& l) { l.Delete(); },
         {"1"},
         0},
        {"delete of the only row empties", {"1"}, 0, [](TPopupList& l) { l.Delete(); }, {}, -1},
        {"delete in an empty list does nothing", {}, -1, [](TPopupList& l) { l.Delete(); }, {}, -1},
        {"up swaps with the row above",
         {"1", "2", "3"},
         2,
         [](TPopupList& l) { EXPECT_TRUE(l.Move(-1)); },
         {"1", "3", "2"},
         1},
        {"up at the top stays",
         {"1", "2"},
         0,
         [](TPopupList& l) { EXPECT_FALSE(l.Move(-1)); },
         {"1", "2"},
         0},
        {"down at the bottom stays",
         {"1", "2"},
         1,
         [](TPopupList& l) { EXPECT_FALSE(l.Move(1)); },
         {"1", "2"},
         1},
    };
    for (const Case& c : cases) {
        // Brace initialization depends on Codes being declared before Selected in TPopupList.
        TPopupList list{c.Codes, c.Selected};
        c.Edit(list);
        EXPECT_EQ(list.Codes, c.Expected) << c.Name;
        EXPECT_EQ(list.Selected, c.ExpectedSelected) << c.Name;
    }
    // CanDelete and Delete differ on purpose for a single row: the table above shows Delete
    // emptying such a list, while CanDelete refuses it.
    TPopupList one{{"1"}, 0};
    EXPECT_FALSE(one.CanDelete()) << "the button keeps the last item; the key removes it";
    EXPECT_FALSE(one.CanMoveUp());
    EXPECT_FALSE(one.CanMoveDown());
}

// Pins the offer, the built-in defaults and the key names, then checks that a fresh preference
// store agrees with them for every element. A change to a default therefore has to be made in both
// places.
TEST(PopupMenuEditor, OfferAndDefaults) {
    const QStringList offer = SplitPopupList(kPopupOffer);
    // The 157 entries include the 20 separators, so 137 are commands. The tab must show the same
    // number of rows.
    EXPECT_EQ(offer.size(), 157);
    EXPECT_EQ(offer.count("-1"), 20);
    EXPECT_EQ(PopupSeparatorText().size(), 57);
    EXPECT_EQ(PopupDefault(kPopupPreferences), "105;060");
    // The second argument selects the longer default with 3155 at its end. The right-click reset
    // stores this variant, the left-click reset shows the shorter one.
    EXPECT_EQ(PopupDefault(kPopupPreferences, true), "105;060;3155");
    EXPECT_EQ(PopupDefault(9), "");
    EXPECT_EQ(PopupItemsKey(kPopupPlayList), "Popup.PlayList.Items");
    EXPECT_EQ(PopupEnablKey(26), "Popup.QVC_SUBTITLES_SWITCH2.Enabl");
    FakeConfigHost host;
    for (int i = 0; i < kPopupElementCount; ++i) {
        // The stored defaults match the variant without the extra argument, so element
        // kPopupPreferences starts as "105;060".
        EXPECT_EQ(host.Prefs().ReadString(PopupItemsKey(i)), PopupDefault(i)) << i;
        EXPECT_TRUE(host.Prefs().KeyExists(PopupEnablKey(i))) << i;
    }
}

// The search takes the selected row and a direction: 0 ignores the selection and starts at the
// first row, 1 starts one row below it, -1 one row above it and runs upwards. It does not wrap:
// "play" upwards from row 0 gives -1 although row 4 matches too.
TEST(PopupMenuEditor, SearchTheOffer) {
    const QStringList texts = {"Play", "Stop", "Next file", "Previous file", "Play speed"};
    const struct {
        const char* What;
        int Selected, Direction, Expected;
    } cases[] = {
        {"file", 4, 0, 2},      // a change searches from the top
        {"FILE", 2, 1, 3},      // Down: from the row below, case ignored
        {"play", 4, -1, 0},     // Up: from the row above towards the first
        {"play", 0, -1, -1},    // nothing above
        {"nothing", 0, 1, -1},  // no match
        {"", 0, 0, -1},
    };
    // Tracing {"play", 4, -1}: rows 3, 2 and 1 do not contain the word, row 0 does, so the answer
    // is 0 and the selected row 4 itself is not considered.
    for (const auto& c : cases)
        EXPECT_EQ(FindPopupOffer(texts, c.What, c.Selected, c.Direction), c.Expected) << c.What;
}

class PmFiles : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return Host.Dir.path() + "/" + name; }
    // Returns void because ASSERT_TRUE needs that. A failed assertion leaves only this helper, and
    // the calling test runs on.
    void Write(const QString& name, const QByteArray& bytes) {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray Read(const QString& name) {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Gives every element a distinct list and alternating flags, so that swapped or shifted
    // sections show up. Element 13 gets "113;-1;059" and, being odd, Enabl false; the tests below
    // look for exactly these values under [PlayList].
    static TPopupLists Sample() {
        TPopupLists lists;
        for (int i = 0; i < kPopupElementCount; ++i) {
            lists.Items[i] = QString("%1;-1;059").arg(100 + i);
            lists.Enabl[i] = i % 2 == 0;
        }
        return lists;
    }
    FakeConfigHost Host;
};

TEST_F(PmFiles, ExportThenImportReproducesEveryListInTheFixedSectionOrder) {
    ASSERT_TRUE(ExportPopupLists(Path("all.pm"), Sample()));
    const QByteArray text = Read("all.pm");
    EXPECT_FALSE(text.startsWith("\xEF\xBB\xBF"));
    // Starting at -1 makes one comparison cover both presence and order: a section that is absent
    // gives indexOf -1, which is not greater than at, and one that comes too early gives a smaller
    // position than its predecessor.
    int at = -1;
    for (const char* section : kPmSectionOrder) {
        const int next = text.indexOf("[" + QByteArray(section) + "]\r\nItems=");
        EXPECT_GT(next, at) << section;
        at = next;
    }
    EXPECT_TRUE(text.contains("[PlayList]\r\nItems=113;-1;059\r\nEnabl=0\r\n\r\n"));
    // The target starts without the sample values, so equality below can only come from the file.
    TPopupLists back;
    ASSERT_EQ(ImportPopupLists(Path("all.pm"), back), TPmImport::Read);
    EXPECT_EQ(back.Items, Sample().Items);
    EXPECT_EQ(back.Enabl, Sample().Enabl);
}

TEST_F(PmFiles, ExportIntoAFileKeepsItsOtherSectionsAndItsMark) {
    // The file begins with the UTF-8 byte order mark and holds non-ASCII text, a foreign section
    // and a foreign key inside [PlayList], which the export also writes to. All of them must
    // survive.
    Write("mine.pm", "\xEF\xBB\xBF[Mine]\r\nKeep=\xC3\xA9t\xC3\xA9\r\n\r\n[PlayList]\r\nOther=1\r\n");
    ASSERT_TRUE(ExportPopupLists(Path("mine.pm"), Sample()));
    // Read back with the plain ini class, since the popup lists have no place for the foreign
    // section and key.
    TMemIniFile ini;
    ASSERT_TRUE(ini.LoadFromFile(Path("mine.pm")));
    EXPECT_EQ(ini.ReadString("Mine", "Keep", ""), QString::fromUtf8("\xC3\xA9t\xC3\xA9"));
    EXPECT_EQ(ini.ReadString("PlayList", "Other", ""), "1");
    EXPECT_EQ(ini.ReadString("PlayList", "Items", ""), "113;-1;059");
    EXPECT_TRUE(Read("mine.pm").startsWith("\xEF\xBB\xBF"));
}

TEST_F(PmFiles, ImportTakesOnlyWhatTheFileHoldsValidly) {
    // A very long list: 10000 codes of five characters each. The trailing semicolon must not count
    // as an extra empty code, so the size checked below is exactly 10000.
    QByteArray many = "[QVC_PLAYLIST_SAVE]\nItems=";
    for (int i = 0; i < 10000; ++i)
        many += "3415;";
    Write("partial.pm",
          "[QVC_SOUND_MUTE]\nItems=405;abc;-1\nEnabl=0\n"
          "[QVC_SUBTITLES_SHOW]\nEnabl=yes\n"
          "[Unknown]\nItems=1\n" +
              many + "\n");
    // The length is given because the plain char constructor would stop at the zero byte. The
    // first 18 bytes are text; 20 takes in the zero and the \1 after it.
    Write("binary.pm", QByteArray("[PlayList]\nItems=1\0\1\2", 20));
    // Resizing reaches 20 MiB without writing any content, and closing comes before the import
    // opens the file. The expected answer is TooLarge, not NotText, although the file holds no
    // text.
    QFile big(Path("big.pm"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.resize(20 * 1024 * 1024);
    big.close();

    const TPopupLists before = Sample();
    // All three refused imports work on this same object, so the single comparison after them
    // proves that none of them changed the lists.
    TPopupLists lists = before;
    EXPECT_EQ(ImportPopupLists(Path("binary.pm"), lists), TPmImport::NotText);
    EXPECT_EQ(ImportPopupLists(Path("big.pm"), lists), TPmImport::TooLarge);
    EXPECT_EQ(ImportPopupLists(Path("none.pm"), lists), TPmImport::Missing);
    EXPECT_EQ(lists.Items, before.Items);
    ASSERT_EQ(ImportPopupLists(Path("partial.pm"), lists), TPmImport::Read);
    // Codes are taken as they stand, even "abc"; the import does not filter single entries.
    EXPECT_EQ(lists.Items[22], "405;abc;-1");
    EXPECT_FALSE(lists.Enabl[22]);
    EXPECT_EQ(lists.Items[24], before.Items[24]) << "a section without Items keeps the list";
    // The sample has element 24 switched on, so treating "yes" as 0 would show up here as a
    // changed flag.
    EXPECT_EQ(lists.Enabl[24], before.Enabl[24]) << "Enabl that is no number keeps the flag";
    EXPECT_EQ(SplitPopupList(lists.Items[19]).size(), 10000);
    // These elements have no section in the file, and [Unknown] belongs to none, so their lists
    // stay as they were before the import.
    for (int i : {0, 13, 21, 26})
        EXPECT_EQ(lists.Items[i], before.Items[i]) << i;
}

// The tab as the interface page holds it.
class PopupTab : public ::testing::Test {
protected:
    void SetUp() override {
        // Written before the page is created, so that the first test can see the out-of-range
        // value 99 being brought down to 26, the last element.
        Host.Prefs().WriteString("Popup.ElementItemIndex", "99");
        Page = std::make_unique<TCPInterface>(Host, State);
        Page->Create();
        Tab = Page->tsPopup;
    }
    // Returns the visible row texts, not the codes, so expectations have to be built with Name and
    // PopupSeparatorText.
    QStringList Shown() const {
        QStringList texts;
        for (int i = 0; i < Tab->lbOut->count(); ++i)
            texts << Tab->lbOut->item(i)->text();
        return texts;
    }
    QString Name(const char* code) const { return Host.Text(QString("Command.") + code); }
    // Host and State are declared before Page, so they are destroyed after it; the page is handed
    // both. Tab points into the page and is valid only while Page lives.
    FakeConfigHost Host;
    TConfigState State;
    std::unique_ptr<TCPInterface> Page;
    TPopupEditorTab* Tab = nullptr;
};

TEST_F(PopupTab, ElementsNamesAndTheirStoredChoice) {
    EXPECT_EQ(Tab->Element(), 26) << "a stored element above 26 gives 26";
    EXPECT_EQ(Tab->cbElement->count(), kPopupElementCount);
    EXPECT_EQ(Tab->cbElement->itemText(kPopupPlayList), Host.Text("QVC.PL"));
    EXPECT_EQ(Tab->cbElement->itemText(0), Host.Text("Command.102"));
    EXPECT_EQ(Tab->lbIn->count(), 157);
    EXPECT_EQ(Tab->lbIn->item(0)->text(), PopupSeparatorText());
    // Row 2 of the offer is code 059. The tests that select row 2 and press Add depend on this
    // position.
    EXPECT_EQ(Tab->lbIn->item(2)->text(), Name("059"));
    EXPECT_EQ(Shown(), QStringList({Name("3405"), Name("3410"), PopupSeparatorText(), Name("350"),
                                    PopupSeparatorText(), Name("356")}));
    // The element choice goes to the store at once, unlike the lists themselves, which wait for
    // ApplyChanges.
    Tab->cbElementChange(22);
    EXPECT_EQ(Host.Prefs().ReadInteger("Popup.ElementItemIndex"), 22) << "written at once";
}

TEST_F(PopupTab, EditsFollowTheElementAndReachTheStoreOnlyAtApply) {
    Tab->cbElementChange(16);  // "269"
    Tab->lbIn->setCurrentRow(2);
    // The list holds only "269" and the new code lands behind it. By the rule of Add, that row
    // must already be selected after the switch; with none selected, 059 would come first.
    Tab->btnAddClick();
    Tab->cbElementChange(9);  // the edited list is kept while another is shown
    Tab->cbElementChange(16);
    EXPECT_EQ(Shown(), QStringList({Name("269"), Name("059")}));
    EXPECT_EQ(Host.Prefs().ReadString("Popup.QVC_PLAYLIST_REPEAT.Items"), "269");
    Page->ApplyChanges();
    EXPECT_EQ(Host.Prefs().ReadString("Popup.QVC_PLAYLIST_REPEAT.Items"), "269;059");
}

TEST_F(PopupTab, PlayListElementAndFlags) {
    Tab->cbElementChange(kPopupPlayList);
    // isHidden is used because the page is never shown here, and isVisible would be false for
    // every child widget.
    EXPECT_FALSE(Tab->cbEnableCustomPL->isHidden());
    EXPECT_FALSE(Tab->lbOut->isEnabled()) << "the custom playlist menu is off";
    EXPECT_EQ(Tab->cbEnableCustomPL->palette().color(QPalette::WindowText), QColor(Qt::red));
    Tab->cbEnableCustomPL->setChecked(true);
    EXPECT_TRUE(Tab->lbOut->isEnabled());
    // The first argument is the new flag, the second says whether it applies to all elements or
    // just the shown one. The playlist list needs both its own flag and the custom menu switch, so
    // it goes off here although the box is still checked.
    Tab->SetFlags(false, false);
    EXPECT_FALSE(Tab->lbOut->isEnabled());
    Tab->cbElementChange(0);
    EXPECT_TRUE(Tab->cbEnableCustomPL->isHidden());
    EXPECT_TRUE(Tab->lbOut->isEnabled()) << "only the playlist element was switched off";
    Page->ApplyChanges();
    EXPECT_FALSE(Host.Prefs().ReadBool("Popup.PlayList.Enabl"));
    EXPECT_TRUE(Host.Prefs().ReadBool("Popup.QVC_PLAYBACK_STOP_PLAY.Enabl"));
    EXPECT_TRUE(Host.Prefs().ReadBool("Popup.EnableCustomPL"));
    Tab->SetFlags(false, true);
    Page->ApplyChanges();
    for (int i = 0; i < kPopupElementCount; ++i)
        EXPECT_FALSE(Host.Prefs().ReadBool(PopupEnablKey(i))) << i;
}

TEST_F(PopupTab, ResetsLeftAndRight) {
    Host.Prefs().WriteString("Popup.QVC_APPLICATION_PREFERENCES.Items", "059");
    Host.Prefs().WriteString("Popup.QVC_SOUND_MUTE.Items", "059");
    // The page was already created in SetUp, so the values just written reach the tab only through
    // this second read.
    Page->ReadPrefs();
    Tab->cbElementChange(kPopupPreferences);
    Tab->btnClsClick(false);
    EXPECT_EQ(Shown(), QStringList({Name("105"), Name("060")}));
    EXPECT_EQ(Host.Prefs().ReadString("Popup.QVC_APPLICATION_PREFERENCES.Items"), "059")
        << "left: not stored";
    // The right-click reset differs in three ways: it covers every list, uses the longer
    // preferences default and stores the result without ApplyChanges.
    Tab->btnClsClick(true);
    EXPECT_EQ(Host.Prefs().ReadString("Popup.QVC_APPLICATION_PREFERENCES.Items"), "105;060;3155");
    EXPECT_EQ(Host.Prefs().ReadString("Popup.QVC_SOUND_MUTE.Items"), "3050;-1;400;-1;402")
        << "right: every list";
    EXPECT_EQ(Shown(), QStringList({Name("105"), Name("060"), Name("3155")}));
    Tab->cbElementChange(9);
    Tab->btnClsClick(false);
    EXPECT_EQ(Tab->lbOut->count(), 0) << "an element whose default is empty";
}

TEST_F(PopupTab, ExportAndImportThroughTheTab) {
    // The host hands this out as the chosen file name. It has no extension, so the check below
    // shows that the export adds ".pm".
    Host.Answer = Host.Dir.path() + "/menus";
    Tab->cbElementChange(17);
    Tab->lbIn->setCurrentRow(2);
    Tab->btnAddClick();  // the shown list's edit goes into the file
    Tab->btnExportClick();
    ASSERT_TRUE(QFile::exists(Host.Answer + ".pm")) << "the extension is added";
    // A second host with its own preferences, so the edited list can reach it only through the
    // exported file.
    FakeConfigHost other;
    TConfigState state;
    TCPInterface page(other, state);
    page.Create();
    other.Answer = Host.Answer + ".pm";
    page.tsPopup->btnImportClick();
    page.ApplyChanges();
    EXPECT_EQ(other.Prefs().ReadString("Popup.QVC_PLAYLIST_SHUFFLE.Items"), "059");
    const TPopupLists exported = Tab->Lists();
    for (int i = 0; i < kPopupElementCount; ++i)
        EXPECT_EQ(other.Prefs().ReadString(PopupItemsKey(i)), exported.Items[i]) << i;
}

}  // namespace
}  // namespace qv
