/*
 * Draws one minimap frame as an image cut to a circle or a hexagon. The scene is in map units; its
 * centre and span fix the visible rectangle, which one transform takes to canvas pixels. Picture,
 * tiles, zones and markers are painted in that order, and the shape mask comes last so that it
 * cuts them all.
 */
#include "map/minimap.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace map {

namespace {

// The circle takes the shorter side as its diameter. The hexagon stands on a point: at 200 by 200
// its right side runs from 200, 50 to 200, 150.
QPainterPath shape_path(double w, double h, MinimapShape shape)
{
    QPainterPath p;
    if (shape == MinimapShape::Round) {
        const double r = std::min(w, h) / 2;
        p.addEllipse(QPointF(w / 2, h / 2), r, r);
    } else {
        p.moveTo(w / 2, 0);
        p.lineTo(w, h / 4);
        p.lineTo(w, 3 * h / 4);
        p.lineTo(w / 2, h);
        p.lineTo(0, 3 * h / 4);
        p.lineTo(0, h / 4);
        p.closeSubpath();
    }
    return p;
}

QPainterPath zone_path(const ZoneShape& z)
{
    QPainterPath p;
    if (z.circle) {
        p.addEllipse(z.centre, z.radius, z.radius);
    } else if (!z.points.empty()) {
        p.moveTo(z.points.front());
        for (size_t i = 1; i < z.points.size(); ++i)
            p.lineTo(z.points[i]);
        p.closeSubpath();
    }
    return p;
}

QPen outline_pen(const QColor& c, double width)
{
    QPen pen(c, width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setMiterLimit(4);
    return pen;
}

} // namespace

std::optional<QImage> minimap_render(const MinimapScene& scene, quint32 w, quint32 h, MinimapShape shape)
{
    if (w > 536870911u || w == 0 || h == 0 || h > 536870911u)
        return std::nullopt;
    // The format Qt Quick makes its textures of: the windows show the
    // canvas without converting it into a second copy.
    QImage canvas(int(w), int(h), QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull())
        return std::nullopt;
    canvas.fill(Qt::transparent);
    const QPainterPath outline = shape_path(w, h, shape);

    // Both axes share the scale s, so nothing is stretched. A 200 by 100 canvas with span 400
    // centred on 1000, 500 gives s 0.5, vh 200 and o 800, 400; the centre then lands at 100, 50,
    // the canvas middle.
    const double s = double(w) / scene.span;
    const double vh = double(h) * scene.span / double(w);
    const QPointF o(scene.centre.x() - scene.span / 2.0, scene.centre.y() - vh / 2.0);
    // A zero span makes s infinite and ends here, before painting starts.
    if (!std::isfinite(s) || !std::isfinite(o.x()) || !std::isfinite(o.y()))
        return std::nullopt;

    QPainter p(&canvas);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    p.fillRect(canvas.rect(), QColor(111, 143, 156));
    const QTransform world = QTransform::fromTranslate(-o.x() * s, -o.y() * s).scale(s, s);

    // Only what the canvas shows is drawn: picture, tiles and zones outside the
    // view cost nothing.
    const QRectF view(o, QSizeF(scene.span, vh));
    if (!scene.picture.isNull()) {
        // k is map units per picture pixel. The visible part is worked out in picture pixels and
        // serves as both source and target, because the transform does the scaling.
        const double k = 1.0 / std::max(double(scene.picture_scale), 0.0001);
        const QRectF source = QRectF(view.topLeft() / k, view.size() / k)
                                  .adjusted(-2, -2, 2, 2)
                                  .intersected(QRectF(scene.picture.rect()));
        if (!source.isEmpty()) {
            p.setTransform(QTransform(world).scale(k, k));
            p.drawImage(source, scene.picture, source);
        }
    }
    for (const SceneTile& t : scene.tiles) {
        if (t.surface.isNull() || t.surface.width() == 0
            || !view.intersects(QRectF(t.x, t.y, t.size, t.size)))
            continue;
        const double k = t.size / double(t.surface.width());
        p.setTransform(QTransform(world).translate(t.x, t.y).scale(k, k));
        p.drawImage(QPointF(0, 0), t.surface);
    }
    p.setTransform(world);
    for (const ZoneShape& z : scene.zones) {
        const QPainterPath path = zone_path(z);
        // The margin of two canvas pixels keeps zones whose outline alone reaches the view.
        if (path.isEmpty()
            || !view.intersects(path.controlPointRect().adjusted(-2 / s, -2 / s, 2 / s, 2 / s)))
            continue;
        QColor fill = z.colour, stroke = z.colour;
        fill.setAlpha(48);
        stroke.setAlpha(230);
        p.fillPath(path, fill);
        p.strokePath(path, outline_pen(stroke, 2.0 / s));
    }
    // Markers are placed by hand without the transform, so their radius stays 5 pixels at any
    // span.
    p.resetTransform();
    p.setPen(outline_pen(Qt::white, 1.5));
    p.setBrush(QColor(79, 179, 255));
    for (const QPointF& m : scene.markers)
        p.drawEllipse(QPointF((m.x() - o.x()) * s, (m.y() - o.y()) * s), 5.0, 5.0);

    // The clip mask: everything outside the shape goes, so the corners stay
    // transparent.
    QImage mask(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the mask is read.
        QPainter m(&mask);
        m.setRenderHint(QPainter::Antialiasing);
        m.fillPath(outline, Qt::black);
    }
    // Multiplies the canvas by the mask's alpha, so the smoothed edge fades out instead of
    // breaking off.
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawImage(0, 0, mask);
    p.end();
    return canvas;
}

} // namespace map
