// Version numbers of the program and the version templates ("{P} {MAJ}.{MIN}{RI}").
#pragma once

#include <QString>

class CVersionInfo {
public:
    // The numbers of the given file; an empty name means the running program.
    explicit CVersionInfo(const QString& fileName = QString());

    void InitBasics();

    // Our own program's numbers are compiled in; any other file carries none and leaves the numbers
    // unchanged (false).
    static bool GetFileVersion(const QString& fileName, quint32& major, quint32& build, quint32& release,
                               quint32& minor);

    // Replaces the tags {P}, {sys_name}, {maj}, {min}, {ri}, {ri_clean}, {b}, {beta}, {newverfmt} and
    // {logging}, ignoring case; any other text in braces stays.
    QString FormatInfo(const QString& fmt) const;

    quint32 Ma = 0;
    quint32 mi = 0;
    quint32 rl = 0;
    quint32 bld = 0;
    QString FullName;
};
