// The map picture and the map page's view: reloading on a new or changed
// "map" member, downloading the picture once something shows it, applying
// it, and keeping the view centre, width and player lists current.
#pragma once

#include "map/mapstate.h"

#include <optional>

namespace map {

void map_reload(MapContext& ctx);
// A view that shows the map picture is opening (the map page, the HUD's
// minimap, the big map): starts the picture's download, once per map.
void map_picture_wanted(MapContext& ctx);
// The continuation of the picture download; `generation` is the map's number
// when the download started.
void map_picture_apply(MapContext& ctx, quint64 generation, std::optional<QImage> picture);
void map_update_view(MapContext& ctx);

// The download path of the "image" member; none for an absolute address
// outside the service's own origin.
std::optional<QString> map_picture_path(const net::Json& image, const MapHost& host);
// A straight-alpha RGBA picture premultiplied (in place when not shared),
// in the premultiplied format Qt Quick draws as it is; an opaque RGB32
// picture as it is. Null for a zero size or a width the drawing surface
// cannot hold.
QImage minimap_new_canvas(QImage rgba);

} // namespace map
