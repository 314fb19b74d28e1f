/*
 * Moves the preference files from one folder to another in stages, so that a failure can be
 * undone. MoveStorage checks that the target can be written, copies each file under a temporary
 * name, renames the copies into place and only then removes or marks the originals. Until that
 * last stage RollBack can restore the target from the list of placed files and the list of
 * remaining temporary copies.
 */
#include "settings/StorageMove.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "foundation/MultiLogEx.h"

namespace qv {

namespace {

const QString kPrefsName = QStringLiteral("QV.xml");
const QString kLogName = QStringLiteral("QV.log");
const QString kMovingSuffix = QStringLiteral(".moving");

// The folder exists (or is made) and a file can be written into it.
bool FolderWritable(const QString& folder) {
    // mkpath also succeeds when the folder is already there, so writing the probe file is what
    // shows that files can be created in it.
    if (!QDir().mkpath(folder))
        return false;
    const QString probe = folder + QStringLiteral("QV.temp");
    if (!CreateEmptyFile(probe))
        return false;
    QFile::remove(probe);
    return true;
}

// Gives the first free name: "ms.xml.old", then "ms.xml.old2", "ms.xml.old3" and so on.
QString FreeOldName(const QString& path) {
    QString candidate = path + QStringLiteral(".old");
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = path + QStringLiteral(".old") + QString::number(n);
    return candidate;
}

struct TPlaced {
    QString Final;
    QString Old;  // empty when nothing was in the way
};

// The new file must be removed before the old one gets its name back, since QFile::rename doesn't
// overwrite an existing file.
void RollBack(const QList<TPlaced>& placed, const QStringList& temps) {
    for (const TPlaced& p : placed) {
        QFile::remove(p.Final);
        if (!p.Old.isEmpty())
            QFile::rename(p.Old, p.Final);
    }
    for (const QString& temp : temps)
        QFile::remove(temp);
}

}  // namespace

bool CreateEmptyFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

const QStringList& MovedPreferenceFiles() {
    static const QStringList files{"QV.favorites", "QV.qvp",         "QV.log",       "QV.xml",
                                   "LP.txt",       "mc.xml",         "MH.txt",       "ms.xml",
                                   "History.ini",  "HistoryDet.ini", "QV-Codecs.ini"};
    return files;
}

TStorageMoveResult MoveStorage(const TStorageMoveRequest& r) {
    TStorageMoveResult result;
    Log("+MoveStorage: " + r.Source + " -> " + r.Target);
    // Both paths lead to the same folder: this counts as a successful move, and no file is
    // touched.
    if (QFileInfo(r.Source) == QFileInfo(r.Target)) {
        result.Moved = true;
        return result;
    }
    if (!FolderWritable(r.Target)) {
        result.Failure = r.Target;
        Log("-MoveStorage: the target cannot be written");
        return result;
    }
    const bool storeIsSourceFile =
        !r.ActivePrefsFile.isEmpty() && QFileInfo(r.ActivePrefsFile) == QFileInfo(r.Source + kPrefsName);
    QStringList names = MovedPreferenceFiles();
    if (r.MediaLoaded)
        names << QStringLiteral("QV_video.log");
    // Drops names with no file in the source. The preference file in use stays in the list even
    // when it isn't on disk, because SavePrefs writes it afresh instead of copying it.
    names.removeIf([&](const QString& name) {
        const bool store = name == kPrefsName && storeIsSourceFile && r.SavePrefs;
        return !store && !QFileInfo(r.Source + name).isFile();
    });

    // Copy everything next to its place first.
    QStringList temps;
    for (const QString& name : names) {
        const QString temp = r.Target + name + kMovingSuffix;
        // QFile::copy refuses to overwrite, so a temporary copy left by an interrupted move would
        // make this one fail.
        QFile::remove(temp);
        const bool copied = (name == kPrefsName && storeIsSourceFile && r.SavePrefs)
                                ? r.SavePrefs(temp)
                                : QFile::copy(r.Source + name, temp);
        if (!copied) {
            // The failed copy is added to the list too, so a partly written file is removed with
            // the others.
            RollBack({}, temps << temp);
            result.Failure = r.Source + name;
            Log("-MoveStorage: cannot copy " + name);
            return result;
        }
        temps << temp;
    }

    // Put the copies in place, keeping what was in the way.
    QList<TPlaced> placed;
    for (int i = 0; i < names.size(); ++i) {
        TPlaced p{r.Target + names[i], {}};
        if (QFileInfo::exists(p.Final)) {
            p.Old = FreeOldName(p.Final);
            if (!QFile::rename(p.Final, p.Old)) {
                // Files before i are already in place and the rest still have temporary names.
                // With i = 2, files 0 and 1 are taken back and the copies from 2 on are deleted.
                RollBack(placed, temps.mid(i));
                result.Failure = p.Final;
                return result;
            }
        }
        if (!QFile::rename(temps[i], p.Final)) {
            // This file isn't in placed yet, so RollBack wouldn't restore its old version; that
            // happens here.
            if (!p.Old.isEmpty())
                QFile::rename(p.Old, p.Final);
            RollBack(placed, temps.mid(i));
            result.Failure = p.Final;
            return result;
        }
        placed << p;
        if (!p.Old.isEmpty())
            result.KeptAsOld << p.Old;
    }

    // Markers left in the target by an earlier move would delete the new copies at the next start.
    if (names.contains(kPrefsName))
        QFile::remove(r.Target + QStringLiteral("QV_xml_to_del.txt"));
    if (names.contains(kLogName))
        QFile::remove(r.Target + QStringLiteral("QV_log_del.txt"));

    // The originals go; the preference file and the log (still written by this run) are marked and
    // removed at the next start.
    for (const QString& name : names) {
        if (name == kPrefsName) {
            CreateEmptyFile(r.Source + QStringLiteral("QV_xml_to_del.txt"));
        } else if (name == kLogName) {
            CreateEmptyFile(r.Source + QStringLiteral("QV_log_del.txt"));
        } else {
            QFile::remove(r.Source + name);
        }
    }
    // Set only when the preference file in use was the one that moved; otherwise it stays empty
    // and the caller goes on saving where it did.
    if (storeIsSourceFile && names.contains(kPrefsName))
        result.NewPrefsFile = r.Target + kPrefsName;
    result.Moved = true;
    Log("-MoveStorage");
    return result;
}

}  // namespace qv
