// The main window as the player drives it: the video panel's picture or idle picture, the steps of an
// open (a reload in place's among them) and of a release, the seek-preview window, the volume bar and the
// speed-play button, the picture model's zoom and ratio, and the disc's title. It owns the player's text
// while an open is on its way (shown as the caption's notice until the open completes) and the reload in
// place the renderer asks for, posted to the event loop. It asks the window's widgets, timers and the other
// collaborators' steps of an open through TPlayerViewWindow.
#pragma once

#include <QObject>
#include <QString>

#include "core/CoreHost.h"
#include "playback/PlayerView.h"

class QWidget;

namespace qv {

class TVideoPanel;

// What the player's view needs of the main window that no role of the core offers.
class TPlayerViewWindow {
public:
    virtual ~TPlayerViewWindow() = default;
    // The playback collaborator; it is made after the view, since the player is made with the view.
    virtual TPlaybackRole& Playback() const = 0;
    // The main window and the panel the video is drawn into (null before the window is built).
    virtual QWidget* Widget() = 0;
    virtual TVideoPanel* VideoPanel() const = 0;

    // What playback keeps of the file beyond its role: the file let go, the file loaded (with or without
    // a picture: the picture model and the picture's crop start again), another playlist of a disc.
    virtual void FileReleased() = 0;
    virtual void MediaLoaded(bool hasVideo) = 0;
    virtual void DiscPlaylistOpened() = 0;
    // Speed play from a menu, and the volume to return to after it.
    virtual void PressSpeedPlay() = 0;
    virtual int NormalSpeedVolume() const = 0;

    // The audio or the video look for the file loaded.
    virtual void SwitchVisualView(const QString& fileName) = 0;
    // The layout's rules for an open: the window's size and place once the picture's size is known, and
    // when the open has completed.
    virtual void FitOpenedVideo(const QSize& size) = 0;
    virtual void ApplyOpenWindowRules() = 0;
    // A completed open goes to the viewing history, the media information, the recent media and the
    // cover; a seek to the last position waiting for it is armed.
    virtual void RecordOpened() = 0;
    // A reload in place whose open completed gets its place back: true then (the window stays as it is).
    virtual bool ReopenCompleted() = 0;
    // The opened file plays, or stays paused when a reload in place brings it back paused.
    virtual void PlayOpened() = 0;
    // An open ended without completing: a reload waiting for it brings nothing back.
    virtual void ReopenEnded() = 0;
    // The interface tick runs again.
    virtual void WakeInterfaceTick() = 0;
    // The tray icon names what plays, when the icon is used.
    virtual void RefreshTrayIcon(const QString& playingTitle) = 0;
    // A message in the caption for a while; it ends early when it is still that text.
    virtual void ShowNotice(const QString& text) = 0;
    virtual void EndNotice(const QString& text) = 0;

    // The playback buttons of a loaded file, and the position bar's length.
    virtual void EnableControls() = 0;
    virtual void SetSeekBarLength(qint64 durationMs) = 0;
    // The position the window shows (ms).
    virtual qint64 ShownPosition() const = 0;
    // The volume bar: what it shows, and a volume the sound object set (shown, not applied again).
    virtual int VolumeBarPosition() const = 0;
    virtual int VolumeBarMax() const = 0;
    virtual void ShowVolume(int max, int pos) = 0;
    // A Ctrl+drag on the video moves the picture.
    virtual bool UserDraggingPicture() const = 0;

    // An address's open completed late: its radio checks, then the renderer's events held back meanwhile.
    virtual void RadioChecksAfterOpen() = 0;
    virtual void DrainRendererEventsSoon() = 0;
    // The playlist's start that waited for a local file's open takes its last steps, unless given up.
    virtual void FinishWaitingStart(bool givenUp) = 0;
    // The first open is over: what else the per-file store holds is read now.
    virtual void ReadAllMediaSettings() = 0;
    // The stopped file's watched time goes to the history when it counts.
    virtual void SaveWatchedTime() = 0;
    virtual void EnsurePreview() = 0;
    virtual void HidePreview() = 0;
    // The title text the disc's events last gave.
    virtual QString DiscTitle() const = 0;
};

class TMainPlayerView : public TPlayerView {
public:
    // The roles of the others it uses.
    struct TRoles {
        TSettingsRole& Settings;
        TWindowRole& Window;
        TListViewRole& ListView;
        TListRole& List;
    };
    TMainPlayerView(TPlayerViewWindow& window, TRoles roles);

    // TPlayerView
    // The player's texts while it opens ("Please wait...", an address being reached) stay in the caption
    // until the open completes.
    void setCaption(const QString& text) override;
    void showLogo() override;
    void refreshAfterStop() override { Roles.ListView.RefreshPlaylistButtons(); }
    void fileReleased() override { Window.FileReleased(); }
    void videoExpected() override;
    void videoOpened(const QSize& size) override { Window.FitOpenedVideo(size); }
    void mediaLoaded(const QString& fileName, bool hasVideo) override;
    void enableControls(qint64 durationMs) override;
    void openCompleted(const QString& playingTitle) override;
    void networkOpenCompleted() override;
    void openFinished(bool givenUp) override;
    qint64 globalPos() const override { return Window.ShownPosition(); }
    int volumeSliderPos() const override { return Window.VolumeBarPosition(); }
    int volumeSliderMax() const override { return Window.VolumeBarMax(); }
    void setVolumeSlider(int max, int pos) override { Window.ShowVolume(max, pos); }
    bool speedPlayDown() const override { return Window.Playback().SpeedPlayHeld(); }
    void pressSpeedPlayButton() override { Window.PressSpeedPlay(); }
    int normalSpeedVolume() const override { return Window.NormalSpeedVolume(); }
    void saveHistory() override { Window.SaveWatchedTime(); }
    bool userDraggingPicture() const override { return Window.UserDraggingPicture(); }
    void* windowHandle(int which) const override;
    void postReloadMedia(const QString& subtitle) override;
    void ensurePreviewWindow() override { Window.EnsurePreview(); }
    void hidePreviewWindow() override { Window.HidePreview(); }
    void applyZoom(int x, int y) override;
    void applyAspectRatio(int x, int y) override;
    QPair<int, int> currentZoom() const override;
    QPair<int, int> currentAspectRatio() const override;
    void seekTo(qint64 ms) override { Window.Playback().SeekTo(ms); }
    QString dvdCurrentTitle() const override { return Window.DiscTitle(); }
    void discPlaylistOpened() override;

    // The player's text while the open is on its way; empty when none.
    QString OpenNotice() const { return FOpenNotice; }

private:
    TPlayerViewWindow& Window;
    TRoles Roles;
    QString FOpenNotice;  // the player's text while it opens
    QObject FContext;     // the posted reloads end with the view
};

}  // namespace qv
