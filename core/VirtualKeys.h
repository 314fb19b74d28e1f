// The one table between Qt key codes and the Windows virtual-key codes that key
// bindings and hot keys are stored with.
#pragma once

#include <Qt>

#include "core/CmdC.h"

namespace qv {

// Virtual-key code of a Qt key; keypad keys (Qt::KeypadModifier) map to the
// numeric-pad codes. 0 when the key has no virtual-key code.
int QtKeyToVK(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Qt key of a virtual-key code (keypad codes give the plain key); 0 when unknown.
int VKToQtKey(int vk);
bool IsKeypadVK(int vk);
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers);
// The key name a key press is bound with, e.g. "Ctrl+Right" or "NP+".
QString KeyNameOf(int qtKey, Qt::KeyboardModifiers modifiers);

}  // namespace qv
