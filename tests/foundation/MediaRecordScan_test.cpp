/*
 * Checks a lookup of one record in the raw text of ms.xml against a full load of the same bytes.
 * Written wraps the sample records in the program's own layout. Find answers Record, Absent or
 * Unsure for a key, and after either of the first two WholeReadOf loads the text through
 * TMediaSettings to supply the values to compare. Unsure ends a case early, since it claims
 * nothing about the record. The last test goes through OfFile, where a missing file or one over
 * the given size must give Unsure too.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "foundation/MediaRecordScan.h"
#include "foundation/MediaSettings.h"

namespace {

using TFound = TMediaRecordScan::TFound;

// The store's file as the program writes it, with these lines for records.
QByteArray Written(const QByteArray& records) {
    // The mark, the CRLF ends and one record to a line are the layout under test, so a changed
    // byte here can turn sure answers into Unsure. The records 0000 and FFFF keep the sample away
    // from both ends of the root.
    return "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<MEDIASETTINGS app=\"Qorvane\" rev=\"1\">\r\n"
           "  <MEDIA id=\"0000\" dur=\"1\"/>\r\n" +
           records + "  <MEDIA id=\"FFFF\" dur=\"2\"/>\r\n</MEDIASETTINGS>\r\n";
}

// What the whole read of the text gives for the id: its record's values, or nothing.
std::optional<std::vector<TXMLAttr>> WholeReadOf(const QByteArray& text, const QString& id) {
    QTemporaryDir dir;
    QFile file(dir.filePath("ms.xml"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    // Closing flushes QFile's buffer; without it Load could find an empty or partial file.
    file.close();
    TMediaSettings store;
    store.PrefsFolder = dir.path();
    store.Load();
    const TXMLNode* media = store.FindInfoByHash(id);
    if (!media)
        return std::nullopt;
    // Returned by value, because the node belongs to the local store and is gone when this
    // function returns.
    return media->Attrs;
}

}  // namespace

// Where the scan is sure, it gives what the whole read gives; where the layout is not the program's, it
// leaves the answer to the whole read.
TEST(MediaRecordScan, ARecordFoundAloneIsTheOneTheWholeReadGives) {
    const struct {
        const char* What;
        QByteArray Text;
        const char* Key;
        TFound Found;
    } cases[] = {
        {"a record", Written("  <MEDIA id=\"AAAA\" PlayPos=\"5\" Zoom=\"130,130\"/>\r\n"), "AAAA",
         TFound::Record},
        {"an id in lower case", Written("  <MEDIA id=\"bbbb\" PlayPos=\"6\"/>\r\n"), "BBBB", TFound::Record},
        {"the first of two records of one id",
         Written("  <MEDIA id=\"CCCC\" PlayPos=\"1\"/>\r\n  <MEDIA id=\"cccc\" PlayPos=\"2\"/>\r\n"), "CCCC",
         TFound::Record},
        {"after records naming the key elsewhere",
         Written("  <MEDIA id=\"DDDDE\" dur=\"3\"/>\r\n  <MEDIA id=\"X\" SoundStreamEx=\"/f/DDDD.mka\"/>\r\n"
                 "  <NOTES id=\"DDDD\"/>\r\n  <MEDIA id=\"DDDD\" dur=\"4\"/>\r\n"),
         "DDDD", TFound::Record},
        {"a value in UTF-8", Written("  <MEDIA id=\"EEEE\" SoundStreamEx=\"/f/\xC3\xA9t\xC3\xA9.mka\"/>\r\n"),
         "EEEE", TFound::Record},
        {"only a longer id, another value, another element",
         Written("  <MEDIA id=\"AAAAB\" dur=\"3\"/>\r\n  <MEDIA id=\"X\" Path=\"/f/AAAA\"/>\r\n"
                 "  <NOTES id=\"AAAA\"/>\r\n"),
         "AAAA", TFound::Absent},
        {"no such id", Written(""), "ABCD", TFound::Absent},
        {"a comment", Written("  <!-- old -->\r\n  <MEDIA id=\"AAAA\" dur=\"3\"/>\r\n"), "AAAA",
         TFound::Unsure},
        {"all on one line",
         "<?xml version=\"1.0\"?>\n<MEDIASETTINGS><MEDIA id=\"AAAA\" PlayPos=\"5\"/></MEDIASETTINGS>\n",
         "AAAA", TFound::Unsure},
        {"deeper than the root", Written("  <GROUP>\r\n    <MEDIA id=\"AAAA\" dur=\"3\"/>\r\n  </GROUP>\r\n"),
         "AAAA", TFound::Unsure},
        {"after an element that ended",
         Written("  <GROUP>\r\n  </GROUP>\r\n  <MEDIA id=\"AAAA\" dur=\"3\"/>\r\n"), "AAAA", TFound::Unsure},
        {"a record over two lines", Written("  <MEDIA id=\"AAAA\"\r\n dur=\"3\"/>\r\n"), "AAAA",
         TFound::Unsure},
        {"cut short after the record", Written("  <MEDIA id=\"AAAA\" dur=\"3\"/>\r\n").left(150), "AAAA",
         TFound::Unsure},
        {"UTF-16", "\xFF\xFE<\0M\0", "AAAA", TFound::Unsure},
        {"not the store's root",
         "<?xml version=\"1.0\"?>\r\n<OTHER>\r\n  <MEDIA id=\"AAAA\"/>\r\n</OTHER>\r\n", "AAAA",
         TFound::Unsure},
        {"a value in bytes of another code page, no mark",
         Written("  <MEDIA id=\"AAAA\" SoundStreamEx=\"/f/\xE9t\xE9.mka\"/>\r\n").mid(3), "AAAA",
         TFound::Unsure},
        {"a key that is no hash", Written("  <MEDIA id=\"A&amp;B\" dur=\"3\"/>\r\n"), "A&B", TFound::Unsure},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        std::unique_ptr<TXMLNode> record;
        ASSERT_EQ(TMediaRecordScan(c.Text).Find(c.Key, record), c.Found);
        if (c.Found == TFound::Unsure)
            continue;
        const auto whole = WholeReadOf(c.Text, c.Key);
        // Absent must mean that the full load finds nothing either. This also guards the use of
        // whole below.
        ASSERT_EQ(record != nullptr, whole.has_value());
        if (!record)
            continue;
        // Equal sizes make the indexing below valid; the loop then compares by position, so the
        // order of attributes counts as well.
        ASSERT_EQ(record->Attrs.size(), whole->size());
        for (size_t i = 0; i < whole->size(); ++i) {
            EXPECT_EQ(record->Attrs[i].Name, (*whole)[i].Name);
            EXPECT_EQ(record->Attrs[i].Value, (*whole)[i].Value);
        }
    }
}

TEST(MediaRecordScan, AFileTooLargeOrMissingLeavesEveryAnswerToTheWholeRead) {
    QTemporaryDir dir;
    const QString name = dir.filePath("ms.xml");
    std::unique_ptr<TXMLNode> record;
    // The file does not exist yet, and that must not be reported as Absent.
    EXPECT_EQ(TMediaRecordScan::OfFile(name, 1000).Find("AAAA", record), TFound::Unsure);
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Written("  <MEDIA id=\"AAAA\" dur=\"3\"/>\r\n"));
    file.close();
    EXPECT_EQ(TMediaRecordScan::OfFile(name, 1000).Find("AAAA", record), TFound::Record);
    // The file is 173 bytes, within 1000 but over 100.
    EXPECT_EQ(TMediaRecordScan::OfFile(name, 100).Find("AAAA", record), TFound::Unsure);
}
