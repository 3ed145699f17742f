// Zones: the zones document of the service turned into shapes for the
// software minimaps, one outline path per zone type for the vector views,
// and the named place nearest to the player.
#pragma once

#include "map/mapstate.h"

namespace map {

QColor zone_type_colour(const QString& type);
void zones_fetch(MapContext& ctx);
void zones_apply_result(MapContext& ctx, quint64 generation, const net::ApiResult& result);
// The named place nearest the own position in `rows`, within 100000 world
// units; empty when none.
QString zones_nearest_place_name(const MapContext& ctx, const QList<PositionRow>& rows);
// The 60 s refresh: fetches while a map is known.
void zones_refresh_tick(MapContext& ctx);

// Readers shared with the layers.
QString zone_text(const net::Json& v, const char* key);
float zone_coord(const net::Json& v, const char* key);

} // namespace map
