// Where the renderer looks for subtitles of a media.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FakeHost.h"
#include "kit/FileByBytes.h"
#include "playback/SubtitleFolders.h"

namespace {

// Checks the search path, joined with '|', that SubtitleFolders::SearchSubs builds for a media:
// each listed folder, followed for a recursive entry by the folder where a subtitle of the media's
// base name was found, or by an empty entry. ResolveFolder and FindFolderWith are also called
// directly. The tests build small trees in a temporary folder of their own, with Touch making the
// files and Path giving the absolute names to expect.
class SubtitleFolders_ : public ::testing::Test {
protected:
    void Touch(const QString& relative) {
        const QString path = root.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // A failed assertion here leaves only this helper; the test itself goes on with the
        // failure recorded. The file stays empty, as matching goes by name.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QString Path(const QString& relative) const { return QDir(root.path()).filePath(relative); }

    QTemporaryDir root;
};

}  // namespace

TEST_F(SubtitleFolders_, OffOrEmptyGivesTheMediaFolderOnly) {
    EXPECT_EQ(SubtitleFolders::SearchSubs(Path("v/movie.avi"), {{"Subs", true}}, false), ".");
    EXPECT_EQ(SubtitleFolders::SearchSubs(Path("v/movie.avi"), {}, true), ".");
    // An entry with an empty name counts as no entry, so the result falls back to the media
    // folder.
    EXPECT_EQ(SubtitleFolders::SearchSubs(Path("v/movie.avi"), {{"", true}}, true), ".");
}

TEST_F(SubtitleFolders_, RecursiveEntriesAddTheFolderOfTheMatch) {
    Touch("v/movie.avi");
    Touch("v/Extra/Sub1/other.srt");
    // Matches movie.avi although the case differs; other.srt in Sub1 does not.
    Touch("v/Extra/Sub2/MOVIE.ASS");
    // Six levels below the listed folder is still searched; the seventh, in the Deeper tree, is
    // not.
    Touch("v/Deep/1/2/3/4/5/6/movie.srt");
    Touch("v/Deeper/1/2/3/4/5/6/7/movie.srt");
    // The base name must be equal: movie.en is not movie, so Lang gets an empty find.
    Touch("v/Lang/movie.en.srt");
    const QString media = Path("v/movie.avi");
    struct Case {
        QList<TSubsFolder> folders;
        QString expected;
    };
    // Subs does not exist in this tree and is listed all the same; being non-recursive, it adds no
    // find. Backslashes come out as slashes, the rest of the entry as it was written.
    const Case cases[] = {
        {{{"Subs", false}, {".\\Extra", true}}, "Subs|./Extra|" + Path("v/Extra/Sub2/")},
        {{{"Deep", true}}, "Deep|" + Path("v/Deep/1/2/3/4/5/6/")},
        {{{"Deeper", true}}, "Deeper|"},
        {{{"Lang", true}}, "Lang|"},
        // A folder without a match adds an empty entry, not an earlier entry's find.
        {{{"Extra", true}, {"Missing", true}}, "Extra|" + Path("v/Extra/Sub2/") + "|Missing|"},
        {{{Path("v/Extra"), true}}, Path("v/Extra") + "|" + Path("v/Extra/Sub2/")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SubtitleFolders::SearchSubs(media, c.folders, true), c.expected);
}

TEST_F(SubtitleFolders_, RelativeFoldersResolveAgainstTheMediaFolder) {
    const QString mediaDir = Path("v/season");
    EXPECT_EQ(SubtitleFolders::ResolveFolder(mediaDir, "..\\Subs"), Path("v/Subs"));
    EXPECT_EQ(SubtitleFolders::ResolveFolder(mediaDir, ".\\Subs"), Path("v/season/Subs"));
    // A leading backslash still means a folder beside the media, while a leading slash below is an
    // absolute path.
    EXPECT_EQ(SubtitleFolders::ResolveFolder(mediaDir, "\\Subs"), Path("v/season/Subs"));
    EXPECT_EQ(SubtitleFolders::ResolveFolder(mediaDir, "Subs/"), Path("v/season/Subs"));
    EXPECT_EQ(SubtitleFolders::ResolveFolder(mediaDir, "/srv/subs"), "/srv/subs");
    EXPECT_EQ(SubtitleFolders::ResolveFolder(mediaDir, "~/subs"), QDir::homePath() + "/subs");

    Touch("v/Subs/x/movie.srt");
    Touch("v/season/movie.mkv");
    // The entry stays relative in the result, but the folder found for it is absolute.
    EXPECT_EQ(SubtitleFolders::SearchSubs(Path("v/season/movie.mkv"), {{"..\\Subs", true}}, true),
              "../Subs|" + Path("v/Subs/x/"));
}

// A hand-made list of thousands of entries, the same folder written in several ways among them: each
// place is searched once, and no more places than the list holds.
TEST_F(SubtitleFolders_, DuplicatesAreSearchedOnceAndAHugeListIsCut) {
    Touch("v/movie.mkv");
    Touch("v/Subs/en/movie.srt");
    // The first three are one recursive place in three spellings; the last differs by its flag and
    // so counts as a second place.
    QList<TSubsFolder> folders{{"Subs", true}, {".\\Subs", true}, {"./Subs/", true}, {"Subs", false}};
    for (int i = 0; i < 5000; ++i)
        folders.append({QString("Missing%1").arg(i), true});
    // The split keeps empty parts, so each missing folder counts as two: its name and its empty
    // find.
    const QStringList result = SubtitleFolders::SearchSubs(Path("v/movie.mkv"), folders, true).split('|');
    ASSERT_GE(result.size(), 4);
    EXPECT_EQ(result.mid(0, 3), QStringList({"Subs", Path("v/Subs/en/"), "Subs"}));
    EXPECT_EQ(result.count(Path("v/Subs/en/")), 1);
    // Two places for "Subs" (recursive and not), then missing folders up to the limit, each with its
    // empty find.
    EXPECT_EQ(result.size(), 3 + (SubtitleFolders::kMaxSearchFolders - 2) * 2);
    // Missing0 takes the third place, so the last one kept is numbered kMaxSearchFolders - 3.
    EXPECT_FALSE(result.contains(QString("Missing%1").arg(SubtitleFolders::kMaxSearchFolders)));
}

TEST_F(SubtitleFolders_, LinkedFolderLoopsAreNotFollowed) {
    Touch("v/Subs/a/note.txt");
    // The link points back to its own ancestor: followed, it would lead through Subs/a/loop/a/loop
    // and so on. With no match in the tree, nothing else would end the search early.
    ASSERT_TRUE(QFile::link(Path("v/Subs"), Path("v/Subs/a/loop")));
    EXPECT_EQ(SubtitleFolders::FindFolderWith(Path("v/Subs"), "movie"), "");
}

TEST_F(SubtitleFolders_, FoldersAndSubtitlesNamedInBytesAreFound) {
    Touch("v/Extra/keep.txt");
    const QByteArray extra = qv::FileNameBytes(Path("v/Extra"));
    // A lone E9 or FF byte is not valid UTF-8, so the folders are made with mkdir from raw bytes.
    ASSERT_EQ(::mkdir((extra + "/Sub\xE9").constData(), 0755), 0);
    ASSERT_EQ(::mkdir((extra + "/Other\xFF").constData(), 0755), 0);
    const QString sub = qv::FileNameFromBytes(extra + "/Sub\xE9");
    MakeFileByBytes(sub, "caf\xE9.srt");
    MakeFileByBytes(sub, "movie.srt");
    // Only the name is needed, as this media is never created; its base name must match
    // caf\xE9.srt through the same byte conversion.
    const QString oddMedia = qv::FileNameFromBytes(qv::FileNameBytes(Path("v")) + "/caf\xE9.avi");
    EXPECT_EQ(SubtitleFolders::SearchSubs(oddMedia, {{"Extra", true}}, true), "Extra|" + sub + "/");
    EXPECT_EQ(SubtitleFolders::FindFolderWith(Path("v/Extra"), "movie"), sub + "/");
}
