/*
 * Turns mouse events on the video panel into player actions. eventFilter sorts the events:
 * presses, double clicks, releases and moves go to FButtons, which is built with this object as
 * its host, while wheel turns are cut into notches and offered to one handler after another. Moves
 * also drive two overlays, the zone frame and the regulator, and the interface timer polls the
 * pointer while one of them or a held speed play is active. Settings are mostly read from the
 * shared snapshot F.st, but the copy in FPrefs is refreshed by UpdateSettings. Drags work from the
 * starting values kept in FDown, so a rebasing call has to come before the moves.
 */
#include "mainwindow/VideoMouse.h"
#include "mainwindow/MainLayout.h"

#include <QChildEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "core/CmdCodes.h"
#include "core/CoreHost.h"
#include "core/ZoomAspect.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainPopup.h"
#include "mainwindow/MainSeekPreview.h"
#include "mainwindow/MainSizing.h"
#include "mainwindow/MainTicks.h"
#include "mainwindow/MainTools.h"
#include "mainwindow/MainTrackBars.h"
#include "mainwindow/PointerWatch.h"
#include "mainwindow/Preview.h"
#include "mainwindow/VideoPanel.h"
#include "mainwindow/WindowDrag.h"
#include "mainwindow/ZoneFrame.h"
#include "menus/FullPopupMenu.h"
#include "playback/DShowHlp.h"
#include "playback/Player.h"
#include "playback/VideoPropsModel.h"
#include "settings/CfgPgMouse.h"
#include "settings/ConfigCategories.h"
#include "skin/BrandBorder.h"
#include "skin/OSDManager.h"
#include "skin/OptiButton.h"
#include "skin/OptiSeeker.h"
#include "skin/OptiSlider.h"
#include "skin/SkinSetter.h"
#include "skin/SkinState.h"

namespace qv {

namespace {

// Speed play counts as playing here. Callers use this so that a new rate takes effect at once in
// either state but does not start a player that is in another one.
bool Playing(TPlayerState s) {
    return s == psPlaying || s == psSpeedPlay;
}

}  // namespace

// The form is the QObject parent, so it deletes this object along with its other children. Mouse
// tracking has to be on for the panel: without it Qt reports moves only while a button is held,
// and Hover would not see a free pointer.
TVideoMouse::TVideoMouse(TfrMain& form) : QObject(&form), F(form), FButtons(*this, FPrefs) {
    TVideoPanel* panel = F.VideoPanel();
    panel->setMouseTracking(true);
    panel->installEventFilter(this);
    FFrame = new TZoneFrame(panel);
    FRegulator = new TRegulator(panel, F.st, *this);
    // The pointer's place is a round trip to the display server, which waits while the server draws
    // video frames (40-100 ms seen while a film played): asked only when something follows the pointer.
    connect(&F.Ticks().InterfaceTick(), &QTimer::timeout, this, [this] {
        if (Pending())
            Tick(QCursor::pos());
    });
}

TVideoMouse::~TVideoMouse() = default;

// FPrefs is a copy of the snapshot, so this has to run after the mouse settings change. The
// overlays are taken down here when their setting goes off, because Hover then skips the code that
// looks after them.
void TVideoMouse::UpdateSettings() {
    FPrefs.Left = F.st.stMouseLeft;
    FPrefs.LeftDbl = F.st.stMouseLeftDbl;
    FPrefs.Middle = F.st.stMouseMiddle;
    FPrefs.Right = F.st.stMouseRight;
    FPrefs.PauseNotActive = F.st.stPauseNotActive;
    FPrefs.PauseMoveWindow = F.st.stPauseMoveWindow;
    FPrefs.NotMoveVideo = F.st.stNotMoveVideo;
    FPrefs.ShowAreaRC = F.st.stShowAreaRC;
    FPrefs.AreasGlobal = F.st.stGlobal;
    FPrefs.OffMoveOnlyWheel = F.st.stOffMoveOnlyWhell;
    if (!AreasLive())
        HideZoneFrame();
    if (!F.st.stEnableReg)
        FRegulator->Off();
}

// ---- Events ----

void TVideoMouse::WatchWheel(QWidget* panel) {
    // A null panel is ignored. Watching the same panel twice does no harm, since Qt moves an
    // installed filter instead of adding it a second time.
    if (panel)
        panel->installEventFilter(this);
}

// Returning true ends the event here. The video panel's button and move events are all consumed
// except the right release, and a wheel turn is consumed on whichever watched panel it lands.
// Child widgets of the video panel count as the panel itself.
bool TVideoMouse::eventFilter(QObject* watched, QEvent* e) {
    // Panels other than the video only hand over the wheel their controls left to the window.
    if (watched != F.VideoPanel() && !F.VideoPanel()->isAncestorOf(qobject_cast<QWidget*>(watched))) {
        if (e->type() != QEvent::Wheel)
            return false;
        auto* w = static_cast<QWheelEvent*>(e);
        Wheel(w->angleDelta().y(), w->globalPosition().toPoint(), w->buttons(), w->modifiers());
        return true;
    }
    switch (e->type()) {
        // The child itself carries no filter from here. Its moves get to this one when it leaves
        // them unaccepted, since Qt then passes them on to the parent panel.
        case QEvent::ChildPolished: {
            // The picture's surface fills the panel: it must report moves without a button too.
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child());
                child && child != FFrame)
                child->setMouseTracking(true);
            return false;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(e);
            const QPoint global = m->globalPosition().toPoint();
            if (e->type() == QEvent::MouseButtonPress) {
                // Qt sends a double click in place of the second press, so this still holds the
                // generation seen at the first press when the double click comes. If the media was
                // 7 then and is 8 now, DoubleClick is told that the file changed between the two
                // clicks.
                FClickGeneration = F.Playback().MediaGeneration();
                FButtons.Press(m->button(), global, m->modifiers());
            } else if (e->type() == QEvent::MouseButtonDblClick) {
                FButtons.DoubleClick(m->button(), global, m->modifiers(),
                                     F.Playback().MediaGeneration() != FClickGeneration);
            } else if (e->type() == QEvent::MouseButtonRelease)
                FButtons.Release(m->button(), global, m->modifiers());
            else
                Hover(global, m->buttons(), m->modifiers());
            // The right release still reaches the window's menu handling.
            return e->type() != QEvent::MouseButtonRelease || m->button() != Qt::RightButton;
        }
        case QEvent::Wheel: {
            auto* w = static_cast<QWheelEvent*>(e);
            Wheel(w->angleDelta().y(), w->globalPosition().toPoint(), w->buttons(), w->modifiers());
            return true;
        }
        default:
            return QObject::eventFilter(watched, e);
    }
}

// Polling is needed because a pointer that leaves the panel sends it no more moves. The whole
// state is gathered first and WatchPointer judges it once, so hiding the frame cannot alter the
// answers about the regulator or the speed hold.
void TVideoMouse::Tick(const QPoint& global) {
    TPointerWatchInput in;
    in.P = global;
    in.Video = PanelOnScreen();
    in.AreasLive = AreasLive();
    in.FrameShown = FFrame->Visible();
    in.SpeedHeld = F.Keys().Speed.Down;
    in.RegulatorUp = FRegulator->Shown() || FRegulator->Arming();
    in.ButtonsHeld = QGuiApplication::mouseButtons() != Qt::NoButton;
    const TPointerWatch w = WatchPointer(in);
    if (w.HideFrame)
        HideZoneFrame();
    if (w.RegulatorOff)
        FRegulator->Off();
    if (w.EndSpeedHold) {
        // As if the button had been let go, with the shorter jump back of a pointer that wandered off.
        F.Keys().Speed.LongirovanieSeting = false;
        SpeedHoldStop(20, 3);
        // SpeedHoldStop reads Longirovanie from this record, so the record is cleared after the
        // call and not before it.
        F.Keys().Speed = {};
    }
}

// The timer asks for the pointer only while this is true. A state that Tick has to end must
// therefore be named here, or it would not be noticed once the pointer has left the panel.
bool TVideoMouse::Pending() const {
    return FFrame->Visible() || FRegulator->Shown() || FRegulator->Arming() || F.Keys().Speed.Down;
}

void TVideoMouse::Hover(const QPoint& global, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
    F.Timers().ResetMouseTimeOut();
    // F9 during a held speed play: the rate goes on following the pointer after the release.
    const TSpeedHold& hold = F.Keys().Speed;
    // Down says that a hold is on, and LongirovanieSeting that it outlasts the button, as
    // SpeedHoldEnd returns early on it. The rate is followed here once FButtons no longer reports
    // the button as held.
    if (hold.Down && hold.LongirovanieSeting && !FButtons.SpeedHeld())
        SpeedHoldFollow(global, mods);
    if (F.st.stEnableReg) {
        if (buttons & Qt::LeftButton)
            FRegulator->Off();
        else
            FRegulator->Hover(F.VideoPanel()->mapFromGlobal(global));
    }
    // With the left button down the areas are tested only while the button logic reports no
    // action, so a drag under way does not bring up frames as it crosses the areas.
    if (AreasLive() && (!(buttons & Qt::LeftButton) || FButtons.Action() == maNone)) {
        const TAreaHit hit = TestArea(global, PanelOnScreen(), Grid(), F.st, Choices());
        // Changing areas takes two moves: the first hides the old frame, a later one shows the
        // new. The pointer must also be more than 20 pixels from FFramePos on one axis. With the
        // last place at (300, 200), a move to (315, 210) shows nothing, while (321, 200) does.
        if (FFrame->Visible() && FFrameArea != hit.Area) {
            HideZoneFrame();
        } else if (hit.ShowFrame && !FFrame->Visible() &&
                   (std::abs(global.x() - FFramePos.x()) > 20 || std::abs(global.y() - FFramePos.y()) > 20)) {
            ShowZoneFrame(global, mods & Qt::ShiftModifier);
        }
    }
    FButtons.Move(global, buttons, mods);
}

// ---- The wheel ----

void TVideoMouse::Wheel(int angleDelta, const QPoint& global, Qt::MouseButtons buttons,
                        Qt::KeyboardModifiers mods) {
    // The result is signed by direction and may be several notches or none. With zero the loop
    // below does not run.
    int notches = FNotches.Add(angleDelta);
    // The event says the right button is up while FButtons still holds it as down, so its release
    // did not arrive there. A move with the real button state is passed on before the notches are
    // handled.
    if (!(buttons & Qt::RightButton) && FButtons.RightDown())
        FButtons.Move(global, buttons, mods);
    // Each notch is offered in a fixed order and the first taker ends it: the seek preview, a
    // shown regulator, zoom with the right button held, the skin's controls, and last the areas
    // and the configured wheel action. Moving one of these changes which wins when several apply.
    for (; notches != 0; notches += notches > 0 ? -1 : 1) {
        // The inequality works as a switch: two notches away from the user give up as true, and
        // with stWheelInvert set the same notches give false.
        const bool up = (notches > 0) != F.st.stWheelInvert;
        if (PreviewWheel(up, global, mods))
            continue;
        if (F.st.stEnableReg && F.st.RegWheelChange && FRegulator->Shown()) {
            FRegulator->Wheel(up);
            continue;
        }
        if ((buttons & Qt::RightButton) && !F.st.stNotZoomRW) {
            const QPoint inPanel = F.VideoPanel()->mapFromGlobal(global);
            F.Sizing().StepZoom(up ? 1 : -1, inPanel, true);
            // Tells the button logic that this right press has already been used for zooming.
            FButtons.NoteRightUsed();
            continue;
        }
        if (SkinWheel(up, global, mods))
            continue;
        WheelNotch(up, global, mods);
    }
}

// While the seek preview shows, a notch with Alt, Ctrl or Shift held steps the previewed position by
// that key's step; the pointer and the preview move to the new place on the seek bar.
bool TVideoMouse::PreviewWheel(bool up, const QPoint& global, Qt::KeyboardModifiers mods) {
    if (!F.SeekPreview().PreviewShown())
        return false;
    const int step =
        PreviewStepMs(mods & Qt::AltModifier, mods & Qt::ControlModifier, mods & Qt::ShiftModifier,
                      F.st.stAltDeltaPreview, F.st.stCtrlDeltaPreview, F.st.stShiftDeltaPreview);
    // The step is zero when no modifier with a step is held. Leaving here also puts
    // varPreview_KeyFrame back to the user's setting, which an earlier stepped notch had
    // overridden with false. The notch then goes on to the other handlers.
    if (F.st.Algoritm_Preview != 1 || !F.st.stDeltaPreviewOn || step == 0) {
        F.st.varPreview_KeyFrame = F.st.stPreview_KeyFrame;
        return false;
    }
    SkinState& skin = SkinState::Get();
    // At least 1, so that the position helpers are not given a zero length while the duration is
    // unknown.
    const qint64 length = std::max<qint64>(F.Playback().Duration(), 1);
    F.st.varPreview_KeyFrame = false;
    skin.PreviewGlobalPos = PreviewWheelPos(skin.PreviewGlobalPos, length, up, step);
    QPoint cursor = global;
    // The first visible seek bar decides the new x, and y stays where the pointer is. Without a
    // visible bar the pointer is left alone, but the preview still moves to the new position.
    for (TOptiSeeker* seeker : F.ControlPanel()->findChildren<TOptiSeeker*>()) {
        if (!seeker->isVisible())
            continue;
        cursor.setX(
            seeker->mapToGlobal(QPoint(PreviewCursorX(skin.PreviewGlobalPos, length, seeker->width()), 0))
                .x());
        break;
    }
    if (cursor != global)
        QCursor::setPos(cursor);
    F.SeekPreview().ShowPreview(skin.PreviewGlobalPos, cursor, false);
    return true;
}

// Rectangles are in the control panel's own coordinates, matching the point SkinWheel tests
// against them. Hidden controls are left out, and if several of one kind are visible the last one
// found counts. The control panel must exist when this is called.
TSkinWheelTargets TVideoMouse::SkinTargets() const {
    TSkinWheelTargets t;
    const auto place = [this](const QWidget* w) {
        return QRect(w->mapTo(F.ControlPanel(), QPoint(0, 0)), w->size());
    };
    for (QWidget* w : F.ControlPanel()->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        if (qobject_cast<TOptiSeeker*>(w))
            t.Seeker = place(w);
        else if (qobject_cast<TOptiSlider*>(w))
            t.Slider = place(w);
        else if (auto* b = qobject_cast<TOptiButton*>(w);
                 b && b->Link.Name().compare("Player.SpeedPlay", Qt::CaseInsensitive) == 0)
            t.SpeedButton = place(w);
    }
    return t;
}

// Over the skin's speed button, seek bar or volume slider the notch acts on that control.
bool TVideoMouse::SkinWheel(bool up, const QPoint& global, Qt::KeyboardModifiers mods) {
    if (!F.ControlPanel() || !F.ControlPanel()->isVisible())
        return false;
    const QPoint p = F.ControlPanel()->mapFromGlobal(global);
    if (!F.ControlPanel()->rect().contains(p))
        return false;
    SkinState& skin = SkinState::Get();
    const bool ctrl = mods & Qt::ControlModifier;
    // A set TimelinePop counts as a held Alt, so the long step applies without the key.
    const bool longStep = (mods & Qt::AltModifier) || skin.TimelinePop;
    const int jump = TimeLineStep(ctrl, longStep, F.st.stTLDelta1, F.st.stTLDelta2, F.st.stTLDelta3);
    const bool loaded = F.Player() && !F.Playback().LoadedFileName().isEmpty() && F.Playback().VideoModel();
    const TWheelStep step = SkinWheelStep(p, SkinTargets(), F.Playback().GetPlayerState() == psSpeedPlay,
                                          F.st.stRejimWheelSlider, loaded, jump, up);
    // Only wkNone hands the notch on. A wkConsumed step also returns true from here and
    // RunWheelStep does nothing with it, so the notch is swallowed over that control.
    if (step.Kind == wkNone)
        return false;
    if (step.Kind == wkJump && !ctrl && longStep)
        skin.NotTimelineWheel = false;
    RunWheelStep(step, global);
    return true;
}

void TVideoMouse::WheelNotch(bool up, const QPoint& global, Qt::KeyboardModifiers mods) {
    const bool alt = mods & Qt::AltModifier, ctrl = mods & Qt::ControlModifier,
               shift = mods & Qt::ShiftModifier;
    // An area's own action goes before the configured wheel action. If the area has none for the
    // wheel the step is wkNone and the code below decides, whereas a wkConsumed step ends the
    // notch here.
    if (AreasLive() && F.st.stRejimWheel) {
        const TAreaHit hit = TestArea(global, PanelOnScreen(), Grid(), F.st, Choices());
        const int jump = TimeLineStep(ctrl, alt, F.st.stTLDelta1, F.st.stTLDelta2, F.st.stTLDelta3);
        const TWheelStep step = AreaWheelStep(hit.Action, up, jump);
        if (step.Kind != wkNone) {
            RunWheelStep(step, global);
            return;
        }
    }
    // Each combination of Alt, Ctrl and Shift picks its own entry of the table. A held left button
    // then replaces the entry, whatever the modifiers.
    int action = F.st.stWheelAction[WheelIndex(alt, ctrl, shift)];
    // Turning the wheel with the left button held on the video changes the speed.
    if (FButtons.LeftDown())
        action = 10;
    RunWheelStep(WheelActionStep(action, up), global);
}

// Amount changes meaning with Kind: for a frame step only its sign counts, for the window scale it
// is percentage points, and for a jump it is seconds. Steps that touch the player's Video object
// are dropped when no file is loaded.
void TVideoMouse::RunWheelStep(const TWheelStep& step, const QPoint& global) {
    TPlayer* player = F.Player();
    const bool loaded = player && !F.Playback().LoadedFileName().isEmpty();
    switch (step.Kind) {
        case wkNone:
        case wkConsumed:
            break;
        case wkCommand:
        case wkCoreCmd:
            Command(step.Code);
            break;
        case wkFrameStep:
            if (step.Amount > 0)
                F.Playback().FrameStep();
            else
                F.Playback().FrameBack();
            break;
        case wkRatio:
            // Command takes nothing but a code, so the amount is put into DeltaRatio before the
            // call.
            DeltaRatio = step.Amount;
            Command(QVC_VIDEO_RATIO_SWITCH);
            break;
        case wkZoom:
            F.Sizing().StepZoom(step.Amount, F.VideoPanel()->mapFromGlobal(global), false);
            break;
        case wkWindowScale: {
            if (F.Layout().FullScreen() || !F.Playback().HasVideo())
                break;
            const QSize video = F.Sizing().VideoImageSize();
            // Guards the division below against an empty picture size.
            if (video.width() <= 0)
                break;
            // The present scale is the panel's width in percent of the picture's. A 960 pixel
            // panel with a 1280 pixel picture gives 75, and an amount of 5 resizes to 80. Below 15
            // further shrinking is refused, but growing still works.
            const int scale = F.VideoPanel()->width() * 100 / video.width();
            if (step.Amount < 0 && scale < 15)
                break;
            F.Sizing().ResizeScaled(scale + step.Amount, true);
            F.Sizing().CenterForm();
            break;
        }
        case wkAudioDelay:
            if (loaded)
                player->Video->AudioChangeShift(player->Video->SoundCurrentDelay() + step.Amount);
            break;
        case wkSubtitleDelay:
            if (loaded) {
                // SetSubsPrefs takes no delay as an argument, so the new value is written to the
                // preference and the snapshot before it is called. The message uses one wording
                // for a negative delay and the other for zero and above.
                const int delay = player->Video->SubsCurrentDelay() + step.Amount;
                F.PlayerEnv().setPrefText("Subtitles.View.Timing.Delay", QString::number(delay));
                F.st.stSubsDelay = delay;
                player->Video->SetSubsPrefs();
                F.Info(F.PlayerEnv()
                           .lang("OSD.SubtitleShift")
                           .arg(delay)
                           .arg(F.PlayerEnv().lang(delay < 0 ? "OSD.SubtitleShiftKind.F"
                                                             : "OSD.SubtitleShiftKind.S")));
            }
            break;
        case wkJump:
            // The amount is widened before it is multiplied, so seconds become milliseconds
            // without overflowing an int: 10 gives 10 000.
            if (loaded)
                SeekBy(qint64(step.Amount) * 1000);
            break;
    }
}

// ---- The zone frame ----

void TVideoMouse::HideZoneFrame() {
    // FFramePos is kept on purpose: Hover measures its 20 pixels from it, so a frame just hidden
    // does not return while the pointer stays near the same place.
    FFrame->Tick();
    FFrameArea = 0;
}

void TVideoMouse::ShowZoneFrame(const QPoint& global, bool shift) {
    const TAreaHit hit = TestArea(global, PanelOnScreen(), Grid(), F.st, Choices());
    // Stored before the checks below, so a refused attempt also counts and Hover waits for another
    // 20 pixels before it tries again.
    FFramePos = global;
    if (hit.Area == 0 || !F.st.stFrame || !F.st.stOSDEnabled || F.VideoPanel()->width() <= 100)
        return;
    // AreaClick asks TimeLineMinutesMode with the same setting and the Shift state, so the
    // dividers drawn here match the way a click on the time line will be read.
    const TZoneDividers d = ZoneDividers(hit.Action, TimeLineMinutesMode(F.st.stMoveMin, shift));
    FFrame->ShowFrame(hit.Frame, hit.Divider, d.P1, d.P2, d.P3, F.st);
    FFrameArea = hit.Area;
}

// ---- The button logic's host ----

QRect TVideoMouse::PanelOnScreen() const {
    // In screen coordinates, like the pointer positions it is compared with. It is worked out anew
    // on each call because the window may have moved.
    const TVideoPanel* panel = F.VideoPanel();
    return QRect(panel->mapToGlobal(QPoint(0, 0)), panel->size());
}

TAreaGrid TVideoMouse::Grid() const {
    TAreaGrid grid;
    for (int i = 0; i < 4; ++i) {
        grid.mx[i] = F.st.mx[i];
        grid.my[i] = F.st.my[i];
    }
    return grid;
}

TAreaChoices TVideoMouse::Choices() const {
    TAreaChoices c;
    c.Left = F.st.stAreaLeft;
    c.Top = F.st.stAreaTop;
    c.Right = F.st.stAreaRight;
    c.LeftTop = F.st.stAreaLeftTopN;
    c.RightTop = F.st.stAreaRightTopN;
    return c;
}

void TVideoMouse::Command(int code) {
    F.onQvCommand(code);
}

bool TVideoMouse::FullScreen() const {
    return F.Layout().FullScreen();
}

// The qv:: prefix is needed: inside the class the plain name finds this member and hides the free
// function.
bool TVideoMouse::AreasLive() const {
    return qv::AreasLive(F.st.stGlobal, F.st, F.Layout().FullScreen());
}

// Gives an empty hit while the areas are off, so callers need not ask AreasLive themselves.
TAreaHit TVideoMouse::AreaAt(const QPoint& global, bool shift) const {
    if (!AreasLive())
        return {};
    return ClickArea(global, PanelOnScreen(), Grid(), F.st, Choices(), shift);
}

// ProcentD is the click's place within the area in percent, and each action cuts that range at its
// own limits. Actions that touch the player need a loaded file with a video model and otherwise do
// nothing.
void TVideoMouse::AreaClick(const TAreaHit& hit, bool shift) {
    TPlayer* player = F.Player();
    const bool loaded = player && !F.Playback().LoadedFileName().isEmpty() && F.Playback().VideoModel();
    const int p = hit.ProcentD;
    switch (hit.Action) {
        case aaVolume:
            // The volume goes to one end or the other: 50 gives 0 and 51 gives 100.
            F.Bars().MoveVolumeBar(p < 51 ? 0 : 100);
            break;
        case aaBrightness:
        case aaContrast:
        case aaSaturation:
            if (loaded && player->DSH) {
                // The starting values are the neutral ones that RegReset also uses. SetBCS takes
                // all three at once, so the present values are read first and only the one clicked
                // goes back to neutral.
                int b = 0, c = 100, s = 150;
                player->DSH->GetBCS(b, c, s);
                player->SetBCS(hit.Action == aaBrightness ? 0 : b, hit.Action == aaContrast ? 100 : c,
                               hit.Action == aaSaturation ? 150 : s);
            }
            break;
        case aaAudioDelay:
            if (loaded)
                player->Video->AudioChangeShift(0);
            break;
        case aaSpeed: {
            if (!loaded)
                break;
            // Rates are in tenths, so 10 is normal speed and 15 would be x1.5. A click at 33 takes
            // the first rate, 34 to 66 the second and 67 upwards the third. The rate is stored in
            // any state, but playback changes only if the film is already running.
            const int rate = p <= 33 ? F.st.stSpeedDelta1 : p <= 66 ? F.st.stSpeedDelta2 : F.st.stSpeedDelta3;
            F.PlayerEnv().setPrefText("Video.SpeedPlayRate", QString::number(rate));
            if (rate != 10 && Playing(F.Playback().GetPlayerState()))
                F.Playback().SpeedPlay(true);
            else if (rate == 10 && F.Playback().GetPlayerState() == psSpeedPlay)
                F.Playback().Play();
            break;
        }
        case aaSeek:
            if (loaded)
                Command(p < 51 ? QVC_SEEK_BACKWARD : QVC_SEEK_FORWARD);
            break;
        case aaTimeLine:
            if (!loaded)
                break;
            // Minutes mode seeks by time. Otherwise a click moves a single frame, forward from 50
            // percent up and back below that.
            if (TimeLineMinutesMode(F.st.stMoveMin, shift)) {
                if (F.st.stDinamicDelta) {
                    // One percent is 600 ms, so a click at 50 jumps 30 seconds ahead and one at
                    // 100 a full minute. This variant goes forward only.
                    SeekBy(qint64(p) * 600);
                } else {
                    // Six bands mirrored around the middle, with the longest steps at the outer
                    // ends. A click at 20 goes back by stTLDelta2 seconds, and one at 60 goes
                    // forward by stTLDelta1.
                    const int d = p <= 10   ? -F.st.stTLDelta3
                                  : p <= 30 ? -F.st.stTLDelta2
                                  : p <= 50 ? -F.st.stTLDelta1
                                  : p <= 70 ? F.st.stTLDelta1
                                  : p <= 90 ? F.st.stTLDelta2
                                            : F.st.stTLDelta3;
                    SeekBy(qint64(d) * 1000);
                }
            } else if (p > 49) {
                F.Playback().FrameStep();
            } else {
                F.Playback().FrameBack();
            }
            break;
        case aaZoomToggle:
            if (TVideoPropsModel* model = F.Playback().VideoModel()) {
                TMainSizing& sizing = F.Sizing();
                // Toggles between 100 and the last other zoom. At 140 a click saves 140 and goes
                // to 100, and the next click returns to 140. The picture's offset is dropped each
                // way, so earlier panning does not carry over.
                const int zoom = sizing.Zoom() == 100 ? FSavedZoom : 100;
                if (sizing.Zoom() != 100)
                    FSavedZoom = sizing.Zoom();
                sizing.SetZoom(zoom);
                model->Ofs = QPoint();
                model->SetZoom(QPoint(zoom, zoom));
                model->GeometryChanged();
            }
            break;
        case aaMouseSettings:
            // The settings open at the mouse page's areas tab.
            if (TCorePrefs* prefs = RunningPrefs()) {
                prefs->WriteInteger("Config.ActivePage", cpMouse);
                prefs->WriteInteger("Config.ActiveTabMouse", TCPMouse::TabCode(TCPMouse::tsArea));
            }
            F.Tools().RunSettingsDialog();
            break;
        case aaSubtitlesShow:
            Command(QVC_SUBTITLES_SHOW);
            break;
        case aaNextFile:
            Command(QVC_PLAYLIST_NEXT);
            break;
        case aaPrevFile:
            Command(QVC_PLAYLIST_PREV);
            break;
        case aaMute:
            Command(QVC_SOUND_MUTE);
            break;
        case aaNextSubtitle:
            Command(QVC_SUBTITLES_SWITCH);
            break;
        case aaNextAudio:
            Command(QVC_SOUND_SWITCH_STREAM);
            break;
        default:
            break;
    }
}

// Works in two phases. A call with rebase set records the present values in FDown and changes
// nothing. Later calls compute each value from that record and the whole distance since the start,
// so rounding does not add up over many small moves.
void TVideoMouse::AreaDrag(int area, const QPoint& from, const QPoint& to, Qt::KeyboardModifiers mods,
                           bool rebase) {
    TPlayer* player = F.Player();
    const bool loaded = player && !F.Playback().LoadedFileName().isEmpty() && F.Playback().VideoModel();
    if (rebase) {
        FDown.Volume = F.Bars().Volume();
        FDown.Speed = F.st.stSpeedPlayRate;
        if (loaded && player->DSH)
            player->DSH->GetBCS(FDown.Brightness, FDown.Contrast, FDown.Saturation);
        if (loaded) {
            FDown.Position = F.Playback().Position();
            FDown.AudioShift = player->Video->SoundCurrentDelay();
        }
        // Forgets the last place, so that the first move after a rebase is not taken for a repeat.
        FLastDragX = -1;
        return;
    }
    const QSize panel = F.VideoPanel()->size();
    // The array is indexed by area - 1, so area has to be at least 1. The time line area has a
    // fixed action, and any other number above 3 does nothing.
    const int choices[3] = {Choices().Left, Choices().Top, Choices().Right};
    const int action = area == kTimeLineArea ? aaTimeLine : area <= 3 ? choices[area - 1] : aaNone;
    // The side strips scale along their own length; the top strip across the width.
    const bool horizontal = area == 2 || area == kTimeLineArea;
    // Screen y grows downwards, so the vertical difference is turned round to make an upward drag
    // raise the value.
    const int delta = horizontal ? to.x() - from.x() : from.y() - to.y();
    const int fullScale = horizontal ? panel.width() : panel.height();
    if (action == aaTimeLine || action == aaSeek) {
        if (!loaded)
            return;
        const int along = horizontal ? to.x() : to.y();
        // A move that changes only the other axis would give the same target again, so it must not
        // cause another seek.
        if (along == FLastDragX)
            return;
        FLastDragX = along;
        qint64 target;
        if (action == aaTimeLine ? TimeLineMinutesMode(F.st.stMoveMin, mods & Qt::ShiftModifier)
                                 : F.st.stMoveMin) {
            // Minutes covered by a drag across the full scale: 10 on the time line, 20 with Ctrl.
            // On a seek strip it is 5, with 2 for Shift and 10 for Ctrl, and Shift wins if both
            // are held. Dragging 200 of 1000 pixels at 10 minutes moves 120 000 ms, or two
            // minutes.
            const int k = action == aaTimeLine ? (mods & Qt::ControlModifier ? 20 : 10)
                                               : (mods & Qt::ShiftModifier     ? 2
                                                  : mods & Qt::ControlModifier ? 10
                                                                               : 5);
            target =
                FDown.Position + qint64(std::nearbyint(double(delta) * k * 60000 / std::max(fullScale, 1)));
        } else {
            // Fine mode: one pixel is one millisecond. The first 10 pixels are a dead zone, so a
            // slight tremor neither pauses the film nor seeks. A drag of 40 pixels lands 40 ms
            // after the start position.
            if (std::abs(delta) <= 10)
                return;
            if (F.Playback().GetPlayerState() == psPlaying || F.Playback().GetPlayerState() == psSpeedPlay)
                F.Playback().Pause();
            target = FDown.Position + delta;
        }
        // A target outside the film is dropped and not clamped, so the picture stays at the last
        // accepted place while the pointer runs on.
        if (target > 0 && target < F.Playback().Duration())
            F.Playback().SeekTo(target);
        return;
    }
    switch (action) {
        case aaVolume:
            F.Bars().MoveVolumeBar(AreaDragValue(action, FDown.Volume, delta, fullScale, mods,
                                                 F.PlayerView().volumeSliderMax()));
            break;
        case aaBrightness:
        case aaContrast:
        case aaSaturation:
            if (loaded) {
                int b = FDown.Brightness, c = FDown.Contrast, s = FDown.Saturation;
                // The reference picks which of the three copies the drag changes. The other two go
                // back to SetBCS as they were at the start of the drag.
                int& v = action == aaBrightness ? b : action == aaContrast ? c : s;
                v = AreaDragValue(action, v, delta, fullScale, mods, 0);
                player->SetBCS(b, c, s);
            }
            break;
        case aaAudioDelay:
            if (loaded)
                player->Video->AudioChangeShift(
                    AreaDragValue(action, FDown.AudioShift, delta, fullScale, mods, 0));
            break;
        case aaSpeed: {
            if (!loaded)
                break;
            const int rate = AreaDragValue(action, FDown.Speed, delta, fullScale, mods, 0);
            // A drag that has not yet changed the rate must not start speed play.
            if (rate == FDown.Speed)
                break;
            F.PlayerEnv().setPrefText("Video.SpeedPlayRate", QString::number(rate));
            if (Playing(F.Playback().GetPlayerState()))
                F.Playback().SpeedPlay(true);
            break;
        }
        default:
            break;
    }
}

void TVideoMouse::ShowAreaFrame(const QPoint& global) {
    // Works as a toggle. No event is at hand here, so the state of Shift is asked from the system.
    if (FFrame->Visible())
        HideZoneFrame();
    else
        ShowZoneFrame(global, QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
}

bool TVideoMouse::JustActivated() const {
    return F.st.flagdeltaActive && F.Timers().deltaActive < 2;
}

// The hold and its start position are recorded even if the film is not running, since the release
// and Tick rely on them. Only the change of rate needs a playing film.
void TVideoMouse::SpeedHoldStart(const QPoint& global, Qt::KeyboardModifiers mods) {
    F.Keys().Speed.Down = true;
    FHoldStart = F.Playback().Position();
    if (!Playing(F.Playback().GetPlayerState()))
        return;
    const QRect panel = PanelOnScreen();
    const int dx = global.x() - panel.left();
    // The rate follows the pointer's horizontal place over a range of 310, or 70 with Ctrl. Alt is
    // tested last and replaces either with 990. The result is kept at 1 or more before it is
    // stored.
    int rate = HoldSpeedRate(dx, panel.width(), mods & Qt::ControlModifier ? 70 : 310);
    if (mods & Qt::AltModifier)
        rate = HoldSpeedRate(dx, panel.width(), 990);
    F.PlayerEnv().setPrefText("Video.SpeedPlayRate", QString::number(std::max(rate, 1)));
    F.Playback().SpeedPlay(true);
}

void TVideoMouse::SpeedHoldFollow(const QPoint& global, Qt::KeyboardModifiers mods) {
    // Once speed play has ended by other means, moving the pointer must not bring it back.
    if (F.Playback().GetPlayerState() != psSpeedPlay)
        return;
    const QRect panel = PanelOnScreen();
    // Here Ctrl is asked first and wins over Alt, and without a modifier the range comes from the
    // settings.
    const int range = mods & Qt::ControlModifier ? 70 : mods & Qt::AltModifier ? 990 : F.st.MaxSpeedMiddle;
    const int rate = HoldSpeedRate(global.x() - panel.left(), panel.width(), range);
    F.PlayerEnv().setPrefText("Video.SpeedPlayRate", QString::number(std::max(rate, 1)));
    F.Playback().SpeedPlay(true);
}

// With LongirovanieSeting the release leaves the hold in force, and Hover goes on following the
// pointer. Otherwise playback is stopped before the flags are cleared, because SpeedHoldStop looks
// at Longirovanie.
void TVideoMouse::SpeedHoldEnd() {
    TSpeedHold& hold = F.Keys().Speed;
    if (hold.LongirovanieSeting)
        return;
    SpeedHoldStop(30, 10);
    hold.Down = hold.Longirovanie = false;
}

// Returns to normal play and then seeks to the place SpeedHoldResume works out from the rate, the
// present position and the start of the hold. A negative answer means no seek. With Longirovanie
// set nothing happens and speed play runs on.
void TVideoMouse::SpeedHoldStop(int minRate, int divisor) {
    if (F.Playback().GetPlayerState() != psSpeedPlay || F.Keys().Speed.Longirovanie)
        return;
    const int rate = F.st.stSpeedPlayRate;
    F.Playback().Play();
    const qint64 to = SpeedHoldResume(rate, F.Playback().Position(), FHoldStart, minRate, divisor);
    if (to >= 0)
        F.Playback().SeekTo(to);
}

// The target is clamped to the film: from 5000 ms a jump of -10 000 lands on 0. An unknown,
// negative duration is raised to 0, as std::clamp needs its upper bound not to be below the lower.
void TVideoMouse::SeekBy(qint64 ms) {
    if (F.Playback().LoadedFileName().isEmpty())
        return;
    F.Playback().SeekTo(
        std::clamp<qint64>(F.Playback().Position() + ms, 0, std::max<qint64>(F.Playback().Duration(), 0)));
}

// A full screen or maximized window is not grabbed. The moves that follow are then ignored too,
// since WindowDragTo acts only while the drag is being followed.
void TVideoMouse::StartWindowDrag(const QPoint& grabbedAt) {
    if (!F.Layout().FullScreen() && !F.isMaximized())
        F.WindowDrag().Press(grabbedAt, true);
}

void TVideoMouse::WindowDragTo(const QPoint& global) {
    if (F.WindowDrag().Following())
        F.WindowDrag().Move(global);
}

void TVideoMouse::EndWindowDrag() {
    F.WindowDrag().Release();
}

// Moves the picture at any zoom and without limits, unlike PanZoomed.
void TVideoMouse::PanPicture(const QPoint& delta) {
    TVideoPropsModel* model = F.Playback().VideoModel();
    if (!model || F.Playback().LoadedFileName().isEmpty())
        return;
    model->Ofs += delta;
    model->GeometryChanged();
}

void TVideoMouse::ZoomPicture(int dx, int dy) {
    TVideoPropsModel* model = F.Playback().VideoModel();
    if (!model || F.Playback().LoadedFileName().isEmpty())
        return;
    model->DeltaZoom(dx, dy);
    model->GeometryChanged();
}

// Returns false at zoom 100 or without a model, which tells the caller that the drag was not used
// for panning.
bool TVideoMouse::PanZoomed(const QPoint& delta) {
    TVideoPropsModel* model = F.Playback().VideoModel();
    const int zoom = F.Sizing().Zoom();
    if (!model || zoom == 100)
        return false;
    model->Ofs += delta;
    if (F.st.stNotMoveBorder) {
        const QSize panel = F.VideoPanel()->size();
        // Half of what the zoomed picture has beyond the panel. At zoom 150 a panel 1000 pixels
        // wide gives (1500 - 1000) / 2 = 250, so the offset may run from -250 to 250 and the
        // picture's edge does not come inside the panel's.
        const int mx = int(std::nearbyint((panel.width() * zoom / 100.0 - panel.width()) / 2));
        const int my = int(std::nearbyint((panel.height() * zoom / 100.0 - panel.height()) / 2));
        model->Ofs = QPoint(std::clamp(model->Ofs.x(), -mx, mx), std::clamp(model->Ofs.y(), -my, my));
    }
    model->GeometryChanged();
    return true;
}

void TVideoMouse::RightClickDefault(const QPoint& global) {
    if (F.st.stPlayListShowOnMouseRClick && !F.PlayListVisible()) {
        const QRect panel = PanelOnScreen();
        // The right 100 pixels open the playlist. In a window the panel must also be wider than
        // 200 and higher than 100, so that a small one keeps room for the ordinary right click. On
        // a panel 800 wide the strip starts past 700.
        const bool nearEdge = F.Layout().FullScreen() ? global.x() > panel.right() - 100
                                                      : panel.width() > 200 && panel.height() > 100 &&
                                                            global.x() - panel.left() > panel.width() - 100;
        if (nearEdge) {
            HideZoneFrame();
            F.Layout().ShowPlayList(true, true);
            return;
        }
    }
    Command(QVC_WINDOW_CONTROL_PANEL);
}

void TVideoMouse::NextWheelMode() {
    TCorePrefs* prefs = RunningPrefs();
    if (!prefs)
        return;
    TSettingsSnapshot& st = F.st;
    // A reference to the entry for a wheel turned without modifiers, the only one this method
    // changes.
    int& plain = st.stWheelAction[WheelIndex(false, false, false)];
    // The lambda accepts modes 0 to 14 that are ticked in stWheelOpts, and its range test keeps
    // other numbers from indexing the array. The qv:: prefix reaches the free function, which the
    // member of the same name hides.
    const int n = qv::NextWheelMode(plain, [&st](int k) { return k >= 0 && k < 15 && st.stWheelOpts[k]; });
    StoreSetting(*prefs, "Mouse.Wheel", plain, n);
    F.Info(F.PlayerEnv().lang("Config.Mouse.Wheel") + ": " +
           F.PlayerEnv().lang(QString("Config.Mouse.WheelType.%1").arg(n)));
}

// ---- The regulator's host ----

TRegValues TVideoMouse::RegValues() const {
    // A snapshot of the present values. Position and duration are filled in only when Loaded is
    // true, and the picture values only if DSH exists as well, so users of those fields have to
    // check Loaded first.
    TRegValues v;
    v.Volume = F.Bars().Volume();
    v.VolumeMax = std::max(F.PlayerView().volumeSliderMax(), 1);
    v.Rate = F.st.stSpeedPlayRate;
    TPlayer* player = F.Player();
    TVideoPropsModel* model = F.Playback().VideoModel();
    v.Loaded = player && !F.Playback().LoadedFileName().isEmpty() && model;
    v.Zoom = model ? model->Zoom.x() : F.Sizing().Zoom();
    if (v.Loaded) {
        if (player->DSH)
            player->DSH->GetBCS(v.Brightness, v.Contrast, v.Saturation);
        v.Position = F.Playback().Position();
        v.Duration = F.Playback().Duration();
    }
    return v;
}

// The zoom is held in two places: PanZoomed reads it from Sizing, while RegValues prefers the
// model's. Both have to change together.
void TVideoMouse::SetZoom(int zoom) {
    TVideoPropsModel* model = F.Playback().VideoModel();
    if (!model || !F.Playback().HasVideo())
        return;
    F.Sizing().SetZoom(zoom);
    model->SetZoom(QPoint(zoom, zoom));
    model->GeometryChanged();
}

void TVideoMouse::RegApply(int mode, qint64 value) {
    TPlayer* player = F.Player();
    // Taken before anything changes. The jump message needs the old position, and SetBCS needs the
    // two picture values that are not being set.
    const TRegValues v = RegValues();
    switch (mode) {
        case rmVolume:
            F.Bars().MoveVolumeBar(int(value));
            break;
        case rmBrightness:
        case rmContrast:
        case rmSaturation:
            if (v.Loaded)
                player->SetBCS(mode == rmBrightness ? int(value) : v.Brightness,
                               mode == rmContrast ? int(value) : v.Contrast,
                               mode == rmSaturation ? int(value) : v.Saturation);
            break;
        case rmSpeed:
            F.PlayerEnv().setPrefText("Video.SpeedPlayRate", QString::number(value));
            if (value != 10 && Playing(F.Playback().GetPlayerState()))
                F.Playback().SpeedPlay(true);
            else if (value == 10 && F.Playback().GetPlayerState() == psSpeedPlay)
                Command(QVC_PLAYBACK_SPEED_PLAY);
            RegInfo(mode);
            break;
        case rmZoom:
            SetZoom(int(value));
            break;
        case rmPosition:
            if (v.Loaded)
                F.Playback().SeekTo(std::clamp<qint64>(value, 0, v.Duration));
            break;
        case rmJump:
            if (v.Loaded) {
                // The message gives the new position and the distance moved, both in whole
                // seconds. If the position was 60 000 and reads 75 000 after the seek, it shows 75
                // and 15.
                F.Playback().SeekTo(std::clamp<qint64>(value, 0, v.Duration));
                F.Info(F.PlayerEnv().lang("OSD.Seek") + ": " +
                       QString::number(F.Playback().Position() / 1000) + " (" +
                       QString::number((F.Playback().Position() - v.Position) / 1000) +
                       F.PlayerEnv().lang("Info.Sec") + ")");
            }
            break;
        default:
            break;
    }
}

void TVideoMouse::RegReset(int mode, qint64 jumpedFrom) {
    // Indexed by mode, so the entries must keep the order of the rm constants, with one for each
    // mode below rmJump. A jump has no fixed normal value and goes back to where it started.
    static constexpr qint64 kNormal[] = {100, 0, 100, 150, 13, 100, 0};
    if (mode == rmJump) {
        if (RegValues().Loaded)
            F.Playback().SeekTo(jumpedFrom);
    } else if (mode >= 0 && mode < rmJump) {
        RegApply(mode, kNormal[mode]);
    }
}

void TVideoMouse::RegWheel(int mode, bool up) {
    switch (mode) {
        case rmVolume:
            Command(up ? QVC_SOUND_VOLUME_INC : QVC_SOUND_VOLUME_DEC);
            break;
        case rmBrightness:
            Command(up ? QVC_VIDEO_BRIGHTNESS_INC : QVC_VIDEO_BRIGHTNESS_DEC);
            break;
        case rmContrast:
            Command(up ? QVC_VIDEO_CONTRAST_INC : QVC_VIDEO_CONTRAST_DEC);
            break;
        case rmSaturation:
            Command(up ? QVC_VIDEO_SATURATION_INC : QVC_VIDEO_SATURATION_DEC);
            break;
        case rmSpeed:
            if (RegValues().Loaded)
                Command(up ? QVC_PLAYBACK_SPEED_PLAY_UP : QVC_PLAYBACK_SPEED_PLAY_DN);
            break;
        case rmZoom:
            // No pointer position is passed in, so the zoom is centred on the middle of the panel.
            F.Sizing().StepZoom(up ? 1 : -1, F.VideoPanel()->rect().center(), false);
            break;
        // Modes without a case of their own, such as position and jump, turn the notch into a
        // seek.
        default:
            Command(up ? QVC_SEEK_FORWARD : QVC_SEEK_BACKWARD);
            break;
    }
}

void TVideoMouse::RegInfo(int mode) {
    const TRegValues v = RegValues();
    switch (mode) {
        case rmVolume:
            F.Info(F.PlayerEnv().lang("OSD.Volume") + QString(": %1%").arg(v.Volume));
            break;
        case rmBrightness:
        case rmContrast:
        case rmSaturation:
            if (v.Loaded) {
                static const char* kKeys[] = {"OSD.Brightness", "OSD.Contrast", "OSD.Saturation"};
                const int value = mode == rmBrightness ? v.Brightness
                                  : mode == rmContrast ? v.Contrast
                                                       : v.Saturation;
                // The keys are looked up by mode - 1, which relies on brightness, contrast and
                // saturation being numbered 1 to 3 in that order.
                F.Info(F.PlayerEnv().lang(kKeys[mode - 1]) + " " + QString::number(value) + "%");
            }
            break;
        case rmSpeed:
            // The rate is in tenths, so 13 is shown as x1.3.
            F.Info(F.PlayerEnv().lang(QString("Command.%1").arg(QVC_PLAYBACK_SPEED_PLAY)) + ": " +
                   QString::asprintf("x%1.1f", v.Rate / 10.0));
            break;
        case rmZoom:
            if (F.Playback().VideoModel())
                F.Info(F.PlayerEnv().lang("Misc.Zoom") + ": " + QString::number(v.Zoom) + "%");
            break;
        default:
            break;
    }
}

void TVideoMouse::RegMenu(const QPoint& global) {
    if (TFullPopupMenu* menu = F.Popup().FullMenu()) {
        // Both fields are set before OnFullPopup opens the menu, so that they already hold when it
        // is built. Without a full menu the request is dropped.
        menu->RegPop = true;
        menu->RegPosPop = global;
        F.Popup().OnFullPopup(global, nullptr);
    }
}

// The message may stand in two places, the OSD manager and the renderer's picture, so each is
// dealt with on its own. The renderer is sent an empty text.
void TVideoMouse::RegEndMessage() {
    if (F.OSDManager())
        F.OSDManager()->Tick();
    // The renderer draws the messages into the picture of a loaded file when the settings ask it to.
    if (F.st.stOSDWithVideo && !F.Playback().LoadedFileName().isEmpty())
        F.Messages().RendererDisplayMessage(QString(), 0, 0);
}

// True in full screen with the control panel, caption bar and playlist all out of sight. A control
// panel or caption bar that does not exist counts as hidden.
bool TVideoMouse::RegFullSize() const {
    const auto shown = [](const QWidget* w) { return w && w->isVisible(); };
    return F.Layout().FullScreen() && !shown(F.ControlPanel()) && !shown(F.CaptionBar()) &&
           !F.PlayListVisible();
}

}  // namespace qv
