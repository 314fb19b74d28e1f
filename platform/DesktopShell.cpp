#include "platform/DesktopShell.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "foundation/MultiLogEx.h"

bool FreedesktopShell::ShowItems(const QStringList& paths) {
    QStringList uris;
    for (const QString& path : paths)
        uris << QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString();
    QDBusMessage call =
        QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                       "org.freedesktop.FileManager1", "ShowItems");
    call << uris << QString();
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        Log("DesktopShell.ShowItems: " + reply.errorMessage());
        return false;
    }
    return true;
}

bool FreedesktopShell::MoveToTrash(const QString& path) {
    return QFile::moveToTrash(path);
}
