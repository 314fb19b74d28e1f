/*
 * Turns presses, moves and releases into playback commands, window drags, picture pans and area
 * actions, sent through the host. A press records where it landed and which area it hit, and may
 * pick a drag mode; moves feed that mode; the release decides whether the gesture was a click and
 * clears the mode. MouseAction, statusDown and the stored points carry the gesture between these
 * steps, so a release relies on the press before it. A double click runs the press path and leaves
 * a flag for the left release.
 */
#include "mainwindow/MouseButtons.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/CmdCodes.h"

namespace qv {

namespace {

// Tests each axis by itself, edge included: with slop 5 an offset of (5, 5) is near and (6, 0) is
// not.
bool NearPoint(const QPoint& a, const QPoint& b, int slop) {
    return std::abs(a.x() - b.x()) <= slop && std::abs(a.y() - b.y()) <= slop;
}

}  // namespace

int HoldSpeedRate(int dx, int width, int range) {
    if (width <= 0)
        return 10;
    // The offset is signed and 10 is normal speed: dx 50 in a width of 200 with range 40 gives 10
    // + 10 = 20, double speed.
    return int(std::nearbyint(double(dx) * range / width)) + 10;
}

qint64 SpeedHoldResume(int rate, qint64 pos, qint64 downPos, int minRate, int divisor) {
    if (rate <= minRate)
        return -1;
    const qint64 back = qint64(std::nearbyint(rate / 10.0 * 1000 / divisor));
    // Rate 40 with divisor 2 makes back 2000 ms. Begun at 0 and ended at 20000, playback returns
    // to 18000; ended at 5000, the target 3000 lies within ten seconds of the start, so it returns
    // to 4950.
    const qint64 target = downPos + 10000 >= pos - back ? pos - 50 : pos - back;
    // Near the start of the file the target can fall below zero; the clamp also keeps it apart
    // from the -1 that means no jump.
    return std::max<qint64>(target, 0);
}

int TMouseButtons::ShiftState(Qt::KeyboardModifiers mods) {
    if (mods & Qt::ShiftModifier)
        return 1;
    if (mods & Qt::ControlModifier)
        return 2;
    return 3;
}

void TMouseButtons::Reset() {
    // The host is told first, because these flags are what records that a hold or a drag is
    // running.
    if (FSpeedHold)
        Host.SpeedHoldEnd();
    if (MouseAction == maMoveWindow)
        Host.EndWindowDrag();
    MouseAction = maNone;
    LMouseDown = RMouseDown = flagDown = kolobor = flRewindStart = MovieDblClick = FDblAcrossFiles =
        FSpeedHold = FDragged = false;
    statusDown = 0;
}

void TMouseButtons::PlayPause() {
    Host.Command(QVC_PLAYBACK_STOP_PLAY);
}

void TMouseButtons::Press(Qt::MouseButton button, const QPoint& global, Qt::KeyboardModifiers mods) {
    if (button == Qt::RightButton) {
        kolobor = false;
        RMouseDown = true;
    } else if (button == Qt::LeftButton) {
        LMouseDown = true;
        flagDown = true;
        FDragged = false;
    }
    MouseDownPos = MousePrevPos = global;
    statusDown = 0;
    if (Host.AreasLive() &&
        (button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton)) {
        // The area is looked up once, at the press, so a drag stays with the area it began in even
        // when the pointer leaves it; 0 means no area.
        statusDown = Host.AreaAt(global, mods & Qt::ShiftModifier).Area;
        tekShiftStatus = ShiftState(mods);
    }
    const bool speedButton = button == Qt::MiddleButton || (button == Qt::RightButton && !Prefs.ShowAreaRC);
    if (speedButton && statusDown == kTimeLineArea) {
        FSpeedHold = true;
        Host.SpeedHoldStart(global, mods);
        // Leaving here keeps a middle press on the time line from also switching full screen
        // below.
        return;
    }
    if (button == Qt::LeftButton)
        LeftPress(global, mods);
    else if (button == Qt::MiddleButton) {
        if (statusDown != 0) {
            MouseAction = maNone;
            statusDown = 0;
            Host.Command(QVC_WINDOW_FULLSCREEN);
        } else {
            MiddleAction();
        }
    }
}

void TMouseButtons::LeftPress(const QPoint& global, Qt::KeyboardModifiers mods) {
    // Kept apart from MouseDownPos, which Move may shift during an area drag; the seek distance at
    // the release is measured from this point.
    SharedCurPos = global;
    flRewindStart = false;
    if (statusDown != 0) {
        MouseAction = maNone;
        Host.AreaDrag(statusDown, global, global, mods, true);
        return;
    }
    if (mods & Qt::ShiftModifier) {
        MouseAction = maMoveWindow;
        Host.StartWindowDrag(global);
        return;
    }
    if (mods & (Qt::ControlModifier | Qt::AltModifier)) {
        // With NotMoveVideo set no drag mode is chosen, but the press still ends here and skips
        // the Prefs.Left action. Ctrl wins over Alt.
        if (!Prefs.NotMoveVideo)
            MouseAction = mods & Qt::ControlModifier ? maMoveMovie : maZoomMovie;
        return;
    }
    switch (Prefs.Left) {
        case 0:
            if (!Host.JustActivated() || Prefs.PauseNotActive)
                PlayPause();
            break;
        case 1:
            MouseAction = maMoveWindow;
            Host.StartWindowDrag(global);
            break;
        case 2:
            Host.Command(QVC_SOUND_MUTE);
            break;
        case 3:
            flRewindStart = Host.FullScreen() && !Prefs.AreasGlobal;
            break;
        case 4:
            if (Prefs.PauseMoveWindow && Host.FullScreen()) {
                PlayPause();
            } else if (Prefs.PauseMoveWindow) {
                MouseAction = maMoveWindow;
                Host.StartWindowDrag(global);
            }
            break;
        default:
            break;
    }
}

void TMouseButtons::MiddleAction() {
    static constexpr int kMiddle[] = {QVC_WINDOW_FULLSCREEN,
                                      QVC_WINDOW_MINIMIZE,
                                      QVC_PLAYBACK_STOP_PLAY,
                                      QVC_WINDOW_CONTROL_PANEL,
                                      0,
                                      QVC_WINDOW_MAXIMIZE,
                                      QVC_SOUND_MUTE,
                                      0,
                                      QVC_PLAYLIST_NEXT};
    // Entry 4 of the table is 0 because it is handled here, and 7 stays 0 to do nothing; the range
    // check guards the array against other preference values.
    if (Prefs.Middle == 4)
        Host.NextWheelMode();
    else if (Prefs.Middle >= 0 && Prefs.Middle <= 8 && kMiddle[Prefs.Middle] != 0)
        Host.Command(kMiddle[Prefs.Middle]);
}

void TMouseButtons::DoubleClick(Qt::MouseButton button, const QPoint& global, Qt::KeyboardModifiers mods,
                                bool fileChanged) {
    Press(button, global, mods);
    if (button == Qt::LeftButton && !Host.JustActivated()) {
        MovieDblClick = true;
        FDblAcrossFiles = fileChanged;
    }
}

void TMouseButtons::Release(Qt::MouseButton button, const QPoint& global, Qt::KeyboardModifiers mods) {
    if (button == Qt::LeftButton) {
        LMouseDown = false;
        flagDown = false;
    }
    const bool speedButton = button == Qt::MiddleButton || (button == Qt::RightButton && !Prefs.ShowAreaRC);
    if (FSpeedHold && speedButton) {
        FSpeedHold = false;
        Host.SpeedHoldEnd();
        MouseAction = maNone;
        return;
    }
    if (button == Qt::RightButton) {
        RMouseDown = false;
        if (kolobor) {
            kolobor = false;
            MouseAction = maNone;
            return;
        }
    }
    // Ending more than 1 pixel from the press on either axis forgets the area, so a drag that
    // changed its value does not run its click as well.
    if (statusDown != 0 && !NearPoint(global, MouseDownPos, kAreaClickSlop))
        statusDown = 0;
    if (button == Qt::LeftButton) {
        LeftRelease(global, mods);
    } else if (button == Qt::RightButton) {
        if (Host.AreasLive() && statusDown != 0 && Prefs.ShowAreaRC) {
            statusDown = 0;
            Host.ShowAreaFrame(global);
        } else if (Prefs.Right == 2) {
            PlayPause();
        } else if (Prefs.Right == 0) {
            Host.RightClickDefault(global);
        }
    }
    if (MouseAction == maMoveWindow)
        Host.EndWindowDrag();
    MouseAction = maNone;
}

void TMouseButtons::LeftRelease(const QPoint& global, Qt::KeyboardModifiers mods) {
    const bool dragged = FDragged || MouseAction == maMoveWindow;
    // Past 40 pixels sideways the release is no click. An armed gesture seeks 10 ms a pixel,
    // forward when moving left: from x 500 to x 400 is +1000 ms.
    if (std::abs(global.x() - SharedCurPos.x()) > kRewindSlop) {
        if (Host.FullScreen() && flRewindStart) {
            flRewindStart = false;
            Host.SeekBy(qint64(SharedCurPos.x() - global.x()) * 10);
        }
    } else if (Prefs.Left == 3 && statusDown == 0 && MouseAction != maMoveMovie &&
               MouseAction != maZoomMovie) {
        if (Host.JustActivated() && !Prefs.PauseNotActive) {
            MovieDblClick = false;
            return;
        }
        if (NearPoint(global, MouseDownPos, kClickSlop) && !dragged) {
            // Both clicks of a double click toggle, so the second undoes the first and playback
            // goes on as it was. After a change of file the second would toggle the new file
            // instead, so it is left out.
            if (!(MovieDblClick && FDblAcrossFiles))
                PlayPause();
        } else if (Host.FullScreen())
            PlayPause();
    }
    if (MovieDblClick) {
        MovieDblClick = false;
        if (Prefs.LeftDbl == 1) {
            Host.Command(QVC_WINDOW_FULLSCREEN);
        } else if (Prefs.LeftDbl == 2) {
            Host.Command(QVC_WINDOW_CONTROL_PANEL);
        } else if (Prefs.LeftDbl == 0 && Prefs.Left != 0 && Prefs.Left != 3) {
            // With Prefs.Left 0 or 3 the click itself has a toggle of its own, so another one here
            // would cancel it.
            PlayPause();
        }
        return;
    }
    if (Host.AreasLive() && statusDown != 0) {
        statusDown = 0;
        Host.AreaClick(Host.AreaAt(global, mods & Qt::ShiftModifier), mods & Qt::ShiftModifier);
    }
}

void TMouseButtons::Move(const QPoint& global, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
    // A button missing from the reported state was released without Release being called, so its
    // flag is dropped here.
    if (RMouseDown && !(buttons & Qt::RightButton))
        RMouseDown = kolobor = false;
    if (LMouseDown && !(buttons & Qt::LeftButton))
        LMouseDown = false;
    if (FSpeedHold) {
        if (buttons & (Qt::MiddleButton | Qt::RightButton))
            Host.SpeedHoldFollow(global, mods);
        MousePrevPos = global;
        return;
    }
    if (!(buttons & Qt::LeftButton) && MouseAction == maMoveWindow) {
        Host.EndWindowDrag();
        MouseAction = maNone;
        flagDown = false;
    }
    const bool left = buttons & Qt::LeftButton;
    if (left && statusDown != 0 && !Prefs.OffMoveOnlyWheel && Host.AreasLive()) {
        const int state = ShiftState(mods);
        // Changed keys start a new base so the value does not jump: pressed at x 100, with Shift
        // added at 150, a move to 160 reports 10 pixels, not 60.
        const bool rebase = state != tekShiftStatus;
        if (rebase) {
            MouseDownPos = global;
            tekShiftStatus = state;
        }
        Host.AreaDrag(statusDown, MouseDownPos, global, mods, rebase);
        MousePrevPos = global;
        return;
    }
    if (Prefs.Left == 3 && left && flagDown && MouseAction == maNone && statusDown == 0 &&
        !NearPoint(global, MouseDownPos, kClickSlop) && !Host.FullScreen()) {
        MouseAction = maMoveWindow;
        // Grabs the window at the press point, not at the current one, so the pixels spent passing
        // the click slop are not lost.
        Host.StartWindowDrag(MouseDownPos);
    }
    const QPoint step = global - MousePrevPos;
    if (MouseAction == maMoveWindow && left) {
        FDragged = true;
        Host.WindowDragTo(global);
    } else if (MouseAction == maMoveMovie && left && !step.isNull()) {
        Host.PanPicture(step);
    } else if (MouseAction == maZoomMovie && left && !step.isNull()) {
        // Screen y grows downwards, so it is negated: a step of (0, -4), upwards, becomes 4.
        Host.ZoomPicture(step.x(), -step.y());
    }
    // PanZoomed moves the picture, so it stands last and runs only when the other tests pass. A
    // false answer leaves the right press free to act as a click.
    if ((buttons & Qt::RightButton) && !step.isNull() && !Prefs.NotMoveVideo && Host.PanZoomed(step))
        kolobor = true;
    MousePrevPos = global;
}

}  // namespace qv
