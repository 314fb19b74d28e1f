// The windows over the skin's seek bar: the time hint and the seek preview, each made on first need (the
// renderer draws the preview's frames into its panel), and the reload in place the preview needs when it
// is switched. It owns both windows; it is the skin's preview role, and asks the window for the monitor,
// the control panel, the renderer's table and the playing entry through TSeekPreviewWindow.
#pragma once

#include <QRect>
#include <memory>

#include "skin/SkinPreviewRole.h"

class QWidget;
class TGraphBuilder;
class TPlayEntry;

namespace qv {

class TCorePrefs;
class TLayoutRole;
class TPlaybackRole;
class TSettingsRole;
class TfrPreview;
class TfrTimeline_Hint;

// What the seek bar's windows need of the main window.
class TSeekPreviewWindow {
public:
    virtual ~TSeekPreviewWindow() = default;
    // The bounds of the monitor nearest the window, and the window's frame.
    virtual QRect NearestMonitorBounds() const = 0;
    virtual QRect WindowFrame() const = 0;
    // The control panel, where the skin's seek bars are.
    virtual QWidget* SeekBarPanel() const = 0;
    // The player's renderer table; null without a player.
    virtual TGraphBuilder* RendererTable() const = 0;
    // The loaded file has a picture.
    virtual bool HasVideo() const = 0;
    // The entry that plays; null when none does.
    virtual const TPlayEntry* PlayingEntry() const = 0;
};

class TMainSeekPreview : public TSkinPreviewRole {
public:
    // The roles of the others it uses.
    struct TRoles {
        TSettingsRole& Settings;
        TPlaybackRole& Playback;
        TLayoutRole& Layout;
    };
    // prefs gives the running preferences, or null before they exist.
    TMainSeekPreview(TSeekPreviewWindow& window, TRoles roles, TCorePrefs* (*prefs)());
    ~TMainSeekPreview() override;

    // The preview, made on first need.
    TfrPreview& Preview();
    bool PreviewShown() const;
    void HidePreview();

    // TSkinPreviewRole
    void ShowTimeHint(const QPoint& globalPos, const QString& text) override;
    void HideTimeHint() override;
    // The preview's video: not of a stream, and not of a disc when the settings turn it off there.
    bool HasVideo() override;
    bool ApplicationActive() override;
    void ShowPreview(qint64 posMs, const QPoint& globalCursor, bool nearCursor) override;
    void UpdatePreview(qint64 posMs) override;
    // The preview needs the renderer set up anew: the file is opened again where it was, as it was.
    void ReloadMediaInPlace(std::function<void()> reopened) override;

private:
    // The renderer draws the frame at posMs into the preview; false when it cannot.
    bool SetPosition(qint64 posMs);
    bool CursorOnSeekBar() const;

    TSeekPreviewWindow& Window;
    TRoles Roles;
    TCorePrefs* (*RunningStore)();
    std::unique_ptr<TfrTimeline_Hint> FHint;
    std::unique_ptr<TfrPreview> FPreview;
};

}  // namespace qv
