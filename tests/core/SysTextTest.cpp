/*
 * Checks how display templates are filled from a playback state and a clock time, what text
 * lookups give while there is no core object, and how a folder of language files becomes a sorted
 * list. The template cases pass state and time in as arguments, so their results don't depend on
 * the real clock. The lookup case needs the global core pointer to be null, so no earlier test in
 * the same process may leave one behind. The language case writes its own small files into a
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include "core/QVCore.h"
#include "core/SysText.h"

using namespace qv;

TEST(SysText, Templates) {
    TSysTextState idle;
    // The parity of the seconds picks the separator of {TIME}: a blank at 9:05:07, a colon at
    // 9:05:08.
    const QTime odd(9, 5, 7), even(9, 5, 8);
    EXPECT_EQ(SysText("{POS}/{DUR}", idle, odd), "0:00:00/0:00:00");
    idle.ReversePlayTime = true;
    EXPECT_EQ(SysText("{POS}", idle, odd), "0:00:00");  // nothing loaded: no remaining time
    EXPECT_EQ(SysText("{TIME}", idle, odd), "09 05");
    EXPECT_EQ(SysText("{TIME}", idle, even), "09:05");

    TSysTextState playing;
    playing.PlayerExists = playing.FileLoaded = true;
    // 3,723,400 ms is 1:02:03 and 400 ms, and the rest is dropped.
    playing.Position = 3723400;
    playing.Duration = 7200000;
    playing.Caption = "Film";
    EXPECT_EQ(SysText("{POS} {DUR} {TITLE}", playing, odd), "1:02:03 2:00:00 Film");
    playing.ReversePlayTime = true;
    // 7,200 s less the 3,723 whole seconds played leaves 3,477 s, or 0:57:57. Cutting the exact
    // difference of 3,476,600 ms to seconds would give 0:57:56 instead.
    EXPECT_EQ(SysText("a {POS}", playing, odd), "a-0:57:57");  // the first blank goes
    playing.ReversePlayTime = false;
    playing.Position = 60000000;  // beyond the duration: limited to it
    EXPECT_EQ(SysText("{POS}", playing, odd), "2:00:00");

    TSysTextState hidden;
    hidden.PanelsVisible = false;
    EXPECT_EQ(SysText("{POS}", hidden, odd), std::nullopt);
}

TEST(SysText, LanguageTextsBeforeTheCoreExists) {
    ASSERT_EQ(Core, nullptr);
    EXPECT_EQ(MS("Core.Alert.Title"), "{Core.Alert.Title}");
    EXPECT_EQ(MS_CLS("Core.Alert.Title"), "{Core.Alert.Title}");
}

TEST(SysText, LanguageListSortedAndVersionChecked) {
    QTemporaryDir dir;
    auto write = [&](const QString& file, const QString& text) {
        QFile f(dir.path() + "/" + file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The temporary stream flushes into the file when it is destroyed at the end of this
        // statement, before the file itself closes.
        QTextStream(&f) << text;
    };
    write("Zulu.txt", "LangName=Alpha\nLangVer=4.9.2\n");
    write("Beta.txt", "LangName=Beta\nLangVer=\n");
    write("Alpha.txt", "LangName=Alpha\nLangVer=4.9.3\nLangAuthor=A\n");
    const QList<TLangs> langs = LoadSortedLangs(dir.path(), "4.9.2");
    ASSERT_EQ(langs.size(), 3);
    EXPECT_EQ(langs[0].Name, "Alpha.txt");  // same LangName keeps the order found
    EXPECT_EQ(langs[1].Name, "Zulu.txt");
    EXPECT_EQ(langs[2].Name, "Beta.txt");
    EXPECT_TRUE(langs[0].IsOldVersion);  // newer files are marked too
    EXPECT_FALSE(langs[1].IsOldVersion);
    EXPECT_TRUE(langs[2].IsOldVersion);  // empty version
    EXPECT_EQ(langs[0].LangAuthor, "A");
    EXPECT_TRUE(LoadSortedLangs(dir.path(), "four").isEmpty());  // a program version that is no number
}
