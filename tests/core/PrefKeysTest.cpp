#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "core/CorePrefs.h"

// Every preference key the core reads or writes by name is in the built-in default document (a key
// whose element is missing can be neither read nor written).
TEST(PrefKeys, CoreKeysExistInTheDefaults) {
    qv::TXMLCorePrefs defaults;
    defaults.LoadDefaults();
    const QRegularExpression use(R"re((?:Read|Write)(?:Bool|Integer|String)\(\s*"([A-Za-z0-9_.]+)")re");
    const QDir core(QV_TEST_SOURCE_DIR "/core");
    QStringList missing;
    int found = 0;
    for (const QString& name : core.entryList({"*.cpp"}, QDir::Files)) {
        QFile file(core.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (auto it = use.globalMatch(text); it.hasNext();) {
            const QString key = it.next().captured(1);
            ++found;
            if (!key.endsWith('.') && !defaults.KeyExists(key))
                missing << key + " (" + name + ")";
        }
    }
    EXPECT_GT(found, 50);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
}
