#include "mainwindow/MainKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include "core/VirtualKeys.h"
#include "platform/KeyboardFocus.h"

namespace qv {

namespace {

TKeyPress KeyPressOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    TKeyPress press;
    press.Key = QtKeyToVK(qtKey, modifiers);
    press.Shift.Shift = modifiers & Qt::ShiftModifier;
    press.Shift.Ctrl = modifiers & Qt::ControlModifier;
    press.Shift.Alt = modifiers & Qt::AltModifier;
    press.Name = KeyNameOf(qtKey, modifiers);
    return press;
}

// A native window inside the main window that is no widget's: the video's, which the renderer draws into.
bool IsNativeWindowInside(const QWindow* native, const QWidget& window) {
    if (!native || !native->parent() || native->inherits("QWidgetWindow"))
        return false;
    const QWindow* top = native;
    while (top->parent())
        top = top->parent();
    return top == window.windowHandle();
}

}  // namespace

TMainKeys::TMainKeys(std::unique_ptr<TKeysWindow> window, TSettingsSnapshot& snapshot)
    : FWindow(std::move(window)), st(snapshot), FInput(snapshot) {
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &FWindow->Widget(),
                     [this](QWindow* focus) { TakeFocusFromVideo(focus); });
}

// The keyboard focus that lands on the video's own window (the toolkit hands it on from the container the
// window sits in, and a window manager or a tool may set it there) goes back to the main window: that
// window gives its keys to no widget, and the main window counts as inactive meanwhile, so every key,
// the quit key too, was lost.
void TMainKeys::TakeFocusFromVideo(QWindow* focus) {
    QWidget& window = FWindow->Widget();
    if (!IsNativeWindowInside(focus, window))
        return;
    QWidget* focused = window.focusWidget();
    if (focused && focused->inherits("QWindowContainer"))
        window.setFocus(Qt::OtherFocusReason);
    GiveKeyboardFocus(&window);
}

TMainKeys::~TMainKeys() = default;

// A key press reaches the focused control first and then, when it ignores it, each parent up to the
// window: it is handled once, where it first arrives.
bool TMainKeys::Preview(QObject* watched, QEvent* e) {
    QWidget& window = FWindow->Widget();
    if ((e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) || !window.isActiveWindow())
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &window)
        return false;
    QWidget* focus = QApplication::focusWidget();
    auto* key = static_cast<QKeyEvent*>(e);
    if (e->type() == QEvent::KeyRelease) {
        if (!key->isAutoRepeat() && (widget == focus || (!focus && widget == &window)))
            KeyUp(key->key(), key->modifiers());
        return false;
    }
    const TKeyStamp stamp{key->key(), int(key->modifiers()), key->timestamp()};
    if (widget == &window && FPassedOn == stamp) {
        FPassedOn = {};
        return false;
    }
    if (widget != &window && widget != focus)
        return false;
    // The search box takes every key typed into it; what it leaves (Return, Esc, a binding's key) goes up
    // to the window, which must not run it as one of its own. While a search goes on that holds also for a
    // key that reaches another control, the program having moved the focus away for a moment: Esc ends the
    // search there, never the program.
    QWidget* search = FWindow->SearchBox();
    if (search && widget != search && FWindow->Searching()) {
        FPassedOn = stamp;
        QCoreApplication::sendEvent(search, key);
        return true;
    }
    if (search && widget == search) {
        FPassedOn = stamp;
        return false;
    }
    FCurrent = key;
    const bool consumed = KeyDown(key->key(), key->modifiers());
    FCurrent = nullptr;
    FPassedOn = widget != &window && !consumed ? stamp : TKeyStamp{};
    return consumed;
}

bool TMainKeys::KeyDown(int qtKey, Qt::KeyboardModifiers modifiers) {
    const TKeyPress press = KeyPressOf(qtKey, modifiers);
    if (press.Key == 0)
        return false;
    const bool consumed = FInput.KeyDown(press, FWindow->KeyHost());
    FWindow->SetMonitoringUrls(st.stMonitoringUrls);  // Ctrl+Shift+U
    return consumed;
}

void TMainKeys::KeyUp(int qtKey, Qt::KeyboardModifiers modifiers) {
    const TKeyPress press = KeyPressOf(qtKey, modifiers);
    if (press.Key != 0)
        FInput.KeyUp(press, FWindow->KeyHost());
}

void TMainKeys::ClsAltCtrlShift() {
    FInput.ClsAltCtrlShift(FWindow->KeyHost());
}

}  // namespace qv
