// The main window's desktop hooks: global hot keys and the application dialogs.
#include "mainwindow/DesktopHooks.h"
#include "mainwindow/MainForm.h"

namespace qv {

TDesktopHooks& TfrMain::Desktop() {
    if (!FDesktop)
        FDesktop = std::make_unique<TDesktopHooks>(&RunningPrefs);
    return *FDesktop;
}

void TfrMain::RegisterGlobalKeys() {
    Desktop().RegisterGlobalKeys();
}

void TfrMain::FreeGlobalKeys() {
    Desktop().FreeGlobalKeys();
}

}  // namespace qv
