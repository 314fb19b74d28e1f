// Outside the code that edits preferences, the store and the settings snapshot's load, nothing reads a
// preference by its key name.
#include <gtest/gtest.h>

#include <QFile>

#include "KeyNameReadCheck.h"
#include "SettingsReadCheck.h"
#include "TestPaths.h"

using namespace qv;

namespace {

// Base of every path below: files are named relative to it, such as "core/SettingsSnapshot.cpp",
// which is also the form the allowed prefixes in MayReadByKeyName match.
const QString kRoot = QStringLiteral(QV_TEST_SOURCE_DIR);

// A file that cannot be opened gives an empty text and so counts as having no reads; the size
// checks in the first test catch a scan that saw nothing for that reason.
QString SourceText(const QString& file) {
    QFile f(kRoot + "/" + file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The reads by key name in the program's sources. The renderer module is not scanned: it reads its own
// INI file ("QV-Renderer.ini", written by the player), never the preference store.
const QHash<QString, QList<int>>& ProgramKeyNameReads() {
    // The scan runs once per process, on the first call, and the tests share its result. Callers
    // get a const reference, so a test that wants to add reads must copy it first.
    static const QHash<QString, QList<int>> found = [] {
        QHash<QString, QList<int>> reads;
        const QStringList folders{"app",       "browse",   "core",     "foundation", "mainwindow",
                                  "mediainfo", "menus",    "platform", "playback",   "playlist",
                                  "radio",     "settings", "skin"};
        // Only files with at least one read are entered; looking up any other file with value()
        // gives an empty list.
        for (const QString& file : SourceFiles(kRoot, folders, {}))
            if (const QList<int> lines = KeyNameReadLines(SourceText(file)); !lines.isEmpty())
                reads.insert(file, lines);
        return reads;
    }();
    return found;
}

}  // namespace

TEST(SettingsByKeyName, OnlyTheFilesThatEditOrLoadTheSettingsReadByKeyName) {
    const QStringList faults = KeyNameReadFaults(ProgramKeyNameReads());
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    // The scan sees the snapshot's own load, which reads every setting by name.
    EXPECT_GT(ProgramKeyNameReads().value("core/SettingsSnapshot.cpp").size(), 0);
    // An empty scan would also yield no faults, so the test needs proof that known readers were
    // found. Asking for more than ten reads here also shows that a file's reads are counted one by
    // one.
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

TEST(SettingsByKeyName, AReadByKeyNameOutsideTheSettingsCodeFailsTheCheck) {
    const QString fixture = "void TNewUnit::Show() {\n    Visible = Prefs().ReadBool(\"OSD.Enabled\");\n}\n";
    const QList<int> fixtureReads = KeyNameReadLines(fixture);
    ASSERT_EQ(fixtureReads, QList<int>{2});
    struct Case {
        const char* File;
        QString Fault;  // empty: no fault
    };
    // The allowed list works by path prefix: any file under "settings/" passes, even a new one,
    // while "menus/Scheduler." does not cover core/SchedulerState.cpp.
    const Case cases[] = {
        {"mainwindow/NewUnit.cpp",
         "mainwindow/NewUnit.cpp: reads preferences by key name (lines 2); read them from the settings "
         "snapshot"},
        {"playback/frSubtitles.cpp",
         "playback/frSubtitles.cpp: reads preferences by key name (lines 2); read them from the settings "
         "snapshot"},
        {"core/SchedulerState.cpp",
         "core/SchedulerState.cpp: reads preferences by key name (lines 2); read them from the settings "
         "snapshot"},
        {"settings/CfgPgNew.cpp", ""},
        {"menus/Scheduler.cpp", ""},
        {"core/SettingsSnapshot.cpp", ""},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the fixture's reads from piling up and leaves the
        // shared scan as it was.
        QHash<QString, QList<int>> found = ProgramKeyNameReads();
        // Creates the entry if the file has none, otherwise appends to its real reads. The exact
        // fault texts therefore hold only while the scanned program has no faults of its own.
        found[c.File] << fixtureReads;
        const QStringList faults = KeyNameReadFaults(found);
        if (c.Fault.isEmpty()) {
            EXPECT_TRUE(faults.isEmpty()) << c.File << ":\n" << faults.join("\n").toStdString();
            continue;
        }
        // Must be an assertion that stops the test, since faults[0] is read next.
        ASSERT_EQ(faults.size(), 1) << c.File << ":\n" << faults.join("\n").toStdString();
        EXPECT_EQ(faults[0], c.Fault);
    }
}
