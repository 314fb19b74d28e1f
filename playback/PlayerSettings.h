// The settings the player acts on when it seeks, opens and sets the volume: plain checked values that
// the running program takes from its settings snapshot each time the player asks.
#pragma once

#include <QString>

#include "playback/RendererFileSettings.h"

// The audio switcher: the renderer's sound chain (normaliser, boost, delay, output device).
struct TAudioSwitchSettings {
    bool Enabled = false;
    int Norm = 0;  // the normaliser, 0..4
    bool Regain = false;
    int Shift = 0;  // the sound's delay, ms
    int Boost = 0;  // 0..50
    int NormRegainStep = 6;
    int NormRegainThreshold = 75;
    int NormFactor = 400;
    QString OutDevice;
    bool EqEnabled = false;
    int EqBands[10] = {};
    QString EqPreset;  // the preset the bands came from; "(User)" for bands set by hand
};

// How on-screen messages and the battery gauge look on the picture.
struct TOsdLook {
    bool WithVideo = true;  // off: messages go to the program's own display
    int Pos = 1;            // 0..5: top left, centre, right, bottom left, centre, right
    bool UseSkinColor = true;
    quint32 TextColor = 0xFFFFFF, BackColor = 0, OutlineColor = 0;  // 0x00BBGGRR, when not the skin's
    bool Background = false;                                        // a coloured box behind the text
    bool Outline = true;
    QString FontFamily;
    int FontSize = 20;  // 1..255
    bool FontBold = true;
    int DurationSeconds = 3;  // 0..600
    bool BatteryEnabled = false;
    int BatteryTrans = 35;
    int BatteryPos = 0;
};

// The video renderer's presentation switches, in the order the renderer takes them.
struct TRendererSwitches {
    bool VSync = false, AccurateVSync = false, AlternativeVSync = false;
    bool FlushBeforeVSync = false, FlushAfterPresent = false, FlushWait = false;
    bool FrameTimeCorrection = false, DisableComposition = false, Use16235OutputRange = false;
};

// How subtitles look and are timed, as the renderer takes them at each open and after each change.
struct TSubtitleSetup {
    int Left = 20, Top = 20, Right = 20, Bottom = 20;
    int Anchor = 2;  // 1..9, numeric-keypad order
    bool Opaque = false;
    int BorderWidth = 2, ShadowDepth = 3;
    QString Primary, Outline, Shadow;  // colour texts: a number (0x00BBGGRR) or a colour name
    int Charset = 1;                   // 0..255
    QString FontName;
    int FontSize = 18, ScaleX = 100, ScaleY = 100;
    bool Bold = true, Italic = false;
    bool PreBuffer = false, Buffer = false, ForcedOnly = false;
    int Delay = 0;  // ms
    int SpeedSubs = 1000, SpeedVideo = 1000;
    bool BlockVSFilter = false, PreferXySub = false;
    int PicHoriz = 0, PicVert = 0, PicResolution = 0, PicMinWidth = 0, PicMinHeight = 0;
    bool LoadExternal = true, LoadEmbedded = true;
    bool MediaFPS = false, RelativeTo = false, ApplyStyles = false, LeftAlign = false, Overlap = true;
    bool UseFolders = false;  // look for subtitles in the folders of the settings too
};

// Screenshots, packs of them and thumbnail sheets.
struct TShotSettings {
    int Format = 1;
    QString Folder;              // decoded; empty: the pictures folder
    bool RelatedFolder = false;  // a folder per film
    int Quality = 80;            // 0..100
    bool Timestamp = false;
    QString TimestampInfo;
    bool WithSubtitles = false;
    int PackCount = 10;  // 1..100
    bool OpenPackFolder = false;
    int SheetRows = 4, SheetCols = 4;  // 1..30
    int SheetWidth = 1280;             // 160..8000
    bool OpenSheetFolder = false;
    bool SheetOptions = true;  // the sheet's options window comes before each sheet
};

struct TPlayerSettings {
    // Seeking
    int SeekStepIndex = 4;     // the frame-step menu's choice; 0, 1 and others: SeekStepSeconds
    int SeekStepSeconds = 10;  // 1..3600
    int JumpSeconds = 60;      // 1..36000
    bool KeyFrame = true;      // the arrow keys seek to key frames
    bool KeyFrameTimeLine = false;
    bool KeyDouble = false;  // a second press in a row seeks twice as far
    bool KeyMaxTest = false;
    int WheelMaxZoom = 300;  // 110..500: the zoom in percent that the wheel and the keys stop at
    // Opening
    int ConnectTimeoutMs = 5000;   // 500..60000
    int ReadTimeoutMs = 10000;     // 500..60000
    int MinMediaDurSeconds = 300;  // 0..86400: shorter files do not resume
    bool SeekLastPos = true;
    bool RewindAtEnd = false;
    bool ApplyFileSettings = true;
    bool SaveBCS = false;
    int DoDVD = 0;
    bool ExternalSoundFolders = false;
    bool ExternalSubtitlesActive = false;
    bool RememberStreamSwitch = true;
    int DefaultAudioStream = -1;    // -1: the file's own
    int ResumeMarginMs = 5000;      // 0..10000: a resumed file starts this much before where it stopped
    int SearchForSimilarFiles = 0;  // 2: similar files of the folder join the list as a file opens
    QString TubeResolver, TubePreferQuality;
    // Sound
    bool AdvSpeedVolume = false;  // speed play lowers the volume
    int ProcVolSpeed = 50;        // percent of the volume while fast
    bool VolumeMaster = false;    // the volume up to 100 is the system's
    bool Mute = false;
    bool VolumeExtended = false;  // the volume may go above 100 (the range, the switcher and the boost)
    int SpeedPlayRate = 13;       // speed play's rate in tenths, at least 1
    TAudioSwitchSettings AudioSw;
    QString RadioRecordingFolder;  // decoded; the settings folder when none is set
    // On-screen
    bool ShowTotalTime = true;
    TOsdLook Osd;
    // The renderer and discs
    int RendererType = 5;
    int Pitch = 1000;
    bool AspectRatioForced = false;
    int AspectRatio = 0;
    QString AspectRatioCustom;  // "x:y"
    QString Shaders;            // the active pre-resize shaders
    bool ShadersEnabled = false;
    bool ShowSubtitles = true;
    TSubtitleSetup Subs;
    TShotSettings Shots;
    TRendererSwitches Renderer;
    QString DvdLangsMenu, DvdLangsAudio, DvdLangsSubs;
    bool ChapterNamesOnly = false;  // a disc's chapter change says the chapter's name alone
    TRendererFileSettings RendererFile;
};
