// The map in the running client: signed in to the stand-in, the map page
// follows the live session (picture, zones, layers, tiles, the own position,
// shared pins with a save and a delete, the admin map panel), driven through
// the AppBridge callbacks the map page fires.
#include "wiring_fixture.h"

#include "app/mapmodule.h"

#include <QPolygonF>
#include <QRegularExpression>

#include <algorithm>

using namespace wiringtest;

namespace {

std::optional<PositionRow> own_row(AppBridge& bridge)
{
    const auto rows = bridge.map_marker_rows()->rows();
    const auto it = std::find_if(rows.begin(), rows.end(), [](const PositionRow& r) { return r.own; });
    return it == rows.end() ? std::nullopt : std::optional(*it);
}

TEST_F(Wiring, MapPageFollowsTheLiveSession)
{
    // Every hello's map member loads the zones and the layers; the picture
    // waits for the map page.
    ASSERT_TRUE(wait_for([&] { return bridge.map_zone_rows()->rowCount() > 0; }));
    EXPECT_EQ(bridge.map_layer_rows()->rowCount(), 7);
    EXPECT_FLOAT_EQ(bridge.map_w(), 2048);
    EXPECT_TRUE(read_state<bool>([](AppState& s) { return s.features.map->map_info_loaded(); }));
    EXPECT_FALSE(bridge.map_image_ready());

    bridge.navigate(QStringLiteral("map"));
    ASSERT_TRUE(wait_for([&] { return bridge.map_image_ready() && own_row(bridge).has_value(); }));
    const PositionRow me = *own_row(bridge);
    EXPECT_TRUE(me.x >= 0 && me.x <= 2048 && me.y >= 0 && me.y <= 2048) << me.x << "," << me.y;
    // Follow-me is on at first: a third of the map around the own dinosaur.
    EXPECT_FLOAT_EQ(bridge.map_view_width(), 2048.0f / 3);
    EXPECT_FLOAT_EQ(bridge.map_center_x(), me.x);
    // The page's 120 ms refresh shows the tiles of that view.
    ASSERT_TRUE(wait_for([&] { return bridge.map_tile_rows()->rowCount() > 0; }, 15000));
    // Locate brings the view back after the player moved it away.
    bridge.set_map_follow_me(false);
    bridge.set_map_center_x(10);
    bridge.set_map_view_width(2048);
    bridge.map_action_a();
    EXPECT_TRUE(bridge.map_follow_me());
    EXPECT_FLOAT_EQ(bridge.map_center_x(), own_row(bridge)->x);
    EXPECT_FLOAT_EQ(bridge.map_view_width(), 2048.0f / 3);
    // A layer switched off is saved and leaves the layer rows.
    bridge.map_action_b(QStringLiteral("zones"), false);
    EXPECT_EQ(bridge.map_zone_rows()->rowCount(), 0);
    EXPECT_FALSE(read_state<bool>([](AppState& s) { return s.prefs.mapLayers.value("zones", true); }));
    bridge.map_action_b(QStringLiteral("zones"), true);
    EXPECT_GT(bridge.map_zone_rows()->rowCount(), 0);
}

// The shell's 60 s timer asks the service client for the zones again.
TEST_F(Wiring, ZonesRefreshAsksTheServiceAgain)
{
    ASSERT_TRUE(wait_for([&] { return bridge.map_zone_rows()->rowCount() > 0; }));
    const int before = requests_to("GET", "/api/zones");
    ASSERT_GT(before, 0);
    ASSERT_TRUE(app->features.map->map_info_loaded());
    app->services.net->zones_refresh(*app);
    ASSERT_TRUE(wait_for([&] { return requests_to("GET", "/api/zones") == before + 1; }));
    EXPECT_GT(bridge.map_zone_rows()->rowCount(), 0);
}

// The outlines of the polygon zones of one colour, from the map's zone path
// commands ("M x y L x y ... Z").
QList<QPolygonF> zone_polygons(AppBridge& bridge, const QColor& colour)
{
    QList<QPolygonF> polygons;
    for (const ZonePathRow& row : bridge.map_zone_rows()->rows()) {
        if (row.stroke != colour)
            continue;
        for (const QString& shape : row.commands.split(QLatin1Char('Z'), Qt::SkipEmptyParts)) {
            if (!shape.contains(QLatin1Char('L')))
                continue; // a circle
            QPolygonF polygon;
            for (QString part : shape.split(QRegularExpression(QStringLiteral("[ML]")), Qt::SkipEmptyParts)) {
                const QStringList xy = part.trimmed().split(QLatin1Char(' '));
                if (xy.size() == 2)
                    polygon << QPointF(xy[0].toDouble(), xy[1].toDouble());
            }
            polygons << polygon;
        }
    }
    return polygons;
}

// Each polygon zone the service sends is named inside its own outline, at
// the label point the zone carries: none stacks on another at the middle.
TEST_F(Wiring, EachPolygonZoneIsNamedInsideItsOutline)
{
    ASSERT_TRUE(wait_for([&] { return bridge.map_label_rows()->rowCount() > 0; }));
    QStringList polygon_zones;
    for (const QJsonValue& zone : standin.get(QStringLiteral("/api/zones"), QString::fromLatin1(token()))
                                      .json()
                                      .value("zones")
                                      .toArray())
        if (zone.toObject().contains("pts"))
            polygon_zones << zone.toObject().value("name").toString();
    ASSERT_GE(polygon_zones.size(), 2);
    const auto labels = bridge.map_label_rows()->rows();
    for (const QString& name : polygon_zones) {
        SCOPED_TRACE(name.toStdString());
        const auto label
            = std::find_if(labels.begin(), labels.end(), [&](const MapLabel& l) { return l.text == name; });
        ASSERT_NE(label, labels.end());
        const QList<QPolygonF> outlines = zone_polygons(bridge, label->color);
        ASSERT_FALSE(outlines.isEmpty());
        const QPointF at(label->x, label->y);
        EXPECT_TRUE(std::any_of(outlines.begin(), outlines.end(),
            [&](const QPolygonF& p) { return p.containsPoint(at, Qt::OddEvenFill); }))
            << at.x() << "," << at.y();
    }
}

TEST_F(Wiring, OwnPinIsSavedAndDeletedThroughTheMapPage)
{
    bridge.navigate(QStringLiteral("map"));
    ASSERT_TRUE(
        wait_for([&] { return bridge.map_image_ready() && requests_to("GET", "/api/map/pins") > 0; }));
    const int before = int(standin.get(QStringLiteral("/api/map/pins"), QString::fromLatin1(token()))
                               .json()
                               .value("pins")
                               .toArray()
                               .size());
    ASSERT_TRUE(wait_for([&] { return bridge.shared_pin_rows()->rowCount() == before; }));

    bridge.set_pin_armed(true);
    bridge.map_point_chosen(1024, 512);
    bridge.set_pin_name(QStringLiteral("รังไข่"));
    bridge.set_pin_kind(1);
    bridge.map_pin_save();
    EXPECT_TRUE(bridge.pin_saving());
    ASSERT_TRUE(wait_for([&] { return !bridge.pin_saving(); }));
    ASSERT_TRUE(bridge.map_hint_text().startsWith(QStringLiteral("บันทึกแล้ว")))
        << bridge.map_hint_text().toStdString();
    ASSERT_EQ(bridge.shared_pin_rows()->rowCount(), before + 1);
    const auto rows = bridge.shared_pin_rows()->rows();
    const auto mine = std::find_if(rows.begin(), rows.end(),
        [](const SharedPinRow& r) { return r.mine && r.label == QStringLiteral("รังไข่"); });
    ASSERT_NE(mine, rows.end());
    EXPECT_NEAR(mine->x, 1024, 0.01);
    EXPECT_NEAR(mine->y, 512, 0.01);
    EXPECT_EQ(requests_to("POST", "/api/map/pins"), 1);

    bridge.map_action_c(mine->id);
    ASSERT_TRUE(wait_for([&] { return !bridge.pin_saving(); }));
    EXPECT_EQ(bridge.map_hint_text(), QStringLiteral("ลบจุดของคุณแล้ว"));
    EXPECT_EQ(bridge.shared_pin_rows()->rowCount(), before);

    // Reload, then signing out forgets the account's pins.
    const int fetches = requests_to("GET", "/api/map/pins");
    bridge.map_action_d();
    ASSERT_TRUE(wait_for([&] { return requests_to("GET", "/api/map/pins") > fetches; }));
    bridge.account_action();
    EXPECT_EQ(bridge.shared_pin_rows()->rowCount(), 0);
}

TEST_F(Wiring, AdminMapPanelSwitchesAndWarps)
{
    signin_token_received(*app, QStringLiteral("standin-owner-token"));
    bridge.navigate(QStringLiteral("map"));
    ASSERT_TRUE(wait_for([&] { return bridge.is_admin() && bridge.map_image_ready(); }));
    ASSERT_TRUE(wait_for([&] { return own_row(bridge).has_value(); }));

    // The game confirms a switch late: "pending" first, then the re-poll reads it.
    bridge.adminmap_tool(QStringLiteral("spectator"), true);
    EXPECT_TRUE(bridge.adminmap_busy());
    ASSERT_TRUE(wait_for([&] { return bridge.adminmap_fly(); }));
    EXPECT_EQ(bridge.game_status_text(), QStringLiteral("ยืนยันจากเกม · โหมดบิน · มองเห็นตัว"));
    EXPECT_TRUE(bridge.adminmap_control());

    // Clicks warp only in warp mode; outside the picture says so.
    bridge.map_pick_point(1024, 1024);
    EXPECT_EQ(requests_to("POST", "/api/admin/tools", "warp"), 0);
    bridge.set_adminmap_warp_mode(true);
    bridge.map_pick_point(2049, 10);
    EXPECT_EQ(bridge.game_status_text(), QStringLiteral("เลือกจุดภายในแผนที่"));
    ASSERT_TRUE(wait_for([&] { return !bridge.adminmap_busy(); }));
    bridge.map_pick_point(1536, 512);
    ASSERT_TRUE(wait_for([&] { return bridge.game_status_text() == QStringLiteral("เกมยืนยันการวาร์ปแล้ว"); }));
    EXPECT_EQ(requests_to("POST", "/api/admin/tools", "200000"), 1);
    // The next live state puts the own dinosaur where the click was.
    ASSERT_TRUE(wait_for([&] {
        const auto me = own_row(bridge);
        return me && std::abs(me->x - 1536) < 3 && std::abs(me->y - 512) < 3;
    }));
}

} // namespace
