// The command centre: one key binding per assignable command code, key names,
// and the road from a key or a code to the main window's command handler.
#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace qv {

// Modifier set of a key press, as the key-name format orders them.
enum TShiftFlag : unsigned { ssNone = 0, ssShift = 1, ssAlt = 2, ssCtrl = 4 };
using TShiftState = unsigned;

struct TCommand {
    int QVC = 0;
    QString Key;  // empty = no key
};

// Where bindings are stored: "Command.c050" style preference keys.
struct TCommandStore {
    std::function<QString(const QString& key)> read;
    std::function<void(const QString& key, const QString& value)> write;
};

class TCommandCenter {
public:
    // Runs a command before returning (the main window's command handler).
    using TCommandSink = std::function<void(int code)>;

    explicit TCommandCenter(TCommandStore store = {});

    void Load();
    void Save() const;
    void Clear(int Level);
    void SetDefaultKeys();
    void SetKey(int code, const QString& key);
    QString GetCommandKey(int code) const;
    int GetCommandID(const QString& key) const;
    void ProcessKey(const QString& key) const;
    void ProcessCommand(int code) const;
    // True while the command running was asked for by a key (ProcessKey), not a menu, button or code.
    bool RunningKey() const { return FRunningKey; }
    // Runs the command after the current event has been handled.
    void PostCommand(int code) const;

    void SetCommandSink(TCommandSink sink) { FSink = std::move(sink); }
    const std::vector<TCommand>& Commands() const { return FCommands; }

    static QString PrefKey(int code);
    // The language keys of a command's name ("Command.050") and of a category's name.
    static QString GetCommandName(int code);
    static QString GetCategoryName(int n);
    static QString VirtualKeyName(int Key, TShiftState Shift);
    static QString VirtualMMKeyName(int Key, TShiftState Shift);
    // The whole text as a number; throws std::invalid_argument for other text.
    static int ExtractCmdNum(const QString& text);

private:
    TCommandStore FStore;
    TCommandSink FSink;
    std::vector<TCommand> FCommands;
    mutable bool FRunningKey = false;
};

// The bindings SetDefaultKeys installs, in code order (codes without a key included).
const std::vector<TCommand>& DefaultKeyBindings();

// The global command centre, created and freed by the core.
extern TCommandCenter* Center;

}  // namespace qv
