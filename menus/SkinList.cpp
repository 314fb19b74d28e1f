#include "menus/SkinList.h"

#include <QDir>
#include <QFileInfo>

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
            const QDir folder(entry.filePath());
            if (folder.exists("interface.xml") && folder.exists("skininfo.txt"))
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
