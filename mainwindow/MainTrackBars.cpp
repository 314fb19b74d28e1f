// The main window's position and volume bars: the volume the program plays at, the playing position and
// length, and the bookmark slots the digit keys jump to. Under a skin they are hidden and the skin's
// seek bar and volume slider show their values.
#include <algorithm>

#include "foundation/OtherGlobalVars.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainTools.h"
#include "mainwindow/PlayListWindows.h"
#include "playback/Player.h"
#include "playback/SoundGlobal.h"
#include "skin/TrackBars.h"

namespace qv {

void TfrMain::MakeTrackBars() {
    tbPos = new TTimeTrackBar(this);
    tbPos->setObjectName("tbPos");
    tbPos->setEnabled(false);
    tbPos->hide();
    tbPos->OnChange = [this] {
        if (tbPos->Captured() && !FPlayback->LoadedFileName().isEmpty())
            FPlayback->SeekTo(tbPos->Position());
    };
    tbVolume = new TVolumeTrackBar(this, 100);
    tbVolume->setObjectName("tbVolume");
    tbVolume->hide();
    tbVolume->SetPosition(100);
    tbVolume->OnChange = [this] {
        if (!FApplyingVolume)
            ApplyVolume(FVolumeInfo);
    };
}

// The position bar fills the control panel, the volume bar sits in the row of the sound buttons.
void TfrMain::PlaceTrackBars() {
    tbPos->setParent(pnControl);
    tbPos->setGeometry(pnControl->rect());
    tbVolume->setParent(pnAdvanced);
    tbVolume->setGeometry(28, 6, 65, 17);
    tbVolume->show();
}

// ---- Volume ----

void TfrMain::ApplyVolume(bool showInfo) {
    FApplyingVolume = true;
    TSoundGlobal& sound = FPlayback->SoundGlobal();
    sound.Muted = FPlayback->MuteDown();
    sound.SetVolume(tbVolume->Position(), showInfo);
    FApplyingVolume = false;
    if (TPlayListWindows* windows = FTools->PlWindowsIfMade())
        windows->VolumeChanged();
}

// The volume goes through the bar: its change event applies it.
void TfrMain::PutVolume(int volume, int top, bool showInfo) {
    volume = std::clamp(volume, 0, top);
    if (volume > tbVolume->Max())
        tbVolume->SetMax(top);
    FVolumeInfo = showInfo;
    tbVolume->SetPosition(volume);
    FVolumeInfo = true;
}

int TfrMain::Volume() const {
    return tbVolume->Position();
}

void TfrMain::SetVolume(int v) {
    PutVolume(v, std::max(MAX_VOLUME, 100), false);
}

void TfrMain::MoveVolumeBar(int pos) {
    PutVolume(pos, TSoundGlobal::VolumeExtended(*FPlayerEnv) ? TSoundGlobal::MaxVolume() : 100, true);
}

void TfrMain::ShowVolume(int max, int pos) {
    FApplyingVolume = true;
    tbVolume->SetMax(max);
    tbVolume->SetPosition(pos);
    FApplyingVolume = false;
}

// ---- Position and bookmarks ----

QVector<qint64> TfrMain::SeekBarMarks() const {
    QVector<qint64> marks;
    for (int i = 0; i < 100; ++i)
        if (const qint64 pos = tbPos->GetBookMark(i); pos >= 0)
            marks << pos;
    return marks;
}

void TfrMain::ClearSeekBarMarks() {
    tbPos->ClearBookMarks();
    RepaintSeekers();
}

void TfrMain::SetSeekBarMark(int index, qint64 pos) {
    tbPos->SetBookMark(index, pos);
    RepaintSeekers();
}

}  // namespace qv
