#pragma once
// The main window as the player drives it: caption, picture, controls, volume bar, preview and the steps of
// an open.
#include "playback/PlayerTypes.h"

class TPlayerView {
public:
    virtual ~TPlayerView() = default;

    // Main window.
    virtual void setCaption(const QString&) { NotBuilt(QStringLiteral("TPlayerView::setCaption")); }
    virtual void showLogo() { NotBuilt(QStringLiteral("TPlayerView::showLogo")); }
    virtual void refreshAfterStop() { NotBuilt(QStringLiteral("TPlayerView::refreshAfterStop")); }
    // The file that was open is let go: at the start of every open and at every stop. What its stream
    // said of it (that it is a station) no longer holds.
    virtual void fileReleased() = 0;
    // A file whose name says video is about to open: its picture shows from now on, so that the first
    // frame is drawn as soon as it is decoded. What the file holds decides after the open (mediaLoaded).
    virtual void videoExpected() { NotBuilt(QStringLiteral("TPlayerView::videoExpected")); }
    // The file just opened holds a picture of this size (as its container gives it, before any frame is
    // decoded): the window takes its size for the film now, so that the first frame is drawn at it.
    virtual void videoOpened(const QSize& /*size*/) { NotBuilt(QStringLiteral("TPlayerView::videoOpened")); }
    // The media is loaded: show the video or the audio look, reset the picture model.
    virtual void mediaLoaded(const QString& /*fileName*/, bool /*hasVideo*/) {
        NotBuilt(QStringLiteral("TPlayerView::mediaLoaded"));
    }
    virtual void enableControls(qint64 /*durationMs*/) {
        NotBuilt(QStringLiteral("TPlayerView::enableControls"));
    }
    // The open sequence has finished: recent-media list, volume, buttons, application title.
    virtual void openCompleted(const QString& /*playingTitle*/) {
        NotBuilt(QStringLiteral("TPlayerView::openCompleted"));
    }
    // An address's open, finished after the playlist's start had returned: the start's last steps
    // (the entry's duration, playback and its buttons) are taken now.
    virtual void networkOpenCompleted() = 0;
    // A local file's open, ended after the playlist's start had returned: the start's last steps are
    // taken now (loaded or not), or dropped when the open was given up (a stop, a close).
    virtual void openFinished(bool givenUp) = 0;
    virtual qint64 globalPos() const {
        NotBuilt(QStringLiteral("TPlayerView::globalPos"));
        return 0;
    }
    virtual int volumeSliderPos() const {
        NotBuilt(QStringLiteral("TPlayerView::volumeSliderPos"));
        return 100;
    }
    virtual int volumeSliderMax() const {
        NotBuilt(QStringLiteral("TPlayerView::volumeSliderMax"));
        return 100;
    }
    virtual void setVolumeSlider(int /*max*/, int /*pos*/) {
        NotBuilt(QStringLiteral("TPlayerView::setVolumeSlider"));
    }
    virtual bool speedPlayDown() const {
        NotBuilt(QStringLiteral("TPlayerView::speedPlayDown"));
        return false;
    }
    // Speed play chosen from a menu: release play and stop, press the speed-play button.
    virtual void pressSpeedPlayButton() { NotBuilt(QStringLiteral("TPlayerView::pressSpeedPlayButton")); }
    // The volume in force before speed play changed it.
    virtual int normalSpeedVolume() const {
        NotBuilt(QStringLiteral("TPlayerView::normalSpeedVolume"));
        return volumeSliderPos();
    }
    // The stopped file's watched time goes to the playback history when it counts.
    virtual void saveHistory() { NotBuilt(QStringLiteral("TPlayerView::saveHistory")); }
    virtual bool userDraggingPicture() const {
        NotBuilt(QStringLiteral("TPlayerView::userDraggingPicture"));
        return false;
    }
    // Native handles of the main window (0), its video panel (1) and its preview panel (2).
    virtual void* windowHandle(int /*which*/) const {
        NotBuilt(QStringLiteral("TPlayerView::windowHandle"));
        return nullptr;
    }
    // Reloads the playing file in place later, from the event loop, with the subtitle file loaded on it and
    // shown (a subtitle the renderer can only take at open).
    virtual void postReloadMedia(const QString& /*subtitle*/) {
        NotBuilt(QStringLiteral("TPlayerView::postReloadMedia"));
    }
    // The seek-preview window.
    virtual void ensurePreviewWindow() { NotBuilt(QStringLiteral("TPlayerView::ensurePreviewWindow")); }
    virtual void hidePreviewWindow() { NotBuilt(QStringLiteral("TPlayerView::hidePreviewWindow")); }
    // Applies a remembered zoom and aspect ratio to the main window's picture model.
    virtual void applyZoom(int /*x*/, int /*y*/) { NotBuilt(QStringLiteral("TPlayerView::applyZoom")); }
    virtual void applyAspectRatio(int /*x*/, int /*y*/) {
        NotBuilt(QStringLiteral("TPlayerView::applyAspectRatio"));
    }
    virtual QPair<int, int> currentZoom() const {
        NotBuilt(QStringLiteral("TPlayerView::currentZoom"));
        return {100, 100};
    }
    virtual QPair<int, int> currentAspectRatio() const {
        NotBuilt(QStringLiteral("TPlayerView::currentAspectRatio"));
        return {0, 0};
    }
    // A seek that keeps the seek bar and the on-screen display in step.
    virtual void seekTo(qint64 /*ms*/) { NotBuilt(QStringLiteral("TPlayerView::seekTo")); }
    // The title text the disc's events last gave.
    virtual QString dvdCurrentTitle() const {
        NotBuilt(QStringLiteral("TPlayerView::dvdCurrentTitle"));
        return {};
    }
    // Another Blu-ray playlist started: the window is sized, centred or made full screen as after an
    // open.
    virtual void discPlaylistOpened() { NotBuilt(QStringLiteral("TPlayerView::discPlaylistOpened")); }
};
