// The five choices of the dialog that Open and Add files use: each one's caption, in the add button's
// quick menu and on the Interface page of the settings, names the dialog the commands then open.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <tuple>

#include "app/CommandTable.h"
#include "browse/formOpenDialog.h"
#include "browse/formOpenExDialog.h"
#include "browse/formOpenWin.h"
#include "core/CmdCodes.h"
#include "core/CorePrefs.h"
#include "kit/KeptWindow.h"
#include "mainwindow/BrowseWindowsHost.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainPopup.h"
#include "mainwindow/MainTools.h"
#include "menus/FullPopupMenu.h"
#include "menus/QuickMenuLists.h"
#include "settings/CfgPgInterface.h"
#include "settings/Config.h"
#include "settings/ConfigCategories.h"

using namespace qv;

namespace {

struct Choice {
    int kind;          // "Nastr.GlobalOpenWinNew"
    const char* word;  // what its caption says of the dialog
    std::function<bool(WholeWindow&, QWidget*)> isIt;
};

bool FileDialogIn(QWidget* window, QFileDialog::FileMode mode) {
    auto* dialog = qobject_cast<QFileDialog*>(window);
    return dialog && dialog->fileMode() == mode;
}

const Choice kChoices[] = {
    {0, "explorer-style",
     [](WholeWindow&, QWidget* w) { return qobject_cast<TfrmOpenDialog*>(w) != nullptr; }},
    {1, "classic", [](WholeWindow&, QWidget* w) { return qobject_cast<TfrmOpenWin*>(w) != nullptr; }},
    {2, "full-screen",
     [](WholeWindow& w, QWidget*) {
         return w.Form().Tools().Browse().RemotePicker(TfrmOpenExDialog::Kind::Media) != nullptr;
     }},
    {3, "desktop", [](WholeWindow&, QWidget* w) { return FileDialogIn(w, QFileDialog::ExistingFiles); }},
    {4, "folder", [](WholeWindow&, QWidget* w) { return FileDialogIn(w, QFileDialog::Directory); }},
};

// The captions of the five choices on the Interface page of the settings window.
QStringList InterfacePageChoices(WholeWindow& w) {
    QStringList texts;
    w.OnSettingsPage(cpInterface, [&](TfrConfig&, QWidget* shown) {
        const QComboBox* box = static_cast<TCPInterface*>(shown)->cbTypeOpenFile;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
    });
    return texts;
}

TEST(OpenChoices, EachCaptionSaysWhatItsChoiceOpens) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    TFullPopupMenu& menu = *w.Form().Popup().FullMenu();
    SetQuickCustom(menu, QVC_PLAYLIST_ADD_FILES);
    const QStringList page = InterfacePageChoices(w);
    ASSERT_EQ(page.size(), 5);
    for (const Choice& c : kChoices) {
        SCOPED_TRACE(c.word);
        TMenuItem* item = nullptr;
        for (QAction* a : menu.Items()->actions())
            if (static_cast<TMenuItem*>(a)->HelpContext == 3161 + c.kind)
                item = static_cast<TMenuItem*>(a);
        ASSERT_TRUE(item);
        EXPECT_TRUE(item->LeftText().contains(c.word)) << item->LeftText().toStdString();
        EXPECT_TRUE(page[c.kind].contains(c.word)) << page[c.kind].toStdString();
    }
    menu.CloseMenu();
}

class OpenChoice : public testing::TestWithParam<std::tuple<int, int>> {};

// Open and Add files, each in a window of its own (the classic window is kept once made).
TEST_P(OpenChoice, OpensTheDialogItsCaptionNames) {
    const int kind = std::get<0>(GetParam());
    const int code = std::get<1>(GetParam());  // not a structured binding: clang before 16 cannot capture one
    const Choice& c = kChoices[kind];
    WholeWindow w({{}, {{"Nastr.GlobalOpenWinNew", QString::number(kind)}}});
    ASSERT_TRUE(w.Started());
    bool opened = false;
    w.CatchWindows([&] { w.Cmd(code); }, nullptr,
                   [&](QWidget* window) { opened = opened || c.isIt(w, window); });
    EXPECT_TRUE(opened || c.isIt(w, nullptr)) << c.word;
}

INSTANTIATE_TEST_SUITE_P(Browse, OpenChoice,
                         testing::Combine(testing::Range(0, 5),
                                          testing::Values(QVC_FILE_OPEN, QVC_PLAYLIST_ADD_FILES)),
                         [](const auto& info) {
                             return "choice" + std::to_string(std::get<0>(info.param)) + "_command" +
                                    std::to_string(std::get<1>(info.param));
                         });

// The folder picker as the open dialog: the chosen folder's files join the list and the first plays.
TEST(OpenChoices, TheFolderPickerOpensAFolder) {
    WholeWindow w({{}, {{"Nastr.GlobalOpenWinNew", "4"}, {"PlayList.AddReplacing", "1"}}});
    ASSERT_TRUE(w.Started());
    ASSERT_TRUE(w.Open({w.MakeFile("before.mkv")}));
    QDir(w.Folder()).mkpath("films");
    const QString first = w.MakeFile("films/x.mkv");
    w.MakeFile("films/y.mkv");
    Answer(QVC_FILE_OPEN, "films")(w);
    // The folder is walked on a worker: its files come in after the dialog has closed.
    const QStringList files{"x.mkv", "y.mkv"};
    EXPECT_EQ(WaitForValue([&] { return w.PlayListNames(); }, files), files);
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().LoadedFileName() == first; }));
}

// The two pickers of the program's own keep their switches from one opening to the next in the same run:
// what they store when they close is what the window's settings hold at their next opening.
template <class Picker>
void WorkPicker(WholeWindow& w, const std::function<void(Picker&)>& work) {
    WorkKeptWindow<Picker>(w, QVC_FILE_OPEN, work);
}

TEST(OpenChoices, ThePickersKeepTheirSwitchesFromOneOpeningToTheNext) {
    {
        WholeWindow w(
            {{}, {{"Nastr.GlobalOpenWinNew", "1"}, {"OpenWin.cbAll", "0"}, {"OpenWin.Filtr", "0"}}});
        ASSERT_TRUE(w.Started());
        WorkPicker<TfrmOpenWin>(w, [](TfrmOpenWin& d) {
            ASSERT_FALSE(d.cbAll->isChecked());
            d.cbAll->setChecked(true);
            d.Filtr1->setCurrentIndex(2);
        });
        EXPECT_TRUE(w.Form().st.stOpenWinAll);
        WorkPicker<TfrmOpenWin>(w, [](TfrmOpenWin& d) {
            EXPECT_TRUE(d.cbAll->isChecked());
            EXPECT_EQ(d.Filtr1->currentIndex(), 2);
        });
    }
    {
        WholeWindow w({{}, {{"Nastr.GlobalOpenWinNew", "0"}, {"OpenDialog.ShowHidden", "0"}}});
        ASSERT_TRUE(w.Started());
        WorkPicker<TfrmOpenDialog>(w, [](TfrmOpenDialog& d) {
            ASSERT_FALSE(d.cbShowHidden->isChecked());
            d.cbShowHidden->setChecked(true);
        });
        WorkPicker<TfrmOpenDialog>(w, [](TfrmOpenDialog& d) { EXPECT_TRUE(d.cbShowHidden->isChecked()); });
        EXPECT_TRUE(w.Prefs().ReadBool("OpenDialog.ShowHidden"));
    }
}

}  // namespace
