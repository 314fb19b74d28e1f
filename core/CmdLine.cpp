/*
 * Turns a command line into what the core acts on: switches and a list of media paths. ReadCmdLine
 * hands the filtered arguments to TCmdParams, and ParseSwitches and GetFileListEx both work from
 * the object it returns. GetFileListEx parses the switches for itself, because "/DVD" and "/ADD"
 * decide what a folder becomes, and sends each media parameter through MediaPath. Nothing is
 * remembered between calls.
 */
#include "core/CmdLine.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QUrl>

#include "foundation/FileNameBytes.h"
#include "foundation/MultiLogEx.h"
#include "foundation/SysHlp.h"

namespace qv {

namespace {

bool IsFileUrl(const QString& argument) {
    return argument.startsWith("file:///", Qt::CaseInsensitive);
}

// The "://" test keeps an address ending in ".xml" among the media.
bool IsPrefsFile(const QString& param) {
    return param.endsWith(".xml", Qt::CaseInsensitive) && !param.contains("://");
}

QString BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

QString CmdLineText(const QStringList& arguments) {
    constexpr qsizetype kShown = 64;  // a selection of thousands of files is not written out whole
    QStringList parts;
    // first() needs a count within the list, hence the minimum; 70 arguments give 64 texts and
    // then "(and 6 more)".
    for (const QString& argument : arguments.first(std::min(arguments.size(), kShown)))
        parts << (argument.contains(' ') ? '"' + argument + '"' : argument);
    if (arguments.size() > kShown)
        parts << QString("(and %1 more)").arg(arguments.size() - kShown);
    return parts.join(' ');
}

TCmdParams ReadCmdLine(const QStringList& arguments, const QString& programPath) {
    QStringList args{programPath};
    for (const QString& argument : arguments) {
        // Blank arguments and repeats of the program path are dropped here, before the parser sees
        // them.
        if (argument != programPath && !argument.trimmed().isEmpty())
            args << argument;
    }
    TCmdParams params;
    params.ParseArgs(args);
    return params;
}

TCmdSwitches ParseSwitches(const TCmdParams& params) {
    TCmdSwitches switches;
    switches.OnRadio = params.IsParamSet("/ONRADIO");
    switches.VideoMode = params.IsParamSet("/VIDEOMODE");
    switches.AudioMode = params.IsParamSet("/AUDIOMODE");
    switches.New = params.IsParamSet("/NEW");
    switches.FullScreen = params.IsParamSet("/FULLSCREEN");
    // contains() compares the whole parameter in its exact case, so "/add" sets nothing here.
    switches.Add = params.Params.contains("/ADD");
    switches.Disc = params.Params.contains("/DVD");
    switches.IgnorePlaylist = params.Params.contains("IgnorePlaylist", Qt::CaseInsensitive);
    switches.HasFileUrl = std::any_of(params.Params.begin(), params.Params.end(), IsFileUrl);
    if (params.IsParamSet("/SKIN=")) {
        QString name = params.GetParamValue("/SKIN");
        // With neither separator both searches give -1 and mid(0) keeps the whole name.
        // "Skins/Dark.zip" has its last slash at 5, so mid(6) leaves "Dark.zip".
        name = name.mid(std::max(name.lastIndexOf('/'), name.lastIndexOf('\\')) + 1);
        switches.Skin = name;
    }
    // A line naming a file URL is never in add mode.
    if (switches.HasFileUrl)
        switches.Add = false;
    return switches;
}

namespace {

// One media parameter made a path: file URLs turned into paths, relative paths resolved against the
// command line's folder; nothing for a local path that is neither a file nor a folder, nor for a folder
// without a disc given with "/DVD".
std::optional<QString> MediaPath(QString value, const QString& currentDir, const TCmdSwitches& switches,
                                 QStringList* missing) {
    // Must come before the "://" test, or a file URL would count as an address and skip the
    // existence checks.
    if (IsFileUrl(value))
        value = FileNameFromStored(value);
    const bool isUrl = value.contains("://");
    if (!isUrl && QDir::isRelativePath(value))
        value = QDir(currentDir).filePath(value);
    // Cleaning gives the duplicate check one spelling to compare: "../b.mp3" given in "/m/a"
    // becomes "/m/a/../b.mp3" and then "/m/b.mp3".
    if (!isUrl)
        value = QDir::cleanPath(value);
    Log(" Prepare to Add: " + value);
    const bool fileExists = !isUrl && LocalIsFile(value);
    const bool folderExists = !isUrl && LocalIsDir(value);
    // With "/DVD" a folder is taken for the disc it holds: the disc's start file.
    QString discStart;
    // The disc check runs only for an existing folder with "/DVD" and without "/ADD", and it fills
    // discStart. The same three conditions guard the use of discStart below; a folder without a
    // disc has returned by then.
    const bool noDisc = switches.Disc && !switches.Add && folderExists &&
                        !TSystemHelper::CheckDVDPath(value, discStart, DiscKindAny);
    if (!isUrl && ((!fileExists && !folderExists) || noDisc)) {
        Log(" T.Count < 1 (IsURL: " + BoolText(isUrl) + ", WFE: " + BoolText(fileExists) +
            ", WDE: " + BoolText(folderExists) + ", DVD: " + BoolText(switches.Disc) + ")");
        if (missing)
            *missing << value;
        return std::nullopt;
    }
    if (switches.Disc && !switches.Add && folderExists)
        value = discStart;
    Log(" Add!");
    return value;
}

}  // namespace

QStringList GetFileListEx(const TCmdParams& params, const QString& currentDir, QStringList* missing) {
    Log("+GetFileListEx(" + CmdLineText(params.Params) + ")");
    const TCmdSwitches switches = ParseSwitches(params);
    QStringList paths;
    QSet<QString> seen;  // a selection of many thousand files is looked up, not searched
    for (const QString& param : params.GetFileList()) {
        if (IsPrefsFile(param) || param.compare("IgnorePlaylist", Qt::CaseInsensitive) == 0)
            continue;
        if (const std::optional<QString> path = MediaPath(param, currentDir, switches, missing)) {
            // The finished path is compared, so a relative name and a file URL for the same path
            // count as one; the first keeps its place.
            if (!seen.contains(*path)) {
                seen.insert(*path);
                paths << *path;
            }
        }
    }
    Log(paths.isEmpty() ? "-GetFileListEx: Empty" : "-GetFileListEx");
    return paths;
}

bool AsksForUsage(const QStringList& arguments) {
    static const QStringList kAsks{"--help", "-h", "/?", "-?"};
    // Whole arguments are compared, whatever their case: "-H" asks too, "--help=x" does not.
    return std::any_of(arguments.begin(), arguments.end(),
                       [](const QString& argument) { return kAsks.contains(argument, Qt::CaseInsensitive); });
}

// The text is a fixed literal with no link to ParseSwitches, so a switch added or renamed there
// has to be changed here by hand.
QString CmdLineUsage() {
    return QStringLiteral(
        "Usage: qorvane [switches] [file | folder | playlist | URL ...]\n"
        "\n"
        "Plays the files, folders, playlists and addresses given. When the player already runs, they go to\n"
        "the running window (unless /NEW is given).\n"
        "\n"
        "Switches:\n"
        "  /ADD             add to the playlist and select, without replacing it or playing\n"
        "  /NEW             start another window instead of handing over to the running one\n"
        "  /FULLSCREEN      start in full screen\n"
        "  /VIDEOMODE       start with the video skin (nothing else on the line is opened)\n"
        "  /AUDIOMODE       start with the audio skin (nothing else on the line is opened)\n"
        "  /ONRADIO         open the folder view on the radio stations\n"
        "  /DVD             play the disc in the folder or drive given\n"
        "  /SKIN=<file>     make the skin package <file> from the Skins folder the skin (nothing else on\n"
        "                   the line is opened)\n"
        "  IgnorePlaylist   do not load the last playlist\n"
        "  <name>.xml       use this preference file instead of QV.xml\n"
        "  --help, -h       show this text\n");
}

}  // namespace qv
