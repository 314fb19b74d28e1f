// Connects the main window to the desktop's messages: the session manager, the login manager's
// suspend and shutdown signals, the mounted volumes, and the extra mouse buttons of every window.
#pragma once

#include <QFile>
#include <QObject>
#include <QTimer>
#include <memory>

#include "mainwindow/SystemMessages.h"

class QEvent;
class QScreen;
class QSocketNotifier;
class SessionEvents;

namespace qv {

class TfrMain;

class TSystemLink : public QObject, public TSystemMessageHost {
    Q_OBJECT
public:
    // Without events the login manager is asked (none in tests).
    TSystemLink(TfrMain& form, std::unique_ptr<SessionEvents> events);
    ~TSystemLink() override;

    // A press of an extra mouse button anywhere in the program; true when it was consumed.
    bool MousePress(QEvent* e);
    TSystemMessages& Messages() { return FMessages; }
    void PollVolumes();

    // ---- TSystemMessageHost ----
    bool Ready() const override;
    bool Playing() const override;
    int ExtraButtons() const override;
    bool PauseWhileInactive() const override;
    bool PlayInsertedDisc() const override;
    void Cmd(int code) override;
    void ProcessCommand(int code) override;
    void StopMedia() override;
    void SaveState() override;
    void Exit() override;
    void SupressScreenSaver(bool on) override;
    QString DiscVideoPath(const QString& mountPoint) const override;
    void PlayFile(const QString& path) override;
    bool HasVideo() const override;
    bool Paused() const override;
    int DeActivateState() const override;
    void SetDeActivateState(int state) override;
    void PlayerDisplayChange() override;

private:
    void WatchScreen(QScreen* screen);
    void WatchVolumes();

    TfrMain& F;
    TSystemMessages FMessages{*this};
    std::unique_ptr<SessionEvents> FEvents;
    QTimer tmrVolumes;
    QFile FMountTable;
    std::unique_ptr<QSocketNotifier> FMountWatch;
    bool FExitRequested = false;
};

}  // namespace qv
