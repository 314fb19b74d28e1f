/*
 * Turns desktop notices into calls on the host interface, so the decisions here need no window or
 * player of their own. Session end, sleep, activation and display changes do nothing while the
 * host is not ready; the volume list is still kept up to date then. FEnded links the two session
 * calls: once the end has been handled, a further commit request or end is ignored. The pause on
 * deactivation is remembered in the host's state number, not here.
 */
#include "mainwindow/SystemMessages.h"

#include "core/CmdCodes.h"
#include "foundation/MultiLogEx.h"

namespace qv {

int ExtraButtonCommand(int additional, bool secondButton) {
    static const int kCommands[][2] = {
        {404, 403},  // volume down, up
        {255, 254},  // previous, next file
        {153, 152},  // seek backward, forward
        {155, 154},  // jump backward, forward
        {507, 506},  // next, previous disc chapter
        {107, 106},  // slower, faster
    };
    // The choice picks the row and the button the column: choice 1 with the second button gives
    // 254. A number outside the table means that the buttons do nothing.
    if (additional < 0 || additional >= int(std::size(kCommands)))
        return -1;
    return kCommands[additional][secondButton ? 1 : 0];
}

bool TSystemMessages::ExtraMouseButton(bool first, bool second, bool otherButtonsOrModifiers) {
    // Equal flags mean that neither or both extra buttons are down, so there is no single command
    // to run and the press goes on to the window.
    if (first == second || otherButtonsOrModifiers)
        return false;
    const int code = ExtraButtonCommand(Host.ExtraButtons(), second);
    if (code < 0)
        return false;
    Host.ProcessCommand(code);
    return true;
}

void TSystemMessages::QueryEndSession() {
    Log("TfrMain.WMQES");
    if (!Host.Ready() || FEnded)
        return;
    // The logout may still be cancelled: keep playing, but leave nothing unsaved should it go on.
    Host.SaveState();
}

void TSystemMessages::EndSession() {
    if (FEnded)
        return;
    // Set before the host is called, so a second notice arriving during StopMedia or Exit returns
    // at once.
    FEnded = true;
    Log("TfrMain.WMES");
    if (!Host.Ready())
        return;
    Host.StopMedia();
    Host.Exit();
}

void TSystemMessages::PrepareForSleep(bool starting) {
    if (!Host.Ready())
        return;
    if (starting) {
        if (Host.Playing())
            Host.Cmd(QVC_PLAYBACK_STOP);  // pause
        Log("PBT_APMSUSPEND");
        return;
    }
    // Only playback keeps the display awake: a player paused for the sleep lets it rest.
    if (Host.Playing())
        Host.SupressScreenSaver(true);
    Log("PBT_APMRESUMESUSPEND");
}

void TSystemMessages::Activation(bool active) {
    if (!Host.Ready() || !Host.PauseWhileInactive())
        return;
    if (!active) {
        if (!Host.HasVideo())
            return;
        if (Host.Playing()) {
            Host.Cmd(QVC_PLAYBACK_STOP_PLAY);  // pause
            Host.SetDeActivateState(1);
        } else {
            // Playback was not running, so the state is cleared: coming back to the window must
            // not resume something that this deactivation did not pause.
            Host.SetDeActivateState(0);
        }
    } else if (Host.DeActivateState() == 1 && Host.Paused()) {
        Host.SetDeActivateState(2);  // the interface timer resumes playback
    }
}

void TSystemMessages::DisplayChange() {
    if (!Host.Ready())
        return;
    Log("+TfrMain.OnDisplayChange");
    Host.PlayerDisplayChange();
    Log("-TfrMain.OnDisplayChange");
}

void TSystemMessages::VolumesChanged(const QList<MountEntry>& mounts) {
    QStringList volumes;
    for (const MountEntry& m : mounts) {
        // Entries without a device node are not volumes here, and a mount point listed twice
        // counts once.
        if (m.Device.startsWith("/dev/") && !volumes.contains(m.MountPoint))
            volumes << m.MountPoint;
    }
    // The flag is separate from the list because the first list may be empty. Volumes in it are
    // not arrivals, so a disc already mounted is not played.
    if (!FVolumesKnown) {
        FVolumes = volumes;
        FVolumesKnown = true;
        return;
    }
    const QStringList before = FVolumes;
    // The new list is stored before any file is played. A volume arriving while the host is not
    // ready is therefore learned and not played later.
    FVolumes = volumes;
    for (const QString& gone : before) {
        if (!volumes.contains(gone))
            Log("WMDE: \"" + gone + "\" drive is gone");
    }
    for (const QString& arrived : volumes) {
        if (before.contains(arrived))
            continue;
        Log("WMDE: \"" + arrived + "\" drive is ARRIVED");
        if (!Host.Ready() || !Host.PlayInsertedDisc())
            continue;
        const QString path = Host.DiscVideoPath(arrived);
        if (!path.isEmpty())
            Host.PlayFile(path);
    }
}

}  // namespace qv
