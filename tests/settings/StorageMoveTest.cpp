// Moving the preference files between two folders: everything arrives or nothing moves, and files in
// the way are kept.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "settings/StorageMove.h"

namespace qv {
namespace {

// Gives each test its own temporary folder with a source folder already made. A test fills it with
// Write, runs MoveStorage on Request() and reads both sides back. Dir removes everything when the
// fixture ends, so tests share no files.
class StorageMove : public ::testing::Test {
protected:
    void SetUp() override {
        Source = Dir.path() + "/from/";
        // Only the path is set: the first test relies on MoveStorage to make the folder, and a
        // test that needs files in the way makes it before calling Write.
        Target = Dir.path() + "/to/";
        QDir().mkpath(Source);
    }
    static void Write(const QString& path, const QByteArray& text) {
        QFile file(path);
        // A fatal assertion leaves only this helper; the test itself goes on, already marked as
        // failed.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    static QByteArray Read(const QString& path) {
        QFile file(path);
        // The placeholder keeps an absent file apart from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    TStorageMoveRequest Request() {
        TStorageMoveRequest r;
        r.Source = Source;
        r.Target = Target;
        r.ActivePrefsFile = Source + "QV.xml";
        // Writes text unlike that of the old files in the tests, so the target shows whether the
        // store was saved or the old file copied. It captures this, so the request must not
        // outlive the fixture.
        r.SavePrefs = [this](const QString& file) {
            ++Saves;
            QFile f(file);
            return f.open(QIODevice::WriteOnly) && f.write("<APP saved=\"1\"/>") > 0;
        };
        return r;
    }

    QTemporaryDir Dir;
    QString Source, Target;
    int Saves = 0;
};

TEST_F(StorageMove, MovesTheFilesSavesTheStoreAndMarksWhatThisRunStillWrites) {
    Write(Source + "QV.xml", "<APP old=\"1\"/>");
    Write(Source + "QV.qvp", "playlist");
    Write(Source + "ms.xml", "media");
    Write(Source + "QV.log", "log so far");
    Write(Source + "QV_video.log", "renderer log");
    const TStorageMoveResult result = MoveStorage(Request());
    ASSERT_TRUE(result.Moved) << result.Failure.toStdString();
    EXPECT_EQ(Read(Target + "QV.xml"), "<APP saved=\"1\"/>") << "the store in memory, not the old file";
    EXPECT_EQ(Saves, 1);
    EXPECT_EQ(result.NewPrefsFile, Target + "QV.xml");
    EXPECT_EQ(Read(Target + "QV.qvp"), "playlist");
    EXPECT_EQ(Read(Target + "ms.xml"), "media");
    EXPECT_EQ(Read(Target + "QV.log"), "log so far");
    EXPECT_FALSE(QFile::exists(Source + "QV.qvp"));
    EXPECT_FALSE(QFile::exists(Source + "ms.xml"));
    EXPECT_TRUE(QFile::exists(Source + "QV.xml")) << "removed at the next start, by its marker";
    EXPECT_TRUE(QFile::exists(Source + "QV_xml_to_del.txt"));
    EXPECT_TRUE(QFile::exists(Source + "QV_log_del.txt"));
    EXPECT_TRUE(QFile::exists(Source + "QV_video.log")) << "only a loaded file's log moves";
    // No file with this ending may stay in the target once the move has reported success.
    EXPECT_TRUE(QDir(Target).entryList({"*.moving"}, QDir::Files).isEmpty());
}

TEST_F(StorageMove, KeepsTheTargetsOwnFilesAndClearsItsStaleMarkers) {
    QDir().mkpath(Target);
    Write(Source + "QV.qvp", "new playlist");
    Write(Target + "QV.qvp", "their playlist");
    // With .old taken, the displaced playlist has to go to .old2, while QV.xml has no such file
    // yet and gets the plain .old.
    Write(Target + "QV.qvp.old", "an older one");
    Write(Target + "QV.xml", "<APP theirs=\"1\"/>");
    Write(Target + "QV_xml_to_del.txt", "");
    const TStorageMoveResult result = MoveStorage(Request());
    ASSERT_TRUE(result.Moved);
    EXPECT_EQ(Read(Target + "QV.qvp"), "new playlist");
    EXPECT_EQ(Read(Target + "QV.qvp.old"), "an older one");
    EXPECT_EQ(Read(Target + "QV.qvp.old2"), "their playlist");
    EXPECT_EQ(Read(Target + "QV.xml.old"), "<APP theirs=\"1\"/>");
    // Compared in order: the playlist comes before the preferences.
    EXPECT_EQ(result.KeptAsOld, (QStringList{Target + "QV.qvp.old2", Target + "QV.xml.old"}));
    EXPECT_FALSE(QFile::exists(Target + "QV_xml_to_del.txt")) << "it would delete the moved preferences";
}

TEST_F(StorageMove, ATargetThatCannotBeWrittenLeavesEverythingWhereItWas) {
    Write(Source + "QV.qvp", "playlist");
    // A folder cannot be made below a plain file, so creating the target fails without any change
    // of permissions.
    Write(Dir.path() + "/blocker", "a file where the folder should be");
    TStorageMoveRequest request = Request();
    request.Target = Dir.path() + "/blocker/sub/";
    const TStorageMoveResult result = MoveStorage(request);
    EXPECT_FALSE(result.Moved);
    EXPECT_EQ(result.Failure, request.Target);
    EXPECT_EQ(Read(Source + "QV.qvp"), "playlist");
    EXPECT_FALSE(QFile::exists(Source + "QV_xml_to_del.txt"));
    // Zero saves shows that the move gave up before it reached the preferences.
    EXPECT_EQ(Saves, 0);
}

TEST_F(StorageMove, AFailedCopyRemovesWhatWasCopiedAndMovesNothing) {
    Write(Source + "QV.favorites", "favourites");
    Write(Source + "QV.qvp", "playlist");
    TStorageMoveRequest request = Request();
    // Only the saving of the store fails here; the other files can be copied, so the empty target
    // checked below means that no copy was left behind.
    request.SavePrefs = [](const QString&) { return false; };
    const TStorageMoveResult result = MoveStorage(request);
    EXPECT_FALSE(result.Moved);
    EXPECT_EQ(Read(Source + "QV.favorites"), "favourites");
    EXPECT_EQ(Read(Source + "QV.qvp"), "playlist");
    EXPECT_TRUE(QDir(Target).entryList(QDir::Files).isEmpty())
        << QDir(Target).entryList().join(",").toStdString();
}

}  // namespace
}  // namespace qv
