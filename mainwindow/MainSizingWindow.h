// The main window as its sizes see it: its widgets, the look and the layout they follow, the loaded
// file's picture as the renderer reports it, and the tool windows raised after a fit.
#pragma once

#include "mainwindow/MainSizing.h"

namespace qv {

class TfrMain;

class TMainSizingWindow : public TSizingWindow {
public:
    explicit TMainSizingWindow(TfrMain& form) : F(form) {}

    QWidget& Widget() override;
    QList<TMonitor> Monitors() const override;
    QWidget* CaptionBar() const override;
    QWidget* ControlPanel() const override;
    QWidget* VideoPanel() const override;
    QWidget* PlayListBottom() const override;
    bool PlayListVisible() const override;
    int PlayListWidth() const override;
    bool HasVideo() const override;
    int MediaGeneration() const override;
    bool LookReloadPending() const override;
    int AudioListWidth() const override;
    bool FullScreen() const override;
    bool PlacingForOpen() const override;
    bool PlayListFillsWindow() const override;
    void SetStoredPlayListWidth(int width) override;
    void FollowPlayListShare() override;
    void LeaveFullScreen() override;
    void ApplyStayOnTop() override;
    bool HasPlayer() const override;
    TVideoFormat VideoImageInfo() const override;
    QSize RendererImageSize() const override;
    QRect DetectBlackBars() override;
    void SetPictureCrop(const QRect& picture) override;
    void SetRendererZoom(int percent, const QPoint& panPerMille) override;
    QString Lang(const QString& key) const override;
    void Command(int code) override;
    void SetVideoRect(const QRect& rect) override;
    void BringToolWindowsToFront() override;

private:
    TfrMain& F;
};

}  // namespace qv
