/*
 * An event filter on the station grid, its viewport, the volume bar and the search box turns keys
 * and mouse actions into calls of the form. Returning true from a handler ends the event there,
 * while false lets the widget go on with it. A key in the grid is offered first to WindowKey, then
 * to CommandKey, then to the row keys and the keypad digits of GridKey. Rows are counted from 1
 * here, with 0 for no row, whereas the table view counts from 0. The mode, asked through IceCast,
 * is read at each event, so a change of mode needs no new connections.
 */
#include "radio/RadioBrowserInput.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QTableView>
#include <QToolButton>

#include "core/CmdCodes.h"
#include "core/CoreHost.h"
#include "core/SettingsSnapshot.h"
#include "radio/formRadioStations.h"

namespace qv {

// The form is the QObject parent and so deletes this object with itself. Its widgets and menus
// must exist before the construction, because they are used right away.
TRadioBrowserInput::TRadioBrowserInput(TfrmAddRadio& form) : QObject(&form), F(form) {
    F.sgResults->installEventFilter(this);
    // A table view gets its keys itself but its mouse events through the viewport, so both need
    // the filter.
    F.sgResults->viewport()->installEventFilter(this);
    F.tbVol->installEventFilter(this);
    F.edtSearch->installEventFilter(this);
    connect(F.sgResults->horizontalHeader(), &QHeaderView::sectionClicked, &F, &TfrmAddRadio::SortByColumn);
    connect(F.sgResults, &QTableView::clicked, &F, [this] { F.CaptionInfo(F.CurrentRow(), F.RowCount()); });
    // The slots below capture this helper by value, since the local one is gone once the
    // constructor returns. The position arrives in the button's coordinates and has to be mapped
    // to the screen.
    const auto menuAt = [](QToolButton* button, QMenu* menu, const QPoint& pos) {
        menu->popup(button->mapToGlobal(pos));
    };
    connect(F.btnAdd, &QToolButton::customContextMenuRequested, &F,
            [this, menuAt](const QPoint& pos) { menuAt(F.btnAdd, F.pmAdd, pos); });
    connect(F.btnDel, &QToolButton::customContextMenuRequested, &F,
            [this, menuAt](const QPoint& pos) { menuAt(F.btnDel, F.pmDel, pos); });
    connect(F.btnDoSearch, &QToolButton::customContextMenuRequested, &F, [this, menuAt](const QPoint& pos) {
        if (!F.IceCast())
            menuAt(F.btnDoSearch, F.pmSearch, pos);
    });
    connect(F.btnSettings, &QToolButton::customContextMenuRequested, &F,
            [this, menuAt](const QPoint& pos) { menuAt(F.btnSettings, F.pmFilter, pos); });
}

bool TRadioBrowserInput::eventFilter(QObject* watched, QEvent* event) {
    if (watched == F.sgResults && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        return WindowKey(key) || GridKey(key);
    }
    if (watched == F.sgResults->viewport()) {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
            type != QEvent::MouseButtonRelease)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        switch (type) {
            case QEvent::MouseButtonPress:
                // rowAt gives -1 below the last row, so a press on empty space stores 0 and the
                // double click that follows plays nothing.
                if (mouse->button() == Qt::LeftButton)
                    deltaY = F.sgResults->rowAt(mouse->position().toPoint().y()) + 1;
                break;
            case QEvent::MouseButtonDblClick:
                // Uses the row remembered from the preceding press, and consumes the event so that
                // the table doesn't act on the double click as well.
                if (mouse->button() == Qt::LeftButton && deltaY > 0) {
                    F.btnPlaySel_Click();
                    return true;
                }
                break;
            case QEvent::MouseButtonRelease:
                if (mouse->button() == Qt::RightButton)
                    GridMouseRelease(mouse->position().toPoint());
                break;
            default:
                break;
        }
        // Presses and releases go on to the table, which still does its own selecting.
        return false;
    }
    if (watched == F.tbVol && event->type() == QEvent::KeyPress)
        return VolumeKey(static_cast<QKeyEvent*>(event));
    if (watched == F.tbVol && event->type() == QEvent::Wheel) {
        VolumeWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
        // Consumed even for a zero delta, so the slider doesn't add a wheel step of its own.
        return true;
    }
    if (watched == F.edtSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            F.btnDoSearch_Click();
            // Consumed, so that Enter in the search box doesn't travel on to the window as another
            // key press.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool TRadioBrowserInput::WindowKey(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        F.reject();
        return true;
    }
    // With Ctrl or Alt held the key is left to the caller; Ctrl+Insert in the grid therefore
    // reaches GridKey, which adds a station too.
    if (F.IceCast() || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (event->key() == Qt::Key_Insert) {
        F.btnAdd_Click();
        return true;
    }
    if (event->key() == Qt::Key_F4) {
        F.btnEditClick();
        return true;
    }
    return false;
}

bool TRadioBrowserInput::CommandKey(QKeyEvent* event) {
    // The host's key bindings decide the command, but only these four run from the grid. A key
    // bound to another command returns false and keeps its meaning as a grid key.
    const int code = F.Host.CommandOfKey(event->key(), event->modifiers());
    if (code != QVC_PLAYBACK_STOP_PLAY && code != QVC_FILE_RADIO_RECSTART && code != QVC_FILE_RADIO_RECSTOP &&
        code != QVC_FILE_INFO)
        return false;
    F.Host.Cmd(code);
    // Read back after the command has run, so the button shows the player's resulting state and
    // not an assumed toggle.
    if (code == QVC_PLAYBACK_STOP_PLAY)
        F.btnPause->setChecked(F.Host.PlayerState() == psPaused);
    F.CaptionRec(F.Host.RecordingRadio());
    return true;
}

bool TRadioBrowserInput::KeypadDigit(QKeyEvent* event) {
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    const int key = event->key();
    if (!keypad || key < Qt::Key_0 || key > Qt::Key_9) {
        // A key that is not a keypad digit drops the row number typed so far, so digits before and
        // after it don't join.
        F.FRowEntry.Clear();
        return false;
    }
    // The digit goes into the running entry; a result above 0 is a row to play. The key counts as
    // handled either way.
    const int row = F.FRowEntry.Digit(key - Qt::Key_0, event->modifiers() & Qt::ControlModifier,
                                      event->modifiers() & Qt::AltModifier, F.RowCount());
    if (row > 0)
        F.PlayRow(row);
    return true;
}

// Works in three stages: act on the key, let KeypadDigit take a digit or clear the pending row
// number, then decide whether the table may still see the key. The second stage must also run for
// keys already acted on, so those branches don't return early; Ctrl+A and the bound commands do.
bool TRadioBrowserInput::GridKey(QKeyEvent* event) {
    if (CommandKey(event))
        return true;
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool keypad = mods & Qt::KeypadModifier;
    const int rows = F.RowCount();
    const int step = KeypadStep(mods & Qt::ControlModifier, mods & Qt::AltModifier);
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        F.btnPlaySel_Click();
    } else if (key == Qt::Key_End) {
        F.SelectRow(rows);
    } else if (key == Qt::Key_Home) {
        F.SelectRow(1);
    } else if (key == Qt::Key_Delete) {
        if (!F.IceCast())
            F.CustomRemove();
    } else if (key == Qt::Key_Insert) {
        if (!F.IceCast())
            F.btnAdd_Click();
    } else if (key == Qt::Key_A && mods & Qt::ControlModifier) {
        F.sgResults->selectAll();
        return true;
    } else if (keypad && key == Qt::Key_Minus) {
        // Without a current row the step back starts from row 1, and an empty grid yields 0, which
        // plays nothing.
        if (const int row = rows > 0 ? KeypadMinusRow(std::max(F.CurrentRow(), 1), step) : 0)
            F.PlayRow(row);
    } else if (keypad && key == Qt::Key_Plus) {
        if (const int row = KeypadPlusRow(F.CurrentRow(), step, rows))
            F.PlayRow(row);
    }
    if (KeypadDigit(event))
        return true;
    // Keys listed here are kept from the table even when nothing was done, such as Delete in the
    // directory mode or a Space bound to no command. Plus and minus are kept only from the keypad.
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_End:
        case Qt::Key_Home:
        case Qt::Key_Insert:
        case Qt::Key_Delete:
            return true;
        case Qt::Key_Minus:
        case Qt::Key_Plus:
            return keypad;
        default:
            return false;
    }
}

void TRadioBrowserInput::GridMouseRelease(const QPoint& pos) {
    const int row = F.sgResults->rowAt(pos.y()) + 1;
    // A right click inside a multiple selection keeps it, so the menu can apply to all chosen
    // rows; a click on another row selects that row first.
    if (row > 0 && !F.SelectedRows().contains(row))
        F.SelectRow(row);
    if (F.IceCast())
        F.pmSgIceCast->popup(F.sgResults->viewport()->mapToGlobal(pos));
}

int TRadioBrowserInput::VolumeStep() const {
    return F.Host.Snapshot().stVolumeStep;
}

// Handling the arrows here replaces the slider's own step with the one from the settings, read
// anew at each key.
bool TRadioBrowserInput::VolumeKey(QKeyEvent* event) {
    if (event->key() == Qt::Key_Down) {
        F.SetVolumeBar(F.tbVol->value() - VolumeStep());
        return true;
    }
    if (event->key() == Qt::Key_Up) {
        F.SetVolumeBar(F.tbVol->value() + VolumeStep());
        return true;
    }
    return false;
}

void TRadioBrowserInput::VolumeWheel(int angleDelta) {
    if (angleDelta == 0)
        return;
    // A wheel notch is 120 units. The step less one is added once per event, not per notch: with a
    // step of 5, 120 gives 1 + 4 = 5, 240 gives 2 + 4 = 6, and -120 gives -5.
    const int notches = angleDelta / 120;
    const int extra = VolumeStep() - 1;
    F.SetVolumeBar(F.tbVol->value() + notches + (angleDelta >= 0 ? extra : -extra));
}

}  // namespace qv
