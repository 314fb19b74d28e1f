// The caption and the on-screen messages: the caption's text as last shown, the notice that stands in the
// caption for a while where no picture can carry a message (and its age), the last on-screen message,
// whether a message is one the renderer handed back, and the count of the caption's paints since it was
// last painted inactive. It composes the caption from the playlist, the file loaded and the settings, and
// asks the window's caption bar, border, on-screen display, video panel and the playing entry through
// TMessagesWindow. It is the skin's caption role (the skin's texts filled from what plays, the caption's
// active state) and its on-screen display role (whether and where a message is drawn, and by whom).
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

#include "core/CoreHost.h"
#include "mainwindow/MainCaption.h"
#include "skin/SkinCaptionRole.h"
#include "skin/SkinOSDRole.h"

class TPlayEntry;

namespace qv {

class TVideoPanel;

// What the caption and the messages need of the main window.
class TMessagesWindow {
public:
    virtual ~TMessagesWindow() = default;
    // The panel the video is drawn into, which carries the notice in full screen; null before the window
    // is built.
    virtual TVideoPanel* VideoPanel() const = 0;
    virtual bool FullScreen() const = 0;
    // The composed caption on the caption bar and the border, and the title the desktop shows.
    virtual void PaintCaption(const TCaptionText& caption) = 0;
    // A message drawn over the picture; fromRenderer: the renderer handed it back to be drawn here.
    virtual void DrawMessage(const QString& text, int additionalDur, int addToFontSize,
                             bool fromRenderer) = 0;
    virtual QString Lang(const QString& key) const = 0;

    // What the caption names beyond the playlist's place and the file loaded.
    virtual QString CPUText() const = 0;
    // The playing entry; null while none plays.
    virtual const TPlayEntry* PlayingEntry() const = 0;
    // The position the window shows (ms), the title the disc's events last gave, whether the file loaded
    // has a picture, and how often the cyclic restart has run.
    virtual qint64 ShownPosition() const = 0;
    virtual QString DiscTitle() const = 0;
    virtual bool HasVideo() const = 0;
    virtual int RestartCount() const = 0;

    // What the skin's texts and the on-screen display read of the window's panels.
    // The control panel or the caption bar is shown.
    virtual bool PanelsVisible() const = 0;
    // The length the window shows (ms).
    virtual qint64 ShownDuration() const = 0;
    // Nothing without a window border, else whether the window is active.
    virtual std::optional<bool> BorderActive() const = 0;
    // Where the caption bar and the regulator push a message down.
    virtual OSDTopInfo PanelsOverPicture() const = 0;
    // The picture's zoom in percent (x, y).
    virtual QPair<int, int> Zoom() const = 0;
};

class TMainMessages : public TSkinCaptionRole, public TSkinOSDRole {
public:
    // The roles of the others it uses.
    struct TRoles {
        TSettingsRole& Settings;
        TPlaybackRole& Playback;
        TListRole& List;
    };
    TMainMessages(TMessagesWindow& window, TRoles roles);

    // How long a notice stands in the caption.
    static constexpr qint64 kCaptionNoticeMs = 6000;

    // The caption with the given text (empty: what plays, or the idle title); while a notice stands, an
    // empty text keeps it.
    void SetCaption(const QString& text);
    // The caption as last shown.
    QString GetCaption() const { return FLastCaption; }
    // An on-screen message; with no picture to draw it over, a notice in the caption.
    void ShowInfo(const QString& text, int additionalDur = 0, int addToFontSize = 0);
    // The text of the last on-screen message, shown or not.
    QString LastInfo() const { return FLastInfo; }
    void ForgetLastInfo() { FLastInfo.clear(); }
    // A message in the caption, where no picture can carry it, for a while.
    void ShowNotice(const QString& text);
    // The notice ends early when it is still that text.
    void EndNotice(const QString& text);
    bool HasNotice() const { return !FCaptionNotice.isEmpty(); }
    // The messages shown while `send` runs are ones the renderer hands back: the window draws them.
    void FromRenderer(const std::function<void()>& send);

    // The caption's paints: an inactive paint starts the count, each active paint after it counts up to 4.
    void NoteActivePaint() override;
    void NoteInactivePaint() override;
    int ActivePaintsSinceInactive() const { return FInactiveTime; }
    bool WasInactive() const { return FAppWasInactive != 0; }

    // TSkinCaptionRole: the skin's texts
    QString SysText(const QString& tmpl) override;
    std::optional<bool> BorderActive() override { return Window.BorderActive(); }
    bool MinAudioListWithAudioSkin() override;

    // TSkinOSDRole: the on-screen display
    bool PlayerInitialized() override;
    bool PlayfileBusy() override;
    bool ShuttingDown() override;
    QWidget* VideoPanel() override;
    OSDRouteInput OSDRouteState() override;
    OSDTopInfo OSDTop() override { return Window.PanelsOverPicture(); }
    void RendererDisplayMessage(const QString& text, int addDur, int addFontSize) override;
    void SetVideoPanelColorImage(const QImage& colors) override;
    TOSDSettings OSDSettings() override;

private:
    TMessagesWindow& Window;
    TRoles Roles;
    QString FLastCaption;
    QString FLastInfo;
    QString FCaptionNotice;
    QElapsedTimer FCaptionNoticeAge;
    bool FInfoToPlayer = false;  // a message the renderer handed back
    int FInactiveTime = -1;
    int FAppWasInactive = 0;
    QObject FContext;  // the notices' timers end with the messages

    void ShowCaption(const QString& text);
    TCaptionInput CaptionInput(const QString& S2) const;
    std::optional<TCaptionEntry> PlayingCaptionEntry() const;
    // The audio look's playlist covers the video panel: a message has no picture to be drawn on.
    bool NoPictureArea() const;
    bool OpenPending() const;
};

}  // namespace qv
