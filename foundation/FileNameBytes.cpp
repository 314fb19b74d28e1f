#include "foundation/FileNameBytes.h"

#include <QStringDecoder>

#include "foundation/LocalCaseFinder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace qv {

namespace {

constexpr char16_t kKeptByteBase = 0xDC00;  // a kept byte b is the code unit 0xDC00 + b (b >= 0x80)

// The range starts at 0x80 because a byte below that is valid UTF-8 by itself and is never kept.
bool IsKeptByte(char16_t u) {
    return u >= 0xDC80 && u <= 0xDCFF;
}

// The defaults are the usual range of a following byte; some lead bytes narrow it for the second
// one.
bool Continues(unsigned char b, unsigned char low = 0x80, unsigned char high = 0xBF) {
    return b >= low && b <= high;
}

// The length of the valid UTF-8 sequence at the start of `s` (1-4), or 0 when it is none.
int ValidSequenceLength(const unsigned char* s, qsizetype left) {
    const unsigned char b = s[0];
    if (b < 0x80)
        return 1;
    // Lead bytes C0 and C1 could only start overlong forms, so the range begins at C2. The
    // remaining length is tested before the next byte is read, here and in the longer cases.
    if (b >= 0xC2 && b <= 0xDF)
        return left >= 2 && Continues(s[1]) ? 2 : 0;
    if (b >= 0xE0 && b <= 0xEF) {
        // No overlong forms (E0 80..9F) and no surrogates (ED A0..BF).
        const unsigned char low = b == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = b == 0xED ? 0x9F : 0xBF;
        return left >= 3 && Continues(s[1], low, high) && Continues(s[2]) ? 3 : 0;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        // No overlong forms (F0 80..8F) and nothing past U+10FFFF (F4 90..).
        const unsigned char low = b == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = b == 0xF4 ? 0x8F : 0xBF;
        return left >= 4 && Continues(s[1], low, high) && Continues(s[2]) && Continues(s[3]) ? 4 : 0;
    }
    // What is left is a stray following byte or a lead byte that UTF-8 does not use.
    return 0;
}

// Writes the lead byte with the top bits, then six bits per following byte: U+00E9 becomes C3 A9.
void AppendUtf8(QByteArray& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Follows symbolic links, so a link whose target is gone counts as missing. An empty name fails
// without asking the system.
bool StatOf(const QString& name, struct stat& st) {
    return !name.isEmpty() && ::stat(FileNameBytes(name).constData(), &st) == 0;
}

QString AddressOfBytes(const QByteArray& bytes) {
    return QStringLiteral("file://") + QString::fromLatin1(bytes.toPercentEncoding("/"));
}

}  // namespace

QString FileNameFromBytes(QByteArrayView bytes) {
    // Stateless makes a sequence cut off at the end an error; otherwise the decoder would hold it
    // back for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    text.clear();
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    qsizetype i = 0;
    while (i < bytes.size()) {
        // Bytes 61 E9 62 show the steps: 61 is "a"; E9 lacks its following bytes and is kept as
        // U+DCE9; moving on by one then lets 62 be read as "b".
        const int n = ValidSequenceLength(s + i, bytes.size() - i);
        if (n == 0) {
            text += QChar(char16_t(kKeptByteBase + s[i]));
            ++i;
        } else {
            text += QString::fromUtf8(bytes.sliced(i, n));
            i += n;
        }
    }
    return text;
}

QByteArray FileNameBytes(QStringView name) {
    if (!HoldsKeptBytes(name))
        return name.toUtf8();
    QByteArray out;
    // Three bytes per code unit is enough, since a surrogate pair takes two units and writes four
    // bytes.
    out.reserve(name.size() * 3);
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t u = name[i].unicode();
        // Pairs must be recognised before kept bytes, as the low half can lie in the same range:
        // U+1F480 is D83D DC80, and its second unit is no kept byte.
        if (QChar::isHighSurrogate(u) && i + 1 < name.size() &&
            QChar::isLowSurrogate(name[i + 1].unicode())) {
            AppendUtf8(out, QChar::surrogateToUcs4(u, name[i + 1].unicode()));
            ++i;
        } else if (IsKeptByte(u)) {
            out += char(u - kKeptByteBase);
        } else if (QChar::isSurrogate(u)) {
            out += '?';  // as QString::toUtf8 writes it
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

bool HoldsKeptBytes(QStringView name) {
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t u = name[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < name.size() && QChar::isLowSurrogate(name[i + 1].unicode()))
            ++i;
        else if (IsKeptByte(u))
            return true;
    }
    return false;
}

// Makes a name for showing. A kept byte becomes the replacement character, so the result cannot be
// turned back into the name on disk.
QString FileNameAsText(const QString& name) {
    if (!HoldsKeptBytes(name))
        return name;
    QString text = name;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
            ++i;
        else if (QChar::isSurrogate(u))
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

bool NeedsAddressForm(QStringView name) {
    if (name.isEmpty())
        return false;
    // Blanks count only at the ends: "my song.mp3" is stored as it is, while the same name with a
    // blank after it takes the address form.
    if (name.front().isSpace() || name.back().isSpace())
        return true;
    for (QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    }
    return HoldsKeptBytes(name);
}

QString StorableFileName(const QString& name) {
    return NeedsAddressForm(name) ? AddressOfBytes(FileNameBytes(name)) : name;
}

QString FileNameFromStored(const QString& text) {
    if (!text.startsWith(QLatin1String("file://"), Qt::CaseInsensitive))
        return text;
    QStringView path = QStringView(text).sliced(7);
    if (path.startsWith(QLatin1String("localhost/"), Qt::CaseInsensitive))
        path = path.sliced(9);
    // An address of another computer is no local name.
    if (!path.startsWith(u'/'))
        return text;
    // Characters not percent-encoded become bytes first, and the decoding then works on bytes, so
    // "%E9" comes back as the kept byte U+DCE9.
    return FileNameFromBytes(QByteArray::fromPercentEncoding(FileNameBytes(path)));
}

QString FileNameFromUrl(const QUrl& url) {
    if (!url.isLocalFile())
        return {};
    // For another computer's address Qt's own form with the host in front is returned.
    if (!url.host().isEmpty() && url.host() != QLatin1String("localhost"))
        return url.toLocalFile();
    // The fully encoded path still holds the bytes that are no UTF-8 as "%XX".
    return FileNameFromBytes(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

QUrl UrlOfFileName(const QString& name) {
    // Encoding the bytes rather than the text brings kept bytes into the URL as "%XX", where
    // FileNameFromUrl finds them again.
    return QUrl::fromEncoded(AddressOfBytes(FileNameBytes(name)).toLatin1());
}

bool LocalIsFile(const QString& name) {
    struct stat st {};
    return StatOf(name, st) && S_ISREG(st.st_mode);
}

bool LocalIsDir(const QString& name) {
    struct stat st {};
    return StatOf(name, st) && S_ISDIR(st.st_mode);
}

bool LocalExists(const QString& name) {
    struct stat st {};
    return StatOf(name, st);
}

// The value -1 tells a name that cannot be examined from an empty file, which gives 0.
qint64 LocalFileSize(const QString& name) {
    struct stat st {};
    return StatOf(name, st) ? qint64(st.st_size) : -1;
}

// Returns bare names in the order the system delivers them, unsorted. A folder that cannot be
// opened gives an empty list, just like one without entries.
QStringList LocalFolderEntries(const QString& folder) {
    QStringList names;
    DIR* dir = ::opendir(FileNameBytes(folder).constData());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        // The view points into the directory entry, which the next readdir may overwrite, so the
        // name is converted before the loop goes on.
        const QByteArrayView name(entry->d_name);
        if (name != "." && name != "..")
            names << FileNameFromBytes(name);
    }
    ::closedir(dir);
    return names;
}

QStringList LocalFolderFiles(const QString& folder, bool withHidden) {
    QStringList files;
    for (const QString& name : LocalFolderEntries(folder)) {
        // The type is checked on the full path, since a bare name would be looked up in the
        // current directory. Links to regular files are included.
        if ((withHidden || !name.startsWith(u'.')) && LocalIsFile(PathInFolder(folder, name)))
            files << name;
    }
    return files;
}

QString PathInFolder(const QString& folder, const QString& entry) {
    return folder.endsWith(u'/') ? folder + entry : folder + u'/' + entry;
}

QString LocalFindIgnoringCase(const QString& base, const QString& relative) {
    return TLocalCaseFinder(base).Find(relative);
}

TLocalEntry LocalEntryInfo(const QString& name) {
    TLocalEntry entry;
    const QByteArray bytes = FileNameBytes(name);
    struct statx st {};
    // The first call looks at the name itself, the second follows a link to its target. A link to
    // nothing therefore ends with IsLink set and Exists false.
    if (::statx(AT_FDCWD, bytes.constData(), AT_SYMLINK_NOFOLLOW, STATX_TYPE, &st) == 0)
        entry.IsLink = S_ISLNK(st.stx_mode);
    if (::statx(AT_FDCWD, bytes.constData(), 0, STATX_BASIC_STATS | STATX_BTIME, &st) != 0)
        return entry;
    const auto time = [](const statx_timestamp& t) {
        return QDateTime::fromMSecsSinceEpoch(qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000);
    };
    entry.Exists = true;
    entry.IsDir = S_ISDIR(st.stx_mode);
    entry.Size = qint64(st.stx_size);
    entry.Modified = time(st.stx_mtime);
    // Some file systems record no creation time; the mask says whether the field was filled.
    if (st.stx_mask & STATX_BTIME)
        entry.Created = time(st.stx_btime);
    return entry;
}

QString LocalCanonicalPath(const QString& name) {
    // With a null buffer realpath allocates the result, which has to be freed after the
    // conversion. It fails when a part of the path does not exist.
    char* resolved = ::realpath(FileNameBytes(name).constData(), nullptr);
    if (!resolved)
        return QString();
    const QString path = FileNameFromBytes(resolved);
    ::free(resolved);
    return path;
}

bool LocalRename(const QString& from, const QString& to) {
    const QByteArray source = FileNameBytes(from);
    const QByteArray target = FileNameBytes(to);
    // The system checks for the target and renames in one step, so an existing target is never
    // replaced by this call.
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // A file system that cannot refuse to replace: asked first, then renamed.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    return !LocalExists(to) && ::rename(source.constData(), target.constData()) == 0;
}

bool OpenLocalFileToRead(QFile& file, const QString& name, QIODevice::OpenMode extra) {
    if (name.isEmpty())
        return false;
    // The descriptor is opened here because the name must reach the system as exact bytes;
    // O_CLOEXEC keeps it from programs started later.
    const int fd = ::open(FileNameBytes(name).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // On success the QFile owns the descriptor and closes it; on failure it is still ours and is
    // closed below.
    if (file.open(fd, QIODevice::ReadOnly | extra, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    return false;
}

}  // namespace qv
