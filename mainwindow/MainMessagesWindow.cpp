/*
 * Answers the questions TMainMessages asks of the main window by forwarding them to the form's
 * parts, and carries its captions and messages back to them. It keeps no state beyond the form
 * reference, so answers are read afresh at each call and the form must outlive it. Parts that may
 * not exist, such as the caption bar, the border and the on-screen display manager, are tested
 * before use.
 */
#include "mainwindow/MainMessagesWindow.h"

#include "foundation/OtherGlobalVars.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainPlayerView.h"
#include "mainwindow/MainTimers.h"
#include "mainwindow/MeterTimers.h"
#include "mainwindow/Regulator.h"
#include "mainwindow/RendererEvents.h"
#include "mainwindow/VideoMouse.h"
#include "playlist/PlayEntry.h"
#include "skin/BrandBorder.h"
#include "skin/OSDManager.h"

namespace qv {

TVideoPanel* TMainMessagesWindow::VideoPanel() const {
    return F.VideoPanel();
}

bool TMainMessagesWindow::FullScreen() const {
    return F.Layout().FullScreen();
}

// The bar and the border take the full caption, while the desktop gets the separate AppTitle,
// which is set even when neither of the two exists.
void TMainMessagesWindow::PaintCaption(const TCaptionText& caption) {
    if (F.CaptionBar())
        F.CaptionBar()->SetCaption(caption.Caption);
    if (F.Border())
        F.Border()->Caption = caption.Caption;
    F.setWindowTitle(caption.AppTitle);
}

// Without a display manager the message is dropped.
void TMainMessagesWindow::DrawMessage(const QString& text, int additionalDur, int addToFontSize,
                                      bool fromRenderer) {
    if (F.OSDManager())
        F.OSDManager()->Info(text, additionalDur, addToFontSize, fromRenderer, false);
}

QString TMainMessagesWindow::Lang(const QString& key) const {
    return F.PlayerEnv().lang(key);
}

QString TMainMessagesWindow::CPUText() const {
    return F.MainMeters().Meters().CPUText();
}

const TPlayEntry* TMainMessagesWindow::PlayingEntry() const {
    return F.List().PlayingEntry();
}

// Position and length both come from the timers' stored values, not from the player, so the skin's
// time texts are built from one source.
qint64 TMainMessagesWindow::ShownPosition() const {
    return F.Timers().FGlobalPos;
}

QString TMainMessagesWindow::DiscTitle() const {
    return F.Parts().Events->dvdCurrentTitle;
}

bool TMainMessagesWindow::HasVideo() const {
    return F.Playback().HasVideo();
}

int TMainMessagesWindow::RestartCount() const {
    return F.Timers().countrestart;
}

bool TMainMessagesWindow::PanelsVisible() const {
    return F.Layout().ControlPanelVisible() || (F.CaptionBar() && F.CaptionBar()->isVisible());
}

qint64 TMainMessagesWindow::ShownDuration() const {
    return F.Timers().FGlobalDur;
}

// No border gives nullopt, which callers can tell from false, a border on an inactive window.
std::optional<bool> TMainMessagesWindow::BorderActive() const {
    if (!F.Border())
        return std::nullopt;
    return F.isActiveWindow();
}

// Serves both the on-screen display, through OSDTop(), and the margin set before the renderer
// draws a message.
OSDTopInfo TMainMessagesWindow::PanelsOverPicture() const {
    const TQVCaption* caption = F.CaptionBar();
    OSDTopInfo top;
    // A hovered caption counts as shown even if the bar widget is not visible.
    top.CaptionShown = (caption && caption->isVisible()) || hoverCCaption;
    top.FullScreen = F.Layout().FullScreen();
    top.PanelsHovered = hoverCPanel || hoverCCaption;
    top.CaptionHeight = caption ? caption->height() : 0;
    // With the regulator switched off or no mouse handler, RegulatorHeight keeps its default.
    if (F.st.stEnableReg && F.VideoMouse())
        top.RegulatorHeight = F.VideoMouse()->Regulator().TopStripHeight();
    return top;
}

QPair<int, int> TMainMessagesWindow::Zoom() const {
    return F.PlayerView().currentZoom();
}

}  // namespace qv
