// The program's command line: its name, the parameters, and the switches the core asks about.
#pragma once

#include <QString>
#include <QStringList>

class TCmdParams {
public:
    // Splits a whole command line (program name first), honouring double quotes at the start of a token.
    void ParseCmdLine(const QString& str);
    // Takes the arguments as the operating system gave them (argv), with no further splitting.
    void ParseArgs(const QStringList& args);
    // Takes the next token off ParamStr.
    QString CutParam();
    void Clear() { Params.clear(); }
    bool IsEmpty() const { return Params.isEmpty(); }

    // A switch matches a whole parameter, ASCII case ignored: "/SKIN" matches "/skin" and "/SKIN=x"
    // but not "/SKINS" nor "/Skins/dark.qvs". A name that ends in '=' matches any value after it.
    bool IsParamSet(const QString& name) const;
    // The text after "name=" of the last parameter that has it; empty when there is none.
    QString GetParamValue(const QString& name) const;
    // The parameters that are not switches, in order: anything not beginning with '-' or '/', and
    // absolute paths (a '/' before any '=' beyond the first character, or an existing file).
    QStringList GetFileList() const;
    // The preference file named on the command line: the last parameter ending in ".xml" that is not a
    // switch, made absolute against programFolder; empty when there is none.
    QString GetPrefsFile(const QString& programFolder) const;

    static bool IsSwitch(const QString& param);

    QString ParamStr;
    QString ExeName;
    QStringList Params;
};
