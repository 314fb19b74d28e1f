#include "foundation/QVVerInfo.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "foundation/MultiLogEx.h"

namespace {

TEST(VersionInfo, Templates) {
    const CVersionInfo version;
    struct Case {
        const char* fmt;
        const char* out;
    } cases[] = {
        {"{P} {MAJ}.{MIN}{RI}", "Qorvane 4.9.2"},
        {"==== {P} v{maj}.{min}{ri} (build {b}) ====", "==== Qorvane v4.9.2 (build 2506) ===="},
        {"{ri_clean}", "2"},
        {"{B}{beta}", "2506"},
        {"{rl} {sys_name} {newverfmt} {unknown}", "{rl} Qorvane 2016.?? {unknown}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(version.FormatInfo(c.fmt), c.out) << c.fmt;
}

TEST(VersionInfo, OtherFilesCarryNoVersion) {
    QTemporaryDir dir;
    const CVersionInfo other(dir.path());
    EXPECT_EQ(other.FormatInfo("{maj}.{min}{ri}"), "0.0.0");
    EXPECT_EQ(other.FullName, dir.path());
    CVersionInfo mine;
    mine.InitBasics();
    EXPECT_EQ(mine.FormatInfo("{maj}.{min}{ri} {b}"), "0.0.0 0");
}

TEST(VersionInfo, LoggingTag) {
    QTemporaryDir dir;
    const CVersionInfo version;
    InitLogging(dir.filePath("p"), dir.filePath("u"));  // no log file: logging stays off
    EXPECT_EQ(version.FormatInfo("x{logging}"), "x");
    QFile(dir.filePath("QV.log")).open(QIODevice::WriteOnly);
    InitLogging(dir.path(), dir.path());
    EXPECT_EQ(version.FormatInfo("x{LOGGING}"), "x(QV.log)");
    StopLogging();
}

}  // namespace
