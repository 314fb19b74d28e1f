#pragma once
// The playback helper the rest of the program uses for the picture adjustment (brightness, contrast,
// saturation: clamped, applied, announced), the playback rate with the high-speed volume rule, what the
// loaded media carries (video, audio, picture size), and the text of a failed renderer result.
#include <QSize>
#include <QString>
#include <functional>

class TPlayer;
#include "playback/PlayerHost.h"

class TDirectShowHelper {
public:
    TDirectShowHelper(TPlayerRoles host, TPlayer& player);

    int VideoWidth = 0;
    int VideoHeight = 0;
    bool HasVideo = false;
    bool HasAudio = false;
    // The size of the monitor that shows the main window, for a picture size that makes no sense.
    std::function<QSize()> MonitorSize;

    qint64 Position();
    qint64 Duration();
    void SetRate(double Rate, bool showInfo);
    void CheckForAV();
    // Forgets what the last media carried (after a stop).
    void ClearAV();

    void GetBCS(int& B, int& C, int& S) const;
    void SetBCS(int NewB, int NewC, int NewS);
    void AdjustBCS(int DeltaB, int DeltaC, int DeltaS);
    static QString TranslateBri(int Bri);
    static QString TranslateCon(int Con);
    static QString TranslateSat(int Sat);

    // "DS.Error: 0x%.8x ( message )" for a failed result.
    QString GetErrorText(quint32 hR) const;

private:
    TPlayerRoles Host;
    TPlayer& Player;
};
