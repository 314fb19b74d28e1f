// A recording host of the key road: what the keys asked of the window and the program, in order, and
// the state they read (a file, the picture's zoom, the playlist, the folder view, the skins).
#pragma once

#include <QMap>
#include <QPoint>
#include <QRect>
#include <QStringList>

#include "mainwindow/KeyInput.h"

namespace qv {

// Stands in for the window and the player while key handling is tested: a test sets the plain
// fields, sends keys, then reads what came back. Setters such as SetZoom and SetPan write the very
// field their getter returns, so a second key starts from where the first one left off. Actions
// without state of their own here are added to lists instead. Jumps and seeks leave Pos where the
// test put it, and swapping playlist entries moves neither Sel nor PlayPos.
class FakeKeyHost : public TKeyInputHost {
public:
    QStringList Infos;
    // Holds the last value stored under a key, not the order of the writes. A key that was never
    // stored reads as an empty string, which toInt turns into 0, so the getters built on this map
    // answer 0 until something is stored.
    QMap<QString, QString> Prefs;
    // Cmd fills the first list and ProcessCommand the second, so a test can tell which of the two
    // ways a code was sent.
    QList<int> Cmds, Commands;
    QStringList Keys;   // key names handed to the bindings
    QStringList Bound;  // key names that have a binding
    // Seeks, play changes, swaps and reloads share this one list, so their order among each other
    // can be checked. Their order against Cmds, Keys or Played is not kept.
    QStringList Calls;  // other actions, in order
    bool File = true, Picture = true;
    TPlayerState State = psPlaying;
    qint64 Pos = 100000;
    int Volume = 50;
    int ZoomValue = 100;
    QPoint PanValue;
    int Bcs[3] = {0, 100, 150};
    int ADelay = 0, SDelay = 0;
    int Renderer = 1;
    int Angles[3] = {0, 0, 0};
    // With the work area below, this leaves 300 pixels free on the left, 200 above, 980 on the
    // right (1920 - 940) and 360 below (1040 - 680).
    QRect Window{300, 200, 640, 480};
    QRect Work{0, 0, 1920, 1040};
    bool Caption = true;
    bool PlVisible = true;
    int PlWidth = 200;
    int Count = 5, PlayPos = 2, Sel = 3;
    QList<int> Played;
    QStringList DirFiles;  // the folder view's files; empty: the view is not built
    int DirSel = -1;
    QList<int> DirPlayed;
    int DirWidth = 100;
    QStringList Skins;
    int SkinIndex = 0;
    TDirPanelKeys* Panel = nullptr;
    QList<qint64> Marks;
    bool BarEnabled = true;
    int Recomputed = 0;
    // Stays -1 until StopSpeedPlayAfter is called, then keeps the last number of ticks. Nothing
    // counts them down here, so the call does not change State.
    int FastSkipTicks = -1;

    void Info(const QString& text) override { Infos << text; }
    QString LangText(const QString& key) const override {
        // Handing back the key itself lets a test compare Infos without a language file. The
        // subtitle text also needs %1 and %2, because QString::arg has nowhere to put its values
        // in a text without place marks.
        return key == "OSD.SubtitleShift" ? key + " %1 %2" : key;
    }
    // The settings follow what the keys store, as the window's snapshot does.
    int SpeedPlayRate() const override { return Prefs.value("Video.SpeedPlayRate").toInt(); }
    int WheelMinZoom() const override { return Prefs.value("Mouse.WheelChange.MinZoom").toInt(); }
    int WheelMaxZoom() const override { return Prefs.value("Mouse.WheelChange.MaxZoom").toInt(); }
    void SetPrefText(const QString& key, const QString& value) override { Prefs[key] = value; }
    void Cmd(int code) override { Cmds << code; }
    void ProcessCommand(int code) override { Commands << code; }
    bool FileLoaded() const override { return File; }
    bool HasPicture() const override { return Picture; }
    TPlayerState PlayerState() const override { return State; }
    qint64 Position() const override { return Pos; }
    void JumpForward(qint64 ms) override { Calls << QString("forward %1").arg(ms); }
    void JumpBackward(qint64 ms) override { Calls << QString("backward %1").arg(ms); }
    void SpeedPlay() override {
        Calls << "SpeedPlay";
        State = psSpeedPlay;
    }
    void Play() override {
        Calls << "Play";
        State = psPlaying;
    }
    void StopSpeedPlayAfter(int ticks) override { FastSkipTicks = ticks; }
    int VolumePos() const override { return Volume; }
    int VolumeMax() const override { return 100; }
    void SetVolumePos(int pos) override { Volume = pos; }
    int Zoom() const override { return ZoomValue; }
    void SetZoom(int percent) override { ZoomValue = percent; }
    QPoint Pan() const override { return PanValue; }
    void SetPan(QPoint offsets) override { PanValue = offsets; }
    QSize VideoPanelSize() const override { return {800, 400}; }
    void GetBCS(int& b, int& c, int& s) const override { b = Bcs[0], c = Bcs[1], s = Bcs[2]; }
    void SetBCS(int b, int c, int s) override { Bcs[0] = b, Bcs[1] = c, Bcs[2] = s; }
    int AudioDelay() const override { return ADelay; }
    void SetAudioDelay(int ms) override { ADelay = ms; }
    int SubtitleDelay() const override { return SDelay; }
    // The delay comes out of Prefs, not from an argument as in SetAudioDelay, so the new value has
    // to be stored with SetPrefText before this call.
    void ApplySubtitleDelay() override { SDelay = Prefs.value("Subtitles.View.Timing.Delay").toInt(); }
    int RendererType() const override { return Renderer; }
    int Angle(int axis) const override { return Angles[axis]; }
    void SetAngles(int x, int y, int z) override { Angles[0] = x, Angles[1] = y, Angles[2] = z; }
    QRect WindowRect() const override { return Window; }
    QRect WorkArea() const override { return Work; }
    void SetWindowRect(const QRect& r) override { Window = r; }
    bool CaptionVisible() const override { return Caption; }
    void FitWindowF6() override { Calls << "F6"; }
    bool PlayListVisible() const override { return PlVisible; }
    bool PlGridExists() const override { return true; }
    int PlayListWidth() const override { return PlWidth; }
    void SetPlayListWidth(int width) override { PlWidth = width; }
    int PlCount() const override { return Count; }
    int PlPlayPos() const override { return PlayPos; }
    int PlSelIndex() const override { return Sel; }
    void PlSelect(int index) override { Sel = index; }
    void PlPlayEntry(int index) override { Played << index; }
    void PlSwapEntries(int a, int b) override { Calls << QString("swap %1 %2").arg(a).arg(b); }
    bool DirBuilt() const override { return !DirFiles.isEmpty(); }
    int DirFileCount() const override { return int(DirFiles.size()); }
    int DirFileIndex() const override { return DirSel; }
    void DirPlayFile(int index) override { DirPlayed << index; }
    int DirFolderWidth() const override { return DirWidth; }
    void SetDirFolderWidth(int width) override { DirWidth = width; }

    bool CommandsReady() const override { return true; }
    int GetCommandID(const QString& name) const override { return Bound.contains(name) ? 1 : -1; }
    void ProcessKey(const QString& name) override { Keys << name; }
    void ReloadSkin() override { Calls << "ReloadSkin"; }
    void ReloadLang() override { Calls << "ReloadLang"; }
    QStringList SkinList(int& current) const override {
        current = SkinIndex;
        return Skins;
    }
    TDirPanelKeys* DirPanel() override { return Panel; }
    bool PlayGridKeyDown() override { return false; }
    qint64 BookMark(int index) const override { return index < Marks.size() ? Marks[index] : -1; }
    bool PositionBarEnabled() const override { return BarEnabled; }
    void SeekTo(qint64 ms) override { Calls << QString("seek %1").arg(ms); }
    void RecomputeSpeedRate() override { ++Recomputed; }
    void LoadExpertSettings() override { Calls << "LoadExpertSettings"; }
};

}  // namespace qv
