// What reaches the main window from the desktop rather than from its own controls: the extra mouse
// buttons, the end of the session, suspend and resume, and volumes that appear and go away.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/OpticalDrives.h"

namespace qv {

// The command the first or the second extra mouse button runs for a "Mouse.Additional" choice; -1 for
// none.
int ExtraButtonCommand(int additional, bool secondButton);

class TSystemMessageHost {
public:
    virtual ~TSystemMessageHost() = default;
    // The core, the playlist and the player exist (not during start-up or shutdown).
    virtual bool Ready() const = 0;
    virtual bool Playing() const = 0;
    // The settings: the extra mouse buttons' mode, the pause while the window is inactive, a disc played
    // when it is inserted.
    virtual int ExtraButtons() const = 0;
    virtual bool PauseWhileInactive() const = 0;
    virtual bool PlayInsertedDisc() const = 0;
    virtual void Cmd(int code) = 0;             // the core runs the command now
    virtual void ProcessCommand(int code) = 0;  // through the command centre
    virtual void StopMedia() = 0;
    // Writes the playlist and the preferences now, the program goes on.
    virtual void SaveState() = 0;
    // Ends the program as the exit command does.
    virtual void Exit() = 0;
    virtual void SupressScreenSaver(bool on) = 0;
    // The disc video on a volume (its start file), or empty.
    virtual QString DiscVideoPath(const QString& mountPoint) const = 0;
    virtual void PlayFile(const QString& path) = 0;
    // A file with video is loaded.
    virtual bool HasVideo() const = 0;
    virtual bool Paused() const = 0;
    // The pause-on-deactivation state the interface timer reads: 1 paused by deactivation, 2 resume.
    virtual int DeActivateState() const = 0;
    virtual void SetDeActivateState(int state) = 0;
    // The player adapts the picture to a changed display.
    virtual void PlayerDisplayChange() = 0;
};

class TSystemMessages {
public:
    explicit TSystemMessages(TSystemMessageHost& host) : Host(host) {}

    // A mouse button press anywhere in the program; true when it was an extra button that ran a
    // command (the press is then consumed).
    bool ExtraMouseButton(bool first, bool second, bool otherButtonsOrModifiers);
    // The session manager asks the program to commit its data (logout may still be cancelled).
    void QueryEndSession();
    // The session or the machine really ends; runs once.
    void EndSession();
    // The machine goes to sleep (true) or woke up (false).
    void PrepareForSleep(bool starting);
    // The main window was activated or deactivated.
    void Activation(bool active);
    // Screens were added, removed or changed their geometry.
    void DisplayChange();
    // The volumes mounted now; the first call only learns them.
    void VolumesChanged(const QList<MountEntry>& mounts);

private:
    TSystemMessageHost& Host;
    QStringList FVolumes;
    bool FVolumesKnown = false;
    bool FEnded = false;
};

}  // namespace qv
