#include "menus/SkinList.h"

#include <QDir>
#include <QFileInfo>

#include "skin/OptiResource.h"

namespace qv {

TSkinList Skins(const QString& skinsFolder, const QString& currentSkin) {
    TSkinList list;
    list.SkinL << QStringLiteral("<QVOmega>");
    const QDir dir(skinsFolder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        if (entry.isFile()) {
            const QString ext = entry.suffix().toLower();
            if (ext == "zip" || ext == "qvs")
                list.SkinL << entry.fileName();
        } else if (entry.isDir()) {
            // Names inside a skin folder match without regard to letter case.
            if (!ResolveInFolder(entry.filePath(), QStringLiteral("interface.xml")).isEmpty() &&
                !ResolveInFolder(entry.filePath(), QStringLiteral("skininfo.txt")).isEmpty())
                list.SkinL << entry.fileName();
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
