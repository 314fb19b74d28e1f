#include "foundation/QVSysStringsHelper.h"

#include <gtest/gtest.h>

namespace {

TEST(StringHelpers, QVStringToBool) {
    for (const char* text : {"0", "00", ""})
        EXPECT_FALSE(QVStringToBool(QString(text))) << text;
    for (const char* text : {"1", "-1", "no", " 0", "false"})
        EXPECT_TRUE(QVStringToBool(QString(text))) << text;
}

TEST(StringHelpers, CheckData) {
    struct Case {
        const char* in;
        bool checkInt;
        const char* out;
    } cases[] = {
        {"17", true, "17"},   {"", true, "0"},       {"1 2", true, "0"}, {"1.5", true, "0"},
        {"x", true, "x"},     {"ab", true, "0"},     {"Ab", true, "Ab"}, {"-5", true, "-5"},
        {"12A", true, "12A"}, {"1e5", true, "0"},    {"(3)", true, "0"}, {"", false, "FAIL"},
        {" ", false, "FAIL"}, {"a b", false, "a b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckData(c.in, c.checkInt), QString(c.out)) << c.in;
}

TEST(StringHelpers, QVParseStr) {
    EXPECT_EQ(QVParseStr("a,b,c", 2, ","), "b");
    EXPECT_EQ(QVParseStr("a,b,c", 4, ","), "");
    EXPECT_EQ(QVParseStr("a,,c", 2, ","), "");
    EXPECT_EQ(QVParseStr("a, b", 2, ","), " b");
    EXPECT_EQ(QVParseStr("a, b", 0, ","), "a");
    EXPECT_EQ(QVParseStr("a::b::c", 3, "::"), "c");
}

TEST(StringHelpers, ParseAndFirstRest) {
    QStringList list;
    Parse("\\C:\\Music\\Album\\", list, u"\\");
    EXPECT_EQ(list, QStringList({"C:", "Music", "Album"}));

    list.clear();
    Parse(",a,,b,", list, u",");
    EXPECT_EQ(list, QStringList({"a", "", "b"}));

    QString first, rest;
    FirstRestStr("a \"b c\" d", first, rest, u" ");
    EXPECT_EQ(first, "a");
    FirstRestStr(rest, first, rest, u" ");
    EXPECT_EQ(first, "\"b c\"");
    EXPECT_EQ(rest, "d");
    FirstRestStr("nosep", first, rest, u",");
    EXPECT_EQ(first, "nosep");
    EXPECT_EQ(rest, "");
}

TEST(StringHelpers, ParseNew) {
    QStringList list;
    ParseNew("name|desc||128", list, '|');
    EXPECT_EQ(list, QStringList({"name", "desc", "", "128"}));
    list.clear();
    ParseNew("a|b|", list, '|');
    EXPECT_EQ(list, QStringList({"a", "b"}));
}

TEST(StringHelpers, GetDirectoryTitle) {
    EXPECT_EQ(GetDirectoryTitle("C:\\Music\\Album\\01.mp3", 1, "def"), "Album");
    EXPECT_EQ(GetDirectoryTitle("C:\\Music\\Album\\01.mp3", 4, "def"), "def");
    EXPECT_EQ(GetDirectoryTitle("/home/u/Music/Album/01.mp3", 0, "def"), "01.mp3");
    EXPECT_EQ(GetDirectoryTitle("/home/u/Music/Album/01.mp3", 2, "def"), "Music");
}

TEST(StringHelpers, SearchSpase) {
    EXPECT_TRUE(SearchSpase("foo bar", "bar and foo"));
    EXPECT_FALSE(SearchSpase("foo  bar", "bar and foo"));
    EXPECT_FALSE(SearchSpase("Foo bar", "foo bar"));
    EXPECT_FALSE(SearchSpase("foo", "foo"));
    EXPECT_FALSE(SearchSpase("foo bar ", "foo bar"));
    EXPECT_TRUE(SearchSpase("a b c d e f g h i", "abcdefghi"));      // nine words
    EXPECT_FALSE(SearchSpase("a b c d e f g h i j", "abcdefghij"));  // nine blanks
}

TEST(StringHelpers, SmallHelpers) {
    EXPECT_EQ(Nolik("5"), "05");
    EXPECT_EQ(Nolik("12"), "12");
    EXPECT_EQ(Nolik("1:02:03"), "01:02:03");
    EXPECT_EQ(Nolik("10:02:03"), "10:02:03");
    EXPECT_EQ(ExtractStringExceptNumbersFromString("Track 01 of 12b"), "Track  of b");
    EXPECT_EQ(TrimEndsStr("--a-b--", u"-"), "a-b");
    EXPECT_EQ(TrimLeftStr(QString::fromUtf8("ĀĀx"), QString::fromUtf8("Ā")), QString::fromUtf8("ĀĀx"));
    EXPECT_EQ(WideTextPos("bar", "FooBar"), 4);
    EXPECT_EQ(WideTextPos(QString::fromUtf8("ё"), QString::fromUtf8("ПЁС")), 2);
    EXPECT_EQ(WideTextPos("x", "abc"), 0);
    EXPECT_TRUE(QVSameText(u"Media", u"mEDIA"));
    EXPECT_FALSE(QVSameText(QString::fromUtf8("Ä"), QString::fromUtf8("ä")));  // ASCII letters only
    EXPECT_TRUE(QVStartsText(u"/SKIN=x", u"/skin"));
}

TEST(StringHelpers, OutsideTextIsCappedAndMadeOneLine) {
    EXPECT_EQ(QVCapOutsideText("Artist - Song"), "Artist - Song");
    EXPECT_EQ(QVCapOutsideText("a\r\nb\tc\x7f"), "a  b c ");
    EXPECT_EQ(QVCapOutsideText("abcdef", 4), QString("abc") + QChar(0x2026));
    // A character outside the first plane is never cut in half.
    const QString clef = QString::fromUtf8("ab\xF0\x9D\x84\x9E");  // U+1D11E
    EXPECT_EQ(QVCapOutsideText(clef + "tail", 4), QString("ab") + QChar(0x2026));
    EXPECT_EQ(QVCapOutsideText(QString(3000, 'x')).size(), kOutsideTextMax);

    // The on-screen display keeps its lines but caps each and their number.
    EXPECT_EQ(QVCapOsdText("Title\r\nArtist\tx\rEnd"), "Title\nArtist x\nEnd");
    const QStringList osd = QVCapOsdText(QString(3000, 'x') + "\n" + QString(40, '\n')).split('\n');
    EXPECT_EQ(osd.size(), 16);
    EXPECT_EQ(osd.first().size(), 2 * kOutsideTextMax);
}

TEST(StringHelpers, DecodeText) {
    EXPECT_EQ(QVDecodeText("\xEF\xBB\xBFK\xC3\xA4se"), QString::fromUtf8("Käse"));
    // Only the mark goes: a second one is text (a playlist entry beginning with it reads back the same).
    EXPECT_EQ(QVDecodeText("\xEF\xBB\xBF\xEF\xBB\xBF/a"), QChar(0xFEFF) + QString("/a"));
    EXPECT_EQ(QVDecodeText(QByteArray("\xFF\xFE\xFF\xFEH\0", 6)), QChar(0xFEFF) + QString("H"));
    EXPECT_EQ(QVDecodeText("K\xC3\xA4se"), QString::fromUtf8("Käse"));
    EXPECT_EQ(QVDecodeText("K\xE4se \x80"), QString::fromUtf8("Käse €"));  // not UTF-8: Windows-1252
    // A file without a mark cut short inside a character: the rest stays UTF-8, the cut character goes;
    // text that only Windows-1252 reads keeps its last character.
    const struct {
        QByteArray bytes;
        const char* text;
    } cut[] = {
        {"K\xC3\xA4se\r\nR\xC3", "Käse\r\nR"},
        {"K\xC3\xA4se\r\n\xE2\x82", "Käse\r\n"},
        {"K\xC3\xA4se\r\n\xF0\x9F\x8E", "Käse\r\n"},
        {"Caf\xE9", "Café"},
        {"Caf\xE9 \xE9", "Café é"},
        {"K\xC3\xA4se \xE4\xC3", "KÃ¤se äÃ"},
    };
    for (const auto& c : cut)
        EXPECT_EQ(QVDecodeText(c.bytes), QString::fromUtf8(c.text)) << c.bytes.toHex().constData();
    EXPECT_EQ(QVDecodeText(QByteArray("\xFF\xFEH\0i\0", 6)), "Hi");
    EXPECT_EQ(QVDecodeText(QByteArray("\xFE\xFF\0H\0i", 6)), "Hi");
    // Unpaired surrogates of UTF-16 read as U+FFFD, as a save writes them; a pair stays.
    const QChar bad = QChar::ReplacementCharacter;
    EXPECT_EQ(QVDecodeText(QByteArray("\xFF\xFE<\0\xFF\xDF"
                                      "a\0",
                                      8)),
              QString("<") + bad + "a");
    EXPECT_EQ(QVDecodeText(QByteArray("\xFE\xFF\xD8\x3D\0a\xD8\x3D", 8)), bad + QString("a") + bad);
    EXPECT_EQ(QVDecodeText(QByteArray("\xFF\xFE\x3D\xD8\x00\xDE", 6)), QString::fromUtf8("\xF0\x9F\x98\x80"));
    EXPECT_EQ(QVSplitLines("a\r\nb\nc\rd\r\n"), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(QVSplitLines("a\n\nb"), QStringList({"a", "", "b"}));
}

}  // namespace
