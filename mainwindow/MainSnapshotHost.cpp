/*
 * Carries out on the main form what a settings load asks for, and owns the handling of the minimal
 * time-line strip. The strip is built on the first PlaceMinTimeLine, which sets geometry and
 * colours but leaves it hidden; UpdateMinTimeLine later sizes the played part and shows it. Before
 * that first placing, the other strip methods do nothing or return 0. The remaining methods
 * forward to the form's parts.
 */
#include "mainwindow/MainSnapshotHost.h"
#include "mainwindow/MainLayout.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>

#include "mainwindow/MainDesktop.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/MainMeters.h"
#include "mainwindow/PlayListPanel.h"
#include "mainwindow/TimeLineStrip.h"
#include "mainwindow/TrayIcon.h"
#include "mainwindow/VideoMouse.h"
#include "skin/SkinHost.h"

namespace qv {

namespace {

void Fill(QWidget* w, int colorRef) {
    // Changing a copy of the widget's palette keeps its other colours.
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, fromColorRef(quint32(colorRef)));
    w->setPalette(palette);
    // Without this a plain child widget does not paint its Window colour.
    w->setAutoFillBackground(true);
}

}  // namespace

// The regulator's strip is made with the video panel; switched off, it leaves the screen at once.
void TMainSnapshotHost::CreateRegMin() {
    if (F.VideoMouse() && !F.st.stEnableReg)
        F.VideoMouse()->Regulator().Off();
}

// New regulator settings: a strip on the screen takes its new colours and sizes.
void TMainSnapshotHost::CreateReg() {
    if (F.VideoMouse() && F.VideoMouse()->Regulator().Shown())
        F.VideoMouse()->Regulator().ShowSlot(F.st.NumReg);
}

void TMainSnapshotHost::SetChapterPosTimer(bool on) {
    F.MainMeters().Meters().SetShowChapterPos(on);
}

void TMainSnapshotHost::SetSearchBoxVisible(bool visible) {
    if (TPlayListPanel* panel = F.ListView().PlayListPanel(); panel && panel->pnPlayListBottom2)
        panel->pnPlayListBottom2->setVisible(visible);
}

QSize TMainSnapshotHost::WindowSize() const {
    return F.size();
}

bool TMainSnapshotHost::FullScreenMode() const {
    return F.Layout().FullScreen();
}

int TMainSnapshotHost::MinTimeLineHeight() const {
    // A strip that is hidden still reports its height; 0 means that none has been made.
    return FStrip ? FStrip->height() : 0;
}

void TMainSnapshotHost::CreateStrip() {
    // As a child of the form the strip is deleted with it, and the QPointers then become null.
    FStrip = new QWidget(&F);
    FStrip->setObjectName("pnTL");
    FLeft = new QWidget(FStrip);
    FLeft->setObjectName("pnTL_Left");
    FRight = new QWidget(FStrip);
    FRight->setObjectName("pnTL_Right");
    auto* row = new QHBoxLayout(FStrip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(FLeft);
    // The right part takes the stretch, so it fills what the left leaves: in an 800 wide strip a
    // left width of 200 gives it 600. The left starts at 0.
    row->addWidget(FRight, 1);
    FLeft->setFixedWidth(0);
    new TTimeLineStripMouse(F, FStrip, FLeft, FRight);
    // An explicit hide keeps the strip from appearing when the form itself is shown.
    FStrip->hide();
}

void TMainSnapshotHost::PlaceMinTimeLine(const QRect& rect, int colorLeft, int colorRight) {
    if (!FStrip)
        CreateStrip();
    FStrip->setGeometry(rect);
    Fill(FLeft, colorLeft);
    Fill(FRight, colorRight);
}

void TMainSnapshotHost::RecolorMinTimeLine(int colorLeft, int colorRight) {
    if (!FStrip)
        return;
    Fill(FLeft, colorLeft);
    Fill(FRight, colorRight);
}

void TMainSnapshotHost::HideMinTimeLine() {
    if (FStrip)
        FStrip->hide();
}

void TMainSnapshotHost::UpdateMinTimeLine(int width, int leftWidth, bool visible) {
    if (!FStrip)
        return;
    // The window may have changed mode or size since the strip was placed: it stays at the bottom.
    const int height = FStrip->height();
    // Only the top of this rectangle is used; left edge and width come from 0 and the caller.
    const QRect place = MinTimeLineRect(F.size(), height, F.Layout().FullScreen(), height);
    FStrip->setGeometry(0, place.top(), width, height);
    // A negative width keeps the played part as it was: after 200, a call with -1 leaves 200.
    if (leftWidth >= 0)
        FLeft->setFixedWidth(leftWidth);
    FStrip->setVisible(visible);
    // Raised on each visible update, so that sibling widgets do not cover it.
    if (visible)
        FStrip->raise();
}

QString TMainSnapshotHost::ClipboardText() const {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

void TMainSnapshotHost::Log(const QString& line) {
    F.PlayerEnv().log(line);
}

bool TMainSnapshotHost::SetTrayHook() {
    return F.Desktop().Tray().SetWheelHook();
}

void TMainSnapshotHost::RemoveTrayHook() {
    F.Desktop().Tray().RemoveWheelHook();
}

}  // namespace qv
