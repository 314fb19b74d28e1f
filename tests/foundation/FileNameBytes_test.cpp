// File names that are no UTF-8 text, or that a line cannot hold, kept byte for byte.
#include "foundation/FileNameBytes.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QFileInfo>
#include <QMimeData>
#include <QTemporaryDir>

#include "kit/FileByBytes.h"

using namespace qv;

namespace {

TEST(FileNameBytes, EveryByteSequenceComesBackAsItWas) {
    struct Case {
        QByteArray bytes;
        bool kept;  // holds bytes that are no UTF-8
    };
    const Case cases[] = {
        {"/media/plain name.mkv", false},
        {"/media/caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x8E\xB5.mp3", false},  // two, three and four bytes
        {"/media/caf\xE9.mp3", true},                                     // Latin-1
        {"/media/\xFF\xFE\x80\xBF", true},                                // never valid
        {"/media/cut\xE2\x82", true},                                     // a sequence cut off at the end
        {"/media/over\xC0\xAFlong", true},                                // an overlong "/"
        {"/media/sur\xED\xA0\x80rogate", true},                           // an encoded surrogate
        {"/media/big\xF4\x90\x80\x80", true},                             // past U+10FFFF
        {"/media/\xE9\xC3\xA9\xE9", true},                                // kept bytes beside valid ones
    };
    for (const Case& c : cases) {
        const QString name = FileNameFromBytes(c.bytes);
        // The message shows the bytes as hex, since the broken names could not be printed as text.
        EXPECT_EQ(HoldsKeptBytes(name), c.kept) << c.bytes.toHex().constData();
        EXPECT_EQ(FileNameBytes(name), c.bytes) << c.bytes.toHex().constData();
        // A name that is valid UTF-8 must decode exactly as Qt decodes it, so ordinary names stay
        // interchangeable with other Qt strings.
        if (!c.kept) {
            EXPECT_EQ(name, QString::fromUtf8(c.bytes));
        }
    }
    // Text that does not come from a name: other lone surrogates are written as "?", as Qt writes them.
    EXPECT_EQ(FileNameBytes(QString(QChar(0xD800)) + "a"), QByteArray("?a"));
    // A kept byte is held as the lone surrogate 0xDC00 plus its value, so 0xDCE9 gives back E9.
    // 0xDC41 would mean 0x41, plain ASCII that never needs keeping, so it is treated like any
    // other stray surrogate.
    EXPECT_EQ(FileNameBytes(QString(QChar(0xDC41)) + QChar(0xDCE9)), QByteArray("?\xE9"));
}

TEST(FileNameBytes, NamesALineCannotHoldAreStoredAsAddressesThatReadBack) {
    struct Case {
        QString name;
        bool address;
    };
    const Case cases[] = {
        {"/media/plain name (1).mkv", false}, {QString::fromUtf8("/media/Fïlm — one.mkv"), false},
        {"/media/50% off #1.mp3", false},     {FileNameFromBytes("/media/caf\xE9.mp3"), true},
        {"/media/two\nlines.mp3", true},      {"/media/cr\rlf.mp3", true},
        {"/media/tab\there.mp3", true},       {"/media/trailing blank.mp3 ", true},
    };
    // Each name must read back unchanged in whichever form it was stored. "50% off #1.mp3" shows
    // why only addresses may be decoded: it is stored as it is, and its percent sign has to stay.
    for (const Case& c : cases) {
        const QString stored = StorableFileName(c.name);
        EXPECT_EQ(NeedsAddressForm(c.name), c.address) << qPrintable(c.name);
        EXPECT_EQ(stored.startsWith("file:///"), c.address) << qPrintable(stored);
        if (c.address) {
            // Only printable ASCII: safe in any line-based or XML file, whatever its encoding.
            for (QChar ch : stored)
                EXPECT_TRUE(ch.unicode() > 0x20 && ch.unicode() < 0x7F) << qPrintable(stored);
        }
        EXPECT_EQ(FileNameFromStored(stored), c.name) << qPrintable(stored);
    }
    // Only the line feed, byte 0A, turns into an escape here; the slashes stay readable.
    EXPECT_EQ(StorableFileName("/media/a\nb.mp3"), "file:///media/a%0Ab.mp3");
    // Addresses written by hand or by other programs read the same way; another computer's stays.
    EXPECT_EQ(FileNameFromStored("file://localhost/media/caf%C3%A9.mp3"),
              QString::fromUtf8("/media/café.mp3"));
    // The scheme counts in any letter case, and characters left unescaped are accepted.
    EXPECT_EQ(FileNameFromStored(QString::fromUtf8("FILE:///media/é 1.mp3")),
              QString::fromUtf8("/media/é 1.mp3"));
    EXPECT_EQ(FileNameFromStored("file://server/share/a.mp3"), "file://server/share/a.mp3");
    // The escape %FF stays as written, because this is no file address and must not be changed.
    EXPECT_EQ(FileNameFromStored("http://host/a%FF.mp3"), "http://host/a%FF.mp3");
}

TEST(FileNameBytes, DroppedAddressesKeepTheirBytes) {
    // What a file manager puts on a drag: the names' bytes, percent-encoded.
    QMimeData drop;
    // Raw data is set instead of a list of QUrl, so the addresses go through Qt's own parsing of
    // the list before FileNameFromUrl sees them.
    drop.setData("text/uri-list",
                 "file:///media/caf%E9.mp3\r\nfile:///media/two%0Alines.mp3\r\n"
                 "file:///media/caf%C3%A9.mp3\r\n");
    const QList<QUrl> urls = drop.urls();
    ASSERT_EQ(urls.size(), 3);
    EXPECT_EQ(FileNameBytes(FileNameFromUrl(urls[0])), QByteArray("/media/caf\xE9.mp3"));
    EXPECT_EQ(FileNameFromUrl(urls[1]), "/media/two\nlines.mp3");
    EXPECT_EQ(FileNameFromUrl(urls[2]), QString::fromUtf8("/media/café.mp3"));
    // Qt's own reading loses the byte: the reason for these functions.
    EXPECT_NE(FileNameBytes(urls[0].toLocalFile()), QByteArray("/media/caf\xE9.mp3"));
    // An address that is not a local file gives an empty name.
    EXPECT_TRUE(FileNameFromUrl(QUrl("http://host/a.mp3")).isEmpty());

    // One name with both difficulties, a byte that is no UTF-8 and a line feed, goes to a URL and
    // back.
    const QString odd = FileNameFromBytes("/media/\xFF dir/a\nb.mkv");
    EXPECT_EQ(FileNameFromUrl(UrlOfFileName(odd)), odd);
}

TEST(FileNameBytes, FilesAreFoundAndReadByTheirOwnBytes) {
    QTemporaryDir dir;
    const QString latin1 = MakeFileByBytes(dir.path(), "caf\xE9.mp3", "abc");
    const QString broken = MakeFileByBytes(dir.path(), "two\nlines.mp3", "12345");
    ASSERT_TRUE(HoldsKeptBytes(latin1));
    // Qt encodes the lone surrogate as something other than the byte E9, so it asks for a name
    // that is not on the disk.
    EXPECT_FALSE(QFileInfo(latin1).exists());  // what Qt alone answers
    for (const QString& name : {latin1, broken}) {
        EXPECT_TRUE(LocalExists(name)) << qPrintable(name);
        EXPECT_TRUE(LocalIsFile(name)) << qPrintable(name);
        EXPECT_FALSE(LocalIsDir(name)) << qPrintable(name);
    }
    EXPECT_EQ(LocalFileSize(latin1), 3);
    EXPECT_EQ(LocalFileSize(broken), 5);
    QFile file;
    ASSERT_TRUE(OpenLocalFileToRead(file, latin1));
    EXPECT_EQ(file.readAll(), "abc");

    const QString folder = FileNameFromBytes(QFile::encodeName(dir.path()));
    EXPECT_TRUE(LocalIsDir(folder));
    EXPECT_FALSE(LocalIsFile(folder));
    const QString gone = folder + "/gone" + QChar(0xDCE9);
    EXPECT_FALSE(LocalExists(gone));
    // -1 tells a missing file from an empty one, whose size is 0.
    EXPECT_EQ(LocalFileSize(gone), -1);
    QFile none;
    EXPECT_FALSE(OpenLocalFileToRead(none, gone));
    EXPECT_FALSE(LocalExists(QString()));
}

TEST(FileNameBytes, FolderFilesAndCaseBlindPathsAreFoundByTheirOwnBytes) {
    QTemporaryDir dir;
    const QString root = dir.path();
    const QByteArray rootBytes = FileNameBytes(root);
    // The folders are made by the system call with plain bytes, parent first, so no Qt encoding
    // can alter the name. The later steps depend on them, hence the assertions.
    ASSERT_EQ(::mkdir((rootBytes + "/Disc\xE9").constData(), 0755), 0);
    ASSERT_EQ(::mkdir((rootBytes + "/Disc\xE9/video_ts").constData(), 0755), 0);
    const QString disc = FileNameFromBytes(rootBytes + "/Disc\xE9");
    const QString ifo = MakeFileByBytes(disc, "video_ts/Video_TS.ifo");
    const QString odd = MakeFileByBytes(root, "caf\xE9.mkv");
    MakeFileByBytes(root, ".hidden.mkv");
    MakeFileByBytes(root, "plain.mkv");

    QStringList files = LocalFolderFiles(root);
    // A folder listing comes in no fixed order, so it is sorted before comparing. The entries are
    // bare names, not paths.
    files.sort();
    EXPECT_EQ(files, QStringList({FileNameFromBytes("caf\xE9.mkv"), "plain.mkv"}));  // no folder, no dot name
    // With true the dot name joins the other two files; the folder is still left out.
    EXPECT_EQ(LocalFolderFiles(root, true).size(), 3);
    EXPECT_TRUE(LocalFolderFiles(root + "/none").isEmpty());
    EXPECT_EQ(PathInFolder(root, "plain.mkv"), PathInFolder(root + "/", "plain.mkv"));

    struct Case {
        QString base;
        QString relative;
        QString found;
    };
    // The answer must carry the spelling found on the disk, not the one asked for. Every segment
    // may differ in letter case, folders included, a "." segment is passed over, and a slash at
    // the end of the base does no harm. Without a match the result is empty.
    const Case cases[] = {
        {disc, "VIDEO_TS/VIDEO_TS.IFO", ifo},
        {disc, "video_ts/Video_TS.ifo", ifo},
        {root + "/", FileNameFromBytes("DISC\xE9/VIDEO_TS/./video_ts.ifo"), ifo},
        {root, FileNameFromBytes("CAF\xE9.MKV"), odd},
        {disc, "AUDIO_TS/AUDIO_TS.IFO", QString()},
        {root + "/none", "VIDEO_TS.IFO", QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileNameBytes(LocalFindIgnoringCase(c.base, c.relative)), FileNameBytes(c.found))
            << qPrintable(FileNameAsText(c.relative));
    }

    const QString renamed = PathInFolder(root, FileNameFromBytes("renamed\xFF.mkv"));
    // A plain POSIX rename would silently replace the target, so LocalRename has to refuse and
    // leave the source where it was.
    EXPECT_FALSE(LocalRename(odd, PathInFolder(root, "plain.mkv")));  // never over another file
    EXPECT_TRUE(LocalIsFile(odd));
    EXPECT_TRUE(LocalRename(odd, renamed));
    EXPECT_FALSE(LocalExists(odd));
    EXPECT_EQ(LocalFileSize(renamed), 5);
}

}  // namespace
