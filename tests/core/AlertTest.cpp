/*
 * Checks that the alert takes its size from its text label plus fixed margins, stays on top, and
 * ends its modal loop when OK is clicked.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "core/Alert.h"
#include "foundation/OtherGlobalVars.h"

using namespace qv;

TEST(Alert, SizesToItsTextAndClosesOnOk) {
    NeedAppReload = false;
    TfrAlert alert;
    alert.SetText("Line one\nA much longer second line of the message");
    EXPECT_EQ(alert.width(), alert.lbText()->width() + 80);
    EXPECT_EQ(alert.height(), alert.lbText()->height() + 120);
    EXPECT_TRUE(alert.windowFlags() & Qt::WindowStaysOnTopHint);
    // Queued beforehand because exec() blocks; the click comes once its event loop runs.
    QTimer::singleShot(0, alert.bbOk(), &QPushButton::click);
    EXPECT_EQ(alert.exec(), QDialog::Accepted);
    EXPECT_EQ(alert.windowTitle(), "Qorvane {Core.Alert.Title}");
}
