/*
 * Runs the tile logic from the manifest's reply to the rows the map page shows, with a fake host
 * that records each request instead of sending it. The fixture loads a map and keeps the manifest
 * callback, so a test first answers with a manifest, then asks for the visible tiles, which queues
 * downloads, and finally completes those by hand. Names, pending downloads and cached pictures
 * meet in the shared tile state, and a reload makes replies for the earlier map stale.
 */
#include "map_fixture.h"

#include "map/mapview.h"
#include "map/tiles.h"

#include "pictures/imageprovider.h"

using namespace maptest;

namespace {

class Tiles : public MapFixture
{
protected:
    void SetUp() override
    {
        hello_with_map(island());
        map::map_reload(ctx);
        // The manifest request is the first one a reload makes. Its callback has to be moved out
        // before the list is cleared, or the tests could not answer it.
        manifest_call = std::move(host.json_calls.front().done);
        host.json_calls.clear(); // the zones request too
        // Later tests index this list from zero, so it must hold tile downloads alone.
        host.picture_calls.clear();
    }
    void accept(Json manifest) { manifest_call(net::ApiResult::success(std::move(manifest))); }
    // The height stays at 4096, the picture size of the default map, so only a changed width can
    // cause a mismatch. Zoom 0 is one picture unit per tile pixel, and each step down doubles the
    // units: a 256 pixel tile covers 1024 units at zoom -2.
    static Json manifest(double width = 4096)
    {
        return Json { { "width", width }, { "height", 4096 }, { "version", "v3" }, { "tileSize", 256 },
            { "minZoom", -4 }, { "maxZoom", 0 } };
    }
    QStringList names(const map::VisibleTiles& v)
    {
        QStringList out;
        for (const auto& t : v.tiles)
            out << t.name;
        return out;
    }
    std::function<void(net::ApiResult)> manifest_call;
};

TEST_F(Tiles, SizeWithinHalfAUnitIsAccepted)
{
    // 0.4 away from the map's 4096 units still counts as the same size; the next test is 0.6 away
    // and is refused.
    accept(manifest(4096.4));
    EXPECT_EQ(state.tiles.version, "v3");
    EXPECT_EQ(host.refresh_starts, 1);
}

TEST_F(Tiles, SizeBeyondHalfAUnitIsRefused)
{
    accept(manifest(4096.6));
    EXPECT_TRUE(state.tiles.version.isEmpty());
    EXPECT_EQ(host.logs.last(), "map tiles: manifest does not match the map size, using the single image");
    // A refused manifest leaves no tile set, so the query gives an empty optional and the caller
    // stays with the single picture.
    EXPECT_FALSE(map::tiles_visible_keys(ctx, 2048, 2048, 4096, 1024, 1024));
}

TEST_F(Tiles, WithoutVersionTilesStayOff)
{
    Json m = manifest();
    // The version is a part of each tile's path, so without it no tile can be addressed.
    m.erase("version");
    accept(m);
    EXPECT_FALSE(map::tiles_visible_keys(ctx, 2048, 2048, 4096, 1024, 1024));
}

TEST_F(Tiles, EmptyZoomRangeTurnsTilesOff)
{
    Json m = manifest();
    // The lowest zoom lies above the highest, so no level is left to choose from.
    m["minZoom"] = 2;
    m["maxZoom"] = 1;
    accept(m);
    EXPECT_FALSE(map::tiles_visible_keys(ctx, 2048, 2048, 4096, 1024, 1024));
}

TEST_F(Tiles, UnsafeVersionTurnsTilesOff)
{
    Json m = manifest();
    // The version goes into the download path as it stands, and this one would climb out of the
    // tile folder. It is not stored at all.
    m["version"] = "../admin";
    accept(m);
    EXPECT_TRUE(state.tiles.version.isEmpty());
}

struct GridCase
{
    double viewport;
    int zoom;
    // Side of one tile in picture units, not in pixels.
    double unit;
    int count;
    QString first, last;
};
class TileGrid : public Tiles, public ::testing::WithParamInterface<GridCase>
{
};
TEST_P(TileGrid, WholePictureInView)
{
    accept(manifest());
    const auto& c = GetParam();
    // The view is 4096 units wide. On 1024 pixels that is four units per pixel, hence zoom -2 and
    // 4 x 4 tiles of 1024 units. On 4096 pixels it is one unit per pixel, hence zoom 0 and 16 x 16
    // tiles of 256 units.
    const auto v = map::tiles_visible_keys(ctx, 2048, 2048, 4096, c.viewport, c.viewport);
    ASSERT_TRUE(v);
    ASSERT_EQ(int(v->tiles.size()), c.count);
    EXPECT_DOUBLE_EQ(v->tiles.front().size, c.unit);
    EXPECT_EQ(v->tiles.front().name, c.first);
    EXPECT_EQ(v->tiles.back().name, c.last);
    // The key begins with the zoom and then the window's left, top, width and height, so views of
    // different places or levels get different keys.
    EXPECT_TRUE(v->key.startsWith(QString::number(c.zoom) + ":0:0:4096:4096:0"));
}
INSTANTIATE_TEST_SUITE_P(Cases, TileGrid,
    ::testing::Values(GridCase { 1024, -2, 1024, 16, "-2/0_0", "-2/3_3" },
        // 16 x 16 tiles: the bound of 256 per view is exactly met
        GridCase { 4096, 0, 256, 256, "0/0_0", "0/15_15" }));

TEST_F(Tiles, CornerViewIsShiftedInsideAndWideViewShowsTheWholeWidth)
{
    accept(manifest());
    // Centred on the corner, the window would start at -512. It is moved to 0 and keeps its width
    // of 1024.
    auto v = map::tiles_visible_keys(ctx, 0, 0, 1024, 1024, 1024);
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->key.startsWith("0:0:0:1024:1024"));
    // 9000 units are more than the map has, so the width is cut to 4096 and the zoom is chosen
    // from that cut width: four units per pixel gives -2.
    v = map::tiles_visible_keys(ctx, 100, 100, 9000, 1024, 1024);
    EXPECT_TRUE(v->key.startsWith("-2:0:0:4096:4096"));
}

TEST_F(Tiles, DownloadsAreBoundedAndNotRepeated)
{
    accept(manifest());
    map::tiles_visible_keys(ctx, 2048, 2048, 4096, 1024, 1024);
    EXPECT_EQ(int(host.picture_calls.size()), map::kTileDownloadsMax);
    // Sixteen tiles are visible, but the first call already filled the download slots. The same
    // view again must neither ask twice for a pending tile nor go past the limit.
    map::tiles_visible_keys(ctx, 2048, 2048, 4096, 1024, 1024);
    EXPECT_EQ(int(host.picture_calls.size()), map::kTileDownloadsMax);
    EXPECT_EQ(host.picture_calls[0].path, "/map/tiles/v3/-2/0_0.webp");
    EXPECT_EQ(host.picture_calls[0].max_side, map::kTileSideMax);
}

TEST_F(Tiles, AliasSharesOneDownloadAndOneCacheEntry)
{
    // The first two tiles share one picture. The third alias is no plain name and the fourth is
    // not text, so both of those tiles keep their own names.
    Json m = manifest();
    m["aliases"] = Json { { "-2/0_0", "-2/blank" }, { "-2/1_0", "-2/blank" }, { "-2/2_0", "../../etc" },
        { "-2/3_0", 5 } };
    accept(m);
    auto v = map::tiles_visible_keys(ctx, 2048, 2048, 4096, 1024, 1024);
    ASSERT_TRUE(v);
    EXPECT_EQ(names(*v).mid(0, 4), (QStringList { "-2/blank", "-2/blank", "-2/2_0", "-2/3_0" }));
    EXPECT_EQ(host.picture_calls[0].path, "/map/tiles/v3/-2/blank.webp");
    // The second download is already the third tile, because the shared name was requested once
    // for the first two.
    EXPECT_EQ(host.picture_calls[1].path, "/map/tiles/v3/-2/2_0.webp");

    QImage tile(256, 256, QImage::Format_RGBA8888);
    tile.fill(Qt::green);
    // One reply serves both tiles: a single cache entry under the alias, and the name is no longer
    // pending.
    host.picture_calls[0].done(tile);
    EXPECT_EQ(state.tiles.cache.size(), 1u);
    EXPECT_EQ(state.tiles.pending.count("-2/blank"), 0u);
}

TEST_F(Tiles, FailedTileCanBeRequestedAgain)
{
    accept(manifest());
    map::tiles_visible_keys(ctx, 2048, 2048, 4096, 1024, 1024);
    // An empty picture means the download failed. It has to release the pending name, or this tile
    // would stay blocked for as long as the map is loaded.
    host.picture_calls[0].done(std::nullopt);
    // Only the recorded calls are forgotten here. The other tiles stay pending in the state, so
    // the next query has one slot free and gives it to the first missing tile.
    host.picture_calls.clear();
    map::tiles_visible_keys(ctx, 2048, 2048, 4096, 1024, 1024);
    ASSERT_EQ(host.picture_calls.size(), 1u);
    EXPECT_EQ(host.picture_calls[0].path, "/map/tiles/v3/-2/0_0.webp");
}

// The decoder gives these two formats; the minimap draws the very pixels
// the map page shows, so a tile is held once.
TEST_F(Tiles, DecodedTileIsHeldOnce)
{
    accept(manifest());
    for (QImage::Format format : { QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied }) {
        QImage tile(256, 256, format);
        tile.fill(Qt::green);
        map::tile_apply(ctx, state.generation, QStringLiteral("-2/0_0"), tile);
        const map::CachedTile& kept = state.tiles.cache.at(QStringLiteral("-2/0_0"));
        // Equal addresses prove that both images share one buffer; equal pixels alone would not.
        EXPECT_EQ(kept.surface.constBits(), kept.image.constBits()) << format;
        // Both formats use four bytes a pixel, so the entry counts 256 * 256 * 4 = 262144 bytes
        // once, not twice.
        EXPECT_EQ(map::tile_bytes(kept), tile.sizeInBytes()) << format;
    }
}

// Large tiles reach the byte bound long before the count bound.
TEST_F(Tiles, CacheIsBoundedInBytes)
{
    accept(manifest());
    QImage tile(1024, 1024, QImage::Format_RGB32);
    tile.fill(Qt::green);
    // One such tile takes 4 MiB. Two more than fit into the bound force the cache to drop entries
    // before the loop ends.
    const int n = int(map::kTileCacheBytesMax / tile.sizeInBytes()) + 2;
    for (int i = 0; i < n; ++i) {
        map::tile_apply(ctx, state.generation, QStringLiteral("0/%1_0").arg(i), tile);
        qsizetype bytes = 0;
        for (const auto& [name, kept] : state.tiles.cache)
            bytes += map::tile_bytes(kept);
        // Checked after each insert, so the bound must hold all the time and not just at the end.
        EXPECT_LE(bytes, map::kTileCacheBytesMax) << i;
    }
    // Emptying the whole cache would also keep the bound, but then no tile could be shown.
    EXPECT_FALSE(state.tiles.cache.empty());
}

TEST_F(Tiles, TileForAnOlderMapIsDropped)
{
    accept(manifest());
    map::tiles_visible_keys(ctx, 2048, 2048, 4096, 1024, 1024);
    // Taken out before the reload, to play a download that finishes after the map has changed.
    auto old = std::move(host.picture_calls[0].done);
    hello_with_map(island(2048));
    map::map_reload(ctx);
    QImage tile(256, 256, QImage::Format_RGBA8888);
    tile.fill(Qt::green);
    old(tile);
    EXPECT_TRUE(state.tiles.cache.empty());
}

TEST_F(Tiles, PageRefreshPublishesCachedTilesOncePerKey)
{
    accept(manifest());
    bridge.set_page("map");
    bridge.set_map_center_x(2048);
    bridge.set_map_center_y(2048);
    bridge.set_map_view_width(4096);
    // The page keeps 594 by 144 pixels for its other parts, which leaves a map area of 1024 x 1024
    // and so zoom -2.
    host.window = QSizeF(1024 + 594, 1024 + 144);
    map::map_page_refresh(ctx);
    // The first refresh only starts the downloads; a tile gets a row once its picture is in the
    // cache.
    EXPECT_EQ(bridge.map_tile_rows()->rowCount(), 0);
    QImage tile(256, 256, QImage::Format_RGBA8888);
    tile.fill(Qt::green);
    host.picture_calls[0].done(tile);
    map::map_page_refresh(ctx);
    ASSERT_EQ(bridge.map_tile_rows()->rowCount(), 1);
    const MapTileRow row = bridge.map_tile_rows()->at(0);
    EXPECT_FLOAT_EQ(row.size, 1024);
    EXPECT_TRUE(row.image.startsWith("image://bridge/tile~-2~0_0/"));
    EXPECT_FALSE(bridge.pictures().picture(row.image.mid(15).section(QLatin1Char('/'), 0, 0)).isNull());
}

struct VersionCase
{
    Json reply;
    bool reloads;
    // Expected first log line, used by cases that reload and give no text of their own.
    const char* told = "map tiles: version v3 -> v4, reloading the map";
};
class TileVersion : public Tiles, public ::testing::WithParamInterface<VersionCase>
{
};
TEST_P(TileVersion, OnlyANewVersionReloadsTheMap)
{
    accept(manifest());
    // The picture has been shown: a reload downloads it again.
    map::map_picture_wanted(ctx);
    host.picture_calls.back().done(QImage(8, 8, QImage::Format_RGBA8888));
    host.picture_calls.clear();
    map::map_reload(ctx); // unchanged map: the version check
    // An unchanged map asks for the manifest alone, to compare its version with the one in use.
    ASSERT_EQ(host.json_calls.size(), 1u);
    // Cleared right before the reply, so a line found afterwards was caused by the reply.
    host.logs.clear();
    host.json_calls.front().done(net::ApiResult::success(GetParam().reply));
    EXPECT_EQ(!host.logs.isEmpty(), GetParam().reloads);
    // The service's text reaches the log only once it is known plain.
    for (const QString& line : host.logs)
        EXPECT_FALSE(line.contains(QLatin1Char('\n'))) << line.toStdString();
    if (GetParam().reloads) {
        EXPECT_EQ(host.logs.first(), QString::fromUtf8(GetParam().told));
        EXPECT_EQ(host.logs.last(), "map: loading");
        EXPECT_EQ(host.picture_calls.size(), 1u);
    }
}
// An empty version is no new version and changes nothing. The last one differs from v3 and does
// reload, but its line break would start a false log line, so a fixed sentence is logged in its
// place.
INSTANTIATE_TEST_SUITE_P(Cases, TileVersion,
    ::testing::Values(VersionCase { Json { { "version", "v3" } }, false },
        VersionCase { Json { { "version", "" } }, false }, VersionCase { Json { { "version", "v4" } }, true },
        VersionCase { Json { { "version", "v4\n09:00:00 sign-in: token accepted" } }, true,
            "map tiles: the new tile set name is not a plain name, reloading the map" }));

TEST(TileNames, PlainSegmentsOnly)
{
    // A name is made of segments with a slash between them, and a dot inside a segment is allowed.
    // Refused are a step upwards, an empty segment, a question mark, which would begin a query,
    // and a percent sign, since "%2e%2e" decodes to two dots.
    EXPECT_TRUE(map::tile_name_ok("0/5_7"));
    EXPECT_TRUE(map::tile_name_ok("-2/blank.v2"));
    EXPECT_FALSE(map::tile_name_ok("../x"));
    EXPECT_FALSE(map::tile_name_ok("0//x"));
    EXPECT_FALSE(map::tile_name_ok("0/x?y"));
    EXPECT_FALSE(map::tile_name_ok("0/%2e%2e"));
    EXPECT_FALSE(map::tile_name_ok(""));
}

} // namespace
