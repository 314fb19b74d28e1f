/*
 * Splits a command line into a program name and parameters, then answers questions about them.
 * ParseCmdLine cuts tokens off ParamStr one by one through CutParam, while ParseArgs takes a list
 * that is already split. The queries sort parameters into switches and files with IsSwitch, which
 * may look at the disk.
 */
#include "foundation/CmdParams.h"

#include <QDir>
#include <QFileInfo>

#include "foundation/QVSysStringsHelper.h"

namespace {

QString TrimBlanksAndControls(const QString& s) {
    qsizetype start = 0;
    qsizetype end = s.size();
    while (start < end && s[start].unicode() <= ' ')
        ++start;
    while (end > start && s[end - 1].unicode() <= ' ')
        --end;
    return s.mid(start, end - start);
}

// The switch name a parameter carries: the part before '=' (or all of it).
QStringView SwitchName(const QString& param) {
    const qsizetype eq = param.indexOf(QLatin1Char('='));
    return eq < 0 ? QStringView(param) : QStringView(param).first(eq);
}

}  // namespace

void TCmdParams::ParseCmdLine(const QString& str) {
    Clear();
    ParamStr = str;
    ExeName = CutParam();
    while (!ParamStr.isEmpty()) {
        const QString token = CutParam();
        // An empty pair of quotes yields an empty token, which is dropped while the loop goes on.
        if (!token.isEmpty())
            Params.append(token);
    }
}

void TCmdParams::ParseArgs(const QStringList& args) {
    Clear();
    ParamStr.clear();
    ExeName = args.value(0);
    for (qsizetype i = 1; i < args.size(); ++i)
        if (!args[i].isEmpty())
            Params.append(args[i]);
}

// For "a b" c with the quotes typed, the token is a b and ParamStr keeps c. A missing closing
// quote takes the rest of the line. Quotes inside a token do not group, so /x="a b" is cut at the
// blank.
QString TCmdParams::CutParam() {
    ParamStr = TrimBlanksAndControls(ParamStr);
    QString token;
    if (ParamStr.startsWith(QLatin1Char('"'))) {
        const qsizetype close = ParamStr.indexOf(QLatin1Char('"'), 1);
        token = close < 0 ? ParamStr.mid(1) : ParamStr.mid(1, close - 1);
        ParamStr = close < 0 ? QString() : ParamStr.mid(close + 1);
    } else {
        const qsizetype blank = ParamStr.indexOf(QLatin1Char(' '));
        token = blank < 0 ? ParamStr : ParamStr.left(blank);
        ParamStr = blank < 0 ? QString() : ParamStr.mid(blank + 1);
    }
    ParamStr = TrimBlanksAndControls(ParamStr);
    return token;
}

bool TCmdParams::IsSwitch(const QString& param) {
    if (param.startsWith(QLatin1Char('-')))
        return true;
    if (!param.startsWith(QLatin1Char('/')))
        return false;
    // The search stops at '=', so a path given as a value, as in "/skin=/a/b", still leaves a
    // switch.
    if (SwitchName(param).indexOf(QLatin1Char('/'), 1) >= 0)
        return false;  // an absolute path
    // A name such as "/tmp" has a single slash, so the disk decides: a file or folder of that name
    // makes it no switch.
    return !QFileInfo::exists(param);
}

bool TCmdParams::IsParamSet(const QString& name) const {
    if (name.isEmpty())
        return false;
    for (const QString& param : Params) {
        if (!IsSwitch(param))
            continue;
        if (name.endsWith(QLatin1Char('='))) {
            // The '=' is part of the compared prefix, so "/skin=" matches "/skin=x" but not a bare
            // "/skin".
            if (QVStartsText(param, name))
                return true;
        } else if (QVSameText(SwitchName(param), name)) {
            return true;
        }
    }
    return false;
}

// The loop runs on after a match, so the last one wins, even when its value is empty.
QString TCmdParams::GetParamValue(const QString& name) const {
    QString value;
    const QString prefix = name.endsWith(QLatin1Char('=')) ? name : name + QLatin1Char('=');
    for (const QString& param : Params)
        if (IsSwitch(param) && QVStartsText(param, prefix))
            value = param.mid(prefix.size());
    return value;
}

QStringList TCmdParams::GetFileList() const {
    QStringList files;
    for (const QString& param : Params)
        if (!IsSwitch(param))
            files.append(param);
    return files;
}

QString TCmdParams::GetPrefsFile(const QString& programFolder) const {
    QString file;
    for (const QString& param : GetFileList()) {
        if (param.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive) &&
            !param.contains(QLatin1String("://")))
            file = param;
    }
    // Joining an empty name to the folder would yield the folder itself instead of "none".
    if (file.isEmpty())
        return file;
    return QDir::cleanPath(QDir(programFolder).absoluteFilePath(file));
}
