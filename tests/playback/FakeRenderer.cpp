/*
 * Answers the renderer module's exports with plain functions that read and write the fields of the
 * active FakeRenderer and note many of the calls as text. The function Resolver returns looks a
 * name up among the missing ones, then in the hand-written table, then in the generated no-ops,
 * and falls back to Noop. The functions cannot carry an instance, so they reach the model through
 * g_fake, which an instance must have set before they run. Many setters change what a getter later
 * reports, while the values for the next open wait until OpenFile takes them once. An open may run
 * on a worker while the test changes the atomic flags that hold, abort or release it.
 */
#include "FakeRenderer.h"
#include "kit/WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

// Not owned. The functions use it without a null test, apart from the wait in
// Lib_System_VideoReady, so the fake has to outlive the calls made into it.
FakeRenderer* g_fake = nullptr;

namespace {

// The values of the renderer's settings file, as the renderer reads them at its setup.
QHash<QString, QString> SettingsFileValues(const QString& path) {
    QHash<QString, QString> values;
    QFile file(path);
    // A file that cannot be opened gives the same empty map as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return values;
    // Stays empty until the first header, so a line a=1 before it is stored as "/a".
    QString section;
    for (const QString& raw : QString::fromUtf8(file.readAll()).split('\n')) {
        // Trimming also drops the carriage return that a CRLF file leaves at the end of a line
        // after the split.
        const QString line = raw.trimmed();
        // After a header [Video], the line "Mode = 2" is stored as "Video/Mode" with the value
        // "2". The split is at the first equals sign, so a value may contain others. A line
        // without one, or starting with one, is skipped, and a repeated key keeps its last value.
        if (line.startsWith('[') && line.endsWith(']'))
            section = line.mid(1, line.size() - 2);
        else if (const qsizetype eq = line.indexOf('='); eq > 0)
            values.insert(section + '/' + line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return values;
}

// Text stands in quotes in a record, so an empty text shows as "" and not as nothing. Quotes
// within the text are not escaped.
QString Arg(const QString& v) {
    return '"' + v + '"';
}
// A null pointer is recorded like an empty text, so a test cannot tell the two apart.
QString Arg(const char16_t* v) {
    return Arg(v ? QString::fromUtf16(v) : QString());
}
// Takes the numeric arguments. A double is written with six significant digits at most, so
// 1234567.0 becomes 1.23457e+06.
template <typename T>
QString Arg(T v) {
    return QString::number(v);
}

// Builds one entry from the name and its arguments: FrameStep with 1 gives "FrameStep(1)", and a
// call without arguments gives "CleanUp()". Count and Last match on the start of this text, so
// changing a name or the order of arguments here changes what tests find.
template <typename... Args>
void Rec(const char* name, Args... args) {
    QStringList parts{Arg(args)...};
    static std::mutex writing;  // an open on a worker records beside the interface thread's calls
    std::lock_guard lock(writing);
    g_fake->calls << QString::fromLatin1(name) + '(' + parts.join(", ") + ')';
}

// Copies the texts out of the caller's record, whose pointers are not kept. A null caption becomes
// an empty string, so the list has six entries and each index keeps its meaning.
void KeepThumbnailCaptions(const TPreviewParams& p) {
    g_fake->thumbnailCaptions.clear();
    for (const char16_t* caption :
         {p.file_name_text, p.file_size_text, p.duration_text, p.video_text, p.audio_text, p.advanced_text})
        g_fake->thumbnailCaptions << (caption ? QString::fromUtf16(caption) : QString());
}

// The size is in bytes, two to a UTF-16 unit, and one unit is kept for the terminator: 8 bytes
// take three units of text and the zero. Longer text is cut. The size must be at least 2, room for
// the terminator alone.
void Put(char16_t* buffer, int bytes, const QString& text) {
    const int room = bytes / 2 - 1;
    const QString cut = text.left(room);
    std::memcpy(buffer, cut.utf16(), size_t(cut.size()) * 2);
    buffer[cut.size()] = 0;
}

// An index outside the list gives an empty name, so callers need no range check of their own.
QString NameAt(const QStringList& names, int i) {
    return i >= 0 && i < names.size() ? names[i] : QString();
}

// The file of the stream a track shows, when it is a subtitle file loaded on the open file.
QString ShownSubtitleFile(int index) {
    // value() gives an empty name for an index outside the list, such as the -1 of no shown track,
    // which then answers as no file.
    const QString name = g_fake->subsNames.value(index);
    return g_fake->loadedSubtitleFiles.contains(name) ? name : QString();
}

// The subtitle files loaded on the open file go with it.
void LetLoadedSubtitlesGo() {
    // Walks from the end, so that a removal shifts only entries already visited. The types and
    // names are parallel lists and lose the same index together.
    for (qsizetype i = g_fake->subsTypes.size() - 1; i >= 0; --i) {
        // Both tests are needed: a type 0 stream that happens to share a file's name stays, and so
        // does a type 1 stream that a test put in the model without loading it.
        if (g_fake->subsTypes[i] == 1 && g_fake->loadedSubtitleFiles.contains(g_fake->subsNames.value(i))) {
            g_fake->subsTypes.removeAt(i);
            g_fake->subsNames.removeAt(i);
        }
    }
    // Cleared after the loop, which still compares names with this list.
    g_fake->loadedSubtitleFiles.clear();
}

// An override of 0 or more wins even when it disagrees with the names; the streams beyond the list
// then have empty names through NameAt. The default of -1 counts the names.
int SubsCount() {
    return g_fake->subsCountOverride >= 0 ? g_fake->subsCountOverride : g_fake->subsNames.size();
}

// The resolver's last resort, for a name found in neither table.
WZRResult Noop() {
    return 0;
}

// An export a test does not fake answers 0 through a function of its own type: a call through a
// pointer of another type is undefined.
template <typename F>
struct TypedNoop;
// Takes the result and argument types out of the export's pointer type, so that Call has exactly
// that signature.
template <typename R, typename... A>
struct TypedNoop<R (*)(A...)> {
    // A value-initialised result is 0 for a number and null for a pointer. The arguments are
    // ignored, so whatever an out parameter points at keeps its old content.
    static R Call(A...) { return R(); }
};

QHash<QString, void*> Noops() {
    QHash<QString, void*> t;
// For each row of an export list, pastes T before the field name to get the pointer type, and
// stores the matching Call under the export's name.
#define FAKE_NOOP(field, exportName) \
    t.insert(QStringLiteral(exportName), reinterpret_cast<void*>(&TypedNoop<T##field>::Call));
    // Both lists go into the one map, so the resolver need not know which of them a name came
    // from.
    WZR_EXPORTS(FAKE_NOOP)
    WZR_EXTRA_EXPORTS(FAKE_NOOP)
#undef FAKE_NOOP
    return t;
}

using Entry = QPair<const char*, void*>;

// The unary plus turns a lambda without captures into a plain function pointer; one with captures
// does not compile here. The cast to void* drops the signature, so the compiler cannot check a
// lambda's parameters against the export: they must be kept equal by hand.
template <typename F>
void* Fn(F f) {
    return reinterpret_cast<void*>(+f);
}

// Maps full export names to the functions that have behaviour. An export left out of it still
// resolves, but to a no-op that records nothing, so a test that counts its calls needs an entry
// here.
QHash<QString, void*> Table() {
    QHash<QString, void*> t;
    t["Lib_Playback_OpenFile"] = Fn([](const char16_t* n, const char16_t* s, const char16_t* d, bool32 iso) {
        // Recorded on entry, so a test can see an open that is still being held.
        Rec("OpenFile", n, s, d, iso);
        ++g_fake->opensInside;
        // An abort counts for the open under way, so a flag left from an earlier one is cleared
        // before this one can wait.
        g_fake->openAborted = false;
        g_fake->openName = QString::fromUtf16(n);
        g_fake->openSubs = QString::fromUtf16(s);
        // The subtitle files loaded on the file before are let go; the ones the open was given come after
        // its streams, in their order (a file given twice is two streams).
        LetLoadedSubtitlesGo();
        // The files come as one text separated by bars; empty parts are dropped, so "a.srt||b.srt"
        // names two files.
        for (const QString& file : g_fake->openSubs.split(u'|', Qt::SkipEmptyParts)) {
            // QFile::exists is also true for a directory, hence the second test. A path that fails
            // either test adds no stream and does not fail the open.
            if (QFile::exists(file) && !QDir(file).exists()) {
                g_fake->subsNames << file;
                g_fake->subsTypes << 1;
                g_fake->loadedSubtitleFiles << file;
            }
        }
        g_fake->openDirs = QString::fromUtf16(d);
        // Taking the value puts -1 back, so it serves one open. After SetNextStart(90000) this
        // open starts at 90000 and the following one at 0, since -1 is raised to 0.
        g_fake->position = std::max<qint64>(std::exchange(g_fake->nextStart, -1), 0);
        // The subtitles the open was told to show: a stream, none, or the file it was given.
        const int first = std::exchange(g_fake->nextSubtitle, WZR_SUBS_OWN_CHOICE);
        const int second = std::exchange(g_fake->nextSubtitle2, WZR_SUBS_OWN_CHOICE);
        // A stream number is taken as it is and WZR_SUBS_NONE becomes -1. With a value that is
        // neither, the index keeps what it had before the open.
        if (first >= 0 || first == WZR_SUBS_NONE)
            g_fake->subsIndex = std::max(first, -1);
        if (second >= 0 || second == WZR_SUBS_NONE)
            g_fake->subs2Index = std::max(second, -1);
        // Runs on the thread that called the open, once the model already holds the new names,
        // position and subtitles, and before the waits below.
        if (g_fake->onOpen)
            g_fake->onOpen();
        // This delay runs to its end even when an abort arrives; the wait after it is the one that
        // listens.
        if (g_fake->openDelayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(g_fake->openDelayMs));
        // Looks at the flags every 5 ms and counts the time slept, so a hold that is never cleared
        // ends at about kHangMs. An abort ends the wait but not the result: openResult is answered
        // either way, so a test that wants a failed open has to set it.
        for (int held = 0; g_fake->holdOpens && !g_fake->openAborted && held < kHangMs; held += 5)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Lowered after the waits, so a count above 0 tells a test that an open is still inside.
        --g_fake->opensInside;
        return WZRResult(g_fake->openResult);
    });
    t["Lib_Playback_SetNextStart"] = Fn([](int64_t ms) {
        Rec("SetNextStart", ms);
        // Kept for OpenFile; the current position does not move.
        g_fake->nextStart = ms;
        return WZRResult(0);
    });
    t["Lib_Playback_SetNextSeeks"] = Fn([](bool32 precise) {
        // Any non-zero flag is recorded as 1, so the text does not depend on which value the
        // caller uses for true.
        Rec("SetNextSeeks", precise != 0 ? 1 : 0);
        return WZRResult(0);
    });
    t["Lib_Playback_SetNextSubtitles"] = Fn([](int32_t a, int32_t b) {
        Rec("SetNextSubtitles", a, b);
        g_fake->nextSubtitle = a;
        g_fake->nextSubtitle2 = b;
        return WZRResult(0);
    });
    // Like most of the getters, this leaves no record, so polling does not fill the call list.
    t["Lib_Playback_GetState"] = Fn([](TPlayerState* v) {
        *v = TPlayerState(g_fake->state);
        return WZRResult(0);
    });
    t["Lib_Playback_SetState"] = Fn([](TPlayerState v) {
        Rec("SetState", int(v));
        g_fake->state = v;
        // The set result is answered only for a request to play; other states answer 0. The state
        // has changed by then even if the result is a failure.
        return WZRResult(v == psPlaying ? g_fake->setStateResult : 0);
    });
    t["Lib_Playback_GetPosition"] = Fn([](int64_t* v) {
        *v = g_fake->position;
        return WZRResult(0);
    });
    t["Lib_Playback_SetPosition"] = Fn([](int64_t v, bool32 k) {
        Rec("SetPosition", v, k);
        // Stored as given, with no limit at 0 or at the duration.
        g_fake->position = v;
        return WZRResult(0);
    });
    t["Lib_Playback_JumpForward"] = Fn([](int64_t v, bool32 k) {
        Rec("JumpForward", v, k);
        // The argument is the target position, not a distance. With jumpLandsAt at 7000, a jump to
        // 10000 lands at 7000 when the flag is set and at 10000 when it is not.
        g_fake->position = (k && g_fake->jumpLandsAt >= 0) ? g_fake->jumpLandsAt : v;
        return WZRResult(0);
    });
    t["Lib_Playback_JumpBackward"] = Fn([](int64_t v, bool32 k) {
        Rec("JumpBackward", v, k);
        // Also a target position; jumpLandsAt has no effect in this direction.
        g_fake->position = v;
        return WZRResult(0);
    });
    // The seek preview's picture: the fake has one wherever the preview asks.
    t["Lib_Playback_PreviewSetPosition"] = Fn([](int64_t v, bool32, int32_t, int32_t, bool32, int32_t,
                                                 int32_t, bool32, bool32, int32_t* shown, bool32, bool32) {
        // The position goes in as a double, so from a million on it is rounded to six digits in
        // the record. The other arguments are left out.
        Rec("PreviewSetPosition", double(v));
        if (shown)
            *shown = 1;
        return WZRResult(0);
    });
    t["Lib_Playback_GetDuration"] = Fn([](int64_t* v) {
        *v = g_fake->duration;
        return WZRResult(0);
    });
    t["Lib_Playback_GetRate"] = Fn([](float* v) {
        *v = g_fake->rate;
        return WZRResult(0);
    });
    t["Lib_Playback_SetRate"] = Fn([](float v) {
        // Six digits hide the float's rounding error: 1.1f is recorded as 1.1.
        Rec("SetRate", double(v));
        g_fake->rate = v;
        return WZRResult(0);
    });
    t["Lib_Playback_FrameStep"] = Fn([](int32_t v) {
        Rec("FrameStep", v);
        return WZRResult(0);
    });
    // Subtitle lines every 5 s.
    t["Lib_Playback_SubNext"] = Fn([]() {
        Rec("SubNext");
        // Moves to the next multiple of 5000: from 12000 to 15000, and from 10000, already on a
        // line, also to 15000.
        g_fake->position = (g_fake->position / 5000 + 1) * 5000;
        return WZRResult(0);
    });
    t["Lib_Playback_SubPrev"] = Fn([]() {
        Rec("SubPrev");
        // Subtracting 1 first makes a position on a line go to the one before: 10000 goes to 5000,
        // while 12000 goes to 10000. From 0 it stays at 0.
        g_fake->position = std::max<qint64>((g_fake->position - 1) / 5000 * 5000, 0);
        return WZRResult(0);
    });
    t["Lib_Playback_GetBufferingStatus"] = Fn([](TBufType* k, int32_t* p) {
        *k = btNone;
        *p = g_fake->bufferProgress;
        return WZRResult(0);
    });
    t["Lib_Playback_PossibleNewTitle"] = Fn([](char16_t* v) {
        Put(v, WZR_TEXT_1024, g_fake->streamTitle);
        return WZRResult(0);
    });
    t["Lib_Playback_RadioIsShoutcast"] = Fn([](bool32* v) {
        *v = g_fake->shoutcast ? 1 : 0;
        return WZRResult(0);
    });
    t["Lib_Playback_GetStationName"] = Fn([](char16_t* v) {
        Put(v, WZR_TEXT_1024, g_fake->stationName);
        return WZRResult(0);
    });
    t["Lib_Playback_RadioRecStart"] = Fn([](const char16_t* path) {
        Rec("RadioRecStart", path);
        // A failed start, with a negative result, leaves the name of the file being recorded as it
        // was.
        if (g_fake->recStartResult >= 0)
            g_fake->recordingFile = QString::fromUtf16(path);
        return WZRResult(g_fake->recStartResult);
    });
    t["Lib_Playback_RadioRecStop"] = Fn([]() {
        Rec("RadioRecStop");
        // From here on the writing name reads as empty, which is how the model shows that nothing
        // is recorded.
        g_fake->recordingFile.clear();
        return WZRResult(0);
    });
    t["Lib_Playback_RadioRecGetWritingName"] = Fn([](char16_t* v) {
        Put(v, WZR_TEXT_1024, g_fake->recordingFile);
        return WZRResult(0);
    });
    t["Lib_Playback_PossibleNewArtist"] = Fn([](char16_t* v) {
        Put(v, WZR_TEXT_1024, g_fake->streamArtist);
        return WZRResult(0);
    });

    // The stream number is ignored: the model has one volume for all streams.
    t["Lib_Sound_GetStreamVolume"] = Fn([](int32_t, int32_t* v) {
        *v = g_fake->volume;
        return WZRResult(0);
    });
    t["Lib_Sound_SetStreamVolume"] = Fn([](int32_t i, int32_t v) {
        Rec("SetStreamVolume", i, v);
        g_fake->volume = v;
        return WZRResult(0);
    });
    t["Lib_Sound_GetStreamBallance"] = Fn([](int32_t, int32_t* v) {
        *v = 0;
        return WZRResult(0);
    });
    // Recorded but not kept, so the getter above still answers 0 afterwards.
    t["Lib_Sound_SetStreamBallance"] = Fn([](int32_t i, int32_t v) {
        Rec("SetStreamBallance", i, v);
        return WZRResult(0);
    });
    t["Lib_Sound_GetStreamsCount"] = Fn([](int32_t* v) {
        *v = g_fake->audioNames.size();
        return WZRResult(0);
    });
    t["Lib_Sound_GetStreamIndex"] = Fn([](int32_t* v) {
        *v = g_fake->audioIndex;
        return WZRResult(0);
    });
    t["Lib_Sound_GetExternalStreamIndex"] = Fn([](int32_t* v) {
        *v = g_fake->externalAudioIndex;
        return WZRResult(0);
    });
    t["Lib_Sound_GetStreamName"] = Fn([](int32_t i, char16_t* v) {
        Put(v, WZR_TEXT_512, NameAt(g_fake->audioNames, i));
        return WZRResult(0);
    });
    t["Lib_Sound_SwitchStream"] = Fn([](int32_t i) {
        Rec("Sound_SwitchStream", i);
        g_fake->audioIndex = i;
        return WZRResult(0);
    });
    t["Lib_Sound_GetParams"] = Fn([](TAudioSetup* v) {
        *v = TAudioSetup{};
        // The record was reset just before, so fields the model does not hold read as their
        // defaults and not as the caller's old content.
        v->audio_time_shift = g_fake->audioShift;
        v->boost = g_fake->boost;
        return WZRResult(0);
    });
    t["Lib_Sound_SetParams"] = Fn([](const TAudioSetup* v) {
        // Copied into a QString, because the pointer belongs to the caller. It comes before the
        // record, which uses the copy.
        g_fake->audioDevice = QString::fromUtf16(v->audio_out_device);
        Rec("Sound_SetParams", v->audio_time_shift, v->boost, g_fake->audioDevice);
        g_fake->audioShift = v->audio_time_shift;
        g_fake->boost = v->boost;
        // The new values are in the model even when a failure is answered.
        return WZRResult(g_fake->soundSetParamsResult);
    });
    t["Lib_Sound_LoadExternal"] = Fn([](const char16_t* f) {
        Rec("Sound_LoadExternal", f);
        // The file becomes one more stream at the end of the list; the current stream stays as it
        // is.
        g_fake->audioNames << QString::fromUtf16(f);
        return WZRResult(0);
    });
    t["Lib_Sound_SetEqParams"] = Fn([](const TEQParams* v) {
        // Of the bands only 0 and 9 are recorded, so a change to another band does not show.
        Rec("SetEqParams", v->enabled, v->gain, v->band[0], v->band[9]);
        return WZRResult(0);
    });
    t["Lib_Sound_AdjustPitch"] = Fn([](int32_t v) {
        Rec("AdjustPitch", v);
        return WZRResult(0);
    });

    t["Lib_Subs_GetStreamsCount"] = Fn([](int32_t* v) {
        *v = SubsCount();
        return WZRResult(0);
    });
    t["Lib_Subs_GetStreams2Count"] = Fn([](int32_t* v) {
        *v = SubsCount();
        return WZRResult(0);
    });
    t["Lib_Subs_GetStreamIndex"] = Fn([](int32_t* v) {
        *v = g_fake->subsIndex;
        return WZRResult(0);
    });
    t["Lib_Subs_GetStream2Index"] = Fn([](int32_t* v) {
        *v = g_fake->subs2Index;
        return WZRResult(0);
    });
    t["Lib_Subs_GetExternalFileName"] = Fn([](char16_t* v) {
        const QString file = ShownSubtitleFile(g_fake->subsIndex);
        Put(v, WZR_TEXT_512, file);
        // With no loaded file shown, the buffer holds an empty text and the call fails, so a
        // caller may check either.
        return file.isEmpty() ? WZR_E_FAIL : WZRResult(0);
    });
    t["Lib_Subs_GetExternalFileName2"] = Fn([](char16_t* v) {
        const QString file = ShownSubtitleFile(g_fake->subs2Index);
        Put(v, WZR_TEXT_512, file);
        return file.isEmpty() ? WZR_E_FAIL : WZRResult(0);
    });
    // Serves both subtitle tracks, since they share one list of streams. It captures nothing,
    // which Fn requires. An index outside the list answers an empty name and type 0, still with
    // success.
    const auto subsName = [](int32_t i, bool32, char16_t* v, int32_t* type, bool32* ass) {
        Put(v, WZR_TEXT_1024, NameAt(g_fake->subsNames, i));
        *type = i >= 0 && i < g_fake->subsTypes.size() ? g_fake->subsTypes[i] : 0;
        *ass = g_fake->subsStyled ? -1 : 0;
        return WZRResult(0);
    };
    t["Lib_Subs_GetStreamName"] = Fn(subsName);
    t["Lib_Subs_GetStream2Name"] = Fn(subsName);
    t["Lib_Subs_SwitchStream"] = Fn([](int32_t i) {
        Rec("Subs_SwitchStream", i);
        // The index is stored unchecked; a number outside the list then reads as a stream without
        // a name.
        g_fake->subsIndex = i;
        return WZRResult(0);
    });
    t["Lib_Subs_SwitchStream2"] = Fn([](int32_t i) {
        Rec("Subs_SwitchStream2", i);
        g_fake->subs2Index = i;
        return WZRResult(0);
    });
    t["Lib_Subs_ShowHideStream"] = Fn([](bool32 v) {
        Rec("ShowHideStream", v);
        return WZRResult(0);
    });
    t["Lib_Subs_ShowHideStream2"] = Fn([](bool32 v) {
        Rec("ShowHideStream2", v);
        return WZRResult(0);
    });
    t["Lib_Subs_GetParams"] = Fn([](TSubsSetup* v) {
        *v = TSubsSetup{};
        v->delay = g_fake->subsDelay;
        // Reports the value a test has set, not the one last received by SetParams, so the two can
        // differ.
        v->overrideStyles = g_fake->subsOverrideReported;
        return WZRResult(0);
    });
    t["Lib_Subs_SetParams"] = Fn([](const TSubsSetup* v) {
        Rec("Subs_SetParams", v->delay);
        g_fake->subsDelay = v->delay;
        g_fake->subsTextColor = quint32(v->text_color);
        g_fake->subsBorderColor = quint32(v->border_color);
        g_fake->subsPreferXy = v->prefer_xySubFilter != 0;
        g_fake->subsOverride = v->overrideStyles != 0;
        g_fake->subsFont = QString::fromUtf16(v->font_name);
        g_fake->subsSetup = *v;
        // The copied record would keep a pointer into the caller's memory. The name itself is kept
        // in subsFont, so the pointer is cleared.
        g_fake->subsSetup.font_name = nullptr;
        return WZRResult(0);
    });
    t["Lib_Filters_GetFiltersCount"] = Fn([](bool32, int32_t* v) {
        *v = int32_t(g_fake->filterChain.size());
        return WZRResult(0);
    });
    t["Lib_Filters_GetFilterName"] = Fn([](int32_t i, bool32, char16_t* v) {
        Put(v, WZR_TEXT_512, NameAt(g_fake->filterChain, i));
        // The buffer gets an empty name before an index outside the chain is refused.
        return i >= 0 && i < g_fake->filterChain.size() ? WZRResult(0) : WZR_E_INVALIDARG;
    });
    t["Lib_Filters_ShowFilterProperty"] = Fn([](const char16_t* name, void*, int32_t i, bool32 skipped) {
        Rec("ShowFilterProperty", name, i, skipped);
        return WZRResult(g_fake->filterPropertyResult);
    });
    t["Lib_Subs_LoadExternal"] = Fn([](const char16_t* f) {
        Rec("Subs_LoadExternal", f);
        // Only a result of exactly 0 adds the file. Its name and type are appended together to
        // keep the lists parallel, and the shown stream does not change. Unlike at an open, the
        // file need not exist.
        if (g_fake->subsLoadResult == 0) {
            g_fake->subsNames << QString::fromUtf16(f);
            g_fake->subsTypes << 1;
            g_fake->loadedSubtitleFiles << QString::fromUtf16(f);
        }
        return WZRResult(g_fake->subsLoadResult);
    });
    t["Lib_Subs_FontIncDec"] = Fn([](TSubsFontSize v) {
        Rec("FontIncDec", int(v));
        return WZRResult(0);
    });
    t["Lib_Subs_HasExternalVobSub"] = Fn([](bool32* v) {
        *v = 0;
        return WZRResult(0);
    });
    t["Lib_Subs_CopyCurrentLine"] = Fn([](char16_t* a, char16_t* b) {
        Put(a, WZR_TEXT_1024, g_fake->line1);
        Put(b, WZR_TEXT_1024, g_fake->line2);
        return WZRResult(0);
    });

    t["Lib_Video_UpdatePosition"] = Fn([]() {
        Rec("UpdatePosition");
        return WZRResult(0);
    });
    // Shrinks the rectangle by 10 at each side and 5 at top and bottom, so a test can tell the
    // drawn area from the given one: 0, 0, 640, 360 becomes 10, 5, 630, 355.
    t["Lib_Video_CulcDrawRect"] = Fn([](TRect in, TRect* out) {
        *out = TRect{in.left + 10, in.top + 5, in.right - 10, in.bottom - 5};
        return WZRResult(0);
    });
    // Writes these six fields and leaves the rest of the caller's record alone.
    t["Lib_Video_GetParams"] = Fn([](TVideoSetup* v) {
        v->pref_aspect_ratio = TPreferAspectRatio(g_fake->prefAspect);
        v->aspect_ratio = g_fake->aspect;
        v->x_zoom = g_fake->xZoom;
        v->y_zoom = g_fake->yZoom;
        v->x_pan = g_fake->xPan;
        v->y_pan = g_fake->yPan;
        return WZRResult(0);
    });
    t["Lib_Video_SetParams"] = Fn([](const TVideoSetup* v) {
        // Zoom and pan are not part of the record; a test reads them from the model.
        Rec("Video_SetParams", int(v->pref_aspect_ratio), double(v->aspect_ratio));
        g_fake->prefAspect = v->pref_aspect_ratio;
        g_fake->aspect = v->aspect_ratio;
        g_fake->xZoom = v->x_zoom;
        g_fake->yZoom = v->y_zoom;
        g_fake->xPan = v->x_pan;
        g_fake->yPan = v->y_pan;
        return WZRResult(0);
    });
    t["Lib_Video_SetAngle"] = Fn([](int32_t x, int32_t y, int32_t z) {
        Rec("SetAngle", x, y, z);
        return WZRResult(0);
    });
    t["Lib_Video_ColorControl"] = Fn([](int32_t b, int32_t c, int32_t h, int32_t s) {
        Rec("ColorControl", b, c, h, s);
        return WZRResult(0);
    });
    t["Lib_Video_DisplayMessage"] =
        Fn([](TOSDMessagePos p, const char16_t* m, int32_t d, int32_t sz, const char16_t* f, uint32_t tc,
              uint32_t oc, bool32 b, uint32_t bc) {
            Rec("DisplayMessage", int(p), m, d, sz, f, tc, oc, b, bc);
            return WZRResult(0);
        });
    // The widget is a child of the given panel, which deletes it as Qt parents do. A preview, or a
    // fake without a surface, gets null and still a result of 0.
    t["Lib_Video_CreateSurface"] = Fn([](void* parent, bool32 preview, void** widget) {
        *widget = g_fake->surface && !preview ? new QWidget(static_cast<QWidget*>(parent)) : nullptr;
        return WZRResult(0);
    });
    t["Lib_Video_StreamConnected"] = Fn([](bool32* v) {
        *v = g_fake->videoConnected ? WZR_TRUE : WZR_FALSE;
        return WZRResult(0);
    });
    t["Lib_DVD_GetCurPosition"] = Fn([](int32_t* h, int32_t* m, int32_t* s) {
        *h = g_fake->discH;
        *m = g_fake->discM;
        *s = g_fake->discS;
        return WZRResult(0);
    });
    t["Lib_DVD_GetDiscGUID"] = Fn([](int64_t* v) {
        *v = g_fake->discId;
        return WZRResult(0);
    });
    t["Lib_DVD_SetPosition"] = Fn([](int32_t t, int32_t c, int32_t h, int32_t m, int32_t s) {
        Rec("DVD_SetPosition", t, c, h, m, s);
        return WZRResult(0);
    });
    // Every kind other than a title or a playlist is answered with the chapter.
    t["Lib_Playback_GetCurrentPart"] = Fn([](TNavType k, int32_t* v) {
        *v = k == ntTitle ? g_fake->discTitle : k == ntBDPlaylist ? g_fake->bdPlaylist : g_fake->discChapter;
        return WZRResult(0);
    });
    t["Lib_DVD_GetAnglesCount"] = Fn([](int32_t* v, int32_t* c) {
        *v = g_fake->angles;
        *c = g_fake->angle;
        return WZRResult(0);
    });
    t["Lib_DVD_SetAngle"] = Fn([](int32_t v) {
        Rec("DVD_SetAngle", v);
        return WZRResult(0);
    });
    t["Lib_Playback_GetPartsCount"] = Fn([](TNavType k, int32_t parent, int32_t* v) {
        // The parent is used as an index from 0. With the default {1, 1, 5} there are three
        // titles, parent 2 has 5 chapters and parent 3 has none.
        const QList<int>& c = g_fake->chaptersOfTitle;
        *v = k == ntTitle ? int(c.size()) : (parent >= 0 && parent < c.size() ? c[parent] : 0);
        return WZRResult(0);
    });
    t["Lib_Playback_GetPartName"] = Fn([](TNavType k, int32_t parent, int32_t i, char16_t* v) {
        // Recorded although it is a getter, so a test can check which title or playlist was asked
        // about.
        Rec("GetPartName", int(k), parent, i);
        const QList<QStringList>& byTitle = g_fake->chapterNamesByTitle;
        // A playlist request comes first. Otherwise the plain list answers for whatever parent is
        // given, until names by title are set; then a parent without an entry gives empty names.
        const QStringList names = k == ntBDPlaylist   ? g_fake->playlistNames
                                  : byTitle.isEmpty() ? g_fake->chapterNames
                                                      : byTitle.value(parent);
        Put(v, WZR_TEXT_512, NameAt(names, i));
        return WZRResult(0);
    });
    t["Lib_Playback_GoToPart"] = Fn([](TNavType k, int32_t t, int32_t c) {
        Rec("GoToPart", int(k), t, c);
        return WZRResult(0);
    });
    t["Lib_DVD_IsDVDMenuActive"] = Fn([](int32_t* v) {
        *v = g_fake->menuActive;
        return WZRResult(0);
    });
    t["Lib_System_Setup"] = Fn([](void*, void*, void*, bool32 r, bool32 i) {
        Rec("Setup", r, i);
        // Read at each setup, so the path must have been set before, and later changes to the file
        // show only after another setup.
        g_fake->setupValues = SettingsFileValues(g_fake->settingsPath);
        return WZRResult(0);
    });
    // Asked with wait on the open's worker, without on the interface thread (recorded there only). Without
    // opensAside, the module cannot say.
    t["Lib_System_VideoReady"] = Fn([](bool32 wait) {
        if (!g_fake->opensAside)
            return WZRResult(WZR_E_NOTIMPL);
        if (wait) {
            // Sleeps on the open's worker until the test clears videoLoading, with no time limit.
            // It also ends when the fake is gone, which is why the pointer is tested on each
            // round.
            while (g_fake && g_fake->videoLoading)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return WZRResult(WZR_S_OK);
        }
        Rec("VideoReady");
        // Does not wait: WZR_S_FALSE means that the output is still loading.
        return WZRResult(g_fake->videoLoading ? WZR_S_FALSE : WZR_S_OK);
    });
    t["Lib_System_AbortOpen"] = Fn([]() {
        Rec("AbortOpen");
        // The count is compared before it is lowered. With abortsUnheard at 2, the first two calls
        // are recorded but change nothing else, and the third ends the open.
        if (g_fake->abortsUnheard-- <= 0)
            g_fake->openAborted = true;
        return WZRResult(0);
    });
    t["Lib_System_CleanUp"] = Fn([]() {
        Rec("CleanUp");
        // Only the loaded subtitle files leave the model; the media's own streams, the position
        // and the state stay.
        LetLoadedSubtitlesGo();
        return WZRResult(0);
    });
    t["Lib_System_ShowBattery"] = Fn([](bool32 s, int32_t l, int32_t tr, TOSDMessagePos p) {
        Rec("ShowBattery", s, l, tr, int(p));
        return WZRResult(0);
    });
    // Reports no event at any time; the waiting video events are handed out by GetNotifyEx.
    t["Lib_System_GetNotify"] = Fn([](int32_t* v, int32_t* s) {
        *v = -1;
        *s = -1;
        return WZR_S_FALSE;
    });
    t["Lib_System_GetNotifyEx"] = Fn([](int32_t* v, int32_t* s, int32_t* g) {
        if (g_fake->videoEvents.isEmpty())
            return WZR_S_FALSE;
        // Hands out one event per call, the oldest first, so the caller asks again until it gets
        // WZR_S_FALSE.
        const QPair<int, int> event = g_fake->videoEvents.takeFirst();
        *v = event.first;
        *s = event.second;
        *g = 0;
        return WZR_S_OK;
    });
    t["Lib_System_GetRadioNotify"] =
        Fn([](int32_t* e, int32_t* v, char16_t* text, int32_t bytes, int32_t* g) {
            if (g_fake->radioEvents.isEmpty())
                return WZR_S_FALSE;
            const QPair<int, QString> event = g_fake->radioEvents.takeFirst();
            *e = event.first;
            *v = 0;
            *g = 0;
            // The limit at 0 keeps a small size from turning negative, which left() would take as
            // the whole text. The terminator is still written, so the buffer needs room for one
            // unit.
            const qsizetype room = std::max<qsizetype>(bytes / 2 - 1, 0);
            const QString kept = event.second.left(room);
            std::memcpy(text, kept.utf16(), size_t(kept.size()) * 2);
            text[kept.size()] = 0;
            return WZR_S_OK;
        });
    t["Lib_System_SetSettingsPath"] = Fn([](const char16_t* p) {
        g_fake->settingsPath = QString::fromUtf16(p);
        return WZRResult(0);
    });
    t["Lib_Video_SaveScreenshot"] = Fn([](const char16_t* f, TImageFormat fmt, bool32 stamp,
                                          const char16_t* text, int32_t q, bool32 subs) {
        Rec("SaveScreenshot", f, int(fmt), stamp, text, q, subs);
        // Writes a real 64 by 36 picture, so code that looks for the file afterwards finds one. A
        // negative result writes nothing, and a path that cannot be written fails. The quality is
        // recorded but not used.
        if (g_fake->screenshotResult >= 0) {
            QImage picture(64, 36, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            if (!picture.save(QString::fromUtf16(f), fmt == ifBMP ? "BMP" : fmt == ifJPEG ? "JPG" : "PNG"))
                return WZR_E_FAIL;
        }
        return WZRResult(g_fake->screenshotResult);
    });
    // The picture shown is at the renderer's own position.
    t["Lib_Video_TakeScreenshot"] = Fn([](bool32 subs, int64_t* frameTime) {
        Rec("TakeScreenshot", subs);
        // On failure the frame time is not written, so the caller must check the result first.
        if (!g_fake->videoConnected || g_fake->screenshotResult < 0)
            return WZR_E_FAIL;
        *frameTime = g_fake->position;
        return WZR_S_OK;
    });
    t["Lib_Video_SaveScreenshotsPack"] = Fn([](const char16_t* f, TImageFormat fmt, int32_t n, bool32 stamp,
                                               const char16_t* text, int32_t q, bool32 subs) {
        Rec("SaveScreenshotsPack", f, int(fmt), n, stamp, text, q, subs);
        g_fake->position = 123;  // the pack seeks around the media
        return WZRResult(g_fake->screenshotResult);
    });
    t["Lib_Video_SaveThumbnails"] = Fn([](const TPreviewParams* p) {
        Rec("SaveThumbnails", p->file_name, int(p->format), p->rows, p->cols, p->width, p->quality,
            p->advanced);
        KeepThumbnailCaptions(*p);
        return WZRResult(g_fake->screenshotResult);
    });
    // The sheet in two steps: a media without a picture fails at once, the other results come from
    // the making (which runs on a worker: it records nothing, and reads the result set before).
    t["Lib_Video_PrepareThumbnails"] = Fn([](const TPreviewParams* p, void** job) {
        // Recorded under the one-step export's name, so a test finds a sheet whichever way it was
        // made.
        Rec("SaveThumbnails", p->file_name, int(p->format), p->rows, p->cols, p->width, p->quality,
            p->advanced);
        KeepThumbnailCaptions(*p);
        *job = g_fake->screenshotResult == int(WZR_E_NOTIMPL) ? nullptr : new int(g_fake->screenshotResult);
        // The job is a new int holding the result as set now, so a later change to
        // screenshotResult does not reach this sheet. It passes to the caller, who hands it to
        // MakeThumbnails to be freed.
        return *job ? WZR_S_OK : WZR_E_NOTIMPL;
    });
    t["Lib_Video_MakeThumbnails"] = Fn([](void* job, WZRThumbnailsProgress progress, void* context) {
        // Takes over the job and frees it on each way out, a cancelled one included, so a job may
        // be passed in only once.
        const std::unique_ptr<int> result(static_cast<int*>(job));
        const int total = g_fake->thumbnailPictures;
        for (int done = 1; done <= total; ++done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(g_fake->thumbnailPictureMs));
            // Pictures are counted from 1. With 4 of them, an answer of false at the second stops
            // the sheet after two; without a callback it runs to the end.
            if (progress && !progress(context, done, total))
                return WZR_S_FALSE;
        }
        return WZRResult(*result);
    });
    t["Lib_Video_GetFormat"] = Fn([](TVideoFormat* v) {
        if (!g_fake->videoConnected)
            return WZR_E_FAIL;  // as the module answers for sound alone
        v->width = g_fake->videoWidth;
        v->height = g_fake->videoHeight;
        // The cast avoids an integer division: 1920 by 1080 gives about 1.78 and not 1. A height
        // of 0 gives 0.
        v->ar = g_fake->videoHeight > 0 ? double(g_fake->videoWidth) / g_fake->videoHeight : 0;
        return WZRResult(0);
    });
    t["Lib_Video_UpdateRendererParams"] = Fn([](const TVideoRendererParams* p) {
        Rec("UpdateRendererParams", p->Vsync, p->Use16235OutputRange);
        return WZRResult(0);
    });
    t["Lib_System_ShowDebugInfo"] = Fn([](bool32 v) {
        Rec("ShowDebugInfo", v);
        return WZRResult(0);
    });
    t["Lib_System_ShowStats"] = Fn([](bool32 v) {
        Rec("ShowStats", v);
        return WZRResult(0);
    });
    t["Lib_DVD_SetMenu"] = Fn([](TDVDMenu m, bool32 v) {
        Rec("DVD_SetMenu", int(m), v);
        // The result is for the test to choose, so it can play a disc that refuses its menu.
        return WZRResult(g_fake->menuResult);
    });
    t["Lib_DVD_SelectButton"] = Fn([](TDVDMenuDirection d) {
        Rec("DVD_SelectButton", int(d));
        return WZRResult(0);
    });
    t["Lib_Playback_PrevChapter"] = Fn([]() {
        Rec("PrevChapter");
        return WZRResult(0);
    });
    t["Lib_Playback_NextChapter"] = Fn([]() {
        Rec("NextChapter");
        return WZRResult(0);
    });
    t["Lib_Sound_GetDevicesCount"] = Fn([](int32_t* v) {
        *v = int32_t(g_fake->devices.size());
        return WZRResult(0);
    });
    t["Lib_Sound_GetDevice"] = Fn([](int32_t i, char16_t* n, int32_t nb, char16_t* d, int32_t db) {
        if (i < 0 || i >= g_fake->devices.size())
            return WZR_E_INVALIDARG;
        // Both sizes are in bytes, as Put expects, and each text is cut to its own buffer.
        Put(n, nb, g_fake->devices[i].first);
        Put(d, db, g_fake->devices[i].second);
        return WZRResult(0);
    });
    t["Lib_DXVA_GetDescription"] = Fn([](int32_t* v) {
        *v = 0;
        return WZRResult(0);
    });
    return t;
}

}  // namespace

// The newest instance becomes the active one, even while an older one is alive.
FakeRenderer::FakeRenderer() {
    g_fake = this;
}

FakeRenderer::~FakeRenderer() {
    // An older fake that is destroyed after a newer one took over must not clear the newer one's
    // pointer.
    if (g_fake == this)
        g_fake = nullptr;
}

TSymbolResolver FakeRenderer::Resolver() {
    // Both tables are built at the first call and shared by later instances; that works because
    // the functions hold no instance but go through g_fake.
    static const QHash<QString, void*> table = Table();
    static const QHash<QString, void*> noops = Noops();
    // Captures this instance, which must outlive the resolver. The missing names are read at each
    // lookup, so a name added after this call still counts.
    return [this](const char* name) -> void* {
        const QString key = QString::fromLatin1(name);
        // Counted before the check, so a lookup of a missing export is included.
        ++lookups;
        if (missing.contains(key))
            return nullptr;
        return table.value(key, noops.value(key, reinterpret_cast<void*>(&Noop)));
    };
}

// Matches the start of the text, so "ShowHideStream" also counts the calls of ShowHideStream2;
// "ShowHideStream(" counts the first alone.
int FakeRenderer::Count(const QString& prefix) const {
    int n = 0;
    for (const QString& c : calls)
        n += c.startsWith(prefix) ? 1 : 0;
    return n;
}

// Searches from the newest call back and gives an empty string when none matches.
QString FakeRenderer::Last(const QString& prefix) const {
    for (auto it = calls.crbegin(); it != calls.crend(); ++it) {
        if (it->startsWith(prefix))
            return *it;
    }
    return {};
}
