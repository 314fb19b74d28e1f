#include <gtest/gtest.h>

#include <QStringList>

#include "foundation/MediaStoreSplice.h"
#include "foundation/QVSysStringsHelper.h"
#include "foundation/XML.h"

namespace {

using TSpliceLine = TMediaStoreSplice::TRecordLine;

const QByteArray kMark = "\xEF\xBB\xBF";

// The elements under the root as the line reader takes them: "TAG name=value ...", in order.
QStringList ElementsRead(const QByteArray& bytes) {
    TXMLTree tree;
    tree.LoadFromText(QVDecodeText(bytes), false);
    QStringList elements;
    if (!tree.Root)
        return elements;
    for (const auto& node : tree.Root->Nodes) {
        QString element = node->Tag;
        for (const TXMLAttr& attr : node->Attrs)
            element += " " + attr.Name + "=" + attr.Value;
        elements << element;
    }
    return elements;
}

}  // namespace

// A file the line reader could take otherwise than line by line is not spliced: the save then writes every
// record itself.
TEST(MediaStoreSplice, AFileLaidOutOtherwiseIsLeftToAWholeSave) {
    const QByteArray head = "<?xml version=\"1.0\"?>\r\n<MEDIASETTINGS app=\"Qorvane\">\r\n";
    const QByteArray record = "  <MEDIA id=\"AAAA\" dur=\"1\"/>\r\n";
    const QByteArray end = "</MEDIASETTINGS>\r\n";
    const struct {
        const char* Name;
        QByteArray Bytes;
    } cases[] = {
        {"no byte-order mark (another encoding may be guessed)", head + record + end},
        {"UTF-16", "\xFF\xFE" + head + record + end},
        {"two elements on a line", kMark + head + "  <MEDIA id=\"B\"/><MEDIA id=\"C\"/>\r\n" + record + end},
        {"an element with children", kMark + head + "  <GROUP>\r\n" + record + "  </GROUP>\r\n" + end},
        {"a comment", kMark + head + "  <!-- kept -->\r\n" + record + end},
        {"a tag over two lines", kMark + head + "  <MEDIA id=\"B\"\r\n   dur=\"2\"/>\r\n" + record + end},
        {"a carriage return inside a line",
         kMark + head + "  <MEDIA id=\"B\"\r dur=\"2\"/>\r\n" + record + end},
        {"a name that goes on past ASCII", kMark + head + "  <MEDIA\xC3\xA9 id=\"B\"/>\r\n" + record + end},
        {"a root of another name", kMark + "<SETTINGS>\r\n" + record + "</SETTINGS>\r\n"},
        {"a root that closes itself", kMark + "<MEDIASETTINGS app=\"Qorvane\"/>\r\n"},
        {"a root that never closes (a cut file)", kMark + head + record},
        {"an end tag in another letter case", kMark + head + record + "</mediasettings>\r\n"},
        {"an element after the root", kMark + head + record + end + "<MEDIA id=\"B\"/>\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TMediaStoreSplice::Scan(c.Bytes), nullptr);
    }
}

// Line ends, indentation and blank lines of any kind are copied as they stand; the records read back as
// the changes made them.
TEST(MediaStoreSplice, OtherBlanksAreCopiedAndTheRecordsReadBackChanged) {
    const QByteArray file = kMark +
                            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n\n<MEDIASETTINGS app=\"Qorvane\">\n"
                            "\t<MEDIA id=\"aaaa\"   dur=\"1\"/>\n"
                            "\n"
                            "<MEDIA dur=\"3\" id=\"BBBB\"/>   \n"
                            "  <media id=\"CCCC\" dur=\"4\"/>\n"
                            "</MEDIASETTINGS>\n";
    const std::vector<TSpliceLine> changed{{"BBBB", "  <MEDIA dur=\"30\" id=\"BBBB\"/>\r\n"},
                                           {"DDDD", "  <MEDIA id=\"DDDD\" PlayPos=\"7\"/>\r\n"},
                                           {"CCCC", "  <media id=\"CCCC\" dur=\"40\"/>\r\n"}};
    const auto layout = TMediaStoreSplice::Scan(file);
    ASSERT_NE(layout, nullptr);
    const auto spliced = TMediaStoreSplice::Apply(layout, changed, 3);
    EXPECT_EQ(spliced.Replaced, 2);
    EXPECT_EQ(spliced.Appended, 1);
    EXPECT_EQ(spliced.Dropped, 1);
    EXPECT_EQ(ElementsRead(spliced.Joined()),
              QStringList({"MEDIA dur=30 id=BBBB", "media id=CCCC dur=40", "MEDIA id=DDDD PlayPos=7"}));
    EXPECT_TRUE(spliced.Joined().startsWith(kMark + "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n\n"));
    EXPECT_TRUE(spliced.Joined().endsWith("  <MEDIA id=\"DDDD\" PlayPos=\"7\"/>\r\n</MEDIASETTINGS>\n"));

    EXPECT_EQ(TMediaStoreSplice::Apply(layout, {}, 100).Joined(), file);
    EXPECT_EQ(ElementsRead(TMediaStoreSplice::Apply(layout, changed, 0).Joined()), QStringList());
}
