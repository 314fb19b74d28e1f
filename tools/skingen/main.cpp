// Writes the built-in skin as a folder and the default audio skin as a package.
#include <zip.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <cstdio>

#include "Art.h"
#include "Layouts.h"

namespace {

struct Member {
    QString Name;
    QByteArray Data;
};

QByteArray Png(const QImage& img) {
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return out;
}

QList<Member> Pictures() {
    const QImage header = DrawHeader(), footer = DrawFooter();
    return {{"logo.png", Png(DrawLogo(8))},
            {"color.png", Png(DrawColors())},
            {"menu.png", Png(DrawMenu())},
            {"hint.png", Png(DrawHint())},
            {"header.png", Png(header)},
            {"footer.png", Png(footer)},
            {"playlist.png", Png(DrawPlaylist())},
            {"preview.png", Png(DrawPreview(footer, header, DrawLogo(1)))}};
}

bool WriteFolder(const QString& dir, const QList<Member>& members) {
    QDir().mkpath(dir);
    for (const Member& m : members) {
        QFile f(QDir(dir).filePath(m.Name));
        if (!f.open(QIODevice::WriteOnly) || f.write(m.Data) != m.Data.size())
            return false;
    }
    return true;
}

bool WriteZip(const QString& path, const QList<Member>& members) {
    QFile::remove(path);
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z)
        return false;
    for (const Member& m : members) {
        zip_source_t* src = zip_source_buffer(z, m.Data.constData(), m.Data.size(), 0);
        const zip_int64_t idx = zip_file_add(z, m.Name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
        if (idx < 0) {
            zip_source_free(src);
            zip_discard(z);
            return false;
        }
        zip_file_set_mtime(z, idx, 0, 0);
    }
    return zip_close(z) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: skingen <builtin-folder> <audio-package>\n");
        return 2;
    }
    QList<Member> members = Pictures();
    QList<Member> builtin = members;
    builtin.append({"interface.xml", BuiltinInterfaceXml()});
    builtin.append({"skinInfo.txt", BuiltinSkinInfo()});
    QList<Member> audio = members;
    audio.append({"interface.xml", AudioInterfaceXml()});
    audio.append({"skinInfo.txt", AudioSkinInfo()});
    if (!WriteFolder(QString::fromLocal8Bit(argv[1]), builtin) ||
        !WriteZip(QString::fromLocal8Bit(argv[2]), audio)) {
        std::fprintf(stderr, "skingen: cannot write the skins\n");
        return 1;
    }
    return 0;
}
