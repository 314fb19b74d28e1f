#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "skin/SkinXml.h"

class QPainter;
class SkinArchive;

// One IMAGE element and its decoded picture.
class TOptiImage {
public:
    // Decodes `data` as PNG or as a Windows bitmap; false when it cannot be decoded.
    bool Load(const SkinNode* node, const QByteArray& data, bool png);
    const SkinNode* GetAreaNode(const QString& areaId) const;

    QImage BMP;
    const SkinNode* ImgNode = nullptr;
    QString Id;

    // Largest picture a package may hold (width or height).
    static constexpr int MaxSide = 8192;
};

// A rectangle of a package picture; BMP is null when the area was not found.
struct TOptiArea {
    const QImage* BMP = nullptr;
    QRect SR;  // source rectangle within BMP

    bool IsValid() const { return BMP != nullptr && !BMP->isNull(); }
    int Width() const { return SR.width(); }
    int Height() const { return SR.height(); }
};

struct TFontChar {
    int Ofs = 0;
    int Width = 0;
    QRect SR;
};

// A bitmap font cut from a glyph strip whose last row marks each glyph by a run of one colour.
class TOptiFont {
public:
    void Load(const SkinNode* fontNode, const TOptiArea& area);
    void Split();
    void DrawText(const QString& text, QPainter& canvas, const QRect& dr) const;
    int TextWidth(const QString& text) const;

    std::array<TFontChar, 256> CA{};
    TOptiArea arCh;
    QString Syms;
    int H = 0;
};

// The parsed skin package: its description tree and its pictures.
class TOptiResource {
public:
    TOptiResource() = default;
    TOptiResource(const TOptiResource&) = delete;
    TOptiResource& operator=(const TOptiResource&) = delete;

    void Clear();
    // Both return false on a failure that must drop the whole package (unreadable
    // description or picture); a missing archive picture is only logged.
    bool LoadFromDir(const QString& folder);
    bool LoadFromArchive(SkinArchive* zip);
    bool LoadImages(SkinArchive* zip);

    const TOptiImage* GetImage(const QString& id) const;
    TOptiArea GetArea(const QString& ref) const;
    std::unique_ptr<TOptiFont> GetFont(const QString& id) const;

    const SkinNode* Root() const { return XML.Root.get(); }

    std::vector<std::unique_ptr<TOptiImage>> ImgList;
    TXMLTree XML;
};

// "x,y" → point; (0,0) for an empty or unparsable text (the latter is logged).
QPoint Str2Point(const QString& text);
// Whether `name` selects the PNG decoder (".png" in lower case anywhere in it).
bool IsPngName(const QString& name);
// Draws an area with lime (0,255,0) as the transparent colour.
void OptiImgDrawTrans(const TOptiArea& area, QPainter& canvas, const QPoint& p);
// Stretches an area over `dr` as nine slices around the split point `center`.
void OptiImgSplit(const TOptiArea& area, QPainter& canvas, const QRect& dr, QPoint center);
// The area copied into an image of its own, lime made transparent.
QImage OptiAreaTransparent(const TOptiArea& area);
// Finds `name` inside `folder` without regard to case, one path step at a time.
QString ResolveInFolder(const QString& folder, const QString& name);
