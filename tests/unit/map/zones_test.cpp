/*
 * Feeds zone documents to the map and checks what comes out: outline paths, labels, spawn markers
 * and the name of the nearest place. Each fixture builds on the one before it: the map is loaded
 * first, then a document is applied under the current generation, and the results are read from
 * the shared state or from the bridge's rows. A reply with an older generation, or one that
 * failed, must leave the zones as they are.
 */
#include "map_fixture.h"

#include "map/layers.h"
#include "map/mapview.h"
#include "map/positions.h"
#include "map/zones.h"

using namespace maptest;

namespace {

// World and picture share their units: 1000 x 1000 over 0..1000.
class Zones : public MapFixture
{
protected:
    void SetUp() override
    {
        hello_with_map(Json { { "worldMinX", 0 }, { "worldMaxX", 1000 }, { "worldMinY", 0 },
            { "worldMaxY", 1000 }, { "imageWidth", 1000 }, { "imageHeight", 1000 } });
        map::map_reload(ctx);
        // The replies to these requests are never given; the tests hand their documents in
        // directly.
        host.json_calls.clear();
        host.picture_calls.clear();
    }
    void apply(const Json& doc)
    {
        // The generation is read at the moment of the call, so a test that reloads the map has to
        // apply its document after the reload.
        map::zones_apply_result(ctx, state.generation, net::ApiResult::success(doc));
    }
    QStringList commands()
    {
        QStringList out;
        for (const auto& r : state.zone_path_rows)
            out << r.commands;
        return out;
    }
};

TEST_F(Zones, OneRowPerTypeInByteOrder)
{
    // Both patrol zones join into one path although another type stands between them, and "patrol"
    // sorts before "sanctuary".
    apply(Json { { "zones",
        Json::array({ { { "type", "patrol" }, { "pts", Json::array({ { 10, 20 }, { 30, 40 } }) } },
            { { "type", "sanctuary" }, { "x", 100 }, { "y", 100 }, { "r", 20 } },
            { { "type", "patrol" }, { "pts", Json::array({ { 5.46, 0 } }) } } }) } });
    ASSERT_EQ(state.zone_path_rows.size(), 2);
    EXPECT_EQ(commands(),
        (QStringList { "M10.0 20.0 L30.0 40.0 Z M5.5 0.0 Z ",
            "M120.0 100.0 A20.0 20.0 0 1 0 80.0 100.0 A20.0 20.0 0 1 0 120.0 100.0 Z " }));
    EXPECT_EQ(state.zone_path_rows[0].fill, QColor(0xE9, 0xA3, 0xB0, 38));
    EXPECT_EQ(state.zone_path_rows[1].stroke, QColor(0x8B, 0xD2, 0x5F, 255));
    // Shapes are kept one per zone, whereas rows are one per type.
    EXPECT_EQ(state.zone_shapes.size(), 3u);
    EXPECT_EQ(bridge.map_zone_rows()->rowCount(), 2);
}

struct ZoneCase
{
    // Deliberately of a wrong or incomplete form; each still has to give one row and must not stop
    // the build.
    Json zone;
    QString commands;
    QColor stroke;
};
class ZoneShapes : public Zones, public ::testing::WithParamInterface<ZoneCase>
{
};
TEST_P(ZoneShapes, FallbacksOfMalformedZones)
{
    apply(Json { { "zones", Json::array({ GetParam().zone }) } });
    ASSERT_EQ(state.zone_path_rows.size(), 1);
    EXPECT_EQ(state.zone_path_rows[0].commands, GetParam().commands);
    EXPECT_EQ(state.zone_path_rows[0].stroke, GetParam().stroke);
}
// Stroke of a zone whose type is missing or not text.
const QColor kDefault(0xC7, 0xCF, 0xC3);
// An empty point list leaves just the closing command. Radius 0 becomes 1, so the circle stays
// visible. A point with one number gets y 0, and a point that is no array becomes 0, 0. A value
// that is no object at all is read as a circle of radius 1 around -1, -1.
INSTANTIATE_TEST_SUITE_P(Cases, ZoneShapes,
    ::testing::Values(ZoneCase { Json { { "type", 5 }, { "pts", Json::array() } }, "Z ", kDefault },
        ZoneCase { Json { { "type", "migration" }, { "x", 50 }, { "y", 50 }, { "r", 0 } },
            "M51.0 50.0 A1.0 1.0 0 1 0 49.0 50.0 A1.0 1.0 0 1 0 51.0 50.0 Z ", QColor(0x4A, 0xA3, 0xDF) },
        ZoneCase { Json { { "pts", Json::array({ Json::array({ 12 }), "x" }) } }, "M12.0 0.0 L0.0 0.0 Z ",
            kDefault },
        ZoneCase {
            Json("not a zone"), "M0.0 -1.0 A1.0 1.0 0 1 0 -2.0 -1.0 A1.0 1.0 0 1 0 0.0 -1.0 Z ", kDefault }));

TEST_F(Zones, PlacesMakeNoShapeAndErrorsKeepTheOldZones)
{
    apply(Json { { "zones",
        Json::array({ { { "type", "patrol" }, { "pts", Json::array({ { 1, 1 } }) } },
            { { "type", "place" }, { "name", "Lake" }, { "x", 1 }, { "y", 1 } } }) } });
    // The place carries a name and a position only, so of the two entries just the patrol has an
    // outline.
    EXPECT_EQ(state.zone_shapes.size(), 1u);
    // A refused request tells nothing about the zones, so the last good document stays in use.
    map::zones_apply_result(ctx, state.generation, net::ApiResult::refused(404));
    EXPECT_EQ(state.zone_shapes.size(), 1u);
    EXPECT_TRUE(state.zones_json);
}

TEST_F(Zones, ReplyForAnOlderMapIsDropped)
{
    // Saved before the reload, which moves the state on to a new generation.
    const quint64 old = state.generation;
    hello_with_map(island());
    map::map_reload(ctx);
    map::zones_apply_result(ctx, old, net::ApiResult::success(Json { { "zones", Json::array() } }));
    EXPECT_FALSE(state.zones_json);
}

class NearestPlace : public Zones
{
protected:
    // Replaces the whole live state, so the own player is the only one on the map.
    void with_self(double x, double y) { live.last_state = Json { { "self", { { "x", x }, { "y", y } } } }; }
    QString nearest()
    {
        return map::zones_nearest_place_name(ctx, map::player_positions(live, ctx.view.map_show_players()));
    }
};

TEST_F(NearestPlace, EarlierWinsOnEqualDistanceAndTheThresholdIsExclusive)
{
    // 100000 world units are 100 picture units here.
    hello_with_map(Json { { "worldMinX", 0 }, { "worldMaxX", 1000000 }, { "worldMinY", 0 },
        { "worldMaxY", 1000000 }, { "imageWidth", 1000 }, { "imageHeight", 1000 } });
    // The new bounds need a reload, and the document has to follow it to be accepted.
    map::map_reload(ctx);
    apply(Json { { "zones",
        Json::array({ { { "type", "place" }, { "name", "West" }, { "x", 450000 }, { "y", 500000 } },
            { { "type", "place" }, { "name", "East" }, { "x", 550000 }, { "y", 500000 } },
            { { "type", "patrol" }, { "name", "Camp" }, { "x", 500000 }, { "y", 500000 } } }) } });
    with_self(500000, 500000);
    // West and East are both 50 picture units away, so the first in the list wins. Camp lies right
    // under the player but is a patrol zone and does not take part.
    EXPECT_EQ(nearest(), "West");
    with_self(350000, 500000); // West exactly at the threshold of 100 picture units
    EXPECT_EQ(nearest(), "");
    // East is now 10 units away and West 110.
    with_self(560000, 500000);
    EXPECT_EQ(nearest(), "East");
}

TEST_F(NearestPlace, NoOwnRowGivesNoName)
{
    apply(Json {
        { "zones", Json::array({ { { "type", "place" }, { "name", "A" }, { "x", 1 }, { "y", 1 } } }) } });
    // The state is valid but has no own player, so there is no point to measure from.
    live.last_state = Json { { "friends", Json::array() } };
    EXPECT_EQ(nearest(), "");
}

class Layers : public Zones
{
protected:
    // Two places, two patrol zones and five spawns. The spawns cover a full entry, one without a
    // name, a kind in the wrong case and two kinds with nothing else, so each part of a marker's
    // text is left out at least once.
    Json doc()
    {
        return Json {
            { "zones",
                Json::array({ { { "type", "place" }, { "name", "Big Lake" }, { "x", 10 }, { "y", 10 } },
                    { { "type", "place" }, { "name", "Lakeside" }, { "x", 10 }, { "y", 10 } },
                    { { "type", "patrol" }, { "name", "River" }, { "x", 0 }, { "y", 100 }, { "r", 20 } },
                    { { "type", "patrol" }, { "name", "Poly" }, { "x", 5 }, { "y", 6 },
                        { "pts", Json::array({ { 0, 0 } }) } } }) },
            { "spawns",
                Json::array(
                    { { { "kind", "deer" }, { "name", "Doe" }, { "note", "dawn" }, { "x", 1 }, { "y", 2 } },
                        { { "kind", "deer" }, { "note", "dawn" } }, { { "kind", "Deer" }, { "note", "" } },
                        { { "kind", "water" } }, { { "kind", "structure" } } }) }
        };
    }
    QStringList marker_texts()
    {
        QStringList out;
        for (const auto& m : state.layer_markers)
            out << m.icon + " " + m.text;
        return out;
    }
};

TEST_F(Layers, AllSwitchesOnByDefault)
{
    apply(doc());
    ASSERT_EQ(bridge.map_layer_rows()->rowCount(), 7);
    for (const auto& r : bridge.map_layer_rows()->rows())
        EXPECT_TRUE(r.on) << r.id.toStdString();
    EXPECT_EQ(bridge.map_layer_rows()->at(6).label,
        "🏛️ สิ่งก่อสร้าง / จุดสังเกต");
}

TEST_F(Layers, LabelsAndMarkers)
{
    apply(doc());
    const auto& labels = state.map_labels;
    ASSERT_EQ(labels.size(), 4);
    EXPECT_TRUE(labels[0].small);
    EXPECT_TRUE(labels[1].small);
    // Places are written small, named zones are not.
    EXPECT_FALSE(labels[2].small);
    EXPECT_EQ(labels[0].color, QColor(0xF1, 0xE6, 0xC8));
    // A circle's label sits at its top edge: 100 - 20 = 80. The polygon has no radius, so its
    // label stays at the zone's own y of 6.
    EXPECT_FLOAT_EQ(labels[2].y, 80);
    EXPECT_FLOAT_EQ(labels[3].y, 6);
    // The text is name, kind and note, and a missing part takes its separator with it. Kinds are
    // compared with case: "Deer" is not "deer" and gets the general animal text.
    EXPECT_EQ(marker_texts(),
        (QStringList { "🦌 Doe · กวาง — dawn", "🦌 กวาง — dawn", "👹 จุดเกิดสัตว์ AI",
            "💧 จุดดื่มน้ำ", "🏛️ สิ่งก่อสร้าง" }));
    EXPECT_EQ(state.layer_markers[3].color, QColor(0x4F, 0xB3, 0xFF));
    // An unknown kind counts as an animal, so the animal switch hides it too.
    EXPECT_TRUE(state.layer_markers[2].animal);
    EXPECT_EQ(bridge.minimap_rows()->rowCount(), 5);
}

struct SwitchCase
{
    const char* off;
    int zone_rows, labels, markers;
};
class LayerSwitch : public Layers, public ::testing::WithParamInterface<SwitchCase>
{
};
TEST_P(LayerSwitch, OffLayerHidesOnlyItsOwnThings)
{
    // Set before the document is applied, since applying it builds the layers.
    host.layers[GetParam().off] = false;
    apply(doc());
    EXPECT_EQ(bridge.map_zone_rows()->rowCount(), GetParam().zone_rows);
    EXPECT_EQ(bridge.map_label_rows()->rowCount(), GetParam().labels);
    EXPECT_EQ(state.layer_markers.size(), GetParam().markers);
}
// Of five markers three are animals, which leaves 2 without them; "poi" removes the structure
// alone. Both patrol zones share one outline row, hence 1, and hiding the outlines keeps their
// labels.
INSTANTIATE_TEST_SUITE_P(Cases, LayerSwitch,
    ::testing::Values(SwitchCase { "animals", 1, 4, 2 }, SwitchCase { "names", 1, 0, 5 },
        SwitchCase { "zones", 0, 4, 5 }, SwitchCase { "poi", 1, 4, 4 }));

TEST_F(Layers, WithoutMapOnlySwitchesAndOutlinesArePublished)
{
    apply(doc());
    // Labels need the map's scale. Without it the build leaves the four published earlier in
    // place, although their switch is now off, and just the switch row shows the change.
    live.map_info.reset();
    host.layers["names"] = false;
    map::map_layers_build(ctx);
    EXPECT_EQ(bridge.map_label_rows()->rowCount(), 4);
    EXPECT_FALSE(bridge.map_layer_rows()->at(1).on);
}

} // namespace
