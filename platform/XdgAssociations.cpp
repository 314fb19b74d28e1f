/*
 * Makes the player the default handler of MIME types by editing mimeapps.list as a list of text
 * lines, so that lines it does not touch are written back in place. Associate and Restore read the
 * file, find each type's line with FindDefault, change the list in memory and write it once at the
 * end; the replaced values live in a separate INI file between the two calls. The rest maps file
 * extensions to MIME types and writes the user's desktop entry, which carries a marker line so
 * that a later call can recognise it.
 */
#include "platform/XdgAssociations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>

#include "foundation/KeptFiles.h"
#include "platform/PlatformLog.h"

const QString XdgAssociations::kDesktopId = QStringLiteral("qorvane.desktop");

namespace {

const QString kDefaults = QStringLiteral("[Default Applications]");

bool IsSection(const QString& line) {
    const QString t = line.trimmed();
    return t.startsWith('[') && t.endsWith(']');
}

// The line index of "mime=" in the first defaults section, -1 when absent; `sectionEnd` gets where a
// new key of that section goes (-1 when there is no such section).
int FindDefault(const QStringList& lines, const QString& mime, int* sectionEnd) {
    // `seen` turns true at the first header after a defaults section, so a second section of that
    // name is ignored. The insertion point follows the last non-blank line: for "[Default
    // Applications]", "a/b=x.desktop", "", "[Other]" it is 2, so a new key lands before the blank
    // line. With duplicate keys the first one is returned.
    bool inDefaults = false, seen = false;
    int found = -1;
    *sectionEnd = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (IsSection(lines[i])) {
            if (inDefaults)
                seen = true;
            inDefaults = !seen && lines[i].trimmed() == kDefaults;
            if (inDefaults)
                *sectionEnd = i + 1;
            continue;
        }
        if (!inDefaults)
            continue;
        if (!lines[i].trimmed().isEmpty())
            *sectionEnd = i + 1;
        // A position of 0 would mean an empty key, so such a line is passed over.
        const int eq = lines[i].indexOf('=');
        if (eq > 0 && lines[i].left(eq).trimmed() == mime && found < 0)
            found = i;
    }
    return found;
}

QString ValueOf(const QString& line) {
    return line.mid(line.indexOf('=') + 1).trimmed();
}

// A value can list several handlers in order of preference, and the first one decides:
// "other.desktop;qorvane.desktop;" is not ours. An empty value gives an empty string.
QString FirstHandler(const QString& value) {
    return value.split(';', Qt::SkipEmptyParts).value(0).trimmed();
}

// QSettings treats a slash as a group separator, so "video/mp4" is kept under
// "Previous/video_mp4".
QString BackupKey(const QString& mime) {
    return "Previous/" + QString(mime).replace('/', '_');
}

}  // namespace

XdgAssociations::XdgAssociations(QString configHome, QString dataHome, QString backupFile)
    : FConfigHome(std::move(configHome)),
      FDataHome(std::move(dataHome)),
      FBackupFile(std::move(backupFile)) {}

XdgAssociations XdgAssociations::ForUser(const QString& backupFile) {
    return XdgAssociations(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                           QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), backupFile);
}

namespace {

QStringList TypesOfExtension(const QString& ext) {
    QStringList names;
    if (ext.isEmpty())
        return names;
    // The lookup goes by name alone, so the made-up file "x.mkv" need not exist. The default type,
    // which stands for unknown data, is dropped, and an unknown extension therefore gives an empty
    // list.
    for (const QMimeType& type : QMimeDatabase().mimeTypesForFileName("x." + ext.toLower()))
        if (!type.isDefault())
            names << type.name();
    return names;
}

bool IsMediaType(const QString& mime) {
    return mime.startsWith("video/") || mime.startsWith("audio/");
}

}  // namespace

QString XdgAssociations::MimeOfExtension(const QString& ext, const QString& kind) {
    // The order of the database decides between equals. For types "video/ogg" and "audio/ogg" in
    // that order, kind "audio" gives the second and an empty kind the first.
    const QStringList types = TypesOfExtension(ext);
    if (!kind.isEmpty())
        for (const QString& type : types)
            if (type.startsWith(kind + '/'))
                return type;
    for (const QString& type : types)
        if (IsMediaType(type))
            return type;
    return types.value(0);
}

QStringList XdgAssociations::OtherKindsOfExtension(const QString& ext) {
    const QStringList types = TypesOfExtension(ext);
    if (std::none_of(types.begin(), types.end(), IsMediaType))
        return {};  // a playlist or disc file of its own type: that type is the one associated
    QStringList others;
    for (const QString& type : types)
        if (!IsMediaType(type))
            others << type;
    return others;
}

QString XdgAssociations::MimeAppsPath() const {
    return FConfigHome + "/mimeapps.list";
}

QStringList XdgAssociations::ReadLines() const {
    QFile f(MimeAppsPath());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // A final newline leaves an empty last element, which is dropped here because Write adds the
    // newline again; otherwise the file would grow by a blank line with each save.
    QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool XdgAssociations::Write(const QStringList& lines) {
    QDir().mkpath(FConfigHome);
    if (!SaveFileWhole(MimeAppsPath(), (lines.join('\n') + '\n').toUtf8())) {
        FError = "cannot write " + MimeAppsPath();
        return false;
    }
    return true;
}

bool XdgAssociations::IsAssociated(const QString& mime) const {
    const QStringList lines = ReadLines();
    int end = -1;
    const int at = FindDefault(lines, mime, &end);
    return at >= 0 && FirstHandler(ValueOf(lines[at])) == kDesktopId;
}

bool XdgAssociations::Associate(const QStringList& mimes) {
    FError.clear();
    QStringList lines = ReadLines();
    QSettings backup(FBackupFile, QSettings::IniFormat);
    bool changed = false;
    for (const QString& mime : mimes) {
        if (mime.isEmpty() || mime == "inode/directory" || !mime.contains('/'))
            continue;
        // Searched afresh for each type, since an insertion in an earlier round shifts the lines
        // below it.
        int end = -1;
        const int at = FindDefault(lines, mime, &end);
        // The whole value is kept, with any further handlers it lists. An absent line is kept as
        // an empty string, which tells Restore to remove the line.
        const QString previous = at >= 0 ? ValueOf(lines[at]) : QString();
        if (FirstHandler(previous) == kDesktopId)
            continue;  // already ours: the kept handler stays the one before us
        backup.setValue(BackupKey(mime), previous);
        const QString line = mime + "=" + kDesktopId + ";";
        if (at >= 0) {
            lines[at] = line;
        } else if (end >= 0) {
            lines.insert(end, line);
        } else {
            // A new section is set off by one blank line, unless the file is empty or already ends
            // with one. The next type then finds this section and is inserted into it.
            if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
                lines << QString();
            lines << kDefaults << line;
        }
        changed = true;
    }
    backup.sync();
    // When nothing changed the file is not written at all, and the call still counts as a success.
    return !changed || WriteLogged(lines);
}

bool XdgAssociations::WriteLogged(const QStringList& lines) {
    if (Write(lines))
        return true;
    PlatformLog("XdgAssociations: " + FError);
    return false;
}

bool XdgAssociations::Restore(const QStringList& mimes) {
    FError.clear();
    QStringList lines = ReadLines();
    QSettings backup(FBackupFile, QSettings::IniFormat);
    bool changed = false;
    for (const QString& mime : mimes) {
        int end = -1;
        const int at = FindDefault(lines, mime, &end);
        if (at < 0 || FirstHandler(ValueOf(lines[at])) != kDesktopId)
            continue;  // not ours: the user's choice stays
        // With "other.desktop;" kept, the line becomes "video/mp4=other.desktop;" again. With an
        // empty or missing backup the line is removed, so the type has no default of the user's
        // own. The used backup key is dropped afterwards, so that the next Associate starts fresh.
        const QString previous = backup.value(BackupKey(mime)).toString();
        if (previous.isEmpty())
            lines.removeAt(at);
        else
            lines[at] = mime + "=" + previous;
        backup.remove(BackupKey(mime));
        changed = true;
    }
    backup.sync();
    return !changed || WriteLogged(lines);
}

namespace {

// The marker of a desktop entry this program wrote into the user's folder (and may rewrite).
const QString kWrittenHere = QStringLiteral("X-Qorvane-Written=true");

QString Quoted(QString exec) {
    // Backslashes are doubled before the quotes are escaped; the other way round, the backslash
    // added before a quote would be doubled too. The path /opt/my "app" becomes "/opt/my \"app\""
    // with the outer quotes included.
    exec.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + exec + '"';
}

QString DesktopEntry(const QString& exec, const XdgAssociations::TActions* actions) {
    // Both values go into one arg call, which replaces the markers in a single pass, so a "%2"
    // inside the program path is not filled in by mistake. "%F" has no digit and stays for the
    // desktop to expand.
    QString text = QStringLiteral(
                       "[Desktop Entry]\nType=Application\nName=Qorvane\nGenericName=Media Player\n"
                       "Exec=%1 %F\nIcon=qorvane\nTerminal=false\nCategories=AudioVideo;Player;Video;Audio;\n"
                       "MimeType=%2\n")
                       .arg(Quoted(exec), XdgAssociations::kMimeTypes.join(';') + ';');
    text += kWrittenHere + "\n";
    if (actions) {
        // A line break in a translated name would end the Name key and start a stray line in the
        // entry.
        const auto oneLine = [](QString name) { return name.remove('\n').remove('\r'); };
        text += QStringLiteral(
                    "Actions=Play;Enqueue;\n\n[Desktop Action Play]\nName=%1\nExec=%2 %F\n\n"
                    "[Desktop Action Enqueue]\nName=%3\nExec=%2 /ADD %F\n")
                    .arg(oneLine(actions->Play), Quoted(exec), oneLine(actions->Enqueue));
    }
    return text;
}

bool WriteText(const QString& path, const QString& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    return SaveFileWhole(path, text.toUtf8());
}

}  // namespace

// The list feeds the desktop entry's MimeType key. Associate does not check against it, so a type
// missing here can be made a default without the entry naming it.
const QStringList XdgAssociations::kMimeTypes = {"application/x-qorvane-playlist",
                                                 "application/x-qorvane-playlist-list",
                                                 "application/x-qorvane-url",
                                                 "video/mp4",
                                                 "video/x-matroska",
                                                 "video/webm",
                                                 "video/x-msvideo",
                                                 "video/quicktime",
                                                 "video/mpeg",
                                                 "video/x-flv",
                                                 "video/x-ms-wmv",
                                                 "video/ogg",
                                                 "audio/mpeg",
                                                 "audio/flac",
                                                 "audio/ogg",
                                                 "audio/x-wav",
                                                 "audio/mp4",
                                                 "audio/x-ms-wma",
                                                 "audio/aac",
                                                 "audio/x-mpegurl",
                                                 "audio/x-scpls"};

QString XdgAssociations::UserDesktopFile() const {
    return FDataHome + "/applications/" + kDesktopId;
}

bool XdgAssociations::EnsureDesktopFile(const QString& exec, const QStringList& dataDirs) const {
    // An existing entry is kept as it is, even when it names another program path. Only when
    // neither the user's folder nor one of `dataDirs` has one is a new entry written, without
    // actions.
    if (QFileInfo::exists(UserDesktopFile()))
        return true;
    for (const QString& dir : dataDirs)
        if (QFileInfo::exists(dir + "/applications/" + kDesktopId))
            return true;
    return WriteText(UserDesktopFile(), DesktopEntry(exec, nullptr));
}

bool XdgAssociations::SetDesktopActions(const TActions* actions, const QString& exec) {
    const QString path = UserDesktopFile();
    if (actions) {
        if (WriteText(path, DesktopEntry(exec, actions)))
            return true;
        FError = path;
        return false;
    }
    // Off: an entry of ours loses its actions; the user's own entry is left alone.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return true;
    // At most 1 MiB (1 << 20 bytes) is read, so the marker and the key must lie within that part.
    const QString text = QString::fromUtf8(f.read(1 << 20));
    f.close();
    // The newline before "Actions=" ties the match to the start of a line. An entry without the
    // marker or without actions is not rewritten.
    if (!text.contains(kWrittenHere) || !text.contains("\nActions="))
        return true;
    if (WriteText(path, DesktopEntry(exec, nullptr)))
        return true;
    FError = path;
    return false;
}
