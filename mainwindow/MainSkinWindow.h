// The main window as its skin dresses it, as the presses on its control panel, the skin's texts and the
// caption bar see it, and as the seek bar's windows see it. It reaches the window's widgets through the
// window's accessors.
#pragma once

#include "mainwindow/ControlPanelMouse.h"
#include "mainwindow/MainSeekPreview.h"
#include "skin/SkinSetter.h"

namespace qv {

class TfrMain;

class TMainSkinWindow : public SkinWindow, public TControlPanelWindow, public TSeekPreviewWindow {
public:
    explicit TMainSkinWindow(TfrMain& form) : F(form) {}

    // SkinWindow
    QWidget* CaptionPanel() override;
    QWidget* ControlPanel() override;
    QWidget* PlayListBottom() override;
    TBrandBorder* Border() override;
    TQVCaption* CaptionBar() override;
    void HideLegacy(bool hide) override;
    void SetMinSize(int w, int h) override;
    bool MinAudioList() override;
    void ResetPanelSizes() override;
    void ApplyPanelHeights(int caption, int control, int playListBottom) override;
    void SetSkinLogo(const QImage& logo) override;
    void SetMenuImages(const QImage&, const QImage&) override;
    void SetHintImages(const QImage& left, const QImage& right) override;
    void ApplyPlaylistSettings(const PlaylistSkinSettings& s) override;
    void ApplyColors() override;
    bool FullScreen() override;
    bool ShowSkinLogo() override;
    void SkinApplied() override;

    // TControlPanelWindow (the control panel and the pointer's idle time are the skin window's)
    QObject& Context() override;
    void ResetMouseTimeOut() override;
    void DragWindow(const QPoint& globalPos) override;
    void MoveWindowDrag(const QPoint& globalPos) override;
    void EndWindowDrag() override;
    void SetTickerMoves(bool on) override;
    void WakeTicks() override;
    void ToggleExtensionColumn() override;
    bool SkinInstalled(const QString& name) const override;
    bool ReloadSkin() override;
    void PostCommand(int code) override;

    // TSeekPreviewWindow
    QRect NearestMonitorBounds() const override;
    QRect WindowFrame() const override;
    QWidget* SeekBarPanel() const override;
    TGraphBuilder* RendererTable() const override;
    bool HasVideo() const override;
    const TPlayEntry* PlayingEntry() const override;

private:
    TfrMain& F;
};

}  // namespace qv
