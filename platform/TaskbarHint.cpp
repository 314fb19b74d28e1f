/*
 * Reads and writes the skip-taskbar entry in a window's _NET_WM_STATE on X11; without QV_HAVE_XCB,
 * or where Qt has no X11 connection, nothing is changed and the answer is false. SetSkipTaskbar
 * looks up both atoms, asks whether the window is mapped, and then either messages the window
 * manager or edits the property itself. The request helpers each wait for one server reply, owned
 * by Reply, and turn a failed one into an empty, false or none value.
 */
#include "platform/TaskbarHint.h"

#include <QGuiApplication>
#include <QVector>
#include <QWidget>
#include <cstring>
#include <memory>

#ifdef QV_HAVE_XCB
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#endif

namespace qv {

#ifdef QV_HAVE_XCB

namespace {

struct FreeReply {
    // xcb hands out replies allocated with malloc, so they are released with free and not with
    // delete.
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// Qt's own connection: what is written here reaches the server before Qt maps the window.
xcb_connection_t* Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QVector<xcb_atom_t> States(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
    // The length counts 32-bit units, so at most 1024 atoms are read.
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_ATOM, 0, 1024), nullptr));
    QVector<xcb_atom_t> atoms;
    // An absent property comes back with no type and format 0, which leaves the list empty.
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        atoms = QVector<xcb_atom_t>(data, data + reply->value_len);
    }
    return atoms;
}

bool Mapped(xcb_connection_t* c, xcb_window_t window) {
    const Reply<xcb_get_window_attributes_reply_t> reply(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    return reply && reply->map_state != XCB_MAP_STATE_UNMAPPED;
}

xcb_window_t Root(xcb_connection_t* c, xcb_window_t window) {
    const Reply<xcb_get_geometry_reply_t> reply(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    return reply ? reply->root : xcb_window_t(XCB_WINDOW_NONE);
}

}  // namespace

void SetSkipTaskbar(QWidget* window, bool skip) {
    xcb_connection_t* c = Connection();
    if (!c || !window)
        return;
    // winId creates the native window when the widget has none yet, so the state can be set before
    // the first show.
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t state = Atom(c, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = Atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE)
        return;
    if (Mapped(c, id)) {
        // The window manager owns the state of a mapped window: it is asked (add 1, remove 0).
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = id;
        event.type = state;
        event.data.data32[0] = skip ? 1 : 0;
        event.data.data32[1] = skipTaskbar;
        event.data.data32[3] = 1;  // from an application
        // The request goes to the root window with the substructure masks, because that is where a
        // window manager listens.
        xcb_send_event(c, 0, Root(c, id),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
    } else {
        QVector<xcb_atom_t> atoms = States(c, id, state);
        // Removing first keeps the atom from appearing twice; the other states are written back as
        // they were read, since the property is replaced whole.
        atoms.removeAll(skipTaskbar);
        if (skip)
            atoms << skipTaskbar;
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32, uint32_t(atoms.size()),
                            atoms.constData());
    }
    // xcb buffers requests, so without the flush the change could wait for later traffic.
    xcb_flush(c);
}

bool SkipsTaskbar(QWidget* window) {
    xcb_connection_t* c = Connection();
    if (!c || !window)
        return false;
    return States(c, xcb_window_t(window->winId()), Atom(c, "_NET_WM_STATE"))
        .contains(Atom(c, "_NET_WM_STATE_SKIP_TASKBAR"));
}

#else

void SetSkipTaskbar(QWidget*, bool) {}
bool SkipsTaskbar(QWidget*) {
    return false;
}

#endif

}  // namespace qv
