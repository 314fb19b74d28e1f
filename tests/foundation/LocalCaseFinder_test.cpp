// Paths found below one folder without regard to letter case, each folder listed once.
#include "foundation/LocalCaseFinder.h"

#include "kit/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace qv;

namespace {

// One finder asks several names in a folder without listing it again: a name that appears after its
// first look is not seen by it (a new finder sees it), while exact names are still found at once.
TEST(LocalCaseFinder, ListsEachFolderOnceForAllItsQuestions) {
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("Video_ts"));
    WriteAll(root.filePath("Video_ts/video_ts.IFO"), "");
    WriteAll(root.filePath("Index.BDMV"), "");

    TLocalCaseFinder finder(root.path());
    EXPECT_EQ(finder.Find("VIDEO_TS/VIDEO_TS.IFO"), root.filePath("Video_ts/video_ts.IFO"));
    EXPECT_EQ(finder.Find("index.bdmv"), root.filePath("Index.BDMV"));
    EXPECT_EQ(finder.Find("AUDIO_TS/AUDIO_TS.IFO"), QString());

    WriteAll(root.filePath("Audio_TS.ifo"), "");
    WriteAll(root.filePath("BDMV"), "");
    EXPECT_EQ(finder.Find("AUDIO_TS.IFO"), QString()) << "the folder was listed again";
    EXPECT_EQ(finder.Find("BDMV"), root.filePath("BDMV")) << "an exact name needs no listing";
    EXPECT_EQ(TLocalCaseFinder(root.path()).Find("AUDIO_TS.IFO"), root.filePath("Audio_TS.ifo"));
}

}  // namespace
