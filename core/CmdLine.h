// What the core makes of a command line read by TCmdParams: the switches it acts on and the media paths
// (the parameters that are neither switches nor the preference file). Relative paths resolve against
// the folder the command line was given in.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "foundation/CmdParams.h"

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
    bool New = false;
    bool FullScreen = false;
    bool IgnorePlaylist = false;
    bool HasFileUrl = false;
    std::optional<QString> Skin;  // the name given with "/SKIN=", folder parts removed
};

// The command line as one text for the log, arguments with blanks in double quotes; a long one is cut after
// its first arguments.
QString CmdLineText(const QStringList& arguments);
// Reads the arguments (without the program path) with the program's one command-line reader.
TCmdParams ReadCmdLine(const QStringList& arguments, const QString& programPath);
TCmdSwitches ParseSwitches(const TCmdParams& params);

// The media paths of a command line in their order, each once (as a file manager passes several files):
// the parameters that are files, file URLs turned into paths, relative paths resolved against
// currentDir; local paths that exist neither as file nor as folder are left out. With "/DVD" (and
// without "/ADD") a folder stands for the disc in it: its start file, or left out when it holds none.
// Parameters equal to the program path are dropped. The local paths left out go to missing.
QStringList GetFileListEx(const TCmdParams& params, const QString& currentDir,
                          QStringList* missing = nullptr);

// Whether the arguments ask for the usage text ("--help", "-h", "/?" or "-?") instead of a start.
bool AsksForUsage(const QStringList& arguments);
// The usage text printed for those: what the program takes and every switch it acts on.
QString CmdLineUsage();

}  // namespace qv
