// What the on-screen display needs of the window: whether a message may be shown now, the video panel it
// is drawn on, whether the renderer can draw it into the picture, where the panels push it down, and the
// display's settings.
#pragma once

#include <QString>
#include "foundation/NotBuilt.h"

class QImage;
class QWidget;

// What decides whether an on-screen message can be drawn by the renderer.
struct OSDRouteInput {
    bool PlayerExists = false;  // the playback helper exists
    bool HasVideo = false;
    int RendererType = 0;
    bool VmrMixer = false;
    bool VmrYUV = false;
    bool FileLoaded = false;
    int BufferPercent = 0;
    int SoundBufferPercent = 0;
    int ZoomX = 100;
    int ZoomY = 100;
};

// Where the caption bar and the regulator push an on-screen message down.
struct OSDTopInfo {
    bool CaptionShown = false;  // the caption bar is visible or shown by hover
    bool FullScreen = false;
    bool PanelsHovered = false;  // control panel or caption shown by hover
    int CaptionHeight = 0;
    int RegulatorHeight = 0;  // height of a showing regulator panel, else 0
};

// The on-screen display's settings, as the running program keeps them.
struct TOSDSettings {
    bool Enabled = true;
    bool WithVideo = true;  // the renderer draws a message into the picture when it can
    bool Shadow = false;    // with a coloured background
    bool Antialiasing = false;
    bool Outline = true;
    bool BackgroundIsColor = false;
    bool UseSkinColor = true;
    QString FontFamily = QStringLiteral("Arial");
    int FontSize = 20;
    bool FontBold = true;
    int Duration = 3;  // s
    int Position = 1;  // 0..5: top left, top, top right, bottom left, bottom, bottom right
    quint32 FontColor = 14539042, BackgroundColor = 0, ShadowColor = 0, OutlineColor = 0;  // 0x00BBGGRR
};

class TSkinOSDRole {
public:
    virtual ~TSkinOSDRole() = default;

    virtual bool PlayerInitialized() {
        NotBuilt(QStringLiteral("TSkinOSDRole::PlayerInitialized"));
        return true;
    }
    // An open is on its way.
    virtual bool PlayfileBusy() {
        NotBuilt(QStringLiteral("TSkinOSDRole::PlayfileBusy"));
        return false;
    }
    virtual bool ShuttingDown() {
        NotBuilt(QStringLiteral("TSkinOSDRole::ShuttingDown"));
        return false;
    }
    virtual QWidget* VideoPanel() {
        NotBuilt(QStringLiteral("TSkinOSDRole::VideoPanel"));
        return nullptr;
    }
    virtual OSDRouteInput OSDRouteState() {
        NotBuilt(QStringLiteral("TSkinOSDRole::OSDRouteState"));
        return {};
    }
    virtual OSDTopInfo OSDTop() {
        NotBuilt(QStringLiteral("TSkinOSDRole::OSDTop"));
        return {};
    }
    // The renderer draws the message into the picture.
    virtual void RendererDisplayMessage(const QString& /*text*/, int /*addDur*/, int /*addFontSize*/) {
        NotBuilt(QStringLiteral("TSkinOSDRole::RendererDisplayMessage"));
    }
    // The skin's colour picture: the video panel takes its idle background from it.
    virtual void SetVideoPanelColorImage(const QImage& /*colors*/) {
        NotBuilt(QStringLiteral("TSkinOSDRole::SetVideoPanelColorImage"));
    }
    virtual TOSDSettings OSDSettings() {
        NotBuilt(QStringLiteral("TSkinOSDRole::OSDSettings"));
        return {};
    }
};
