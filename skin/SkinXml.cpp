/*
 * Finds elements among a node's direct children and turns raw description bytes into a tree; the
 * returned pointers belong to that tree.
 */
#include "skin/SkinXml.h"

#include "foundation/QVSysStringsHelper.h"

const SkinNode* SkinChild(const SkinNode* parent, const QString& tag, const QString& id) {
    if (!parent)
        return nullptr;
    for (const auto& n : parent->Nodes) {
        if (!QVSameText(n->Tag, tag))
            continue;
        // A null id, the default, accepts any element of that tag; an empty but non-null id is
        // still compared.
        if (id.isNull() || QVSameText(n->Attr(QStringLiteral("id")), id))
            return n.get();
    }
    return nullptr;
}

std::vector<const SkinNode*> SkinChildren(const SkinNode* parent, const QString& tag) {
    std::vector<const SkinNode*> out;
    if (parent)
        for (const auto& n : parent->Nodes)
            if (QVSameText(n->Tag, tag))
                out.push_back(n.get());
    return out;
}

bool ParseSkinXml(TXMLTree& tree, const QByteArray& bytes, bool strict) {
    tree.Clear();
    if (!tree.LoadFromText(QVDecodeText(bytes), strict))
        tree.Clear();
    return tree.Root != nullptr;
}
