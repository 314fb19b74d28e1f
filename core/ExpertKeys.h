// The expert numeric-keypad keys: the numeric keypad becomes a set of direct-entry controls for one of
// 19 adjustment modes (volume, seeking, speed, window position and size, zoom, picture, delays,
// rotation, playlist width and others). The main-row digits pick the mode, the keypad digits set the
// mode's quantity ("5" is half, "9" twice is full, Ctrl with two digits types a number) and plus and
// minus step it. Here: the settings (the current mode, the user's list of modes, each mode's two steps
// for plus and minus, the keys that pick modes and enter values) and the handler.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

#include "renderer/WZRTypes.h"

namespace qv {

class TCorePrefs;

constexpr int kExpertModes = 19;
// The fastest speed-play rate, in tenths (32x).
constexpr int kMaxSpeedRate = 320;

struct TExpertKeySettings {
    bool stNotebook = false;                 // the main-row digits enter values instead of the keypad
    int RejimNumKey = 0;                     // the current mode, 0 = none
    int UserRejim[kExpertModes + 1] = {};    // the mode at list positions 1..19; 0 leaves a position empty
    QString NameRejim[kExpertModes + 1];     // display names of modes 0..19
    int MasDelta[kExpertModes + 1][3] = {};  // per mode: [1] step without Ctrl, [2] with Ctrl
    int stHotKeyEnableExpert = 0;
    int stKeyMinus = 109, stKeyPlus = 107;
    int stHotkeyRejimsInc = 0, stHotkeyRejimsDec = 0;
    int keyRej[11] = {};       // 1..10: the main-row "1".."9", "0" that pick modes
    int stKeyNumPad[10] = {};  // the keys of the value digits 0..9
};

// Reads the expert-key preferences and the mode names (language texts "ExtHotKey.0".."ExtHotKey.19").
// Every mode's steps are clamped to the mode's range; a user list position above 255 holds no mode.
void LoadExpertHotKeyST(TExpertKeySettings& st, const TCorePrefs& prefs,
                        const std::function<QString(const QString&)>& lang);

struct TKeyShift {
    bool Shift = false, Ctrl = false, Alt = false;
};

// What the expert keys act on.
class TExpertHost {
public:
    virtual ~TExpertHost() = default;
    virtual void Info(const QString& text) = 0;
    virtual QString LangText(const QString& key) const = 0;
    virtual void SetPrefText(const QString& key, const QString& value) = 0;
    // The settings the keys work from: speed play's rate in tenths, the wheel's zoom bounds in percent.
    virtual int SpeedPlayRate() const = 0;
    virtual int WheelMinZoom() const = 0;
    virtual int WheelMaxZoom() const = 0;
    virtual void Cmd(int code) = 0;             // the core runs the command
    virtual void ProcessCommand(int code) = 0;  // through the command centre

    // A file is loaded; it has a picture to adjust.
    virtual bool FileLoaded() const = 0;
    virtual bool HasPicture() const = 0;
    virtual TPlayerState PlayerState() const = 0;
    virtual qint64 Position() const = 0;
    virtual void JumpForward(qint64 ms) = 0;
    virtual void JumpBackward(qint64 ms) = 0;
    virtual void SpeedPlay() = 0;  // (re)starts speed play at "Video.SpeedPlayRate"
    virtual void Play() = 0;
    // Speed play returns to normal play after this many 100 ms ticks.
    virtual void StopSpeedPlayAfter(int ticks) = 0;
    virtual int VolumePos() const = 0;
    virtual int VolumeMax() const = 0;
    virtual void SetVolumePos(int pos) = 0;
    // The picture's zoom in percent and its pan offsets.
    virtual int Zoom() const = 0;
    virtual void SetZoom(int percent) = 0;
    virtual QPoint Pan() const = 0;
    virtual void SetPan(QPoint offsets) = 0;
    virtual QSize VideoPanelSize() const = 0;
    virtual void GetBCS(int& b, int& c, int& s) const = 0;
    virtual void SetBCS(int b, int c, int s) = 0;
    virtual int AudioDelay() const = 0;
    virtual void SetAudioDelay(int ms) = 0;
    virtual int SubtitleDelay() const = 0;
    // Hands "Subtitles.View.Timing.Delay" to the renderer.
    virtual void ApplySubtitleDelay() = 0;
    virtual int RendererType() const = 0;
    virtual int Angle(int axis) const = 0;  // 0 X, 1 Y, 2 Z
    virtual void SetAngles(int x, int y, int z) = 0;

    virtual QRect WindowRect() const = 0;
    virtual QRect WorkArea() const = 0;
    virtual void SetWindowRect(const QRect& r) = 0;
    virtual bool CaptionVisible() const = 0;
    // Fits the window to the video (F6).
    virtual void FitWindowF6() = 0;

    virtual bool PlayListVisible() const = 0;
    virtual bool PlGridExists() const = 0;
    virtual int PlayListWidth() const = 0;
    virtual void SetPlayListWidth(int width) = 0;
    virtual int PlCount() const = 0;
    virtual int PlPlayPos() const = 0;
    virtual int PlSelIndex() const = 0;
    virtual void PlSelect(int index) = 0;
    virtual void PlPlayEntry(int index) = 0;
    virtual void PlSwapEntries(int a, int b) = 0;
    // The folder view, once it has been built: its files and the width of its folder part.
    virtual bool DirBuilt() const = 0;
    virtual int DirFileCount() const = 0;
    virtual int DirFileIndex() const = 0;
    virtual void DirPlayFile(int index) = 0;  // selects the file and plays it there
    virtual int DirFolderWidth() const = 0;
    virtual void SetDirFolderWidth(int width) = 0;
};

// The expert-key handler and its entry state.
class TExpertKeys {
public:
    // The settings are the snapshot's: they are loaded while the expert keys are on.
    explicit TExpertKeys(TExpertKeySettings& settings) : Settings(settings) {}
    TExpertKeySettings& Settings;
    int NomerR = 0;  // position in the user's mode list, 1..19; 0 before the first choice
    int NumKey = 0;  // 1 a plain digit, 2 a Ctrl entry
    int DeltaKey = 0;
    int countKey = 0;  // a first Ctrl digit is pending
    int predKey = 0;
    int EndDelata = 0;  // the step the Ctrl moves of the window-position mode use

    // Handles one key press; true when the key was consumed.
    bool AdvansedKey(int key, TKeyShift shift, TExpertHost& host);

private:
    bool ChangeMode(TExpertHost& host);
    bool DigitAction(int digit, int z, bool alt, TExpertHost& host);
    bool PlusMinusAction(bool plus, int k, bool alt, TExpertHost& host);
    void ApplyRate(int rate, TExpertHost& host);
    void ApplyZoom(int zoom, TExpertHost& host);
    void ApplySubtitleDelay(int ms, TExpertHost& host);
    void MoveWindowBy(int digit, TExpertHost& host);
    void SnapWindow(int digit, TExpertHost& host);
    void SizeWindow(int digit, bool ctrl, TExpertHost& host);
    void Pan(int digit, TExpertHost& host);
    bool RotationAllowed(TExpertHost& host) const;
    void SetAngle(int axis, int value, TExpertHost& host);
};

// The window F6 fits to a video of that size: width "Nastr.Size.F6Width"
// (at least 100), height from the video panel's width and the video's aspect plus the visible bars
// and 8 pixels, placed in the work area by "ExtHotKey.GoWindow" (0 where it is, 1 centred, 2..5 the
// corners top-left, top-right, bottom-left, bottom-right).
QRect F6WindowRect(QSize video, const QRect& window, int videoPanelWidth, int barsHeight, int f6Width,
                   int goWindow, const QRect& work);

}  // namespace qv
