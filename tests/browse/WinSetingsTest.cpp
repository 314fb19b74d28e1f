/*
 * Checks that the window settings dialog writes its colours, font and top option to the
 * preferences as soon as they change, and calls the given function to show them.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>

#include "browse/WinSetings.h"
#include "tests/browse/FakeBrowseHost.h"

using namespace qv;

TEST(WinSetings, EveryChangeIsStoredAndShownAtOnce) {
    FakeBrowseHost host;
    int applied = 0;
    TfrmWinSetings dialog(host, [&] { ++applied; });
    EXPECT_EQ(applied, 0);  // filling from the preferences stores and shows nothing

    // One click stores a whole set: colours, font size and the top option.
    dialog.btnColor1Click();
    EXPECT_EQ(host.FPrefs.ReadInteger("OpenWin.OpenWinColor1"), 14811135);
    EXPECT_EQ(host.FPrefs.ReadInteger("OpenWin.OpenWinColor3f"), 16777215);
    EXPECT_EQ(host.FPrefs.ReadInteger("OpenWin.OpenWinFontSize"), 12);
    EXPECT_TRUE(host.FPrefs.ReadBool("OpenWin.ShowTop"));
    EXPECT_GT(applied, 0);

    // Swatches count from 0, so swatch 1 is OpenWinColor2; -1 is stored for the desktop's own
    // colour, and its neighbour keeps its value.
    dialog.SwatchPressed(1, Qt::RightButton);  // back to the desktop's own colour
    EXPECT_EQ(host.FPrefs.ReadInteger("OpenWin.OpenWinColor2"), -1);
    EXPECT_EQ(host.FPrefs.ReadInteger("OpenWin.OpenWinColor1"), 14811135);

    // Flipping the present state guarantees a change, as setChecked() with the same value emits no
    // signal.
    dialog.cbBold->setChecked(!dialog.cbBold->isChecked());
    EXPECT_EQ(host.FPrefs.ReadBool("OpenWin.OpenWinFontBold"), dialog.cbBold->isChecked());
    dialog.cbOpenWinFontSize->setCurrentIndex(5);
    EXPECT_EQ(host.FPrefs.ReadInteger("OpenWin.OpenWinFontSize"), 24);

    dialog.btnColor2Click();
    for (const char* key : {"OpenWin.OpenWinColor1", "OpenWin.OpenWinColor2", "OpenWin.OpenWinColor3f"})
        EXPECT_EQ(host.FPrefs.ReadInteger(key), -1) << key;
    EXPECT_FALSE(host.FPrefs.ReadBool("OpenWin.ShowTop"));
    EXPECT_EQ(host.FPrefs.ReadInteger("OpenWin.OpenWinFontSize"), 8);
}
