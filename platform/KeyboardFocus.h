// The keyboard focus given to a top-level window of the program at once. On X11 the focus is set on the
// server with the current time: a request stamped with the time of the last event the toolkit saw is
// refused when the focus was moved since (by a tool or a window manager). Elsewhere the toolkit asks.
#pragma once

class QWidget;

namespace qv {

void GiveKeyboardFocus(QWidget* window);

}  // namespace qv
