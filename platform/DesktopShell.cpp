/*
 * Talks to the desktop's file manager over D-Bus and moves files to the bin with Qt. ShowItems
 * waits for the answer and reports failure, while ShowFolder sends its request without waiting and
 * has a fallback. No state is kept between calls.
 */
#include "platform/DesktopShell.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "platform/PlatformLog.h"

bool FreedesktopShell::ShowItems(const QStringList& paths) {
    QStringList uris;
    // A file URI needs an absolute path, so relative ones are resolved against the current
    // directory.
    for (const QString& path : paths)
        uris << QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString();
    QDBusMessage call =
        QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                       "org.freedesktop.FileManager1", "ShowItems");
    call << uris << QString();
    // Blocks the calling thread for at most three seconds; a timeout comes back as an error
    // message as well and gives false.
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        PlatformLog("DesktopShell.ShowItems: " + reply.errorMessage());
        return false;
    }
    return true;
}

bool FreedesktopShell::ShowFolder(const QString& folder) {
    const QString uri = QUrl::fromLocalFile(QFileInfo(folder).absoluteFilePath()).toString();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected() && bus.interface() &&
        bus.interface()->isServiceRegistered("org.freedesktop.FileManager1").value()) {
        QDBusMessage call =
            QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                           "org.freedesktop.FileManager1", "ShowFolders");
        call << QStringList{uri} << QString();
        // True means that the message was queued, not that a folder was opened.
        return bus.send(call);
    }
    // Without a file manager on the bus the desktop's handler for folders opens it.
    return QDesktopServices::openUrl(QUrl(uri));
}

bool FreedesktopShell::MoveToTrash(const QString& path) {
    return QFile::moveToTrash(path);
}
