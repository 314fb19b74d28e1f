/*
 * Turns positions in a media file into still images, using a paused mpv core without video or
 * audio output. grab() loads the file and takes each position through frameAt(), which waits for
 * the data, seeks, waits for mpv's events and fetches the picture. preview() does this for one
 * position and paints the result in a child of the preview panel. The loaded file stays open
 * between calls, so further grabs from it skip the load. Events passed over by a wait are dropped,
 * so the order of the waits matters.
 */
#include "renderer/FrameGrabber.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <limits>

#include "renderer/RendererLog.h"

namespace {

// The lowest byte is red and the third is blue: 0x0000FF gives pure red.
QColor fromColorRef(uint32_t bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// The child widget of the preview panel that shows the frame and its time.
class PreviewView : public QWidget {
public:
    explicit PreviewView(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // Hides QWidget::show() rather than overriding it, so it is reached only through a PreviewView
    // pointer; hence the cast in preview().
    void show(const QImage& frame, const QString& time, const FrameGrabber::PreviewStyle& style) {
        frame_ = frame;
        time_ = time;
        style_ = style;
        QWidget::show();
        // A view that is already visible is not repainted by show(), so the new frame needs its
        // own request.
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Black shows as bars wherever the fitted frame leaves the widget uncovered.
        painter.fillRect(rect(), Qt::black);
        if (!frame_.isNull())
            painter.drawImage(fitted(frame_.size()), frame_);
        if (!style_.showTime || time_.isEmpty())
            return;
        QFont font = painter.font();
        font.setPointSize(std::clamp(style_.fontSize, 6, 72));
        font.setBold(style_.bold);
        painter.setFont(font);
        // The padding, 4 pixels at the sides and 2 above and below, is taken off again where the
        // text is placed in the box.
        const QRect box = painter.fontMetrics().boundingRect(time_).adjusted(-4, -2, 4, 2);
        const QRect place(rect().center().x() - box.width() / 2, rect().bottom() - box.height() - 2,
                          box.width(), box.height());
        if (style_.useBackColor)
            painter.fillRect(place, fromColorRef(style_.backColor));
        QPainterPath path;
        path.addText(place.left() + 4, place.bottom() - 2 - painter.fontMetrics().descent(), font, time_);
        painter.setRenderHint(QPainter::Antialiasing);
        // The border goes first: the fill then covers the inner half of the stroke and the letters
        // keep their full shape.
        if (style_.useBorderColor)
            painter.strokePath(path, QPen(fromColorRef(style_.borderColor), 2));
        painter.fillPath(path, fromColorRef(style_.textColor));
    }

private:
    // Largest centred rectangle with the frame's proportions: a 1600x800 frame in a 400x300 widget
    // becomes 400x200, 50 pixels from the top.
    QRect fitted(const QSize& size) const {
        const QSize scaled = size.scaled(this->size(), Qt::KeepAspectRatio);
        return QRect(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
    }

    QImage frame_;
    QString time_;
    FrameGrabber::PreviewStyle style_;
};

// Whether a seek to `seconds` can land in what mpv's cache holds ("demuxer-cache-state"): inside a
// sought range, or before a range that starts the file, or after one that ends it.
bool CacheHolds(const QVariantMap& state, double seconds) {
    const QVariantList ranges = state.value(QStringLiteral("seekable-ranges")).toList();
    const bool fromStart = state.value(QStringLiteral("bof-cached")).toBool();
    const bool toEnd = state.value(QStringLiteral("eof-cached")).toBool();
    double first = std::numeric_limits<double>::max();
    double last = std::numeric_limits<double>::lowest();
    // The outermost bounds are collected first, so the ranges may come in any order.
    for (const QVariant& item : ranges) {
        const QVariantMap range = item.toMap();
        first = std::min(first, range.value(QStringLiteral("start")).toDouble());
        last = std::max(last, range.value(QStringLiteral("end")).toDouble());
    }
    // With ranges 10-20 and 40-50, 30 lies in the gap and fails. 5 passes only if the start of the
    // file is cached, 60 only if its end is. No ranges means false.
    for (const QVariant& item : ranges) {
        const QVariantMap range = item.toMap();
        const double start = range.value(QStringLiteral("start")).toDouble();
        const double end = range.value(QStringLiteral("end")).toDouble();
        if ((seconds >= start || (fromStart && start == first)) && (seconds <= end || (toEnd && end == last)))
            return true;
    }
    return false;
}

}  // namespace

// Rounds down to whole seconds and shows hours only when there are any: 3725999 gives 1:02:05,
// 65000 gives 1:05, and a negative time gives 0:00.
QString formatClock(int64_t ms) {
    const int64_t seconds = std::max<int64_t>(0, ms) / 1000;
    const int64_t h = seconds / 3600;
    const int64_t m = (seconds / 60) % 60;
    const int64_t s = seconds % 60;
    if (h > 0)
        return QStringLiteral("%1:%2:%3")
            .arg(h)
            .arg(m, 2, 10, QLatin1Char('0'))
            .arg(s, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
}

FrameGrabber& FrameGrabber::instance() {
    static FrameGrabber grabber;
    return grabber;
}

// The file is forgotten along with the core that held it; the next load() creates both anew.
void FrameGrabber::reset() {
    core_.destroy();
    loadedFile_.clear();
}

bool FrameGrabber::waitFor(mpv_event_id wanted, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        const mpv_event* event = mpv_wait_event(core_.handle(), (timeoutMs - timer.elapsed()) / 1000.0);
        if (event->event_id == wanted)
            return true;
        if (event->event_id == MPV_EVENT_END_FILE && wanted == MPV_EVENT_FILE_LOADED) {
            const auto* end = static_cast<const mpv_event_end_file*>(event->data);
            // Replacing a loaded file also ends that file, but not with an error, so only an error
            // means the new one failed.
            if (end->reason == MPV_END_FILE_REASON_ERROR)
                return false;
        }
        if (event->event_id == MPV_EVENT_SHUTDOWN)
            return false;
    }
    return false;
}

bool FrameGrabber::load(const QString& file, bool withSubtitles) {
    // Only local paths can be checked on disk; anything with a scheme is left to mpv.
    const bool network = file.contains(QLatin1String("://"));
    if (file.isEmpty() || (!network && !QFileInfo(file).isFile()))
        return false;
    if (!core_.isCreated()) {
        const QList<MpvCore::Option> options = {
            {"vo", "null"},          {"ao", "null"},     {"aid", "no"},           {"pause", "yes"},
            {"hwdec", "no"},         {"hr-seek", "yes"}, {"audio-display", "no"}, {"sub-auto", "no"},
            {"keep-open", "always"},  // a seek near the end shows the last frame instead of closing the file
        };
        if (!core_.create(options))
            return false;
        loadedFile_.clear();
    }
    // A change of subtitles alone also reloads, since the track is chosen when the file opens.
    if (file == loadedFile_ && withSubtitles == subtitlesOn_)
        return true;
    core_.setString("sid", withSubtitles ? QStringLiteral("auto") : QStringLiteral("no"));
    // Cleared before the attempt, so a failed load cannot match loadedFile_ and the next call
    // tries again.
    loadedFile_.clear();
    if (core_.command({QStringLiteral("loadfile"), file, QStringLiteral("replace")}) < 0)
        return false;
    if (!waitFor(MPV_EVENT_FILE_LOADED, 10000)) {
        RendererLog::write(QStringLiteral("Frame grabber could not open ") + file);
        // After a timeout mpv may still be opening the file; this ends the attempt.
        core_.command({QStringLiteral("stop")});
        return false;
    }
    loadedFile_ = file;
    subtitlesOn_ = withSubtitles;
    return true;
}

// Returns at once for a seekable file. Otherwise it polls the cache until the position can be
// reached or reading stalls.
bool FrameGrabber::waitUntilCached(double seconds) {
    if (core_.getFlag("seekable").value_or(false))
        return true;
    // Gives up when the reading stopped (the end, or a full cache) or made no progress for a while.
    constexpr qint64 kPatienceMs = 10000;
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    // Equals the default for a missing "cache-end", so a missing value does not count as progress.
    double readUpTo = -1;
    while (true) {
        const QVariantMap state = core_.getNode("demuxer-cache-state").toMap();
        if (CacheHolds(state, seconds))
            return true;
        if (state.value(QStringLiteral("eof")).toBool() && state.value(QStringLiteral("idle")).toBool())
            return false;
        const double end = state.value(QStringLiteral("cache-end"), -1.0).toDouble();
        // Each advance restarts the clock: the limit is on a stall, not on the whole wait, and a
        // slow stream may take longer than ten seconds.
        if (end > readUpTo) {
            readUpTo = end;
            sinceProgress.restart();
        }
        if (sinceProgress.elapsed() > kPatienceMs)
            return false;
        // Doubles as the pause between polls, at most 50 ms, and takes events off the queue
        // meanwhile.
        if (mpv_wait_event(core_.handle(), 0.05)->event_id == MPV_EVENT_SHUTDOWN)
            return false;
    }
}

QImage FrameGrabber::frameAt(int64_t positionMs, bool withSubtitles, bool keyFrame) {
    // Negative positions become the start; 1234 ms becomes 1.234 s, which the three decimals sent
    // to mpv keep in full.
    const double seconds = std::max<int64_t>(0, positionMs) / 1000.0;
    // In a stream that is only read from its start, a seek beyond what is read fails without a word
    // and leaves the picture where it was.
    if (!waitUntilCached(seconds)) {
        RendererLog::write(QStringLiteral("Frame grabber: %1 s was never read").arg(seconds, 0, 'f', 3));
        return {};
    }
    // A key-frame seek is quicker but may land away from the position; an exact one decodes up to
    // it.
    if (core_.command({QStringLiteral("seek"), QString::number(seconds, 'f', 3),
                       keyFrame ? QStringLiteral("absolute+keyframes") : QStringLiteral("absolute+exact")}) <
        0)
        return {};
    // The restart of the load or of the seek before may still be queued: taken for this seek's, it would
    // give the picture of the position before. This seek's restart is the one after its start.
    if (!waitFor(MPV_EVENT_SEEK, 5000))
        return {};
    waitFor(MPV_EVENT_PLAYBACK_RESTART, 5000);
    return core_.grabFrame(withSubtitles);
}

bool FrameGrabber::seekable() {
    return !loadedFile_.isEmpty() && core_.getFlag("seekable").value_or(false);
}

// Images come in the order of the positions. One that fails leaves a null image in its place,
// while a failed load gives an empty list. frameDone gets the number of images so far, starting at
// 1, and returning false stops the grab but keeps them.
QList<QImage> FrameGrabber::grab(const QString& file, const QList<int64_t>& positionsMs, bool withSubtitles,
                                 bool keyFrames, const std::function<bool(int)>& frameDone) {
    QList<QImage> frames;
    if (!load(file, withSubtitles))
        return frames;
    for (const int64_t position : positionsMs) {
        frames.append(frameAt(position, withSubtitles, keyFrames));
        if (frameDone && !frameDone(int(frames.size())))
            break;
    }
    return frames;
}

void FrameGrabber::setPreviewPanel(QWidget* panel) {
    if (panel_ == panel)
        return;
    // The view is a child of the old panel; preview() creates another in the new one when next
    // needed.
    delete view_.data();
    panel_ = panel;
}

// A child widget does not follow its parent's size by itself, so this has to be called when the
// panel is resized.
void FrameGrabber::updatePreviewGeometry() {
    if (view_ && panel_)
        view_->setGeometry(panel_->rect());
}

void FrameGrabber::hidePreview() {
    if (view_)
        view_->hide();
}

bool FrameGrabber::preview(const QString& file, int64_t positionMs, const PreviewStyle& style,
                           bool keyFrame) {
    const QList<QImage> frames = grab(file, {positionMs}, false, keyFrame);
    // Set on failure too, so a null lastPreview_ replaces the frame of an earlier preview.
    lastPreview_ = frames.isEmpty() ? QImage() : frames.first();
    if (lastPreview_.isNull())
        return false;
    // Without a panel nothing is drawn, yet the frame stays in lastPreview_ and the call succeeds.
    if (panel_) {
        if (!view_)
            view_ = new PreviewView(panel_);
        view_->setGeometry(panel_->rect());
        static_cast<PreviewView*>(view_.data())->show(lastPreview_, formatClock(positionMs), style);
    }
    return true;
}
