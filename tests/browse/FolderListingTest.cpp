/*
 * Runs the folder list model on real temporary folders and checks its rows: order, filtering,
 * sorting, unreadable folders and names that are not valid text. SetFolder() and sort() finish in
 * the background, so WaitListed() stands between them and any look at the rows. Paths taken from
 * the model are also fed back into it, to show that they still lead to the same file or folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "browse/FolderListing.h"
#include "kit/FileByBytes.h"
#include "kit/WaitUntil.h"

using namespace qv;

namespace {

void Make(const QString& path, int bytes = 0) {
    QFile f(path);
    // A failure here ends only this helper; the test is marked failed but goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(bytes, 'x'));
}

// Collects the display text in row order, which can differ from the real file name.
QStringList Shown(const TFolderListModel& model) {
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.data(model.index(row, 0), Qt::DisplayRole).toString();
    return names;
}

void WaitListed(const TFolderListModel& model) {
    ASSERT_TRUE(WaitUntil([&] { return !model.Listing(); }, kHangMs));
}

}  // namespace

TEST(FolderListing, FoldersFirstNaturalOrderAndWhatTheFilterKeeps) {
    QTemporaryDir dir;
    for (const char* name : {"clip 10.mkv", "Clip 2.MKV", "clip 1.mkv", "song.mp3", "pack.ZIP", ".hidden.mkv",
                             "line\nbreak.mkv"})
        Make(dir.filePath(name));
    QDir(dir.path()).mkpath("b folder");
    QDir(dir.path()).mkpath("A folder.zip");
    QDir(dir.path()).mkpath(".config");
    TFolderListModel model;
    // The mask applies to files only and ignores case: "A folder.zip" stays, and "Clip 2.MKV" is
    // kept and sorted by number before "clip 10.mkv". With false, dotted names are left out.
    model.SetFolder(dir.path(), {{"*.mkv"}, false});
    WaitListed(model);
    EXPECT_EQ(Shown(model), QStringList({"A folder.zip", "b folder", "clip 1.mkv", "Clip 2.MKV",
                                         "clip 10.mkv", "line break.mkv"}));
    EXPECT_EQ(model.FilePath(5), dir.filePath("line\nbreak.mkv"));  // shown on one line, kept as it is
    EXPECT_TRUE(model.IsDir(0));
    EXPECT_EQ(model.RowOf(dir.filePath("clip 10.mkv")), 4);
    // The whole path is compared, so the same name in another folder is not found.
    EXPECT_EQ(model.RowOf("/elsewhere/clip 10.mkv"), -1);

    // No mask, dotted names shown: the three folders come first, so ".hidden.mkv" is row 3. The
    // file pack.ZIP stays out even without a mask.
    model.SetFolder(dir.path(), {{}, true});
    WaitListed(model);
    EXPECT_EQ(Shown(model).mid(0, 4), QStringList({".config", "A folder.zip", "b folder", ".hidden.mkv"}));
    EXPECT_FALSE(Shown(model).contains("pack.ZIP"));
}

TEST(FolderListing, SortsByAnotherColumnAndANewFolderReplacesTheOld) {
    QTemporaryDir dir, other;
    Make(dir.filePath("small.mkv"), 10);
    Make(dir.filePath("big.mkv"), 1000);
    Make(dir.filePath("middle.mkv"), 100);
    Make(other.filePath("only.mkv"));
    TFolderListModel model;
    model.SetFolder(dir.path(), {});
    WaitListed(model);
    model.sort(1, Qt::DescendingOrder);
    WaitListed(model);
    EXPECT_EQ(Shown(model), QStringList({"big.mkv", "middle.mkv", "small.mkv"}));

    model.SetFolder(dir.path(), {});
    model.SetFolder(other.path(), {});  // the first listing is given up
    WaitListed(model);
    // Gives a late result of the abandoned listing time to arrive and spoil the rows, if it could.
    QTest::qWait(50);
    EXPECT_EQ(Shown(model), QStringList{"only.mkv"});
    EXPECT_FALSE(model.Failed());
}

TEST(FolderListing, AFolderThatCannotBeReadIsReported) {
    QTemporaryDir dir;
    TFolderListModel model;
    model.SetFolder(dir.filePath("missing"), {});
    WaitListed(model);
    EXPECT_TRUE(model.Failed());
    EXPECT_EQ(model.rowCount(), 0);
    // Comes after the missing folder, so that part is checked for every user; permissions do not
    // stop the superuser.
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser reads every folder";
    const QString locked = dir.filePath("locked");
    QDir().mkpath(locked);
    Make(locked + "/x.mkv");
    // Set only after x.mkv is made, since without the execute right no file can be created inside.
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    model.SetFolder(locked, {});
    WaitListed(model);
    EXPECT_TRUE(model.Failed());
    // The rights are given back so that the temporary folder can be removed with its contents.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Names that are no UTF-8 text are listed by their bytes, and a folder of such a name can be listed too.
TEST(FolderListing, NamesThatAreNoTextAreListedAndOpenable) {
    QTemporaryDir dir;
    const QString file = MakeFileByBytes(dir.path(), "caf\xE9.mkv");
    const QByteArray folderBytes = FileNameBytes(dir.path()) + "/\xE9t\xE9";
    // The system call takes the raw bytes, so the name reaches the disk without any text
    // conversion.
    ASSERT_EQ(::mkdir(folderBytes.constData(), 0700), 0);
    const QString inFolder = MakeFileByBytes(dir.path(), "\xE9t\xE9/song.mkv");
    TFolderListModel model;
    model.SetFolder(dir.path(), {{"*.mkv"}, false});
    WaitListed(model);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_TRUE(model.IsDir(0));
    EXPECT_EQ(model.FilePath(0), FileNameFromBytes(folderBytes));
    EXPECT_EQ(model.FilePath(1), file);
    EXPECT_TRUE(LocalIsFile(model.FilePath(1)));
    EXPECT_EQ(model.RowOf(file), 1);

    // The path comes from the model itself, so the odd bytes must survive the way out and back in.
    model.SetFolder(model.FilePath(0), {{"*.mkv"}, false});
    WaitListed(model);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.FilePath(0), inFolder);
}
