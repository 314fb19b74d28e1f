/*
 * Builds the lists of skins and audio skins for the settings. FillSkins puts the built-in skin
 * first, then walks the identifiers from the skins folder, reads each one's information and sorts
 * it by its audio value into the window skins, the audio skins or neither. Window skins also get a
 * preview, decoded at reduced size from a folder or a package. FillSkinList later turns the
 * entries into picker rows, and the identifiers it returns have the same order as the rows, so a
 * position from FindSkin can serve as a row number.
 */
#include "settings/SkinChoice.h"

#include <QBuffer>
#include <QImageReader>
#include <QUrl>

#include "foundation/FileNameBytes.h"
#include "foundation/QVVerInfo.h"
#include "menus/SkinList.h"
#include "skin/OptiResource.h"
#include "skin/QVSkinList.h"
#include "skin/SkinArchive.h"
#include "skin/SkinSetter.h"

namespace qv {

namespace {

constexpr int kMaxPreviewPixels = 4096;

// The size comes from the picture's header, so an oversized or broken PNG is turned away before
// its pixels are decoded. A side of exactly 4096 still passes.
QImage ReadPreview(QIODevice& device, const QSize& size) {
    QImageReader reader(&device, "png");
    const QSize full = reader.size();
    if (!full.isValid() || full.width() > kMaxPreviewPixels || full.height() > kMaxPreviewPixels)
        return {};
    // Fits the picture inside size without distorting it: 800 x 400 for a 200 x 150 preview is
    // read as 200 x 100.
    reader.setScaledSize(full.scaled(size, Qt::KeepAspectRatio));
    return reader.read();
}

QImage PackagePreview(const QString& path, const QSize& size) {
    SkinArchive zip;
    if (!zip.OpenFile(path))
        return {};
    std::optional<QByteArray> data = zip.Read(QStringLiteral("preview.png"));
    if (!data)
        return {};
    // The buffer works on the bytes held by data and doesn't copy them, so data must outlive the
    // reading.
    QBuffer buffer(&*data);
    buffer.open(QIODevice::ReadOnly);
    return ReadPreview(buffer, size);
}

QImage FolderPreview(const QString& folder, const QString& name, const QSize& size) {
    QFile file;
    if (!OpenSkinFile(file, ResolveInFolder(folder, name)))
        return {};
    return ReadPreview(file, size);
}

bool PackageReadable(const QString& path) {
    SkinArchive zip;
    return zip.OpenFile(path);
}

}  // namespace

QSize PreviewSize(int width, int height) {
    // Each side is judged by itself: 30 x 300 becomes 200 x 300, as only the width is out of
    // range.
    return {width >= 50 && width <= 400 ? width : 200, height >= 50 && height <= 400 ? height : 150};
}

TSkinOffer FillSkins(const QString& skinsFolder, const QString& builtInCaption, const QSize& previewSize) {
    TSkinOffer offer;
    const SkinInfoFile builtIn = ReadSkinInfo(TSkinSetter::BuiltinPath);
    offer.Skins << TSkinEntry{
        QStringLiteral("<QVOmega>"),
        builtIn.SkinTitle.isEmpty() ? builtInCaption : builtIn.SkinTitle,
        builtIn.SkinAuthor,
        CVersionInfo().FormatInfo("{maj}.{min}{ri}"),  // the built-in skin is the program's own
        builtIn.SkinWWW,
        builtIn.SkinCmt,
        FolderPreview(TSkinSetter::BuiltinPath, QStringLiteral("preview.png"), previewSize)};
    const QStringList ids = Skins(skinsFolder, {}).SkinL;
    // The first identifier of the list gets no entry here; the built-in skin was already added
    // above.
    for (const QString& id : ids.mid(1)) {
        const QString path = qv::PathInFolder(skinsFolder, id);
        const bool folder = IsSkinFolder(path);
        // Only packages are test-opened; a folder goes straight on to its information.
        if (!folder && !PackageReadable(path))
            continue;
        const SkinInfoFile info = ReadSkinInfo(path);
        const QString audio = info.SkinAudioValue;
        if (audio == QLatin1String("1")) {
            // Duplicates are dropped without regard to letter case, so "Dark" after "dark" adds
            // nothing.
            if (FindSkin(offer.AudioSkins, id) < 0)
                offer.AudioSkins << id;
            continue;
        }
        if (!audio.isEmpty() && audio != QLatin1String("0"))
            continue;
        TSkinEntry entry;
        entry.Id = id;
        // A folder's title stands in brackets, even when it is empty; an untitled package shows
        // its identifier instead.
        entry.Caption =
            folder ? '[' + info.SkinTitle.trimmed() + ']' : (info.SkinTitle.isEmpty() ? id : info.SkinTitle);
        entry.Author = info.SkinAuthor;
        entry.Version = info.SkinVer;
        entry.WWW = info.SkinWWW;
        entry.Comment = info.SkinCmt;
        entry.Preview = folder ? FolderPreview(path, QStringLiteral("preview.png"), previewSize)
                               : PackagePreview(path, previewSize);
        offer.Skins << entry;
    }
    return offer;
}

int FindSkin(const QStringList& ids, const QString& id) {
    const QString wanted = id.trimmed();
    for (int i = 0; i < ids.size(); ++i)
        if (ids[i].compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool IsSkinWebAddress(const QString& url) {
    // StrictMode rejects a malformed address that the tolerant parser would have repaired.
    const QUrl u(url.trimmed(), QUrl::StrictMode);
    return u.isValid() && (u.scheme() == QLatin1String("http") || u.scheme() == QLatin1String("https")) &&
           !u.host().isEmpty();
}

QStringList FillSkinList(TQVSkinList& list, const QList<TSkinEntry>& skins) {
    QStringList ids;
    list.BeginUpdate();
    list.Clear();
    for (const TSkinEntry& e : skins) {
        list.AddItem(e.Id, e.Preview, e.Caption, e.Author.isEmpty() ? QString() : "by " + e.Author, e.Version,
                     IsSkinWebAddress(e.WWW) ? e.WWW : QString(), e.Comment);
        ids << e.Id;
    }
    list.EndUpdate();
    return ids;
}

}  // namespace qv
