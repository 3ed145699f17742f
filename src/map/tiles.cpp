/*
 * Covers the map page's visible part with picture tiles from the service. A manifest matching the
 * map's size sets the version, tile size, zoom range and aliases, and starts the regular refresh.
 * map_page_refresh then asks which tiles the view needs, which also starts the missing downloads,
 * and shows those already in the cache. An arriving tile clears the view keys, so the next refresh
 * builds the rows again. The map's generation ties manifest answers and downloads to the map they
 * were asked for.
 */
#include "map/tiles.h"

#include "features/request.h"
#include "map/mapinfo.h"
#include "map/mapview.h"
#include "map/spread.h"

#include "bridge/maprules.h"
#include "pictures/imageprovider.h"

#include <QRegularExpression>
#include <QUrl>

#include <cmath>
#include <limits>

namespace map {

namespace {

QString version_text(const net::Json& manifest)
{
    const net::Json& v = net::json_member(manifest, "version");
    return v.is_string() || v.is_number() ? net::json_value_text(v) : QString();
}

QString tile_path(const QString& version, const QString& name)
{
    QStringList parts;
    // Encoded piece by piece so the slashes remain separators: version "v5" and name "3/1_2" give
    // /map/tiles/v5/3/1_2.webp.
    for (const QString& segment : name.split(QLatin1Char('/')))
        parts << QString::fromLatin1(QUrl::toPercentEncoding(segment));
    return QStringLiteral("/map/tiles/%1/%2.webp")
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(version)), parts.join(QLatin1Char('/')));
}

// The provider keys an image by the first path segment of its address.
QString tile_image_name(const QString& name)
{
    QString key = name;
    key.replace(QLatin1Char('/'), QLatin1Char('~'));
    return QStringLiteral("tile~") + key;
}

// The cache and the pictures the image provider holds for it go together.
void tiles_cache_drop(MapContext& ctx)
{
    for (const auto& [name, tile] : ctx.map.tiles.cache)
        ctx.view.pictures().store(tile_image_name(name), QImage());
    ctx.map.tiles.cache.clear();
}

} // namespace

qsizetype tile_bytes(const CachedTile& tile)
{
    // Two QImages can share one pixel buffer; it is then counted once.
    const bool shared = tile.surface.constBits() == tile.image.constBits();
    return tile.image.sizeInBytes() + (shared ? 0 : tile.surface.sizeInBytes());
}

bool tile_segment_ok(const QString& segment)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._-]+$"));
    // The dot names fit the pattern but would step through directories in an address, so they are
    // refused by themselves.
    return segment != QLatin1String(".") && segment != QLatin1String("..") && plain.match(segment).hasMatch();
}

bool tile_name_ok(const QString& name)
{
    const QStringList parts = name.split(QLatin1Char('/'));
    // The split keeps empty pieces and the pattern needs at least one character, so "", "/a" and
    // "a//b" all fail.
    return std::all_of(parts.begin(), parts.end(), tile_segment_ok);
}

// Leaves the map's generation alone: a download already running is turned away by tile_apply only
// if the generation changes as well.
void tiles_reset(MapContext& ctx)
{
    TileState& t = ctx.map.tiles;
    if (t.refresh_running)
        ctx.host.tile_refresh_stop();
    t.refresh_running = false;
    t.version.clear();
    t.aliases.clear();
    tiles_cache_drop(ctx);
    t.pending.clear();
    t.view_keys.clear();
    ctx.view.set_map_tile_rows({});
}

void tile_manifest_fetch(MapContext& ctx, double expected_w, double expected_h)
{
    const quint64 generation = ctx.map.generation;
    MapContext* self = &ctx;
    ctx.host.request_json({ QStringLiteral("/map/tiles/manifest.json"), std::nullopt },
        features::in_session<net::ApiResult>(
            ctx.host.session_now(), [self, generation, expected_w, expected_h](const net::ApiResult& r) {
                tile_manifest_apply(*self, generation, expected_w, expected_h, r);
            }));
}

void tile_manifest_apply(
    MapContext& ctx, quint64 generation, double expected_w, double expected_h, const net::ApiResult& result)
{
    if (generation != ctx.map.generation || !result.ok())
        return;
    const net::Json& m = *result.value;
    const double w = net::json_number(net::json_member(m, "width")).value_or(0.0);
    const double h = net::json_number(net::json_member(m, "height")).value_or(0.0);
    // Written as "not within" so that NaN is refused too. A map 4096 wide accepts 4096.4 but not
    // 4097.
    if (!(std::abs(w - expected_w) <= 0.5) || !(std::abs(h - expected_h) <= 0.5)) {
        ctx.host.log_line(
            QStringLiteral("map tiles: manifest does not match the map size, using the single image"));
        return;
    }
    const QString version = version_text(m);
    const int min_zoom = map_rules::whole(net::json_number(net::json_member(m, "minZoom")).value_or(0.0));
    const int max_zoom = map_rules::whole(net::json_number(net::json_member(m, "maxZoom")).value_or(0.0));
    // An empty version passes and is stored; tiles_visible_keys takes it to mean that there are no
    // tiles.
    if (!version.isEmpty() && !tile_segment_ok(version)) {
        ctx.host.log_line(
            QStringLiteral("map tiles: the tile set name is not a plain name, using the single image"));
        return;
    }
    if (min_zoom > max_zoom) {
        ctx.host.log_line(QStringLiteral("map tiles: the zoom range is empty, using the single image"));
        return;
    }
    TileState& t = ctx.map.tiles;
    t.version = version;
    // At least 1 and finite, because the tile size becomes a divisor when columns and rows are
    // counted.
    t.tile_size = std::max(net::json_number(net::json_member(m, "tileSize")).value_or(1.0), 1.0);
    if (!std::isfinite(t.tile_size))
        t.tile_size = 1.0;
    t.min_zoom = min_zoom;
    t.max_zoom = max_zoom;
    t.aliases.clear();
    const net::Json& aliases = net::json_member(m, "aliases");
    if (aliases.is_object()) {
        for (auto it = aliases.begin(); it != aliases.end(); ++it) {
            if (!it.value().is_string())
                continue;
            const QString from = QString::fromStdString(it.key());
            const QString to = QString::fromStdString(it.value().get<std::string>());
            // Only the target is checked, as it becomes part of an address; the alias itself is
            // merely compared with names made here.
            if (tile_name_ok(to))
                t.aliases[from] = to;
        }
    }
    if (t.refresh_running)
        ctx.host.tile_refresh_stop();
    ctx.host.tile_refresh_start();
    t.refresh_running = true;
}

void tile_version_check(MapContext& ctx)
{
    MapContext* self = &ctx;
    ctx.host.request_json({ QStringLiteral("/map/tiles/manifest.json"), std::nullopt },
        features::in_session<net::ApiResult>(
            ctx.host.session_now(), [self](const net::ApiResult& r) { tile_version_apply(*self, r); }));
}

void tile_version_apply(MapContext& ctx, const net::ApiResult& result)
{
    if (!result.ok())
        return;
    const QString version = version_text(*result.value);
    // A reference to the stored version, so the log line has to be written before the reload,
    // which may change it.
    const QString& in_use = ctx.map.tiles.version;
    if (version.isEmpty() || in_use.isEmpty() || version == in_use)
        return;
    // Only a plain name is written to the log: any other text from the
    // service could forge lines of its own there. The reload refuses it.
    ctx.host.log_line(tile_segment_ok(version)
            ? QStringLiteral("map tiles: version %1 -> %2, reloading the map").arg(in_use, version)
            : QStringLiteral("map tiles: the new tile set name is not a plain name, reloading the map"));
    ctx.map.map_text.clear();
    map_reload(ctx);
}

// Lists the tiles under the view and starts downloads for the missing ones. The centre and view_w
// are in picture units, the screen size in pixels. Nothing is returned without a version or with
// unusable numbers.
std::optional<VisibleTiles> tiles_visible_keys(
    MapContext& ctx, double cx, double cy, double view_w, double screen_w, double screen_h)
{
    TileState& t = ctx.map.tiles;
    if (t.version.isEmpty())
        return std::nullopt;
    const double W = ctx.live.map_info ? ctx.live.map_info->width : 1024.0;
    const double H = ctx.live.map_info ? ctx.live.map_info->height : 1024.0;
    const double g = std::min(view_w, W);
    const double h = std::min(screen_h * g / screen_w, H);
    if (!std::isfinite(g) || !std::isfinite(h) || g <= 0 || h <= 0 || !std::isfinite(cx)
        || !std::isfinite(cy))
        return std::nullopt;
    // Keeps the view inside the picture: with W = 1000 and g = 400, a centre of 100 gives x0 = 0
    // and a centre of 900 gives 600.
    const double x0 = std::min(std::max(W - g, 0.0), std::max(cx - g / 2, 0.0));
    const double y0 = std::min(std::max(H - h, 0.0), std::max(cy - h / 2, 0.0));
    // The first level with at least as many pixels as the screen shows: 800 pixels over 300 units
    // is 2.67 per unit, log2 is about 1.4, so level 2 with 4 per unit, if the manifest's range
    // allows it.
    const int z = std::clamp(map_rules::whole(std::ceil(std::log2(screen_w / g))), t.min_zoom, t.max_zoom);

    VisibleTiles out;
    // The cache size is part of the key, so a newly cached tile changes it even while the view
    // stands still.
    out.key = QStringLiteral("%1:%2:%3:%4:%5:%6")
                  .arg(z)
                  .arg(x0, 0, 'f', 0)
                  .arg(y0, 0, 'f', 0)
                  .arg(g, 0, 'f', 0)
                  .arg(h, 0, 'f', 0)
                  .arg(t.cache.size());

    // The side of a tile in picture units: 256 pixels at level 2 cover 64 units.
    const double u = t.tile_size / std::pow(2.0, z);
    const int cols = map_rules::whole(std::ceil(W / u));
    const int col0 = std::max(map_rules::whole(std::floor(x0 / u)), 0);
    // At the right edge the division can name one column too many: with W = 1024 and u = 256, 1024
    // / 256 is 4, but the last column is 3.
    const int col1 = std::min(cols - 1, map_rules::whole(std::floor((x0 + g) / u)));
    const int rows = map_rules::whole(std::ceil(H / u));
    const int row0 = std::max(map_rules::whole(std::floor(y0 / u)), 0);
    const int row1 = std::min(rows - 1, map_rules::whole(std::floor((y0 + h) / u)));
    if (col0 > col1 || row0 > row1)
        return out;

    std::vector<QString> downloads;
    for (int row = row0; row <= row1 && int(out.tiles.size()) < kTilesPerViewMax; ++row) {
        for (int col = col0; col <= col1 && int(out.tiles.size()) < kTilesPerViewMax; ++col) {
            QString name = QStringLiteral("%1/%2_%3").arg(z).arg(col).arg(row);
            if (const auto a = t.aliases.find(name); a != t.aliases.end())
                name = a->second;
            if (!t.cache.count(name))
                downloads.push_back(name);
            out.tiles.push_back({ float(col * u), float(row * u), u, name });
        }
    }
    const quint64 generation = ctx.map.generation;
    MapContext* self = &ctx;
    for (const QString& name : downloads) {
        if (int(t.pending.size()) >= kTileDownloadsMax)
            break; // a later refresh asks again
        // Skips names already being downloaded, including a second place in this view that an
        // alias maps to the same picture.
        if (!t.pending.insert(name).second)
            continue;
        ctx.host.fetch_picture(tile_path(t.version, name), kTileSideMax,
            [self, generation, name](
                std::optional<QImage> picture) { tile_apply(*self, generation, name, picture); });
    }
    return out;
}

void tile_apply(
    MapContext& ctx, quint64 generation, const QString& name, const std::optional<QImage>& picture)
{
    // Returns before touching the pending names, since these belong to the new map, which may be
    // waiting for a tile of the same name.
    if (generation != ctx.map.generation)
        return;
    TileState& t = ctx.map.tiles;
    // Taken out on failure too, so a later refresh can ask for the tile again.
    t.pending.erase(name);
    if (!picture || picture->isNull())
        return;
    CachedTile tile;
    tile.image = *picture;
    tile.surface = minimap_new_canvas(*picture);
    // Bounded by count and by bytes alike: a service's tiles may be up to
    // 1024 pixels a side, 4 MiB each decoded.
    qsizetype bytes = tile_bytes(tile);
    for (const auto& [other, kept] : t.cache)
        bytes += tile_bytes(kept);
    // The whole cache goes, not just the oldest tiles; those still in view are downloaded again by
    // later refreshes.
    if (int(t.cache.size()) >= kTileCacheMax || bytes > kTileCacheBytesMax)
        tiles_cache_drop(ctx);
    // Needed besides the cache size in the key: after a drop the cache can grow back to an earlier
    // size and repeat an old key, which would leave outdated rows standing.
    t.view_keys.clear();
    if (tile.surface.isNull())
        return;
    const QString image_name = tile_image_name(name);
    ctx.view.pictures().store(image_name, tile.image);
    // The rising number gives each stored picture a new address, so Qt Quick does not show an
    // earlier picture cached under the same one.
    tile.url = QStringLiteral("image://bridge/%1/%2").arg(image_name).arg(++t.image_revision);
    t.cache[name] = tile;
}

void map_page_refresh(MapContext& ctx)
{
    if (ctx.view.page() != QLatin1String("map"))
        return;
    // Comes before the version check because the markers are spread on a map without tiles as
    // well.
    layer_markers_spread(ctx);
    if (ctx.map.tiles.version.isEmpty())
        return;
    const QSizeF win = ctx.host.main_window_size();
    const auto visible
        = tiles_visible_keys(ctx, ctx.view.map_center_x(), ctx.view.map_center_y(), ctx.view.map_view_width(),
            std::max(win.width() - 594.0, 100.0), std::max(win.height() - 144.0, 100.0));
    if (!visible)
        return;
    QString& stored = ctx.map.tiles.view_keys[QStringLiteral("tab")];
    if (stored == visible->key)
        return;
    stored = visible->key;
    QList<MapTileRow> rows;
    for (const VisibleTile& v : visible->tiles) {
        const auto c = ctx.map.tiles.cache.find(v.name);
        // A tile still on its way gets no row; its arrival leads to a rebuild at a later refresh.
        if (c == ctx.map.tiles.cache.end())
            continue;
        rows.append({ c->second.url, v.x, v.y, float(v.size) });
    }
    ctx.view.set_map_tile_rows(rows);
}

} // namespace map
