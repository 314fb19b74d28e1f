#include <gtest/gtest.h>

#include <QThread>

#include "foundation/OtherGlobalVars.h"
#include "foundation/QVXMLPrefs.h"

TEST(OtherGlobalVars, CheckOptiHint) {
    EXPECT_TRUE(CheckOptiHint("command.005", 5, false));
    EXPECT_FALSE(CheckOptiHint("Hint.Command.5", 5, true));
    EXPECT_TRUE(CheckOptiHint("HINT.COMMAND.274", 274, true));
    EXPECT_FALSE(CheckOptiHint("Command.274", 274, true));
    EXPECT_FALSE(CheckOptiHint("", 5, false));
}

TEST(OtherGlobalVars, SupportedExtensionsFromFileTypes) {
    auto lang = [](const QString& key) { return "[" + key + "]"; };
    FillSupportedExt(QList<TFileTypeRow>{{"TS", "V"}, {"AVI", "V"}, {"MP3", "A"}, {"SRT", "S"}}, lang);
    EXPECT_EQ(SupportedExts[0].Mask, "*.*");
    EXPECT_EQ(SupportedExts[0].Desc, "[Core.FileType.All]");
    EXPECT_EQ(SupportedExts[2].Mask, "*.TS;*.AVI;");
    EXPECT_EQ(SupportedExts[3].Mask, "*.MP3;");
    EXPECT_TRUE(SupportedExts[4].Desc.startsWith("[Forms.OpenDialog.SupportedExtensions1] (.asx"));
    QString all;
    for (int i = 2; i < SupportedExtCount; ++i)
        all += SupportedExts[i].Mask;
    EXPECT_EQ(SupportedExts[1].Mask, all.toLower());
    EXPECT_TRUE(SupportedExts[1].Mask.startsWith("*.ts;*.avi;*.mp3;*.asx;"));
    EXPECT_EQ(SupportedExts[16].Mask, "*.ogg;*.oga;*.ogx;*.opus;");

    FillSupportedExt(std::nullopt, lang);  // no document: the rows keep their masks
    EXPECT_EQ(SupportedExts[2].Mask, "*.TS;*.AVI;");
    FillSupportedExt(QList<TFileTypeRow>{}, lang);  // nothing to read: the fixed fallbacks
    EXPECT_EQ(SupportedExts[2].Mask, FallbackVideoMask);
    EXPECT_EQ(SupportedExts[3].Mask, FallbackAudioMask);
}

TEST(OtherGlobalVars, SupportedExtensionsFromTheBuiltInDefaults) {
    CXMLPrefs prefs;
    ASSERT_TRUE(prefs.LoadDefaults());
    FillSupportedExt(prefs, [](const QString& key) { return key; });
    EXPECT_TRUE(SupportedExts[2].Mask.startsWith("*.TS;*.AVI;*.AVS;")) << SupportedExts[2].Mask.toStdString();
    EXPECT_TRUE(SupportedExts[1].Mask.startsWith("*.ts;*.avi;*.avs;"));
    EXPECT_FALSE(SupportedExts[3].Mask.isEmpty());
}

TEST(OtherGlobalVars, StopwatchReportsUpToTheStopPoint) {
    StartQPTimer();
    QThread::msleep(20);
    qint64 start = 0, stop = 0, frequency = 0;
    ValuesQPTimer(start, stop, frequency, true);
    ASSERT_GT(frequency, 0);
    const double atStop = double(stop - start) / double(frequency);
    EXPECT_GE(atStop, 0.019);
    QThread::msleep(60);
    StopQPTimer("timed", "");
    qint64 start2 = 0, stop2 = 0;
    ValuesQPTimer(start2, stop2, frequency, false);
    EXPECT_EQ(stop2, stop);  // the later call did not move the stop
}

TEST(OtherGlobalVars, InitialValues) {
    EXPECT_EQ(GlobalCon, 100);
    EXPECT_EQ(GlobalSat, 150);
    EXPECT_EQ(SwitchedAspectRatio, -1);
    EXPECT_EQ(PostponedSeekToLastPos_Value, -1);
    EXPECT_EQ(WINDOW_VISIBLE, 1);
    EXPECT_EQ(WM_QVCMD, 35272);
}
