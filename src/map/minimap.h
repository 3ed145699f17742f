// The software minimap: a round or hexagonal cut-out of the island drawn
// with QPainter into a premultiplied RGBA picture, from ready surfaces of the
// map picture and the tiles, the zone shapes and marker dots.
#pragma once

#include "map/mapstate.h"

#include <optional>
#include <vector>

namespace map {

struct SceneTile
{
    float x = 0, y = 0, size = 0;
    QImage surface;
};

struct MinimapScene
{
    std::vector<SceneTile> tiles;
    std::vector<QPointF> markers;
    std::vector<ZoneShape> zones;
    QImage picture;
    float picture_scale = 1.0f;
    QPointF centre;
    float span = 1.0f;
};

enum class MinimapShape { Round, Hexagon };

std::optional<QImage> minimap_render(const MinimapScene& scene, quint32 w, quint32 h, MinimapShape shape);

} // namespace map
