// What the video panel shows while no video plays (a cover picture beside the media), and which skin
// the window wears for audio and for video when the audio skin is switched on.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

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
    bool RestoreVideoWidth = false;  // the audio skin goes: the playlist's width of the video look comes back
};

TVisualDecision DecideVisualView(const TVisualInput& in);

// What the video panel shows while no video plays.
struct TCoverInput {
    bool HasVideo = false;
    bool ShowLogo = false;   // "FrontEnd.ShowSkinLogo"
    bool ShowCover = false;  // "FrontEnd.ShowCover"
    bool FileLoaded = false;
    QString FileName;     // "empty" asks for the logo or the background without a cover search
    QString LoadingPath;  // the file being opened; empty to use the playing entry's file
    QString PlayingFile;  // empty when no entry plays
    QString Background;   // the user's background picture; empty when none
    bool BackgroundExists = false;
};

enum class TIdleShow { Hide, Logo, Background, CoverFile };

struct TCoverDecision {
    TIdleShow Show = TIdleShow::Hide;
    QString Picture;        // the background or the cover file to load
    int BuiltInCover = -1;  // the renderer's own cover: -1 untouched, 0 off, 1 on
    QStringList Log;
};

TCoverDecision DecideCover(const TCoverInput& in);

}  // namespace qv
