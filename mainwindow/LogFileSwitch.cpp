#include "mainwindow/LogFileSwitch.h"

#include <QFile>

#include "core/CoreHost.h"
#include "foundation/MultiLogEx.h"

namespace qv {

TLogFileStep CheckLogFile(TCorePrefs& prefs, const QString& prefsDir,
                          const std::function<void()>& initLogging) {
    Log("Check EnableLogs and existing of QV.log...");
    QFile file(prefsDir + "QV.log");
    const bool enabled = prefs.ReadBool("Core.EnableLogs");
    if (!file.exists() && enabled) {
        if (!file.open(QIODevice::WriteOnly)) {
            Log("ERROR: Unable to create log file");
            return TLogFileStep::CreateFailed;
        }
        file.close();
        if (initLogging)
            initLogging();
        return TLogFileStep::Created;
    }
    if (file.exists() && !enabled) {
        prefs.WriteBool("Core.EnableLogs", true);
        return TLogFileStep::SwitchedOn;
    }
    return TLogFileStep::Nothing;
}

}  // namespace qv
