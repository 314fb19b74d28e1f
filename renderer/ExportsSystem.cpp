// The system exports: setup, events, clean-up, overlays, media information, versions, and the
// module's own additions (notify callback, settings path, radio events, generation, shutdown).
#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>
#include <QWidget>

#include "renderer/AudioFilters.h"
#include "renderer/ExportSupport.h"
#include "renderer/FrameGrabber.h"
#include "renderer/LanguageTable.h"
#include "renderer/MediaInfoReader.h"
#include "renderer/VideoRenderLoop.h"

using namespace ExportSupport;

namespace {

struct SystemState {
    MediaInfoReader current;   // the playing file
    MediaInfoReader external;  // any file the player asks about
    bool statsShown = false;
};

SystemState& system() {
    static SystemState state;
    return state;
}

WZRResult toggleStats(bool show) {
    MpvCore* core = engine().core();
    if (!core)
        return WZR_E_FAIL;
    if (show == system().statsShown)
        return WZR_S_OK;
    system().statsShown = show;
    engine().seekRedraws().setOtherClientDraws(show);
    return core->command({QStringLiteral("script-binding"), QStringLiteral("stats/display-stats-toggle")}) >=
                   0
               ? WZR_S_OK
               : WZR_E_FAIL;
}

// The battery as a text overlay in the colours of the settings file (0x00BBGGRR, as ASS wants them): a
// gauge of five cells, the charged ones in the colour of the level and the rest in the back colour, and
// the charge in figures.
QString batteryOverlay(int level, int transparency, TOSDMessagePos pos) {
    static const int alignments[] = {9, 1, 2, 3, 7, 8, 9};
    constexpr int kCells = 5;
    const RendererSettings& settings = engine().settings();
    const auto color = [&](const char* name, int fallback) {
        const int value = settings.integer(QStringLiteral("System"), QLatin1String(name), fallback);
        return QStringLiteral("&H%1&").arg(uint32_t(value) & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
    };
    const int lowLevel = settings.integer(QStringLiteral("System"), QStringLiteral("battery_low_lvl"), 20);
    const int highLevel = settings.integer(QStringLiteral("System"), QStringLiteral("battery_high_lvl"), 60);
    const QString fill = level < 0            ? color("battery_middle", 0x00FFFFFF)
                         : level <= lowLevel  ? color("battery_low", 0x003030E0)
                         : level >= highLevel ? color("battery_hight", 0x0030C030)
                                              : color("battery_middle", 0x0030C0E0);
    const int align = (pos >= OSD_NOMESSAGE && pos <= OSD_TOPRIGHT) ? alignments[pos] : 9;
    const int alpha = std::clamp(transparency, 0, 255);
    const int charged = level < 0 ? 0 : (std::clamp(level, 0, 100) * kCells + 50) / 100;
    const QString text =
        level < 0 ? QStringLiteral("?") : QStringLiteral("%1%").arg(std::clamp(level, 0, 100));
    return QStringLiteral("{\\an%1\\alpha&H%2&\\3c%3\\bord2\\fs28\\c%4}%5{\\c%6}%7{\\c%4} %8")
        .arg(align)
        .arg(alpha, 2, 16, QLatin1Char('0'))
        .arg(color("battery_border", 0), fill, QString(charged, QChar(0x25AE)),
             color("battery_back", 0x00C0C0C0), QString(kCells - charged, QChar(0x25AE)), text);
}

WZRResult mediaInfo(MediaInfoReader& reader, TMIStreamKind kind, int32_t index, const char16_t* parameter,
                    char16_t* value, int64_t bytes) {
    if (!reader.isOpen()) {
        Utf16Text::write(value, bytes, QString());
        return WZR_E_FAIL;
    }
    return Utf16Text::write(value, bytes, reader.get(kind, index, Utf16Text::read(parameter)));
}

}  // namespace

WZR_API WZRResult Lib_System_Setup(void* hwnd_event, void* hwnd_clip, void* hwnd_clip_preview,
                                   bool32 RegistryAvailable, bool32 UseIni) {
    Q_UNUSED(hwnd_event);
    Q_UNUSED(hwnd_clip);
    Q_UNUSED(RegistryAvailable);
    return guarded("Lib_System_Setup", [&] {
        if (UseIni)
            engine().reloadSettings();
        if (hwnd_clip_preview)
            FrameGrabber::instance().setPreviewPanel(static_cast<QWidget*>(hwnd_clip_preview));
        if (!engine().settings().previewAllowed())
            FrameGrabber::instance().reset();
        return engine().core() ? WZR_S_OK : WZR_E_FAIL;
    });
}

WZR_API WZRResult Lib_System_GetNotify(int32_t* Value, int32_t* SubValue) {
    if (!Value || !SubValue)
        return WZR_E_POINTER;
    *Value = -1;
    *SubValue = -1;
    EventQueues::VideoEvent event;
    if (!engine().queues().popVideo(engine().generation(), &event))
        return WZR_S_FALSE;
    *Value = event.code;
    *SubValue = event.param;
    return WZR_S_OK;
}

WZR_API WZRResult Lib_System_CleanUp(void) {
    return guarded("Lib_System_CleanUp", [&] {
        engine().close();
        system().current.close();
        // The core takes the film down after the stop, and waits for nothing here: these go without
        // waiting, and every request after them finds them done.
        if (MpvCore* core = engine().core()) {
            const QString none = QStringLiteral("none");
            core->commandSoon({QStringLiteral("osd-overlay"), QStringLiteral("1"), none, QString()});
            core->commandSoon({QStringLiteral("osd-overlay"), QStringLiteral("2"), none, QString()});
            // Balance and rotation belong to the file that was open; the next one starts plain.
            // A filter's removal waits: the next file's add of the same filter, which waits, would run
            // ahead of a removal still queued and be removed by it. It is sent only for a filter the file
            // had (a balance, a flip).
            AudioFilters::setFilter(*core, "af", QStringLiteral("bal"), QString());
            AudioFilters::setFilter(*core, "vf", QStringLiteral("vflip"), QString());
            AudioFilters::setFilter(*core, "vf", QStringLiteral("hflip"), QString());
            core->setSoon("video-rotate", qlonglong(0));
        }
        return WZR_S_OK;
    });
}

WZR_API WZRResult Lib_System_ShowDebugInfo(bool32 Value) {
    return guarded("Lib_System_ShowDebugInfo", [&] { return toggleStats(Value != 0); });
}

WZR_API WZRResult Lib_System_ShowStats(bool32 Value) {
    return guarded("Lib_System_ShowStats", [&] { return toggleStats(Value != 0); });
}

WZR_API WZRResult Lib_System_ShowBattery(bool32 Show, int32_t Level, int32_t Transparency,
                                         TOSDMessagePos Pos) {
    return guarded("Lib_System_ShowBattery", [&] {
        MpvCore* core = engine().core();
        if (!core)
            return WZR_E_FAIL;
        const QStringList command =
            Show && Pos != OSD_NOMESSAGE
                ? QStringList{QStringLiteral("osd-overlay"), QStringLiteral("2"),
                              QStringLiteral("ass-events"), batteryOverlay(Level, Transparency, Pos)}
                : QStringList{QStringLiteral("osd-overlay"), QStringLiteral("2"), QStringLiteral("none"),
                              QString()};
        // Without waiting, as the stop's removal of the overlay goes: one that waits could run ahead of it.
        return core->commandSoon(command) ? WZR_S_OK : WZR_E_FAIL;
    });
}

WZR_API WZRResult Lib_System_GetMediaInfo(TMIStreamKind Kind, int32_t StreamIndex, const char16_t* Parameter,
                                          char16_t* Value) {
    return guarded("Lib_System_GetMediaInfo", [&] {
        MediaInfoReader& reader = system().current;
        const QString file = engine().localFile();
        if (file.isEmpty())
            reader.close();
        else if (reader.file() != file)
            reader.open(file);
        return mediaInfo(reader, Kind, StreamIndex, Parameter, Value, WZR_TEXT_MEDIAINFO);
    });
}

WZR_API WZRResult Lib_System_ExtMediaInfoOpen(const char16_t* sFileName) {
    return guarded("Lib_System_ExtMediaInfoOpen", [&] {
        return system().external.open(Utf16Text::read(sFileName)) ? WZR_S_OK : WZR_E_FAIL;
    });
}

WZR_API WZRResult Lib_System_GetExtMediaInfo(TMIStreamKind Kind, int32_t StreamIndex,
                                             const char16_t* Parameter, char16_t* Value) {
    return guarded("Lib_System_GetExtMediaInfo", [&] {
        return mediaInfo(system().external, Kind, StreamIndex, Parameter, Value, WZR_TEXT_EXTMEDIAINFO);
    });
}

WZR_API WZRResult Lib_System_ExtMediaInfoClose(void) {
    system().external.close();
    return WZR_S_OK;
}

WZR_API WZRResult Lib_System_GetGraph(void** Value) {
    if (Value)
        *Value = nullptr;
    return unsupported("Lib_System_GetGraph", WZR_E_NOTIMPL);
}

WZR_API WZRResult Lib_System_GetLangsCount(int32_t* Value) {
    if (!Value)
        return WZR_E_POINTER;
    *Value = LanguageTable::count();
    return WZR_S_OK;
}

WZR_API WZRResult Lib_System_GetLangName(int32_t Index, char16_t* Value) {
    return guarded("Lib_System_GetLangName", [&] {
        const QString name = LanguageTable::name(Index);
        const WZRResult written = Utf16Text::write(Value, WZR_TEXT_512, name);
        return name.isEmpty() ? WZR_E_INVALIDARG : written;
    });
}

WZR_API WZRResult Lib_System_GetFFMpegCompiler(char16_t* Value) {
    return guarded("Lib_System_GetFFMpegCompiler",
                   [&] { return Utf16Text::write(Value, WZR_TEXT_512, QStringLiteral("GCC " __VERSION__)); });
}

WZR_API WZRResult Lib_System_GetLibAVCVersion(char16_t* Value) {
    return guarded("Lib_System_GetLibAVCVersion", [&] {
        MpvCore* core = engine().core();
        const QString text = core ? QStringLiteral("FFmpeg %1, %2")
                                        .arg(core->getString("ffmpeg-version").value_or(QStringLiteral("?")),
                                             core->getString("mpv-version").value_or(QStringLiteral("mpv")))
                                  : QString();
        return Utf16Text::write(Value, WZR_TEXT_512, text);
    });
}

WZR_API WZRResult Lib_System_SendEvent(TRendererEvents Value) {
    Q_UNUSED(Value);
    return WZR_S_OK;
}

// ---- Extra exports ----

WZR_API WZRResult Lib_System_SetNotify(WZRNotifyCallback Callback, void* Context) {
    engine().queues().setNotify(Callback, Context);
    return WZR_S_OK;
}

WZR_API WZRResult Lib_System_SetSettingsPath(const char16_t* Path) {
    return guarded("Lib_System_SetSettingsPath", [&] {
        engine().setSettingsPath(Utf16Text::read(Path));
        return WZR_S_OK;
    });
}

WZR_API WZRResult Lib_System_WarmUp(const char16_t* Path, void (*Started)(void* Context), void* Context) {
    return guarded("Lib_System_WarmUp", [&] {
        PlayerEngine::warmUp(Utf16Text::read(Path), [&] {
            if (Started)
                Started(Context);
        });
        return WZR_S_OK;
    });
}

WZR_API WZRResult Lib_System_GetNotifyEx(int32_t* Value, int32_t* SubValue, int32_t* Generation) {
    if (!Value || !SubValue || !Generation)
        return WZR_E_POINTER;
    *Value = -1;
    *SubValue = -1;
    *Generation = 0;
    EventQueues::VideoEvent event;
    if (!engine().queues().popVideo(engine().generation(), &event))
        return WZR_S_FALSE;
    *Value = event.code;
    *SubValue = event.param;
    *Generation = event.generation;
    return WZR_S_OK;
}

WZR_API WZRResult Lib_System_GetRadioNotify(int32_t* Event, int32_t* Value, char16_t* Text, int32_t TextBytes,
                                            int32_t* Generation) {
    if (!Event || !Value)
        return WZR_E_POINTER;
    return guarded("Lib_System_GetRadioNotify", [&] {
        *Event = -1;
        *Value = 0;
        EventQueues::RadioEvent event;
        const bool found = engine().queues().popRadio(engine().generation(), &event);
        if (Text)
            Utf16Text::write(Text, TextBytes, found ? event.text : QString());
        if (Generation)
            *Generation = found ? event.generation : 0;
        if (!found)
            return WZR_S_FALSE;
        *Event = event.event;
        *Value = event.value;
        return WZR_S_OK;
    });
}

WZR_API WZRResult Lib_System_GetGeneration(int32_t* Value) {
    if (!Value)
        return WZR_E_POINTER;
    *Value = engine().generation();
    return WZR_S_OK;
}

// Extra export: an open waiting on another thread gives up at once (the player's Stop while connecting).
WZR_API WZRResult Lib_System_AbortOpen(void) {
    return guarded("Lib_System_AbortOpen", [&] {
        engine().abortOpen();
        return WZR_S_OK;
    });
}

// Extra export: S_OK when a local file may be opened on a worker now, which is always: while the OpenGL
// driver still loads ahead the open goes on, the video window is made on the interface thread once the
// driver is in, and the file waits for it only where mpv makes its video output. With wait set, returns
// once the driver is in. Asked on the interface thread with the driver in, it makes the video window at once.
WZR_API WZRResult Lib_System_VideoReady(bool32 wait) {
    return guarded("Lib_System_VideoReady", [&] {
        if (wait != 0)
            VideoRenderLoop::waitForDriver();
        if (!VideoRenderLoop::driverLoading() &&
            QThread::currentThread() == QCoreApplication::instance()->thread())
            engine().core();
        return WZR_S_OK;
    });
}

// Extra export: how often the calling thread waited for the player core to read a property (a
// diagnostic: the interface thread should find what it reads at an open's end in the module's mirror).
WZR_API WZRResult Lib_System_GetCoreReads(const char16_t* Name, int64_t* Count) {
    if (!Name || !Count)
        return WZR_E_POINTER;
    *Count = MpvCore::coreReads(Utf16Text::read(Name).toUtf8());
    return WZR_S_OK;
}

WZR_API WZRResult Lib_System_Shutdown(void) {
    return guarded("Lib_System_Shutdown", [&] {
        FrameGrabber::instance().reset();
        system().current.close();
        system().external.close();
        engine().shutdown();
        return WZR_S_OK;
    });
}

WZR_SIGNATURE(Lib_System_Setup, TSystem_Setup);
WZR_SIGNATURE(Lib_System_GetNotify, TSystem_GetNotify);
WZR_SIGNATURE(Lib_System_CleanUp, TSystem_CleanUp);
WZR_SIGNATURE(Lib_System_ShowDebugInfo, TSystem_ShowDebugInfo);
WZR_SIGNATURE(Lib_System_ShowStats, TSystem_ShowStats);
WZR_SIGNATURE(Lib_System_ShowBattery, TSystem_ShowBattery);
WZR_SIGNATURE(Lib_System_GetMediaInfo, TSystem_GetMediaInfo);
WZR_SIGNATURE(Lib_System_ExtMediaInfoOpen, TSystem_ExtMediaInfoOpen);
WZR_SIGNATURE(Lib_System_GetExtMediaInfo, TSystem_GetExtMediaInfo);
WZR_SIGNATURE(Lib_System_ExtMediaInfoClose, TSystem_ExtMediaInfoClose);
WZR_SIGNATURE(Lib_System_GetGraph, TSystem_GetGraph);
WZR_SIGNATURE(Lib_System_GetLangsCount, TSystem_GetLangsCount);
WZR_SIGNATURE(Lib_System_GetLangName, TSystem_GetLangName);
WZR_SIGNATURE(Lib_System_GetFFMpegCompiler, TSystem_GetFFMpegCompiler);
WZR_SIGNATURE(Lib_System_GetLibAVCVersion, TSystem_GetLibAVCVersion);
WZR_SIGNATURE(Lib_System_SendEvent, TSystem_SendEvent);
WZR_SIGNATURE(Lib_System_SetNotify, TSystem_SetNotify);
WZR_SIGNATURE(Lib_System_SetSettingsPath, TSystem_SetSettingsPath);
WZR_SIGNATURE(Lib_System_WarmUp, TSystem_WarmUp);
WZR_SIGNATURE(Lib_System_GetNotifyEx, TSystem_GetNotifyEx);
WZR_SIGNATURE(Lib_System_GetRadioNotify, TSystem_GetRadioNotify);
WZR_SIGNATURE(Lib_System_GetGeneration, TSystem_GetGeneration);
WZR_SIGNATURE(Lib_System_Shutdown, TSystem_Shutdown);
WZR_SIGNATURE(Lib_System_AbortOpen, TSystem_AbortOpen);
WZR_SIGNATURE(Lib_System_VideoReady, TSystem_VideoReady);
WZR_SIGNATURE(Lib_System_GetCoreReads, TSystem_GetCoreReads);
