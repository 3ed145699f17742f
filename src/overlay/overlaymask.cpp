#include "overlay/overlaymask.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

#include <X11/Xlib.h>

namespace map {

namespace {

void add_drawn(const QQuickItem& item, QRectF clip, QRegion& region)
{
    if (!item.isVisible() || item.opacity() <= 0.0)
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
    if (item.flags() & QQuickItem::ItemHasContents)
        region += (box & clip).toAlignedRect();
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
