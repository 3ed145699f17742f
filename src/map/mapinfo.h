// MapInfo, the world rectangle the map picture covers, read from the "map"
// member of "hello", and the mapping between world and picture coordinates.
#pragma once

#include "net/dispatch.h"
#include "net/json.h"

#include <QPointF>

#include <optional>

namespace map {

// Missing or non-numeric members read as 0; both sizes at least 1.
net::MapInfo map_info_from_json(const net::Json& map);
// Finite bounds that differ on both axes: anything else is no usable map.
bool map_info_usable(const net::MapInfo& m);
// Picture position of a world point; none when the map is not usable.
std::optional<QPointF> world_to_picture(const net::MapInfo& m, double x, double y);
std::optional<QPointF> picture_to_world(const net::MapInfo& m, double px, double py);
// Compact JSON with object keys in ascending order.
QString json_compact_sorted(const net::Json& v);

} // namespace map
