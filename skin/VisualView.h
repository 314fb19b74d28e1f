// What the video panel shows while no video plays (a cover picture beside the media), and which skin
// the window wears for audio and for video when the audio skin is switched on.
#pragma once

#include <QImage>
#include <QString>

namespace qv {

// The cover beside a media file: the first of "Cover", "Front", "Folder" (.jpg, .png, .bmp, in that
// order of preference, any letter case) in its folder, else a picture with the media's own name.
// Empty when there is none.
QString FindCoverFile(const QString& mediaFile);
// The picture, or null when it cannot be read or is larger than 8192 pixels on a side.
QImage ReadCoverPicture(const QString& fileName);

struct TVisualInput {
    bool MinAudioList = false;   // the audio skin is switched on
    bool ManualSwitch = false;   // always the audio skin
    bool NoVideoOutput = false;  // the video output is "<No Video>"
    bool HasVideo = false;
    QString LoadedSkin, SkinA, SkinV, SkinDouble, StoredSkin;
    int NumActiveSkin = 0;
};

struct TVisualDecision {
    bool Switch = false;          // false: the audio skin is off, nothing changes
    int Mode = 0;                 // 0 video, 1 audio
    QString Skin;                 // the skin for the mode
    bool Reload = false;          // it differs from the stored skin (letter case aside)
    bool KeepVideoWidth = false;  // the audio skin takes over: the playlist width of the video look is kept
    bool RestoreVideoWidth = false;  // the audio skin goes: that width comes back
};

TVisualDecision DecideVisualView(const TVisualInput& in);

}  // namespace qv
