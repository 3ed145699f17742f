/*
 * Moves markers that lie too close together onto circles around their groups' centres.
 * marker_spread does the geometry in whatever unit its points have; layer_markers_spread scales
 * the layer markers to screen pixels for it, scales the result back and hands it to the view. The
 * stored markers are not changed, so each spread starts from the true positions and shifts never
 * add up.
 */
#include "map/spread.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <unordered_map>

namespace map {

namespace {

size_t find_root(std::vector<size_t>& parent, size_t i)
{
    size_t root = i;
    while (parent[root] != root)
        root = parent[root];
    // Hangs each entry passed on the way directly under the root, which keeps later searches
    // short.
    while (parent[i] != root) {
        const size_t next = parent[i];
        parent[i] = root;
        i = next;
    }
    return root;
}

} // namespace

std::vector<QPointF> marker_spread(const std::vector<QPointF>& points, double d)
{
    const size_t n = points.size();
    std::vector<size_t> parent(n);
    std::iota(parent.begin(), parent.end(), size_t(0));
    const double d2 = d * d;
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            const double dx = points[i].x() - points[j].x();
            const double dy = points[i].y() - points[j].y();
            // Closeness links in chains: with d = 12, points at 0, 10 and 20 form one group
            // although the ends are 20 apart. A pair exactly d apart is not linked.
            if (dx * dx + dy * dy >= d2)
                continue;
            const size_t ri = find_root(parent, i);
            const size_t rj = find_root(parent, j);
            if (ri != rj)
                parent[ri] = rj;
        }
    }
    std::unordered_map<size_t, std::vector<size_t>> groups;
    for (size_t i = 0; i < n; ++i)
        groups[find_root(parent, i)].push_back(i);

    std::vector<QPointF> out = points;
    for (auto& [root, members] : groups) {
        const size_t count = members.size();
        if (count < 2)
            continue;
        QPointF c;
        for (size_t m : members)
            c += points[m];
        c /= double(count);
        // Places on the circle are given out in order of angle around the centre, so neighbours
        // stay neighbours. Points with equal angles, such as identical ones, keep their input
        // order.
        std::vector<std::pair<double, size_t>> by_angle;
        by_angle.reserve(count);
        for (size_t m : members)
            by_angle.emplace_back(std::atan2(points[m].y() - c.y(), points[m].x() - c.x()), m);
        std::stable_sort(
            by_angle.begin(), by_angle.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // The radius at which neighbours on the circle are d apart: for d = 12, six markers give
        // 12 / (2 * 0.5) = 12. Two give 6, which the lower limit raises to 9.
        double r = d / (2.0 * std::sin(std::numbers::pi / double(count)));
        if (!std::isfinite(r) || r < 0.75 * d)
            r = 0.75 * d;
        const double a0 = by_angle.front().first;
        for (size_t k = 0; k < count; ++k) {
            const double a = a0 + 2.0 * std::numbers::pi * double(k) / double(count);
            out[by_angle[k].second] = QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        }
    }
    return out;
}

void layer_markers_spread(MapContext& ctx)
{
    const QSizeF win = ctx.host.main_window_size();
    const double a = win.width() - 594.0;
    const double W = ctx.live.map_info ? ctx.live.map_info->width : 1024.0;
    const double B = std::min(double(ctx.view.map_view_width()), W);
    // Screen pixels per picture unit: 800 pixels showing 400 units give 2.
    const double k = std::max(a, 100.0) / std::max(B, 1.0);
    const double f = std::max(B, 1.0) / std::max(W, 1.0);
    // Holds just the scale and the number of markers. Markers replaced by equally many at the same
    // scale are spread again only once spread_key has been changed or cleared elsewhere.
    const QString key = QStringLiteral("%1:%2").arg(k, 0, 'f', 3).arg(ctx.map.layer_markers.size());
    if (key == ctx.map.spread_key)
        return;
    ctx.map.spread_key = key;
    std::vector<QPointF> points;
    points.reserve(ctx.map.layer_markers.size());
    for (const MapMarker& m : ctx.map.layer_markers)
        points.emplace_back(m.x * k, m.y * k);
    const double d = f > 0.45 ? 12.0 : f > 0.2 ? 21.0 : 27.0;
    const std::vector<QPointF> spread = marker_spread(points, d);
    QList<MapMarker> rows = ctx.map.layer_markers;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        rows[i].x = float(spread[size_t(i)].x() / k);
        rows[i].y = float(spread[size_t(i)].y() / k);
    }
    ctx.view.set_minimap_rows(rows);
}

} // namespace map
