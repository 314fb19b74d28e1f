/*
 * Exercises the loading and drawing side of skin packages on small data built in memory. A list of
 * member names and bytes is written to a temporary folder or zip, a TOptiResource loads it, and
 * areas are then looked up by an id of the form image.area. An area pairs a picture pointer with a
 * rectangle, and the font and drawing tests build such areas directly on QImages, with no package
 * involved. Refusals are checked through return values, empty results and the captured log. The
 * last test covers which addresses a skin may open.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include "SkinTestKit.h"
#include "skin/OptiResource.h"
#include "skin/SkinArchive.h"

using namespace skintest;

TEST(Str2Point, ParsesPairsAndLogsOnlyRealFailures) {
    struct Case {
        const char* text;
        QPoint want;
        // Empty text gives the zero point silently. A missing comma or a non-number on either side
        // gives the same point plus a log line, so the point alone cannot tell a failure from a
        // real "0,0".
        bool logged;
    } cases[] = {{"-70,0", {-70, 0}, false}, {" 3, 4", {3, 4}, false}, {"5", {0, 0}, true},
                 {"", {0, 0}, false},        {"a,1", {0, 0}, true},    {"1,b", {0, 0}, true}};
    for (const Case& c : cases) {
        LogCatcher log;
        EXPECT_EQ(Str2Point(QString::fromLatin1(c.text)), c.want) << c.text;
        EXPECT_EQ(log.Has("Str2Point EXCEPTION"), c.logged) << c.text;
    }
}

TEST(OptiResource, LoadsFolderAndArchiveAlike) {
    QTemporaryDir tmp;
    const QString folder = tmp.filePath("Folder");
    const QString zip = tmp.filePath("Pack.qvs");
    ASSERT_TRUE(WriteFolder(folder, TestMembers()));
    ASSERT_TRUE(WriteZip(zip, TestMembers()));
    SkinArchive archive;
    // Opened once and handed over by pointer, so the archive has to stay alive while the resource
    // loads from it.
    ASSERT_TRUE(archive.OpenFile(zip));
    for (bool fromZip : {false, true}) {
        TOptiResource res;
        ASSERT_TRUE(fromZip ? res.LoadFromArchive(&archive) : res.LoadFromDir(folder));
        ASSERT_EQ(res.ImgList.size(), 2u);
        const TOptiArea bg = res.GetArea("pics.BG");  // ids ignore case
        ASSERT_TRUE(bg.IsValid());
        EXPECT_EQ(bg.SR, QRect(0, 0, 8, 8));
        // The area starts at 0,0, so picture and area coordinates coincide here. For an area
        // elsewhere in the picture, SR's offset would have to be added first.
        EXPECT_EQ(bg.BMP->pixel(1, 1), kBg);
    }
}

TEST(OptiResource, AreaLookupRules) {
    QTemporaryDir tmp;
    // The two image ids differ only in case and both hold an area "x.y", so a lookup has to choose
    // between them by document order.
    const QString xml = QStringLiteral(R"(<SKIN>
<IMAGE id="A" file="pics.png">
<AREA id="x.y" pos="1,2" size="3,4"/>
</IMAGE>
<IMAGE id="a" file="other.png">
<AREA id="x.y" pos="9,9" size="1,1"/>
</IMAGE>
</SKIN>
)");
    Members m = TestMembers(xml);
    // A described picture that cannot be found makes LoadFromDir fail, so the second image needs a
    // real file too.
    m.append({"other.png", Png(TestPicture())});
    ASSERT_TRUE(WriteFolder(tmp.path(), m));
    TOptiResource res;
    ASSERT_TRUE(res.LoadFromDir(tmp.path()));
    EXPECT_FALSE(res.GetArea("A").IsValid());               // no dot: the empty area
    EXPECT_EQ(res.GetArea("A.x.y").SR, QRect(1, 2, 3, 4));  // rest after the first dot, first image
    EXPECT_FALSE(res.GetArea("A.nothing").IsValid());
    // The second image's id is exactly "a", yet the first one is returned: document order beats an
    // exact match in case.
    EXPECT_EQ(res.GetImage("a"), res.ImgList.front().get());
}

TEST(OptiResource, PictureNamesAndCaseInFolders) {
    struct Case {
        // The file name written in interface.xml, as opposed to the name the picture has on disk.
        const char* described;
        const char* stored;
        bool loads;
    } cases[] = {
        {"Pics.png", "pics.png", true},          // case-insensitive match inside the folder
        {"pics.png.bak", "pics.png.bak", true},  // ".png" anywhere selects the PNG decoder
        {"pics.PNG", "pics.PNG", false},         // read as a Windows bitmap: undecodable
        {"missing.png", "pics.png", false},
    };
    for (const Case& c : cases) {
        QTemporaryDir tmp;
        Members m = {{"interface.xml", TestXml(QString::fromLatin1(c.described)).toUtf8()},
                     {QString::fromLatin1(c.stored), Png(TestPicture())}};
        ASSERT_TRUE(WriteFolder(tmp.path(), m));
        TOptiResource res;
        EXPECT_EQ(res.LoadFromDir(tmp.path()), c.loads) << c.described;
    }
}

TEST(OptiResource, ArchiveRefusesUnsafeAndHugeMembers) {
    QTemporaryDir tmp;
    // Names that reach outside the package are never served, whatever the archive holds.
    for (const char* name : {"../pics.png", "/etc/pics.png", "a/../../pics.png", "C:\\pics.png"}) {
        const QString zip = tmp.filePath("bad.qvs");
        // The member is stored under the very name the description asks for, so the refusal comes
        // from the form of the name and not from an absent member.
        ASSERT_TRUE(WriteZip(zip, {{"interface.xml", TestXml(QString::fromLatin1(name)).toUtf8()},
                                   {QString::fromLatin1(name), Png(TestPicture())}}));
        SkinArchive archive;
        ASSERT_TRUE(archive.OpenFile(zip));
        EXPECT_FALSE(archive.Read(QString::fromLatin1(name))) << name;
        LogCatcher log;
        TOptiResource res;
        // The result is not checked. What counts is that the area stays unavailable and that the
        // log names the picture.
        res.LoadFromArchive(&archive);
        EXPECT_FALSE(res.GetArea("Pics.bg").IsValid()) << name;
        EXPECT_TRUE(log.Has(QStringLiteral("TOptiResource.LoadImages: ERROR - Unable to find ") + name));
    }
    // A member that inflates beyond the cap is refused without being read whole.
    const QString bomb = tmp.filePath("bomb.qvs");
    // One byte over the cap, the smallest size that has to be refused.
    ASSERT_TRUE(WriteZip(bomb, {{"interface.xml", TestXml().toUtf8()},
                                {"pics.png", QByteArray(SkinArchive::MaxMemberSize + 1, '\0')}}));
    SkinArchive archive;
    ASSERT_TRUE(archive.OpenFile(bomb));
    EXPECT_FALSE(archive.Read("pics.png"));
    // Refusing one member leaves the archive usable for the others.
    EXPECT_TRUE(archive.Read("INTERFACE.XML"));  // names match without regard to case
}

TEST(OptiResource, ArchiveWithoutDescriptionOrNotAnArchive) {
    QTemporaryDir tmp;
    const QString zip = tmp.filePath("nodesc.qvs");
    ASSERT_TRUE(WriteZip(zip, {{"pics.png", Png(TestPicture())}}));
    SkinArchive archive;
    ASSERT_TRUE(archive.OpenFile(zip));
    LogCatcher log;
    TOptiResource res;
    EXPECT_FALSE(res.LoadFromArchive(&archive));
    // The log text is compared literally, wording included, so changing the message in the loader
    // means changing it here.
    EXPECT_TRUE(log.Has("TOptiResource.LoadFromArchive: Unable to found interface.xml (Read failed)"));

    QFile junk(tmp.filePath("junk.qvs"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("this is not a zip archive");
    // Closing flushes the bytes to disk, so OpenFile judges the real content and not an empty
    // file.
    junk.close();
    SkinArchive notZip;
    EXPECT_FALSE(notZip.OpenFile(junk.fileName()));
}

TEST(OptiResource, OversizedPictureIsRefused) {
    QTemporaryDir tmp;
    // The picture is one pixel too wide but a single pixel high. The limit therefore applies to a
    // side, not to the number of pixels.
    Members m = {{"interface.xml", TestXml().toUtf8()},
                 {"pics.png", Png(QImage(TOptiImage::MaxSide + 1, 1, QImage::Format_RGB32))}};
    ASSERT_TRUE(WriteFolder(tmp.path(), m));
    TOptiResource res;
    EXPECT_FALSE(res.LoadFromDir(tmp.path()));
}

TEST(OptiResource, BrokenDescriptionLeavesNoRoot) {
    QTemporaryDir tmp;
    // Neither SKIN nor IMAGE is closed, so the text ends in the middle of the document.
    ASSERT_TRUE(WriteFolder(tmp.path(), {{"interface.xml", "<SKIN>\n<IMAGE id=\"x\" file=\"a.png\">\n"}}));
    LogCatcher log;
    TOptiResource res;
    res.LoadFromDir(tmp.path());
    // Code that uses the description after a failed parse has to expect a null root.
    EXPECT_EQ(res.Root(), nullptr);
    EXPECT_TRUE(log.Has("TOptiResource.LoadFromDir: Bad interface.xml"));
}

namespace {
// A glyph strip: glyph pixels in row 0..h-2, marker row h-1 with the given runs.
QImage Strip(const QList<QPair<int, QRgb>>& runs, int width) {
    // Columns not covered by a run stay white, and the run widths should not add up to more than
    // the given width.
    QImage img(width, 3, QImage::Format_ARGB32);
    img.fill(0xFFFFFFFF);
    // Shared by the runs, so they lie side by side: widths 2, 3, 4 and 3 take columns 0-1, 2-4,
    // 5-8 and 9-11.
    int x = 0;
    for (const auto& [w, c] : runs)
        for (int i = 0; i < w; ++i)
            img.setPixel(x++, 2, c);
    return img;
}
}  // namespace

TEST(OptiFont, CutsGlyphsByMarkerRuns) {
    // Three runs in a 9-pixel area; a fourth character takes the run beyond the area's edge.
    const QImage img = Strip({{2, 0xFF0000FF}, {3, 0xFF00FF00}, {4, 0xFFFF0000}, {3, 0xFF0000FF}}, 12);
    TOptiFont font;
    font.Syms = "abcd";
    font.arCh = TOptiArea{&img, QRect(0, 0, 9, 3)};
    font.H = 2;
    // Split works from Syms, arCh and H, so all three are set first. An offset is the sum of the
    // widths before it: a at 0, b at 2, c at 5, d at 9.
    font.Split();
    EXPECT_EQ(font.CA['a'].Width, 2);
    EXPECT_EQ(font.CA['c'].Ofs, 5);
    EXPECT_EQ(font.CA['d'].Ofs, 9);
    EXPECT_EQ(font.CA['d'].Width, 3);  // stops at the picture's edge
    // The glyph is H rows high, which leaves the marker row 2 out of the cut.
    EXPECT_EQ(font.CA['d'].SR, QRect(9, 0, 3, 2));
    EXPECT_EQ(font.TextWidth("abz"), 5);  // characters without a glyph take no room

    // When the runs end at the picture's edge, the next character gets nothing and a warning.
    TOptiFont short_;
    short_.Syms = "abcde";
    // The same picture with one character more: a to d use up its 12 columns, so nothing is left
    // for e.
    short_.arCh = font.arCh;
    short_.H = 2;
    LogCatcher log;
    short_.Split();
    EXPECT_TRUE(log.Has("TOptiFont.Split: WARNING = OC < 0"));
    EXPECT_EQ(short_.CA['e'].Width, 0);
}

TEST(OptiImgSplit, NineSliceKeepsBordersAndRepeatsTheSplitColumn) {
    QImage src(20, 27, QImage::Format_ARGB32);
    // Gives each source pixel its own colour, so a shifted or swapped cell shows up. The largest
    // values are 190 and 234, within a colour channel.
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 27; ++y)
            src.setPixel(x, y, qRgb(x * 10, y * 9, 0));
    QImage dst(400, 27, QImage::Format_ARGB32);
    dst.fill(0);
    {
        // The inner block ends the painter before the pixels of dst are read.
        QPainter p(&dst);
        OptiImgSplit(TOptiArea{&src, src.rect()}, p, dst.rect(), QPoint(5, 5));
    }
    for (int y : {0, 5, 26}) {
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(dst.pixel(x, y), src.pixel(x, y));
        // Column 5 fills the middle. The right border is 20 - 6 = 14 columns wide and starts at
        // 400 - 14 = 386. ASSERT stops at the first wrong pixel instead of reporting hundreds.
        for (int x = 5; x < 386; ++x)
            ASSERT_EQ(dst.pixel(x, y), src.pixel(5, y)) << x;
        for (int i = 0; i < 14; ++i)
            EXPECT_EQ(dst.pixel(386 + i, y), src.pixel(6 + i, y));
    }
}

TEST(OptiImgSplit, SplitOutsideTheAreaIsClamped) {
    // A split below the area (as "6,19" on a 12×14 picture) must not scramble the cells.
    QImage src(12, 14, QImage::Format_ARGB32);
    // With one flat colour the test asks only for full coverage: a pixel that no cell reaches
    // would keep the 0 from the fill.
    src.fill(0xFF123456);
    QImage dst(78, 14, QImage::Format_ARGB32);
    dst.fill(0);
    {
        QPainter p(&dst);
        OptiImgSplit(TOptiArea{&src, src.rect()}, p, dst.rect(), QPoint(6, 19));
    }
    for (int x = 0; x < 78; ++x)
        for (int y = 0; y < 14; ++y)
            ASSERT_EQ(dst.pixel(x, y), 0xFF123456u) << x << "," << y;
}

TEST(OptiImgDrawTrans, LimeIsTransparent) {
    QImage src(2, 1, QImage::Format_ARGB32);
    src.setPixel(0, 0, 0xFF00FF00);
    src.setPixel(1, 0, 0xFFFF0000);
    QImage dst(2, 1, QImage::Format_ARGB32);
    // Blue differs from both source pixels, so an untouched pixel can be told from a painted one.
    dst.fill(0xFF0000FF);
    {
        QPainter p(&dst);
        OptiImgDrawTrans(TOptiArea{&src, src.rect()}, p, QPoint(0, 0));
    }
    EXPECT_EQ(dst.pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(dst.pixel(1, 0), 0xFFFF0000u);
}

TEST(SkinUrl, OnlyWebAddressesAreOpened) {
    struct Case {
        // The scheme is matched without regard to case, but http alone is not enough:
        // "http:/no-host" is turned down because no host follows.
        const char* url;
        bool opened;
    } cases[] = {{"https://example.org/skins", true},
                 {"http://example.org", true},
                 {"HTTP://EXAMPLE.ORG/x", true},
                 {"file:///etc/passwd", false},
                 {"/usr/bin/xterm", false},
                 {"javascript:alert(1)", false},
                 {"ftp://example.org", false},
                 {"http:/no-host", false},
                 {"", false},
                 {"calc.exe", false}};
    for (const Case& c : cases) {
        QStringList opened;
        // The opener is passed in as a callback, so the test records the address and no browser
        // starts. The return value and the number of calls have to agree.
        EXPECT_EQ(OpenSkinUrl(QString::fromLatin1(c.url), [&](const QString& u) { opened.append(u); }),
                  c.opened)
            << c.url;
        EXPECT_EQ(opened.size(), c.opened ? 1 : 0) << c.url;
    }
}
