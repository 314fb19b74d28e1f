// A list's first read given up by the exit: what it read is kept with where it stopped, and the exit's save
// goes on from there in the file it opened. An edit of the file meanwhile (the same size with its times put
// back, a truncation) changes only what the read had not reached, as it would have had the read gone on.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <atomic>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include "playlist/FakePlayListHost.h"
#include "playlist/PlayList.h"
#include "playlist/QvpFile.h"
#include "playlist/TextLineReader.h"

namespace {

constexpr int kEntries = 60000;  // about three of the reader's parts

// The edits made once the read has taken its first part.
enum class Edit { None, SameSizeTimesBack, CutInsideTheRead, CutInsideTheRest };

const char* NameOf(Edit edit) {
    switch (edit) {
        case Edit::None:
            return "no edit";
        case Edit::SameSizeTimesBack:
            return "the same size, times put back";
        case Edit::CutInsideTheRead:
            return "cut inside what was read";
        case Edit::CutInsideTheRest:
            return "cut inside the rest";
    }
    return "";
}

// Renames every entry in place (the same bytes but for the case of `word`), its modification time put back.
void RenameInPlace(const QString& path, const QByteArray& word) {
    struct stat before {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &before), 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    bytes.replace(word, word.toUpper());
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// Cuts the file behind the first end of an entry (`entryEnd`) at or after `at`.
void CutAtEntryFrom(const QString& path, qint64 at, const QByteArray& entryEnd) {
    const QByteArray bytes = ReadBytes(path);
    const qsizetype end = bytes.indexOf(entryEnd, at);
    ASSERT_GT(end, 0);
    ASSERT_EQ(truncate(QFile::encodeName(path).constData(), end + entryEnd.size()), 0);
}

// Reads the list as the first read does until its first part is in; the edit is made then and the read
// given up. What it kept, and the size of what it had read whole.
std::shared_ptr<PlayListText::TStoppedRead> ReadFirstPartThenEdit(const QString& path, Edit edit,
                                                                  const QByteArray& word, bool qvp) {
    const QByteArray entryEnd = qvp ? "\n\n" : ".mp3\r\n";
    std::atomic_bool stop = false;
    PlayListText::TReadControl control;
    control.Stop = &stop;
    control.KeepWhenStopped = true;
    control.Progress = [&](qint64 read, qint64) {
        if (stop)
            return;
        stop = true;
        if (edit == Edit::SameSizeTimesBack)
            RenameInPlace(path, word);
        else if (edit == Edit::CutInsideTheRead)
            CutAtEntryFrom(path, read / 3, entryEnd);
        else if (edit == Edit::CutInsideTheRest)
            CutAtEntryFrom(path, read + read / 2, entryEnd);
    };
    if (qvp) {
        const TQvpRead read = ReadQvpFile(path, control);
        EXPECT_EQ(read.Result, PlayListText::ReadResult::Stopped);
        return read.Stopped;
    }
    const PlayListText::TListLines read = PlayListText::ReadListLines(path, control);
    EXPECT_EQ(read.Result, PlayListText::ReadResult::Stopped);
    EXPECT_TRUE(read.Lines.isEmpty());
    return read.Stopped;
}

class StoppedReadExit : public ::testing::Test {
protected:
    QTemporaryDir dir;
    FakePlayListHost host;

    void SetUp() override {
        host.prefsDir = dir.path() + "/prefs/";
        QDir().mkpath(host.prefsDir);
    }
    // Saves the list the exit writes with the kept read of `path` to come, and reads the file back.
    std::unique_ptr<TPlayList> SaveAndReadBack(const std::function<void(TPlayList&)>& keep,
                                               const QString& path) {
        std::unique_ptr<TPlayList> list = host.NewList();
        keep(*list);
        const QString saved = host.prefsDir + "QV.qvp";
        EXPECT_TRUE(list->SaveToQVPWithListRest(saved, {{{path}, false}}));
        EXPECT_EQ(list->Count(), 0) << "the exit added entries";
        std::unique_ptr<TPlayList> back = host.NewList();
        back->AddFromQVP(saved);
        return back;
    }
};

// The names of entries [0, count): those before `renamedFrom` as written, the others with `word` upper-cased.
QStringList Expected(const QString& pattern, const QString& word, qsizetype count, qsizetype renamedFrom) {
    QStringList paths;
    for (qsizetype i = 0; i < count; ++i)
        paths << pattern.arg(i >= renamedFrom ? word.toUpper() : word).arg(i, 7, 10, QChar('0'));
    return paths;
}

// How many entries are in whole in the first `bytes` of the text: their lines before the first entry that is
// not (`entry` bytes each, after `head`).
qsizetype EntriesIn(qint64 bytes, qsizetype head, qsizetype entry) {
    return std::min<qsizetype>(kEntries, std::max<qint64>(0, bytes - head) / entry);
}

TEST_F(StoppedReadExit, AnM3UIsSavedAsItsReadGaveItThenAsItsFileGoesOn) {
    // CR LF lines, the CR after an entry's title the last byte of the reader's first part: its LF begins
    // the rest, and the title is in what was read, its entry's name in the rest.
    QByteArray text = "#EXTM3U\r\n";
    const QString pattern = "/l/%1 %2.mp3";
    for (int i = 0; i < kEntries; ++i)
        text += QString("#EXTINF:1,Song %1\r\n/l/song %1.mp3\r\n").arg(i, 7, 10, QChar('0')).toUtf8();
    qsizetype cr = text.lastIndexOf("\r\n/l/", PlayListText::TTextLineReader::kPartBytes - 1);
    if (PlayListText::TTextLineReader::kPartBytes - 1 - cr < 3)
        cr = text.lastIndexOf("\r\n/l/", cr - 1);
    text.insert(9, "#" + QByteArray(PlayListText::TTextLineReader::kPartBytes - 1 - cr - 3, 'x') + "\r\n");
    ASSERT_EQ(text[PlayListText::TTextLineReader::kPartBytes - 1], '\r');
    const qsizetype head = text.indexOf("#EXTINF");
    const qsizetype entry = text.indexOf("#EXTINF", head + 1) - head;
    for (const Edit edit :
         {Edit::None, Edit::SameSizeTimesBack, Edit::CutInsideTheRead, Edit::CutInsideTheRest}) {
        SCOPED_TRACE(NameOf(edit));
        const QString m3u = WriteFile(dir.path(), "lists/handed.m3u", text);
        const std::shared_ptr<PlayListText::TStoppedRead> stopped =
            ReadFirstPartThenEdit(m3u, edit, "song", false);
        ASSERT_TRUE(stopped);
        EXPECT_EQ(stopped->RestAt, PlayListText::TTextLineReader::kPartBytes);
        EXPECT_TRUE(stopped->RestAfterCR);
        const qsizetype read = EntriesIn(stopped->RestAt, head, entry);
        ASSERT_GT(read, 0);
        ASSERT_LT(read, kEntries);
        EXPECT_EQ(stopped->Lines.size(), 3 + 2 * read) << "whole lines only";
        EXPECT_TRUE(stopped->Lines.last().startsWith("#EXTINF"));
        const qint64 now = QFileInfo(m3u).size();
        const qsizetype expected = edit == Edit::CutInsideTheRead   ? read
                                   : edit == Edit::CutInsideTheRest ? EntriesIn(now, head, entry)
                                                                    : kEntries;
        const std::unique_ptr<TPlayList> back = SaveAndReadBack(
            [&](TPlayList& list) {
                list.KeepReadLines(m3u, {PlayListText::ReadResult::Stopped, {}, {}, stopped});
            },
            m3u);
        QStringList saved;
        for (const auto& e : back->Entries) {
            saved << e->PathFileName;
            ASSERT_EQ(e->Title, QString("Song %1").arg(saved.size() - 1, 7, 10, QChar('0')))
                << e->PathFileName.toStdString();
        }
        EXPECT_EQ(saved,
                  Expected(pattern, "song", expected, edit == Edit::SameSizeTimesBack ? read : kEntries));
        QFile::remove(m3u);
    }
}

TEST_F(StoppedReadExit, AQvpIsCopiedWhenUnchangedElseSavedAsItsReadGaveItThenAsItsFileGoesOn) {
    QByteArray text = "\xEF\xBB\xBF";
    const QString pattern = "/q/%1 %2.mkv";
    for (int i = 0; i < kEntries; ++i)
        text += QString("/q/film %1.mkv\n>N Film %1\n\n").arg(i, 7, 10, QChar('0')).toUtf8();
    const qsizetype head = 3;
    const qsizetype entry = text.indexOf("/q/", head + 1) - head;
    for (const Edit edit :
         {Edit::None, Edit::SameSizeTimesBack, Edit::CutInsideTheRead, Edit::CutInsideTheRest}) {
        SCOPED_TRACE(NameOf(edit));
        const QString qvp = WriteFile(dir.path(), "lists/handed.qvp", text);
        const std::shared_ptr<PlayListText::TStoppedRead> stopped =
            ReadFirstPartThenEdit(qvp, edit, "film", true);
        ASSERT_TRUE(stopped);
        // The entries whose name was read: the last of them may have its title in the rest.
        const qsizetype read = stopped->Lines.filter(QRegularExpression("^/")).size();
        ASSERT_GT(read, 0);
        ASSERT_LT(read, kEntries);
        const bool lastCut = edit == Edit::CutInsideTheRead && read > EntriesIn(stopped->RestAt, head, entry);
        const qint64 now = QFileInfo(qvp).size();
        const qsizetype expected = edit == Edit::CutInsideTheRead   ? read
                                   : edit == Edit::CutInsideTheRest ? EntriesIn(now, head, entry)
                                                                    : kEntries;
        const std::unique_ptr<TPlayList> back = SaveAndReadBack(
            [&](TPlayList& list) {
                TQvpRead kept;
                kept.Result = PlayListText::ReadResult::Stopped;
                kept.Stopped = stopped;
                list.KeepReadQvp(qvp, std::move(kept));
            },
            qvp);
        QStringList saved;
        for (const auto& e : back->Entries) {
            saved << e->PathFileName;
            if (lastCut && saved.size() == read)
                continue;  // its title was not read, and is not in the file any more
            ASSERT_EQ(e->Title, QString("Film %1").arg(saved.size() - 1, 7, 10, QChar('0')))
                << e->PathFileName.toStdString();
        }
        EXPECT_EQ(saved,
                  Expected(pattern, "film", expected, edit == Edit::SameSizeTimesBack ? read : kEntries));
        EXPECT_EQ(host.Logged("it is taken as read"), edit != Edit::None) << "an unchanged file is copied";
        host.log.clear();
        QFile::remove(qvp);
    }
}

}  // namespace
