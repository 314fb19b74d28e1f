// How state files are saved, and what saves leave behind: copies of files that could not be read, kept
// for the user, and the temporary files of saves that a kill interrupted.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// How many copies of a file set aside are kept: "<name>.broken" (the newest), then "<name>.broken.1" ...
// for a broken file, and "<name>.bak", "<name>.bak.1" ... for backups.
constexpr int kKeptCopies = 5;

// A preference or per-file settings document larger than this is not read (ordinary ones hold tens of KB):
// it is kept as a broken file and the defaults are used.
constexpr qint64 kMaxStateDocumentBytes = 8ll * 1024 * 1024;

enum class TKeepMode { Move, Copy };

// Keeps fileName as "<fileName>.broken", moving older copies one number up and dropping the oldest past
// kKeptCopies. Returns the path of the copy; empty when it could not be kept, in which case the
// caller must not write over fileName.
QString KeepBrokenFile(const QString& fileName, TKeepMode mode = TKeepMode::Move);

// Moves fileName to "<fileName>.bak" in one step and makes the move last; older backups move one number
// up as broken copies do, so a second backup never takes the place of the first. True when fileName is
// gone (also when there was none); false, with the reason, when it stays.
bool MoveToBackup(const QString& fileName, QString* reason = nullptr);

// Removes, in folder, the temporary files that interrupted saves left: "<name>.XXXXXX" (six letters or
// digits) after a saved name ending in .xml, .qvp, .ini, .txt or .dir. Returns how many were removed.
// Call it only while this process is the one instance that saves there.
int RemoveStaleSaveTemporaries(const QString& folder);

// Saves data as fileName whole or not at all: it goes to a temporary file beside it, every write is
// checked, the data is flushed to disk, and only then is the temporary renamed over fileName. On any
// failure the old file stays untouched, no temporary is left, the failure is logged and handed to the
// save-failure listener. Safe to call from any thread.
bool SaveFileWhole(const QString& fileName, const QByteArray& data);

// As SaveFileWhole, for data that lies in pieces (runs of an old file's bytes and new lines between them):
// the file is the pieces one after the other, written as they lie, none copied first.
bool SaveFileWholeFromPieces(const QString& fileName, const std::vector<QByteArrayView>& pieces);

// As SaveFileWhole, but a file that holds exactly these bytes already is left as it is (true): a state
// file saved unchanged at every exit costs no flush to disk.
bool SaveFileWholeIfChanged(const QString& fileName, const QByteArray& data);

// As SaveFileWhole, for data made a part at a time, so that a long file is never held whole in memory:
// `next` appends the next part to the emptied buffer it is given and says whether more follow. Cancel
// leaves the old file as it is (nothing is logged). False when cancelled or failed.
enum class TSavePart { More, Last, Cancel };
bool SaveFileWholeInParts(const QString& fileName, const std::function<TSavePart(QByteArray& part)>& next);
// As SaveFileWholeInParts, but a file that holds exactly these bytes already is left as it is (true):
// each part is compared with the file as it comes, and the temporary is begun only at the first
// difference, with the bytes that matched taken from the file. A large file saved unchanged is read,
// never written.
bool SaveFileInPartsIfChanged(const QString& fileName,
                              const std::function<TSavePart(QByteArray& part)>& next);

// Copies `from` over `to` as a save does (whole or not at all), a part at a time. A failure (`from` cannot be
// read, `to` cannot be written) leaves `to` as it was, is logged and gives its reason in *reason; it is not
// handed to the save-failure listener: the caller says what the copy was for.
bool CopyFileWhole(const QString& from, const QString& to, QString* reason = nullptr);

// Receives (fileName, reason) for every failed save, on the saving thread, and (folder, reason) for a
// folder that takes no saves (the folder's name ends with '/'). One listener at a time; an empty
// function removes it.
void SetSaveFailureListener(std::function<void(const QString&, const QString&)> listener);

// True when files can be saved in folder: a temporary file is made there, written and flushed through
// the same calls as a save, and removed. Otherwise false, with the system's reason.
bool FolderTakesSaves(const QString& folder, QString* reason = nullptr);

// Looks whether folder takes saves; when not, says so in the log and to the save-failure listener
// (once per call) and returns false.
bool CheckFolderTakesSaves(const QString& folder);

// The system calls a save makes on its temporary file; tests put in ones that fail at a chosen byte.
struct TSaveCalls {
    std::function<qint64(int fd, const char* data, qint64 size)> Write;  // as write(2)
    std::function<int(int fd)> Sync;                                     // as fdatasync(2)
};
// Replaces the calls; an empty TSaveCalls gives back the system's.
void SetSaveCallsForTests(TSaveCalls calls);
