// A skin's description ("interface.xml") as a skin folder and a skin package give it, with the lookups
// the skin engine makes on it.
#include "FuzzSupport.h"
#include "foundation/XML.h"
#include "skin/SkinXml.h"

static int InterfaceXml(const uint8_t* data, size_t size) {
    for (bool strict : {false, true}) {
        TXMLTree tree;
        if (!ParseSkinXml(tree, fuzz::Bytes(data, size), strict) || !tree.Root)
            continue;
        for (const SkinNode* def : SkinChildren(tree.Root.get(), QStringLiteral("CTLDEF"))) {
            SkinChild(def, QStringLiteral("Image"));
            def->Attr(QStringLiteral("type"));
        }
        SkinChild(tree.Root.get(), QStringLiteral("CTLDEF"), QStringLiteral("PListPanel"));
    }
    return 0;
}

QV_FUZZ_TARGET(interface_xml, InterfaceXml);
