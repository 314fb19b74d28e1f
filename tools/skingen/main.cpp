// Writes the built-in skin as a folder, the default audio skin as a package and the file-type icon sets.
#include <zip.h>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

#include "IconSets.h"
#include "Skins.h"

namespace {

// Creates missing parent folders and overwrites files of the same name; other files in the folder
// stay. The first failure ends the loop, leaving the files written so far.
bool WriteFolder(const QString& dir, const QList<TSkinMember>& members) {
    QDir().mkpath(dir);
    for (const TSkinMember& m : members) {
        QFile f(QDir(dir).filePath(m.Name));
        if (!f.open(QIODevice::WriteOnly) || f.write(m.Data) != m.Data.size())
            return false;
    }
    return true;
}

bool WriteZip(const QString& path, const QList<TSkinMember>& members) {
    QFile::remove(path);
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z)
        return false;
    for (const TSkinMember& m : members) {
        // The 0 leaves the bytes owned by the caller. libzip reads them only in zip_close, so
        // members must live until then.
        zip_source_t* src = zip_source_buffer(z, m.Data.constData(), m.Data.size(), 0);
        const zip_int64_t idx = zip_file_add(z, m.Name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
        if (idx < 0) {
            // A successful add hands the source to the archive; only after a failed one must it be
            // freed here.
            zip_source_free(src);
            zip_discard(z);
            return false;
        }
        // A fixed time keeps the time of the run out of the package.
        zip_file_set_mtime(z, idx, 0, 0);
    }
    return zip_close(z) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // Checked after QGuiApplication, which removes the Qt options it knows from argc and argv.
    if (argc != 4) {
        std::fprintf(stderr, "usage: skingen <builtin-folder> <audio-package> <icons-folder>\n");
        return 2;
    }
    // Stops at the first output that fails, so later ones are not written.
    if (!WriteFolder(QString::fromLocal8Bit(argv[1]), BuiltinSkinMembers()) ||
        !WriteZip(QString::fromLocal8Bit(argv[2]), AudioSkinMembers()) ||
        !WriteFolder(QString::fromLocal8Bit(argv[3]), IconSetMembers())) {
        std::fprintf(stderr, "skingen: cannot write the skins\n");
        return 1;
    }
    return 0;
}
