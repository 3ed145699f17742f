// The "hex" HUD look in the real HUD window under Xvfb: the honeycomb of stat
// tiles, the info column in and out of the game with its status line, and the
// label pills and group discs on the hex map.
#include "hud_block_looks_fixture.h"
#include "widget_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quick_test;
using kit::colour_of;
using kit::near_colour;

namespace {

using hud_test::BlockLook;

// --- hex: the honeycomb -------------------------------------------------------------------

struct HoneycombCase
{
    int count;
    double scale;
    // Sizes are in window pixels at the given scale. At scale 1.0 the pitch leaves 68.6 - 61.6 = 7
    // px between neighbours, and tile_h is tile_w × 2/√3 (61.6 gives 71.13), the height of a
    // regular hexagon standing on a point.
    double pitch, tile_w, tile_h;
};

class HexTiles : public BlockLook, public ::testing::WithParamInterface<HoneycombCase>
{
};

// Feeds c.count rows, then compares each tile's place with the honeycomb formula: the upper line
// takes the first half, and the lower one is shifted by half a pitch and tucked into the gaps
// above it.
TEST_P(HexTiles, TwoStaggeredLines)
{
    const HoneycombCase& c = GetParam();
    QList<HudStatRow> list = rows(c.count);
    // The second row becomes the alerting one at 10%, so one tile differs from its neighbours. The
    // guard is needed because the lists of zero and one rows have no index 1.
    if (c.count > 1)
        list[1] = row("⚡", QColor("#FFD23F"), 0.1f, true);
    hud->set_stat_rows(list);
    open("hex", c.scale);
    in_game();
    QQuickItem* cluster = nullptr;
    ASSERT_TRUE(wait_until([&] { return (cluster = loaded_in("hex", "statCluster")) != nullptr; }));
    // The lower line starts at 0.75 of a tile and is one tile high, hence 1.75. The same height is
    // expected with one tile and with none, so the cluster does not shrink when its lower line is
    // empty.
    EXPECT_NEAR(cluster->height(), c.tile_h * 1.75, 0.01);
    // Rounds up, so an odd tile goes to the upper line: 5 tiles split 3 and 2, 6 split 3 and 3,
    // and a single tile stays on top.
    const int top = (c.count + 1) / 2;
    for (int i = 0; i < c.count; ++i) {
        QQuickItem* tile = waited("hex", QStringLiteral("statTile%1").arg(i));
        ASSERT_TRUE(tile) << i;
        const bool lower = i >= top;
        // With 6 tiles at scale 1.0, tile 3 opens the lower line at 0.5 × 68.6 = 34.3, midway
        // between the left edges of tiles 0 and 1.
        const double x = lower ? (i - top + 0.5) * c.pitch : i * c.pitch;
        ASSERT_TRUE(wait_until([&] { return std::abs(tile->x() - x) < 1e-3; })) << i << ": " << tile->x();
        // tile_h is given to two decimals, so heights and offsets taken from it get a wider
        // tolerance than the widths.
        EXPECT_NEAR(tile->y(), lower ? 0.75 * c.tile_h : 0, 0.005) << i;
        EXPECT_NEAR(tile->width(), c.tile_w, 1e-3);
        EXPECT_NEAR(tile->height(), c.tile_h, 0.005);
        QQuickItem* hexagon = find_item(tile, "tileHexagon");
        QQuickItem* percent = find_item(tile, "tilePercent");
        // The stroke is 1.4 px at both tested scales; it does not grow with the tile.
        EXPECT_NEAR(hexagon->property("stroke_width").toDouble(), 1.4, 1e-9);
        // Only the alerting row put in above sits at index 1. Its fill, stroke and figure all turn
        // red, and 0.1 is shown as 10%.
        if (i == 1) {
            EXPECT_TRUE(near_colour(colour_of(hexagon, "fill_color"), QColor("#55E5393E")));
            EXPECT_TRUE(near_colour(colour_of(hexagon, "stroke_color"), QColor("#FF6B70")));
            EXPECT_TRUE(near_colour(colour_of(percent), QColor("#FFB0B3")));
            EXPECT_EQ(percent->property("text").toString(), QStringLiteral("10%"));
        } else {
            EXPECT_TRUE(near_colour(colour_of(hexagon, "fill_color"), QColor("#294FB3FF")));
            EXPECT_TRUE(near_colour(colour_of(hexagon, "stroke_color"), QColor("#E64FB3FF")));
            EXPECT_TRUE(near_colour(colour_of(percent), QColor("#FFFFFF")));
            EXPECT_EQ(percent->property("text").toString(), QStringLiteral("50%"));
        }
        // 10.5 units of scale × 1.4 px: 14.7 at scale 1.0 and 11.025 at 0.75.
        EXPECT_NEAR(percent->property("px").toDouble(), c.scale * 1.4 * 10.5, 1e-4);
        EXPECT_EQ(percent->property("font").value<QFont>().weight(), QFont::Bold);
    }
    // The index just past the last one must find nothing, which catches a surplus tile. With no
    // rows this is the only tile check that runs, as the loop is skipped.
    EXPECT_FALSE(in_look("hex", qPrintable(QStringLiteral("statTile%1").arg(c.count))));
}

// An even split, an odd split, an upper line alone and an empty cluster.
INSTANTIATE_TEST_SUITE_P(Cases, HexTiles,
    ::testing::Values(HoneycombCase { 6, 1.0, 68.6, 61.6, 71.13 },
        HoneycombCase { 5, 1.0, 68.6, 61.6, 71.13 }, HoneycombCase { 1, 0.75, 51.45, 46.2, 53.35 },
        HoneycombCase { 0, 0.75, 51.45, 46.2, 53.35 }));

// A negative value means the stat is missing: the figure becomes a dash with its percent sign
// kept, and the icon still shows which stat it is.
TEST_F(BlockLook, HexTileShowsADashForAMissingStat)
{
    hud->set_stat_rows({ row("💧", QColor("#4FB3FF"), -1, false) });
    open("hex");
    in_game();
    QQuickItem* tile = waited("hex", QStringLiteral("statTile0"));
    ASSERT_TRUE(tile);
    EXPECT_EQ(find_item(tile, "tilePercent")->property("text").toString(), QStringLiteral(u"–%"));
    EXPECT_EQ(find_item(tile, "tileIcon")->property("text").toString(), QStringLiteral("💧"));
}

// --- hex: the info column ---------------------------------------------------------------

struct StatusCase
{
    const char* place;
    // A party of 1 adds nothing to the line; 2 and 3 add the 👥 part with the number.
    int party;
    const char* text;
};

class HexStatus : public BlockLook, public ::testing::WithParamInterface<StatusCase>
{
};

// The line is put together from separate sources: the place goes through the HUD's zone text and
// the party size through its content. Growth is not set here, so each expected text opens with the
// same 50%.
TEST_P(HexStatus, GrowthPlaceAndParty)
{
    const StatusCase& c = GetParam();
    hud->set_zone_text(QString::fromUtf8(c.place));
    open("hex");
    in_game();
    // The party size is changed after entering the game, and before the wait, so the line is read
    // with both values in place.
    content([&](HudContent& h) { h.party_count = c.party; });
    QQuickItem* status = nullptr;
    ASSERT_TRUE(wait_until([&] { return (status = loaded_in("hex", "statusLine")) != nullptr; }));
    EXPECT_EQ(status->property("text").toString(), QString::fromUtf8(c.text));
    EXPECT_TRUE(near_colour(colour_of(status), QColor("#C6CCC8")));
    EXPECT_NEAR(status->property("px").toDouble(), 11.025, 1e-4);
}

// The place comes before the party. Parts are joined by a dot with two spaces on each side, while
// the dot inside the growth part has one.
INSTANTIATE_TEST_SUITE_P(Cases, HexStatus,
    ::testing::Values(StatusCase { "", 1, "50% · กำลังโต" },
        StatusCase { "ทะเลสาบ", 1, "50% · กำลังโต  ·  📍 ทะเลสาบ" },
        StatusCase { "", 3, "50% · กำลังโต  ·  👥 3" },
        StatusCase { "หุบเขา", 2, "50% · กำลังโต  ·  📍 หุบเขา  ·  👥 2" }));

// Checks one window in both states, first out of the game and then in it, so the swap of the
// column's contents is covered as well as each layout.
TEST_F(BlockLook, HexColumnShowsTheNoticeAloneOrTheThreeRows)
{
    hud->set_hex_minimap_image(QImage(132, 152, QImage::Format_RGB32));
    // Six rows are supplied before the game starts, so a missing cluster below is due to the game
    // state and not to a lack of stats.
    hud->set_stat_rows(rows(6));
    open("hex");
    QQuickItem* notice = loaded_in("hex", "notInGame");
    ASSERT_TRUE(notice);
    for (const char* name : { "speciesLine", "statusLine", "statCluster", "playerArrow" })
        EXPECT_FALSE(loaded_in("hex", name)) << name;
    // The map block stays whole out of the game.
    for (const char* name : { "hexPicture", "hexFrame", "hexNorth" })
        EXPECT_TRUE(in_look("hex", name)) << name;
    EXPECT_EQ(notice->property("text").toString(), QStringLiteral("ยังไม่ได้อยู่ในเกม"));
    EXPECT_NEAR(notice->property("px").toDouble(), 13.65, 1e-4);
    EXPECT_TRUE(near_colour(colour_of(notice), QColor("#B6BDB9")));
    EXPECT_NEAR(notice->width(), 281.7, 0.005);
    QQuickItem* column = in_look("hex", "infoColumn");
    // Measures from the column's top through scene positions, because an item's own y counts only
    // from its direct parent.
    const auto in_column
        = [&](const QQuickItem* item) { return scene_pos(item).y() - scene_pos(column).y(); };
    // The column is 184.8 px high, so the notice's middle must lie at 92.4.
    EXPECT_NEAR(in_column(notice) + notice->height() / 2, 184.8 / 2, 1e-3);
    EXPECT_NEAR(scene_pos(notice).x() - scene_pos(column).x(), 0, 1e-9);
    QQuickItem* frame = in_look("hex", "hexFrame");
    // The frame is two strokes of one colour: a wide faint band (alpha 38) and a thin, nearly
    // opaque outline (alpha E6).
    EXPECT_NEAR(find_item(frame, "frameBand")->property("stroke_width").toDouble(), 7, 1e-9);
    EXPECT_NEAR(find_item(frame, "frameOutline")->property("stroke_width").toDouble(), 1.6, 1e-9);
    EXPECT_TRUE(near_colour(colour_of(find_item(frame, "frameBand"), "stroke_color"), QColor("#38FFD98A")));
    EXPECT_TRUE(
        near_colour(colour_of(find_item(frame, "frameOutline"), "stroke_color"), QColor("#E6FFD98A")));

    // The own row, heading 135, is in place before the arrow is loaded, so the arrow has to pick
    // up the heading from data that is already there.
    hud->set_map_players({ { QStringLiteral("คุณ"), {}, 135, 512, 512, true } });
    in_game("Utahraptor");
    QQuickItem* species = nullptr;
    // Waiting for the species line marks the change of state; the other rows and the arrow are
    // then read once, without a wait.
    ASSERT_TRUE(wait_until([&] { return (species = loaded_in("hex", "speciesLine")) != nullptr; }));
    EXPECT_FALSE(loaded_in("hex", "notInGame"));
    QQuickItem* status = loaded_in("hex", "statusLine");
    QQuickItem* cluster = loaded_in("hex", "statCluster");
    QQuickItem* arrow = loaded_in("hex", "playerArrow");
    ASSERT_TRUE(status && cluster && arrow);
    EXPECT_EQ(species->property("text").toString(), QStringLiteral("Utahraptor"));
    EXPECT_NEAR(species->property("px").toDouble(), 16.8, 1e-4);
    EXPECT_EQ(species->property("font").value<QFont>().weight(), QFont::Bold);
    EXPECT_TRUE(near_colour(colour_of(species), QColor("#FFD98A")));
    EXPECT_NEAR(cluster->height(), 93.36, 0.005);
    // Stacked 5.25 apart and centred as a group.
    ASSERT_TRUE(wait_until([&] {
        // The three conditions share one wait because a change in one row's height moves the
        // others. The last one compares the space above the species line with the space left below
        // the cluster.
        return std::abs(in_column(status) - (in_column(species) + species->height() + 5.25)) < 1e-3
            && std::abs(in_column(cluster) - (in_column(status) + status->height() + 5.25)) < 1e-3
            && std::abs(in_column(species) - (184.8 - in_column(cluster) - cluster->height())) < 1e-3;
    }));
    for (QQuickItem* row : { species, status, cluster })
        EXPECT_NEAR(row->width(), 281.7, 0.005);
    // The arrow in the block's middle, turned by the own row's heading.
    const QPointF in_block = scene_pos(arrow) - scene_pos(in_look("hex", "hexBlock"));
    // This is the arrow's top left corner. Adding half its 18 px size gives a middle of (66,
    // 76.21).
    EXPECT_NEAR(in_block.x(), 57, 0.005);
    EXPECT_NEAR(in_block.y(), 67.21, 0.005);
    EXPECT_NEAR(arrow->width(), 18, 1e-4);
    EXPECT_NEAR(arrow->height(), 18, 1e-4);
    EXPECT_NEAR(arrow->property("heading").toDouble(), 135, 1e-9);
    // Without an own row the arrow stays loaded and falls back to heading 0. The pointer taken
    // earlier is still used here, so the item must outlive the change.
    hud->set_map_players({});
    EXPECT_TRUE(wait_until([&] { return arrow->property("heading").toDouble() == 0; }));
    // The arrow, the frame and "N" lie over the chips.
    QQuickItem* block = in_look("hex", "hexBlock");
    // Qt Quick paints siblings of equal z in child order, so a higher index means nearer the
    // viewer.
    const QList<QQuickItem*> order = block->childItems();
    EXPECT_GT(order.indexOf(in_look("hex", "hexNorth")), order.indexOf(in_look("hex", "playerArrow")));
    EXPECT_GT(order.indexOf(in_look("hex", "playerArrow")), order.indexOf(frame));
}

struct BlockChipCase
{
    double scale;
    // These follow the bare scale, without the 1.4 used for the tiles: 14, 9, 16 and 8 times the
    // scale. At 0.75 that gives 10.5, 6.75, 12 and 6.
    double pill_h, label_px, disc, group_px;
};

class HexChips : public BlockLook, public ::testing::WithParamInterface<BlockChipCase>
{
};

TEST_P(HexChips, LabelPillsAndGroupDiscsCentredOnTheirPoints)
{
    const BlockChipCase& c = GetParam();
    // The points (40, 50) here and (90, 30) below are pixels of the block. The centres are
    // expected there at both scales, so only the chips' sizes change.
    hud->set_hex_map_labels({ { QStringLiteral("ทะเลสาบ"), QColor("#4FB3FF"), 40, 50, false } });
    hud->set_hex_map_groups(
        { { QStringLiteral("🦌"), QStringLiteral("กวาง"), QColor("#E0A040"), 90, 30, false } });
    open("hex", c.scale);
    QQuickItem* block = in_look("hex", "hexBlock");
    QQuickItem* pill = nullptr;
    QQuickItem* disc = nullptr;
    ASSERT_TRUE(wait_until([&] {
        for (QQuickItem* child : block->childItems()) {
            // The chips are told apart by their properties: reading an undeclared one gives an
            // invalid value. ring_color is tested first, so a child that also has py still counts
            // as the disc.
            if (child->property("ring_color").isValid())
                disc = child;
            else if (child->property("py").isValid())
                pill = child;
        }
        return pill && disc;
    }));
    EXPECT_NEAR(pill->height(), c.pill_h, 1e-3);
    EXPECT_NEAR(pill->property("radius").toDouble(), c.pill_h / 2, 1e-3);
    EXPECT_NEAR(pill->x() + pill->width() / 2, 40, 1e-3);
    EXPECT_NEAR(pill->y() + pill->height() / 2, 50, 1e-3);
    QQuickItem* text = pill->childItems().value(0);
    ASSERT_TRUE(text);
    // The label gets 4 × scale of room on each side: 6 px in total at 0.75 and 12.8 at 1.6.
    EXPECT_NEAR(pill->width(), text->implicitWidth() + 8 * c.scale, 0.01);
    // The font is sized in points, so it is turned into pixels at 96 per inch: 6.75 px is 5.0625
    // pt.
    EXPECT_NEAR(text->property("font").value<QFont>().pointSizeF() * 96 / 72, c.label_px, 0.01);
    EXPECT_TRUE(near_colour(colour_of(pill), QColor("#A8000000")));
    EXPECT_NEAR(disc->width(), c.disc, 1e-3);
    EXPECT_NEAR(disc->height(), c.disc, 1e-3);
    EXPECT_NEAR(disc->x() + c.disc / 2, 90, 1e-3);
    EXPECT_NEAR(disc->y() + c.disc / 2, 30, 1e-3);
    // The border is a grouped property, reached through its own object. Its width stays 1.5 px at
    // both scales, and its colour is the group's.
    EXPECT_NEAR(disc->property("border").value<QObject*>()->property("width").toDouble(), 1.5, 1e-9);
    EXPECT_TRUE(near_colour(
        disc->property("border").value<QObject*>()->property("color").value<QColor>(), QColor("#E0A040")));
    EXPECT_TRUE(near_colour(colour_of(disc), QColor("#B8000000")));
    QQuickItem* icon = find_item(disc, "groupIcon");
    EXPECT_EQ(icon->property("text").toString(), QStringLiteral("🦌"));
    EXPECT_NEAR(icon->property("font").value<QFont>().pointSizeF() * 96 / 72, c.group_px, 0.01);
    EXPECT_NEAR(icon->x() + icon->width() / 2, c.disc / 2, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, HexChips,
    ::testing::Values(
        BlockChipCase { 0.75, 10.5, 6.75, 12, 6 }, BlockChipCase { 1.6, 22.4, 14.4, 25.6, 12.8 }));

} // namespace
