// Moving the preference files between the program folder (portable mode) and the per-user folder.
// The move copies first and removes the originals only when every copy is in place, so a failure
// leaves both folders as they were. Files already in the target folder are kept as "<name>.old".
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace qv {

struct TStorageMoveRequest {
    QString Source, Target;  // folders, each ending with '/'
    // The playback log of the renderer moves too while a file is loaded.
    bool MediaLoaded = false;
    // The preference file in use; when it is the source's "QV.xml", the store itself is saved into
    // the target (SavePrefs) and is saved there from then on.
    QString ActivePrefsFile;
    std::function<bool(const QString& fileName)> SavePrefs;
};

struct TStorageMoveResult {
    bool Moved = false;
    // What stopped the move: the folder or file that could not be written.
    QString Failure;
    // Target files that were in the way, under their new names.
    QStringList KeptAsOld;
    // The preference file to save into from now on; empty when it did not change.
    QString NewPrefsFile;
};

// The files that move with the preferences, in the order they are moved.
const QStringList& MovedPreferenceFiles();

TStorageMoveResult MoveStorage(const TStorageMoveRequest& request);

// An empty file at the path (a marker such as "QV.portable"), truncating one that is there; false when it
// cannot be written.
bool CreateEmptyFile(const QString& path);

}  // namespace qv
