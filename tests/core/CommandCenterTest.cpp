/*
 * Tests the table that ties command codes to key names. A Qt key press is turned into a name by
 * KeyNameOf(), ProcessKey() looks the name up, and the command sink receives the code, or -1 if
 * nothing is bound. Bindings come from a store of preference texts or from the built-in defaults,
 * and the two sources have to agree. The rest checks the code ranges, the key names and the
 * conversion between Qt and virtual key codes.
 */
#include <gtest/gtest.h>

#include <QMap>

#include "core/CmdC.h"
#include "core/CmdCodes.h"
#include "core/CorePrefs.h"
#include "core/VirtualKeys.h"

using namespace qv;

namespace {

// A preference store in memory. The functions it hands out capture this object, so it has to
// outlive the command center that uses them; the tests declare it first for that reason.
struct MemoryStore {
    QMap<QString, QString> values;
    TCommandStore store() {
        // A key that was never written reads as an empty string, which the center treats as
        // unbound.
        return {[this](const QString& k) { return values.value(k); },
                [this](const QString& k, const QString& v) { values[k] = v; }};
    }
};

}  // namespace

TEST(CommandCodes, CategoriesHold180AssignableCodes) {
    const auto codes = AssignableCodes();
    EXPECT_EQ(codes.front(), 50);
    EXPECT_EQ(codes.back(), 508);
    // The upper ends of the code ranges, each still assignable.
    for (int code : {67, 108, 168, 212, 276, 347, 361, 411, 462, 508})
        EXPECT_TRUE(IsAssignableCode(code)) << code;
    // Most of these lie just outside a range: 49 comes before the first code 50, 68 follows 67,
    // 109 follows 108 and 509 follows 508.
    for (int code : {0, 10, 49, 68, 109, 213, 277, 348, 463, 509, 857, 100166}) {
        EXPECT_FALSE(IsAssignableCode(code)) << code;
    }
}

TEST(CommandCenter, LoadReadsEveryAssignableCodeAndMissingStaysEmpty) {
    MemoryStore prefs;
    prefs.values["Command.c050"] = "F2";
    prefs.values["Command.c102"] = "Space";
    // Load() is not called here: constructing the center with a store already reads the bindings.
    TCommandCenter center(prefs.store());
    ASSERT_EQ(center.Commands().size(), 180u);
    EXPECT_EQ(center.GetCommandKey(50), "F2");
    EXPECT_EQ(center.GetCommandKey(508), "");
    EXPECT_EQ(center.GetCommandID("space"), 102);  // letter case ignored
}

TEST(CommandCenter, SaveWritesThreeDigitKeys) {
    MemoryStore prefs;
    TCommandCenter center(prefs.store());
    center.SetKey(50, "Ctrl+O");
    // Saving writes all 180 codes, the unbound ones with an empty text. The number is padded to
    // three digits, so 50 goes under "Command.c050".
    center.Save();
    EXPECT_EQ(prefs.values.value("Command.c050"), "Ctrl+O");
    EXPECT_TRUE(prefs.values.contains("Command.c508"));
    EXPECT_EQ(prefs.values.size(), 180);
}

TEST(CommandCenter, DefaultKeysRunTheirCommands) {
    TCommandCenter center;
    center.SetDefaultKeys();
    std::vector<int> ran;
    center.SetCommandSink([&](int code) { ran.push_back(code); });
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers mods;
        int code;
    };
    // Each row goes the whole way from Qt key to code. Return and the keypad's Enter have to end
    // in the same command, and on the keypad Shift has to make a different key of the plus.
    const Case cases[] = {
        {Qt::Key_Space, Qt::NoModifier, 102},
        {Qt::Key_Right, Qt::NoModifier, 152},
        {Qt::Key_Left, Qt::NoModifier, 153},
        {Qt::Key_Up, Qt::NoModifier, 403},
        {Qt::Key_Down, Qt::NoModifier, 404},
        {Qt::Key_Return, Qt::NoModifier, 204},
        {Qt::Key_Enter, Qt::KeypadModifier, 204},
        {Qt::Key_PageUp, Qt::NoModifier, 255},
        {Qt::Key_PageDown, Qt::NoModifier, 254},
        {Qt::Key_Escape, Qt::NoModifier, 453},
        {Qt::Key_Right, Qt::ControlModifier, 150},
        {Qt::Key_Return, Qt::AltModifier, 203},
        {Qt::Key_F2, Qt::ShiftModifier, 51},
        {Qt::Key_Plus, Qt::KeypadModifier, 407},
        {Qt::Key_Plus, Qt::KeypadModifier | Qt::ShiftModifier, 321},
        {Qt::Key_QuoteLeft, Qt::NoModifier, 200},
        {Qt::Key_Backspace, Qt::NoModifier, 158},
        {Qt::Key_Slash, Qt::ControlModifier, 355},
        {Qt::Key_Backslash, Qt::NoModifier, 270},  // bound by hand below: it has no default
    };
    center.SetKey(270, "\\");
    for (const Case& c : cases) {
        // Emptied before each press, so the size check shows that one press runs exactly one
        // command.
        ran.clear();
        center.ProcessKey(KeyNameOf(c.qtKey, c.mods));
        ASSERT_EQ(ran.size(), 1u) << KeyNameOf(c.qtKey, c.mods).toStdString();
        EXPECT_EQ(ran[0], c.code) << KeyNameOf(c.qtKey, c.mods).toStdString();
    }
}

// "Default keys" gives the keys of a first start: every assignable code as the default preference
// document binds it ("Select all", "Rotate" and "Bookmarks" included).
TEST(CommandCenter, DefaultKeysAreTheKeysOfAFirstStart) {
    qv::TXMLCorePrefs defaults;
    defaults.LoadDefaults();
    // The write function is left empty because this center only loads.
    TCommandCenter firstStart({[&](const QString& key) { return defaults.ReadString(key); }, {}});
    firstStart.Load();
    TCommandCenter reset;
    reset.SetDefaultKeys();
    int compared = 0;
    for (int code : AssignableCodes()) {
        EXPECT_EQ(reset.GetCommandKey(code), firstStart.GetCommandKey(code)) << code;
        ++compared;
    }
    // Makes sure that the loop really compared the whole set; with no codes it would pass without
    // checking anything.
    EXPECT_EQ(compared, 180);
    EXPECT_EQ(reset.GetCommandKey(276), "Ctrl+A");
    EXPECT_EQ(reset.GetCommandKey(347), "Z");
    EXPECT_EQ(reset.GetCommandKey(270), "");
}

TEST(CommandCenter, UnboundAndLoneModifierSendMinusOne) {
    TCommandCenter center;
    center.SetDefaultKeys();
    std::vector<int> ran;
    center.SetCommandSink([&](int code) { ran.push_back(code); });
    // A modifier alone gives a name that ends in "+" and is bound to nothing, so it is sent as -1.
    // The empty name is dropped earlier, which is why two calls leave one entry.
    const QString ctrlAlone = KeyNameOf(Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(ctrlAlone, "Ctrl+");
    center.ProcessKey(ctrlAlone);
    center.ProcessKey("");  // nothing sent for an empty name
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0], -1);
}

TEST(CommandCenter, LaterBindingOfSameKeyWins) {
    TCommandCenter center;
    // Both codes are given the same key, and the lookup has to yield 300, not the first match 100.
    center.SetKey(100, "K");
    center.SetKey(300, "K");
    EXPECT_EQ(center.GetCommandID("k"), 300);
    center.SetKey(9999, "J");  // codes not present are appended
    EXPECT_EQ(center.GetCommandID("J"), 9999);
    // An empty name finds nothing, although unbound commands have an empty key themselves.
    EXPECT_EQ(center.GetCommandID(""), -1);
}

TEST(CommandCenter, KeyNames) {
    struct Case {
        int vk;
        TShiftState shift;
        const char* name;
    };
    // Modifiers are always written in the order Ctrl, Alt, Shift. A code without a name appears as
    // its number in angle brackets, and a modifier's own code adds nothing, so 17 with Ctrl is
    // just "Ctrl+". Codes 111 and 191 share the name "/", so a binding to it answers to both keys.
    const Case cases[] = {
        {124, ssNone, "<124>"},      {124, ssShift, "Shift+<124>"},
        {17, ssCtrl, "Ctrl+"},       {37, ssCtrl | ssAlt | ssShift, "Ctrl+Alt+Shift+Left"},
        {107, ssNone, "NP+"},        {108, ssNone, "NP sep"},
        {111, ssNone, "/"},          {191, ssNone, "/"},
        {192, ssShift, "Shift+`"},   {220, ssNone, "\\"},
        {179, ssNone, "Play/Pause"}, {65, ssAlt, "Alt+A"},
        {123, ssNone, "F12"},        {226, ssNone, "Macro"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TCommandCenter::VirtualKeyName(c.vk, c.shift), c.name) << c.vk;
    // Multimedia keys have a numbering of their own: 10 is a volume key here. Zero gives no name
    // at all, an unknown number its value in brackets.
    EXPECT_EQ(TCommandCenter::VirtualMMKeyName(10, ssNone), "Volume Up");
    EXPECT_EQ(TCommandCenter::VirtualMMKeyName(14, ssCtrl), "Ctrl+Play/Pause");
    EXPECT_EQ(TCommandCenter::VirtualMMKeyName(0, ssNone), "");
    EXPECT_EQ(TCommandCenter::VirtualMMKeyName(99, ssNone), "<99>");
    EXPECT_EQ(TCommandCenter::PrefKey(50), "Command.c050");
    EXPECT_EQ(TCommandCenter::ExtractCmdNum("102"), 102);
    // Text that is not a number throws instead of giving a code that might belong to a command.
    EXPECT_THROW(TCommandCenter::ExtractCmdNum("Ctrl+X"), std::invalid_argument);
}

TEST(VirtualKeys, QtAndVirtualCodesRoundTrip) {
    for (int vk :
         {8, 13, 27, 32, 33, 37, 40, 45, 46, 65, 90, 48, 57, 112, 123, 173, 179, 186, 192, 219, 222}) {
        EXPECT_EQ(QtKeyToVK(VKToQtKey(vk)), vk) << vk;
    }
    // The same Qt key gives two codes: 101 with the keypad modifier, 53 (the character '5')
    // without it. A key that cannot be converted gives 0.
    EXPECT_EQ(QtKeyToVK(Qt::Key_5, Qt::KeypadModifier), 101);
    EXPECT_EQ(QtKeyToVK(Qt::Key_5), '5');
    EXPECT_EQ(QtKeyToVK(Qt::Key_unknown), 0);
}
