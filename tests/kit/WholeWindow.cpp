#include "kit/WholeWindow.h"
#include "kit/ProgramFolderOverride.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "TestPaths.h"
#include "core/CmdCodes.h"
#include "core/CorePrefs.h"
#include "core/QVCore.h"
#include "core/ZoomAspect.h"
#include "foundation/MultiLogEx.h"
#include "foundation/OtherGlobalVars.h"
#include "mainwindow/MainEvents.h"
#include "mainwindow/MainForm.h"
#include "menus/FullPopupMenu.h"
#include "settings/Config.h"
#include "skin/OSDManager.h"
#include "skin/OptiButton.h"
#include "skin/SkinState.h"

namespace qv {

namespace {

QString ProgramFolderInUse = QStringLiteral(QV_PROGRAM_DIR "/");

}  // namespace

TProgramFolderOverride::TProgramFolderOverride(const QString& folder) : FBefore(ProgramFolderInUse) {
    ProgramFolderInUse = folder + "/";
}

TProgramFolderOverride::~TProgramFolderOverride() {
    ProgramFolderInUse = FBefore;
}

void ResetProcessState() {
    ShuttingDown = false;
    TerminateEventSigned = false;
    isShuffleActivated = false;
    RegAvaCached = UseIniCached = false;
    // A window closed with a menu open or the pointer over its panels leaves these behind.
    DisableMouseHide = false;
    hoverCPanel = hoverCCaption = false;
    SwitchedAspectRatio = -1;
    DeltaRatio = 1;
    StatsOSD = DebugOSD = false;  // the statistics and debug overlays' switches
    SkinState::Get().Reset();
    COSDManager::pred_cText = QStringLiteral("0");
    COSDManager::pred_Type_OSD = QStringLiteral("1");
    COSDManager::PredOSDWidth = COSDManager::PredOSDHeight = 0;
    // Without a display the pointer rests off every screen: where the offscreen platform leaves it (near the
    // top left corner) is in the band where full screen's panels come with the pointer, at the next interface
    // tick. A display server keeps its pointer on a screen (off it is its very corner, in that band): there
    // it stays where the server has it.
    if (const QScreen* screen = QGuiApplication::primaryScreen();
        screen && QGuiApplication::platformName() == QLatin1String("offscreen"))
        QCursor::setPos(screen->virtualGeometry().topLeft() - QPoint(100, 100));
}

WholeWindow::WholeWindow() : WholeWindow(Options{}) {}

WholeWindow::Options WholeWindow::WithPrefs(QMap<QString, QString> prefs) {
    Options options;
    options.Prefs = std::move(prefs);
    return options;
}

WholeWindow::WholeWindow(const Options& options) {
    ScreenSaverService::Override(&FSaver);
    ShellService::Override(&FShell);
    UrlLauncherService::Override(&FLauncher);
    ResetProcessState();
    for (const char* folder : {"data", "rt"})
        QDir().mkpath(FDir.filePath(folder));
    if (!options.PrefsFile.isEmpty())
        QFile::copy(options.PrefsFile, PrefsFile());
    // QV_TEST_LOG=<file>: the program's log of this window is kept there (the log is written when it exists).
    if (!qEnvironmentVariableIsEmpty("QV_TEST_LOG")) {
        QFile log(FDir.filePath("data/QV.log"));
        log.open(QIODevice::WriteOnly);
        log.close();
        InitLogging(QStringLiteral(QV_PROGRAM_DIR "/"), FDir.filePath("data") + "/");
    }
    FRenderer.surface = options.VideoSurface;
    FForm =
        options.RealRenderer ? std::make_unique<TfrMain>() : std::make_unique<TfrMain>(FRenderer.Resolver());
    FForm->ProgramFolder = QStringLiteral(QV_PROGRAM_DIR);
    if (options.RealRenderer)
        FForm->RendererExtras = {"ao=null"};
    TCoreOptions core;
    core.ProgramPath = QStringLiteral(QV_PROGRAM_DIR "/qorvane");
    core.ProgramFolder = ProgramFolderInUse;
    core.UserDataFolder = FDir.filePath("data") + "/";
    core.Arguments = options.Arguments;
    core.CurrentDir = FDir.path();
    core.RuntimeDir = FDir.filePath("rt");
    core.MakePrefs = [] { return std::make_unique<TXMLCorePrefs>(); };
    core.AskStartOptions = bool(options.StartOptions);
    FCore = std::make_unique<TCore>(core, FForm->Roles());
    if (options.StartOptions)
        CatchWindows([this] { FCore->PostCreate(); }, nullptr, options.StartOptions);
    else
        FCore->PostCreate();
    if (FCore->Terminated())
        return;
    for (auto it = options.Prefs.begin(); it != options.Prefs.end(); ++it)
        FCore->Prefs()->WriteString(it.key(), it.value());
    if (options.BeforeShow)
        options.BeforeShow(*this);
    FCore->ShowGUI();
    FCore->LoadModules();
    FCore->ProcessCmdLine({options.Arguments, FDir.path()});
    FCore->AfterStart();
    FForm->setGeometry(60, 60, 800, 520);
    FStarted = QTest::qWaitForWindowExposed(FForm.get(), 3000) || FForm->isVisible();
    Pump();
}

void WholeWindow::End() {
    if (std::exchange(FEnded, true))
        return;
    CloseOtherWindows();
    if (FCore && !FCore->Terminated()) {
        FCore->BeforeShutdown();
        FCore->HideGUI();
        FCore->FreeModules();
    }
}

QString WholeWindow::PrefsFile() const {
    return FDir.filePath("data/QV.xml");
}

WholeWindow::~WholeWindow() {
    End();  // its abort ends an open a test left held
    FRenderer.holdOpens = false;
    FCore.reset();
    FForm.reset();
    if (!qEnvironmentVariableIsEmpty("QV_TEST_LOG")) {
        StopLogging();
        QFile::remove(qEnvironmentVariable("QV_TEST_LOG"));
        QFile::copy(FDir.filePath("data/QV.log"), qEnvironmentVariable("QV_TEST_LOG"));
    }
    ShellService::Override(nullptr);
    UrlLauncherService::Override(nullptr);
    ScreenSaverService::Override(nullptr);
    ResetProcessState();
}

TCorePrefs& WholeWindow::Prefs() const {
    return *FCore->Prefs();
}

void WholeWindow::Cmd(int code) {
    FCore->Cmd(code);
    Pump();
}

void WholeWindow::Key(int key, Qt::KeyboardModifiers modifiers) {
    // The window takes keys only while it is the active one. A dialog that closed (the settings window,
    // a question) leaves no window active on a platform without a window manager, where no one hands
    // the activation back: the request is answered from the event queue, so the key waits for it.
    if (!FForm->isActiveWindow()) {
        FForm->activateWindow();
        if (!QTest::qWaitForWindowActive(FForm.get(), kHangMs))
            ADD_FAILURE() << "the main window did not become active for the key";
    }
    QTest::keyClick(FForm.get(), Qt::Key(key), modifiers);
    Pump();
}

void WholeWindow::RestPointerOn(QWidget* w) {
    const QPoint at = w->mapToGlobal(w->rect().center());
    QCursor::setPos(at);
    QHelpEvent event(QEvent::ToolTip, w->rect().center(), at);
    QApplication::sendEvent(w, &event);
}

QString WholeWindow::MakeFile(const QString& name, const QByteArray& content) {
    QFile file(FDir.filePath(name));
    QDir().mkpath(QFileInfo(file.fileName()).absolutePath());
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return file.fileName();
}

QStringList WholeWindow::PlayListNames() const {
    QStringList names;
    for (int i = 0; i < FForm->List().PlCount(); ++i)
        names << QFileInfo(FForm->List().PlPath(i)).fileName();
    return names;
}

bool WholeWindow::Open(const QStringList& files, int timeoutMs) {
    if (files.isEmpty())
        return false;
    FForm->List().PlAddList(files);
    const int index = FForm->List().PlIndexOf(files.first());
    if (index < 0)
        return false;
    FForm->List().PlPlayEntry(index);
    return WaitFor([&] { return FForm->Playback().LoadedFileName() == files.first(); }, timeoutMs);
}

void WholeWindow::RendererEvent(int code, int param) {
    FRenderer.videoEvents << qMakePair(code, param);
    QCoreApplication::postEvent(FForm.get(), new RendererWakeEvent(0));
    Pump();
}

void WholeWindow::RadioEvent(int event, const QString& text) {
    FRenderer.radioEvents << qMakePair(event, text);
    QCoreApplication::postEvent(FForm.get(), new RendererWakeEvent(WZR_CHANNEL_RADIO));
    Pump();
}

TMenuItem* WholeWindow::MenuItemOf(QMenu* menu, int code) {
    for (QAction* a : menu->actions()) {
        auto* item = static_cast<TMenuItem*>(a);
        if (!a->isSeparator() && !a->menu<QMenu*>() && item->HelpContext == code)
            return item;
        if (QMenu* sub = a->menu<QMenu*>())
            if (TMenuItem* found = MenuItemOf(sub, code))
                return found;
    }
    return nullptr;
}

TOptiButton* WholeWindow::SkinButton(const QString& link) const {
    for (TOptiButton* button : FForm->findChildren<TOptiButton*>())
        if (button->Link.Name() == link && button->isVisible())
            return button;
    return nullptr;
}

void WholeWindow::Pump(int ms) {
    QTest::qWait(ms);
}

bool WholeWindow::WaitFor(const std::function<bool()>& done, int timeoutMs, int pollMs) {
    QElapsedTimer timer;
    timer.start();
    // True once done() held, even if only for a moment: asked again, a state passing on the screen may
    // have gone.
    while (!done()) {
        if (timer.elapsed() >= timeoutMs)
            return false;
        QTest::qWait(pollMs);
    }
    return true;
}

QString WholeWindow::WindowName(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Windows are held by guarded pointers: a window noted may run its own loop in which others close and go,
// and a dialog made on the stack after another one has gone (the question after a file dialog, in the same
// caller) may take the very address the first one had.
using GuardedWindows = QList<QPointer<QWidget>>;

static GuardedWindows TopLevelWindows() {
    GuardedWindows windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        windows << w;
    return windows;
}

static bool HoldsWindow(const GuardedWindows& windows, const QWidget* w) {
    return std::any_of(windows.begin(), windows.end(), [w](const QPointer<QWidget>& p) { return p == w; });
}

QList<QWidget*> WholeWindow::CatchWindows(const std::function<void()>& action, QStringList* seen,
                                          const std::function<void(QWidget*)>& each) {
    const GuardedWindows before = TopLevelWindows();
    GuardedWindows shown;
    const auto note = [&](QWidget* w) {
        if (HoldsWindow(shown, w))
            return;
        shown << w;
        if (seen && !seen->contains(WindowName(w)))
            *seen << WindowName(w);
        if (each)
            each(w);
    };
    const auto isNew = [&](const QPointer<QWidget>& w) {
        return w && !HoldsWindow(before, w) && w->isVisible();
    };
    // A menu or modal dialog runs its own loop: note it and close it from inside that loop.
    QTimer watch;
    watch.setInterval(50);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (const QPointer<QWidget>& w : TopLevelWindows()) {
            if (!isNew(w))
                continue;
            note(w);
            if (w && (qobject_cast<QMenu*>(w) || w->isModal()))
                w->close();
        }
    });
    watch.start();
    action();
    Pump(100);
    watch.stop();
    QList<QWidget*> opened;
    for (const QPointer<QWidget>& w : TopLevelWindows())
        if (isNew(w)) {
            opened << w;
            note(w);
        }
    return opened;
}

void WholeWindow::CloseOtherWindows() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != FForm.get() && w->isVisible())
            w->close();
    QTest::qWait(10);
}

void WholeWindow::OnSettingsPage(int category, const std::function<void(TfrConfig&, QWidget*)>& act) {
    CatchWindows([&] { Cmd(QVC_APPLICATION_PREFERENCES); }, nullptr,
                 [&](QWidget* window) {
                     auto* dialog = qobject_cast<TfrConfig*>(window);
                     if (!dialog)
                         return;
                     dialog->SelectPosition(int(dialog->MasIndCat.indexOf(category)));
                     act(*dialog, dialog->Page(category));
                     dialog->btOkClick();
                 });
}

}  // namespace qv
