#pragma once
// The program folder the core of a whole window finds its languages and skins in: the built program's,
// or, while an override lives, a folder a test made (with a language or a skin of its own).
#include <QString>

namespace qv {

class TProgramFolderOverride {
public:
    // Windows made while this lives use the folder.
    explicit TProgramFolderOverride(const QString& folder);
    ~TProgramFolderOverride();
    TProgramFolderOverride(const TProgramFolderOverride&) = delete;
    TProgramFolderOverride& operator=(const TProgramFolderOverride&) = delete;

private:
    QString FBefore;
};

}  // namespace qv
