// Whether a window has a button on the desktop's taskbar. On X11 the window carries the skip-taskbar
// state of the window-manager hints; elsewhere nothing happens.
#pragma once

class QWidget;

namespace qv {

// Sets or clears the state. A window not mapped yet carries it in its state property, which the window
// manager reads when it maps the window; a mapped one asks the window manager for it.
void SetSkipTaskbar(QWidget* window, bool skip);
// Whether the window's state property holds it (what the desktop's taskbar reads).
bool SkipsTaskbar(QWidget* window);

}  // namespace qv
