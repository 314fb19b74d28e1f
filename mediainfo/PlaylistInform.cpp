/*
 * Reads a media file's details into a playlist entry and turns them into text in three forms:
 * brace tags for a display line, percent tags for the HTML report, and a plain overview.
 * RetrieveInfo opens the source, reads the stream counts first because the per-stream readers loop
 * by them, settles the title, marks the entry filled and closes the source. FormatInfo,
 * ReplaceTAGs and ProduceOverview then work from the stored fields without asking the source
 * again. The first two may also measure the file size and keep it in the entry.
 */
#include "mediainfo/PlaylistInform.h"

#include <QFileInfo>
#include <QLocale>
#include <QTime>
#include <algorithm>
#include <cmath>

#include "foundation/QVSysStringsHelper.h"
#include "foundation/SysHlp.h"

namespace qv {

namespace {

// The reader of one entry: every answer of the service through one place.
class TReader {
public:
    // Binds a source to one stream, so that callers name only the parameter. The reader keeps a
    // reference: the source must outlive it and be open whenever a value is asked for.
    TReader(TMediaInfoSource& source, TMIStreamKind kind, int index = 0)
        : Source(source), Kind(kind), Index(index) {}
    QString S(const QString& parameter) const { return Source.Get(Kind, Index, parameter); }
    // Tries the parameters in the order given and stops at the first non-empty answer, so the
    // preferred name goes first.
    QString First(std::initializer_list<const char*> parameters) const {
        for (const char* p : parameters) {
            const QString value = S(QLatin1String(p));
            if (!value.isEmpty())
                return value;
        }
        return {};
    }
    // A number; a text that is not one reads as 0 (a fraction is rounded).
    qint64 I(const QString& parameter) const {
        const QString text = S(parameter).trimmed();
        bool ok = false;
        const qint64 value = text.toLongLong(&ok);
        if (ok)
            return value;
        // "48.6" is no integer, so it is read as a real and rounded to 49; "25 fps" fails both
        // ways and gives 0.
        const double real = text.toDouble(&ok);
        // The bounds lie just inside the range of qint64, because llround has no defined result
        // beyond it. A NaN fails both comparisons and gives 0 too.
        return ok && real > -9.2e18 && real < 9.2e18 ? qint64(std::llround(real)) : 0;
    }
    int I32(const QString& parameter) const {
        // Clamped before the cast, so 3000000000 becomes 2147483647 and doesn't wrap to a negative
        // number.
        return int(std::clamp<qint64>(I(parameter), INT32_MIN, INT32_MAX));
    }

private:
    TMediaInfoSource& Source;
    TMIStreamKind Kind;
    int Index;
};

// Counts come from the file: a broken or hostile one must not make the reading endless.
constexpr int kMaxStreams = 1000;
// The limit for each menu, not for the whole file.
constexpr qint64 kMaxChapters = 10000;

// Logging is optional: an empty Log function is skipped here, so callers needn't test it.
void Report(const TRetrieveOptions& options, const QString& text) {
    if (options.Log)
        options.Log(text);
}

void ReadGeneral(const TReader& g, TPlayEntry& e) {
    TPlayEntryInfo& i = e.Info();
    i.FilePlaytime = g.S("Duration/String");
    i.FileOverallBtr = g.S("OverallBitRate/String");
    i.FileOverallBtrMd = g.S("OverallBitRate_Mode/String");
    i.FileOverallBtrMn = g.S("OverallBitrate_Minimum/String");
    i.FileOverallBtrNm = g.S("OverallBitRate_Nominal/String");
    i.FileOverallBtrMx = g.S("OverallBitRate_Maximum/String");
    i.FileFormatURL = g.S("Format/Url");
    i.FileFormatExts = g.S("Format/Extensions");
    i.FileFormatDesc = g.S("Format_Commercial");
    i.FileEncDate = g.S("Encoded_Date");
    i.FileEncApp = g.S("Encoded_Application");
    i.FileEncLib = g.S("Encoded_Library/String");
    i.FileEncAuthor = g.First({"EncodedBy", "RemixedBy"});
    i.FileModel = g.S("Model");
}

// Sets the loop limits for ReadAudio, ReadText and ReadMenus, so it must run before them. Each
// count is held to 0..1000: "-3" gives 0 and "5000" gives 1000.
void ReadCounts(const TReader& g, TPlayEntry& e) {
    TPlayEntryInfo& i = e.Info();
    i.VideoCount = std::clamp(g.I32("VideoCount"), 0, kMaxStreams);
    e.HasVideo = i.VideoCount >= 1;
    i.AudioCount = std::clamp(g.I32("AudioCount"), 0, kMaxStreams);
    e.HasAudio = i.AudioCount >= 1;
    // An empty answer leaves LangsCount and HasSubs as they were; the other counts fall to 0 in
    // that case.
    if (!g.S("TextCount").isEmpty()) {
        i.LangsCount = std::clamp(g.I32("TextCount"), 0, kMaxStreams);
        e.HasSubs = true;
    }
    i.MenuCount = std::clamp(g.I32("MenuCount"), 0, kMaxStreams);
    e.HasMenu = i.MenuCount > 0;
}

void ReadTags(const TReader& g, TPlayEntry& e) {
    TPlayEntryInfo& i = e.Info();
    // The artist must be known before TitleFallbacks runs, which uses it when the file has no
    // title.
    e.Artist = g.First({"Performer", "Director", "Actor"});
    i.Album = g.S("Album");
    i.Album_Performer = g.S("Album/Performer");
    i.Genre = g.S("Genre");
    i.RecordDate = g.First({"Recorded_Date", "Written_Date"});
    i.Desc = g.First({"desc", "ldes"});
    i.ReleaseDate = g.First({"Released_Date", "Original/Released_Date"});
    i.Part_Name = g.S("Part");
    i.Part_Pos = g.S("Part/Position");
    i.Part_Total = g.S("Part/Position_Total");
    i.TrackName = g.S("Track");
    i.TrackName_Pos = g.S("Track/Position");
    i.TrackName_Total = g.S("Track/Position_Total");
    i.Comments = g.S("Comment");
    i.tag_URL =
        g.First({"Title/Url", "Movie/Url", "Track/Url", "Performer/Url", "Publisher/URL", "Copyright/Url"});
    i.CopyRight = g.S("Copyright");
    i.Composer = g.S("Composer");
    // One of these nine fields is enough to give the entry an album section in the overview. Part
    // and track fields don't count, as TagSection prints those.
    e.HasAlbumInfo = !(i.Album.isEmpty() && i.Album_Performer.isEmpty() && i.Genre.isEmpty() &&
                       i.ReleaseDate.isEmpty() && i.RecordDate.isEmpty() && i.Comments.isEmpty() &&
                       i.Composer.isEmpty() && i.Desc.isEmpty() && i.CopyRight.isEmpty());
    const QString cover = g.S("Cover");
    // Both an empty answer and the word "No" mean there is no cover. The cover fields are then
    // left alone, and the overview reads them only when HasCover is set.
    e.HasCover = !cover.isEmpty() && cover != QLatin1String("No");
    if (e.HasCover) {
        i.CoverType = g.S("Cover_Type");
        i.CoverMime = g.S("Cover_Mime");
        i.CoverDesc = g.S("Cover_Description");
        i.CoverData = g.S("Cover_Data");
    }
}

// RetrieveInfo passes a reader for stream 0, so only the first video stream is described, whatever
// VideoCount says.
void ReadVideo(const TReader& v, TPlayEntryInfo& i) {
    i.vID = v.S("ID/String");
    i.vDur = v.I("Duration");
    i.vPlayTime = v.S("Duration/String3");
    // Cuts the milliseconds: "01:02:03.456" becomes "01:02:03". Audio streams keep theirs.
    if (!i.vID.isEmpty())
        i.vPlayTime = MakeTimeStr(i.vPlayTime);
    i.vFormat = v.S("Format");
    i.vFormatInfo = v.First({"Format/Info", "CodecID/Info"});
    i.vFormatProfile = v.S("Format_Profile");
    i.vFormatCabac = v.S("Format_Settings_CABAC");
    i.vFormatReframes = v.S("Format_Settings_RefFrames/String");
    i.vCodecID = v.S("CodecID");
    i.vCodecIDHint = v.S("CodecID/Hint");
    i.vCodecIDVersion = v.S("Format_Version");
    i.vWidth = v.I32("Width");
    i.vHeight = v.I32("Height");
    i.vAspectRatio = v.S("DisplayAspectRatio/String");
    i.vFrameRate = v.First({"FrameRate/String", "FrameRate_Original/String"});
    i.vFrameRateMode = v.S("FrameRate_Mode/String");
    bool ok = false;
    const QString rate = v.S("FrameRate").trimmed();
    // The default locale is tried first, then the C locale with its decimal point, so "23.976" can
    // still be read where the default locale refuses it. If both refuse, the rate is 0.
    float fps = QLocale().toFloat(rate, &ok);
    if (!ok)
        fps = QLocale::c().toFloat(rate, &ok);
    i.vFrameRate_f = ok ? fps : 0.0f;
    i.vBitRate = v.S("BitRate/String");
    i.vBitRateMd = v.S("BitRate_Mode");
    i.vBitRateMx = v.S("BitRate_Maximum/String");
    i.vBitRateMn = v.S("BitRate_Minimum/String");
    i.vStandard = v.S("Standard");
    i.vColorSpace = v.S("ColorSpace");
    i.vScantype = v.S("ScanType/String");
    i.vBits = v.S("Bits-(Pixel*Frame)");
    i.vBitDepth = v.S("BitDepth/String");
    i.vStreamSize = v.S("StreamSize/String");
    i.vTitle = v.S("Title");
    i.vWritingLibrary = v.S("Encoded_Library/String");
    i.vEncodingSettings = v.S("Encoded_Library_Settings");
    i.vCompMode = v.S("Compression_Mode/String");
    i.vEncodedBy = v.S("Encoded_Application");
    i.vChroma = v.S("ChromaSubsampling");
    // Joins the two names read above, so it has to follow both reads: application "App" with
    // library "Lib" gives "App (Lib)", and without an application the library stands alone.
    i.vEncodedBy = i.vEncodedBy.isEmpty() ? i.vWritingLibrary
                                          : QStringLiteral("%1 (%2)").arg(i.vEncodedBy, i.vWritingLibrary);
}

// Also called when there are no audio streams, so that clearing the list removes what an earlier
// reading left. The same holds for ReadText and ReadMenus.
void ReadAudio(TMediaInfoSource& source, TPlayEntry& e) {
    TPlayEntryInfo& i = e.Info();
    i.AStreams.clear();
    for (int k = 0; k < i.AudioCount; ++k) {
        const TReader a(source, pStream_Audio, k);
        RAudioStream s;
        s.aTitle = a.S("Title");
        s.aDur = a.I("Duration");
        s.aIDStr = a.S("ID/String");
        s.aPlayTime = a.S("Duration/String3");
        s.aFormat = a.S("Format");
        s.aFormatProfile = a.S("Format_Profile");
        s.aFormatInfo = a.S("Format/Info");
        s.aMuxingMode = a.S("MuxingMode");
        s.aCodecID = a.S("CodecID");
        s.aBitRate = a.S("BitRate/String");
        s.aBitRateMode = a.S("BitRate_Mode/String");
        s.aChannels = a.S("Channel(s)/String");
        s.aChannelsPos = a.S("ChannelPositions");
        s.aSampleRate = a.S("SamplingRate/String");
        s.aStreamSizeStr = a.S("StreamSize/String");
        s.aEncodedBy = a.S("Encoded_Library/String");
        s.aEncodedSetts = a.S("Encoded_Library_Settings");
        s.aBitDepth = a.S("BitDepth/String");
        s.aCompMode = a.S("Compression_Mode/String");
        s.aLanguage = a.S("Language/String");
        // The numeric size is stored only for files that also have video, and only when the source
        // gives one; otherwise the field keeps its initial value.
        if (e.HasVideo && !a.S("StreamSize").isEmpty())
            s.avStreamSize = a.I("StreamSize");
        i.AStreams.append(s);
    }
}

void ReadText(TMediaInfoSource& source, TPlayEntryInfo& i) {
    i.LStreams.clear();
    for (int k = 0; k < i.LangsCount; ++k) {
        const TReader t(source, pStream_Text, k);
        RLanguageStream s;
        s.sID = t.S("ID/String");
        s.sFormat = t.S("Format");
        s.sLang = t.S("Language/String");
        s.sCodec = t.S("CodecID");
        s.sCodecInfo = t.S("CodecID/Info");
        s.sVideoDelay = t.S("Video_Delay/String");
        s.sTitle = t.S("Title");
        i.LStreams.append(s);
    }
}

void ReadMenus(TMediaInfoSource& source, TPlayEntryInfo& i) {
    i.MStreams.clear();
    for (int k = 0; k < i.MenuCount; ++k) {
        const TReader m(source, pStream_Menu, k);
        RMenuStream s;
        s.mLanguage = m.S("Language");
        s.mServiceName = m.S("ServiceName");
        s.mServiceType = m.S("ServiceType");
        const qint64 begin = m.I("Chapters_Pos_Begin");
        // The end position is exclusive: begin 100 and end 103 read the parameters "100", "101"
        // and "102". An end at or below begin gives a menu without chapters.
        const qint64 end = std::min(m.I("Chapters_Pos_End"), begin + kMaxChapters);
        for (qint64 j = begin; j < end; ++j) {
            // Both lists get one item in each round, so equal indexes in them belong to the same
            // chapter.
            s.mTimingStr.append(MakeTimeStr(m.S(QString::number(j))));
            s.mText.append(m.S(QString::number(j)));
        }
        i.MStreams.append(s);
    }
}

// Keeps a title that is already set, else takes the artist, the video stream's title, the file
// name without its extension, and at last "No Title". It must run after ReadTags and ReadVideo,
// which supply the artist and the stream title. A file called ".mp4" has nothing left before the
// dot and so ends as "No Title".
void TitleFallbacks(TPlayEntry& e) {
    const QString vTitle = e.Info().vTitle;
    if (e.Title.isEmpty() && !e.Artist.isEmpty())
        e.Title = e.Artist;
    else if (e.Title.isEmpty() && !vTitle.isEmpty())
        e.Title = vTitle;
    if (e.Title.isEmpty())
        e.Title = RemoveExtension(QFileInfo(e.FileName).fileName());
    if (e.Title.isEmpty())
        e.Title = QStringLiteral("No Title");
}

}  // namespace

QString InfoTime(qint64 ms) {
    return TSystemHelper::FormatHNS(QStringLiteral("{H}:{M}:{S}"), true, ms);
}

// Drops the last four characters without looking at them, so it suits times ending in ".mmm". Text
// shorter than four characters comes back whole, and text of exactly four becomes empty.
QString MakeTimeStr(const QString& S) {
    return S.size() < 4 ? S : S.left(S.size() - 4);
}

// Searches from the end, so only the last extension goes: "a.tar.gz" gives "a.tar". Meeting a path
// separator or colon before a dot means the last part has no extension, so "dir.x/file" stays
// whole.
QString RemoveExtension(const QString& Name) {
    for (qsizetype i = Name.size() - 1; i >= 0; --i) {
        const QChar c = Name[i];
        if (c == '/' || c == '\\' || c == ':')
            return Name;
        if (c == '.')
            return Name.left(i);
    }
    return Name;
}

// Fills the entry in place, and does nothing for a null entry or when NotInfo is set. Every path
// that opens the source runs on to the Close at the end; a return added in between would have to
// close it as well.
void RetrieveInfo(TPlayEntry* Entry, TMediaInfoSource& Source, const TRetrieveOptions& Options) {
    if (!Entry || Options.NotInfo)
        return;
    TPlayEntry& e = *Entry;
    Report(Options, "+TPlaylist.RetrieveInfo");
    Report(Options, e.PathFileName);
    // Kept because the steps below overwrite the title, even for entries whose title must not
    // change.
    const QString oldTitle = e.Title;
    const bool blueRay =
        e.PathFileName.contains(QLatin1String(".bdmv")) || e.PathFileName.contains(QLatin1String(".mpls"));
    // An entry is normally read once. Paths containing ".bdmv" or ".mpls" are read again each
    // time; that match is case-sensitive.
    if (e.InfoAlreadyFilled && !blueRay) {
        Report(Options, "Info already filled, exit.");
        Report(Options, "-TPlaylist.RetrieveInfo");
        return;
    }
    Source.Open(e.PathFileName);
    const TReader g(Source, pStream_General);
    Report(Options, "Basic");
    ReadGeneral(g, e);
    Report(Options, "Basic Stream Specified");
    ReadCounts(g, e);
    Report(Options, "Tags");
    const QString bdName =
        blueRay && Options.PlayingBDPlaylistName ? Options.PlayingBDPlaylistName() : QString();
    // The name of the disc playlist being played wins over the title in the file. For a URL
    // without such a name, the title isn't touched here.
    if (!bdName.isEmpty())
        e.Title = bdName;
    else if (!e.IsURL)
        e.Title = g.S("Title");
    ReadTags(g, e);
    TPlayEntryInfo& i = e.Info();
    if (i.VideoCount > 0) {
        Report(Options, "Video");
        ReadVideo(TReader(Source, pStream_Video), i);
    }
    if (i.AudioCount > 0)
        Report(Options, "Audio");
    ReadAudio(Source, e);
    if (i.LangsCount > 0)
        Report(Options, "Subtitles");
    ReadText(Source, i);
    if (i.MenuCount > 0)
        Report(Options, "Menu");
    ReadMenus(Source, i);
    // Without an answer the entry keeps the duration it had, which may be known from elsewhere.
    if (!g.S("Duration").isEmpty())
        e.Duration = g.I("Duration");
    if (!e.IsURL)
        TitleFallbacks(e);
    e.InfoAlreadyFilled = true;
    // Puts the old title back for URLs and for entries with a blocked title, undoing whatever was
    // chosen above. It has to stay after TitleFallbacks.
    if (e.IsURL || e.BlockedTitle)
        e.Title = oldTitle;
    Report(Options, "MIClose");
    // Comes after the last read through g, which needs the source open.
    Source.Close();
    Report(Options, "-TPlaylist.RetrieveInfo");
}

// Lists the first video stream and then each audio stream, joined by " + ", as in "AVC (avc1) +
// AAC (mp4a)". An entry without information gives an empty string.
QString CodecSummary(const TPlayEntry& Entry) {
    const TPlayEntryInfo* i = Entry.InfoIfAny();
    if (!i)
        return {};
    QString text;
    if (i->VideoCount > 0)
        text = i->vFormat + " (" + i->vCodecID + ")";
    for (const RAudioStream& a : i->AStreams) {
        if (!text.isEmpty())
            text += " + ";
        text += a.aFormat + " (" + a.aCodecID + ")";
    }
    return text;
}

// ---- Brace tags ----

namespace {

// Tag values come from the media: one line, of a length an on-screen line can carry.
QString TagLine(const QString& value) {
    constexpr int kMaxTagValue = 1024;
    // The cut counts UTF-16 units and comes before the loop, so the loop handles at most 1024 of
    // them however long the value is.
    QString line = value.left(kMaxTagValue);
    for (QChar& c : line)
        if (c == '\r' || c == '\n' || c == '\t')
            c = ' ';
    return line;
}

// Replaces every occurrence of the tag, in whatever case the user typed it.
void Put(QString& text, const QString& tag, const QString& value) {
    text.replace(tag, TagLine(value), Qt::CaseInsensitive);
}

// Without the stream, its span vanishes (only the first one: markers are matched exactly as written);
// with it, every marker goes and the span stays.
bool ConditionalSpan(QString& text, const QString& open, const QString& close, bool has) {
    if (has) {
        text.remove(open, Qt::CaseInsensitive);
        text.remove(close, Qt::CaseInsensitive);
        return true;
    }
    const qsizetype start = text.indexOf(open);
    if (start < 0)
        return false;
    const qsizetype end = text.indexOf(close, start + open.size());
    // In "A{IFHASVIDEO}v{/IFHASVIDEO}B" the span starts at 1 and its closing marker at 14;
    // removing 14 + 13 - 1 = 26 characters leaves "AB". Without a closing marker everything from
    // the opening one to the end goes.
    text.remove(start, end < 0 ? text.size() - start : end + close.size() - start);
    // False tells FormatInfo to leave out the tags of this stream kind, so those outside the span
    // remain in the text as written.
    return false;
}

void PutVideoTags(QString& t, const TPlayEntryInfo& i, const TFormatPlayerState& s) {
    Put(t, "{VideoFormat}", i.vFormat);
    Put(t, "{VideoCodecID}", i.vCodecID);
    Put(t, "{VideoFormatInfo}", i.vFormatInfo);
    Put(t, "{VideoFormatProfile}", i.vFormatProfile);
    Put(t, "{VideoDuration}", i.vPlayTime);
    Put(t, "{VIDEOWIDTH}", QString::number(i.vWidth));
    Put(t, "{VIDEOHEIGHT}", QString::number(i.vHeight));
    Put(t, "{VideoAspectRatio}", i.vAspectRatio);
    Put(t, "{VideoFPS}", i.vFrameRate);
    QString bitRate = i.vBitRate;
    // The file's overall bit rate stands in for a missing video one only while the player shows
    // video; the bit rate mode below falls back without that condition.
    if (bitRate.isEmpty() && s.PlayerHasVideo)
        bitRate = i.FileOverallBtr;
    Put(t, "{VIDEOBITRATE}", bitRate.isEmpty() ? QStringLiteral("N/A") : bitRate);
    QString mode = i.vBitRateMd.isEmpty() ? i.FileOverallBtrMd : i.vBitRateMd;
    Put(t, "{VIDEOBITRATEMODE}", mode.isEmpty() ? QStringLiteral("N/A") : mode);
}

void PutAudioTags(QString& t, const TPlayEntryInfo& i, const TFormatPlayerState& s, int c) {
    const bool available = i.AudioCount > 0 && c < i.AStreams.size();
    // An empty stream stands in when the index is out of range, so the plain tags become empty and
    // those passed through orNA become "N/A".
    const RAudioStream a = available ? i.AStreams[c] : RAudioStream();
    const auto orNA = [&](const QString& v) { return available && !v.isEmpty() ? v : QStringLiteral("N/A"); };
    Put(t, "{AUDIOFORMAT}", a.aFormat);
    Put(t, "{AUDIOFORMATINFO}", a.aFormatInfo);
    Put(t, "{AUDIOFORMATPROFILE}", a.aFormatProfile);
    Put(t, "{AUDIOMUXINGMODE}", a.aMuxingMode);
    Put(t, "{AUDIODURATION}", a.aPlayTime);
    Put(t, "{AUDIOBITRATE}", orNA(a.aBitRate));
    Put(t, "{AUDIOBITRATEMODE}", orNA(a.aBitRateMode));
    Put(t, "{AUDIOSAMPLERATE}", orNA(a.aSampleRate));
    Put(t, "{AUDIOCHANNELS}", orNA(a.aChannels));
    Put(t, "{AUDIOCHANNELSPOS}", available ? a.aChannelsPos : QStringLiteral("N/A"));
    Put(t, "{AUDIOLANGUAGE}", orNA(a.aLanguage));
    // The renderer counts from 0 and the text from 1; "0" means no stream or no loaded file.
    Put(t, "{AUDIOSTREAM}",
        available && s.FileLoaded ? QString::number(s.RendererAudioIndex + 1) : QStringLiteral("0"));
    Put(t, "{AUDIOSTREAMSCOUNT}", available ? QString::number(i.AudioCount) : QStringLiteral("0"));
}

}  // namespace

QString FormatInfo(const QString& Fmt, TPlayEntry* Playing, const TFormatPlayerState& State,
                   bool IgnorePositionDuration) {
    // With an empty playlist, no entry or a URL, the format comes back with its tags still in it.
    if (State.PlaylistCount <= 0 || !Playing || Playing->IsURL)
        return Fmt;
    TPlayEntry& e = *Playing;
    const TPlayEntryInfo& i = e.Info();
    // The stream the user switched to counts only while the renderer has it: with two streams, 1
    // is kept and 2 falls back to 0.
    const int c = State.SwitchedAudioStream >= 0 && State.SwitchedAudioStream < State.RendererAudioCount
                      ? State.SwitchedAudioStream
                      : 0;
    QString t = Fmt;
    Put(t, "{ARTIST}", e.Artist);
    // The title is a tag, not a file name: its dots stay.
    Put(t, "{TITLE}", e.Title.isEmpty() ? RemoveExtension(e.FileName) : e.Title);
    Put(t, "{FORMAT}", e.Title.isEmpty() ? QString() : e.FileFormat);
    Put(t, "{FILENAME}", RemoveExtension(e.FileName));
    Put(t, "{CODECS}", CodecSummary(e));
    // When position and duration are ignored, {DURATION} and {POSITION} stay in the text for the
    // caller, while {REMAINS} is filled either way.
    if (!IgnorePositionDuration)
        Put(t, "{DURATION}", InfoTime(e.Duration));
    Put(t, "{REMAINS}", InfoTime(State.DurationMs - State.PositionMs));
    if (!IgnorePositionDuration)
        Put(t, "{POSITION}", InfoTime(State.PositionMs));
    Put(t, "{TIME}", State.Now.toString(QStringLiteral("HH:mm:ss")));
    // The file is looked at only when the format asks for its size, and the result is kept in the
    // entry so later calls needn't repeat it.
    if (t.contains(QLatin1String("{SIZE}"), Qt::CaseInsensitive)) {
        if (e.FileSize == 0)
            e.FileSize = TSystemHelper::GetFileSize(e.PathFileName);
        Put(t, "{SIZE}", TSystemHelper::BytesToStr(e.FileSize));
    }
    Put(t, "{COUNT}", QString::number(State.PlaylistCount));
    Put(t, "{CURRENT}", QString::number(State.PlayPos + 1));
    // The flags come from the stored information, not from the player state: the video count here,
    // the list of audio streams below.
    if (ConditionalSpan(t, "{IFHASVIDEO}", "{/IFHASVIDEO}", i.VideoCount >= 1))
        PutVideoTags(t, i, State);
    if (ConditionalSpan(t, "{IFHASAUDIO}", "{/IFHASAUDIO}", !i.AStreams.isEmpty()))
        PutAudioTags(t, i, State, c);
    return t;
}

// ---- Percent tags ----

namespace {

// The HTML counterpart of Put: escaping turns "<" into "&lt;", so a title can't add markup to the
// report. Values aren't shortened here.
void PutHtml(QString& text, const QString& tag, const QString& value) {
    text.replace(tag, value.toHtmlEscaped(), Qt::CaseInsensitive);
}

QString OrNA(const QString& value) {
    return value.isEmpty() ? QStringLiteral("N/A") : value;
}

// A size of 0 means not measured yet. Other values, -1 included, are left alone.
void MeasureSize(TPlayEntry& e) {
    if (e.FileSize == 0)
        e.FileSize = TSystemHelper::GetFileSize(e.PathFileName);
}

// Fills one copy of the audio section for one stream. Missing values show as "N/A", so the text
// around the tags still reads properly.
QString AudioBlock(const QString& src, const RAudioStream& a, int id) {
    QString t = src;
    PutHtml(t, "%AudioID%", QString::number(id));
    PutHtml(t, "%AudioFormatInfo%", OrNA(a.aFormatInfo));
    PutHtml(t, "%AudioFormatProfile%", OrNA(a.aFormatProfile));
    PutHtml(t, "%AudioFormat%", OrNA(a.aFormat));
    PutHtml(t, "%AudioMuxingMode%", OrNA(a.aMuxingMode));
    PutHtml(t, "%AudioBitRateMode%", OrNA(a.aBitRateMode));
    PutHtml(t, "%AudioBitRate%", OrNA(a.aBitRate));
    PutHtml(t, "%AudioPlayTime%", OrNA(a.aPlayTime));
    PutHtml(t, "%AudioChannelsPos%", OrNA(a.aChannelsPos));
    PutHtml(t, "%AudioChannels%", OrNA(a.aChannels));
    PutHtml(t, "%AudioSampleRate%", OrNA(a.aSampleRate));
    PutHtml(t, "%AudioStreamSize%", OrNA(a.aStreamSizeStr));
    PutHtml(t, "%AudioLanguage%", OrNA(a.aLanguage));
    PutHtml(t, "%AudioEncodedBy%", OrNA(a.aEncodedBy));
    return t;
}

QString SubsBlock(const QString& src, const RLanguageStream& s, int id) {
    QString t = src;
    PutHtml(t, "%SubsID%", QString::number(id));
    PutHtml(t, "%SubsLang%", OrNA(s.sLang));
    PutHtml(t, "%SubsTitle%", OrNA(s.sTitle));
    return t;
}

// Makes one filled copy of the section for each stream, numbered from 1, with "<br>" between
// copies and none after the last: "#%AudioID%" with two streams gives "#1<br>#2".
template <typename Stream, typename Fill>
QString Repeated(const QString& src, const QList<Stream>& streams, Fill fill) {
    QStringList blocks;
    for (int k = 0; k < streams.size(); ++k)
        blocks << fill(src, streams[k], k + 1);
    return blocks.join(QStringLiteral("<br>"));
}

}  // namespace

// Adds selects which part of an entry's block is being filled: 0 the whole block, 1 the header, 2
// video, 3 audio, 4 subtitles, 5 the footer. Tags of another mode stay in the text for a later
// call. Any other number returns the text unchanged, and a null entry gives an empty string.
QString ReplaceTAGs(const QString& Src, TPlayEntry* Entry, int Adds, TReportTotals& Totals) {
    if (!Entry)
        return {};
    TPlayEntry& e = *Entry;
    const TPlayEntryInfo& i = e.Info();
    QString t = Src;
    switch (Adds) {
        case 0:
            // Only this mode touches the totals, so calling it twice for one entry would count
            // that entry twice.
            Totals.TotalDuration += e.Duration;
            // Must come before the sum, or a file not yet measured would add 0.
            MeasureSize(e);
            Totals.TotalSize += e.FileSize;
            PutHtml(t, "%FileName%", QFileInfo(e.FileName).fileName());
            return t;
        case 1:
            PutHtml(t, "%FullPath%", e.PathFileName);
            PutHtml(t, "%FileFormat%", e.FileFormat);
            PutHtml(t, "%VideoDurationText%", i.FilePlaytime);
            PutHtml(t, "%VideoDuration%", InfoTime(e.Duration));
            PutHtml(t, "%Artist%", OrNA(e.Artist));
            PutHtml(t, "%Title%", OrNA(e.Title));
            // Measured here as well, so this mode gives a size even when mode 0 hasn't run for the
            // entry.
            MeasureSize(e);
            PutHtml(t, "%Size%", TSystemHelper::BytesToStr(e.FileSize));
            return t;
        case 2:
            // The word replaces the whole section, labels included, so a file without video
            // doesn't show a row of "N/A". Audio and subtitles do the same.
            if (i.VideoCount == 0)
                return QStringLiteral("none");
            PutHtml(t, "%VideoWidth%", QString::number(i.vWidth));
            PutHtml(t, "%VideoHeight%", QString::number(i.vHeight));
            PutHtml(t, "%VideoAspectRatio%", OrNA(i.vAspectRatio));
            PutHtml(t, "%VideoFormatInfo%", OrNA(i.vFormatInfo));
            PutHtml(t, "%VideoFormatProfile%", OrNA(i.vFormatProfile));
            PutHtml(t, "%VideoFormat%", OrNA(i.vFormat));
            PutHtml(t, "%VideoBitRateMode%", OrNA(i.vBitRateMd));
            PutHtml(t, "%VideoBitRate%", OrNA(i.vBitRate));
            PutHtml(t, "%VideoFPS%", OrNA(i.vFrameRate));
            return t;
        case 3:
            return i.AudioCount == 0 ? QStringLiteral("none") : Repeated(Src, i.AStreams, AudioBlock);
        case 4:
            return i.LangsCount == 0 ? QStringLiteral("none") : Repeated(Src, i.LStreams, SubsBlock);
        case 5:
            // Prints the stored size without measuring it, relying on an earlier mode 0 or 1 call
            // for the same entry.
            PutHtml(t, "%Size%", TSystemHelper::BytesToStr(e.FileSize));
            return t;
        default:
            return t;
    }
}

// ---- Overview ----

QString IntToStrDelimited(qint64 Count) {
    // Uses the default locale's grouping, so 1234567 becomes "1,234,567" in US English.
    return QLocale().toString(Count);
}

namespace {

// Collects the overview line by line in Text. Labels are looked up through MS, which is held by
// reference and must outlive the object; ProduceOverview keeps it as a local for that reason.
class TOverview {
public:
    explicit TOverview(const std::function<QString(const QString&)>& ms) : MS(ms) {}
    // Every row passes through here, so this is the one place where line breaks in values are
    // removed.
    void Line(const QString& label, const QString& value) { Text += label + ": " + OneValue(value) + "\r\n"; }
    // Prints the row even when the value is empty; IfSet is the one that leaves such rows out.
    void Key(const char* key, const QString& value) { Line(MS(QLatin1String(key)), value); }
    void IfSet(const char* key, const QString& value) {
        if (!value.isEmpty())
            Key(key, value);
    }
    void Empty() { Text += "\r\n"; }
    void Head(const QString& kind) { Key("Info.Stream", kind); }
    QString Text;
    const std::function<QString(const QString&)>& MS;

private:
    // Values are the media's: one line each, so that no value makes rows of its own.
    static QString OneValue(const QString& value) {
        QString line = value;
        for (QChar& c : line)
            if (c == '\r' || c == '\n')
                c = ' ';
        return line;
    }
};

void GeneralSection(TOverview& o, const TPlayEntry& e, const TPlayEntryInfo& i) {
    o.Key("Info.Location", e.PathFileName);
    o.Key("Info.FileName", e.FileName);
    if (!e.IsURL) {
        o.Key("Info.FileFormat",
              i.FileFormatDesc.isEmpty() ? e.FileFormat : e.FileFormat + " (" + i.FileFormatDesc + ")");
        // A stored size of -1 prints "0" without looking at the file. Otherwise the size is read
        // afresh, so the overview shows the current one and not the one kept in the entry.
        if (e.FileSize == -1) {
            o.Key("Info.FileSize", QStringLiteral("0"));
        } else {
            const qint64 size = TSystemHelper::GetFileSize(e.PathFileName);
            o.Key("Info.FileSize",
                  TSystemHelper::BytesToStr(size) + " (" + IntToStrDelimited(size) + " bytes)");
        }
    }
    o.IfSet("Info.Duration", i.FilePlaytime);
    // The answer depends on the menu streams that were read, and the row is left out for URLs.
    if (!e.IsURL)
        o.Key("Info.ChaptersNav", o.MS(i.MStreams.isEmpty() ? "Info.Nope" : "Info.Yep"));
    o.IfSet("Info.FIleOveralLBtr", i.FileOverallBtr);
    o.IfSet("Info.FileOverallBtrMin", i.FileOverallBtrMn);
    o.IfSet("Info.FileOverallBtrNom", i.FileOverallBtrNm);
    o.IfSet("Info.FileOverallBtrMax", i.FileOverallBtrMx);
    o.IfSet("Info.FileOverallBtrMode", i.FileOverallBtrMd);
    o.IfSet("Info.FileEncDate", i.FileEncDate);
    o.IfSet("Info.FileEncApp", i.FileEncApp);
    o.IfSet("Info.FileEncLib", i.FileEncLib);
    o.IfSet("Info.FileEncAuthor", i.FileEncAuthor);
    o.IfSet("Info.FileModel", i.FileModel);
    if (e.HasCover) {
        o.Key("Info.Cover", o.MS("Info.Cover.Available"));
        o.IfSet("Info.Cover.Mime", i.CoverMime);
        o.IfSet("Info.Cover.Type", i.CoverType);
        o.IfSet("Info.Cover.Desc", i.CoverDesc);
        o.IfSet("Info.Cover.Data", i.CoverData);
    } else {
        o.Key("Info.Cover", o.MS("Info.Cover.Unavailable"));
    }
}

void TagSection(TOverview& o, const TPlayEntry& e, const TPlayEntryInfo& i) {
    o.Empty();
    o.IfSet("Info.Artist", e.Artist);
    // For a radio entry the title is labelled as what is playing now.
    if (!e.Title.isEmpty())
        o.Key(e.HasRadioInfo ? "Forms.AddRadio.sgResults.Playing" : "Info.Title", e.Title);
    // Joining the six strings is a short test that at least one is set; otherwise neither the
    // blank line nor the rows appear.
    if (!(i.Part_Name + i.Part_Pos + i.Part_Total + i.TrackName + i.TrackName_Pos + i.TrackName_Total)
             .isEmpty()) {
        o.Empty();
        o.IfSet("Info.PartName", i.Part_Name);
        o.IfSet("Info.PartPos", i.Part_Pos);
        o.IfSet("Info.PartTotal", i.Part_Total);
        o.IfSet("Info.TrackName", i.TrackName);
        o.IfSet("Info.TrackPos", i.TrackName_Pos);
        o.IfSet("Info.TrackTotal", i.TrackName_Total);
    }
}

// Ignores case for a to z only: "Radio" equals "RADIO", but "é" and "É" differ. The two strings
// must also have the same length.
bool SameLatinCaseless(const QString& a, const QString& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype k = 0; k < a.size(); ++k) {
        QChar x = a[k], y = b[k];
        // Lower and upper case letters lie 32 apart: 'a' is 97 and 'A' is 65.
        if (x >= 'a' && x <= 'z')
            x = QChar(x.unicode() - 32);
        if (y >= 'a' && y <= 'z')
            y = QChar(y.unicode() - 32);
        if (x != y)
            return false;
    }
    return true;
}

void RadioSection(TOverview& o, const TPlayEntry& e, const TPlayEntryInfo& i) {
    o.Empty();
    o.Head(o.MS("Info.TypeRadio"));
    o.IfSet("Info.icyName", e.icyName);
    // Stations often send their name as the description too; the row is left out when it would
    // only repeat the name.
    if (!SameLatinCaseless(i.icyDesc, e.icyName))
        o.IfSet("Info.icyDesc", i.icyDesc);
    o.IfSet("Info.icyGenre", i.icyGenre);
    o.IfSet("Info.icyBitrate", i.icyBitrate);
    o.IfSet("Info.icyUrl", i.icyUrl);
    o.IfSet("Info.icyAudioInfo", i.icyAudioInfo);
    // The stream kind is added in capitals, so "audio/mpeg" with kind "mp3" prints "audio/mpeg
    // (MP3)".
    if (!i.icyContentType.isEmpty())
        o.Key("Info.icyContentType", i.icyContentType + " (" + i.icyStreamKind.toUpper() + ")");
    o.IfSet("Info.icyServer", i.icyServer);
}

void AlbumSection(TOverview& o, const TPlayEntryInfo& i) {
    o.Empty();
    o.Head(o.MS("Info.TypeAlbumInfo"));
    o.IfSet("Info.Album", i.Album);
    o.IfSet("Info.AlbumPerf", i.Album_Performer);
    o.IfSet("Info.Desc", i.Desc);
    o.IfSet("Info.Genre", i.Genre);
    o.IfSet("Info.Composer", i.Composer);
    o.IfSet("Info.Comments", i.Comments);
    o.IfSet("Info.Copyright", i.CopyRight);
    o.IfSet("Info.RecDate", i.RecordDate);
    o.IfSet("Info.RelDate", i.ReleaseDate);
}

void VideoSection(TOverview& o, const TPlayEntry& e, const TPlayEntryInfo& i) {
    o.Empty();
    o.Head(o.MS("Info.TypeVideo"));
    o.IfSet("Info.Duration", i.vPlayTime);
    o.IfSet("Info.Codec", i.vFormat);
    o.IfSet("Info.vCodecInfo", i.vFormatInfo);
    o.IfSet("Info.vCodecProfile", i.vFormatProfile);
    o.IfSet("Info.vCodecID", i.vCodecID);
    o.IfSet("Info.vCodecVersion", i.vCodecIDVersion);
    o.IfSet("Info.vCodecSetCABAC", i.vFormatCabac);
    o.IfSet("Info.vCodecSetRefs", i.vFormatReframes);
    // The one row here printed without a check, for example "1920 x 1080 (16:9)".
    o.Key("Info.VideoSize", QStringLiteral("%1 x %2 (%3)").arg(i.vWidth).arg(i.vHeight).arg(i.vAspectRatio));
    o.IfSet("Info.FrameRate", i.vFrameRate);
    o.IfSet("Info.FrameRateMode", i.vFrameRateMode);
    o.IfSet("Info.StreamSize", i.vStreamSize);
    o.IfSet("Info.BitRate", i.vBitRate);
    o.IfSet("Info.BitRateMx", i.vBitRateMx);
    o.IfSet("Info.BitRateMd", i.vBitRateMd);
    o.IfSet("Info.CompressMode", i.vCompMode);
    o.IfSet("Info.Standard", i.vStandard);
    o.IfSet("Info.WritingLibrary", i.vWritingLibrary);
    o.IfSet("Info.vColorSpace", i.vColorSpace);
    o.IfSet("Info.vScantype", i.vScantype);
    o.IfSet("Info.vChroma", i.vChroma);
    o.IfSet("Info.vBitDepth", i.vBitDepth);
    o.IfSet("Info.EncodingSettings", i.vEncodingSettings);
    // TitleFallbacks may have made the stream's title the entry's own, which TagSection has
    // already printed.
    if (i.vTitle != e.Title)
        o.IfSet("Info.Title", i.vTitle);
}

// k is the number shown to the user, starting at 1.
void AudioSection(TOverview& o, const RAudioStream& a, int k) {
    o.Empty();
    o.Head(o.MS("Info.TypeAudio") + " #" + QString::number(k));
    o.IfSet("Info.Subs.Lang", a.aLanguage);
    o.IfSet("Info.Title", a.aTitle);
    o.IfSet("Info.Duration", a.aPlayTime);
    o.IfSet("Info.Codec", a.aFormat);
    o.IfSet("Info.vCodecInfo", a.aFormatInfo);
    o.IfSet("Info.vCodecProfile", a.aFormatProfile);
    o.IfSet("Info.MuxingMode", a.aMuxingMode);
    o.IfSet("Info.vCodecID", a.aCodecID);
    o.IfSet("Info.SampleRate", a.aSampleRate);
    o.IfSet("Info.Channels", a.aChannels);
    o.IfSet("Info.Bitrate", a.aBitRate);
    o.IfSet("Info.BitrateMd", a.aBitRateMode);
    o.IfSet("Info.StreamSize", a.aStreamSizeStr);
    o.IfSet("Info.vBitDepth", a.aBitDepth);
    o.IfSet("Info.CompressMode", a.aCompMode);
    o.IfSet("Info.EncodeBy", a.aEncodedBy);
    o.IfSet("Info.EncodeSettings", a.aEncodedSetts);
}

void TextSection(TOverview& o, const RLanguageStream& s, int k) {
    // A stream with no language, format or title gets no section, but its number is still used up:
    // if the second of three is empty, the headings are #1 and #3.
    if (s.sLang.isEmpty() && s.sFormat.isEmpty() && s.sTitle.isEmpty())
        return;
    o.Empty();
    o.Head(o.MS("Info.TypeText") + " #" + QString::number(k));
    o.IfSet("Info.Subs.Lang", s.sLang);
    o.IfSet("Info.Subs.sFormat", s.sFormat);
    o.IfSet("Info.Subs.sFormatInfo", s.sCodecInfo);
    o.IfSet("Info.Subs.sTitle", s.sTitle);
}

void MenuSection(TOverview& o, const RMenuStream& m, int k) {
    o.Empty();
    o.Head(o.MS("Info.TypeMenu") + " #" + QString::number(k));
    o.IfSet("Info.Subs.Lang", m.mLanguage);
    o.IfSet("Info.Menu.ServiceName", m.mServiceName);
    o.IfSet("Info.Menu.ServiceType", m.mServiceType);
    // Chapters have no label to translate, so they go through Line with a blank in its place and
    // print as " : text". Empty chapter texts are skipped.
    for (const QString& chapter : m.mText)
        if (!chapter.isEmpty())
            o.Line(QStringLiteral(" "), chapter);
}

}  // namespace

QString ProduceOverview(const TPlayEntry& Entry, const std::function<QString(const QString&)>& MS) {
    // An entry that was never read uses this shared empty record, so the sections needn't test for
    // null and the const entry isn't changed.
    static const TPlayEntryInfo kNone;
    const TPlayEntryInfo& i = Entry.InfoIfAny() ? *Entry.InfoIfAny() : kNone;
    TOverview o(MS);
    GeneralSection(o, Entry, i);
    TagSection(o, Entry, i);
    // These three sections follow the entry's flags, while the audio, subtitle and menu sections
    // below follow the length of their lists.
    if (Entry.HasRadioInfo)
        RadioSection(o, Entry, i);
    if (Entry.HasAlbumInfo)
        AlbumSection(o, i);
    if (Entry.HasVideo)
        VideoSection(o, Entry, i);
    for (int k = 0; k < i.AStreams.size(); ++k)
        AudioSection(o, i.AStreams[k], k + 1);
    for (int k = 0; k < i.LStreams.size(); ++k)
        TextSection(o, i.LStreams[k], k + 1);
    for (int k = 0; k < i.MStreams.size(); ++k)
        MenuSection(o, i.MStreams[k], k + 1);
    return o.Text;
}

}  // namespace qv
