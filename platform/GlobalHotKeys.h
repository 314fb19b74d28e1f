#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>

#include "platform/PlatformService.h"

// Keys grabbed for the whole desktop: they reach the player while another window has the focus.
// A key is given as a Windows virtual-key code (the code bindings are stored with) and the modifier bits
// of the hot-key registration: 1 Alt, 2 Ctrl, 4 Shift.
class GlobalHotKeys {
public:
    enum Modifier { ModAlt = 1, ModCtrl = 2, ModShift = 4 };

    virtual ~GlobalHotKeys() = default;
    // False where the session does not let a program grab keys (Wayland, no display).
    virtual bool Available() const = 0;
    // Grabs the key under the id; false when another program holds it or the key is unknown here.
    virtual bool Grab(int id, int vk, int modifiers) = 0;
    virtual void Release(int id) = 0;
    virtual void ReleaseAll() = 0;

    // Called with the id of a grabbed key when it is pressed.
    std::function<void(int id)> Pressed;
};

// Key grabs on the X11 root window over a connection of its own (every combination of Caps Lock and
// Num Lock is grabbed, so the locks do not disable the keys). Under Wayland it is not available.
class XcbGlobalHotKeys : public GlobalHotKeys {
public:
    XcbGlobalHotKeys();
    ~XcbGlobalHotKeys() override;
    bool Available() const override;
    bool Grab(int id, int vk, int modifiers) override;
    void Release(int id) override;
    void ReleaseAll() override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

class FakeGlobalHotKeys : public GlobalHotKeys {
public:
    bool IsAvailable = true;
    QList<QPair<int, int>> Taken;  // (vk, modifiers) held by another program
    QHash<int, QPair<int, int>> Grabbed;

    bool Available() const override { return IsAvailable; }
    bool Grab(int id, int vk, int modifiers) override {
        if (!IsAvailable || Taken.contains({vk, modifiers}))
            return false;
        Grabbed.insert(id, {vk, modifiers});
        return true;
    }
    void Release(int id) override { Grabbed.remove(id); }
    void ReleaseAll() override { Grabbed.clear(); }
    void Press(int id) {
        if (Grabbed.contains(id) && Pressed)
            Pressed(id);
    }
};

using HotKeyService = PlatformService<GlobalHotKeys, XcbGlobalHotKeys>;

// The X keysym of a virtual-key code; 0 when there is none.
quint32 KeySymOfVK(int vk);
