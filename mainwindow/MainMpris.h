// The main window behind the desktop's media controls: the media-player service's calls become the
// player's commands, and the player's state is handed to the service as it changes.
#pragma once

#include <QTimer>
#include <memory>

#include "platform/MprisService.h"

namespace qv {

class TfrMain;

class TMainMpris : public MprisControls {
public:
    explicit TMainMpris(TfrMain& form);
    ~TMainMpris() override;

    // Serves the controls on the session bus (or the bus given); nothing happens without one.
    void Start();
    void Start(const QDBusConnection& bus);
    // Reads the player's state and hands it on when it changed.
    void Refresh();
    MprisService* Service() { return FService.get(); }

    void PlayPause() override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    void Next() override;
    void Previous() override;
    void SetPositionUs(qint64 us) override;
    qint64 PositionUs() override;
    void SetVolume(double volume) override;
    void Raise() override;
    void Quit() override;
    void OpenUri(const QString& uri) override;

private:
    TfrMain& F;
    std::unique_ptr<MprisService> FService;
    QTimer FTimer;
    QString FLastFile;
    int FTrackNo = 0;
};

}  // namespace qv
