/*
 * Grabs keys on the X11 root window so that they work while another program has the focus. Grab
 * turns a virtual key into a keysym, then into a keycode of the present keyboard, and files the
 * grabbed key under the caller's id. A private X connection brings the presses back: its socket
 * notifier, which needs a running Qt event loop, calls Drain, and Dispatch finds the id for
 * Owner.Pressed. Without XCB, or in a Wayland session, there is no connection and Grab returns
 * false.
 */
#include "platform/GlobalHotKeys.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <cstdlib>

#include "platform/PlatformLog.h"

#ifdef QV_HAVE_XCB
#include <xcb/xcb.h>
#endif

quint32 KeySymOfVK(int vk) {
    // Latin keysyms equal the character codes. Letters go to lower case, as that is what the
    // unshifted column of a keyboard map holds: 'A' (0x41) gives 0x61.
    if ((vk >= '0' && vk <= '9') || vk == ' ')
        return quint32(vk);
    if (vk >= 'A' && vk <= 'Z')
        return quint32(vk - 'A' + 'a');
    if (vk >= 0x60 && vk <= 0x69)  // numeric pad digits
        return 0xffb0 + quint32(vk - 0x60);
    if (vk >= 0x70 && vk <= 0x87)  // F1..F24
        return 0xffbe + quint32(vk - 0x70);
    static const QHash<int, quint32> table = {
        {0x08, 0xff08},
        {0x09, 0xff09},
        {0x0D, 0xff0d},
        {0x13, 0xff13},
        {0x1B, 0xff1b},
        {0x21, 0xff55},
        {0x22, 0xff56},
        {0x23, 0xff57},
        {0x24, 0xff50},
        {0x25, 0xff51},
        {0x26, 0xff52},
        {0x27, 0xff53},
        {0x28, 0xff54},
        {0x2C, 0xff61},
        {0x2D, 0xff63},
        {0x2E, 0xffff},
        {0x6A, 0xffaa},
        {0x6B, 0xffab},
        {0x6D, 0xffad},
        {0x6E, 0xffae},
        {0x6F, 0xffaf},
        {0xBA, ';'},
        {0xBB, '='},
        {0xBC, ','},
        {0xBD, '-'},
        {0xBE, '.'},
        {0xBF, '/'},
        {0xC0, '`'},
        {0xDB, '['},
        {0xDC, '\\'},
        {0xDD, ']'},
        {0xDE, '\''},
        // Media keys: mute, volume down and up, next, previous, stop, play/pause.
        {0xAD, 0x1008ff12},
        {0xAE, 0x1008ff11},
        {0xAF, 0x1008ff13},
        {0xB0, 0x1008ff17},
        {0xB1, 0x1008ff16},
        {0xB2, 0x1008ff15},
        {0xB3, 0x1008ff14},
    };
    return table.value(vk, 0);
}

namespace {

bool WaylandSession() {
    if (QGuiApplication::platformName().startsWith("wayland"))
        return true;
    // A program can run through the X11 layer of a Wayland session, where the platform name isn't
    // "wayland". Grabs there would miss keys typed into native Wayland windows.
    return qgetenv("XDG_SESSION_TYPE") == "wayland";
}

}  // namespace

#ifdef QV_HAVE_XCB

struct XcbGlobalHotKeys::Impl {
    XcbGlobalHotKeys& Owner;
    xcb_connection_t* Conn = nullptr;
    xcb_window_t Root = 0;
    uint16_t NumLockMask = XCB_MOD_MASK_2;
    std::unique_ptr<QSocketNotifier> Notifier;
    struct Grabbed {
        xcb_keycode_t Code;
        uint16_t Mods;
    };
    QHash<int, Grabbed> Keys;

    explicit Impl(XcbGlobalHotKeys& owner) : Owner(owner) {
        if (WaylandSession() || qEnvironmentVariableIsEmpty("DISPLAY"))
            return;
        int screenNo = 0;
        Conn = xcb_connect(nullptr, &screenNo);
        // xcb_connect returns an object even on failure, and it still has to be freed. Conn then
        // goes back to null, which the other methods take as no hot keys.
        if (xcb_connection_has_error(Conn)) {
            xcb_disconnect(Conn);
            Conn = nullptr;
            return;
        }
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(Conn));
        for (int i = 0; i < screenNo && it.rem; ++i)
            xcb_screen_next(&it);
        Root = it.data->root;
        FindNumLock();
        Notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(Conn), QSocketNotifier::Read);
        QObject::connect(Notifier.get(), &QSocketNotifier::activated, [this] { Drain(); });
    }
    ~Impl() {
        if (!Conn)
            return;
        for (auto it = Keys.cbegin(); it != Keys.cend(); ++it)
            Ungrab(it.value());
        xcb_flush(Conn);
        // The notifier watches the connection's socket, so it goes before the disconnect closes
        // that.
        Notifier.reset();
        xcb_disconnect(Conn);
    }

    // The keycode that gives the keysym, searching the unshifted column first.
    xcb_keycode_t KeyCode(quint32 sym) {
        const xcb_setup_t* setup = xcb_get_setup(Conn);
        const int first = setup->min_keycode, count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
            Conn, xcb_get_keyboard_mapping(Conn, setup->min_keycode, uint8_t(count)), nullptr);
        if (!map)
            return 0;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
        const int per = map->keysyms_per_keycode;
        xcb_keycode_t found = 0;
        // Keysyms lie in rows of per columns, one row a keycode: with 7 columns and a first code
        // of 8, the unshifted symbol of code 38 is at 30 * 7 = 210. Going column by column prefers
        // a key that gives the symbol without Shift.
        for (int col = 0; col < per && !found; ++col)
            for (int k = 0; k < count && !found; ++k)
                if (syms[k * per + col] == sym)
                    found = xcb_keycode_t(first + k);
        free(map);
        return found;
    }

    void FindNumLock() {
        const xcb_keycode_t numLock = KeyCode(0xff7f);
        xcb_get_modifier_mapping_reply_t* map =
            xcb_get_modifier_mapping_reply(Conn, xcb_get_modifier_mapping(Conn), nullptr);
        if (!map)
            return;
        const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(map);
        const int per = map->keycodes_per_modifier;
        // Eight rows of per keycodes, one row a modifier: with per 4, a match at index 17 lies in
        // row 4, and 1 << 4 is the mask of Mod2. Empty places hold 0, hence the test for numLock.
        for (int mod = 0; mod < 8 && numLock; ++mod)
            for (int i = 0; i < per; ++i)
                if (codes[mod * per + i] == numLock)
                    NumLockMask = uint16_t(1 << mod);
        free(map);
    }

    // A grab matches the modifier state exactly, so Caps Lock or Num Lock would defeat it. With
    // Num Lock on Mod2, Ctrl (0x04) is grabbed as 0x04, 0x06, 0x14 and 0x16.
    QList<uint16_t> LockCombinations() const {
        return {0, XCB_MOD_MASK_LOCK, NumLockMask, uint16_t(XCB_MOD_MASK_LOCK | NumLockMask)};
    }

    bool GrabAll(const Grabbed& key) {
        QList<xcb_void_cookie_t> cookies;
        for (uint16_t lock : LockCombinations())
            cookies << xcb_grab_key_checked(Conn, 1, Root, uint16_t(key.Mods | lock), key.Code,
                                            XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        bool ok = true;
        // Checking goes on after a failure, as each cookie can hold an error to be freed. One
        // refusal, for instance of a combination another program holds, gives back the whole key,
        // so that it doesn't stay half grabbed.
        for (const xcb_void_cookie_t& c : cookies)
            if (xcb_generic_error_t* error = xcb_request_check(Conn, c)) {
                ok = false;
                free(error);
            }
        if (!ok)
            Ungrab(key);
        return ok;
    }

    void Ungrab(const Grabbed& key) {
        for (uint16_t lock : LockCombinations())
            xcb_ungrab_key(Conn, key.Code, Root, uint16_t(key.Mods | lock));
    }

    void Drain() {
        // The queue is emptied in one go, because events already read from the socket wouldn't
        // wake the notifier again.
        while (xcb_generic_event_t* ev = xcb_poll_for_event(Conn)) {
            if ((ev->response_type & 0x7f) == XCB_KEY_PRESS) {
                auto* press = reinterpret_cast<xcb_key_press_event_t*>(ev);
                // Undoes what the lock combinations added: Ctrl with Num Lock, 0x14, becomes 0x04
                // as stored. The second mask also drops mouse buttons and the remaining modifiers.
                const uint16_t mods = press->state & ~uint16_t(XCB_MOD_MASK_LOCK | NumLockMask);
                Dispatch(press->detail, mods & (XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1));
            }
            free(ev);
        }
    }

    void Dispatch(xcb_keycode_t code, uint16_t mods) {
        for (auto it = Keys.cbegin(); it != Keys.cend(); ++it)
            if (it->Code == code && it->Mods == mods && Owner.Pressed) {
                // The handler may call Grab or Release and so change Keys; returning at once
                // leaves the iterator unused after that.
                Owner.Pressed(it.key());
                return;
            }
    }
};

XcbGlobalHotKeys::XcbGlobalHotKeys() : d(std::make_unique<Impl>(*this)) {}
XcbGlobalHotKeys::~XcbGlobalHotKeys() = default;

bool XcbGlobalHotKeys::Available() const {
    return d->Conn != nullptr;
}

bool XcbGlobalHotKeys::Grab(int id, int vk, int modifiers) {
    if (!d->Conn)
        return false;
    // The id's old key goes first, so a failed Grab leaves the id without a key.
    Release(id);
    const quint32 sym = KeySymOfVK(vk);
    const xcb_keycode_t code = sym ? d->KeyCode(sym) : 0;
    if (!code) {
        PlatformLog(QString("GlobalHotKeys: no key on this keyboard for virtual key %1").arg(vk));
        return false;
    }
    uint16_t mods = 0;
    if (modifiers & ModAlt)
        mods |= XCB_MOD_MASK_1;
    if (modifiers & ModCtrl)
        mods |= XCB_MOD_MASK_CONTROL;
    if (modifiers & ModShift)
        mods |= XCB_MOD_MASK_SHIFT;
    const Impl::Grabbed key{code, mods};
    if (!d->GrabAll(key))
        return false;
    d->Keys.insert(id, key);
    xcb_flush(d->Conn);
    return true;
}

void XcbGlobalHotKeys::Release(int id) {
    if (!d->Conn || !d->Keys.contains(id))
        return;
    d->Ungrab(d->Keys.take(id));
    xcb_flush(d->Conn);
}

void XcbGlobalHotKeys::ReleaseAll() {
    // keys() is a copy, so Release can remove from the hash during the loop.
    for (int id : d->Keys.keys())
        Release(id);
}

#else

struct XcbGlobalHotKeys::Impl {};
XcbGlobalHotKeys::XcbGlobalHotKeys() = default;
XcbGlobalHotKeys::~XcbGlobalHotKeys() = default;
bool XcbGlobalHotKeys::Available() const {
    return false;
}
bool XcbGlobalHotKeys::Grab(int, int, int) {
    return false;
}
void XcbGlobalHotKeys::Release(int) {}
void XcbGlobalHotKeys::ReleaseAll() {}

#endif
