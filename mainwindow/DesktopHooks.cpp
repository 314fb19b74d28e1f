/*
 * Connects the global hot key grabber to command execution, the log and the settings dialog, and
 * supplies it with the key entries kept in the XML preferences. The constructor installs the
 * callbacks, so they are in place before RegisterGlobalKeys can grab a key. Preferences are
 * fetched through a function pointer at each registration, while the settings are a reference that
 * must outlive this object.
 */
#include "mainwindow/DesktopHooks.h"

#include "core/CmdExec.h"
#include "core/CorePrefs.h"
#include "core/SettingsSnapshot.h"
#include "foundation/MultiLogEx.h"
#include "foundation/QVXMLPrefs.h"
#include "platform/GlobalHotKeys.h"
#include "settings/Config.h"
#include "settings/ConfigCategories.h"

namespace qv {

TDesktopHooks::TDesktopHooks(TCorePrefs* (*prefs)(), const TSettingsSnapshot& settings)
    : FPrefs(prefs), St(settings), FGlobalKeys(std::make_unique<TGlobalKeys>(HotKeyService::Get())) {
    FGlobalKeys->RunCommand = [](int code) { ExecuteQVCommand(quint32(code)); };
    FGlobalKeys->LogLine = [](const QString& line) { Log(line); };
    // While the settings dialog shows its global-keys page, a grabbed key fills the page's key field.
    FGlobalKeys->CaptureKey = [](int vk) {
        // CfgPageIndex tells which page is showing; a dialog that is open but not the active
        // window leaves the key to its normal command.
        if (!frConfig || !frConfig->isActiveWindow() || frConfig->CfgPageIndex != cpGlobalKeys)
            return false;
        if (TConfigPageForm* page = frConfig->Page(cpGlobalKeys))
            page->WriteKeyData(vk, Qt::NoModifier, GKD_MMKeys);
        return true;
    };
}

TDesktopHooks::~TDesktopHooks() = default;

std::optional<QList<TGlobalKeyEntry>> TDesktopHooks::ReadGlobalKeyEntries(TCorePrefs* prefs) {
    // The cast gives null for null prefs and for a store that is not XML, and each lookup below
    // passes that null on, so these cases end in nullopt like a missing element.
    auto* store = dynamic_cast<TXMLCorePrefs*>(prefs);
    const TXMLNode* root = store ? store->Store().Document().Root.get() : nullptr;
    const TXMLNode* node = root ? root->FindChild(u"GlobalKeys") : nullptr;
    if (!node)
        return std::nullopt;
    // An element without "Keys" children gives an empty list, which the caller can tell apart from
    // nullopt.
    QList<TGlobalKeyEntry> entries;
    for (const auto& child : node->Nodes)
        if (child->Tag.compare("Keys", Qt::CaseInsensitive) == 0)
            entries.append({child->Attr("Name"), child->Attr("Key"), child->Attr("MMKey")});
    return entries;
}

void TDesktopHooks::RegisterGlobalKeys() {
    TCorePrefs* prefs = FPrefs();
    if (!prefs)
        return;
    // The log line does not end the registration: InitHotKeys still runs and receives the enabled
    // flag.
    if (!HotKeyService::Get().Available() && St.stGlobalKeysEnabled)
        Log("TGlobalKeys.InitHotKeys: global hot keys are not available in this session");
    FGlobalKeys->InitHotKeys(ReadGlobalKeyEntries(prefs), St.stGlobalKeysEnabled, St.stGlobalKeysMMKeys);
}

void TDesktopHooks::FreeGlobalKeys() {
    FGlobalKeys->FreeSystemKeys();
}

}  // namespace qv
