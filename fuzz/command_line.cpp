// The command line: a whole line split by TCmdParams, and arguments (separated by NUL bytes in the
// input) read as switches, files and the preference file.
#include "FuzzSupport.h"
#include "core/CmdLine.h"
#include "foundation/CmdParams.h"

static int CommandLine(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::Bytes(data, size);
    QStringList args;
    for (const QByteArray& part : bytes.split('\0'))
        args << QString::fromUtf8(part);

    TCmdParams line;
    line.ParseCmdLine(QString::fromUtf8(bytes).replace(QChar(0), QLatin1Char(' ')));
    TCmdParams params;
    params.ParseArgs(args);
    for (TCmdParams* p : {&line, &params}) {
        p->IsParamSet(QStringLiteral("/SKIN"));
        p->IsParamSet(QStringLiteral("/SKIN="));
        p->GetParamValue(QStringLiteral("/SKIN"));
        const QStringList files = p->GetFileList();
        fuzz::Check(files.size() <= p->Params.size(), "no more files than parameters");
        const QString prefs = p->GetPrefsFile(QStringLiteral("/program/"));
        fuzz::Check(prefs.isEmpty() || prefs.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive),
                    "the preference file ends in .xml");
    }
    while (!line.ParamStr.isEmpty() && !line.CutParam().isNull()) {
    }
    const TCmdParams core = qv::ReadCmdLine(args, QStringLiteral("/program/qorvane"));
    qv::ParseSwitches(core);
    qv::CmdLineText(args);
    return 0;
}

QV_FUZZ_TARGET(command_line, CommandLine);
