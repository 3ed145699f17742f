// The "compass" and "minimal" HUD looks in the real HUD window under Xvfb,
// written through the window's wrapper as the feeder writes it: geometry at
// several scales, the text rows in and out of the game, the style switch,
// plain text and the pictures for a review. Their stats are checked in
// hud_round_stats_test.cpp, the markers on their map in
// hud_round_markers_test.cpp.
#include "hud_round_looks_fixture.h"
#include "widget_fixture.h"

#include <QPointer>
#include <gtest/gtest.h>

#include <cmath>

using namespace quick_test;
using kit::colour_of;
using kit::near_colour;

namespace {

using hud_test::RoundLook;

bool is_compass(const char* style)
{
    // Both sides are wrapped so that the characters are compared; == on two const char pointers
    // would compare addresses.
    return QLatin1String(style) == QLatin1String("compass");
}

// --- geometry -------------------------------------------------------------------

struct RoundGeometryCase
{
    const char* style;
    double scale;
    // In layout units of scale × 1.4 px the compass look is 300 by 300 and the minimal one 286 by
    // 118: at 0.75 a unit is 1.05 px, giving 315 and 300.3 by 123.9.
    double look_w, look_h;
    // The map's side and its corner within the look: 164 units at (26, 44) for compass, 96 units
    // at (9, 9) for minimal.
    double map, map_x, map_y;
    // A sixteenth of the map's side, but at least 9: 172.2 / 16 = 10.7625, while 100.8 / 16 = 6.3
    // is raised to 9.
    double north_px;
};

class Geometry : public RoundLook, public ::testing::WithParamInterface<RoundGeometryCase>
{
};

TEST_P(Geometry, MapRingNorthAndColumnFollowTheScale)
{
    const RoundGeometryCase& c = GetParam();
    QQuickItem* l = open_filling(c.style, c.scale, c.look_w, c.look_h);
    ASSERT_TRUE(l);
    EXPECT_NEAR(l->property("map_size").toDouble(), c.map, 1e-3);

    // The style comes first here and the item's name second, the reverse of in_look() in HudLook.
    // Both are plain C strings, so swapped arguments would still compile.
    QQuickItem* disc = in_look(c.style, "minimapDisc");
    ASSERT_TRUE(disc);
    EXPECT_NEAR(at(c.style, disc).x(), c.map_x, 1e-3);
    EXPECT_NEAR(at(c.style, disc).y(), c.map_y, 1e-3);
    EXPECT_NEAR(disc->width(), c.map, 1e-3);
    EXPECT_NEAR(disc->height(), c.map, 1e-3);
    EXPECT_NEAR(disc->property("radius").toDouble(), c.map / 2, 1e-3);
    EXPECT_TRUE(near_colour(colour_of(disc), QColor("#0B1D16")));

    QQuickItem* ring = in_look(c.style, "minimapRing");
    EXPECT_NEAR(ring->width(), c.map, 1e-3);
    EXPECT_NEAR(ring->property("radius").toDouble(), c.map / 2, 1e-3);
    EXPECT_NEAR(ring->property("border").value<QObject*>()->property("width").toDouble(), 2, 1e-9);
    EXPECT_TRUE(near_colour(
        ring->property("border").value<QObject*>()->property("color").value<QColor>(), QColor("#70FFFFFF")));

    QQuickItem* north = in_look(c.style, "minimapMark");
    EXPECT_EQ(north->property("text").toString(), QStringLiteral("N"));
    EXPECT_NEAR(north->property("px").toDouble(), c.north_px, 1e-4);
    EXPECT_NEAR(north->y(), 3, 1e-9);
    // Centred by its measured width, so the check does not depend on the font.
    EXPECT_NEAR(north->x() + north->width() / 2, c.map / 2, 1e-3);
    // Drawn over the marker layers and the ring.
    const QList<QQuickItem*> over = disc->childItems();
    // Siblings of equal z are painted in the order of childItems(), so a higher index means drawn
    // on top.
    EXPECT_GT(over.indexOf(north), over.indexOf(find_item(disc, "minimapClip")));
    EXPECT_GT(over.indexOf(north), over.indexOf(ring));

    const double u = c.scale * 1.4;
    if (is_compass(c.style)) {
        QQuickItem* block = in_look(c.style, "compassBlock");
        EXPECT_NEAR(at(c.style, block).x(), 10 * u, 1e-3);
        // The 164 unit map sits in the middle of this 196 unit block: (196 - 164) / 2 = 16, which
        // added to the block's corner (10, 28) gives the map's (26, 44).
        EXPECT_NEAR(at(c.style, block).y(), 28 * u, 1e-3);
        EXPECT_NEAR(block->width(), 196 * u, 1e-3);
        EXPECT_NEAR(block->height(), 196 * u, 1e-3);
        QQuickItem* notice = loaded_in(c.style, "notInGame");
        ASSERT_TRUE(notice);
        // 228 is the block's lower edge, 28 + 196, plus a gap of 4. The notice is there because
        // the look has been opened without entering the game.
        EXPECT_NEAR(at(c.style, notice).y(), 228 * u, 1e-3);
        EXPECT_NEAR(at(c.style, notice).x(), 10 * u, 1e-3);
        EXPECT_NEAR(notice->width(), 280 * u, 1e-3);
    } else {
        QQuickItem* column = in_look(c.style, "textColumn");
        // The column starts after the 9 unit margin, the map and a 12 unit gap. With its own 160
        // units and a closing margin of 9 this fills the look's width: 9 + 96 + 12 + 160 + 9 =
        // 286.
        EXPECT_NEAR(at(c.style, column).x(), 9 * u + c.map + 12 * u, 1e-3);
        EXPECT_NEAR(at(c.style, column).y(), 9 * u, 1e-3);
        EXPECT_NEAR(column->width(), 160 * u, 1e-3);
        EXPECT_NEAR(column->height(), 100 * u, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Geometry,
    ::testing::Values(RoundGeometryCase { "compass", 0.75, 315, 315, 172.2, 27.3, 46.2, 10.7625 },
        RoundGeometryCase { "compass", 1.0, 420, 420, 229.6, 36.4, 61.6, 14.35 },
        RoundGeometryCase { "compass", 1.6, 672, 672, 367.36, 58.24, 98.56, 22.96 },
        RoundGeometryCase { "minimal", 0.75, 300.3, 123.9, 100.8, 9.45, 9.45, 9 },
        RoundGeometryCase { "minimal", 1.0, 400.4, 165.2, 134.4, 12.6, 12.6, 9 },
        RoundGeometryCase { "minimal", 1.6, 640.64, 264.32, 215.04, 20.16, 20.16, 13.44 }),
    [](const auto& info) {
        // Test names may not hold a dot, so the scale is written as a percentage, as in
        // compass_75. Style and scale together must stay unique.
        return std::string(info.param.style) + "_" + std::to_string(int(info.param.scale * 100));
    });

// --- the text rows in and out of the game ----------------------------------------------

struct RowsCase
{
    const char* style;
    bool centred;
    // Font sizes at the scale of 0.75, where a unit is 1.05 px: 12.6 and 14.7 are 12 and 14 units
    // in both looks, while the growth line has 10.5 units in compass and 10 in minimal.
    double notice_px, species_px, growth_px;
    // The full row width, 280 units for compass and 160 for minimal. Rows keep it whatever their
    // text, so the alignment decides where the words stand.
    double width;
};

class TextRows : public RoundLook, public ::testing::WithParamInterface<RowsCase>
{
};

TEST_P(TextRows, TheNoticeOrSpeciesGrowthAndStats)
{
    const RowsCase& c = GetParam();
    open(c.style);
    // QML's Text alignment values equal the Qt::Alignment flags, so the property can be compared
    // as a number.
    const int align = int(c.centred ? Qt::AlignHCenter : Qt::AlignLeft);
    QQuickItem* notice = loaded_in(c.style, "notInGame");
    ASSERT_TRUE(notice);
    // Out of the game these rows must not be loaded at all; a hidden row would still be found.
    EXPECT_FALSE(loaded_in(c.style, "speciesLine"));
    EXPECT_FALSE(loaded_in(c.style, "growthLine"));
    EXPECT_FALSE(loaded_in(c.style, "statLine"));
    EXPECT_EQ(notice->property("text").toString(), QStringLiteral("ยังไม่ได้อยู่ในเกม"));
    EXPECT_TRUE(near_colour(colour_of(notice), QColor("#B6BDB9")));
    EXPECT_NEAR(notice->property("px").toDouble(), c.notice_px, 1e-4);
    EXPECT_EQ(notice->property("horizontalAlignment").toInt(), align);
    EXPECT_NEAR(notice->width(), c.width, 1e-3);
    EXPECT_NEAR(notice->height(), notice->implicitHeight(), 1e-6);
    if (!is_compass(c.style)) {
        // Alone, centred in the 105 px column.
        const double top = scene_pos(notice).y() - scene_pos(in_look(c.style, "textColumn")).y();
        EXPECT_NEAR(top + notice->height() / 2, 105.0 / 2, 0.01);
    }

    // The stats are in place before the game starts, so the stat line has something to show when
    // the rows appear.
    hud->set_stat_rows({ row("❤", QColor("#FF5D5D"), 0.5f, false) });
    content([](HudContent& h) {
        h.in_game = true;
        h.species = QStringLiteral("Carnotaurus");
        h.growth_text = QStringLiteral("46% · กำลังโต");
    });
    QQuickItem* species = nullptr;
    // Waiting for the species line is enough: the notice must be gone and the other two rows
    // present at that same moment.
    ASSERT_TRUE(wait_until([&] { return (species = loaded_in(c.style, "speciesLine")) != nullptr; }));
    EXPECT_FALSE(loaded_in(c.style, "notInGame"));
    QQuickItem* growth = loaded_in(c.style, "growthLine");
    QQuickItem* stats = loaded_in(c.style, "statLine");
    ASSERT_TRUE(growth && stats);
    EXPECT_EQ(species->property("text").toString(), QStringLiteral("Carnotaurus"));
    EXPECT_NEAR(species->property("px").toDouble(), c.species_px, 1e-4);
    EXPECT_EQ(species->property("font").value<QFont>().weight(), QFont::Bold);
    EXPECT_TRUE(near_colour(colour_of(species), QColor("#F3F5F2")));
    EXPECT_EQ(species->property("horizontalAlignment").toInt(), align);
    EXPECT_EQ(growth->property("text").toString(), QStringLiteral("46% · กำลังโต"));
    EXPECT_NEAR(growth->property("px").toDouble(), c.growth_px, 1e-4);
    EXPECT_TRUE(near_colour(colour_of(growth), QColor("#FFCF7A")));
    EXPECT_EQ(growth->property("horizontalAlignment").toInt(), align);
    for (QQuickItem* item : { species, growth, stats })
        EXPECT_NEAR(item->width(), c.width, 1e-3);
    // One under the other at their natural heights, 4 u apart.
    ASSERT_TRUE(wait_until([&] {
        return std::abs(at(c.style, growth).y() - (at(c.style, species).y() + species->height() + 4.2)) < 0.01
            && std::abs(at(c.style, stats).y() - (at(c.style, growth).y() + growth->height() + 4.2)) < 0.01;
    }));
    if (is_compass(c.style)) {
        // 239.4 is 228 units of 1.05 px, the same top edge the notice has out of the game.
        EXPECT_NEAR(at(c.style, species).y(), 239.4, 1e-3);
    } else {
        QQuickItem* column = in_look(c.style, "textColumn");
        const double top = scene_pos(species).y() - scene_pos(column).y();
        const double bottom = scene_pos(stats).y() + stats->height() - scene_pos(column).y();
        // The space above the first row equals the space below the last one, so the three rows are
        // centred as a group in the 105 px column.
        EXPECT_NEAR(top, 105 - bottom, 0.01);
        EXPECT_NEAR(stats->height(), 28.35, 1e-3);
    }

    // Leaving the game brings the notice back and unloads the rows, checked at once without a
    // wait.
    content([](HudContent& h) { h.in_game = false; });
    EXPECT_TRUE(loaded_in(c.style, "notInGame"));
    EXPECT_FALSE(loaded_in(c.style, "speciesLine"));
    EXPECT_FALSE(loaded_in(c.style, "statLine"));
}

// The style alone names the test, so a second case for the same style would need a longer name.
INSTANTIATE_TEST_SUITE_P(Cases, TextRows,
    ::testing::Values(RowsCase { "compass", true, 12.6, 14.7, 11.025, 294 },
        RowsCase { "minimal", false, 12.6, 14.7, 10.5, 168 }),
    [](const auto& info) { return std::string(info.param.style); });

// --- the style switch and plain text ------------------------------------------------------

TEST_F(RoundLook, EachLookLivesOnlyWhileChosen)
{
    open("compass");
    // A QPointer turns null when its object is destroyed, so the wait below proves that the old
    // look is deleted and not just hidden.
    QPointer<QQuickItem> compass = look("compass");
    ASSERT_TRUE(compass);
    EXPECT_EQ(compass->objectName(), QStringLiteral("hudCompassStyle"));
    hud->set_frame(hud_frame(QStringLiteral("minimal"), 0.75, false));
    ASSERT_TRUE(wait_until([&] { return compass.isNull(); }));
    ASSERT_TRUE(look("minimal"));
    EXPECT_EQ(look("minimal")->objectName(), QStringLiteral("hudMinimalStyle"));
    // A style from outside this pair must leave no round look behind either.
    hud->set_frame(hud_frame(QStringLiteral("numbers"), 0.75, false));
    ASSERT_TRUE(wait_until([&] { return !look("minimal"); }));
}

TEST_F(RoundLook, ServiceTextsShowLiterally)
{
    // Read as rich text this would turn bold and ask for an image; as plain text the tags stay
    // visible as typed.
    const QString markup = QStringLiteral("<b>x</b><img src=\"http://127.0.0.1:1/a.png\">");
    hud->set_stat_rows({ { markup, markup, QColor("#FF5D5D"), 0.5f, false } });
    for (const char* style : { "compass", "minimal" }) {
        open(style);
        content([&](HudContent& h) {
            h.in_game = true;
            h.species = markup;
            h.growth_text = markup;
        });
        ASSERT_TRUE(
            wait_until([&] { return loaded_in(style, "speciesLine") && loaded_in(style, "statLine"); }));
        QList<std::pair<QQuickItem*, QString>> texts { { loaded_in(style, "speciesLine"), markup },
            { loaded_in(style, "growthLine"), markup } };
        // The compass look writes its stats as text, one of the two markup strings followed by the
        // value in percent: 0.5 gives " 50". The entry is awaited separately because it may appear
        // after the line that holds it.
        if (is_compass(style)) {
            ASSERT_TRUE(wait_until([&] { return in_look(style, "statEntry0") != nullptr; }));
            texts.append({ in_look(style, "statEntry0"), markup + QStringLiteral(" 50") });
        }
        for (const auto& [item, text] : texts) {
            ASSERT_TRUE(item) << style;
            EXPECT_EQ(item->property("textFormat").toInt(), 0) << style; // Text.PlainText
            EXPECT_EQ(item->property("text").toString(), text) << style;
        }
    }
}

// Both looks in and out of the game, saved under the build folder for a look.
TEST_F(RoundLook, LooksAreSavedForAReview)
{
    // The stat line is a row that TextRows finds in the game and not outside it, which makes it a
    // mark of the state in the game.
    save_review_shots({ "compass", "minimal" }, "statLine");
}

} // namespace
