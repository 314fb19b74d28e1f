// System-wide hot keys: each configured key combination is grabbed from the desktop and runs its
// command while another program has the focus.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class GlobalHotKeys;

namespace qv {

// One "Keys" entry of the preferences' "GlobalKeys" element.
struct TGlobalKeyEntry {
    QString Name;   // the command code as text
    QString Key;    // "Ctrl+Alt+Space"; empty for none
    QString MMKey;  // "Play/Pause"; empty for none
};

struct TSysHotKey {
    int A = 0;       // the hot-key id, shared by entries with the same key text
    QString CmdStr;  // the key text
    int Action = 0;  // the command code
};

class TGlobalKeys {
public:
    explicit TGlobalKeys(GlobalHotKeys& keys);
    ~TGlobalKeys();

    // Registers everything anew. `entries` is empty when the preferences have no "GlobalKeys" element.
    void InitHotKeys(const std::optional<QList<TGlobalKeyEntry>>& entries, bool enabled, bool enabledMM);
    void FreeSystemKeys();
    void Execute(int action);
    // A grabbed key was pressed.
    void KeyPressed(int id);

    // Runs a command (the executor).
    std::function<void(int code)> RunCommand;
    // Offered a pressed key first (the settings page that captures keys); true takes it.
    std::function<bool(int vk)> CaptureKey;
    std::function<void(const QString&)> LogLine;

    const QList<TSysHotKey>& SysHotKeys() const { return FKeys; }
    bool Enabled() const { return FEnabled; }
    bool EnabledMM() const { return FEnabledMM; }

    // Splits "Ctrl+", then "Alt+", then "Shift+" off the front (letter case ignored) into the layer's
    // modifier bits.
    static int ExtractKeyMods(QString& key);
    // The highest virtual-key code whose name is `name`; 0 when none is.
    static int VirtualKeyCode(const QString& name, bool multimedia);

private:
    bool SetSystemHotKey(const QString& keyText, int code, bool multimedia);

    GlobalHotKeys& FLayer;
    bool FEnabled = false;
    bool FEnabledMM = false;
    QList<TSysHotKey> FKeys;
    QHash<QString, int> FIds;  // key text -> id
    QHash<int, int> FVKs;      // id -> virtual-key code
};

}  // namespace qv
