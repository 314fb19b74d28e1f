#pragma once
// What the playback engine needs of the rest of the program: preferences, language texts, the
// on-screen display, the main window, the playlist's playing entry and the per-file settings store.
// The application core implements it; tests use a fake. Nothing here may include a header of an
// upper layer.
#include <QHash>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>
#include "foundation/NotBuilt.h"
#include "playback/PlayerSettings.h"

// One child element of a preference list such as "/APP/SUBTITLES/FOLDER": its attributes.
using TPrefListItem = QHash<QString, QString>;

// The playlist entry being opened or played, as the player sees it.
struct TPlayerEntryInfo {
    QString fileName;
    QString hash;
    QString title;
    QString artist;
    qint64 durationMs = 0;
    bool isURL = false;
    bool isDVD = false;
    bool isDVDISO = false;
    bool isBD = false;
    bool isBroken = false;
    bool hasVideo = false;
    bool hasAudio = false;
};

// A bookmark of the playing entry: its position in milliseconds and its title.
struct TPlayerBookmark {
    qint64 pos = 0;
    QString title;
};

// Colours of on-screen messages, 0x00BBGGRR.
struct TOsdMessageColors {
    quint32 Text = 0, Background = 0, Outline = 0;
};

class TPlayerHost {
public:
    virtual ~TPlayerHost() = default;

    // Writes a preference by its dotted key; the settings snapshot follows.
    virtual void setPrefText(const QString& key, const QString& value) = 0;
    // The children of a preference list element; nullopt when the element is missing.
    virtual std::optional<QList<TPrefListItem>> prefList(const QString& path) const = 0;
    virtual QString prefsDir() const = 0;
    // The settings as they are now (a page or a menu may have changed them since the last call).
    virtual TPlayerSettings playerSettings() const = 0;
    // Lines added to the [System] section of the renderer settings, such as forced outputs for runs
    // without sound or screen ("vo=null").
    virtual QStringList extraRendererSettings() const {
        NotBuilt(QStringLiteral("TPlayerHost::extraRendererSettings"));
        return {};
    }
    virtual QString programDir() const = 0;

    virtual void log(const QString& line) = 0;
    virtual QString lang(const QString& key) const = 0;
    // The skin's colours for on-screen messages; nullopt when the skin has none.
    virtual std::optional<TOsdMessageColors> skinOsdColors() const = 0;
    // On-screen message through the system's own display.
    virtual void info(const QString& text, int additionalDur = 0, int addToFontSize = 0) = 0;
    // A plain message box.
    virtual void alert(const QString& text) = 0;
    virtual void putClipboard(const QString& text) = 0;

    // Main window.
    virtual void setCaption(const QString&) { NotBuilt(QStringLiteral("TPlayerHost::setCaption")); }
    virtual void showLogo() { NotBuilt(QStringLiteral("TPlayerHost::showLogo")); }
    virtual void refreshAfterStop() { NotBuilt(QStringLiteral("TPlayerHost::refreshAfterStop")); }
    // The file that was open is let go: at the start of every open and at every stop. What its stream
    // said of it (that it is a station) no longer holds.
    virtual void fileReleased() = 0;
    // A file whose name says video is about to open: its picture shows from now on, so that the first
    // frame is drawn as soon as it is decoded. What the file holds decides after the open (mediaLoaded).
    virtual void videoExpected() { NotBuilt(QStringLiteral("TPlayerHost::videoExpected")); }
    // The file just opened holds a picture of this size (as its container gives it, before any frame is
    // decoded): the window takes its size for the film now, so that the first frame is drawn at it.
    virtual void videoOpened(const QSize& /*size*/) { NotBuilt(QStringLiteral("TPlayerHost::videoOpened")); }
    // The media is loaded: show the video or the audio look, reset the picture model.
    virtual void mediaLoaded(const QString& /*fileName*/, bool /*hasVideo*/) {
        NotBuilt(QStringLiteral("TPlayerHost::mediaLoaded"));
    }
    virtual void enableControls(qint64 /*durationMs*/) {
        NotBuilt(QStringLiteral("TPlayerHost::enableControls"));
    }
    // The open sequence has finished: recent-media list, volume, buttons, application title.
    virtual void openCompleted(const QString& /*playingTitle*/) {
        NotBuilt(QStringLiteral("TPlayerHost::openCompleted"));
    }
    // An address's open, finished after the playlist's start had returned: the start's last steps
    // (the entry's duration, playback and its buttons) are taken now.
    virtual void networkOpenCompleted() = 0;
    // A local file's open, ended after the playlist's start had returned: the start's last steps are
    // taken now (loaded or not), or dropped when the open was given up (a stop, a close).
    virtual void openFinished(bool givenUp) = 0;
    virtual qint64 globalPos() const {
        NotBuilt(QStringLiteral("TPlayerHost::globalPos"));
        return 0;
    }
    virtual int volumeSliderPos() const {
        NotBuilt(QStringLiteral("TPlayerHost::volumeSliderPos"));
        return 100;
    }
    virtual int volumeSliderMax() const {
        NotBuilt(QStringLiteral("TPlayerHost::volumeSliderMax"));
        return 100;
    }
    virtual void setVolumeSlider(int /*max*/, int /*pos*/) {
        NotBuilt(QStringLiteral("TPlayerHost::setVolumeSlider"));
    }
    virtual bool speedPlayDown() const {
        NotBuilt(QStringLiteral("TPlayerHost::speedPlayDown"));
        return false;
    }
    // Speed play chosen from a menu: release play and stop, press the speed-play button.
    virtual void pressSpeedPlayButton() { NotBuilt(QStringLiteral("TPlayerHost::pressSpeedPlayButton")); }
    // The volume in force before speed play changed it.
    virtual int normalSpeedVolume() const {
        NotBuilt(QStringLiteral("TPlayerHost::normalSpeedVolume"));
        return volumeSliderPos();
    }
    // The stopped file's watched time goes to the playback history when it counts.
    virtual void saveHistory() { NotBuilt(QStringLiteral("TPlayerHost::saveHistory")); }
    virtual bool userDraggingPicture() const {
        NotBuilt(QStringLiteral("TPlayerHost::userDraggingPicture"));
        return false;
    }
    // Native handles of the main window (0), its video panel (1) and its preview panel (2).
    virtual void* windowHandle(int /*which*/) const {
        NotBuilt(QStringLiteral("TPlayerHost::windowHandle"));
        return nullptr;
    }
    // Reopens the playing entry later, from the event loop (a subtitle the renderer can only take
    // at open).
    virtual void postReloadMedia() { NotBuilt(QStringLiteral("TPlayerHost::postReloadMedia")); }
    // The seek-preview window.
    virtual void ensurePreviewWindow() { NotBuilt(QStringLiteral("TPlayerHost::ensurePreviewWindow")); }
    virtual void hidePreviewWindow() { NotBuilt(QStringLiteral("TPlayerHost::hidePreviewWindow")); }
    // Applies a remembered zoom and aspect ratio to the main window's picture model.
    virtual void applyZoom(int /*x*/, int /*y*/) { NotBuilt(QStringLiteral("TPlayerHost::applyZoom")); }
    virtual void applyAspectRatio(int /*x*/, int /*y*/) {
        NotBuilt(QStringLiteral("TPlayerHost::applyAspectRatio"));
    }
    virtual QPair<int, int> currentZoom() const {
        NotBuilt(QStringLiteral("TPlayerHost::currentZoom"));
        return {100, 100};
    }
    virtual QPair<int, int> currentAspectRatio() const {
        NotBuilt(QStringLiteral("TPlayerHost::currentAspectRatio"));
        return {0, 0};
    }

    // Playlist. The player opens the entry at the play position; when none, the selected one, else
    // the first. Returns false when the playlist is empty.
    virtual bool selectEntryForOpen() = 0;
    virtual std::optional<TPlayerEntryInfo> playingEntry() const = 0;
    virtual void setEntryBroken() = 0;
    virtual void setEntryAV(bool hasVideo, bool hasAudio) = 0;
    virtual void setEntryHash(const QString& hash) = 0;
    virtual void setEntryTitles(const QString& title, const QString& artist) = 0;
    virtual QString playingTitle() const = 0;
    virtual bool playlistBusy() const {
        NotBuilt(QStringLiteral("TPlayerHost::playlistBusy"));
        return false;
    }
    virtual void clearPlaylistBusy() { NotBuilt(QStringLiteral("TPlayerHost::clearPlaylistBusy")); }
    virtual void requestMissingFilePass() { NotBuilt(QStringLiteral("TPlayerHost::requestMissingFilePass")); }
    // Moves the playlist to the next or the previous entry and plays it, as the playlist's own next and
    // previous commands do.
    virtual void playListStep(bool forward) = 0;
    // Adds the files a similar-files scan found beside the playing one (names in folder, in the order
    // the folder lists them) that the playlist types as media.
    virtual void addSimilarFiles(const QString& folder, const QStringList& names,
                                 const QString& playingName) = 0;
    // Opens the playing entry again, as choosing it in the playlist does (an online-video page whose
    // media address has arrived).
    virtual void replayPlayingEntry() = 0;
    // Starts the next entry later, from the event loop, never from inside the caller.
    virtual void postPlayNext() = 0;
    virtual void playNextNow() { postPlayNext(); }

    // Per-file settings ("ms.xml"): the record id for a media file, empty when none can be made.
    virtual QString mediaHash(const QString& fileName) = 0;
    virtual bool hasMediaRecord(const QString& hash) const = 0;
    virtual QString mediaAttr(const QString& hash, const QString& name) const = 0;
    virtual void setMediaAttr(const QString& hash, const QString& name, const QString& value) = 0;
    // The disc record of the playing disc (attributes "dvd_Title", "dvd_Chapter", "dvd_H", ...);
    // nullopt when there is none.
    virtual std::optional<TPrefListItem> discRecord() {
        NotBuilt(QStringLiteral("TPlayerHost::discRecord"));
        return std::nullopt;
    }
    virtual void updateDiscPosition(int /*title*/, int /*chapter*/, int /*h*/, int /*m*/, int /*s*/,
                                    qint64 /*discId*/) {
        NotBuilt(QStringLiteral("TPlayerHost::updateDiscPosition"));
    }
    // Runs a program command by its code (the disc's root menu is 501).
    virtual void executeCommand(int /*code*/) { NotBuilt(QStringLiteral("TPlayerHost::executeCommand")); }
    virtual void markMediaBroken(const QString& hash) { setMediaAttr(hash, QStringLiteral("broken"), "1"); }

    // Disc navigation. The bookmarks of the playing entry, the one last passed (-1 when none or
    // nothing is loaded); adding one repaints the playlist.
    virtual QList<TPlayerBookmark> playingBookmarks() const {
        NotBuilt(QStringLiteral("TPlayerHost::playingBookmarks"));
        return {};
    }
    virtual int playingBookmarkIndex() const {
        NotBuilt(QStringLiteral("TPlayerHost::playingBookmarkIndex"));
        return -1;
    }
    virtual void addPlayingBookmark(qint64 /*pos*/, const QString& /*title*/) {
        NotBuilt(QStringLiteral("TPlayerHost::addPlayingBookmark"));
    }
    virtual void clearPlayingBookmarks() { NotBuilt(QStringLiteral("TPlayerHost::clearPlayingBookmarks")); }
    // A seek that keeps the seek bar and the on-screen display in step.
    virtual void seekTo(qint64 /*ms*/) { NotBuilt(QStringLiteral("TPlayerHost::seekTo")); }
    // The tag template filled for the playing entry; with ignorePositionDuration the position and
    // duration tags stay as they are (the renderer's stamp fills them).
    virtual QString formatInfo(const QString& templ, bool ignorePositionDuration) = 0;
    // The title text the disc's events last gave.
    virtual QString dvdCurrentTitle() const {
        NotBuilt(QStringLiteral("TPlayerHost::dvdCurrentTitle"));
        return {};
    }
    // Another Blu-ray playlist started: the window is sized, centred or made full screen as after an
    // open.
    virtual void discPlaylistOpened() { NotBuilt(QStringLiteral("TPlayerHost::discPlaylistOpened")); }

    void setPrefInt(const QString& key, int value) { setPrefText(key, QString::number(value)); }
};
