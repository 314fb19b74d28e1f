#pragma once

#include <QString>
#include <QStringList>

// The player as the user's default application for media types, in the user's own XDG files only:
// the defaults of "mimeapps.list" in the configuration folder, and "qorvane.desktop" in the user's
// applications folder when no installed one is found. The handler a type had before is kept in a
// backup file of the caller's choosing and given back when the type is unchecked. Folders
// ("inode/directory") are never taken.
class XdgAssociations {
public:
    static const QString kDesktopId;  // "qorvane.desktop"

    // configHome: where "mimeapps.list" is ($XDG_CONFIG_HOME); dataHome: $XDG_DATA_HOME; backupFile:
    // the INI that keeps the previous handlers.
    XdgAssociations(QString configHome, QString dataHome, QString backupFile);
    // The user's folders from the environment (with the XDG defaults).
    static XdgAssociations ForUser(const QString& backupFile);

    // The MIME type a media file's extension ("MKV" or "mkv") is associated by; empty when unknown. An
    // extension that several types share (".ts" is also a translation file) takes its first type of the
    // kind asked for ("video" or "audio"), else its first media type, else its first type.
    static QString MimeOfExtension(const QString& ext, const QString& kind = QString());
    // The types of no media kind that the extension shares with a media type (".ts":
    // "text/vnd.trolltech.linguist"): files of another kind, never the player's to take.
    static QStringList OtherKindsOfExtension(const QString& ext);

    // The user's default for the type is ours.
    bool IsAssociated(const QString& mime) const;
    // Makes the player the default of each type; the previous default is kept only when the value is
    // not already ours. False (and Error() says why) when "mimeapps.list" cannot be written: the file
    // then stays as it was.
    bool Associate(const QStringList& mimes);
    // Gives each type back its kept handler (or none) when it is ours.
    bool Restore(const QStringList& mimes);
    // The user's own "qorvane.desktop" when no installed one exists; `exec` is the program to run.
    bool EnsureDesktopFile(const QString& exec, const QStringList& dataDirs) const;
    // The names of the desktop entry's two actions: play the files, add them to the playlist.
    struct TActions {
        QString Play, Enqueue;
    };
    // With actions, the user's own "qorvane.desktop" offers them (it stands before an installed entry);
    // without, an entry this program wrote there loses them. False (and Error() says where) when the
    // file cannot be written.
    bool SetDesktopActions(const TActions* actions, const QString& exec);
    QString UserDesktopFile() const;
    // The types the desktop entry names.
    static const QStringList kMimeTypes;

    QString MimeAppsPath() const;
    QString Error() const { return FError; }

private:
    bool Write(const QStringList& lines);
    bool WriteLogged(const QStringList& lines);  // Write, and log its error
    QStringList ReadLines() const;

    QString FConfigHome;
    QString FDataHome;
    QString FBackupFile;
    QString FError;
};
