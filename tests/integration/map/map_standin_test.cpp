// The map logic against the real stand-in service over loopback: the map
// picture, the tile manifest and tiles, the zones, and shared pins with a
// save and a delete, all through the real service client.
#include "bridge/appbridge.h"
#include "map/layers.h"
#include "map/mapview.h"
#include "map/nethost.h"
#include "map/sharedpins.h"
#include "map/tiles.h"
#include "net/client.h"
#include "standin_process.h"
#include "test_paths.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

using net::Json;

namespace {

// Runs the map functions on one MapContext that joins the live state, the map state, the bridge's
// view and a host built on the real service client. Each test starts work with a direct call, then
// lets the event loop run in qWaitFor until the replies have filled the state and the bridge's
// rows. SetUp starts the service before the client is given its address. No live connection is
// opened: the hello message comes from a fixture.
class MapStandin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(m_standin.start(&error)) << error.toStdString();
        client.configure(m_standin.base(), QStringLiteral("standin-demo-token"));
        client.set_timeouts(10000, 10000);

        QFile f(morkalin_source_path("service/fixtures/map.json"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const Json record = Json::parse(f.readAll().toStdString());
        live.last_hello = Json { { "type", "hello" }, { "map", record["map"] } };
        live.my_steam_id = QStringLiteral("76561190000000011");
    }
    net::ServiceClient client;
    AppBridge bridge;
    net::LiveSessionState live;
    map::MapState state;
    // The service half of the running client's host, with the tile refresh
    // and the window size this test follows.
    struct Host final : map::NetMapHost
    {
        using NetMapHost::NetMapHost;
        // Starts no timer and only records the request, so the test has to ask for the tiles again
        // itself.
        void tile_refresh_start() override { refresh_on = true; }
        void tile_refresh_stop() override { refresh_on = false; }
        QSizeF main_window_size() const override { return window; }
        bool refresh_on = false;
        QSizeF window { 1280, 800 };
    };
    Host host { client };
    // Members are initialised in declaration order, so everything passed here has to be declared
    // above it.
    map::MapContext ctx { live, state, AppBridgeMapView(bridge), host };

private:
    StandinProcess m_standin;
};

TEST_F(MapStandin, PictureTilesAndZonesArrive)
{
    map::map_reload(ctx);
    map::map_picture_wanted(ctx);
    // Three results are awaited together, so their order of arrival does not matter.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return bridge.map_image_ready() && host.refresh_on && state.zones_json; }, 15000));
    EXPECT_FLOAT_EQ(bridge.map_zoom(), 1.0f);
    EXPECT_EQ(bridge.map_layer_rows()->rowCount(), 7);
    EXPECT_GT(bridge.map_zone_rows()->rowCount(), 0);
    EXPECT_FALSE(state.layer_markers.isEmpty());
    EXPECT_FALSE(state.tiles.version.isEmpty());

    // A settled view: every visible tile is downloaded and cached.
    bridge.set_page("map");
    host.window = QSizeF(2048 + 594, 2048 + 144);
    auto visible = map::tiles_visible_keys(ctx, 1024, 1024, 2048, 2048, 2048);
    ASSERT_TRUE(visible);
    ASSERT_FALSE(visible->tiles.empty());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The same view is asked for again at each poll. An empty pending list alone would
            // also be true before anything was queued, so the cache must hold a tile too.
            map::tiles_visible_keys(ctx, 1024, 1024, 2048, 2048, 2048);
            return state.tiles.pending.empty() && !state.tiles.cache.empty();
        },
        15000));
    map::map_page_refresh(ctx);
    EXPECT_GT(bridge.map_tile_rows()->rowCount(), 0);
    // The wait above proved the cache is not empty, so begin() can be dereferenced.
    EXPECT_EQ(state.tiles.cache.begin()->second.image.width(), 256);
}

TEST_F(MapStandin, PinsFetchSaveAndDelete)
{
    map::sharedpins_fetch(ctx);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.pins.snapshot.has_value(); }, 15000));
    // Later counts are relative to this one, so the test does not depend on how many pins the
    // service starts with.
    const int before = bridge.shared_pin_rows()->rowCount();

    bridge.set_pin_armed(true);
    map::sharedpins_pick_point(ctx, 1024, 512);
    // The spaces are deliberate: the saved label is looked up below without them.
    bridge.set_pin_name(QStringLiteral("  รังไข่  "));
    bridge.set_pin_kind(1);
    map::sharedpins_save_marker(ctx, std::nullopt);
    // Saving must already be on when the call returns, or the next wait would pass before the
    // reply.
    ASSERT_TRUE(bridge.pin_saving());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bridge.pin_saving(); }, 15000));
    EXPECT_TRUE(bridge.map_hint_text().startsWith(QStringLiteral("บันทึกแล้ว")))
        << bridge.map_hint_text().toStdString();
    ASSERT_EQ(bridge.shared_pin_rows()->rowCount(), before + 1);
    const auto rows = bridge.shared_pin_rows()->rows();
    // The iterator points into the local copy of the rows, so it stays valid when the model
    // changes.
    const auto mine = std::find_if(
        rows.begin(), rows.end(), [](const SharedPinRow& r) { return r.label == QStringLiteral("รังไข่"); });
    ASSERT_NE(mine, rows.end());
    EXPECT_TRUE(mine->mine);
    EXPECT_EQ(mine->kind, 1);
    EXPECT_NEAR(mine->x, 1024, 0.01);
    EXPECT_NEAR(mine->y, 512, 0.01);
    EXPECT_FALSE(bridge.pin_armed());

    // With an id the same call deletes that pin; with nullopt above it saved a new one.
    map::sharedpins_save_marker(ctx, mine->id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bridge.pin_saving(); }, 15000));
    EXPECT_EQ(bridge.map_hint_text(), QStringLiteral("ลบจุดของคุณแล้ว"));
    EXPECT_EQ(bridge.shared_pin_rows()->rowCount(), before);
}

} // namespace
