// The main window as the key road and the expert keys see it, and as its keys see it.
#pragma once

#include <QTimer>

#include "mainwindow/KeyInput.h"
#include "mainwindow/MainKeys.h"

class QKeyEvent;

namespace qv {

class TfrMain;

// One object serves both interfaces: the key road reaches the window through TKeyInputHost, and
// the window's keys through TKeysWindow. It holds no copy of the window's state, so an answer is
// as fresh as the moment of the call.
class TKeyHost : public TKeyInputHost, public TKeysWindow {
public:
    explicit TKeyHost(TfrMain& form);

    void Info(const QString& text) override;
    QString LangText(const QString& key) const override;
    int SpeedPlayRate() const override;
    int WheelMinZoom() const override;
    int WheelMaxZoom() const override;
    void SetPrefText(const QString& key, const QString& value) override;
    void Cmd(int code) override;
    void ProcessCommand(int code) override;
    bool FileLoaded() const override;
    bool HasPicture() const override;
    TPlayerState PlayerState() const override;
    qint64 Position() const override;
    void JumpForward(qint64 ms) override;
    // Takes the position to jump to, and raises a negative one to 0.
    void JumpBackward(qint64 ms) override;
    void SpeedPlay() override;
    void Play() override;
    // Counts in tenths of a second. When the time is up, normal play resumes only if speed play is
    // still on.
    void StopSpeedPlayAfter(int ticks) override;
    int VolumePos() const override;
    int VolumeMax() const override;
    void SetVolumePos(int pos) override;
    int Zoom() const override;
    void SetZoom(int percent) override;
    QPoint Pan() const override;
    void SetPan(QPoint offsets) override;
    QSize VideoPanelSize() const override;
    // Fills the three references from global values; they need no start value.
    void GetBCS(int& b, int& c, int& s) const override;
    void SetBCS(int b, int c, int s) override;
    int AudioDelay() const override;
    void SetAudioDelay(int ms) override;
    int SubtitleDelay() const override;
    void ApplySubtitleDelay() override;
    int RendererType() const override;
    int Angle(int axis) const override;
    void SetAngles(int x, int y, int z) override;
    QRect WindowRect() const override;
    QRect WorkArea() const override;
    void SetWindowRect(const QRect& r) override;
    bool CaptionVisible() const override;
    void FitWindowF6() override;
    bool PlayListVisible() const override;
    bool PlGridExists() const override;
    int PlayListWidth() const override;
    void SetPlayListWidth(int width) override;
    int PlCount() const override;
    int PlPlayPos() const override;
    int PlSelIndex() const override;
    void PlSelect(int index) override;
    void PlPlayEntry(int index) override;
    void PlSwapEntries(int a, int b) override;
    bool DirBuilt() const override;
    int DirFileCount() const override;
    int DirFileIndex() const override;
    void DirPlayFile(int index) override;
    int DirFolderWidth() const override;
    void SetDirFolderWidth(int width) override;

    bool CommandsReady() const override;
    int GetCommandID(const QString& keyName) const override;
    void ProcessKey(const QString& keyName) override;
    void ReloadSkin() override;
    void ReloadLang() override;
    // Returns the skins' names and sets current to the index of the one in use.
    QStringList SkinList(int& current) const override;
    TDirPanelKeys* DirPanel() override;
    // True only if the focused playlist grid took the key event now being handled.
    bool PlayGridKeyDown() override;
    qint64 BookMark(int index) const override;
    bool PositionBarEnabled() const override;
    void SeekTo(qint64 ms) override;
    // Does nothing outside speed play, so it can be called on a key change without asking first.
    void RecomputeSpeedRate() override;
    void LoadExpertSettings() override;

    // TKeysWindow
    QWidget& Widget() override;
    QWidget* SearchBox() const override;
    bool Searching() const override;
    // Hands out this same object, so both interfaces share the one timer.
    TKeyInputHost& KeyHost() override { return *this; }
    void SetMonitoringUrls(bool on) override;

private:
    // Held by reference and not owned: the form must outlive this object.
    TfrMain& F;
    // Single shot. Starting it again replaces a pending stop, and SpeedPlay cancels it.
    QTimer tmrFastSkip;
};

}  // namespace qv
