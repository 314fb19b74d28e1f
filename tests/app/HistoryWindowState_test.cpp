// The history window keeps its place from one opening to the next in the same run: what it stores when
// it closes is what the window's settings give it when it opens again.
#include <gtest/gtest.h>

#include "core/CmdCodes.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"
#include "mediainfo/History.h"

using namespace qv;

namespace {

// Opens the history window through its command, hands it to `work` and closes it.
void WorkHistory(WholeWindow& w, const std::function<void(TfrmHistory&)>& work) {
    TfrmHistory* history = nullptr;
    auto take = [&](QWidget* window) {
        if (auto* h = qobject_cast<TfrmHistory*>(window); h && !history) {
            history = h;
            work(*h);
            h->reject();  // closes it as its Close does: it stores its state
        }
    };
    for (QWidget* window : w.CatchWindows([&] { w.Cmd(QVC_APPLICATION_HISTORY); }, nullptr, take))
        take(window);
    ASSERT_NE(history, nullptr);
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
