/*
 * Tests how command line arguments are sorted into media paths, switches and preference files.
 * ReadCmdLine() takes the arguments with the program path; its result goes to GetFileListEx() for
 * the paths to open, to ParseSwitches() for the flags, or to GetPrefsFile() for an XML name. Path
 * tests use real files in a temporary folder, because local paths that do not exist are left out.
 * The tables hold one command line per row, and a failed check prints its arguments joined by "|".
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/CmdLine.h"

using namespace qv;

namespace {

// Creates an empty file together with its parent folders. A failed assertion here ends only this
// helper, not the test that called it.
void Touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

}  // namespace

TEST(CmdLine, EveryNonSwitchArgumentIsAMediaPathInItsOrder) {
    QTemporaryDir dir;
    const QString root = dir.path();
    Touch(root + "/a b.mkv");
    Touch(root + "/second.avi");
    // The folder names "ADDams" and "DVDs" begin like switches, so a search for "/ADD" or "/DVD"
    // anywhere in the text would wrongly find one.
    Touch(root + "/ADDams/film.mkv");
    Touch(root + "/DVDs/x.mkv");
    Touch(root + "/rel/clip.mp4");
    const QString program = root + "/qorvane";
    struct Case {
        QStringList args;
        QString cwd;
        QStringList expected;
    };
    // Relative names are resolved against the row's own folder before duplicates are dropped: from
    // rel, "../a b.mkv" becomes root + "/a b.mkv", which is already in the list. Switches and the
    // XML name never become media paths, even if no such file exists.
    const Case cases[] = {
        {{}, root, {}},
        {{program}, root, {}},                             // only the program path
        {{root + "/a b.mkv"}, root, {root + "/a b.mkv"}},  // blanks kept whole
        // as a file manager's "Open with" passes several files: all of them, in order
        {{root + "/second.avi", root + "/a b.mkv", "clip.mp4"},
         root + "/rel",
         {root + "/second.avi", root + "/a b.mkv", root + "/rel/clip.mp4"}},
        {{root + "/a b.mkv", root + "/missing.mkv", root + "/second.avi"},  // a missing one is left out
         root,
         {root + "/a b.mkv", root + "/second.avi"}},
        {{root + "/a b.mkv", "../a b.mkv"}, root + "/rel", {root + "/a b.mkv"}},  // each path once
        {{root + "/ADDams/film.mkv"}, root, {root + "/ADDams/film.mkv"}},         // "/ADD" inside a path
        {{root + "/DVDs/x.mkv", "/ADD"}, root, {root + "/DVDs/x.mkv"}},
        {{"clip.mp4"}, root + "/rel", {root + "/rel/clip.mp4"}},  // relative to the given folder
        {{root + "/missing.mkv"}, root, {}},
        {{"http://h/DVDs/a.mkv"}, root, {"http://h/DVDs/a.mkv"}},  // URLs unchecked and whole
        {{"file://" + root + "/a%20b.mkv"}, root, {root + "/a b.mkv"}},
        {{"/SKIN=Foo", "/NEW", root + "/x.xml"}, root, {}},
        {{root + "/second.avi", "/new", "IGNOREPLAYLIST", "/FullScreen"}, root, {root + "/second.avi"}},
    };
    for (const Case& c : cases) {
        // The program path is passed as well, so an argument equal to it can be recognised and
        // dropped.
        EXPECT_EQ(GetFileListEx(ReadCmdLine(c.args, program), c.cwd), c.expected)
            << c.args.join('|').toStdString();
    }
}

// "/DVD" takes a folder for the disc in it; a folder without a disc, or a place that is not there, is
// left out and reported.
TEST(CmdLine, DiscSwitchTakesTheDiscInTheFolder) {
    QTemporaryDir dir;
    const QString root = dir.path();
    // The two disc folders differ in letter case, and the path returned has to keep the case found
    // on disk, or it would not open on a case-sensitive file system.
    Touch(root + "/dvd/VIDEO_TS/VIDEO_TS.IFO");
    Touch(root + "/lower/video_ts/video_ts.ifo");
    Touch(root + "/bluray/BDMV/index.bdmv");
    Touch(root + "/empty/notes.txt");
    Touch(root + "/film.iso");
    struct Case {
        QStringList args;
        QStringList expected, missing;
    };
    // A disc image is taken as it is. With "/ADD" next to "/DVD" the folder itself is returned and
    // no disc is looked for, so the first and the last row give different paths for the same
    // folder. "/DVD" without a path gives nothing and reports nothing.
    const Case cases[] = {
        {{root + "/dvd", "/DVD"}, {root + "/dvd/VIDEO_TS/VIDEO_TS.IFO"}, {}},
        {{root + "/lower", "/DVD"}, {root + "/lower/video_ts/video_ts.ifo"}, {}},
        {{root + "/bluray", "/DVD"}, {root + "/bluray/BDMV/index.bdmv"}, {}},
        {{root + "/film.iso", "/DVD"}, {root + "/film.iso"}, {}},
        {{root + "/empty", "/DVD"}, {}, {root + "/empty"}},
        {{root + "/no drive", "/DVD"}, {}, {root + "/no drive"}},
        {{"/DVD"}, {}, {}},
        {{root + "/dvd", "/DVD", "/ADD"}, {root + "/dvd"}, {}},  // added as a folder
    };
    for (const Case& c : cases) {
        // A new list for each row, so that a place reported by one row cannot count for the next.
        QStringList missing;
        EXPECT_EQ(GetFileListEx(ReadCmdLine(c.args, root + "/qorvane"), root, &missing), c.expected)
            << c.args.join('|').toStdString();
        EXPECT_EQ(missing, c.missing) << c.args.join('|').toStdString();
    }
}

TEST(CmdLine, SwitchesAreWholeArguments) {
    struct Case {
        QStringList args;
        bool add, disc, radio, video, audio;
        std::optional<QString> skin;
    };
    // A switch counts only as an argument of its own: "/home/u/ADD/x.mkv" is a path and sets
    // nothing. "/ADD" needs its exact letter case, while "/onradio" and "/AudioMode" are found in
    // any. Of the skin argument only the file name is kept, so "themes/Dark.qsk" gives "Dark.qsk".
    const Case cases[] = {
        {{"/home/u/ADD/x.mkv"}, false, false, false, false, false, std::nullopt},
        {{"/x.mkv", "/ADD"}, true, false, false, false, false, std::nullopt},
        {{"/x.mkv", "/add"}, false, false, false, false, false, std::nullopt},  // exact letter case
        {{"/media/DVD", "/DVD"}, false, true, false, false, false, std::nullopt},
        {{"/m/ONRADIO/a.mp3"}, false, false, false, false, false, std::nullopt},
        {{"/onradio"}, false, false, true, false, false, std::nullopt},
        {{"/VIDEOMODE", "/AudioMode"}, false, false, false, true, true, std::nullopt},
        {{"/Skin=themes/Dark.qsk"}, false, false, false, false, false, QString("Dark.qsk")},
        {{"file:///tmp/a.mkv", "/ADD"}, false, false, false, false, false, std::nullopt},  // never add mode
    };
    for (const Case& c : cases) {
        const TCmdSwitches s = ParseSwitches(ReadCmdLine(c.args, "/opt/qorvane/qorvane"));
        const std::string what = c.args.join('|').toStdString();
        EXPECT_EQ(s.Add, c.add) << what;
        EXPECT_EQ(s.Disc, c.disc) << what;
        EXPECT_EQ(s.OnRadio, c.radio) << what;
        EXPECT_EQ(s.VideoMode, c.video) << what;
        EXPECT_EQ(s.AudioMode, c.audio) << what;
        EXPECT_EQ(s.Skin, c.skin) << what;
    }
}

TEST(CmdLine, OnlyNamesEndingInXmlArePreferenceFiles) {
    // The ending decides, in any letter case: "x.xml.mkv" is media. A relative name is put behind
    // the given folder, an absolute one stays as it is, and a URL is never taken as a preference
    // file.
    EXPECT_EQ(ReadCmdLine({"/m/x.xml.mkv"}, "/prog/q").GetPrefsFile("/prog/"), "");
    EXPECT_EQ(ReadCmdLine({"/m/a.mkv", "my.XML"}, "/prog/q").GetPrefsFile("/prog/"), "/prog/my.XML");
    EXPECT_EQ(ReadCmdLine({"/etc/q/p.xml"}, "/prog/q").GetPrefsFile("/prog/"), "/etc/q/p.xml");
    EXPECT_EQ(ReadCmdLine({"http://h/list.xml"}, "/prog/q").GetPrefsFile("/prog/"), "");
    // Only arguments with a blank are quoted, so the text can be split into the same arguments
    // again.
    EXPECT_EQ(CmdLineText({"/a b.mkv", "/ADD"}), "\"/a b.mkv\" /ADD");
}

TEST(CmdLine, TheSwitchesOfTheCoreAreWholeParametersOfAnyLetterCase) {
    const TCmdSwitches s =
        ParseSwitches(ReadCmdLine({"/new", "ignoreplaylist", "/FullScreen", "/Skin=/x/Dark.qsk"}, "/p/q"));
    EXPECT_TRUE(s.New);
    EXPECT_TRUE(s.IgnorePlaylist);
    EXPECT_TRUE(s.FullScreen);
    EXPECT_EQ(s.Skin, QString("Dark.qsk"));
    // Longer words that merely begin with a switch do not count. The skin then has no value at
    // all, which differs from an empty name.
    const TCmdSwitches none = ParseSwitches(ReadCmdLine({"/NEWER", "/FULLSCREENS", "/SKINS=x"}, "/p/q"));
    EXPECT_FALSE(none.New);
    EXPECT_FALSE(none.FullScreen);
    EXPECT_FALSE(none.Skin.has_value());
}
