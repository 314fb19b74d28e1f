// What the menus read and change of the settings: the preference store, the running snapshot, the
// texts, the commands and their keys, and the log.
#pragma once

#include <QString>

namespace qv {

class TCorePrefs;
class TQuickSettingsHost;
struct TSettingsSnapshot;

class TMenuSettingsRole {
public:
    virtual ~TMenuSettingsRole() = default;

    virtual TCorePrefs& Prefs() = 0;
    virtual TSettingsSnapshot& Snapshot() = 0;
    // The snapshot is loaded again from the store and the window follows it.
    virtual void UpdateSettings() = 0;
    virtual void LoadExpertHotKeys() = 0;
    // What the settings entries of the quick menus change in the window.
    virtual TQuickSettingsHost& QuickSettings() = 0;
    virtual QString PrefsDir() = 0;
    virtual QString ProgramDir() = 0;

    virtual QString Lang(const QString& key) = 0;
    virtual QString CommandKey(int code) = 0;
    virtual bool IsCMDActive(int code) = 0;
    // Runs the command after the current event (the menu has closed by then).
    virtual void PostCommand(int code) = 0;
    // Runs the command at once.
    virtual void Cmd(int code) = 0;
    virtual void Info(const QString& text) = 0;
    virtual void Log(const QString& line) = 0;
};

}  // namespace qv
