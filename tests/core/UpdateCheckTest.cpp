// The update check against a version service on 127.0.0.1: which answers announce a newer version,
// which are refused, and how the skip counter lets a check through.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>
#include <optional>
#include <thread>

#include "core/QVUpdate.h"
#include "core/SettingsSnapshot.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/QVVerInfo.h"
#include "kit/CapturedLog.h"
#include "kit/WaitUntil.h"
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

// The store with the settings loaded from it, as the program holds them.
struct Loaded {
    explicit Loaded(MapPrefs& prefs) : Prefs(prefs) { UpdateSettings(Settings, prefs, TSnapshotContext()); }
    TUpdateSettings operator()() { return {&Prefs, &Settings}; }
    MapPrefs& Prefs;
    TSettingsSnapshot Settings;
};

// Runs a check and, when it started, waits until it concluded (every outcome is heard).
Outcome Check(MapPrefs& prefs, bool force) {
    Outcome run;
    Loaded loaded(prefs);
    bool concluded = false;
    run.Started =
        TQVUpdate::CheckUpdate([&loaded] { return loaded(); }, force, [&run](int c) { run.Posted << c; },
                               [&concluded](TUpdateOutcome, const QString&) { concluded = true; });
    if (run.Started) {
        EXPECT_TRUE(WaitUntil([&] { return concluded; })) << "the check never concluded";
    }
    run.Counter = prefs.ReadInteger("Core.UpdateNotifySkipped");
    return run;
}

// A check is never started while the program shuts down; these tests run a program that does not.
class UpdateCheck : public ::testing::Test {
protected:
    void SetUp() override { ShuttingDown = false; }
    void TearDown() override { TQVUpdate::TimeoutMs = kDefaultTimeoutMs; }
    const int kDefaultTimeoutMs = TQVUpdate::TimeoutMs;
};

TEST_F(UpdateCheck, AnswersOfTheService) {
    ASSERT_EQ(kVersion.size(), 10) << kVersion.toStdString();
    LocalHttpServer server;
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
        // Only the silent server is left by the time-out; an answer may take long on a busy machine.
        const bool silent = c.body == "silent";
        TQVUpdate::TimeoutMs = silent ? 400 : kHangMs;
        if (silent)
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

// The one who asked (the About box) hears every outcome, a failure too, within the check's time-out:
// a junk answer, a refused address, a silent server and one that drips its answer for ever all say
// "failed". The silent and the dripping server are left at the time-out: sooner than half the default
// one (a wait on a timer, which a busy machine barely lengthens), and the drip, a byte sooner than the
// time-out each, would never end. The others end by themselves, however long a busy machine takes.
TEST_F(UpdateCheck, TheAskerHearsWhatTheCheckFoundOrThatItFailedInTime) {
    LocalHttpServer server;
    const std::string query = "/versionchecker.php?current=" + kVersion.toStdString();
    server.RouteBody("/newer" + query, "9.9.9.9999");
    server.RouteBody("/same" + query, kVersion.toStdString());
    server.RouteBody("/junk" + query, "<html>maintenance</html>");
    server.Route("/silent" + query, [&server](int) { server.WaitForStop(); });
    server.Route("/drip" + query, [&server](int fd) {
        server.SendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n");  // within the cap
        while (!server.Stopping()) {
            server.SendAll(fd, "9");
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
        }
    });
    struct Case {
        QString site;
        TUpdateOutcome outcome;
        QString detail;
        bool timesOut = false;
    } cases[] = {
        {server.Url("/newer"), TUpdateOutcome::Newer, "9.9.9.9999"},
        {server.Url("/same"), TUpdateOutcome::NotNewer, ""},
        {server.Url("/junk"), TUpdateOutcome::Failed, "the answer is not a version"},
        {QString("http://127.0.0.1:%1").arg(LocalHttpServer::ClosedPort()), TUpdateOutcome::Failed,
         "connection refused"},
        {server.Url("/silent"), TUpdateOutcome::Failed, "no answer came in time", true},
        {server.Url("/drip"), TUpdateOutcome::Failed, "the answer did not come whole in time", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.site.toStdString());
        TQVUpdate::TimeoutMs = c.timesOut ? 600 : kHangMs;
        MapPrefs prefs;
        prefs.WriteString("Core.UpdateCheckAddress", c.site);
        std::optional<std::pair<TUpdateOutcome, QString>> heard;
        QElapsedTimer timer;
        timer.start();
        Loaded loaded(prefs);
        ASSERT_TRUE(TQVUpdate::CheckUpdate([&loaded] { return loaded(); }, true, [](int) {},
                                           [&](TUpdateOutcome o, const QString& d) { heard.emplace(o, d); }));
        ASSERT_TRUE(WaitUntil([&] { return heard.has_value(); }));
        if (c.timesOut) {
            EXPECT_LT(timer.elapsed(), kDefaultTimeoutMs / 2);
        }
        EXPECT_EQ(heard->first, c.outcome);
        EXPECT_EQ(heard->second, c.detail);
    }
}

// The server's answer reaches the log as one line: its control characters escaped and the rest cut off.
TEST_F(UpdateCheck, TheAnswerIsLoggedEscapedAndCutShort) {
    CapturedLog log;
    LocalHttpServer server;
    const std::string answer = std::string("9.9\0\x01\r\nforged line\r\n", 20) + std::string(3000, 'z');
    server.RouteBody("/versionchecker.php?current=" + kVersion.toStdString(), answer);
    MapPrefs prefs;
    prefs.WriteString("Core.UpdateCheckAddress", server.Url(""));
    Check(prefs, true);
    const QString text = log.Text();
    const qsizetype at = text.indexOf("TQVUpdate.CheckUpdate: 9.9");
    ASSERT_GE(at, 0) << text.toStdString();
    const QString line = text.mid(at, text.indexOf("\r\n", at) - at);
    EXPECT_TRUE(line.contains(R"(9.9\x00\x01\r\nforged line\r\n)")) << line.toStdString();
    EXPECT_FALSE(text.contains(QChar(0)));
    EXPECT_FALSE(text.contains("\nforged line") || text.contains("\rforged line"));
    EXPECT_LT(line.size(), 300);
    EXPECT_TRUE(line.contains("more characters"));
}

}  // namespace
