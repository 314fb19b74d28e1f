/*
 * Reconciles the stored logging switch with the presence of QV.log: whichever of the two is on
 * brings the other along, and the returned step tells the caller which side changed.
 */
#include "mainwindow/LogFileSwitch.h"

#include <QFile>

#include "core/CoreHost.h"
#include "core/SettingsSnapshot.h"
#include "foundation/MultiLogEx.h"

namespace qv {

TLogFileStep CheckLogFile(TCorePrefs& prefs, TSettingsSnapshot& st, const QString& prefsDir,
                          const std::function<void()>& initLogging) {
    Log("Check EnableLogs and existing of QV.log...");
    // The name is appended directly, so prefsDir must end with a separator.
    QFile file(prefsDir + "QV.log");
    const bool enabled = st.stEnableLogs;
    if (!file.exists() && enabled) {
        if (!file.open(QIODevice::WriteOnly)) {
            Log("ERROR: Unable to create log file");
            return TLogFileStep::CreateFailed;
        }
        // The empty file is closed before initLogging runs, so the callback finds it in place.
        file.close();
        if (initLogging)
            initLogging();
        return TLogFileStep::Created;
    }
    if (file.exists() && !enabled) {
        StoreSetting(prefs, "Core.EnableLogs", st.stEnableLogs, true);
        return TLogFileStep::SwitchedOn;
    }
    return TLogFileStep::Nothing;
}

}  // namespace qv
