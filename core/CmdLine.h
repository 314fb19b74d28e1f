// Reading a command line: switches are whole arguments, the media path is the last
// argument that is not a switch, and relative paths resolve against the folder the
// command line was given in.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace qv {

struct TCmdLine {
    QStringList Arguments;  // without the program path
    QString CurrentDir;     // the folder the command line was given in
};

struct TCmdSwitches {
    bool OnRadio = false;
    bool VideoMode = false;
    bool AudioMode = false;
    bool Add = false;   // "/ADD" (exact letter case)
    bool Disc = false;  // "/DVD" (exact letter case)
    bool HasFileUrl = false;
    std::optional<QString> Skin;  // the name given with "/SKIN=", folder parts removed
};

// The command line as one text for the log, arguments with blanks in double quotes.
QString CmdLineText(const QStringList& arguments);
// True for arguments that are switches rather than media: "/ADD", "/DVD", "/NEW", "/SKIN=...",
// "/ONRADIO", "/VIDEOMODE", "/AUDIOMODE", "/FULLSCREEN", "IgnorePlaylist" and a preference file
// (a name ending in ".xml").
bool IsSwitchArgument(const QString& argument);
TCmdSwitches ParseSwitches(const QStringList& arguments);

// The media path of a command line, or nothing: the last non-switch argument, file URLs turned into
// paths, relative paths resolved against the command line's folder, and local paths that exist
// neither as file nor as folder rejected (unless "/DVD" is given). programPath arguments are dropped.
std::optional<QString> GetFileListEx(const TCmdLine& cmdLine, const QString& programPath);

// The preference file named on the command line (an argument ending in ".xml"), resolved against the
// program folder when relative; empty when there is none.
QString PrefsFileFromArguments(const QStringList& arguments, const QString& programFolder);

}  // namespace qv
