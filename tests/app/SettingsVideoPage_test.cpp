// The video page of the settings dialog, changed as a user changes it while a film plays: seeking,
// speed play and the picture's shape follow it once OK is pressed.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>

#include "SettingsPageRoad.h"
#include "core/CmdCodes.h"
#include "mainwindow/MainForm.h"
#include "settings/CfgPgVideo.h"
#include "settings/ConfigCategories.h"

using namespace qv;

namespace {

using VideoRow = PageRow<TCPVideo>;

// The film at 1:00, as the window's clock has seen it.
void AtOneMinute(WholeWindow& w) {
    // Positions are in milliseconds. The window learns of the new one only at a later tick, so the
    // wait makes sure that the window and the renderer agree on 60000 before a seek is measured
    // from it.
    w.Renderer().position = 60000;
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return w.Form().PlayerView().globalPos() == 60000; }));
    w.Renderer().calls.clear();
}

TEST(SettingsVideoPage, ChangesActInTheRunningWindow) {
    RunPageRows<TCPVideo>(
        cpVideo,
        {VideoRow{"Seek.KeySeek 30: a seek step goes 30 s", [](TCPVideo& p) { p.edKeySeek->setText("30"); },
                  [](WholeWindow& w) {
                      // The 30 typed on the page is in seconds: 60000 + 30 * 1000 = 90000. The
                      // position is read without a wait, so the seek must reach the renderer
                      // within the command.
                      w.Cmd(QVC_SEEK_FORWARD);
                      EXPECT_EQ(w.Renderer().position, 90000);
                  },
                  AtOneMinute},
         VideoRow{"Seek.KeyJump 120: a jump goes 2 min", [](TCPVideo& p) { p.edKeyJump->setText("120"); },
                  [](WholeWindow& w) {
                      // Reckoned like the seek step: 60000 + 120 * 1000 = 180000.
                      w.Cmd(QVC_SEEK_JUMP_FORWARD);
                      EXPECT_EQ(w.Renderer().position, 180000);
                  },
                  AtOneMinute},
         VideoRow{"Video.SpeedPlayRate 30: speed play runs at x3",
                  [](TCPVideo& p) { p.tbSpeed->setValue(30); },
                  [](WholeWindow& w) {
                      // The slider counts in tenths of the normal speed, so 30 stands for a rate
                      // of 3.0.
                      w.Cmd(QVC_PLAYBACK_SPEED_PLAY);
                      EXPECT_FLOAT_EQ(w.Renderer().rate, 3.0f);
                  }},
         VideoRow{"Video.AspectRatioForced with a ratio: the picture takes it at once",
                  [](TCPVideo& p) {
                      p.cbAspectRatioForced->setChecked(true);
                      p.cbAspectRatio->setCurrentIndex(1);
                  },
                  [](WholeWindow& w) {
                      // The log was cleared before the dialog, so a call counted here follows from
                      // the change and not from the opening of the film.
                      EXPECT_GT(w.Renderer().Count("Video_SetParams"), 0)
                          << w.Renderer().calls.join("\n").toStdString();
                      // The new ratio may reach the renderer through either value, so a change in
                      // one of them is enough.
                      EXPECT_TRUE(w.Renderer().aspect != w.Notes["aspect"].toFloat() ||
                                  w.Renderer().prefAspect != w.Notes["prefAspect"].toInt());
                  },
                  [](WholeWindow& w) {
                      // `Before` and the check are separate functions with no variables in common;
                      // the window's Notes carry the old values from one to the other.
                      w.Notes["aspect"] = w.Renderer().aspect;
                      w.Notes["prefAspect"] = w.Renderer().prefAspect;
                      w.Renderer().calls.clear();
                  }}});
}

}  // namespace
