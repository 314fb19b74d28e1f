// Media information of a playlist entry: reading it from the media-information service, the two tag
// template languages (brace tags for the on-screen line and screenshot stamps, percent tags for the
// playlist report) and the overview text of the information window.
#pragma once

#include <QString>
#include <QTime>
#include <functional>

#include "playlist/PlayEntry.h"
#include "renderer/WZRTypes.h"

namespace qv {

// One file's media information, asked one value at a time; an unknown value is an empty text.
class TMediaInfoSource {
public:
    virtual ~TMediaInfoSource() = default;
    virtual bool Open(const QString& fileName) = 0;
    virtual QString Get(TMIStreamKind kind, int index, const QString& parameter) = 0;
    virtual void Close() = 0;
};

using TLogFn = std::function<void(const QString&)>;

struct TRetrieveOptions {
    bool NotInfo = false;  // "Nastr.NotInfo": nothing is read
    // The name of the Blu-ray playlist being played, when the entry is the loaded Blu-ray; empty otherwise.
    std::function<QString()> PlayingBDPlaylistName;
    TLogFn Log;
};

// Fills the entry's media information once (Blu-ray entries on every call, so that the title follows the
// playlist being played). Values that are not numbers read as 0.
void RetrieveInfo(TPlayEntry* Entry, TMediaInfoSource& Source, const TRetrieveOptions& Options);

// A time in ms as an information string shows it: "{H}:{M}:{S}" with milliseconds.
QString InfoTime(qint64 ms);

// The cut of a media time "hh:mm:ss.zzz" to "hh:mm:ss": the last four characters go.
QString MakeTimeStr(const QString& S);

// Everything from the last dot that has no "/" , "\" or ":" after it.
QString RemoveExtension(const QString& Name);

// "vFormat (vCodecID)" followed by " + aFormat (aCodecID)" per audio stream.
QString CodecSummary(const TPlayEntry& Entry);

// What the brace tags read from the player besides the entry.
struct TFormatPlayerState {
    int PlaylistCount = 0;
    int PlayPos = -1;  // index of the playing entry
    bool FileLoaded = false;
    qint64 PositionMs = 0;
    qint64 DurationMs = 0;
    bool PlayerHasVideo = false;
    int RendererAudioCount = 0;    // audio streams the renderer lists
    int RendererAudioIndex = 0;    // the renderer's current audio stream
    int SwitchedAudioStream = -1;  // the stream the user picked, -1 for none
    QTime Now;
};

// Expands the brace tags of Fmt for the playing entry (which the caller has filled). The entry may be
// null, in which case Fmt comes back unchanged. With IgnorePositionDuration "{POSITION}" and "{DURATION}"
// stay for the renderer to fill. "{IFHASVIDEO}...{/IFHASVIDEO}" and the audio span vanish when the media
// has no such stream; an opening marker without its closing one hides the rest of the text.
QString FormatInfo(const QString& Fmt, TPlayEntry* Playing, const TFormatPlayerState& State,
                   bool IgnorePositionDuration);

// Running totals of a playlist report.
struct TReportTotals {
    qint64 TotalDuration = 0;  // ms
    qint64 TotalSize = 0;      // bytes
};

// Expands one block of the playlist report's template for the entry; mode 0 is the whole entry block
// (and adds the entry to the totals), 1 the data header, 2 video, 3 audio (repeated per stream), 4
// subtitles (repeated per stream), 5 the data footer. Values are HTML-escaped. The entry must be filled.
QString ReplaceTAGs(const QString& Src, TPlayEntry* Entry, int Adds, TReportTotals& Totals);

// The overview text of the information window: "label: value" lines, grouped in sections by empty
// lines; every value is one line. MS gives the language text of a key.
QString ProduceOverview(const TPlayEntry& Entry, const std::function<QString(const QString&)>& MS);

// A byte count with the locale's thousands separator.
QString IntToStrDelimited(qint64 Count);

}  // namespace qv
