// The main window's keys. It owns the key road's state (the held modifiers, the expert keys, a held-button
// speed play), the window's side of the road, the key event the road runs for, and the key press a
// focused control got first and passed on to its parents: a key is handled once, where it first arrives.
#pragma once

#include <Qt>
#include <memory>

#include "mainwindow/KeyInput.h"

class QEvent;
class QKeyEvent;
class QObject;
class QWidget;
class QWindow;

namespace qv {

// What the keys need of the main window.
class TKeysWindow {
public:
    virtual ~TKeysWindow() = default;
    // The window whose keys are previewed before its controls see them.
    virtual QWidget& Widget() = 0;
    // The playlist's search box, which takes what is typed into it; null while it is not made.
    virtual QWidget* SearchBox() const = 0;
    // A search goes on in that box.
    virtual bool Searching() const = 0;
    // The window's side of the key road.
    virtual TKeyInputHost& KeyHost() = 0;
    // The ticks watch the clipboard for links, or do not (a key switches it).
    virtual void SetMonitoringUrls(bool on) = 0;
};

class TMainKeys {
public:
    TMainKeys(std::unique_ptr<TKeysWindow> window, TSettingsSnapshot& st);
    ~TMainKeys();

    TKeyInput& Input() { return FInput; }
    // A key event before `watched` sees it; true when the key was consumed.
    bool Preview(QObject* watched, QEvent* e);
    // The key-down road; true when the key was consumed.
    bool KeyDown(int qtKey, Qt::KeyboardModifiers modifiers);
    void KeyUp(int qtKey, Qt::KeyboardModifiers modifiers);
    // Forgets the held modifiers and ends a held-button speed play.
    void ClsAltCtrlShift();
    // The key event the road runs for (the focused grid gets it); null between keys.
    QKeyEvent* CurrentEvent() const { return FCurrent; }

private:
    void TakeFocusFromVideo(QWindow* focus);
    // A key press the focused control got first and passed on to its parents.
    struct TKeyStamp {
        int Key = 0;
        int Modifiers = 0;
        quint64 Time = 0;
        bool operator==(const TKeyStamp&) const = default;
    };
    std::unique_ptr<TKeysWindow> FWindow;
    TSettingsSnapshot& st;
    TKeyInput FInput;
    QKeyEvent* FCurrent = nullptr;
    TKeyStamp FPassedOn;
};

}  // namespace qv
