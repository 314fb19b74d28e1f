/*
 * Runs the data side of an open dialog without showing a window: the recent folders, the
 * favourites, the reading of typed paths and the test for recently changed files. Each test that
 * touches the disk builds its own temporary tree, because the code under test looks at which
 * folders really exist. The two lists are checked by saving with one object and loading the same
 * file with a second, so that only what reached the disk counts. The path tests run tables of
 * typed text against the expected folder or file, where an empty optional means the text was
 * refused.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "browse/OpenDialogState.h"
#include "playlist/PlayListText.h"

using namespace qv;

namespace {

QString MakeDir(const QTemporaryDir& root, const QString& name) {
    QDir(root.path()).mkpath(name);
    return QDir(root.path()).filePath(name);
}

// The ASSERT leaves only this helper when the file can't be opened, and the calling test goes on.
// The bytes are on disk at return because the QFile closes when it goes out of scope.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

TEST(LatestPathes, RepeatsMoveToTheNewestPlaceAndTheListKeepsTen) {
    QTemporaryDir root;
    const QString file = root.filePath("LP.txt");
    TLatestPathes recent(file);
    ASSERT_TRUE(recent.Load());
    EXPECT_TRUE(QFile::exists(file));  // created empty
    const QString a = MakeDir(root, "a"), b = MakeDir(root, "b");
    // Oldest first, the list goes a; a b; b a; b a; a b; b a. A repeat of the newest entry changes
    // nothing, a repeat of an older one moves it to the end.
    for (const QString& folder : {a, b, a, a, b, a})
        recent.AddToPath(folder);
    EXPECT_EQ(recent.Pathes(), QStringList({b, a}));
    EXPECT_EQ(recent.Rows(), QStringList({a, b}));  // the path box offers the newest first
    // A folder that does not exist is refused, so the count stays at 2.
    recent.AddToPath(root.filePath("missing"));
    EXPECT_EQ(recent.Pathes().size(), 2);

    QStringList made;
    // With b and a already held, eleven more make thirteen. The three oldest, b, a and n0, fall
    // out and n1 to n10 remain, which is made.mid(1).
    for (int i = 0; i < 11; ++i)
        recent.AddToPath(made.emplace_back(MakeDir(root, QString("n%1").arg(i))));
    ASSERT_TRUE(recent.Save());
    TLatestPathes again(file);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.Pathes(), made.mid(1));
}

TEST(LatestPathes, LoadDropsGoneFoldersRepeatsAndBinaryFiles) {
    QTemporaryDir root;
    const QString a = MakeDir(root, "a"), b = MakeDir(root, "b");
    const QString file = root.filePath("LP.txt");
    // The second a is dropped on load and the first keeps its place, giving a, b. This differs
    // from AddToPath, which would move the repeat to the end.
    ASSERT_TRUE(PlayListText::WriteLinesUtf8Bom(file, {a, root.filePath("gone"), b, a}));
    TLatestPathes recent(file);
    ASSERT_TRUE(recent.Load());
    EXPECT_EQ(recent.Pathes(), QStringList({a, b}));

    // The length is given because the data starts with a zero byte and would otherwise be read as
    // an empty string. Loading again into the same object must also clear the two folders it still
    // holds.
    WriteBytes(file, QByteArray("\x00\x01\x02garbage\xff", 12));
    EXPECT_TRUE(recent.Load());
    EXPECT_TRUE(recent.Pathes().isEmpty());
}

TEST(OpenFavorites, AddsOncePerExactPathAndReadsWhatItWrote) {
    QTemporaryDir root;
    const QString file = root.filePath("QV.favorites");
    const QString music = MakeDir(root, "Music"), lower = MakeDir(root, "music");
    TOpenFavorites favs(file);
    ASSERT_TRUE(favs.Load());
    EXPECT_TRUE(favs.Add(music));
    EXPECT_FALSE(favs.Add(music));
    EXPECT_TRUE(favs.Add(lower));  // letter case counts
    EXPECT_FALSE(favs.Add(root.filePath("gone")));
    ASSERT_TRUE(favs.Save());

    TOpenFavorites again(file);
    ASSERT_TRUE(again.Load());
    ASSERT_EQ(again.Items().size(), 2);
    EXPECT_EQ(again.Items()[0].Name, "Music");
    EXPECT_EQ(again.Items()[0].Path, music);
    again.Delete(0);
    // One entry is left by now, so index 5 is out of range and must be ignored.
    again.Delete(5);
    EXPECT_EQ(again.Items().size(), 1);
}

TEST(OpenFavorites, EmptyBinaryAndMalformedFilesGiveWhatTheyHold) {
    QTemporaryDir root;
    const QString file = root.filePath("QV.favorites");
    WriteBytes(file, "");
    TOpenFavorites favs(file);
    EXPECT_TRUE(favs.Load());
    EXPECT_TRUE(favs.Items().isEmpty());
    // The literal is split after \x7f because E is a hex digit and would be taken into the escape.
    WriteBytes(file, QByteArray("\x7f"
                                "ELF\x02\x01\x01\x00\x00\x00",
                                10));
    favs.Load();
    EXPECT_TRUE(favs.Items().isEmpty());
    // The first line has no bar and the second has no path, so both are dropped. The third is kept
    // although its name is empty, and in the fourth the path ends at the second bar.
    WriteBytes(file, "no bar here\r\nname|\r\n|/just/a/path\r\nFilms|/media/films|3\r\n");
    favs.Load();
    ASSERT_EQ(favs.Items().size(), 2);
    EXPECT_EQ(favs.Items()[0].Path, "/just/a/path");
    EXPECT_EQ(favs.Items()[1].Path, "/media/films");  // a missing folder is kept until the user goes to it
}

TEST(NormalizeTypedFolder, HomeDotsSeparatorsAndLinks) {
    QTemporaryDir root;
    // The temporary folder may itself lie behind a link. Results come back with links resolved, so
    // the expected paths have to start from the resolved root.
    const QString real = QDir(root.path()).canonicalPath();
    const QString a = MakeDir(root, "a/b");
    QFile::link(real + "/a", real + "/link");
    // The two links point at each other, so following them never reaches a folder.
    QFile::link(real + "/loop1", real + "/loop2");
    QFile::link(real + "/loop2", real + "/loop1");
    WriteBytes(real + "/file.txt", "x");
    struct Row {
        QString typed;
        std::optional<QString> folder;
    };
    const Row rows[] = {
        {"~", real},
        {"~/a/b/", real + "/a/b"},
        {"  " + real + "/a/b/../b//  ", real + "/a/b"},
        {real + "/link/b", real + "/a/b"},
        {real + "/loop1", std::nullopt},
        {real + "/loop1/x", std::nullopt},
        {real + "/file.txt", std::nullopt},
        {"relative/path", std::nullopt},
        {"", std::nullopt},
        {real + "/a\nb", std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(NormalizeTypedFolder(row.typed, real), row.folder) << row.typed.toStdString();
}

TEST(ResolveTypedPath, RelativePathsAndFiles) {
    QTemporaryDir root;
    const QString real = QDir(root.path()).canonicalPath();
    MakeDir(root, "a/b");
    QFile::link(real + "/a", real + "/link");
    WriteBytes(real + "/a/film.mkv", "x");
    struct Row {
        QString typed, base;
        std::optional<TTypedPath> path;
    };
    // The base stands in for the folder being shown. A file gives its folder and its own path, a
    // folder leaves File empty, and links are resolved in both.
    const Row rows[] = {
        {"b", real + "/a", TTypedPath{real + "/a/b", {}}},
        {"../a/b/", real + "/a", TTypedPath{real + "/a/b", {}}},
        {"film.mkv", real + "/a", TTypedPath{real + "/a", real + "/a/film.mkv"}},
        {real + "/link/film.mkv", {}, TTypedPath{real + "/a", real + "/a/film.mkv"}},
        {"b", {}, std::nullopt},  // relative with nothing to be relative to
        {"gone", real, std::nullopt},
        {real + "/a/film.mkv/x", {}, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed.toStdString());
        const std::optional<TTypedPath> path = ResolveTypedPath(row.typed, real, row.base);
        // This has to be fatal: the lines below read row.path, which holds a value only if the two
        // agree.
        ASSERT_EQ(path.has_value(), row.path.has_value());
        if (path) {
            EXPECT_EQ(path->Folder, row.path->Folder);
            EXPECT_EQ(path->File, row.path->File);
        }
    }
}

TEST(Highlight, RecentByWholeDays) {
    // One fixed time serves all the checks, so the ages are exact. The limit of 2 days lies
    // between 47 and 49 hours, and a limit of 0 highlights nothing, not even a file one minute
    // old.
    const QDateTime now = QDateTime::currentDateTime();
    EXPECT_TRUE(IsFileHighlited(now.addSecs(-47 * 3600), now, 2));
    EXPECT_FALSE(IsFileHighlited(now.addSecs(-49 * 3600), now, 2));
    EXPECT_FALSE(IsFileHighlited(now.addSecs(-60), now, 0));
    EXPECT_FALSE(IsFileHighlited(QDateTime(), now, 2));
    EXPECT_TRUE(IsFileHighlited(now.addDays(1), now, 2));  // a time in the future counts as recent
}
