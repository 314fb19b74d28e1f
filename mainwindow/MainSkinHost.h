// The main window as its skin sees it, and as the presses on its control panel, the skin's texts and the
// caption bar see it.
#pragma once

#include "mainwindow/ControlPanelMouse.h"
#include "skin/SkinHost.h"
#include "skin/SkinSetter.h"

namespace qv {

// A forward declaration is enough while only references to the form appear here; code that calls
// into it must include the form's own header.
class TfrMain;

// Three interfaces meet in one object, so a virtual that several of them declare with the same
// signature is answered by a single override. Changing such a method changes what each of those
// callers gets.
class TMainSkinHost : public SkinHost, public SkinWindow, public TControlPanelWindow {
public:
    // The form is kept by reference and not owned, so it must outlive this object.
    explicit TMainSkinHost(TfrMain& form);
    // SkinHost
    void Cmd(int code) override;
    QString SysText(const QString& tmpl) override;
    QString LangText(const QString& key) override;
    void Info(const QString& text) override;
    // A drag on the caption bar or on a skinned text moves the window.
    void ControlMouseDown(QWidget* sender, QMouseEvent* e) override;
    // The window moves under the pointer during a drag, which shifts positions relative to the
    // sender; the event's global position is the steady one to measure from.
    void ControlMouseMove(QWidget* sender, QMouseEvent* e) override;
    void ControlMouseUp(QWidget* sender, QMouseEvent* e) override;
    bool PlayerExists() override;
    bool FileLoaded() override;
    bool ControlPanelVisible() override;
    // Milliseconds in 64 bits, like the duration and the seek target: 1 h 30 min is 5400000.
    qint64 PositionMs() override;
    qint64 DurationMs() override;
    void SeekTo(qint64 ms) override;
    QVector<qint64> PlayingBookmarks() override;
    int Volume() override;
    void SetVolume(int percent) override;
    void ApplyBoost(bool on) override;
    bool ConfirmDeleteInterval() override;
    void ReloadMediaInPlace() override;
    OSDTopInfo OSDTop() override;
    void SetVideoPanelColorImage(const QImage& colors) override;
    TOSDSettings OSDSettings() override;
    // A caption text painted in the active or inactive colour.
    void NoteActivePaint() override;
    void NoteInactivePaint() override;
    void HideLegacy(bool hide) override;
    void SetHintImages(const QImage& left, const QImage& right) override;
    bool HasVideo() override;
    bool ShuttingDown() override;
    QWidget* VideoPanel() override;
    // Global positions are screen coordinates; a widget's own point has to go through mapToGlobal
    // first.
    void ShowTimeHint(const QPoint& globalPos, const QString& text) override;
    void ShowTimelineMenu(const QPoint& globalPos) override;
    OSDRouteInput OSDRouteState() override;
    int SeekerSkipPaints() override;
    int BufferPercent() override;
    bool ApplicationActive() override;
    bool PlayerInitialized() override;
    bool PlayfileBusy() override;
    // An empty result differs from false. Testing the optional itself only tells whether there is
    // a value, so check that first and then read the value.
    std::optional<bool> BorderActive() override;
    bool MinAudioListWithAudioSkin() override;
    void RendererDisplayMessage(const QString& text, int addDur, int addFontSize) override;
    void HideTimeHint() override;
    void ShowPreview(qint64 posMs, const QPoint& globalCursor, bool nearCursor) override;
    void UpdatePreview(qint64 posMs) override;
    void ResetMouseTimeOut() override;
    void SliderMiddle() override;
    void SetPref(const QString& key, const QString& value) override;
    QString ProgramDir() override;
    void IntervalsChanged() override;
    // Both ends have the same type, so the compiler does not notice swapped arguments.
    void AddInvertedInterval(qint64 t1Ms, qint64 t2Ms) override;
    // SkinWindow
    QWidget* CaptionPanel() override;
    QWidget* ControlPanel() override;
    QWidget* PlayListBottom() override;
    TBrandBorder* Border() override;
    TQVCaption* CaptionBar() override;
    void SetMinSize(int w, int h) override;
    bool MinAudioList() override;
    void ResetPanelSizes() override;
    // Three plain ints in the order caption, control panel, playlist bottom; a swapped pair still
    // compiles.
    void ApplyPanelHeights(int caption, int control, int playListBottom) override;
    void SetSkinLogo(const QImage& logo) override;
    void SetMenuImages(const QImage&, const QImage&) override;
    void ApplyPlaylistSettings(const PlaylistSkinSettings& s) override;
    void ApplyColors() override;
    bool FullScreen() override;
    bool ShowSkinLogo() override;
    void SkinApplied() override;

    // TControlPanelWindow (the control panel and the pointer's idle time are the skin window's)
    QObject& Context() override;
    void DragWindow(const QPoint& globalPos) override;
    void SetTickerMoves(bool on) override;
    void WakeTicks() override;
    void ToggleExtensionColumn() override;
    bool SkinInstalled(const QString& name) const override;
    bool ReloadSkin() override;
    void PostCommand(int code) override;

private:
    // A reference cannot be reseated: the object stays with one form for life and cannot be
    // assigned.
    TfrMain& F;
};

}  // namespace qv
