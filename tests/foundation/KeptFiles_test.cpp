#include "foundation/KeptFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <future>
#include <limits>
#include <memory>

#include "kit/WaitUntil.h"

namespace {

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

ino_t Inode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// The old file of a save's case, when it has one: its inode (0 without a file).
ino_t OldFile(const QString& path, bool exists, const QByteArray& bytes) {
    if (!exists)
        return 0;
    Write(path, bytes);
    return Inode(path);
}

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

TEST(KeptFiles, EveryBrokenCopyIsKeptUpToTheLimitNewestFirst) {
    QTemporaryDir dir;
    const QString file = dir.filePath("QV.qvp");
    for (int i = 1; i <= kKeptCopies + 2; ++i) {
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

// A second backup never takes the place of the first: older ones move up as broken copies do. A file
// that is not there moves nothing.
TEST(KeptFiles, BackupsMoveUpNewestFirst) {
    QTemporaryDir dir;
    const QString file = dir.filePath("QV.xml");
    for (int i = 1; i <= kKeptCopies + 1; ++i) {
        Write(file, "settings " + QByteArray::number(i));
        ASSERT_TRUE(MoveToBackup(file));
        EXPECT_FALSE(QFile::exists(file));
    }
    EXPECT_TRUE(MoveToBackup(file));
    EXPECT_EQ(Read(file + ".bak"), "settings 6");
    EXPECT_EQ(Read(file + ".bak.1"), "settings 5");
    EXPECT_EQ(Read(file + ".bak.4"), "settings 2");
    EXPECT_FALSE(QFile::exists(file + ".bak.5"));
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

// ---- Whole-or-absent saves ----

namespace {

// Every test of a failing save puts the system's calls back, even when it fails.
struct SaveCallsGuard {
    ~SaveCallsGuard() {
        SetSaveCallsForTests({});
        SetSaveFailureListener({});
    }
};

// write(2) that takes at most `chunk` bytes a call and fails with `error` once `failAt` bytes are written.
TSaveCalls FailingWrites(qint64 failAt, qint64 chunk, int error = ENOSPC) {
    auto written = std::make_shared<qint64>(0);
    TSaveCalls calls;
    calls.Write = [=](int fd, const char* data, qint64 size) -> qint64 {
        if (*written >= failAt) {
            errno = error;
            return -1;
        }
        const qint64 n = ::write(fd, data, size_t(std::min({size, chunk, failAt - *written})));
        if (n > 0)
            *written += n;
        return n;
    };
    return calls;
}

QStringList FolderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The data handed to SaveFileWholeInParts `partBytes` at a time; Cancel instead of the part `cancelAt`.
std::function<TSavePart(QByteArray&)> InParts(const QByteArray& data, qsizetype partBytes,
                                              int cancelAt = -1) {
    auto made = std::make_shared<int>(0);
    return [=](QByteArray& part) {
        const qsizetype at = *made * partBytes;
        if ((*made)++ == cancelAt)
            return TSavePart::Cancel;
        part += data.mid(at, partBytes);
        return at + partBytes < data.size() ? TSavePart::More : TSavePart::Last;
    };
}

}  // namespace

TEST(SaveFileWhole, ASaveThatFailsAnywhereLeavesTheOldFileAndNoTemporary) {
    const QByteArray fresh = QByteArray(5000, 'n');
    const qint64 kNever = std::numeric_limits<qint64>::max();
    struct Case {
        const char* what;
        qint64 failAt;
        qint64 chunk;
        bool syncFails;
    } cases[] = {
        {"the first write fails (a full disk)", 0, kNever, false},
        {"a write fails part way", 1234, kNever, false},
        {"short writes, then a failure", 4096, 100, false},
        {"every write succeeds but the flush to disk fails", kNever, kNever, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveCallsGuard guard;
        QTemporaryDir dir;
        const QString file = dir.filePath("QV.xml");
        Write(file, "old contents");
        TSaveCalls calls = FailingWrites(c.failAt, c.chunk);
        if (c.syncFails)
            calls.Sync = [](int) {
                errno = EIO;
                return -1;
            };
        SetSaveCallsForTests(calls);
        QStringList heard;
        SetSaveFailureListener([&](const QString& name, const QString&) { heard << name; });

        EXPECT_FALSE(SaveFileWhole(file, fresh));
        EXPECT_EQ(Read(file), "old contents");
        EXPECT_EQ(FolderEntries(dir.path()), QStringList{"QV.xml"});
        EXPECT_EQ(heard, QStringList{file});

        // The same data made a part at a time.
        SetSaveCallsForTests(calls);
        if (c.failAt != kNever)
            SetSaveCallsForTests(FailingWrites(c.failAt, c.chunk));
        EXPECT_FALSE(SaveFileWholeInParts(file, InParts(fresh, 1000)));
        EXPECT_EQ(Read(file), "old contents");
        EXPECT_EQ(FolderEntries(dir.path()), QStringList{"QV.xml"});
        EXPECT_EQ(heard, (QStringList{file, file}));
    }
}

TEST(SaveFileWhole, PartsMakeTheWholeFileAndACancelLeavesTheOldOneWithoutAWord) {
    SaveCallsGuard guard;
    QTemporaryDir dir;
    const QString file = dir.filePath("QV.qvp");
    Write(file, "old contents");
    bool heard = false;
    SetSaveFailureListener([&](const QString&, const QString&) { heard = true; });
    QByteArray data;
    for (int i = 0; i < 3000; ++i)
        data += QByteArray::number(i) + "\r\n";

    EXPECT_FALSE(SaveFileWholeInParts(file, InParts(data, 700, 2)));
    EXPECT_EQ(Read(file), "old contents");
    EXPECT_EQ(FolderEntries(dir.path()), QStringList{"QV.qvp"});
    EXPECT_FALSE(heard);

    EXPECT_TRUE(SaveFileWholeInParts(file, InParts(data, 700)));
    EXPECT_EQ(Read(file), data);
    EXPECT_EQ(FolderEntries(dir.path()), QStringList{"QV.qvp"});
    EXPECT_FALSE(heard);
}

// A termination signal only wakes the event loop that ends the program: a write it interrupts is made again,
// and the save goes on whole.
TEST(SaveFileWhole, WritesInterruptedByASignalAreMadeAgain) {
    SaveCallsGuard guard;
    QTemporaryDir dir;
    const QString file = dir.filePath("QV.xml");
    Write(file, "old contents");
    auto calls = std::make_shared<int>(0);
    TSaveCalls interrupted;
    interrupted.Write = [calls](int fd, const char* data, qint64 size) -> qint64 {
        if ((*calls)++ % 2 == 0) {
            errno = EINTR;
            return -1;
        }
        return ::write(fd, data, size_t(std::min<qint64>(size, 333)));
    };
    SetSaveCallsForTests(interrupted);
    bool heard = false;
    SetSaveFailureListener([&](const QString&, const QString&) { heard = true; });
    const QByteArray data = QByteArray("<setting/>\r\n").repeated(500);
    EXPECT_TRUE(SaveFileWhole(file, data));
    EXPECT_EQ(Read(file), data);
    EXPECT_GT(*calls, 2 * (data.size() / 333));
    EXPECT_FALSE(heard);
}

TEST(SaveFileWhole, ShortWritesStillSaveEverythingAndANewFileIsMade) {
    SaveCallsGuard guard;
    QTemporaryDir dir;
    const QString file = dir.filePath("MH.txt");
    SetSaveCallsForTests(FailingWrites(std::numeric_limits<qint64>::max(), 7));
    bool heard = false;
    SetSaveFailureListener([&](const QString&, const QString&) { heard = true; });
    const QByteArray data = QByteArray("line\r\n").repeated(1000);
    EXPECT_TRUE(SaveFileWhole(file, data));
    EXPECT_EQ(Read(file), data);
    EXPECT_FALSE(heard);

    // A save that fails where no file was leaves none, not an empty one.
    SetSaveCallsForTests(FailingWrites(0, 1));
    EXPECT_FALSE(SaveFileWhole(dir.filePath("ms.xml"), data));
    EXPECT_EQ(FolderEntries(dir.path()), QStringList{"MH.txt"});
    EXPECT_TRUE(heard);
}

// A save in parts that may match the file: a file that holds the bytes is left untouched (not even made
// anew), any difference wherever it lies writes the new bytes whole, and a failure or a cancel on either
// side of the first difference leaves the old file.
TEST(SaveFileWhole, PartsThatTheFileHoldsAlreadyLeaveItAndAnyDifferenceWritesItWhole) {
    SaveCallsGuard guard;
    QByteArray old;
    for (int i = 0; i < 3000; ++i)
        old += QByteArray::number(i) + "\r\n";
    const auto changedAt = [&](qsizetype at) { return QByteArray(old).replace(at, 1, "x"); };
    const qint64 kNever = std::numeric_limits<qint64>::max();
    struct Case {
        const char* what;
        bool oldExists;
        QByteArray fresh;
        bool written;
        int cancelAt = -1;       // the part made as a cancel
        qint64 failAt = kNever;  // the write that fails at this byte
    } cases[] = {
        {"the same bytes", true, old, false},
        {"the same bytes, no file yet", false, old, true},
        {"the first byte differs", true, changedAt(0), true},
        {"a byte of a middle part differs", true, changedAt(7000), true},
        {"the last byte differs", true, changedAt(old.size() - 1), true},
        {"the file is a start of the new bytes", true, old + "more\r\n", true},
        {"the new bytes are a start of the file", true, old.left(old.size() - 3), true},
        {"the new bytes end where a part ends", true, old.left(2100), true},
        {"nothing new", true, QByteArray(), true},
        {"cancelled while the parts match", true, old, false, 3},
        {"cancelled after the first difference", true, changedAt(800), false, 5},
        {"a write fails after the first difference", true, changedAt(7000), false, -1, 9000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString file = dir.filePath("QV.qvp");
        const ino_t inode = OldFile(file, c.oldExists, old);
        SetSaveCallsForTests(c.failAt == kNever ? TSaveCalls{} : FailingWrites(c.failAt, 4096));
        QStringList heard;
        SetSaveFailureListener([&](const QString& name, const QString&) { heard << name; });
        const bool saves = c.cancelAt < 0 && c.failAt == kNever;

        EXPECT_EQ(SaveFileInPartsIfChanged(file, InParts(c.fresh, 700, c.cancelAt)), saves);
        EXPECT_EQ(Read(file), saves ? c.fresh : old);
        EXPECT_EQ(Inode(file) != inode, c.written) << "made anew or left";
        EXPECT_EQ(FolderEntries(dir.path()), QStringList{"QV.qvp"});
        EXPECT_EQ(heard, c.failAt == kNever ? QStringList() : QStringList{file});
    }
}

// A preference file saved unchanged at the exit is left as it is: no new file, no flush to disk.
TEST(SaveFileWholeIfChanged, OnlyOtherBytesMakeTheFileAnew) {
    SaveCallsGuard guard;
    const QByteArray old = "<prefs a=\"1\"/>\r\n";
    const struct {
        const char* what;
        bool oldExists;
        QByteArray fresh;
        bool written;
    } cases[] = {
        {"the same bytes", true, old, false},
        {"the same size, one byte differs", true, "<prefs a=\"2\"/>\r\n", true},
        {"longer", true, old + "x", true},
        {"a start of the file", true, old.left(5), true},
        {"no file yet", false, old, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString file = dir.filePath("QV.xml");
        const ino_t inode = OldFile(file, c.oldExists, old);
        int syncs = 0;
        SetSaveCallsForTests(
            {[](int fd, const char* data, qint64 size) { return qint64(::write(fd, data, size)); },
             [&syncs](int fd) {
                 ++syncs;
                 return ::fdatasync(fd);
             }});
        EXPECT_TRUE(SaveFileWholeIfChanged(file, c.fresh));
        EXPECT_EQ(Read(file), c.fresh);
        EXPECT_EQ(Inode(file) != inode, c.written);
        EXPECT_EQ(syncs > 0, c.written);
        EXPECT_EQ(FolderEntries(dir.path()), QStringList{"QV.xml"});
    }
}

// A pipe where the file was is not read to be compared: opening it waits for a writer, and reading it waits
// for bytes that may never come (the exit waited for such a save forever). The save makes the file anew.
TEST(SaveFileIfChanged, APipeAtTheNameIsNotReadAndTheFileIsMadeAnew) {
    const QByteArray fresh = "/media/film.mkv\r\n";
    const struct {
        const char* what;
        std::function<bool(const QString&)> save;
        QByteArray saved;
    } saves[] = {
        {"in parts", [&](const QString& file) { return SaveFileInPartsIfChanged(file, InParts(fresh, 7)); },
         fresh},
        // Only a file of the same size is compared: a pipe's size is 0.
        {"whole, nothing to save", [](const QString& file) { return SaveFileWholeIfChanged(file, {}); }, {}},
    };
    for (const auto& s : saves)
        for (const bool writerHoldsIt : {false, true}) {
            SCOPED_TRACE(std::string(s.what) + (writerHoldsIt ? ", a writer holds it open" : ", no writer"));
            QTemporaryDir dir;
            const QString file = dir.filePath("QV.qvp");
            const QByteArray name = QFile::encodeName(file);
            ASSERT_EQ(::mkfifo(name.constData(), 0600), 0);
            const int writer = writerHoldsIt ? ::open(name.constData(), O_RDWR) : -1;
            auto saving = std::async(std::launch::async, [&] { return s.save(file); });
            const bool ended =
                saving.wait_for(std::chrono::milliseconds(kHangMs)) == std::future_status::ready;
            if (!ended) {  // a writer that comes and goes ends the save's wait
                ::close(::open(name.constData(), O_WRONLY | O_NONBLOCK));
            }
            if (writer >= 0)
                ::close(writer);
            EXPECT_TRUE(ended) << "the save waited for the pipe";
            EXPECT_TRUE(saving.get());
            const bool madeAnew = QFileInfo(file).isFile();
            EXPECT_TRUE(madeAnew) << "the pipe is still there";
            if (madeAnew) {  // a pipe's reader would wait for a writer
                EXPECT_EQ(Read(file), s.saved);
            }
        }
}

// A folder is asked whether it takes saves before the user's changes depend on it: the answer comes from a
// real attempt, which leaves nothing behind.
TEST(FolderTakesSaves, ARealAttemptDecidesAndLeavesNothing) {
    SaveCallsGuard guard;
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("writable");
    const QString writable = dir.filePath("writable");
    const QString lockedMode = dir.filePath("locked");
    QDir(dir.path()).mkdir("locked");
    QFile::setPermissions(lockedMode, QFile::ReadOwner | QFile::ExeOwner);
    struct Case {
        const char* what;
        QString folder;
        TSaveCalls calls;
        bool takes;
    } cases[] = {
        {"a folder of the user's", writable, {}, true},
        {"a folder that does not exist", dir.filePath("missing"), {}, false},
        {"a folder where no file can be made", "/proc/self", {}, false},
        {"a file system mounted read-only", writable, FailingWrites(0, 1, EROFS), false},
        {"a full disk", writable, FailingWrites(0, 1, ENOSPC), false},
        // The owner's permissions hold for every user but the system's administrator.
        {"a folder without write permission", lockedMode, {}, ::geteuid() == 0},
    };
    int told = 0;
    QStringList heard;
    SetSaveFailureListener([&](const QString& name, const QString&) { heard << name; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetSaveCallsForTests(c.calls);
        QString reason;
        EXPECT_EQ(FolderTakesSaves(c.folder, &reason), c.takes);
        EXPECT_EQ(reason.isEmpty(), c.takes) << reason.toStdString();
        EXPECT_EQ(CheckFolderTakesSaves(c.folder), c.takes);
        told += c.takes ? 0 : 1;
        ASSERT_EQ(heard.size(), told);
        if (!c.takes) {
            EXPECT_EQ(heard.last(), c.folder + '/');
        }
    }
    EXPECT_EQ(FolderEntries(writable), QStringList());
    QFile::setPermissions(lockedMode, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
