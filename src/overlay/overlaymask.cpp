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

// The pixels of a w × h box whose centres lie inside its corners rounded by
// `radius`, one run of rows per inset; made once per box and radius.
QRegion rounded_box(int w, int h, double radius)
{
    static QHash<quint64, QRegion> made;
    const quint64 key
        = quint64(w) << 42 | quint64(h) << 21 | quint64(std::clamp(std::lround(radius * 4), 0L, 0x1FFFFFL));
    if (const auto it = made.constFind(key); it != made.cend())
        return *it;
    const double r = std::min({ radius, w / 2.0, h / 2.0 });
    QRegion shape;
    int run_start = 0, run_inset = -1;
    for (int y = 0; y <= h; ++y) {
        int inset = 0;
        if (y < h) {
            const double from_edge = std::min(y + 0.5, h - y - 0.5);
            if (from_edge < r) {
                const double dy = r - from_edge;
                inset = int(std::ceil(r - std::sqrt(r * r - dy * dy) - 0.5));
            }
        }
        if (y == h || inset != run_inset) {
            if (run_inset >= 0 && w - 2 * run_inset > 0)
                shape += QRect(run_inset, run_start, w - 2 * run_inset, y - run_start);
            run_start = y;
            run_inset = inset;
        }
    }
    if (made.size() >= 256)
        made.clear();
    made.insert(key, shape);
    return shape;
}

void add_drawn(const QQuickItem& item, QRectF clip, QRegion& region)
{
    if (!item.isVisible() || item.opacity() <= 0.0)
        return;
    // A soft shadow blends into what lies below only with a compositor;
    // without one its faint pixels would show as a dark frame.
    if (item.objectName() == QLatin1String("shadowPicture"))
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
        const double radius = item.inherits("QQuickRectangle") ? item.property("radius").toDouble() : 0;
        // A rounded box within its clip draws nothing past its corners.
        if (radius > 0 && drawn == box.toAlignedRect() && !region.contains(drawn))
            region += rounded_box(drawn.width(), drawn.height(), radius).translated(drawn.topLeft());
        else
            region += drawn;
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
