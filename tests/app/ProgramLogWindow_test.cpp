// The program's log while the window plays: its indentation comes back after every file, and the
// battery poll does not fill it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainMeters.h"

using namespace qv;

namespace {

// A whole window whose log is written (into its own folder).
class LoggedWindow {
public:
    explicit LoggedWindow(const WholeWindow::Options& options = {}) {
        qputenv("QV_TEST_LOG", FCopy.filePath("QV.log").toUtf8());
        FWindow = std::make_unique<WholeWindow>(options);
    }
    ~LoggedWindow() {
        FWindow.reset();  // the window's log is closed and copied
        qunsetenv("QV_TEST_LOG");
    }
    WholeWindow& W() { return *FWindow; }
    QStringList Lines() const {
        QFile file(FWindow->Folder() + "/data/QV.log");
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.readAll();
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2)
            .split("\r\n");
    }

private:
    QTemporaryDir FCopy;
    std::unique_ptr<WholeWindow> FWindow;
};

// The blanks between a line's time stamp and its text.
QString IndentOf(const QString& line) {
    static const QRegularExpression stamp(QStringLiteral("^\\d+ \\[[^\\]]*\\] ( *)"));
    return stamp.match(line).captured(1);
}

TEST(ProgramLogWindow, EachOpenedFileLeavesTheIndentationAsItFoundIt) {
    LoggedWindow logged;
    WholeWindow& w = logged.W();
    ASSERT_TRUE(w.Started());
    const QStringList films = {w.MakeFile("one.mkv"), w.MakeFile("two.mkv"), w.MakeFile("three.mkv")};
    for (const QString& film : films)
        ASSERT_TRUE(w.Open({film}));
    const QStringList lines = logged.Lines();
    QStringList indents;
    for (const QString& line : lines) {
        if (line.contains("+TPlayer.PlayFile("))
            indents << IndentOf(line);
    }
    ASSERT_EQ(indents.size(), 3);
    const std::string log = lines.join("\n").toStdString();
    EXPECT_EQ(indents[0], indents[1]) << log;
    EXPECT_EQ(indents[0], indents[2]) << log;
}

// The battery is polled while a film plays; the helper that reads it is made once, not at every poll
// (making one lists every mounted volume and logs it).
TEST(ProgramLogWindow, TheBatteryPollKeepsOneSystemHelper) {
    LoggedWindow logged({.Prefs = {{"Core.Battery.Enabled", "1"}}});
    WholeWindow& w = logged.W();
    ASSERT_TRUE(w.Started());
    ASSERT_TRUE(w.Open({w.MakeFile("film.mkv")}));
    const auto helpersMade = [&] { return logged.Lines().filter("CSysFileUtilsHelper.Create").size(); };
    const qsizetype before = helpersMade();
    for (int i = 0; i < 3; ++i)
        w.Form().MainMeters().Meters().TmrBattery_OnTimer();
    EXPECT_LE(helpersMade() - before, 1);
}

}  // namespace
