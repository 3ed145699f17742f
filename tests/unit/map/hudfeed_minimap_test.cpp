// The HUD feed's minimaps: the round one around the own player with its
// markers, place labels and zones, the hex look's picture, the map's picture
// and scale, and no non-finite numbers from unusable map bounds.
#include "hudfeed_fixture.h"

#include <cmath>
#include <limits>
#include <optional>

using namespace hudtest;

namespace {

// Builds a marker at a picture point, not a world point. Text and colour are fixed, since the
// tests vary only icon, place and kind.
MapMarker spawn(const char* icon, float x, float y, bool animal)
{
    MapMarker m;
    m.icon = QString::fromUtf8(icon);
    m.text = QStringLiteral("spot");
    m.color = QColor(0xE8, 0xA6, 0x5A);
    m.x = x;
    m.y = y;
    m.animal = animal;
    return m;
}

// The view is a fifth of the 4096 px picture, centred on the own player. The friend 10 units away
// is in the state but does not appear among the round map's players.
TEST_F(HudFeeder, RoundMinimapFollowsTheOwnPlayer)
{
    live.last_state = Json { { "self", at(1000, 2000, { { "species", "Rex" } }) },
        { "friends", Json::array({ at(1010, 2000, { { "name", "Ana" } }) }) } };
    live.heading_deg = 45;
    // At scale 1.6 the disc shows 819.2 units on 336 px: twelve markers on
    // both sides of the player, far enough apart not to be spread, nearest first.
    in.settings.scale = 1.6;
    // The farthest offset, 360, is still inside the half view of 409.6, so what cuts twelve
    // markers to eight is the limit on their number and not the edge. The signs alternate so that
    // the order must come from distance, not from x.
    const float offsets[] = { 50, -60, 110, -120, 170, -180, 230, -240, 290, -300, 350, -360 };
    for (int i = 0; i < 12; ++i)
        state.layer_markers.append(spawn("🦌", 1000 + offsets[i], 2000, i % 2 == 0));
    state.layer_markers.append(spawn("💧", 3000, 3000, false)); // outside the view
    state.zone_path_rows
        = { ZonePathRow { QStringLiteral("M0 0 L1 1 Z"), QColor(1, 2, 3, 38), QColor(1, 2, 3) } };
    tick();
    const map::HudFeed& f = last();
    EXPECT_FLOAT_EQ(f.player_x, 1000);
    EXPECT_FLOAT_EQ(f.player_y, 2000);
    EXPECT_FLOAT_EQ(f.view_span, 4096.0f / 5);
    EXPECT_FLOAT_EQ(f.world_w, 4096);
    ASSERT_EQ(f.map_players.size(), 1);
    EXPECT_TRUE(f.map_players[0].is_self);
    EXPECT_EQ(f.map_players[0].species, QStringLiteral("rex"));
    EXPECT_FLOAT_EQ(f.map_players[0].heading, 45);
    ASSERT_EQ(f.map_groups.size(), 8);
    for (int i = 0; i < 8; ++i) {
        // Back in picture units, within float rounding of where they lie.
        EXPECT_NEAR(f.map_groups[i].x, 1000 + offsets[i], 1e-2) << i;
        EXPECT_NEAR(f.map_groups[i].y, 2000, 1e-2);
        // Even entries were made as animals, and those are the ones that are not major.
        EXPECT_EQ(f.map_groups[i].major, i % 2 == 1);
    }
    ASSERT_EQ(f.map_shapes.size(), 1);
    EXPECT_EQ(f.map_shapes[0].commands, QStringLiteral("M0 0 L1 1 Z"));
}

struct LabelCase
{
    const char* name;
    QPointF offset; // from the own position, in px of the 210 px view
    // None means that the label is dropped.
    std::optional<QPointF> shown; // where it is shown, from the view's centre
};

class HudLabels : public HudFeeder, public ::testing::WithParamInterface<LabelCase>
{
};

// A place label near the own arrow moves to 24 px above it; a label stays
// while it lies within 91 px (half the 210 px view less 14) of the centre.
TEST_P(HudLabels, NearTheArrowMoveUpAndOnlyThoseInsideTheRingStay)
{
    const LabelCase& c = GetParam();
    live.last_state = Json { { "self", at(1000, 2000, { { "species", "Rex" } }) } };
    in.settings.scale = 1.0;
    // About 3.9 picture units per view pixel. Offsets are multiplied by it going in and divided by
    // it coming out, so the cases can be written in view pixels.
    const double per_px = 4096.0 / 5 / 210; // picture units per view px
    state.map_labels = { MapLabel { QStringLiteral("Hot Springs"), QColor(Qt::white),
        float(1000 + c.offset.x() * per_px), float(2000 + c.offset.y() * per_px), false } };
    tick();
    const map::HudFeed& f = last();
    ASSERT_EQ(f.map_labels.size(), c.shown ? 1 : 0);
    if (c.shown) {
        EXPECT_NEAR((f.map_labels[0].x - 1000) / per_px, c.shown->x(), 1e-3);
        EXPECT_NEAR((f.map_labels[0].y - 2000) / per_px, c.shown->y(), 1e-3);
    }
}

// The first four cases close in on the box around the arrow: 59.5 px to the side and 21.5 px below
// are inside it, 60 and 22 are not. The corners show that the kept area is a circle: (70, 60) lies
// 92.2 px from the centre and goes, (70, 50) lies 86.0 px away and stays, though each coordinate
// alone is under 91.
INSTANTIATE_TEST_SUITE_P(Cases, HudLabels,
    ::testing::Values(LabelCase { "OnTheArrow", { 0, 0 }, QPointF(0, -24) },
        LabelCase { "JustInsideTheBox", { -59.5, 21.5 }, QPointF(0, -24) },
        LabelCase { "BesideTheBox", { 60, 0 }, QPointF(60, 0) },
        LabelCase { "BelowTheBox", { 10, 22 }, QPointF(10, 22) },
        LabelCase { "InsideTheKeptEdge", { 0, -90.9 }, QPointF(0, -90.9) },
        LabelCase { "PastTheKeptEdge", { 91.5, 0 }, std::nullopt },
        LabelCase { "FarCorner", { 70, 60 }, std::nullopt },
        LabelCase { "NearCorner", { 70, 50 }, QPointF(70, 50) }),
    [](const auto& info) { return std::string(info.param.name); });

// With no own position the view centres on the middle of the picture and spans all of it. With no
// map info either, a size of 1024 stands in, which puts the centre at 512.
TEST_F(HudFeeder, WithoutOwnPlayerTheWholeMapIsInView)
{
    tick();
    EXPECT_FLOAT_EQ(last().player_x, 2048);
    EXPECT_FLOAT_EQ(last().player_y, 2048);
    EXPECT_FLOAT_EQ(last().view_span, 4096);
    EXPECT_TRUE(last().map_players.isEmpty());

    live.map_info.reset();
    // An emptied key forces a write at 10 ms, long before the five-second refresh is due.
    state.hud_change_key.clear();
    tick(10);
    EXPECT_FLOAT_EQ(last().world_w, 1024);
    EXPECT_FLOAT_EQ(last().player_x, 512);
    EXPECT_FLOAT_EQ(last().view_span, 1024);
}

// Covers the frame, the map's numbers and the rows of the round look. The hex picture goes to the
// sink separately, so its markers are checked by the caller.
void expect_all_finite(const map::HudFeed& f)
{
    for (float v : { f.frame.scale, f.frame.unit, f.frame.window_w, f.frame.window_h, f.frame.content_w,
             f.frame.content_h, f.growth, f.world_w, f.world_h, f.map_image_scale, f.player_x, f.player_y,
             f.view_span })
        EXPECT_TRUE(std::isfinite(v)) << v;
    for (const auto& r : f.stat_rows)
        EXPECT_TRUE(std::isfinite(r.value));
    for (const auto& r : f.map_labels)
        EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y));
    for (const auto& r : f.map_groups)
        EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y));
    for (const auto& r : f.map_players)
        EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y));
}

struct BoundsCase
{
    const char* name;
    net::MapInfo map;
};
class HudBadBounds : public HudFeeder, public ::testing::WithParamInterface<BoundsCase>
{
};
// Own player, friend, marker and label are all present, so each has a position that could turn
// into NaN or infinity when divided by a useless span.
TEST_P(HudBadBounds, NoUsableMapAndNoNonFiniteNumbers)
{
    live.map_info = GetParam().map;
    live.last_state = Json { { "self", { { "x", 10 }, { "y", 10 } } },
        { "friends", Json::array({ { { "x", 5 }, { "y", 5 } } }) } };
    state.layer_markers = { spawn("🦌", 10, 10, true) };
    state.map_labels = { MapLabel { QStringLiteral("Ridge"), QColor(Qt::white), 10, 10, false } };
    // Makes the feed write the big map's players too, which must come out as an empty list.
    in.bigmap_open = true;
    for (const char* style : { "numbers", "hex" }) {
        in.settings.style = QString::fromUtf8(style);
        // Both passes tick at time 0, so the second needs the emptied key to be sure of a write.
        state.hud_change_key.clear();
        tick();
        expect_all_finite(last());
        EXPECT_TRUE(last().map_players.isEmpty()) << style;
        EXPECT_TRUE(sink.bigmaps.back().isEmpty());
    }
    // One picture from two passes, because only the second has the hex look.
    ASSERT_EQ(sink.hexes.size(), 1u);
    for (const auto& r : sink.hexes[0].hex_map_groups)
        EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y));
}
constexpr double kFeedNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kFeedInf = std::numeric_limits<double>::infinity();
// Equal bounds give a span of zero to divide by. In "nan_picture" the bounds are good and only the
// picture's size is unusable, which must stop the map just the same.
INSTANTIATE_TEST_SUITE_P(Cases, HudBadBounds,
    ::testing::Values(BoundsCase { "equal_x", { 7, 7, 0, 100, 4096, 4096 } },
        BoundsCase { "equal_y", { 0, 100, 3, 3, 4096, 4096 } },
        BoundsCase { "nan_bound", { kFeedNaN, 100, 0, 100, 4096, 4096 } },
        BoundsCase { "infinite_bound", { 0, kFeedInf, 0, 100, 4096, 4096 } },
        BoundsCase { "nan_picture", { 0, 100, 0, 100, kFeedNaN, kFeedInf } }),
    [](const auto& info) { return std::string(info.param.name); });

// The hex picture is written apart from the feed and has a key of its own, made from what it
// shows: the player's whole position and the zones among others. A repeated tick at the same place
// must not draw it again.
TEST_F(HudFeeder, HexStyleRedrawsOnlyWhenItsViewKeyChanges)
{
    in.settings.style = QStringLiteral("hex");
    in.settings.scale = 1.0;
    in.player_name = QStringLiteral("Rexy");
    live.last_state = Json { { "self", at(1000, 1000, { { "growth", 0.4 } }) },
        { "party", { { "members", Json::array({ 1, 2, 3 }) } } } };
    state.layer_markers = { spawn("🦌", 1010, 1000, true) };
    tick(0);
    tick(10); // same place
    ASSERT_EQ(sink.hexes.size(), 1u);
    const map::HudHexMinimap& hex = sink.hexes[0];
    EXPECT_EQ(hex.hex_minimap_image.size(), QSize(176, 203));
    ASSERT_EQ(hex.hex_map_groups.size(), 1);
    // On the hex picture: the window's centre plus 10 units at 176 px per 460.8 units.
    EXPECT_NEAR(hex.hex_map_groups[0].x, 88 + 10 * 176 / 460.8, 1e-3);

    (*live.last_state)["self"]["x"] = world(1000.3);
    // 1000.3 still rounds to 1000, so the key stays equal even though the own state has changed.
    // 1001 is the first step that draws again.
    tick(20); // less than half a unit: the same whole position
    EXPECT_EQ(sink.hexes.size(), 1u);
    (*live.last_state)["self"]["x"] = world(1001);
    tick(30);
    EXPECT_EQ(sink.hexes.size(), 2u);
    // The player stands still here, so the third picture can only come from the added zone.
    state.zone_shapes.push_back(map::ZoneShape {});
    tick(40);
    EXPECT_EQ(sink.hexes.size(), 3u);

    const map::HudFeed& f = last();
    EXPECT_EQ(f.area_text, QStringLiteral("Rexy"));
    // The members are plain numbers and not objects, so the count comes from the length of the
    // list alone.
    EXPECT_EQ(f.party_count, 3);
    EXPECT_EQ(f.stat_rows.back().icon, QStringLiteral("📈"));
    EXPECT_TRUE(f.map_groups.isEmpty()); // the round minimap's lists are not fed in this look
}

// Each of these emoji takes two UTF-16 units in a QString. Cutting or copying the text by single
// units could split a pair, so label, marker name and icon are compared whole.
TEST_F(HudFeeder, LabelsWithSurrogatePairsArriveWhole)
{
    const QString text = QStringLiteral("🦖🦖 ทะเลสาบ 🐊 Lake");
    state.map_labels = { MapLabel { text, QColor(Qt::white), 2048, 2048, false } };
    state.layer_markers = { spawn("🦌", 2048, 2048, true) };
    state.layer_markers[0].text = text;
    tick();
    ASSERT_EQ(last().map_labels.size(), 1);
    EXPECT_EQ(last().map_labels[0].text, text);
    ASSERT_EQ(last().map_groups.size(), 1);
    EXPECT_EQ(last().map_groups[0].name, text);
    EXPECT_EQ(last().map_groups[0].icon, QStringLiteral("🦌"));
}

TEST_F(HudFeeder, PictureAndScaleFromTheMap)
{
    tick(0);
    EXPECT_TRUE(last().minimap_image.isNull());
    state.picture = QImage(8, 8, QImage::Format_RGBA8888);
    // A picture scale of zero is raised to 0.0001 on its way to the feed, so that the value shown
    // is never zero here.
    state.picture_scale = 0.0;
    state.hud_change_key.clear();
    tick(10);
    EXPECT_EQ(last().minimap_image.size(), QSize(8, 8));
    EXPECT_FLOAT_EQ(last().map_image_scale, 0.0001f);
}

} // namespace
