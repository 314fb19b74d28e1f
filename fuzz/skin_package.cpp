// Skin packages: any bytes open (or are refused) as a ZIP package without harm, and its description
// parses in the strict mode the program reads archived skins with.
#include "FuzzSupport.h"
#include "foundation/XML.h"
#include "skin/SkinArchive.h"
#include "skin/SkinXml.h"

static int SkinPackage(const uint8_t* data, size_t size) {
    SkinArchive archive;
    if (!archive.OpenData(fuzz::Bytes(data, size)))
        return 0;
    for (const char* name : {"interface.xml", "../interface.xml", "/etc/passwd", "Interface.XML"}) {
        const std::optional<QByteArray> member = archive.Read(QString::fromLatin1(name));
        fuzz::Check(!member || member->size() <= SkinArchive::MaxMemberSize, "members are capped");
        fuzz::Check(!member || SkinArchive::IsSafeName(QString::fromLatin1(name)),
                    "only safe names are served");
        if (member) {
            TXMLTree tree;
            ParseSkinXml(tree, *member, true);
        }
    }
    return 0;
}

QV_FUZZ_TARGET(skin_package, SkinPackage);
