/*
 * Checks how TXMLTree reads, looks up, edits and saves documents. The bool given to LoadFromText
 * and LoadFromFile picks the reading mode: false is the line mode, true the strict one. Tests
 * either load a text and look at the nodes under Root, or build nodes by hand and compare what is
 * saved; the round trips join both ways and compare the two trees. The result of a load and the
 * tree are checked apart, because a load that reports failure can still leave the part it read.
 * Each test makes its own trees, so the tests need no order among them.
 */
#include "foundation/XML.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>

#include <QFile>
#include <QTemporaryDir>
#include <limits>

#include "kit/WorkCost.h"

namespace {

// Each line gets its own CR LF, the last one too, so a value that runs over several lines is
// expected back with "\r\n" at each break. The literals are decoded as UTF-8.
QString Lines(std::initializer_list<const char*> lines) {
    QString text;
    for (const char* line : lines)
        text += QString::fromUtf8(line) + "\r\n";
    return text;
}

// The count of two shows that neither comment left a node behind, whether it had a line to itself
// or followed a tag.
TEST(XMLLineMode, CommentLinesAndTrailingCommentsAreDropped) {
    TXMLTree tree;
    ASSERT_TRUE(tree.LoadFromText(
        Lines({"<R>", "  <A x=\"1\"/>", "  <!-- a comment -->", "  <B y=\"2\"/> <!-- tail -->", "</R>"}),
        false));
    ASSERT_EQ(tree.Root->NodeCount(), 2);
    EXPECT_EQ(tree.Root->Nodes[0]->Tag, "A");
    EXPECT_EQ(tree.Root->Nodes[0]->Attr("x"), "1");
    EXPECT_EQ(tree.Root->Nodes[1]->Tag, "B");
    EXPECT_EQ(tree.Root->Nodes[1]->Attr("y"), "2");
    // Parent is a plain pointer back to the node that owns this one, and the reader has to set it
    // for every child it attaches.
    EXPECT_EQ(tree.Root->Nodes[1]->Parent, tree.Root.get());
}

TEST(XMLLineMode, ValueSpanningLinesKeepsLineBreaks) {
    TXMLTree tree;
    ASSERT_TRUE(
        tree.LoadFromText(Lines({"<R>", "<OSD InfoStr=\"one", "two", "three\" b=\"x\"/>", "</R>"}), false));
    // Node() ignores case: "osd" finds the element written as OSD.
    TXMLNode* osd = tree.Root->Node("osd");
    ASSERT_NE(osd, nullptr);
    // Only the breaks between the pieces belong to the value: "three" is followed by the closing
    // quote, so no CR LF comes after it. Reading then goes on in the same tag, which is how b is
    // found.
    EXPECT_EQ(osd->Attr("InfoStr"), "one\r\ntwo\r\nthree");
    EXPECT_EQ(osd->Attr("b"), "x");
}

TEST(XMLLineMode, SeveralElementsOnOneLineAreReadOneByOne) {
    // Text between tags is dropped, as everywhere in the line mode; a ">" inside a value ends no tag; a
    // comment between two tags goes.
    TXMLTree tree;
    ASSERT_TRUE(tree.LoadFromText(Lines({"<?xml version=\"1.0\"?><R>", "<A>text</A><B v=\"a>b\"/>",
                                         "<C x=\"1\"/><!-- note --><D/>  <E><F/></E>", "</R>"}),
                                  false));
    ASSERT_EQ(tree.Root->Tag, "R");
    // The five are A, B, C, D and E. F is not among them, since it sits between the tags of E, and
    // the end tag of E on the same line closes it before the end of R is read.
    ASSERT_EQ(tree.Root->NodeCount(), 5);
    TXMLNode* a = tree.Root->Nodes[0].get();
    EXPECT_EQ(a->Tag, "A");
    EXPECT_TRUE(a->Content.isEmpty());
    EXPECT_EQ(a->NodeCount(), 0);
    EXPECT_EQ(tree.Root->Nodes[1]->Attr("v"), "a>b");
    EXPECT_EQ(tree.Root->Nodes[2]->Attr("x"), "1");
    EXPECT_EQ(tree.Root->Nodes[3]->Tag, "D");
    ASSERT_EQ(tree.Root->Nodes[4]->NodeCount(), 1);
    EXPECT_EQ(tree.Root->Nodes[4]->Nodes[0]->Tag, "F");
    // A whole document on one line.
    ASSERT_TRUE(tree.LoadFromText("<R a=\"1\"><S b=\"2\"/><T/></R>", false));
    // The same tree object is loaded again. The new Root takes the place of the old one with its
    // five children; nothing is merged.
    EXPECT_EQ(tree.Root->Attr("a"), "1");
    ASSERT_EQ(tree.Root->NodeCount(), 2);
    EXPECT_EQ(tree.Root->Nodes[0]->Attr("b"), "2");
}

// Tags on one line are read as fast as the same tags on lines of their own: each read of a tag copied the
// rest of the line, so a one-line document of very deep nesting (refused at the depth limit) or of many
// elements took time that grew with the line's length for every tag. The two layouts are compared in the
// same run, the fastest of three reads each.
TEST(XMLLineMode, ALineOfManyTagsReadsAsFastAsTheSameTagsOnLinesOfTheirOwn) {
    // The field whole is the result expected of the load: false for the nesting, which goes past
    // the depth limit, and true for the flat list, which must be read to its end.
    struct Case {
        const char* what;
        QString open, close;
        int count;
        bool whole;
    } cases[] = {
        {"100,000 levels deep", "<a>", "</a>", 100000, false},
        {"20,000 elements", "<a x=\"1\"/>", "", 20000, true},
    };
    // Gives the shortest of three reads in milliseconds, and through the pointer the result of the
    // last one. The time is taken before the tree goes out of scope, so freeing the nodes is not
    // counted.
    const auto fastest = [](const QString& text, bool* whole) {
        qint64 best = std::numeric_limits<qint64>::max();
        for (int run = 0; run < 3; ++run) {
            TXMLTree tree;
            QElapsedTimer timer;
            timer.start();
            *whole = tree.LoadFromText(text, false);
            best = std::min(best, timer.elapsed());
        }
        return best;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString oneLine = "<R>", lines = "<R>\r\n";
        for (int i = 0; i < c.count; ++i) {
            oneLine += c.open;
            lines += c.open + "\r\n";
        }
        // The second condition skips the loop for elements that close themselves. The deep case
        // gets 100,000 opening tags followed by as many closing ones; the flat case gets no
        // closing tags but that of R.
        for (int i = 0; i < c.count && !c.close.isEmpty(); ++i) {
            oneLine += c.close;
            lines += c.close + "\r\n";
        }
        oneLine += "</R>";
        lines += "</R>\r\n";
        bool oneLineWhole = false, linesWhole = false;
        const qint64 oneLineMs = fastest(oneLine, &oneLineWhole);
        const qint64 linesMs = fastest(lines, &linesWhole);
        EXPECT_EQ(oneLineWhole, c.whole);
        EXPECT_EQ(linesWhole, c.whole);
        // The factor allows for noise between the two reads, and the fixed 50 ms keeps a very
        // short read from failing the test: if the lines take 20 ms, the single line may take up
        // to 110 ms.
        EXPECT_LE(oneLineMs, 3 * linesMs + 50) << "one line " << oneLineMs << " ms, lines " << linesMs;
    }
}

// In the line mode a comment is dropped only when it starts and ends on one line. One that runs
// over several lines does not hide the tags inside it, so X is read as a child of A.
TEST(XMLLineMode, MultiLineCommentEndsTheElementBeingRead) {
    TXMLTree tree;
    ASSERT_TRUE(
        tree.LoadFromText(Lines({"<R>", "<A>", "<!-- start", "<X/>", "end -->", "<B/>", "</R>"}), false));
    ASSERT_EQ(tree.Root->NodeCount(), 2);
    TXMLNode* a = tree.Root->Nodes[0].get();
    ASSERT_EQ(a->NodeCount(), 1);  // the inner comment line is read as a tag
    EXPECT_EQ(a->Nodes[0]->Tag, "X");
    // B is a sibling of A although A has no end tag: A was closed somewhere between X and B. The
    // end tag of R therefore still matches, and the load succeeds.
    EXPECT_EQ(tree.Root->Nodes[1]->Tag, "B");
}

TEST(XMLStrictMode, ContentBeforeTheFirstChildIsKept) {
    TXMLTree tree;
    ASSERT_TRUE(tree.LoadFromText("<?xml version=\"1.0\"?><A>hello<!-- x --> world<B/>tail</A>", true));
    EXPECT_EQ(tree.Root->Tag, "A");
    // The text on both sides of the comment is joined with its blank kept, and collecting stops at
    // the first child, so "tail" is lost.
    EXPECT_EQ(tree.Root->Content, "hello world");
    ASSERT_EQ(tree.Root->NodeCount(), 1);
    EXPECT_EQ(tree.Root->Nodes[0]->Tag, "B");
    EXPECT_EQ(tree.GetXValue("/"), "hello world");
}

TEST(XMLStrictMode, SeveralTagsOnOneLineAndGetXValue) {
    TXMLTree tree;
    ASSERT_TRUE(
        tree.LoadFromText("<dir><station name=\"A &amp; B\"><url>http://x</url></station></dir>", true));
    // The path starts below the root: "station" is a child of dir, and dir itself is not named.
    // The last part may be an element, whose text is returned, or an attribute, as "name" is on
    // the next line.
    EXPECT_EQ(tree.GetXValue("station/url"), "http://x");
    EXPECT_EQ(tree.GetXValue("station/name"), "A & B");
    // A path that leads nowhere gives an empty string, so a caller cannot tell it from an element
    // without text.
    EXPECT_EQ(tree.GetXValue("station/missing/deeper"), "");
}

// Pins down how loosely tags are read in the line mode. Only double quotes delimit a value, so
// x='1' gives no attribute, and a value whose quote is never closed is dropped while its tag is
// kept.
TEST(XMLParse, NamesAndAttributes) {
    struct Case {
        const char* tag;
        const char* name;
        // The attributes in the order they are stored. A name given twice keeps one entry with the
        // later value: x="1" x="2" gives a single x holding 2.
        std::vector<std::pair<QString, QString>> attrs;
    } cases[] = {
        // The name stops at '-'; "tag" becomes an attribute that takes the next quoted value.
        {"<my-tag a.b=\"1\"/>", "my", {{"tag", "1"}}},
        {"<my a.b=\"1\"/>", "my", {{"a", "1"}}},
        {"<A x='1'/>", "A", {}},
        {"<A x=\"1\" x=\"2\"/>", "A", {{"x", "2"}}},
        {"<A  x  =  \"1\"   y=\"\"/>", "A", {{"x", "1"}, {"y", ""}}},
        {"<A x\"1\"/>", "A", {}},  // the quote right after the name is skipped
        {"<A x=\"open/>", "A", {}},
        {"<Ä ö=\"ü\"/>", "Ä", {{"ö", "ü"}}},
    };
    for (const Case& c : cases) {
        TXMLTree tree;
        ASSERT_TRUE(tree.LoadFromText(QString::fromUtf8(c.tag), false)) << c.tag;
        EXPECT_EQ(tree.Root->Tag, QString::fromUtf8(c.name)) << c.tag;
        ASSERT_EQ(tree.Root->Attrs.size(), c.attrs.size()) << c.tag;
        for (size_t i = 0; i < c.attrs.size(); ++i) {
            EXPECT_EQ(tree.Root->Attrs[i].Name, c.attrs[i].first) << c.tag;
            EXPECT_EQ(tree.Root->Attrs[i].Value, c.attrs[i].second) << c.tag;
        }
    }
}

TEST(XMLEntities, DecodedInOnePassAndRoundTrip) {
    // The result of one replacement is not looked at again: "&amp;lt;" turns into "&lt;" and stays
    // so. A second pass would make it "<" and change values that contain such text.
    EXPECT_EQ(TXMLTree::DecodeEntities("&amp;lt;"), "&lt;");
    // The names of the entities are matched without regard to case. An unknown name, a reference
    // to an ordinary character such as &#65; and a lone "&" stay as they are.
    EXPECT_EQ(TXMLTree::DecodeEntities("&LT;&Gt;&quot;&apos;&amp;&#65;&bogus;&"), "<>\"'&&#65;&bogus;&");
    EXPECT_EQ(TXMLTree::EncodeEntities("<"), "&lt;");

    // Bytes of a file name that is no UTF-8 text (U+DC80..U+DCFF) are character references; no other
    // reference is decoded, and a low surrogate in a pair is text.
    const struct {
        // The numbers are the decimal codes of the characters: 0xDCE9 is 56553, and the ends of
        // the range, 0xDC80 and 0xDCFF, are 56448 and 56575. Both directions are checked for every
        // row.
        QString decoded;
        QString encoded;
    } kept[] = {
        {QString(QChar(0xDCE9)), "&#56553;"},
        {QString(QChar(0xDC80)) + QChar(0xDCFF), "&#56448;&#56575;"},
        {QString("a") + QChar(0xD800) + QChar(0xDC80) + "b",
         QString("a") + QChar(0xD800) + QChar(0xDC80) + "b"},
    };
    for (const auto& c : kept) {
        EXPECT_EQ(TXMLTree::EncodeEntities(c.decoded), c.encoded);
        EXPECT_EQ(TXMLTree::DecodeEntities(c.encoded), c.decoded);
    }
    // 56447 and 56576 lie just outside the range on either side. The others fail by their form: a
    // digit too few, no semicolon, hexadecimal, a sign or a blank inside. All must come back
    // unchanged.
    for (const char* other :
         {"&#56447;", "&#56576;", "&#5655;", "&#56553", "&#x0DCE9;", "&#+5655;", "&#56 53;"})
        EXPECT_EQ(TXMLTree::DecodeEntities(other), other);

    // The value holds the character 0xDCE9 and also the plain text "&#56553;" that stands for it
    // when written. They stay apart only because the "&" of the text is itself escaped on saving
    // and decoded once on reading.
    const QString tricky = "a<b>&c\"d'e &lt; &amp;amp; &#56553;" + QString(QChar(0xDCE9));
    TXMLTree tree;
    tree.Root = std::make_unique<TXMLNode>("R");
    tree.Root->SetAttr("v", tricky);
    TXMLTree reread;
    ASSERT_TRUE(reread.LoadFromText(tree.SaveToString(), false));
    EXPECT_EQ(reread.Root->Attr("v"), tricky);
}

// A value is written as runs of its own characters between references: each in its place, at either end,
// side by side, and a value with none as it is.
TEST(XMLEntities, EncodedValuesKeepEveryCharacterInItsPlace) {
    const QString keptByte(QChar(0xDCE9));
    const struct {
        QString decoded;
        QString written;
    } cases[] = {
        {"", ""},
        {"plain value 0123", "plain value 0123"},
        {"&start", "&amp;start"},
        {"end>", "end&gt;"},
        {"<", "&lt;"},
        {"\"'", "&quot;&apos;"},
        {"line\r\nbreak", "line&#13;&#10;break"},
        {"a&b<c>d\"e'f", "a&amp;b&lt;c&gt;d&quot;e&apos;f"},
        {keptByte + "x" + keptByte, "&#56553;x&#56553;"},
        {"\u00e9t\u00e9 \u4e2d", "\u00e9t\u00e9 \u4e2d"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TXMLTree::EncodeEntities(c.decoded), c.written);
        TXMLTree tree;
        tree.Root = std::make_unique<TXMLNode>("R");
        tree.Root->SetAttr("v", c.decoded);
        // The same expected text is checked inside a whole document: the declaration first, a node
        // without children or text closed by "/>", and CR LF after each line. An empty value is
        // still written, as v="".
        EXPECT_EQ(tree.SaveToString(), "<?xml version=\"1.0\"?>\r\n<R v=\"" + c.written + "\"/>\r\n");
    }
}

// Every row must make the load return false. Where no element was opened there is no Root at all;
// otherwise Root holds what was read. The row with "</media>" shows that end tags are compared
// with case, unlike lookups by name.
TEST(XMLBroken, MalformedInputEndsSafelyAndIsReported) {
    struct Case {
        const char* name;
        QString text;
        bool strict;
        const char* rootTag;  // nullptr: no root
    } cases[] = {
        {"no tag", "just text\r\n", false, nullptr},
        {"only a declaration", "<?xml version=\"1.0\"?>\r\n", false, nullptr},
        {"empty", "", true, nullptr},
        {"truncated tag", Lines({"<APP>", "<Media a=\"1\"/>", "<Video x=\"1"}), false, "APP"},
        {"unclosed element", Lines({"<APP>", "<Media a=\"1\"/>"}), false, "APP"},
        {"mismatched end tag", Lines({"<APP>", "<Media>", "</media>", "</APP>"}), false, "APP"},
        {"strict truncated tag", "<A><B x=\"1", true, "A"},
        {"strict unclosed comment", "<A><!-- never", true, "A"},
        {"strict unclosed element", "<A><B/>", true, "A"},
    };
    for (const Case& c : cases) {
        TXMLTree tree;
        EXPECT_FALSE(tree.LoadFromText(c.text, c.strict)) << c.name;
        if (c.rootTag) {
            ASSERT_TRUE(tree.Root) << c.name;
            EXPECT_EQ(tree.Root->Tag, c.rootTag) << c.name;
        } else {
            EXPECT_FALSE(tree.Root) << c.name;
        }
    }
}

TEST(XMLBroken, WhatWasReadBeforeTheFaultIsKept) {
    TXMLTree tree;
    EXPECT_FALSE(tree.LoadFromText(Lines({"<APP>", "<Media a=\"1\"/>", "<Video x=\"1"}), false));
    // Media was complete before the tag that breaks off, so it stays reachable although the load
    // returned false.
    EXPECT_EQ(tree.Root->Node("Media")->Attr("a"), "1");

    // A mismatched end tag becomes a nameless child that takes the rest of the document.
    EXPECT_FALSE(tree.LoadFromText(Lines({"<APP>", "<Media>", "</Media >", "<Next/>", "</APP>"}), false));
    TXMLNode* media = tree.Root->Node("Media");
    ASSERT_EQ(media->NodeCount(), 1);
    EXPECT_EQ(media->Nodes[0]->Tag, "");
    // One of the two is Next. The other comes from the end tag of APP, which cannot close the
    // nameless element and so is added to it as a child as well.
    EXPECT_EQ(media->Nodes[0]->NodeCount(), 2);
}

// Both modes must refuse 20,000 levels by returning false instead of running out of stack.
TEST(XMLBroken, DeepNestingIsRejectedWithoutExhaustingTheStack) {
    for (bool strict : {false, true}) {
        QString text;
        const int depth = 20000;
        for (int i = 0; i < depth; ++i)
            text += "<a>\n";
        for (int i = 0; i < depth; ++i)
            text += "</a>\n";
        TXMLTree tree;
        EXPECT_FALSE(tree.LoadFromText(text, strict));

        QString fine;
        // Exactly kMaxDepth levels, the outermost included, are still accepted. Putting one more
        // element around them below makes kMaxDepth + 1, which is refused, so the limit is tested
        // on both sides.
        for (int i = 0; i < TXMLTree::kMaxDepth; ++i)
            fine += "<a>\n";
        for (int i = 0; i < TXMLTree::kMaxDepth; ++i)
            fine += "</a>\n";
        // The tree that has just refused a document is used again: a failed load must not spoil
        // the next one.
        EXPECT_TRUE(tree.LoadFromText(fine, strict));
        EXPECT_FALSE(tree.LoadFromText("<r>\n" + fine + "</r>\n", strict));
    }
}

TEST(XMLLookup, FindNodeSkipsMissingMiddleSegments) {
    TXMLTree tree;
    ASSERT_TRUE(tree.LoadFromText(Lines({"<APP>", "<Video>", "<Renderer a=\"1\"/>", "</Video>", "<Sub>",
                                         "<Dir p=\"1\"/>", "<dir p=\"2\"/>", "<Other/>", "</Sub>", "</APP>"}),
                                  false));
    // A path that names only the root finds nothing, though the root exists.
    EXPECT_EQ(tree.FindNode("/APP"), nullptr);
    // Missing is not a child of APP, so it is passed over and Video is looked for in APP itself.
    // Only a last segment that is not found gives null, as two lines further down.
    EXPECT_EQ(tree.FindNode("/APP/Missing/Video"), tree.Root->Nodes[0].get());
    // Repeated slashes count as one, and elements and attributes are found whatever their case.
    EXPECT_EQ(tree.FindNode("//app//video/RENDERER")->Attr("A"), "1");
    EXPECT_EQ(tree.FindNode("/APP/Video/Missing"), nullptr);

    TXMLNodeList list;
    // The path names the parent and the second argument the children wanted. Both Dir and dir
    // match, in document order, and Other is left out.
    tree.FindNodes("/APP/Sub", "DIR", list);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[1]->Attr("p"), "2");
    tree.FindNodes("/APP/Sub", "Dir", list);  // appends, does not clear
    EXPECT_EQ(list.size(), 4);
    TXMLNodeList none;
    tree.FindNodes("/APP/Nothing", "Dir", none);
    EXPECT_TRUE(none.isEmpty());

    TXMLNode* sub = tree.Root->Node("sub");
    // The names of the element and of the attribute ignore case. With no child holding the value,
    // as on the next line, the result is null.
    EXPECT_EQ(sub->NodeByAttrValue("dir", "P", "2"), sub->Nodes[1].get());
    EXPECT_EQ(sub->NodeByAttrValue("dir", "p", "3"), nullptr);
}

TEST(XMLNode, EditingOperations) {
    TXMLNode root("R");
    TXMLNode* a = root.AddNode("A");
    // 9,000,000,000 is more than a 32-bit int can hold (2,147,483,647), so the 64-bit getter
    // returns it while the 32-bit one falls back to 0, as it does for text that is no number.
    a->SetAttrInt64("big", 9000000000LL);
    a->SetAttr("n", "abc");
    a->SetAttrBool("b", true);
    // AddAttr appends without looking for an attribute of the same name, so there are two called
    // n. Lookups return the earlier one, and the count of four below is big, n, b and n.
    a->AddAttr("n", "second");
    EXPECT_EQ(a->GetAttrByNameInt64("BIG"), 9000000000LL);
    EXPECT_EQ(a->GetAttrByNameInt("big"), 0);  // out of 32-bit range
    EXPECT_EQ(a->GetAttrByNameInt("n"), 0);
    // Starts as true so that the check below proves that the call itself cleared it.
    bool ok = true;
    a->ReadAttributeInteger("n", &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(a->GetAttrByNameBool("b"));
    // A missing attribute reads as true through this getter, so absence does not mean "off" here.
    EXPECT_TRUE(a->ReadAttributeBool("missing"));
    EXPECT_EQ(a->Attr("n"), "abc");  // the first of two
    EXPECT_EQ(a->Attrs.size(), 4u);

    TXMLNode stranger("S");
    // A node that is not a child of root is refused with null, and the children stay as they were.
    EXPECT_EQ(root.RemoveNode(&stranger), nullptr);
    EXPECT_EQ(root.NodeCount(), 1);

    TXMLNode copy;
    copy.CopyFrom(&root);
    EXPECT_EQ(copy.Tag, "R");
    ASSERT_EQ(copy.NodeCount(), 1);
    EXPECT_NE(copy.Nodes[0].get(), a);
    // The copy is deep: its child is a new object, and that child's Parent must be the copy. If it
    // still pointed at root, it would dangle once root was gone.
    EXPECT_EQ(copy.Nodes[0]->Parent, &copy);
    EXPECT_EQ(copy.Nodes[0]->GetAttrByNameInt64("big"), 9000000000LL);

    // Ownership passes to the caller: the node leaves the list and loses its Parent but stays
    // alive, so the pointer a is valid for as long as removed holds it.
    std::unique_ptr<TXMLNode> removed = root.RemoveNode(a);
    ASSERT_EQ(removed.get(), a);
    EXPECT_EQ(removed->Parent, nullptr);
    EXPECT_EQ(root.NodeCount(), 0);
}

TEST(XMLWrite, LayoutOfTheSavedFile) {
    TXMLTree tree;
    tree.Root = std::make_unique<TXMLNode>("MEDIASETTINGS");
    tree.Root->SetAttr("app", "Qorvane");
    tree.Root->SetAttr("rev", "1");
    TXMLNode* media = tree.Root->AddNode("MEDIA");
    media->SetAttr("id", "ABC");
    media->SetAttrInt("PlayPos", 42);
    TXMLNode* leaf = tree.Root->AddNode("Note");
    leaf->Content = "kept";
    TXMLNode* parent = tree.Root->AddNode("Parent");
    // A node with both text and children has its first child written straight after the text. A
    // line break and indent there would be read back in strict mode as part of the text.
    parent->Content = "text";
    parent->AddNode("Child");
    parent->AddNode("Second");

    QTemporaryDir dir;
    const QString path = dir.filePath("ms.xml");
    ASSERT_TRUE(tree.SaveToFile(path));
    QFile file(path);
    // Opened without text mode, so the CR LF pairs are compared as the bytes they are on disk. The
    // file also begins with the UTF-8 byte order mark, which the string from SaveToString does not
    // have.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("\xEF\xBB\xBF"
                                         "<?xml version=\"1.0\"?>\r\n"
                                         "<MEDIASETTINGS app=\"Qorvane\" rev=\"1\">\r\n"
                                         "  <MEDIA id=\"ABC\" PlayPos=\"42\"/>\r\n"
                                         "  <Note>kept</Note>\r\n"
                                         "  <Parent>text<Child/>\r\n"
                                         "    <Second/>\r\n"
                                         "  </Parent>\r\n"
                                         "</MEDIASETTINGS>\r\n"));

    TXMLTree reread;
    ASSERT_TRUE(reread.LoadFromFile(path, true));
    EXPECT_EQ(reread.Root->Node("MEDIA")->GetAttrByNameInt("playpos"), 42);
    EXPECT_EQ(reread.Root->Node("Note")->Content, "kept");
    EXPECT_EQ(reread.Root->Node("Parent")->Content, "text");
    EXPECT_EQ(reread.Root->Content, "");  // the layout before the first child is not text
    // The line mode reads the same elements and drops their text.
    ASSERT_TRUE(reread.LoadFromFile(path, false));
    EXPECT_EQ(reread.Root->Node("Note")->Content, "");
    EXPECT_EQ(reread.Root->Node("MEDIA")->GetAttrByNameInt("playpos"), 42);
    EXPECT_EQ(reread.Root->Node("Parent")->NodeCount(), 2);
}

// Same names, attributes, text and children, in the same order.
void ExpectSameTree(const TXMLNode& a, const TXMLNode& b, const QString& where) {
    EXPECT_EQ(a.Tag, b.Tag) << where.toStdString();
    EXPECT_EQ(a.Content, b.Content) << where.toStdString();
    // This must stop the function, not just report: the loop below indexes both lists by the size
    // of the first. The check of the child counts does the same for the recursion.
    ASSERT_EQ(a.Attrs.size(), b.Attrs.size()) << where.toStdString();
    for (size_t i = 0; i < a.Attrs.size(); ++i) {
        EXPECT_EQ(a.Attrs[i].Name, b.Attrs[i].Name) << where.toStdString();
        EXPECT_EQ(a.Attrs[i].Value, b.Attrs[i].Value) << where.toStdString();
    }
    ASSERT_EQ(a.NodeCount(), b.NodeCount()) << where.toStdString();
    for (int i = 0; i < a.NodeCount(); ++i)
        ExpectSameTree(*a.Nodes[i], *b.Nodes[i], where + "/" + a.Nodes[i]->Tag);
}

TEST(XMLRoundTrip, WhatTheReaderAcceptsIsSavedSoThatItReadsBackTheSame) {
    struct Case {
        const char* name;
        QString text;
        bool strict;
    } cases[] = {
        {"nameless element from a stray end tag",
         Lines({"<APP>", "<Media>", "</Media >", "<Next a=\"1\"/>", "</APP>"}), false},
        {"nameless leaf with an attribute", Lines({"<APP>", "< x=\"1\"/>", "< />", "<B/>", "</APP>"}), false},
        {"lone CR and LF in a value", "<APP v=\"a\rb\nc\r\nd\"/>", true},
        {"value spanning lines", Lines({"<APP>", "<OSD s=\"one", "two\"/>", "</APP>"}), false},
        {"entities", Lines({"<APP v=\"&amp;lt; &#10; &amp;#13; &quot;'\"/>"}), false},
        {"text with line breaks", "<A>one\ntwo\r\nthree\rfour</A>", true},
        {"text before the first child", "<A> x <B>y</B>tail<C/></A>", true},
        {"text of a nameless element", "<A>< >t<B/></></A>", true},
        {"blanks only as text of a leaf", "<A><B>  </B></A>", true},
        {"stray '>' in text", "<A>1 > 0</A>", true},
        {"tag spanning lines in strict mode", "<A\r\nb=\"x\r\ny\"\r\n/>", true},
    };
    for (const Case& c : cases) {
        for (bool viaFile : {false, true}) {
            TXMLTree first;
            // The result is not checked, because the first row's stray end tag makes this load
            // return false. What counts is the tree it leaves, which must be saved in a form that
            // the second load accepts in full.
            first.LoadFromText(c.text, c.strict);
            ASSERT_TRUE(first.Root) << c.name;
            TXMLTree second;
            if (viaFile) {
                // The folder and its file are deleted at the end of this block; by then the second
                // tree has been read into memory.
                QTemporaryDir dir;
                const QString path = dir.filePath("t.xml");
                ASSERT_TRUE(first.SaveToFile(path)) << c.name;
                EXPECT_TRUE(second.LoadFromFile(path, c.strict)) << c.name;
            } else {
                EXPECT_TRUE(second.LoadFromText(first.SaveToString(), c.strict)) << c.name;
            }
            ASSERT_TRUE(second.Root) << c.name;
            ExpectSameTree(*first.Root, *second.Root, c.name);
        }
    }
}

// CR is written as &#13; and LF as &#10;, so the saved tag stays on one line and a lone CR, a lone
// LF and a pair can still be told apart when read back.
TEST(XMLRoundTrip, LineBreaksInsideValuesAreWrittenAsCharacterReferences) {
    TXMLTree tree;
    tree.Root = std::make_unique<TXMLNode>("APP");
    tree.Root->SetAttr("v", "a\rb\nc");
    EXPECT_EQ(tree.SaveToString(), "<?xml version=\"1.0\"?>\r\n<APP v=\"a&#13;b&#10;c\"/>\r\n");
}

// A value spanning `lines` lines, then a tag with `attributes` attributes (the last repeats the first).
QString LongValueAndManyAttributes(int lines, int attributes) {
    QString text = "<APP>\r\n<OSD s=\"";
    for (int i = 0; i < lines; ++i)
        text += "line of a long value\r\n";
    text += "\"/>\r\n<Many";
    for (int i = 0; i < attributes; ++i)
        text += QString(" a%1=\"%1\"").arg(i);
    // A0 differs from a0 only in case and must fall on the same attribute: the count stays at
    // `attributes`, and a0 ends up with "last".
    text += " A0=\"last\"/>\r\n</APP>\r\n";
    return text;
}

// Both modes read a long value and a tag of many attributes in time linear in the text (a value joined
// line by line anew, or each attribute looked for among those before it, grows with the square).
TEST(XMLSpeed, LongTagsAndManyAttributesReadInLinearTime) {
    // Both the lines and the attributes of the second text are ten times those of the first, which
    // is the 10 passed to GrowsLinearly. Work that grew with the square would cost about a hundred
    // times as much.
    const QString tenth = LongValueAndManyAttributes(20000, 10000);
    const QString text = LongValueAndManyAttributes(200000, 100000);
    for (bool strict : {false, true}) {
        SCOPED_TRACE(strict ? "strict" : "lines");
        const auto read = [strict](const QString& document) {
            TXMLTree tree;
            EXPECT_TRUE(tree.LoadFromText(document, strict));
        };
        const qint64 tenthCost = CostOf([&] { read(tenth); });
        const qint64 wholeCost = CostOf([&] { read(text); });
        EXPECT_TRUE(GrowsLinearly(tenthCost, wholeCost, 10));
        TXMLTree tree;
        ASSERT_TRUE(tree.LoadFromText(text, strict));
        ASSERT_TRUE(tree.Root->Node("OSD"));
        EXPECT_EQ(tree.Root->Node("OSD")->Attr("s").count("\r\n"), 200000);
        const TXMLNode* many = tree.Root->Node("Many");
        ASSERT_TRUE(many);
        // 100,000 and not 100,001, since the repeated A0 replaced the value of a0 instead of
        // adding an entry.
        EXPECT_EQ(many->Attrs.size(), 100000u);
        EXPECT_EQ(many->Attr("a0"), "last");
        EXPECT_EQ(many->Attr("a99999"), "99999");
    }
}

TEST(XMLFile, EncodingsAndFailures) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.xml");
    {
        // The inner block ends the life of this QFile, which writes out and closes the file before
        // the load opens the same path.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The byte E4 followed by "s" is not valid UTF-8, so the reader has to fall back to
        // Windows-1252, where that byte is "ä".
        f.write("<R name=\"K\xE4se\"/>\r\n");  // Windows-1252, not UTF-8
    }
    TXMLTree tree;
    ASSERT_TRUE(tree.LoadFromFile(path, false));
    EXPECT_EQ(tree.Root->Attr("name"), QString::fromUtf8("Käse"));

    // An unreadable file leaves the document as it was.
    EXPECT_FALSE(tree.LoadFromFile(dir.filePath("missing.xml"), false));
    ASSERT_TRUE(tree.Root);
    EXPECT_EQ(tree.Root->Tag, "R");

    // A save that cannot be done reports it and leaves the old file alone.
    EXPECT_FALSE(tree.SaveToFile(path + "/not-a-folder/x.xml"));
    EXPECT_FALSE(tree.SaveToFile(dir.filePath("missing-folder/x.xml")));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A file written by SaveToFile would begin with the byte order mark and the declaration, so
    // this start shows that the bytes are still those written by hand above.
    EXPECT_TRUE(f.readAll().startsWith("<R name"));
}

}  // namespace
