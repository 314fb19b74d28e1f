/*
 * Fixes how station files of several kinds are parsed into records and written back, along with
 * the conversions of formats and bit rates that the parsers rely on. Parsing is tested on lines in
 * memory, and whole files are used where line ends, encoding, or a missing or empty file matter.
 * Tests that write and read back also spell out the expected text, so that a mistake shared by
 * writer and reader cannot cancel itself out. Reading either replaces the list or appends to it,
 * and much of what happens to duplicates and failed reads depends on that choice.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "kit/TestFiles.h"
#include "radio/StationFiles.h"

using namespace qv;

namespace {

// The file object ends with the function, which closes it and puts the bytes on disk before the
// caller reads the path.
QString WriteStation(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// The kind selects the parser, not the ending of the name, so the default name serves the other
// line formats too. The name matters for Qvu, where it supplies the station name if no tag does.
TStationArray Read(const QStringList& lines, TStationFileKind kind, const QString& name = "x.qvpl") {
    TStationArray list;
    ReadStationLines(lines, kind, name, list, true);
    return list;
}

}  // namespace

TEST(RadioFormats, ConversionsFollowTheFormatTable) {
    // MimeToString knows whole MIME types and short names. CheckMimeToString behaves like a search
    // for a short name in any case: "audio/aacp" gives "AAC", and "audio/mpeg" contains none and
    // gives "?". MimeToInt accepts short names only.
    struct Case {
        const char* text;
        const char* mimeToString;
        const char* checkMime;
        int mimeToInt;
    };
    const Case cases[] = {
        {"audio/mpeg", "MP3", "?", 0},
        {"audio/aacp", "AAC+", "AAC", 0},
        {"audio/aac", "AAC", "AAC", 0},
        {"application/ogg", "OGG", "OGG", 0},
        {"MP3", "MP3", "MP3", 1},
        {"AAC+", "AAC+", "AAC+", 3},
        {"aac", "?", "AAC", 0},
        {"Ogg Vorbis", "?", "OGG", 0},
        {"", "?", "?", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MimeToString(c.text), c.mimeToString) << c.text;
        EXPECT_EQ(CheckMimeToString(c.text), c.checkMime) << c.text;
        EXPECT_EQ(MimeToInt(c.text), c.mimeToInt) << c.text;
    }
    // The way back works from short names only: a text that is a MIME type already is not passed
    // through but gives "?".
    EXPECT_EQ(StringToMime("AAC+"), "audio/aacp");
    EXPECT_EQ(StringToMime("OGG"), "application/ogg");
    EXPECT_EQ(StringToMime("audio/mpeg"), "?");
    // Only digits at the very start count, so " 128" gives 0. Leading zeros do not make the number
    // octal, and a value too large for an int is capped.
    for (const auto& [text, br] : std::vector<std::pair<const char*, int>>{
             {"128kbps", 128}, {" 128", 0}, {"", 0}, {"abc", 0}, {"0064", 64}, {"99999999999", 2147483646}})
        EXPECT_EQ(CheckStrToBr(text), br) << text;
}

TEST(StationFiles, QvplLinesReadFieldByField) {
    // The fields run: address, name, genre, format, bit rate, status, section, country, language,
    // two left empty here, note. Six lines give four stations, since the second has no address and
    // "no-url" is not accepted as one.
    const TStationArray list = Read({"http://h/j|Jazz FM|jazz|MP3|128|1|3|FR|fr|||a # b", "|Jazz|jazz",
                                     "http://h/r|Rock \"n Roll|rock|MP3|96", "http://h/q|\"Quoted|Name\"|pop",
                                     "no-url|Name", "http://h/s|Short|||||9"},
                                    TStationFileKind::Qvpl);
    ASSERT_EQ(list.size(), 4);
    const s_StationsList& j = list[0];
    EXPECT_EQ(j.id, "http://h/j");
    EXPECT_EQ(j.name, "Jazz FM");
    EXPECT_EQ(j.genre, "jazz");
    EXPECT_EQ(j.mt, "MP3");
    EXPECT_EQ(j.br, 128);
    EXPECT_EQ(j.status, "1");
    EXPECT_EQ(j.razdel, 3);
    EXPECT_EQ(j.co, "FR");
    EXPECT_EQ(j.lang, "fr");
    EXPECT_EQ(j.note, "a # b");
    // A lone quote stays part of the name and does not swallow the fields after it.
    EXPECT_EQ(list[1].name, "Rock \"n Roll");
    EXPECT_EQ(list[1].genre, "rock");
    EXPECT_EQ(list[1].br, 96);
    // Quotes that pair up keep a separator inside the field.
    EXPECT_EQ(list[2].name, "\"Quoted|Name\"");
    EXPECT_EQ(list[2].genre, "pop");
    // The line may stop early: 9 is the seventh field, and the empty fields before it take their
    // defaults, "?" for the format.
    EXPECT_EQ(list[3].razdel, 9);
    EXPECT_EQ(list[3].mt, "?");
    // ind counts accepted stations, not lines: the last one stood on the sixth line and gets 3.
    for (int i = 0; i < list.size(); ++i)
        EXPECT_EQ(list[i].ind, i);
}

TEST(StationFiles, ImportedFormatsTakeTheirOwnFields) {
    // Same field order as Qvpl, but split at tabs and with the blanks around each field removed.
    // The format is found inside a longer text, so "audio/mpeg MP3" gives "MP3".
    const TStationArray tab =
        Read({" http://a/1 \t Name \t g \taudio/mpeg MP3\t128kbps\t 2\t4\tDE\tde\t\t\tnote "},
             TStationFileKind::Qvtab);
    ASSERT_EQ(tab.size(), 1);
    EXPECT_EQ(tab[0].id, "http://a/1");
    EXPECT_EQ(tab[0].name, "Name");
    EXPECT_EQ(tab[0].mt, "MP3");
    EXPECT_EQ(tab[0].br, 128);
    EXPECT_EQ(tab[0].status, "2");
    EXPECT_EQ(tab[0].razdel, 4);
    EXPECT_EQ(tab[0].note, "note");

    // Addresses start at the sixth field, and each http address becomes a station of its own with
    // the shared name, which gives three here; the ftp one is skipped. In the second line the
    // address stands one field too early, so the line gives nothing.
    const TStationArray rsd = Read({"N\tCur\tg\tco\tla\thttp://a/1\thttp://m/2\tftp://m/3\thttp://m/4",
                                    "too\tfew\tfields\t\thttp://a/9"},
                                   TStationFileKind::Rsd);
    ASSERT_EQ(rsd.size(), 3);
    EXPECT_EQ(rsd[0].name, "N");
    EXPECT_EQ(rsd[0].ct, "Cur");
    EXPECT_EQ(rsd[0].co, "co");
    EXPECT_EQ(rsd[1].id, "http://m/2");
    EXPECT_EQ(rsd[1].name, "N");
    EXPECT_EQ(rsd[2].id, "http://m/4");

    // The address is the second field and the name the sixth; a line that stops after the address
    // gives no station.
    const TStationArray aimp = Read({"x|http://a/1|y|z|w|Name", "x|http://a/2"}, TStationFileKind::Aimp);
    ASSERT_EQ(aimp.size(), 1);
    EXPECT_EQ(aimp[0].id, "http://a/1");
    EXPECT_EQ(aimp[0].name, "Name");
}

TEST(StationFiles, StationFileReadsTagsAndNote) {
    // The first line must be the address. After it come tags and note text; the empty line and the
    // row of dashes add nothing to the note.
    const TStationArray list =
        Read({"http://h/j ", "", "----- ", "Name:Jazz FM", "Genre:x", "genre: jazz", "mt:MP3", "br:128kbps",
              "status:1", "razdel:2", "co:FR", "lang:fr", "a line"},
             TStationFileKind::Qvu, "/some/folder/File Name.qvu");
    ASSERT_EQ(list.size(), 1);
    const s_StationsList& s = list[0];
    EXPECT_EQ(s.id, "http://h/j");
    EXPECT_EQ(s.name, "Jazz FM");  // only "name:" ignores the letter case
    EXPECT_EQ(s.genre, "jazz");
    EXPECT_EQ(s.mt, "MP3");
    EXPECT_EQ(s.br, 128);
    EXPECT_EQ(s.status, "1");
    EXPECT_EQ(s.razdel, 2);
    // A line that matches no tag goes into the note, and " # " stands for the break between two
    // note lines. "Genre:x" ends up here because of its capital.
    EXPECT_EQ(s.note, "Genre:x # a line");

    // The mt tag takes short names only; a MIME type is not converted and gives "?".
    EXPECT_EQ(Read({"http://h/j", "mt:audio/mpeg"}, TStationFileKind::Qvu, "a.qvu")[0].mt, "?");
    // Without a name tag the file's name is used, less its folder and ending.
    EXPECT_EQ(Read({"http://h/j"}, TStationFileKind::Qvu, "/f/My Station.qvu")[0].name, "My Station");
    EXPECT_TRUE(Read({"not a url", "name:x"}, TStationFileKind::Qvu, "a.qvu").isEmpty());
}

TEST(StationFiles, QvuTextReadsBackEveryField) {
    TQvuFields f{"http://h/j", "Jazz FM", "jazz", "MP3", "128", "1", "3", "FR", "fr", "first # second"};
    const QString text = QvuFileText(f, true);
    EXPECT_TRUE(text.startsWith("http://h/j\nfirst\nsecond\n----- \nname:Jazz FM\n")) << text.toStdString();
    // The file name differs from the station's on purpose, so the name read back can come only
    // from the tag.
    const TStationArray back = Read(text.split('\n'), TStationFileKind::Qvu, "/f/other.qvu");
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back[0].name, "Jazz FM");
    EXPECT_EQ(back[0].genre, "jazz");
    EXPECT_EQ(back[0].br, 128);
    EXPECT_EQ(back[0].status, "1");
    EXPECT_EQ(back[0].razdel, 3);
    EXPECT_EQ(back[0].lang, "fr");
    EXPECT_EQ(back[0].note, "first # second");

    // An empty note: the URL line is followed by an empty line; "?" and "0" values add no tag.
    const QString bare = QvuFileText({"http://h/j", "N", "", "?", "0", "0", "0", "", "", ""}, true);
    EXPECT_EQ(bare, "http://h/j\n\n----- \nname:N");
    // With false the dashes and all the tags are left out, and only the address and the note
    // remain.
    EXPECT_EQ(QvuFileText(f, false), "http://h/j\nfirst\nsecond");
    // A value made of blanks counts as empty, so the text comes back without the tag.
    EXPECT_EQ(CheckReplace("n", "genre:", "  "), "n");
}

TEST(StationFiles, WriterKeepsOneStationPerLine) {
    QTemporaryDir dir;
    TStationArray list(3);
    list[0].id = "http://h/1";
    // Written as it is, this name would end the line and start a second record with its own
    // address. The writer drops the bars and turns the line break into one space, in the note as
    // well.
    list[0].name = "A|B\r\nhttp://evil/|Injected";
    list[0].note = "one\ntwo";
    list[0].br = 64;
    list[0].razdel = 2;
    list[2].id = "http://h/3";
    const QString file = dir.filePath("out.qvpl");
    ASSERT_TRUE(WriteStationList(file, list));
    const QByteArray bytes = ReadAll(file);
    // Two lines for three records: the middle one has no address and is not written. The last
    // shows the defaults, "?" for the format and 0 for the numbers.
    EXPECT_EQ(bytes,
              "http://h/1|AB http://evil/Injected||?|64|0|2|||||one two\r\nhttp://h/3|||?|0|0|0|||||\r\n");
    TStationArray back;
    ReadStationFile(file, back, true);
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back[0].name, "AB http://evil/Injected");
    EXPECT_EQ(back[0].razdel, 2);

    // An empty list writes nothing, so an unloaded list never empties the file.
    ASSERT_TRUE(WriteStationList(file, {}));
    EXPECT_EQ(ReadAll(file), bytes);
}

TEST(StationFiles, ReplacingAndAppendingReads) {
    QTemporaryDir dir;
    // Three kinds of line end in one file, each of which must end a record.
    const QString good =
        WriteStation(dir, "good.qvpl", "http://a/1|One\r\nhttp://a/1|Again\nhttp://a/2|Two\r");
    const QString invalid = WriteStation(dir, "bad.qvpl", "nothing here\r\n|also|nothing\r\n");
    const QString empty = WriteStation(dir, "empty.qvpl", "");
    // 17 UTF-16 units make 34 bytes, without the closing zero. The mark in front declares the low
    // byte first, as a little-endian machine stores them.
    const QString utf16 = WriteStation(
        dir, "wide.qvpl",
        QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(u"http://a/3|Caf\u00e9\r\n"), 34));

    TStationArray list;
    EXPECT_EQ(ReadStationFile(good, list, true).accepted, 3);   // a replacing read keeps duplicates
    EXPECT_EQ(ReadStationFile(good, list, false).accepted, 0);  // appending skips what the list holds
    EXPECT_EQ(list.size(), 3);
    EXPECT_EQ(ReadStationFile(invalid, list, true).accepted, 0);
    EXPECT_EQ(list.size(), 3);  // nothing valid read: the list stays
    EXPECT_EQ(ReadStationFile(utf16, list, false).accepted, 1);
    EXPECT_EQ(list.last().name, QString::fromUtf16(u"Caf\u00e9"));
    // Appending goes on numbering from the three stations already held.
    EXPECT_EQ(list.last().ind, 3);
    EXPECT_FALSE(ReadStationFile(dir.filePath("missing.qvpl"), list, true).found);
    EXPECT_EQ(list.size(), 4);
    // An empty file that exists is a valid empty list and clears the stations on a replacing read;
    // a missing file, or one without a valid line, leaves them.
    EXPECT_TRUE(ReadStationFile(empty, list, true).found);
    EXPECT_TRUE(list.isEmpty());

    TStationArray rejected;
    // The function returns true for a station to leave out. "Two" goes, and the two records with
    // the same address stay.
    ReadStationFile(good, rejected, true, [](const s_StationsList& s) { return s.name == "Two"; });
    EXPECT_EQ(rejected.size(), 2);
}

TEST(StationFiles, ManyStationsReadInOnePass) {
    QStringList lines;
    // Appending has to look for duplicates. If each line were compared with all those before it,
    // 100000 lines would need about five billion comparisons.
    for (int i = 0; i < 100000; ++i)
        lines << QString("http://h/%1|Station %1|g|MP3|128|0|%2||||").arg(i).arg(i % 8);
    TStationArray list;
    ASSERT_EQ(ReadStationLines(lines, TStationFileKind::Qvpl, "x.qvpl", list, false), 100000);
    EXPECT_EQ(list[99999].name, "Station 99999");
    EXPECT_EQ(list[99999].razdel, 7);
}

TEST(StationFiles, StationFilePathStaysInItsFolder) {
    // Slashes and the colon become underscores and the line break disappears. The two dots may
    // stay, since without a slash they cannot lead out of the folder.
    EXPECT_EQ(StationFilePath("/f/", "a/../b:c\nd"), "/f/a_.._b_cd.qvu");
    EXPECT_EQ(StationFilePath("/f/", "http://h/x"), "/f/http___h_x.qvu");
}
