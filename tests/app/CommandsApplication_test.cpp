// Application commands: the settings window, the help pages and leaving the program.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include "app/CommandTable.h"
#include "core/CmdCodes.h"
#include "core/QVCore.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/QVVerInfo.h"
#include "mainwindow/MainForm.h"
#include "menus/About.h"
#include "menus/Scheduler.h"
#include "menus/Shutdown.h"
#include "platform/PowerControl.h"

using namespace qv;

namespace {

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
    {QVC_APPLICATION_ABOUT,
     "Ctrl+F1 opens the About box with the program's version",
     {},
     [](WholeWindow& w) {
         QStringList seen;
         w.CatchWindows([&] { w.Key(Qt::Key_F1, Qt::ControlModifier); }, &seen,
                        [&](QWidget* window) {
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
    {QVC_APPLICATION_POWER_OFF, "the thirty-second countdown opens; closing it switches nothing off",
     PlayTwoFiles,
     [](WholeWindow& w) {
         FakePowerControl power;
         PowerService::Override(&power);
         QStringList seen;
         w.CatchWindows([&] { w.Cmd(QVC_APPLICATION_POWER_OFF); }, &seen,
                        [&](QWidget* window) {
                            if (auto* countdown = qobject_cast<TfrShutdown*>(window))
                                w.Notes["counting"] = countdown->Timer.isActive();
                        });
         w.Pump(1200);
         PowerService::Override(nullptr);
         w.Notes["seen"] = seen;
         w.Notes["power"] = power.Calls;
     },
     [](WholeWindow& w) {
         EXPECT_TRUE(w.Notes["seen"].toStringList().contains("frShutdown"));
         EXPECT_TRUE(w.Notes["counting"].toBool());
         EXPECT_TRUE(w.Notes["power"].toStringList().isEmpty());
         EXPECT_EQ(w.Form().GetPlayerState(), psPlaying);  // playback left as it was
     }},
    {QVC_APPLICATION_SCHEDULER,
     "Shift+T opens the scheduler; its Apply arms the alarm and lights the scheduler state",
     {},
     [](WholeWindow& w) {
         QStringList seen;
         const QList<QWidget*> open = w.CatchWindows([&] { w.Key(Qt::Key_T, Qt::ShiftModifier); }, &seen);
         w.Notes["seen"] = seen;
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
     }},
    {QVC_APPLICATION_POW_ONPLDONE,
     "power off at the end of the playlist is armed, and hibernate at the end (458) then replaces it",
     {},
     [](WholeWindow& w) {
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
     [](WholeWindow&) { TheOpenedUrls().Catch("https"); },
     {},
     [](WholeWindow&) {
         const QList<QUrl> opened = TheOpenedUrls().Release();
         ASSERT_EQ(opened.size(), 1);
         EXPECT_TRUE(opened[0].path().startsWith("/help/")) << opened[0].toString().toStdString();
     }},
    {QVC_APPLICATION_EXIT, "the program asks to quit", PlayTwoFiles,
     [](WholeWindow& w) {
         QSignalSpy quit(&w.Core(), &TCore::QuitRequested);
         w.Cmd(QVC_APPLICATION_EXIT);
         w.Notes["quit"] = quit.count();
     },
     [](WholeWindow& w) { EXPECT_EQ(w.Notes["quit"].toInt(), 1); }},
};

}  // namespace
