// The main window's ties to the desktop: the global hot keys and the dialogs of the application
// commands (About box, shutdown countdown, scheduler).
#pragma once

#include <QList>
#include <memory>
#include <optional>

#include "core/GlobalKeys.h"

namespace qv {

class TCorePrefs;
struct TSettingsSnapshot;

class TDesktopHooks {
public:
    TDesktopHooks(TCorePrefs* (*prefs)(), const TSettingsSnapshot& settings);
    ~TDesktopHooks();

    // Grabs the configured global keys anew (at start and after the settings changed).
    void RegisterGlobalKeys();
    void FreeGlobalKeys();
    TGlobalKeys& GlobalKeys() { return *FGlobalKeys; }

    // The "Keys" entries of the preferences' "GlobalKeys" element; nothing when it is missing.
    static std::optional<QList<TGlobalKeyEntry>> ReadGlobalKeyEntries(TCorePrefs* prefs);

private:
    TCorePrefs* (*FPrefs)();
    const TSettingsSnapshot& St;
    std::unique_ptr<TGlobalKeys> FGlobalKeys;
};

}  // namespace qv
