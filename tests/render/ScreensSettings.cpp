// Pictures of the settings dialog, one per page, and of the hidden-settings editor: each page is made
// and drawn, and written to $QV_SCREENS_DIR as "settings-<page>.png" when that is set.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include "TestPaths.h"
#include "render/ScreensTour.h"
#include "settings/CfgPgFileTypes.h"
#include "settings/CfgPgInterface.h"
#include "settings/CfgPgKeyboard.h"
#include "settings/CfgPgMouse.h"
#include "settings/CfgPgOSD.h"
#include "settings/CfgPgSound.h"
#include "settings/CfgPgVideo.h"
#include "settings/Config.h"
#include "settings/FakeConfigHost.h"
#include "settings/uHiddenSet.h"

using namespace qv;

namespace {

// Draws the settings dialog and the hidden-settings editor on fake hosts and checks that the
// pictures are not blank. The first test fills the host's program folder before it makes the
// dialog, walks through the pages by list position, then returns to some of them for their tabs. A
// step selects, waits 30 ms for the event loop to paint, grabs the whole dialog and hands the
// picture to KeepScreen. The second test pictures the editor as its template opens, then again
// with groups shown, a filter set and a row selected.
TEST(SettingsScreens, EveryPageOfTheDialog) {
    FakeConfigHost host;
    host.Prefs().WriteBool("FrontEnd.Expert", true);
    // The languages and the audio skin the pickers offer.
    QDir().mkpath(host.Program() + "Langs");
    // QFile::copy does not make missing folders, so a folder is created before files are copied
    // into it.
    QDir().mkpath(host.Program() + "Skins");
    QFile::copy(QV_PROGRAM_DIR "/Langs/English.txt", host.Program() + "Langs/English.txt");
    QFile::copy(QV_PROGRAM_DIR "/Skins/Zudev Audio.qvs", host.Program() + "Skins/Zudev Audio.qvs");
    QDir().mkpath(host.Program() + "Icons");
    // QDir::Files leaves out subfolders, which QFile::copy could not copy anyway.
    for (const QString& icons : QDir(QV_PROGRAM_DIR "/Icons").entryList(QDir::Files))
        QFile::copy(QV_PROGRAM_DIR "/Icons/" + icons, host.Program() + "Icons/" + icons);
    // Two language files that hold a header and no texts, so the picker has more than English to
    // list. One has a LangUpdatedBy line and the other lacks it, which covers both forms.
    for (const auto& [file, header] :
         {std::pair{"Deutsch.txt", "LangName=Deutsch\nLangAuthor=Anna Beispiel\nLangVer=4.9.2\n"},
          std::pair{"Polski.txt",
                    "LangName=Polski\nLangAuthor=Jan Przyklad\nLangUpdatedBy=Ewa\nLangVer=3.1.0\n"}}) {
        // The inner scope closes the file at the end of the pass, so both are on disk before the
        // dialog is made.
        QFile lang(host.Program() + "Langs/" + file);
        if (lang.open(QIODevice::WriteOnly))
            lang.write(header);
    }
    TfrConfig dialog(host);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Without this lower bound an empty list would skip the loop below and the test would pass
    // with no page drawn.
    ASSERT_GE(dialog.MasIndCat.size(), 6);
    for (int position = 0; position < dialog.MasIndCat.size(); ++position) {
        dialog.SelectPosition(position);
        QTest::qWait(30);
        // Two numberings meet here: SelectPosition takes a place in the list, while Page and
        // MasNameCat take the page index stored at that place. Mixing them up would check or name
        // the wrong page.
        const int index = dialog.MasIndCat[position];
        ASSERT_NE(dialog.Page(index), nullptr) << index;
        EXPECT_TRUE(dialog.Page(index)->isVisible()) << index;
        const QImage picture = dialog.grab().toImage();
        EXPECT_TRUE(HasContent(picture)) << index;
        KeepScreen(picture,
                   QStringLiteral("settings-%1").arg(QString::fromLatin1(MasNameCat[index]).toLower()));
    }
    // The sound page's other tabs.
    dialog.SelectPosition(int(dialog.MasIndCat.indexOf(cpSound)));
    // The indexOf above goes the other way, from page constant to list position, and gives -1 for
    // a page not in the list. The static_cast is unchecked, so the constant and the class must be
    // changed together.
    auto* sound = static_cast<TCPSound*>(dialog.Page(cpSound));
    // Starts at 1 because the walk through the pages has already pictured this page as it opens.
    for (int tab : {1, 2}) {
        sound->pcTabs->setCurrentIndex(tab);
        QTest::qWait(30);
        KeepScreen(dialog.grab().toImage(), QStringLiteral("settings-sound-%1").arg(tab));
    }
    // The interface page's tabs.
    dialog.SelectPosition(int(dialog.MasIndCat.indexOf(cpInterface)));
    auto* face = static_cast<TCPInterface*>(dialog.Page(cpInterface));
    // The limit comes from the tab control, so a tab added later is pictured without a change
    // here.
    for (int tab = 1; tab < face->pcTabs->count(); ++tab) {
        face->pcTabs->setCurrentIndex(tab);
        QTest::qWait(30);
        const QImage picture = dialog.grab().toImage();
        EXPECT_TRUE(HasContent(picture)) << tab;
        KeepScreen(picture, QStringLiteral("settings-interface-%1").arg(tab));
    }
    // The on-screen display page's tabs.
    dialog.SelectPosition(int(dialog.MasIndCat.indexOf(cpOSD)));
    auto* osd = static_cast<TCPOSD*>(dialog.Page(cpOSD));
    // Ticked before the loop, so the tabs are drawn with the option on. Tab 0 is therefore taken
    // again, as the earlier picture of this page was made before the tick.
    osd->cbInfoEnabled->setChecked(true);
    for (int tab = 0; tab < osd->pcTabs->count(); ++tab) {
        osd->pcTabs->setCurrentIndex(tab);
        QTest::qWait(30);
        const QImage picture = dialog.grab().toImage();
        EXPECT_TRUE(HasContent(picture)) << tab;
        KeepScreen(picture, QStringLiteral("settings-osd-%1").arg(tab));
    }
    // The mouse page's tabs.
    dialog.SelectPosition(int(dialog.MasIndCat.indexOf(cpMouse)));
    auto* mouse = static_cast<TCPMouse*>(dialog.Page(cpMouse));
    ASSERT_NE(mouse, nullptr);
    for (int tab = 0; tab < mouse->pcTabs->count(); ++tab) {
        mouse->pcTabs->setCurrentIndex(tab);
        QTest::qWait(30);
        const QImage picture = dialog.grab().toImage();
        EXPECT_TRUE(HasContent(picture)) << tab;
        KeepScreen(picture, QStringLiteral("settings-mouse-%1").arg(tab));
    }
    // The video page's tabs.
    dialog.SelectPosition(int(dialog.MasIndCat.indexOf(cpVideo)));
    auto* video = static_cast<TCPVideo*>(dialog.Page(cpVideo));
    for (int tab = 0; tab < video->pcTabs->count(); ++tab) {
        video->pcTabs->setCurrentIndex(tab);
        QTest::qWait(30);
        const QImage picture = dialog.grab().toImage();
        EXPECT_TRUE(HasContent(picture)) << tab;
        KeepScreen(picture, QStringLiteral("settings-video-%1").arg(tab));
    }
    // The keyboard page's expert tab.
    dialog.SelectPosition(int(dialog.MasIndCat.indexOf(cpKeyboard)));
    auto* keyboard = static_cast<TCPKeyboard*>(dialog.Page(cpKeyboard));
    // The tab is chosen by its constant, but the 1 in the picture's name below is fixed text and
    // does not follow it.
    keyboard->pcTabs->setCurrentIndex(TCPKeyboard::tsExpert);
    keyboard->cbExpertHotKey->setChecked(true);
    QTest::qWait(30);
    const QImage expert = dialog.grab().toImage();
    EXPECT_TRUE(HasContent(expert));
    KeepScreen(expert, "settings-keyboard-1");
    // The file types page where its video group ends and the audio group begins, the audio group checked.
    dialog.SelectPosition(int(dialog.MasIndCat.indexOf(cpFileTypes)));
    auto* types = static_cast<TCPFileTypes*>(dialog.Page(cpFileTypes));
    QListWidget* rows = types->clbFileTypes;
    // Walks up from the last row to the nearest header, which is the last header in the list and
    // is taken to be the audio one. With headers at rows 0 and 30 of 50 it stops at 30. With no
    // header it would stop at 0.
    int audioHeader = rows->count() - 1;
    while (audioHeader > 0 && !types->IsHeader(rows->item(audioHeader)))
        --audioHeader;
    types->bFilesAudio->click();
    // Puts the row three above the header at the top of the view, so the end of one group and the
    // start of the next share the picture: a header at 30 scrolls to row 27. The header must be at
    // row 3 or later, since item() gives null for a negative row.
    rows->scrollToItem(rows->item(audioHeader - 3), QAbstractItemView::PositionAtTop);
    QTest::qWait(30);
    const QImage groups = dialog.grab().toImage();
    EXPECT_TRUE(HasContent(groups));
    KeepScreen(groups, "settings-filetypes-groups");
    dialog.btCancelClick();
}

// The editor needs its template loaded before it is shown, so a failed load ends the test there.
// The second picture reuses the same editor with its groups shown and its rows filtered.
TEST(SettingsScreens, HiddenSettingsEditor) {
    FakeConfigHost host;
    TfrmHiddenSet editor(host);
    ASSERT_TRUE(editor.OpenTemplate());
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    QTest::qWait(30);
    const QImage picture = editor.grab().toImage();
    EXPECT_TRUE(HasContent(picture));
    KeepScreen(picture, "settings-hidden");
    // Settings that cannot act in this player, greyed among those that do, the reason in the comment pane.
    for (int group = 1; group <= 4; ++group)
        editor.ShowGroup(group, true);
    editor.ApplyFilter("Codecs.Splitters");
    // Looks the setting up by key because its row number is not fixed. Table, view and model share
    // one row numbering, so the number found in the table also serves for the other two. A row the
    // filter has hidden is passed over, and without a match the selection stays as it was.
    for (int row = 0; row < editor.Table().Rows.size(); ++row)
        if (!editor.SG->isRowHidden(row) && editor.Table().Rows[row].Key == "Codecs.Splitters.MATROSKA")
            editor.SG->setCurrentIndex(editor.Model().index(row, THiddenSetModel::colKey));
    QTest::qWait(30);
    const QImage storedOnly = editor.grab().toImage();
    EXPECT_TRUE(HasContent(storedOnly));
    KeepScreen(storedOnly, "settings-hidden-stored-only");
    editor.close();
}

}  // namespace
