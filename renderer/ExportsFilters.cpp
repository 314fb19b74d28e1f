// The filter exports. There is no filter graph: the module reports a synthetic chain (source,
// decoders, filters, outputs) read from mpv; its elements have no property pages here.
#include "renderer/ExportSupport.h"

using namespace ExportSupport;

namespace {

// Rebuilt from the core's current properties on each call, in a fixed order, and empty while
// nothing is loaded. Indexes handed out by the exports are positions in this list, so they shift
// when a filter or decoder comes or goes between two calls.
QStringList filterChain() {
    MpvCore* core = loadedCore();
    if (!core)
        return {};
    QStringList chain;
    // The source is listed even when its format is not known. It has to stay at index 0, where the
    // stream exports below expect it.
    chain << QStringLiteral("Source: ") + core->getString("file-format").value_or(QStringLiteral("unknown"));
    const QString videoCodec = core->getString("video-codec").value_or(QString());
    if (!videoCodec.isEmpty()) {
        // mpv reports "no" when it decodes in software, and then the decoder is shown without a
        // suffix.
        const QString hw = core->getString("hwdec-current").value_or(QString());
        chain << QStringLiteral("Video decoder: ") + videoCodec +
                     (hw.isEmpty() || hw == QLatin1String("no")
                          ? QString()
                          : QStringLiteral(" (") + hw + QLatin1Char(')'));
    }
    const QString audioCodec = core->getString("audio-codec").value_or(QString());
    if (!audioCodec.isEmpty())
        chain << QStringLiteral("Audio decoder: ") + audioCodec;
    // One entry stands for all subtitle tracks, whether or not one is selected.
    if (!engine().tracks(QStringLiteral("sub")).isEmpty())
        chain << QStringLiteral("Subtitle renderer");
    const std::pair<const char*, QString> lists[] = {{"vf", QStringLiteral("Video filter: ")},
                                                     {"af", QStringLiteral("Audio filter: ")}};
    for (const auto& [list, kind] : lists) {
        for (const QVariant& item : core->getNode(list).toList()) {
            const QVariantMap filter = item.toMap();
            const QString label = filter.value(QStringLiteral("label")).toString();
            // The label tells the module's own filters apart from others of the same kind, as in
            // "Video filter: crop @qvcrop".
            chain << kind + filter.value(QStringLiteral("name")).toString() +
                         (label.isEmpty() ? QString() : QStringLiteral(" @") + label);
        }
    }
    const QString vo = core->getString("current-vo").value_or(QString());
    if (!vo.isEmpty())
        chain << QStringLiteral("Video output: ") + vo;
    const QString ao = core->getString("current-ao").value_or(QString());
    if (!ao.isEmpty())
        chain << QStringLiteral("Audio output: ") + ao;
    return chain;
}

// Every track of the media as a selectable sub-stream of the source element.
QList<PlayerEngine::Track> allTracks() {
    // This order defines the stream index, and the exports that name a stream and select one both
    // depend on it. With one video, two audio and one subtitle track, index 2 is the second audio
    // track.
    QList<PlayerEngine::Track> tracks = engine().tracks(QStringLiteral("video"));
    tracks += engine().tracks(QStringLiteral("audio"));
    tracks += engine().tracks(QStringLiteral("sub"));
    return tracks;
}

// Streams of one group are alternatives to each other: 0 video, 1 audio, and 2 for any other type,
// which in allTracks means subtitles.
int groupOf(const QString& type) {
    return type == QLatin1String("video") ? 0 : type == QLatin1String("audio") ? 1 : 2;
}

}  // namespace

WZR_API WZRResult Lib_Filters_GetFilters(char16_t* Value) {
    return guarded("Lib_Filters_GetFilters", [&] {
        // The elements are joined with '|' into one text for a buffer of WZR_TEXT_1024. With
        // nothing loaded the text is empty.
        return Utf16Text::write(Value, WZR_TEXT_1024, filterChain().join(QLatin1Char('|')));
    });
}

WZR_API WZRResult Lib_Filters_GetFiltersCount(bool32 countSkipped, int32_t* Value) {
    // No element of this chain is ever skipped, so the flag makes no difference here or in the
    // name lookup, and count and indexes agree.
    Q_UNUSED(countSkipped);
    if (!Value)
        return WZR_E_POINTER;
    return guarded("Lib_Filters_GetFiltersCount", [&] {
        *Value = int32_t(filterChain().size());
        return WZR_S_OK;
    });
}

WZR_API WZRResult Lib_Filters_GetFilterName(int32_t Index, bool32 countSkipped, char16_t* Value) {
    Q_UNUSED(countSkipped);
    return guarded("Lib_Filters_GetFilterName", [&] {
        const QStringList chain = filterChain();
        // The buffer is emptied on a bad index too, so the caller does not go on showing the name
        // from an earlier call. The range check also covers a chain that has become shorter since
        // it was counted.
        if (Index < 0 || Index >= chain.size()) {
            Utf16Text::write(Value, WZR_TEXT_512, QString());
            return WZR_E_INVALIDARG;
        }
        return Utf16Text::write(Value, WZR_TEXT_512, chain[Index]);
    });
}

WZR_API WZRResult Lib_Filters_HasPropertyPage(int32_t Index, bool32 countSkipped, bool32* Value) {
    Q_UNUSED(Index);
    Q_UNUSED(countSkipped);
    if (!Value)
        return WZR_E_POINTER;
    *Value = WZR_FALSE;
    return WZR_S_OK;
}

WZR_API WZRResult Lib_Filters_HasPropertyPageEx(TGUID FilterCLSID, bool32* Value) {
    Q_UNUSED(FilterCLSID);
    if (!Value)
        return WZR_E_POINTER;
    *Value = WZR_FALSE;
    return WZR_S_OK;
}

WZR_API WZRResult Lib_Filters_ShowFilterProperty(const char16_t* FilterName, void* ParentHandle,
                                                 int32_t FiltIndex, bool32 countSkipped) {
    Q_UNUSED(FilterName);
    Q_UNUSED(ParentHandle);
    Q_UNUSED(FiltIndex);
    Q_UNUSED(countSkipped);
    return unsupported("Lib_Filters_ShowFilterProperty", WZR_E_NOTIMPL);
}

WZR_API WZRResult Lib_Filters_ShowFilterPropertyEx(TGUID FilterCLSID, void* ParentHandle) {
    Q_UNUSED(FilterCLSID);
    Q_UNUSED(ParentHandle);
    return unsupported("Lib_Filters_ShowFilterPropertyEx", WZR_E_NOTIMPL);
}

WZR_API WZRResult Lib_Filters_ShowInternalFilterPropertyPage(TGUID FilterCLSID, void* ParentHandle) {
    Q_UNUSED(FilterCLSID);
    Q_UNUSED(ParentHandle);
    return unsupported("Lib_Filters_ShowInternalFilterPropertyPage", WZR_E_NOTIMPL);
}

WZR_API WZRResult Lib_Filters_MultiProps_GetCount(int32_t Index, int32_t* Value) {
    if (!Value)
        return WZR_E_POINTER;
    return guarded("Lib_Filters_MultiProps_GetCount", [&] {
        *Value = Index == 0 ? int32_t(allTracks().size()) : 0;
        return WZR_S_OK;
    });
}

WZR_API WZRResult Lib_Filters_MultiProps_GetName(int32_t FilterIndex, int32_t StreamIndex,
                                                 const char16_t** Value, int32_t* flGroup, int32_t* flState) {
    if (!Value || !flGroup || !flState)
        return WZR_E_POINTER;
    return guarded("Lib_Filters_MultiProps_GetName", [&] {
        static std::u16string name;  // the module's own text, valid until the next call
        const QList<PlayerEngine::Track> tracks =
            FilterIndex == 0 ? allTracks() : QList<PlayerEngine::Track>();
        // The outputs get neutral values before the index is checked, so a failed call leaves an
        // empty text and -1 instead of a pointer to the previous name.
        name.clear();
        *Value = name.c_str();
        *flGroup = -1;
        *flState = -1;
        if (StreamIndex < 0 || StreamIndex >= tracks.size())
            return WZR_E_INVALIDARG;
        const PlayerEngine::Track& track = tracks[StreamIndex];
        // Assigning a new text may move the string's storage, so the pointer has to be taken again
        // afterwards.
        name = trackName(track, false).toStdU16String();
        *Value = name.c_str();
        *flGroup = groupOf(track.type);
        *flState = track.selected ? 1 : 0;
        return WZR_S_OK;
    });
}

WZR_API WZRResult Lib_Filters_MultiProps_SetStream(int32_t StreamID, int32_t FilterIndex, int32_t* Succ) {
    if (!Succ)
        return WZR_E_POINTER;
    return guarded("Lib_Filters_MultiProps_SetStream", [&] {
        *Succ = 0;
        MpvCore* core = loadedCore();
        const QList<PlayerEngine::Track> tracks =
            FilterIndex == 0 ? allTracks() : QList<PlayerEngine::Track>();
        if (!core || StreamID < 0 || StreamID >= tracks.size())
            return WZR_E_INVALIDARG;
        // StreamID is a position in allTracks, not mpv's track id. mpv numbers the tracks of each
        // type separately, so the type has to choose the property: with one video and two audio
        // tracks, StreamID 2 sets "aid" to the id of the second audio track. The selected tracks
        // of the other types stay as they are.
        const PlayerEngine::Track& track = tracks[StreamID];
        const char* property = track.type == QLatin1String("video")   ? "vid"
                               : track.type == QLatin1String("audio") ? "aid"
                                                                      : "sid";
        *Succ = core->setInt(property, track.id) ? 1 : 0;
        // *Succ and the returned status report the same outcome, so a caller may check either one.
        return *Succ ? WZR_S_OK : WZR_E_FAIL;
    });
}

WZR_API WZRResult Lib_DXVA_GetDescription(int32_t* Value) {
    if (!Value)
        return WZR_E_POINTER;
    // Without a loaded media the answer is 0, and the engine is not asked about hardware decoding.
    return guarded("Lib_DXVA_GetDescription", [&] {
        *Value = loadedCore() && PlayerEngine::instance().hardwareDecoding() ? 1 : 0;
        return WZR_S_OK;
    });
}

// As with the disc exports, a signature that drifts from the shared header fails here at compile
// time, not as a bad call at run time.
WZR_SIGNATURE(Lib_Filters_GetFilters, TFilters_GetFilters);
WZR_SIGNATURE(Lib_Filters_GetFiltersCount, TFilters_GetFiltersCount);
WZR_SIGNATURE(Lib_Filters_GetFilterName, TFilters_GetFilterName);
WZR_SIGNATURE(Lib_Filters_HasPropertyPage, TFilters_HasPropertyPage);
WZR_SIGNATURE(Lib_Filters_HasPropertyPageEx, TFilters_HasPropertyPageEx);
WZR_SIGNATURE(Lib_Filters_ShowFilterProperty, TFilters_ShowFilterProperty);
WZR_SIGNATURE(Lib_Filters_ShowFilterPropertyEx, TFilters_ShowFilterPropertyEx);
WZR_SIGNATURE(Lib_Filters_ShowInternalFilterPropertyPage, TFilters_ShowInternalFilterPropertyPage);
WZR_SIGNATURE(Lib_Filters_MultiProps_GetCount, TFilters_MP_GetCount);
WZR_SIGNATURE(Lib_Filters_MultiProps_GetName, TFilters_MP_GetName);
WZR_SIGNATURE(Lib_Filters_MultiProps_SetStream, TFilters_MP_SetStream);
WZR_SIGNATURE(Lib_DXVA_GetDescription, TDXVA_GetDescription);
