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
    QString TagsName;            // the song as the caption names it by its tags; empty without tags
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

// The separate playlist window's time label: "   " + position + "/" + length as H:MM:SS.
QString SeparateWindowTimeText(qint64 pos, qint64 dur);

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

// What the frame-step button does as its quick menu has set it: frames to step, or a seek command to
// send Seeks times (300 ms apart).
struct TFrameStepChoice {
    int Frames = 1;       // +1 or -1 when no seek is sent
    int SeekCommand = 0;  // the seek command, 0 for a frame step
    int Seeks = 0;
};
// hasQuickMenu: the button has its quick menu; kind: "Seek.KeySeekItemIndex"; seekType: "Seek.KeySeekTyp"
// (0 forward, else backward); seriesSeek: "Nastr.SeriesSeek" (three forward seeks).
TFrameStepChoice FrameStepChoice(bool hasQuickMenu, int kind, int seekType, bool seriesSeek);

}  // namespace qv
