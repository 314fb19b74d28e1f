// The video exports: picture geometry, rotation, adjustment, screenshots, thumbnail sheets,
// on-screen text, the seek preview and presentation options.
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "renderer/AudioFilters.h"
#include "renderer/BlackBars.h"
#include "renderer/DrawRect.h"
#include "renderer/ExportSupport.h"
#include "renderer/FrameGrabber.h"
#include "renderer/PictureFiles.h"
#include "renderer/VideoSurface.h"

using namespace ExportSupport;

namespace {

// Carries out the player's picture calls through mpv properties, filters and overlays, and writes
// pictures of the film to files. VideoState keeps the last setup, from which both draw-rectangle
// calls work, and the margin and timer of the on-screen message. A screenshot may take two steps:
// Lib_Video_TakeScreenshot stores a frame, and the next Lib_Video_SaveScreenshot uses it up if it
// still fits. Thumbnail sheets also take two: Lib_Video_PrepareThumbnails gathers what it needs
// from the open media into a job, and Lib_Video_MakeThumbnails consumes that job with a grabber of
// its own.
struct VideoState {
    // The plain picture: no forced aspect, zoom 1 and no shift. The draw rectangles are worked out
    // from it until the first Lib_Video_SetParams.
    TVideoSetup setup{parDefault, 0.0f, 1.0f, 1.0f, 0, 0};
    // Hides the on-screen message. The module owns it, so no pending call outlives the module's code.
    QTimer messageTimer;
    // Set once the timeout is connected. Connecting on every message would add one more handler
    // each time.
    bool messageTimerReady = false;
    int messageTop = 0;  // pixels kept free above messages at the top
};

VideoState& video() {
    static VideoState state;
    return state;
}

// The picture taken for the next screenshot, of the media open then.
struct TakenShot {
    QImage frame;
    bool withSubs = false;
    // The engine's generation when the frame was taken; a different one at saving time means that
    // other media has been opened since.
    int32_t generation = 0;
};

TakenShot& takenShot() {
    static TakenShot shot;
    return shot;
}

// The picture taken for this screenshot when it is of the same media and kind, else the one shown now.
QImage screenshotFrame(MpvCore& core, bool withSubs) {
    // Empties the store whether the picture fits or not, so a taken frame serves one screenshot at
    // most and cannot turn up in a later one.
    TakenShot taken = std::exchange(takenShot(), TakenShot{});
    if (!taken.frame.isNull() && taken.withSubs == withSubs && taken.generation == engine().generation())
        return taken.frame;
    return core.grabFrame(withSubs);
}

// Accepts null, so callers may pass loadedCore() straight in and use the pointer once this has
// returned true.
bool hasVideo(MpvCore* core) {
    return core && engine().hasVideo();
}

void applyVideoSetup(MpvCore& core, const TVideoSetup& s) {
    // A user aspect counts only when it is above zero: 16:9 is sent as "1.777778". "0" makes mpv
    // take the pixels as square, and "-1" leaves the aspect to the file, which is also where a
    // user aspect of 0 ends up.
    core.setSoon("video-aspect-override", s.pref_aspect_ratio == parUser && s.aspect_ratio > 0
                                              ? QString::number(s.aspect_ratio, 'f', 6)
                                          : s.pref_aspect_ratio == parPixel ? QStringLiteral("0")
                                                                            : QStringLiteral("-1"));
    // Without it mpv stretches the picture over the whole window, whatever the aspect.
    core.setSoon("keepaspect", s.pref_aspect_ratio != parNoAR);
    // At 1.0 mpv enlarges the picture until the window is filled and cuts off what sticks out.
    // Both scan modes send the same value, as the side that is cut follows from the shapes of
    // window and picture.
    core.setSoon("panscan",
                 s.pref_aspect_ratio == parScanWidth || s.pref_aspect_ratio == parScanHeight ? 1.0 : 0.0);
    // Zero, negative, infinite or not-a-number zooms become 1, so an unset field does not make the
    // picture vanish. Other values are held between 0.05 and 20.
    const auto zoom = [](float z) {
        return (z > 0 && std::isfinite(z)) ? std::clamp(double(z), 0.05, 20.0) : 1.0;
    };
    core.setSoon("video-scale-x", zoom(s.x_zoom));
    core.setSoon("video-scale-y", zoom(s.y_zoom));
    // The player counts the shift in thousandths: 250 becomes 0.25, and anything beyond 1000
    // either way is held at 1.0.
    core.setSoon("video-pan-x", std::clamp(s.x_pan, -1000, 1000) / 1000.0);
    core.setSoon("video-pan-y", std::clamp(s.y_pan, -1000, 1000) / 1000.0);
}

// Works from the stored setup and not from mpv's properties, so it answers without asking the
// core. The result is written even when it has no width, which is then reported as a failure.
WZRResult drawRect(TRect window, TRect* Value, int width, int height, double aspect) {
    if (!Value)
        return WZR_E_POINTER;
    *Value = culcDrawRect(window, width, height, aspect, video().setup);
    return (Value->right > Value->left) ? WZR_S_OK : WZR_E_FAIL;
}

// Alignment code of mpv's ASS renderer for a message position.
int assAlignment(TOSDMessagePos pos) {
    // ASS numbers the places like a numeric keypad: 1 to 3 along the bottom, 7 to 9 along the top.
    // Positions without a case of their own share 9, the top right.
    switch (pos) {
        case OSD_BOTTOMLEFT:
            return 1;
        case OSD_BOTTOMCENTER:
            return 2;
        case OSD_BOTTOMRIGHT:
            return 3;
        case OSD_TOPLEFT:
            return 7;
        case OSD_TOPCENTER:
            return 8;
        default:
            return 9;
    }
}

QString assColor(uint32_t colorRef) {
    // ASS has its colours in the same blue-green-red order as the value passed in, so no bytes are
    // swapped and just the top byte is masked off. Red, 0x000000FF, becomes "&H0000FF&".
    return QStringLiteral("&H%1&").arg(colorRef & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

// Only letters, digits, blanks and a few signs may reach the ASS header of a message.
QString safeFontName(const QString& name) {
    // Braces and backslashes would end the tag block or start a new tag, and a percent sign could
    // be taken for a placeholder while the header is being filled. "Arial}{\b1" comes out as
    // "Arialb1".
    QString safe;
    for (const QChar c : name) {
        if (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('_'))
            safe += c;
    }
    return safe.left(64);
}

// The format "none" removes the overlay with this id. Messages use id 1; the battery display has
// id 2 and is left alone.
void clearOverlay(int id) {
    engine().commandSoon(
        {QStringLiteral("osd-overlay"), QString::number(id), QStringLiteral("none"), QString()});
}

// The on-screen display's size in pixels as mpv last reported it; 0x0 before it knows it.
QSize osdSize(MpvCore& core) {
    return QSize(int(core.latestInt("osd-width").value_or(0)), int(core.latestInt("osd-height").value_or(0)));
}

// A message at the top kept below a margin: the overlay is laid out in the surface's own pixels and
// placed there; elsewhere, or without a margin, it keeps the usual 720-line layout (resX 0).
struct TopPlacement {
    // While resX is 0, Lib_Video_DisplayMessage leaves the layout size out of the command and mpv
    // uses its default layout.
    int resX = 0, resY = 0;
    double scale = 1.0;  // font size factor from the 720-line layout to the surface's pixels
    QString pos;         // the position tag, empty for the usual place
};

TopPlacement topPlacement(MpvCore& core, TOSDMessagePos pos) {
    TopPlacement top;
    const int margin = video().messageTop;
    // The margin matters for the three top positions alone; for the others the untouched defaults
    // are returned.
    if (margin <= 0 || (pos != OSD_TOPLEFT && pos != OSD_TOPCENTER && pos != OSD_TOPRIGHT))
        return top;
    const QSize osd = osdSize(core);
    const int w = osd.width(), h = osd.height();
    // Before mpv knows its display size there is nothing to measure the margin against, so the
    // message goes to the usual place.
    if (w <= 0 || h <= 0)
        return top;
    top.resX = w;
    top.resY = h;
    // For a display of 1920x1080 the factor is 1.5, so the side margin becomes 38 and the upper
    // one 33 pixels. With 40 pixels kept free, a message at the top right is placed at (1882,73).
    top.scale = h / 720.0;
    // The usual side and top margins of messages, in the 720-line layout.
    const int side = qRound(25 * top.scale), above = qRound(22 * top.scale);
    // The point is the corner or edge middle that the alignment tag names: left edge, centre or
    // right edge. This x therefore has to agree with assAlignment for the same position.
    const int x = pos == OSD_TOPLEFT ? side : pos == OSD_TOPCENTER ? w / 2 : w - side;
    top.pos = QStringLiteral("\\pos(%1,%2)").arg(x).arg(margin + above);
    return top;
}

// How many characters of a message fit on one line of the picture, for a font of fontSize in the
// message's layout (about 0.62 of the size per character, bold), or a large number while the picture's
// size is not known yet.
int messageLineChars(MpvCore& core, const TopPlacement& top, int fontSize) {
    const QSize osd = osdSize(core);
    const int w = osd.width(), h = osd.height();
    if (w <= 0 || h <= 0 || fontSize <= 0)
        return 100000;
    // In the usual layout the height is 720 and the width follows the display's shape: 1920x1080
    // gives 1280. Less 25 on each side, a font of 36 fits int(1230 / 22.32) = 55 characters.
    const double layoutWidth = top.resX > 0 ? top.resX : 720.0 * w / h;
    const double side = 25 * (top.resX > 0 ? top.scale : 1.0);
    // A narrow window or a huge font still gets 8 characters, so the count cannot fall to zero or
    // below.
    return std::max(8, int((layoutWidth - 2 * side) / (0.62 * fontSize)));
}

// The timer belongs to the thread that first called video(), and Qt wants it started and stopped
// there; that thread also needs a running event loop for the message to go away.
void hideMessageLater(int ms) {
    VideoState& state = video();
    if (!state.messageTimerReady) {
        state.messageTimerReady = true;
        state.messageTimer.setSingleShot(true);
        QObject::connect(&state.messageTimer, &QTimer::timeout, [] {
            // The core is looked up when the time is up and not captured earlier, because it may
            // have gone while the message was showing.
            if (PlayerEngine::instance().core())
                clearOverlay(1);
        });
    }
    // Starting a running timer begins its time anew, so a second message is not hidden by the
    // deadline of the first.
    state.messageTimer.start(ms);
}

QList<int64_t> spreadPositions(int64_t durationMs, int count) {
    QList<int64_t> positions;
    // Divides the film into count + 1 equal parts and takes the inner borders, which leaves out
    // the very start and end. For 60000 ms and 3 pictures these are 15000, 30000 and 45000. An
    // unknown length of 0 puts them all at 0.
    for (int i = 0; i < count; ++i)
        positions.append(durationMs * (i + 1) / (count + 1));
    return positions;
}

QString clockOf(double seconds) {
    // Rounds to the nearest millisecond where a plain cast would cut off: 12.3456 s counts as
    // 12346 ms.
    return formatClock(int64_t(std::llround(seconds * 1000.0)));
}

PictureFiles::SheetCaption sheetCaption(const TPreviewParams& p, const QString& file) {
    MpvCore* core = loadedCore();
    // Puts the caller's own label in front of each value, so the words on the sheet come from the
    // parameters and the values from the media.
    const auto line = [](const char16_t* caption, const QString& value) {
        return Utf16Text::read(caption) + QLatin1Char(' ') + value;
    };
    const QFileInfo info(file);
    PictureFiles::SheetCaption caption;
    caption.lines << line(p.file_name_text, info.fileName());
    caption.lines << line(p.file_size_text, QStringLiteral("%1 bytes").arg(info.size()));
    // With no loaded core the duration is given as zero, and the picture and sound lines below are
    // left out altogether.
    caption.lines << line(p.duration_text, clockOf(core ? core->getDouble("duration").value_or(0) : 0));
    if (core && hasVideo(core)) {
        caption.lines << line(p.video_text,
                              QStringLiteral("%1 %2x%3 %4 fps")
                                  .arg(core->getString("video-codec").value_or(QString()))
                                  .arg(core->getInt("width").value_or(0))
                                  .arg(core->getInt("height").value_or(0))
                                  .arg(core->getDouble("container-fps").value_or(0), 0, 'f', 3));
    }
    // Asks for audio tracks first, so a silent film gets no line made of an empty codec name and
    // zeros.
    if (core && !engine().tracks(QStringLiteral("audio")).isEmpty()) {
        caption.lines << line(p.audio_text, QStringLiteral("%1 %2 Hz %3 ch")
                                                .arg(core->getString("audio-codec-name").value_or(QString()))
                                                .arg(core->getInt("audio-params/samplerate").value_or(0))
                                                .arg(core->getInt("audio-params/channel-count").value_or(0)));
    }
    const QString advanced = Utf16Text::read(p.advanced);
    // The optional parts are left out when their text is empty, so no bare label is printed; the
    // footer depends on the version text in the same way.
    if (!advanced.isEmpty())
        caption.lines << line(p.advanced_text, advanced);
    const QString version = Utf16Text::read(p.version);
    if (!version.isEmpty())
        caption.footer = QStringLiteral("Qorvane %1 (build %2)").arg(version).arg(p.build);
    return caption;
}

// The decoded frame's size, before any filter.
std::pair<int, int> frameSize(MpvCore& core) {
    return {int(core.getInt("width").value_or(0)), int(core.getInt("height").value_or(0))};
}

}  // namespace

WZR_API WZRResult Lib_Video_UpdatePosition(void) {
    return WZR_S_OK;  // the surface follows its widget
}

WZR_API WZRResult Lib_Video_CulcDrawRect(TRect videoRect, TRect* Value) {
    return guarded("Lib_Video_CulcDrawRect", [&] {
        MpvCore* core = loadedCore();
        // The rectangle is cleared along with the failure, so a caller that ignores the result
        // does not draw with an old one. A null pointer is tolerated on this path and refused by
        // drawRect on the other.
        if (!core || !hasVideo(core)) {
            if (Value)
                *Value = TRect{0, 0, 0, 0};
            return WZR_E_FAIL;
        }
        // The size after decoding and the display aspect go in together, because with non-square
        // pixels width and height alone would give the wrong shape.
        const int width = int(core->getInt("video-params/w").value_or(0));
        const int height = int(core->getInt("video-params/h").value_or(0));
        return drawRect(videoRect, Value, width, height, core->getDouble("video-params/aspect").value_or(0));
    });
}

WZR_API WZRResult Lib_Video_GetParams(TVideoSetup* Value) {
    if (!Value)
        return WZR_E_POINTER;
    *Value = video().setup;
    return WZR_S_OK;
}

WZR_API WZRResult Lib_Video_SetParams(const TVideoSetup* Value) {
    if (!Value)
        return WZR_E_POINTER;
    return guarded("Lib_Video_SetParams", [&] {
        // Kept even without a core, and the call still succeeds: Lib_Video_GetParams and the draw
        // rectangles use the new setup from here on.
        video().setup = *Value;
        if (MpvCore* core = engine().core())
            applyVideoSetup(*core, *Value);
        return WZR_S_OK;
    });
}

WZR_API WZRResult Lib_Video_GetFormat(TVideoFormat* Value) {
    if (!Value)
        return WZR_E_POINTER;
    return guarded("Lib_Video_GetFormat", [&] {
        // Before the first frame the core is busy decoding it: the container's size answers at once.
        if (const std::optional<TVideoFormat> early = engine().formatBeforeFirstFrame()) {
            *Value = *early;
            return WZR_S_OK;
        }
        MpvCore* core = loadedCore();
        if (!hasVideo(core))
            return WZR_E_FAIL;
        // The decoder's parameters come first and the plain width stands in while they are
        // missing. If the aspect is missing too, it is worked out from the size: 1920x800 gives
        // 2.4.
        const int width = int(core->getInt("video-params/w").value_or(core->getInt("width").value_or(0)));
        const int height = int(core->getInt("video-params/h").value_or(core->getInt("height").value_or(0)));
        if (width <= 0 || height <= 0)
            return WZR_E_FAIL;
        *Value = TVideoFormat{width, height,
                              core->getDouble("video-params/aspect").value_or(double(width) / height)};
        return WZR_S_OK;
    });
}

WZR_API WZRResult Lib_Video_DisplayModeChanged(void) {
    return WZR_S_OK;
}

WZR_API WZRResult Lib_Video_SetAngle(int32_t X, int32_t Y, int32_t Z) {
    return guarded("Lib_Video_SetAngle", [&] {
        MpvCore* core = engine().core();
        if (!core)
            return WZR_E_FAIL;
        // Brings any angle into 0 to 359 and rounds it to the nearest quarter turn. -90 becomes
        // 270 and stays 270; 350 plus 45 gives 395, whose quarter count of 4 wraps to 0, so the
        // picture stays upright.
        const int rotation = ((((Z % 360) + 360) % 360 + 45) / 90 % 4) * 90;
        core->setSoon("video-rotate", rotation);
        // A half turn about the X or Y axis shows the picture mirrored, so exactly 180 (or -180)
        // switches the flip on. Any other angle about these axes counts as no flip.
        const bool vflip = ((X % 360) + 360) % 360 == 180;
        const bool hflip = ((Y % 360) + 360) % 360 == 180;
        // An empty filter text takes the filter out, so each call sets the complete state and a
        // flip from an earlier call does not linger.
        AudioFilters::setFilter(*core, "vf", QStringLiteral("vflip"),
                                vflip ? QStringLiteral("vflip") : QString());
        AudioFilters::setFilter(*core, "vf", QStringLiteral("hflip"),
                                hflip ? QStringLiteral("hflip") : QString());
        return WZR_S_OK;
    });
}

WZR_API WZRResult Lib_Video_SaveScreenshot(const char16_t* FileName, TImageFormat Format, bool32 TimeStamp,
                                           const char16_t* TimeStampText, int32_t Quality, bool32 WithSubs) {
    return guarded("Lib_Video_SaveScreenshot", [&] {
        MpvCore* core = loadedCore();
        if (!hasVideo(core))
            return WZR_E_FAIL;
        // May be the frame stored by Lib_Video_TakeScreenshot, in which case the file shows the
        // moment of that call and not the moment of saving.
        QImage frame = screenshotFrame(*core, WithSubs != 0);
        if (TimeStamp)
            PictureFiles::stamp(frame, Utf16Text::read(TimeStampText));
        return PictureFiles::save(frame, Utf16Text::read(FileName), Format, Quality) ? WZR_S_OK : WZR_E_FAIL;
    });
}

WZR_API WZRResult Lib_Video_TakeScreenshot(bool32 WithSubs, int64_t* FrameTime) {
    return guarded("Lib_Video_TakeScreenshot", [&] {
        MpvCore* core = loadedCore();
        if (!FrameTime || !hasVideo(core))
            return WZR_E_FAIL;
        // Starts below zero so that a grab which reports no time can be told from one at the very
        // start of the film, where the time is 0.
        double seconds = -1;
        // The members are filled in the order written, so the generation is read after the frame
        // has been grabbed.
        TakenShot shot{core->grabShownFrame(WithSubs != 0, &seconds), WithSubs != 0, engine().generation()};
        if (shot.frame.isNull() || seconds < 0)
            return WZR_E_FAIL;
        *FrameTime = int64_t(std::llround(seconds * 1000.0));
        // Stored last: a failed attempt returns earlier and leaves a previously taken frame in
        // place.
        takenShot() = std::move(shot);
        return WZR_S_OK;
    });
}

WZR_API WZRResult Lib_Video_SaveScreenshotsPack(const char16_t* FileName, TImageFormat Format, int32_t Count,
                                                bool32 TimeStamp, const char16_t* TimeStampText,
                                                int32_t Quality, bool32 WithSubs) {
    return guarded("Lib_Video_SaveScreenshotsPack", [&] {
        const QString base = Utf16Text::read(FileName);
        const QString file = engine().localFile();
        // Works on local files alone, since the grabber is given the file name to read the
        // pictures from.
        if (base.isEmpty() || file.isEmpty() || !hasVideo(loadedCore()))
            return WZR_E_FAIL;
        // Success is judged by this limited number: a request for 500 makes 100 pictures and
        // succeeds when all 100 are written.
        const int count = std::clamp(Count, 1, 100);
        const QList<int64_t> positions = spreadPositions(engine().durationMs(), count);
        const QList<QImage> frames = FrameGrabber::instance().grab(file, positions, WithSubs != 0, false);
        // Creates the target folder with any missing parents, as saving into a folder that is not
        // there would fail for every picture.
        QDir().mkpath(QFileInfo(base).absolutePath());
        int written = 0;
        for (int i = 0; i < frames.size(); ++i) {
            QImage frame = frames[i];
            if (TimeStamp)
                PictureFiles::stamp(frame, Utf16Text::read(TimeStampText));
            // Numbers start at 1 and are padded to three digits, enough for the limit of 100, so
            // that the files sort in film order: base_001, base_002 and so on.
            const QString name = QStringLiteral("%1_%2.%3")
                                     .arg(base)
                                     .arg(i + 1, 3, 10, QLatin1Char('0'))
                                     .arg(PictureFiles::extensionFor(Format));
            written += PictureFiles::save(frame, name, Format, Quality) ? 1 : 0;
        }
        return written == count ? WZR_S_OK : WZR_E_FAIL;
    });
}

namespace {

// A thumbnail sheet between what is read of the open media (on the interface thread) and its making.
struct ThumbnailJob {
    // Making the sheet works from these fields and does not ask the engine, so the open media may
    // change between the two steps.
    QString file, target;
    QList<int64_t> positions;
    PictureFiles::SheetCaption caption;
    int width = 0, rows = 1, cols = 1;
    TImageFormat format = ifPNG;
    int32_t quality = 0;
};

}  // namespace

WZR_API WZRResult Lib_Video_PrepareThumbnails(const TPreviewParams* Value, void** Job) {
    // On success the caller owns the job and must hand it to Lib_Video_MakeThumbnails once, which
    // frees it. On every failure past this check *Job is null and there is nothing to free.
    if (!Value || !Job)
        return WZR_E_POINTER;
    *Job = nullptr;
    return guarded("Lib_Video_PrepareThumbnails", [&] {
        if (!hasVideo(loadedCore()))
            return WZR_E_NOTIMPL;
        // Held by the smart pointer until all fields are filled, so an early return frees it; the
        // caller's pointer is set at the very end.
        auto job = std::make_unique<ThumbnailJob>();
        // A network film is read again by the grabber's own connection.
        job->file = engine().isNetwork() && !engine().isDisc() ? engine().openedName() : engine().localFile();
        job->target = Utf16Text::read(Value->file_name);
        if (job->file.isEmpty() || job->target.isEmpty())
            return WZR_E_FAIL;
        // At most 30 by 30, which limits one sheet to 900 pictures. The positions are counted from
        // the limited numbers, so there is one for each cell.
        job->rows = std::clamp(Value->rows, 1, 30);
        job->cols = std::clamp(Value->cols, 1, 30);
        job->positions = spreadPositions(engine().durationMs(), job->rows * job->cols);
        job->caption = sheetCaption(*Value, job->file);
        job->width = Value->width;
        job->format = Value->format;
        job->quality = Value->quality;
        *Job = job.release();
        return WZR_S_OK;
    });
}

WZR_API WZRResult Lib_Video_MakeThumbnails(void* Job, WZRThumbnailsProgress Progress, void* Context) {
    if (!Job)
        return WZR_E_POINTER;
    // Takes ownership before any work starts, so the job is freed however the call ends, also when
    // it is stopped or fails. The same pointer must not be passed a second time.
    const std::unique_ptr<ThumbnailJob> job(static_cast<ThumbnailJob*>(Job));
    return guarded("Lib_Video_MakeThumbnails", [&] {
        // Exact seeks: each picture is the one at the time printed on it, not the key frame before.
        FrameGrabber grabber;
        const int total = int(job->positions.size());
        bool stopped = false;
        const QList<QImage> frames = grabber.grab(job->file, job->positions, false, false, [&](int done) {
            // A callback that returns zero ends the grabbing. The answer is also kept outside,
            // because a stopped grab has to be told from a failed one. Without a callback nothing
            // can stop it.
            stopped = Progress && !Progress(Context, done, total);
            return !stopped;
        });
        // Checked before the pictures are looked at: a stop by the caller is no error, and no file
        // is written.
        if (stopped)
            return WZR_S_FALSE;
        if (frames.isEmpty())
            return WZR_E_FAIL;  // the grabber could not open the media
        // The list may hold null images for positions that could not be decoded, so its length
        // says nothing about how many pictures there are.
        const auto decoded =
            std::count_if(frames.begin(), frames.end(), [](const QImage& f) { return !f.isNull(); });
        // Missing pictures are put down to the stream when it cannot be sought in. If it can, the
        // sheet is still made from what was decoded, even if that is 9 pictures of 16.
        if (decoded < job->positions.size() && !grabber.seekable())
            return WZR_E_ABORT;
        if (decoded == 0)
            return WZR_E_FAIL;
        const QImage sheet = PictureFiles::composeSheet(frames, job->positions, job->caption, job->width,
                                                        job->rows, job->cols);
        return PictureFiles::save(sheet, job->target, job->format, job->quality) ? WZR_S_OK : WZR_E_FAIL;
    });
}

// WZR_E_NOTIMPL when the media has no picture, WZR_E_ABORT when it is a stream that cannot be sought in
// (a server that refuses byte ranges), WZR_E_FAIL when no frame could be decoded or the file written.
WZR_API WZRResult Lib_Video_SaveThumbnails(const TPreviewParams* Value) {
    void* job = nullptr;
    // Both steps run here on the calling thread, without progress and without a way to stop. A
    // null Value is refused by the first step, and a failed first step leaves no job to free.
    const WZRResult prepared = Lib_Video_PrepareThumbnails(Value, &job);
    return prepared < 0 ? prepared : Lib_Video_MakeThumbnails(job, nullptr, nullptr);
}

WZR_API WZRResult Lib_Video_ColorControl(int32_t dBrightness, int32_t dContrast, int32_t dHue,
                                         int32_t dSaturation) {
    return guarded("Lib_Video_ColorControl", [&] {
        MpvCore* core = engine().core();
        if (!core)
            return WZR_E_FAIL;
        // The player's scales have different midpoints. Brightness and hue rest at 0, contrast at
        // 100 and saturation at 150, and each of these gives mpv's neutral 0.
        core->setSoon("brightness", std::clamp(dBrightness, -100, 100));
        core->setSoon("contrast", std::clamp(dContrast - 100, -100, 100));
        core->setSoon("hue", std::clamp(dHue, -100, 100));
        // Maps 0 to 300 onto -100 to 100: 225 gives 75 * 2 / 3 = 50. Multiplying before dividing
        // keeps the whole-number division from losing the fraction.
        core->setSoon("saturation", std::clamp((dSaturation - 150) * 2 / 3, -100, 100));
        return WZR_S_OK;
    });
}

WZR_API WZRResult Lib_Video_DisplayMessage(TOSDMessagePos Pos, const char16_t* Message, int32_t Duration,
                                           int32_t FontSize, const char16_t* FontName, uint32_t TextColor,
                                           uint32_t OutlineColor, bool32 Bold, uint32_t BackColor) {
    Q_UNUSED(BackColor);
    return guarded("Lib_Video_DisplayMessage", [&] {
        MpvCore* core = engine().core();
        if (!core)
            return WZR_E_FAIL;
        const QString text = Utf16Text::read(Message);
        // An empty message is the way to take the current one down at once; its timer is stopped
        // too, as there is nothing left to hide.
        if (Pos == OSD_NOMESSAGE || text.trimmed().isEmpty()) {
            video().messageTimer.stop();
            clearOverlay(1);
            return WZR_S_OK;
        }
        const TopPlacement top = topPlacement(*core, Pos);
        // Sizes are doubled for the 720-line layout and then scaled to pixels if the message is
        // placed below a margin: size 18 gives 36, or 54 on a display 1080 high.
        const int fontSize = qRound(std::clamp(FontSize, 6, 200) * 2 * top.scale);
        // The place tag has the highest number because it is filled in last; it is empty for the
        // usual place. The message is appended afterwards, so a percent sign in it is not taken
        // for a placeholder.
        const QString header = QStringLiteral("{\\an%1%7\\fn%2\\fs%3\\c%4\\3c%5\\b%6}")
                                   .arg(assAlignment(Pos))
                                   .arg(safeFontName(Utf16Text::read(FontName)))
                                   .arg(fontSize)
                                   .arg(assColor(TextColor), assColor(OutlineColor))
                                   .arg(Bold ? 1 : 0)
                                   .arg(top.pos);
        // Long words are broken before escaping, so that the line length is counted on the
        // message's own characters and not on added escape signs.
        QStringList args{QStringLiteral("osd-overlay"), QStringLiteral("1"), QStringLiteral("ass-events"),
                         header + escapeAss(breakLongWords(text, messageLineChars(*core, top, fontSize)))};
        if (top.resX > 0)
            args << QString::number(top.resX) << QString::number(top.resY);
        const int status = engine().commandSoon(args);
        // Between a tenth of a second and ten minutes, so even a duration of 0 shows the message
        // briefly and none stays up for good.
        hideMessageLater(std::clamp(Duration, 100, 600000));
        return status >= 0 ? WZR_S_OK : WZR_E_FAIL;
    });
}

WZR_API WZRResult Lib_Video_SetMessageTopMargin(int32_t Pixels) {
    // Applies from the next message on; one already showing is not moved. Negative values count as
    // no margin.
    video().messageTop = std::max(Pixels, 0);
    return WZR_S_OK;
}

WZR_API WZRResult Lib_Video_UpdateMessage(void) {
    // Nothing to do: mpv keeps drawing the overlay it was given until it is replaced or removed.
    return WZR_S_OK;
}

WZR_API WZRResult Lib_Video_StreamConnected(bool32* Value) {
    if (!Value)
        return WZR_E_POINTER;
    // The answer is whether there is a picture, so a playing audio stream gives false while the
    // call itself succeeds.
    return guarded("Lib_Video_StreamConnected", [&] {
        *Value = toBool32(hasVideo(loadedCore()));
        return WZR_S_OK;
    });
}

WZR_API WZRResult Lib_Video_UpdateRendererParams(const TVideoRendererParams* Value) {
    if (!Value)
        return WZR_E_POINTER;
    return guarded("Lib_Video_UpdateRendererParams", [&] {
        MpvCore* core = engine().core();
        if (!core)
            return WZR_E_FAIL;
        if (Value->AccurVSync || Value->EnableFrameTimeCorrection)
            core->setSoon("video-sync", QStringLiteral("display-resample"));
        core->setSoon("video-output-levels",
                      Value->Use16235OutputRange ? QStringLiteral("limited") : QStringLiteral("auto"));
        core->setSoon("opengl-early-flush",
                      Value->FlushGPUAfterPresent ? QStringLiteral("yes") : QStringLiteral("auto"));
        // These wishes are passed to no mpv option; they are reported, and the call still succeeds
        // with the others applied.
        if (Value->DisableDesktopComposition || Value->FlushGPUWait || Value->FlushGPUBeforeVSync)
            unsupported("Lib_Video_UpdateRendererParams(composition, GPU waits)", WZR_S_OK);
        return WZR_S_OK;
    });
}

WZR_API WZRResult Lib_Video_UpdateActiveShaders(const char16_t* Shaders, bool32 Enabled) {
    return guarded("Lib_Video_UpdateActiveShaders", [&] {
        MpvCore* core = engine().core();
        if (!core)
            return WZR_E_FAIL;
        // Starts empty and replaces mpv's whole list at the end, so switching shaders off, or
        // naming none that can be used, removes those set before.
        QStringList shaders;
        if (Enabled) {
            const QStringList names = Utf16Text::read(Shaders).split(
                QRegularExpression(QStringLiteral("[|;\\n]")), Qt::SkipEmptyParts);
            for (const QString& name : names) {
                const QFileInfo info(name.trimmed());
                const QString suffix = info.suffix().toLower();
                // An unusable entry is reported and skipped while the rest still apply: of
                // "a.glsl|b.hlsl" the first is loaded, provided the file exists. The suffix is
                // compared in lower case.
                if (info.isFile() && (suffix == QLatin1String("glsl") || suffix == QLatin1String("hook")))
                    shaders << info.absoluteFilePath();
                else
                    unsupported("Lib_Video_UpdateActiveShaders(non-GLSL)", WZR_S_OK);
            }
        }
        return core->setSoon("glsl-shaders", shaders) ? WZR_S_OK : WZR_E_FAIL;
    });
}

WZR_API WZRResult Lib_Video_ShowBuiltInCover(bool32 Value) {
    return guarded("Lib_Video_ShowBuiltInCover", [&] {
        engine().showBuiltInCover(Value != 0);
        return WZR_S_OK;
    });
}

WZR_API WZRResult Lib_Video_HasCover(bool32* Value) {
    if (!Value)
        return WZR_E_POINTER;
    return guarded("Lib_Video_HasCover", [&] {
        *Value = toBool32(loadedCore() && engine().hasCoverPicture());
        return WZR_S_OK;
    });
}

WZR_API WZRResult Lib_Video_DetectBlackBars(TRect* Picture) {
    if (!Picture)
        return WZR_E_POINTER;
    return guarded("Lib_Video_DetectBlackBars", [&] {
        MpvCore* core = loadedCore();
        if (!hasVideo(core))
            return WZR_E_FAIL;
        const auto [width, height] = frameSize(*core);
        // Called on every request ahead of the question, since the answer comes from what is being
        // watched.
        BlackBars::watch(*core);
        const std::optional<TRect> found = BlackBars::picture(*core, width, height);
        // No answer is not an error: the result is WZR_S_FALSE and the caller's rectangle stays as
        // it was.
        if (!found)
            return WZR_S_FALSE;
        *Picture = *found;
        return WZR_S_OK;
    });
}

WZR_API WZRResult Lib_Video_SetPictureCrop(TRect Picture) {
    return guarded("Lib_Video_SetPictureCrop", [&] {
        MpvCore* core = loadedCore();
        if (!hasVideo(core))
            return WZR_E_FAIL;
        const auto [width, height] = frameSize(*core);
        // The rectangle is measured against the frame size before filters, the same size
        // Lib_Video_DetectBlackBars works with, so its result can be passed in here as it is.
        BlackBars::crop(*core, BlackBars::cropSpec(Picture, width, height));
        return WZR_S_OK;
    });
}

WZR_API WZRResult Lib_Video_PreviewUpdatePosition(void) {
    FrameGrabber::instance().updatePreviewGeometry();
    return WZR_S_OK;
}

WZR_API WZRResult Lib_Video_PreviewUpdateMessage(void) {
    return WZR_S_OK;
}

WZR_API WZRResult Lib_Video_PreviewFormHide(void) {
    FrameGrabber::instance().hidePreview();
    return WZR_S_OK;
}

WZR_API WZRResult Lib_Video_PreviewCulcDrawRect(TRect videoRect, TRect* Value) {
    return guarded("Lib_Video_PreviewCulcDrawRect", [&] {
        const QImage frame = FrameGrabber::instance().lastPreview();
        // The preview follows the zoom, shift and aspect mode of the main picture, since drawRect
        // uses the one stored setup. An aspect of 0 is passed because an image carries nothing but
        // its size.
        return drawRect(videoRect, Value, frame.width(), frame.height(), 0.0);
    });
}

// Extra export: the video surface, a child of the player's video panel.
WZR_API WZRResult Lib_Video_CreateSurface(void* Parent, bool32 Preview, void** Widget) {
    if (!Widget)
        return WZR_E_POINTER;
    return guarded("Lib_Video_CreateSurface", [&] {
        *Widget = nullptr;
        // The pointer must have been a QWidget* when it was turned into void*. The surface is
        // handed back through the same type, because the address of a derived class may differ
        // from that of its base.
        auto* parent = static_cast<QWidget*>(Parent);
        // For the preview no new widget is made: the player's own panel is given to the grabber
        // and returned.
        if (Preview) {
            FrameGrabber::instance().setPreviewPanel(parent);
            *Widget = parent;
            return parent ? WZR_S_OK : WZR_E_INVALIDARG;
        }
        // Reported as success with a null widget, so that playing goes on with sound alone; the
        // caller has to check the widget before using it.
        if (!VideoSurface::nativeWindowsAvailable()) {
            RendererLog::writeOnce(
                "Lib_Video_CreateSurface.NoGL",
                QStringLiteral("No native windows on this platform: playing without video"));
            return WZR_S_OK;
        }
        auto* surface = new VideoSurface(parent);
        engine().attachSurface(surface);
        *Widget = static_cast<QWidget*>(surface);
        return WZR_S_OK;
    });
}

// Pairs each export above with its function type; a new export needs its own line here.
WZR_SIGNATURE(Lib_Video_UpdatePosition, TVideo_UpdatePosition);
WZR_SIGNATURE(Lib_Video_CulcDrawRect, TVideo_CulcDrawRect);
WZR_SIGNATURE(Lib_Video_GetParams, TVideo_GetParams);
WZR_SIGNATURE(Lib_Video_SetParams, TVideo_SetParams);
WZR_SIGNATURE(Lib_Video_GetFormat, TVideo_GetFormat);
WZR_SIGNATURE(Lib_Video_DisplayModeChanged, TVideo_DisplayModeChanged);
WZR_SIGNATURE(Lib_Video_SetAngle, TVideo_SetAngle);
WZR_SIGNATURE(Lib_Video_SaveScreenshot, TVideo_SaveScreenshot);
WZR_SIGNATURE(Lib_Video_SaveScreenshotsPack, TVideo_SaveScreenshotsPack);
WZR_SIGNATURE(Lib_Video_SaveThumbnails, TVideo_SaveThumbnails);
WZR_SIGNATURE(Lib_Video_PrepareThumbnails, TVideo_PrepareThumbnails);
WZR_SIGNATURE(Lib_Video_MakeThumbnails, TVideo_MakeThumbnails);
WZR_SIGNATURE(Lib_Video_ColorControl, TVideo_ColorControl);
WZR_SIGNATURE(Lib_Video_DisplayMessage, TVideo_DisplayMessage);
WZR_SIGNATURE(Lib_Video_UpdateMessage, TVideo_UpdateMessage);
WZR_SIGNATURE(Lib_Video_StreamConnected, TVideo_StreamConnected);
WZR_SIGNATURE(Lib_Video_UpdateRendererParams, TVIdeo_UpdateRendererParams);
WZR_SIGNATURE(Lib_Video_UpdateActiveShaders, TVideo_UpdateActiveShaders);
WZR_SIGNATURE(Lib_Video_ShowBuiltInCover, TVideo_ShowBuiltInCover);
WZR_SIGNATURE(Lib_Video_PreviewUpdatePosition, TVideo_PreviewUpdatePosition);
WZR_SIGNATURE(Lib_Video_PreviewUpdateMessage, TVideo_PreviewUpdateMessage);
WZR_SIGNATURE(Lib_Video_PreviewFormHide, TVideo_PreviewFormHide);
WZR_SIGNATURE(Lib_Video_PreviewCulcDrawRect, TVideo_PreviewCulcDrawRect);
WZR_SIGNATURE(Lib_Video_CreateSurface, TVideo_CreateSurface);
WZR_SIGNATURE(Lib_Video_SetMessageTopMargin, TVideo_SetMessageTopMargin);
WZR_SIGNATURE(Lib_Video_HasCover, TVideo_HasCover);
WZR_SIGNATURE(Lib_Video_DetectBlackBars, TVideo_DetectBlackBars);
WZR_SIGNATURE(Lib_Video_SetPictureCrop, TVideo_SetPictureCrop);
WZR_SIGNATURE(Lib_Video_TakeScreenshot, TVideo_TakeScreenshot);
