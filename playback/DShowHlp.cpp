/*
 * Forwards rate, volume and picture adjustments to the player's video object and reports changes
 * through the host. The picture adjustment is held in globals, which are read before and after a
 * change so that the message carries the value now in force. The media flags and picture size are
 * a snapshot taken by CheckForAV; they do not follow the player by themselves.
 */
#include "playback/DShowHlp.h"

#include <algorithm>
#include <cmath>

#include "foundation/MultiLogEx.h"
#include "foundation/OtherGlobalVars.h"
#include "playback/Player.h"
#include "playback/PlayerHost.h"
#include "playback/SoundGlobal.h"

namespace {

// Texts for the common failures the renderer reports; the six results with texts of their own come
// from the language file.
QString PlainErrorText(quint32 hR) {
    switch (hR) {
        case 0x80004001:
            return QStringLiteral("Not implemented");
        case 0x80004002:
            return QStringLiteral("No such interface supported");
        case 0x80004003:
            return QStringLiteral("Invalid pointer");
        case 0x80004005:
            return QStringLiteral("Unspecified error");
        case 0x8000FFFF:
            return QStringLiteral("Catastrophic failure");
        case 0x8007000E:
            return QStringLiteral("Not enough memory");
        case 0x80070057:
            return QStringLiteral("The parameter is incorrect");
        default:
            return QStringLiteral("Unknown error");
    }
}

}  // namespace

TDirectShowHelper::TDirectShowHelper(TPlayerRoles host, TPlayer& player) : Host(host), Player(player) {
    Host.Env.log("TDirectShowHelper.Create");
}

qint64 TDirectShowHelper::Position() {
    return Player.Video->GetPlayingPos();
}

qint64 TDirectShowHelper::Duration() {
    return Player.FDur;
}

void TDirectShowHelper::SetRate(double Rate, bool showInfo) {
    if (Player.LoadedFileName.isEmpty())
        return;
    Player.Video->SetPlaybackRate(float(Rate), showInfo);
    const TPlayerSettings settings = Host.Env.playerSettings();
    // The rate itself is already set here; what follows concerns the volume alone, and a rate of
    // exactly 3.0 still leaves it untouched.
    if (!settings.AdvSpeedVolume || Rate <= 3.0)
        return;
    // A percentage of NormSpeedVol, rounded to the nearest step: 75 at 50 percent gives 37.5 and
    // so 38.
    const int target = int(std::lround(NormSpeedVol * settings.ProcVolSpeed / 100.0));
    // With the slider already at the target, neither the volume nor the message below is sent
    // again.
    if (Host.View.volumeSliderPos() == target)
        return;
    Host.View.setVolumeSlider(Host.View.volumeSliderMax(), target);
    // When muted, the slider still moves to the target but the video gets 0, so the sound stays
    // off.
    Player.Video->SetVolume(settings.Mute ? 0 : target);
    if (showInfo)
        Host.Env.info(Host.Env.lang("Command.104") + ": " + QString::asprintf("x%1.1f", Rate));
}

void TDirectShowHelper::ClearAV() {
    HasVideo = HasAudio = false;
    VideoWidth = VideoHeight = 0;
}

void TDirectShowHelper::CheckForAV() {
    const std::optional<TPlayerEntryInfo> entry = Host.List.playingEntry();
    if (!entry) {
        Host.Env.log(" CheckForAV: False (Playpos < 0 or Player not assigned)");
        ClearAV();
        return;
    }
    HasVideo = entry->hasVideo;
    HasAudio = entry->hasAudio;
    Host.Env.log(" CheckForAV: V: " + LogBool(HasVideo) + ", A: " + LogBool(HasAudio));
    const TVideoFormat format = Player.Video->GetVideoImageInfo();
    VideoWidth = format.width;
    VideoHeight = format.height;
    // The entry's flags come first; the video object can turn a missing flag on but never turns
    // one off. This runs before the size is replaced below, so the monitor's size cannot decide
    // whether there is video.
    if (!HasVideo && VideoWidth > 0 && VideoHeight > 0)
        HasVideo = true;
    if (!HasAudio)
        HasAudio = Player.Video->HasAudio();
    Host.Env.log("VideoWidth OUT: " + QString::number(VideoWidth));
    Host.Env.log("VideoHeight OUT: " + QString::number(VideoHeight));
    // One side above 16000 is enough to replace both, which keeps width and height a matching
    // pair.
    if (VideoWidth > 16000 || VideoHeight > 16000) {
        Host.Env.log("WARNING: VideoW/H contains VERY bad sizes! Trying to fix it...");
        // MonitorSize may be unset, and calling an empty std::function throws, hence the test and
        // the fixed size.
        const QSize monitor = MonitorSize ? MonitorSize() : QSize(1920, 1080);
        VideoWidth = monitor.width();
        VideoHeight = monitor.height();
        Host.Env.log("VideoWidth NEW OUT: " + QString::number(VideoWidth));
        Host.Env.log("VideoHeight NEW OUT: " + QString::number(VideoHeight));
    }
}

void TDirectShowHelper::GetBCS(int& B, int& C, int& S) const {
    B = GlobalBri;
    C = GlobalCon;
    S = GlobalSat;
}

void TDirectShowHelper::SetBCS(int NewB, int NewC, int NewS) {
    int oldB = 0, oldC = 0, oldS = 0;
    GetBCS(oldB, oldC, oldS);
    Host.Env.log(QStringLiteral("SetBCS(NewB: %1, NewC: %2, NewS: %3)").arg(NewB).arg(NewC).arg(NewS));
    // Callers may pass values out of range, as AdjustBCS does: brightness 95 plus 10 arrives as
    // 105 and is sent as 100.
    Player.Video->SetVideoBCS(std::clamp(NewB, -100, 100), std::clamp(NewC, 2, 200),
                              std::clamp(NewS, 0, 300));
    // Read again instead of using the arguments, so a step against a limit that changes nothing
    // stays silent.
    int b = 0, c = 0, s = 0;
    GetBCS(b, c, s);
    if (b != oldB)
        Host.Env.info(Host.Env.lang("OSD.Brightness") + ' ' + TranslateBri(b) + '%');
    if (c != oldC)
        Host.Env.info(Host.Env.lang("OSD.Contrast") + ' ' + TranslateCon(c) + '%');
    if (s != oldS)
        Host.Env.info(Host.Env.lang("OSD.Saturation") + ' ' + TranslateSat(s) + '%');
}

void TDirectShowHelper::AdjustBCS(int DeltaB, int DeltaC, int DeltaS) {
    int b = 0, c = 0, s = 0;
    GetBCS(b, c, s);
    SetBCS(b + DeltaB, c + DeltaC, s + DeltaS);
}

QString TDirectShowHelper::TranslateBri(int Bri) {
    // Maps -100..100 to 0..100 percent, so the neutral 0 shows as 50.
    return QString::number((Bri + 100) / 2);
}

QString TDirectShowHelper::TranslateCon(int Con) {
    return QString::number(Con / 2);
}

QString TDirectShowHelper::TranslateSat(int Sat) {
    // Maps 0..300 to 0..100 with the fraction dropped: 100 shows as 33.
    return QString::number(Sat / 3);
}

QString TDirectShowHelper::GetErrorText(quint32 hR) const {
    static const quint32 kOwnTexts[] = {0x80040200, 0x80040201, 0x80040216,
                                        0x80040256, 0x80040265, 0x8004027B};
    QString message;
    // The language key carries the code in upper-case digits, as in "DS.Err8004027B", while the
    // number shown to the user below is in lower case.
    if (std::find(std::begin(kOwnTexts), std::end(kOwnTexts), hR) != std::end(kOwnTexts))
        message = Host.Env.lang(QString::asprintf("DS.Err%.8X", hR)).left(256);
    else
        message = PlainErrorText(hR);
    return Host.Env.lang("DS.Error") + QString::asprintf(": 0x%.8x ( ", hR) + message + QStringLiteral(" )");
}
