#include "foundation/KeptFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

TEST(KeptFiles, EveryBrokenCopyIsKeptUpToTheLimitNewestFirst) {
    QTemporaryDir dir;
    const QString file = dir.filePath("QV.qvp");
    for (int i = 1; i <= kKeptBrokenCopies + 2; ++i) {
        Write(file, "broken " + QByteArray::number(i));
        ASSERT_EQ(KeepBrokenFile(file), file + ".broken");
        EXPECT_FALSE(QFile::exists(file));  // moved, not copied
    }
    EXPECT_EQ(Read(file + ".broken"), "broken 7");
    EXPECT_EQ(Read(file + ".broken.1"), "broken 6");
    EXPECT_EQ(Read(file + ".broken.4"), "broken 3");
    EXPECT_FALSE(QFile::exists(file + ".broken.5"));

    Write(file, "copied");
    ASSERT_EQ(KeepBrokenFile(file, TKeepMode::Copy), file + ".broken");
    EXPECT_EQ(Read(file), "copied");
    EXPECT_EQ(Read(file + ".broken"), "copied");
    EXPECT_EQ(Read(file + ".broken.1"), "broken 7");

    EXPECT_TRUE(KeepBrokenFile(dir.filePath("missing.xml")).isEmpty());
}

TEST(KeptFiles, OnlyTemporariesOfSavesAreRemoved) {
    QTemporaryDir dir;
    const char* stale[] = {"QV.qvp.Ab12Cd", "QV.xml.zzzzzz", "ms.xml.000000", "History.ini.aBcDeF"};
    const char* kept[] = {"QV.qvp",           "QV.xml.broken", "QV.xml.broken.1", "QV.qvp.bak",
                          "movie.mkv.Ab12Cd", "QV.qvp.Ab12C",  "QV.qvp.Ab12Cde",  "notes.txt"};
    for (const char* name : stale)
        Write(dir.filePath(name), "x");
    for (const char* name : kept)
        Write(dir.filePath(name), "x");
    EXPECT_EQ(RemoveStaleSaveTemporaries(dir.path()), 4);
    for (const char* name : stale)
        EXPECT_FALSE(QFile::exists(dir.filePath(name))) << name;
    for (const char* name : kept)
        EXPECT_TRUE(QFile::exists(dir.filePath(name))) << name;
}

}  // namespace
