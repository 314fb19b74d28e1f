#include "core/CmdLine.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "foundation/MultiLogEx.h"

namespace qv {

namespace {

const char* const kPlainSwitches[] = {"/NEW",       "/ONRADIO",    "/VIDEOMODE",
                                      "/AUDIOMODE", "/FULLSCREEN", "IgnorePlaylist"};

bool IsPrefsFileArgument(const QString& argument) {
    return argument.endsWith(".xml", Qt::CaseInsensitive) && !argument.contains("://");
}

bool IsSkinSwitch(const QString& argument) {
    return argument.startsWith("/SKIN=", Qt::CaseInsensitive);
}

bool IsFileUrl(const QString& argument) {
    return argument.startsWith("file:///", Qt::CaseInsensitive);
}

QString BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

QString CmdLineText(const QStringList& arguments) {
    QStringList parts;
    for (const QString& argument : arguments) {
        parts << (argument.contains(' ') ? '"' + argument + '"' : argument);
    }
    return parts.join(' ');
}

bool IsSwitchArgument(const QString& argument) {
    if (argument == "/ADD" || argument == "/DVD")
        return true;
    for (const char* name : kPlainSwitches) {
        if (argument.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return IsSkinSwitch(argument) || IsPrefsFileArgument(argument);
}

TCmdSwitches ParseSwitches(const QStringList& arguments) {
    TCmdSwitches switches;
    for (const QString& argument : arguments) {
        if (argument.compare("/ONRADIO", Qt::CaseInsensitive) == 0)
            switches.OnRadio = true;
        if (argument.compare("/VIDEOMODE", Qt::CaseInsensitive) == 0)
            switches.VideoMode = true;
        if (argument.compare("/AUDIOMODE", Qt::CaseInsensitive) == 0)
            switches.AudioMode = true;
        if (argument == "/ADD")
            switches.Add = true;
        if (argument == "/DVD")
            switches.Disc = true;
        if (IsFileUrl(argument))
            switches.HasFileUrl = true;
        if (IsSkinSwitch(argument)) {
            QString name = argument.mid(6);
            name = name.mid(std::max(name.lastIndexOf('/'), name.lastIndexOf('\\')) + 1);
            switches.Skin = name;
        }
    }
    // A line naming a file URL is never in add mode.
    if (switches.HasFileUrl)
        switches.Add = false;
    return switches;
}

QString PrefsFileFromArguments(const QStringList& arguments, const QString& programFolder) {
    for (const QString& argument : arguments) {
        if (!IsPrefsFileArgument(argument))
            continue;
        if (QDir::isAbsolutePath(argument))
            return argument;
        return QDir(programFolder).filePath(argument);
    }
    return {};
}

std::optional<QString> GetFileListEx(const TCmdLine& cmdLine, const QString& programPath) {
    Log("+GetFileListEx(" + CmdLineText(cmdLine.Arguments) + ")");
    QStringList arguments;
    for (const QString& argument : cmdLine.Arguments) {
        if (argument != programPath && !argument.trimmed().isEmpty())
            arguments << argument;
    }
    Log(" Cmd: " + CmdLineText(arguments));
    const TCmdSwitches switches = ParseSwitches(arguments);
    QString value;
    for (const QString& argument : arguments) {
        if (!IsSwitchArgument(argument))
            value = argument;
    }
    if (value.isEmpty()) {
        Log("-GetFileListEx: Empty");
        return std::nullopt;
    }
    if (IsFileUrl(value))
        value = QUrl(value).toLocalFile();
    const bool isUrl = value.contains("://");
    if (!isUrl && QDir::isRelativePath(value))
        value = QDir(cmdLine.CurrentDir).filePath(value);
    if (!isUrl)
        value = QDir::cleanPath(value);
    Log(" Prepare to Add: " + value);
    const QFileInfo info(value);
    const bool fileExists = !isUrl && info.isFile();
    const bool folderExists = !isUrl && info.isDir();
    if (!isUrl && !fileExists && !folderExists && !switches.Disc) {
        Log(" T.Count < 1 (IsURL: " + BoolText(isUrl) + ", WFE: " + BoolText(fileExists) +
            ", WDE: " + BoolText(folderExists) + ", DVD: " + BoolText(switches.Disc) + ")");
        return std::nullopt;
    }
    if (switches.Disc && !switches.Add && folderExists) {
        for (const char* start : {"VIDEO_TS/VIDEO_TS.IFO", "BDMV/index.bdmv"}) {
            if (QFileInfo::exists(QDir(value).filePath(start))) {
                value = QDir(value).filePath(start);
                break;
            }
        }
    }
    Log(" Add!");
    Log("-GetFileListEx");
    return value;
}

}  // namespace qv
