// The column of the "numbers" and "panel" HUD looks in the real HUD window
// under Xvfb: the window, Tab hint, icons and tiles at three scales, the
// notice out of the game, the growth stat in it, and the stat tiles and
// lines from the feeder's rows.
#include "hud_looks_fixture.h"
#include "widget_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quick_test;
using kit::colour_of;
using kit::near_colour;

namespace {

using hud_test::HudLook;

// --- both looks at three scales, as measured over a desktop -------------------------

struct ScaleCase
{
    const char* style;
    double scale;
};
class LookAtScale : public HudLook, public ::testing::WithParamInterface<ScaleCase>
{
};

// The window takes the nearest whole size of its frame, as it is logged and
// placed; the Tab hint is outlined all round; the panel's icons are light;
// the numbers tiles start at their preferred widths and share the rest of
// the row equally, and show their figures whole.
TEST_P(LookAtScale, WindowTabHintIconsAndTilesFollowTheirRules)
{
    const ScaleCase& c = GetParam();
    // boneBreak is present although it is 0, which brings the list to five rows; the waits below
    // count on index 4.
    net::Json self { { "health", 1.0 }, { "stamina", 0.5 }, { "hunger", 0.07 }, { "thirst", 0.42 },
        { "boneBreak", 0.0 } };
    hud->set_stat_rows(map::hud_stat_rows(self, false));
    open(c.style, c.scale);
    content([](HudContent& h) { h.in_game = true; });
    // The frame is read after the content is set, so it belongs to the state whose window size is
    // compared.
    const HudFrame frame = hud->view().frame;
    EXPECT_EQ(
        hud->window()->size(), QSize(int(std::lround(frame.window_w)), int(std::lround(frame.window_h))));

    QQuickItem* picture = find_item(in_look("minimapMark", c.style), "tabHintPicture");
    ASSERT_TRUE(picture);
    const QString source = picture->property("source").toString();
    // The outline is checked through the picture's address, not its pixels. The 1.5 in it is the
    // same at each tested scale.
    EXPECT_TRUE(source.startsWith(QStringLiteral("image://outlined/"))) << source.toStdString();
    EXPECT_TRUE(source.contains(QStringLiteral("/FFFFFF/C0000000/1.5/"))) << source.toStdString();

    // The unit in pixels that the look's sizes are multiplied by: 0.84 at scale 0.6, 1.05 at 0.75
    // and 2.24 at 1.6.
    const double u = c.scale * 1.4;
    // Wrapped so that the text is compared; two plain char pointers would be compared by address.
    if (QLatin1String(c.style) == QLatin1String("panel")) {
        ASSERT_TRUE(wait_until([&] { return in_look("statLine4", "panel") != nullptr; }));
        for (int i = 0; i < 5; ++i) {
            QQuickItem* icon
                = find_item(in_look(qPrintable(QStringLiteral("statLine%1").arg(i)), "panel"), "recordIcon");
            EXPECT_TRUE(near_colour(colour_of(icon), QColor("#F3F5F2"))) << i;
        }
        // The rest measures tiles, which belong to the numbers look.
        return;
    }
    ASSERT_TRUE(wait_until([&] { return in_look("statTile4") != nullptr; }));
    double preferred = 0;
    for (int i = 0; i < 5; ++i)
        preferred += in_look(qPrintable(QStringLiteral("statTile%1").arg(i)))->implicitWidth();
    // What is left of the row after four gaps of 6 u and the preferred widths, split five ways. At
    // scale 0.75 the column is 270.9 px and the gaps take 25.2, leaving 245.7 less the preferred
    // widths. The share is negative when the tiles want more than that.
    const double share = (in_look("statsColumn")->width() - 4 * 6 * u - preferred) / 5;
    for (int i = 0; i < 5; ++i) {
        QQuickItem* tile = in_look(qPrintable(QStringLiteral("statTile%1").arg(i)));
        ASSERT_TRUE(wait_until([&] {
            // A tile is its preferred width plus the share, but no narrower than its minimum
            // width. The wait gives the layout time to settle.
            return std::abs(tile->width()
                       - std::max(tile->implicitWidth() + share, tile->property("minimum_width").toDouble()))
                < 1e-3;
        })) << i
            << " " << tile->width();
        QQuickItem* percent = find_item(tile, "recordPercent");
        // Qt sets truncated when a text has been cut or elided, so this fails if a narrow tile
        // shortens its figure.
        EXPECT_FALSE(percent->property("truncated").toBool()) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LookAtScale,
    ::testing::Values(ScaleCase { "numbers", 0.6 }, ScaleCase { "numbers", 0.75 },
        ScaleCase { "numbers", 1.6 }, ScaleCase { "panel", 0.6 }, ScaleCase { "panel", 0.75 },
        ScaleCase { "panel", 1.6 }),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so the scale is written as a
        // whole percentage: numbers at 0.75 becomes numbers_75.
        return std::string(info.param.style) + "_" + std::to_string(int(info.param.scale * 100));
    });

// --- the column out of and in the game ------------------------------------------

TEST_F(HudLook, OutOfTheGameTheNumbersColumnHoldsOnlyTheNotice)
{
    // No content is set first, so the window opens in its out of game state.
    open("numbers");
    QQuickItem* notice = loaded(in_look("notInGame"));
    ASSERT_TRUE(notice);
    EXPECT_FALSE(loaded(in_look("growthStat")));
    EXPECT_FALSE(loaded(in_look("chipRow")));
    EXPECT_EQ(notice->property("text").toString(), QStringLiteral("ยังไม่ได้อยู่ในเกม"));
    EXPECT_TRUE(near_colour(colour_of(notice), QColor("#B6BDB9")));
    // 13 u at the 1.05 px unit used throughout this test.
    EXPECT_NEAR(notice->property("px").toDouble(), 13.65, 1e-4);
    EXPECT_EQ(notice->property("horizontalAlignment").toInt(), int(Qt::AlignLeft));
    // One line at its natural height, centred in the 174.3 px column.
    QQuickItem* column = in_look("statsColumn");
    // Equal to the implicit height, so the notice is neither wrapped nor stretched to fill the
    // column, though it takes the full 270.9 px width.
    EXPECT_NEAR(notice->height(), notice->property("implicitHeight").toDouble(), 1e-6);
    EXPECT_NEAR(notice->width(), 270.9, 1e-3);
    const double top = scene_pos(notice).y() - scene_pos(column).y();
    EXPECT_NEAR(top + notice->height() / 2, 174.3 / 2, 0.01);

    // The same window goes into the game and out again, to show that the notice and the stats
    // replace each other both ways. Going in is waited for; going out is expected to show at once.
    content([](HudContent& c) { c.in_game = true; });
    ASSERT_TRUE(wait_until([&] { return loaded(in_look("growthStat")) != nullptr; }));
    EXPECT_FALSE(loaded(in_look("notInGame")));
    EXPECT_TRUE(loaded(in_look("chipRow")));
    content([](HudContent& c) { c.in_game = false; });
    EXPECT_TRUE(loaded(in_look("notInGame")));
    EXPECT_FALSE(loaded(in_look("chipRow")));
}

// Unlike the numbers look, the panel keeps its stat lines beside the notice; only the growth stat
// depends on being in the game.
TEST_F(HudLook, ThePanelListsItsStatLinesInAndOutOfTheGame)
{
    // One normal row, one alerting row and one whose value is missing, each checked by its figure
    // at the end.
    hud->set_stat_rows({ row("เลือด", 0.5f, false), row("น้ำ", 0.1f, true), row("อาหาร", -1, false) });
    open("panel");
    ASSERT_TRUE(loaded(in_look("notInGame", "panel")));
    EXPECT_FALSE(loaded(in_look("growthStat", "panel")));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(in_look(qPrintable(QStringLiteral("statLine%1").arg(i)), "panel")) << i;
    // Three rows give indexes 0 to 2, so a fourth line would be a surplus one.
    EXPECT_FALSE(in_look("statLine3", "panel"));

    content([](HudContent& c) {
        c.in_game = true;
        c.species = QStringLiteral("Rex");
    });
    QQuickItem* growth = nullptr;
    ASSERT_TRUE(wait_until([&] { return (growth = loaded(in_look("growthStat", "panel"))) != nullptr; }));
    EXPECT_FALSE(loaded(in_look("notInGame", "panel")));
    // The stack is centred in the column with 6 u between its parts.
    const double u = 1.05;
    QQuickItem* column = in_look("statsColumn", "panel");
    QQuickItem* first = in_look("statLine0", "panel");
    QQuickItem* last = in_look("statLine2", "panel");
    ASSERT_TRUE(wait_until([&] {
        // The growth stat is loaded late and pushes the lines down, so the first line's place is
        // waited for before anything else is measured.
        return std::abs(scene_pos(first).y() - (scene_pos(growth).y() + growth->height() + 6 * u)) < 0.01;
    }));
    const double top = scene_pos(growth).y() - scene_pos(column).y();
    const double bottom = scene_pos(last).y() + last->height() - scene_pos(column).y();
    // The column is 161.7 px high (154 u). The space above the growth stat must equal the space
    // under the last line, which centres the stack whatever the heights of its parts.
    EXPECT_NEAR(top, 161.7 - bottom, 0.01);
    EXPECT_NEAR(first->width(), 256.2, 1e-3);
    EXPECT_NEAR(growth->width(), 256.2, 1e-3);
    EXPECT_EQ(find_item(first, "recordPercent")->property("text").toString(), QStringLiteral("50%"));
    EXPECT_TRUE(
        near_colour(colour_of(find_item(in_look("statLine1", "panel"), "recordPercent")), QColor("#FF8A8E")));
    EXPECT_EQ(find_item(last, "recordPercent")->property("text").toString(), QStringLiteral("–%"));
}

// --- the stat tiles from the feeder's rows ----------------------------------------

struct ChipCase
{
    const char* name;
    // Whether the feed has a boneBreak entry at all; its value stays 0 in both cases.
    bool bone;
    QStringList names;
};

class Chips : public HudLook, public ::testing::WithParamInterface<ChipCase>
{
};

// Runs the feeder's own row builder instead of handmade rows, so the order, names, low limit and
// missing values are tested together with the tiles.
TEST_P(Chips, OneTilePerFeederRowInItsOrder)
{
    // Hunger is left out on purpose: its tile must still appear, third in order, with a dash for
    // the figure. Stamina at 0.2 is low enough to alert.
    net::Json self { { "health", 1.0 }, { "stamina", 0.2 }, { "thirst", 0.5 } };
    if (GetParam().bone)
        self["boneBreak"] = 0.0;
    hud->set_stat_rows(map::hud_stat_rows(self, false));
    open("numbers");
    content([](HudContent& c) { c.in_game = true; });
    QStringList names;
    ASSERT_TRUE(wait_until([&] {
        // Cleared on each poll, or names from an earlier try would pile up. Six indexes are tried,
        // one more than the longest list, so an extra tile also breaks the match.
        names.clear();
        for (int i = 0; i < 6; ++i)
            if (QQuickItem* t = in_look(qPrintable(QStringLiteral("statTile%1").arg(i))))
                names << find_item(t, "recordName")->property("text").toString();
        return names == GetParam().names;
    })) << names.join(", ").toStdString();

    // Stamina is the second row, and its alert shows in the fill, the border and the figure.
    QQuickItem* stamina = in_look("statTile1");
    EXPECT_TRUE(near_colour(colour_of(stamina), QColor("#3DE5393E")));
    EXPECT_TRUE(near_colour(
        stamina->property("border").value<QObject*>()->property("color").value<QColor>(), QColor("#FF6B70")));
    EXPECT_TRUE(near_colour(colour_of(find_item(stamina, "recordPercent")), QColor("#FF9A9D")));
    EXPECT_EQ(find_item(stamina, "recordPercent")->property("text").toString(), QStringLiteral("20%"));
    EXPECT_EQ(
        find_item(in_look("statTile2"), "recordPercent")->property("text").toString(), QStringLiteral("–%"));
    // The tiles fill the column 6 u apart, each as high as the row.
    const int n = int(GetParam().names.size());
    QQuickItem* row = loaded(in_look("chipRow"));
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        QQuickItem* t = in_look(qPrintable(QStringLiteral("statTile%1").arg(i)));
        sum += t->width();
        EXPECT_NEAR(t->height(), row->height(), 1e-6);
        if (i > 0) {
            QQuickItem* prev = in_look(qPrintable(QStringLiteral("statTile%1").arg(i - 1)));
            // 6.3 px is 6 u at the 1.05 px unit. Each tile is measured from the one before it,
            // since their widths differ with their names.
            EXPECT_NEAR(t->x(), prev->x() + prev->width() + 6.3, 1e-3);
        }
    }
    // Tiles and gaps together make up the column's 270.9 px: four tiles share 270.9 - 18.9 = 252,
    // five share 270.9 - 25.2 = 245.7.
    EXPECT_NEAR(sum + 6.3 * (n - 1), 270.9, 1e-3);
    // However many tiles share the row, their figures show whole.
    for (int i = 0; i < n; ++i) {
        QQuickItem* percent
            = find_item(in_look(qPrintable(QStringLiteral("statTile%1").arg(i))), "recordPercent");
        EXPECT_FALSE(percent->property("truncated").toBool()) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Chips,
    ::testing::Values(ChipCase { "four", false, { "❤ เลือด", "⚡ สตามิน่า", "🍖 อาหาร", "💧 น้ำ" } },
        ChipCase {
            "bone", true, { "❤ เลือด", "⚡ สตามิน่า", "🍖 อาหาร", "💧 น้ำ", "🦴 กระดูกหัก" } }),
    [](const auto& info) { return std::string(info.param.name); });

// Rows with the same name and figure have the same preferred width, so an equal share of the spare
// room must give equal tiles.
TEST_F(HudLook, LikeTilesShareTheColumnEqually)
{
    hud->set_stat_rows({ row("ก", 0.5f, false), row("ก", 0.5f, false), row("ก", 0.5f, false) });
    open("numbers");
    content([](HudContent& c) { c.in_game = true; });
    ASSERT_TRUE(wait_until([&] { return in_look("statTile2") != nullptr; }));
    for (int i = 0; i < 3; ++i) {
        QQuickItem* t = in_look(qPrintable(QStringLiteral("statTile%1").arg(i)));
        // The column is 258 u wide. Less two gaps of 6 u that is 246, or 82 u for each of the
        // three tiles: 86.1 px.
        ASSERT_TRUE(wait_until([&] { return std::abs(t->width() - 82 * 1.05) < 1e-3; })) << t->width();
        EXPECT_NEAR(t->x(), i * (82 + 6) * 1.05, 1e-3);
    }
    // The growth stat and the row sit as a pair in the middle, 8 u apart.
    QQuickItem* growth = loaded(in_look("growthStat"));
    QQuickItem* row_item = loaded(in_look("chipRow"));
    QQuickItem* column = in_look("statsColumn");
    // Measured from the growth stat's bottom edge to the row's top edge, which must be 8.4 px.
    EXPECT_NEAR(scene_pos(row_item).y() - scene_pos(growth).y() - growth->height(), 8 * 1.05, 1e-3);
    const double top = scene_pos(growth).y() - scene_pos(column).y();
    const double bottom = scene_pos(row_item).y() + row_item->height() - scene_pos(column).y();
    EXPECT_NEAR(top, 174.3 - bottom, 0.01);
}

TEST_F(HudLook, AnEmptyRowKeepsItsGapBelowTheGrowthStat)
{
    // No rows are set, so the tile row is there but has nothing in it.
    open("numbers");
    content([](HudContent& c) { c.in_game = true; });
    QQuickItem* growth = nullptr;
    ASSERT_TRUE(wait_until([&] { return (growth = loaded(in_look("growthStat"))) != nullptr; }));
    QQuickItem* column = in_look("statsColumn");
    // The growth stat's middle sits 4 u above the column's.
    const auto middle = [&] { return scene_pos(growth).y() + growth->height() / 2 - scene_pos(column).y(); };
    // The 8 u gap still counts when the row below it has no height, so centring the pair lifts the
    // growth stat by half of it: 87.15 - 4.2 = 82.95 px.
    EXPECT_TRUE(wait_until([&] { return std::abs(middle() - (174.3 / 2 - 4 * 1.05)) < 0.01; })) << middle();
}

// --- growth -------------------------------------------------------------------------

struct GrowthCase
{
    // A fraction from 0 to 1, shown as a whole percentage.
    float growth;
    const char* stage;
    const char* percent;
};

class Growth : public HudLook, public ::testing::WithParamInterface<GrowthCase>
{
};

// Sends the same growth through both looks in turn, reopening the window for each, as both are
// expected to show the same texts.
TEST_P(Growth, PercentAndBadgeFromTheWindow)
{
    const GrowthCase& c = GetParam();
    for (const char* style : { "numbers", "panel" }) {
        open(style);
        content([&](HudContent& h) {
            h.in_game = true;
            h.species = QStringLiteral("Tyrannosaurus");
            h.growth = c.growth;
            h.stage_text = QString::fromUtf8(c.stage);
        });
        QQuickItem* g = nullptr;
        // The item is looked up again for each look, since the one found for the previous look
        // does not belong to this one.
        ASSERT_TRUE(wait_until([&] { return (g = loaded(in_look("growthStat", style))) != nullptr; }));
        EXPECT_EQ(find_item(g, "growthPercent")->property("text").toString(), QString::fromUtf8(c.percent));
        EXPECT_EQ(find_item(g, "growthTitle")->property("text").toString(), QStringLiteral("Tyrannosaurus"));
        QQuickItem* badge = loaded(find_item(g, "growthBadge"));
        // A stage text whose first character is the terminator is empty, and then the badge must
        // not be loaded at all, not merely be blank.
        EXPECT_EQ(badge != nullptr, *c.stage != 0) << style;
        if (badge) {
            EXPECT_EQ(
                find_item(badge, "growthBadgeText")->property("text").toString(), QString::fromUtf8(c.stage));
        }
        // Both looks hand the growth stat the same 1.05 px unit.
        EXPECT_NEAR(g->property("unit").toDouble(), 1.05, 1e-6);
    }
}

// The two ends of the range and a value between them. 0.456 must give 46%, which tells rounding to
// the nearest from cutting off, as that would give 45%.
INSTANTIATE_TEST_SUITE_P(Cases, Growth,
    ::testing::Values(GrowthCase { 0, "กำลังโต", "0%" }, GrowthCase { 0.456f, "Prime", "46%" },
        GrowthCase { 1, "", "100%" }));

} // namespace
