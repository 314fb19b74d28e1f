#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <vector>

// The element tree of a skin description. Element names, attribute names and
// ids compare without regard to ASCII letter case; the first match wins.
struct SkinNode {
    SkinNode* Parent = nullptr;
    QString Tag;
    QString Content;
    QList<QPair<QString, QString>> Attrs;
    std::vector<std::unique_ptr<SkinNode>> Nodes;

    bool HasAttr(const QString& name) const;
    QString Attr(const QString& name) const;
    // First direct child whose tag is `tag` and, when `id` is given, whose "id" attribute equals it.
    const SkinNode* Child(const QString& tag, const QString& id = QString()) const;
    std::vector<const SkinNode*> Children(const QString& tag) const;
};

class SkinXmlTree {
public:
    // Line mode takes a tag that never closes up to the end of input; strict mode
    // refuses any malformed document. Either way a failure leaves no root.
    bool Parse(const QString& text, bool strict);
    void Clear() { Root.reset(); }

    std::unique_ptr<SkinNode> Root;
    QString Error;

    static constexpr int MaxDepth = 256;
};

// Text of a description file: byte-order mark, else UTF-8 when valid, else Windows-1252.
QString DecodeSkinText(const QByteArray& bytes);
