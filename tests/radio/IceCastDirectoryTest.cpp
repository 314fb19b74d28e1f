/*
 * Checks how the text of a station directory becomes a list of stations. Listing builds directory
 * XML from short Entry records, and Parse runs it through ParseDirectoryText with a filter and
 * expects success. The tests then compare the counts of listed, examined and kept entries, the
 * effect of the filters and black lists, and which texts count as a complete document at all.
 */
#include <gtest/gtest.h>

#include "foundation/XML.h"
#include "radio/IceCastDirectory.h"

using namespace qv;

namespace {

// Defaults describe a plain MP3 station, so a test names only what matters to it; an empty url
// gets a numbered address from Listing.
struct Entry {
    QString name;
    QString bitrate = "128";
    QString type = "audio/mpeg";
    QString url = {};
    QString genre = {};
    QString title = {};
};

// Values go in unescaped, so callers write references such as "&amp;" themselves. The upper-case
// SERVER_TYPE checks that tag names match in either case, and the extra element that unknown ones
// are passed over.
QString Listing(const QList<Entry>& entries) {
    QString xml = "<?xml version=\"1.0\"?>\n<directory>\n";
    int n = 0;
    for (const Entry& e : entries) {
        const QString url = e.url.isEmpty() ? QString("http://s/%1").arg(n) : e.url;
        xml += "<entry><server_name>" + e.name + "</server_name><listen_url>" + url + "</listen_url>" +
               "<SERVER_TYPE>" + e.type + "</SERVER_TYPE><bitrate>" + e.bitrate + "</bitrate><genre>" +
               e.genre + "</genre><current_song>" + e.title + "</current_song><extra>x</extra></entry>\n";
        // Counts entries with their own url too, so a generated address always carries the entry's
        // position in the list.
        ++n;
    }
    return xml + "</directory>\n";
}

TDirectoryParse Parse(const QString& xml, const TDirectoryFilter& filter = {}) {
    TDirectoryParse parse;
    EXPECT_TRUE(ParseDirectoryText(xml, filter, parse)) << xml.left(200).toStdString();
    return parse;
}

}  // namespace

// Large values are taken as bits per second and divided by 1000, so "64000" gives 64, yet "1000"
// stays 1000. Text that doesn't start as a number gives 0.
TEST(IceCastDirectory, BitRateTexts) {
    const std::pair<const char*, int> cases[] = {
        {"128", 128},   {"Quality 0.00", 0}, {"128000", 128}, {"64000", 64}, {"96000", 96},
        {"1000", 1000}, {"448", 448},        {"abc", 0},      {"", 0},       {" 192 ", 192},
    };
    for (const auto& [text, br] : cases)
        EXPECT_EQ(DirectoryBitRate(text), br) << text;
}

TEST(IceCastDirectory, EntriesBecomeStationsThroughTheFilters) {
    const QString xml = Listing({
        {"Rock &amp; Roll", "128", "audio/mpeg", "http://s/a?x=1&amp;y=2", "rock pop", "A &lt;b&gt;"},
        {"Ogg", "Quality 0.00", "application/ogg"},
        {"Big", "448"},
        {"Bits", "64000"},
        {"Word", "abc"},
        {"Flac", "320", "audio/x-flac"},
        {"Nameless", "128", "audio/mpeg", "", "", ""},
    });
    const TDirectoryParse all = Parse(xml);
    // All seven entries are counted as listed, but six are kept: "Big" with 448 is dropped even by
    // the default filter, whereas a bit rate of 0 stays.
    EXPECT_EQ(all.listed, 7);
    QStringList names;
    for (const s_StationsList& s : all.stations)
        names << s.name;
    EXPECT_EQ(names, QStringList({"Rock & Roll", "Ogg", "Bits", "Word", "Flac", "Nameless"}));
    const s_StationsList& rock = all.stations[0];
    EXPECT_EQ(rock.id, "http://s/a?x=1&y=2");  // the address as it is meant, not as XML spells it
    EXPECT_EQ(rock.ct, "A <b>");
    EXPECT_EQ(rock.genre, "rock pop");
    EXPECT_EQ(rock.mt, "audio/mpeg");
    // Index 2 is "Bits", as the dropped "Big" leaves no gap; for the same reason ind has to run
    // without holes.
    EXPECT_EQ(all.stations[2].br, 64);
    for (int i = 0; i < all.stations.size(); ++i)
        EXPECT_EQ(all.stations[i].ind, i);

    struct FlagCase {
        const char* flags;
        int count;
    };
    // Of the six stations four are audio/mpeg, which the second flag lets through. The first and
    // the fifth flag each admit one other, so "11110" and "01111" both give 4 + 1 = 5. All zeros
    // means no format filter, hence 6.
    for (const FlagCase& c : {FlagCase{"11110", 5}, FlagCase{"01111", 5}, FlagCase{"00000", 6},
                              FlagCase{"10000", 1}, FlagCase{"01000", 4}}) {
        TDirectoryFilter filter;
        filter.flagMt = c.flags;
        EXPECT_EQ(Parse(xml, filter).stations.size(), c.count) << c.flags;
    }
    TDirectoryFilter range;
    range.minBr = 100;
    range.maxBr = 200;
    // Only the two stations with 128 lie between 100 and 200; 0, 64 and 320 fall outside.
    EXPECT_EQ(Parse(xml, range).stations.size(), 2);
}

TEST(IceCastDirectory, BlackListsIgnoreTheCaseOfLatinLetters) {
    const QString xml =
        Listing({{"Rock &amp; Roll"}, {"Jazz"}, {"CAF&#201;"}, {"Last", "128", "audio/mpeg", "http://bad/"}});
    // Names are compared after decoding, so "ROCK & ROLL" removes "Rock &amp; Roll". "Last" goes
    // because of its address, although its name is on no list.
    TDirectoryFilter filter;
    filter.blackNames = {"ROCK & ROLL", "jazz ", QString::fromUtf16(u"caf\u00e9")};
    filter.blackUrls = {"HTTP://BAD/"};
    QStringList names;
    for (const s_StationsList& s : Parse(xml, filter).stations)
        names << s.name;
    // "jazz " has a trailing blank; the accented letter differs in case beyond A..Z.
    EXPECT_EQ(names, QStringList({"Jazz", "CAF&#201;"}));
}

TEST(IceCastDirectory, AtMostSixtyThousandEntriesAreExamined) {
    QString xml = "<directory>";
    // Makes one entry more than the limit, numbered from 0. All are counted as listed, but
    // examining stops at the limit, so the last station is S59999 and S60000 is left out.
    for (int i = 0; i < kMaxDirectoryEntries + 1; ++i)
        xml += QString("<entry><server_name>S%1</server_name><listen_url>http://s/%1</listen_url></entry>")
                   .arg(i);
    xml += "</directory>";
    const TDirectoryParse parse = Parse(xml);
    EXPECT_EQ(parse.listed, kMaxDirectoryEntries + 1);
    EXPECT_EQ(parse.examined, kMaxDirectoryEntries);
    EXPECT_EQ(parse.stations.size(), kMaxDirectoryEntries);
    EXPECT_EQ(parse.stations.last().name, "S59999");
}

TEST(IceCastDirectory, OnlyACompleteDocumentIsAListing) {
    const QString whole = Listing({{"One"}, {"Two"}});
    const auto nestedTo = [](int depth) {  // the root and elements inside it, `depth` levels in all
        return "<directory>" + QString("<a>").repeated(depth - 1) + QString("</a>").repeated(depth - 1) +
               "</directory>";
    };
    TDirectoryParse parse;
    // The third case is used again by its index after the loop, so new cases belong behind it. The
    // last two sit on either side of the allowed nesting depth.
    const std::pair<QString, bool> cases[] = {
        {whole, true},
        {"<?xml version=\"1.0\"?><!-- <directory> --><directory/>", true},
        {"<directory><entry><server_name>&nbsp;Odd &unknown; entity</server_name>"
         "<listen_url>http://s/x</listen_url><bitrate>1</bitrate></entry><entry/></directory>",
         true},
        {whole.left(whole.size() / 2), false},  // cut short
        {whole.left(whole.lastIndexOf("</directory>")), false},
        {"", false},
        {"just text, no markup", false},
        {"<directory><entry><server_name", false},
        {"<!-- never closed", false},
        {nestedTo(TXMLTree::kMaxDepth), true},
        {nestedTo(TXMLTree::kMaxDepth + 1), false},
    };
    for (const auto& [text, complete] : cases)
        EXPECT_EQ(ParseDirectoryText(text, {}, parse), complete) << text.left(80).toStdString();
    ASSERT_TRUE(ParseDirectoryText(cases[2].first, {}, parse));
    // The empty entry counts as listed but gives no station; the references in the other name stay
    // as written.
    EXPECT_EQ(parse.listed, 2);
    ASSERT_EQ(parse.stations.size(), 1);
    EXPECT_EQ(parse.stations[0].name, "&nbsp;Odd &unknown; entity");
}
