/*
 * Translates key codes between Qt and Windows in both directions and builds the name of a key
 * press from the result. Letters, digits, function keys and keypad digits are computed from their
 * ranges; the rest comes from switches and the pair tables. Several Qt keys may share one
 * virtual-key code, so a translation there and back need not end at the key it began with. Both
 * directions give 0 for a key they do not know.
 */
#include "core/VirtualKeys.h"

#include <utility>

namespace qv {

namespace {

struct KeyPair {
    int qt;
    int vk;
};

// Keys outside the letter, digit and function-key ranges.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, 8},     {Qt::Key_Tab, 9},
    {Qt::Key_Backtab, 9},       {Qt::Key_Clear, 12},
    {Qt::Key_Return, 13},       {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},        {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},          {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},     {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},        {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},     {Qt::Key_End, 35},
    {Qt::Key_Home, 36},         {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},           {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},         {Qt::Key_Select, 41},
    {Qt::Key_Printer, 42},      {Qt::Key_Execute, 43},
    {Qt::Key_Print, 44},        {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},       {Qt::Key_Help, 47},
    {Qt::Key_Super_L, 91},      {Qt::Key_Super_R, 92},
    {Qt::Key_Menu, 93},         {Qt::Key_Sleep, 95},
    {Qt::Key_NumLock, 144},     {Qt::Key_ScrollLock, 145},
    {Qt::Key_Back, 166},        {Qt::Key_Forward, 167},
    {Qt::Key_Refresh, 168},     {Qt::Key_Stop, 169},
    {Qt::Key_Search, 170},      {Qt::Key_Favorites, 171},
    {Qt::Key_HomePage, 172},    {Qt::Key_VolumeMute, 173},
    {Qt::Key_VolumeDown, 174},  {Qt::Key_VolumeUp, 175},
    {Qt::Key_MediaNext, 176},   {Qt::Key_MediaPrevious, 177},
    {Qt::Key_MediaStop, 178},   {Qt::Key_MediaTogglePlayPause, 179},
    {Qt::Key_MediaPlay, 179},   {Qt::Key_LaunchMail, 180},
    {Qt::Key_LaunchMedia, 181}, {Qt::Key_Launch0, 182},
    {Qt::Key_Launch1, 183},     {Qt::Key_Semicolon, 186},
    {Qt::Key_Colon, 186},       {Qt::Key_Equal, 187},
    {Qt::Key_Plus, 187},        {Qt::Key_Comma, 188},
    {Qt::Key_Less, 188},        {Qt::Key_Minus, 189},
    {Qt::Key_Underscore, 189},  {Qt::Key_Period, 190},
    {Qt::Key_Greater, 190},     {Qt::Key_Slash, 191},
    {Qt::Key_Question, 191},    {Qt::Key_QuoteLeft, 192},
    {Qt::Key_AsciiTilde, 192},  {Qt::Key_BracketLeft, 219},
    {Qt::Key_BraceLeft, 219},   {Qt::Key_Backslash, 220},
    {Qt::Key_Bar, 220},         {Qt::Key_BracketRight, 221},
    {Qt::Key_BraceRight, 221},  {Qt::Key_Apostrophe, 222},
    {Qt::Key_QuoteDbl, 222},
};

// Shifted digits of a US layout reach Qt as their symbols.
constexpr KeyPair kShiftedDigits[] = {
    {Qt::Key_Exclam, '1'},    {Qt::Key_At, '2'},          {Qt::Key_NumberSign, '3'}, {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},   {Qt::Key_AsciiCircum, '6'}, {Qt::Key_Ampersand, '7'},  {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'}, {Qt::Key_ParenRight, '0'},
};

// A 0 from here is not final: QtKeyToVK then tries its general ranges and tables. So Home on the
// keypad, which has no case here, still becomes 36.
int KeypadVK(int qtKey) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return 96 + (qtKey - Qt::Key_0);
    switch (qtKey) {
        case Qt::Key_Asterisk:
            return 106;
        case Qt::Key_Plus:
            return 107;
        case Qt::Key_Minus:
            return 109;
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return 110;
        case Qt::Key_Slash:
            return 111;
        // The same code as Return, so both Enter keys share a binding and IsKeypadVK is false for
        // it.
        case Qt::Key_Enter:
            return 13;
        default:
            return 0;
    }
}

}  // namespace

// The range also takes in 108, which neither translation here knows.
bool IsKeypadVK(int vk) {
    return vk >= 96 && vk <= 111;
}

int QtKeyToVK(int qtKey, Qt::KeyboardModifiers modifiers) {
    // The keypad has to be tried first, since its digits and signs have the same Qt codes as the
    // main keys: 7 gives 103 with the modifier and 55 without it.
    if (modifiers & Qt::KeypadModifier) {
        if (const int vk = KeypadVK(qtKey))
            return vk;
    }
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
        return qtKey;  // same codes as ASCII
    }
    // F1 to F24 are consecutive in both numberings, so F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    // An asterisk that arrives without the keypad modifier is taken as Shift+8 and gives the code
    // of '8'; with the modifier it has already returned as 106.
    for (const KeyPair& pair : kShiftedDigits) {
        if (pair.qt == qtKey)
            return pair.vk;
    }
    for (const KeyPair& pair : kKeys) {
        if (pair.qt == qtKey)
            return pair.vk;
    }
    return 0;
}

int VKToQtKey(int vk) {
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        return vk;
    if (vk >= 96 && vk <= 105)
        return Qt::Key_0 + (vk - 96);
    if (vk >= 112 && vk <= 135)
        return Qt::Key_F1 + (vk - 112);
    // The keypad origin is lost here: 110 gives Period, and QtKeyToVK turns that into 190 unless
    // the caller passes the keypad modifier again.
    switch (vk) {
        case 106:
            return Qt::Key_Asterisk;
        case 107:
            return Qt::Key_Plus;
        case 109:
            return Qt::Key_Minus;
        case 110:
            return Qt::Key_Period;
        case 111:
            return Qt::Key_Slash;
        default:
            break;
    }
    // The order of kKeys matters for shared codes: 13 gives Return and not Enter, 186 gives
    // Semicolon and not Colon.
    for (const KeyPair& pair : kKeys) {
        if (pair.vk == vk)
            return pair.qt;  // the first pair of a code is its plain key
    }
    return 0;
}

// Other modifiers, such as Meta and the keypad flag, are dropped.
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers) {
    TShiftState shift = ssNone;
    if (modifiers & Qt::ShiftModifier)
        shift |= ssShift;
    if (modifiers & Qt::AltModifier)
        shift |= ssAlt;
    if (modifiers & Qt::ControlModifier)
        shift |= ssCtrl;
    return shift;
}

QString KeyNameOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    // The modifiers serve twice: the keypad flag picks the code, while Shift, Alt and Ctrl go into
    // the shift state.
    return TCommandCenter::VirtualKeyName(QtKeyToVK(qtKey, modifiers), ShiftStateOf(modifiers));
}

}  // namespace qv
