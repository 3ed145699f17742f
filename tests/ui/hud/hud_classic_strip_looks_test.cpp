// The "classic" and "strip" HUD looks in the real HUD window under Xvfb:
// the classic column and the strip's text column in and out of the game, the
// strip's tiles, the stat lines and tiles the feeder's rows give, and the
// markers on their round maps.
#include "hud_block_looks_fixture.h"
#include "widget_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quick_test;
using kit::colour_of;
using kit::near_colour;

namespace {

using hud_test::BlockLook;

// --- classic: the column ----------------------------------------------------------

TEST_F(BlockLook, ClassicColumnHoldsTheNoticeOrTheGrowthStatThenTheStatLines)
{
    open("classic");
    QQuickItem* notice = loaded_in("classic", "notInGame");
    ASSERT_TRUE(notice);
    // The notice and the growth stat share one place in the column, so both states are checked for
    // the presence of one and the absence of the other.
    EXPECT_FALSE(loaded_in("classic", "growthStat"));
    EXPECT_EQ(notice->property("text").toString(), QStringLiteral("ยังไม่ได้อยู่ในเกม"));
    EXPECT_TRUE(near_colour(colour_of(notice), QColor("#B6BDB9")));
    EXPECT_NEAR(notice->property("px").toDouble(), 12.6, 1e-4);
    EXPECT_EQ(notice->property("horizontalAlignment").toInt(), int(Qt::AlignHCenter));
    // Under the disc: 10.5 + 13.65 + 7.35 + 168 + 7.35.
    EXPECT_NEAR(at("classic", notice).y(), 206.85, 1e-3);
    // Equal to its implicit height, the notice is neither stretched nor squeezed by the column.
    EXPECT_NEAR(notice->height(), notice->implicitHeight(), 1e-6);

    hud->set_stat_rows(rows(5));
    in_game();
    QQuickItem* growth = nullptr;
    // The condition also stores the item, so growth is valid once the wait succeeds.
    ASSERT_TRUE(wait_until([&] { return (growth = loaded_in("classic", "growthStat")) != nullptr; }));
    EXPECT_FALSE(loaded_in("classic", "notInGame"));
    EXPECT_NEAR(at("classic", growth).x(), 10.5, 1e-3);
    EXPECT_NEAR(at("classic", growth).y(), 206.85, 1e-3);
    EXPECT_NEAR(growth->width(), 254.1, 1e-3);
    EXPECT_EQ(growth->property("title").toString(), QStringLiteral("Carnotaurus"));
    EXPECT_EQ(growth->property("badge").toString(), QStringLiteral("กำลังโต"));
    EXPECT_NEAR(growth->property("value").toDouble(), 0.5, 1e-6);
    EXPECT_NEAR(growth->property("unit").toDouble(), 1.05, 1e-6);
    // Text heights depend on the font, so the expected position is built from measured heights:
    // the growth stat's top, its height and the 7.35 gap, then one line height and gap more per
    // pass.
    double y = 206.85 + growth->height() + 7.35;
    for (int i = 0; i < 5; ++i) {
        QQuickItem* line = waited("classic", QStringLiteral("statLine%1").arg(i));
        ASSERT_TRUE(line) << i;
        // A line can exist before the column has placed it, so the position is polled; the widths
        // and heights below are read after it has settled.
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
    // Both changes have to arrive before the checks: the notice loaded again and the first line
    // removed.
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
    // The column is as high as the strip's disc at this scale, and the centring checks below use
    // that 88.2.
    EXPECT_NEAR(column->height(), 88.2, 1e-3);
    EXPECT_FALSE(loaded_in("strip", "growthLine"));
    EXPECT_EQ(label->property("text").toString(), QStringLiteral("ยังไม่ได้อยู่ในเกม"));
    EXPECT_NEAR(label->property("px").toDouble(), 14.7, 1e-4);
    EXPECT_EQ(label->property("font").value<QFont>().weight(), QFont::Bold);
    EXPECT_TRUE(near_colour(colour_of(label), QColor("#F3F5F2")));
    EXPECT_EQ(label->property("horizontalAlignment").toInt(), int(Qt::AlignLeft));
    EXPECT_NEAR(label->width(), 157.5, 1e-3);
    // Alone in the column, the label has its middle at 44.1, which also shows that the missing
    // growth line reserves no space.
    EXPECT_NEAR(label->y() + label->height() / 2, 88.2 / 2, 1e-3);
    EXPECT_FALSE(in_look("strip", "statBlock0"));

    in_game("Tyrannosaurus");
    QQuickItem* growth = nullptr;
    ASSERT_TRUE(wait_until([&] { return (growth = loaded_in("strip", "growthLine")) != nullptr; }));
    // The label found before the game started is read again: the same item goes from the notice to
    // the species name, while the growth line is loaded beside it.
    EXPECT_EQ(label->property("text").toString(), QStringLiteral("Tyrannosaurus"));
    EXPECT_EQ(growth->property("text").toString(), QStringLiteral("50% · กำลังโต"));
    EXPECT_TRUE(near_colour(colour_of(growth), QColor("#FFCF7A")));
    EXPECT_NEAR(growth->property("px").toDouble(), 11.025, 1e-4);
    EXPECT_NEAR(growth->x(), 0, 1e-9);
    EXPECT_NEAR(growth->width(), 157.5, 1e-3);
    // The two 3.15 apart, centred together in the column.
    const auto in_column
        = [&](const QQuickItem* item) { return scene_pos(item).y() - scene_pos(column).y(); };
    // The space above the label must equal the space below the growth line. With heights of 20 and
    // 15, for example, the pair takes 38.15, the label starts at 25.025, the growth line at
    // 48.175, and 25.025 is left below. It is polled because the label moves up when the second
    // line appears.
    ASSERT_TRUE(wait_until([&] {
        const double top = in_column(label);
        const double bottom = in_column(growth) + growth->height();
        return std::abs(in_column(growth) - (top + label->height() + 3.15)) < 1e-3
            && std::abs(top - (88.2 - bottom)) < 1e-3;
    })) << in_column(label)
        << " " << in_column(growth);
    // Without a stage the line ends in its separator.
    content([](HudContent& h) { h.growth_text = QStringLiteral("50% · "); });
    // Read through the pointer found earlier, so the line must change its text in place; the
    // trailing space has to survive as well.
    EXPECT_EQ(growth->property("text").toString(), QStringLiteral("50% · "));
}

// A tile's width is what the gaps leave of the 405.3 area, divided by the count: four tiles give
// (405.3 - 3 * 6.3) / 4 = 96.6 and five give (405.3 - 4 * 6.3) / 5 = 76.02. A single tile has no
// gap and takes the whole width.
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
    // The rows mix ordinary, low, unknown (-1) and zero values, and the widths must come out equal
    // regardless.
    hud->set_stat_rows({ { "❤", "เลือด", QColor("#FF5D5D"), 0.8f, false },
        { "⚡", "สตามิน่า", QColor("#FFD23F"), 0.2f, true }, { "🍖", "อาหาร", QColor("#F29A4A"), 0.6f, false },
        { "💧", "น้ำ", QColor("#4FB3FF"), -1, false }, { "🦴", "กระดูกหัก", QColor("#D9D2C3"), 0, false } });
    if (c.count < 5) {
        // The smaller cases read the five rows back and keep the first count of them, so the rows
        // are written in one place.
        QList<HudStatRow> kept = hud->stat_rows();
        hud->set_stat_rows(kept.mid(0, c.count));
    }
    open("strip");
    in_game();
    QQuickItem* area = in_look("strip", "statsArea");
    ASSERT_TRUE(area);
    // The area starts one 14.7 gap after the text column, 111.3 + 157.5 + 14.7 = 283.5, and ends
    // 8.4 before the look's right edge at 697.2.
    EXPECT_NEAR(at("strip", area).x(), 283.5, 1e-3);
    EXPECT_NEAR(area->width(), 405.3, 1e-3);
    for (int i = 0; i < c.count; ++i) {
        QQuickItem* tile = waited("strip", QStringLiteral("statBlock%1").arg(i));
        ASSERT_TRUE(tile) << i;
        ASSERT_TRUE(wait_until([&] { return std::abs(tile->width() - c.width) < 1e-3; }))
            << i << ": " << tile->width();
        // Positions are relative to the area: of four tiles the last starts at 3 * 102.9 = 308.7
        // and ends at 405.3, exactly the area's end.
        EXPECT_NEAR(tile->x(), i * (c.width + c.gap), 1e-3) << i;
        // The tile is centred in the 88.2 height: 6.3 + 75.6 + 6.3.
        EXPECT_NEAR(tile->y(), 6.3, 1e-3);
        EXPECT_NEAR(tile->height(), 75.6, 1e-3);
    }
    // Tiles are numbered from zero, so the one named after the count must not exist.
    EXPECT_FALSE(in_look("strip", qPrintable(QStringLiteral("statBlock%1").arg(c.count))));
}

INSTANTIATE_TEST_SUITE_P(Cases, StripTiles,
    ::testing::Values(TilesCase { 4, 96.6, 6.3 }, TilesCase { 5, 76.02, 6.3 }, TilesCase { 1, 405.3, 6.3 }));

// --- the feeder's stat rows on the classic lines and the strip tiles --------------------

struct StatCase
{
    const char* name;
    const char* self; // the "self" record of the live state
    // The number of rows expected from the record, and the position of the row under test among
    // them.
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
    // The rows come from the real conversion of a live record, so a case covers the path from the
    // JSON to the drawn text and colours. They are set once and serve both looks.
    hud->set_stat_rows(map::hud_stat_rows(net::Json::parse(c.self), false));
    for (const char* style : { "classic", "strip" }) {
        const bool classic = QLatin1String(style) == QLatin1String("classic");
        const QString name = QLatin1String(classic ? "statLine" : "statBlock");
        open(style);
        in_game();
        QQuickItem* item = waited(style, name + QString::number(c.index));
        ASSERT_TRUE(item) << style;
        // No item at the row count and one just before it pin the number shown: with 4 rows, index
        // 4 is absent and index 3 present.
        EXPECT_FALSE(in_look(style, qPrintable(name + QString::number(c.rows)))) << style;
        ASSERT_TRUE(in_look(style, qPrintable(name + QString::number(c.rows - 1)))) << style;
        QQuickItem* percent = find_item(item, "recordPercent");
        EXPECT_EQ(percent->property("text").toString(), QString::fromUtf8(c.percent)) << style;
        // The two looks use different shades for the figure, in the normal state and in the
        // warning.
        const char* figure = classic ? (c.warn ? "#FF8A8E" : "#F3F5F2") : (c.warn ? "#FF9A9D" : "#FFFFFF");
        EXPECT_TRUE(near_colour(colour_of(percent), QColor(figure))) << style;
        QQuickItem* fill = find_item(item, classic ? "barFill" : "recordFill");
        ASSERT_TRUE(fill) << style;
        // Compared as two booleans, so the test fails both when a warning row lacks the red fill
        // and when a normal row has it.
        EXPECT_EQ(bool(near_colour(colour_of(fill), QColor("#FF5A5F"))), c.warn) << style;
        // An unknown value must draw no bar, whether the fill is hidden or has zero width.
        if (QString::fromUtf8(c.percent) == QStringLiteral(u"–%")) {
            EXPECT_FALSE(fill->isVisible() && fill->width() > 0) << style;
        }
        if (!classic) {
            // #E5393E at alpha 0x3D when low.
            EXPECT_TRUE(near_colour(colour_of(item), QColor(c.warn ? "#3DE5393E" : "#10FFFFFF")));
        }
    }
}

// The first two cases hold the warning limit between 0.2, which warns, and 0.25, which does not. A
// missing thirst keeps its row and shows a dash. The bone row appears as soon as the record has
// boneBreak, even at 0, and warns the other way round: 0 is calm and 1 is the alarm.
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
    // The map's diameter in pixels. Marker sizes do not shrink in proportion to it: the disc goes
    // from 168 to 88.2, the larger dot just from 21 to 16.8. In both looks the small dot is 0.4 of
    // the larger, 21 * 0.4 = 8.4.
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
    // The first player has a species and the second an empty one, which is what gives them the two
    // dot sizes checked below. The expected order of dots follows the order of this list.
    hud->set_map_players({ { QStringLiteral("ก"), QStringLiteral("tyrannosaurus"), 0, 470, 540, false },
        { QStringLiteral("ข"), {}, 0, 540, 470, false } });
    // The label sits at the middle of the view, so being outside the map cannot be the reason it
    // is hidden.
    hud->set_map_labels({ { QStringLiteral("ลำธาร"), QColor("#8BD25F"), 512, 512, true } });
    open(c.style);
    in_game();
    QQuickItem* layers = in_look(c.style, "minimapLayers");
    QQuickItem* disc = nullptr;
    QList<QQuickItem*> dots;
    // The marker and both dots must be present together. The dot list is cleared on each poll,
    // otherwise dots from an earlier try would be counted again.
    ASSERT_TRUE(wait_until([&] {
        disc = find_item(layers, "disc");
        dots.clear();
        for (QQuickItem* row : layers->childItems())
            if (QQuickItem* dot = loaded(find_item(row, "dotLoader")))
                dots << dot;
        return disc && dots.size() == 2;
    }));
    // Markers are compared by their centres in the layers' coordinates, so their different sizes
    // do not affect the position checks.
    const auto centre = [&](const QQuickItem* item) {
        return item->mapToItem(layers, QPointF(item->width() / 2, item->height() / 2));
    };
    const auto mapped = [&](double x, double y) {
        // in_game() centres a 204.8 wide view on 512, so its left and top edges are at 512 - 102.4
        // = 409.6. On the 168 disc the group at 560, 480 lands at 150.4 / 204.8 * 168 = 123.375
        // across and 57.75 down; neither axis is flipped.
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

} // namespace
