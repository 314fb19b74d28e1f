// Texts and button states the main window shows for playback: the pause message, the speed text
// and the play/stop/speed mirrors after each action.
#pragma once

#include <QString>
#include <functional>

namespace qv {

struct TPauseMessageInput {
    QString CommandText;  // the language text of the pause command
    QString LoadedFileName;
    qint64 Pos = 0;
    qint64 Dur = 0;
    bool ShowPauseTime = false;  // "OSD.ShowPauseTime"
    bool ShowTotalTime = false;  // "OSD.ShowTotalTime"
    bool ShowNamePause = false;  // "Nastr.ShowNamePause"
};

// The on-screen text after a pause; empty when nothing is to be shown.
QString PauseMessage(const TPauseMessageInput& in);
// A language text with its one placeholder ("%d", "%s" or "%1") filled in.
QString FillPlaceholder(const QString& templ, const QString& arg);
// Whole per cent of pos in dur; 0 unless both are above one second.
int PlayedPercent(qint64 pos, qint64 dur);
// A rate in tenths as "x1.5".
QString SpeedRateText(int tenths);
// The volume the speed play sets: the normal volume scaled by procVolSpeed per cent above rate 3.
int SpeedPlayVolume(double rate, int normalVolume, int procVolSpeed);
// The next interval of the position message timer, or 0 when it must not run.
int PosDurInfoInterval(qint64 length, qint64 pos);

// The pressed states of the play controls after an action, and the models that mirror them.
enum class TPlayAction { PlayLoaded, Pause, Stop, SpeedPlayOn, FrameStep };
struct TPlayMirrors {
    bool PlayDown = false;
    bool StopDown = false;
    bool SpeedPlayDown = false;
    int SuperPlay = 0;     // "App.SuperPlay"
    int PlaybackPlay = 0;  // "Playback.Play"
    int PlaybackStop = 0;  // "Playback.Stop"
    int SpeedPlay = 0;     // "Player.SpeedPlay"
};
TPlayMirrors MirrorsAfter(TPlayAction action);

}  // namespace qv
