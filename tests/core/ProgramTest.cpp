// The program itself, on a virtual X display: a second start hands its command line to the running copy,
// and SIGTERM ends the running copy with its playlist and preferences saved.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPoint>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QXmlStreamReader>
#include <algorithm>
#include <functional>

#include "ProgramBus.h"
#include "ProgramLog.h"
#include "TestPaths.h"
#include "VirtualDisplay.h"
#include "kit/TestFiles.h"
#include "kit/WaitUntil.h"

namespace {

bool WaitFor(const std::function<bool()>& condition, int ms = kHangMs) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms)
            return false;
        QThread::msleep(20);
    }
    return true;
}

}  // namespace

// Runs a first copy with a.mkv, hands "b c.mkv /ADD" over from a second start, ends the first with SIGTERM
// and checks what it saved. A first start (no QV.xml yet) does not hand over itself but receives hand-overs.
static void RunHandoverAndTerm(bool firstStart) {
    const QString program = QV_PROGRAM_DIR "/qorvane";
    ASSERT_TRUE(QFile::exists(program));
    QTemporaryDir data, runtime, media;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString prefsFolder = data.path() + "/Qorvane";
    QDir().mkpath(prefsFolder);
    if (!firstStart) {
        ASSERT_TRUE(
            QFile::copy(QV_TEST_SOURCE_DIR "/resources/builtin/INITPREFS.xml", prefsFolder + "/QV.xml"));
        QFile::setPermissions(prefsFolder + "/QV.xml", QFile::ReadOwner | QFile::WriteOwner);
    }
    for (const char* name : {"a.mkv", "b c.mkv"}) {
        QFile file(media.path() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", data.path());
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("QORVANE_NO_FIRST_START", "1");
    VirtualDisplay display;
    ASSERT_FALSE(display.Name.isEmpty()) << "Xvfb did not start";
    env.insert("DISPLAY", display.Name);
    env.insert("QT_QPA_PLATFORM", "xcb");

    MakeProgramLog(prefsFolder);

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(program, {media.path() + "/a.mkv"});
    ASSERT_TRUE(first.waitForStarted(kHangMs));
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(runtime.path() + "/qorvane/instance.sock"); }));
    const QString firstLine = QString::number(first.processId()) + " [";
    ASSERT_TRUE(WaitForProgramStart(prefsFolder));

    QProcess second;
    second.setProcessEnvironment(env);
    second.setWorkingDirectory(media.path());
    second.start(program, {"b c.mkv", "/ADD"});
    ASSERT_TRUE(second.waitForStarted(kHangMs));
    const qint64 secondPid = second.processId();
    ASSERT_TRUE(second.waitForFinished(kHangMs));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    // The running copy's log keeps its lines; the second start's are added after them.
    const QString log = ReadProgramLog(prefsFolder + "/QV.log");
    EXPECT_TRUE(log.contains(firstLine) && log.contains("Application is responsible"))
        << log.left(400).toStdString();
    EXPECT_TRUE(log.contains(QString::number(secondPid) + " [")) << log.right(400).toStdString();

    ::kill(pid_t(first.processId()), SIGTERM);
    ASSERT_TRUE(first.waitForFinished(kHangMs));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    const QString playlist = ReadText(prefsFolder + "/QV.qvp");
    const qsizetype a = playlist.indexOf(media.path() + "/a.mkv");
    const qsizetype b = playlist.indexOf(media.path() + "/b c.mkv");
    EXPECT_GE(a, 0) << playlist.toStdString();
    EXPECT_GT(b, a) << playlist.toStdString();
    EXPECT_LT(playlist.indexOf(">L"), b);  // the added entry was not played
    EXPECT_TRUE(ReadText(prefsFolder + "/QV.xml").contains("QV.qvp"));
}

TEST(Program, SecondStartHandsOverAndTermSavesState) {
    RunHandoverAndTerm(false);
}

TEST(Program, CopyOnItsFirstStartReceivesTheHandover) {
    RunHandoverAndTerm(true);
}

// Asked for its usage, the program prints its switches and ends without a display, a window or a
// preference file.
TEST(Program, HelpPrintsTheSwitchesAndStartsNothing) {
    const QString program = QV_PROGRAM_DIR "/qorvane";
    ASSERT_TRUE(QFile::exists(program));
    for (const QString& ask : {QString("--help"), QString("-h"), QString("/?")}) {
        QTemporaryDir data, runtime;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", data.path());
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.insert("QT_QPA_PLATFORM", "xcb");
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(program, {ask});
        ASSERT_TRUE(process.waitForFinished(kHangMs)) << ask.toStdString();
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << ask.toStdString();
        const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
        for (const char* word : {"Usage: qorvane", "/ADD", "/NEW", "/FULLSCREEN", "/SKIN=", "IgnorePlaylist"})
            EXPECT_TRUE(out.contains(word)) << ask.toStdString() << " lacks " << word;
        EXPECT_FALSE(QFile::exists(data.path() + "/Qorvane/QV.xml"));
    }
}

namespace {

// xdotool on the test's display; its standard output. `reached`, when given: whether it ended well (it
// reached the display and did what it was asked).
QString Xdotool(const QString& display, const QStringList& args, bool* reached = nullptr) {
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    tool.setProcessEnvironment(env);
    tool.start("xdotool", args);
    const bool ended = tool.waitForFinished(kHangMs);
    if (reached)
        *reached = ended && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

QStringList VisibleWindows(const QString& display, qint64 pid) {
    return Xdotool(display, {"search", "--onlyvisible", "--pid", QString::number(pid)})
        .split('\n', Qt::SkipEmptyParts);
}

// The folders of a user of the test's own, with the preference folder made.
struct UserFolders {
    UserFolders() {
        QFile::setPermissions(Runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir().mkpath(Prefs);
        MakeProgramLog(Prefs);
    }
    QTemporaryDir Data, Runtime;
    const QString Prefs = Data.path() + "/Qorvane";
};

// The program's environment on the display, as for that user.
QProcessEnvironment UserEnvironment(const QString& display, const UserFolders& user) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", user.Data.path());
    env.insert("XDG_CONFIG_HOME", user.Data.path() + "/.config");
    env.insert("XDG_RUNTIME_DIR", user.Runtime.path());
    env.insert("HOME", user.Data.path());
    env.remove("QORVANE_NO_FIRST_START");
    env.insert("DISPLAY", display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    WithoutBusLaunch(env);
    return env;
}

// The program's environment for that user as a script starts it: no first-start questions.
QProcessEnvironment ScriptedEnvironment(const QString& display, const UserFolders& user) {
    QProcessEnvironment env = UserEnvironment(display, user);
    env.insert("QORVANE_NO_FIRST_START", "1");
    return env;
}

// Starts the program for that user on the display as a script does.
void StartScripted(QProcess& player, const QString& display, const UserFolders& user,
                   const QStringList& args) {
    player.setProcessEnvironment(ScriptedEnvironment(display, user));
    player.start(QV_PROGRAM_DIR "/qorvane", args);
}

// Starts the program for that user on the display; true once its first window shows. scripted: as a
// script starts it.
// A start that ends at once because it could not connect to the display is made once more: on a loaded
// machine the test's own X server now and then refuses a program's first connection (about 3 starts in
// 100 with four test processes side by side; cause not found), which is not what these tests are about.
bool StartAndSeeTheWindow(QProcess& player, const QString& display, const UserFolders& user,
                          bool scripted = false) {
    player.setProcessEnvironment(scripted ? ScriptedEnvironment(display, user)
                                          : UserEnvironment(display, user));
    for (int attempt = 0; attempt < 2; ++attempt) {
        player.start(QV_PROGRAM_DIR "/qorvane", {});
        if (!player.waitForStarted(kHangMs))
            return false;
        bool ended = false;
        const bool seen = WaitFor([&] {
            ended = player.waitForFinished(0);
            return ended || !VisibleWindows(display, player.processId()).isEmpty();
        });
        if (seen && !ended)
            return true;
        if (!ended || !player.readAllStandardError().contains("could not connect to display"))
            return false;
    }
    return false;
}

// Sends one SIGTERM: the milliseconds until the program ended, or -1 when it still ran after a time only a
// hang reaches (it is killed then).
qint64 TermAndTimeTheEnd(QProcess& player) {
    ::kill(pid_t(player.processId()), SIGTERM);
    QElapsedTimer ending;
    ending.start();
    if (player.waitForFinished(kHangMs))
        return ending.elapsed();
    player.kill();
    player.waitForFinished(kHangMs);
    return -1;
}

struct TermCase {
    const char* Name;
    bool FirstStart;  // no preferences yet: the first start asks its questions
    QString Key;      // pressed in the main window; a second window then opens
};

class TermDuring : public testing::TestWithParam<TermCase> {};

}  // namespace

// One SIGTERM ends the program within moments whatever it shows: the first start's questions, the
// settings dialog, the open dialog, the About box. Within moments: an end that waited for the window to
// close would not come at all, and one that waited on a timer would take far longer than the start; the
// bound is a wide multiple of the same program's start, measured in the same test, since a busy machine
// can stretch any single step.
TEST_P(TermDuring, OneSignalEndsTheProgramAtOnce) {
    const TermCase& c = GetParam();
    const UserFolders user;
    const QString& prefsFolder = user.Prefs;
    if (!c.FirstStart) {
        ASSERT_TRUE(
            QFile::copy(QV_TEST_SOURCE_DIR "/resources/builtin/INITPREFS.xml", prefsFolder + "/QV.xml"));
        QFile::setPermissions(prefsFolder + "/QV.xml", QFile::ReadOwner | QFile::WriteOwner);
    }
    VirtualDisplay display;
    ASSERT_FALSE(display.Name.isEmpty()) << "Xvfb did not start";
    QProcess player;
    QElapsedTimer start;
    start.start();
    ASSERT_TRUE(StartAndSeeTheWindow(player, display.Name, user)) << "the first window did not show";
    const qint64 started = start.elapsed();
    const qint64 pid = player.processId();
    if (!c.Key.isEmpty()) {
        ASSERT_TRUE(WaitForProgramStart(user.Prefs));
        const QStringList before = VisibleWindows(display.Name, pid);
        Xdotool(display.Name, {"windowfocus", "--sync", before.first()});
        Xdotool(display.Name, {"key", c.Key});
        ASSERT_TRUE(WaitFor([&] { return VisibleWindows(display.Name, pid).size() > before.size(); }))
            << c.Key.toStdString() << " opened nothing";
    }
    QThread::msleep(300);
    const qint64 ending = TermAndTimeTheEnd(player);
    ASSERT_GE(ending, 0) << "still running a minute after SIGTERM";
    EXPECT_LT(ending, 4 * started + 5000) << "the first window showed " << started << " ms after the start";
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(player.exitCode(), 0);
    if (c.FirstStart) {
        EXPECT_FALSE(QFile::exists(prefsFolder + "/QV.xml")) << "the next start asks again";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moments, TermDuring,
    testing::Values(TermCase{"FirstStartQuestions", true, {}}, TermCase{"SettingsDialog", false, "F10"},
                    TermCase{"OpenDialog", false, "F2"}, TermCase{"AboutBox", false, "ctrl+F1"}),
    [](const testing::TestParamInfo<TermCase>& info) { return std::string(info.param.Name); });

namespace {

// Every element and attribute of a preference file, as "Element/Child@Attribute"; empty when the file is
// missing or not well-formed XML.
QSet<QString> PrefKeys(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QSet<QString> keys;
    QStringList trail;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            trail << xml.name().toString();
            keys << trail.join('/');
            for (const QXmlStreamAttribute& attribute : xml.attributes())
                keys << trail.join('/') + '@' + attribute.name().toString();
        } else if (xml.isEndElement()) {
            trail.removeLast();
        }
    }
    return xml.hasError() ? QSet<QString>() : keys;
}

struct ApplyTermCase {
    const char* Name;
    QList<std::pair<QString, QString>> PrefsEdits;  // made in the default preferences before the start
    bool FailingDesktopEntry;                       // the desktop entry of the program cannot be written
    QPoint ClickInDialog;  // on the page's switch to turn, in the dialog's own coordinates
    QString Applied;       // in the saved preferences after the end
};

class TermDuringApply : public testing::TestWithParam<ApplyTermCase> {};

}  // namespace

// The settings dialog's OK applies its pages and may show a modal box: a page's own (the desktop entry
// could not be written, in the middle of the apply) or the question whether to restart now (after it).
// One SIGTERM while the box shows ends the program at once, with everything the apply set saved in
// a whole preference file and no restart.
TEST_P(TermDuringApply, OneSignalEndsTheProgramWithThePreferencesSavedWhole) {
    const ApplyTermCase& c = GetParam();
    const UserFolders user;
    const QString& prefsFolder = user.Prefs;
    const QString defaults = ReadText(QV_TEST_SOURCE_DIR "/resources/builtin/INITPREFS.xml");
    QString prefs = defaults;
    for (const auto& [from, to] : c.PrefsEdits) {
        ASSERT_EQ(prefs.count(from), 1) << from.toStdString();
        prefs.replace(from, to);
    }
    {
        QFile file(prefsFolder + "/QV.xml");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(prefs.toUtf8());
    }
    if (c.FailingDesktopEntry) {
        QFile blocker(user.Data.path() + "/applications");  // a file where the folder of desktop entries goes
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    VirtualDisplay display;
    ASSERT_FALSE(display.Name.isEmpty()) << "Xvfb did not start";
    QProcess player;
    const auto endAnyway = qScopeGuard([&] {
        player.kill();
        player.waitForFinished(kHangMs);
    });
    ASSERT_TRUE(StartAndSeeTheWindow(player, display.Name, user)) << "the first window did not show";
    const qint64 pid = player.processId();
    ASSERT_TRUE(WaitForProgramStart(user.Prefs));
    const QStringList main = VisibleWindows(display.Name, pid);
    Xdotool(display.Name, {"windowfocus", "--sync", main.first()});
    Xdotool(display.Name, {"key", "F10"});
    QString dialog;
    ASSERT_TRUE(WaitFor([&] {
        for (const QString& window : VisibleWindows(display.Name, pid))
            if (!main.contains(window))
                dialog = window;
        return !dialog.isEmpty();
    })) << "F10 opened no settings dialog";
    QThread::msleep(500);
    const QString x = QString::number(c.ClickInDialog.x()), y = QString::number(c.ClickInDialog.y());
    Xdotool(display.Name, {"mousemove", "--window", dialog, x, y, "click", "1"});
    QThread::msleep(300);
    // A middle click on the category tree is the dialog's OK.
    Xdotool(display.Name, {"mousemove", "--window", dialog, "40", "200", "click", "2"});
    ASSERT_TRUE(WaitFor([&] {
        const QStringList now = VisibleWindows(display.Name, pid);
        return std::any_of(now.begin(), now.end(),
                           [&](const QString& w) { return !main.contains(w) && w != dialog; });
    })) << "no box showed after the dialog's OK";
    QThread::msleep(300);
    const qint64 ending = TermAndTimeTheEnd(player);
    ASSERT_GE(ending, 0) << "still running a minute after SIGTERM";
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(player.exitCode(), 0);

    const QString saved = ReadText(prefsFolder + "/QV.xml");
    EXPECT_TRUE(saved.contains(c.Applied)) << saved.toStdString();
    const QSet<QString> savedKeys = PrefKeys(prefsFolder + "/QV.xml");
    const QSet<QString> defaultKeys = PrefKeys(QV_TEST_SOURCE_DIR "/resources/builtin/INITPREFS.xml");
    ASSERT_FALSE(defaultKeys.isEmpty());
    EXPECT_TRUE(savedKeys.contains(defaultKeys)) << "the saved preferences are broken or lack keys";
    // No copy was started again: nothing shows on the display.
    QThread::msleep(1500);
    EXPECT_TRUE(Xdotool(display.Name, {"search", "--onlyvisible", "--name", "."}).trimmed().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Moments, TermDuringApply,
                         testing::Values(
                             // The File types page (position 9) with its context-menu switch turned on.
                             ApplyTermCase{"APageAppliesWithABox",
                                           {{"ActivePage=\"0\"", "ActivePage=\"9\""}},
                                           true,
                                           QPoint(465, 584),
                                           "AddToContextMenu=\"1\""},
                             // The System page (position 7) with several windows allowed: a restart is asked.
                             ApplyTermCase{"TheRestartQuestion",
                                           {{"ActivePage=\"0\"", "ActivePage=\"7\""}},
                                           false,
                                           QPoint(227, 161),
                                           "MultiInstance=\"1\""}),
                         [](const testing::TestParamInfo<ApplyTermCase>& info) {
                             return std::string(info.param.Name);
                         });

// Signals keep coming while the program saves at its exit (a desktop session that ends sends them again):
// the exit goes on, and every file it saves is whole, with no temporary of a save left beside it.
TEST(Program, TermSignalsDuringTheExitsSavesLeaveEveryFileWhole) {
    const UserFolders user;
    const QString& prefsFolder = user.Prefs;
    ASSERT_TRUE(QFile::copy(QV_TEST_SOURCE_DIR "/resources/builtin/INITPREFS.xml", prefsFolder + "/QV.xml"));
    QFile::setPermissions(prefsFolder + "/QV.xml", QFile::ReadOwner | QFile::WriteOwner);
    constexpr int kEntries = 50000;
    QByteArray list;
    for (int i = 0; i < kEntries; ++i)
        list += "/media/film " + QByteArray::number(i) + ".mkv\n\n";
    WriteAll(prefsFolder + "/QV.qvp", list);
    VirtualDisplay display;
    ASSERT_FALSE(display.Name.isEmpty()) << "Xvfb did not start";
    // A film added to the list: the exit writes the list anew.
    const QString added = user.Data.path() + "/added.mkv";
    WriteAll(added, "x");
    QProcess player;
    StartScripted(player, display.Name, user, {added});
    ASSERT_TRUE(player.waitForStarted(kHangMs));
    ASSERT_TRUE(WaitFor([&] { return !VisibleWindows(display.Name, player.processId()).isEmpty(); }));
    ASSERT_TRUE(WaitForProgramStart(user.Prefs));
    // The kept list is in (an exit during its read would give the read up and leave its file as it is).
    ASSERT_TRUE(
        WaitFor([&] { return ReadProgramLog(prefsFolder + "/QV.log").contains("-TPlayList.AddKeptQVP"); }));
    for (int i = 0; i < 200 && player.state() == QProcess::Running; ++i) {
        ::kill(pid_t(player.processId()), SIGTERM);
        QThread::msleep(5);
    }
    ASSERT_TRUE(player.waitForFinished(kHangMs)) << "still running a minute after the signals";
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(player.exitCode(), 0);

    const QByteArray saved = ReadAll(prefsFolder + "/QV.qvp");
    EXPECT_TRUE(saved.startsWith("\xEF\xBB\xBF")) << "written anew";
    EXPECT_EQ(saved.count("/media/film "), kEntries);
    EXPECT_TRUE(saved.contains(added.toUtf8() + "\r\n"));
    const QSet<QString> savedKeys = PrefKeys(prefsFolder + "/QV.xml");
    EXPECT_TRUE(savedKeys.contains(PrefKeys(QV_TEST_SOURCE_DIR "/resources/builtin/INITPREFS.xml")))
        << "the saved preferences are broken or lack keys";
    const QStringList left = QDir(prefsFolder).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left.filter(QRegularExpression("\\.[A-Za-z0-9]{6}$")), QStringList())
        << left.join(' ').toStdString();
}

namespace {

struct QuitWay {
    const char* Name;
    QString Key;  // pressed in the main window; none: SIGTERM
};

class ExitDuringKeptRead : public testing::TestWithParam<QuitWay> {};

}  // namespace

// The exit does not wait for a kept list still being read. The list here is a pipe whose writer goes on
// writing (its read cannot end before the writer does), and the line being written is already past the
// length limit: it is refused while it still comes. The exit ends the program with the read given up and
// the list's file left as it is.
TEST_P(ExitDuringKeptRead, TheReadIsGivenUpAndTheFileLeftAsItIs) {
    const UserFolders user;
    const QString& prefsFolder = user.Prefs;
    ASSERT_TRUE(QFile::copy(QV_TEST_SOURCE_DIR "/resources/builtin/INITPREFS.xml", prefsFolder + "/QV.xml"));
    QFile::setPermissions(prefsFolder + "/QV.xml", QFile::ReadOwner | QFile::WriteOwner);
    MakeProgramLog(prefsFolder);
    const QString list = prefsFolder + "/QV.qvp";
    ASSERT_EQ(::mkfifo(QFile::encodeName(list).constData(), 0600), 0);
    // Open for both ends: the program's open finds a writer, and the list never ends while it is open.
    const int writer = ::open(QFile::encodeName(list).constData(), O_RDWR);
    ASSERT_GE(writer, 0);
    auto closeWriter = qScopeGuard([writer] { ::close(writer); });
    QByteArray start = "\xEF\xBB\xBF";
    for (int i = 0; i < 1000; ++i)
        start += "/media/film " + QByteArray::number(i) + ".mkv\r\n>N film\r\n\r\n";
    start += QByteArray(20000, 'x');  // within the pipe's buffer: written without a reader
    ASSERT_EQ(::write(writer, start.constData(), size_t(start.size())), start.size());

    VirtualDisplay display;
    ASSERT_FALSE(display.Name.isEmpty()) << "Xvfb did not start";
    QProcess player;
    ASSERT_TRUE(StartAndSeeTheWindow(player, display.Name, user, true))
        << "the first window did not show; running: " << (player.state() == QProcess::Running) << "; "
        << player.readAllStandardError().toStdString();
    ASSERT_TRUE(WaitFor([&] {
        return ReadProgramLog(prefsFolder + "/QV.log").contains("refused: longer than");
    })) << "the line past the limit was not refused while it came";

    const QuitWay& way = GetParam();
    if (way.Key.isEmpty()) {
        ::kill(pid_t(player.processId()), SIGTERM);
    } else {
        // The test's display now and then refuses xdotool's connection on a loaded machine, as it refuses the
        // program's (see StartAndSeeTheWindow): a key that did not reach the display is pressed again.
        ASSERT_TRUE(WaitFor([&] {
            const QStringList windows = VisibleWindows(display.Name, player.processId());
            bool focused = false, pressed = false;
            if (!windows.isEmpty())
                Xdotool(display.Name, {"windowfocus", "--sync", windows.first()}, &focused);
            if (focused)
                Xdotool(display.Name, {"key", way.Key}, &pressed);
            return pressed;
        })) << "the key never reached the display";
    }
    // Only a hang reaches this: the read cannot end on its own.
    const bool ended = player.waitForFinished(kHangMs);
    const QString log = ReadProgramLog(prefsFolder + "/QV.log");
    closeWriter.dismiss();
    ::close(writer);  // a program that waits for the read may now end
    if (!ended && !player.waitForFinished(30000))
        player.kill();
    ASSERT_TRUE(ended) << "the exit waited for the list being read; the log's end:\n"
                       << log.right(3000).toStdString();
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(player.exitCode(), 0);
    EXPECT_TRUE(ReadProgramLog(prefsFolder + "/QV.log").contains("the read is given up"));
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(list).constData(), &after), 0);
    EXPECT_TRUE(S_ISFIFO(after.st_mode)) << "the list's file was replaced";
}

INSTANTIATE_TEST_SUITE_P(Program, ExitDuringKeptRead,
                         testing::Values(QuitWay{"TermSignal", {}}, QuitWay{"QuitKey", "Escape"}),
                         [](const testing::TestParamInfo<QuitWay>& info) {
                             return std::string(info.param.Name);
                         });

// A renderer module that cannot be loaded or bound ends the start: the user is told why (on the terminal
// when there is no display), no window opens, the file named on the command line is not added to the
// playlist (nor struck through as missing), and the exit code says the start failed.
TEST(Program, StartWithoutAUsableRendererModuleEndsWithAnError) {
    const QString built = QV_PROGRAM_DIR;
    struct Case {
        const char* what;
        std::function<void(const QString& module)> make;
    };
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const Case cases[] = {
        {"missing", [](const QString&) {}},
        {"unreadable (a folder)", [](const QString& module) { QDir().mkpath(module); }},
        {"another architecture",
         [&](const QString& module) {
             QByteArray elf32(
                 "\x7f"
                 "ELF\x01\x01\x01",
                 7);  // a 32-bit ARM library's header
             elf32.append(9, '\0');
             elf32.append("\x03\x00\x28\x00\x01\x00\x00\x00", 8);
             elf32.append(64, '\0');
             write(module, elf32);
         }},
        {"without the renderer's functions",
         [](const QString& module) { QFile::copy("/lib/x86_64-linux-gnu/libz.so.1", module); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder, data, runtime, media;
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString program = folder.filePath("qorvane");
        for (const char* name : {"qorvane", "qorvane-player"}) {
            ASSERT_TRUE(QFile::copy(built + '/' + name, folder.filePath(name)));
            QFile::setPermissions(folder.filePath(name),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        QDir().mkpath(folder.filePath("Langs"));
        ASSERT_TRUE(QFile::copy(built + "/Langs/English.txt", folder.filePath("Langs/English.txt")));
        c.make(folder.filePath("WZRenderer.so"));
        const QString film = media.filePath("film.mkv");
        write(film, "x");

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", data.path());
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("QORVANE_NO_FIRST_START", "1");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(program, {film});
        ASSERT_TRUE(process.waitForFinished(kHangMs));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_NE(process.exitCode(), 0);
        const QString said = QString::fromLocal8Bit(process.readAllStandardError());
        EXPECT_TRUE(said.contains("Unable to initialize the video renderer")) << said.toStdString();
        EXPECT_FALSE(QFile::exists(data.path() + "/Qorvane/QV.qvp"));
    }
}
