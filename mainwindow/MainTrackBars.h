// The main window's track bars. It owns the position bar (the playing position and length, and the
// bookmark slots the digit keys jump to) and the volume bar, which holds the volume the program plays at,
// and whether the volume bar's next change is announced on screen. Under a skin both bars are hidden and
// the skin's seek bar and volume slider show their values: it is the skin's bars role. It asks the window
// and the other collaborators through TTrackBarsWindow.
#pragma once

#include <QVector>

#include "skin/SkinBarsRole.h"

class QWidget;
class TTimeTrackBar;
class TVolumeTrackBar;

namespace qv {

// What the track bars need of the window and the other collaborators.
class TTrackBarsWindow {
public:
    virtual ~TTrackBarsWindow() = default;
    // A file is loaded, and a drag of the position bar seeks in it.
    virtual bool FileLoaded() const = 0;
    virtual void SeekTo(qint64 ms) = 0;
    // The sound plays at the volume, muted when playback holds the mute; announced on screen or not.
    virtual void PlayAtVolume(int volume, bool showInfo) = 0;
    // The separate playlist windows follow a change of the volume.
    virtual void VolumeFollowers() = 0;
    // The loudest volume a user's move may reach: above 100 only when the settings allow the boost.
    virtual int VolumeLimit() const = 0;
    // The position and the length the window shows (ms).
    virtual qint64 ShownPosition() const = 0;
    virtual qint64 ShownDuration() const = 0;

    // What the skin's bars read of the player and the window.
    virtual bool PlayerExists() const = 0;
    virtual bool ControlPanelVisible() const = 0;
    // How many of the seek bar's ticks pass between two paints while the player exists.
    virtual int SeekerSkipPaints() const = 0;
    // How full the renderer's buffer of a loaded file is (percent).
    virtual int BufferPercent() const = 0;
    // The time-line menu at the pointer.
    virtual void ShowTimelineMenu(const QPoint& globalPos) = 0;
    // A middle click on the volume slider.
    virtual void SliderMiddle() = 0;
};

class TMainTrackBars : public TSkinBarsRole {
public:
    // The bars are made hidden as children of the window; Place puts them in their panels.
    TMainTrackBars(QWidget& window, TTrackBarsWindow& bars);

    // The position bar fills the control panel, the volume bar sits in the row of the sound buttons.
    void Place(QWidget* controlPanel, QWidget* soundRow);
    TTimeTrackBar* PositionBar() const { return FPos; }
    TVolumeTrackBar* VolumeBar() const { return FVolume; }

    // ---- The volume, which the volume bar holds ----
    int Volume() override;
    // Sets the volume without announcing it.
    void SetVolume(int volume) override;
    // A user's move of the volume, announced, up to the limit the settings allow.
    void MoveVolumeBar(int pos);
    // The sound plays at the bar's volume.
    void ApplyVolume(bool showInfo);
    // A volume the sound object set: the bar shows it without applying it again.
    void ShowVolume(int max, int pos);

    // ---- The position and the bookmarks ----
    qint64 SeekBarPosition() const { return Window.ShownPosition(); }
    // Bookmark positions (ms) of the playing entry as the seek bar draws them: the position bar's slots.
    QVector<qint64> SeekBarMarks() const;
    void ClearSeekBarMarks();
    void SetSeekBarMark(int index, qint64 pos);
    // The skin's seek bars in the control panel are drawn again.
    void RepaintSeekers();

    // TSkinBarsRole: what the skin's seek bar and volume slider show and change
    bool PlayerExists() override { return Window.PlayerExists(); }
    bool FileLoaded() override { return Window.FileLoaded(); }
    bool ControlPanelVisible() override { return Window.ControlPanelVisible(); }
    qint64 PositionMs() override { return Window.ShownPosition(); }
    qint64 DurationMs() override { return Window.ShownDuration(); }
    void SeekTo(qint64 ms) override { Window.SeekTo(ms); }
    int SeekerSkipPaints() override { return Window.SeekerSkipPaints(); }
    QVector<qint64> PlayingBookmarks() override { return SeekBarMarks(); }
    int BufferPercent() override { return Window.BufferPercent(); }
    void ShowTimelineMenu(const QPoint& globalPos) override { Window.ShowTimelineMenu(globalPos); }
    // The skin switched the boost in the settings it shares: the volume follows (without the boost its
    // maximum is 100 again).
    void ApplyBoost(bool /*on*/) override { SetVolume(Volume()); }
    void SliderMiddle() override { Window.SliderMiddle(); }

private:
    // The volume goes through the bar: its change event applies it.
    void PutVolume(int volume, int top, bool showInfo);

    TTrackBarsWindow& Window;
    TTimeTrackBar* FPos = nullptr;       // a child widget of the window
    TVolumeTrackBar* FVolume = nullptr;  // a child widget of the window
    QWidget* FControlPanel = nullptr;    // where the skin's seek bars are, once placed
    bool FVolumeInfo = true;             // the volume bar's next change shows the volume on screen
    bool FApplyingVolume = false;        // the sound object reports the volume it set
};

}  // namespace qv
