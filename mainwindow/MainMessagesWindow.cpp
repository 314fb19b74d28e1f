#include "mainwindow/MainMessagesWindow.h"

#include "mainwindow/MainForm.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainTimers.h"
#include "mainwindow/MeterTimers.h"
#include "mainwindow/RendererEvents.h"
#include "playlist/PlayEntry.h"
#include "skin/BrandBorder.h"
#include "skin/OSDManager.h"

namespace qv {

TVideoPanel* TMainMessagesWindow::VideoPanel() const {
    return F.pnVideo;
}

bool TMainMessagesWindow::FullScreen() const {
    return F.Layout().FullScreen();
}

void TMainMessagesWindow::PaintCaption(const TCaptionText& caption) {
    if (F.QVCaption)
        F.QVCaption->SetCaption(caption.Caption);
    if (F.FBorder)
        F.FBorder->Caption = caption.Caption;
    F.setWindowTitle(caption.AppTitle);
}

void TMainMessagesWindow::DrawMessage(const QString& text, int additionalDur, int addToFontSize,
                                      bool fromRenderer) {
    if (F.OSDMgr)
        F.OSDMgr->Info(text, additionalDur, addToFontSize, fromRenderer, false);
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

qint64 TMainMessagesWindow::ShownPosition() const {
    return F.Timers().FGlobalPos;
}

QString TMainMessagesWindow::DiscTitle() const {
    return F.FEvents->dvdCurrentTitle;
}

bool TMainMessagesWindow::HasVideo() const {
    return F.Playback().HasVideo();
}

int TMainMessagesWindow::RestartCount() const {
    return F.Timers().countrestart;
}

}  // namespace qv
