// What the X11 window behind a toolkit window says of itself, and a restore
// that goes to the native window alone. The toolkit's own window state only
// follows what the window manager reports, and without one a minimize
// request is never carried out.
#pragma once

#include <optional>

class QWindow;

// Whether the window manager holds the window iconic (WM_STATE IconicState,
// or _NET_WM_STATE_HIDDEN); none when the native window gives no answer
// (no X11 display, no native window, no window manager state on it).
std::optional<bool> window_is_minimized(const QWindow* window);
// Whether the window manager holds the window maximized both ways
// (_NET_WM_STATE_MAXIMIZED_VERT and _HORZ); none when the native window
// gives no answer.
std::optional<bool> window_is_maximized(const QWindow* window);
// Asks the window manager to maximize or restore the window, without telling
// the toolkit, which passes over a request for the state it believes the
// window already has; false without an X11 native window.
bool window_set_maximized_native(const QWindow* window, bool on);
// Asks the window manager to call off a move of the window that the
// program began (_NET_WM_MOVERESIZE_CANCEL); none going on, it does
// nothing. False without an X11 native window.
bool window_cancel_move_native(const QWindow* window);
// Lets the pointer through the window and through the frame a window
// manager holds it in: an empty input shape on both. The toolkit sets the
// window's own once; a window manager that takes the window on again after a
// hide reads only the drawn shape and gives its new frame the whole area,
// until the window's input shape is set again. False without an X11 native
// window.
bool window_pass_pointer_native(const QWindow* window);
// Maps the native window and asks the window manager to activate it,
// without telling the toolkit; false without an X11 native window.
bool window_restore_native(const QWindow* window);
// Whether a window manager runs on the X11 display (one that names itself
// on the root window, _NET_SUPPORTING_WM_CHECK); none without an X11 display.
std::optional<bool> window_manager_running();
