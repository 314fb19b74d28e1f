// Default applications in temporary XDG folders: what is written, what is kept and given back, and
// what is never touched.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include "platform/XdgAssociations.h"

namespace {

// Gives each test its own configuration, data and backup places inside one temporary folder, so
// the user's real associations stay out of it. Dir must stay declared before Assoc: members are
// built in that order, and Assoc takes its paths from Dir.
struct Folders {
    QTemporaryDir Dir;
    XdgAssociations Assoc{Dir.path() + "/config", Dir.path() + "/data", Dir.path() + "/backup.ini"};
    QString MimeApps() const { return Dir.path() + "/config/mimeapps.list"; }
    // Replaces the whole list, as an edit by the user or another program would. The file is closed
    // when the method ends, so the next reader sees all of it.
    void WriteMimeApps(const QByteArray& text) {
        QDir().mkpath(Dir.path() + "/config");
        QFile f(MimeApps());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // A missing file reads as empty text, the same as an empty one.
    QByteArray ReadMimeApps() const {
        QFile f(MimeApps());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST(XdgAssociations, MissingFileIsCreatedAndRestoreLeavesNoTrace) {
    Folders f;
    // The folder type is passed over without making the call fail: only the video type is written.
    // Taking it would make the player the handler for opening folders.
    ASSERT_TRUE(f.Assoc.Associate({"video/mp4", "inode/directory"}));
    EXPECT_EQ(f.ReadMimeApps(), "[Default Applications]\nvideo/mp4=qorvane.desktop;\n");
    EXPECT_TRUE(f.Assoc.IsAssociated("video/mp4"));
    EXPECT_FALSE(f.Assoc.IsAssociated("inode/directory"));
    ASSERT_TRUE(f.Assoc.Restore({"video/mp4"}));
    // The entry goes because there was no earlier handler to put back. The section heading made
    // for it stays.
    EXPECT_EQ(f.ReadMimeApps(), "[Default Applications]\n");
    EXPECT_FALSE(f.Assoc.IsAssociated("video/mp4"));
}

TEST(XdgAssociations, PreviousHandlerIsKeptOnceAndGivenBack) {
    Folders f;
    f.WriteMimeApps("[Default Applications]\nvideo/mp4=other-player.desktop;\naudio/flac=tagger.desktop;\n");
    ASSERT_TRUE(f.Assoc.Associate({"video/mp4"}));
    ASSERT_TRUE(f.Assoc.Associate({"video/mp4"}));  // already ours: the backup must not become ours
    // The slash of the media type becomes an underscore, since QSettings would read a slash as one
    // more group level. The value is kept as it stood, with its closing semicolon.
    EXPECT_EQ(
        QSettings(f.Dir.path() + "/backup.ini", QSettings::IniFormat).value("Previous/video_mp4").toString(),
        "other-player.desktop;");
    // audio/flac was never associated, so asking to restore it must leave its line as it is.
    ASSERT_TRUE(f.Assoc.Restore({"video/mp4", "audio/flac"}));
    EXPECT_EQ(f.ReadMimeApps(),
              "[Default Applications]\nvideo/mp4=other-player.desktop;\naudio/flac=tagger.desktop;\n");
}

TEST(XdgAssociations, AUserChoiceMadeAfterUsIsNotUndone) {
    Folders f;
    ASSERT_TRUE(f.Assoc.Associate({"audio/mpeg"}));
    f.WriteMimeApps("[Default Applications]\naudio/mpeg=chosen-later.desktop;\n");
    // Restore acts only on an entry that still names us. Here the line names another program by
    // now, so the call succeeds and changes nothing.
    ASSERT_TRUE(f.Assoc.Restore({"audio/mpeg"}));
    EXPECT_EQ(f.ReadMimeApps(), "[Default Applications]\naudio/mpeg=chosen-later.desktop;\n");
}

TEST(XdgAssociations, HandEditedFileKeepsEverythingElse) {
    Folders f;
    // Gathers what a careful rewrite can trip over: a comment, the same type under another
    // section, blanks around a key and its value, and a second section of the same name.
    const QByteArray odd =
        "# my own notes\n"
        "[Added Associations]\n"
        "video/mp4=viewer.desktop;\n"
        "\n"
        "[Default Applications]\n"
        "text/plain=editor.desktop\n"
        " video/x-matroska = old.desktop;\n"
        "\n"
        "[Default Applications]\n"
        "video/mp4=second-section.desktop;\n";
    f.WriteMimeApps(odd);
    ASSERT_TRUE(f.Assoc.Associate({"video/mp4", "video/x-matroska"}));
    // A type that already has a line is replaced where it stands, losing the blanks around it. A
    // new type goes to the end of the first Default Applications section, before the empty line.
    // The section of the same name further down keeps its own entry.
    EXPECT_EQ(f.ReadMimeApps(),
              "# my own notes\n"
              "[Added Associations]\n"
              "video/mp4=viewer.desktop;\n"
              "\n"
              "[Default Applications]\n"
              "text/plain=editor.desktop\n"
              "video/x-matroska=qorvane.desktop;\n"
              "video/mp4=qorvane.desktop;\n"
              "\n"
              "[Default Applications]\n"
              "video/mp4=second-section.desktop;\n");
    ASSERT_TRUE(f.Assoc.Restore({"video/mp4", "video/x-matroska"}));
    // The old handler comes back without the blanks it was first written with, so only the meaning
    // of the line is restored.
    EXPECT_TRUE(f.ReadMimeApps().contains("video/x-matroska=old.desktop;\n"));
    EXPECT_FALSE(f.ReadMimeApps().contains("video/mp4=qorvane"));
}

TEST(XdgAssociations, APlaceThatCannotBeWrittenGivesAReasonAndChangesNothing) {
    Folders f;
    // Where the list should be stands a folder of the user's: it cannot be replaced by a file.
    ASSERT_TRUE(QDir().mkpath(f.MimeApps() + "/keep"));
    EXPECT_FALSE(f.Assoc.Associate({"video/mp4"}));
    // The reason names the file concerned, so that a user can find what stands in the way.
    EXPECT_TRUE(f.Assoc.Error().contains("mimeapps.list")) << f.Assoc.Error().toStdString();
    EXPECT_TRUE(QFileInfo(f.MimeApps() + "/keep").isDir());
    EXPECT_FALSE(f.Assoc.IsAssociated("video/mp4"));
}

TEST(XdgAssociations, DesktopFileOnlyWhenNoneIsInstalled) {
    Folders f;
    const QString installed = f.Dir.path() + "/usr";
    QDir().mkpath(installed + "/applications");
    // Opening for writing is enough to create the file. It stays empty: what counts is that it
    // exists, not what it says.
    QFile(installed + "/applications/qorvane.desktop").open(QIODevice::WriteOnly);
    EXPECT_TRUE(f.Assoc.EnsureDesktopFile("/opt/q/qorvane", {installed}));
    // Success with nothing written: the installed entry already serves, and a second one in the
    // user's folder would take precedence over it.
    EXPECT_FALSE(QFile::exists(f.Dir.path() + "/data/applications/qorvane.desktop"));
    QFile::remove(installed + "/applications/qorvane.desktop");
    EXPECT_TRUE(f.Assoc.EnsureDesktopFile("/opt/q/qorvane", {installed}));
    QFile made(f.Dir.path() + "/data/applications/qorvane.desktop");
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    // The quotes keep a program path with blanks together as one word, and %F is where the desktop
    // puts the chosen files.
    EXPECT_TRUE(made.readAll().contains("Exec=\"/opt/q/qorvane\" %F"));
}

// An extension several types share is associated by its media type, of the kind asked for when it has
// two; its types of another kind are never taken.
TEST(XdgAssociations, ExtensionsBecomeTypes) {
    // An empty Kind asks without a preference, and an empty Mime means that no type is expected.
    struct Case {
        const char* Ext;
        const char* Kind;
        const char* Mime;
        QStringList OtherKinds;
    };
    const Case cases[] = {
        {"MKV", "video", "video/x-matroska", {}},
        {"mp3", "audio", "audio/mpeg", {}},
        {"TS", "video", "video/mp2t", {"text/vnd.trolltech.linguist"}},
        {"ts", "", "video/mp2t", {"text/vnd.trolltech.linguist"}},
        {"mp2", "audio", "audio/mp2", {}},
        {"mp2", "video", "video/mpeg", {}},
        {"mod", "audio", "audio/x-mod", {}},  // the object files' pattern weighs less
        {"cue", "", "application/x-cue", {}},
        {"nosuchext", "video", "", {}},
    };
    for (const Case& c : cases) {
        // The extension alone would not tell the cases apart: mp2 is asked for twice, once for
        // each kind.
        SCOPED_TRACE(std::string(c.Ext) + " " + c.Kind);
        EXPECT_EQ(XdgAssociations::MimeOfExtension(c.Ext, c.Kind), c.Mime);
        // This question takes no kind, so both spellings of ts give the same list. Audio and video
        // do not count as other kinds: mp2 has a type of each, and its list is still empty.
        EXPECT_EQ(XdgAssociations::OtherKindsOfExtension(c.Ext), c.OtherKinds);
    }
}

}  // namespace
