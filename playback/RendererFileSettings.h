// The values the renderer module takes from its settings file at each setup, checked once where the
// preferences are loaded. Settings that tune Windows parts the module does not have are not here.
#pragma once

#include <QList>
#include <QString>
#include <utility>

struct TRendererFileSettings {
    // The decoder switches by their names in the file ("FFM_H264", "TRA_AC3", ...), in the file's order.
    // A switch the list does not give is on.
    QList<std::pair<QString, bool>> Decoders;
    // The battery gauge: colours 0x00BBGGRR, levels in percent.
    int BatteryBorder = 0x000040, BatteryBack = 0xC0C0C0;
    int BatteryLow = 0x4080FF, BatteryMiddle = 0x80FFFF, BatteryHigh = 0x43C738;
    int BatteryLowLevel = 25, BatteryHighLevel = 60;  // 0..100
    bool FastOpen = true;                             // a short probe of the media at open
    bool LoadExternalAudio = true;                    // sound files beside the film join it
    int PreviewMode = 0;                              // 0 never, 1 and 2 always, 3 as PreviewOnOff says
    bool PreviewOnOff = false;
    int ConnectTimeoutMs = 5000;  // 500..60000
    int ReadTimeoutMs = 10000;    // 500..60000
    int PreBufferMs = 1000;       // 0..60000: a network stream waits for this much before it plays
    int BufferMs = 5000;          // 1000..600000: how far a network stream is read ahead
    int Pitch = 1000;
    bool RateCompensation = true;  // the pitch stays while the speed changes
    bool ShowCover = true;
    int RendererType = 5;  // 0..8
    bool YuvMixing = false, MixerMode = true;
    int SurfaceType = 2;  // 0..2
    int Resizer = 1;      // 0..5: bilinear below 3, bicubic from 3
    bool SyncDisplay = false;
};
