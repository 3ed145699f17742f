// Map tiles: the manifest of the tile pyramid, which tiles a view needs at
// which zoom level, their downloads (bounded) and the cache of decoded tiles,
// and the check for a newly published tile set.
#pragma once

#include "map/mapstate.h"

#include <optional>
#include <vector>

namespace map {

inline constexpr int kTilesPerViewMax = 256;
inline constexpr int kTileDownloadsMax = 6;
inline constexpr int kTileCacheMax = 220;
inline constexpr qsizetype kTileCacheBytesMax = 64 * 1024 * 1024;
inline constexpr quint32 kTileSideMax = 1024;

struct VisibleTile
{
    float x = 0.0f; // top-left corner, picture coordinates
    float y = 0.0f;
    double size = 0.0;
    QString name; // after the alias lookup
};

struct VisibleTiles
{
    QString key;
    std::vector<VisibleTile> tiles;
};

// Plain path segments only: [A-Za-z0-9._-]+, never "." or "..".
bool tile_segment_ok(const QString& segment);
// One or more plain segments joined by "/".
bool tile_name_ok(const QString& name);
// What a cached tile holds decoded: its picture, and its surface when that
// is not the same pixels.
qsizetype tile_bytes(const CachedTile& tile);

void tiles_reset(MapContext& ctx);
void tile_manifest_fetch(MapContext& ctx, double expected_w, double expected_h);
void tile_manifest_apply(
    MapContext& ctx, quint64 generation, double expected_w, double expected_h, const net::ApiResult& result);
void tile_version_check(MapContext& ctx);
void tile_version_apply(MapContext& ctx, const net::ApiResult& result);

std::optional<VisibleTiles> tiles_visible_keys(
    MapContext& ctx, double cx, double cy, double view_w, double screen_w, double screen_h);
void tile_apply(
    MapContext& ctx, quint64 generation, const QString& name, const std::optional<QImage>& picture);

// The map page's 120 ms step: spreads the layer markers and, with tiles in
// use, publishes the cached visible tiles when the view key changed.
void map_page_refresh(MapContext& ctx);

} // namespace map
