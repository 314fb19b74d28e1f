/*
 * Puts the player behind the desktop's media controls in both directions. Calls from the service
 * become player commands, seeks or volume changes, while Refresh collects the playback state and
 * hands it to the service. A 500 ms timer drives Refresh as long as the shared tick pace keeps
 * running, and the pace's wake signal starts it again. FService is non-null only after a
 * successful Start, and Refresh and the wake handler do nothing without it.
 */
#include "mainwindow/MainMpris.h"

#include <QDir>
#include <QUrl>

#include "core/CmdCodes.h"
#include "core/CmdExec.h"
#include "core/QVCore.h"
#include "core/QVProxyWnd.h"
#include "core/TickPace.h"
#include "foundation/MultiLogEx.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainTrackBars.h"

namespace qv {

TMainMpris::TMainMpris(TfrMain& form) : F(form) {
    FTimer.setInterval(500);
    // The state is read while something plays or happens; a paused or idle player has nothing new.
    QObject::connect(&FTimer, &QTimer::timeout, [this] {
        // Refreshing before the pace is asked lets the last change, such as a pause, reach the
        // service before the timer stops.
        Refresh();
        if (!TTickPace::Instance().KeepRunning())
            FTimer.stop();
    });
    // The tick pace is a shared instance, so FTimer is given as context: the connection ends with
    // it, and no wake reaches a destroyed object.
    QObject::connect(&TTickPace::Instance(), &TTickPace::Woken, &FTimer, [this] {
        if (FService && !FTimer.isActive())
            FTimer.start();
    });
}

TMainMpris::~TMainMpris() = default;

void TMainMpris::Start() {
    Start(QDBusConnection::sessionBus());
}

// A second call changes nothing while the service runs. After a failed start the pointer is reset,
// so a later call can try again.
void TMainMpris::Start(const QDBusConnection& bus) {
    if (FService)
        return;
    FService = std::make_unique<MprisService>(*this, bus);
    if (!FService->Start()) {
        FService.reset();
        return;
    }
    Refresh();
    FTimer.start();
}

void TMainMpris::Refresh() {
    if (!FService)
        return;
    MprisState s;
    const QString file = F.Playback().LoadedFileName();
    if (!file.isEmpty()) {
        switch (F.Playback().GetPlayerState()) {
            case psPlaying:
                s.Status = "Playing";
                break;
            case psPaused:
                s.Status = "Paused";
                break;
            default:
                s.Status = "Stopped";
                break;
        }
        // The number grows when a file replaces another or none. FLastFile is also updated when
        // nothing is loaded, so loading a file, closing it and loading it again gives 1, 1, 2 if
        // Refresh sees each step.
        if (file != FLastFile)
            ++FTrackNo;
        s.Title = F.List().playingTitle();
        s.Url = file.contains("://") ? file : QUrl::fromLocalFile(file).toString();
        // Milliseconds become microseconds, 3000 giving 3000000, and a negative length becomes 0.
        s.LengthUs = qMax<qint64>(0, F.Playback().Duration()) * 1000;
    }
    FLastFile = file;
    s.TrackNo = FTrackNo;
    s.Volume = qBound(0, F.Bars().Volume(), 100) / 100.0;
    const int count = F.List().PlCount(), pos = F.List().PlPlayPos();
    // Of three entries, position 0 allows only next and position 2 only previous; a negative
    // position allows neither.
    s.CanGoPrevious = pos > 0;
    s.CanGoNext = pos >= 0 && pos < count - 1;
    FService->Update(s);
    // The launcher's icon shows how far a file has played when the settings ask for it; a stream has no end.
    const bool shown = F.st.stShowTackBarState && !file.isEmpty() && !file.contains("://") &&
                       s.LengthUs > 0 && F.Playback().GetPlayerState() != psStopped;
    // `shown` requires a positive length, which also guards this division against zero.
    FService->SetLauncherProgress(shown ? double(PositionUs()) / double(s.LengthUs) : 0.0, shown);
}

void TMainMpris::PlayPause() {
    ExecuteQVCommand(QVC_PLAYBACK_STOP_PLAY);
}

// Tests the state first, so a repeated call does not send the command again; Pause does the same
// the other way round.
void TMainMpris::Play() {
    if (F.Playback().GetPlayerState() != psPlaying)
        ExecuteQVCommand(QVC_PLAYBACK_PLAY);
}

void TMainMpris::Pause() {
    if (F.Playback().GetPlayerState() == psPlaying)
        ExecuteQVCommand(QVC_PLAYBACK_STOP);
}

void TMainMpris::Stop() {
    ExecuteQVCommand(QVC_PLAYBACK_REAL_STOP);
}

void TMainMpris::Next() {
    ExecuteQVCommand(QVC_PLAYLIST_NEXT);
}

void TMainMpris::Previous() {
    ExecuteQVCommand(QVC_PLAYLIST_PREV);
}

// Waking the pace restarts a sleeping refresh timer, so the new position is reported even when
// paused. The player seeks in milliseconds, so the remainder is cut off: 1999 becomes 1.
void TMainMpris::SetPositionUs(qint64 us) {
    TTickPace::Instance().Wake();
    F.Playback().SeekTo(us / 1000);
}

qint64 TMainMpris::PositionUs() {
    return F.Playback().LoadedFileName().isEmpty() ? 0 : qMax<qint64>(0, F.Playback().Position()) * 1000;
}

void TMainMpris::SetVolume(double volume) {
    TTickPace::Instance().Wake();
    // Adding 0.5 rounds to the nearest percent: 0.29 * 100 is slightly below 29 in binary and
    // would otherwise be cut to 28.
    F.Bars().SetVolume(int(volume * 100 + 0.5));
}

void TMainMpris::Raise() {
    F.PopupWindow();
}

void TMainMpris::Quit() {
    if (Core)
        Core->OnAppExit();
}

// The desktop's "open with" road: a file or an address goes the way of a second start naming it.
void TMainMpris::OpenUri(const QString& uri) {
    const QUrl url(uri);
    const QString scheme = url.scheme().toLower();
    // Schemes other than file, http and https are logged and dropped, and so is a bare path, which
    // has no scheme.
    if (!Core || !(scheme == "file" || scheme == "http" || scheme == "https")) {
        Log("Mpris.OpenUri: not opened: " + uri);
        return;
    }
    const QString path = url.isLocalFile() ? url.toLocalFile() : uri;
    Core->OnHandover({0, QDir::currentPath(), {path}, true, {}});
}

}  // namespace qv
