// The main window's track bars. It owns the position bar (the playing position and length, and the
// bookmark slots the digit keys jump to) and the volume bar, which holds the volume the program plays at,
// and whether the volume bar's next change is announced on screen. Under a skin both bars are hidden and
// the skin's seek bar and volume slider show their values. It asks the window and the other
// collaborators through TTrackBarsWindow.
#pragma once

#include <QVector>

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
    // The position the window shows (ms).
    virtual qint64 ShownPosition() const = 0;
};

class TMainTrackBars {
public:
    // The bars are made hidden as children of the window; Place puts them in their panels.
    TMainTrackBars(QWidget& window, TTrackBarsWindow& bars);

    // The position bar fills the control panel, the volume bar sits in the row of the sound buttons.
    void Place(QWidget* controlPanel, QWidget* soundRow);
    TTimeTrackBar* PositionBar() const { return FPos; }
    TVolumeTrackBar* VolumeBar() const { return FVolume; }

    // ---- The volume, which the volume bar holds ----
    int Volume() const;
    // Sets the volume without announcing it.
    void SetVolume(int volume);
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
