#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "TestPaths.h"
#include "foundation/QVLangMgr.h"

namespace {

void WriteLang(const QString& folder, const QString& name, const QByteArray& bytes) {
    QDir().mkpath(folder + "/Langs");
    QFile file(folder + "/Langs/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

TEST(QVLangMgr, LinesKeysAndFallbacks) {
    QTemporaryDir dir;
    WriteLang(dir.path(), "Test.txt",
              "Hello=Bonjour\r\nhello=Salut\r\nTitle = Text\r\nMsg=a=b\r\nEmpty=\r\nno equals sign\r\n"
              "Last=line without break");
    CLanguageManager lang;
    lang.ProgramFolder = dir.path();
    ASSERT_TRUE(lang.ReLoadLngFile("test"));  // file names match ignoring case
    EXPECT_EQ(lang.Language, dir.path() + "/Langs/Test.txt");
    struct Case {
        const char* key;
        const char* text;
    };
    const Case cases[] = {{"HELLO", "Bonjour"},
                          {"Title", "<Title>"},
                          {"Title ", " Text"},
                          {"Msg", "a=b"},
                          {"Empty", "<Empty>"},
                          {"Missing", "<Missing>"},
                          {"Last", "line without break"},
                          {"no equals sign", "<no equals sign>"}};
    for (const Case& c : cases)
        EXPECT_EQ(lang.GetLngStr(c.key), c.text) << c.key;
    EXPECT_EQ(lang.LS("hello"), "Bonjour");
}

TEST(QVLangMgr, EncodingsWithAndWithoutByteOrderMark) {
    QTemporaryDir dir;
    WriteLang(dir.path(), "Utf8.txt", "\xEF\xBB\xBFK=\xC3\xA9t\xC3\xA9");
    WriteLang(dir.path(), "Plain.txt", "K=\xC3\xA9t\xC3\xA9");
    WriteLang(dir.path(), "Cp1252.txt", "K=\xE9t\xE9 \x80");
    QByteArray utf16("\xFF\xFE", 2);
    for (QChar c : QString::fromUtf8("K=\xC3\xA9t\xC3\xA9"))
        utf16 += QByteArray(reinterpret_cast<const char*>(&c), 2);
    WriteLang(dir.path(), "Utf16.txt", utf16);
    CLanguageManager lang;
    lang.ProgramFolder = dir.path();
    for (const char* name : {"Utf8", "Plain", "Utf16"}) {
        ASSERT_TRUE(lang.ReLoadLngFile(name));
        EXPECT_EQ(lang.GetLngStr("K"), QString::fromUtf8("\xC3\xA9t\xC3\xA9")) << name;
    }
    ASSERT_TRUE(lang.ReLoadLngFile("Cp1252"));
    EXPECT_EQ(lang.GetLngStr("K"), QString::fromUtf8("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"));
}

TEST(QVLangMgr, MissingLanguageFallsBackToEnglish) {
    QTemporaryDir dir;
    WriteLang(dir.path(), "English.txt", "K=english");
    CLanguageManager lang;
    lang.ProgramFolder = dir.path();
    ASSERT_TRUE(lang.ReLoadLngFile("Klingon"));
    EXPECT_EQ(lang.GetLngStr("K"), "english");
    ASSERT_TRUE(lang.ReLoadLngFile(""));
    EXPECT_EQ(lang.GetLngStr("K"), "english");

    const QString before = lang.Language;
    WriteLang(dir.path(), "Other.txt", "K=other");
    ASSERT_TRUE(lang.ReLoadLngFileForMenu(dir.path() + "/Langs/Other.txt"));
    EXPECT_EQ(lang.GetLngStr("K"), "other");
    EXPECT_EQ(lang.Language, before);

    QTemporaryDir empty;
    lang.ProgramFolder = empty.path();
    EXPECT_FALSE(lang.ReLoadLngFile("English"));
    EXPECT_EQ(lang.GetLngStr("K"), "<K>");
}

// Every key the code asks for with a literal must be in the shipped English file.
TEST(QVLangMgr, EnglishHoldsEveryKeyTheCodeUses) {
    CLanguageManager lang;
    lang.ProgramFolder = QV_TEST_SOURCE_DIR "/resources";
    ASSERT_TRUE(lang.ReLoadLngFile("English"));
    const QRegularExpression call(
        R"re(\b(?:MS|MS_TAS|LS|GetLngStr|langText|LangText|Lang)\s*\(\s*(?:QStringLiteral\(\s*)?"([A-Za-z][A-Za-z0-9_.]*[A-Za-z0-9_])"\s*\))re");
    // A key chosen by a condition: Lang(on ? "A.On" : "A.Off").
    const QRegularExpression choice(
        R"re(\b(?:MS|MS_TAS|LS|GetLngStr|langText|LangText|Lang)\s*\([^;()"]*\?\s*(?:QStringLiteral\(\s*)?"([A-Za-z][A-Za-z0-9_.]*[A-Za-z0-9_])"\s*\)?\s*:\s*(?:QStringLiteral\(\s*)?"([A-Za-z][A-Za-z0-9_.]*[A-Za-z0-9_])")re");
    const QDir root(QV_TEST_SOURCE_DIR);
    QStringList missing;
    int keys = 0;
    for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (folder.startsWith("build") || folder == "tests" || folder == "resources")
            continue;
        QDirIterator it(root.filePath(folder), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            QStringList used;
            for (const QRegularExpressionMatch& m : call.globalMatch(text))
                used << m.captured(1);
            for (const QRegularExpressionMatch& m : choice.globalMatch(text))
                used << m.captured(1) << m.captured(2);
            for (const QString& key : used) {
                ++keys;
                if (lang.GetLngStr(key) == '<' + key + '>')  // texts may hold tags
                    missing << key + " (" + root.relativeFilePath(file.fileName()) + ")";
            }
        }
    }
    EXPECT_GT(keys, 0);
    missing.removeDuplicates();
    EXPECT_TRUE(missing.isEmpty()) << missing.join("\n").toStdString();
}

TEST(QVLangMgr, EnglishNamesEveryCommand) {
    CLanguageManager lang;
    lang.ProgramFolder = QV_TEST_SOURCE_DIR "/resources";
    ASSERT_TRUE(lang.ReLoadLngFile("English"));
    const int sizes[] = {18, 9, 19, 13, 27, 48, 12, 12, 13, 9};
    for (int category = 1; category <= 10; ++category) {
        EXPECT_FALSE(lang.GetLngStr(QString("Command.Category.%1").arg(category)).startsWith('<'));
        for (int i = 0; i < sizes[category - 1]; ++i) {
            const int code = category * 50 + i;
            EXPECT_FALSE(lang.GetLngStr(QString::asprintf("Command.%.3d", code)).startsWith('<')) << code;
            EXPECT_FALSE(lang.GetLngStr(QString::asprintf("Hint.Command.%.3d", code)).startsWith('<'))
                << code;
        }
    }
    EXPECT_EQ(lang.GetLngStr("Command.050"), "Open file");
}
