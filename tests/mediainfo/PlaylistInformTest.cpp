// Reading a playlist entry's media information, the brace and percent tag templates and the overview.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <QFile>
#include <QLocale>
#include <QMap>
#include <QTemporaryDir>
#include <QTime>

#include "TestPaths.h"
#include "mediainfo/PlaylistInform.h"
#include "tests/mediainfo/TaggedWav.h"

using namespace qv;

namespace {

// Answers from a table; counts how often the file was opened.
class TFakeSource : public TMediaInfoSource {
public:
    // A key that was never set yields an empty string, so a test describes an absent tag by
    // leaving it out.
    QMap<QString, QString> Values;  // "kind/index/parameter"
    // Shows whether RetrieveInfo read the file at all, which the entry's fields alone can't tell.
    int Opens = 0;
    // The path is ignored, so entries may name files that don't exist.
    bool Open(const QString&) override {
        ++Opens;
        return true;
    }
    QString Get(TMIStreamKind kind, int index, const QString& parameter) override {
        return Values.value(QStringLiteral("%1/%2/%3").arg(int(kind)).arg(index).arg(parameter));
    }
    void Close() override {}
    void Set(TMIStreamKind kind, int index, const QString& parameter, const QString& value) {
        Values[QStringLiteral("%1/%2/%3").arg(int(kind)).arg(index).arg(parameter)] = value;
    }
};

// The module's own media-information functions.
class TModuleSource : public TMediaInfoSource {
public:
    TModuleSource() {
        // RTLD_NOW resolves the module's symbols at load time, so an unresolved one makes dlopen
        // fail here instead of at a later call. After a failure the three function pointers stay
        // null.
        Module = dlopen(QV_PROGRAM_DIR "/WZRenderer.so", RTLD_NOW | RTLD_LOCAL);
        if (!Module)
            return;
        OpenFn = reinterpret_cast<TSystem_ExtMediaInfoOpen>(dlsym(Module, "Lib_System_ExtMediaInfoOpen"));
        GetFn = reinterpret_cast<TSystem_GetExtMediaInfo>(dlsym(Module, "Lib_System_GetExtMediaInfo"));
        CloseFn = reinterpret_cast<TSystem_ExtMediaInfoClose>(dlsym(Module, "Lib_System_ExtMediaInfoClose"));
    }
    // Must be checked before Open, Get or Close, which call through the pointers without testing
    // them.
    bool Loaded() const { return OpenFn && GetFn && CloseFn; }
    bool Open(const QString& file) override {
        // A negative result means the file could not be opened.
        return OpenFn(reinterpret_cast<const char16_t*>(file.utf16())) >= 0;
    }
    QString Get(TMIStreamKind kind, int index, const QString& parameter) override {
        // The constant is halved because a char16_t takes two bytes. The vector starts zeroed, so
        // the text reads as empty if the module writes nothing.
        std::vector<char16_t> buffer(WZR_TEXT_EXTMEDIAINFO / 2);
        GetFn(kind, index, reinterpret_cast<const char16_t*>(parameter.utf16()), buffer.data());
        return QString::fromUtf16(buffer.data());
    }
    void Close() override { CloseFn(); }

private:
    void* Module = nullptr;
    TSystem_ExtMediaInfoOpen OpenFn = nullptr;
    TSystem_GetExtMediaInfo GetFn = nullptr;
    TSystem_ExtMediaInfoClose CloseFn = nullptr;
};

// Sets just the names derived from the path and leaves InfoAlreadyFilled alone, so RetrieveInfo
// still has work to do. "/m/a.mkv" gives the name "a.mkv" and the format ".mkv".
TPlayEntry FileEntry(const QString& path) {
    TPlayEntry e;
    e.PathFileName = path;
    e.FileName = path.section('/', -1);
    e.FileFormat = "." + path.section('.', -1).toLower();
    return e;
}

}  // namespace

TEST(RetrieveInfo, ReadsTagsAndStreamsOfAWavThroughTheRendererModule) {
    TModuleSource source;
    // An ASSERT, since going on without the module would call null pointers.
    ASSERT_TRUE(source.Loaded());
    QTemporaryDir dir;
    const QString path = dir.filePath("tone.wav");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The title holds markup and the comment a line break, so the checks below can tell whether
    // reading keeps text as it is and whether the overview keeps it on one line.
    f.write(TaggedWav(
        {{"INAM", "Dr. No <b>"}, {"IART", "The Band"}, {"IGNR", "Jazz"}, {"ICMT", "line1\r\nline2"}}));
    // Closing flushes the data before the module opens the same path by name.
    f.close();

    TPlayEntry e = FileEntry(path);
    QStringList log;
    RetrieveInfo(&e, source, {false, {}, [&](const QString& s) { log << s; }});
    ASSERT_TRUE(e.InfoAlreadyFilled);
    EXPECT_EQ(e.Title, "Dr. No <b>");
    EXPECT_EQ(e.Artist, "The Band");
    EXPECT_EQ(e.Info().Genre, "Jazz");
    EXPECT_TRUE(e.HasAlbumInfo);
    EXPECT_TRUE(e.HasAudio);
    EXPECT_FALSE(e.HasVideo);
    ASSERT_EQ(e.Info().AStreams.size(), 1);
    EXPECT_EQ(e.Info().AStreams[0].aFormat, "PCM");
    // TaggedWav writes 8000 data bytes at 16000 bytes per second, which is 500 ms.
    EXPECT_EQ(e.Duration, 500);
    EXPECT_EQ(log.first(), "+TPlaylist.RetrieveInfo");
    EXPECT_EQ(log.last(), "-TPlaylist.RetrieveInfo");

    // The overview keeps every tag on its own line, markup and line breaks included as plain text.
    const QString overview = ProduceOverview(e, [](const QString& k) { return k; });
    EXPECT_TRUE(overview.contains("Info.Comments: line1") && !overview.contains("\nline2"))
        << overview.toStdString();
    EXPECT_TRUE(overview.contains("Info.Stream: Info.TypeAudio #1\r\n"));
}

TEST(RetrieveInfo, FillsOnceAndAppliesTheFallbacks) {
    struct Case {
        const char* name;
        QList<QPair<QString, QString>> general;  // parameter, value
        QString vTitle;
        QString title;
    };
    // The cases fix the order in which a title is chosen: the general title comes before the
    // performer, and the file name is used when no tag helps. Only the last extension is cut from
    // it, so "my.film.mkv" becomes "my.film".
    const QList<Case> cases = {
        {"no tags: the file name", {}, {}, "my.film"},
        {"only a performer", {{"Performer", "P"}}, {}, "P"},
        {"a director stands in for the performer", {{"Director", "D"}}, {}, "D"},
        {"only a video title", {{"VideoCount", "1"}}, "VT", "VT"},
        {"the general title wins", {{"Title", "T"}, {"Performer", "P"}}, {}, "T"},
    };
    for (const Case& c : cases) {
        // A new source for each case starts the open count at zero.
        TFakeSource source;
        for (const auto& [p, v] : c.general)
            source.Set(pStream_General, 0, p, v);
        // An empty video title reads the same as one that was never set.
        source.Set(pStream_Video, 0, "Title", c.vTitle);
        TPlayEntry e = FileEntry("/m/my.film.mkv");
        RetrieveInfo(&e, source, {});
        EXPECT_EQ(e.Title, c.title) << c.name;
        // The second call must return without opening the source, because the first one marked the
        // entry as filled.
        RetrieveInfo(&e, source, {});
        EXPECT_EQ(source.Opens, 1) << c.name << ": a filled entry is not read again";
    }
}

TEST(RetrieveInfo, KeepsUserAndStreamTitlesAndRereadsBluRay) {
    TFakeSource source;
    // This tag would show up as the title of the URL and of the blocked entry if RetrieveInfo
    // replaced what they already have.
    source.Set(pStream_General, 0, "Title", "Tag");
    TPlayEntry url = FileEntry("http://x/y.mp3");
    url.IsURL = true;
    url.Title = "Station";
    RetrieveInfo(&url, source, {});
    EXPECT_EQ(url.Title, "Station");
    TPlayEntry fixed = FileEntry("/m/a.mkv");
    // The title is protected, but the rest of the entry is still read: this call counts as one of
    // the opens below.
    fixed.BlockedTitle = true;
    fixed.Title = "Mine";
    RetrieveInfo(&fixed, source, {});
    EXPECT_EQ(fixed.Title, "Mine");

    TPlayEntry bd = FileEntry("/disc/BDMV/index.bdmv");
    RetrieveInfo(&bd, source, {false, [] { return QStringLiteral("00800.mpls"); }, {}});
    // A disc index is read again even when filled, as another playlist on the disc may be playing.
    // The title follows the name the callback returns now.
    RetrieveInfo(&bd, source, {false, [] { return QStringLiteral("00801.mpls"); }, {}});
    // One open for the URL, one for the blocked entry and two for the disc index.
    EXPECT_EQ(source.Opens, 4);
    EXPECT_EQ(bd.Title, "00801.mpls");
    TPlayEntry caps = FileEntry("/disc/BDMV/INDEX.BDMV");
    RetrieveInfo(&caps, source, {});
    RetrieveInfo(&caps, source, {});
    EXPECT_EQ(source.Opens, 5) << "only the lower-case marker counts";

    TPlayEntry off = FileEntry("/m/b.mkv");
    // With the first option set nothing is read: the entry stays unfilled and the count stays at
    // 5.
    RetrieveInfo(&off, source, {true, {}, {}});
    EXPECT_FALSE(off.InfoAlreadyFilled);
    EXPECT_EQ(source.Opens, 5);
}

TEST(RetrieveInfo, StreamRulesAndBrokenNumbers) {
    TFakeSource source;
    source.Set(pStream_General, 0, "VideoCount", "1");
    source.Set(pStream_General, 0, "AudioCount", "12AB");  // not a number: none
    source.Set(pStream_General, 0, "MenuCount", "1");
    // Fractions of a millisecond are rounded, not cut: 1500.6 becomes 1501.
    source.Set(pStream_General, 0, "Duration", "1500.6");
    source.Set(pStream_Video, 0, "ID/String", "1");
    // The play time loses its milliseconds: "01:02:03.456" becomes "01:02:03".
    source.Set(pStream_Video, 0, "Duration/String3", "01:02:03.456");
    source.Set(pStream_Video, 0, "Encoded_Application", "A");
    source.Set(pStream_Video, 0, "Encoded_Library/String", "L");
    source.Set(pStream_General, 0, "Cover", "No");
    // The chapter range includes its begin and excludes its end: 100 to 103 means the parameters
    // named "100", "101" and "102", each holding one chapter's time.
    source.Set(pStream_Menu, 0, "Chapters_Pos_Begin", "100");
    source.Set(pStream_Menu, 0, "Chapters_Pos_End", "103");
    for (int j = 100; j < 103; ++j)
        source.Set(pStream_Menu, 0, QString::number(j), QStringLiteral("00:0%1:00.000").arg(j - 100));
    TPlayEntry e = FileEntry("/m/a.mkv");
    // Set before reading, while the source has no text stream count. An absent count must not wipe
    // what was already known about subtitles.
    e.HasSubs = true;
    e.Info().LangsCount = 7;
    RetrieveInfo(&e, source, {});
    const TPlayEntryInfo& i = e.Info();
    EXPECT_EQ(i.vPlayTime, "01:02:03");
    EXPECT_EQ(i.vEncodedBy, "A (L)");
    EXPECT_EQ(i.AudioCount, 0);
    EXPECT_TRUE(i.AStreams.isEmpty());
    EXPECT_FALSE(e.HasCover);
    EXPECT_EQ(e.Duration, 1501);
    EXPECT_EQ(i.LangsCount, 7) << "an empty text count keeps what was known";
    EXPECT_TRUE(e.HasSubs);
    ASSERT_EQ(i.MStreams.size(), 1);
    EXPECT_EQ(i.MStreams[0].mTimingStr, QStringList({"00:00:00", "00:01:00", "00:02:00"}));
    // MakeTimeStr drops the last four characters, the length of ".456", so a text of exactly four
    // becomes empty and a shorter one is returned unchanged.
    EXPECT_EQ(MakeTimeStr("abcd"), "");
    EXPECT_EQ(MakeTimeStr("abc"), "abc");
}

namespace {

// A filled film: one video stream, two audio streams, one subtitle stream.
TPlayEntry Film() {
    // The numbers are picked for easy checking: 3909000 ms is 1:05:09 and 1536 bytes are 1.50 KB.
    // vBitRate and the like are left unset, which is where the tests expect N/A.
    TPlayEntry e = FileEntry("/m/Dr. No.mkv");
    e.Title = "Dr. No";
    e.Artist = "Art";
    e.Duration = 3909000;
    e.FileSize = 1536;
    e.HasVideo = e.HasAudio = true;
    e.InfoAlreadyFilled = true;
    TPlayEntryInfo& i = e.Info();
    i.VideoCount = 1;
    i.vFormat = "AVC";
    i.vCodecID = "V_MPEG4";
    i.vWidth = 640;
    i.vHeight = 360;
    i.vFrameRate = "25.000";
    i.AudioCount = 2;
    RAudioStream a;
    a.aFormat = "AAC";
    a.aCodecID = "A_AAC";
    a.aLanguage = "English";
    // The second stream starts as a copy of the first, then gets markup as its format and loses
    // its language, so one film covers escaping and a missing value.
    i.AStreams = {a, a};
    i.AStreams[1].aFormat = "<script>";
    i.AStreams[1].aLanguage = "";
    i.LangsCount = 1;
    // The fields are given by position: the first is the number, the second the language and the
    // last the title.
    i.LStreams = {RLanguageStream{"1", "de", "SRT", "", "", "", "Deutsch & co"}};
    return e;
}

// PlayPos and RendererAudioIndex count from zero, so 1 is shown as entry 2 of 3 and audio stream
// 2. The position of 65000 ms leaves 3909000 - 65000 = 3844000 ms, shown as 1:04:04.
TFormatPlayerState Playing(int audioCount = 2) {
    TFormatPlayerState s;
    s.PlaylistCount = 3;
    s.PlayPos = 1;
    s.FileLoaded = true;
    s.PositionMs = 65000;
    s.DurationMs = 3909000;
    s.RendererAudioCount = audioCount;
    s.RendererAudioIndex = 1;
    s.Now = QTime(7, 5, 3);
    return s;
}

}  // namespace

TEST(FormatInfo, ExpandsBraceTags) {
    struct Case {
        QString fmt;
        QString out;
        // When set, {POSITION} and {DURATION} stay in the text as they are, while {REMAINS} is
        // still replaced.
        bool ignorePosition = false;
    };
    // Tags match in upper, lower or mixed case. {FORMAT} gives the extension with its dot, and a
    // value the entry lacks, such as the video bit rate, reads N/A. The audio stream number is 2
    // for renderer index 1, while the expected language is that of the first stream, the one that
    // has a language.
    const QList<Case> cases = {
        {"{title}{FORMAT}|{Artist}", "Dr. No.mkv|Art"},
        {"{CURRENT}/{COUNT} {TIME}", "2/3 07:05:03"},
        {"{POSITION} {DURATION} {REMAINS}", "0:01:05 1:05:09 1:04:04"},
        {"{POSITION} {DURATION} {REMAINS}", "{POSITION} {DURATION} 1:04:04", true},
        {"{CODECS}", "AVC (V_MPEG4) + AAC (A_AAC) + <script> (A_AAC)"},
        {"{IFHASVIDEO}{VIDEOWIDTH}x{VideoHeight}@{VIDEOFPS}{/ifhasvideo}", "640x360@25.000"},
        {"{IFHASAUDIO}{AUDIOSTREAM}/{AUDIOSTREAMSCOUNT} {AUDIOLANGUAGE}{/IFHASAUDIO}", "2/2 English"},
        {"{IFHASVIDEO}{VIDEOBITRATE}{/IFHASVIDEO} a^b", "N/A a^b"},
        {"{SIZE}", "1.50 KB"},
    };
    QLocale::setDefault(QLocale::c());
    for (const Case& c : cases) {
        TPlayEntry e = Film();
        EXPECT_EQ(FormatInfo(c.fmt, &e, Playing(), c.ignorePosition), c.out) << c.fmt.toStdString();
    }
}

TEST(FormatInfo, HidesSpansOfMissingStreams) {
    TPlayEntry e = Film();
    e.Info().VideoCount = 0;
    // AudioCount is still 2 and the renderer still reports two streams, so it is the empty list
    // that makes the audio span disappear.
    e.Info().AStreams.clear();
    struct Case {
        QString fmt;
        QString out;
    };
    // For a missing stream just the first span is cut, and its marker must be in upper case. A
    // span that is never closed is cut to the end of the text. Tags of the missing stream that
    // stand outside a span stay as they are.
    const QList<Case> cases = {
        {"A{IFHASVIDEO}B{VIDEOWIDTH}{/IFHASVIDEO}C", "AC"},
        {"{VIDEOWIDTH}{IFHASVIDEO}x{/IFHASVIDEO}", "{VIDEOWIDTH}"},
        {"{IFHASVIDEO}1{/IFHASVIDEO}{IFHASVIDEO}2{/IFHASVIDEO}", "{IFHASVIDEO}2{/IFHASVIDEO}"},
        {"{ifhasvideo}x{/ifhasvideo}", "{ifhasvideo}x{/ifhasvideo}"},
        {"keep me {IFHASVIDEO} unclosed", "keep me "},
        {"{AUDIOSTREAM}{IFHASAUDIO}a{/IFHASAUDIO}", "{AUDIOSTREAM}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatInfo(c.fmt, &e, Playing(), false), c.out) << c.fmt.toStdString();
}

// Each of three conditions alone returns the template untouched: an empty playlist, a null entry
// and this entry turned into a URL.
TEST(FormatInfo, LeavesTheTemplateWhenNothingDescribable) {
    TPlayEntry e = Film();
    TFormatPlayerState empty = Playing();
    empty.PlaylistCount = 0;
    EXPECT_EQ(FormatInfo("{TITLE}", &e, empty, false), "{TITLE}");
    EXPECT_EQ(FormatInfo("{TITLE}", nullptr, Playing(), false), "{TITLE}");
    e.IsURL = true;
    EXPECT_EQ(FormatInfo("{TITLE}", &e, Playing(), false), "{TITLE}");
    // A picked stream the renderer does not have falls back to the first; a tag's line breaks go.
    TPlayEntry f = Film();
    // The carriage return and the line feed each become a space, hence the two spaces in the
    // expected text.
    f.Artist = "a\r\nb";
    TFormatPlayerState s = Playing(1);
    // The renderer reports a single audio stream here, so 3 is out of range and the first stream's
    // AAC is shown.
    s.SwitchedAudioStream = 3;
    EXPECT_EQ(FormatInfo("{IFHASAUDIO}{AUDIOFORMAT}{/IFHASAUDIO}|{ARTIST}", &f, s, false), "AAC|a  b");
}

// The number passed to ReplaceTAGs selects the group of tags: 1 general, 2 video, 3 audio, 4
// subtitles, and 0 the file tags that also feed the totals. An unknown number returns the text
// unchanged, and a null entry gives an empty text.
TEST(ReplaceTAGs, ExpandsReportBlocksEscaped) {
    QLocale::setDefault(QLocale::c());
    TReportTotals totals;
    TPlayEntry e = Film();
    e.Artist = "<i>A&B</i>";
    EXPECT_EQ(ReplaceTAGs("<td>%Artist%|%title%|%Size%|%VideoDuration%</td>", &e, 1, totals),
              "<td>&lt;i&gt;A&amp;B&lt;/i&gt;|Dr. No|1.50 KB|1:05:09</td>");
    EXPECT_EQ(ReplaceTAGs("%VideoWidth%x%VideoHeight% %VideoBitRate%", &e, 2, totals), "640x360 N/A");
    // The text is expanded once per audio stream and the results are joined with <br>. The film
    // sets no audio IDs, so the stream's position, counted from 1, appears instead.
    EXPECT_EQ(ReplaceTAGs("%AudioID%:%AudioFormat%:%AudioLanguage%", &e, 3, totals),
              "1:AAC:English<br>2:&lt;script&gt;:N/A");
    EXPECT_EQ(ReplaceTAGs("%SubsID% %SubsLang% %SubsTitle%", &e, 4, totals), "1 de Deutsch &amp; co");
    EXPECT_EQ(ReplaceTAGs("x", &e, 7, totals), "x");
    EXPECT_EQ(ReplaceTAGs("x", nullptr, 1, totals), "");
    e.Info().VideoCount = 0;
    // The subtitle list still has its one stream; the count of zero alone is enough for "none".
    e.Info().LangsCount = 0;
    EXPECT_EQ(ReplaceTAGs("%VideoWidth%", &e, 2, totals), "none");
    EXPECT_EQ(ReplaceTAGs("%SubsID%", &e, 4, totals), "none");
    // The calls so far used the other groups, which must leave the totals alone.
    EXPECT_EQ(totals.TotalDuration, 0);
    EXPECT_EQ(ReplaceTAGs("%FileName%", &e, 0, totals), "Dr. No.mkv");
    // Called just for its effect on the totals. Each call with 0 adds the entry again, so the sums
    // below are twice the film's values.
    ReplaceTAGs("%FileName%", &e, 0, totals);
    EXPECT_EQ(totals.TotalDuration, 2 * 3909000);
    EXPECT_EQ(totals.TotalSize, 2 * 1536);
}

TEST(ProduceOverview, SectionsAndSizes) {
    // This locale groups digits with commas, which the expected byte counts such as "1,536" rely
    // on.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QTemporaryDir dir;
    // Opening for writing empties the file, and resize then sets its length without writing data.
    // FileEntry stores no size in the entry, so the sizes expected below have to come from the
    // file itself.
    const auto sized = [&](qint64 bytes) {
        QFile f(dir.filePath("f.bin"));
        f.open(QIODevice::WriteOnly);
        f.resize(bytes);
        f.close();
        TPlayEntry e = FileEntry(f.fileName());
        return ProduceOverview(e, [](const QString& k) { return k; });
    };
    EXPECT_TRUE(sized(1536).contains("Info.FileSize: 1.50 KB (1,536 bytes)\r\n"));
    // One byte below 1024 is still shown in bytes; the unit changes at 1024.
    EXPECT_TRUE(sized(1023).contains("Info.FileSize: 1023 Byte(s) (1,023 bytes)\r\n"));
    EXPECT_TRUE(sized(1 << 20).contains("Info.FileSize: 1.00 MB"));

    TPlayEntry e = Film();
    e.FileSize = -1;
    e.Info().vTitle = "Dr. No";
    // The first stream has no language and gets no section, yet it keeps its number: the second
    // one is still headed #2.
    e.Info().LStreams = {RLanguageStream{"1", "", "", "S_X", "", "", ""},
                         RLanguageStream{"2", "fr", "", "", "", "", ""}};
    const QString o = ProduceOverview(e, [](const QString& k) { return k; });
    EXPECT_TRUE(o.startsWith("Info.Location: /m/Dr. No.mkv\r\nInfo.FileName: Dr. No.mkv\r\n"));
    EXPECT_TRUE(o.contains("Info.FileSize: 0\r\n"));
    EXPECT_TRUE(o.contains("Info.ChaptersNav: Info.Nope\r\n"));
    EXPECT_TRUE(o.contains("Info.Cover: Info.Cover.Unavailable\r\n"));
    EXPECT_TRUE(o.contains("\r\nInfo.Stream: Info.TypeVideo\r\nInfo.Codec: AVC\r\n"));
    // The brackets are printed even when the film has no value to put in them.
    EXPECT_TRUE(o.contains("Info.VideoSize: 640 x 360 ()\r\n"));
    EXPECT_EQ(o.count("Info.Title: Dr. No"), 1) << "the video title equal to the title is not repeated";
    EXPECT_TRUE(o.contains("Info.TypeAudio #2\r\nInfo.Codec: <script>\r\n"));
    EXPECT_FALSE(o.contains("Info.TypeText #1"));
    EXPECT_TRUE(o.contains("Info.TypeText #2\r\nInfo.Subs.Lang: fr\r\n"));

    TPlayEntry radio = FileEntry("http://r/s");
    radio.IsURL = true;
    radio.HasRadioInfo = true;
    radio.icyName = "Jazz FM";
    // Equal to the station name apart from case, so the overview leaves it out as a repeat.
    radio.Info().icyDesc = "JAZZ fm";
    const QString r = ProduceOverview(radio, [](const QString& k) { return k; });
    EXPECT_FALSE(r.contains("Info.FileSize"));
    EXPECT_FALSE(r.contains("Info.ChaptersNav"));
    EXPECT_TRUE(r.contains("Info.icyName: Jazz FM\r\n"));
    EXPECT_FALSE(r.contains("Info.icyDesc"));
    // The default locale belongs to the whole process, so it is put back for the tests that
    // follow. The test uses EXPECT throughout, since a failed ASSERT would return before this
    // line.
    QLocale::setDefault(QLocale::c());
}
