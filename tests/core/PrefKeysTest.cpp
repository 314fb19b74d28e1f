#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>

#include "TestPaths.h"
#include "core/CorePrefs.h"

// Every preference key the core and the menus read or write by name is in the built-in default
// document (a key whose element is missing can be neither read nor written).
TEST(PrefKeys, CoreAndMenuKeysExistInTheDefaults) {
    qv::TXMLCorePrefs defaults;
    defaults.LoadDefaults();
    const QRegularExpression use(
        R"re((?:(?:Read|Write)(?:Bool|Integer|String)|Pref(?:Bool|Int))\(\s*(?:QStringLiteral\(|QLatin1String\()?"([A-Za-z0-9_.]+)"\)?(\s*\+)?)re");
    const QStringList keys = defaults.Keys();
    // A key made of a prefix and a number ("Mouse.Reg.Color" + i) exists when some default key has the
    // prefix.
    const auto exists = [&](const QString& key, bool prefix) {
        if (!prefix)
            return defaults.KeyExists(key);
        return std::any_of(keys.begin(), keys.end(), [&](const QString& k) { return k.startsWith(key); });
    };
    QStringList missing;
    for (const char* folder : {"/core", "/menus"}) {
        const QDir dir(QStringLiteral(QV_TEST_SOURCE_DIR) + folder);
        int found = 0;
        for (const QString& name : dir.entryList({"*.cpp"}, QDir::Files)) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            for (auto it = use.globalMatch(text); it.hasNext();) {
                const auto match = it.next();
                const QString key = match.captured(1);
                ++found;
                if (!exists(key, key.endsWith('.') || !match.captured(2).isEmpty()))
                    missing << key + " (" + name + ")";
            }
        }
        EXPECT_GT(found, 20) << folder;
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
}
