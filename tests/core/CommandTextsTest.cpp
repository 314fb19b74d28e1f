// Every on-screen text the commands show has its English text: a missing one shows its key in brackets.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include "TestPaths.h"
#include "kit/TestFiles.h"

namespace {

TEST(CommandTexts, EveryOnScreenTextOfTheCommandsIsInTheEnglishFile) {
    QSet<QString> english;
    for (const QString& line : ReadText(QV_TEST_SOURCE_DIR "/resources/Langs/English.txt").split('\n'))
        english << line.section('=', 0, 0).trimmed();
    ASSERT_GT(english.size(), 500);
    // Texts are the "OSD." keys the commands pass on; preference keys are read or written instead.
    const QRegularExpression key(R"re((Read\w*|Write\w*)?\(\s*(?:\w+\s*\?\s*)?"(OSD\.[\w.]+)")re");
    const QRegularExpression any(R"re("(OSD\.[\w.]+)")re");
    const QString source = ReadText(QV_TEST_SOURCE_DIR "/core/CmdExec.cpp");
    QSet<QString> preferences;
    for (auto it = key.globalMatch(source); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty())
            preferences << m.captured(2);
    }
    QStringList missing;
    for (auto it = any.globalMatch(source); it.hasNext();) {
        const QString text = it.next().captured(1);
        if (!preferences.contains(text) && !english.contains(text) && !missing.contains(text))
            missing << text;
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
}

}  // namespace
