// The installed skins as the skin menu and the skin hot key list them.
#pragma once

#include <QString>
#include <QStringList>

namespace qv {

struct TSkinList {
    // "<QVOmega>" (the built-in skin) first, then the skin packages (".zip", ".qvs") and the skin folders
    // (with "interface.xml" and "skininfo.txt") in the order the folder lists them.
    QStringList SkinL;
    // The position of the current skin: the entry that "FrontEnd.Skin" names (blanks around it and letter
    // case aside); 0 when none does.
    int SkinItemIndex = 0;
};

TSkinList Skins(const QString& skinsFolder, const QString& currentSkin);

}  // namespace qv
