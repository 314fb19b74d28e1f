// A preference file with values of the wrong kind, out of their range, or missing, loaded by the running
// window: the settings snapshot decides each value once, and the window uses what it decided.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <functional>

#include "core/CorePrefs.h"
#include "core/QVCore.h"
#include "foundation/QVXMLPrefs.h"
#include "foundation/XML.h"
#include "kit/WholeWindow.h"
#include "mainwindow/MainForm.h"

using namespace qv;

namespace {

struct BadValue {
    const char* Key;
    const char* Written;  // null: the key is left out of the file
    std::function<int(const TSettingsSnapshot&)> Used;
    int Expected;
};

// Takes the attribute of a dotted key out of the document.
void LeaveOut(TXMLCorePrefs& prefs, const QString& key) {
    const QStringList path = key.split('.');
    TXMLNode* node = prefs.Store().Document().Root.get();
    for (int i = 0; node && i < path.size() - 1; ++i)
        node = node->FindChild(path[i]);
    ASSERT_NE(node, nullptr) << key.toStdString();
    std::erase_if(node->Attrs, [&](const TXMLAttr& a) { return a.Name == path.last(); });
    ASSERT_FALSE(prefs.KeyExists(key)) << key.toStdString();
}

// The defaults of this build with the bad values, written where the command line names it.
QString WritePrefsFile(const QString& folder, const std::vector<BadValue>& values) {
    TXMLCorePrefs prefs;
    prefs.LoadDefaults();
    prefs.Store().Document().Root->SetAttr("build", ProgramBuild());
    for (const BadValue& v : values) {
        if (v.Written)
            prefs.WriteString(v.Key, v.Written);
        else
            LeaveOut(prefs, v.Key);
    }
    const QString file = folder + "/QV.xml";
    EXPECT_TRUE(prefs.Store().Document().SaveToFile(file));
    return file;
}

TEST(PrefsFileInput, TheSnapshotDecidesBadValuesOnceForTheRunningWindow) {
    const std::vector<BadValue> cases = {
        {"Sound.max_Volume", "9999", [](const TSettingsSnapshot& st) { return st.MAX_VOLUME; }, 500},
        {"OSD.Info.Pos", "9", [](const TSettingsSnapshot& st) { return st.stOSDPos; }, 5},
        {"OSD.Info.Duration", "-5", [](const TSettingsSnapshot& st) { return st.stOSDDur; }, 0},
        {"Media.UseBytes", "12", [](const TSettingsSnapshot& st) { return st.stUseBytes; }, 1024},
        {"Nastr.Size.InitWidth", "99999", [](const TSettingsSnapshot& st) { return st.FInitWidth; }, 800},
        {"Seek.KeySeekTyp", "7", [](const TSettingsSnapshot& st) { return st.stKeySeekTyp; }, 1},
        {"Nastr.Size.InitHeight", "tall", [](const TSettingsSnapshot& st) { return st.FInitHeight; }, 260},
        {"Sound.max_Volume", nullptr, [](const TSettingsSnapshot& st) { return st.MAX_VOLUME; }, 200},
        {"OSD.Enabled", nullptr, [](const TSettingsSnapshot& st) { return int(st.stOSDEnabled); }, 1},
        {"OSD.Enabled", "no", [](const TSettingsSnapshot& st) { return int(st.stOSDEnabled); }, 1},
        {"Sound.max_Boost", "", [](const TSettingsSnapshot& st) { return st.max_Boost; }, 0},
    };
    for (const BadValue& c : cases) {
        SCOPED_TRACE(std::string(c.Key) + " = " + (c.Written ? c.Written : "(missing)"));
        QTemporaryDir dir;
        WholeWindow::Options options;
        options.Arguments = {WritePrefsFile(dir.path(), {c})};
        WholeWindow w(options);
        ASSERT_TRUE(w.Started());
        ASSERT_EQ(w.Core().PrefsFile(), dir.path() + "/QV.xml") << "the named file is the one in use";
        EXPECT_EQ(c.Used(w.Form().st), c.Expected);
    }
}

}  // namespace
