// The main block: the core starts the program in its fixed order, the event loop runs, and the core
// shuts it down again. A second start hands its command line to the running copy and ends.
#include <dlfcn.h>
#include <malloc.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSocketNotifier>
#include <atomic>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <mutex>
#include <thread>

#include "core/CmdLine.h"
#include "core/CorePrefs.h"
#include "core/QVCore.h"
#include "foundation/FileNameBytes.h"
#include "foundation/MultiLogEx.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/QVFolders.h"
#include "foundation/QVVerInfo.h"
#include "mainwindow/MainForm.h"
#include "platform/DisplaySocket.h"
#include "platform/HugePageHeap.h"
#include "playback/QVPlayerVideo.h"
#include "playback/RendererLibraries.h"
#include "playback/RendererLoadWait.h"
#include "playback/RendererSettings.h"
#include "renderer/WZRTypes.h"

namespace {

int signalPipe[2] = {-1, -1};
// The program was asked to end (a termination signal or the exit command): the start-up steps still
// to come are skipped and the event loop is not entered again.
bool quitRequested = false;

void Quit() {
    quitRequested = true;
    QCoreApplication::exit(0);
}

void OnTerminationSignal(int) {
    // Read by the parts of a long list being added, which then give the event loop back at once.
    TerminateEventSigned = true;
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(signalPipe[1], &byte, 1);
}

// SIGTERM and SIGINT end the program as the exit command does, so its state is saved.
void QuitOnTerminationSignals(QApplication& app) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        char byte;
        [[maybe_unused]] ssize_t n = ::read(signalPipe[0], &byte, 1);
        Log(QStringLiteral("Termination signal: quitting"));
        // Every event loop ends, a dialog's as well; one that opens afterwards ends at once.
        if (qv::Core)
            qv::Core->OnAppExit();
        else
            Quit();
    });
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// Exceptions that reach the event loop are logged and the program goes on.
class TQorvaneApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            if (qv::Core)
                qv::Core->AppException(QString::fromUtf8(error.what()));
            return false;
        }
    }
};

// The command line after the toolkit took its own options, each argument read byte for byte (a file
// name that is no UTF-8 still names its file; QCoreApplication::arguments() would not keep it).
QStringList programArguments;

QStringList ArgumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << qv::FileNameFromBytes(argv[i]);
    return arguments;
}

// The process's folder byte for byte, as relative names on the command line are read against it.
QString CurrentFolder() {
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) ? qv::FileNameFromBytes(buffer) : QDir::currentPath();
}

qv::TCoreOptions StartOptions() {
    qv::TCoreOptions options;
    const QStringList arguments = programArguments;
    options.ProgramPath = QCoreApplication::applicationFilePath();
    options.ProgramFolder = QVProgramFolder();
    options.UserDataFolder = QVUserDataFolder();
    options.Arguments = arguments;
    options.CurrentDir = CurrentFolder();
    options.MakePrefs = [] { return std::make_unique<qv::TXMLCorePrefs>(); };
    // A new user chooses the first options, unless no one can see the dialog (no display) or the run is
    // scripted (QORVANE_NO_FIRST_START=1).
    const QString platform = QGuiApplication::platformName();
    options.AskStartOptions = platform != QLatin1String("offscreen") &&
                              platform != QLatin1String("minimal") &&
                              qEnvironmentVariableIntValue("QORVANE_NO_FIRST_START") != 1;
    return options;
}

// Whether the command line names something to play: an existing file (not a preference file) or an
// address.
bool NamesMedia(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        if (argument.contains(QLatin1String("://")))
            return true;
        if (!argument.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive) && qv::LocalIsFile(argument))
            return true;
    }
    return false;
}

// Loading the renderer module maps the decoder libraries, a good part of start-up. On a thread of its
// own it overlaps with building the window, whose own load of the module then finds it mapped. It
// begins at the first line of the program: the libraries are mapped one at a time (below), so the
// application's load of its platform plugin waits for one small library at most, not the whole tree.
// Same flags as the window's load: the module stays mapped. With something to play, the module starts
// its player core on this thread too, once the application exists, while the window is built; the
// window's first call to the module waits for that. A start that hands its command line to a running
// copy starts none and stops mapping libraries.
std::atomic<bool> startCoreAhead{false};
std::atomic<bool> preloadWanted{true};
std::promise<void> applicationReady;
// Kept by the preload thread once the window's first load of the module need no longer wait for it: its
// core started (or not to be started), before it loads the OpenGL driver.
std::promise<void> coreAheadStarted;
std::once_flag coreAheadStartedOnce;

void CoreAheadStarted(void* = nullptr) {
    std::call_once(coreAheadStartedOnce, [] { coreAheadStarted.set_value(); });
}

std::thread PreloadRenderer() {
    const QByteArray path = QFile::encodeName(CQVPlayerVideo::ModulePath(QVProgramFolder()));
    const QString settings = QVPrefsFolder() + QString::fromLatin1(RendererSettings::kFileName);
    return std::thread([path, settings, ready = applicationReady.get_future()] {
        qv::MapRendererLibraries(path, preloadWanted);
        ready.wait();
        void* module =
            preloadWanted ? dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE) : nullptr;
        auto warmUp = module && startCoreAhead
                          ? reinterpret_cast<TSystem_WarmUp>(dlsym(module, "Lib_System_WarmUp"))
                          : nullptr;
        if (warmUp)
            warmUp(reinterpret_cast<const char16_t*>(settings.utf16()), CoreAheadStarted, nullptr);
        CoreAheadStarted();
    });
}

// The window's picture reaches the display server through its socket instead of shared memory. The
// toolkit makes a new shared segment for every larger size of the window (and for one under half its
// size), and the first touch of each fresh page was most of a resize's time: tens of milliseconds at
// full screen. A heap image keeps its pages from one size to the next. The socket's send buffer is widened
// to hold a whole picture (platform/DisplaySocket.h).
constexpr const char* kNoSharedImages = "QT_XCB_NO_MITSHM";

}  // namespace

int main(int argc, char** argv) {
    // Started by the launcher: the variable it set is the user's again, and the process has the name users
    // start it by.
    qv::PutTunablesBack();
    ::prctl(PR_SET_NAME, "qorvane");
    // glibc gives each thread that meets a busy heap its own arena, up to eight per core; the decoder's
    // and the interface's forty threads then keep about 5 MiB of freed memory spread over them. Two
    // arenas are enough: the threads that play allocate from buffer pools, not per frame.
    mallopt(M_ARENA_MAX, 2);
    // Asked for the usage, the program answers on the terminal and starts nothing (no display needed).
    if (qv::AsksForUsage(ArgumentsOf(argc, argv))) {
        std::fputs(qv::CmdLineUsage().toLocal8Bit().constData(), stdout);
        return 0;
    }
    InitLogging();
    std::thread preload = PreloadRenderer();
    const bool heapBackingStore = !qEnvironmentVariableIsSet(kNoSharedImages);
    if (heapBackingStore)
        qputenv(kNoSharedImages, "1");
    TQorvaneApplication app(argc, argv);
    // Read once, by the display connection: programs started later keep theirs.
    if (heapBackingStore)
        qunsetenv(kNoSharedImages);
    qv::WidenDisplaySendBuffer();
    // libmpv needs C number formats; set here, before any thread may start a player core.
    std::setlocale(LC_NUMERIC, "C");
    programArguments = ArgumentsOf(argc, argv);
    startCoreAhead = NamesMedia(programArguments);
    if (startCoreAhead) {
        qv::SetRendererLoadWait([started = coreAheadStarted.get_future().share()] {
            started.wait_for(std::chrono::seconds(20));
        });
    }
    applicationReady.set_value();
    QApplication::setApplicationName(QStringLiteral("Qorvane"));
    const CVersionInfo version;
    QApplication::setApplicationVersion(version.FormatInfo(QStringLiteral("{maj}.{min}{ri} (build {b})")));
    QuitOnTerminationSignals(app);

    qv::TfrMain host;
    bool restart = false;
    QStringList restartArguments;
    int exitCode = 0;
    {
        const qv::TCoreOptions options = StartOptions();
        qv::TCore core(options, host.Roles());
        // The loop ends without asking the windows to close: closing the main window is itself an exit
        // request.
        QObject::connect(&core, &qv::TCore::QuitRequested, &app, Quit, Qt::QueuedConnection);
        core.PostCreate();
        // A start that handed its command line over, was asked to quit, or cannot run the program ends here.
        const bool ended = core.Terminated() || quitRequested;
        if (!ended)
            core.ShowGUI();
        if (ended || core.Terminated()) {
            startCoreAhead = false;
            preloadWanted = false;
            exitCode = core.ExitCode();
        } else {
            Log(QStringLiteral("=== Application has been shown"));
            core.LoadModules();
            if (!quitRequested)
                core.ProcessCmdLine({StartOptions().Arguments, CurrentFolder()});
            if (!quitRequested)
                core.AfterStart();
            if (!quitRequested)
                app.exec();
            core.BeforeShutdown();
            core.HideGUI();
            core.FreeModules();
            restart = core.RestartRequested();
            restartArguments = core.RestartArguments();
        }
    }
    preload.join();
    if (restart)
        QProcess::startDetached(QVStartPath(), restartArguments);
    StopLogging();
    // Everything is saved and the log is closed: freeing the window, a large playlist and the
    // libraries one object at a time would only delay the end of the process. Text copied from the
    // program is still handed to the desktop's clipboard keeper by the normal way out.
    if (!QGuiApplication::clipboard()->ownsClipboard() && !QGuiApplication::clipboard()->ownsSelection()) {
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }
    return exitCode;
}
