// Marker spreading: markers closer together than a few screen pixels are
// moved onto a small circle around their group's centre, so each stays
// visible; and its use for the map page's layer markers.
#pragma once

#include "map/mapstate.h"

#include <QPointF>

#include <vector>

namespace map {

std::vector<QPointF> marker_spread(const std::vector<QPointF>& points, double d);
void layer_markers_spread(MapContext& ctx);

} // namespace map
