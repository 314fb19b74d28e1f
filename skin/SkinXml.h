#pragma once

#include <QString>
#include <vector>

#include "foundation/XML.h"

// Element lookups of a skin description. Element names, attribute names and ids
// compare without regard to ASCII letter case; the first match wins.
using SkinNode = TXMLNode;

// First direct child named `tag` and, when `id` is given, whose "id" attribute equals it.
const SkinNode* SkinChild(const SkinNode* parent, const QString& tag, const QString& id = QString());
std::vector<const SkinNode*> SkinChildren(const SkinNode* parent, const QString& tag);
// Parses a description; a broken one leaves no root.
bool ParseSkinXml(TXMLTree& tree, const QByteArray& bytes, bool strict);
