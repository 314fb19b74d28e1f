// The subtitle exports: the two subtitle tracks, external files, style and current lines.
#include <QFileInfo>

#include "renderer/ExportSupport.h"
#include "renderer/SubtitleStyle.h"

using namespace ExportSupport;

namespace {

// Serves the player's subtitle calls by turning them into mpv properties and commands. The calls
// for the first and the second track share the same helpers and differ in the property they name,
// such as "sid" or "secondary-sid". A stream index is a position in the engine's list of subtitle
// tracks, and is turned into mpv's own track id before mpv is told of it. Style flows one way:
// Lib_Subs_SetParams stores the setup in SubsState and sends it on, and Lib_Subs_GetParams answers
// from that store. The font scale kept there is also the starting point of Lib_Subs_FontIncDec.
struct SubsState {
    // Its font_name is cleared on every set, because that pointer is the caller's; the name itself
    // lives in fontName.
    TSubsSetup setup{};
    std::u16string fontName;
    bool hasSetup = false;
    // The code page and the scale last given to the core (never read back from it: the answer waited for a
    // busy core).
    std::optional<QString> codepage;
    uint64_t codepageCore = 0;  // the core it was given to
    double scale = 1.0;
};

SubsState& subs() {
    static SubsState state;
    return state;
}

// Both subtitle tracks choose from this one list, so an index means the same entry in the calls
// for the first and for the second track.
QList<PlayerEngine::Track> subTracks() {
    return engine().tracks(QStringLiteral("sub"));
}

WZRResult countSubs(int32_t* Value) {
    if (!Value)
        return WZR_E_POINTER;
    *Value = int32_t(subTracks().size());
    return WZR_S_OK;
}

// With nothing loaded the index is -1 and the call still succeeds, so the caller has to look at
// the value and not just at the result.
WZRResult subIndex(int32_t* Value, const char* property) {
    if (!Value)
        return WZR_E_POINTER;
    *Value = engine().isLoaded() ? engine().selectedIndex(QStringLiteral("sub"), property) : -1;
    return WZR_S_OK;
}

// Fails for an embedded track as well as for no track, and empties the caller's text first so that
// no earlier file name stays in it.
WZRResult externalName(char16_t* Value, const char* property) {
    const int index = engine().isLoaded() ? engine().selectedIndex(QStringLiteral("sub"), property) : -1;
    const QList<PlayerEngine::Track> tracks = subTracks();
    // The index and the list come from two separate calls, so the index is checked against the
    // list before it is used. A negative one is caught first, before the list is touched.
    if (index < 0 || index >= tracks.size() || !tracks[index].external) {
        Utf16Text::write(Value, WZR_TEXT_512, QString());
        return WZR_E_FAIL;
    }
    return Utf16Text::write(Value, WZR_TEXT_512, tracks[index].externalFilename);
}

WZRResult streamName(int32_t Index, bool32 FullName, char16_t* Value, int32_t* SubsType, bool32* IsAssSub) {
    const QList<PlayerEngine::Track> tracks = subTracks();
    // Both extra answers are optional. They are reset before the index is checked, so a bad index
    // leaves 0 and false behind and not the values of the stream asked about before.
    if (SubsType)
        *SubsType = 0;
    if (IsAssSub)
        *IsAssSub = WZR_FALSE;
    if (Index < 0 || Index >= tracks.size()) {
        Utf16Text::write(Value, WZR_TEXT_1024, QString());
        return WZR_E_INVALIDARG;
    }
    const PlayerEngine::Track& track = tracks[Index];
    if (SubsType)
        *SubsType = track.external ? 1 : 0;
    // ASS and its forerunner SSA both count as styled subtitles here; every other codec gives
    // false.
    if (IsAssSub)
        *IsAssSub = toBool32(track.codec == QLatin1String("ass") || track.codec == QLatin1String("ssa"));
    return Utf16Text::write(Value, WZR_TEXT_1024, trackName(track, FullName != 0));
}

// Needs a loaded file even to switch subtitles off. These writes are not the "soon" kind, so the
// result tells whether mpv took the value.
WZRResult switchSub(int32_t Index, const char* property) {
    MpvCore* core = loadedCore();
    if (!core)
        return WZR_E_FAIL;
    // Any negative index means no subtitle, which mpv spells "no".
    if (Index < 0)
        return core->setString(property, QStringLiteral("no")) ? WZR_S_OK : WZR_E_FAIL;
    const QList<PlayerEngine::Track> tracks = subTracks();
    if (Index >= tracks.size())
        return WZR_E_INVALIDARG;
    // mpv selects by track id, which counts from 1, and not by list position: the first entry,
    // index 0, usually has id 1. Passing the index itself would choose the wrong track.
    return core->setInt(property, tracks[Index].id) ? WZR_S_OK : WZR_E_FAIL;
}

// The flag means hide, so it is turned round for mpv's visibility property: 0 writes true,
// anything else writes false. It needs a core but no loaded file.
WZRResult showHide(bool32 hide, const char* property) {
    MpvCore* core = engine().core();
    if (!core)
        return WZR_E_FAIL;
    return core->setSoon(property, hide == 0) ? WZR_S_OK : WZR_E_FAIL;
}

// The subtitle renderer keeps a line that is on screen where it first placed it (so lines do not jump),
// so a new place or margin would show only from the next line on. A change of its scale makes it lay
// out the lines afresh: each call sets the scale a step off, too small to be seen, and a different step
// from the last hundred calls, so that the value differs from the one last drawn however many calls
// came between two frames.
QString scaleForRelayout(const QString& scale) {
    static int call = 0;
    // Runs 1 to 100 and starts again. For a scale of 1 the first call gives "1.000001", the
    // hundredth "1.000100" and the next "1.000001" again; with fewer decimals these steps would be
    // rounded away.
    call = call % 100 + 1;
    return QString::number(scale.toDouble() * (1.0 + call * 1e-6), 'f', 6);
}

// A code page applies when a subtitle file is read: the shown file, when it is one, is read again.
void rereadShownFile(MpvCore& core) {
    const int index = engine().selectedIndex(QStringLiteral("sub"), "sid");
    const QList<PlayerEngine::Track> tracks = subTracks();
    if (index < 0 || index >= tracks.size() || !tracks[index].external)
        return;
    // The command takes mpv's track id, not the list position. An embedded track has returned
    // above, as there is no file of its own to read again.
    core.command({QStringLiteral("sub-reload"), QString::number(tracks[index].id)});
}

}  // namespace

WZR_API WZRResult Lib_Subs_GetStreamsCount(int32_t* Value) {
    return guarded("Lib_Subs_GetStreamsCount", [&] { return countSubs(Value); });
}

WZR_API WZRResult Lib_Subs_GetStreams2Count(int32_t* Value) {
    return guarded("Lib_Subs_GetStreams2Count", [&] { return countSubs(Value); });
}

WZR_API WZRResult Lib_Subs_GetStreamIndex(int32_t* Value) {
    return guarded("Lib_Subs_GetStreamIndex", [&] { return subIndex(Value, "sid"); });
}

WZR_API WZRResult Lib_Subs_GetStream2Index(int32_t* Value) {
    return guarded("Lib_Subs_GetStream2Index", [&] { return subIndex(Value, "secondary-sid"); });
}

WZR_API WZRResult Lib_Subs_GetExternalFileName(char16_t* Value) {
    return guarded("Lib_Subs_GetExternalFileName", [&] { return externalName(Value, "sid"); });
}

WZR_API WZRResult Lib_Subs_GetExternalFileName2(char16_t* Value) {
    return guarded("Lib_Subs_GetExternalFileName2", [&] { return externalName(Value, "secondary-sid"); });
}

WZR_API WZRResult Lib_Subs_GetStreamName(int32_t Index, bool32 FullName, char16_t* Value, int32_t* SubsType,
                                         bool32* IsAssSub) {
    return guarded("Lib_Subs_GetStreamName",
                   [&] { return streamName(Index, FullName, Value, SubsType, IsAssSub); });
}

WZR_API WZRResult Lib_Subs_GetStream2Name(int32_t Index, bool32 FullName, char16_t* Value, int32_t* SubsType,
                                          bool32* IsAssSub) {
    return guarded("Lib_Subs_GetStream2Name",
                   [&] { return streamName(Index, FullName, Value, SubsType, IsAssSub); });
}

WZR_API WZRResult Lib_Subs_SwitchStream(int32_t Index) {
    return guarded("Lib_Subs_SwitchStream", [&] { return switchSub(Index, "sid"); });
}

WZR_API WZRResult Lib_Subs_SwitchStream2(int32_t Index) {
    return guarded("Lib_Subs_SwitchStream2", [&] { return switchSub(Index, "secondary-sid"); });
}

WZR_API WZRResult Lib_Subs_ShowHideStream(bool32 Value) {
    return guarded("Lib_Subs_ShowHideStream", [&] { return showHide(Value, "sub-visibility"); });
}

WZR_API WZRResult Lib_Subs_ShowHideStream2(bool32 Value) {
    return guarded("Lib_Subs_ShowHideStream2", [&] { return showHide(Value, "secondary-sub-visibility"); });
}

WZR_API WZRResult Lib_Subs_GetParams(TSubsSetup* Value) {
    if (!Value)
        return WZR_E_POINTER;
    return guarded("Lib_Subs_GetParams", [&] {
        SubsState& state = subs();
        // The setup as given to the core: written without waiting, it is never read back from the core.
        *Value = state.setup;
        // Points into the stored state: the text stays valid until the next Lib_Subs_SetParams
        // replaces it, and the caller must not free it. Before the first set it is an empty text,
        // not null.
        Value->font_name = state.fontName.c_str();
        return WZR_S_OK;
    });
}

WZR_API WZRResult Lib_Subs_SetParams(const TSubsSetup* Value) {
    if (!Value)
        return WZR_E_POINTER;
    return guarded("Lib_Subs_SetParams", [&] {
        SubsState& state = subs();
        // Stored before the core is asked for, so Lib_Subs_GetParams hands back the new setup even
        // when this call fails for want of a core.
        state.setup = *Value;
        state.fontName = Utf16Text::read(Value->font_name).toStdU16String();
        state.setup.font_name = nullptr;
        state.hasSetup = true;
        MpvCore* core = engine().core();
        if (!core)
            return WZR_E_FAIL;
        const std::optional<QString> codepageBefore = state.codepage;
        // Another core has not been given the code page yet. Forgetting the old one makes the
        // comparison in the loop fail, so it is written again even when the text is the same.
        if (state.codepageCore != core->serial())
            state.codepage.reset();
        for (const auto& [name, value] : SubtitleStyle::toMpvOptions(*Value)) {
            if (name == "sub-codepage") {
                // Written only when it changes, and waited for: a subtitle file read again or added
                // next is read with it.
                if (value != state.codepage && core->setString(name.constData(), value)) {
                    state.codepage = value;
                    state.codepageCore = core->serial();
                }
                continue;
            }
            core->setSoon(name.constData(), name == "sub-scale" ? scaleForRelayout(value) : value);
            // Remembers the plain scale without the tiny step added for the new layout, so that
            // Lib_Subs_FontIncDec counts on from the value the player asked for.
            if (name == "sub-scale")
                state.scale = value.toDouble();
        }
        // Done after the loop, when the new code page is in place. A new core given the same code
        // page as before compares equal here and causes no second reading.
        if (engine().isLoaded() && state.codepage != codepageBefore)
            rereadShownFile(*core);
        return WZR_S_OK;
    });
}

WZR_API WZRResult Lib_Subs_LoadExternal(const char16_t* sFileName) {
    return guarded("Lib_Subs_LoadExternal", [&] {
        MpvCore* core = loadedCore();
        const QString file = Utf16Text::read(sFileName);
        // A folder, a missing file or a network address is refused here and does not reach mpv.
        if (!core || !QFileInfo(file).isFile())
            return WZR_E_FAIL;
        // With "auto" mpv adds the file without being told to show it; choosing it is a separate
        // step, through Lib_Subs_SwitchStream.
        return core->command({QStringLiteral("sub-add"), file, QStringLiteral("auto")}) >= 0 ? WZR_S_OK
                                                                                             : WZR_E_FAIL;
    });
}

WZR_API WZRResult Lib_Subs_FontIncDec(TSubsFontSize Value) {
    return guarded("Lib_Subs_FontIncDec", [&] {
        MpvCore* core = engine().core();
        if (!core)
            return WZR_E_FAIL;
        SubsState& state = subs();
        // Steps from the remembered scale and not from mpv's, so quick presses add up even while
        // earlier writes are still under way. From 1.0 an increase gives 1.1; a decrease at 0.1
        // stays at 0.1. Any value but sfsInc counts as a decrease.
        state.scale = std::clamp(state.scale + (Value == sfsInc ? 0.1 : -0.1), 0.1, 10.0);
        return core->setSoon("sub-scale", state.scale) ? WZR_S_OK : WZR_E_FAIL;
    });
}

WZR_API WZRResult Lib_Subs_HasExternalVobSub(bool32* Value) {
    if (!Value)
        return WZR_E_POINTER;
    return guarded("Lib_Subs_HasExternalVobSub", [&] {
        bool found = false;
        // Only a track from a separate file counts: a bitmap subtitle of the same codec inside the
        // film leaves the answer at 0.
        for (const PlayerEngine::Track& track : subTracks())
            found = found || (track.external && track.codec == QLatin1String("dvd_subtitle"));
        // The player takes exactly 1 as true here.
        *Value = found ? 1 : 0;
        return WZR_S_OK;
    });
}

WZR_API WZRResult Lib_Subs_CopyCurrentLine(char16_t* Value, char16_t* Value2) {
    return guarded("Lib_Subs_CopyCurrentLine", [&] {
        MpvCore* core = loadedCore();
        const QString first = core ? core->getString("sub-text").value_or(QString()) : QString();
        const QString second = core ? core->getString("secondary-sub-text").value_or(QString()) : QString();
        // Both texts are written before the missing core is reported, so the caller gets two empty
        // texts and not the lines of an earlier call.
        const WZRResult a = Utf16Text::write(Value, WZR_TEXT_1024, first);
        const WZRResult b = Utf16Text::write(Value2, WZR_TEXT_1024, second);
        if (!core)
            return WZR_E_FAIL;
        // An error on the first text wins; otherwise the result of the second is returned.
        return a < 0 ? a : b;
    });
}

// Pairs each export above with its function type; a new export needs its own line here.
WZR_SIGNATURE(Lib_Subs_GetStreamsCount, TSubs_GetStreamsCount);
WZR_SIGNATURE(Lib_Subs_GetStreams2Count, TSubs_GetStreams2Count);
WZR_SIGNATURE(Lib_Subs_GetStreamIndex, TSubs_GetStreamIndex);
WZR_SIGNATURE(Lib_Subs_GetStream2Index, TSubs_GetStream2Index);
WZR_SIGNATURE(Lib_Subs_GetExternalFileName, TSubs_GetExternalFileName);
WZR_SIGNATURE(Lib_Subs_GetExternalFileName2, TSubs_GetExternalFileName2);
WZR_SIGNATURE(Lib_Subs_GetStreamName, TSubs_GetStreamName);
WZR_SIGNATURE(Lib_Subs_GetStream2Name, TSubs_GetStream2Name);
WZR_SIGNATURE(Lib_Subs_SwitchStream, TSubs_SwitchStream);
WZR_SIGNATURE(Lib_Subs_SwitchStream2, TSubs_SwitchStream2);
WZR_SIGNATURE(Lib_Subs_ShowHideStream, TSubs_ShowHideStream);
WZR_SIGNATURE(Lib_Subs_ShowHideStream2, TSubs_ShowHideStream2);
WZR_SIGNATURE(Lib_Subs_GetParams, TSubs_GetParams);
WZR_SIGNATURE(Lib_Subs_SetParams, TSubs_SetParams);
WZR_SIGNATURE(Lib_Subs_LoadExternal, TSubs_LoadExternal);
WZR_SIGNATURE(Lib_Subs_FontIncDec, TSubs_FontIncDec);
WZR_SIGNATURE(Lib_Subs_HasExternalVobSub, TSubs_HasExternalVobSub);
WZR_SIGNATURE(Lib_Subs_CopyCurrentLine, TSubs_CopyCurrentLine);
