// The keyboard page of the settings dialog, changed as a user changes it while a film plays: a key cleared
// on the page leaves the running window's command keys once OK is pressed.
#include <gtest/gtest.h>

#include <QTableWidget>

#include "SettingsPageRoad.h"
#include "core/CmdC.h"
#include "core/CmdCodes.h"
#include "core/QVCore.h"
#include "mainwindow/MainForm.h"
#include "settings/CfgPgKeyboard.h"
#include "settings/ConfigCategories.h"

using namespace qv;

namespace {

using KeyboardRow = PageRow<TCPKeyboard>;

constexpr int kVkF7 = 0x76;

// Selects the key cell of the command's row, as a click on it does.
void SelectKeyOf(TCPKeyboard& p, int code) {
    const QString name = MS(TCommandCenter::GetCommandName(code));
    for (int r = 0; r < p.sgCommands->rowCount(); ++r)
        if (p.sgCommands->item(r, 0)->text() == name) {
            p.sgCommands->setCurrentCell(r, 1);
            return;
        }
    ADD_FAILURE() << "no row for command " << code;
}

TEST(SettingsKeyboardPage, ChangesActInTheRunningWindow) {
    RunPageRows<TCPKeyboard>(
        cpKeyboard,
        {KeyboardRow{
             "the full-screen key cleared: the window's commands no longer have it, the others keep theirs",
             [](TCPKeyboard& p) {
                 SelectKeyOf(p, QVC_WINDOW_FULLSCREEN);
                 p.ClearCurrent();
             },
             [](WholeWindow&) {
                 EXPECT_EQ(Center->GetCommandKey(QVC_WINDOW_FULLSCREEN), "");
                 EXPECT_EQ(Center->GetCommandKey(QVC_SOUND_MUTE), "M");
             },
             [](WholeWindow&) { ASSERT_EQ(Center->GetCommandKey(QVC_WINDOW_FULLSCREEN), "Enter"); }},
         KeyboardRow{
             "a free key bound to the mute command: pressing it in the window mutes",
             [](TCPKeyboard& p) {
                 SelectKeyOf(p, QVC_SOUND_MUTE);
                 EXPECT_TRUE(p.CaptureKey(kVkF7, Qt::NoModifier));
             },
             [](WholeWindow& w) {
                 EXPECT_EQ(Center->GetCommandKey(QVC_SOUND_MUTE), "F7");
                 ASSERT_FALSE(w.Form().Playback().MuteDown());
                 w.Key(Qt::Key_F7);
                 EXPECT_TRUE(WholeWindow::WaitFor([&] { return w.Form().Playback().MuteDown(); }));
             },
             [](WholeWindow&) { ASSERT_EQ(Center->GetCommandID("F7"), -1) << "F7 is free by default"; }}});
}

}  // namespace
