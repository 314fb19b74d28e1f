/*
 * Checks the decoder that turns HTML character references into plain text, and the built-in table
 * of names it relies on. The first test feeds it valid, broken and unknown references, where
 * whatever is not a valid reference must come back unchanged. The second reads the table resource
 * itself and compares it with what the decoder loaded.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "radio/HTMLDecode.h"

using namespace qv;

TEST(HTMLDecode, ReferencesAreReplacedAndEverythingElseKept) {
    const THTMLDecode decoder;
    ASSERT_FALSE(decoder.ErrorResource());
    // The refused numbers are zero, a surrogate (D800), 1114112, which is one past the last
    // Unicode character 10FFFF, a negative and one with a letter in it.
    const std::pair<QString, QString> cases[] = {
        {"Rock &amp; Roll", "Rock & Roll"},
        {"&eacute;t&eacute;", QString::fromUtf16(u"\u00e9t\u00e9")},
        {"&Eacute;", QString::fromUtf16(u"\u00c9")},
        {"&EACUTE;", "&EACUTE;"},  // names keep their letter case
        {"&#233;&#xe9;&#xE9;&#XE9;", QString::fromUtf16(u"\u00e9\u00e9\u00e9\u00e9")},
        {"&#128512;", QString::fromUtf16(u"\U0001F600")},  // beyond 16 bits: the whole character
        {"&#0;&#xD800;&#1114112;&#-1;&#12a;", "&#0;&#xD800;&#1114112;&#-1;&#12a;"},
        {"&amp &lt;", "&amp <"},  // the first "&" meets another "&" before its ";"
        {"& word;", "& word;"},
        {"a & b", "a & b"},
        {"&;", "&;"},
        {"&" + QString(36, 'a') + ";", "&" + QString(36, 'a') + ";"},
        {"&euro;5 &lt;b&gt;", QString::fromUtf16(u"\u20ac5 <b>")},
        {"x&unknownname;y", "x&unknownname;y"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(decoder.Convert(in), out) << in.toStdString();
    // The decoded text is plain text: a decoded "<" stays a character, nothing is read as markup.
    EXPECT_EQ(decoder.Convert("&lt;script&gt;"), "<script>");
}

TEST(HTMLDecode, BuiltInTableListsTheNamedReferences) {
    QFile file(":/builtin/TagList.txt");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray table = file.readAll();
    // Every entry "&name;:code" followed by one blank; names up to 31 characters; codes 9..65533.
    const QRegularExpression entry(R"(^&([A-Za-z][A-Za-z0-9]{0,30});:(\d+)$)");
    const QList<QByteArray> entries = table.split(' ');
    ASSERT_TRUE(table.endsWith(' '));
    int count = 0;
    // The table ends with a blank, so split leaves an empty last piece, which is skipped here.
    for (const QByteArray& e : entries.mid(0, entries.size() - 1)) {
        const auto m = entry.match(QString::fromLatin1(e));
        ASSERT_TRUE(m.hasMatch()) << e.toStdString();
        const int code = m.captured(2).toInt();
        EXPECT_TRUE(code >= 9 && code <= 65533) << e.toStdString();
        ++count;
    }
    EXPECT_GT(count, 1800);
    const THTMLDecode decoder;
    // Equal counts show that the decoder dropped no entry and merged no names.
    EXPECT_EQ(decoder.TableSize(), count);
    EXPECT_EQ(decoder.TextToCode("amp"), 38);
    EXPECT_EQ(decoder.TextToCode("nbsp"), 160);
    EXPECT_EQ(decoder.TextToCode("euro"), 8364);
    EXPECT_EQ(decoder.TextToCode("none"), -1);
}
