#pragma once
// The whole program in this process: the real core and main window over a recording renderer module,
// started as the program starts, in a folder of its own. Commands, keys and clicks reach it as they
// reach the running program.
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>
#include <functional>
#include <memory>

#include "kit/WaitUntil.h"
#include "platform/DesktopShell.h"
#include "platform/ScreenSaver.h"
#include "platform/UrlLauncher.h"
#include "playback/FakeRenderer.h"

class QMenu;
class QWidget;
class TOptiButton;

namespace qv {

class TMenuItem;
class TCore;
class TCorePrefs;
class TfrMain;

// Puts back the state this process keeps beyond one main window (the shutdown flag, the shuffle, the
// aspect-ratio cycle, the skin's shared state with its auto-seek table, the renderer settings read once,
// the pointer, off the screens where there is no display), as a newly started program has it. A window made
// after another in the same process starts from it.
void ResetProcessState();

class TfrConfig;

class WholeWindow {
public:
    struct Options {
        QStringList Arguments = {};         // the command line, as the program gets it
        QMap<QString, QString> Prefs = {};  // written over the defaults before the window is made
        bool RealRenderer = false;          // libmpv's own module instead of the recording one
        // Set: the first start shows its options, and this gets the dialog (closed afterwards).
        std::function<void(QWidget*)> StartOptions = {};
        bool VideoSurface = false;  // the recording module gives the video panel a plain surface
        // A preference file the start finds as its own: the one a session left (see End).
        QString PrefsFile = {};
        // Runs before the window is made and shown, with the preferences in place (files that the start
        // reads from the preference folder, "data/", are put there now).
        std::function<void(WholeWindow&)> BeforeShow = {};
    };
    WholeWindow();
    explicit WholeWindow(const Options& options);
    // Options that only write these preferences over the defaults.
    static Options WithPrefs(QMap<QString, QString> prefs);
    ~WholeWindow();
    WholeWindow(const WholeWindow&) = delete;
    WholeWindow& operator=(const WholeWindow&) = delete;

    bool Started() const { return FStarted; }
    // Ends the program as its exit does: the settings go to its preference file, which stays in the
    // test's folder (PrefsFile) until this goes.
    void End();
    QString PrefsFile() const;
    TCore& Core() const { return *FCore; }
    TfrMain& Form() const { return *FForm; }
    TCorePrefs& Prefs() const;
    FakeRenderer& Renderer() { return FRenderer; }
    FakeDesktopShell& Shell() { return FShell; }
    // The addresses handed to the desktop's browser (none is opened).
    FakeUrlLauncher& Launcher() { return FLauncher; }
    QString Folder() const { return FDir.path(); }

    // A command as a key, button or menu item sends it, then the events it posted.
    void Cmd(int code);
    // A key press on the main window (it goes through the window's key handling).
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A media file in the test's folder (the recording renderer plays anything).
    QString MakeFile(const QString& name, const QByteArray& content = "x");
    // The file names of the playlist's entries, in their order.
    QStringList PlayListNames() const;
    // The item (not a submenu) whose HelpContext is `code`, in the menu or its submenus; null if none.
    static TMenuItem* MenuItemOf(QMenu* menu, int code);
    // The shown skin button bound to the model `link`, or null.
    TOptiButton* SkinButton(const QString& link) const;
    // The pointer rests on the middle of w: the platform's hint request reaches it.
    static void RestPointerOn(QWidget* w);
    // Adds the files to the playlist and plays the first; true once it plays (within timeoutMs).
    bool Open(const QStringList& files, int timeoutMs = kHangMs);
    void Pump(int ms = 30);
    // The renderer reports a video event of the playing file (the end of the media, ...).
    void RendererEvent(int code, int param = 0);
    // The renderer reports a radio event of the playing stream (its sound kind, a title, ...).
    void RadioEvent(int event, const QString& text = {});
    // Turns the event loop every pollMs until done() holds; false when timeoutMs passes first.
    static bool WaitFor(const std::function<bool()>& done, int timeoutMs = kHangMs, int pollMs = 10);
    // The top-level windows that the action opened and that are still open. Menus and dialogs that run
    // their own loop are caught while they are open, shown to `each`, and closed. `seen` gets the
    // object name (or class name) of every window that opened.
    QList<QWidget*> CatchWindows(const std::function<void()>& action, QStringList* seen = nullptr,
                                 const std::function<void(QWidget*)>& each = {});
    static QString WindowName(const QWidget* window);
    // Closes every top-level window but the main one.
    void CloseOtherWindows();
    // Opens the settings window by its command, shows `category`'s page, lets `act` work on it, then OK.
    void OnSettingsPage(int category, const std::function<void(TfrConfig&, QWidget*)>& act);

    // What a test noted before an action, for its check after it.
    QVariantMap Notes;

private:
    QTemporaryDir FDir;
    FakeScreenSaver FSaver;
    FakeDesktopShell FShell;
    FakeUrlLauncher FLauncher;
    FakeRenderer FRenderer;
    std::unique_ptr<TfrMain> FForm;
    std::unique_ptr<TCore> FCore;
    bool FStarted = false;
    bool FEnded = false;
};

}  // namespace qv
