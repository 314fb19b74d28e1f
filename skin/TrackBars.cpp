/*
 * Holds a position and a maximum for two bars and turns mouse pixels into positions. A left press
 * starts the capture; from then on TrackMouse asks TrackBarValueAt for the position under the
 * pointer, and OnChange runs when it differs from the old one. GetSliderPos goes the other way,
 * from position to pixel, and SliderPos keeps its last result so that SetPosition can skip
 * repaints that would not move the slider.
 */
#include "skin/TrackBars.h"

#include <QMouseEvent>

// Width 236 and margin 18 leave 200 pixels, so x 68 with max 1000 gives 50 * 1000 / 200 = 250; x 5
// gives a negative value and becomes 0.
qint64 TrackBarValueAt(int x, int clientWidth, int margin, qint64 max) {
    const qint64 w = clientWidth - 2 * margin;
    if (w <= 0)
        return 0;
    return qBound<qint64>(0, qint64(x - margin) * max / w, max);
}

// ---- TDragTrackBar

void TDragTrackBar::mousePressEvent(QMouseEvent* e) {
    // The other buttons are the panel's under the bar (the middle click's full screen, the menu).
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    // Captured first, so that a click seeks as a drag does.
    FCaptured = true;
    TrackMouse(int(e->position().x()));
}

void TDragTrackBar::mouseMoveEvent(QMouseEvent* e) {
    if (FCaptured)
        TrackMouse(int(e->position().x()));
}

void TDragTrackBar::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        FCaptured = false;
}

// ---- TTimeTrackBar

TTimeTrackBar::TTimeTrackBar(QWidget* parent) : TDragTrackBar(parent) {
    QFont f(QStringLiteral("Small Fonts"));
    f.setPixelSize(9);
    setFont(f);
}

int TTimeTrackBar::GetSliderPos() const {
    if (FMax <= 0)
        return 0;
    const qint64 max = FMax / 100000;
    if (max == 0)
        return 0;
    return int(qint64(width() - 2 * HMargin) * FPosition / max + HMargin);
}

// Takes the value without a range check and without OnChange, unlike the volume bar, so a position
// set by code does not come back as a change.
void TTimeTrackBar::SetPosition(qint64 value) {
    FPosition = value;
    const int s = GetSliderPos();
    if (s != SliderPos) {
        SliderPos = s;
        update();
    }
}

void TTimeTrackBar::SetMax(qint64 value) {
    FMax = value * 100000;
    update();
}

void TTimeTrackBar::SetBookMark(int index, qint64 pos) {
    if (index < 0 || index >= int(Bookmarks.size()))
        return;
    Bookmarks[index] = pos;
    update();
}

qint64 TTimeTrackBar::GetBookMark(int index) const {
    if (index < 0 || index >= int(Bookmarks.size()))
        return -1;
    // Slots 0 and 1 both at 0, as ClearBookMarks leaves them, make the whole set read as empty.
    if (Bookmarks[0] == 0 && Bookmarks[1] == 0)
        return -1;
    // Slot 0 may hold a bookmark at the very start; any other slot holding 0 is empty.
    if (index == 0)
        return Bookmarks[0];
    return Bookmarks[index] == 0 ? -1 : Bookmarks[index];
}

void TTimeTrackBar::ClearBookMarks() {
    Bookmarks.fill(0);
    update();
}

void TTimeTrackBar::SetShowBookmarks(bool value) {
    FShowBookmarks = value;
    update();
}

void TTimeTrackBar::TrackMouse(int x) {
    const qint64 p = TrackBarValueAt(x, width(), HMargin, FMax / 100000);
    if (p == FPosition)
        return;
    FPosition = p;
    update();
    if (OnChange)
        OnChange();
}

// Nothing is drawn; the repaint only refreshes SliderPos, which a new width or maximum may have
// made stale.
void TTimeTrackBar::paintEvent(QPaintEvent*) {
    SliderPos = GetSliderPos();
}

// ---- TVolumeTrackBar

TVolumeTrackBar::TVolumeTrackBar(QWidget* parent, int max) : TDragTrackBar(parent), FMax(max) {}

int TVolumeTrackBar::GetSliderPos() const {
    if (FMax <= 0)
        return 0;
    return int(qint64(width() - 2 * HMargin) * FPosition / FMax + HMargin);
}

void TVolumeTrackBar::SetPosition(int value) {
    FPosition = qBound(0, value, qMax(0, FMax));
    const int s = GetSliderPos();
    if (s != SliderPos) {
        SliderPos = s;
        update();
    }
    // Runs even when the value is the same, while TrackMouse stays silent then; a handler that
    // always calls SetPosition would recurse without end.
    if (OnChange)
        OnChange();
}

void TVolumeTrackBar::SetMax(int value) {
    FMax = value;
    update();
}

void TVolumeTrackBar::TrackMouse(int x) {
    const int p = int(TrackBarValueAt(x, width(), HMargin, FMax));
    if (p == FPosition)
        return;
    FPosition = p;
    update();
    if (OnChange)
        OnChange();
}

void TVolumeTrackBar::paintEvent(QPaintEvent*) {
    SliderPos = GetSliderPos();
}
