#include "renderer/PlayerEngine.h"

#include <unistd.h>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <future>

#include "foundation/FileNameBytes.h"
#include "renderer/BlackBars.h"
#include "renderer/RendererLog.h"
#include "renderer/VideoRenderLoop.h"
#include "renderer/VideoSurface.h"

namespace {

enum ObservedProperty : uint64_t {
    kPausedForCache = 1,
    kChapter,
    kMetadata,
    kBufferingState,
    kDisplayFps,
    kHwdecCurrent,
};

// The reply to an asynchronous seek.
constexpr uint64_t kSeekReply = 0x51565345;
constexpr uint64_t kPreloadedHook = 0x51565048;
constexpr uint64_t kPictureReplies = uint64_t(0x5156504943) << 24;  // and up: see commandReading

// What the interface reads while a film plays, mirrored from mpv's change reports (see MpvCore).
constexpr std::pair<const char*, mpv_format> kMirrored[] = {
    {"pause", MPV_FORMAT_FLAG},
    {"idle-active", MPV_FORMAT_FLAG},
    {"time-pos", MPV_FORMAT_DOUBLE},
    {"duration", MPV_FORMAT_DOUBLE},
    {"seekable", MPV_FORMAT_FLAG},
    {"file-size", MPV_FORMAT_INT64},
    {"demuxer-via-network", MPV_FORMAT_FLAG},
    {"cache-buffering-state", MPV_FORMAT_INT64},
    {"osd-width", MPV_FORMAT_INT64},
    {"osd-height", MPV_FORMAT_INT64},
    {"chapter", MPV_FORMAT_INT64},
    {"chapter-list", MPV_FORMAT_NODE},
};

// The mirrored values that belong to one file: not known again until the next file reports them.
constexpr const char* kFileValues[] = {
    "time-pos", "duration",   "seekable",    "file-size", "demuxer-via-network", "cache-buffering-state",
    "chapter",  "track-list", "chapter-list"};

// The sound stream's title, in mpv's property expansion: "Artist - Title" when the tags give both, else
// mpv's title of the media (its title tag or file name), "Qorvane" with nothing open.
constexpr const char* kStreamTitle =
    "${?media-title:${?metadata/by-key/Title:${?metadata/by-key/Artist:${metadata/by-key/Artist} - }}"
    "${media-title}}${!media-title:Qorvane}";

// The selected video track that plays (an embedded cover is a picture track that does not), if any.
std::optional<QVariantMap> playingPictureTrack(const QVariantList& trackList) {
    for (const QVariant& item : trackList) {
        const QVariantMap t = item.toMap();
        if (t.value(QStringLiteral("type")).toString() == QLatin1String("video") &&
            t.value(QStringLiteral("selected")).toBool() && !t.value(QStringLiteral("albumart")).toBool())
            return t;
    }
    return std::nullopt;
}

// A track's picture size and shape as the container gives them.
std::optional<TVideoFormat> containerVideoFormat(const QVariantMap& track) {
    const int width = track.value(QStringLiteral("demux-w")).toInt();
    const int height = track.value(QStringLiteral("demux-h")).toInt();
    if (width <= 0 || height <= 0)
        return std::nullopt;
    const double pixel = track.value(QStringLiteral("demux-par"), 1.0).toDouble();
    return TVideoFormat{width, height, (pixel > 0 ? pixel : 1.0) * width / height};
}

bool isNetworkName(const QString& name) {
    const qsizetype scheme = name.indexOf(QStringLiteral("://"));
    if (scheme <= 0)
        return false;
    const QString protocol = name.left(scheme).toLower();
    return protocol != QLatin1String("file") && protocol != QLatin1String("dvd") &&
           protocol != QLatin1String("bd") && protocol != QLatin1String("cdda");
}

// mpv's own schemes that read descriptors, memory or other files, or build media from text: a media
// name from a playlist must not reach them.
bool isInternalScheme(const QString& name) {
    static const QStringList refused = {
        QStringLiteral("fd"),    QStringLiteral("fdclose"), QStringLiteral("edl"),
        QStringLiteral("av"),    QStringLiteral("lavf"),    QStringLiteral("memory"),
        QStringLiteral("slice"), QStringLiteral("subfile"), QStringLiteral("appending"),
        QStringLiteral("null"),  QStringLiteral("ytdl"),
    };
    const qsizetype scheme = name.indexOf(QStringLiteral("://"));
    return scheme > 0 && refused.contains(name.left(scheme).toLower());
}

bool sameName(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The disc folder above a folder or file that belongs to it: "VIDEO_TS" or "BDMV" themselves, a
// file in one of them, or a Blu-ray playlist in "BDMV/PLAYLIST".
QString discRootOf(const QString& path, bool* bluray, int* playlist) {
    QFileInfo info(path);
    if (info.isFile()) {
        const QString file = info.fileName();
        const QString folder = info.dir().dirName();
        if (sameName(folder, "PLAYLIST") && file.endsWith(QLatin1String(".mpls"), Qt::CaseInsensitive)) {
            bool ok = false;
            const int number = info.completeBaseName().toInt(&ok);
            *playlist = ok ? number : -1;
            info = QFileInfo(info.dir().absolutePath());
        } else if (!sameName(file, "VIDEO_TS.IFO") && !sameName(file, "index.bdmv") &&
                   !sameName(file, "MovieObject.bdmv")) {
            return {};
        }
        info = QFileInfo(info.absolutePath());
    }
    if (!info.isDir())
        return {};
    if (sameName(info.fileName(), "VIDEO_TS") || sameName(info.fileName(), "BDMV")) {
        *bluray = sameName(info.fileName(), "BDMV");
        return info.absolutePath();
    }
    const QDir dir(info.absoluteFilePath());
    if (dir.exists(QStringLiteral("BDMV/index.bdmv")) || dir.exists(QStringLiteral("BDMV"))) {
        *bluray = true;
        return dir.absolutePath();
    }
    if (dir.exists(QStringLiteral("VIDEO_TS")) || dir.exists(QStringLiteral("VIDEO_TS.IFO")))
        return dir.absolutePath();
    return {};
}

}  // namespace

PlayerEngine::DiscLocation PlayerEngine::locateDisc(const QString& name, bool image) {
    DiscLocation where;
    bool bluray = false;
    const QString root = discRootOf(name, &bluray, &where.playlist);
    if (!root.isEmpty()) {
        where.kind = bluray ? DiscLocation::Bluray : DiscLocation::Dvd;
        where.device = root;
        if (!bluray)
            where.dvdTitles = DiscTitles::read(root);
        return where;
    }
    // A disc image: a DVD when libdvdread finds titles in it, else a Blu-ray when libbluray does.
    const QFileInfo info(name);
    if (!info.isFile() || !(image || name.endsWith(QLatin1String(".iso"), Qt::CaseInsensitive)))
        return where;
    where.device = info.absoluteFilePath();
    where.dvdTitles = DiscTitles::read(where.device);
    if (!where.dvdTitles.titles.isEmpty())
        where.kind = DiscLocation::Dvd;
    else if (!DiscTitles::readBluray(where.device).titles.isEmpty())
        where.kind = DiscLocation::Bluray;
    else if (image)
        where.kind = DiscLocation::Dvd;  // the caller says it is a DVD image: let mpv try it
    return where;
}

namespace {

// Kind of a radio stream as the player shows it.
QString streamKind(const QString& codec) {
    const QString c = codec.toLower();
    if (c.contains(QLatin1String("mp3")))
        return QStringLiteral("MP3");
    if (c.contains(QLatin1String("aac")))
        return QStringLiteral("AAC");
    if (c.contains(QLatin1String("vorbis")) || c.contains(QLatin1String("opus")))
        return QStringLiteral("OGG");
    if (c.contains(QLatin1String("flac")))
        return QStringLiteral("FLAC");
    return codec.toUpper();
}

QString metadataValue(const QVariantMap& metadata, const QString& key) {
    for (auto it = metadata.cbegin(); it != metadata.cend(); ++it) {
        if (it.key().compare(key, Qt::CaseInsensitive) == 0)
            return it.value().toString();
    }
    return {};
}

}  // namespace

namespace {

// The start-up warm-up and the first use of the engine exclude each other: whichever comes first
// wins, and a use during the warm-up waits for its end.
std::mutex warmUpMutex;
std::condition_variable warmUpDone;
bool warmUpRunning = false;
std::thread::id warmUpThread;
std::atomic<bool> engineInUse{false};

}  // namespace

PlayerEngine& PlayerEngine::instance() {
    static PlayerEngine* engine = new PlayerEngine;  // lives until the process ends or shutdown()
    if (!engineInUse.load(std::memory_order_acquire)) {
        std::unique_lock lock(warmUpMutex);
        if (!warmUpRunning || std::this_thread::get_id() != warmUpThread) {
            warmUpDone.wait(lock, [] { return !warmUpRunning; });
            engineInUse.store(true, std::memory_order_release);
        }
    }
    return *engine;
}

void PlayerEngine::warmUp(const QString& settingsPath, const std::function<void()>& started) {
    {
        std::lock_guard lock(warmUpMutex);
        if (engineInUse || warmUpRunning) {
            started();
            return;
        }
        warmUpRunning = true;
        warmUpThread = std::this_thread::get_id();
    }
    PlayerEngine& engine = instance();
    engine.setSettingsPath(settingsPath);
    // The OpenGL driver loads on a thread of its own while the core starts: it took longer than the
    // core (its compiler library alone is a tenth of a second to map), and loaded after it, it was
    // still loading when the first open asked for the video window. The window being built goes on
    // meanwhile; only its first video window waits for the driver.
    // Once both are there, the core's render context is made on the driver's thread too.
    std::thread driverLoad;
    std::promise<mpv_handle*> coreMade;
    if (engine.settings().forcedVideoOutput().isEmpty() && VideoSurface::nativeWindowsAvailable()) {
        VideoRenderLoop::reserveDriverLoad();
        driverLoad = std::thread([core = coreMade.get_future().share()] {
            VideoRenderLoop::loadDriver([core] { return core.get(); });
        });
    }
    const bool coreStarted = engine.core() != nullptr;
    coreMade.set_value(coreStarted ? engine.core_.handle() : nullptr);
    if (!coreStarted)
        RendererLog::write(QStringLiteral("The player core could not start at program start"));
    {
        std::lock_guard lock(warmUpMutex);
        warmUpRunning = false;
        warmUpThread = {};
    }
    warmUpDone.notify_all();
    started();
    if (driverLoad.joinable())
        driverLoad.join();
}

PlayerEngine::~PlayerEngine() {
    shutdown();
}

void PlayerEngine::setSettingsPath(const QString& path) {
    // Read now, so that a core started before the first settings reload starts with the file's outputs
    // (started with others, it would be started a second time at that reload).
    if (path != settingsPath_ && !core_.isCreated())
        settings_ = RendererSettings::load(path);
    settingsPath_ = path;
    RendererLog::setFolder(path.isEmpty() ? QString() : QFileInfo(path).absolutePath());
}

void PlayerEngine::reloadSettings() {
    const RendererSettings fresh = RendererSettings::load(settingsPath_);
    const bool outputsChanged = fresh.forcedAudioOutput() != settings_.forcedAudioOutput() ||
                                fresh.forcedVideoOutput() != settings_.forcedVideoOutput();
    settings_ = fresh;
    if (core_.isCreated() && outputsChanged && !loaded_) {
        // The audio output is fixed when the core starts: start it again with the new one.
        stopEventThread();
        if (surface_)
            surface_->releaseRenderContext();
        VideoRenderLoop::dropDriverContext();
        core_.destroy();
        forgetPicturesRead();
        forgetSeeks();
        std::lock_guard lock(outputMutex_);
        currentVo_.clear();
        libmpvOutput_ = false;
    }
    if (!core_.isCreated())
        return;
    // Sent without waiting: after a stop the core is busy taking the film down.
    for (const auto& [name, value] : settings_.mpvOptions())
        core_.setOptionSoon(name, value);
    applyDecoderSelection();
}

void PlayerEngine::applyDecoderSelection() {
    const QSet<QByteArray> disabled = settings_.disabledCodecs();
    // The core's list of every decoder is read only when a codec is switched off: it takes a few ms of the
    // core's start, which lies on a film's way to its first frame.
    if (decoders_.isEmpty() && !disabled.isEmpty()) {
        for (const QVariant& entry : core_.getNode("decoder-list").toList()) {
            const QVariantMap map = entry.toMap();
            decoders_.emplace_back(map.value(QStringLiteral("codec")).toString().toUtf8(),
                                   map.value(QStringLiteral("driver")).toString().toUtf8());
        }
    }
    const QByteArray selection = RendererSettings::decoderSelection(decoders_, disabled);
    core_.setOptionSoon("vd", selection);
    core_.setOptionSoon("ad", selection);
}

MpvCore* PlayerEngine::core() {
    if (!core_.isCreated() && !startCore())
        return nullptr;
    // A surface gets its video window from the first core it sees (at once when bound already), or,
    // while the OpenGL driver is still loading ahead, from the first open: the calls before it go on
    // meanwhile instead of waiting for the driver.
    if (surface_ && !VideoRenderLoop::driverLoading())
        surface_->createRenderContextSoon(core_.handle());
    return &core_;
}

int PlayerEngine::commandSoon(const QStringList& args) {
    return libmpvOutput_ ? core_.commandAsync(args, 0) : core_.command(args);
}

int PlayerEngine::commandReading(const QStringList& args, const QImage& picture) {
    uint64_t reply;
    {
        std::lock_guard lock(mutex_);
        reply = kPictureReplies + ++lastPictureReply_;
        picturesRead_[reply] = picture;
    }
    const int status = core_.commandAsync(args, reply);
    if (status < 0) {
        std::lock_guard lock(mutex_);
        picturesRead_.erase(reply);
    }
    return status;
}

bool PlayerEngine::startCore() {
    QList<MpvCore::Option> options = settings_.mpvOptions();
    const QByteArray ao = settings_.forcedAudioOutput();
    if (!ao.isEmpty())
        options.emplace_back("ao", ao);
    options.emplace_back("vo", "null");
    // The sound server and the desktop's mixer list the player by these: its name, and the stream as
    // what plays ("Artist - Title" where the tags say both).
    options.emplace_back("audio-client-name", "Qorvane");
    options.emplace_back("title", kStreamTitle);
    if (settings_.forcedVideoOutput() == "null")
        options.emplace_back("hwdec", "no");  // nothing is shown: decoding on the GPU would only cost
    options.emplace_back("pause", "yes");
    // A file kept open at its end for a key-frame jump (keepOpenForJump) goes on playing from where the
    // jump lands.
    options.emplace_back("keep-open-pause", "no");
    // Video is decoded on a thread of its own, which decodes ahead of the core: while a film plays the core
    // also times the sound and the picture, and decoded on the core's thread the seeks of a playing film
    // beside busy programs took about 20 ms longer (a paused seek, where the core has nothing else to do,
    // gained there, by less than such seeks move from run to run). mpv reads the choice only when it makes
    // a track's decoding: it holds for a whole film. Up to four frames ahead, and at most 16 MiB of them:
    // with one, the decoder waited for the core at every frame of a precise seek (each seek between far
    // key frames took a tenth longer), and the byte limit keeps a 2160p film to two frames.
    options.emplace_back("vd-queue-enable", "yes");
    options.emplace_back("vd-queue-max-samples", "4");
    options.emplace_back("vd-queue-max-bytes", "16MiB");
    {
        std::lock_guard lock(outputMutex_);
        currentVo_ = "null";
        libmpvOutput_ = false;
    }
    decoders_.clear();
    if (!core_.create(options))
        return false;
    applyDecoderSelection();
    mpv_hook_add(core_.handle(), kPreloadedHook, "on_preloaded", 0);
    core_.observe(kPausedForCache, "paused-for-cache", MPV_FORMAT_FLAG);
    core_.observe(kChapter, "chapter", MPV_FORMAT_INT64);
    core_.observe(kMetadata, "metadata", MPV_FORMAT_NODE);
    core_.observe(kBufferingState, "cache-buffering-state", MPV_FORMAT_INT64);
    core_.observe(kDisplayFps, "display-fps", MPV_FORMAT_DOUBLE);
    core_.observe(kHwdecCurrent, "hwdec-current", MPV_FORMAT_STRING);
    for (const auto& [name, format] : kMirrored)
        core_.mirror(name, format);
    // The streams the interface lists at each open's end and in its menus change under its own commands.
    core_.mirrorFollowingCommands("track-list", MPV_FORMAT_NODE);
    stopping_ = false;
    eventThread_ = std::thread([this] { eventLoop(); });
    return true;
}

void PlayerEngine::stopEventThread() {
    if (!eventThread_.joinable())
        return;
    stopping_ = true;
    {
        std::lock_guard lock(mutex_);  // a hook waiting for the render context stops waiting
    }
    changed_.notify_all();
    mpv_wakeup(core_.handle());
    eventThread_.join();
}

void PlayerEngine::shutdown() {
    queues_.setNotify(nullptr, nullptr);
    if (core_.isCreated())
        close();
    stopEventThread();
    if (surface_)
        surface_->releaseRenderContext();
    VideoRenderLoop::dropDriverContext();
    core_.destroy();
    forgetPicturesRead();
    forgetSeeks();
    queues_.clear();
}

// The core is gone: the seeks it had not answered never will be, and a new core numbers from the start.
void PlayerEngine::forgetSeeks() {
    std::lock_guard lock(mutex_);
    seekRedraws_.seeksOver();
    seeksSent_ = seeksAnswered_ = seekRunning_ = seekLanded_ = pendingSeek_ = 0;
    pendingSeekMs_ = refineTargetMs_ = -1;
    lastFrameAwaited_ = landingOwed_ = false;
    preciseSeeksAsked_ = false;
}

// The core is gone: what it still had to read goes with it.
void PlayerEngine::forgetPicturesRead() {
    std::lock_guard lock(mutex_);
    picturesRead_.clear();
}

void PlayerEngine::attachSurface(VideoSurface* surface) {
    {
        std::lock_guard lock(surfaceMutex_);
        surface_ = surface;
    }
    // With nothing open (a core started ahead, at program start), the video window is made at the
    // first open, so that the window being built does not wait for the OpenGL driver.
    if (core_.isCreated() && (loaded_ || loading_))
        surface->createRenderContext(core_.handle());
}

void PlayerEngine::detachSurface(VideoSurface* surface) {
    std::lock_guard lock(surfaceMutex_);
    if (surface_ == surface)
        surface_ = nullptr;
}

void PlayerEngine::tellNoFirstFrame() {
    std::lock_guard lock(surfaceMutex_);
    if (surface_)
        surface_->noFirstFrameComing();
}

bool PlayerEngine::hasVideo() {
    for (const Track& track : tracks(QStringLiteral("video"))) {
        if (track.selected && !track.albumart)
            return true;
    }
    return false;
}

bool PlayerEngine::hasCoverPicture() {
    bool picture = false;
    for (const Track& track : tracks(QStringLiteral("video"))) {
        if (track.selected && !track.albumart)
            return false;
        picture = picture || (track.selected && track.albumart);
    }
    return picture;
}

void PlayerEngine::showBuiltInCover(bool on) {
    if (!surface_)
        return;
    using Look = VideoSurface::Look;
    if (hasVideo())
        surface_->setLook(Look::Picture);
    else if (!on)
        surface_->setLook(Look::Blank);
    else
        surface_->setLook(hasCoverPicture() ? Look::Picture : Look::DrawnCover);
}

void PlayerEngine::renderContextSettled() {
    { std::lock_guard lock(mutex_); }
    changed_.notify_all();
}

// Made ahead, the core's render context is there before the video window: mpv can make its output.
bool PlayerEngine::renderContextPending() {
    if (VideoRenderLoop::renderContextAhead(core_.handle()))
        return false;
    std::lock_guard lock(surfaceMutex_);
    return surface_ && (VideoRenderLoop::driverLoading() || surface_->renderContextPending());
}

// A render context on its way counts as made: the file is loaded meanwhile, and its preloaded hook waits
// for the context (settleVideoOutput).
void PlayerEngine::chooseVideoOutput() {
    std::lock_guard lock(outputMutex_);
    QByteArray vo = settings_.forcedVideoOutput();
    const bool automatic = vo.isEmpty();
    if (automatic)
        vo = surface_ && (renderContextPending() || VideoRenderLoop::renderContextAhead(core_.handle()) ||
                          surface_->hasRenderContext())
                 ? QByteArrayLiteral("libmpv")
                 : QByteArrayLiteral("null");
    if (vo != currentVo_ && core_.setString("vo", QString::fromLatin1(vo)))
        currentVo_ = vo;
    libmpvOutput_ = currentVo_ == "libmpv";
    awaitingRenderContext_ = automatic && libmpvOutput_;
}

// mpv makes the video output right after this hook, and the surface's output fails without its render
// context: the hook holds the file there until the context is made. One that could not be made, or never
// came, leaves the file without a picture, as it did when the output was chosen after the context.
void PlayerEngine::settleVideoOutput(int32_t generation) {
    if (!awaitingRenderContext_.exchange(false))
        return;
    constexpr std::chrono::seconds kLongest{5};
    {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, kLongest,
                          [&] { return stopping_ || generation_ != generation || !renderContextPending(); });
    }
    if (!stopping_ && generation_ == generation)
        chooseVideoOutput();
}

void PlayerEngine::endGeneration() {
    {
        std::lock_guard lock(mutex_);
        ++generation_;
    }
    changed_.notify_all();
}

QString PlayerEngine::resolveOpenTarget(const QString& name, bool discImage) {
    disc_ = false;
    bluray_ = false;
    discDevice_.clear();
    fileOptions_.clear();
    if (name.contains(QStringLiteral("://")))
        return name;
    const DiscLocation where = locateDisc(name, discImage);
    if (where.kind == DiscLocation::None)
        return name;
    disc_ = true;
    discDevice_ = where.device;
    const int wanted = nextDiscTitle_;
    if (where.kind == DiscLocation::Bluray) {
        bluray_ = true;
        core_.setString("bluray-device", where.device);
        discTitles_ = DiscTitles::readBluray(where.device);
        const int named = discTitles_.indexOfPlaylist(where.playlist);
        discTitle_ = std::clamp(wanted >= 0  ? wanted
                                : named >= 0 ? named
                                             : discTitles_.mainTitle,
                                0, std::max(0, int(discTitles_.titles.size()) - 1));
        discAngle_ = 1;
        if (discTitles_.titles.isEmpty())
            return QStringLiteral("bd://");
        return QStringLiteral("bd://mpls/%1").arg(discTitles_.titles[discTitle_].playlist);
    }
    core_.setString("dvd-device", where.device);
    discTitles_ = where.dvdTitles;
    discTitle_ = std::clamp(std::max(0, wanted), 0, std::max(0, int(discTitles_.titles.size()) - 1));
    discAngle_ = nextDiscAngle_;
    core_.setString("dvd-angle", QString::number(discAngle_));
    // The title is read no further than its own length: read past its end, the disc's own program takes
    // playback to another title (a short title would already be left while the streams are probed).
    fileOptions_ << QStringLiteral("demuxer-lavf-analyzeduration=0.5");
    if (discTitle_ < discTitles_.titles.size() && discTitles_.titles[discTitle_].durationMs > 0)
        fileOptions_ << QStringLiteral("end=%1").arg(discTitles_.titles[discTitle_].durationMs / 1000.0, 0,
                                                     'f', 3);
    // mpv counts titles from 0.
    return QStringLiteral("dvd://%1").arg(discTitle_);
}

// The player searches a local film's own folder itself (sub-auto): that folder, however the list names it
// (".", its whole path, the chosen subtitle's folder), is left out, or each file there would be listed
// twice. Relative folders lie below or beside the film's folder; "~" is the home folder.
void PlayerEngine::setSubtitleOptions(const QString& target, const QString& subtitleFile,
                                      const QString& subtitleFolders) {
    // Several files are listed as folders are: '|' between them. Each is a stream in its place, a file
    // listed twice too: a film opened again has the streams it had, and the open's choice names a place.
    QStringList files;
    for (const QString& file : subtitleFile.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        if (QFileInfo(file).isFile())
            files << file;
    }
    const bool localFilm = !target.contains(QStringLiteral("://"));
    const QString filmFolder = localFilm ? QFileInfo(target).absolutePath() : QString();
    QStringList folders;
    for (const QString& listed : subtitleFolders.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        QString folder = listed.trimmed();
        if (localFilm && !folder.isEmpty()) {
            if (folder == QLatin1Char('~') || folder.startsWith(QStringLiteral("~/")))
                folder = QDir::homePath() + folder.mid(1);
            folder = QDir::cleanPath(QDir(filmFolder).filePath(folder));
            if (folder == filmFolder)
                continue;
        }
        if (!folder.isEmpty() && !folders.contains(folder))
            folders << folder;
    }
    core_.setNode("sub-files", files);
    core_.setNode("sub-file-paths", folders);
}

WZRResult PlayerEngine::open(const QString& name, const QString& subtitleFile, const QString& subtitleFolders,
                             bool discImage) {
    // This open's alone, whatever becomes of it.
    const int64_t startMs = nextStartMs_.exchange(-1);
    const int subtitle = nextSubtitle_.exchange(WZR_SUBS_OWN_CHOICE);
    const int subtitle2 = nextSubtitle2_.exchange(WZR_SUBS_OWN_CHOICE);
    // Told that its seeks are precise, the file's decoder is made for them from its start.
    if (nextSeeksPrecise_.exchange(false))
        preciseSeeksAsked_ = true;
    QString subtitleWanted, subtitle2Wanted;
    if (name.trimmed().isEmpty() || !core())
        return WZR_E_FAIL;
    if (isInternalScheme(name)) {
        RendererLog::write(QStringLiteral("Open refused, internal scheme: ") + name.left(16));
        return WZR_E_FAIL;
    }
    close();
    // Each media starts showing its own picture; the cover is asked for again after the open.
    if (surface_)
        surface_->setLook(VideoSurface::Look::Picture);
    const QString target = resolveOpenTarget(name, discImage);
    if (!target.contains(QStringLiteral("://"))) {
        if (!qv::LocalIsFile(target) || ::access(qv::FileNameBytes(target).constData(), R_OK) != 0) {
            RendererLog::write(QStringLiteral("Open refused, not a readable file: ") + target);
            return WZR_E_FAIL;
        }
    }
    network_ = isNetworkName(target);
    core_.setOption("demuxer-readahead-secs", settings_.readaheadSeconds(network_));
    openedName_ = name;
    discImage_ = discImage;
    if (surface_)
        surface_->createRenderContextSoon(core_.handle());
    chooseVideoOutput();
    if (surface_ && libmpvOutput_)
        surface_->holdRedrawsForFirstFrame(!network_);
    setSubtitleOptions(target, subtitleFile, subtitleFolders);
    if (!disc_) {  // a disc's subtitles are its title's
        subtitleWanted = subtitleChoice(subtitle);
        subtitle2Wanted = subtitleChoice(subtitle2);
    }
    BlackBars::reset(core_);
    core_.setFlag("pause", true);

    const int32_t generation = ++generation_;
    int64_t entryId = -1;
    {
        // Held across loadfile so the event thread maps the new entry to this generation.
        std::lock_guard lock(mutex_);
        entries_.clear();
        playingEntry_ = -1;
        startedEntry_ = -1;
        listed_ = false;
        pendingSeekMs_ = refineTargetMs_ = -1;
        keepOpenForJump(false);
        lastJumpMs_ = -1;
        lastMetadata_.clear();
        lastIcyTitle_.clear();
        lastStationInfo_.clear();
        containerFormat_.reset();
        forgetFileValues();
        int status = 0;
        QStringList command{QStringLiteral("loadfile"), target, QStringLiteral("replace")};
        QStringList options = fileOptions_;
        // A disc's place is its title's: a start there would be a place in another title.
        if (startMs > 0 && !disc_)
            options << QStringLiteral("start=%1").arg(startMs / 1000.0, 0, 'f', 3);
        // Chosen as the file loads, a stream is read from the start's place on with the lines that began
        // before it; chosen once the file is there and paused, its line shows only from the next line on.
        if (!subtitleWanted.isEmpty())
            options << QStringLiteral("sid=") + subtitleWanted;
        if (!subtitle2Wanted.isEmpty())
            options << QStringLiteral("secondary-sid=") + subtitle2Wanted;
        if (!options.isEmpty())
            command << options.join(QLatin1Char(','));
        const QVariantMap result = core_.commandResult(command, &status).toMap();
        if (status < 0)
            return WZR_E_FAIL;
        entryId = result.value(QStringLiteral("playlist_entry_id"), -1).toLongLong();
        entries_[entryId] =
            Entry{generation, Outcome::Pending, 0, false, target, subtitleWanted, subtitle2Wanted};
    }
    loading_ = true;
    const WZRResult result = waitForOpen(entryId, settings_.openTimeoutMs(network_));
    loading_ = false;
    loaded_ = result >= 0;
    live_ = loaded_ && isLiveStream();
    if (loaded_) {
        keepSubtitleChoice("sid", subtitleWanted);
        keepSubtitleChoice("secondary-sid", subtitle2Wanted);
    }
    if (!loaded_) {
        core_.command({QStringLiteral("stop")});
        endGeneration();
        RendererLog::write(QStringLiteral("Open failed: ") + name);
    }
    return result;
}

// The subtitles an open shows as its file loads: mpv's value of sid or secondary-sid, empty for the file's
// own choice. mpv numbers each kind of stream from 1, in the order the track list shows them (the file's
// own streams, then the subtitle files in the order the open was given them).
QString PlayerEngine::subtitleChoice(int choice) {
    if (choice >= 0)
        return QString::number(choice + 1);
    if (choice == WZR_SUBS_NONE)
        return QStringLiteral("no");
    return {};
}

// mpv forgets the tracks an open chose as its file loads when the file's tracks differ from those of the
// last track switch (in the file before, which had a subtitle file added, say): the choice is told again
// after that check and before the tracks are chosen. Chosen once the file is there and paused, a stream's
// line would show only once the film moves.
void PlayerEngine::chooseOpenSubtitles() {
    QString subtitle, subtitle2;
    {
        std::lock_guard lock(mutex_);
        const auto it = entries_.find(startedEntry_);
        if (it == entries_.end())
            return;
        subtitle = it->second.subtitle;
        subtitle2 = it->second.subtitle2;
    }
    if (!subtitle.isEmpty())
        core_.setString("sid", subtitle);
    if (!subtitle2.isEmpty())
        core_.setString("secondary-sid", subtitle2);
}

// The last resort, should the file's own choice still have been made over the open's: the choice is made
// again once the file is there.
void PlayerEngine::keepSubtitleChoice(const char* property, const QString& choice) {
    if (choice.isEmpty())
        return;
    const QString now = core_.getString(property).value_or(QString());
    if (now == choice || (now == QLatin1String("false") && choice == QLatin1String("no")))
        return;
    RendererLog::write(
        QStringLiteral("The open's %1 %2 was not taken (%3): set again").arg(property, choice, now));
    core_.setString(property, choice);
}

WZRResult PlayerEngine::playDiscTitle(int title, int chapter) {
    if (!loaded_ || !disc_ || title < 0 || title >= discTitles_.titles.size())
        return WZR_E_FAIL;
    const QString name = openedName_;
    const bool image = discImage_;
    nextDiscTitle_ = title;
    const WZRResult status = open(name, QString(), QString(), image);
    nextDiscTitle_ = -1;
    if (status >= 0 && chapter > 0)
        core_.setInt("chapter", chapter);
    return status;
}

// Angles are chosen on DVDs only (mpv plays a Blu-ray playlist in its first angle).
WZRResult PlayerEngine::playDiscAngle(int angle) {
    if (!loaded_ || !disc_ || bluray_ || discTitle_ >= discTitles_.titles.size() || angle < 1 ||
        angle > discTitles_.titles[discTitle_].angles)
        return WZR_E_FAIL;
    const QString name = openedName_;
    const bool image = discImage_;
    const int64_t position = positionMs();
    nextDiscTitle_ = discTitle_;
    nextDiscAngle_ = angle;
    const WZRResult status = open(name, QString(), QString(), image);
    nextDiscTitle_ = -1;
    nextDiscAngle_ = 1;
    if (status >= 0)
        seekTo(position, true);
    return status;
}

// The open is done once an entry of it loaded, or none is left to try: the address's own, or, when it
// named a list, the list's entries in turn.
WZRResult PlayerEngine::waitForOpen(int64_t entryId, int timeoutMs) {
    std::unique_lock lock(mutex_);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    const bool done = changed_.wait_until(lock, deadline, [&] {
        return entries_.count(entryId) && (anyEntry(Outcome::Loaded) || !anyEntry(Outcome::Pending));
    });
    if (!done) {
        RendererLog::write(QStringLiteral("Open timed out after %1 ms").arg(timeoutMs));
        return WZR_E_ABORT;
    }
    return anyEntry(Outcome::Loaded) ? WZR_S_OK : WZR_E_FAIL;
}

bool PlayerEngine::anyEntry(Outcome outcome) const {
    return std::any_of(entries_.cbegin(), entries_.cend(),
                       [outcome](const auto& entry) { return entry.second.outcome == outcome; });
}

QString PlayerEngine::listEntryTitle() {
    if (!listed_ || !loaded_)
        return {};
    const std::optional<int64_t> playing = core_.getInt("playlist-playing-pos");
    if (!playing || *playing < 0)
        return {};
    const QByteArray title = "playlist/" + QByteArray::number(qlonglong(*playing)) + "/title";
    return core_.getString(title.constData()).value_or(QString()).trimmed();
}

void PlayerEngine::abortOpen() {
    std::lock_guard lock(mutex_);
    for (auto& [id, entry] : entries_) {
        if (entry.outcome == Outcome::Pending)
            entry.outcome = Outcome::Failed;
    }
    changed_.notify_all();
}

std::optional<TVideoFormat> PlayerEngine::formatBeforeFirstFrame() {
    std::lock_guard lock(mutex_);
    return loaded_ ? containerFormat_ : std::nullopt;
}

void PlayerEngine::close() {
    endGeneration();
    {
        std::lock_guard lock(mutex_);
        containerFormat_.reset();
    }
    frameGate_.open();
    seekRedraws_.seeksOver();
    if (core_.isCreated() && (loaded_ || loading_)) {
        if (!recordingFile_.isEmpty())
            core_.setString("stream-record", QString());
        core_.command({QStringLiteral("stop")});
    }
    recordingFile_.clear();
    stopped_ = false;
    loaded_ = false;
    live_ = false;
    network_ = false;
    disc_ = false;
    bluray_ = false;
    discTitles_ = DiscTitles();
    discTitle_ = 0;
    discDevice_.clear();
    openedName_.clear();
    streamVolume.clear();
    streamBalance.clear();
}

const DiscTitles::Title* PlayerEngine::playingDiscTitle() const {
    if (!disc_ || discTitle_ < 0 || discTitle_ >= discTitles_.titles.size())
        return nullptr;
    return &discTitles_.titles[discTitle_];
}

QString PlayerEngine::localFile() const {
    if (!loaded_ || disc_ || openedName_.contains(QStringLiteral("://")))
        return {};
    return openedName_;
}

TPlayerState PlayerEngine::state() {
    if (loading_)
        return psLoading;
    if (stopped_ || !loaded_ || !core_.isCreated() || core_.latestFlag("idle-active").value_or(true))
        return psStopped;
    return core_.latestFlag("pause").value_or(false) ? psPaused : psPlaying;
}

int64_t PlayerEngine::positionMs() {
    if (!loaded_)
        return 0;
    {
        // Until the player has restarted after a seek, the position is where the seek goes.
        std::lock_guard lock(mutex_);
        if (seekPending())
            return pendingSeekMs_;
        pendingSeekMs_ = -1;
    }
    return int64_t(core_.latestDouble("time-pos").value_or(0.0) * 1000.0 + 0.5);
}

int64_t PlayerEngine::durationMs() {
    if (!loaded_)
        return 0;
    // A disc title's length comes from the disc: mpv's own may already be that of the title its
    // read-ahead went on to.
    if (const DiscTitles::Title* title = playingDiscTitle(); title && title->durationMs > 0)
        return title->durationMs;
    // mpv estimates a growing length for a live stream; it has none.
    if (live_)
        return 0;
    return int64_t(core_.latestDouble("duration").value_or(0.0) * 1000.0 + 0.5);
}

bool PlayerEngine::isLiveStream() const {
    return network_ && !core_.latestFlag("seekable").value_or(true) &&
           !core_.latestInt("file-size").has_value();
}

WZRResult PlayerEngine::seekTo(int64_t ms, bool keyFrame) {
    return jumpTo(ms, keyFrame, 0);
}

WZRResult PlayerEngine::jumpTo(int64_t ms, bool keyFrame, int direction) {
    if (!loaded_)
        return WZR_E_FAIL;
    const int64_t duration = durationMs();
    ms = std::max<int64_t>(0, duration > 0 ? std::min(ms, duration) : ms);
    // A jump asked for again (the double key-frame jump) is on its way, or has landed at or past its
    // target: asked again, it would go back to the target from the key frame past it.
    if (direction != 0 && (ms == positionMs() || (ms == lastJumpMs_ && (positionMs() - ms) * direction >= 0)))
        return WZR_S_OK;
    lastJumpMs_ = direction != 0 ? ms : -1;
    const bool checked = keyFrame && direction != 0;
    std::unique_lock sending(seekSending_);
    uint64_t number;
    QStringList seek;
    {
        std::lock_guard lock(mutex_);
        number = seeksSent_ + 1;
        // Where mpv takes a step from: the target of a seek on its way, else where it plays.
        const std::optional<double> playing = core_.latestDouble("time-pos");
        const std::optional<int64_t> from = seekPending() ? std::optional(pendingSeekMs_)
                                            : playing     ? std::optional(int64_t(*playing * 1000.0 + 0.5))
                                                          : std::nullopt;
        seek = seekCommand(ms, from, keyFrame, direction, duration);
        pendingSeekMs_ = ms;
        pendingSeek_ = number;
        refineTargetMs_ = checked ? ms : -1;
        refineDirection_ = direction;
        lastFrameAwaited_ = false;
    }
    if (checked)
        frameGate_.close();
    // The seek is queued, behind the commands before it: mpv's core may be busy for a while (a seek, a slow
    // frame), and the interface does not wait for it; the position reads as the target until playback
    // restarts there. Without a surface callers read the new position straight after: the jump waits
    // for its landing then.
    if (seek.last() == QLatin1String("relative+keyframes")) {
        std::lock_guard lock(mutex_);
        keepOpenForJump(true);
    }
    if (seek.last() == QLatin1String("absolute+exact"))
        decodeSeeksOnEveryCore();
    const int status = sendSeek(seek);
    sending.unlock();
    std::unique_lock lock(mutex_);
    if (status < 0) {
        seekFailed();
        return WZR_E_FAIL;
    }
    if (!libmpvOutput_) {
        changed_.wait_for(lock, std::chrono::milliseconds(1500),
                          [&] { return !seekPending() || pendingSeek_ != number; });
        if (pendingSeekMs_ < 0 && seekLanded_ < number)
            return WZR_E_FAIL;  // refused
    }
    return WZR_S_OK;
}

bool PlayerEngine::seekPending() const {
    return pendingSeekMs_ >= 0 && (seekLanded_ < pendingSeek_ || lastFrameAwaited_);
}

int PlayerEngine::sendSeek(const QStringList& command) {
    seekRedraws_.seekSent();  // before the core may land it
    const int status = core_.commandAsync(command, kSeekReply);
    if (status >= 0) {
        std::lock_guard lock(mutex_);
        ++seeksSent_;
    } else {
        seekRedraws_.seeksOver();
    }
    return status;
}

// How a seek to `ms` goes. A key-frame jump lands on the nearest key frame in its direction of travel, at
// or past its target, however far that is, in one seek (a jump forward asks mpv for a step from where it
// is, the only seek that takes the key frame after its target). Near the file's end, where no key frame
// may follow, it is one precise seek. The caller holds the lock.
QStringList PlayerEngine::seekCommand(int64_t ms, std::optional<int64_t> from, bool keyFrame, int direction,
                                      int64_t duration) const {
    const auto seconds = [](int64_t value) { return QString::number(value / 1000.0, 'f', 3); };
    const bool nearEnd = duration > 0 && duration - ms <= kNoKeyFrameAfterMs;
    if (keyFrame && direction > 0 && !nearEnd && from)
        return {QStringLiteral("seek"), seconds(ms - *from), QStringLiteral("relative+keyframes")};
    const bool exact = !keyFrame || (direction != 0 && nearEnd);
    return {QStringLiteral("seek"), seconds(ms),
            exact ? QStringLiteral("absolute+exact") : QStringLiteral("absolute+keyframes")};
}

// A seek mpv refused: the position is mpv's again, and the picture is shown as it is. The caller holds
// the lock.
void PlayerEngine::seekFailed() {
    pendingSeekMs_ = refineTargetMs_ = -1;
    keepOpenForJump(false);
    frameGate_.open();
    seekRedraws_.seeksOver();
}

void PlayerEngine::keepOpenForJump(bool keep) {
    lastFrameAwaited_ = false;
    if (keep == keptOpenForJump_ || !core_.isCreated())
        return;
    keptOpenForJump_ = keep;
    core_.commandAsync({QStringLiteral("set"), QStringLiteral("keep-open"),
                        keep ? QStringLiteral("yes") : QStringLiteral("no")},
                       0);
}

void PlayerEngine::forgetFileValues() {
    for (const char* name : kFileValues)
        core_.forget(name);
}

// mpv only queues the jump and works out the line's time when the jump begins: wait for that, briefly
// (no line to go to starts none), and hold the target as the position until playback restarts there.
WZRResult PlayerEngine::subtitleSeek(int step) {
    if (!loaded_)
        return WZR_E_FAIL;
    {
        // The line after the one shown where a seek on its way lands: mpv finds it only from a place it
        // has reached (the jump from a seek still queued found no line at all). The picture is drawn on
        // a thread of its own, so the landing never waits for this one.
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::milliseconds(2000), [&] { return !seekPending(); });
    }
    uint64_t number;
    {
        std::lock_guard sending(seekSending_);
        number = seeksSent_ + 1;
        if (sendSeek({QStringLiteral("sub-seek"), QString::number(step)}) < 0)
            return WZR_E_FAIL;
    }
    {
        // mpv answers a jump with no line to go to without starting a seek.
        std::unique_lock lock(mutex_);
        if (!changed_.wait_for(lock, std::chrono::milliseconds(500),
                               [&] { return seekRunning_ >= number; })) {
            seekRedraws_.seeksOver();
            return WZR_S_OK;
        }
    }
    // While a seek runs, mpv's position is its target.
    const std::optional<double> targetSec = core_.getDouble("time-pos");
    std::lock_guard lock(mutex_);
    if (targetSec && seekLanded_ < number) {
        pendingSeekMs_ = int64_t(*targetSec * 1000.0 + 0.5);
        pendingSeek_ = number;
        refineTargetMs_ = -1;
    }
    return WZR_S_OK;
}

QList<PlayerEngine::Track> PlayerEngine::tracks(const QString& type) {
    QList<Track> result;
    if (!loaded_)
        return result;
    const QVariantList list = core_.latestNode("track-list").toList();
    for (const QVariant& item : list) {
        const QVariantMap map = item.toMap();
        if (map.value(QStringLiteral("type")).toString() != type)
            continue;
        Track track;
        track.id = map.value(QStringLiteral("id")).toLongLong();
        track.type = type;
        track.title = map.value(QStringLiteral("title")).toString();
        track.lang = map.value(QStringLiteral("lang")).toString();
        track.codec = map.value(QStringLiteral("codec")).toString();
        track.externalFilename = map.value(QStringLiteral("external-filename")).toString();
        track.external = map.value(QStringLiteral("external")).toBool();
        track.selected = map.value(QStringLiteral("selected")).toBool();
        track.mainSelection = map.value(QStringLiteral("main-selection"), -1).toInt();
        track.albumart = map.value(QStringLiteral("albumart")).toBool();
        result.append(track);
    }
    return result;
}

// The track list says which tracks play: the second subtitle is the subtitle selected second.
int PlayerEngine::selectedIndex(const QString& type, const char* property) {
    const int wanted = std::strcmp(property, "secondary-sid") == 0 ? 1 : 0;
    const QList<Track> list = tracks(type);
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].selected && std::max(list[i].mainSelection, 0) == wanted)
            return i;
    }
    return -1;
}

// ---- Event thread ----

void PlayerEngine::eventLoop() {
    mpv_handle* handle = core_.handle();
    while (!stopping_) {
        const mpv_event* event = mpv_wait_event(handle, -1);
        if (event->event_id == MPV_EVENT_SHUTDOWN)
            break;
        if (event->event_id != MPV_EVENT_NONE)
            handleEvent(*event);
    }
}

void PlayerEngine::handleEvent(const mpv_event& event) {
    switch (event.event_id) {
        case MPV_EVENT_START_FILE: {
            forgetFileValues();
            const auto* start = static_cast<const mpv_event_start_file*>(event.data);
            std::lock_guard lock(mutex_);
            startedEntry_ = start->playlist_entry_id;
            const auto it = entries_.find(start->playlist_entry_id);
            if (it != entries_.end() && network_)
                queues_.pushRadio(WZR_RADIO_CONNECTING, 0, it->second.name, it->second.generation);
            break;
        }
        case MPV_EVENT_FILE_LOADED:
            handleFileLoaded();
            break;
        case MPV_EVENT_END_FILE:
            forgetFileValues();
            handleEndFile(*static_cast<const mpv_event_end_file*>(event.data));
            break;
        case MPV_EVENT_COMMAND_REPLY:
            core_.noteCommandReply(event.reply_userdata, event.error);
            if (event.reply_userdata == kSeekReply) {
                std::lock_guard lock(mutex_);
                // A refused seek leaves the position to mpv, unless a later seek is on its way.
                if (++seeksAnswered_ == pendingSeek_ && event.error < 0)
                    seekFailed();
                changed_.notify_all();
            } else if (event.reply_userdata > kPictureReplies) {
                std::lock_guard lock(mutex_);
                picturesRead_.erase(event.reply_userdata);
            }
            break;
        case MPV_EVENT_SEEK: {
            {
                std::lock_guard lock(mutex_);
                seekRunning_ = seeksAnswered_;
                changed_.notify_all();
            }
            // A jump that has begun ends with a restart or the file's end, however long it decodes.
            frameGate_.jumpBegan();
            break;
        }
        case MPV_EVENT_PLAYBACK_RESTART:
            handlePlaybackRestart();
            break;
        case MPV_EVENT_HOOK:
            handlePreloaded(*static_cast<const mpv_event_hook*>(event.data));
            break;
        case MPV_EVENT_SET_PROPERTY_REPLY:
            core_.noteCommandReply(event.reply_userdata, event.error);
            break;
        case MPV_EVENT_GET_PROPERTY_REPLY:
            if (event.reply_userdata > MpvCore::kRefreshReplies)
                core_.noteReply(event.reply_userdata, *static_cast<const mpv_event_property*>(event.data));
            break;
        case MPV_EVENT_PROPERTY_CHANGE:
            if (event.reply_userdata == MpvCore::kMirrorReply)
                core_.noteChange(*static_cast<const mpv_event_property*>(event.data));
            else
                handlePropertyChange(*static_cast<const mpv_event_property*>(event.data));
            break;
        default:
            break;
    }
}

// Playback restarted: the seek that ran last has landed. A key-frame jump lands on the key frame
// nearest its target in its direction of travel; one that lands short of its target (mpv stepped from a
// place other than the one asked), or that found no key frame after its target (the file's end), is
// finished by a precise seek, so it goes at least its step. Until then the position stays the target.
void PlayerEngine::handlePlaybackRestart() {
    constexpr int64_t kShortMs = 100;  // short of the target by more than about a frame
    // Read before the lock: mpv may wait for the interface thread, which may be waiting for the lock.
    const std::optional<double> landedSec = core_.getDouble("time-pos");
    // The mirror's position may still be one from before the seek: this one is newer.
    if (landedSec)
        core_.note("time-pos", *landedSec);
    const std::optional<double> durationSec = core_.latestDouble("duration");
    // The last frame lies this close to the end (a frame of a film at 2 frames a second).
    constexpr double kLastFrameSec = 0.5;
    int64_t refineTo = -1;
    bool landed = false;    // the last seek asked for is done
    bool atTheEnd = false;  // a key-frame jump forward found no key frame after its target
    bool checkedJumpLanded = false;
    std::optional<int32_t> seekOf;  // the generation of the open whose seek this restart lands
    // Taken before the lock, as every sender does: a precise seek that finishes the jump is numbered.
    std::unique_lock sending(seekSending_);
    {
        std::lock_guard lock(mutex_);
        containerFormat_.reset();  // the decoder's own values answer from now on
        landingOwed_ = landingOwed_ || seekRunning_ > seekLanded_;
        seekLanded_ = seekRunning_;
        landed = seekLanded_ >= pendingSeek_;
        // Kept open, a jump that found no key frame after its target shows the file's last frame.
        const bool onLastFrame =
            keptOpenForJump_ &&
            (lastFrameAwaited_ || (landedSec && durationSec && *landedSec >= *durationSec - kLastFrameSec));
        // Kept open, mpv goes on to the file's last frame: that landing, at the next restart, is checked.
        atTheEnd = !landedSec && keptOpenForJump_ && !lastFrameAwaited_;
        // A key-frame jump that landed short of its target, in its direction.
        const bool landedShort =
            landedSec &&
            (int64_t(*landedSec * 1000.0 + 0.5) - refineTargetMs_) * refineDirection_ < -kShortMs;
        if (refineTargetMs_ < 0 || !landed) {
            atTheEnd = false;
        } else if (atTheEnd) {
            lastFrameAwaited_ = true;
        } else {
            checkedJumpLanded = true;
            lastFrameAwaited_ = false;
            if (onLastFrame || landedShort) {
                refineTo = refineTargetMs_;
                pendingSeekMs_ = refineTo;
                pendingSeek_ = seeksSent_ + 1;
            }
            refineTargetMs_ = -1;
        }
        // The position now reads where the seek landed, unless a precise seek still finishes it.
        if (const auto it = entries_.find(playingEntry_);
            landingOwed_ && landed && !atTheEnd && refineTo < 0 && it != entries_.end()) {
            landingOwed_ = false;
            seekOf = it->second.generation;
        }
        changed_.notify_all();
    }
    if (seekOf)
        queues_.pushVideo(WZR_EC_SEEK_LANDED, 0, *seekOf);
    if (atTheEnd) {
        frameGate_.close();  // until the last frame's landing is checked
        return;
    }
    // Queued, after the commands before it: on the core's own thread, in order.
    const bool refined =
        refineTo >= 0 && sendSeek({QStringLiteral("seek"), QString::number(refineTo / 1000.0, 'f', 3),
                                   QStringLiteral("absolute+exact")}) >= 0;
    if (checkedJumpLanded) {
        // Let the file end again only behind the precise seek: at its end, mpv would end it first.
        std::lock_guard lock(mutex_);
        if (refineTo >= 0 && !refined)
            seekFailed();
        keepOpenForJump(false);
    }
    sending.unlock();
    if (refined)
        frameGate_.close();  // until the precise seek lands
    else if (landed || refineTo >= 0)
        frameGate_.open();
    if (landed && !refined)
        seekRedraws_.seeksOver();
}

// A precise seek decodes every frame from the key frame before its target, and its time is the decoder's:
// the threads chosen for the picture's size (few, to keep memory) take two to three times mpv's at 1080p
// where key frames lie seconds apart. mpv reads the thread count only when it makes the decoder, and makes
// it again when the choice of hardware decoding changes: the choice is spelt another way (a name that
// matches no hardware decoder decodes in software, without probing), which makes the decoder once; the
// next file's open puts the spelling back before its decoder is made. mpv then seeks back to where it is;
// the precise seek queued behind takes that seek's place. The changes are queued so that the core makes
// the decoder on its own thread.
void PlayerEngine::decodeSeeksOnEveryCore() {
    preciseSeeksAsked_ = true;
    const int threads = RendererSettings::seekingDecoderThreads(QThread::idealThreadCount());
    if (hardwareDecoding_ || decoderThreads_ >= threads)
        return;
    QString choice;
    {
        std::lock_guard lock(mutex_);
        choice = decoderChoice_;
    }
    if (choice.isEmpty())
        return;
    decoderThreads_ = threads;
    const QString set = QStringLiteral("set");
    core_.commandAsync({set, QStringLiteral("vd-lavc-threads"), QString::number(threads)}, 0);
    core_.commandAsync({set, QStringLiteral("hwdec"), respeltDecoderChoice(choice)}, 0);
}

QString PlayerEngine::respeltDecoderChoice(const QString& choice) {
    return choice + QLatin1Char(',');
}

// The file is open and its decoders not started yet: the video decoder gets the frame threads for the
// largest picture among the file's video tracks (the container's size; which one plays is chosen later),
// and the tracks are not chosen yet: the open's subtitles are told again.
void PlayerEngine::handlePreloaded(const mpv_event_hook& hook) {
    std::optional<int32_t> generation;
    {
        std::lock_guard lock(mutex_);
        if (const auto it = entries_.find(startedEntry_); it != entries_.end())
            generation = it->second.generation;
    }
    if (generation)
        settleVideoOutput(*generation);
    int width = 0, height = 0;
    for (const QVariant& item : core_.getNode("track-list").toList()) {
        const QVariantMap track = item.toMap();
        if (track.value(QStringLiteral("type")).toString() != QLatin1String("video") ||
            track.value(QStringLiteral("albumart")).toBool())
            continue;
        if (const std::optional<TVideoFormat> format = containerVideoFormat(track);
            format && qint64(format->width) * format->height > qint64(width) * height) {
            width = format->width;
            height = format->height;
        }
    }
    const int cores = QThread::idealThreadCount();
    int threads = RendererSettings::softwareDecoderThreads(cores, width, height);
    if (preciseSeeksAsked_)
        threads = std::max(threads, RendererSettings::seekingDecoderThreads(cores));
    core_.setOption("vd-lavc-threads", QByteArray::number(threads));
    decoderThreads_ = threads;
    {
        QString choice = core_.getString("hwdec").value_or(QString());
        std::lock_guard lock(mutex_);
        // The spelling a precise seek left is put back while no decoder is made yet.
        if (!decoderChoice_.isEmpty() && choice == respeltDecoderChoice(decoderChoice_) &&
            core_.setOption("hwdec", decoderChoice_.toUtf8()))
            choice = decoderChoice_;
        decoderChoice_ = choice;
    }
    // The chapters are known once the file is open, and the core answers at once while it waits here: the
    // interface finds them at the open's end without waiting for the core that starts the decoders.
    if (const QVariant chapters = core_.getNode("chapter-list"); chapters.isValid())
        core_.note("chapter-list", chapters);
    chooseOpenSubtitles();
    mpv_hook_continue(core_.handle(), hook.id);
}

void PlayerEngine::handleFileLoaded() {
    int64_t id = -1;
    {
        std::lock_guard lock(mutex_);
        id = startedEntry_;
    }
    const QVariant tracksRead = core_.getNode("track-list");
    if (tracksRead.isValid())
        core_.note("track-list", tracksRead);
    const QVariantList trackList = tracksRead.toList();
    const std::optional<QVariantMap> picture = playingPictureTrack(trackList);
    const std::optional<TVideoFormat> format = picture ? containerVideoFormat(*picture) : std::nullopt;
    int32_t generation = 0;
    {
        std::lock_guard lock(mutex_);
        const auto it = entries_.find(id);
        if (it == entries_.end())
            return;
        it->second.outcome = Outcome::Loaded;
        it->second.video = picture.has_value();
        containerFormat_ = format;
        generation = it->second.generation;
        playingEntry_ = id;
        changed_.notify_all();
    }
    if (!picture)
        tellNoFirstFrame();
    if (disc_) {
        // There are no disc menus: the disc starts in its first-play domain and goes straight to the title.
        queues_.pushVideo(WZR_EC_DVD_DOMAIN_CHANGE, WZR_DVD_DOMAIN_FIRSTPLAY, generation);
        queues_.pushVideo(WZR_EC_DVD_TITLE_CHANGE, discTitle_ + 1, generation);
        queues_.pushVideo(WZR_EC_DVD_DOMAIN_CHANGE, WZR_DVD_DOMAIN_TITLE, generation);
    }
    // A network stream of sound alone is a station and announces its sound kind; a film from the network
    // announces none, whatever its server sends.
    if (network_ && !picture) {
        const QString codec = core_.getString("audio-codec-name").value_or(QString());
        queues_.pushRadio(WZR_RADIO_STREAM_KIND, 0, streamKind(codec), generation);
        sendRadioStationEvents(generation);
    }
}

void PlayerEngine::handleEndFile(const mpv_event_end_file& end) {
    int32_t generation = 0;
    bool wasLoading = false;
    bool video = false;
    bool listGoesOn = false;  // an entry of the open's list is still to play: the core goes on with it
    bool listPlayed = false;  // an entry of the open played
    {
        std::lock_guard lock(mutex_);
        const auto it = entries_.find(end.playlist_entry_id);
        if (it == entries_.end())
            return;
        generation = it->second.generation;
        if (end.reason == MPV_END_FILE_REASON_REDIRECT) {
            entryListed(it->second, end);
            changed_.notify_all();
            return;
        }
        video = it->second.video;
        wasLoading = it->second.outcome == Outcome::Pending;
        it->second.outcome = wasLoading ? Outcome::Failed : it->second.outcome;
        it->second.error = end.error;
        listGoesOn = anyEntry(Outcome::Pending);
        listPlayed = anyEntry(Outcome::Loaded);
        refineTargetMs_ = -1;
        keepOpenForJump(false);
        changed_.notify_all();
    }
    frameGate_.open();
    seekRedraws_.seeksOver();
    if (wasLoading)
        tellNoFirstFrame();
    if (listGoesOn)
        return;
    // A list's entry that could not be opened after others played ends the list.
    const bool listEnds = wasLoading && listPlayed;
    // mpv ends a film whose sound output failed with that error, though the picture played to its end:
    // that is an ordinary end.
    const bool filmWithoutSound = video && end.error == MPV_ERROR_AO_INIT_FAILED;
    const int reason = filmWithoutSound ? MPV_END_FILE_REASON_EOF : end.reason;
    // A file that breaks after it loaded says why; the player moves on as after its end.
    if (reason == MPV_END_FILE_REASON_ERROR && !wasLoading) {
        const int32_t why = end.error == MPV_ERROR_AO_INIT_FAILED   ? WZR_ABORT_AUDIO_OUTPUT
                            : end.error == MPV_ERROR_VO_INIT_FAILED ? WZR_ABORT_VIDEO_OUTPUT
                                                                    : WZR_ABORT_READ;
        queues_.pushVideo(WZR_EC_ERRORABORT, why, generation);
    } else if ((reason == MPV_END_FILE_REASON_EOF && !wasLoading) || listEnds) {
        queues_.pushVideo(disc_ ? WZR_EC_DVD_DOMAIN_CHANGE : WZR_EC_COMPLETE, disc_ ? WZR_DVD_DOMAIN_STOP : 0,
                          generation);
        if (disc_)
            queues_.pushVideo(WZR_EC_COMPLETE, 0, generation);
    }
    if (network_ && end.reason == MPV_END_FILE_REASON_ERROR)
        queues_.pushRadio(WZR_RADIO_ERROR, -end.error, QString(), generation);
}

void PlayerEngine::entryListed(Entry& entry, const mpv_event_end_file& end) {
    entry.outcome = Outcome::Listed;
    listed_ = true;
    // Each of the list's files shows its own choice of subtitles.
    Entry listedEntry;
    listedEntry.generation = entry.generation;
    listedEntry.name = entry.name;
    for (int i = 0; i < end.playlist_insert_num_entries; ++i)
        entries_[end.playlist_insert_id + i] = listedEntry;
}

void PlayerEngine::handlePropertyChange(const mpv_event_property& property) {
    const int32_t generation = generation_.load();
    if (std::strcmp(property.name, "hwdec-current") == 0) {
        const char* hw = property.format == MPV_FORMAT_STRING && property.data
                             ? *static_cast<const char* const*>(property.data)
                             : nullptr;
        hardwareDecoding_ = hw && *hw && std::strcmp(hw, "no") != 0;
        return;
    }
    if (!loaded_ && !loading_)
        return;
    if (property.format == MPV_FORMAT_NONE || !property.data)
        return;
    const QString name = QString::fromUtf8(property.name);
    if (name == QLatin1String("paused-for-cache")) {
        queues_.pushVideo(WZR_EC_BUFFERING_DATA, *static_cast<int*>(property.data) ? 1 : 0, generation);
    } else if (name == QLatin1String("chapter")) {
        const int64_t chapter = *static_cast<int64_t*>(property.data);
        if (chapter >= 0 && loaded_)
            queues_.pushVideo(WZR_EC_DVD_CHAPTER_START, int32_t(chapter + 1), generation);
    } else if (name == QLatin1String("display-fps")) {
        if (loaded_)
            queues_.pushVideo(WZR_EC_DISPLAY_CHANGED, 0, generation);
    } else if (name == QLatin1String("cache-buffering-state")) {
        if (network_)
            queues_.pushRadio(WZR_RADIO_BUFFERING, int32_t(*static_cast<int64_t*>(property.data)), QString(),
                              generation);
    } else if (name == QLatin1String("metadata")) {
        const QVariantMap metadata = MpvCore::fromNode(*static_cast<mpv_node*>(property.data)).toMap();
        QString title;
        {
            std::lock_guard lock(mutex_);
            lastMetadata_ = metadata;
            title = metadataValue(metadata, QStringLiteral("icy-title"));
            if (title == lastIcyTitle_)
                title.clear();
            else
                lastIcyTitle_ = title;
        }
        // Titles may arrive while the open is still being confirmed: they belong to it already.
        if (network_) {
            if (!title.isEmpty())
                queues_.pushRadio(WZR_RADIO_TITLE, 0, title, generation);
            sendRadioStationEvents(generation);
        }
    }
}

void PlayerEngine::sendRadioStationEvents(int32_t generation) {
    QVariantMap metadata;
    {
        std::lock_guard lock(mutex_);
        metadata = lastMetadata_;
    }
    if (metadata.isEmpty())
        metadata = core_.getNode("metadata").toMap();
    const QString name = metadataValue(metadata, QStringLiteral("icy-name"));
    if (name.isEmpty())
        return;
    const QStringList info = {
        name,
        metadataValue(metadata, QStringLiteral("icy-description")),
        metadataValue(metadata, QStringLiteral("icy-genre")),
        metadataValue(metadata, QStringLiteral("icy-br")),
        metadataValue(metadata, QStringLiteral("icy-url")),
        metadataValue(metadata, QStringLiteral("icy-audio-info")),
        metadataValue(metadata, QStringLiteral("content-type")),
        metadataValue(metadata, QStringLiteral("server")),
        streamKind(core_.getString("audio-codec-name").value_or(QString())),
    };
    QStringList cleaned;
    for (const QString& field : info)
        cleaned << QString(field).replace(QLatin1Char('|'), QLatin1Char('/')).simplified();
    const QString joined = cleaned.join(QLatin1Char('|'));
    {
        std::lock_guard lock(mutex_);
        if (joined == lastStationInfo_)
            return;
        lastStationInfo_ = joined;
    }
    queues_.pushRadio(WZR_RADIO_STATION, 0, name, generation);
    queues_.pushRadio(WZR_RADIO_STATION_INFO, 0, joined, generation);
}
