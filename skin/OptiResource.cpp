/*
 * Loads a skin package, an interface.xml description plus the pictures it names, from a folder or
 * an archive, and hands out picture areas and bitmap fonts cut from it. Loading parses the tree
 * first and then decodes the pictures of its IMAGE elements; area lookups go back to those
 * elements for positions and sizes. Areas point to the decoded pictures and pictures point into
 * the tree without owning them, so no area, font or node obtained here may be used after Clear or
 * another load. The drawing helpers skip areas that have no picture.
 */
#include "skin/OptiResource.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <algorithm>

#include "foundation/FileNameBytes.h"
#include "foundation/KeyColor.h"
#include "skin/SkinArchive.h"
#include "skin/SkinLog.h"
#include "skin/StretchedImage.h"

namespace {

const QString kId = QStringLiteral("id");

// Spaces around the number are accepted. On failure `out` becomes 0 and does not keep its old
// value.
bool ParseInt(const QString& s, int& out) {
    bool ok = false;
    out = s.trimmed().toInt(&ok);
    return ok;
}

QImage DecodePicture(const QByteArray& data, bool png) {
    // In megabytes, and set for the whole process, not just for this reader.
    QImageReader::setAllocationLimit(256);
    QBuffer buf;
    buf.setData(data);
    buf.open(QIODevice::ReadOnly);
    QImageReader reader(&buf, png ? "png" : "bmp");
    // The format named is the one read (with it, no image plugin ever claims the bytes); guessing by content
    // would only load every image plugin to ask it, three libraries while the skin loads at start-up.
    reader.setAutoDetectImageFormat(false);
    // The size comes from the picture's header, so an oversized picture is refused before its
    // pixels are decoded. A side of 8192 passes, 8193 does not.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > TOptiImage::MaxSide || size.height() > TOptiImage::MaxSide)
        return QImage();
    QImage img = reader.read();
    if (img.isNull())
        return img;
    // Gives all pictures the same 32-bit layout, whatever depth the file had.
    return img.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

bool IsPngName(const QString& name) {
    return name.contains(QLatin1String(".png"));
}

QPoint Str2Point(const QString& text) {
    if (text.isEmpty())
        return QPoint(0, 0);
    const int comma = text.indexOf(',');
    int x = 0, y = 0;
    // "3, 4" gives (3,4), as each half is trimmed. "12" has no comma and "1,2,3" leaves "2,3" as
    // its second half, so both are logged and give (0,0).
    if (comma < 0 || !ParseInt(text.left(comma), x) || !ParseInt(text.mid(comma + 1), y)) {
        skin::log(QStringLiteral("Str2Point EXCEPTION"));
        return QPoint(0, 0);
    }
    return QPoint(x, y);
}

namespace {

// The toolkit's own lookup, for the program's resources.
QString ResolveInResources(const QString& folder, const QString& relative) {
    QString current = folder;
    for (const QString& step : relative.split('/', Qt::SkipEmptyParts)) {
        if (step == QLatin1String("."))
            continue;
        // The dot entries are left out of the listing, so a ".." step finds no match and the
        // lookup fails instead of climbing out of the folder.
        const QStringList entries = QDir(current).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const auto found = std::find_if(entries.begin(), entries.end(), [&](const QString& entry) {
            return entry.compare(step, Qt::CaseInsensitive) == 0;
        });
        if (found == entries.end())
            return QString();
        // Goes on with the name as it is really spelled, since the next listing needs the true
        // path.
        current = QDir(current).filePath(*found);
    }
    return current;
}

}  // namespace

// An empty result means that the name was refused or not found. Backslashes count as separators,
// so "img\bg.png" is looked up as "img/bg.png"; the refusal check sees the name before that
// change.
QString ResolveInFolder(const QString& folder, const QString& name) {
    if (!SkinArchive::IsSafeName(name))
        return QString();
    const QString relative = QString(name).replace('\\', '/');
    return IsSkinResource(folder) ? ResolveInResources(folder, relative)
                                  : qv::LocalFindIgnoringCase(folder, relative);
}

// ---- TOptiImage

bool TOptiImage::Load(const SkinNode* node, const QByteArray& data, bool png) {
    // Only borrowed: the node belongs to the resource's tree and has to stay alive for
    // GetAreaNode.
    ImgNode = node;
    Id = node ? node->Attr(kId) : QString();
    BMP = DecodePicture(data, png);
    return !BMP.isNull();
}

const SkinNode* TOptiImage::GetAreaNode(const QString& areaId) const {
    return ImgNode ? SkinChild(ImgNode, QStringLiteral("AREA"), areaId) : nullptr;
}

// ---- TOptiFont

void TOptiFont::Load(const SkinNode* fontNode, const TOptiArea& area) {
    Syms = fontNode ? fontNode->Attr(QStringLiteral("chars")) : QString();
    arCh = area;
    // The last row holds the marks, not glyph pixels. An area that was not found has height 0, so
    // H is -1 and Split leaves the table empty.
    H = area.Height() - 1;
    Split();
}

// Walks the mark row from the left and gives the n-th character of Syms the n-th run of equal
// colour. With marks R R R B B and Syms "AB", A gets offset 0 and width 3, B offset 3 and width 2.
// Neighbouring glyphs therefore need different mark colours, or they would count as one.
void TOptiFont::Split() {
    CA.fill(TFontChar{});
    if (!arCh.IsValid() || H < 0)
        return;
    const QImage& img = *arCh.BMP;
    const int y = arCh.SR.top() + H;
    const int left = arCh.SR.left();
    auto pixelAt = [&](int x) -> qint64 {
        // A pixel value is unsigned and stays non-negative in 64 bits, so -1 can't be mistaken for
        // a colour. It also ends the last run at the picture's edge.
        if (x < 0 || x >= img.width() || y < 0 || y >= img.height())
            return -1;
        return qint64(img.pixel(x, y));
    };
    int c = 0;
    qint64 run = pixelAt(left);
    for (const QChar ch : Syms) {
        if (run < 0) {
            // More characters than runs: the glyphs cut so far stay usable, the rest keep width 0.
            skin::log(QStringLiteral("TOptiFont.Split: WARNING = OC < 0"));
            return;
        }
        int w = 1;
        while (pixelAt(left + c + w) == run)
            ++w;
        // A character beyond the table still uses up its run, so those after it stay aligned. If a
        // character occurs twice, the later run wins.
        if (ch.unicode() < CA.size()) {
            TFontChar& fc = CA[ch.unicode()];
            fc.Ofs = c;
            fc.Width = w;
            // Both corners are inclusive. For an area 10 high, H is 9 and the glyph takes rows 0
            // to 8, leaving out the mark row.
            fc.SR = QRect(QPoint(left + c, arCh.SR.top()), QPoint(left + c + w - 1, arCh.SR.top() + H - 1));
        }
        run = pixelAt(left + c + w);
        c += w;
    }
}

int TOptiFont::TextWidth(const QString& text) const {
    int w = 0;
    for (const QChar ch : text)
        if (ch.unicode() < CA.size())
            w += CA[ch.unicode()].Width;
    return w;
}

// Skips the same characters that add nothing in TextWidth, so the measured and the drawn width
// agree. Glyphs keep their width but are stretched to the height of `dr`; its right edge does not
// clip them.
void TOptiFont::DrawText(const QString& text, QPainter& canvas, const QRect& dr) const {
    if (!arCh.IsValid())
        return;
    int x = 0;
    for (const QChar ch : text) {
        if (ch.unicode() >= CA.size())
            continue;
        const TFontChar& fc = CA[ch.unicode()];
        if (fc.Width <= 0)
            continue;
        canvas.drawImage(QRect(dr.left() + x, dr.top(), fc.Width, dr.height()), *arCh.BMP, fc.SR);
        x += fc.Width;
    }
}

// ---- drawing helpers

QImage OptiAreaTransparent(const TOptiArea& area) {
    if (!area.IsValid())
        return QImage();
    // Works on a copy, so the shared picture keeps its lime pixels for other users.
    return WithLimeTransparent(area.BMP->copy(area.SR));
}

void OptiImgDrawTrans(const TOptiArea& area, QPainter& canvas, const QPoint& p) {
    const QImage img = OptiAreaTransparent(area);
    if (!img.isNull())
        canvas.drawImage(p, img);
}

// Only the single column and row at `center` are stretched; the slices around them keep their size
// in that direction. An area 30 wide with center.x 10, drawn 100 wide, is cut at 0, 10, 11 and 30
// and lands at 0, 10, 81 and 100, so one column fills 71 pixels.
void OptiImgSplit(const TOptiArea& area, QPainter& canvas, const QRect& dr, QPoint center) {
    if (!area.IsValid())
        return;
    const int w = area.Width(), h = area.Height();
    if (w <= 0 || h <= 0)
        return;
    // A split point outside the area would give crossing cut lines.
    center.setX(qBound(0, center.x(), w - 1));
    center.setY(qBound(0, center.y(), h - 1));
    const int l = area.SR.left(), t = area.SR.top();
    const int sx[4] = {l, l + center.x(), l + center.x() + 1, l + w};
    const int sy[4] = {t, t + center.y(), t + center.y() + 1, t + h};
    const int dRight = dr.left() + dr.width(), dBottom = dr.top() + dr.height();
    const int dx[4] = {dr.left(), dr.left() + center.x(), dRight - (w - center.x() - 1), dRight};
    const int dy[4] = {dr.top(), dr.top() + center.y(), dBottom - (h - center.y() - 1), dBottom};
    canvas.save();
    canvas.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const QRect src(sx[c], sy[r], sx[c + 1] - sx[c], sy[r + 1] - sy[r]);
            const QRect dst(dx[c], dy[r], dx[c + 1] - dx[c], dy[r + 1] - dy[r]);
            // A slice can be empty, as on the left when center.x is 0, or negative when the target
            // is narrower than the two fixed sides. At width 25 the example's middle would run
            // from 10 to 6 and is left out.
            if (src.width() > 0 && src.height() > 0 && dst.width() > 0 && dst.height() > 0)
                qv::DrawStretched(canvas, dst, *area.BMP, src);
        }
    canvas.restore();
}

// ---- TOptiResource

void TOptiResource::Clear() {
    // The pictures go first because they hold pointers into the tree.
    ImgList.clear();
    XML.Clear();
}

bool TOptiResource::LoadFromDir(const QString& folder) {
    Clear();
    const QString xmlPath = ResolveInFolder(folder, QStringLiteral("interface.xml"));
    QFile f;
    if (!OpenSkinFile(f, xmlPath)) {
        skin::log(QStringLiteral("TOptiResource.LoadFromDir: cannot read interface.xml"));
        return false;
    }
    if (f.size() > SkinArchive::MaxMemberSize) {
        skin::log(QStringLiteral("TOptiResource.LoadFromDir: interface.xml too large"));
        return false;
    }
    if (!ParseSkinXml(XML, f.readAll(), false)) {
        skin::log(QStringLiteral("TOptiResource.LoadFromDir: Bad interface.xml"));
        // A description that does not parse is not a reason to drop the package: the load succeeds
        // with no pictures.
        return true;
    }
    for (const SkinNode* node : SkinChildren(XML.Root.get(), QStringLiteral("IMAGE"))) {
        const QString file = node->Attr(QStringLiteral("file"));
        const QString path = ResolveInFolder(folder, file);
        QFile pf;
        // In a folder a picture that can't be opened fails the whole load, whereas LoadImages
        // skips one that the archive lacks. Pictures loaded before the failure stay in ImgList
        // until the next Clear.
        if (!OpenSkinFile(pf, path) || pf.size() > SkinArchive::MaxMemberSize) {
            skin::log(QStringLiteral("TOptiResource.LoadFromDir: ERROR - Unable to read ") + file);
            return false;
        }
        auto img = std::make_unique<TOptiImage>();
        if (!img->Load(node, pf.readAll(), IsPngName(file))) {
            skin::log(QStringLiteral("TOptiResource.LoadFromDir: ERROR - Unable to decode ") + file);
            return false;
        }
        ImgList.push_back(std::move(img));
    }
    return true;
}

bool TOptiResource::LoadFromArchive(SkinArchive* zip) {
    Clear();
    skin::log(QStringLiteral("TOptiResource.LoadFromArchive: Load Interface.xml"));
    if (!zip || !zip->IsOpen()) {
        skin::log(QStringLiteral("ERROR: Zip is NULL!"));
        return false;
    }
    const auto data = zip->Read(QStringLiteral("interface.xml"));
    if (!data) {
        skin::log(
            QStringLiteral("TOptiResource.LoadFromArchive: Unable to found interface.xml (Read failed)"));
        return false;
    }
    if (data->isEmpty()) {
        skin::log(QStringLiteral(
            "TOptiResource.LoadFromArchive: Unable to found interface.xml (DecompStream is null)"));
        return false;
    }
    skin::log(QStringLiteral("TOptiResource.LoadFromArchive: Parsing interface.xml"));
    // The result is not needed here, as LoadImages checks for a root itself and returns true
    // without one.
    ParseSkinXml(XML, *data, true);
    skin::log(QStringLiteral("TOptiResource.LoadFromStreamPack: Load Images"));
    return LoadImages(zip);
}

// Appends to ImgList without clearing it; LoadFromArchive does that beforehand.
bool TOptiResource::LoadImages(SkinArchive* zip) {
    if (!zip || !zip->IsOpen()) {
        skin::log(QStringLiteral("TOptiResource.LoadImages: ERROR - Zip is NULL"));
        return false;
    }
    if (!XML.Root) {
        skin::log(QStringLiteral("TOptiResource.LoadImages: ERROR - XML.Root is NULL"));
        return true;
    }
    for (const SkinNode* node : SkinChildren(XML.Root.get(), QStringLiteral("IMAGE"))) {
        const QString file = node->Attr(QStringLiteral("file"));
        const auto data = zip->Read(file);
        if (!data) {
            skin::log(QStringLiteral("TOptiResource.LoadImages: ERROR - Unable to find ") + file);
            continue;
        }
        auto img = std::make_unique<TOptiImage>();
        if (!img->Load(node, *data, IsPngName(file))) {
            skin::log(QStringLiteral("TOptiResource.LoadImages: ERROR - Unable to decode ") + file);
            return false;
        }
        ImgList.push_back(std::move(img));
    }
    return true;
}

// With duplicate ids the first picture in document order wins.
const TOptiImage* TOptiResource::GetImage(const QString& id) const {
    for (const auto& img : ImgList)
        if (img->Id.compare(id, Qt::CaseInsensitive) == 0)
            return img.get();
    return nullptr;
}

// Splits at the first dot: "main.btn.ok" means area "btn.ok" of image "main". A failed lookup
// gives an area without a picture. An area with no usable size is still valid but has an empty
// rectangle.
TOptiArea TOptiResource::GetArea(const QString& ref) const {
    const int dot = ref.indexOf('.');
    if (dot < 0)
        return {};
    const TOptiImage* img = GetImage(ref.left(dot));
    if (!img)
        return {};
    const SkinNode* node = img->GetAreaNode(ref.mid(dot + 1));
    if (!node)
        return {};
    const QPoint pos = Str2Point(node->Attr(QStringLiteral("pos")));
    const QPoint size = Str2Point(node->Attr(QStringLiteral("size")));
    TOptiArea a;
    // The pictures are held by unique_ptr, so this address survives growth of ImgList, but not
    // Clear.
    a.BMP = &img->BMP;
    a.SR = QRect(pos.x(), pos.y(), size.x(), size.y());
    return a;
}

// Builds a new font on each call. The caller owns it, yet its area still points to a picture of
// this resource, which must outlive it. Null means there is no such FONT; a font whose picture is
// missing is returned with all widths 0.
std::unique_ptr<TOptiFont> TOptiResource::GetFont(const QString& id) const {
    if (!XML.Root)
        return nullptr;
    const SkinNode* node = SkinChild(XML.Root.get(), QStringLiteral("FONT"), id);
    if (!node)
        return nullptr;
    auto font = std::make_unique<TOptiFont>();
    font->Load(node, GetArea(node->Attr(QStringLiteral("img"))));
    return font;
}
