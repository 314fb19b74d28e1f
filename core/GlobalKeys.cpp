/*
 * Turns configured key texts into grabs on the hot-key layer, and a press of such a key back into
 * a command. InitHotKeys drops the old grabs, then has SetSystemHotKey split each text into
 * modifiers and key name, find the key code and grab it under an id. The layer reports a press by
 * that id, and KeyPressed leads from it to Execute. The entry list and both tables are emptied
 * together, so an id holds only until the next InitHotKeys.
 */
#include "core/GlobalKeys.h"

#include <stdexcept>

#include "core/CmdC.h"
#include "foundation/OtherGlobalVars.h"
#include "platform/GlobalHotKeys.h"

namespace qv {

namespace {

// Keys named only by their media-key command number arrive as the media keys themselves.
int MediaCommandToVK(int command) {
    static const QHash<int, int> table = {{8, 0xAD},  {9, 0xAE},  {10, 0xAF}, {11, 0xB0},
                                          {12, 0xB1}, {13, 0xB2}, {14, 0xB3}, {46, 0xB3}};
    return table.value(command, command);
}

bool IsModifierVK(int vk) {
    return (vk >= 0x10 && vk <= 0x12) || (vk >= 0xA0 && vk <= 0xA5) || vk == 0x5B || vk == 0x5C;
}

QString Quoted(const QString& s) {
    return '"' + s + '"';
}

}  // namespace

TGlobalKeys::TGlobalKeys(GlobalHotKeys& keys) : FLayer(keys) {
    FLayer.Pressed = [this](int id) { KeyPressed(id); };
}

TGlobalKeys::~TGlobalKeys() {
    // The layer is held by reference, so the grabs and the callback that captures this object are
    // taken back before the object goes.
    FreeSystemKeys();
    FLayer.Pressed = nullptr;
}

int TGlobalKeys::ExtractKeyMods(QString& key) {
    int mods = 0;
    const struct {
        const char* prefix;
        int bit;
    } order[] = {{"Ctrl+", GlobalHotKeys::ModCtrl},
                 {"Alt+", GlobalHotKeys::ModAlt},
                 {"Shift+", GlobalHotKeys::ModShift}};
    // Each prefix is tried once, in this order: "Ctrl+Shift+A" leaves "A" with two bits set, while
    // "Shift+Ctrl+A" loses only "Shift+" and leaves "Ctrl+A" as the key name.
    for (const auto& m : order) {
        const QString prefix = QString::fromLatin1(m.prefix);
        if (key.startsWith(prefix, Qt::CaseInsensitive)) {
            mods |= m.bit;
            key.remove(0, prefix.size());
        }
    }
    return mods;
}

int TGlobalKeys::VirtualKeyCode(const QString& name, bool multimedia) {
    // An empty name, as left by "Ctrl+" alone, would otherwise match a code whose own name is
    // empty.
    if (name.isEmpty())
        return 0;
    for (int vk = 255; vk > 0; --vk) {
        const QString n =
            multimedia ? TCommandCenter::VirtualMMKeyName(vk, 0) : TCommandCenter::VirtualKeyName(vk, 0);
        if (n == name)
            return vk;
    }
    return 0;
}

void TGlobalKeys::InitHotKeys(const std::optional<QList<TGlobalKeyEntry>>& entries, bool enabled,
                              bool enabledMM) {
    if (!entries) {
        FreeSystemKeys();
        return;
    }
    FEnabled = enabled;
    FEnabledMM = enabledMM;
    FreeSystemKeys();
    const auto fail = [this](const char* what, const TGlobalKeyEntry& e, const QString& key, int code) {
        if (LogLine)
            LogLine(QString("TGlobalKeys.InitHotKeys: Cannot init global %1hotkey - %2 / %3 (%4)")
                        .arg(what, Quoted(key), Quoted(e.Name))
                        .arg(code));
    };
    for (const TGlobalKeyEntry& e : *entries) {
        int code = 0;
        try {
            code = TCommandCenter::ExtractCmdNum(e.Name);
        } catch (const std::invalid_argument&) {
            if (LogLine)
                LogLine("TGlobalKeys.InitHotKeys: not a command number: " + Quoted(e.Name));
            return;
        }
        if (FEnabled && !e.Key.isEmpty() && !SetSystemHotKey(e.Key, code, false))
            fail("", e, e.Key, code);
        if (FEnabledMM && !e.MMKey.isEmpty() && !SetSystemHotKey(e.MMKey, code, true))
            fail("MEDIA ", e, e.MMKey, code);
    }
}

bool TGlobalKeys::SetSystemHotKey(const QString& keyText, int code, bool multimedia) {
    const bool known = FIds.contains(keyText);
    // Ids start at 1, and the table is only cleared whole, so its size plus one is unused.
    const int id = known ? FIds.value(keyText) : FIds.size() + 1;
    FKeys.append({id, keyText, code});
    if (known)
        return FVKs.value(id) != 0;  // the first entry with this text holds the key
    FIds.insert(keyText, id);
    QString rest = keyText;
    const int mods = ExtractKeyMods(rest);
    int vk = VirtualKeyCode(rest, multimedia);
    if (IsModifierVK(vk))
        vk = 0;
    if (multimedia)
        vk = MediaCommandToVK(vk);
    // A modifier alone is no key: grabbing it would take the modifier from every other program.
    const bool grabbed = vk != 0 && FLayer.Grab(id, vk, mods);
    // The 0 kept for a failed grab tells FreeSystemKeys to release nothing and makes a later entry
    // with the same text report failure too.
    FVKs.insert(id, grabbed ? vk : 0);
    return grabbed;
}

void TGlobalKeys::FreeSystemKeys() {
    for (auto it = FVKs.cbegin(); it != FVKs.cend(); ++it)
        if (it.value())
            FLayer.Release(it.key());
    FKeys.clear();
    FIds.clear();
    FVKs.clear();
}

void TGlobalKeys::Execute(int action) {
    if (!DisableGlobalKeys && RunCommand)
        RunCommand(action);
}

void TGlobalKeys::KeyPressed(int id) {
    for (const TSysHotKey& k : FKeys) {
        if (k.A != id)
            continue;
        // The capture is asked before Execute looks at DisableGlobalKeys, so a key can be captured
        // while commands are switched off.
        if (CaptureKey && CaptureKey(FVKs.value(id)))
            return;
        // Of several entries sharing one key text, only the earliest runs its command.
        Execute(k.Action);
        return;
    }
}

}  // namespace qv
