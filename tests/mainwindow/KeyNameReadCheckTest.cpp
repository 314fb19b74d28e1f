// Outside the code that edits preferences and the settings snapshot's load, nothing reads a preference
// by its key name, but the listed files, each with its exact count of such reads.
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <functional>

#include "KeyNameReadCheck.h"
#include "SettingsReadCheck.h"
#include "TestPaths.h"

using namespace qv;

namespace {

const QString kRoot = QStringLiteral(QV_TEST_SOURCE_DIR);

QString SourceText(const QString& file) {
    QFile f(kRoot + "/" + file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The reads by key name in the program's sources. The renderer module is not scanned: it reads its own
// INI file ("QV-Renderer.ini", written by the player), never the preference store.
const QHash<QString, QList<int>>& ProgramKeyNameReads() {
    static const QHash<QString, QList<int>> found = [] {
        QHash<QString, QList<int>> reads;
        const QStringList folders{"app",       "browse",   "core",     "foundation", "mainwindow",
                                  "mediainfo", "menus",    "platform", "playback",   "playlist",
                                  "radio",     "settings", "skin"};
        for (const QString& file : SourceFiles(kRoot, folders, {}))
            if (const QList<int> lines = KeyNameReadLines(SourceText(file)); !lines.isEmpty())
                reads.insert(file, lines);
        return reads;
    }();
    return found;
}

std::vector<TKeyNameReads> ProgramList() {
    const auto listed = FilesReadingByKeyName();
    return {listed.begin(), listed.end()};
}

// The faults that a change of the reads found or of the list adds to those of the program as it stands.
QStringList AddedKeyNameFaults(const QHash<QString, QList<int>>& found,
                               const std::vector<TKeyNameReads>& listed) {
    static const QStringList standing = KeyNameReadFaults(ProgramKeyNameReads(), FilesReadingByKeyName());
    QStringList added;
    for (const QString& fault : KeyNameReadFaults(found, listed))
        if (!standing.contains(fault))
            added << fault;
    return added;
}

}  // namespace

TEST(SettingsByKeyName, OnlyTheListedFilesReadByKeyNameEachWithItsCount) {
    const QStringList faults = KeyNameReadFaults(ProgramKeyNameReads(), FilesReadingByKeyName());
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    // The scan sees the snapshot's own load, which reads every setting by name.
    EXPECT_GT(ProgramKeyNameReads().value("core/SettingsSnapshot.cpp").size(), 0);
    EXPECT_GT(ProgramKeyNameReads().value("settings/CfgPgOSD.cpp").size(), 10);
}

TEST(SettingsByKeyName, EveryFormOfAReadByKeyNameCountsAndNothingElse) {
    struct Case {
        const char* Code;
        QList<int> Lines;
    };
    const Case cases[] = {
        {"x = p.ReadBool(\"OSD.Enabled\");", {1}},
        {"x = Prefs()->ReadInteger(QStringLiteral(\"Seek.Step%1\").arg(i));", {1}},
        {"a = Host.prefInt(\"Video.Zoom\", 0);\nb = Host.prefText(kLastFolderKey);", {1, 2}},
        {"c = h.PrefBool(\"Playlist.Repeat\", false) && h.PrefText(\"A.B\", {}).isEmpty();", {1, 1}},
        {"n = PrefInt(prefs, \"OpenWin.Filtr\", 0, box->count() - 1);", {1}},
        {"f(ReadBool(row.Key), ReadInteger(StepKey(i)), ReadString(group + \".Min\"));", {1, 1, 1}},
        {"s = prefs.ReadString(\n    \"Nastr.Skin.SkinV\");", {1}},
        {"bool PrefFlag(const QString& key) {\n    return prefs && prefs->ReadBool(key);\n}", {2}},
        {"auto get = [&](const QString& k) { return store.ReadString(k); };", {1}},
        // Declarations, other INI files, a message reader, comments and texts are no reads.
        {"bool ReadBool(const QString& key) const;\nint TX::PrefInt(const QString& /*key*/, int def) {", {}},
        {"t = ini.ReadString(section, \"Type\", QString());", {}},
        {"ok = in.ReadBool(read.Focus);", {}},
        {"// p.ReadBool(\"A.B\")\n/* ReadInteger(\"C.D\") */ log(\"ReadString(\\\"E.F\\\")\");", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyNameReadLines(c.Code), c.Lines) << c.Code;
}

TEST(SettingsByKeyName, AReadAddedOrAListEntryThatNoLongerHoldsFailsTheCheck) {
    const QString fixture = "void TNewUnit::Show() {\n    Visible = Prefs().ReadBool(\"OSD.Enabled\");\n}\n";
    const QList<int> fixtureReads = KeyNameReadLines(fixture);
    ASSERT_EQ(fixtureReads, QList<int>{2});
    const std::vector<TKeyNameReads> program = ProgramList();
    ASSERT_FALSE(program.empty());
    // A listed file with more than one read, so that one read fewer still leaves it on the list.
    const auto several =
        std::find_if(program.begin(), program.end(), [](const auto& e) { return e.Reads > 1; });
    ASSERT_NE(several, program.end());
    const TKeyNameReads first = *several;
    const QString firstFile = first.File;

    struct Case {
        const char* What;
        std::function<void(QHash<QString, QList<int>>&, std::vector<TKeyNameReads>&)> Change;
        QString Fault;  // empty: no fault
    };
    const Case cases[] = {
        {"a new unit that reads by name",
         [&](auto& found, auto&) { found["mainwindow/NewUnit.cpp"] = fixtureReads; },
         "mainwindow/NewUnit.cpp: reads preferences by key name (lines 2); read them from the settings "
         "snapshot"},
        {"a new settings page that reads by name",
         [&](auto& found, auto&) { found["settings/CfgPgNew.cpp"] = fixtureReads; }, ""},
        {"one more read in a listed file", [&](auto& found, auto&) { found[firstFile] << 9999; },
         QString("%1: %2 reads by key name (lines ").arg(firstFile).arg(first.Reads + 1)},
        {"one read fewer in a listed file", [&](auto& found, auto&) { found[firstFile].removeLast(); },
         QString("%1: %2 reads by key name, listed with %3; lower the count")
             .arg(firstFile)
             .arg(first.Reads - 1)
             .arg(first.Reads)},
        {"a listed file that reads nothing by name", [&](auto& found, auto&) { found.remove(firstFile); },
         firstFile + ": reads nothing by key name any more; take it off the list"},
        {"a listed file that may read by name",
         [&](auto& found, auto& listed) {
             found["settings/CfgPgNew.cpp"] = fixtureReads;
             listed.push_back({"settings/CfgPgNew.cpp", 1, "x"});
         },
         "settings/CfgPgNew.cpp: may read by key name; take it off the list"},
        {"a file listed twice", [&](auto&, auto& listed) { listed.push_back(first); },
         firstFile + ": listed twice"},
    };
    for (const Case& c : cases) {
        QHash<QString, QList<int>> found = ProgramKeyNameReads();
        std::vector<TKeyNameReads> listed = program;
        c.Change(found, listed);
        const QStringList faults = AddedKeyNameFaults(found, listed);
        if (c.Fault.isEmpty()) {
            EXPECT_TRUE(faults.isEmpty()) << c.What << ":\n" << faults.join("\n").toStdString();
            continue;
        }
        ASSERT_EQ(faults.size(), 1) << c.What << ":\n" << faults.join("\n").toStdString();
        EXPECT_TRUE(faults[0].startsWith(c.Fault)) << c.What << ": " << faults[0].toStdString();
    }
}
