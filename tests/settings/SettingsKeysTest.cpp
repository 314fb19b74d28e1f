// Every preference key the settings dialog and the quick settings name exists in the default
// preferences, and every text they look up exists in the English language file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "TestPaths.h"
#include "core/CorePrefs.h"
#include "foundation/QVLangMgr.h"

namespace qv {
namespace {

// Joins the text of the .cpp files directly in the settings folder and of QuickSettings.cpp.
// Headers and subfolders are not searched, so a key named only there goes unchecked. A file that
// cannot be opened is reported with EXPECT, since ASSERT cannot be used in a function that returns
// a value.
QString Sources() {
    QString text;
    const QStringList files = QDir(QV_TEST_SOURCE_DIR "/settings").entryList({"*.cpp"}, QDir::Files);
    for (const QString& name : files) {
        QFile file(QV_TEST_SOURCE_DIR "/settings/" + name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        text += QString::fromUtf8(file.readAll());
    }
    QFile quick(QV_TEST_SOURCE_DIR "/menus/QuickSettings.cpp");
    EXPECT_TRUE(quick.open(QIODevice::ReadOnly));
    return text + QString::fromUtf8(quick.readAll());
}

TEST(SettingsKeys, PreferenceKeysExistInTheDefaults) {
    TXMLCorePrefs defaults;
    defaults.LoadDefaults();
    // Only a literal directly followed by a comma or a closing parenthesis counts, so a key
    // continued with + is passed over. \s* also matches line breaks, which lets wrapped calls be
    // found.
    const QRegularExpression use(
        R"re((?:Read|Write)(?:Bool|Integer|String)\(\s*"([A-Za-z0-9_.]+)"\s*[,)])re");
    QStringList missing;
    int found = 0;
    for (auto it = use.globalMatch(Sources()); it.hasNext();) {
        const QString key = it.next().captured(1);
        ++found;
        // A key ending in a dot is taken as a prefix and not looked up.
        if (!key.endsWith('.') && !defaults.KeyExists(key))
            missing << key;
    }
    // Guards against an empty success: if the pattern or the folder stopped matching, missing
    // would be empty and the next check would pass.
    EXPECT_GT(found, 150);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
}

TEST(SettingsKeys, TextsExistInTheEnglishFile) {
    CLanguageManager lang;
    // The folder has to be set before the language file is loaded from it.
    lang.ProgramFolder = QV_TEST_SOURCE_DIR "/resources/";
    ASSERT_TRUE(lang.ReLoadLngFile("English"));
    // The literal must be the only argument, so keys put together from parts are not found here
    // and are listed by hand below. \b stops the short names from matching at the end of longer
    // ones, which is why FText has its own alternative beside Text.
    const QRegularExpression use(R"re(\b(?:MS|MS_TAS|MS_CLS|Text|FText)\(\s*"([A-Za-z0-9_.]+)"\s*\))re");
    QStringList missing;
    int found = 0;
    for (auto it = use.globalMatch(Sources()); it.hasNext();) {
        const QString key = it.next().captured(1);
        ++found;
        // A text may itself be in angle brackets ("Core.Error"); a missing one is the key in them.
        if (lang.GetLngStr(key) == '<' + key + '>')
            missing << key;
    }
    // Keys made of a prefix and a number.
    const std::pair<const char*, int> numbered[] = {
        {"Config.", 13},
        {"Config.OnLoad.MoveWindow.", 5},
        {"Config.Events.DvdRootMenu.", 2},
        {"Config.Sound.cbOutSpeakers.", 6},
        {"Config.Codecs.DXVACompat.", 3},
        {"Config.System.Battery.Pos.", 3},
        {"Config.OnStart.Resize.", 3},
        {"Config.Window.Tray.", 3},
        {"Config.Interface.Tray.MC.", 5},
    };
    // The number is the last one, included. Counting starts at 0, except for prefixes ending in
    // "Resize." or "MC.", which start at 1: "Config.OnStart.Resize." gives 1 to 3,
    // "Config.Window.Tray." gives 0 to 3. A text that itself begins with "<" would be reported as
    // missing here.
    for (const auto& [prefix, last] : numbered)
        for (int n = QString(prefix).endsWith("Resize.") || QString(prefix).endsWith("MC.") ? 1 : 0;
             n <= last; ++n)
            if (lang.GetLngStr(prefix + QString::number(n)).startsWith('<'))
                missing << prefix + QString::number(n);
    for (const char* item : {"N_Load", "N_IniToXml", "N_All_IniToXml", "N_XmlToIni", "N_All_XmlToIni",
                             "N_Del_Selected", "N_Del_Eq", "N_Save_Ini", "N_Save_New", "N_PFilter_1",
                             "N_PFilter_4", "N_Razdel", "N_Value", "N_Type", "N_UserFilter"})
        if (lang.GetLngStr(QString("HiddenSet.") + item).startsWith('<'))
            missing << QString("HiddenSet.") + item;
    // Counts only what the pattern found; the lists written out above do not add to it.
    EXPECT_GT(found, 150);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
}

}  // namespace
}  // namespace qv
