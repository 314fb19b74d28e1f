#include "menus/SkinList.h"

#include "foundation/FileNameBytes.h"
#include "skin/OptiResource.h"

namespace qv {

TSkinList Skins(const QString& skinsFolder, const QString& currentSkin) {
    TSkinList list;
    list.SkinL << QStringLiteral("<QVOmega>");
    // By the names' own bytes: the toolkit's listing leaves out names that are no UTF-8 text.
    for (const QString& name : LocalFolderEntries(skinsFolder)) {
        const QString path = PathInFolder(skinsFolder, name);
        if (LocalIsFile(path)) {
            if (name.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive) ||
                name.endsWith(QLatin1String(".qvs"), Qt::CaseInsensitive))
                list.SkinL << name;
        } else if (LocalIsDir(path)) {
            // Names inside a skin folder match without regard to letter case.
            if (!ResolveInFolder(path, QStringLiteral("interface.xml")).isEmpty() &&
                !ResolveInFolder(path, QStringLiteral("skininfo.txt")).isEmpty())
                list.SkinL << name;
        }
    }
    // Whole names: a folder "Dub" is not the package "Dub Audio.qvs".
    const QString current = currentSkin.trimmed();
    for (int i = 0; i < list.SkinL.size(); ++i) {
        if (current.compare(list.SkinL[i], Qt::CaseInsensitive) == 0)
            list.SkinItemIndex = i;
    }
    return list;
}

}  // namespace qv
