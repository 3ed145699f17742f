// Map layers: the seven layer switches, and from the zones document the zone
// outlines, the zone and place labels and the layer markers they allow.
#pragma once

#include "map/mapstate.h"

#include <array>

namespace map {

struct LayerInfo
{
    const char* id;
    const char* label;
    QColor colour; // markers of this layer; invalid for zones and names
};
const std::array<LayerInfo, 7>& map_layers_table();

void map_layers_build(MapContext& ctx);

} // namespace map
