// Lists that name files whose names are no UTF-8 text or hold line breaks: saved and read back byte for
// byte, without disturbing the other lines.
#include <gtest/gtest.h>

#include <QDir>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "kit/FileByBytes.h"
#include "playlist/FakePlayListHost.h"
#include "playlist/ListPaths.h"
#include "playlist/PlayList.h"

namespace {

class OddFileNamesTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    FakePlayListHost host;
    QString root;
    QStringList names;  // the files of the list, in order

    void SetUp() override {
        root = dir.path();
        host.prefsDir = root + "/prefs/";
        QDir().mkpath(root + "/sub");
        names = {MakeFileByBytes(root, "plain.mp3"),
                 MakeFileByBytes(root, "caf\xE9.mp3"),              // Latin-1, no UTF-8
                 MakeFileByBytes(root, "two\nlines.mp3"),           // a line break
                 MakeFileByBytes(root, "sub/back\\slash.mp3"),      // a backslash below the list's folder
                 MakeFileByBytes(root, "sub/ blank at start.mp3"),  // white space a reader trims
                 MakeFileByBytes(root, "sub/\xFF\r\n.mkv"),         // both at once
                 MakeFileByBytes(root, "after.mp3")};
    }
    std::unique_ptr<TPlayList> ListOf(const QStringList& paths) {
        auto list = std::make_unique<TPlayList>(&host);
        for (const QString& path : paths)
            EXPECT_GE(list->AddEntry(path, true, "", true, false, false, false, false, ""), 0)
                << qPrintable(path);
        return list;
    }
    // The lines of a written list without its byte-order mark.
    static QList<QByteArray> Lines(const QString& file) {
        QByteArray bytes = ReadBytes(file);
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        return bytes.split('\n');
    }
};

TEST_F(OddFileNamesTest, QvpAndM3UKeepEveryNameAndEveryOtherLine) {
    const auto list = ListOf(names);
    ASSERT_EQ(list->Count(), names.size());
    list->Entries[0]->Title = "kept title";
    list->SetPlayPos(6);
    for (const QString& file : {root + "/x.qvp", root + "/x.m3u8"}) {
        const bool qvp = file.endsWith(".qvp");
        ASSERT_TRUE(qvp ? list->SaveToQVP(file, false) : list->SaveToM3U(file));
        // Every line of the file is text ending in CR LF: no name broke a line or the encoding.
        const QList<QByteArray> lines = Lines(file);
        int pathLines = 0;
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            EXPECT_TRUE(lines[i].endsWith('\r')) << i;
            QStringDecoder utf8(QStringDecoder::Utf8);
            const QString decoded = utf8(lines[i]);
            EXPECT_FALSE(utf8.hasError()) << i;
            if (!lines[i].isEmpty() && lines[i] != "\r" && !lines[i].startsWith('>') &&
                !lines[i].startsWith('#'))
                ++pathLines;
        }
        EXPECT_EQ(pathLines, names.size()) << qPrintable(file);
        if (qvp) {
            EXPECT_EQ(lines[0], "\\plain.mp3\r");  // a plain name keeps the relative form
            EXPECT_TRUE(
                lines.contains("file://" + QFile::encodeName(root).toPercentEncoding("/") + "/caf%E9.mp3\r"));
        }

        auto back = std::make_unique<TPlayList>(&host);
        if (qvp) {
            EXPECT_EQ(back->AddFromQVP(file), 6);
        } else {
            back->AddFromM3U(file, false, "");
        }
        EXPECT_EQ(ListPaths(*back), names) << qPrintable(file);
        if (qvp) {
            EXPECT_EQ(back->Entries[0]->Title, "kept title");
        }
        for (const QString& path : ListPaths(*back))
            EXPECT_TRUE(qv::LocalIsFile(path)) << qPrintable(path);
    }
}

TEST_F(OddFileNamesTest, AnM3UWrittenInBytesNamesItsFiles) {
    // No byte-order mark and no UTF-8: the list is read as Windows-1252, yet on this system its lines are
    // names in bytes. Each line names the file that exists; a Windows list still reads as before.
    const QString utf8Name = MakeFileByBytes(root, "d\xC3\xA9j\xC3\xA0.mp3");
    const QString loneByte = MakeFileByBytes(root, "sub/\xFF.mp3");
    const QString listFile = MakeFileByBytes(root, "bytes.m3u",
                                             "#EXTM3U\r\n"
                                             "caf\xE9.mp3\r\n"     // the Latin-1 file itself
                                             "d\xE9j\xE0.mp3\r\n"  // Windows-1252 for the UTF-8 name
                                             "sub/\xFF.mp3\r\n"    // a lone byte
                                             "file:///nowhere/a%0Ab.mp3\r\n"
                                             "after.mp3\r\n");
    auto list = std::make_unique<TPlayList>(&host);
    list->AddFromM3U(listFile, false, "");
    EXPECT_EQ(ListPaths(*list), (QStringList{names[1], utf8Name, loneByte, "/nowhere/a\nb.mp3", names[6]}));
}

// Adding a folder lists it by its names' bytes: files and folders whose names are no UTF-8 text are
// found as the others are (the toolkit's own listing leaves them out).
TEST_F(OddFileNamesTest, AFolderAddFindsNamesThatAreNoText) {
    ASSERT_EQ(::mkdir((qv::FileNameBytes(root) + "/\xE9t\xE9").constData(), 0700), 0);
    const QString inOddFolder = MakeFileByBytes(root, "\xE9t\xE9/song.mp3");
    TPlayList list(&host);
    list.AddFolder(root + "/", "");
    QStringList added = ListPaths(list), expected = names + QStringList{inOddFolder};
    added.sort();
    expected.sort();
    EXPECT_EQ(added, expected);
}

}  // namespace
