#include "mainwindow/MainSnapshotHost.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>

#include "mainwindow/MainForm.h"
#include "mainwindow/PlayListPanel.h"
#include "skin/SkinHost.h"

namespace qv {

namespace {

void Fill(QWidget* w, int colorRef) {
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, fromColorRef(quint32(colorRef)));
    w->setPalette(palette);
    w->setAutoFillBackground(true);
}

}  // namespace

void TMainSnapshotHost::SetSearchBoxVisible(bool visible) {
    if (TPlayListPanel* panel = F.PlayListPanel(); panel && panel->pnPlayListBottom2)
        panel->pnPlayListBottom2->setVisible(visible);
}

QSize TMainSnapshotHost::WindowSize() const {
    return F.size();
}

bool TMainSnapshotHost::FullScreenMode() const {
    return F.FullScreen();
}

int TMainSnapshotHost::MinTimeLineHeight() const {
    return FStrip ? FStrip->height() : 0;
}

void TMainSnapshotHost::CreateStrip() {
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
    row->addWidget(FRight, 1);
    FLeft->setFixedWidth(0);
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
    const QRect place = MinTimeLineRect(F.size(), height, F.FullScreen(), height);
    FStrip->setGeometry(0, place.top(), width, height);
    if (leftWidth >= 0)
        FLeft->setFixedWidth(leftWidth);
    FStrip->setVisible(visible);
    if (visible)
        FStrip->raise();
}

QString TMainSnapshotHost::ClipboardText() const {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

void TMainSnapshotHost::Log(const QString& line) {
    F.log(line);
}

}  // namespace qv
