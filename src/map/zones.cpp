/*
 * Downloads the zones document, projects its world coordinates onto the map picture and replaces
 * the stored drawing data with the result. A fetch notes the map generation, and the apply step
 * drops an answer that comes back under another one. One pass over the zones fills both the shape
 * list and the path text, after which the layers and the view are rebuilt. The raw document is
 * kept too, because the nearest-place lookup reads it later and needs it applied first.
 */
#include "map/zones.h"

#include "features/request.h"
#include "map/layers.h"
#include "map/mapinfo.h"
#include "map/mapview.h"
#include "net/readers.h"

#include <cmath>

namespace map {

namespace {

QString num(double v)
{
    // QString::number ignores the locale, so the decimal mark is a point as path commands need;
    // 12.34 becomes "12.3".
    return QString::number(v, 'f', 1);
}

double point_coord(const net::Json& point, size_t i)
{
    if (!point.is_array() || point.size() <= i)
        return 0.0;
    return net::json_number(point[i]).value_or(0.0);
}

} // namespace

QString zone_text(const net::Json& v, const char* key)
{
    const net::Json& m = net::json_member(v, key);
    return m.is_string() || m.is_number() ? net::json_value_text(m) : QString();
}

float zone_coord(const net::Json& v, const char* key)
{
    // A missing or non-numeric member reads as -1, whereas a missing point coordinate reads as 0.
    return float(net::json_number(net::json_member(v, key)).value_or(-1.0));
}

QColor zone_type_colour(const QString& type)
{
    if (type == QLatin1String("patrol"))
        return QColor(0xE9, 0xA3, 0xB0);
    if (type == QLatin1String("migration"))
        return QColor(0x4A, 0xA3, 0xDF);
    if (type == QLatin1String("massmigration"))
        return QColor(0xB2, 0x8C, 0xF0);
    if (type == QLatin1String("sanctuary"))
        return QColor(0x8B, 0xD2, 0x5F);
    // An unlisted type shares this colour but still gets its own path row, since rows are grouped
    // by type text.
    return QColor(0xC7, 0xCF, 0xC3);
}

void zones_fetch(MapContext& ctx)
{
    const quint64 generation = ctx.map.generation;
    MapContext* self = &ctx;
    // The zones, their points and the spawns are read up to the rows any list
    // shows: a document of any length costs the UI thread what that does.
    ctx.host.request_json({ QStringLiteral("/api/zones"), std::nullopt, size_t(net::kRowsMax) },
        features::in_session<net::ApiResult>(ctx.host.session_now(),
            [self, generation](const net::ApiResult& r) { zones_apply_result(*self, generation, r); }));
}

void zones_refresh_tick(MapContext& ctx)
{
    if (ctx.live.map_info)
        zones_fetch(ctx);
}

void zones_apply_result(MapContext& ctx, quint64 generation, const net::ApiResult& result)
{
    // Leaving here or at the next check keeps the previous document, shapes and rows untouched.
    if (generation != ctx.map.generation || !result.ok() || !ctx.live.map_info)
        return;
    const net::MapInfo& m = *ctx.live.map_info;
    if (!map_info_usable(m))
        return; // positions of this map cannot be placed
    ctx.map.zones_json = *result.value;
    const net::Json& zones = net::json_member(*result.value, "zones");

    ctx.map.zone_shapes.clear();
    std::map<QString, QString> commands;
    // Picture units per world unit, taken from the horizontal span: a width of 2000 over 800000
    // units gives 0.0025, so a radius of 40000 becomes 100.
    const double radius_scale = m.width / (m.max_x - m.min_x);
    for (const net::Json& zone : net::json_elements(zones)) {
        const QString type = zone_text(zone, "type");
        // Places are not drawn; they stay in the stored document for the nearest-place lookup.
        if (type == QLatin1String("place"))
            continue;
        QString& text = commands[type];
        ZoneShape shape;
        shape.colour = zone_type_colour(type);
        const net::Json& pts = net::json_member(zone, "pts");
        if (pts.is_array()) {
            for (const net::Json& p : pts) {
                const auto pp = world_to_picture(m, point_coord(p, 0), point_coord(p, 1));
                const QPointF q = pp ? QPointF(float(pp->x()), float(pp->y())) : QPointF();
                // Must run before the point is added: an empty shape is what marks the first point
                // as a move instead of a line.
                text += (shape.points.empty() ? QStringLiteral("M") : QStringLiteral("L")) + num(q.x())
                    + QLatin1Char(' ') + num(q.y()) + QLatin1Char(' ');
                shape.points.push_back(q);
            }
            text += QStringLiteral("Z ");
        } else {
            shape.circle = true;
            const auto c = world_to_picture(m, zone_coord(zone, "x"), zone_coord(zone, "y"));
            shape.centre = c ? QPointF(float(c->x()), float(c->y())) : QPointF();
            // The floor of 1 keeps tiny circles visible.
            shape.radius = std::max(float(std::abs(radius_scale * zone_coord(zone, "r"))), 1.0f);
            const double cx = shape.centre.x(), cy = shape.centre.y(), r = shape.radius;
            const QString rr = num(r) + QLatin1Char(' ') + num(r);
            // Two half arcs, because an arc that ends where it starts draws nothing. Centre 100,50
            // with radius 20 runs from 120,50 to 80,50 and back.
            text += QStringLiteral("M%1 %2 A%3 0 1 0 %4 %2 A%3 0 1 0 %1 %2 Z ")
                        .arg(num(cx + r), num(cy), rr, num(cx - r));
        }
        ctx.map.zone_shapes.push_back(std::move(shape));
    }
    ctx.map.zone_path_rows.clear();
    // The map is sorted, so rows follow the type names and not the document's order.
    for (const auto& [type, text] : commands) {
        if (text.isEmpty())
            continue;
        ZonePathRow row;
        row.commands = text;
        row.fill = zone_type_colour(type);
        row.fill.setAlpha(38);
        row.stroke = zone_type_colour(type);
        ctx.map.zone_path_rows.append(row);
    }
    ctx.map.hud_change_key.clear();
    map_layers_build(ctx);
    map_update_view(ctx);
}

QString zones_nearest_place_name(const MapContext& ctx, const QList<PositionRow>& rows)
{
    if (!ctx.map.zones_json || !ctx.live.map_info || !map_info_usable(*ctx.live.map_info))
        return {};
    const net::MapInfo& m = *ctx.live.map_info;
    const auto own = std::find_if(rows.begin(), rows.end(), [](const PositionRow& r) { return r.own; });
    if (own == rows.end())
        return {};
    // 100000 world units in picture units: 250 for a width of 2000 over a span of 800000.
    const double threshold = 100000.0 / std::abs(m.max_x - m.min_x) * m.width;
    QString best;
    double best_d = threshold;
    for (const net::Json& zone : net::json_elements(net::json_member(*ctx.map.zones_json, "zones"))) {
        if (!zone.is_object())
            continue;
        const QString name = net::name_bounded(zone_text(zone, "name"));
        if (name.isEmpty() || zone_text(zone, "type") != QLatin1String("place"))
            continue;
        const auto p = world_to_picture(m, zone_coord(zone, "x"), zone_coord(zone, "y"));
        if (!p)
            continue;
        const double d = std::hypot(p->x() - own->x, p->y() - own->y);
        // Strictly less, so a place exactly at the limit is left out and the earlier of two
        // equally near ones wins.
        if (d < best_d) {
            best_d = d;
            best = name;
        }
    }
    return best;
}

} // namespace map
