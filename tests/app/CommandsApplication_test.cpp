// Application commands: the settings window, the help pages and leaving the program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "app/CommandTable.h"
#include "core/CmdC.h"
#include "core/CmdCodes.h"
#include "core/CorePrefs.h"
#include "core/QVCore.h"
#include "foundation/MediaSettings.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/QVVerInfo.h"
#include "foundation/QVXMLPrefs.h"
#include "foundation/XML.h"
#include "mainwindow/MainForm.h"
#include "menus/About.h"
#include "menus/Scheduler.h"
#include "menus/Shutdown.h"
#include "platform/PowerControl.h"
#include "playlist/PlayEntry.h"
#include "settings/CfgPgGlobalKeys.h"
#include "settings/CfgPgKeyboard.h"
#include "settings/Config.h"
#include "settings/ConfigCategories.h"

using namespace qv;

namespace {

// The key of the first global hot key, as stored.
QString FirstGlobalKeyOf(WholeWindow& w) {
    // The pointer form of the cast gives null for another kind of store, where a reference cast
    // would throw. Each later step passes a null on, so a missing root, a missing GlobalKeys
    // element or one without children ends in an empty string.
    auto* store = dynamic_cast<TXMLCorePrefs*>(&w.Prefs());
    const TXMLNode* root = store ? store->Store().Document().Root.get() : nullptr;
    const TXMLNode* keys = root ? root->FindChild(u"GlobalKeys") : nullptr;
    return keys && keys->NodeCount() > 0 ? keys->Nodes[0]->Attr("Key") : QString();
}

// A row holds the command's code, a description, a preparation, an action, a check and, where
// needed, preferences to start with. The action's locals are gone when the check runs, so what it
// saw travels in w.Notes under a name both use. A note that was never written reads as false or
// empty, which fails the checks that expect something.
CommandRows application{
    {QVC_APPLICATION_PREFERENCES,
     "the settings window",
     {},
     [](WholeWindow& w) {
         QStringList seen;
         w.CatchWindows([&] { w.Cmd(QVC_APPLICATION_PREFERENCES); }, &seen);
         w.Notes["seen"] = seen;
         w.CloseOtherWindows();
     },
     [](WholeWindow& w) {
         const QStringList seen = w.Notes["seen"].toStringList();
         EXPECT_TRUE(seen.contains("frConfig")) << seen.join(", ").toStdString();
     }},
    {QVC_APPLICATION_PREFERENCES,
     "the Keyboard page: the search finds a command by its key; the expert tab's modes reach the window on "
     "OK",
     {},
     [](WholeWindow& w) {
         w.OnSettingsPage(cpKeyboard, [&](TfrConfig&, QWidget* shown) {
             auto* page = static_cast<TCPKeyboard*>(shown);
             page->edtSearch->setText("ctrl+f1");
             // currentRow() is -1 when the search selects nothing. The noted name is then empty
             // and fails the comparison with the About command's name, instead of reading a cell
             // that is not there.
             const int row = page->sgCommands->currentRow();
             w.Notes["found"] = row >= 0 ? page->sgCommands->item(row, 0)->text() : QString();
             page->pcTabs->setCurrentIndex(TCPKeyboard::tsExpert);
             page->cbExpertHotKey->setChecked(true);
             // The page's boxes count from 0 but the stored modes count from 1: cbExtHotKey[0]
             // fills UserRejim[1] and "ExtHotKey.User1". The box's index is itself the stored
             // value, so index 3 is expected as 3 in both places.
             page->cbExtHotKey[0]->setCurrentIndex(3);
         });
     },
     [](WholeWindow& w) {
         EXPECT_EQ(w.Notes["found"].toString(), MS(TCommandCenter::GetCommandName(QVC_APPLICATION_ABOUT)));
         EXPECT_TRUE(w.Form().st.stExpertHotKey);
         EXPECT_EQ(w.Form().st.UserRejim[1], 3);
         EXPECT_EQ(w.Prefs().ReadInteger("ExtHotKey.User1"), 3);
     }},
    {QVC_APPLICATION_PREFERENCES,
     "OK writes the confirmed settings to the preference file at once, not only at exit",
     {},
     [](WholeWindow& w) {
         w.OnSettingsPage(cpKeyboard, [&](TfrConfig&, QWidget* shown) {
             auto* page = static_cast<TCPKeyboard*>(shown);
             page->pcTabs->setCurrentIndex(TCPKeyboard::tsExpert);
             page->cbExpertHotKey->setChecked(true);
             page->cbExtHotKey[0]->setCurrentIndex(2);
         });
     },
     [](WholeWindow& w) {
         // A second preferences object is loaded from the file, because w.Prefs() would show the
         // new value even if it had stayed in memory. The program has not been ended at this
         // point, so the 2 can't come from a save at exit.
         TXMLCorePrefs onDisk;
         ASSERT_TRUE(onDisk.LoadFromFile(w.Core().PrefsFile()));
         EXPECT_EQ(onDisk.ReadInteger("ExtHotKey.User1"), 2);
     }},
    {QVC_APPLICATION_PREFERENCES,
     "OK on the Video page keeps the ratio chosen from the menu when no ratio setting changed", PlayTwoFiles,
     [](WholeWindow& w) {
         w.Cmd(QVC_VIDEO_RATIO_4_3);
         // The ratio command may itself have sent the renderer an aspect call. Emptying the log
         // after it and before the dialog opens leaves only what OK causes.
         w.Renderer().calls.clear();
         // Changes nothing on the page. The note proves that the Video page was really shown;
         // without it, a dialog that failed to open would also leave the log free of ratio calls.
         w.OnSettingsPage(cpVideo, [&](TfrConfig&, QWidget* shown) { w.Notes["page"] = shown != nullptr; });
         w.Pump(100);
     },
     [](WholeWindow& w) {
         EXPECT_TRUE(w.Notes["page"].toBool());
         const QStringList calls = w.Renderer().calls;
         EXPECT_FALSE(calls.join('\n').contains("Aspect ratio")) << calls.join('\n').toStdString();
     }},
    {QVC_APPLICATION_PREFERENCES,
     "Default keys on the Keyboard page store the keys of a first start (Select all, Rotate)",
     PlayTwoFiles,
     [](WholeWindow& w) {
         w.OnSettingsPage(cpKeyboard, [](TfrConfig&, QWidget* shown) {
             static_cast<TCPKeyboard*>(shown)->sbDefaultKeys->click();
         });
     },
     [](WholeWindow& w) {
         // The row starts with Ctrl+Shift+A for c276 and Shift+Z for c347, so these two lines show
         // that the button replaced keys that were set. For c405 the row sets no key beforehand.
         EXPECT_EQ(w.Prefs().ReadString("Command.c276"), "Ctrl+A");
         EXPECT_EQ(w.Prefs().ReadString("Command.c347"), "Z");
         EXPECT_EQ(w.Prefs().ReadString("Command.c405"), "M");
     },
     {{"Command.c276", "Ctrl+Shift+A"}, {"Command.c347", "Shift+Z"}}},
    {QVC_APPLICATION_PREFERENCES,
     "Defaults, answered Yes: the program ends to start again, and its exit writes no preference file back; "
     "the settings of before are kept aside",
     {},
     [](WholeWindow& w) {
         // Puts the starting settings, ShowNumbers "0" among them, into the preference file first,
         // so that there is a file for the defaults to set aside. The check looks for that same
         // "0" in the .bak file.
         w.Core().SavePrefs(false);
         QStringList seen;
         w.CatchWindows([&] { w.Cmd(QVC_APPLICATION_PREFERENCES); }, &seen,
                        [](QWidget* window) {
                            // The callback serves both windows of this exchange: the settings
                            // dialog, where it presses Defaults, and the question, which it
                            // answers with Yes. The visibility test keeps Defaults from being
                            // pressed on a dialog that is already hidden.
                            if (auto* dialog = qobject_cast<TfrConfig*>(window);
                                dialog && dialog->isVisible())
                                dialog->btnDefaultsClick();
                            if (auto* box = qobject_cast<QMessageBox*>(window))
                                box->done(QMessageBox::Yes);
                        });
         w.Notes["restart"] = w.Core().RestartRequested();
         // The program is ended inside the action because the check is about what its exit leaves
         // on disk. The restart request is noted before this, while the core is still running.
         w.End();
         // This flag is global and outlives the window, so it is set back here to keep the restart
         // request from reaching the rows that follow.
         NeedAppReload = false;
     },
     [](WholeWindow& w) {
         EXPECT_TRUE(w.Notes["restart"].toBool());
         EXPECT_FALSE(QFile::exists(w.PrefsFile()));
         TXMLCorePrefs before;
         ASSERT_TRUE(before.LoadFromFile(w.PrefsFile() + ".bak"));
         EXPECT_EQ(before.ReadString("PlayList.ShowNumbers"), "0");
     },
     {{"PlayList.ShowNumbers", "0"}}},
    {QVC_APPLICATION_PREFERENCES,
     "Enter on the Global keys page presses OK, the focus where the dialog puts it or on Clear: the page's "
     "change is applied, no Clear menu opens, no key is cleared",
     {},
     [](WholeWindow& w) {
         w.Notes["key"] = FirstGlobalKeyOf(w);
         QStringList seen;
         // Each round toggles a different box, so an OK lost in either round shows. Enabled starts
         // at 1 and the first round turns it to 0; MMKeys starts at 0 and the second round turns
         // it to 1. Toggling one box in both rounds would bring it back to its start and hide the
         // result.
         for (const bool onClear : {false, true})
             w.CatchWindows([&] { w.Cmd(QVC_APPLICATION_PREFERENCES); }, &seen,
                            [&](QWidget* window) {
                                auto* dialog = qobject_cast<TfrConfig*>(window);
                                if (!dialog || !dialog->isVisible())
                                    return;
                                // SelectPosition takes a place in the dialog's own list of
                                // categories, not the category's number, hence the lookup in
                                // MasIndCat.
                                dialog->SelectPosition(int(dialog->MasIndCat.indexOf(cpGlobalKeys)));
                                auto* page = static_cast<TCPGlobalKeys*>(dialog->Page(cpGlobalKeys));
                                (onClear ? page->cbMMKeys : page->cbEnabled)->toggle();
                                // Makes the first hot key's row current, so that a Clear set off
                                // by mistake would have a key to act on. That is the key
                                // FirstGlobalKeyOf compares before and after.
                                page->sgCommands->setCurrentCell(0, 2);
                                if (onClear)
                                    page->sbClear->setFocus();
                                // A menu the key opens runs its loop inside the key press: noted and
                                // closed from there.
                                QTimer menus;
                                // The timer lives only as long as this callback. It ticks every 20
                                // ms if the key press below enters a menu's loop; closing the menu
                                // ends that loop and lets keyClick return, where the run would
                                // otherwise hang.
                                QObject::connect(&menus, &QTimer::timeout, [&] {
                                    if (QWidget* menu = QApplication::activePopupWidget()) {
                                        seen << "QMenu";
                                        menu->close();
                                    }
                                });
                                menus.start(20);
                                // The key goes to the widget that holds the focus within the
                                // dialog, as a real key press would, and to the dialog itself when
                                // no child has it.
                                QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog,
                                                Qt::Key_Return);
                            });
         w.Notes["seen"] = seen;
     },
     [](WholeWindow& w) {
         const QStringList seen = w.Notes["seen"].toStringList();
         EXPECT_FALSE(seen.contains("QMenu")) << seen.join(", ").toStdString();
         EXPECT_FALSE(w.Prefs().ReadBool("Modules.GlobalKeys.Enabled"));
         EXPECT_TRUE(w.Prefs().ReadBool("Modules.GlobalKeys.MMKeys"));
         // Two missing keys would compare as equal, so the key noted at the start must be a real
         // one before the comparison below means anything.
         EXPECT_FALSE(w.Notes["key"].toString().isEmpty());
         EXPECT_EQ(FirstGlobalKeyOf(w), w.Notes["key"].toString());
     },
     {{"Modules.GlobalKeys.Enabled", "1"}, {"Modules.GlobalKeys.MMKeys", "0"}}},
    {QVC_APPLICATION_ABOUT,
     "Ctrl+F1 opens the About box with the program's version",
     {},
     [](WholeWindow& w) {
         QStringList seen;
         w.CatchWindows([&] { w.Key(Qt::Key_F1, Qt::ControlModifier); }, &seen,
                        [&](QWidget* window) {
                            // The name is read while the box is open, since the box is freed on
                            // closing and its label goes with it.
                            if (auto* about = qobject_cast<TfrAbout*>(window))
                                w.Notes["name"] = about->mName->text();
                        });
         w.Notes["seen"] = seen;
     },
     [](WholeWindow& w) {
         EXPECT_TRUE(w.Notes["seen"].toStringList().contains("frsAbout"));
         EXPECT_EQ(w.Notes["name"].toString(), CVersionInfo().FormatInfo("{P} v{MAJ}.{MIN}{RI}"));
         EXPECT_EQ(frsAbout, nullptr);  // freed when it closed
     }},
    {QVC_APPLICATION_ABOUT,
     "the About box's e-mail label: its menu copies the address, a click starts a mail to it",
     {},
     [](WholeWindow& w) {
         // Text left on the clipboard from earlier could pass for the copied address, so it is
         // emptied first.
         QApplication::clipboard()->clear();
         // From here until Release() the mailto addresses are collected instead of being handed to
         // the system, so the click can be checked by what it tried to open. It has to come before
         // the box opens.
         TheOpenedUrls().Catch("mailto");
         w.CatchWindows([&] { w.Key(Qt::Key_F1, Qt::ControlModifier); }, nullptr,
                        [&](QWidget* window) {
                            auto* about = qobject_cast<TfrAbout*>(window);
                            if (!about)
                                return;
                            w.Notes["mail"] = about->mailLab->text();
                            QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(3, 3),
                                                   about->mailLab->mapToGlobal(QPoint(3, 3)));
                            // sendEvent delivers the event before it returns, so the next line can
                            // already ask whether the menu is showing.
                            QApplication::sendEvent(about->mailLab, &menu);
                            w.Notes["menu"] = about->PopupMenu1->isVisible();
                            w.Notes["item"] = about->Copy1->text();
                            about->Copy1->trigger();
                            about->PopupMenu1->close();
                            // The link's own target is only "#". The check expects the full mailto
                            // address, so the label's handler has to supply it and not pass the
                            // target on.
                            emit about->mailLab->linkActivated("#");
                        });
         w.Notes["opened"] = QUrl::toStringList(TheOpenedUrls().Release());
     },
     [](WholeWindow& w) {
         EXPECT_TRUE(w.Notes["mail"].toString().contains(OfficialMailAddress));
         EXPECT_TRUE(w.Notes["menu"].toBool());
         EXPECT_EQ(w.Notes["item"].toString(), MS("Forms.Info.CopySel"));
         EXPECT_EQ(QApplication::clipboard()->text(), OfficialMailAddress);
         EXPECT_EQ(w.Notes["opened"].toStringList(), QStringList{"mailto:" + OfficialMailAddress});
     }},
    {QVC_APPLICATION_POWER_OFF, "the thirty-second countdown opens; closing it switches nothing off",
     PlayTwoFiles,
     [](WholeWindow& w) {
         // The fake is a local object, so the override must be taken back before this function
         // returns, or the service would keep a pointer to a dead object.
         FakePowerControl power;
         PowerService::Override(&power);
         QStringList seen;
         w.CatchWindows([&] { w.Cmd(QVC_APPLICATION_POWER_OFF); }, &seen,
                        [&](QWidget* window) {
                            if (auto* countdown = qobject_cast<TfrShutdown*>(window))
                                w.Notes["counting"] = countdown->Timer.isActive();
                        });
         // Waits with the fake still in place, so that a power call arriving shortly after the
         // window closed is recorded too. The wait is far shorter than the thirty seconds of the
         // countdown.
         w.Pump(1200);
         PowerService::Override(nullptr);
         w.Notes["seen"] = seen;
         w.Notes["power"] = power.Calls;
     },
     [](WholeWindow& w) {
         EXPECT_TRUE(w.Notes["seen"].toStringList().contains("frShutdown"));
         EXPECT_TRUE(w.Notes["counting"].toBool());
         EXPECT_TRUE(w.Notes["power"].toStringList().isEmpty());
         EXPECT_EQ(w.Form().Playback().GetPlayerState(), psPlaying);  // playback left as it was
     }},
    {QVC_APPLICATION_SCHEDULER,
     "Shift+T opens the scheduler; its Apply arms the alarm and lights the scheduler state",
     {},
     [](WholeWindow& w) {
         QStringList seen;
         const QList<QWidget*> open = w.CatchWindows([&] { w.Key(Qt::Key_T, Qt::ShiftModifier); }, &seen);
         w.Notes["seen"] = seen;
         // The scheduler is still there after CatchWindows returns, as a child of the main window.
         // If it is not found, "visible" and "hidden" stay unset and the check fails on both.
         if (auto* scheduler = w.Form().findChild<TfrScheduler*>()) {
             w.Notes["visible"] = scheduler->isVisible();
             scheduler->cbAlarm->setChecked(true);
             scheduler->btnApply->click();
             w.Notes["hidden"] = !scheduler->isVisible();
         }
     },
     [](WholeWindow& w) {
         EXPECT_TRUE(w.Notes["seen"].toStringList().contains("frScheduler"));
         EXPECT_TRUE(w.Notes["visible"].toBool());
         EXPECT_TRUE(w.Notes["hidden"].toBool());
         EXPECT_TRUE(w.Prefs().ReadBool("Scheduler.Alarma.Enabled"));
         EXPECT_TRUE(w.Form().st.stSchedulerAlarmaEnabled);
         // The caption's mark: the alarm's default time after the words, one blank between.
         EXPECT_TRUE(w.Form().Messages().GetCaption().contains("[Alarm at 07:00]"))
             << w.Form().Messages().GetCaption().toStdString();
     }},
    {QVC_APPLICATION_POW_ONPLDONE,
     "power off at the end of the playlist is armed, and hibernate at the end (458) then replaces it",
     {},
     [](WholeWindow& w) {
         // Both flags are globals that the next command changes, so each is noted right after the
         // step it belongs to. Power goes true, then false as hibernate goes true; the last
         // command clears hibernate, so neither stays armed for later rows.
         w.Cmd(QVC_APPLICATION_POW_ONPLDONE);
         w.Notes["power"] = SPlowerOffOnPlayListDone;
         w.Cmd(QVC_APPLICATION_HIB_ONPLDONE);
         w.Notes["hibernate"] = SHibernateOnPlayListDone;
         w.Notes["powerAfter"] = SPlowerOffOnPlayListDone;
         w.Cmd(QVC_APPLICATION_HIB_ONPLDONE);
     },
     [](WholeWindow& w) {
         EXPECT_TRUE(w.Notes["power"].toBool());
         EXPECT_TRUE(w.Notes["hibernate"].toBool());
         EXPECT_FALSE(w.Notes["powerAfter"].toBool());
         EXPECT_FALSE(SHibernateOnPlayListDone);  // the second press cancels
     }},
    {QVC_APPLICATION_HELP,
     "the help pages open in the browser",
     {},
     {},
     [](WholeWindow& w) {
         const QList<QUrl> opened = w.Launcher().Opened;
         // Stops the check here unless exactly one page was opened, so opened[0] below is never
         // read from an empty list.
         ASSERT_EQ(opened.size(), 1);
         EXPECT_EQ(opened[0].scheme(), "https");
         EXPECT_TRUE(opened[0].path().startsWith("/help/")) << opened[0].toString().toStdString();
     }},
    {QVC_APPLICATION_EXIT, "the program asks to quit", PlayTwoFiles,
     [](WholeWindow& w) {
         // The spy counts only signals sent after it is connected, so it must exist before the
         // command is given.
         QSignalSpy quit(&w.Core(), &TCore::QuitRequested);
         w.Cmd(QVC_APPLICATION_EXIT);
         w.Notes["quit"] = quit.count();
     },
     [](WholeWindow& w) { EXPECT_EQ(w.Notes["quit"].toInt(), 1); }},
    {QVC_APPLICATION_CLEAR_MEDIA_SETTINGS,
     "while a file plays, every file's remembered settings are forgotten and ms.xml is deleted",
     [](WholeWindow& w) {
         PlayTwoFiles(w);
         // The first file's hash must be taken now: once the second entry plays, PlayingEntry() is
         // a different one.
         w.Notes["hash"] = w.Form().List().PlayingEntry()->Hash64k;
         w.Form().List().PlPlayEntry(1);  // the first file's settings are stored as the second opens
         ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().List().PlPlayPos() == 1; }));
         // The record and the file must both exist before the command, or finding them gone
         // afterwards would prove nothing.
         ASSERT_TRUE(w.Form().List().hasMediaRecord(w.Notes["hash"].toString()));
         ASSERT_TRUE(QFile::exists(w.Form().List().MediaSettings()->GetStoreFileName()));
     },
     {},
     [](WholeWindow& w) {
         // This has to be checked before the Save() further down, which creates the file anew.
         EXPECT_FALSE(QFile::exists(w.Form().List().MediaSettings()->GetStoreFileName()));
         EXPECT_FALSE(w.Form().List().hasMediaRecord(w.Notes["hash"].toString()));
         EXPECT_FALSE(w.Form().Playback().LoadedFileName().isEmpty()) << "what plays goes on";
         // The memory goes on from nothing: a save writes an empty list.
         w.Form().List().MediaSettings()->Save();
         QFile saved(w.Form().List().MediaSettings()->GetStoreFileName());
         ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
         const QByteArray text = saved.readAll();
         EXPECT_TRUE(text.contains("<MEDIASETTINGS")) << text.constData();
         // The blank after MEDIA matters: the root element's "<MEDIASETTINGS" also begins with
         // "<MEDIA", and without the blank it would be taken for a file's record.
         EXPECT_FALSE(text.contains("<MEDIA ")) << text.constData();
     },
     {{"OnOpen.ApplySettings", "1"}}},
};

}  // namespace
