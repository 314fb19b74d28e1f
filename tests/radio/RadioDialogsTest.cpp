/*
 * Exercises the radio dialogs by filling fields through setters, calling the handlers behind the
 * buttons and reading back what changed. Results land in station files under host.Dir, in the
 * preferences of FakeRadioHost, or in the settings and lists objects a test lends to a dialog by
 * pointer. Messages, questions and folder calls go to fakes that record or answer them. After
 * writing a preference directly, a test calls SettingsEdited() before it opens the next dialog.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "kit/TestFiles.h"
#include "radio/DownloadProgress.h"
#include "radio/RadioFilterDialog.h"
#include "radio/RadioSettingsDialog.h"
#include "radio/StationDialog.h"
#include "radio/StationFiles.h"
#include "tests/radio/FakeRadioHost.h"

using namespace qv;

namespace {

// Returns the text key itself in angle brackets, so an expected string such as "<uRename.Error1>"
// proves which key was asked for, whatever the language.
QString Ms(const QString& key) {
    return "<" + key + ">";
}

// The directory panel's list of station files, over a real folder.
class FakeFolder : public TStationFolder {
public:
    explicit FakeFolder(const QString& folder) : Path(folder + "/") {}
    QString Path;
    QString Selected;
    int Refreshes = 0;
    QString Folder() const override { return Path; }
    QString SelectedFile() const override { return Selected; }
    QStringList Files() const override {
        QStringList files;
        for (const QString& name : QDir(Path).entryList({"*.qvu"}, QDir::Files, QDir::Name))
            files << Path + name;
        return files;
    }
    void SelectFile(const QString& path) override { Selected = path; }
    void Refresh() override { ++Refreshes; }
};

class StationDialogTest : public ::testing::Test {
protected:
    FakeRadioHost host;
    // Takes its path from host.Dir, so host has to stay declared above it.
    FakeFolder folder{host.Dir.path()};
    QStringList messages;
    // The answer to yes/no questions, read when the question is asked, so a test may change it
    // after Make().
    bool yes = true;

    // The services point into the fixture, so the dialog must not outlive it. In these tests state
    // 2 writes a new station file into the folder and state 3 loads and rewrites the selected one.
    // State is set before the callers run AdvDirSet(), which fills the fields to suit it.
    std::unique_ptr<TfrmRS_NewItem> Make(int state) {
        TStationDialogServices s;
        s.prefs = &host.FPrefs;
        s.st = &host.St;
        s.ms = Ms;
        s.message = [this](const QString& text) { messages << text; };
        s.askYesNo = [this](const QString&, const QString&) { return yes; };
        s.folder = &folder;
        auto dialog = std::make_unique<TfrmRS_NewItem>(s);
        dialog->State = state;
        return dialog;
    }
};

}  // namespace

TEST_F(StationDialogTest, OkNeedsAnAddress) {
    auto dialog = Make(1);
    dialog->AdvDirSet();
    dialog->SetFields("", "Name only", "", 0, "", "", "", "", 0);
    EXPECT_FALSE(dialog->OkEnabled());
    dialog->SetFields("www.example.org", "Name", "", 0, "", "", "", "", 0);
    EXPECT_FALSE(dialog->OkEnabled());
    dialog->SetFields("http://h/x", "Name", "", 0, "", "", "", "two\nlines", 0);
    EXPECT_TRUE(dialog->OkEnabled());
    dialog->btnOKClick();
    EXPECT_TRUE(dialog->isOk);
    EXPECT_EQ(dialog->Note(), "two # lines");
    // The bit-rate field takes at most four digits.
    auto* kbps = dialog->findChild<QLineEdit*>("edtKbps");
    ASSERT_NE(kbps, nullptr);
    kbps->clear();
    // The letter is dropped and so is the digit past the fourth: 1, 2, 3 and 4 get in, a and 5 do
    // not.
    QTest::keyClicks(kbps, "12a345");
    EXPECT_EQ(dialog->Kbps(), "1234");
}

TEST_F(StationDialogTest, NewStationFileInTheFolder) {
    auto dialog = Make(2);
    dialog->NameUrlAdvDir = "http://h/stream";
    // Moves the address waiting in NameUrlAdvDir into the field and empties the member, so it is
    // used once.
    dialog->AdvDirSet();
    EXPECT_EQ(dialog->Url(), "http://h/stream");
    EXPECT_TRUE(dialog->NameUrlAdvDir.isEmpty());
    dialog->SetFields(dialog->Url(), "  ", "jazz", 2, "128", "", "", "note", 3);
    dialog->btnOKClick();
    const QString file = folder.Path + "http___h_stream.qvu";  // a blank name: the address names the file
    EXPECT_EQ(ReadAll(file),
              "http://h/stream\r\nnote\r\n----- \r\ngenre:jazz\r\nmt:AAC\r\nbr:128\r\nrazdel:3\r\n");
    EXPECT_EQ(folder.Selected, file);
    EXPECT_EQ(folder.Refreshes, 1);

    // The same file again: overwritten only when the user agrees.
    yes = false;
    auto second = Make(2);
    second->AdvDirSet();
    second->SetFields("http://h/stream", "", "", 0, "", "", "", "", 0);
    second->btnOKClick();
    // The first dialog stored "note" right after the address line; an empty second line would show
    // that the refused dialog had overwritten it.
    EXPECT_FALSE(ReadAll(file).startsWith("http://h/stream\r\n\r\n"));
    EXPECT_EQ(second->result(), QDialog::Rejected);

    // With this preference at 0 the file holds just the address and the note: genre, format and
    // bit rate are left out, and two note lines stay two lines.
    host.FPrefs.WriteString("RadioStations.AddTagToQVU", "0");
    host.SettingsEdited();
    auto plain = Make(2);
    plain->AdvDirSet();
    plain->SetFields("http://h/plain", "Plain", "pop", 1, "96", "", "", "a\nb", 0);
    plain->btnOKClick();
    EXPECT_EQ(ReadAll(folder.Path + "Plain.qvu"), "http://h/plain\r\na\r\nb\r\n");
}

// A new station and a station file without a section show the name of the stations without one, whether
// or not the radio browser has named it.
TEST_F(StationDialogTest, TheSectionOfAStationWithoutOneHasItsName) {
    const QString file = folder.Path + "Plain.qvu";
    ASSERT_TRUE(WriteQvuFile(file, "http://h/plain\ngenre:pop"));
    folder.Selected = file;
    for (const int state : {2, 3}) {
        auto dialog = Make(state);
        dialog->AdvDirSet();
        dialog->Prepare();
        EXPECT_EQ(dialog->Section(), 0) << state;
        EXPECT_EQ(dialog->findChild<QComboBox*>("cbRazdel")->currentText(), "<Forms.AddRadio.pmSearch.Other>")
            << state;
    }
}

TEST_F(StationDialogTest, EditingAStationFileRenamesIt) {
    const QString old = folder.Path + "Old.qvu";
    // Text above the dashed line becomes the note. Below it values are adjusted on loading: the
    // file name wins over the name line, "128kbps" loses its unit, and razdel 12, past the last of
    // eight sections, becomes 7.
    ASSERT_TRUE(WriteQvuFile(
        old, "http://h/old\nstatus:1\n----- \nname:ignored\ngenre:rock\nbr:128kbps\nrazdel:12\nco:DE"));
    ASSERT_TRUE(WriteQvuFile(folder.Path + "Taken.qvu", "http://h/taken"));
    folder.Selected = old;
    auto dialog = Make(3);
    dialog->AdvDirSet();
    EXPECT_EQ(dialog->Url(), "http://h/old");
    EXPECT_EQ(dialog->Name(), "Old");
    EXPECT_EQ(dialog->Genre(), "rock");
    EXPECT_EQ(dialog->Kbps(), "128");
    EXPECT_EQ(dialog->Section(), 7);
    EXPECT_EQ(dialog->Note(), "status:1");

    // A check that selects another file does not change which file OK rewrites.
    dialog->SetFields("http://h/taken", "Taken", "rock", 0, "128", "DE", "", "status:1", 0);
    dialog->btnCheckClick();
    EXPECT_EQ(folder.Selected, folder.Path + "Taken.qvu");
    EXPECT_EQ(messages.last(), "<Forms.AddRadio.MessageExistURL2> " + folder.Path + "Taken.qvu");
    dialog->btnOKClick();  // the name is taken: nothing happens
    EXPECT_EQ(messages.last(), "<uRename.Error1>");
    EXPECT_TRUE(QFile::exists(old));
    EXPECT_EQ(ReadAll(folder.Path + "Taken.qvu"), "http://h/taken\r\n");

    // With a free name OK writes the new file and removes the old one. Section 0 and format 0
    // produce no razdel or mt line.
    dialog->SetFields("http://h/old", "New Name", "rock", 0, "128", "DE", "", "status:1", 0);
    dialog->btnOKClick();
    EXPECT_FALSE(QFile::exists(old));
    EXPECT_TRUE(QFile::exists(folder.Path + "Taken.qvu"));
    EXPECT_EQ(ReadAll(folder.Path + "New Name.qvu"),
              "http://h/old\r\nstatus:1\r\n----- \r\nname:New Name\r\ngenre:rock\r\nbr:128\r\nco:DE\r\n");
}

TEST(RadioSettingsDialog, ChangesActAtOnceExceptNames) {
    FakeRadioHost host;
    TRadioSettings settings = TRadioSettings::Load(host.Snapshot(), "Other");
    QList<TRadioSettingsChange> changes;
    host.ColorAnswer = 0x123456;
    TfrmAddRadioSettings dialog(host.FPrefs, Ms, [&host](quint32& c) { return host.AskColor(c); });
    // Edits reach the settings object through this pointer and the preferences as well, and the
    // callback reports the kind of change. The object must outlive the open dialog.
    dialog.Open(&settings, [&changes](TRadioSettingsChange c) { changes << c; });

    dialog.PickColor(3);  // swatches are off while section colours are off
    EXPECT_EQ(settings.razdelColor[3], 16775920u);
    dialog.SetSectionColors(true);
    dialog.PickColor(3);
    EXPECT_EQ(settings.razdelColor[3], 0x123456u);
    EXPECT_EQ(host.FPrefs.ReadString("RadioStations.Razdel.Color3"), QString::number(0x123456));
    EXPECT_EQ(host.FPrefs.ReadString("RadioStations.EnableRSColor"), "1");
    dialog.SetFontSizeText("14");
    EXPECT_EQ(host.FPrefs.ReadString("RadioStations.rsFontSize"), "14");
    // Sections count from 0 at the left of the flag string, so hiding section 2 clears the third
    // of eight digits.
    dialog.SetSectionShown(2, false);
    EXPECT_EQ(host.FPrefs.ReadString("RadioStations.FlagRazdel"), "11011111");

    dialog.SetSectionName(3, QString::fromUtf16(u"\u0420\u043e\u043a"));
    dialog.reject();  // Esc drops the names
    EXPECT_EQ(settings.razdelText[3], "User 3");
    dialog.Open(&settings, [&changes](TRadioSettingsChange c) { changes << c; });
    dialog.SetSectionName(3, QString::fromUtf16(u"\u0420\u043e\u043a"));
    dialog.btnCloseClick();
    EXPECT_EQ(settings.razdelText[3], QString::fromUtf16(u"\u0420\u043e\u043a"));
    host.SettingsEdited();
    EXPECT_EQ(TRadioSettings::Load(host.Snapshot(), "Other").razdelText[3],
              QString::fromUtf16(u"\u0420\u043e\u043a"));

    dialog.btnDefaultClick();
    EXPECT_TRUE(settings.AllSections());
    EXPECT_EQ(settings.razdelColor[3], 16775920u);
    EXPECT_EQ(host.FPrefs.ReadString("RadioStations.rsFontSize"), "8");
    EXPECT_EQ(changes.last(), TRadioSettingsChange::Defaults);
    EXPECT_FALSE(dialog.SectionBoxChecked(2));  // its own boxes keep their marks until it opens again

    // A size written outside the dialog is picked up by the next Open(); 24 leaves the size list
    // without a choice, index -1.
    host.FPrefs.WriteString("RadioStations.rsFontSize", "24");
    host.SettingsEdited();
    dialog.Open(&settings, {});
    EXPECT_EQ(dialog.FontSizeIndex(), -1);
    EXPECT_EQ(SizeToIndex(18), 4);
    EXPECT_EQ(SizeToIndex(9), 0);
}

TEST(RadioFilterDialog, OkStoresFormatsRatesAndBlackLists) {
    FakeRadioHost host;
    TRadioSettings settings = TRadioSettings::Load(host.Snapshot(), "Other");
    TRadioLists lists(host.PrefsDir());
    lists.BlackListName = {"Old"};
    TfrmRadioFilter dialog(host.FPrefs, {Ms, {}, {}});
    dialog.Open(&settings, &lists);
    EXPECT_TRUE(dialog.FormatBox(4)->isChecked());
    EXPECT_EQ(dialog.MinBox()->text(), "-1");
    EXPECT_EQ(dialog.NameBox()->toPlainText(), "Old");

    // Clear() empties the boxes on screen. The lists themselves change when OK copies the boxes
    // into them, so a cancel has nothing to undo.
    dialog.Clear(true);
    dialog.reject();  // cancelled: the stored list stays
    EXPECT_EQ(lists.BlackListName, QStringList({"Old"}));

    dialog.Open(&settings, &lists);
    dialog.FormatBox(0)->setChecked(false);
    // Text that is not a number, empty or "abc", is stored as 0 instead of keeping the old rate.
    dialog.MinBox()->setText("");
    dialog.MaxBox()->setText("abc");
    // The empty line is dropped, but the blank after B stays: entries are not trimmed, in memory
    // or in the file.
    dialog.NameBox()->setPlainText("A\n\nB \n");
    dialog.UrlBox()->setPlainText("http://x/");
    dialog.btnOKClick();
    EXPECT_EQ(settings.flagMt, "01111");
    EXPECT_EQ(settings.minBr, 0);
    EXPECT_EQ(settings.maxBr, 0);
    EXPECT_EQ(host.FPrefs.ReadString("RadioStations.FlagMT"), "01111");
    EXPECT_EQ(host.FPrefs.ReadString("RadioStations.minbr"), "0");
    EXPECT_EQ(lists.BlackListName, QStringList({"A", "B "}));
    EXPECT_EQ(ReadAll(lists.BlackNameFile()), "A\r\nB \r\n");
    EXPECT_EQ(ReadAll(lists.BlackUrlFile()), "http://x/\r\n");
}

TEST(DownloadProgressBox, StatesAndTheCancelAction) {
    QWidget owner;
    TfrmDownloadProgress box(&owner, Ms);
    int cancels = 0;
    box.SetCancelAction([&cancels] { ++cancels; });
    box.SetPercentReady("45.23");
    EXPECT_TRUE(box.isVisible());  // an update shows a hidden box
    EXPECT_EQ(box.StatusText(), "45.23% <Forms.URLDownloadProgress.Ready>");
    box.SetKbDownloaded("1.00 MB", "2.00 MB");
    EXPECT_EQ(box.AmountText(), "<Forms.URLDownloadProgress.Downloading> 1.00 MB / 2.00 MB");
    // 5 << 30 is 5368709120, beyond a 32-bit int, and the LL suffix keeps the shift itself from
    // overflowing. The test compares a ratio because the bar may scale its values.
    box.SetBar(5LL << 30, 10LL << 30);  // sizes above 32 bits still fill the bar by half
    EXPECT_EQ(box.BarValue() * 2, box.BarMaximum());

    // ConnFail is raised before SetUnavailable(); the failure text then holds until
    // ResetFailure().
    box.ConnFail = true;
    box.SetUnavailable("time-out");
    EXPECT_EQ(box.ButtonText(), "OK");
    EXPECT_EQ(box.AmountText(), "time-out");
    box.SetProcessing();  // ignored after a failure
    EXPECT_EQ(box.StatusText(), "<Forms.URLDownloadProgress.Unavailable>");
    box.btnCancelClick();
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.BarValue(), 0);

    // Without this the next SetProcessing() would be ignored too, and a reused box would go on
    // showing the old error.
    box.ResetFailure();
    box.SetProcessing();
    EXPECT_EQ(box.StatusText(), "<Forms.URLDownloadProgress.Processing>");
    EXPECT_EQ(box.ButtonText(), "<Common.Cancel>");
}
