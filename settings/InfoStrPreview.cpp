/*
 * Builds a made-up media entry and puts its values in place of the tags in an information-line
 * template. Each preview call takes a fresh entry, works out the tag values, then runs the tag
 * table from top to bottom over a copy of the template. The order of the table matters, because
 * text put in by one step is searched again by the steps after it. Nothing is kept between calls,
 * and besides the template only the clock time comes from the caller.
 */
#include "settings/InfoStrPreview.h"

#include <utility>

#include "foundation/SysHlp.h"
#include "mediainfo/PlaylistInform.h"
#include "playlist/PlayEntry.h"

namespace qv {

namespace {

// Both audio streams of the sample come from here. The values are separate literals, none worked
// out from another, so related ones have to be changed by hand together.
RAudioStream SampleAudio() {
    RAudioStream a;
    a.aTitle = QStringLiteral("Audio title");
    a.aDur = 1364949;
    a.aPlayTime = QStringLiteral("1h 34min");
    a.aFormat = QStringLiteral("AAC");
    a.aFormatInfo = QStringLiteral("AAC Info");
    a.aFormatProfile = QStringLiteral("AAC Profile");
    a.aBitRate = QStringLiteral("1000");
    a.aBitRateMode = QStringLiteral("CBR");
    a.aSampleRate = QStringLiteral("48.0 KHz");
    a.aChannels = QStringLiteral("2");
    a.aChannelsPos = QStringLiteral("L R");
    a.aLanguage = QStringLiteral("Russian");
    a.aCodecID = QStringLiteral("A_AAC");
    return a;
}

}  // namespace

TPlayEntry InfoPreviewSample() {
    TPlayEntry e;
    e.PathFileName = QStringLiteral("C:\\bla\\movie.avi");
    e.FileName = QStringLiteral("movie");
    e.FileSize = 356806971;
    e.Duration = 1364949;
    e.FileFormat = QStringLiteral("avi");
    e.HasVideo = e.HasAudio = e.HasSubs = true;
    e.Title = QStringLiteral("Title");
    e.Artist = QStringLiteral("Artist");
    // i refers into e, so whatever is set through it goes out with the returned entry.
    TPlayEntryInfo& i = e.Info();
    i.FilePlaytime = QStringLiteral("1h 34min");
    i.FileOverallBtr = QStringLiteral("1000");
    i.FileOverallBtrMd = QStringLiteral("VBR");
    i.FileOverallBtrMn = QStringLiteral("500");
    i.FileOverallBtrNm = QStringLiteral("670");
    i.FileOverallBtrMx = QStringLiteral("1500");
    // FormatInfoPreview tests these counts, not HasVideo or HasAudio, to decide whether there is
    // video or audio to show. AudioCount has to match the number of streams put into AStreams
    // below.
    i.VideoCount = 1;
    i.AudioCount = 2;
    i.LangsCount = 2;
    i.vFormat = QStringLiteral("AVC");
    i.vFormatInfo = QStringLiteral("AVC Info");
    i.vFormatProfile = QStringLiteral("Main@L4.1");
    i.vCodecID = QStringLiteral("V_MPEG4/ISO/AVC");
    i.vDur = 1364949;
    i.vWidth = 1024;
    i.vHeight = 520;
    i.vAspectRatio = QStringLiteral("16:9");
    i.vFrameRate = QStringLiteral("23.976 fps");
    i.vBitRate = QStringLiteral("1000");
    i.vBitRateMd = QStringLiteral("VBR");
    i.AStreams = {SampleAudio(), SampleAudio()};
    return e;
}

QString FormatInfoPreview(const QString& fmt, const QTime& now) {
    if (fmt.isEmpty())
        return fmt;
    TPlayEntry e = InfoPreviewSample();
    const TPlayEntryInfo& i = e.Info();
    const bool video = i.VideoCount > 0;
    const bool audio = i.AudioCount > 0;
    // first() must not be called on an empty list, so without a stream the audio tags read a
    // default-constructed one.
    const RAudioStream first = audio && !i.AStreams.isEmpty() ? i.AStreams.first() : RAudioStream();
    // Blanks a value when the entry has no video. The two video bit-rate tags wrap orOverall
    // around it, so they fall back to the whole file's figures both without video and when the
    // stream's own value is empty.
    auto ifVideo = [video](const QString& value) { return video ? value : QString(); };
    auto orOverall = [](const QString& value, const QString& overall) {
        return value.isEmpty() ? overall : value;
    };
    // In the order they are filled; a value never holds a tag of a later step.
    const std::pair<const char*, QString> tags[] = {
        {"{IFHASVIDEO}", {}},
        {"{IFHASAUDIO}", {}},
        {"{/IFHASVIDEO}", {}},
        {"{/IFHASAUDIO}", {}},
        {"{ARTIST}", e.Artist},
        {"{TITLE}", e.Title},
        {"{FORMAT}", e.FileFormat},
        {"{FILENAME}", e.FileName},
        {"{CODECS}", CodecSummary(e)},
        {"{DURATION}", InfoTime(e.Duration)},
        {"{REMAINS}", InfoTime(e.Duration - kInfoPreviewPosition)},
        {"{POSITION}", InfoTime(kInfoPreviewPosition)},
        {"{TIME}", now.toString(QStringLiteral("HH:mm:ss"))},
        {"{SIZE}", TSystemHelper::BytesToStr(e.FileSize)},
        {"{COUNT}", QStringLiteral("10")},
        {"{CURRENT}", QStringLiteral("2")},
        {"{VideoFormat}", ifVideo(i.vFormat)},
        {"{VideoCodecID}", ifVideo(i.vCodecID)},
        {"{VideoFormatInfo}", ifVideo(i.vFormatInfo)},
        {"{VideoFormatProfile}", ifVideo(i.vFormatProfile)},
        {"{VideoDuration}", i.vPlayTime},
        {"{VIDEOWIDTH}", ifVideo(QString::number(i.vWidth))},
        {"{VIDEOHEIGHT}", ifVideo(QString::number(i.vHeight))},
        {"{VideoAspectRatio}", video ? i.vAspectRatio : QStringLiteral("N/A")},
        {"{VideoFPS}", ifVideo(i.vFrameRate)},
        {"{VIDEOBITRATE}", orOverall(ifVideo(i.vBitRate), i.FileOverallBtr)},
        {"{VIDEOBITRATEMODE}", orOverall(ifVideo(i.vBitRateMd), i.FileOverallBtrMd)},
        {"{AUDIOFORMAT}", first.aFormat},
        {"{AUDIOFORMATINFO}", first.aFormatInfo},
        {"{AUDIOFORMATPROFILE}", first.aFormatProfile},
        {"{AUDIODURATION}", first.aPlayTime},
        {"{AUDIOBITRATE}", first.aBitRate},
        {"{AUDIOBITRATEMODE}", first.aBitRateMode},
        {"{AUDIOSAMPLERATE}", first.aSampleRate},
        {"{AUDIOCHANNELS}", first.aChannels},
        {"{AUDIOCHANNELSPOS}", first.aChannelsPos},
        {"{AUDIOLANGUAGE}", first.aLanguage},
        {"{AUDIOSTREAM}", audio ? QStringLiteral("1") : QString()},
        {"{AUDIOSTREAMSCOUNT}", audio ? QString::number(i.AudioCount) : QString()},
    };
    QString t = fmt;
    // The braces are part of each tag, so {FORMAT} cannot eat into {VideoFormat}. With the sample,
    // "{artist} - {TITLE}" becomes "Artist - Title"; a marker whose value is empty just vanishes.
    for (const auto& [tag, value] : tags)
        t.replace(QLatin1String(tag), value, Qt::CaseInsensitive);
    return t;
}

}  // namespace qv
