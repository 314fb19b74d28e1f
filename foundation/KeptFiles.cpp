#include "foundation/KeptFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "foundation/MultiLogEx.h"
#include "foundation/QVFolders.h"

namespace {

QMutex gSaveMutex;
TSaveCalls gSaveCalls;
// Held while the listener runs, so that a listener being removed is not called any more once removed.
QMutex gListenerMutex;
std::function<void(const QString&, const QString&)> gFailureListener;

qint64 SystemWrite(int fd, const char* data, qint64 size) {
    return ::write(fd, data, size_t(size));
}

int SystemSync(int fd) {
    return ::fdatasync(fd);
}

TSaveCalls CurrentCalls() {
    QMutexLocker lock(&gSaveMutex);
    TSaveCalls calls = gSaveCalls;
    if (!calls.Write)
        calls.Write = SystemWrite;
    if (!calls.Sync)
        calls.Sync = SystemSync;
    return calls;
}

void TellListener(const QString& name, const QString& reason) {
    QMutexLocker lock(&gListenerMutex);
    if (gFailureListener)
        gFailureListener(name, reason);
}

// Set while a caller that tells of its own failures saves: the reason goes there, not to the listener.
thread_local QString* tFailureReason = nullptr;

bool SaveFailed(const QString& fileName, const QString& reason) {
    Log("ERROR: " + fileName + " could not be saved (" + reason + "); the file on disk is left as it was");
    if (tFailureReason)
        *tFailureReason = reason;
    else
        TellListener(fileName, reason);
    return false;
}

QString SystemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

bool WriteAll(const TSaveCalls& calls, int fd, QByteArrayView data, QString& reason) {
    qint64 done = 0;
    while (done < data.size()) {
        errno = 0;
        const qint64 n = calls.Write(fd, data.constData() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            reason = n < 0 ? SystemError(errno) : QStringLiteral("nothing written");
            return false;
        }
        done += n;
    }
    return true;
}

// The rename reaches the disk with the folder's own entry.
void SyncFolder(const QString& fileName) {
    const int fd =
        ::open(QFile::encodeName(QFileInfo(fileName).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

QString NumberedCopy(const QString& fileName, const QString& suffix, int number) {
    return fileName + suffix + (number == 0 ? QString() : '.' + QString::number(number));
}

// Makes room for a newest copy "<fileName><suffix>": every kept copy moves one number up and the oldest
// past kKeptCopies goes. Only files move: anything else standing in a copy's place stays where it is.
void ShiftKeptCopies(const QString& fileName, const QString& suffix) {
    const QString oldest = NumberedCopy(fileName, suffix, kKeptCopies - 1);
    if (QFileInfo(oldest).isFile())
        QFile::remove(oldest);
    for (int n = kKeptCopies - 2; n >= 0; --n) {
        const QString from = NumberedCopy(fileName, suffix, n);
        if (QFileInfo(from).isFile() && !QFile::rename(from, NumberedCopy(fileName, suffix, n + 1)))
            Log("ShiftKeptCopies: cannot move " + from);
    }
}

}  // namespace

QString KeepBrokenFile(const QString& fileName, TKeepMode mode) {
    if (!QFileInfo(fileName).isFile()) {
        Log("KeepBrokenFile: nothing to keep at " + fileName);
        return QString();
    }
    ShiftKeptCopies(fileName, QStringLiteral(".broken"));
    const QString copy = NumberedCopy(fileName, QStringLiteral(".broken"), 0);
    const bool kept = !QFile::exists(copy) &&
                      (mode == TKeepMode::Move ? QFile::rename(fileName, copy) : QFile::copy(fileName, copy));
    if (!kept) {
        Log("KeepBrokenFile: unable to keep " + fileName + " as " + copy);
        return QString();
    }
    Log("KeepBrokenFile: " + fileName + " kept as " + copy);
    return copy;
}

bool MoveToBackup(const QString& fileName, QString* reason) {
    if (!QFileInfo(fileName).isFile())
        return true;
    ShiftKeptCopies(fileName, QStringLiteral(".bak"));
    const QString backup = fileName + QStringLiteral(".bak");
    // Each step is one rename(2): at every moment each backup is whole in one of its places.
    const bool free = !QFileInfo::exists(backup);
    if (!free ||
        ::rename(QFile::encodeName(fileName).constData(), QFile::encodeName(backup).constData()) != 0) {
        const QString why = free ? SystemError(errno) : QStringLiteral("the older backup could not be moved");
        Log("MoveToBackup: " + fileName + " stays (" + why + ")");
        if (reason)
            *reason = why;
        return false;
    }
    SyncFolder(fileName);
    Log("MoveToBackup: " + fileName + " kept as " + backup);
    return true;
}

namespace {

// What a save through a temporary file leaves: the saved name, a dot and six letters or digits. Read
// without a regular expression: this runs on the interface thread at every start, and compiling one
// there cost up to 20 ms while the renderer's libraries were being mapped beside it.
bool IsSaveTemporary(const QString& name) {
    constexpr qsizetype kSuffix = 7;  // ".XXXXXX"
    if (name.size() <= kSuffix || name[name.size() - kSuffix] != QLatin1Char('.'))
        return false;
    for (qsizetype i = name.size() - kSuffix + 1; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (!(c < 128 && std::isalnum(int(c))))
            return false;
    }
    const QStringView saved = QStringView(name).first(name.size() - kSuffix);
    for (const char* extension : {".xml", ".qvp", ".ini", ".txt", ".dir"}) {
        if (saved.size() > 4 && saved.endsWith(QLatin1String(extension), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

}  // namespace

int RemoveStaleSaveTemporaries(const QString& folder) {
    int removed = 0;
    const QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (!IsSaveTemporary(entry) || entry.endsWith(QStringLiteral(".broken")))
            continue;
        if (QFile::remove(dir.filePath(entry))) {
            Log("Removed the temporary file of an interrupted save: " + entry);
            ++removed;
        }
    }
    return removed;
}

namespace {

// write: writes the data through the calls to the file (true), or gives the reason it could not (false);
// a cancel leaves the reason empty.
bool SaveThrough(const QString& fileName,
                 const std::function<bool(const TSaveCalls& calls, int fd, QString& reason)>& write) {
    const TSaveCalls calls = CurrentCalls();
    QSaveFile file(fileName);
    // Unbuffered: every byte goes through the checked writes below, none is left for an unchecked flush.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return SaveFailed(fileName, file.errorString());
    const int fd = file.handle();
    QString reason;
    if (fd < 0 || !write(calls, fd, reason)) {
        file.cancelWriting();
        if (fd >= 0 && reason.isEmpty())
            return false;
        return SaveFailed(fileName, fd < 0 ? QStringLiteral("no file handle") : reason);
    }
    errno = 0;
    if (calls.Sync(fd) != 0) {
        reason = SystemError(errno);
        file.cancelWriting();
        return SaveFailed(fileName, "flush to disk: " + reason);
    }
    if (!file.commit())
        return SaveFailed(fileName, file.errorString());
    SyncFolder(fileName);
    return true;
}

}  // namespace

bool SaveFileWhole(const QString& fileName, const QByteArray& data) {
    return SaveThrough(fileName, [&data](const TSaveCalls& calls, int fd, QString& reason) {
        return WriteAll(calls, fd, data, reason);
    });
}

bool SaveFileWholeFromPieces(const QString& fileName, const std::vector<QByteArrayView>& pieces) {
    return SaveThrough(fileName, [&pieces](const TSaveCalls& calls, int fd, QString& reason) {
        return std::all_of(pieces.begin(), pieces.end(),
                           [&](QByteArrayView piece) { return WriteAll(calls, fd, piece, reason); });
    });
}

namespace {

// Opens the file of that name for its bytes when it is a regular file. Anything else at the name (a pipe,
// a device) is not read: opening a pipe waits for a writer, and reading it waits for bytes that may never
// come. Opened without waiting, then looked at through the handle, so nothing put at the name between the
// look and the open is read either.
bool OpenRegularFile(QFile& file) {
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

}  // namespace

bool SaveFileWholeIfChanged(const QString& fileName, const QByteArray& data) {
    QFile old(fileName);
    // Only a file of the same size is read.
    if (old.size() == data.size() && OpenRegularFile(old) && old.readAll() == data)
        return true;
    return SaveFileWhole(fileName, data);
}

bool SaveFileWholeInParts(const QString& fileName, const std::function<TSavePart(QByteArray& part)>& next) {
    return SaveThrough(fileName, [&next](const TSaveCalls& calls, int fd, QString& reason) {
        QByteArray part;
        for (TSavePart made = TSavePart::More; made == TSavePart::More;) {
            part.resize(0);  // keeps its room: the same memory for every part
            made = next(part);
            if (made == TSavePart::Cancel || !WriteAll(calls, fd, part, reason))
                return false;
        }
        return true;
    });
}

namespace {

constexpr qint64 kCopyBytes = 1 << 20;

// Reads up to `size` bytes into `into` (emptied first); fewer only at the file's end or on an error.
void ReadUpTo(QFile& file, qint64 size, QByteArray& into) {
    into.resize(size);
    qint64 done = 0;
    while (done < size) {
        const qint64 n = file.read(into.data() + done, size - done);
        if (n <= 0)
            break;
        done += n;
    }
    into.resize(done);
}

// While it lives, a failed save on this thread gives its reason here instead of to the listener.
class TOwnFailureReason {
public:
    TOwnFailureReason() { tFailureReason = &Reason; }
    ~TOwnFailureReason() { tFailureReason = nullptr; }
    TOwnFailureReason(const TOwnFailureReason&) = delete;
    TOwnFailureReason& operator=(const TOwnFailureReason&) = delete;
    QString Reason;
};

}  // namespace

bool CopyFileWhole(const QString& from, const QString& to, QString* reason) {
    const auto failed = [&](const QString& why) {
        Log("CopyFileWhole: " + from + " could not be copied to " + to + " (" + why + ")");
        if (reason)
            *reason = why;
        return false;
    };
    QFile source(from);
    if (!QFileInfo(from).isFile() || !source.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return failed(source.errorString());
    const qint64 size = source.size();
    qint64 copied = 0;
    bool readFailed = false;
    const TOwnFailureReason save;
    const bool saved = SaveFileWholeInParts(to, [&](QByteArray& part) {
        ReadUpTo(source, std::min(kCopyBytes, size - copied), part);
        copied += part.size();
        readFailed = copied < size && part.isEmpty();
        if (readFailed)
            return TSavePart::Cancel;
        return copied < size ? TSavePart::More : TSavePart::Last;
    });
    if (saved)
        return true;
    return failed(readFailed ? source.errorString() : save.Reason);
}

bool SaveFileInPartsIfChanged(const QString& fileName,
                              const std::function<TSavePart(QByteArray& part)>& next) {
    QFile old(fileName);
    if (!OpenRegularFile(old))
        return SaveFileWholeInParts(fileName, next);
    // Compared part by part until one differs from the file (`held`, the part made last).
    QByteArray held, oldBytes;
    qint64 matched = 0;
    TSavePart made = TSavePart::More;
    bool differs = false;
    while (made == TSavePart::More && !differs) {
        held.resize(0);
        made = next(held);
        if (made == TSavePart::Cancel)
            return false;
        ReadUpTo(old, held.size(), oldBytes);
        differs = oldBytes != held;
        if (!differs)
            matched += held.size();
    }
    if (!differs) {
        ReadUpTo(old, 1, oldBytes);
        if (oldBytes.isEmpty())
            return true;  // the file holds the bytes already
        held.clear();     // every part matched: the file is longer
    }
    // The bytes that matched come from the file, then the part that differed, then the parts not made yet.
    if (!old.seek(0))
        return SaveFailed(fileName, old.errorString());
    const bool moreToMake = made == TSavePart::More;
    qint64 copied = 0;
    bool heldGiven = held.isEmpty();
    bool shrank = false;
    const bool saved = SaveFileWholeInParts(fileName, [&](QByteArray& part) {
        if (copied < matched) {
            ReadUpTo(old, std::min(kCopyBytes, matched - copied), part);
            shrank = part.isEmpty();
            if (shrank)
                return TSavePart::Cancel;
            copied += part.size();
            return copied < matched || !heldGiven || moreToMake ? TSavePart::More : TSavePart::Last;
        }
        if (!heldGiven) {
            heldGiven = true;
            part.swap(held);
            return moreToMake ? TSavePart::More : TSavePart::Last;
        }
        return moreToMake ? next(part) : TSavePart::Last;
    });
    return shrank ? SaveFailed(fileName, QStringLiteral("the file shrank while it was compared")) : saved;
}

bool FolderTakesSaves(const QString& folder, QString* reason) {
    const TSaveCalls calls = CurrentCalls();
    // Named as a state file, so that a probe a kill interrupted is removed with other save temporaries.
    QSaveFile probe(QVWithTrailingSlash(folder) + QStringLiteral("QV-write-check.txt"));
    QString why;
    if (!QFileInfo(folder).isDir()) {
        why = QStringLiteral("no such folder");
    } else if (!probe.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        why = probe.errorString();
    } else if (WriteAll(calls, probe.handle(), QByteArrayLiteral("\n"), why)) {
        errno = 0;
        if (calls.Sync(probe.handle()) != 0)
            why = "flush to disk: " + SystemError(errno);
    }
    probe.cancelWriting();
    if (reason)
        *reason = why;
    return why.isEmpty();
}

bool CheckFolderTakesSaves(const QString& folder) {
    QString reason;
    if (FolderTakesSaves(folder, &reason))
        return true;
    const QString name = QVWithTrailingSlash(folder);
    Log("ERROR: nothing can be saved in " + name + " (" + reason + "); changes made now are not kept");
    TellListener(name, reason);
    return false;
}

void SetSaveFailureListener(std::function<void(const QString&, const QString&)> listener) {
    QMutexLocker lock(&gListenerMutex);
    gFailureListener = std::move(listener);
}

void SetSaveCallsForTests(TSaveCalls calls) {
    QMutexLocker lock(&gSaveMutex);
    gSaveCalls = std::move(calls);
}
