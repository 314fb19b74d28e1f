#pragma once

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "renderer/MpvCore.h"

// A second, hidden mpv core that decodes single frames of the playing file: the seek-bar preview,
// screenshot packs and thumbnail sheets. It never outputs sound and never touches the main player.
// The shared one (instance()) belongs to the interface thread; a thumbnail sheet made on a worker has
// one of its own.
class FrameGrabber {
public:
    FrameGrabber() = default;
    FrameGrabber(const FrameGrabber&) = delete;
    FrameGrabber& operator=(const FrameGrabber&) = delete;

    struct PreviewStyle {
        bool showTime = true;
        int fontSize = 10;
        uint32_t textColor = 0xFFFFFF;  // 0x00BBGGRR
        bool bold = false;
        uint32_t borderColor = 0;
        uint32_t backColor = 0;
        bool useBackColor = false;
        bool useBorderColor = false;
    };

    static FrameGrabber& instance();

    // Frames at the given positions (ms); a null image where no frame could be decoded. frameDone hears
    // the number of frames grabbed after each; when it answers false the grab ends there (fewer frames).
    QList<QImage> grab(const QString& file, const QList<int64_t>& positionsMs, bool withSubtitles,
                       bool keyFrames, const std::function<bool(int)>& frameDone = {});
    // Whether the file last loaded can be sought in anywhere; a network stream whose server refuses
    // byte ranges can only be sought in within what the grabber has read of it.
    bool seekable();
    // Shows the frame at `positionMs` in the preview panel; false when there is no picture to show.
    bool preview(const QString& file, int64_t positionMs, const PreviewStyle& style, bool keyFrame);
    void setPreviewPanel(QWidget* panel);
    void updatePreviewGeometry();
    void hidePreview();
    QImage lastPreview() const { return lastPreview_; }
    // Drops the hidden core (before the module goes away, or when the preview is switched off).
    void reset();

private:
    bool load(const QString& file, bool withSubtitles);
    bool waitFor(mpv_event_id wanted, int timeoutMs);
    // Waits until a seek to `seconds` can land: at once where the media can be sought anywhere; in a
    // stream read only from its start, once the cache holds it. False when it never will.
    bool waitUntilCached(double seconds);
    QImage frameAt(int64_t positionMs, bool withSubtitles, bool keyFrame);

    MpvCore core_;
    QString loadedFile_;
    bool subtitlesOn_ = false;
    QPointer<QWidget> panel_;
    QPointer<QWidget> view_;
    QImage lastPreview_;
};

// Text of a position as h:mm:ss (or m:ss under an hour).
QString formatClock(int64_t ms);
