// The "classic", "strip" and "hex" HUD looks in the real HUD window under
// Xvfb, written through the window's wrapper as the feeder writes it: their
// geometry at several scales, the rows in and out of the game, the stat
// lines, tiles and hexagons the feeder's rows give, the markers on each map,
// the hex status line and plain text.
#include "hud_window_fixture.h"
#include "widget_fixture.h"

#include <QPointer>
#include <gtest/gtest.h>

#include <cmath>

using namespace quick_test;
using kit::colour_of;
using kit::near_colour;

namespace {

class BlockLook : public hud_test::HudWindowTest
{
protected:
    QQuickItem* waited(const char* style, const QString& name) const
    {
        QQuickItem* item = nullptr;
        wait_until([&] { return (item = in_look(style, qPrintable(name))) != nullptr; });
        return item;
    }
    void in_game(const char* species = "Carnotaurus")
    {
        content([&](HudContent& h) {
            h.in_game = true;
            h.species = QString::fromUtf8(species);
            h.growth = 0.5f;
            h.stage_text = QStringLiteral("กำลังโต");
            h.growth_text = QStringLiteral("50% · กำลังโต");
            h.player_x = 512;
            h.player_y = 512;
            h.view_span = 204.8f;
        });
    }
    static QList<HudStatRow> rows(int n)
    {
        QList<HudStatRow> out;
        for (int i = 0; i < n; ++i)
            out << row("❤", QColor("#4FB3FF"), 0.5f, false);
        return out;
    }
};

// --- geometry -------------------------------------------------------------------

struct BlockGeometryCase
{
    const char* style;
    double scale;
    double look_w, look_h;
    const char* map_name; // the disc or the hex block
    double map_x, map_y, map_w, map_h;
    double north_px, north_y;
    const char* column_name;
    double column_x, column_w;
};

class BlockGeometry : public BlockLook, public ::testing::WithParamInterface<BlockGeometryCase>
{
};

TEST_P(BlockGeometry, MapNorthAndColumnFollowTheScale)
{
    const BlockGeometryCase& c = GetParam();
    QQuickItem* l = open_filling(c.style, c.scale, c.look_w, c.look_h);
    ASSERT_TRUE(l);

    QQuickItem* map = in_look(c.style, c.map_name);
    ASSERT_TRUE(map);
    EXPECT_NEAR(at(c.style, map).x(), c.map_x, 0.005);
    EXPECT_NEAR(at(c.style, map).y(), c.map_y, 0.005);
    EXPECT_NEAR(map->width(), c.map_w, 0.005);
    EXPECT_NEAR(map->height(), c.map_h, 0.005);

    QQuickItem* north
        = in_look(c.style, QLatin1String(c.style) == QLatin1String("hex") ? "hexNorth" : "minimapMark");
    ASSERT_TRUE(north);
    EXPECT_EQ(north->property("text").toString(), QStringLiteral("N"));
    EXPECT_NEAR(north->property("px").toDouble(), c.north_px, 1e-4);
    EXPECT_NEAR(north->y(), c.north_y, 1e-4);
    EXPECT_NEAR(north->x() + north->width() / 2, c.map_w / 2, 1e-3);

    QQuickItem* column = in_look(c.style, c.column_name);
    ASSERT_TRUE(column);
    EXPECT_NEAR(at(c.style, column).x(), c.column_x, 0.005);
    EXPECT_NEAR(column->width(), c.column_w, 0.005);
}

INSTANTIATE_TEST_SUITE_P(Cases, BlockGeometry,
    ::testing::Values(
        // Classic: the 168 disc centred in the 254.1 column (43.05 each side)
        // under the 10.5 padding, the 13.65 spacer and the 7.35 gap.
        BlockGeometryCase { "classic", 0.75, 275.1, 378, "minimapDisc", 53.55, 31.5, 168, 168, 10.5, 3,
            "notInGame", 10.5, 254.1 },
        BlockGeometryCase {
            "classic", 1.0, 366.8, 504, "minimapDisc", 71.4, 42, 224, 224, 14, 3, "notInGame", 14, 338.8 },
        BlockGeometryCase { "classic", 1.6, 586.88, 806.4, "minimapDisc", 114.24, 67.2, 358.4, 358.4, 22.4, 3,
            "notInGame", 22.4, 542.08 },
        BlockGeometryCase { "strip", 0.75, 697.2, 105, "minimapDisc", 8.4, 8.4, 88.2, 88.2, 9, 3,
            "textColumn", 111.3, 157.5 },
        BlockGeometryCase { "strip", 1.0, 929.6, 140, "minimapDisc", 11.2, 11.2, 117.6, 117.6, 9, 3,
            "textColumn", 148.4, 210 },
        BlockGeometryCase { "strip", 1.6, 1487.36, 224, "minimapDisc", 17.92, 17.92, 188.16, 188.16, 11.76, 3,
            "textColumn", 237.44, 336 },
        BlockGeometryCase { "hex", 0.6, 361.2, 147.84, "hexBlock", 8.4, 12.95, 105.6, 121.94, 6, 12,
            "infoColumn", 125.76, 225.36 },
        BlockGeometryCase { "hex", 0.75, 451.5, 184.8, "hexBlock", 10.5, 16.19, 132, 152.42, 7.5, 15,
            "infoColumn", 157.2, 281.7 },
        BlockGeometryCase {
            "hex", 1.0, 602, 246.4, "hexBlock", 14, 21.59, 176, 203.23, 10, 20, "infoColumn", 209.6, 375.6 },
        BlockGeometryCase { "hex", 1.6, 963.2, 394.24, "hexBlock", 22.4, 34.54, 281.6, 325.16, 16, 32,
            "infoColumn", 335.36, 600.96 }),
    [](const auto& info) {
        return std::string(info.param.style) + "_" + std::to_string(int(info.param.scale * 100));
    });

// --- classic: the column ----------------------------------------------------------

TEST_F(BlockLook, ClassicColumnHoldsTheNoticeOrTheGrowthStatThenTheStatLines)
{
    open("classic");
    QQuickItem* notice = loaded_in("classic", "notInGame");
    ASSERT_TRUE(notice);
    EXPECT_FALSE(loaded_in("classic", "growthStat"));
    EXPECT_EQ(notice->property("text").toString(), QStringLiteral("ยังไม่ได้อยู่ในเกม"));
    EXPECT_TRUE(near_colour(colour_of(notice), QColor("#B6BDB9")));
    EXPECT_NEAR(notice->property("px").toDouble(), 12.6, 1e-4);
    EXPECT_EQ(notice->property("horizontalAlignment").toInt(), int(Qt::AlignHCenter));
    // Under the disc: 10.5 + 13.65 + 7.35 + 168 + 7.35.
    EXPECT_NEAR(at("classic", notice).y(), 206.85, 1e-3);
    EXPECT_NEAR(notice->height(), notice->implicitHeight(), 1e-6);

    hud->set_stat_rows(rows(5));
    in_game();
    QQuickItem* growth = nullptr;
    ASSERT_TRUE(wait_until([&] { return (growth = loaded_in("classic", "growthStat")) != nullptr; }));
    EXPECT_FALSE(loaded_in("classic", "notInGame"));
    EXPECT_NEAR(at("classic", growth).x(), 10.5, 1e-3);
    EXPECT_NEAR(at("classic", growth).y(), 206.85, 1e-3);
    EXPECT_NEAR(growth->width(), 254.1, 1e-3);
    EXPECT_EQ(growth->property("title").toString(), QStringLiteral("Carnotaurus"));
    EXPECT_EQ(growth->property("badge").toString(), QStringLiteral("กำลังโต"));
    EXPECT_NEAR(growth->property("value").toDouble(), 0.5, 1e-6);
    EXPECT_NEAR(growth->property("unit").toDouble(), 1.05, 1e-6);
    double y = 206.85 + growth->height() + 7.35;
    for (int i = 0; i < 5; ++i) {
        QQuickItem* line = waited("classic", QStringLiteral("statLine%1").arg(i));
        ASSERT_TRUE(line) << i;
        ASSERT_TRUE(wait_until([&] { return std::abs(at("classic", line).y() - y) < 1e-3; }))
            << i << ": " << at("classic", line).y() << " against " << y;
        EXPECT_NEAR(at("classic", line).x(), 10.5, 1e-3);
        EXPECT_NEAR(line->width(), 254.1, 1e-3);
        EXPECT_NEAR(line->height(), line->implicitHeight(), 1e-6);
        y += line->height() + 7.35;
    }
    // All of it fits in the look (the lines' font heights take part of the
    // bottom padding at this scale).
    EXPECT_LE(y - 7.35, look("classic")->height());

    // Out of the game the notice comes back in the same place; the lines follow
    // the rows, which the feeder empties.
    hud->set_stat_rows({});
    content([](HudContent& h) { h.in_game = false; });
    ASSERT_TRUE(
        wait_until([&] { return loaded_in("classic", "notInGame") && !in_look("classic", "statLine0"); }));
    EXPECT_FALSE(loaded_in("classic", "growthStat"));
    EXPECT_NEAR(at("classic", loaded_in("classic", "notInGame")).y(), 206.85, 1e-3);
}

// --- strip: the text column and the tiles ----------------------------------------------

TEST_F(BlockLook, StripLabelAloneOutOfTheGameWithTheGrowthLineInIt)
{
    open("strip");
    QQuickItem* column = in_look("strip", "textColumn");
    QQuickItem* label = in_look("strip", "speciesLine");
    ASSERT_TRUE(column && label);
    EXPECT_NEAR(column->height(), 88.2, 1e-3);
    EXPECT_FALSE(loaded_in("strip", "growthLine"));
    EXPECT_EQ(label->property("text").toString(), QStringLiteral("ยังไม่ได้อยู่ในเกม"));
    EXPECT_NEAR(label->property("px").toDouble(), 14.7, 1e-4);
    EXPECT_EQ(label->property("font").value<QFont>().weight(), QFont::Bold);
    EXPECT_TRUE(near_colour(colour_of(label), QColor("#F3F5F2")));
    EXPECT_EQ(label->property("horizontalAlignment").toInt(), int(Qt::AlignLeft));
    EXPECT_NEAR(label->width(), 157.5, 1e-3);
    EXPECT_NEAR(label->y() + label->height() / 2, 88.2 / 2, 1e-3);
    EXPECT_FALSE(in_look("strip", "statBlock0"));

    in_game("Tyrannosaurus");
    QQuickItem* growth = nullptr;
    ASSERT_TRUE(wait_until([&] { return (growth = loaded_in("strip", "growthLine")) != nullptr; }));
    EXPECT_EQ(label->property("text").toString(), QStringLiteral("Tyrannosaurus"));
    EXPECT_EQ(growth->property("text").toString(), QStringLiteral("50% · กำลังโต"));
    EXPECT_TRUE(near_colour(colour_of(growth), QColor("#FFCF7A")));
    EXPECT_NEAR(growth->property("px").toDouble(), 11.025, 1e-4);
    EXPECT_NEAR(growth->x(), 0, 1e-9);
    EXPECT_NEAR(growth->width(), 157.5, 1e-3);
    // The two 3.15 apart, centred together in the column.
    const auto in_column
        = [&](const QQuickItem* item) { return scene_pos(item).y() - scene_pos(column).y(); };
    ASSERT_TRUE(wait_until([&] {
        const double top = in_column(label);
        const double bottom = in_column(growth) + growth->height();
        return std::abs(in_column(growth) - (top + label->height() + 3.15)) < 1e-3
            && std::abs(top - (88.2 - bottom)) < 1e-3;
    })) << in_column(label)
        << " " << in_column(growth);
    // Without a stage the line ends in its separator.
    content([](HudContent& h) { h.growth_text = QStringLiteral("50% · "); });
    EXPECT_EQ(growth->property("text").toString(), QStringLiteral("50% · "));
}

struct TilesCase
{
    int count;
    double width, gap;
};

class StripTiles : public BlockLook, public ::testing::WithParamInterface<TilesCase>
{
};

TEST_P(StripTiles, ShareTheStatsAreaEqually)
{
    const TilesCase& c = GetParam();
    hud->set_stat_rows({ { "❤", "เลือด", QColor("#FF5D5D"), 0.8f, false },
        { "⚡", "สตามิน่า", QColor("#FFD23F"), 0.2f, true }, { "🍖", "อาหาร", QColor("#F29A4A"), 0.6f, false },
        { "💧", "น้ำ", QColor("#4FB3FF"), -1, false }, { "🦴", "กระดูกหัก", QColor("#D9D2C3"), 0, false } });
    if (c.count < 5) {
        QList<HudStatRow> kept = hud->stat_rows();
        hud->set_stat_rows(kept.mid(0, c.count));
    }
    open("strip");
    in_game();
    QQuickItem* area = in_look("strip", "statsArea");
    ASSERT_TRUE(area);
    EXPECT_NEAR(at("strip", area).x(), 283.5, 1e-3);
    EXPECT_NEAR(area->width(), 405.3, 1e-3);
    for (int i = 0; i < c.count; ++i) {
        QQuickItem* tile = waited("strip", QStringLiteral("statBlock%1").arg(i));
        ASSERT_TRUE(tile) << i;
        ASSERT_TRUE(wait_until([&] { return std::abs(tile->width() - c.width) < 1e-3; }))
            << i << ": " << tile->width();
        EXPECT_NEAR(tile->x(), i * (c.width + c.gap), 1e-3) << i;
        EXPECT_NEAR(tile->y(), 6.3, 1e-3);
        EXPECT_NEAR(tile->height(), 75.6, 1e-3);
    }
    EXPECT_FALSE(in_look("strip", qPrintable(QStringLiteral("statBlock%1").arg(c.count))));
}

INSTANTIATE_TEST_SUITE_P(Cases, StripTiles,
    ::testing::Values(TilesCase { 4, 96.6, 6.3 }, TilesCase { 5, 76.02, 6.3 }, TilesCase { 1, 405.3, 6.3 }));

// --- the feeder's stat rows on the classic lines and the strip tiles --------------------

struct StatCase
{
    const char* name;
    const char* self; // the "self" record of the live state
    int rows;
    int index;
    const char* percent;
    bool warn;
};

class FeederStats : public BlockLook, public ::testing::WithParamInterface<StatCase>
{
};

TEST_P(FeederStats, LineAndTileShowTheRow)
{
    const StatCase& c = GetParam();
    hud->set_stat_rows(map::hud_stat_rows(net::Json::parse(c.self), false));
    for (const char* style : { "classic", "strip" }) {
        const bool classic = QLatin1String(style) == QLatin1String("classic");
        const QString name = QLatin1String(classic ? "statLine" : "statBlock");
        open(style);
        in_game();
        QQuickItem* item = waited(style, name + QString::number(c.index));
        ASSERT_TRUE(item) << style;
        EXPECT_FALSE(in_look(style, qPrintable(name + QString::number(c.rows)))) << style;
        ASSERT_TRUE(in_look(style, qPrintable(name + QString::number(c.rows - 1)))) << style;
        QQuickItem* percent = find_item(item, "recordPercent");
        EXPECT_EQ(percent->property("text").toString(), QString::fromUtf8(c.percent)) << style;
        const char* figure = classic ? (c.warn ? "#FF8A8E" : "#F3F5F2") : (c.warn ? "#FF9A9D" : "#FFFFFF");
        EXPECT_TRUE(near_colour(colour_of(percent), QColor(figure))) << style;
        QQuickItem* fill = find_item(item, classic ? "barFill" : "recordFill");
        ASSERT_TRUE(fill) << style;
        EXPECT_EQ(bool(near_colour(colour_of(fill), QColor("#FF5A5F"))), c.warn) << style;
        if (QString::fromUtf8(c.percent) == QStringLiteral(u"–%")) {
            EXPECT_FALSE(fill->isVisible() && fill->width() > 0) << style;
        }
        if (!classic) {
            // #E5393E at alpha 0x3D when low.
            EXPECT_TRUE(near_colour(colour_of(item), QColor(c.warn ? "#3DE5393E" : "#10FFFFFF")));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FeederStats,
    ::testing::Values(StatCase { "low_health", R"({"health":0.2,"stamina":0.5,"hunger":0.5,"thirst":0.5})", 4,
                          0, "20%", true },
        StatCase { "quarter_health", R"({"health":0.25,"stamina":0.5,"hunger":0.5,"thirst":0.5})", 4, 0,
            "25%", false },
        StatCase { "missing_water", R"({"health":0.9,"stamina":0.5,"hunger":0.5})", 4, 3, "–%", false },
        StatCase { "bone_whole", R"({"health":0.9,"stamina":0.5,"hunger":0.5,"thirst":0.5,"boneBreak":0})", 5,
            4, "0%", false },
        StatCase { "bone_broken", R"({"health":0.9,"stamina":0.5,"hunger":0.5,"thirst":0.5,"boneBreak":1})",
            5, 4, "100%", true }),
    [](const auto& info) { return std::string(info.param.name); });

// --- markers on the round maps --------------------------------------------------------

struct RoundMarkerCase
{
    const char* style;
    double side;
    double dot, small_dot;
};

class RoundMarkers : public BlockLook, public ::testing::WithParamInterface<RoundMarkerCase>
{
};

TEST_P(RoundMarkers, OneMappingAtEachDiameter)
{
    const RoundMarkerCase& c = GetParam();
    hud->set_map_groups({ { QStringLiteral("💧"), QStringLiteral("บ่อ"), QColor("#4FB3FF"), 560, 480, true } });
    hud->set_map_players({ { QStringLiteral("ก"), QStringLiteral("tyrannosaurus"), 0, 470, 540, false },
        { QStringLiteral("ข"), {}, 0, 540, 470, false } });
    hud->set_map_labels({ { QStringLiteral("ลำธาร"), QColor("#8BD25F"), 512, 512, true } });
    open(c.style);
    in_game();
    QQuickItem* layers = in_look(c.style, "minimapLayers");
    QQuickItem* disc = nullptr;
    QList<QQuickItem*> dots;
    ASSERT_TRUE(wait_until([&] {
        disc = find_item(layers, "disc");
        dots.clear();
        for (QQuickItem* row : layers->childItems())
            if (QQuickItem* dot = loaded(find_item(row, "dotLoader")))
                dots << dot;
        return disc && dots.size() == 2;
    }));
    const auto centre = [&](const QQuickItem* item) {
        return item->mapToItem(layers, QPointF(item->width() / 2, item->height() / 2));
    };
    const auto mapped = [&](double x, double y) {
        return QPointF((x - 409.6) / 204.8 * c.side, (y - 409.6) / 204.8 * c.side);
    };
    EXPECT_NEAR(centre(disc).x(), mapped(560, 480).x(), 0.01);
    EXPECT_NEAR(centre(disc).y(), mapped(560, 480).y(), 0.01);
    EXPECT_NEAR(centre(dots[0]).x(), mapped(470, 540).x(), 0.01);
    EXPECT_NEAR(centre(dots[0]).y(), mapped(470, 540).y(), 0.01);
    EXPECT_NEAR(dots[0]->width(), c.dot, 1e-3);
    EXPECT_NEAR(dots[1]->width(), c.small_dot, 1e-3);
    // A small place's name is never shown on a HUD map.
    for (QQuickItem* row : layers->childItems()) {
        if (find_item(row, "pill")) {
            EXPECT_FALSE(row->isVisible());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundMarkers,
    ::testing::Values(
        RoundMarkerCase { "classic", 168, 21, 8.4 }, RoundMarkerCase { "strip", 88.2, 16.8, 6.72 }),
    [](const auto& info) { return std::string(info.param.style); });

// --- hex: the honeycomb -------------------------------------------------------------------

struct HoneycombCase
{
    int count;
    double scale;
    double pitch, tile_w, tile_h;
};

class HexTiles : public BlockLook, public ::testing::WithParamInterface<HoneycombCase>
{
};

TEST_P(HexTiles, TwoStaggeredLines)
{
    const HoneycombCase& c = GetParam();
    QList<HudStatRow> list = rows(c.count);
    if (c.count > 1)
        list[1] = row("⚡", QColor("#FFD23F"), 0.1f, true);
    hud->set_stat_rows(list);
    open("hex", c.scale);
    in_game();
    QQuickItem* cluster = nullptr;
    ASSERT_TRUE(wait_until([&] { return (cluster = loaded_in("hex", "statCluster")) != nullptr; }));
    EXPECT_NEAR(cluster->height(), c.tile_h * 1.75, 0.01);
    const int top = (c.count + 1) / 2;
    for (int i = 0; i < c.count; ++i) {
        QQuickItem* tile = waited("hex", QStringLiteral("statTile%1").arg(i));
        ASSERT_TRUE(tile) << i;
        const bool lower = i >= top;
        const double x = lower ? (i - top + 0.5) * c.pitch : i * c.pitch;
        ASSERT_TRUE(wait_until([&] { return std::abs(tile->x() - x) < 1e-3; })) << i << ": " << tile->x();
        EXPECT_NEAR(tile->y(), lower ? 0.75 * c.tile_h : 0, 0.005) << i;
        EXPECT_NEAR(tile->width(), c.tile_w, 1e-3);
        EXPECT_NEAR(tile->height(), c.tile_h, 0.005);
        QQuickItem* hexagon = find_item(tile, "tileHexagon");
        QQuickItem* percent = find_item(tile, "tilePercent");
        EXPECT_NEAR(hexagon->property("stroke_width").toDouble(), 1.4, 1e-9);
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
        EXPECT_NEAR(percent->property("px").toDouble(), c.scale * 1.4 * 10.5, 1e-4);
        EXPECT_EQ(percent->property("font").value<QFont>().weight(), QFont::Bold);
    }
    EXPECT_FALSE(in_look("hex", qPrintable(QStringLiteral("statTile%1").arg(c.count))));
}

INSTANTIATE_TEST_SUITE_P(Cases, HexTiles,
    ::testing::Values(HoneycombCase { 6, 1.0, 68.6, 61.6, 71.13 },
        HoneycombCase { 5, 1.0, 68.6, 61.6, 71.13 }, HoneycombCase { 1, 0.75, 51.45, 46.2, 53.35 },
        HoneycombCase { 0, 0.75, 51.45, 46.2, 53.35 }));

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
    int party;
    const char* text;
};

class HexStatus : public BlockLook, public ::testing::WithParamInterface<StatusCase>
{
};

TEST_P(HexStatus, GrowthPlaceAndParty)
{
    const StatusCase& c = GetParam();
    hud->set_zone_text(QString::fromUtf8(c.place));
    open("hex");
    in_game();
    content([&](HudContent& h) { h.party_count = c.party; });
    QQuickItem* status = nullptr;
    ASSERT_TRUE(wait_until([&] { return (status = loaded_in("hex", "statusLine")) != nullptr; }));
    EXPECT_EQ(status->property("text").toString(), QString::fromUtf8(c.text));
    EXPECT_TRUE(near_colour(colour_of(status), QColor("#C6CCC8")));
    EXPECT_NEAR(status->property("px").toDouble(), 11.025, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Cases, HexStatus,
    ::testing::Values(StatusCase { "", 1, "50% · กำลังโต" },
        StatusCase { "ทะเลสาบ", 1, "50% · กำลังโต  ·  📍 ทะเลสาบ" },
        StatusCase { "", 3, "50% · กำลังโต  ·  👥 3" },
        StatusCase { "หุบเขา", 2, "50% · กำลังโต  ·  📍 หุบเขา  ·  👥 2" }));

TEST_F(BlockLook, HexColumnShowsTheNoticeAloneOrTheThreeRows)
{
    hud->set_hex_minimap_image(QImage(132, 152, QImage::Format_RGB32));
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
    const auto in_column
        = [&](const QQuickItem* item) { return scene_pos(item).y() - scene_pos(column).y(); };
    EXPECT_NEAR(in_column(notice) + notice->height() / 2, 184.8 / 2, 1e-3);
    EXPECT_NEAR(scene_pos(notice).x() - scene_pos(column).x(), 0, 1e-9);
    QQuickItem* frame = in_look("hex", "hexFrame");
    EXPECT_NEAR(find_item(frame, "frameBand")->property("stroke_width").toDouble(), 7, 1e-9);
    EXPECT_NEAR(find_item(frame, "frameOutline")->property("stroke_width").toDouble(), 1.6, 1e-9);
    EXPECT_TRUE(near_colour(colour_of(find_item(frame, "frameBand"), "stroke_color"), QColor("#38FFD98A")));
    EXPECT_TRUE(
        near_colour(colour_of(find_item(frame, "frameOutline"), "stroke_color"), QColor("#E6FFD98A")));

    hud->set_map_players({ { QStringLiteral("คุณ"), {}, 135, 512, 512, true } });
    in_game("Utahraptor");
    QQuickItem* species = nullptr;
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
        return std::abs(in_column(status) - (in_column(species) + species->height() + 5.25)) < 1e-3
            && std::abs(in_column(cluster) - (in_column(status) + status->height() + 5.25)) < 1e-3
            && std::abs(in_column(species) - (184.8 - in_column(cluster) - cluster->height())) < 1e-3;
    }));
    for (QQuickItem* row : { species, status, cluster })
        EXPECT_NEAR(row->width(), 281.7, 0.005);
    // The arrow in the block's middle, turned by the own row's heading.
    const QPointF in_block = scene_pos(arrow) - scene_pos(in_look("hex", "hexBlock"));
    EXPECT_NEAR(in_block.x(), 57, 0.005);
    EXPECT_NEAR(in_block.y(), 67.21, 0.005);
    EXPECT_NEAR(arrow->width(), 18, 1e-4);
    EXPECT_NEAR(arrow->height(), 18, 1e-4);
    EXPECT_NEAR(arrow->property("heading").toDouble(), 135, 1e-9);
    hud->set_map_players({});
    EXPECT_TRUE(wait_until([&] { return arrow->property("heading").toDouble() == 0; }));
    // The arrow, the frame and "N" lie over the chips.
    QQuickItem* block = in_look("hex", "hexBlock");
    const QList<QQuickItem*> order = block->childItems();
    EXPECT_GT(order.indexOf(in_look("hex", "hexNorth")), order.indexOf(in_look("hex", "playerArrow")));
    EXPECT_GT(order.indexOf(in_look("hex", "playerArrow")), order.indexOf(frame));
}

struct BlockChipCase
{
    double scale;
    double pill_h, label_px, disc, group_px;
};

class HexChips : public BlockLook, public ::testing::WithParamInterface<BlockChipCase>
{
};

TEST_P(HexChips, LabelPillsAndGroupDiscsCentredOnTheirPoints)
{
    const BlockChipCase& c = GetParam();
    hud->set_hex_map_labels({ { QStringLiteral("ทะเลสาบ"), QColor("#4FB3FF"), 40, 50, false } });
    hud->set_hex_map_groups(
        { { QStringLiteral("🦌"), QStringLiteral("กวาง"), QColor("#E0A040"), 90, 30, false } });
    open("hex", c.scale);
    QQuickItem* block = in_look("hex", "hexBlock");
    QQuickItem* pill = nullptr;
    QQuickItem* disc = nullptr;
    ASSERT_TRUE(wait_until([&] {
        for (QQuickItem* child : block->childItems()) {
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
    EXPECT_NEAR(pill->width(), text->implicitWidth() + 8 * c.scale, 0.01);
    EXPECT_NEAR(text->property("font").value<QFont>().pointSizeF() * 96 / 72, c.label_px, 0.01);
    EXPECT_TRUE(near_colour(colour_of(pill), QColor("#A8000000")));
    EXPECT_NEAR(disc->width(), c.disc, 1e-3);
    EXPECT_NEAR(disc->height(), c.disc, 1e-3);
    EXPECT_NEAR(disc->x() + c.disc / 2, 90, 1e-3);
    EXPECT_NEAR(disc->y() + c.disc / 2, 30, 1e-3);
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

// --- the style switch and plain text ------------------------------------------------------

TEST_F(BlockLook, EachLookLivesOnlyWhileChosen)
{
    QPointer<QQuickItem> previous;
    for (const auto& [style, name] : { std::pair { "classic", "hudClassicStyle" },
             std::pair { "strip", "hudStripStyle" }, std::pair { "hex", "hudHexStyle" } }) {
        hud->set_frame(hud_frame(QString::fromLatin1(style), 0.75, false));
        if (!hud->window()->isVisible())
            open(style);
        ASSERT_TRUE(wait_until([&, style = style] { return previous.isNull() && look(style); })) << style;
        EXPECT_EQ(look(style)->objectName(), QLatin1String(name));
        previous = look(style);
    }
    hud->set_frame(hud_frame(QStringLiteral("numbers"), 0.75, false));
    EXPECT_TRUE(wait_until([&] { return previous.isNull(); }));
}

TEST_F(BlockLook, ServiceTextsShowLiterally)
{
    const QString markup = QStringLiteral("<b>x</b><img src=\"http://127.0.0.1:1/a.png\">");
    hud->set_stat_rows({ { markup, markup, QColor("#FF5D5D"), 0.5f, false } });
    hud->set_zone_text(markup);
    hud->set_hex_map_labels({ { markup, QColor("#FFFFFF"), 40, 40, false } });
    hud->set_hex_map_groups({ { markup, markup, QColor("#FFFFFF"), 60, 60, true } });
    struct Seen
    {
        const char* style;
        const char* loader;
        const char* text;
    };
    for (const Seen& s :
        { Seen { "classic", "growthStat", "growthTitle" }, Seen { "classic", "statLine0", "recordIcon" },
            Seen { "strip", "statBlock0", "recordName" }, Seen { "strip", "speciesLine", nullptr },
            Seen { "strip", "growthLine", nullptr }, Seen { "hex", "speciesLine", nullptr },
            Seen { "hex", "statusLine", nullptr }, Seen { "hex", "statTile0", "tileIcon" },
            Seen { "hex", "hexBlock", "groupIcon" }, Seen { "hex", "hexBlock", "hexLabelText" } }) {
        open(s.style);
        content([&](HudContent& h) {
            h.in_game = true;
            h.species = markup;
            h.growth_text = markup;
        });
        QQuickItem* item = nullptr;
        ASSERT_TRUE(wait_until([&] {
            QQuickItem* host = in_look(s.style, s.loader);
            QQuickItem* inner = host ? (loaded(host) ? loaded(host) : host) : nullptr;
            item = inner && s.text ? find_item(inner, s.text) : inner;
            return item != nullptr;
        })) << s.style
            << " " << s.loader;
        EXPECT_EQ(item->property("textFormat").toInt(), 0) << s.loader; // Text.PlainText
        EXPECT_TRUE(item->property("text").toString().contains(markup)) << s.loader;
    }
}

// The three looks in and out of the game, saved under the build folder for a look.
TEST_F(BlockLook, LooksAreSavedForAReview)
{
    save_review_shots({ "classic" }, "growthStat");
    save_review_shots({ "strip" }, "growthLine", "speciesLine");
    save_review_shots({ "hex" }, "speciesLine");
}

} // namespace
