// Local file names are bytes on Linux, and not every name is UTF-8 text. Qt reads such a name with
// replacement characters and can then no longer open it (folder listings even leave it out). Names that
// come in as bytes (the command line, dropped or chosen addresses, list files) are decoded here instead:
// text that is UTF-8 reads as usual, and each byte that belongs to no valid UTF-8 sequence is kept as the
// code unit U+DC00 + byte, an unpaired low surrogate that no text decodes to. The name then passes through
// QString unchanged, and these functions turn it back into its own bytes where the file is touched.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace qv {

// The name of a file's bytes: UTF-8 where valid, every other byte kept (see above).
QString FileNameFromBytes(QByteArrayView bytes);
// The bytes of a name: UTF-8, with kept bytes restored; any other unpaired surrogate becomes "?" (as
// QString::toUtf8 writes it).
QByteArray FileNameBytes(QStringView name);
// Whether the name holds a kept byte, that is, is no UTF-8 text.
bool HoldsKeptBytes(QStringView name);
// The name as text to show or match: each kept byte becomes U+FFFD (regular expressions do not match
// text that holds an unpaired surrogate).
QString FileNameAsText(const QString& name);

// The form an absolute name takes in a line-based or XML file: the name itself when a line holds it as it
// stands, else (kept bytes, a line break or other control character, white space at either end) a
// "file://" address with the name's bytes percent-encoded, which reads back byte for byte.
QString StorableFileName(const QString& name);
// Whether a name needs that address form.
bool NeedsAddressForm(QStringView name);
// The name a stored text stands for: a "file:" address of this computer decoded byte for byte, any other
// text unchanged.
QString FileNameFromStored(const QString& text);
// The local name of a "file:" address byte for byte; empty for any other address.
QString FileNameFromUrl(const QUrl& url);
// The address of a local name that keeps its bytes (for drags and dialogs).
QUrl UrlOfFileName(const QString& name);

// File-system questions asked for the name's own bytes.
bool LocalIsFile(const QString& name);
bool LocalIsDir(const QString& name);
bool LocalExists(const QString& name);
// The size of a file in bytes; -1 when it cannot be read.
qint64 LocalFileSize(const QString& name);
// The entries of a folder (without "." and ".."), read by their own bytes: a name that is no UTF-8 text
// is listed too. In the order the file system gives; empty when the folder cannot be read.
QStringList LocalFolderEntries(const QString& folder);
// What a listing shows of an entry, asked by the name's own bytes (links followed).
struct TLocalEntry {
    bool Exists = false;
    bool IsDir = false;
    bool IsLink = false;  // the name itself is a symbolic link
    qint64 Size = 0;
    QDateTime Modified;
    QDateTime Created;  // invalid where the file system does not keep it
};
TLocalEntry LocalEntryInfo(const QString& name);
// The regular files of a folder (links followed) by their own bytes, in the file system's order; names
// starting with a dot only when `withHidden`.
QStringList LocalFolderFiles(const QString& folder, bool withHidden = false);
// The name of an entry of a folder.
QString PathInFolder(const QString& folder, const QString& entry);
// The path below `base` whose parts match those of `relative` ("VIDEO_TS/VIDEO_TS.IFO") without regard
// to letter case, listed by the names' own bytes; empty when a part has no match.
QString LocalFindIgnoringCase(const QString& base, const QString& relative);
// The name with links, "." and ".." resolved, by its own bytes; empty when it does not exist.
QString LocalCanonicalPath(const QString& name);
// Renames a file by the names' own bytes, never over an existing file. False when it was not renamed.
bool LocalRename(const QString& from, const QString& to);
// Opens `file` for reading on the named file (by its own bytes); `extra` may add QIODevice::Unbuffered.
// False when it cannot be opened.
bool OpenLocalFileToRead(QFile& file, const QString& name, QIODevice::OpenMode extra = {});

}  // namespace qv
