#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QVector>

#include "foundation/SeekBarSettings.h"
#include "foundation/VolumeSettings.h"
#include "skin/SkinHost.h"

// Settings of one skinned text as written in its package (keyed by template).
struct CtlTextSettings {
    QString id;
    QString Font;
    QString FontSize;
    QString TopDelta;
    QString FontBold;
    QString FontPerm;
};

// State the skin shares with the main window, the mouse handling and the menus.
struct SkinState {
    // Where the skin put its volume slider, seek bar and speed-play button.
    QRect MSlider;
    QRect MSeeker;
    QRect BtnSpeed;
    QVector<CtlTextSettings> txtSets;
    QString SkinName;
    bool QvsOK = false;
    bool stLoadQvs = false;
    int curVisualMode = 0;
    bool IsAudioSkin = false;
    bool LiteReload = false;

    // Colours (the skin's or the defaults).
    QColor QVCaption1 = Qt::white;
    QColor QVCaption2 = QColor(0xC0, 0xC0, 0xC0);
    QColor TextSelColorGlobal = Qt::white;
    QColor SplitterColor = QColor(0xC0, 0xC0, 0xC0);
    QColor plColor;
    QColor TimeLineOpenColor = QColor(0x80, 0x80, 0x80);
    QColor TimeLineOpenEdtColor = QColor(0xFF, 0, 0);
    QColor stHintBg = fromColorRef(0x4D4536);
    QColor stHintLine = fromColorRef(0x666257);
    QColor stHintFontClr = Qt::white;

    // Title ticker of skinned texts.
    int startChar = 0;
    qint64 stopMoveTick = 0;

    // The volume's range and boost: the settings snapshot's, once the main window binds it. Until then
    // (and in tests without a window) the defaults.
    qv::TVolumeSettings& Volume() const;
    void BindVolume(qv::TVolumeSettings* settings) { BoundVolume = settings; }
    // The seek bar's preview and interval settings, bound the same way.
    qv::TSeekBarSettings& SeekBar() const;
    void BindSeekBar(qv::TSeekBarSettings* settings) { BoundSeekBar = settings; }
    bool OffPopup = false;
    bool VolumePop = false;

    // Seek bar: auto-seek intervals and context-menu flags.
    QVector<TSeek> mSeek;
    qint64 EtalonDurAutoSeek = 0;  // ms: the media length the intervals were loaded or edited for
    bool OS_IsDrag = false;
    bool ExitTimelinePop = false;
    bool NotTimelineWheel = false;
    bool TimelinePop = false;
    int TimeLineOpenY1 = 15;
    int TimeLineOpenY2 = 1;
    int SeekerLeft = 0;
    // Seek preview: being driven, its position, the x of its last update.
    int StatusPreview = 0;
    qint64 PreviewGlobalPos = 0;
    int PredXPrew = 0;

    static SkinState& Get();
    // The state a new skin starts from; the bindings to the settings stay.
    void Reset();

private:
    qv::TVolumeSettings* BoundVolume = nullptr;
    qv::TSeekBarSettings* BoundSeekBar = nullptr;
};
