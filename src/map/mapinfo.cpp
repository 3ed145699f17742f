/*
 * Reads the map's world bounds and picture size from JSON and converts points between the two by
 * linear scaling on each axis. Both conversions ask map_info_usable first, so equal or non-finite
 * bounds give no point instead of a meaningless division.
 */
#include "map/mapinfo.h"

#include <algorithm>
#include <cmath>

namespace map {

namespace {

double number_or_zero(const net::Json& obj, const char* key)
{
    return net::json_number(net::json_member(obj, key)).value_or(0.0);
}

} // namespace

net::MapInfo map_info_from_json(const net::Json& map)
{
    net::MapInfo m;
    m.min_x = number_or_zero(map, "worldMinX");
    m.max_x = number_or_zero(map, "worldMaxX");
    m.min_y = number_or_zero(map, "worldMinY");
    m.max_y = number_or_zero(map, "worldMaxY");
    m.width = std::max(number_or_zero(map, "imageWidth"), 1.0);
    m.height = std::max(number_or_zero(map, "imageHeight"), 1.0);
    // std::max passes a NaN through above, as its comparison with 1.0 is false, so it is caught
    // separately.
    if (std::isnan(m.width))
        m.width = 1.0;
    if (std::isnan(m.height))
        m.height = 1.0;
    return m;
}

bool map_info_usable(const net::MapInfo& m)
{
    const double all[] = { m.min_x, m.max_x, m.min_y, m.max_y, m.width, m.height };
    if (!std::all_of(std::begin(all), std::end(all), [](double v) { return std::isfinite(v); }))
        return false;
    // Reversed bounds pass, equal ones do not. Finite bounds can still lie too far apart: 1e308
    // minus -1e308 overflows to infinity.
    const double dx = m.max_x - m.min_x;
    const double dy = m.max_y - m.min_y;
    return dx != 0.0 && dy != 0.0 && std::isfinite(dx) && std::isfinite(dy);
}

std::optional<QPointF> world_to_picture(const net::MapInfo& m, double x, double y)
{
    if (!map_info_usable(m) || !std::isfinite(x) || !std::isfinite(y))
        return std::nullopt;
    // Points outside the bounds are not clamped. Width 2000 and a world from -500 to 500 put x 250
    // at 2000 * 750 / 1000 = 1500.
    const double px = m.width * (x - m.min_x) / (m.max_x - m.min_x);
    const double py = m.height * (y - m.min_y) / (m.max_y - m.min_y);
    // Rows hold single precision: a point beyond its range is no point.
    if (!std::isfinite(float(px)) || !std::isfinite(float(py)))
        return std::nullopt;
    return QPointF(px, py);
}

std::optional<QPointF> picture_to_world(const net::MapInfo& m, double px, double py)
{
    if (!map_info_usable(m) || !std::isfinite(px) || !std::isfinite(py))
        return std::nullopt;
    const double x = m.min_x + px / m.width * (m.max_x - m.min_x);
    const double y = m.min_y + py / m.height * (m.max_y - m.min_y);
    if (!std::isfinite(x) || !std::isfinite(y))
        return std::nullopt;
    return QPointF(x, y);
}

// Invalid UTF-8 is replaced, where the default handling would throw.
QString json_compact_sorted(const net::Json& v)
{
    // nlohmann::json keeps object members in a std::map: dump() is sorted.
    return QString::fromStdString(v.dump(-1, ' ', false, net::Json::error_handler_t::replace));
}

} // namespace map
