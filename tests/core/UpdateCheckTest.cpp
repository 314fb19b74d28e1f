// The update check against a version service on 127.0.0.1: which answers announce a newer version,
// which are refused, and how the skip counter lets a check through.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThreadPool>

#include "core/QVUpdate.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/QVVerInfo.h"
#include "mainwindow/MapPrefs.h"
#include "platform/LocalHttpServer.h"

using namespace qv;

namespace {

const QString kVersion = CVersionInfo().FormatInfo("{maj}.{min}.{ri_clean}.{b}");

struct Outcome {
    bool Started = false;
    QList<int> Posted;
    int Counter = 0;
};

Outcome Check(MapPrefs& prefs, bool force) {
    Outcome run;
    run.Started =
        TQVUpdate::CheckUpdate([&prefs] { return &prefs; }, force, [&run](int c) { run.Posted << c; });
    QElapsedTimer t;
    t.start();
    while (run.Started && t.elapsed() < 5000 &&
           (QThreadPool::globalInstance()->activeThreadCount() > 0 || t.elapsed() < 50))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
    run.Counter = prefs.ReadInteger("Core.UpdateNotifySkipped");
    return run;
}

// A check is never started while the program shuts down; these tests run a program that does not.
class UpdateCheck : public ::testing::Test {
protected:
    void SetUp() override { ShuttingDown = false; }
};

TEST_F(UpdateCheck, AnswersOfTheService) {
    ASSERT_EQ(kVersion.size(), 10) << kVersion.toStdString();
    LocalHttpServer server;
    TQVUpdate::TimeoutMs = 400;
    struct Case {
        const char* name;
        std::string body;  // "silent": no answer ever comes
        bool force;
        QList<int> posted;
        int counter;  // after the check, from 0
    } cases[] = {
        {"newer", "9.9.9.9999", false, {463}, 1},
        {"same, automatic", kVersion.toStdString(), false, {}, 1},
        {"same, forced", kVersion.toStdString(), true, {464}, 1},
        {"older, forced", "1.0.0.0001", true, {464}, 1},
        {"eleven characters", "9.9.9.99999", true, {}, 1},
        {"ten, not a number", "9.9.9.abcd", true, {}, 1},
        {"empty", "", true, {}, 1},
        {"never comes", "silent", true, {}, 0},
    };
    for (const Case& c : cases) {
        const std::string prefix = std::string("/") + std::to_string(&c - cases);
        const std::string path = prefix + "/versionchecker.php?current=" + kVersion.toStdString();
        if (c.body == "silent")
            server.Route(path, [&server](int) { server.WaitForStop(); });
        else
            server.RouteBody(path, c.body);
        MapPrefs prefs;
        prefs.WriteBool("Core.UpdateCheckEnabled", true);
        prefs.WriteInteger("Core.UpdateNotifySkipped", 0);
        prefs.WriteString("Core.UpdateCheckAddress", server.Url(QString::fromStdString(prefix)));
        const Outcome run = Check(prefs, c.force);
        EXPECT_TRUE(run.Started) << c.name;
        EXPECT_EQ(run.Posted, c.posted) << c.name;
        EXPECT_EQ(run.Counter, c.counter) << c.name;
    }
}

TEST_F(UpdateCheck, SwitchCounterAndAddressDecideWhetherToAsk) {
    LocalHttpServer server;
    server.RouteBody("/versionchecker.php?current=" + kVersion.toStdString(), "9.9.9.9999");
    struct Case {
        const char* name;
        bool enabled;
        int counter;
        bool force;
        QString address;
        bool asks;
        int counterAfter;
    } cases[] = {
        {"switched off", false, 0, false, server.Url(""), false, 0},
        {"switched off, forced", false, 0, true, server.Url(""), true, 1},
        {"skipped start", true, 2, false, server.Url(""), false, 3},
        {"forced ignores the counter", true, 3, true, server.Url(""), true, 4},
        {"above 4 counts as 0", true, 7, false, server.Url("/"), true, 1},
        {"no address", true, 0, true, "", false, 0},
        {"not a web address", true, 0, true, "file:///etc", false, 0},
    };
    for (const Case& c : cases) {
        const int before = server.Requests();
        MapPrefs prefs;
        prefs.WriteBool("Core.UpdateCheckEnabled", c.enabled);
        prefs.WriteInteger("Core.UpdateNotifySkipped", c.counter);
        prefs.WriteString("Core.UpdateCheckAddress", c.address);
        const Outcome run = Check(prefs, c.force);
        EXPECT_EQ(run.Started, c.asks) << c.name;
        EXPECT_EQ(server.Requests() - before, c.asks ? 1 : 0) << c.name;
        EXPECT_EQ(run.Posted, c.asks ? QList<int>{463} : QList<int>{}) << c.name;
        EXPECT_EQ(run.Counter, c.counterAfter) << c.name;
    }
}

}  // namespace
