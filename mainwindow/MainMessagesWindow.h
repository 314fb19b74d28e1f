// The main window as its caption and messages see it: the caption bar, the border and the desktop's
// title, the on-screen display, the video panel and full screen, and what the caption names of the
// playing entry, the meters, the disc and the timers; the panels over the picture, the border's active
// state and the picture's zoom for the skin's texts and the on-screen display.
#pragma once

#include "mainwindow/MainMessages.h"

namespace qv {

class TfrMain;

class TMainMessagesWindow : public TMessagesWindow {
public:
    explicit TMainMessagesWindow(TfrMain& form) : F(form) {}

    TVideoPanel* VideoPanel() const override;
    bool FullScreen() const override;
    void PaintCaption(const TCaptionText& caption) override;
    void DrawMessage(const QString& text, int additionalDur, int addToFontSize, bool fromRenderer) override;
    QString Lang(const QString& key) const override;
    QString CPUText() const override;
    const TPlayEntry* PlayingEntry() const override;
    qint64 ShownPosition() const override;
    QString DiscTitle() const override;
    bool HasVideo() const override;
    int RestartCount() const override;
    bool PanelsVisible() const override;
    qint64 ShownDuration() const override;
    std::optional<bool> BorderActive() const override;
    OSDTopInfo PanelsOverPicture() const override;
    QPair<int, int> Zoom() const override;

private:
    TfrMain& F;
};

}  // namespace qv
