// The history window keeps its place from one opening to the next in the same run: what it stores when
// it closes is what the window's settings give it when it opens again.
#include <gtest/gtest.h>

#include "core/CmdCodes.h"
#include "kit/KeptWindow.h"
#include "mainwindow/MainForm.h"
#include "mediainfo/History.h"

using namespace qv;

namespace {

void WorkHistory(WholeWindow& w, const std::function<void(TfrmHistory&)>& work) {
    WorkKeptWindow<TfrmHistory>(w, QVC_APPLICATION_HISTORY, work);
}

TEST(HistoryWindowState, ThePlaceItStoresIsThePlaceItOpensAtNextTime) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    WorkHistory(w, [](TfrmHistory& h) {
        ASSERT_NE(h.size(), QSize(700, 420));
        h.resize(700, 420);
    });
    EXPECT_EQ(w.Form().st.stHistoryWidth, 700);
    EXPECT_EQ(w.Prefs().ReadInteger("History.HWidth"), 700);
    WorkHistory(w, [](TfrmHistory& h) { EXPECT_EQ(h.size(), QSize(700, 420)); });
}

}  // namespace
