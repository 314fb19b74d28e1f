// The playback facade's streams (sound, subtitles, filters and their switches) and the subtitle style
// and folders it hands to the renderer.
#include "playback/QVPlayerVideo.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "foundation/OtherGlobalVars.h"
#include "foundation/SysHlp.h"
#include "playback/ColorText.h"
#include "playback/FacadeSupport.h"
#include "playback/Player.h"
#include "playback/PlayerHost.h"
#include "playback/SubtitleFolders.h"

using namespace facade;

// ---- Streams ----

int CQVPlayerVideo::GetAudioStreamsCount() {
    return GrBuilder ? LibInt(GrBuilder->Sound_GetStreamsCount, 0) : 0;
}

// -1 stands for no current stream, because 0 is a valid index; the counts use 0 as their empty
// answer instead.
int CQVPlayerVideo::GetAudioStreamIndex() {
    return GrBuilder ? LibInt(GrBuilder->Sound_GetStreamIndex, -1) : -1;
}

QString CQVPlayerVideo::GetAudioStreamName(int Idx) {
    if (!GrBuilder)
        return {};
    return OutText(WZR_TEXT_512, [&](char16_t* buf) { return GrBuilder->Sound_GetStreamName(Idx, buf); });
}

// A negative Res means the caller does not know the number of streams and it is looked up here, as
// SwitchAudioStream relies on. With one stream or none there is nothing to switch, and the method
// leaves without a message.
void CQVPlayerVideo::SetAudioStream(int Idx, int Res) {
    if (!MediaLoaded()) {
        Info(Lang("OSD.NoAudioStream"));
        return;
    }
    if (!GrBuilder)
        return;
    Log(QStringLiteral("+CQVPlayerVideo.SetAudioStream(%1)").arg(Idx));
    if (Res < 0)
        Res = GetAudioStreamsCount();
    Log(" ->Total Audio Streams: " + QString::number(Res));
    if (Res <= 1) {
        Log("-CQVPlayerVideo.SetAudioStream");
        return;
    }
    // An index past the end wraps to the first stream: with 3 streams, 3 becomes 0. A caller can
    // therefore cycle by passing the current index plus one.
    if (Idx > Res - 1)
        Idx = 0;
    PreviousFileName = Player->LoadedFileName;
    // While a file is being opened the stream is still switched below, but the message is held
    // back.
    if (!FOpeningInProgress) {
        Info(QStringLiteral("%1 %2 (%3/%4)")
                 .arg(Lang("OSD.AudioStream"), GetAudioStreamName(Idx))
                 .arg(Idx + 1)
                 .arg(Res));
    }
    SwitchedAudioStream = Idx;
    Log(" ->Sound_SwitchStream()");
    GrBuilder->Sound_SwitchStream(Idx);
    Log(QStringLiteral("-CQVPlayerVideo.SetAudioStream(%1)").arg(Idx));
}

int CQVPlayerVideo::GetSubsStreamsCount() {
    // Up to 100 streams are offered, as many as the language choice at open handles.
    const int count = GrBuilder ? LibInt(GrBuilder->Subs_GetStreamsCount, 0) : 0;
    // Above the limit the answer is 0 and not a clamped 100: 100 streams are reported as 100, 101
    // as none. SetSubsStreamOn then takes the 0 as nothing to switch.
    return count > 100 ? 0 : count;
}

int CQVPlayerVideo::GetSubsStreamsCount2() {
    const int count = GrBuilder ? LibInt(GrBuilder->Subs_GetStreams2Count, 0) : 0;
    return count > 100 ? 0 : count;
}

int CQVPlayerVideo::GetSubsStreamIndex() {
    return GrBuilder ? LibInt(GrBuilder->Subs_GetStreamIndex, -1) : -1;
}

int CQVPlayerVideo::GetSubsStreamIndex2() {
    return GrBuilder ? LibInt(GrBuilder->Subs_GetStream2Index, -1) : -1;
}

// Serves both subtitle tracks, which differ only in the library function asked. The two outputs
// are reset first, so without a renderer the caller gets an empty name, type 0 and no ASS mark and
// not values left from an earlier call.
QString CQVPlayerVideo::SubsStreamName(bool second, int Idx, bool FullName, int& SubsType, bool& IsAssSub) {
    SubsType = 0;
    IsAssSub = false;
    if (!GrBuilder)
        return {};
    int32_t type = 0;
    bool32 isAss = 0;
    const auto get = second ? GrBuilder->Subs_GetStream2Name : GrBuilder->Subs_GetStreamName;
    const QString name =
        OutText(WZR_TEXT_1024, [&](char16_t* buf) { return get(Idx, B32(FullName), buf, &type, &isAss); });
    SubsType = type;
    IsAssSub = isAss != 0;
    return name;
}

QString CQVPlayerVideo::GetSubsStreamName(int Idx, bool FullName, int& SubsType, bool& IsAssSub) {
    return SubsStreamName(false, Idx, FullName, SubsType, IsAssSub);
}

QString CQVPlayerVideo::GetSubsStreamName2(int Idx, bool FullName, int& SubsType, bool& IsAssSub) {
    return SubsStreamName(true, Idx, FullName, SubsType, IsAssSub);
}

// Switches one of the two subtitle tracks; a negative Cnt is looked up for that track. With no
// streams it returns before the library is called, even for Idx -1, which is otherwise the request
// to turn subtitles off.
void CQVPlayerVideo::SetSubsStreamOn(bool second, int Idx, int Cnt) {
    if (!GrBuilder)
        return;
    if (Cnt < 0)
        Cnt = second ? GetSubsStreamsCount2() : GetSubsStreamsCount();
    if (Cnt < 1)
        return;
    (second ? GrBuilder->Subs_SwitchStream2 : GrBuilder->Subs_SwitchStream)(Idx);
    Log(QStringLiteral("SetSubsStream%1: %2").arg(second ? "2" : "").arg(Idx));
    // The switch has already been made and logged; only the on-screen message is left out during
    // opening.
    if (FOpeningInProgress)
        return;
    const QString track = second ? QStringLiteral("#2") : QStringLiteral("#1");
    const QString head = Lang("OSD.SubsStream").arg(track);
    if (Idx == -1) {
        Info(head + ' ' + Lang("Popup.NoSubs"));
    } else if (Idx >= (second ? 1 : 0)) {
        // The first track announces indexes from 0, the second only from 1, so index 0 on the
        // second is switched without a message. The number shown counts from 1: Idx 2 with Cnt 5
        // reads as 3 and 5.
        int type = 0;
        bool isAss = false;
        const QString name = SubsStreamName(second, Idx, false, type, isAss);
        Info(QStringLiteral("%1 %2 (%3 %4 %5)")
                 .arg(head, name)
                 .arg(Idx + 1)
                 .arg(Lang("OSD.SubsStream.Of"))
                 .arg(Cnt));
    }
}

void CQVPlayerVideo::SetSubsStream(int Idx, int Cnt) {
    SetSubsStreamOn(false, Idx, Cnt);
}

void CQVPlayerVideo::SetSubsStream2(int Idx, int Cnt) {
    SetSubsStreamOn(true, Idx, Cnt);
}

QString CQVPlayerVideo::GetDXVADesc() {
    // Only an answer of exactly 1 yields the mark. Without a renderer a null function is passed
    // on, with 0 as the fallback.
    return LibInt(GrBuilder ? GrBuilder->DXVA_GetDescription : nullptr, 0) == 1 ? QStringLiteral("[DXVA]")
                                                                                : QString();
}

// The same countSkipped value should go to this count and to the name and property-page calls,
// since the library is told with each of them how filters are being counted and an index belongs
// to that numbering.
int CQVPlayerVideo::GetFiltersCount(bool countSkipped) {
    if (!GrBuilder)
        return 0;
    int32_t count = 0;
    GrBuilder->Filters_GetFiltersCount(B32(countSkipped), &count);
    return count;
}

QString CQVPlayerVideo::GetFilterName(int Idx, bool countSkipped) {
    if (!GrBuilder)
        return {};
    return OutText(WZR_TEXT_512, [&](char16_t* buf) {
        return GrBuilder->Filters_GetFilterName(Idx, B32(countSkipped), buf);
    });
}

bool CQVPlayerVideo::FilterHasPropertyPage(int Idx, bool countSkipped) {
    if (!GrBuilder)
        return false;
    bool32 has = 0;
    GrBuilder->Filters_HasPropertyPage(Idx, B32(countSkipped), &has);
    return has != 0;
}

int CQVPlayerVideo::FiltersSubProps_GetCount(int Idx) {
    if (!GrBuilder)
        return 0;
    int32_t count = 0;
    GrBuilder->Filters_MP_GetCount(Idx, &count);
    return count;
}

void CQVPlayerVideo::FiltersSubProps_GetName(int FilterIdx, int StreamIdx, QString& FiltName, int& FiltGroup,
                                             int& StreamState) {
    FiltName.clear();
    FiltGroup = -1;
    StreamState = -1;
    if (!GrBuilder)
        return;
    const char16_t* name = nullptr;
    int32_t group = -1, state = -1;
    GrBuilder->Filters_MP_GetName(FilterIdx, StreamIdx, &name, &group, &state);
    // The library hands back a pointer to its own text instead of filling a buffer. It is copied
    // into the QString at once and is not freed here; a null pointer leaves the name empty.
    if (name)
        FiltName = QString::fromUtf16(name);
    FiltGroup = group;
    StreamState = state;
}

// The stream comes before the filter here, the reverse of FiltersSubProps_GetName. While a URL is
// playing the request is dropped without a message; otherwise a zero success flag is reported to
// the user.
void CQVPlayerVideo::FiltersSubsProps_SwitchStream(int NewStreamIdx, int FilterIdx) {
    if (!GrBuilder || IsURLPlaying)
        return;
    int32_t succ = 0;
    GrBuilder->Filters_MP_SetStream(NewStreamIdx, FilterIdx, &succ);
    if (succ == 0)
        Info(Lang("SubProps.Failed"));
}

// Menu entry point: helpContext is the stream index, and -1 makes SetAudioStream count the streams
// itself. The mouse-hide block is lifted whatever the outcome.
void CQVPlayerVideo::SwitchAudioStream(int helpContext) {
    Log("__Disable3");
    SetAudioStream(helpContext, -1);
    DisableMouseHide = false;
}

void CQVPlayerVideo::SwitchSubsStream(int helpContext) {
    Log("__Disable1");
    SetSubsStream(helpContext, -1);
    DisableMouseHide = false;
}

void CQVPlayerVideo::SwitchSubs2Stream(int helpContext) {
    Log("__Disable1");
    SetSubsStream2(helpContext, -1);
    DisableMouseHide = false;
}

void CQVPlayerVideo::SwitchSubProps(int tag, int helpContext) {
    Log("__Disable");
    if (GrBuilder)
        FiltersSubsProps_SwitchStream(tag, helpContext);
    DisableMouseHide = false;
}

void CQVPlayerVideo::FiltersShowProps(int helpContext) {
    Log("__DisableFiltersShowProps");
    if (GrBuilder) {
        WZRResult result = 0;
        // The property page is asked for by name as well as by index, so the name is fetched
        // first, with the same WZR_TRUE flag that the index is used with below. If that lookup
        // fails, no page is opened.
        const QString name = OutText(
            WZR_TEXT_512,
            [&](char16_t* buf) { return GrBuilder->Filters_GetFilterName(helpContext, WZR_TRUE, buf); },
            &result);
        if (result >= 0)
            GrBuilder->Filters_ShowFilterProperty(Txt(name), Host.View.windowHandle(0), helpContext,
                                                  WZR_TRUE);
    }
    DisableMouseHide = false;
}

bool CQVPlayerVideo::FiltersShowProps2(const QString& FilterName, int FiltIndex, QWidget* parent,
                                       bool countSkipped) {
    if (!GrBuilder)
        return false;
    // Without a parent widget the page belongs to the view's window 0, the same owner
    // FiltersShowProps uses.
    void* handle = parent ? static_cast<void*>(parent) : Host.View.windowHandle(0);
    return GrBuilder->Filters_ShowFilterProperty(Txt(FilterName), handle, FiltIndex, B32(countSkipped)) >= 0;
}

// Only stores the choice as a preference. Nothing is switched at this point, unlike SwitchToBDPL,
// which jumps to a playlist straight away.
void CQVPlayerVideo::SwitchBDPL(int helpContext) {
    Log("__DisableSwitchBDPL");
    Host.Env.setPrefInt("OnDone.SwitchToNextBDPL", helpContext);
    DisableMouseHide = false;
}

void CQVPlayerVideo::SwitchPlaybackSpeed(int helpContext) {
    Log("__Disable2");
    // The menu carries the speed in tenths, so 15 plays at 1.5. The preference below keeps the
    // same tenths, not the rate.
    const float rate = float(helpContext) / 10.0f;
    SetPlaybackRate(rate, true);
    Host.Env.setPrefInt("Video.SpeedPlayRate", helpContext);
    // A one-time request: the flag is cleared as soon as the button has been pressed, so the next
    // speed change does not press it again.
    if (JustUnpress) {
        Host.View.pressSpeedPlayButton();
        JustUnpress = false;
    }
    if (Host.Env.playerSettings().AdvSpeedVolume) {
        const int normal = Host.View.normalSpeedVolume();
        // The volume changes only above 3.0, so 30 keeps the normal level and 31 does not. With a
        // normal volume of 80 and a setting of 50 the slider goes to 40. Choosing 3.0 or less
        // again brings the normal volume back.
        const int wanted =
            rate > 3.0f ? int(std::lround(normal * Host.Env.playerSettings().ProcVolSpeed / 100.0)) : normal;
        if (Host.View.volumeSliderPos() != wanted)
            Host.View.setVolumeSlider(Host.View.volumeSliderMax(), wanted);
        Info(RateMessage(rate));
    }
    DisableMouseHide = false;
}

// ---- Subtitle style and folders ----

void CQVPlayerVideo::SetSubsPrefs() {
    Log("+CQVPlayerVideo.SetSubsPrefs");
    Log(" Set params");
    // A full copy of the settings, which must stay in scope to the end: the subtitle part is used
    // through a reference into it.
    const TPlayerSettings settings = Host.Env.playerSettings();
    const TSubtitleSetup& u = settings.Subs;
    // A colour text that does not parse falls back to the colour's default.
    const auto color = [](const QString& text, quint32 def) {
        return static_cast<int32_t>(ColorText::ParseOr(text, def));
    };
    TSubsSetup s{};
    s.margin = {u.Left, u.Top, u.Right, u.Bottom};
    s.alignment = u.Anchor;
    s.border_style = u.Opaque ? 1 : 0;
    s.border_width = u.BorderWidth;
    s.shadow_depth = u.ShadowDepth;
    s.text_color = color(u.Primary, 0xFFFFFF);
    s.border_color = color(u.Outline, 0x000000);
    s.shadow_color = color(u.Shadow, 0x000000);
    s.charset = u.Charset;
    // The renderer reads the name during the call below: it must outlive this statement (a literal's
    // text is copied to be ended with a null, and that copy goes with the temporary holding it).
    const QString fontName = u.FontName.isEmpty() ? QStringLiteral("Arial") : u.FontName;
    s.font_name = Txt(fontName);
    s.font_size = u.FontSize;
    s.font_scale_x = u.ScaleX;
    s.font_scale_y = u.ScaleY;
    s.font_weight = u.Bold ? 700 : 400;
    s.italic = B32(u.Italic);
    s.pre_buffering = B32(u.PreBuffer);
    s.buffer = B32(u.Buffer);
    s.only_forced_subs = B32(u.ForcedOnly);
    s.delay = u.Delay;
    s.speedmul = u.SpeedSubs;
    s.speeddiv = u.SpeedVideo;
    s.block_vsfilter = B32(u.BlockVSFilter);
    const bool madVR = settings.RendererType == vrMADVR;
    // The preference alone is not enough: it counts only with the madVR renderer or with VSFilter
    // blocked. The two load switches below likewise reach the renderer only when VSFilter is
    // blocked.
    s.prefer_xySubFilter = B32(u.PreferXySub && (madVR || u.BlockVSFilter));
    s.horizontal = u.PicHoriz;
    s.vertical = u.PicVert;
    s.resx2 = u.PicResolution;
    s.resx2minw = u.PicMinWidth;
    s.resx2minh = u.PicMinHeight;
    s.external_load = B32(u.BlockVSFilter && u.LoadExternal);
    s.embedded_load = B32(u.BlockVSFilter && u.LoadEmbedded);
    s.media_fps = B32(u.MediaFPS);
    s.relativeTo = B32(u.RelativeTo);
    // Styles are overridden by the lasting setting or by a one-time request. The request is
    // cleared straight after being read, so the next call goes by the setting alone.
    s.overrideStyles = B32(u.ApplyStyles || subsApplyStylesOnce_Red);
    subsApplyStylesOnce_Red = false;
    s.FontLeftAlign = B32(u.LeftAlign);
    s.SubsOverlap = B32(u.Overlap);
    Log(" Call SubsSetPrms(subsParams)");
    SubsSetPrms(s);
    Log("-CQVPlayerVideo.SetSubsPrefs");
}

// The library is given the address of a local copy that lives only for this call, so the caller's
// own structure is not exposed to it.
void CQVPlayerVideo::SubsSetPrms(const TSubsSetup& prms) {
    if (!GrBuilder)
        return;
    const TSubsSetup copy = prms;
    GrBuilder->Subs_SetParams(&copy);
}

// Without a renderer the caller's structure is left as it was, so it should be initialised
// beforehand.
void CQVPlayerVideo::Subs_GetParams(TSubsSetup& Prms) {
    if (GrBuilder)
        GrBuilder->Subs_GetParams(&Prms);
}

QString CQVPlayerVideo::SearchSubs() {
    // When the extra folders are switched off the list stays empty, but the search still runs and
    // is told so through the same flag.
    const bool on = Host.Env.playerSettings().Subs.UseFolders;
    QList<TSubsFolder> folders;
    if (on) {
        for (const TPrefListItem& item :
             Host.Env.prefList("/APP/SUBTITLES/FOLDER").value_or(QList<TPrefListItem>{})) {
            TSubsFolder folder;
            // The preference holds the path as Base64 over UTF-8 text, so both layers are undone
            // here. Reading the bytes as Latin-1 instead would spoil paths with other letters.
            folder.path = QString::fromUtf8(QByteArray::fromBase64(item.value("src").toLatin1()));
            // Spaces and letter case are ignored, so " True " counts as set, as do "1" and "-1".
            // Anything else, an empty value included, leaves the folder non-recursive.
            const QString rec = item.value("Recursive").trimmed().toLower();
            folder.recursive = rec == "1" || rec == "true" || rec == "-1";
            folders << folder;
        }
    }
    return SubtitleFolders::SearchSubs(LoadedFileN, folders, on);
}
