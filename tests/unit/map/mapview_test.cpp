/*
 * Drives the map from the server's hello to the view on the bridge, and checks reading, loading
 * and showing it. map_reload takes the map from last_hello and starts the requests,
 * map_picture_wanted asks for the picture once a view needs it, and map_update_view places the
 * view and markers from last_state. The recording host holds the requests, so tests can answer
 * them late or not at all. A view update is meaningful only after a reload.
 */
#include "map_fixture.h"

#include "map/mapinfo.h"
#include "map/mapview.h"
#include "map/positions.h"

using namespace maptest;

namespace {

// Starts without a hello, so each test decides what the first reload sees.
class MapReload : public MapFixture
{
};

TEST_F(MapReload, HelloWithoutMapChangesNothing)
{
    live.last_hello = Json { { "type", "hello" } };
    map::map_reload(ctx);
    EXPECT_TRUE(host.json_calls.empty());
    EXPECT_TRUE(host.picture_calls.empty());
    EXPECT_FALSE(live.map_info);
}

// The picture, the biggest thing the map holds, waits for the first view
// that shows it; tiles' manifest and zones come at once.
TEST_F(MapReload, FirstLoadStartsManifestAndZonesAndThePictureWhenShown)
{
    hello_with_map(island());
    map::map_reload(ctx);
    EXPECT_EQ(host.logs, QStringList { "map: loading" });
    EXPECT_EQ(host.count("/map/tiles/manifest.json"), 1);
    EXPECT_EQ(host.count("/api/zones"), 1);
    EXPECT_TRUE(host.picture_calls.empty());
    EXPECT_FLOAT_EQ(bridge.map_w(), 4096);
    EXPECT_FLOAT_EQ(bridge.map_h(), 4096);
    map::map_picture_wanted(ctx);
    // The second call comes while the first request is still unanswered and must not add another.
    map::map_picture_wanted(ctx);
    ASSERT_EQ(host.picture_calls.size(), 1u);
    EXPECT_EQ(host.picture_calls[0].path, "/maps/island.png");
    EXPECT_EQ(host.picture_calls[0].max_side, 2048u);
}

TEST_F(MapReload, SameMapTwiceOnlyChecksTheTileVersion)
{
    hello_with_map(island());
    map::map_reload(ctx);
    map::map_picture_wanted(ctx);
    // Forgets the first load, so the counts below belong to the second reload alone.
    host.json_calls.clear();
    host.picture_calls.clear();
    host.logs.clear();
    map::map_reload(ctx);
    map::map_picture_wanted(ctx);
    ASSERT_EQ(host.json_calls.size(), 1u);
    EXPECT_EQ(host.json_calls[0].request.path, "/map/tiles/manifest.json");
    // The first picture was never answered, yet the same map does not ask for it again.
    EXPECT_TRUE(host.picture_calls.empty());
    EXPECT_TRUE(host.logs.isEmpty());
}

// A changed map replaces a picture already shown at once; one never shown
// still waits.
TEST_F(MapReload, ChangedMapLogsAndReloads)
{
    hello_with_map(island());
    map::map_reload(ctx);
    // The image size alone makes it a changed map; bounds and picture path are the same.
    hello_with_map(island(2048));
    map::map_reload(ctx);
    EXPECT_EQ(host.logs.last(), "map: changed on the website, reloading");
    EXPECT_TRUE(host.picture_calls.empty());
    EXPECT_FLOAT_EQ(bridge.map_w(), 2048);
    map::map_picture_wanted(ctx);
    ASSERT_EQ(host.picture_calls.size(), 1u);
    // Once this picture is applied it counts as shown, so the next change fetches a new one
    // without map_picture_wanted: two calls in all.
    host.picture_calls.back().done(QImage(64, 64, QImage::Format_RGBA8888));
    hello_with_map(island());
    map::map_reload(ctx);
    EXPECT_EQ(host.picture_calls.size(), 2u);
}

struct PathCase
{
    Json image;
    std::optional<QString> path;
};
class PicturePath : public ::testing::TestWithParam<PathCase>
{
};
// A relative path gets a leading slash and one that has it stays as it is. Null gives "/" and the
// number 12 gives "/12". Text starting with http is never taken as relative, so "httpfoo" is
// refused like a foreign address.
TEST_P(PicturePath, FollowsTheImageMember)
{
    RecordingHost host;
    EXPECT_EQ(map::map_picture_path(GetParam().image, host), GetParam().path);
}
INSTANTIATE_TEST_SUITE_P(Cases, PicturePath,
    ::testing::Values(PathCase { "maps/island.png", QString("/maps/island.png") },
        PathCase { "/map/picture.png", QString("/map/picture.png") }, PathCase { Json(), QString("/") },
        PathCase { 12, QString("/12") },
        PathCase { "http://127.0.0.1:8189/m.png", QString("http://127.0.0.1:8189/m.png") },
        // the token must not go to another host
        PathCase { "https://elsewhere.example/m.png", std::nullopt }, PathCase { "httpfoo", std::nullopt }));

TEST_F(MapReload, PictureAppliesScaleAndDropsStaleReplies)
{
    hello_with_map(island());
    map::map_reload(ctx);
    map::map_picture_wanted(ctx);
    // Taken out now so that it can be called after the second map's request has been made.
    auto first = std::move(host.picture_calls.front().done);
    hello_with_map(island(2048));
    map::map_reload(ctx);
    map::map_picture_wanted(ctx);
    QImage old(64, 64, QImage::Format_RGBA8888);
    old.fill(Qt::red);
    first(old); // for the map before the change
    EXPECT_FALSE(bridge.map_image_ready());

    QImage picture(1024, 1024, QImage::Format_RGBA8888);
    picture.fill(Qt::blue);
    host.picture_calls.back().done(picture);
    EXPECT_TRUE(bridge.map_image_ready());
    // The zoom is picture pixels per map unit: 1024 / 2048 = 0.5.
    EXPECT_FLOAT_EQ(bridge.map_zoom(), 0.5f);
    // One copy, premultiplied as Qt Quick draws it, for every view of it.
    EXPECT_EQ(state.picture.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(state.picture.pixelColor(0, 0), QColor(Qt::blue));
}

// The decoder gives an opaque map as RGB32, and the download's result still
// holds it while the handler runs: read as premultiplied, its 16 MB are kept
// once, not copied.
TEST_F(MapReload, AnOpaquePictureStillHeldByItsDownloadIsNotCopied)
{
    hello_with_map(island());
    map::map_reload(ctx);
    map::map_picture_wanted(ctx);
    QImage decoded(512, 256, QImage::Format_RGB32);
    decoded.fill(QColor(10, 200, 30));
    // A second reference to the same pixels. Any write or conversion by the handler would have to
    // make its own copy, which the pointer comparison below would show.
    const QImage held = decoded;
    host.picture_calls.back().done(decoded);
    ASSERT_TRUE(bridge.map_image_ready());
    EXPECT_EQ(state.picture.format(), QImage::Format_ARGB32_Premultiplied);
    // constBits is needed on both sides, since bits() would detach the shared image and change the
    // address.
    EXPECT_EQ(state.picture.constBits(), held.constBits());
    // RGB32 keeps its alpha byte at 255, so the same bytes read as premultiplied give the same
    // colours, here at the last pixel.
    EXPECT_EQ(state.picture.pixelColor(511, 255), QColor(10, 200, 30));
}

TEST_F(MapReload, FailedPictureKeepsThePreviousOne)
{
    hello_with_map(island());
    map::map_reload(ctx);
    map::map_picture_wanted(ctx);
    // No picture came before this one, so the failure leaves the image not ready and map_image
    // empty.
    host.picture_calls.back().done(std::nullopt);
    EXPECT_FALSE(bridge.map_image_ready());
    EXPECT_TRUE(bridge.map_image().isEmpty());
}

// Each channel becomes value * alpha / 255, rounded: 200 * 128 / 255 = 100.4 gives 100, 100 gives
// 50 and 50 gives 25. A null image stays null.
TEST(MinimapCanvas, PremultipliesWithRounding)
{
    QImage p(1, 1, QImage::Format_RGBA8888);
    p.setPixelColor(0, 0, QColor(200, 100, 50, 128));
    const QImage c = map::minimap_new_canvas(p);
    ASSERT_EQ(c.format(), QImage::Format_ARGB32_Premultiplied);
    // Read from the raw line because pixelColor would undo the premultiplication.
    const QRgb px = reinterpret_cast<const QRgb*>(c.constScanLine(0))[0];
    EXPECT_EQ(qRed(px), 100);
    EXPECT_EQ(qGreen(px), 50);
    EXPECT_EQ(qBlue(px), 25);
    EXPECT_EQ(qAlpha(px), 128);
    EXPECT_TRUE(map::minimap_new_canvas(QImage()).isNull());
}

struct ViewBoundsCase
{
    net::MapInfo info;
    bool usable;
};
class Bounds : public ::testing::TestWithParam<ViewBoundsCase>
{
};
// Both functions have to agree: a position exists exactly when the map is usable.
TEST_P(Bounds, UnusableMapsGiveNoPositions)
{
    const auto& c = GetParam();
    EXPECT_EQ(map::map_info_usable(c.info), c.usable);
    EXPECT_EQ(map::world_to_picture(c.info, 10, 10).has_value(), c.usable);
}
// The numbers are min and max x, min and max y, then the size. An axis whose ends are equal has no
// extent to divide by, and infinite or NaN bounds give no usable position.
INSTANTIATE_TEST_SUITE_P(Cases, Bounds,
    ::testing::Values(ViewBoundsCase { { -100, 100, -100, 100, 1024, 1024 }, true },
        ViewBoundsCase { { 0, 0, -100, 100, 1024, 1024 }, false },
        ViewBoundsCase { { -100, 100, 5, 5, 1024, 1024 }, false },
        ViewBoundsCase { { -INFINITY, 100, -100, 100, 1024, 1024 }, false },
        ViewBoundsCase { { NAN, 100, -100, 100, 1024, 1024 }, false }));

// Text in place of a number counts as missing, so "wide" gives the smallest width, 1. The unsigned
// 5 reads as 5.0.
TEST(MapInfoRead, MissingMembersReadAsZeroAndSizesAtLeastOne)
{
    const net::MapInfo m = map::map_info_from_json(Json { { "worldMaxX", 5u }, { "imageWidth", "wide" } });
    EXPECT_EQ(m.min_x, 0.0);
    EXPECT_EQ(m.max_x, 5.0);
    EXPECT_EQ(m.width, 1.0);
    EXPECT_EQ(m.height, 1.0);
}

class MapView : public MapFixture
{
protected:
    // Every view test starts with the 4096 map loaded, since map_update_view needs it.
    void SetUp() override
    {
        hello_with_map(island());
        map::map_reload(ctx);
    }
    // Gives one own player and one friend at the world's origin, hence the two marker rows the
    // tests expect.
    void state_with_self(double x, double y)
    {
        live.last_state = Json { { "self", { { "x", x }, { "y", y }, { "species", "Tyrannosaurus" } } },
            { "friends",
                Json::array(
                    { { { "x", 0 }, { "y", 0 }, { "name", "Rex" }, { "species", "Carnotaurus" } } }) } };
    }
};

TEST_F(MapView, FirstUpdateCentresThenFollowsTheOwnPlayer)
{
    state_with_self(0, 0);
    map::map_update_view(ctx);
    // The first view shows a third of the map, about 1365.33 units, around the player.
    EXPECT_NEAR(bridge.map_view_width(), 4096.0 / 3.0, 0.01);
    EXPECT_FLOAT_EQ(bridge.map_center_x(), 2048);
    EXPECT_FLOAT_EQ(bridge.map_center_y(), 2048);
    ASSERT_EQ(bridge.map_marker_rows()->rowCount(), 2);
    EXPECT_TRUE(bridge.map_marker_rows()->at(0).own);
}

TEST_F(MapView, ZoomedViewOnlyRecentres)
{
    state_with_self(0, 0);
    map::map_update_view(ctx);
    // A width other than the automatic one must survive the next update; only the centre moves, to
    // 3072 for world x 200000.
    bridge.set_map_view_width(1000);
    state_with_self(200000, 0);
    map::map_update_view(ctx);
    EXPECT_FLOAT_EQ(bridge.map_view_width(), 1000);
    EXPECT_FLOAT_EQ(bridge.map_center_x(), 3072);
}

TEST_F(MapView, MapChangeReturnsToTheWholeMap)
{
    // Without following, the view is free to go back to the map's middle.
    bridge.set_map_follow_me(false);
    state_with_self(0, 0);
    map::map_update_view(ctx);
    bridge.set_map_view_width(500);
    hello_with_map(island(2048));
    map::map_reload(ctx);
    map::map_update_view(ctx);
    // The full 2048 units: neither the 500 set before nor the third used for a first view.
    EXPECT_FLOAT_EQ(bridge.map_view_width(), 2048);
    EXPECT_FLOAT_EQ(bridge.map_center_x(), 1024);
}

TEST_F(MapView, AdminRowsOnlyForAnAdministrator)
{
    state_with_self(0, 0);
    map::map_update_view(ctx);
    EXPECT_EQ(bridge.adminmap_player_rows()->rowCount(), 0);
    EXPECT_EQ(bridge.map_marker_rows()->rowCount(), 2);
    // Changes between two updates with the same state, so the admin rows can only come from this
    // flag.
    live.is_admin = true;
    map::map_update_view(ctx);
    EXPECT_EQ(bridge.adminmap_player_rows()->rowCount(), bridge.map_marker_rows()->rowCount());
}

} // namespace
