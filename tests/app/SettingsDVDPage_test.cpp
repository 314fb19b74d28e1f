// The discs page of the settings dialog, changed as a user changes it: the drive the disc command plays
// and what an opened disc does first follow it once OK is pressed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>

#include "SettingsPageRoad.h"
#include "core/CmdCodes.h"
#include "mainwindow/MainForm.h"
#include "settings/CfgPgDVD.h"
#include "settings/ConfigCategories.h"

using namespace qv;

namespace {

using DVDRow = PageRow<TCPDvd>;

// A disc's folder in the test's folder, as a mounted disc shows it.
QString Disc;
// Leaves the folder's path in the file-level Disc, because the callback that changes the page is
// given only the page and cannot ask the window for its folder. It has to run before
// DiscInEveryDrive reads Disc.
void MakeDisc(WholeWindow& w) {
    QDir(w.Folder()).mkpath("disc/VIDEO_TS");
    w.MakeFile("disc/VIDEO_TS/VIDEO_TS.IFO");
    w.MakeFile("disc/VIDEO_TS/VTS_01_0.IFO");
    Disc = w.Folder() + "/disc";
}

// All three boxes get the same folder, so a row does not depend on which of them the disc command
// reads. On a box that is not editable, setCurrentText would only select an entry already listed.
void DiscInEveryDrive(TCPDvd& p) {
    for (QComboBox* drive : {p.edtCDDVD, p.edtBD, p.edtACD})
        drive->setCurrentText(Disc);
}

void PlayDisc(WholeWindow& w) {
    // Cleared before the command, so that a DVD_SetMenu counted afterwards belongs to this opening
    // of the disc.
    w.Renderer().calls.clear();
    w.Cmd(QVC_FILE_PLAY_DVD_DISC);
    EXPECT_TRUE(WholeWindow::WaitFor([&] {
        return w.Form().Playback().LoadedFileName().endsWith("VIDEO_TS/VIDEO_TS.IFO");
    })) << w.Form().Playback().LoadedFileName().toStdString();
}

TEST(SettingsDVDPage, ChangesActInTheRunningWindow) {
    RunPageRows<TCPDvd>(cpDvd, {DVDRow{
                                    "DVD.Dir.DefDeviceCDDVD: the disc command plays the disc in that drive",
                                    DiscInEveryDrive, PlayDisc, MakeDisc, false},
                                DVDRow{
                                    "OnOpen.DoDVD 1: an opened disc shows its main menu",
                                    [](TCPDvd& p) {
                                        DiscInEveryDrive(p);
                                        // button() looks up the id given in the group, not a
                                        // position, and returns null for an id that is not there.
                                        p.rgEvents->button(1)->setChecked(true);
                                    },
                                    [](WholeWindow& w) {
                                        PlayDisc(w);
                                        // PlayDisc returns as soon as the file name matches, and
                                        // the menu call may come later, so it is waited for.
                                        EXPECT_TRUE(WholeWindow::WaitFor([&] {
                                            return w.Renderer().Count("DVD_SetMenu") > 0;
                                        })) << w.Renderer().calls.join("\n").toStdString();
                                    },
                                    MakeDisc, false},
                                DVDRow{"OnOpen.DoDVD 0: an opened disc is left as it starts",
                                       [](TCPDvd& p) {
                                           DiscInEveryDrive(p);
                                           p.rgEvents->button(0)->setChecked(true);
                                       },
                                       [](WholeWindow& w) {
                                           PlayDisc(w);
                                           // A call that must not come cannot be waited for. The
                                           // window is left to turn for a while first, or a late
                                           // DVD_SetMenu would go unseen.
                                           w.Pump(200);
                                           EXPECT_EQ(w.Renderer().Count("DVD_SetMenu"), 0)
                                               << w.Renderer().calls.join("\n").toStdString();
                                       },
                                       MakeDisc,
                                       false,
                                       {{"OnOpen.DoDVD", "1"}}}});
}

}  // namespace
