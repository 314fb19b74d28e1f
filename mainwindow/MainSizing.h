// The main window's sizes. It owns the skin's least size and the limits the window keeps with the panels
// it shows, the border drag (its edge, and whether the next resize is the user's), the video's aspect kept
// while a film plays, the picture's zoom step, how often the window was placed for an opened file, and the
// part of the frame shown once the black bars were cut off. It sizes the window to the picture, to an
// audio file's own size and to the film without its bars, and places it as on open. It asks the window's
// widgets, the layout and the renderer's picture through TSizingWindow.
#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <memory>

#include "core/CoreHost.h"
#include "mainwindow/WindowGeometry.h"
#include "renderer/WZRTypes.h"

class QWidget;

namespace qv {

// What the sizes need of the main window that no role of the core offers.
class TSizingWindow {
public:
    virtual ~TSizingWindow() = default;
    // The main window itself: its place, size, limits and states.
    virtual QWidget& Widget() = 0;
    // The monitors of the desktop.
    virtual QList<TMonitor> Monitors() const = 0;
    // The caption bar, the control panel, the video panel and the playlist panel's bottom strip; null before
    // the window is built.
    virtual QWidget* CaptionBar() const = 0;
    virtual QWidget* ControlPanel() const = 0;
    virtual QWidget* VideoPanel() const = 0;
    virtual QWidget* PlayListBottom() const = 0;
    virtual bool PlayListVisible() const = 0;
    virtual int PlayListWidth() const = 0;
    // The loaded file has a picture; the count of loaded media, which a later step checks it still holds.
    virtual bool HasVideo() const = 0;
    virtual int MediaGeneration() const = 0;
    // The look: a skin's reload is pending after a switch; the playlist's width in the audio look.
    virtual bool LookReloadPending() const = 0;
    virtual int AudioListWidth() const = 0;

    // The layout's: full screen, whether the window is placed for an opened file, the audio look's
    // playlist filling the window, the playlist's stored width, its share kept for a window the user
    // resized, full screen left for the user's size, and staying on top applied again.
    virtual bool FullScreen() const = 0;
    virtual bool PlacingForOpen() const = 0;
    virtual bool PlayListFillsWindow() const = 0;
    virtual void SetStoredPlayListWidth(int width) = 0;
    virtual void FollowPlayListShare() = 0;
    virtual void LeaveFullScreen() = 0;
    virtual void ApplyStayOnTop() = 0;

    // The renderer's picture: whether there is a player, the picture's format as the player reads it and as
    // the renderer reports it (empty when unknown), the black bars looked for in the frame (empty while no
    // frame was seen), the part of the frame to show, and the zoom (per cent) and pan (per mille of the
    // zoomed picture) applied.
    virtual bool HasPlayer() const = 0;
    virtual TVideoFormat VideoImageInfo() const = 0;
    virtual QSize RendererImageSize() const = 0;
    virtual QRect DetectBlackBars() = 0;
    virtual void SetPictureCrop(const QRect& picture) = 0;
    virtual void SetRendererZoom(int percent, const QPoint& panPerMille) = 0;

    virtual QString Lang(const QString& key) const = 0;
    virtual void Command(int code) = 0;
    // Where the window shows the video (the window without its caption and control panel).
    virtual void SetVideoRect(const QRect& rect) = 0;
    // The tool windows raised after the window was sized to the video.
    virtual void BringToolWindowsToFront() = 0;
};

class TMainSizing {
public:
    // The roles of the others it uses.
    struct TRoles {
        TSettingsRole& Settings;
        TWindowRole& Window;
        TListViewRole& ListView;
        TPlaybackRole& Playback;
    };
    TMainSizing(TSizingWindow& window, TRoles roles);
    ~TMainSizing();

    // ---- Size limits and border drags
    // The skin's least size; the limits follow at once.
    void SetSkinMinimum(int width, int height);
    // The least and the largest size the window may take with the panels now shown; the window manager
    // holds a border drag to these, and every resize keeps them too.
    void ApplySizeLimits();
    // The limits follow the panels of these widgets as they show and hide, and the monitor the window is
    // on; they are applied now.
    void WatchPanels(const QList<QWidget*>& widgets);
    // One step of a border drag of `edge` to the proposed rectangle: the rectangle it ends at.
    QRect OnSizing(int edge, const QRect& proposed);
    // The audio look's playlist keeps its own width (the option and the audio skin worn).
    bool MinAudioListApplies() const;
    // The window was resized: after the user's resize the playlist keeps its share, and a playing film
    // keeps its aspect.
    void Resized();
    // The window was maximised or restored: the resize that follows is the user's.
    void MaximizeChanged();

    // ---- Zoom
    // One zoom step of the picture in direction wdir; zoomPoint is the cursor in the video panel.
    void StepZoom(int wdir, const QPoint& zoomPoint, bool rightButton);
    // The picture's zoom in per cent.
    int Zoom() const { return FZoom; }
    void SetZoom(int percent) { FZoom = percent; }
    // The picture's size as the renderer reports it; empty when unknown.
    QSize VideoImageSize() const;
    // The picture as the film has it: no zoom, no pan, no ratio of the user's.
    void ResetPictureGeometry();

    // ---- The window fitted to what plays
    // An audio-only window's own size.
    void ResizeCenter();
    // The window at the loaded file's own size, placed as on open.
    void FitOwnSize();
    void FitWindowToVideo();
    // The window placed as the settings ask (centred, or where the placement of opened files puts it).
    void CenterForm();
    // The window sized for the picture at `percent` of its own size, and that shown when asked.
    void ResizeScaled(int percent, bool showInfo);
    // The window sized for a picture of `video` at `percent` (-1: fitted to the screen's limits).
    void ResizeToVideo(const QSize& video, int percent);
    QList<TMonitor> Monitors() const { return Window.Monitors(); }

    // ---- Black bars
    // The window fitted to the film's picture without its black bars, which are cut off; the bars are
    // looked for again up to `tries` times while no frame was seen yet.
    void DelBlackBorder(int tries = 8);
    // A picture that was cut off widens with bars that show more picture later in the film.
    void FollowBlackBars();
    // The part of the frame shown since the bars were cut off; empty when the frame shows whole.
    QRect PictureCrop() const { return FPictureCrop; }
    // A new media shows its whole frame first.
    void ForgetPictureCrop() { FPictureCrop = QRect(); }

private:
    TSizeLimitsInput SizeLimitsInput() const;
    void CheckAspectLock();
    const TSettingsSnapshot& St() const { return Roles.Settings.Snapshot(); }

    TSizingWindow& Window;
    TRoles Roles;
    int FMinWidth = 0, FMinHeight = 0;  // the skin's
    int FSizingEdge = 8;                // the edge of the last border drag (WMSZ_BOTTOMRIGHT)
    bool FInSizeCheck = false;
    bool FUserSizing = false;  // the next resize is the user's (a border drag, maximize or restore)
    int FZoom = 100;
    int FPlacedForOpen = 0;  // how often the window was placed for an opened file
    QRect FPictureCrop;      // the picture without its bars, as last cut off
    std::unique_ptr<QObject> FPanelWatch;
    QObject FContext;  // the posted steps end with the sizes
};

}  // namespace qv
