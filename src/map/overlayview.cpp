/*
 * Turns player rows, map info and layer markers into what one small map window shows. The picture
 * path picks a centre, gathers the ready tiles around it and hands a scene to the renderer in
 * device pixels. The marker path projects markers and labels into logical pixels, then spreads,
 * filters, sorts and cuts the markers. Both paths need the same centre and span to line up, and
 * both give an empty result for a span that is not positive and finite.
 */
#include "map/overlayview.h"

#include "map/mapinfo.h"
#include "map/minimap.h"
#include "map/spread.h"
#include "map/tiles.h"

#include <algorithm>
#include <cmath>

namespace map {

namespace {

// A device scale factor of 2 or 3 keeps the big map far below this; a wild
// size or factor must not ask for gigabytes.
constexpr double kViewSideMax = 4096.0;

// Device pixels for a logical length, kept within 8 to 4096: 300 at factor 1.5 gives 450, and a
// product of positive infinity gives the cap.
quint32 pixel_side(double logical, double factor)
{
    const double v = std::round(logical * factor);
    if (!std::isfinite(v) && v > 0)
        return quint32(kViewSideMax);
    // Written as a negated >= because NaN fails every comparison; with v < 8 it would slip through
    // to the cast to an unsigned integer.
    if (!(v >= 8.0))
        return 8; // also NaN
    return quint32(std::min(v, kViewSideMax));
}

// Tests the value after narrowing: 1e300 is finite as a double but not in the float that markers
// and labels store.
bool finite_float(double v)
{
    return std::isfinite(float(v));
}

} // namespace

QPointF overlay_view_centre(const QList<PositionRow>& rows, const std::optional<MapInfo>& map)
{
    // The first own row wins if several are marked so.
    for (const PositionRow& r : rows) {
        if (r.own)
            return { r.x, r.y };
    }
    if (map && std::isfinite(map->width) && std::isfinite(map->height))
        return { map->width / 2.0, map->height / 2.0 };
    return { 512.0, 512.0 };
}

double overlay_view_span(const std::optional<MapInfo>& map, double world_units, double fallback)
{
    if (!map || !map_info_usable(*map))
        return fallback;
    // A map 1024 units wide that covers 900000 world units gives 90000 / 900000 * 1024 = 102.4 for
    // a view of 90000. The abs accepts a world axis whose max is below its min.
    const double span = world_units / std::abs(map->max_x - map->min_x) * map->width;
    return std::isfinite(span) && span > 0 ? span : fallback;
}

QList<PositionRow> hud_collect_active_entries(const QList<PositionRow>& rows)
{
    QList<PositionRow> out;
    std::copy_if(
        rows.begin(), rows.end(), std::back_inserter(out), [](const PositionRow& r) { return r.own; });
    return out;
}

std::vector<QPointF> hud_collect_other_positions(const QList<PositionRow>& rows)
{
    std::vector<QPointF> out;
    out.reserve(size_t(rows.size()));
    for (const PositionRow& r : rows) {
        if (!r.own)
            out.emplace_back(r.x, r.y);
    }
    return out;
}

std::vector<MarkerInView> minimap_collect_points_in_view(
    const QList<MapMarker>& markers, double w, double h, double marker_size, MinimapShape shape)
{
    std::vector<MarkerInView> out;
    const double e = marker_size / 2.0;
    // Clamped at zero because the radius is squared below: a 10 px window with 30 px markers would
    // give -10, and 100 after squaring would let markers in.
    const double r = std::max(std::min(w, h) / 2.0 - e, 0.0);
    for (const MapMarker& m : markers) {
        const double dx = m.x - w / 2.0;
        const double dy = m.y - h / 2.0;
        const double d2 = dx * dx + dy * dy;
        bool inside;
        // The hexagon's height limit shrinks linearly from the middle to the sides. In a 200 x 200
        // window with 20 px markers, |dy| may reach 90 at dx 0 but only 90 - 50 * 90 / 100 = 45 at
        // dx 90, the widest dx allowed.
        if (shape == MinimapShape::Round)
            inside = d2 <= r * r;
        else
            inside = std::abs(dx) <= w / 2.0 - e
                && std::abs(dy) <= h / 2.0 - e - 0.25 * h * std::abs(dx) / (w / 2.0);
        if (inside)
            out.push_back({ m, d2 });
    }
    return out;
}

// Labels are not clipped to the window, so a result may be negative or lie past the far edge. With
// x0 100 and k 2, a label at 110 lands at 20 and one at 90 at -20.
QList<MapLabel> minimap_collect_markers(
    const QList<MapLabel>& labels, double x0, double y0, double k, bool include_small)
{
    QList<MapLabel> out;
    out.reserve(labels.size());
    for (const MapLabel& l : labels) {
        if (l.small && !include_small)
            continue;
        const double x = (l.x - x0) * k;
        const double y = (l.y - y0) * k;
        if (!finite_float(x) || !finite_float(y))
            continue;
        MapLabel v = l;
        v.x = float(x);
        v.y = float(y);
        out.append(std::move(v));
    }
    return out;
}

QList<MapLabel> minimap_labels_clear_of_centre(const QList<MapLabel>& labels, double side)
{
    const double c = side / 2.0;
    const double keep = std::max(c - 14.0, 0.0);
    QList<MapLabel> out;
    out.reserve(labels.size());
    for (MapLabel l : labels) {
        // The move comes before the ring test, so a moved label is judged at its new place. With
        // side 200 the centre is 100 and keep is 86: a label at (130, 110) moves to (100, 76), 24
        // px from the centre, and stays.
        if (std::abs(l.x - c) < 60.0 && std::abs(l.y - c) < 22.0) {
            l.x = float(c);
            l.y = float(c - 24.0);
        }
        if (std::hypot(l.x - c, l.y - c) <= keep)
            out.append(std::move(l));
    }
    return out;
}

std::optional<QImage> overlay_view_image(MapContext& ctx, const QList<PositionRow>& rows, double span,
    double width, double height, double scale_factor, MinimapShape shape)
{
    if (!std::isfinite(span) || span <= 0)
        return std::nullopt;
    const QPointF centre = overlay_view_centre(rows, ctx.live.map_info);
    const quint32 pw = pixel_side(width, scale_factor);
    const quint32 ph = pixel_side(height, scale_factor);

    // QImage is implicitly shared, so putting the picture and tile surfaces into the scene copies
    // no pixels.
    MinimapScene scene;
    if (const auto visible = tiles_visible_keys(ctx, centre.x(), centre.y(), span, pw, ph)) {
        const auto& cache = ctx.map.tiles.cache;
        scene.tiles.reserve(visible->tiles.size());
        for (const VisibleTile& t : visible->tiles) {
            const auto c = cache.find(t.name);
            // A visible tile whose surface is not ready is left out rather than waited for; a
            // later call can include it.
            if (c != cache.end() && !c->second.surface.isNull())
                scene.tiles.push_back({ t.x, t.y, float(t.size), c->second.surface });
        }
    }
    scene.markers = hud_collect_other_positions(rows);
    scene.zones = ctx.map.zone_shapes;
    scene.picture = ctx.map.picture;
    scene.picture_scale = float(ctx.map.picture_scale);
    scene.centre = centre;
    scene.span = float(span);
    return minimap_render(scene, pw, ph, shape);
}

ViewMarkers overlay_view_markers(const MapContext& ctx, QPointF centre, double span, double width,
    double height, double marker_size, bool include_small, int limit, MinimapShape shape)
{
    ViewMarkers out;
    // One scale serves both axes, so the height shown follows from the window's proportions. A 200
    // x 100 window with span 50 has k 4 and shows 50 x 25 units; around (500, 300) its corner is
    // (475, 287.5), and the centre projects to (100, 50).
    const double k = width / span;
    const double x0 = centre.x() - span / 2.0;
    const double y0 = centre.y() - span * (height / width) / 2.0;
    // The divisions above may already have produced infinity or NaN from a zero size or span; this
    // check stops them before any marker is projected. The negated comparisons catch NaN too.
    if (!(width > 0) || !(height > 0) || !(span > 0) || !std::isfinite(k) || !std::isfinite(x0)
        || !std::isfinite(y0))
        return out;

    const QList<MapMarker>& layer = ctx.map.layer_markers;
    std::vector<QPointF> points;
    points.reserve(size_t(layer.size()));
    for (const MapMarker& m : layer)
        points.emplace_back((m.x - x0) * k, (m.y - y0) * k);
    // All layer markers are spread before the window filter, so the filter judges the position
    // where a marker will really be drawn. The result is read by the layer's index below and must
    // keep its length and order.
    const std::vector<QPointF> spread = marker_spread(points, marker_size + 3.0);
    QList<MapMarker> placed;
    placed.reserve(layer.size());
    for (qsizetype i = 0; i < layer.size(); ++i) {
        const QPointF p = spread[size_t(i)];
        if (!finite_float(p.x()) || !finite_float(p.y()))
            continue;
        MapMarker m = layer[i];
        m.x = float(p.x());
        m.y = float(p.y());
        placed.append(std::move(m));
    }

    std::vector<MarkerInView> inside
        = minimap_collect_points_in_view(placed, width, height, marker_size, shape);
    // Stable, so markers equally far from the centre keep their layer order and the cut below
    // picks the same ones for the same input.
    std::stable_sort(inside.begin(), inside.end(),
        [](const MarkerInView& a, const MarkerInView& b) { return a.d2 < b.d2; });
    // A negative limit counts as 0; cast directly to size_t it would become huge and lift the
    // limit.
    const size_t n = std::min(inside.size(), size_t(std::max(limit, 0)));
    out.markers.reserve(qsizetype(n));
    for (size_t i = 0; i < n; ++i)
        out.markers.append(std::move(inside[i].marker));
    out.labels = minimap_collect_markers(ctx.map.map_labels, x0, y0, k, include_small);
    return out;
}

} // namespace map
