// Overlay windows where no compositing manager runs: the X server then shows
// a window's transparent pixels black, so an overlay cuts its window down to
// what it draws (the X shape of the window, through QWindow::setMask) and
// the game shows around it. With a compositing manager the windows blend.
#pragma once

#include <QRegion>

class QQuickWindow;

namespace map {

// Whether overlay windows have to cut themselves to what they draw: an X11
// display without a compositing manager, which owns the selection
// _NET_WM_CM_S<screen> while it runs. False without an X11 display.
bool overlay_windows_need_masks();
// What the window draws, in its logical pixels: the scene rectangles of the
// visible items with content of their own, within the clips above them, an
// item with a `radius` without what lies past its corners, and nothing of
// an item that says it `blends_below` (a shadow).
QRegion overlay_drawn_region(const QQuickWindow& window);

} // namespace map
