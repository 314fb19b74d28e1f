/*
 * Carries session, focus, screen, mouse and mount events to the program and gives access to the
 * form, the player and the core. The constructor wires the signals, and most of them end in a call
 * on FMessages. The small methods after MousePress read state from the form or pass commands on;
 * those that go through Core, Center or the player object test the pointer first. The Qt
 * connections have this object as their context, so they end with it.
 */
#include "mainwindow/SystemLink.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QSessionManager>
#include <QSocketNotifier>

#include "core/AppLogic.h"
#include "core/CmdC.h"
#include "core/QVCore.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/SysHlp.h"
#include "mainwindow/MainDesktop.h"
#include "mainwindow/MainForm.h"
#include "platform/SessionEvents.h"
#include "playback/Player.h"

namespace qv {

namespace {

// Mounted volumes are compared when the kernel marks its mount table changed (a disc that was put
// in, a stick that was pulled out); where the table cannot be watched, this often.
constexpr int kVolumePollMs = 2000;
const char* const kMountTable = "/proc/self/mounts";

}  // namespace

TSystemLink::TSystemLink(TfrMain& form, std::unique_ptr<SessionEvents> events)
    : F(form), FEvents(std::move(events)) {
    if (!FEvents)
        FEvents = MakeSessionEvents();
    // The handlers are set before Start, so an event that arrives at once finds them in place.
    FEvents->OnPrepareForSleep = [this](bool starting) { FMessages.PrepareForSleep(starting); };
    FEvents->OnPrepareForShutdown = [this](bool starting) {
        // Only the start of a shutdown is passed on; a call with false is ignored.
        if (starting)
            FMessages.EndSession();
    };
    FEvents->Start();
    // FExitRequested tells a quit asked for through the core from one that comes from outside; the
    // aboutToQuit handler below reads it. Core has to exist by now for the flag to be wired.
    if (Core)
        connect(Core, &TCore::QuitRequested, this, [this] { FExitRequested = true; });
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Keys released while another program had the focus must not stay held.
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state != Qt::ApplicationActive && !::ShuttingDown)
                F.ClsAltCtrlShift();
        });
        connect(app, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager&) { FMessages.QueryEndSession(); });
        // A quit the program did not ask for comes from the session manager: the session ends.
        connect(app, &QCoreApplication::aboutToQuit, this, [this] {
            if (!FExitRequested && !::ShuttingDown)
                FMessages.EndSession();
        });
    }
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // screenAdded reports later screens only, so those already present are connected by hand.
        for (QScreen* screen : QGuiApplication::screens())
            WatchScreen(screen);
        connect(app, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
            WatchScreen(screen);
            FMessages.DisplayChange();
        });
        connect(app, &QGuiApplication::screenRemoved, this, [this] { FMessages.DisplayChange(); });
    }
    WatchVolumes();
}

// Defined here, where SessionEvents and QSocketNotifier are complete types, as a unique_ptr needs
// in order to delete them.
TSystemLink::~TSystemLink() = default;

void TSystemLink::WatchVolumes() {
    // A first reading gives FMessages the mounts present at the start, before any change is
    // signalled.
    PollVolumes();
    FMountTable.setFileName(QString::fromLatin1(kMountTable));
    if (FMountTable.open(QIODevice::ReadOnly)) {
        // The kernel reports a changed mount table as an exceptional condition, while the file
        // itself counts as readable all the time, so a Read notifier would fire without pause.
        // FMountTable has to stay open as long as the notifier uses its descriptor.
        FMountWatch = std::make_unique<QSocketNotifier>(FMountTable.handle(), QSocketNotifier::Exception);
        connect(FMountWatch.get(), &QSocketNotifier::activated, this, &TSystemLink::PollVolumes);
        return;
    }
    tmrVolumes.setInterval(kVolumePollMs);
    connect(&tmrVolumes, &QTimer::timeout, this, &TSystemLink::PollVolumes);
    tmrVolumes.start();
}

void TSystemLink::WatchScreen(QScreen* screen) {
    connect(screen, &QScreen::geometryChanged, this, [this] { FMessages.DisplayChange(); });
}

void TSystemLink::PollVolumes() {
    FMessages.VolumesChanged(DiscService::Get().Mounts());
}

bool TSystemLink::MousePress(QEvent* e) {
    if (e->type() != QEvent::MouseButtonPress)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(e);
    const Qt::MouseButton button = mouse->button();
    const bool first = button == Qt::BackButton, second = button == Qt::ForwardButton;
    if (!first && !second)
        return false;
    // buttons() includes the button just pressed, so that one is masked out: Back alone gives
    // false, Back with Shift or with the left button held gives true.
    const bool others = (mouse->buttons() & ~button) != Qt::NoButton ||
                        (mouse->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                                               Qt::MetaModifier)) != Qt::NoModifier;
    return FMessages.ExtraMouseButton(first, second, others);
}

bool TSystemLink::Ready() const {
    return Core && F.Player() && F.List().PlayListModel();
}

bool TSystemLink::Playing() const {
    const TPlayerState state = F.Playback().GetPlayerState();
    return state == psPlaying || state == psSpeedPlay;
}

int TSystemLink::ExtraButtons() const {
    return F.st.stMouseAdditional;
}

bool TSystemLink::PauseWhileInactive() const {
    return F.st.stPauseDeActivation;
}

bool TSystemLink::PlayInsertedDisc() const {
    return F.st.stPlayInsertedDisc;
}

void TSystemLink::Cmd(int code) {
    if (Core)
        Core->Cmd(code);
}

void TSystemLink::ProcessCommand(int code) {
    if (Center)
        Center->ProcessCommand(code);
}

void TSystemLink::StopMedia() {
    F.Playback().StopMedia();
}

// The playlist is saved before the preferences; without Core nothing is saved.
void TSystemLink::SaveState() {
    if (!Core)
        return;
    Core->SavePlayList();
    Core->SavePrefs(false);
}

void TSystemLink::Exit() {
    if (Core)
        Core->OnAppExit();
}

void TSystemLink::SupressScreenSaver(bool on) {
    F.Desktop().SupressScreenSaver(on);
}

// CheckDVDPath returns success and hands the path back through its second argument; on failure the
// caller gets an empty text.
QString TSystemLink::DiscVideoPath(const QString& mountPoint) const {
    QString path;
    return TSystemHelper::CheckDVDPath(mountPoint, path, DiscKindAny) ? path : QString();
}

void TSystemLink::PlayFile(const QString& path) {
    if (Core && Core->AppLogic())
        Core->AppLogic()->PlayFile(path);
}

// Video alone is not enough: the name of the loaded file must be known too.
bool TSystemLink::HasVideo() const {
    return F.Playback().HasVideo() && !F.Playback().LoadedFileName().isEmpty();
}

bool TSystemLink::Paused() const {
    return F.Playback().GetPlayerState() == psPaused;
}

// The state lives in the form's Timers and no copy is kept here, so changes made there are seen at
// the next call.
int TSystemLink::DeActivateState() const {
    return F.Timers().flDeActivate;
}

void TSystemLink::SetDeActivateState(int state) {
    F.Timers().flDeActivate = state;
}

void TSystemLink::PlayerDisplayChange() {
    if (F.Player())
        F.Player()->DisplayChange();
}

}  // namespace qv
