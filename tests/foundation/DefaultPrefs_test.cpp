// The built-in default preference document: its layout, the values other units rely on, and that every
// preference key the program's code uses with a literal name resolves in it.
#include <gtest/gtest.h>

#include <algorithm>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include "TestPaths.h"
#include "foundation/XML.h"

namespace {

// The leading colon makes this a Qt resource path, so the document is read from the binary and not
// from a folder on disk.
const char* const kDefaultsResource = ":/builtin/INITPREFS.xml";

// Readable failure output for Qt texts.
std::string S(const QString& text) {
    return text.toStdString();
}

// One entry per line lets the test framework show a long list as a line by line difference instead
// of two unreadable blocks.
std::string S(const QStringList& lines) {
    return lines.join(QLatin1Char('\n')).toStdString();
}

// The false argument asks for line mode. A document that does not load gives nullptr, so each
// caller asserts on the result before it uses the tree.
std::unique_ptr<TXMLTree> LoadDefaults() {
    auto tree = std::make_unique<TXMLTree>();
    if (!tree->LoadFromFile(kDefaultsResource, false))
        return nullptr;
    return tree;
}

// Child of node named exactly by one key segment (letter case ignored), or nullptr.
const TXMLNode* Child(const TXMLNode* node, QStringView name) {
    // A null node passes straight through, so lookups can be nested and a gap anywhere in the
    // chain ends as nullptr.
    return node ? node->FindChild(name) : nullptr;
}

// The element a dotted key names: every segment but the last must be a child of the one before,
// starting below the root. Unlike the store's lookup, no missing segment is skipped.
const TXMLNode* KeyElement(const TXMLTree& tree, const QString& key) {
    const QStringList parts = key.split(QLatin1Char('.'));
    const TXMLNode* node = tree.Root.get();
    // The loop stops before the last segment, which names an attribute.
    // "Video.Renderer.Common.Resizer" has four parts: the steps go through Video, Renderer and
    // Common, and Resizer is left for the caller. Once a step fails, node stays nullptr for the
    // rest of the loop. A key without a dot names no element and gives nullptr too.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i)
        node = Child(node, parts[i]);
    return parts.size() > 1 ? node : nullptr;
}

bool KeyExists(const TXMLTree& tree, const QString& key) {
    const TXMLNode* element = KeyElement(tree, key);
    // Section -1 is the text after the last dot, the attribute that KeyElement left out of its
    // walk.
    return element && element->IsAttrExists(key.section(QLatin1Char('.'), -1));
}

QString Value(const TXMLTree& tree, const QString& key) {
    const TXMLNode* element = KeyElement(tree, key);
    // The marker text makes a failed comparison say that the element itself is gone, which an
    // empty string would not tell.
    return element ? element->Attr(key.section(QLatin1Char('.'), -1)) : QStringLiteral("<missing element>");
}

// Totals over a whole tree. Repeated siblings add to elements each time but share one entry in
// paths, which is why the document has 290 elements and only 171 paths.
struct Counts {
    int elements = 0;
    int attributes = 0;
    QSet<QString> paths;
};

void Count(const TXMLNode& node, const QString& parentPath, Counts& counts) {
    // Lower case folds spellings that differ only in letter case into one path, in line with
    // lookups that ignore case.
    const QString path = parentPath + QLatin1Char('/') + node.Tag.toLower();
    ++counts.elements;
    counts.attributes += int(node.Attrs.size());
    counts.paths.insert(path);
    for (const auto& child : node.Nodes)
        Count(*child, path, counts);
}

int CountChildren(const TXMLNode* node, const QString& tag) {
    // -1 sets a missing parent apart from a parent that has no such children, which gives 0.
    if (!node)
        return -1;
    // Looks at direct children only and compares the tag with its exact letter case, unlike Child.
    return int(std::count_if(node->Nodes.begin(), node->Nodes.end(),
                             [&](const auto& child) { return child->Tag == tag; }));
}

TEST(DefaultPrefsDocument, LoadsInLineModeWithRootAndSectionsInOrder) {
    const auto tree = LoadDefaults();
    ASSERT_TRUE(tree) << "the built-in document does not parse in line mode";
    const TXMLNode& root = *tree->Root;
    EXPECT_EQ(S(root.Tag), "APP");
    EXPECT_EQ(S(root.Attr("name")), "Qorvane");
    EXPECT_EQ(S(root.Attr("version")), "4.9.2");
    EXPECT_EQ(S(root.Attr("build")), "2506");

    const QStringList expected = {
        "OpenDialog",   "RadioStations", "Radio",        "Info",      "OpenDialog_TV", "Codecs",
        "Nastr",        "Popup",         "PLDir",        "OpenWin",   "History",       "HiddenSet",
        "FrontEnd",     "Video",         "Media",        "Seek",      "Thumbnails",    "AudioSw",
        "Sound",        "DVD",           "Mouse",        "OnStart",   "OnOpen",        "OnUserSize",
        "MediaHistory", "OSD",           "MonitorSaver", "Subtitles", "Command",       "Config",
        "Core",         "OnMinimize",    "Playlist",     "FileTypes", "App",           "WinAMP",
        "Modules",      "GlobalKeys",    "ExtHotKey",    "Last",      "OnDone",        "Scheduler",
        "Shaders",
    };
    // Tags are gathered in document order and compared as a whole, so a section that is added,
    // lost, renamed or moved fails here.
    QStringList sections;
    for (const auto& child : root.Nodes)
        sections << child->Tag;
    EXPECT_EQ(S(sections), S(expected));
}

TEST(DefaultPrefsDocument, HasTheDocumentedShape) {
    // The raw bytes are read besides the parsed tree, because the byte order mark and the line
    // ends can no longer be seen in the tree.
    QFile file(kDefaultsResource);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"));
    // The two counts work together: every CR LF also holds an LF, so equal numbers mean that no LF
    // stands without its CR.
    EXPECT_EQ(bytes.count("\r\n"), 329);
    EXPECT_EQ(bytes.count("\n"), 329) << "every line ends in CR LF";

    const auto tree = LoadDefaults();
    ASSERT_TRUE(tree);
    Counts counts;
    // With an empty parent path the root becomes "/app", and its children follow as "/app/media"
    // and so on. The root itself counts as an element.
    Count(*tree->Root, QString(), counts);
    EXPECT_EQ(counts.elements, 290);
    EXPECT_EQ(counts.paths.size(), 171);
    // The layout the document follows counts 1,626 attributes. 32 of them (in Codecs, Nastr, PLDir,
    // History, AudioSw, Sound, Mouse.Area, OnStart, OnOpen, OSD, Subtitles, Core, Playlist, WinAMP and
    // Last) are used by no part of the program and are not invented; a key added later for a new reader
    // moves the count towards the full layout, a lost one shows here.
    EXPECT_GE(counts.attributes, 1594);
    EXPECT_LE(counts.attributes, 1626);

    const TXMLNode* root = tree->Root.get();
    EXPECT_EQ(Child(root, u"Command")->Attrs.size(), 180u);
    EXPECT_TRUE(KeyExists(*tree, "Command.c213"));
    EXPECT_FALSE(KeyExists(*tree, "Command.c270")) << "the bookmarks command has no default binding";
    EXPECT_EQ(CountChildren(Child(root, u"FileTypes"), "EXT"), 97);
    EXPECT_EQ(CountChildren(Child(root, u"GlobalKeys"), "Keys"), 20);
    EXPECT_EQ(CountChildren(Child(Child(root, u"Subtitles"), u"Folder"), "Dir"), 5);
    EXPECT_EQ(Child(root, u"Popup")->NodeCount(), 27);
    for (const auto& list : Child(root, u"Popup")->Nodes)
        EXPECT_TRUE(list->IsAttrExists("Enabl") && list->IsAttrExists("Items")) << list->Tag.toStdString();
    for (const auto& ext : Child(root, u"FileTypes")->Nodes) {
        EXPECT_FALSE(ext->Attr("id").isEmpty());
        EXPECT_TRUE(QStringList({"P", "V", "A"}).contains(ext->Attr("type")))
            << ext->Attr("id").toStdString();
        EXPECT_FALSE(ext->Attr("desc").isEmpty()) << ext->Attr("id").toStdString();
    }
}

TEST(DefaultPrefsDocument, HoldsTheValuesOtherUnitsRelyOn) {
    const auto tree = LoadDefaults();
    ASSERT_TRUE(tree);
    // The escapes differ on purpose between the last two entries. ScreenShotTimestampInfo holds
    // the visible characters backslash, r, backslash, n, while OSD.InfoStr holds real CR and LF
    // characters. The blanks around the name in FrontEnd.Skin are part of that value, and
    // Nastr.Skin.SkinV has none.
    const struct {
        const char* key;
        QString value;
    } cases[] = {
        {"Media.MaxCount", "256"},
        {"Media.UseBytes", "32000"},
        {"Media.MinMediaDur", "300"},
        {"Core.EnableLogs", "0"},
        {"FrontEnd.Language", "russian"},
        {"FrontEnd.Skin", " <QVOmega> "},
        {"Nastr.Skin.SkinV", "<QVOmega>"},
        {"App.Portable", "0"},
        {"OnOpen.SeekLastPos", "0"},
        {"OnOpen.ApplySettings", "0"},
        {"MediaHistory.Enabled", "0"},
        {"Playlist.ReadHashOnAdd", "0"},
        {"Last.PlayListIdx", "-1"},
        {"Video.Renderer.Common.Resizer", "1"},
        {"History.Razdel.Text_h3", "IzM="},  // "#3": replaced by the language's category name at load
        {"History.Razdel.MaxShortTime", "30:00"},
        {"Command.c102", "Space"},
        {"Command.c276", "Ctrl+A"},
        {"Command.c347", "Z"},
        {"Popup.QVC_APPLICATION_PREFERENCES.Items", "105;060"},
        {"App.ScreenShotTimestampInfo", "{TITLE}{FORMAT} \\r\\nPosition: {POSITION} / {DURATION}"},
        {"OSD.InfoStr",
         "{TITLE}{FORMAT} \r\n"
         "{IFHASVIDEO}Video: {VIDEOWIDTH}x{VIDEOHEIGHT}@{VIDEOFPS} ({VIDEOFORMAT}){/IFHASVIDEO}\r\n"
         "{IFHASAUDIO}Audio: {AUDIOSTREAM}/{AUDIOSTREAMSCOUNT}, {AUDIOLANGUAGE}, "
         "({AUDIOFORMAT}){/IFHASAUDIO}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(S(Value(*tree, c.key)), S(c.value)) << c.key;

    // The entries below GlobalKeys all share the tag Keys, so a dotted key cannot pick one out;
    // the first is reached by its position.
    const TXMLNode* keys = Child(tree->Root.get(), u"GlobalKeys");
    ASSERT_TRUE(keys && keys->NodeCount() > 0);
    EXPECT_EQ(S(keys->Nodes[0]->Attr("Name")), "102");
    EXPECT_EQ(S(keys->Nodes[0]->Attr("Key")), "Ctrl+Alt+Space");
    EXPECT_EQ(S(keys->Nodes[0]->Attr("MMKey")), "Play/Pause");
}

TEST(DefaultPrefsDocument, SurvivesSaveAndReload) {
    const auto tree = LoadDefaults();
    ASSERT_TRUE(tree);
    const QString saved = tree->SaveToString();
    TXMLTree reloaded;
    ASSERT_TRUE(reloaded.LoadFromText(saved, false));
    // Saving the reloaded tree must give the same text again. The comparison is between two saves,
    // so it asks for a stable round trip and not for the byte layout of the resource.
    EXPECT_EQ(S(reloaded.SaveToString()), S(saved));
    // These two values are the easiest to damage: one has blanks at both ends, the other has line
    // breaks, which a standard XML reader turns into blanks unless they were written as character
    // references.
    EXPECT_EQ(S(Value(reloaded, "FrontEnd.Skin")), " <QVOmega> ");
    EXPECT_EQ(S(Value(reloaded, "OSD.InfoStr")), S(Value(*tree, "OSD.InfoStr")));
}

// ---- keys used by the code -------------------------------------------------------------------------

struct KeyUse {
    QString key;
    QString where;  // file:line
    bool read;      // a read needs the attribute; a write needs only the element
};

// Literal keys handed to the preference store, in any of the usual string forms. The store's reads take
// the key alone, which tells them from the three-argument reads of INI files; writes are recognised on a
// receiver named like the store ("Prefs", "prefs()", "m_prefs").
QList<KeyUse> FindKeyUses(const QString& text, const QString& file) {
    // Shared middle part of both patterns: the opening bracket, an optional string wrapper or u
    // prefix, then the quoted key as capture 1. At least one dot is required, so a plain word in
    // quotes is not taken for a key. The expressions are static and are compiled once for all the
    // scanned sources.
    static const QString key =
        QStringLiteral(R"re(\s*\(\s*(?:QStringLiteral\s*\(\s*|QString\s*\(\s*|QLatin1String\s*\(\s*|u)?)re"
                       R"re("([A-Za-z_][A-Za-z0-9_]*(?:\.[A-Za-z0-9_]+)+)")re");
    // After the closing quote only a literal suffix and a closing bracket may follow. In
    // ini.ReadString("Media.NoSuchKey", "Value", "") a comma comes there, so the call is passed
    // over.
    static const QRegularExpression reads(
        QStringLiteral(R"re(\b(?:ReadString|ReadInteger|ReadInt64|ReadBool|ExistAttr))re") + key +
        QStringLiteral(R"re((?:_s|_L1)?\s*\))re"));
    // Nothing is asked after the key, since the value follows it. There is no word boundary before
    // the receiver's name, which lets m_prefs match by its ending. SetAttrValue is accepted on any
    // receiver.
    static const QRegularExpression writes(
        QStringLiteral(
            R"re((?:[Pp]refs(?:\(\))?\s*(?:->|\.)\s*Write(?:String|Str|Integer|Int|Bool)?|\bSetAttrValue))re") +
        key);
    QList<KeyUse> uses;
    // All reads are listed before all writes, so the result is not in source order; the scanner
    // test sorts before it compares.
    for (const auto* re : {&reads, &writes}) {
        for (auto it = re->globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const int line = int(text.left(m.capturedStart()).count(QLatin1Char('\n'))) + 1;
            uses.append(KeyUse{m.captured(1), file + QLatin1Char(':') + QString::number(line), re == &reads});
        }
    }
    return uses;
}

QStringList UnknownKeys(const TXMLTree& tree, const QList<KeyUse>& uses) {
    QStringList unknown;
    for (const KeyUse& use : uses) {
        // Writing may create the attribute, so Media.NewAttribute passes because Media exists,
        // while reading Media.NoSuchKey is reported.
        const bool found = use.read ? KeyExists(tree, use.key) : KeyElement(tree, use.key) != nullptr;
        if (!found)
            unknown << use.where + QLatin1String(": ") + use.key;
    }
    return unknown;
}

TEST(PreferenceKeysInCode, ScannerFindsEveryCallFormAndFlagsUnknownKeys) {
    // The numbers at the right are line numbers in the sample. The last four statements must yield
    // nothing: a receiver not named like the store, two INI calls with three arguments, and a key
    // held in a variable.
    const QString code = QStringLiteral(
        "int a = prefs.ReadInteger(\"Media.MaxCount\");\n"                            // 1
        "bool b = Core->Prefs->ReadBool( QStringLiteral(\"OnOpen.SeekLastPos\"));\n"  // 2
        "QString c = p->ReadString(u\"Video.Renderer.Common.Resizer\"_s);\n"          // 3
        "Core->Prefs->Write(\"Media.NewAttribute\", 5, true);\n"                      // 4: element exists
        "prefs.WriteInt(\n    \"NoSuchSection.Value\", 1);\n"                         // 5-6
        "prefs.ReadString(\"Media.NoSuchKey\");\n"                                    // 7
        "prefs.ReadString(\"Video.Missing.Renderer.Common.Resizer\");\n"              // 8
        "core.prefs()->Write(\"Nastr.Missing.Value\", 1);\n"                          // 9
        "store.SetAttrValue(\"Config.ActivePage\", \"integer\", \"1\");\n"            // 10
        "file.Write(\"not.a.key\");\n"
        "ini.ReadString(\"Media.NoSuchKey\", \"Value\", \"\");\n"
        "ini.WriteString(\"No.Such\", \"Value\", \"x\");\n"
        "prefs.ReadString(key);\n");
    const QList<KeyUse> uses = FindKeyUses(code, "x.cpp");
    QStringList found;
    for (const KeyUse& use : uses)
        found << use.key;
    found.sort();
    EXPECT_EQ(S(found),
              S(QStringList({"Config.ActivePage", "Media.MaxCount", "Media.NewAttribute", "Media.NoSuchKey",
                             "Nastr.Missing.Value", "NoSuchSection.Value", "OnOpen.SeekLastPos",
                             "Video.Missing.Renderer.Common.Resizer", "Video.Renderer.Common.Resizer"})));

    const auto tree = LoadDefaults();
    ASSERT_TRUE(tree);
    QStringList unknown = UnknownKeys(*tree, uses);
    unknown.sort();
    // Nine keys were found and four are unknown. Two of those have a wrong segment in the middle
    // or at the start of the path, which KeyElement does not skip.
    EXPECT_EQ(S(unknown), S(QStringList({"x.cpp:5: NoSuchSection.Value", "x.cpp:7: Media.NoSuchKey",
                                         "x.cpp:8: Video.Missing.Renderer.Common.Resizer",
                                         "x.cpp:9: Nastr.Missing.Value"})));
}

TEST(PreferenceKeysInCode, EveryLiteralKeyExistsInTheDefaults) {
    const auto tree = LoadDefaults();
    ASSERT_TRUE(tree);
    // The macro has to expand to a string literal. The sources are read while the test runs, so
    // the source tree must still be at that place.
    const QString sourceDir = QStringLiteral(QV_TEST_SOURCE_DIR);
    // Only these folders are searched, with their subfolders. A new source folder has to be added
    // here, or its keys go unchecked.
    const QStringList folders = {"app",    "foundation", "platform", "playlist", "playback",
                                 "core",   "mainwindow", "menus",    "settings", "mediainfo",
                                 "browse", "radio",      "skin",     "renderer"};
    QStringList unknown;
    int files = 0;
    for (const QString& folder : folders) {
        QDirIterator it(sourceDir + QLatin1Char('/') + folder, {"*.cpp", "*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            ++files;
            // The extra 1 drops the slash after the source folder, so a report starts with a path
            // such as "app/".
            const QString relative = file.fileName().mid(sourceDir.size() + 1);
            unknown << UnknownKeys(*tree, FindKeyUses(QString::fromUtf8(file.readAll()), relative));
        }
    }
    // Without this check a wrong source path would find no files, leave the list empty and let the
    // test pass with nothing examined.
    EXPECT_GT(files, 0) << "no sources found under " << sourceDir.toStdString();
    // Checked once after all folders, so that one run names every missing key with its place.
    EXPECT_TRUE(unknown.isEmpty()) << "preference keys missing from resources/builtin/INITPREFS.xml:\n"
                                   << S(unknown);
}

}  // namespace
