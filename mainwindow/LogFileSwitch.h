// The log at start: a log file left in the preference folder switches logging on in the preferences;
// with logging switched on and no file yet, the file is made and logging starts.
#pragma once

#include <QString>
#include <functional>

namespace qv {

class TCorePrefs;
struct TSettingsSnapshot;

enum class TLogFileStep { Nothing, Created, CreateFailed, SwitchedOn };

// The switch is the settings' "Core.EnableLogs"; switching it on stores it too.
TLogFileStep CheckLogFile(TCorePrefs& prefs, TSettingsSnapshot& st, const QString& prefsDir,
                          const std::function<void()>& initLogging);

}  // namespace qv
