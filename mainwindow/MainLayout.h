// The main window's panels and layout. It owns full screen (the normal place kept while the window fills
// the screen, whether the playlist showed before it, and the size asked for while it did), the window's
// size and place for an opened file (and whether it is being placed for one), staying on top
// (and the other windows lifted above the window meanwhile), whether the control panel is wanted outside
// full screen, the panels that come and go with the pointer in full screen, and the playlist panel's
// widths per skin (TPlayListWidths, which it hands out). Nothing else holds that state: the window and the
// core reach it through this class.
#pragma once

#include <QList>
#include <QRect>
#include <memory>

#include "core/CoreHost.h"
#include "mainwindow/HoverPanels.h"
#include "mainwindow/WindowGeometry.h"

class QWidget;

namespace qv {

class TPlayListWidths;
class TWindowsAboveOnTop;

// What the layout needs of the main window that no role of the core offers.
class TLayoutWindow {
public:
    virtual ~TLayoutWindow() = default;
    // The main window itself: its place, size and window states.
    virtual QWidget* Widget() = 0;
    virtual QList<TMonitor> Monitors() const = 0;
    // The caption bar and the control panel; null before the window is built.
    virtual QWidget* CaptionBar() const = 0;
    virtual QWidget* ControlPanel() const = 0;
    // The playlist panel's height and its bottom strip's width (0 without them).
    virtual int PlayListHeight() const = 0;
    virtual int PlayListBottomWidth() const = 0;
    // The video panel's size and whether a picture plays in it.
    virtual QSize VideoPanelSize() const = 0;
    virtual bool HasVideo() const = 0;
    // The video panel takes the room the look leaves it.
    virtual void FitVideoPanel() = 0;
    // A note on the video panel (shown while the caption is hidden) goes.
    virtual void ClearVideoNotice() = 0;
    // The window fitted to the film's picture and placed as on open.
    virtual void FitToVideo() = 0;
    // The window sized for a picture of that size, within the screen's limits.
    virtual void FitToPicture(const QSize& video) = 0;
    // The window placed as the settings ask (centred, or where the placement of opened files puts it).
    virtual void CenterWindow() = 0;
    virtual bool VideoPanelHidden() const = 0;
    // The skin of the look chosen for the file opened is not loaded yet.
    virtual bool LookReloadPending() const = 0;
    // The window at the loaded file's own size, placed as on open.
    virtual void FitOwnSize() = 0;
    // The picture as the film has it: no zoom, no pan, no ratio of the user's (when a film is loaded).
    virtual void ResetPictureGeometry() = 0;
    // The pointer hides again only after its full wait.
    virtual void ResetMouseTimeOut() = 0;
    virtual void SetModel(const QString& name, int value) = 0;
    virtual void Command(int code) = 0;
    virtual bool FullScreenButtonEnabled() const = 0;
    virtual void ToggleMinimize() = 0;

    // The playlist panel: whether it exists, shows and how wide it is.
    virtual bool HasPlayListPanel() const = 0;
    virtual bool PlayListVisible() const = 0;
    virtual int PlayListWidth() const = 0;
    // The panel shown or hidden; once shown, laid out and, when asked, its grid scrolled to the playing
    // entry.
    virtual void ShowPlayListPanel(bool show, bool align, bool scrollToPlaying) = 0;
    virtual void SetPlayListPanelWidth(int width) = 0;

    // What the window's other helpers still keep: the playlist's size toggle, the user's size, the
    // picture's scale and the on-screen display.
    virtual void TogglePlaylistSize() = 0;
    virtual void GetUserSize() = 0;
    virtual void SetUserSize() = 0;
    virtual void ResizeScaled(int percent, bool showInfo) = 0;
    virtual void MapOSD() = 0;
};

class TMainLayout : public TLayoutRole {
public:
    // The roles of the others it uses.
    struct TRoles {
        TSettingsRole& Settings;
        TWindowRole& Window;
        TPlaybackRole& Playback;
    };
    TMainLayout(TLayoutWindow& window, TRoles roles);
    ~TMainLayout() override;

    // TLayoutRole
    void ShowPlayList(bool show, bool align) override;
    void ShowPlayListAfterFullScreen() override;
    bool PlayListVisible() const override;
    int PlayListWidth() const override;
    void SetPlayListWidth(int width) override;
    int KeptPlayListWidth() const override;
    int MainWindowWidth() const override;
    // The window width the playlist panel leaves to the video at least.
    int VideoWidthMargin() const override { return 13; }
    bool FullScreen() const override { return FFullScreen; }
    // Back from full screen, until the platform's own restore has passed and the normal size is set again.
    bool RestoringNormal() const { return FRestoringNormal; }
    bool FullScreenEnabled() const override;
    void ResizeFullScreen() override;
    void ResizeUser() override;
    void ResizeOriginal() override;
    void GetUserSize() override;
    void SetUserSize() override;
    void ShowVideoSize() override;
    static constexpr int kVideoSizeSettleMs = 300;  // the size is read once the switch has settled
    void ToggleCPanel() override;
    bool ControlPanelVisible() const override;
    void SetStayOnTop(bool on) override;
    bool StayOnTop() const override { return FStayOnTop; }
    void ToggleMinimize() override;
    void ToggleMaximize() override;
    void TogglePlaylistSize() override;
    void ResizeScaled(int percent, bool showInfo) override;
    QRect WindowBounds() const override;
    void SetWindowBounds(const QRect& bounds) override;
    void MapOSD() override;

    // The window was created: the other windows follow its staying on top from now on.
    void Create();
    // The playlist panel was built: its widths start at its least.
    void CreatePlayListWidths();
    // The playlist panel's width per skin, in a window and in full screen; its one owner.
    TPlayListWidths& PlayListWidths() const { return *FWidths; }
    // The audio look in a window: the playlist's width follows the window's.
    bool PlayListFillsWindow() const;
    // A window the user resized: the playlist keeps its share of its width.
    void FollowPlayListShare();
    // The stay-on-top mode applied to the state now: 0 flips the manual state, 1 on top, 2 on top while
    // playing, 3 on top while playing in full screen.
    void RefreshStayOnTopUsingCurrentState();
    // The caption bar follows the control panel as the caption settings say.
    void CaptionVisibility();
    // Whether the caption shows in a window.
    bool WindowCaptionWanted() const;
    // The user's stored window rectangle, kept on the screen.
    void SetUserGeometry(const QRect& stored);
    // An open asked for the window to take the film's size; in full screen it does so once that ends.
    void FitToVideoAfterFullScreen(bool wanted);
    // The skin of the look chosen for the file opened was loaded: a film waiting for it takes its size.
    void LookLoaded();
    // The window rules of an open that has completed, as the settings ask: a film's size (in full screen
    // once that ends), the window's place, full screen, the control panel hidden for a film.
    void ApplyOpenWindowRules();
    // The opened film's picture size is known before its first frame: the window takes it and its place
    // now, so that the first frame is drawn at the window's size. The rules run again when the open has
    // completed and find the window as they make it.
    void FitOpenedVideo(const QSize& size);
    // The window is being sized and placed for an opened file: the size limits and the placement of
    // opened files hold.
    bool PlacingForOpen() const { return FPlacingForOpen; }
    // Every interface tick in full screen: the control panel, the caption and the playlist come and go
    // with the pointer at the screen's edges.
    void UpdateHoverPanels();

private:
    class TWidthHost;
    void SetPanelsForFullScreen(bool full);
    void CoverScreenWhenLeftAlone();
    void RestoreNormalGeometry();
    THoverInput HoverInputAt(const QPoint& cursor, const QRect& monitor) const;
    void HoverCPanelShow(bool enabled, bool capVis);
    void UpdatePlayListEdge(const QPoint& cursor, const QRect& monitor);
    const TSettingsSnapshot& St() const { return Roles.Settings.Snapshot(); }

    TLayoutWindow& Window;
    TRoles Roles;
    bool FFullScreen = false;
    QRect FNormalGeometry;                 // the window's place before full screen
    bool FPlayListBeforeFull = false;      // the playlist panel showed when full screen began
    bool FRestoringNormal = false;         // back from full screen: the normal size is being restored
    bool FOwnSizeAfterFullScreen = false;  // own size was asked for while it was
    bool FFitAfterFullScreen = false;      // a film opened in full screen: the window takes its size after
    bool FFitAfterLook = false;            // a film opened in another look: the window takes its size after
    bool FPlacingForOpen = false;          // the window is being sized and placed for an opened file
    bool FStayOnTop = false;
    TWindowsAboveOnTop* FAboveOnTop = nullptr;  // a child of the window
    bool FControlWanted = true;                 // the control panel's state outside full screen
    bool FHoverZone = false;                    // the pointer was in a hover band at the last tick
    TPlayListEdgeState FPlayListEdge;
    std::unique_ptr<TWidthHost> FWidthHost;
    std::unique_ptr<TPlayListWidths> FWidths;
};

}  // namespace qv
