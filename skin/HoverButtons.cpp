/*
 * Keeps the hover, press, latch and enabled states of the main window's buttons and turns a click
 * into a command number. SetButtons creates the buttons on their panels and enters them in the
 * global HoverButtons table, from which a button removes itself when destroyed. A left press
 * followed by a release inside the button queues its command for the function given to
 * SetCommandPoster; until one is set, clicks have no effect.
 */
#include "skin/HoverButtons.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

std::array<THoverButton*, hiCount> HoverButtons{};

namespace {
std::function<void(int)>& Poster() {
    static std::function<void(int)> p;
    return p;
}

// Indexed by THButtonId, so the order must follow the enum: hiPlay is 3 and takes the fourth
// entry, 100. A missing entry would shift the later ones and leave a 0 at the end.
constexpr int kCommands[hiCount] = {50,  101, 150, 100, 104, 204, 205, 255, 206, 254, 405, 402,
                                    300, 301, 356, 105, 450, 60,  253, 268, 256, 257, 258, 260,
                                    263, 264, 267, 262, 270, 261, 452, 201, 202, 203, 453, 67};
}  // namespace

int HoverButtonCommand(THButtonId id) {
    return id >= 0 && id < hiCount ? kCommands[id] : 0;
}

void THoverButton::SetCommandPoster(std::function<void(int)> poster) {
    Poster() = std::move(poster);
}

THoverButton::THoverButton(QWidget* parent, int command) : QWidget(parent), Command(command) {
    setMouseTracking(true);
}

// The panels own the buttons, so a slot has to be cleared here or HoverButtons would keep a
// dangling pointer.
THoverButton::~THoverButton() {
    for (THoverButton*& slot : HoverButtons)
        if (slot == this)
            slot = nullptr;
}

void THoverButton::Repaint() {
    ++RepaintCount;
    update();
}

// Like the other setters, does nothing for an unchanged value, so RepaintCount counts real
// changes.
void THoverButton::SetDown(bool value) {
    if (value == FDown)
        return;
    FDown = value;
    Repaint();
}

void THoverButton::SetFEnabled(bool value) {
    if (value == FEnabled)
        return;
    FEnabled = value;
    Repaint();
}

void THoverButton::SetHovered(bool value) {
    if (value == FHovered)
        return;
    FHovered = value;
    Repaint();
}

void THoverButton::SetPressed(bool value) {
    if (value == FPressed)
        return;
    FPressed = value;
    Repaint();
}

void THoverButton::paintEvent(QPaintEvent*) {
    if (!bmpBG || bmpBG->isNull())
        return;
    QPainter p(this);
    p.drawImage(QPoint(0, -1), *bmpBG);
    p.drawImage(QPoint(1, -1), *bmpBG);
}

// The event stays accepted even for a disabled button or another mouse button, so the click does
// not go on to the panel below.
void THoverButton::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    if (FEnabled)
        SetPressed(true);
}

void THoverButton::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    if (!FEnabled || !FPressed)
        return;
    // Cleared before the position check, so a release outside also ends the press.
    SetPressed(false);
    // A release that left the button is not a click.
    if (!rect().contains(e->position().toPoint()))
        return;
    // Only the number is captured, because the button may be gone by the time the queued call
    // runs.
    const int code = Command;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [code] {
            if (Poster())
                Poster()(code);
        },
        Qt::QueuedConnection);
}

void THoverButton::mouseMoveEvent(QMouseEvent* e) {
    QWidget::mouseMoveEvent(e);
    const bool inside = rect().contains(e->position().toPoint());
    if (inside) {
        SetHovered(true);
    } else {
        // Qt keeps the mouse grabbed while a button is held: leaving counts as a leave.
        SetHovered(false);
        // Coming back with the button still held does not press it again, so that release is no
        // click.
        SetPressed(false);
    }
}

void THoverButton::leaveEvent(QEvent* e) {
    QWidget::leaveEvent(e);
    SetHovered(false);
    SetPressed(false);
}

void SetButtons(QWidget* pnStandard, QWidget* pnAdvanced, QWidget* pnPlayListBottom, QWidget* caption) {
    auto make = [](QWidget* panel, THButtonId id, int side) {
        auto* b = new THoverButton(panel, kCommands[id]);
        b->setGeometry(3000, 3000, side, side);
        HoverButtons[id] = b;
    };
    for (THButtonId id : {hiEject, hiStop, hiFrameStep, hiPlay, hiSpeedPlay, hiRadioRecord, hiFullScreen,
                          hiOriginal, hiPrev, hiPlayList, hiNext})
        make(pnStandard, id, 21);
    for (THButtonId id :
         {hiMute, hiAudioDec, hiVideoDec, hiScreenShot, hiSubtitles, hiFilters, hiInfo, hiConfig})
        make(pnAdvanced, id, 21);
    // Relies on the 12 ids from hiPLPlay to hiPLSave standing together in the enum.
    for (int id = hiPLPlay; id <= hiPLSave; ++id)
        make(pnPlayListBottom, THButtonId(id), 21);
    for (THButtonId id : {hiCapAbout, hiCapStayOnTop, hiCapMinimize, hiCapMaximize, hiCapExit})
        make(caption, id, 15);
}
