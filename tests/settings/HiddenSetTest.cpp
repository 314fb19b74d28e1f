// The hidden-settings table: the built-in catalogue against the default preferences, the rows joined
// with a store, typed write-back, and the export and import of settings set files.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "../mainwindow/MapPrefs.h"
#include "core/CorePrefs.h"
#include "mediainfo/IniFile.h"
#include "settings/HiddenSetTable.h"

namespace qv {
namespace {

// Every dotted key of the built-in default document, leaving out elements that repeat under their
// parent (file types, global keys, folder lists): those are not reached by a dotted key.
QStringList DefaultKeys() {
    QFile file(":/builtin/INITPREFS.xml");
    // This is EXPECT because ASSERT returns without a value and cannot be used in a function that
    // returns a list.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList path, keys;
    // There is one map of name counts for each open level. An element is counted in its parent's
    // map and then gets an empty map for its own children.
    QList<QHash<QString, int>> seen{{}};
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString name = xml.name().toString();
            const int count = ++seen.last()[name];
            // Both lists grow before the skip below, because the end of a skipped element removes
            // an entry from each of them.
            seen.append(QHash<QString, int>());
            path << name;
            // Skipping drops only the element's own attributes; its children are still visited.
            // Path size 1 is the root, and a count above 1 is a repeat under the same parent.
            if (path.size() == 1 || count > 1 || name == "EXT" || name == "Keys" || name == "DefStream" ||
                name == "Dir" || name == "ExtSndDir")
                continue;
            // The root is left out of the key: attribute VolumeStep of element Sound below the
            // root gives "Sound.VolumeStep".
            for (const QXmlStreamAttribute& a : xml.attributes())
                keys << path.mid(1).join('.') + '.' + a.name().toString();
        } else if (xml.isEndElement()) {
            path.removeLast();
            seen.removeLast();
        }
    }
    return keys;
}

TEST(HiddenSetTable, CoversEveryDefaultKeyWithAUsableTypeAndDefault) {
    const QStringList keys = DefaultKeys();
    // Without a lower bound, an empty or unread document would pass the checks below with nothing
    // to compare.
    ASSERT_GT(keys.size(), 1000);
    QStringList missing, wrong;
    for (const QString& key : keys) {
        const THiddenKey* k = FindHiddenKey(key);
        if (!k) {
            // The line breaks are written out as a backslash and n, so each missing key takes one
            // line of the message.
            missing << QString("[%1]\\nType=...\\nValue=...\\nUserFilter=1").arg(key);
            continue;
        }
        bool number = false;
        const qint64 value = k->Value.toLongLong(&number);
        if (k->Type == kWriteBool && k->Value != "0" && k->Value != "1")
            wrong << key + ": a Boolean default that is not 0 or 1";
        if ((k->Type == kWriteInteger || k->Type == kWriteInt) && !number)
            wrong << key + ": an integer default that is not a number";
        // The range is checked only for a default that is a number, since a failed conversion
        // leaves value at 0 and would be judged by that.
        if (k->Range && number && (value < k->Range->Min || value > k->Range->Max))
            wrong << key + ": the default lies outside the range";
        // The four groups match the four places of ChekUr, which the filter tests set.
        if (k->Filter < 1 || k->Filter > 4)
            wrong << key + ": no group";
    }
    EXPECT_TRUE(missing.isEmpty()) << "add to resources/builtin/DEFAULTSET:\n"
                                   << missing.join('\n').toStdString();
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join('\n').toStdString();
}

class HiddenSet : public ::testing::Test {
protected:
    void SetUp() override {
        // The names are in lower case while the tests ask in mixed case, so lookups must ignore
        // case. Sound.max_Volume and Sound.max_Boost are left out on purpose: tests use them as
        // keys the store lacks.
        Store.Values = {{"mouse.timeout", "1"},
                        {"playlist.searchtimeout", "500"},
                        {"playlist.showbookmarks", "0"},
                        {"sound.volumestep", "5"},
                        {"hiddenset.colordifferent", "12058623"},
                        {"osd.infostr", "A\r\nB"}};
    }
    QString Path(const QString& name) const { return Dir.path() + "/" + name; }
    void Write(const QString& name, const QByteArray& text) {
        QFile file(Path(name));
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // The pointer leads into t.Rows, so it is good only until the rows are loaded or changed
    // again. It is null when no row has the key.
    const THiddenRow* Row(const THiddenSetTable& t, const QString& key) {
        for (const THiddenRow& r : t.Rows)
            if (r.Key.compare(key, Qt::CaseInsensitive) == 0)
                return &r;
        return nullptr;
    }

    MapPrefs Store;
    QTemporaryDir Dir;
    // Two texts are fixed because tests depend on them: the one shown for a missing key and the
    // comment that the search test looks for.
    std::function<QString(const QString&)> Text = [](const QString& key) {
        return key == "Core.Error"                  ? QString("<Error>")
               : key == "HS.Playlist.SearchTimeOut" ? QString("Wait before searching")
                                                    : "<" + key + ">";
    };
};

TEST_F(HiddenSet, TemplateJoinsTheTableWithTheStore) {
    THiddenSetTable table(Store, Text);
    table.ShowAllGroups();
    ASSERT_TRUE(table.Load());
    EXPECT_EQ(table.Rows.size(), BuiltInHiddenSet().size());
    EXPECT_EQ(table.VisCount, table.Rows.size());
    const THiddenRow* step = Row(table, "Sound.VolumeStep");
    ASSERT_NE(step, nullptr);
    EXPECT_FALSE(step->Missing);
    EXPECT_EQ(step->Value, "5") << "the editable cell starts at the program's value";
    // A key the store lacks keeps its row, marked as missing, with the error text in place of the
    // program's value.
    const THiddenRow* absent = Row(table, "Sound.max_Volume");
    ASSERT_NE(absent, nullptr);
    EXPECT_TRUE(absent->Missing);
    EXPECT_EQ(absent->Program, "<Error>");
    EXPECT_EQ(Row(table, "OSD.InfoStr")->Value, "A\\r\\nB") << "line breaks are shown on one line";
    EXPECT_TRUE(std::is_sorted(table.Rows.begin(), table.Rows.end(),
                               [](const THiddenRow& a, const THiddenRow& b) { return a.Key < b.Key; }));
}

TEST_F(HiddenSet, FilterBySearchTextAndGroup) {
    THiddenSetTable table(Store, Text);
    table.ShowAllGroups();
    table.Load();
    // The search ignores case, as the lower-case text must find both TimeOut keys.
    table.SearchText = "timeout";
    table.Filter();
    QStringList shown;
    for (const THiddenRow& r : table.Rows)
        if (r.Visible)
            shown << r.Key;
    EXPECT_TRUE(shown.contains("Mouse.TimeOut"));
    EXPECT_TRUE(shown.contains("Playlist.SearchTimeOut"));
    EXPECT_EQ(table.VisCount, shown.size());
    // The key itself does not contain these words; only its comment, "Wait before searching",
    // does.
    table.SearchText = "before SEARCHING";
    table.Filter();
    EXPECT_TRUE(Row(table, "Playlist.SearchTimeOut")->Visible) << "the comment is searched too";
    table.SearchComments = false;
    table.Filter();
    EXPECT_FALSE(Row(table, "Playlist.SearchTimeOut")->Visible);
    table.SearchText.clear();
    // Each place holds its group's number to show that group, or -1 to hide it, so this leaves
    // group 2 alone.
    table.ChekUr = {-1, 2, -1, -1};
    table.Filter();
    for (const THiddenRow& r : table.Rows)
        EXPECT_EQ(r.Visible, r.Filter == 2) << r.Key.toStdString();
}

TEST_F(HiddenSet, WriteBackByTypeClampsAndReportsWhatTheStoreHolds) {
    // The fixture's store has no such key, and a row without a stored value would not be written
    // at all.
    Store.Values["sound.max_volume"] = "200";
    Store.Values["hiddenset.colordifferent"] = "1";
    struct Case {
        const char* Key;
        const char* Typed;
        const char* Stored;
        TWriteResult Result;
    };
    // Text that does not fit the type is no error here: "yes" and "word" are stored as 0 and
    // reported as Written. Clamped is reported only when a number is moved to its limit, as 900 is
    // to 500. A leading $ marks hexadecimal, so $10 becomes 16.
    const Case cases[] = {
        {"Playlist.ShowBookmarks", "yes", "0", TWriteResult::Written},
        {"Playlist.ShowBookmarks", "1", "1", TWriteResult::Written},
        {"HiddenSet.ColorDifferent", "2147483647", "2147483646", TWriteResult::Clamped},
        {"HiddenSet.ColorDifferent", "word", "0", TWriteResult::Written},
        {"Sound.max_Volume", "900", "500", TWriteResult::Clamped},
        {"Sound.VolumeStep", "$10", "16", TWriteResult::Written},
        {"OSD.InfoStr", "X\\r\\nY", "X\r\nY", TWriteResult::Written},
    };
    for (const Case& c : cases) {
        // A new table for each case starts with StoreChanged off and reads the store as the
        // earlier cases left it.
        THiddenSetTable table(Store, Text);
        table.ShowAllGroups();
        table.Load();
        bool bookmarks = false;
        table.BookmarksWritten = [&](bool down) { bookmarks = down; };
        // Subtracting the start of the array from the row's pointer gives the row number that
        // ChangeXml takes.
        const int index = int(Row(table, c.Key) - table.Rows.data());
        table.Rows[index].Value = c.Typed;
        EXPECT_EQ(table.ChangeXml(index), c.Result) << c.Key << " " << c.Typed;
        EXPECT_EQ(Store.ReadString(c.Key), c.Stored) << c.Key << " " << c.Typed;
        // After a write both cells show what the store now holds, so a typed 900 is seen as 500.
        EXPECT_EQ(table.Rows[index].Value, table.Rows[index].Program);
        EXPECT_TRUE(table.StoreChanged);
        if (QString(c.Key) == "Playlist.ShowBookmarks") {
            EXPECT_EQ(bookmarks, QString(c.Stored) == "1");
        }
    }
}

TEST_F(HiddenSet, RowsTheStoreLacksAreNeverWritten) {
    THiddenSetTable table(Store, Text);
    table.ShowAllGroups();
    table.Load();
    // The store has no value for this key, so the edit must be turned down and must not create
    // one.
    const int index = int(Row(table, "Sound.max_Boost") - table.Rows.data());
    table.Rows[index].Value = "20";
    EXPECT_EQ(table.ChangeXml(index), TWriteResult::NotWritten);
    EXPECT_FALSE(Store.KeyExists("Sound.max_Boost"));
    EXPECT_FALSE(table.StoreChanged);
}

TEST_F(HiddenSet, ExportRefusesFilesOfOtherUsesAndKeepsOtherSections) {
    // These names are refused although no such file exists here, so the name alone decides. A
    // result of -1 means nothing was exported; otherwise it is the number of keys.
    for (const char* name : {"favorite.ini", "History.ini", "HistoryDet.ini", "QV-Renderer.ini"})
        EXPECT_EQ(ExportUserSet(Store, Path(name)), -1) << name;
    Write("foreign.ini", "[General]\nkey=value\n");
    EXPECT_EQ(CheckExportTarget(Path("foreign.ini")), TSetFileCheck::NotASetFile);
    EXPECT_EQ(ExportUserSet(Store, Path("foreign.ini")), -1);

    Write("UserSet.ini", "[Mine.Key]\nType=WRITESTRING\nValue=kept\nUserFilter=1\n");
    // The result counts the six keys from the store; the section already in the file is kept but
    // not counted.
    EXPECT_EQ(ExportUserSet(Store, Path("UserSet.ini")), Store.Values.size());
    TMemIniFile ini;
    ASSERT_TRUE(LoadSetFile(Path("UserSet.ini"), ini));
    EXPECT_EQ(ini.ReadString("Mine.Key", "Value", {}), "kept");
    EXPECT_EQ(ini.ReadString("Sound.VolumeStep", "Value", {}), "5");
    EXPECT_EQ(ini.ReadString("OSD.InfoStr", "Value", {}), "A\\r\\nB");
    EXPECT_FALSE(ini.SectionExists("Sound.max_Volume")) << "keys the store lacks are not exported";
}

TEST_F(HiddenSet, ImportWritesByTheTablesTypeAndRefusesBadText) {
    // Of the five sections three are written. Sound.VolumeStep calls itself a string, but the
    // table says integer, so "loud" is refused. Sound.max_Boost is absent from the store and
    // counts neither as written nor as refused.
    Write("UserSet.ini",
          "[Sound.VolumeStep]\nType=WRITESTRING\nValue=loud\nUserFilter=3\n\n"
          "[Playlist.SearchTimeOut]\nType=WRITEINTEGER\nValue=750\nUserFilter=3\n\n"
          "[Playlist.ShowBookmarks]\nType=WRITEBOOL\nValue=1\nUserFilter=1\n\n"
          "[OSD.InfoStr]\nType=WRITESTRING\nValue=P\\r\\nQ\nUserFilter=3\n\n"
          "[Sound.max_Boost]\nType=WRITEINTEGER\nValue=20\nUserFilter=3\n");
    bool bookmarks = false;
    const TImportResult result =
        ImportUserSet(Store, Path("UserSet.ini"), [&](bool down) { bookmarks = down; });
    EXPECT_EQ(result.Written, 3);
    EXPECT_EQ(result.Refused, 1);
    EXPECT_EQ(Store.ReadString("Sound.VolumeStep"), "5") << "text cannot reach an integer key";
    EXPECT_EQ(Store.ReadString("Playlist.SearchTimeOut"), "750");
    EXPECT_EQ(Store.ReadString("Playlist.ShowBookmarks"), "1");
    EXPECT_EQ(Store.ReadString("OSD.InfoStr"), "P\r\nQ");
    EXPECT_TRUE(bookmarks);
    EXPECT_FALSE(Store.KeyExists("Sound.max_Boost")) << "a key the store lacks is not added";
}

TEST_F(HiddenSet, ImportRefusesWhatIsNotASettingsSet) {
    Write("empty.ini", "");
    // The length is given because a plain string would end at the zero byte. The 24 bytes are the
    // 22 of text, the zero and the byte after it.
    Write("binary.ini", QByteArray("[A]\nType=WRITEINTEGER\n\0\x01\x02\xff", 24));
    Write("other.ini", "[Section]\nName=Value\n");
    QFile big(Path("big.ini"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // Setting the size gives a file of 50 MiB without writing any content.
    big.resize(50 * 1024 * 1024);
    big.close();
    // Neither missing.ini nor History.ini is created, yet their results differ: the reserved name
    // is checked before the file is looked for.
    const std::pair<const char*, TSetFileCheck> cases[] = {
        {"empty.ini", TSetFileCheck::NotASetFile}, {"binary.ini", TSetFileCheck::NotText},
        {"other.ini", TSetFileCheck::NotASetFile}, {"big.ini", TSetFileCheck::TooLarge},
        {"missing.ini", TSetFileCheck::Missing},   {"History.ini", TSetFileCheck::Reserved}};
    // The copy is compared at the end, so an import that fails must also leave the existing values
    // alone.
    const auto before = Store.Values;
    for (const auto& [name, check] : cases) {
        EXPECT_EQ(CheckSetFile(Path(name)), check) << name;
        EXPECT_EQ(ImportUserSet(Store, Path(name)).Written, 0) << name;
    }
    EXPECT_EQ(Store.Values, before);
}

TEST_F(HiddenSet, FileModeComparesCopiesAndSavesEveryRow) {
    Write("UserSet.ini",
          "[Sound.VolumeStep]\nType=WRITEINTEGER\nValue=9\nUserFilter=3\n\n"
          "[Mouse.TimeOut]\nType=WRITEINT\nValue=1\nUserFilter=3\n\n"
          "[Playlist.SearchTimeOut]\nType=WRITEINTEGER\nValue=500\nUserFilter=1\n");
    THiddenSetTable table(Store, Text);
    // A file name set before Load turns the table to the file: Value then comes from the file and
    // Program from the store.
    table.FileName = Path("UserSet.ini");
    table.ChekUr = {-1, -1, 3, -1};
    ASSERT_TRUE(table.Load());
    EXPECT_EQ(table.VisCount, 2) << "group 1 is hidden";
    const int step = int(Row(table, "Sound.VolumeStep") - table.Rows.data());
    EXPECT_EQ(table.Rows[step].Value, "9");
    EXPECT_EQ(table.Rows[step].Program, "5");
    EXPECT_EQ(table.ChangeXml(step), TWriteResult::NotWritten)
        << "file mode does not write the store on edit";
    // Writing to the program is a separate step in this mode. It makes the store's 5 the file's 9,
    // which the deletion at the end relies on.
    EXPECT_EQ(table.CopyFileToProgram(step), TWriteResult::Written);
    EXPECT_EQ(Store.ReadString("Sound.VolumeStep"), "9");

    ASSERT_TRUE(table.SaveRows(Path("Saved.ini")));
    TMemIniFile saved;
    ASSERT_TRUE(LoadSetFile(Path("Saved.ini"), saved));
    EXPECT_EQ(saved.Sections().size(), 3) << "hidden rows are saved too";

    // The other two rows were equal from the start, 1 and 500, so all three go, including the
    // hidden one of group 1.
    ASSERT_TRUE(table.DeleteEqualRows());
    EXPECT_EQ(table.Rows.size(), 0) << "every row now equals the program";
}

TEST_F(HiddenSet, UpdateFromTheTableAddsMissingKeysAndKeepsTheFilesValues) {
    Write("UserSet.ini", "[Sound.VolumeStep]\nType=WRITEINTEGER\nValue=9\nUserFilter=3\n");
    THiddenSetTable table(Store, Text);
    table.FileName = Path("UserSet.ini");
    table.ShowAllGroups();
    ASSERT_TRUE(table.Load());
    // With both arguments empty the built-in table is the source. The file's one key belongs to
    // that table too, so the total equals the table's size.
    ASSERT_TRUE(table.UpdateFrom({}, {}));
    EXPECT_EQ(table.Rows.size(), BuiltInHiddenSet().size());
    // The file's 9 must win over the store's 5 and over the table's default.
    EXPECT_EQ(Row(table, "Sound.VolumeStep")->Value, "9");
    EXPECT_FALSE(table.UpdateFrom(Path("UserSet.ini"), {})) << "a file is not updated from itself";
}

}  // namespace
}  // namespace qv
