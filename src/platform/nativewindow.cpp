/*
 * Reads window state from X11 properties and asks the window manager for changes, over the display
 * connection the toolkit already holds. The readers go through long_property and return no value
 * when there is nothing to judge by. The others send client messages to the root window or change
 * the native window directly, then flush; their true means the request was sent, not that it was
 * carried out. Functions that take a window check handle() first, because winId() would create a
 * native window where there is none.
 */
#include "platform/nativewindow.h"

#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

namespace {

// Null before the application object exists or when the platform is not X11. The connection
// belongs to the toolkit, so callers must not close it.
Display* x11_display()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

// The property's 32-bit items; empty when it is missing or of another form.
std::vector<unsigned long> long_property(Display* d, ::Window w, const char* name, Atom type)
{
    std::vector<unsigned long> items;
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, rest = 0;
    unsigned char* data = nullptr;
    // True means look up only: a name that nobody has interned cannot be on a window, so the
    // answer is empty.
    const Atom atom = XInternAtom(d, name, True);
    if (atom == None)
        return items;
    // Reads at most 64 items from the start. A property of another type comes back with a count of
    // 0.
    if (XGetWindowProperty(d, w, atom, 0, 64, False, type, &actual, &format, &count, &rest, &data) == Success
        && data && format == 32) {
        // Xlib stores format 32 items as C longs, 8 bytes each on 64-bit Linux, so reading them as
        // 32-bit integers would give wrong values.
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        items.assign(values, values + count);
    }
    // Data can be set even when the format did not match, so it is freed outside that test.
    if (data)
        XFree(data);
    return items;
}

} // namespace

std::optional<bool> window_is_minimized(const QWindow* window)
{
    Display* d = x11_display();
    if (!d || !window || !window->handle())
        return std::nullopt;
    const auto w = ::Window(window->winId());
    constexpr unsigned long iconic_state = 3;
    const Atom wm_state = XInternAtom(d, "WM_STATE", True);
    std::optional<bool> answer;
    if (wm_state != None) {
        const auto state = long_property(d, w, "WM_STATE", wm_state);
        if (!state.empty())
            answer = state.front() == iconic_state;
    }
    const Atom hidden = XInternAtom(d, "_NET_WM_STATE_HIDDEN", True);
    const auto net_state = long_property(d, w, "_NET_WM_STATE", XA_ATOM);
    if (hidden != None && !net_state.empty()) {
        const bool is_hidden = std::find(net_state.begin(), net_state.end(), hidden) != net_state.end();
        // Either property is enough: WM_STATE 1 (normal) with the hidden atom present gives true.
        // Without a _NET_WM_STATE list the answer from WM_STATE stands, or none.
        answer = answer.value_or(false) || is_hidden;
    }
    return answer;
}

std::optional<bool> window_is_maximized(const QWindow* window)
{
    Display* d = x11_display();
    if (!d || !window || !window->handle())
        return std::nullopt;
    const Atom vert = XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_VERT", True);
    const Atom horz = XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_HORZ", True);
    if (vert == None || horz == None || XInternAtom(d, "_NET_WM_STATE", True) == None)
        return std::nullopt;
    // Once the three atoms exist, a window without this property counts as not maximized.
    const auto state = long_property(d, ::Window(window->winId()), "_NET_WM_STATE", XA_ATOM);
    const auto has = [&](Atom a) { return std::find(state.begin(), state.end(), a) != state.end(); };
    return has(vert) && has(horz);
}

bool window_set_maximized_native(const QWindow* window, bool on)
{
    Display* d = x11_display();
    if (!d || !window || !window->handle())
        return false;
    XEvent e {};
    e.xclient.type = ClientMessage;
    e.xclient.window = ::Window(window->winId());
    // Unlike the readers, this creates missing atoms, since the message has to carry them.
    e.xclient.message_type = XInternAtom(d, "_NET_WM_STATE", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = on ? 1 : 0; // add or remove
    e.xclient.data.l[1] = long(XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    e.xclient.data.l[2] = long(XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    e.xclient.data.l[3] = 1; // from an application
    // A window manager listens on the root window with these masks, and it is the one to change
    // the state of a mapped window.
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    // XSendEvent only queues the request; without the flush it could sit in the buffer until some
    // later call.
    XFlush(d);
    return true;
}

bool window_cancel_move_native(const QWindow* window)
{
    Display* d = x11_display();
    if (!d || !window || !window->handle())
        return false;
    constexpr long move_resize_cancel = 11;
    XEvent e {};
    e.xclient.type = ClientMessage;
    e.xclient.window = ::Window(window->winId());
    e.xclient.message_type = XInternAtom(d, "_NET_WM_MOVERESIZE", False);
    e.xclient.format = 32;
    // A cancel needs no pointer position, so l[0] and l[1] stay zero.
    e.xclient.data.l[2] = move_resize_cancel;
    e.xclient.data.l[3] = 1; // the left button
    e.xclient.data.l[4] = 1; // from an application
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(d);
    return true;
}

bool window_pass_pointer_native(const QWindow* window)
{
    Display* d = x11_display();
    if (!d || !window || !window->handle())
        return false;
    const auto w = ::Window(window->winId());
    // Setting a list of no rectangles empties the input region, so the pointer reaches what lies
    // below; the drawn shape is unchanged.
    XShapeCombineRectangles(d, w, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    // A parent other than the root is taken as the frame. Without a frame the parent is the root
    // itself, whose input shape must be left alone.
    if (XQueryTree(d, w, &root, &parent, &children, &count) && parent && parent != root)
        XShapeCombineRectangles(d, parent, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
    // XQueryTree allocates this list although only the parent is wanted.
    if (children)
        XFree(children);
    XFlush(d);
    return true;
}

bool window_restore_native(const QWindow* window)
{
    Display* d = x11_display();
    if (!d || !window || !window->handle())
        return false;
    const auto w = ::Window(window->winId());
    // Mapping brings an iconic window back, and works even without a window manager; the
    // activation request below needs one.
    XMapWindow(d, w);
    XEvent e {};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = 1; // from an application
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(d);
    return true;
}

std::optional<bool> window_manager_running()
{
    Display* d = x11_display();
    if (!d)
        return std::nullopt;
    // The check window must exist too: a manager that ended leaves the property behind.
    const auto check = long_property(d, DefaultRootWindow(d), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    // A missing property is a definite no; only a missing display gives no answer.
    if (check.empty())
        return false;
    return !long_property(d, ::Window(check.front()), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty();
}
