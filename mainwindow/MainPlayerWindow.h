// The main window as the player's surroundings and view see it: its messages, commands, skin and
// program folder, its video panel, buttons, bars, timers and notices, and the steps of an open that the
// window's other collaborators take. The track bars and the play buttons reach playback, the playlist,
// the models and the panels through it too.
#pragma once

#include "mainwindow/MainButtons.h"
#include "mainwindow/MainPlayerEnv.h"
#include "mainwindow/MainPlayerView.h"
#include "mainwindow/MainTrackBars.h"

namespace qv {

class TfrMain;

class TMainPlayerWindow : public TPlayerEnvWindow,
                          public TPlayerViewWindow,
                          public TTrackBarsWindow,
                          public TButtonsWindow {
public:
    explicit TMainPlayerWindow(TfrMain& form) : F(form) {}

    QWidget* Widget() override;

    // TPlayerEnvWindow
    QString ProgramFolder() const override;
    QStringList RendererExtras() const override;
    void Info(const QString& text, int additionalDur, int addToFontSize) override;
    QString LastInfo() const override;
    void Command(int code) override;
    QString FormatInfo(const QString& templ, bool ignorePositionDuration) override;
    QImage SkinImage(const QString& id) const override;

    // TPlayerViewWindow
    TPlaybackRole& Playback() const override;
    TVideoPanel* VideoPanel() const override;
    void FileReleased() override;
    void MediaLoaded(bool hasVideo) override;
    void DiscPlaylistOpened() override;
    void PressSpeedPlay() override;
    int NormalSpeedVolume() const override;
    void SwitchVisualView(const QString& fileName) override;
    void FitOpenedVideo(const QSize& size) override;
    void ApplyOpenWindowRules() override;
    void RecordOpened() override;
    bool ReopenCompleted() override;
    void PlayOpened() override;
    void ReopenEnded() override;
    void WakeInterfaceTick() override;
    void RefreshTrayIcon(const QString& playingTitle) override;
    void ShowNotice(const QString& text) override;
    void EndNotice(const QString& text) override;
    void EnableControls() override;
    void SetSeekBarLength(qint64 durationMs) override;
    qint64 ShownPosition() const override;
    int VolumeBarPosition() const override;
    int VolumeBarMax() const override;
    void ShowVolume(int max, int pos) override;
    bool UserDraggingPicture() const override;
    void RadioChecksAfterOpen() override;
    void DrainRendererEventsSoon() override;
    void FinishWaitingStart(bool givenUp) override;
    void ReadAllMediaSettings() override;
    void SaveWatchedTime() override;
    void EnsurePreview() override;
    void HidePreview() override;
    QString DiscTitle() const override;

    // TTrackBarsWindow (ShownPosition above)
    bool FileLoaded() const override;
    void SeekTo(qint64 ms) override;
    void PlayAtVolume(int volume, bool showInfo) override;
    void VolumeFollowers() override;
    int VolumeLimit() const override;
    qint64 ShownDuration() const override;
    bool PlayerExists() const override;
    bool ControlPanelVisible() const override;
    int SeekerSkipPaints() const override;
    int BufferPercent() const override;
    void ShowTimelineMenu(const QPoint& globalPos) override;
    void SliderMiddle() override;

    // TButtonsWindow
    TLoadedMedia LoadedMedia() const override;
    bool PlayListEmpty() const override;
    TModelManager* Models() const override;
    QList<QWidget*> StepButtonPanels() const override;

private:
    void AddToMediaHistory();

    TfrMain& F;
};

}  // namespace qv
