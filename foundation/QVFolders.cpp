/*
 * Works out which folder the program runs from and which one holds its preferences. The program
 * folder comes from the running process and the user folder from the environment; QVPrefsFolder
 * chooses between them by the marker file and write access. Folder results end in '/', so a caller
 * can append a file name directly.
 */
#include "foundation/QVFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "foundation/MultiLogEx.h"

QString QVWithTrailingSlash(const QString& path) {
    // An empty path also gets the slash and so becomes "/", the root folder.
    if (path.endsWith(QLatin1Char('/')))
        return path;
    return path + QLatin1Char('/');
}

QString QVProgramFolder() {
    // Works before a QCoreApplication exists, which the log's start-up needs.
    QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    // The canonical path is empty when the link cannot be resolved; applicationDirPath needs an
    // application object, hence the second test.
    if (exe.isEmpty() && QCoreApplication::instance())
        return QVWithTrailingSlash(QCoreApplication::applicationDirPath());
    return QVWithTrailingSlash(QFileInfo(exe).absolutePath());
}

QString QVStartPath() {
    const QString launcher = QVProgramFolder() + QStringLiteral("qorvane");
    if (QFileInfo(launcher).isExecutable())
        return launcher;
    return QCoreApplication::applicationFilePath();
}

QString QVUserDataFolder() {
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    // The XDG rules say a relative value is invalid and must be ignored.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return QVWithTrailingSlash(base) + QStringLiteral("Qorvane/");
}

bool QVHasPortableMarker(const QString& programFolder) {
    return QFileInfo::exists(QVWithTrailingSlash(programFolder) + QStringLiteral("QV.portable"));
}

QString QVPrefsFolder(const QString& programFolder, const QString& userDataFolder) {
    QString folder = QVWithTrailingSlash(userDataFolder);
    if (QVHasPortableMarker(programFolder) && QFileInfo(programFolder).isWritable())
        folder = QVWithTrailingSlash(programFolder);
    // mkpath also succeeds for a folder that already exists, so repeated calls log nothing.
    if (!QDir().mkpath(folder))
        Log(QStringLiteral("QVPrefsFolder: unable to create ") + folder);
    return folder;
}

QString QVPrefsFolder() {
    return QVPrefsFolder(QVProgramFolder(), QVUserDataFolder());
}
