// Every setting acts: each field of the settings snapshot is read by the program outside the snapshot's
// own files, or it is on one of the lists of core/StoredOnlySettings.h (stored-only, read by another
// road, not yet wired), and no listed field is read.
#include <gtest/gtest.h>

#include <QFile>

#include "SettingsReadCheck.h"
#include "TestPaths.h"

using namespace qv;

namespace {

const QString kSourceRoot = QStringLiteral(QV_TEST_SOURCE_DIR);
const QString kSnapshotHeader = QStringLiteral("core/SettingsSnapshot.h");

QString SnapshotHeaderText() {
    QFile file(kSourceRoot + "/" + kSnapshotHeader);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The program's sources, the snapshot's own files aside (they fill the fields; reading them there does
// not make a setting act).
const QStringList& ProgramFiles() {
    static const QStringList files =
        SourceFiles(kSourceRoot,
                    {"app", "browse", "core", "foundation", "mainwindow", "mediainfo", "menus", "platform",
                     "playback", "playlist", "radio", "settings", "skin"},
                    {kSnapshotHeader, "core/SettingsSnapshot.cpp"});
    return files;
}

QStringList FaultsFor(const QString& headerText, const TSettingLists& lists) {
    const QStringList fields = StructFields(headerText, "TSettingsSnapshot", kSourceRoot);
    return SettingsReadFaults(fields, FieldReaders(fields, kSourceRoot, ProgramFiles()), lists, kSourceRoot,
                              "core/SettingsSnapshot.cpp");
}

// The faults a change of the header or the lists adds to those of the program as it stands, so that
// these tests show the check's answers even while the program itself breaks the rule.
QStringList AddedFaults(const QString& headerText, const TSettingLists& lists) {
    static const QStringList standing = FaultsFor(SnapshotHeaderText(), ProgramSettingLists());
    QStringList added;
    for (const QString& fault : FaultsFor(headerText, lists))
        if (!standing.contains(fault))
            added << fault;
    return added;
}

}  // namespace

TEST(SettingsRead, TheSnapshotsFieldsAreFoundWithThoseOfItsBases) {
    QStringList fields = StructFields(SnapshotHeaderText(), "TSettingsSnapshot", kSourceRoot);
    EXPECT_GT(fields.size(), 450);
    // Members declared together, arrays, a text with a default, and one member of each base.
    for (const char* name :
         {"stOSDEnabled", "TrayLC", "TrayMID", "mx", "my", "FilterDir", "stFntFam", "stClr", "stOLClr",
          "predUrl", "stFrame", "stStyleArea", "RegSlots", "MaxZoom", "MasDelta", "stKeyNumPad"})
        EXPECT_TRUE(fields.contains(name)) << name;
    EXPECT_EQ(fields.removeDuplicates(), 0);
    EXPECT_FALSE(fields.contains("Lang")) << "a member of another struct of the header";
}

TEST(SettingsRead, EveryFieldIsReadOrListedAndNoListedFieldIsRead) {
    const QStringList faults = FaultsFor(SnapshotHeaderText(), ProgramSettingLists());
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

TEST(SettingsRead, AFieldThatNothingReadsFailsTheCheck) {
    QString header = SnapshotHeaderText();
    const qsizetype at = header.indexOf("    // FrontEnd\n");
    ASSERT_GE(at, 0);
    header.insert(at, "    bool stAddedButUnread = false;\n    int stAddedA = 0, stAddedB = 1;\n");
    const QStringList faults = AddedFaults(header, ProgramSettingLists());
    ASSERT_EQ(faults.size(), 3) << faults.join("\n").toStdString();
    EXPECT_TRUE(faults[0].startsWith("stAddedButUnread: nothing outside the snapshot reads it"));
    EXPECT_TRUE(faults[1].startsWith("stAddedA: "));
    EXPECT_TRUE(faults[2].startsWith("stAddedB: "));
}

TEST(SettingsRead, ListEntriesThatNoLongerHoldFailTheCheck) {
    const TSettingLists program = ProgramSettingLists();
    ASSERT_FALSE(program.ReadElsewhere.isEmpty());
    const TSettingRoad firstRoad = program.ReadElsewhere.first();
    struct Case {
        const char* What;
        std::function<void(TSettingLists&)> Change;
        QString Fault;
    };
    const Case cases[] = {
        {"a stored-only field that is read",
         [](TSettingLists& l) {
             l.StoredOnly << TStoredOnlySetting{"stOSDEnabled", "OSD.Enabled", "x"};
         },
         "stOSDEnabled: on the stored-only list but read in "},
        {"a not-yet-wired field that is now read",
         [](TSettingLists& l) {
             l.NotYetWired << TSettingNote{"stOSDEnabled", "x"};
         },
         "stOSDEnabled: on the not-yet-wired list but read in "},
        {"a field read elsewhere that is now read through the snapshot",
         [](TSettingLists& l) {
             l.ReadElsewhere << TSettingRoad{"stOSDEnabled", "mainwindow/MainForm.cpp", "", "x"};
         },
         "stOSDEnabled: on the read-elsewhere list but read in "},
        {"a stored-only entry under a key that is not its field's",
         [](TSettingLists& l) { l.StoredOnly.first().Key = "OSD.Enabled"; },
         QString(program.StoredOnly.first().Field) + ": the load does not copy \"OSD.Enabled\" into it"},
        {"an entry that names no field",
         [](TSettingLists& l) {
             l.NotYetWired << TSettingNote{"stNoSuchSetting", "x"};
         },
         "stNoSuchSetting: on the not-yet-wired list but no field of the snapshot"},
        {"a road that is gone", [&](TSettingLists& l) { l.ReadElsewhere.first().Read = "\"No.Such.Key\""; },
         QString(firstRoad.Field) + ": its road is gone"},
        {"a field on two lists",
         [&](TSettingLists& l) {
             l.NotYetWired << TSettingNote{firstRoad.Field, "x"};
         },
         QString(firstRoad.Field) + ": on both the read-elsewhere and the not-yet-wired list"},
    };
    for (const Case& c : cases) {
        TSettingLists lists = program;
        c.Change(lists);
        const QStringList faults = AddedFaults(SnapshotHeaderText(), lists);
        ASSERT_EQ(faults.size(), 1) << c.What << ":\n" << faults.join("\n").toStdString();
        EXPECT_TRUE(faults[0].startsWith(c.Fault)) << c.What << ": " << faults[0].toStdString();
    }
}

TEST(SettingsRead, OnlyReadsCountNotWritesCommentsOrTexts) {
    const QSet<QString> fields{"a", "b", "c", "arr", "grid", "ptr", "member"};
    struct Case {
        const char* Code;
        QSet<QString> Read;
    };
    const Case cases[] = {
        {"x = st.a;", {"a"}},
        {"st.a = 1;", {}},
        {"st.arr[i] = 2;", {}},
        {"st.grid[i][j] = 2;", {}},
        {"if (st.a == 1) f(st.arr[2]);", {"a", "arr"}},
        {"st.b += 1; st.c = !st.c;", {"b", "c"}},
        {"p->ptr; auto m = &TSettingsSnapshot::member;", {"ptr", "member"}},
        {"// st.a\n/* st.b */ f(\"st.c\", 'x');", {}},
        {"s = R\"(st.a)\"; n = 1'000; g(st.b);", {"b"}},
        {"other.a2 = x.aa;", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FieldsReadIn(c.Code, fields), c.Read) << c.Code;
}
