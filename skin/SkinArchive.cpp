/*
 * Reads members of a zip package that is held in memory, and opens skin files from Qt resources or
 * from disk. OpenFile loads the package and passes the bytes to OpenData, which keeps them in Data
 * for as long as the archive is open. Read then checks the name, finds the member and returns its
 * whole content or nothing.
 */
#include "skin/SkinArchive.h"

#include <zip.h>
#include <QFile>
#include <QFileInfo>

#include "foundation/FileNameBytes.h"

bool IsSkinResource(const QString& path) {
    // Qt resource paths start with a colon; they exist only inside Qt, so the local file functions
    // are bypassed for them.
    return path.startsWith(u':');
}

bool IsSkinFolder(const QString& path) {
    return IsSkinResource(path) ? QFileInfo(path).isDir() : qv::LocalIsDir(path);
}

bool OpenSkinFile(QFile& file, const QString& path) {
    if (!IsSkinResource(path))
        return qv::OpenLocalFileToRead(file, path);
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly);
}

SkinArchive::~SkinArchive() {
    Close();
}

void SkinArchive::Close() {
    if (Zip)
        zip_discard(Zip);
    Zip = nullptr;
}

bool SkinArchive::OpenData(const QByteArray& data) {
    // The old archive reads from Data, so it must be closed before Data is replaced.
    Close();
    Data = data;
    zip_error_t err;
    zip_error_init(&err);
    // The 0 leaves the buffer's ownership here: libzip neither copies nor frees it.
    zip_source_t* src = zip_source_buffer_create(Data.constData(), Data.size(), 0, &err);
    if (src)
        Zip = zip_open_from_source(src, ZIP_RDONLY, &err);
    if (!Zip) {
        LastError = QString::fromUtf8(zip_error_strerror(&err));
        // A successful open hands the source over to the archive; after a failure it still belongs
        // to the caller.
        if (src)
            zip_source_free(src);
    }
    zip_error_fini(&err);
    return Zip != nullptr;
}

bool SkinArchive::OpenFile(const QString& path) {
    QFile f;
    if (!OpenSkinFile(f, path)) {
        LastError = QStringLiteral("cannot be read");
        return false;
    }
    // Checked before reading, so an oversized package is never loaded. Both early returns leave an
    // archive opened before as it was.
    if (f.size() > MaxPackageSize) {
        LastError = QStringLiteral("package too large");
        return false;
    }
    return OpenData(f.readAll());
}

bool SkinArchive::IsSafeName(const QString& name) {
    if (name.isEmpty() || name.startsWith('/') || name.startsWith('\\'))
        return false;
    if (name.size() >= 2 && name.at(1) == ':')
        return false;
    // Whole parts are compared: "a/../b" is refused, while "a..b" passes.
    const auto parts = QString(name).replace('\\', '/').split('/');
    for (const auto& p : parts)
        if (p == QLatin1String(".."))
            return false;
    return true;
}

qint64 SkinArchive::FindMember(const QString& name) const {
    const QString wanted = QString(name).replace('\\', '/');
    const zip_int64_t n = zip_get_num_entries(Zip, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* raw = zip_get_name(Zip, i, ZIP_FL_ENC_GUESS);
        if (!raw)
            continue;
        const QString member = QString::fromUtf8(raw);
        // Case is ignored, so "Skin.ini" finds "skin.ini"; among several matches the first in
        // archive order wins. Zip must be open, which Read checks.
        if (member.compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

std::optional<QByteArray> SkinArchive::Read(const QString& name) {
    if (!Zip || !IsSafeName(name))
        return std::nullopt;
    const qint64 index = FindMember(name);
    if (index < 0)
        return std::nullopt;
    zip_stat_t st;
    zip_stat_init(&st);
    // The size must be known and within the limit before the buffer is allocated from it.
    if (zip_stat_index(Zip, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
        st.size > quint64(MaxMemberSize)) {
        LastError = QStringLiteral("member too large or unreadable: %1").arg(name);
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(Zip, index, 0);
    if (!file)
        return std::nullopt;
    QByteArray out;
    out.resize(qsizetype(st.size));
    qint64 got = 0;
    // One zip_fread may deliver less than asked, so reading goes on until the size is reached; 0
    // or an error ends it.
    while (got < qint64(st.size)) {
        const zip_int64_t r = zip_fread(file, out.data() + got, st.size - got);
        if (r <= 0)
            break;
        got += r;
    }
    zip_fclose(file);
    // A member cut short gives nothing rather than partial data, while a member of size 0 gives an
    // empty array.
    if (got != qint64(st.size))
        return std::nullopt;
    return out;
}
