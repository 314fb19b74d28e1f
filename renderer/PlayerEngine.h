#pragma once

#include <QImage>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "renderer/DiscTitles.h"
#include "renderer/EventQueues.h"
#include "renderer/FrameGate.h"
#include "renderer/MpvCore.h"
#include "renderer/RendererSettings.h"
#include "renderer/SeekRedraws.h"
#include "renderer/WZRTypes.h"

class VideoSurface;

// The module's one player: the main mpv core, the thread that waits on its events, and the state the
// exports share. Every export runs on the player's interface thread; only the event thread runs beside it.
class PlayerEngine {
public:
    struct Track {
        int64_t id = 0;
        QString type;  // "video", "audio", "sub"
        QString title;
        QString lang;
        QString codec;
        QString externalFilename;
        bool external = false;
        bool selected = false;
        int mainSelection = -1;  // of a selected track: 0 the first of its type, 1 the second subtitle
        bool albumart = false;
    };

    // The one engine. While a start-up warm-up runs on another thread, waits until it is done: every
    // entry point of the module comes through here.
    static PlayerEngine& instance();
    // Starts the core with the settings file at `settingsPath` on the calling thread (the one that
    // mapped the module at program start), so that the first open finds it running. Does nothing once
    // the engine has been used: it never runs beside another caller.
    // `started` runs once the engine is free again, whether the core was started or not.
    static void warmUp(const QString& settingsPath, const std::function<void()>& started);

    void setSettingsPath(const QString& path);
    QString settingsPath() const { return settingsPath_; }
    // Reads the settings file again and applies it to the core.
    void reloadSettings();
    const RendererSettings& settings() const { return settings_; }
    void shutdown();

    EventQueues& queues() { return queues_; }
    int32_t generation() const { return generation_.load(); }

    // The main core, created on first use; null when mpv cannot start.
    MpvCore* core();
    // Runs a command on the core. While a surface draws the picture the command is only queued: the
    // core may be busy decoding for a while, and the interface does not wait for it (the effect shows
    // with the next frame). Without one it runs at once, so that what follows reads its effect.
    int commandSoon(const QStringList& args);
    // Queues a command that reads `picture`'s pixels when the core runs it (an overlay given by
    // address): the picture is kept until then, and the caller never waits for a busy core.
    int commandReading(const QStringList& args, const QImage& picture);

    WZRResult open(const QString& name, const QString& subtitleFile, const QString& subtitleFolders,
                   bool discImage);
    // Closes the open media; its late events are dropped from then on.
    void close();
    // Makes an open that waits for mpv on another thread give up at once, as if the file failed.
    void abortOpen();
    // The next open of a file that is no disc starts at this position (ms); -1: at its start.
    void setNextStart(int64_t ms) { nextStartMs_ = ms; }
    // The subtitles the next open shows on its two tracks (a stream's place, or WZR_SUBS_*).
    void setNextSubtitles(int first, int second) {
        nextSubtitle_ = first;
        nextSubtitle2_ = second;
    }
    // Whether the next open's arrow keys seek precisely.
    void setNextSeeksPrecise(bool precise) { nextSeeksPrecise_ = precise; }
    bool isLoaded() const { return loaded_; }
    // Whether the open file's video is decoded by the GPU, as mpv last reported it. Kept from its
    // reports: asking mpv while it sets up the decoder would hold the caller until it is done.
    bool hardwareDecoding() const { return hardwareDecoding_; }
    bool isLoading() const { return loading_; }
    bool isNetwork() const { return network_; }
    bool isDisc() const { return disc_; }
    bool isBluray() const { return bluray_; }
    // The disc's folder or image file.
    QString discDevice() const { return discDevice_; }
    QString openedName() const { return openedName_; }
    // When the address opened named a list (an M3U or PLS the core read), whose entries play in its place
    // one after the other: the title the list gives the playing one. Empty otherwise.
    QString listEntryTitle();
    // Titles of the open disc, and the one playing (from 0).
    const DiscTitles& discTitles() const { return discTitles_; }
    int discTitle() const { return discTitle_; }
    // The entry of the playing title in the disc's table, null when it has none.
    const DiscTitles::Title* playingDiscTitle() const;
    // Plays another title of the open disc (a new open), optionally from a chapter.
    WZRResult playDiscTitle(int title, int chapter);
    // Plays the open disc again with another angle (from 1), where it was.
    WZRResult playDiscAngle(int angle);
    int discAngle() const { return discAngle_; }
    // The local file being played, empty for URLs and discs.
    QString localFile() const;

    TPlayerState state();
    // A stopped media stays loaded at its start, paused, until it plays again.
    void setStopped(bool stopped) { stopped_ = stopped; }
    // Seeks to `ms` (clamped to the media) and waits briefly until the player shows the new position.
    WZRResult seekTo(int64_t ms, bool keyFrame);
    // A key-frame jump (direction > 0 forward, < 0 backward) lands on the key frame at or before the
    // target; where that is short of a forward target, or far before a backward one, a precise seek
    // follows, so a jump goes at least its step and never past the end. The frames in between are not
    // shown: the picture goes straight to where the jump ends.
    WZRResult jumpTo(int64_t ms, bool keyFrame, int direction);
    // Jumps to the next (step 1) or previous (-1) subtitle line; the position reads as the line's once
    // this returns.
    WZRResult subtitleSeek(int step);
    int64_t positionMs();
    int64_t durationMs();

    QList<Track> tracks(const QString& type);
    // Position among the tracks of that type of the selected one, -1 when none.
    int selectedIndex(const QString& type, const char* property);

    // Holds the frames of a key-frame jump back until it is where it goes.
    FrameGate& frameGate() { return frameGate_; }
    // Tells the render thread which of mpv's redraws during a seek show nothing new.
    SeekRedraws& seekRedraws() { return seekRedraws_; }
    void attachSurface(VideoSurface* surface);
    void detachSurface(VideoSurface* surface);
    // The open's file shows no first frame: the window's repaints go on. From the event thread.
    void tellNoFirstFrame();
    // The surface's render context was made, or could not be. From any thread.
    void renderContextSettled();
    // The built-in cover of sound: its embedded picture when it has one (mpv shows it as a picture
    // track), else the module's drawn cover; off, the field stays black. A film always shows.
    void showBuiltInCover(bool on);
    // The media has no video of its own but an embedded picture that is selected for showing.
    bool hasCoverPicture();
    bool hasVideo();
    // The picture's size as the file's container gives it, from the moment the file loaded until its
    // first frame is decoded; nothing outside that time or without a picture. It is read without the
    // player core, which is busy decoding then.
    std::optional<TVideoFormat> formatBeforeFirstFrame();

    // Recording of a network stream into a file.
    QString recordingFile() const { return recordingFile_; }
    void setRecordingFile(const QString& path) { recordingFile_ = path; }

    // Per-stream volume and balance, kept by the module because mpv has one mixer.
    QMap<int, int> streamVolume;
    QMap<int, int> streamBalance;

private:
    bool isLiveStream() const;
    PlayerEngine() = default;
    ~PlayerEngine();

    // Listed: the entry was a list, whose entries took its place.
    enum class Outcome { Pending, Loaded, Failed, Listed };
    struct Entry {
        int32_t generation = 0;
        Outcome outcome = Outcome::Pending;
        int error = 0;
        bool video = false;  // a picture that plays, not a cover
        QString name;
        // The open's subtitles (mpv's sid and secondary-sid), empty for the file's own choice.
        QString subtitle, subtitle2;
    };
    // Whether an entry of the open has this outcome (called with mutex_ held).
    bool anyEntry(Outcome outcome) const;

    bool startCore();
    // The decoders the preferences switched off are left out of the core's choice. The core's list of
    // decoders is read once per core: at the open the core may be busy for tens of ms before it answers.
    void applyDecoderSelection();
    void stopEventThread();
    void eventLoop();
    void handleEvent(const mpv_event& event);
    void handlePropertyChange(const mpv_event_property& property);
    void handleFileLoaded();
    void handlePlaybackRestart();
    void handlePreloaded(const mpv_event_hook& hook);
    void seekFailed();
    // The position reads as a seek's target until that seek lands. The caller holds the lock.
    bool seekPending() const;
    // Sends a seek command with the number seeksSent_ + 1, which the caller (holding seekSending_, not
    // the lock) has given the target it waits for; a command mpv refuses at once takes no number.
    int sendSeek(const QStringList& command);
    // Makes the software video decoder again with a frame thread per core (and one more) before the file's
    // first precise seek; nothing when it has them already or decodes on the GPU. The caller holds
    // seekSending_.
    void decodeSeeksOnEveryCore();
    static QString respeltDecoderChoice(const QString& choice);
    // Keeps the file open at its end (or lets it end again) for a key-frame jump forward; queued behind the
    // commands before it. The caller holds the lock.
    void keepOpenForJump(bool keep);
    QStringList seekCommand(int64_t ms, std::optional<int64_t> from, bool keyFrame, int direction,
                            int64_t duration) const;
    void forgetFileValues();
    void forgetPicturesRead();
    void forgetSeeks();
    void handleEndFile(const mpv_event_end_file& end);
    // The entry named a list: its entries join the open, to be played in turn (called with mutex_ held).
    void entryListed(Entry& entry, const mpv_event_end_file& end);
    void sendRadioStationEvents(int32_t generation);
    void chooseVideoOutput();
    // Called from the on_preloaded hook of the open of `generation`, before mpv makes its video output.
    void settleVideoOutput(int32_t generation);
    bool renderContextPending();
    // The open's events are dropped from now on, and what waits for the open stops waiting.
    void endGeneration();
    struct DiscLocation {
        enum Kind { None, Dvd, Bluray } kind = None;
        QString device;        // the disc's folder or image
        int playlist = -1;     // Blu-ray: the playlist file that was opened
        DiscTitles dvdTitles;  // DVD: its titles, read once
    };
    static DiscLocation locateDisc(const QString& name, bool image);
    QString resolveOpenTarget(const QString& name, bool discImage);
    // mpv's sid or secondary-sid value for a subtitle an open shows (a stream's place, or WZR_SUBS_*);
    // empty for the file's own choice.
    static QString subtitleChoice(int choice);
    void keepSubtitleChoice(const char* property, const QString& choice);
    // Called from the on_preloaded hook, before mpv chooses the loading file's tracks.
    void chooseOpenSubtitles();
    void setSubtitleOptions(const QString& target, const QString& subtitleFile,
                            const QString& subtitleFolders);
    WZRResult waitForOpen(int64_t entryId, int timeoutMs);

    MpvCore core_;
    RendererSettings settings_;
    QString settingsPath_;
    EventQueues queues_;
    std::thread eventThread_;
    std::atomic<bool> stopping_{false};
    std::atomic<int32_t> generation_{0};

    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<int64_t, Entry> entries_;
    int64_t playingEntry_ = -1;
    int64_t startedEntry_ = -1;        // the entry the core started last
    std::atomic<bool> listed_{false};  // the address opened named a list (see listEntryTitle)
    // Seeks are told apart by number. A seek command is numbered when it is sent; mpv's core answers
    // commands in order and keeps only the newest seek queued, so a seek answered runs at the first seek
    // mpv begins after its answer, and the restart after that lands it. A restart that comes before is the
    // landing of a seek before it. Sending is serialised by seekSending_ (taken before mutex_).
    std::mutex seekSending_;
    uint64_t seeksSent_ = 0;      // numbered seek commands sent
    uint64_t seeksAnswered_ = 0;  // their answers so far
    uint64_t seekRunning_ = 0;    // the newest seek answered when mpv last began a seek
    uint64_t seekLanded_ = 0;     // the seek that ran when playback last restarted
    int64_t pendingSeekMs_ = -1;  // where the seek numbered pendingSeek_ goes, until it lands
    uint64_t pendingSeek_ = 0;
    // A key-frame jump whose landing is checked when playback restarts: one that lands short of its
    // target, or at the file's end, is finished by a precise seek to it.
    int64_t refineTargetMs_ = -1;
    int refineDirection_ = 0;
    std::atomic<int> decoderThreads_{0};  // the frame threads the file's video decoder was made with
    QString decoderChoice_;               // mpv's "hwdec" when the file was opened (under mutex_)
    // A precise seek was asked of this core: the user seeks precisely, and every later file's decoder is
    // made with the seeking threads from the start.
    std::atomic<bool> preciseSeeksAsked_{false};
    std::atomic<bool> nextSeeksPrecise_{false};  // the next open's arrow keys seek precisely
    int64_t lastJumpMs_ = -1;                    // the target of the last jump, on the interface thread
    // A key-frame jump forward takes the key frame after its target; past the file's last key frame there
    // is none, and mpv would end the file. While such a jump is on its way the file is kept open at its
    // end: mpv shows its last frame instead, and the landing check finishes the jump on its target.
    bool keptOpenForJump_ = false;
    bool lastFrameAwaited_ = false;  // such a jump found none: mpv goes on to the last frame
    bool landingOwed_ = false;       // a seek began whose landing the interface has not been told of
    // Near the end of a file no key frame may follow a target this close.
    static constexpr int64_t kNoKeyFrameAfterMs = 1000;
    std::optional<TVideoFormat> containerFormat_;  // see formatBeforeFirstFrame
    std::map<uint64_t, QImage> picturesRead_;      // see commandReading, by reply
    uint64_t lastPictureReply_ = 0;
    QVariantMap lastMetadata_;
    QString lastIcyTitle_;
    QString lastStationInfo_;

    std::atomic<bool> loaded_{false};
    std::atomic<bool> loading_{false};
    std::atomic<bool> network_{false};
    std::atomic<bool> live_{false};  // a network stream that can neither seek nor say its size
    std::atomic<bool> disc_{false};
    std::atomic<bool> bluray_{false};
    std::atomic<bool> hardwareDecoding_{false};
    QString discDevice_;
    QStringList fileOptions_;  // options of the next loadfile only
    bool stopped_ = false;
    bool discImage_ = false;
    int discTitle_ = 0;
    std::atomic<int64_t> nextStartMs_{-1};  // where the next open starts, -1: at the file's start
    std::atomic<int> nextSubtitle_{WZR_SUBS_OWN_CHOICE}, nextSubtitle2_{WZR_SUBS_OWN_CHOICE};
    int nextDiscTitle_ = -1;  // the title the next open of the disc plays, -1: its own choice
    int discAngle_ = 1;
    int nextDiscAngle_ = 1;
    DiscTitles discTitles_;
    QString openedName_;
    QString recordingFile_;
    QPointer<VideoSurface> surface_;
    // Held by the event thread while it tells the surface, and by the surface's end: the event thread
    // never reaches a surface on its way out.
    std::mutex surfaceMutex_;
    FrameGate frameGate_;
    std::mutex outputMutex_;  // held while the video output is chosen
    SeekRedraws seekRedraws_{
        {[this] { return core_.pictureRequestsAsked(); }, [this] { return core_.pictureRequestsAllRun(); }}};
    QByteArray currentVo_;
    std::atomic<bool> libmpvOutput_{false};  // currentVo_ is "libmpv": the surface draws the picture
    // The open chose the surface's output before its render context was made: its hook waits for it.
    std::atomic<bool> awaitingRenderContext_{false};
    QList<RendererSettings::Option> decoders_;  // (codec, driver) of the running core
};
