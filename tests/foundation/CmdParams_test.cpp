/*
 * Feeds TCmdParams raw command lines and ready-made argument lists and checks what it makes of
 * them. ParseCmdLine cuts one string at blanks and quotes, while ParseArgs takes a list already
 * split, so the quoting rules matter only to the first. In both the first entry is the program and
 * stays out of the parameters. Switch lookups and file lists then work on what was parsed.
 */
#include "foundation/CmdParams.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(CmdParams, SplittingAndQuoting) {
    struct Case {
        const char* line;
        const char* exe;
        QStringList params;
    } cases[] = {
        {"/opt/q/qorvane /NEW \"/media/My Films/a b.mkv\"",
         "/opt/q/qorvane",
         {"/NEW", "/media/My Films/a b.mkv"}},
        {"  \"/opt/my q/qorvane\"    a     b  ", "/opt/my q/qorvane", {"a", "b"}},
        {"q \"never closed rest of line", "q", {"never closed rest of line"}},
        {"q a\"b c\"", "q", {"a\"b", "c\""}},  // quotes count only at the start of a token
        {"q a\tb", "q", {"a\tb"}},             // only blanks separate tokens
        {"q \"\" x", "q", {"x"}},
        {"q\r\n", "q", {}},
        {"", "", {}},
    };
    for (const Case& c : cases) {
        TCmdParams params;
        params.ParseCmdLine(c.line);
        EXPECT_EQ(params.ExeName, c.exe) << c.line;
        EXPECT_EQ(params.Params, c.params) << c.line;
        // Emptiness looks at the parameters alone: a line holding just the program name counts as
        // empty although ExeName is set.
        EXPECT_EQ(params.IsEmpty(), c.params.isEmpty()) << c.line;
    }
}

TEST(CmdParams, SwitchesMatchWholeArguments) {
    TCmdParams params;
    params.ParseArgs({"qorvane", "/skin=a", "/SKIN=b", "/SKINS=c", "/Addons/x.mkv", "/dvd/VIDEO_TS", "-new",
                      "/FullScreen"});
    EXPECT_TRUE(params.IsParamSet("/SKIN"));
    EXPECT_TRUE(params.IsParamSet("/skin="));
    EXPECT_TRUE(params.IsParamSet("/SKINS"));
    EXPECT_TRUE(params.IsParamSet("/fullscreen"));
    EXPECT_TRUE(params.IsParamSet("-NEW"));
    // "/Addons/x.mkv" begins with these letters, but a path must not switch anything on.
    EXPECT_FALSE(params.IsParamSet("/ADD"));
    EXPECT_FALSE(params.IsParamSet("/DVD"));
    EXPECT_FALSE(params.IsParamSet("/FULL"));
    // The last of several equal switches wins: "/skin=a" is followed by "/SKIN=b", and the later
    // "/SKINS=c" is another switch.
    EXPECT_EQ(params.GetParamValue("/SKIN"), "b");
    EXPECT_EQ(params.GetParamValue("/SKIN="), "b");
    EXPECT_EQ(params.GetParamValue("/FullScreen"), "");

    TCmdParams only;
    only.ParseArgs({"qorvane", "/SKINS=c"});
    EXPECT_FALSE(only.IsParamSet("/SKIN"));
    EXPECT_EQ(only.GetParamValue("/SKIN"), "");
}

TEST(CmdParams, FilesAndThePreferenceFile) {
    QTemporaryDir dir;
    const QString rootLevelFile = dir.filePath("x.mkv");
    QFile(rootLevelFile).open(QIODevice::WriteOnly);

    TCmdParams params;
    params.ParseArgs({"qorvane", "/NEW", "/SKIN=/home/u/dark.qvs", "/home/u/Films/a.mkv", "movie.avi",
                      "http://host/feed.xml", "x.xml.mkv", "-v", rootLevelFile, "/home/u/My.XML", "",
                      "alt.xml"});
    // Switches, with or without a value, and the empty argument drop out; the rest keeps its
    // order.
    EXPECT_EQ(params.GetFileList(), QStringList({"/home/u/Films/a.mkv", "movie.avi", "http://host/feed.xml",
                                                 "x.xml.mkv", rootLevelFile, "/home/u/My.XML", "alt.xml"}));
    EXPECT_EQ(params.GetParamValue("/skin"), "/home/u/dark.qvs");
    // Both My.XML and alt.xml qualify. The later one wins and, being relative, is put under the
    // given folder.
    EXPECT_EQ(params.GetPrefsFile("/opt/qorvane/"), "/opt/qorvane/alt.xml");

    TCmdParams media;
    media.ParseArgs({"qorvane", "x.xml.mkv", "http://host/feed.xml", "/XML"});
    // None qualifies: the first only has .xml inside its name, the second is a web address, the
    // third a switch.
    EXPECT_EQ(media.GetPrefsFile("/opt/qorvane/"), "");

    TCmdParams absolute;
    absolute.ParseArgs({"qorvane", "/home/u/../u/Prefs.Xml"});
    EXPECT_EQ(absolute.GetPrefsFile("/opt/qorvane/"), "/home/u/Prefs.Xml");
}

}  // namespace
