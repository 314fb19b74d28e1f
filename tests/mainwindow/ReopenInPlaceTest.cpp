// What a reload in place brings back is handed out once, to the open it started and to no other: the
// events of an open, in the orders the program sees them, and whether the place came back.
#include <gtest/gtest.h>

#include <QStringList>

#include "mainwindow/ReopenInPlace.h"

using namespace qv;

namespace {

// Runs the events on a reload armed at 37 s; "completed" and "play" note what they hand out.
QStringList RunEvents(const QStringList& events) {
    TReopenInPlace reopen;
    QStringList got;
    for (const QString& e : events) {
        if (e == "arm") {
            TReopenState state;
            state.Position = 37000;
            state.Paused = true;
            reopen.Arm(state);
        } else if (e == "returned, going on") {
            reopen.StartReturned(true);
        } else if (e == "returned") {
            reopen.StartReturned(false);
        } else if (e == "open asked") {
            reopen.OpenAsked();
        } else if (e == "drop") {
            reopen.Drop();
        } else if (e == "completed") {
            const auto state = reopen.Completed();
            got << (state && state->Position == 37000 ? "placed" : "nothing to place");
        } else if (e == "play") {
            const auto state = reopen.TakeForPlay();
            got << (state && state->Paused ? "kept paused" : "played");
        }
    }
    return got;
}

}  // namespace

TEST(ReopenInPlace, ThePlaceGoesToTheReloadsOwnOpenOnly) {
    const struct {
        const char* Name;
        QStringList Events;
        QStringList Got;
    } cases[] = {
        {"an open that completes inside its start",
         {"arm", "open asked", "completed", "play", "returned"},
         {"placed", "kept paused"}},
        {"an open that completes later",
         {"arm", "open asked", "returned, going on", "completed", "play"},
         {"placed", "kept paused"}},
        {"no open started (the file has gone)",
         {"arm", "returned", "open asked", "completed", "play"},
         {"nothing to place", "played"}},
        {"the open failed later",
         {"arm", "open asked", "returned, going on", "drop", "completed", "play"},
         {"nothing to place", "played"}},
        {"another open asked while it goes on",
         {"arm", "open asked", "returned, going on", "open asked", "completed", "play"},
         {"nothing to place", "played"}},
        {"another open asked between completion and play",
         {"arm", "returned, going on", "completed", "open asked", "play"},
         {"placed", "played"}},
        {"handed out once",
         {"arm", "returned, going on", "completed", "play", "completed", "play"},
         {"placed", "kept paused", "nothing to place", "played"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(RunEvents(c.Events), c.Got);
    }
}
