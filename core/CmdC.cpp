/*
 * Ties command codes to key names and turns key codes into those names. A key event becomes text
 * such as "Ctrl+F2", ProcessKey looks that text up in the command list, and the code found goes to
 * the sink. Bindings are matched as text, so the spelling made by the naming functions is also the
 * stored format; changing a name cuts off bindings saved under the old one. The list is loaded on
 * construction, and later edits stay in memory until Save.
 */
#include "core/CmdC.h"

#include <utility>

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <stdexcept>

#include "core/CmdCodes.h"

namespace qv {

// The constructor doesn't set this, so creating a TCommandCenter leaves it null until it is
// assigned.
TCommandCenter* Center = nullptr;

namespace {

// Shared by the key naming and the default bindings, so both spell this key the same way.
const QString kGrave = QString(QChar(0x60));

// The order Ctrl, Alt, Shift is fixed because bindings are compared as text: Ctrl and Shift with
// F2 gives "Ctrl+Shift+F2", and a binding stored as "Shift+Ctrl+F2" would not match it.
QString ModifierPrefix(TShiftState shift) {
    QString prefix;
    if (shift & ssCtrl)
        prefix += "Ctrl+";
    if (shift & ssAlt)
        prefix += "Alt+";
    if (shift & ssShift)
        prefix += "Shift+";
    return prefix;
}

// Fallback that lets a key without a name still be bound: 200 becomes "<200>".
QString NumberedName(int key) {
    return "<" + QString::number(key) + ">";
}

// Names shared by ordinary and multimedia keys: 95 and 166..226.
QString ExtendedKeyName(int key) {
    // Each range test below spans exactly the length of its table, which keeps the index in
    // bounds: key 174 gives media[1], "Vol-". Extend a table and its range together.
    static const char* const browser[] = {"Back",   "Forward",   "Refresh", "Stop",
                                          "Search", "Favorites", "Web/Home"};
    static const char* const media[] = {"Mute", "Vol-", "Vol+", "Next", "Prev", "Stop", "Play/Pause"};
    static const char* const apps[] = {"Mail", "Media", "APP1", "APP2"};
    static const char* const oem1[] = {";", "=", ",", "-", ".", "/"};
    static const char* const oem2[] = {"[", "\\", "]", "'"};
    if (key == 95)
        return "Sleep";
    if (key >= 166 && key <= 172)
        return browser[key - 166];
    if (key >= 173 && key <= 179)
        return media[key - 173];
    if (key >= 180 && key <= 183)
        return apps[key - 180];
    if (key >= 186 && key <= 191)
        return oem1[key - 186];
    if (key == 192)
        return kGrave;
    if (key >= 219 && key <= 222)
        return oem2[key - 219];
    if (key == 226)
        return "Macro";
    // Empty tells both callers to fall back to the numbered name.
    return {};
}

QString PlainKeyName(int key) {
    static const char* const nav[] = {"PageUp", "PageDown", "End", "Home", "Left", "Up", "Right", "Down"};
    static const char* const edit[] = {"Select", "Print", "Exec", "PrintScreen", "Insert", "Delete", "Help"};
    static const char* const pad[] = {"NP*", "NP+", "NP sep", "NP-", "NP.", "/"};
    // A modifier pressed alone (16 to 18) adds no name, so the full text is just its prefix, such
    // as "Ctrl+". That isn't empty, so ProcessKey still looks it up.
    switch (key) {
        case 0:
        case 16:
        case 17:
        case 18:
            return "";
        case 8:
            return "BkSp";
        case 9:
            return "Tab";
        case 12:
            return "Clear";
        case 13:
            return "Enter";
        case 19:
            return "Pause";
        case 20:
            return "CapsLock";
        case 27:
            return "Esc";
        case 32:
            return "Space";
        case 91:
            return "LWin";
        case 92:
            return "RWin";
        case 93:
            return "Apps";
        case 144:
            return "NumLock";
        case 145:
            return "ScrollLock";
        default:
            break;
    }
    if (key >= 33 && key <= 40)
        return nav[key - 33];
    if (key >= 41 && key <= 47)
        return edit[key - 41];
    // Codes of digits and capital letters equal their characters, so 65 gives "A". Small letters
    // don't work this way: 97 is "NP1".
    if ((key >= 48 && key <= 57) || (key >= 65 && key <= 90))
        return QString(QChar(key));
    if (key >= 96 && key <= 105)
        return "NP" + QString::number(key - 96);
    // Key 111 gets "/", the same name as key 191, so one binding answers to both.
    if (key >= 106 && key <= 111)
        return pad[key - 106];
    // 112 gives "F1" and 123 gives "F12"; 124 falls through to "<124>".
    if (key >= 112 && key <= 123)
        return "F" + QString::number(key - 111);
    const QString extended = ExtendedKeyName(key);
    return extended.isEmpty() ? NumberedName(key) : extended;
}

// The low numbers here are a separate set from those in PlainKeyName: 8 is "Mute" here but "BkSp"
// there, so the caller must know which kind of event it has. Volume down is "Volume Down" for 9
// but "Vol-" for 174, and these bind separately.
QString MultimediaKeyName(int key) {
    switch (key) {
        case 0:
            return "";
        case 8:
            return "Mute";
        case 9:
            return "Volume Down";
        case 10:
            return "Volume Up";
        case 11:
            return "Next Track";
        case 12:
            return "Prev Track";
        case 13:
            return "Stop";
        case 14:
            return "Play/Pause";
        case 46:
            return "Play";
        case 47:
            return "Pause";
        case 49:
            return "Fast Forward";
        case 50:
            return "Rewind";
        case 51:
            return "Channel Up";
        case 52:
            return "Channel Down";
        default:
            break;
    }
    const QString extended = ExtendedKeyName(key);
    return extended.isEmpty() ? NumberedName(key) : extended;
}

}  // namespace

// Built once on the first call and kept, so the reference stays valid. An empty key means the
// command starts unbound. Keys must be spelled as VirtualKeyName produces them: Alt with key 107
// gives "Alt+NP+", which finds 325.
const std::vector<TCommand>& DefaultKeyBindings() {
    static const std::vector<TCommand> defaults = {
        {50, "F2"},
        {51, "Shift+F2"},
        {52, "F3"},
        {53, "Shift+F3"},
        {54, "Alt+F3"},
        {55, ""},
        {56, ""},
        {57, ""},
        {58, ""},
        {59, "Ctrl+H"},
        {60, "Shift+I"},
        {61, "I"},
        {62, "Alt+I"},
        {63, "Ctrl+F2"},
        {64, "Alt+R"},
        {65, ""},
        {66, ""},
        {67, ""},
        {100, "Alt+X"},
        {101, "Alt+V"},
        {102, "Space"},
        {103, "Alt+Q"},
        {104, "Ctrl+X"},
        {105, "F9"},
        {106, ""},
        {107, ""},
        {108, ""},
        {150, "Ctrl+Right"},
        {151, "Ctrl+Left"},
        {152, "Right"},
        {153, "Left"},
        {154, "Shift+Right"},
        {155, "Shift+Left"},
        {156, "Alt+Right"},
        {157, "Alt+Left"},
        {158, "BkSp"},
        {159, "B"},
        {160, "L"},
        {161, ""},
        {162, "O"},
        {163, "E"},
        {164, "Shift+E"},
        {165, "Shift+O"},
        {166, "Alt+E"},
        {167, "Ctrl+E"},
        {168, "Alt+O"},
        {200, kGrave},
        {201, "A"},
        {202, "End"},
        {203, "Alt+Enter"},
        {204, "Enter"},
        {205, "Home"},
        {206, "P"},
        {207, "Alt+P"},
        {208, "F11"},
        {209, "["},
        {210, "]"},
        {211, ""},
        {212, ""},
        {250, "Shift+W"},
        {251, "Alt+F"},
        {252, "Shift+F"},
        {253, "Ctrl+Enter"},
        {254, "PageDown"},
        {255, "PageUp"},
        {256, "Insert"},
        {257, "Shift+Insert"},
        {258, "Delete"},
        {259, "F8"},
        {260, "Shift+Delete"},
        {261, ""},
        {262, "Ctrl+R"},
        {263, "Ctrl+Up"},
        {264, "Ctrl+Down"},
        {265, "Ctrl+Home"},
        {266, ""},
        {267, ""},
        {268, "R"},
        {269, "Shift+R"},
        {270, ""},
        {271, "Ctrl+J"},
        {272, "Ctrl+F"},
        {273, "F6"},
        {274, "Ctrl+P"},
        {275, ""},
        {276, "Ctrl+A"},
        {300, "Shift+V"},
        {301, "F12"},
        {302, "Ctrl+F12"},
        {303, ""},
        {304, ""},
        {305, "Ctrl+S"},
        {306, "Alt+1"},
        {307, "Alt+2"},
        {308, "Alt+3"},
        {309, "Alt+4"},
        {310, "Shift+" + kGrave},
        {311, "Shift+1"},
        {312, "Shift+2"},
        {313, "Shift+3"},
        {314, "Shift+4"},
        {315, "Shift+5"},
        {316, "Shift+6"},
        {317, "Shift+7"},
        {318, "Shift+8"},
        {319, "="},
        {320, "-"},
        {321, "Shift+NP+"},
        {322, "Shift+NP-"},
        {323, "Ctrl+NP+"},
        {324, "Ctrl+NP-"},
        {325, "Alt+NP+"},
        {326, "Alt+NP-"},
        {327, "NP*"},
        {328, "Alt+" + kGrave},
        {329, "NP."},
        {330, "Q"},
        {331, ""},
        {332, "Shift+Q"},
        {333, "Ctrl+Q"},
        {334, "Ctrl+V"},
        {335, ""},
        {336, ""},
        {337, ""},
        {338, ""},
        {339, ""},
        {340, ""},
        {341, ""},
        {342, ""},
        {343, "NP4"},
        {344, "NP6"},
        {345, "NP8"},
        {346, "NP2"},
        {347, "Z"},
        {350, "Alt+S"},
        {351, ""},
        {352, "S"},
        {353, "Shift+/"},
        {354, ""},
        {355, "Ctrl+/"},
        {356, "Shift+S"},
        {357, "Ctrl+,"},
        {358, "Ctrl+."},
        {359, "Shift+="},
        {360, "Shift+-"},
        {361, ""},
        {400, "Alt+A"},
        {401, "/"},
        {402, "Shift+A"},
        {403, "Up"},
        {404, "Down"},
        {405, "M"},
        {406, "NP-"},
        {407, "NP+"},
        {408, ""},
        {409, ""},
        {410, ""},
        {411, ""},
        {450, "F10"},
        {451, "F1"},
        {452, "Ctrl+F1"},
        {453, "Esc"},
        {454, ""},
        {455, ""},
        {456, ""},
        {457, ""},
        {458, ""},
        {459, ""},
        {460, ""},
        {461, "Shift+T"},
        {462, ""},
        {500, "F4"},
        {501, "F5"},
        {502, ""},
        {503, ""},
        {504, ""},
        {505, ""},
        {506, "Ctrl+PageUp"},
        {507, "Ctrl+PageDown"},
        {508, ""},
    };
    return defaults;
}

// The store has to be in place before Load, which reads through it.
TCommandCenter::TCommandCenter(TCommandStore store) : FStore(std::move(store)) {
    Load();
}

// Pads to three digits, so 50 gives "Command.c050". Saved bindings are found by this text, so its
// form must stay the same.
QString TCommandCenter::PrefKey(int code) {
    return QString("Command.c%1").arg(code, 3, 10, QChar('0'));
}

void TCommandCenter::Load() {
    // Drops unsaved edits, along with entries SetKey added for codes outside AssignableCodes.
    FCommands.clear();
    for (int code : AssignableCodes()) {
        // Without a reader each command still gets an entry, with an empty key.
        FCommands.push_back({code, FStore.read ? FStore.read(PrefKey(code)) : QString()});
    }
}

void TCommandCenter::Save() const {
    if (!FStore.write)
        return;
    // Empty keys are written too, so the store learns of removed bindings.
    for (const TCommand& command : FCommands)
        FStore.write(PrefKey(command.QVC), command.Key);
}

void TCommandCenter::Clear(int Level) {
    // Any level but 0 leaves the bindings as they are.
    if (Level != 0)
        return;
    for (int code : AssignableCodes())
        SetKey(code, QString());
}

void TCommandCenter::SetDefaultKeys() {
    // Clearing first leaves assignable codes that the default table lacks without a key, rather
    // than with their old one.
    Clear(0);
    for (const TCommand& binding : DefaultKeyBindings())
        SetKey(binding.QVC, binding.Key);
}

// Replaces the key of a listed code or appends a new entry. It doesn't check whether another
// command already has the key; GetCommandID settles that.
void TCommandCenter::SetKey(int code, const QString& key) {
    for (TCommand& command : FCommands) {
        if (command.QVC == code) {
            command.Key = key;
            return;
        }
    }
    FCommands.push_back({code, key});
}

// An unknown code and an unbound command both give an empty string.
QString TCommandCenter::GetCommandKey(int code) const {
    QString key;
    for (const TCommand& command : FCommands) {
        if (command.QVC == code)
            key = command.Key;
    }
    return key;
}

int TCommandCenter::GetCommandID(const QString& key) const {
    // Unbound commands hold an empty key, so without this test an empty name would match one of
    // them.
    if (key.isEmpty())
        return -1;
    int found = -1;
    for (const TCommand& command : FCommands) {
        // The search runs on after a match, so the last entry wins: if 102 and a later 330 both
        // hold "Space", the result is 330.
        if (command.Key.compare(key, Qt::CaseInsensitive) == 0)
            found = command.QVC;
    }
    return found;
}

void TCommandCenter::ProcessKey(const QString& key) const {
    if (key.isEmpty())
        return;
    // Keeping the previous value makes nesting work: if the sink calls ProcessKey again, the inner
    // call puts back true and only the outermost puts back false.
    const bool outer = std::exchange(FRunningKey, true);
    // A key bound to nothing still reaches the sink, as code -1.
    ProcessCommand(GetCommandID(key));
    FRunningKey = outer;
}

void TCommandCenter::ProcessCommand(int code) const {
    if (FSink)
        FSink(code);
}

void TCommandCenter::PostCommand(int code) const {
    // The lambda holds its own copy of the sink, so the delayed call doesn't touch this object and
    // isn't affected if FSink is replaced meanwhile.
    TCommandSink sink = FSink;
    if (!sink || !QCoreApplication::instance())
        return;
    // A zero timer runs the command once control is back in the event loop. With the application
    // as context, the call is dropped if the application object is destroyed first.
    QTimer::singleShot(0, QCoreApplication::instance(), [sink, code] { sink(code); });
}

// Padded like PrefKey but without the "c": 50 gives "Command.050".
QString TCommandCenter::GetCommandName(int code) {
    return QString("Command.%1").arg(code, 3, 10, QChar('0'));
}

QString TCommandCenter::GetCategoryName(int n) {
    return QString("Command.Category.%1").arg(n);
}

QString TCommandCenter::VirtualKeyName(int Key, TShiftState Shift) {
    // Only the low 16 bits name the key. 0x10041 is cut to 65 and gives "A"; unmasked it would
    // come out as "<65601>".
    return ModifierPrefix(Shift) + PlainKeyName(Key & 0xFFFF);
}

QString TCommandCenter::VirtualMMKeyName(int Key, TShiftState Shift) {
    return ModifierPrefix(Shift) + MultimediaKeyName(Key & 0xFFFF);
}

// The whole text must be a decimal integer; "F2" or an empty string throws, so callers need to be
// ready for that. The value isn't checked against the known commands, and "-1" is returned as -1.
int TCommandCenter::ExtractCmdNum(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw std::invalid_argument("'" + text.toStdString() + "' is not a valid integer value");
    return value;
}

}  // namespace qv
