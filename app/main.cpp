// Start-up: log, preferences, command line and the main window; preferences are saved at exit.
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QSocketNotifier>
#include <csignal>

#include "foundation/CmdParams.h"
#include "foundation/MultiLogEx.h"
#include "foundation/QVFolders.h"
#include "foundation/QVVerInfo.h"
#include "foundation/QVXMLPrefs.h"

namespace {

int signalPipe[2] = {-1, -1};

void OnTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(signalPipe[1], &byte, 1);
}

// SIGTERM and SIGINT end the event loop like a normal exit, so the preferences are still saved.
void QuitOnTerminationSignals(QApplication& app) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        char byte;
        [[maybe_unused]] ssize_t n = ::read(signalPipe[0], &byte, 1);
        Log(QStringLiteral("Termination signal: quitting"));
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

QString ChoosePrefsFile(const TCmdParams& params, const QString& programFolder) {
    const QString named = params.GetPrefsFile(programFolder);
    if (!named.isEmpty())
        return named;
    return QVPrefsFolder(programFolder, QVUserDataFolder()) + QStringLiteral("QV.xml");
}

}  // namespace

int main(int argc, char** argv) {
    InitLogging();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Qorvane"));
    QuitOnTerminationSignals(app);

    const CVersionInfo version;
    Log(version.FormatInfo(QStringLiteral("==== {P} v{maj}.{min}{ri} (build {b}) ====")));
    TCmdParams params;
    params.ParseArgs(QCoreApplication::arguments());
    Log(QStringLiteral("Command line: ") + params.Params.join(QLatin1Char(' ')));

    const QString prefsFile = ChoosePrefsFile(params, QVProgramFolder());
    CXMLPrefs prefs;
    prefs.LoadPrefsOrDefaults(prefsFile);
    if (SetToNOPortable)
        prefs.WriteBool(QStringLiteral("App.Portable"), false);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Qorvane"));
    window.resize(640, 480);
    window.show();
    const int exitCode = app.exec();

    if (QFile::exists(prefsFile) && !prefs.SavePrefs(QString()))
        Log(QStringLiteral("SavePrefs: error while saving prefs"));
    return exitCode;
}
