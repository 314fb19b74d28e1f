/*
 * Holds the position and the volume in two bar widgets and turns their change events into seeks
 * and sound calls. A new volume goes through PutVolume to the bar, whose OnChange calls
 * ApplyVolume to play it and tell the followers. FVolumeInfo carries the wish to announce it
 * across that event, and FApplyingVolume keeps a volume reported back by the sound from being
 * applied again.
 */
#include "mainwindow/MainTrackBars.h"

#include <QWidget>
#include <algorithm>

#include "foundation/OtherGlobalVars.h"
#include "skin/OptiSeeker.h"
#include "skin/TrackBars.h"

namespace qv {

TMainTrackBars::TMainTrackBars(QWidget& window, TTrackBarsWindow& bars) : Window(bars) {
    FPos = new TTimeTrackBar(&window);
    FPos->setObjectName("tbPos");
    FPos->setEnabled(false);
    FPos->hide();
    FPos->OnChange = [this] {
        // Only a bar held by the user seeks; a position set from code while the bar is not
        // captured must not.
        if (FPos->Captured() && Window.FileLoaded())
            Window.SeekTo(FPos->Position());
    };
    FVolume = new TVolumeTrackBar(&window, 100);
    FVolume->setObjectName("tbVolume");
    FVolume->hide();
    FVolume->SetPosition(100);
    FVolume->OnChange = [this] {
        if (!FApplyingVolume)
            ApplyVolume(FVolumeInfo);
    };
}

void TMainTrackBars::Place(QWidget* controlPanel, QWidget* soundRow) {
    FControlPanel = controlPanel;
    FPos->setParent(controlPanel);
    FPos->setGeometry(controlPanel->rect());
    FVolume->setParent(soundRow);
    FVolume->setGeometry(28, 6, 65, 17);
    FVolume->show();
}

// ---- Volume ----

void TMainTrackBars::ApplyVolume(bool showInfo) {
    FApplyingVolume = true;
    Window.PlayAtVolume(FVolume->Position(), showInfo);
    FApplyingVolume = false;
    Window.VolumeFollowers();
}

void TMainTrackBars::PutVolume(int volume, int top, bool showInfo) {
    volume = std::clamp(volume, 0, top);
    // The range grows only when needed: with a top of 200 and a maximum of 100, volume 150 raises
    // the maximum to 200, while 80 leaves it at 100.
    if (volume > FVolume->Max())
        FVolume->SetMax(top);
    FVolumeInfo = showInfo;
    FVolume->SetPosition(volume);
    // Back to the default, so that the user's next drag of the bar is announced.
    FVolumeInfo = true;
}

int TMainTrackBars::Volume() {
    return FVolume->Position();
}

void TMainTrackBars::SetVolume(int volume) {
    PutVolume(volume, std::max(MAX_VOLUME, 100), false);
}

void TMainTrackBars::MoveVolumeBar(int pos) {
    PutVolume(pos, Window.VolumeLimit(), true);
}

void TMainTrackBars::ShowVolume(int max, int pos) {
    FApplyingVolume = true;
    FVolume->SetMax(max);
    FVolume->SetPosition(pos);
    FApplyingVolume = false;
}

// ---- Position and bookmarks ----

QVector<qint64> TMainTrackBars::SeekBarMarks() const {
    QVector<qint64> marks;
    // Empty slots are negative and are left out, so an index in the result is not a slot number:
    // slots 0 and 3 give entries 0 and 1.
    for (int i = 0; i < 100; ++i)
        if (const qint64 pos = FPos->GetBookMark(i); pos >= 0)
            marks << pos;
    return marks;
}

void TMainTrackBars::ClearSeekBarMarks() {
    FPos->ClearBookMarks();
    RepaintSeekers();
}

void TMainTrackBars::SetSeekBarMark(int index, qint64 pos) {
    FPos->SetBookMark(index, pos);
    RepaintSeekers();
}

void TMainTrackBars::RepaintSeekers() {
    if (!FControlPanel)
        return;
    for (TOptiSeeker* seeker : FControlPanel->findChildren<TOptiSeeker*>())
        seeker->update();
}

}  // namespace qv
