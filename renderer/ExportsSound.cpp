// The sound exports: audio streams, per-stream volume and balance, delay, normalisation, boost,
// equalizer and pitch.
#include <QFileInfo>

#include "renderer/AudioFilters.h"
#include "renderer/ExportSupport.h"

using namespace ExportSupport;

namespace {

// The sound settings as last given by the player. They belong to no file and outlive each open.
// The device name is held apart from the setup, because the setup has only a pointer to it and the
// caller's text may be gone after the call.
struct SoundState {
    TAudioSetup setup{0, 0, 0, 0, 0, 0, 0, 0, nullptr};
    std::u16string device;
    TEQParams eq{};
    int pitch = 1000;
};

// One state for the whole process, made at first use. It is returned by reference, so what the
// setters change is what the getters see.
SoundState& sound() {
    static SoundState state;
    return state;
}

// The order of this list is the stream index of the exports. It is not mpv's track id, which is
// kept in each track's id.
QList<PlayerEngine::Track> audioTracks() {
    return engine().tracks(QStringLiteral("audio"));
}

// Gives -1 with nothing loaded. The volume and balance setters compare with it to decide whether a
// change must be heard at once.
int currentAudioIndex() {
    return engine().isLoaded() ? engine().selectedIndex(QStringLiteral("audio"), "aid") : -1;
}

// Puts a stream's own values on the player, with full volume 100 and balance 0 for a stream that
// was never set. The balance has its own label "bal" among the audio filters, next to "norm",
// "boost", "eq" and "pitch", so each can be set apart from the others.
void applyVolumeAndBalance(MpvCore& core, int index) {
    core.setSoon("volume", double(engine().streamVolume.value(index, 100)));
    AudioFilters::setFilter(core, "af", QStringLiteral("bal"),
                            AudioFilters::balanceSpec(engine().streamBalance.value(index, 0)));
}

// The outputs mpv offers, as (name, description) pairs.
QList<QPair<QString, QString>> outputDevices(MpvCore& core) {
    // Reading the list asks mpv each time, and nothing is kept between calls.
    QList<QPair<QString, QString>> devices;
    for (const QVariant& item : core.getNode("audio-device-list").toList()) {
        const QVariantMap entry = item.toMap();
        devices.append({entry.value(QStringLiteral("name")).toString(),
                        entry.value(QStringLiteral("description")).toString()});
    }
    return devices;
}

// Chooses the output device whose name or description matches; the default one otherwise. Listing the
// devices probes every sound output (tens of ms, at each open): with none chosen, nothing is listed.
void applyDevice(MpvCore& core, const QString& wanted) {
    const QString automatic = QStringLiteral("auto");
    // "auto" is mpv's name for its own choice of output. It stays when no device matches, so a
    // chosen device that has been unplugged falls back to it.
    QString device = automatic;
    if (!wanted.isEmpty() && wanted != automatic) {
        for (const auto& [name, description] : outputDevices(core)) {
            // The name must match exactly, the description in any case. What is passed on is the
            // name, as mpv knows devices by it; if several entries match, the last one is used.
            if (name == wanted || description.compare(wanted, Qt::CaseInsensitive) == 0)
                device = name;
        }
    }
    core.setSoon("audio-device", device);
}

}  // namespace

WZR_API WZRResult Lib_Sound_GetStreamVolume(int32_t Index, int32_t* Value) {
    if (!Value)
        return WZR_E_POINTER;
    // The stored value is given, not the one in mpv, so it can be asked for streams that are not
    // playing. It is filled in even when nothing is loaded and the call fails.
    return guarded("Lib_Sound_GetStreamVolume", [&] {
        *Value = engine().streamVolume.value(Index, 100);
        return loadedCore() ? WZR_S_OK : WZR_E_FAIL;
    });
}

WZR_API WZRResult Lib_Sound_SetStreamVolume(int32_t Index, int32_t Value) {
    return guarded("Lib_Sound_SetStreamVolume", [&] {
        MpvCore* core = loadedCore();
        if (!core)
            return WZR_E_FAIL;
        // The value is kept for any stream within 0 to 100, so 150 is stored as 100. Only the
        // playing stream changes at once; another one gets its volume when Lib_Sound_SwitchStream
        // chooses it.
        engine().streamVolume[Index] = std::clamp(Value, 0, 100);
        if (Index == currentAudioIndex())
            core->setSoon("volume", double(engine().streamVolume[Index]));
        return WZR_S_OK;
    });
}

WZR_API WZRResult Lib_Sound_GetStreamBallance(int32_t Index, int32_t* Value) {
    if (!Value)
        return WZR_E_POINTER;
    return guarded("Lib_Sound_GetStreamBallance", [&] {
        *Value = engine().streamBalance.value(Index, 0);
        return loadedCore() ? WZR_S_OK : WZR_E_FAIL;
    });
}

WZR_API WZRResult Lib_Sound_SetStreamBallance(int32_t Index, int32_t Value) {
    return guarded("Lib_Sound_SetStreamBallance", [&] {
        MpvCore* core = loadedCore();
        if (!core)
            return WZR_E_FAIL;
        // The stored balance runs from -10000 to 10000, with 0 in the middle: -20000 is kept as
        // -10000. A stream that is not playing gets it when it is switched to.
        engine().streamBalance[Index] = std::clamp(Value, -10000, 10000);
        if (Index == currentAudioIndex())
            AudioFilters::setFilter(*core, "af", QStringLiteral("bal"), AudioFilters::balanceSpec(Value));
        return WZR_S_OK;
    });
}

WZR_API WZRResult Lib_Sound_GetStreamsCount(int32_t* Value) {
    if (!Value)
        return WZR_E_POINTER;
    return guarded("Lib_Sound_GetStreamsCount", [&] {
        *Value = int32_t(audioTracks().size());
        return WZR_S_OK;
    });
}

WZR_API WZRResult Lib_Sound_GetStreamIndex(int32_t* Value) {
    if (!Value)
        return WZR_E_POINTER;
    return guarded("Lib_Sound_GetStreamIndex", [&] {
        *Value = currentAudioIndex();
        return WZR_S_OK;
    });
}

WZR_API WZRResult Lib_Sound_GetExternalStreamIndex(int32_t* Value) {
    if (!Value)
        return WZR_E_POINTER;
    return guarded("Lib_Sound_GetExternalStreamIndex", [&] {
        const QList<PlayerEngine::Track> tracks = audioTracks();
        *Value = -1;
        // Ends at the first external track, as the value is then no longer negative. Having none
        // is no error: the index is -1 and the result WZR_S_FALSE.
        for (int i = 0; i < tracks.size() && *Value < 0; ++i) {
            if (tracks[i].external)
                *Value = i;
        }
        return *Value >= 0 ? WZR_S_OK : WZR_S_FALSE;
    });
}

WZR_API WZRResult Lib_Sound_GetStreamName(int32_t Index, char16_t* Value) {
    return guarded("Lib_Sound_GetStreamName", [&] {
        const QList<PlayerEngine::Track> tracks = audioTracks();
        if (Index < 0 || Index >= tracks.size()) {
            // The buffer is emptied before the error is returned, so that no earlier name stays in
            // it.
            Utf16Text::write(Value, WZR_TEXT_512, QString());
            return WZR_E_INVALIDARG;
        }
        const PlayerEngine::Track& track = tracks[Index];
        // External streams are named by their full path, so the player can tell them apart.
        return Utf16Text::write(Value, WZR_TEXT_512,
                                track.external ? track.externalFilename : trackName(track, true));
    });
}

WZR_API WZRResult Lib_Sound_SwitchStream(int32_t Index) {
    return guarded("Lib_Sound_SwitchStream", [&] {
        MpvCore* core = loadedCore();
        const QList<PlayerEngine::Track> tracks = audioTracks();
        if (!core || Index < 0 || Index >= tracks.size())
            return WZR_E_INVALIDARG;
        // mpv wants the track's id, not the index: ids count from 1 within a type, so index 0
        // commonly has id 1.
        if (!core->setInt("aid", tracks[Index].id))
            return WZR_E_FAIL;
        // mpv has one volume for all streams. Without this the new stream would play with the
        // volume and balance of the one before.
        applyVolumeAndBalance(*core, Index);
        return WZR_S_OK;
    });
}

WZR_API WZRResult Lib_Sound_GetParams(TAudioSetup* Value) {
    if (!Value)
        return WZR_E_POINTER;
    return guarded("Lib_Sound_GetParams", [&] {
        SoundState& state = sound();
        *Value = state.setup;
        // The delay given to the core (written without waiting, so never read back from it).
        Value->audio_time_shift = state.setup.use_strim_switcher ? state.setup.audio_time_shift : 0;
        // The pointer leads into the shared state and holds only until the next
        // Lib_Sound_SetParams replaces the name. The caller must copy the text if it needs it
        // longer and must not free it.
        Value->audio_out_device = state.device.c_str();
        return WZR_S_OK;
    });
}

WZR_API WZRResult Lib_Sound_SetParams(const TAudioSetup* Value) {
    if (!Value)
        return WZR_E_POINTER;
    return guarded("Lib_Sound_SetParams", [&] {
        // A core is enough, no file has to be loaded. Without one the call fails before anything
        // is stored.
        MpvCore* core = engine().core();
        if (!core)
            return WZR_E_FAIL;
        SoundState& state = sound();
        state.setup = *Value;
        const QString device = Utf16Text::read(Value->audio_out_device);
        state.device = device.toStdU16String();
        // The caller's pointer is dropped from the stored copy; Lib_Sound_GetParams puts in one to
        // the state's own text instead.
        state.setup.audio_out_device = nullptr;
        // This one switch rules the delay, the normalisation and the boost. When it is off they
        // are reset with 0 and empty filter texts, while the output device is applied all the
        // same.
        const bool on = Value->use_strim_switcher != 0;
        // The shift is in milliseconds and mpv's delay in seconds: 250 gives 0.25 and -100 gives
        // -0.1.
        core->setSoon("audio-delay", on ? Value->audio_time_shift / 1000.0 : 0.0);
        AudioFilters::setFilter(*core, "af", QStringLiteral("norm"),
                                on ? AudioFilters::normalizeSpec(*Value) : QString());
        AudioFilters::setFilter(*core, "af", QStringLiteral("boost"),
                                on ? AudioFilters::boostSpec(Value->boost) : QString());
        applyDevice(*core, device);
        return WZR_S_OK;
    });
}

WZR_API WZRResult Lib_Sound_LoadExternal(const char16_t* sFileName) {
    return guarded("Lib_Sound_LoadExternal", [&] {
        MpvCore* core = loadedCore();
        const QString file = Utf16Text::read(sFileName);
        if (!core || !QFileInfo(file).isFile())
            return WZR_E_FAIL;
        // With "auto" mpv adds the track without being told to select it. The player finds it with
        // Lib_Sound_GetExternalStreamIndex and chooses it with Lib_Sound_SwitchStream.
        return core->command({QStringLiteral("audio-add"), file, QStringLiteral("auto")}) >= 0 ? WZR_S_OK
                                                                                               : WZR_E_FAIL;
    });
}

WZR_API WZRResult Lib_Sound_GetEqParams(TEQParams* Value) {
    if (!Value)
        return WZR_E_POINTER;
    *Value = sound().eq;
    return WZR_S_OK;
}

WZR_API WZRResult Lib_Sound_SetEqParams(const TEQParams* Value) {
    if (!Value)
        return WZR_E_POINTER;
    return guarded("Lib_Sound_SetEqParams", [&] {
        // Stored before the core is tested, so Lib_Sound_GetEqParams returns these values even
        // when this call fails.
        sound().eq = *Value;
        MpvCore* core = engine().core();
        if (!core)
            return WZR_E_FAIL;
        return AudioFilters::setFilter(*core, "af", QStringLiteral("eq"), AudioFilters::equalizerSpec(*Value))
                   ? WZR_S_OK
                   : WZR_E_FAIL;
    });
}

WZR_API WZRResult Lib_Sound_AdjustPitch(int32_t Value) {
    return guarded("Lib_Sound_AdjustPitch", [&] {
        // The pitch is likewise stored first and stays stored if there is no core. The state
        // starts with 1000.
        sound().pitch = Value;
        MpvCore* core = engine().core();
        if (!core)
            return WZR_E_FAIL;
        return AudioFilters::setFilter(*core, "af", QStringLiteral("pitch"), AudioFilters::pitchSpec(Value))
                   ? WZR_S_OK
                   : WZR_E_FAIL;
    });
}

WZR_API WZRResult Lib_Sound_GetDevicesCount(int32_t* Count) {
    if (!Count)
        return WZR_E_POINTER;
    // Counting lists the devices, and Lib_Sound_GetDevice lists them again at each call. A device
    // plugged in or removed between the calls can therefore shift the indexes.
    return guarded("Lib_Sound_GetDevicesCount", [&] {
        MpvCore* core = engine().core();
        *Count = core ? int32_t(outputDevices(*core).size()) : 0;
        return core ? WZR_S_OK : WZR_E_FAIL;
    });
}

WZR_API WZRResult Lib_Sound_GetDevice(int32_t Index, char16_t* Name, int32_t NameBytes, char16_t* Description,
                                      int32_t DescriptionBytes) {
    return guarded("Lib_Sound_GetDevice", [&] {
        MpvCore* core = engine().core();
        const QList<QPair<QString, QString>> devices =
            core ? outputDevices(*core) : QList<QPair<QString, QString>>{};
        const bool inList = Index >= 0 && Index < devices.size();
        // Both buffers are written whether or not the index is in the list, so an index out of
        // range leaves two empty texts.
        const WZRResult name = Utf16Text::write(Name, NameBytes, inList ? devices[Index].first : QString());
        const WZRResult description =
            Utf16Text::write(Description, DescriptionBytes, inList ? devices[Index].second : QString());
        // A failed write is reported before a wrong index, and as WZR_E_POINTER whatever the write
        // itself returned.
        if (name < 0 || description < 0)
            return WZR_E_POINTER;
        return inList ? WZR_S_OK : WZR_E_INVALIDARG;
    });
}

// Here too the names go in pairs, Lib_Sound_X with TSound_X.
WZR_SIGNATURE(Lib_Sound_GetStreamVolume, TSound_GetStreamVolume);
WZR_SIGNATURE(Lib_Sound_SetStreamVolume, TSound_SetStreamVolume);
WZR_SIGNATURE(Lib_Sound_GetStreamBallance, TSound_GetStreamBallance);
WZR_SIGNATURE(Lib_Sound_SetStreamBallance, TSound_SetStreamBallance);
WZR_SIGNATURE(Lib_Sound_GetStreamsCount, TSound_GetStreamsCount);
WZR_SIGNATURE(Lib_Sound_GetStreamIndex, TSound_GetStreamIndex);
WZR_SIGNATURE(Lib_Sound_GetExternalStreamIndex, TSound_GetExternalStreamIndex);
WZR_SIGNATURE(Lib_Sound_GetStreamName, TSound_GetStreamName);
WZR_SIGNATURE(Lib_Sound_SwitchStream, TSound_SwitchStream);
WZR_SIGNATURE(Lib_Sound_GetParams, TSound_GetParams);
WZR_SIGNATURE(Lib_Sound_SetParams, TSound_SetParams);
WZR_SIGNATURE(Lib_Sound_LoadExternal, TSound_LoadExternal);
WZR_SIGNATURE(Lib_Sound_GetEqParams, TSound_GetEqParams);
WZR_SIGNATURE(Lib_Sound_SetEqParams, TSound_SetEqParams);
WZR_SIGNATURE(Lib_Sound_AdjustPitch, TSound_AdjustPitch);
WZR_SIGNATURE(Lib_Sound_GetDevicesCount, TSound_GetDevicesCount);
WZR_SIGNATURE(Lib_Sound_GetDevice, TSound_GetDevice);
