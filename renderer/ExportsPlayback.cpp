// The playback exports: open, state, position, rate, parts (titles and chapters), radio streams.
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

#include "renderer/ExportSupport.h"
#include "renderer/FrameGrabber.h"

using namespace ExportSupport;

namespace {

// A null core gives an empty list, so callers can hand over loadedCore() unchecked;
// Lib_Playback_GoToPart counts the chapters this way before it tests the core itself.
QVariantList chapterList(MpvCore* core) {
    return core ? core->latestNode("chapter-list").toList() : QVariantList();
}

// A title or playlist of the open disc other than the playing one.
bool otherDiscTitle(int index) {
    // The bounds are tested here, so callers may index the title list with parentIndex once this
    // is true. For a negative index, the playing title or a plain file it is false, and the
    // callers go on to the chapters of what is playing.
    return engine().isDisc() && index >= 0 && index < engine().discTitles().titles.size() &&
           index != engine().discTitle();
}

// "Artist - Title" as radio stations send it.
std::pair<QString, QString> splitStreamTitle(const QString& streamTitle) {
    // The first separator counts: "Band - Song - Live" gives the artist "Band" and the title "Song
    // - Live". A hyphen without a space on both sides does not split.
    const qsizetype dash = streamTitle.indexOf(QStringLiteral(" - "));
    // Without a separator the whole text is the title and the artist stays empty.
    if (dash < 0)
        return {QString(), streamTitle};
    // The 3 is the length of " - ". In "Band - Song" the dash text starts at 4, so left(4) is
    // "Band" and mid(7) is "Song".
    return {streamTitle.left(dash).trimmed(), streamTitle.mid(dash + 3).trimmed()};
}

// Gives the value of the first metadata key equal to the given one, or an empty string when the
// core is null or the key is absent. Callers can't tell an absent key from an empty value, and
// treat both as missing.
QString metadataField(MpvCore* core, const char* key) {
    const QVariantMap metadata = core ? core->getNode("metadata").toMap() : QVariantMap();
    // The map is walked rather than looked up because its own lookup minds the case: "Icy-Title"
    // must be found by "icy-title".
    for (auto it = metadata.cbegin(); it != metadata.cend(); ++it) {
        if (it.key().compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
            return it.value().toString();
    }
    return {};
}

// Shared end of the stream text exports. With nothing loaded the buffer still gets an empty text,
// so the caller is not left with the previous station's, and the result is then a failure whatever
// the write returned.
WZRResult writeMetadataText(char16_t* value, const QString& text) {
    const WZRResult written = Utf16Text::write(value, WZR_TEXT_1024, loadedCore() ? text : QString());
    return loadedCore() ? written : WZR_E_FAIL;
}

}  // namespace

WZR_API WZRResult Lib_Playback_OpenFile(const char16_t* sFileName, const char16_t* sSubsNames,
                                        const char16_t* sSubsDirs, bool32 dvdISO) {
    // The texts go to the engine as QStrings and any nonzero dvdISO counts as true. The result of
    // the open is the engine's own.
    return guarded("Lib_Playback_OpenFile", [&] {
        return engine().open(Utf16Text::read(sFileName), Utf16Text::read(sSubsNames),
                             Utf16Text::read(sSubsDirs), dvdISO != 0);
    });
}

// Extra export: where the next open of a file starts (a reload in place comes back at its place without
// showing or playing the file's start first).
WZR_API WZRResult Lib_Playback_SetNextStart(int64_t StartMs) {
    return guarded("Lib_Playback_SetNextStart", [&] {
        // Only a start above zero is passed on. Zero and negative values all become -1, so a start
        // of 0 ms reaches the engine as "none given", not as a position.
        engine().setNextStart(StartMs > 0 ? StartMs : -1);
        return WZR_S_OK;
    });
}

// Extra export: how the next open's arrow keys seek (its first precise seek does not make the decoder
// again on its way).
WZR_API WZRResult Lib_Playback_SetNextSeeks(bool32 Precise) {
    return guarded("Lib_Playback_SetNextSeeks", [&] {
        engine().setNextSeeksPrecise(Precise != 0);
        return WZR_S_OK;
    });
}

// Extra export: the subtitle streams the next open shows (a reload in place brings its lines back where it
// starts, also paused).
WZR_API WZRResult Lib_Playback_SetNextSubtitles(int32_t Stream, int32_t Stream2) {
    return guarded("Lib_Playback_SetNextSubtitles", [&] {
        // Both stream numbers are passed on as they come, with no range check at this level.
        engine().setNextSubtitles(Stream, Stream2);
        return WZR_S_OK;
    });
}

// The pointer is tested before the guarded body, which writes through it. The call succeeds with
// nothing loaded too: the state itself tells that, unlike in Lib_Playback_GetPosition.
WZR_API WZRResult Lib_Playback_GetState(TPlayerState* Value) {
    if (!Value)
        return WZR_E_POINTER;
    return guarded("Lib_Playback_GetState", [&] {
        *Value = engine().state();
        return WZR_S_OK;
    });
}

WZR_API WZRResult Lib_Playback_SetState(TPlayerState Value) {
    return guarded("Lib_Playback_SetState", [&] {
        MpvCore* core = loadedCore();
        // With no file loaded, stopping has nothing left to do and succeeds, while playing and
        // pausing have nothing to act on and fail.
        if (!core)
            return Value == psStopped ? WZR_S_OK : WZR_E_FAIL;
        switch (Value) {
            // Both playing states do the same here: they only lift the pause. The speed is set
            // apart from this, through Lib_Playback_SetRate.
            case psPlaying:
            case psSpeedPlay:
                engine().setStopped(false);
                // The write does not wait for the player, so success means that the request was
                // taken, not that the picture already moves.
                return core->setSoon("pause", false) ? WZR_S_OK : WZR_E_FAIL;
            case psPaused:
                engine().setStopped(false);
                return core->setSoon("pause", true) ? WZR_S_OK : WZR_E_FAIL;
            // A stop does not unload the file: it is paused and sent back to 0 by a key frame
            // seek, and the engine's stopped flag tells this from a plain pause. Playing or
            // pausing clears the flag again, so playback can go on without a new open. The results
            // of the pause and the seek are not looked at.
            case psStopped:
                core->setSoon("pause", true);
                engine().seekTo(0, true);
                engine().setStopped(true);
                return WZR_S_OK;
            default:
                return WZR_E_INVALIDARG;
        }
    });
}

WZR_API WZRResult Lib_Playback_GetPosition(int64_t* Value) {
    if (!Value)
        return WZR_E_POINTER;
    // The value is filled in before the loaded test, so it is set on failure as well; callers
    // should go by the result to know whether it belongs to a file.
    return guarded("Lib_Playback_GetPosition", [&] {
        *Value = engine().positionMs();
        return engine().isLoaded() ? WZR_S_OK : WZR_E_FAIL;
    });
}

WZR_API WZRResult Lib_Playback_SetPosition(int64_t Value, bool32 UseKeyFrame) {
    return guarded("Lib_Playback_SetPosition", [&] { return engine().seekTo(Value, UseKeyFrame != 0); });
}

// Turns a frame number into a time and seeks there. At 25 fps frame 100 is 100 / 25 * 1000 = 4000
// ms; at 23.976 fps it is 4170.8, rounded to 4171 ms. It takes the container's single rate, so in
// a file of variable frame rate the number is only an approximation.
WZR_API WZRResult Lib_Playback_SetFrame(int32_t dwFrame) {
    return guarded("Lib_Playback_SetFrame", [&] {
        MpvCore* core = loadedCore();
        const double fps = core ? core->getDouble("container-fps").value_or(0.0) : 0.0;
        // A missing core and an unknown rate both arrive here as 0, and this test keeps them out
        // of the division below.
        if (fps <= 0)
            return WZR_E_FAIL;
        // The seek is a precise one, as a key frame seek could land on a frame other than the one
        // asked for.
        return engine().seekTo(int64_t(std::llround(dwFrame / fps * 1000.0)), false);
    });
}

WZR_API WZRResult Lib_Playback_JumpForward(int64_t Value, bool32 UseKeyFrame) {
    // Value is the distance and the last argument the direction. Lib_Playback_JumpBackward makes
    // the same call with -1 instead of negating the distance.
    return guarded("Lib_Playback_JumpForward", [&] { return engine().jumpTo(Value, UseKeyFrame != 0, 1); });
}

WZR_API WZRResult Lib_Playback_JumpBackward(int64_t Value, bool32 UseKeyFrame) {
    return guarded("Lib_Playback_JumpBackward", [&] { return engine().jumpTo(Value, UseKeyFrame != 0, -1); });
}

WZR_API WZRResult Lib_Playback_PreviewSetPosition(int64_t Value, bool32 time_Enabled, int32_t time_size,
                                                  int32_t time_TxtClr, bool32 time_TxtBold,
                                                  int32_t time_TxtBrdClr, int32_t time_BgClr,
                                                  bool32 time_BgClrUse, bool32 time_TxtBrdClrUse,
                                                  int32_t* ShowPreview, bool32 RespectShowPreview,
                                                  bool32 UseKeyFrame) {
    // The picture comes from FrameGrabber, which gets the engine's local file and the time, not
    // the playing core. The style is built anew for each call, so nothing of an earlier preview's
    // look stays.
    return guarded("Lib_Playback_PreviewSetPosition", [&] {
        FrameGrabber::PreviewStyle style;
        style.showTime = time_Enabled != 0;
        style.fontSize = time_size;
        // The colours are bit patterns: the cast keeps all 32 bits, so -1 becomes 0xFFFFFFFF.
        style.textColor = uint32_t(time_TxtClr);
        style.bold = time_TxtBold != 0;
        style.borderColor = uint32_t(time_TxtBrdClr);
        style.backColor = uint32_t(time_BgClr);
        style.useBackColor = time_BgClrUse != 0;
        style.useBorderColor = time_TxtBrdClrUse != 0;
        const bool shown =
            FrameGrabber::instance().preview(engine().localFile(), Value, style, UseKeyFrame != 0);
        Q_UNUSED(RespectShowPreview);
        // ShowPreview is optional. It gets the same answer as the result: 1 with success, 0 with
        // failure.
        if (ShowPreview)
            *ShowPreview = shown ? 1 : 0;
        return shown ? WZR_S_OK : WZR_E_FAIL;
    });
}

WZR_API WZRResult Lib_Playback_GetDuration(int64_t* Value) {
    if (!Value)
        return WZR_E_POINTER;
    // As with the position, the value is written even when nothing is loaded, and the result then
    // says failure.
    return guarded("Lib_Playback_GetDuration", [&] {
        *Value = engine().durationMs();
        return engine().isLoaded() ? WZR_S_OK : WZR_E_FAIL;
    });
}

WZR_API WZRResult Lib_Playback_GetRate(float* Value) {
    if (!Value)
        return WZR_E_POINTER;
    return guarded("Lib_Playback_GetRate", [&] {
        // The rate belongs to the core, not to a file, so engine().core() is used instead of
        // loadedCore() and the rate can be read before a file is open. Without a core the normal
        // speed 1.0 is reported as a success.
        MpvCore* core = engine().core();
        *Value = core ? float(core->getDouble("speed").value_or(1.0)) : 1.0f;
        return WZR_S_OK;
    });
}

WZR_API WZRResult Lib_Playback_SetRate(float Value) {
    return guarded("Lib_Playback_SetRate", [&] {
        MpvCore* core = engine().core();
        // NaN would pass the test for zero or less, as comparisons with it are false, so isfinite
        // has to catch it. A missing core gives the same error as a bad value.
        if (!core || !std::isfinite(Value) || Value <= 0)
            return WZR_E_INVALIDARG;
        // mpv takes speeds from 0.01 to 100. A rate outside is moved to the nearest end rather
        // than refused: 250 sets 100 and 0.001 sets 0.01.
        return core->setDouble("speed", std::clamp(double(Value), 0.01, 100.0)) ? WZR_S_OK : WZR_E_FAIL;
    });
}

// The sign picks the direction and the size the number of steps: -3 sends "frame-back-step" three
// times, and 0 sends nothing and succeeds.
WZR_API WZRResult Lib_Playback_FrameStep(int32_t Value) {
    return guarded("Lib_Playback_FrameStep", [&] {
        MpvCore* core = loadedCore();
        if (!core)
            return WZR_E_FAIL;
        const QString command = Value < 0 ? QStringLiteral("frame-back-step") : QStringLiteral("frame-step");
        // One command goes out for each frame. The limit of 1000 keeps a huge value from flooding
        // the player, and the results of the single steps are not looked at.
        for (int i = 0; i < std::min(std::abs(Value), 1000); ++i)
            core->command({command});
        return WZR_S_OK;
    });
}

WZR_API WZRResult Lib_Playback_GetPartsCount(TNavType kind, int32_t parentIndex, int32_t* count) {
    if (!count)
        return WZR_E_POINTER;
    return guarded("Lib_Playback_GetPartsCount", [&] {
        *count = 0;
        MpvCore* core = loadedCore();
        if (!core)
            return WZR_E_FAIL;
        // This is the disc's table as the engine holds it. The branches below index it only after
        // otherDiscTitle has checked the index.
        const QList<DiscTitles::Title>& titles = engine().discTitles().titles;
        // A disc's chapter counts come from its table, mpv's from what it read.
        const DiscTitles::Title* playing = engine().playingDiscTitle();
        // The order matters. Another title can only be counted from the table, since mpv knows
        // just the chapters of what it plays. The playing title uses the table when that has
        // chapters, and mpv's list otherwise. A disc has at least one title even with an empty
        // table, while playlists exist only for Blu-ray and may be 0.
        if (kind == ntChapter && otherDiscTitle(parentIndex))
            *count = titles[parentIndex].chapters;
        else if (kind == ntChapter && playing && playing->chapters > 0)
            *count = playing->chapters;
        else if (kind == ntChapter)
            *count = int32_t(chapterList(core).size());
        else if (kind == ntTitle)
            *count = engine().isDisc() ? std::max<int32_t>(1, int32_t(titles.size())) : 0;
        else if (kind == ntBDPlaylist)
            *count = engine().isBluray() ? int32_t(titles.size()) : 0;
        // A kind that no branch handles succeeds with a count of 0.
        return WZR_S_OK;
    });
}

// Chapter names carry their start in milliseconds in front, as "[61500] Intro" for a chapter at
// 61.5 s. Only playlists and chapters get a name: for ntTitle, as for an index out of range, the
// name stays empty and the call fails.
WZR_API WZRResult Lib_Playback_GetPartName(TNavType kind, int32_t parentIndex, int32_t index,
                                           char16_t* Value) {
    return guarded("Lib_Playback_GetPartName", [&] {
        const QList<DiscTitles::Title>& titles = engine().discTitles().titles;
        QString name;
        if (kind == ntBDPlaylist && engine().isBluray() && index >= 0 && index < titles.size()) {
            name = DiscTitles::playlistName(titles[index]);
        } else if (kind == ntChapter && otherDiscTitle(parentIndex)) {
            // Chapters of a playlist that is not playing: their starts from the disc's table.
            const QList<qint64>& starts = titles[parentIndex].chapterMs;
            // The index counts from 0 and the shown number from 1: index 2 starting at 600000 ms
            // gives "[600000] Chapter 3".
            if (index >= 0 && index < starts.size())
                name = QStringLiteral("[%1] Chapter %2").arg(starts[index]).arg(index + 1);
        } else if (kind == ntChapter) {
            // Chapters of what is playing come from mpv, also on a disc. With nothing loaded the
            // list is empty and so is the name.
            const QVariantList chapters = chapterList(loadedCore());
            if (index >= 0 && index < chapters.size()) {
                const QVariantMap chapter = chapters.at(index).toMap();
                // mpv gives the time in seconds with a fraction; rounding keeps 61.4999 from being
                // cut to 61499.
                const qint64 ms =
                    qint64(std::llround(chapter.value(QStringLiteral("time")).toDouble() * 1000.0));
                QString title = chapter.value(QStringLiteral("title")).toString();
                if (title.isEmpty())
                    title = QStringLiteral("Chapter %1").arg(index + 1);
                // The title is put in last, so a "%1" within a chapter's own title is left as it
                // is.
                name = QStringLiteral("[%1] %2").arg(ms).arg(title);
            }
        }
        // The write comes before the empty test, so the buffer is emptied when there is no such
        // part. An error of the write goes before the missing name in the result.
        const WZRResult written = Utf16Text::write(Value, WZR_TEXT_512, name);
        return written < 0 ? written : name.isEmpty() ? WZR_E_FAIL : WZR_S_OK;
    });
}

WZR_API WZRResult Lib_Playback_GetCurrentPart(TNavType kind, int32_t* index) {
    if (!index)
        return WZR_E_POINTER;
    // The index stays -1 when there is no such part, for instance for a title when a plain file
    // plays, and the call still succeeds. Only a missing file makes it fail.
    return guarded("Lib_Playback_GetCurrentPart", [&] {
        *index = -1;
        MpvCore* core = loadedCore();
        if (!core)
            return WZR_E_FAIL;
        if (kind == ntChapter)
            *index = int32_t(core->latestInt("chapter").value_or(-1));
        else if ((kind == ntTitle && engine().isDisc()) || (kind == ntBDPlaylist && engine().isBluray()))
            *index = engine().discTitle();
        return WZR_S_OK;
    });
}

WZR_API WZRResult Lib_Playback_GoToPart(TNavType kind, int32_t titleIndex, int32_t chapterIndex) {
    return guarded("Lib_Playback_GoToPart", [&] {
        // Another title or playlist is a new open of the disc, from the chapter asked for.
        const bool wholeTitle = kind == ntTitle || kind == ntBDPlaylist;
        // A title or playlist is opened even when it is the playing one, and then starts from
        // chapter 0. A chapter takes this way only if it lies in another title: with title 0
        // playing, chapter 4 of title 2 opens title 2 at 4. A negative titleIndex means the
        // playing title.
        if (engine().isDisc() && titleIndex >= 0 && (wholeTitle || titleIndex != engine().discTitle()))
            return engine().playDiscTitle(titleIndex, kind == ntChapter ? chapterIndex : 0);
        MpvCore* core = loadedCore();
        const int count = int(chapterList(core).size());
        // What is left is a chapter of the playing file or title, checked against mpv's own list
        // because mpv's "chapter" property is set with it.
        if (!core || kind != ntChapter || chapterIndex < 0 || chapterIndex >= count)
            return WZR_E_FAIL;
        return core->setInt("chapter", chapterIndex) ? WZR_S_OK : WZR_E_FAIL;
    });
}

// Steps relative to the chapter mpv is in, so no current index has to be read first, nor is a
// range checked here. mpv reports errors as negative numbers, hence the test for 0 or more.
static WZRResult addChapter(int step) {
    MpvCore* core = loadedCore();
    if (!core)
        return WZR_E_FAIL;
    return core->command({QStringLiteral("add"), QStringLiteral("chapter"), QString::number(step)}) >= 0
               ? WZR_S_OK
               : WZR_E_FAIL;
}

WZR_API WZRResult Lib_Playback_PrevChapter(void) {
    return guarded("Lib_Playback_PrevChapter", [] { return addChapter(-1); });
}

WZR_API WZRResult Lib_Playback_NextChapter(void) {
    return guarded("Lib_Playback_NextChapter", [] { return addChapter(1); });
}

WZR_API WZRResult Lib_Playback_SubNext(void) {
    // The engine does the seek and gives the result; 1 goes forward, and -1 in
    // Lib_Playback_SubPrev goes back.
    return guarded("Lib_Playback_SubNext", [] { return engine().subtitleSeek(1); });
}

WZR_API WZRResult Lib_Playback_SubPrev(void) {
    return guarded("Lib_Playback_SubPrev", [] { return engine().subtitleSeek(-1); });
}

WZR_API WZRResult Lib_Playback_GetBufferingStatus(TBufType* kind, int32_t* percent) {
    if (!kind || !percent)
        return WZR_E_POINTER;
    // A local file gives btNone and -1 with success, so "no buffering to speak of" can be told
    // from "nothing loaded", which gives the same values with a failure.
    return guarded("Lib_Playback_GetBufferingStatus", [&] {
        *kind = btNone;
        *percent = -1;
        MpvCore* core = loadedCore();
        if (!core)
            return WZR_E_FAIL;
        // A network stream whose buffering state is not known counts as full, 100.
        if (core->latestFlag("demuxer-via-network").value_or(false)) {
            *kind = btNetwork;
            *percent = int32_t(core->latestInt("cache-buffering-state").value_or(100));
        }
        return WZR_S_OK;
    });
}

WZR_API WZRResult Lib_Playback_PossibleNewTitle(char16_t* Value) {
    return guarded("Lib_Playback_PossibleNewTitle", [&] {
        MpvCore* core = loadedCore();
        const QString icy = metadataField(core, "icy-title");
        // The station's own text goes before the "title" tag, and only the part after the
        // separator is taken: "Band - Song" gives "Song", and "News" stays whole.
        QString title = icy.isEmpty() ? metadataField(core, "title") : splitStreamTitle(icy).second;
        // Without a title of the stream's own, a clip of a list the address named has the list's title
        // for it. A file's name is no title: the list's title of its entry stays.
        if (title.isEmpty() && core)
            title = engine().listEntryTitle();
        return writeMetadataText(Value, title);
    });
}

WZR_API WZRResult Lib_Playback_PossibleNewArtist(char16_t* Value) {
    return guarded("Lib_Playback_PossibleNewArtist", [&] {
        MpvCore* core = loadedCore();
        const QString icy = metadataField(core, "icy-title");
        // Uses the same split as Lib_Playback_PossibleNewTitle, so the two halves fit together. If
        // the station sends a text without a separator, the artist is empty; the "artist" tag is
        // asked only when there is no "icy-title" at all.
        const QString artist = icy.isEmpty() ? metadataField(core, "artist") : splitStreamTitle(icy).first;
        return writeMetadataText(Value, artist);
    });
}

WZR_API WZRResult Lib_Playback_GetStationName(char16_t* Value) {
    return guarded("Lib_Playback_GetStationName",
                   [&] { return writeMetadataText(Value, metadataField(loadedCore(), "icy-name")); });
}

WZR_API WZRResult Lib_Playback_RadioRecStart(const char16_t* Path) {
    return guarded("Lib_Playback_RadioRecStart", [&] {
        MpvCore* core = loadedCore();
        const QString path = Utf16Text::read(Path);
        // Only network streams are recorded. An empty path is refused because for mpv's
        // "stream-record" it means to stop recording.
        if (!core || !engine().isNetwork() || path.isEmpty() || QFileInfo(path).isDir())
            return WZR_E_FAIL;
        // A recording that still runs is ended first, so that its file is finished before the next
        // one begins.
        if (!engine().recordingFile().isEmpty())
            core->setString("stream-record", QString());
        if (!core->setString("stream-record", path))
            return WZR_E_FAIL;
        // The path is noted only after mpv has taken it. This note is what the stop and
        // Lib_Playback_RadioRecGetWritingName go by, and they don't ask mpv.
        engine().setRecordingFile(path);
        return WZR_S_OK;
    });
}

WZR_API WZRResult Lib_Playback_RadioRecStop(void) {
    return guarded("Lib_Playback_RadioRecStop", [&] {
        MpvCore* core = loadedCore();
        // Stopping without a running recording is a failure, not a silent success.
        if (!core || engine().recordingFile().isEmpty())
            return WZR_E_FAIL;
        // The empty path makes mpv end the recording; the engine's note is cleared along with it,
        // so a second stop fails.
        core->setString("stream-record", QString());
        engine().setRecordingFile(QString());
        return WZR_S_OK;
    });
}

WZR_API WZRResult Lib_Playback_RadioRecGetWritingName(char16_t* Value) {
    // Gives an empty text while nothing is recorded, and does not need a loaded file.
    return guarded("Lib_Playback_RadioRecGetWritingName",
                   [&] { return Utf16Text::write(Value, WZR_TEXT_1024, engine().recordingFile()); });
}

WZR_API WZRResult Lib_Playback_RadioIsShoutcast(bool32* Value) {
    if (!Value)
        return WZR_E_POINTER;
    return guarded("Lib_Playback_RadioIsShoutcast", [&] {
        MpvCore* core = loadedCore();
        // Metadata is read only for network streams, so a local file that carries such keys is not
        // taken for a station.
        const QVariantMap metadata =
            core && engine().isNetwork() ? core->getNode("metadata").toMap() : QVariantMap();
        bool icy = false;
        // One key starting with "icy-" in any case is enough, and the walk ends there.
        for (auto it = metadata.cbegin(); it != metadata.cend() && !icy; ++it)
            icy = it.key().startsWith(QLatin1String("icy-"), Qt::CaseInsensitive);
        // The player takes exactly 1 as true here.
        *Value = icy ? 1 : 0;
        return WZR_S_OK;
    });
}

// The type names follow the exports: Lib_Playback_X is paired with TPlayback_X.
WZR_SIGNATURE(Lib_Playback_OpenFile, TPlayback_OpenFile);
WZR_SIGNATURE(Lib_Playback_SetNextSeeks, TPlayback_SetNextSeeks);
WZR_SIGNATURE(Lib_Playback_SetNextStart, TPlayback_SetNextStart);
WZR_SIGNATURE(Lib_Playback_SetNextSubtitles, TPlayback_SetNextSubtitles);
WZR_SIGNATURE(Lib_Playback_GetState, TPlayback_GetState);
WZR_SIGNATURE(Lib_Playback_SetState, TPlayback_SetState);
WZR_SIGNATURE(Lib_Playback_GetPosition, TPlayback_GetPosition);
WZR_SIGNATURE(Lib_Playback_SetPosition, TPlayback_SetPosition);
WZR_SIGNATURE(Lib_Playback_SetFrame, TPlayback_SetFrame);
WZR_SIGNATURE(Lib_Playback_JumpForward, TPlayback_JumpForward);
WZR_SIGNATURE(Lib_Playback_JumpBackward, TPlayback_JumpBackward);
WZR_SIGNATURE(Lib_Playback_PreviewSetPosition, TPlayback_PreviewSetPosition);
WZR_SIGNATURE(Lib_Playback_GetDuration, TPlayback_GetDuration);
WZR_SIGNATURE(Lib_Playback_GetRate, TPlayback_GetRate);
WZR_SIGNATURE(Lib_Playback_SetRate, TPlayback_SetRate);
WZR_SIGNATURE(Lib_Playback_FrameStep, TPlayback_FrameStep);
WZR_SIGNATURE(Lib_Playback_GetPartsCount, TPlayback_GetPartsCount);
WZR_SIGNATURE(Lib_Playback_GetPartName, TPlayback_GetPartName);
WZR_SIGNATURE(Lib_Playback_GetCurrentPart, TPlayback_GetCurrentPart);
WZR_SIGNATURE(Lib_Playback_GoToPart, TPlayback_GoToPart);
WZR_SIGNATURE(Lib_Playback_PrevChapter, TPlayback_PrevChapter);
WZR_SIGNATURE(Lib_Playback_NextChapter, TPlayback_NextChapter);
WZR_SIGNATURE(Lib_Playback_SubNext, TPlayback_SubNext);
WZR_SIGNATURE(Lib_Playback_SubPrev, TPlayback_SubPrev);
WZR_SIGNATURE(Lib_Playback_GetBufferingStatus, TPlayback_GetBufferingStatus);
WZR_SIGNATURE(Lib_Playback_PossibleNewTitle, TPlayback_PossibleNewTitle);
WZR_SIGNATURE(Lib_Playback_PossibleNewArtist, TPlayback_PossibleNewArtist);
WZR_SIGNATURE(Lib_Playback_GetStationName, TPlayback_GetStationName);
WZR_SIGNATURE(Lib_Playback_RadioRecStart, TPlayback_RadioRecStart);
WZR_SIGNATURE(Lib_Playback_RadioRecStop, TPlayback_RadioRecStop);
WZR_SIGNATURE(Lib_Playback_RadioRecGetWritingName, TPlayback_RadioRecGetWritingName);
WZR_SIGNATURE(Lib_Playback_RadioIsShoutcast, TPlayback_RadioIsShoutcast);
