#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "foundation/QVSysFileUtils.h"

TEST(QVSysFileUtils, BytesToStr) {
    QLocale::setDefault(QLocale::c());
    struct Case {
        qint64 size;
        const char* text;
    };
    const Case cases[] = {{0, "0 bytes"},         {512, "512 bytes"},     {1023, "1023 bytes"},
                          {1024, "1.00 kB"},      {1572864, "1.50 MB"},   {1LL << 30, "1.00 GB"},
                          {1LL << 40, "1.00 TB"}, {1LL << 50, "1.00 PB"}, {1LL << 60, "1024.00 PB"}};
    for (const Case& c : cases)
        EXPECT_EQ(CSysFileUtilsHelper::BytesToStr(c.size), c.text) << c.size;
    QLocale::setDefault(QLocale::system());
}

TEST(QVSysFileUtils, SizesFoldersAndDrives) {
    QTemporaryDir dir;
    EXPECT_EQ(CSysFileUtilsHelper::GetFileSize(dir.path() + "/missing"), 0);
    QFile file(dir.path() + "/sub/f");
    QDir().mkpath(dir.path() + "/sub/deeper");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("12345");
    file.close();
    EXPECT_EQ(CSysFileUtilsHelper::GetFileSize(file.fileName()), 5);
    EXPECT_TRUE(CSysFileUtilsHelper::RmDir(dir.path() + "/sub"));
    EXPECT_FALSE(QFile::exists(dir.path() + "/sub"));
    EXPECT_FALSE(CSysFileUtilsHelper::RmDir(dir.path() + "/sub"));

    CSysFileUtilsHelper helper;
    EXPECT_TRUE(helper.DriveIsExists("/"));
    EXPECT_FALSE(helper.DriveIsExists(""));
    EXPECT_EQ(CSysFileUtilsHelper::FileTime2DateTime(0).toUTC().toSecsSinceEpoch(), 0);
}
