#include "overlay/overlaymask.h"

#include <QGuiApplication>
#include <QHash>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

#include <X11/Xlib.h>

namespace map {

namespace {

// The pixels whose centres lie inside `box` with its corners rounded by
// `radius`, one run of rows per inset; made once per size, radius and
// place within a pixel (in quarters).
QRegion rounded_box(const QRectF& box, double radius)
{
    static QHash<quint64, QRegion> made;
    const QPoint origin(int(std::floor(box.x())), int(std::floor(box.y())));
    const QRectF local = box.translated(-origin);
    const auto quarters
        = [](double v, long most) { return quint64(std::clamp(std::lround(v * 4), 0L, most)); };
    const quint64 key = quarters(local.x(), 7) | quarters(local.y(), 7) << 3 | quarters(radius, 0x3FFF) << 6
        | quarters(local.width(), 0x1FFFFF) << 20 | quarters(local.height(), 0x1FFFFF) << 41;
    if (const auto it = made.constFind(key); it != made.cend())
        return it->translated(origin);
    const double r = std::min({ radius, local.width() / 2, local.height() / 2 });
    QRegion shape;
    const int top = int(std::ceil(local.top() - 0.5)), bottom = int(std::ceil(local.bottom() - 0.5));
    int run_start = top, run_from = 0, run_to = -1;
    for (int y = top; y <= bottom; ++y) {
        int from = 0, to = -1;
        if (y < bottom) {
            const double centre = y + 0.5;
            const double from_edge = std::min(centre - local.top(), local.bottom() - centre);
            double inset = 0;
            if (from_edge < r) {
                const double dy = r - from_edge;
                inset = r - std::sqrt(std::max(0.0, r * r - dy * dy));
            }
            // The pixels x whose centres x + 0.5 lie within the row's span.
            from = int(std::ceil(local.left() + inset - 0.5));
            to = int(std::ceil(local.right() - inset - 0.5));
        }
        if (y == bottom || from != run_from || to != run_to) {
            if (run_to > run_from)
                shape += QRect(run_from, run_start, run_to - run_from, y - run_start);
            run_start = y;
            run_from = from;
            run_to = to;
        }
    }
    if (made.size() >= 256)
        made.clear();
    made.insert(key, shape);
    return shape.translated(origin);
}

void add_drawn(const QQuickItem& item, QRectF clip, QRegion& region)
{
    if (!item.isVisible() || item.opacity() <= 0.0)
        return;
    // A soft shadow blends into what lies below only with a compositor;
    // without one its faint pixels would show as a dark frame. What draws
    // one says so (`blends_below`), whatever its type or name.
    if (item.property("blends_below").toBool())
        return;
    const QRectF box = item.mapRectToScene(item.boundingRect());
    if (item.clip()) {
        clip &= box;
        // Nothing inside a clip already drawn over adds to the region: the
        // minimaps' layers are not walked again on every frame.
        if (!clip.isEmpty() && QRegion(clip.toAlignedRect()).subtracted(region).isEmpty())
            return;
    }
    if (clip.isEmpty())
        return;
    if (item.flags() & QQuickItem::ItemHasContents) {
        const QRect drawn = (box & clip).toAlignedRect();
        // An item's `radius` is the rounding of the box it draws (a
        // rectangle's, a rounded gradient's): nothing past its corners is
        // drawn, whether the box is cut by a clip or lies over what is drawn.
        const double radius = item.property("radius").toDouble();
        if (radius > 0) {
            region += rounded_box(box, radius) & drawn;
        } else {
            region += drawn;
        }
    }
    for (const QQuickItem* child : item.childItems())
        add_drawn(*child, clip, region);
}

} // namespace

bool overlay_windows_need_masks()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return false;
    const QByteArray selection = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(display));
    return XGetSelectionOwner(display, XInternAtom(display, selection.constData(), False)) == 0;
}

QRegion overlay_drawn_region(const QQuickWindow& window)
{
    QRegion region;
    add_drawn(*window.contentItem(), QRectF(QPointF(0, 0), window.size()), region);
    return region;
}

} // namespace map
