// The small map windows of the overlays (the HUD's round and hexagonal
// minimaps, the big-map disc): their background picture, the layer markers
// and labels that fall inside them, and the helpers both share.
#pragma once

#include "map/mapstate.h"
#include "map/minimap.h"

#include <optional>
#include <vector>

namespace map {

struct ViewMarkers
{
    QList<MapMarker> markers; // view positions (logical px from the window's top left), nearest first
    QList<MapLabel> labels; // view positions
};

struct MarkerInView
{
    MapMarker marker;
    double d2 = 0.0; // squared distance from the window centre
};

// Picture of the window around the own position in `rows` (else the map
// centre): map picture, tiles, zones and the other players' dots; none when
// nothing can be drawn. Asks for the tiles it lacks.
std::optional<QImage> overlay_view_image(MapContext& ctx, const QList<PositionRow>& rows, double span,
    double width, double height, double scale_factor, MinimapShape shape);
// At most `limit` layer markers inside the window, spread apart and nearest to
// the centre first, and every map label, all at view positions. Empty when the
// window or its span cannot be placed.
ViewMarkers overlay_view_markers(const MapContext& ctx, QPointF centre, double span, double width,
    double height, double marker_size, bool include_small, int limit, MinimapShape shape);

// The point a view centres on: the own player, else the map centre, else (512, 512).
QPointF overlay_view_centre(const QList<PositionRow>& rows, const std::optional<MapInfo>& map);
// Map picture units across a view that shows `world_units` of the world; the
// fallback when there is no usable map.
double overlay_view_span(const std::optional<MapInfo>& map, double world_units, double fallback);
inline constexpr double kHexViewWorldUnits = 90000.0;
inline constexpr double kHexViewSpanFallback = 102.4;
inline constexpr double kBigMapWorldUnits = 175000.0;
inline constexpr double kBigMapSpanFallback = 146.28571428571428;

// The own player's rows.
QList<PositionRow> hud_collect_active_entries(const QList<PositionRow>& rows);
// Positions of everyone but the own player, in order.
std::vector<QPointF> hud_collect_other_positions(const QList<PositionRow>& rows);
// The markers whose view position lies inside the circle or pointy-top
// hexagon of a w x h window, allowing for the marker size.
std::vector<MarkerInView> minimap_collect_points_in_view(
    const QList<MapMarker>& markers, double w, double h, double marker_size, MinimapShape shape);
// Labels at view positions ((x - x0) k, (y - y0) k); small ones only when asked.
QList<MapLabel> minimap_collect_markers(
    const QList<MapLabel>& labels, double x0, double y0, double k, bool include_small);
// The labels of a round view `side` px across (view positions), kept off the
// own arrow at its centre: one within 60 px across and 22 px up or down of
// the centre moves to 24 px above it, and only those within side / 2 - 14 px
// of the centre stay, where the ring does not cut them.
QList<MapLabel> minimap_labels_clear_of_centre(const QList<MapLabel>& labels, double side);

} // namespace map
