#include "foundation/QVXMLPrefs.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>

#include "foundation/FileNameBytes.h"
#include "foundation/MultiLogEx.h"

namespace {

const char* kFixture =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
    "<APP name=\"Qorvane\" version=\"4.9.2\" build=\"2506\">\r\n"
    "  <Media MaxCount=\"256\" UseBytes=\"32000\" Junk=\"12abc\"/>\r\n"
    "  <Video Mode=\"2\">\r\n"
    "    <Renderer>\r\n"
    "      <Common Resizer=\"1\"/>\r\n"
    "    </Renderer>\r\n"
    "  </Video>\r\n"
    "  <Flags a=\"1\" b=\"2\" c=\"yes\" d=\"true\" e=\"false\" f=\"\" g=\"0\" h=\"0x1\"/>\r\n"
    "  <Sub>\r\n"
    "    <Dir Path=\"default1\"/>\r\n"
    "    <Dir Path=\"default2\"/>\r\n"
    "  </Sub>\r\n"
    "  <App Portable=\"0\" version=\"0.0.0\" build=\"0\"/>\r\n"
    "</APP>\r\n";

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QDir().mkpath(dir.filePath("user"));
        logPath = dir.filePath("user/QV.log");
        QFile(logPath).open(QIODevice::WriteOnly);
        InitLogging(dir.filePath("prog"), dir.filePath("user"));
    }
    void TearDown() override { StopLogging(); }

    void LoadFixture(CXMLPrefs& prefs, const QByteArray& text = kFixture) {
        QBuffer buffer;
        buffer.setData(text);
        buffer.open(QIODevice::ReadOnly);
        ASSERT_TRUE(prefs.LoadPrefsFromStream(buffer, "APP"));
    }

    QString WriteFile(const QString& name, const QByteArray& content) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }

    QString LogText() {
        QFile f(logPath);
        f.open(QIODevice::ReadOnly);
        QByteArray bytes = f.readAll().mid(2);
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    }

    QTemporaryDir dir;
    QString logPath;
};

TEST_F(PrefsTest, UnusableStoreReadsEmptyAndIgnoresWritesSilently) {
    CXMLPrefs prefs;
    EXPECT_EQ(prefs.ReadString("Media.MaxCount"), "");
    EXPECT_EQ(prefs.ReadInteger("Media.MaxCount"), 0);
    EXPECT_FALSE(prefs.ReadBool("Media.MaxCount"));
    EXPECT_FALSE(prefs.ExistAttr("Media.MaxCount"));
    prefs.WriteString("Media.MaxCount", "5");
    EXPECT_FALSE(prefs.SavePrefs(""));
    EXPECT_FALSE(LogText().contains("CXMLPrefs"));
}

TEST_F(PrefsTest, TypedReadsWithCaseInsensitiveKeys) {
    CXMLPrefs prefs;
    LoadFixture(prefs);
    EXPECT_EQ(prefs.ReadInteger("Media.MaxCount"), 256);
    EXPECT_EQ(prefs.ReadInteger("media.maxcount"), 256);
    EXPECT_EQ(prefs.ReadInteger("Media.Junk"), 0);
    EXPECT_EQ(prefs.ReadInteger("Media.NoSuchAttr"), 0);
    EXPECT_EQ(prefs.ReadString("Video.Renderer.Common.Resizer"), "1");
    EXPECT_EQ(prefs.ReadString("VIDEO.renderer.COMMON.resizer"), "1");
    EXPECT_EQ(prefs.ReadInteger("Video.Mode"), 2);
    for (const char* attr : {"a", "b", "c", "d", "e"})
        EXPECT_TRUE(prefs.ReadBool(QString("Flags.") + attr)) << attr;
    for (const char* attr : {"f", "g", "h", "missing"})
        EXPECT_FALSE(prefs.ReadBool(QString("Flags.") + attr)) << attr;
    EXPECT_TRUE(prefs.ExistAttr("flags.A"));
    EXPECT_FALSE(prefs.ExistAttr("Flags.missing"));
    EXPECT_FALSE(prefs.ExistAttr("Nowhere.x"));
    EXPECT_FALSE(LogText().contains("FATAL"));  // a missing attribute or ExistAttr logs nothing
}

TEST_F(PrefsTest, MissingElementsLogAndGiveEmptyValues) {
    CXMLPrefs prefs;
    LoadFixture(prefs);
    EXPECT_EQ(prefs.ReadInteger("Media"), 0);
    EXPECT_TRUE(LogText().contains("CXMLPrefs.GetAttrValue: FATAL node not found - /APP\r\n"));
    // A missing middle element is skipped; a missing element in place of a real one is not.
    EXPECT_EQ(prefs.ReadString("Video.Missing.Renderer.Common.Resizer"), "1");
    EXPECT_TRUE(LogText().contains("TXMLNode.Node: NOT found requested Node (Missing)"));
    EXPECT_EQ(prefs.ReadString("Video.Missing.Common.Resizer"), "");
    EXPECT_TRUE(LogText().contains("FATAL node not found - /APP/Video/Missing/Common"));
}

TEST_F(PrefsTest, WritesChangeExistingElementsOnly) {
    CXMLPrefs prefs;
    LoadFixture(prefs);
    prefs.WriteString("Media.NewAttr", "x");
    prefs.WriteInt("media.MAXCOUNT", 100);
    prefs.WriteBool("Flags.g", true);
    prefs.WriteInt("Media.Big", 5000000000LL);
    prefs.Write("Video.Mode", "literal");
    prefs.WriteString("Nowhere.Key", "lost");
    TXMLNode* media = prefs.Document().FindNode("/APP/Media");
    ASSERT_EQ(media->Attrs.size(), 5u);
    EXPECT_EQ(media->Attrs[0].Name, "MaxCount");  // keeps its place and its spelling
    EXPECT_EQ(media->Attrs[0].Value, "100");
    EXPECT_EQ(media->Attrs[3].Name, "NewAttr");
    EXPECT_EQ(prefs.ReadInt64("Media.Big"), 5000000000LL);
    EXPECT_EQ(prefs.ReadString("Media.Big"), "5000000000");
    EXPECT_TRUE(prefs.ReadBool("Flags.g"));
    EXPECT_EQ(prefs.ReadString("Video.Mode"), "literal");
    EXPECT_EQ(prefs.Document().Root->FindChild(u"Nowhere"), nullptr);
    EXPECT_TRUE(LogText().contains("CXMLPrefs.SetAttrValue: FATAL cannot find Node - /APP/Nowhere"));
    prefs.SetAttrValue("Media.MaxCount", "float", "1.5");
    EXPECT_TRUE(LogText().contains("CXMLPrefs.SetAttrValue: UNKNOWN type - float"));
    EXPECT_EQ(prefs.ReadInteger("Media.MaxCount"), 100);
}

TEST_F(PrefsTest, NumbersAreClampedToDocumentedRanges) {
    CXMLPrefs prefs;
    LoadFixture(prefs);
    for (const char* value : {"0", "-5", "1023"}) {
        prefs.WriteString("Media.UseBytes", value);
        EXPECT_EQ(prefs.ReadInteger("Media.UseBytes"), 1024) << value;
        EXPECT_EQ(prefs.ReadInt64("media.usebytes"), 1024) << value;
    }
    prefs.WriteString("Media.UseBytes", "32000");
    EXPECT_EQ(prefs.ReadInteger("Media.UseBytes"), 32000);
}

TEST_F(PrefsTest, SaveStampsVersionAndKeepsTheActiveFile) {
    const QString file = WriteFile("QV.xml", kFixture);
    const QString other = dir.filePath("other.xml");
    CXMLPrefs prefs;
    ASSERT_TRUE(prefs.LoadPrefsFromFile(file, "APP"));
    prefs.Write("Media.MaxCount", 99, true);  // immediate save

    CXMLPrefs reread;
    ASSERT_TRUE(reread.LoadPrefsFromFile(file, "APP"));
    EXPECT_EQ(reread.ReadInteger("Media.MaxCount"), 99);
    EXPECT_EQ(reread.ReadString("App.version"), "4.9.2");
    EXPECT_EQ(reread.ReadString("App.build"), "2506");
    EXPECT_EQ(reread.ReadString("App.Portable"), "0");
    // The root's own stamp belongs to the defaults the file came from.
    EXPECT_EQ(reread.Document().Root->Attr("build"), "2506");

    ASSERT_TRUE(prefs.SavePrefs(other));  // a name given while a file is active is ignored
    EXPECT_FALSE(QFile::exists(other));
    EXPECT_EQ(prefs.ActiveFile(), file);

    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    QByteArray bytes = saved.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<APP name=\"Qorvane\""));
    EXPECT_TRUE(bytes.contains("\r\n  <Media MaxCount=\"99\""));
}

TEST_F(PrefsTest, DocumentWithoutHeadChildCannotBeSaved) {
    CXMLPrefs prefs;
    LoadFixture(prefs, "<APP>\r\n<Media MaxCount=\"1\"/>\r\n</APP>\r\n");
    EXPECT_FALSE(prefs.SavePrefs(dir.filePath("x.xml")));
    EXPECT_FALSE(QFile::exists(dir.filePath("x.xml")));
}

TEST_F(PrefsTest, MissingFileIsCreatedFromTheDefaults) {
    const QString file = dir.filePath("QV.xml");
    CXMLPrefs prefs;
    EXPECT_EQ(prefs.LoadPrefsOrDefaults(file), CXMLPrefs::Origin::Defaults);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(prefs.ActiveFile(), file);
    EXPECT_TRUE(LogText().contains(" Unable to Load Prefs: File is not exists"));

    CXMLPrefs again;
    EXPECT_EQ(again.LoadPrefsOrDefaults(file), CXMLPrefs::Origin::File);
    EXPECT_EQ(again.ReadString("App.version"), "4.9.2");
}

TEST_F(PrefsTest, SkinAndLanguageNamedInBytesSurviveASaveAndALoad) {
    // Folder and file names that are no UTF-8 text (Latin-1 and Windows-1252 bytes), next to text
    // whose characters lie outside the basic plane (kept as they stand).
    const QStringList keys = {"FrontEnd.Skin", "Nastr.Skin.SkinV", "Nastr.Skin.SkinA",
                              "Nastr.Skin.SkinDouble", "FrontEnd.Language"};
    const QStringList names = {qv::FileNameFromBytes("Vid\xE9os"), qv::FileNameFromBytes("\xFF\xFE.zip"),
                               qv::FileNameFromBytes("Nacht \x80 \xF0\x9F\x98\x80"),
                               qv::FileNameFromBytes("&#56553; caf\xC3\xA9"),
                               qv::FileNameFromBytes("Fran\xE7" "ais")};
    ASSERT_TRUE(qv::HoldsKeptBytes(names[0]) && qv::HoldsKeptBytes(names[4]));
    CXMLPrefs prefs;
    ASSERT_TRUE(prefs.LoadDefaults());
    for (int i = 0; i < keys.size(); ++i)
        prefs.WriteString(keys[i], names[i]);
    const QString file = dir.filePath("QV.xml");
    ASSERT_TRUE(prefs.SavePrefs(file));

    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(saved.readAll());
    EXPECT_FALSE(utf8.hasError());  // still a UTF-8 text file
    EXPECT_TRUE(text.contains("Vid&#56553;os"));
    EXPECT_FALSE(text.contains("Vid?os"));

    CXMLPrefs reread;
    ASSERT_TRUE(reread.LoadPrefsFromFile(file, "APP"));
    for (int i = 0; i < keys.size(); ++i)
        EXPECT_EQ(reread.ReadString(keys[i]), names[i]) << keys[i].toStdString();
}

TEST_F(PrefsTest, BrokenFilesAreKeptAndWhatCanBeReadSurvives) {
    const QByteArray defaultsHead =
        "<?xml version=\"1.0\"?>\r\n<APP name=\"Qorvane\" version=\"4.9.2\" build=\"2506\">\r\n";
    struct Case {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"truncated",
         defaultsHead + "  <Media MaxCount=\"77\"/>\r\n  <App Portable=\"1\"/>\r\n  <Video x=\"1"},
        {"unclosed", defaultsHead + "  <Media MaxCount=\"77\"/>\r\n  <App Portable=\"1\"/>\r\n"},
        {"deep", defaultsHead + "  <Media MaxCount=\"77\"/>\r\n  <App Portable=\"1\"/>\r\n" +
                     QByteArray("<a>\r\n").repeated(5000) + QByteArray("</a>\r\n").repeated(5000) +
                     "</APP>\r\n"},
        {"not utf-8",
         defaultsHead +
             "  <Media MaxCount=\"77\" Name=\"K\xE4se\"/>\r\n  <App Portable=\"1\"/>\r\n</APP>\r\n"},
        {"empty", ""},
        {"binary", QByteArray("\x00\x01\x02<\xFF", 5)},
    };
    for (const Case& c : cases) {
        const QString file = WriteFile("QV.xml", c.content);
        QFile::remove(file + ".broken");
        CXMLPrefs prefs;
        const CXMLPrefs::Origin origin = prefs.LoadPrefsOrDefaults(file);
        const bool brokenExpected = QByteArray(c.name) != "not utf-8";
        EXPECT_EQ(origin, brokenExpected ? CXMLPrefs::Origin::Recovered : CXMLPrefs::Origin::File) << c.name;
        if (!brokenExpected) {
            EXPECT_EQ(prefs.ReadString("Media.Name"), QString::fromUtf8("Käse")) << c.name;
            continue;
        }
        QFile kept(file + ".broken");
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << c.name;
        EXPECT_EQ(kept.readAll(), c.content) << c.name;
        // The new file loads cleanly and holds the built-in defaults...
        CXMLPrefs reread;
        ASSERT_EQ(reread.LoadPrefsOrDefaults(file), CXMLPrefs::Origin::File) << c.name;
        EXPECT_EQ(reread.ReadString("Video.Renderer.Common.Resizer"), "1") << c.name;
        // ...with every value the broken file still had.
        if (c.content.contains("MaxCount=\"77\"")) {
            EXPECT_EQ(reread.ReadInteger("Media.MaxCount"), 77) << c.name;
            EXPECT_TRUE(reread.ReadBool("App.Portable")) << c.name;
        } else {
            EXPECT_EQ(reread.ReadInteger("Media.MaxCount"), 256) << c.name;
        }
    }
    EXPECT_TRUE(LogText().contains(" Unable to Laod Prefs: Looks like XML file is broken"));
}

TEST_F(PrefsTest, UnwritablePreferenceFolderKeepsWorkingInMemory) {
    // A path below a regular file can be neither created nor written, even by root.
    WriteFile("blocker", "x");
    const QString file = dir.filePath("blocker/QV.xml");
    CXMLPrefs prefs;
    EXPECT_EQ(prefs.LoadPrefsOrDefaults(file), CXMLPrefs::Origin::Defaults);
    EXPECT_TRUE(LogText().contains("SavePrefs: error while saving prefs"));
    EXPECT_EQ(prefs.ReadInteger("Media.MaxCount"), 256);
    prefs.WriteInt("Media.MaxCount", 12);
    EXPECT_EQ(prefs.ReadInteger("Media.MaxCount"), 12);
    EXPECT_FALSE(prefs.SavePrefs(""));
}

TEST_F(PrefsTest, BuiltInDefaultsLoad) {
    CXMLPrefs prefs;
    ASSERT_TRUE(prefs.LoadDefaults());
    EXPECT_TRUE(prefs.IsUsable());
    EXPECT_TRUE(prefs.ActiveFile().isEmpty());
    const TXMLNode* root = prefs.Document().Root.get();
    EXPECT_EQ(root->Tag, "APP");
    EXPECT_EQ(root->Attr("version"), "4.9.2");
    EXPECT_EQ(root->Attr("build"), "2506");
    struct Default {
        const char* key;
        const char* value;
    } defaults[] = {
        {"Media.MaxCount", "256"},
        {"Media.UseBytes", "32000"},
        {"Media.MinMediaDur", "300"},
        {"Core.EnableLogs", "0"},
        {"App.Portable", "0"},
        {"Last.PlayListIdx", "-1"},
        {"FrontEnd.Skin", " <QVOmega> "},
        {"Video.Renderer.Common.Resizer", "1"},
    };
    for (const Default& d : defaults)
        EXPECT_EQ(prefs.ReadString(d.key), d.value) << d.key;
    EXPECT_FALSE(LogText().contains("FATAL"));
}

// Every element and attribute of a tree, flattened for comparison.
void Flatten(const TXMLNode& node, const QString& path, QStringList& out) {
    const QString here = path + "/" + node.Tag;
    for (const TXMLAttr& attr : node.Attrs)
        out << here + "@" + attr.Name + "=" + attr.Value;
    for (const auto& child : node.Nodes)
        Flatten(*child, here, out);
}

TEST_F(PrefsTest, BuiltInDefaultsSurviveSaveAndReload) {
    CXMLPrefs defaults;
    ASSERT_TRUE(defaults.LoadDefaults());
    EXPECT_TRUE(defaults.ReadString("OSD.InfoStr").contains("\r\n"));  // a value over several lines
    const QString file = dir.filePath("QV.xml");
    ASSERT_TRUE(defaults.SavePrefs(file));

    CXMLPrefs reread;
    ASSERT_TRUE(reread.LoadPrefsFromFile(file, "APP"));
    QStringList before, after;
    Flatten(*defaults.Document().Root, "", before);
    Flatten(*reread.Document().Root, "", after);
    EXPECT_GT(before.size(), 1000);
    EXPECT_EQ(before, after);
}

}  // namespace
