// The stats of the "compass" and "minimal" HUD looks in the real HUD window
// under Xvfb: the compass's segments round its map and its stat entries, the
// minimal look's stat rings.
#include "hud_round_looks_fixture.h"
#include "widget_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quick_test;
using kit::colour_of;
using kit::near_colour;

namespace {

using hud_test::RoundLook;

// --- the compass's stat segments ------------------------------------------------------

struct SegmentCase
{
    // Each case fits one rule: n rows share 360 degrees evenly, and every segment gives up 8
    // degrees to the gap. Four rows step by 90 and sweep 82; five step by 72 and sweep 64; a
    // single row sweeps 352.
    int rows;
    // Degrees, with -90 as the top of the circle. The first start is -86 because half of the 8
    // degree gap lies on either side of the top. The list needs one entry per row, since the test
    // indexes it by row number.
    QList<double> starts;
    double sweep;
};

class Segments : public RoundLook, public ::testing::WithParamInterface<SegmentCase>
{
};

TEST_P(Segments, OnePerStatRowClockwiseFromTheTop)
{
    const SegmentCase& c = GetParam();
    QList<HudStatRow> rows;
    // The row at index 1 alone carries the warning, so its segment must turn red while its
    // neighbours keep the row colour. The one-row case has no such row and checks the plain
    // colour.
    for (int i = 0; i < c.rows; ++i)
        rows << row("❤", QColor("#4FB3FF"), 0.5f, i == 1);
    hud->set_stat_rows(rows);
    open("compass");
    in_game_at_centre();
    QQuickItem* block = in_look("compass", "compassBlock");
    for (int i = 0; i < c.rows; ++i) {
        QQuickItem* s = nullptr;
        // The lookup is repeated until the segment exists, and s keeps the item from the last try
        // for the checks that follow.
        ASSERT_TRUE(wait_until([&] {
            return (s = find_item(block, QStringLiteral("statSegment%1").arg(i))) != nullptr;
        })) << i;
        EXPECT_NEAR(s->property("start_angle").toDouble(), c.starts[i], 1e-6) << i;
        EXPECT_NEAR(s->property("sweep").toDouble(), c.sweep, 1e-6) << i;
        EXPECT_NEAR(s->property("thickness").toDouble(), 7, 1e-9);
        EXPECT_NEAR(s->width(), 205.8, 1e-3);
        EXPECT_EQ(s->position(), QPointF(0, 0));
        EXPECT_TRUE(near_colour(colour_of(s), QColor(i == 1 ? "#FF5A5F" : "#4FB3FF"))) << i;
    }
    // One index past the last row must find nothing. The loop above has already waited for the
    // real segments, so this is not just a look taken too early.
    EXPECT_FALSE(find_item(block, QStringLiteral("statSegment%1").arg(c.rows)));
    // Out of the game the feeder empties the rows: no segment is left.
    hud->set_stat_rows({});
    EXPECT_TRUE(wait_until([&] { return find_item(block, QStringLiteral("statSegment0")) == nullptr; }));
}

INSTANTIATE_TEST_SUITE_P(Cases, Segments,
    ::testing::Values(SegmentCase { 4, { -86, 4, 94, 184 }, 82 },
        SegmentCase { 5, { -86, -14, 58, 130, 202 }, 64 }, SegmentCase { 1, { -86 }, 352 }));

// --- the stat lines -------------------------------------------------------------------

struct FigureCase
{
    // Becomes the suffix of the test's name, so it must be unique and hold letters, digits and
    // underscores alone.
    const char* name;
    // A fraction of full; a negative value stands for a missing stat and shows as a dash.
    float value;
    bool warn;
    const char* figure;
    bool arc;
};

class StatFigures : public RoundLook, public ::testing::WithParamInterface<FigureCase>
{
};

// The rows are set once and both looks are opened on them in turn, so the two must agree on the
// figure for one value while using their own sizes and warning colours.
TEST_P(StatFigures, CompassTextAndMinimalRing)
{
    const FigureCase& c = GetParam();
    hud->set_stat_rows({ row("❤", QColor("#4FB3FF"), c.value, c.warn) });
    open("compass");
    in_game_at_centre();
    QQuickItem* entry = nullptr;
    ASSERT_TRUE(wait_until([&] { return (entry = in_look("compass", "statEntry0")) != nullptr; }));
    EXPECT_EQ(entry->property("text").toString(), QStringLiteral("❤ ") + QString::fromUtf8(c.figure));
    EXPECT_TRUE(near_colour(colour_of(entry), QColor(c.warn ? "#FF8A8E" : "#F3F5F2")));
    EXPECT_NEAR(entry->property("px").toDouble(), 12.075, 1e-4);
    EXPECT_EQ(entry->property("font").value<QFont>().weight(), QFont::DemiBold);
    // 0 is Text.PlainText, so characters in a row's icon are not read as markup.
    EXPECT_EQ(entry->property("textFormat").toInt(), 0);

    open("minimal");
    in_game_at_centre();
    QQuickItem* ring = nullptr;
    ASSERT_TRUE(wait_until([&] { return (ring = in_look("minimal", "statRing0")) != nullptr; }));
    QQuickItem* figure = find_item(ring, "figure");
    EXPECT_EQ(figure->property("text").toString(), QString::fromUtf8(c.figure));
    EXPECT_TRUE(near_colour(colour_of(figure), QColor(c.warn ? "#FF9A9D" : "#FFFFFF")));
    EXPECT_NEAR(figure->property("px").toDouble(), 8.925, 1e-4);
    EXPECT_EQ(figure->property("font").value<QFont>().weight(), QFont::Bold);
    // The figure is centred by its own box in a ring 28.35 wide, so its middle is expected at
    // 14.175 on both axes whatever its text width.
    EXPECT_NEAR(figure->x() + figure->width() / 2, 28.35 / 2, 1e-3);
    EXPECT_NEAR(figure->y() + figure->height() / 2, 28.35 / 2, 1e-3);
    QQuickItem* gauge = find_item(ring, "ring");
    EXPECT_NEAR(gauge->property("start_angle").toDouble(), -90, 1e-9);
    EXPECT_NEAR(gauge->property("sweep").toDouble(), 360, 1e-9);
    EXPECT_NEAR(gauge->property("thickness").toDouble(), 11, 1e-9);
    EXPECT_TRUE(near_colour(colour_of(gauge), QColor(c.warn ? "#FF5A5F" : "#4FB3FF")));
    // The arc sits behind a loader: a null result means that it was not created at all, not that
    // it is hidden.
    EXPECT_EQ(loaded(find_item(gauge, "ringArc")) != nullptr, c.arc);
}

// 0.755f is stored just under 0.755, so it rounds to 75 and not 76. 0.004 rounds to 0 and has no
// arc, 0.006 rounds to 1 and has one. A value above full is not clamped in the text: 1.5 reads
// 150.
INSTANTIATE_TEST_SUITE_P(Cases, StatFigures,
    ::testing::Values(FigureCase { "three_quarters", 0.75f, false, "75", true },
        FigureCase { "stored_below_half", 0.755f, false, "75", true },
        FigureCase { "missing", -1, false, "–", false }, FigureCase { "low", 0.2f, true, "20", true },
        FigureCase { "almost_none", 0.004f, false, "0", false },
        FigureCase { "a_little", 0.006f, false, "1", true },
        FigureCase { "over_full", 1.5f, false, "150", true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoundLook, CompassEntriesAreCentredAsAGroup)
{
    hud->set_stat_rows({ row("❤", QColor("#FF5D5D"), 0.8f, false), row("⚡", QColor("#FFD23F"), 0.2f, true),
        row("🍖", QColor("#F29A4A"), 0.6f, false), row("💧", QColor("#4FB3FF"), -1, false) });
    open("compass");
    in_game_at_centre();
    QQuickItem* line = nullptr;
    // Waiting for the last of the four entries as well as the line lets the loop below fetch all
    // of them.
    ASSERT_TRUE(wait_until(
        [&] { return (line = loaded_in("compass", "statLine")) && in_look("compass", "statEntry3"); }));
    EXPECT_NEAR(line->width(), 294, 1e-3);
    double total = 0;
    QList<QQuickItem*> entries;
    for (int i = 0; i < 4; ++i)
        entries << in_look("compass", qPrintable(QStringLiteral("statEntry%1").arg(i)));
    // The sums below use real widths, so they wait until every entry has taken the width its text
    // asks for.
    ASSERT_TRUE(wait_until([&] {
        for (QQuickItem* e : entries)
            if (std::abs(e->width() - e->implicitWidth()) > 1e-3)
                return false;
        return true;
    }));
    for (int i = 0; i < 4; ++i) {
        total += entries[i]->width();
        EXPECT_NEAR(entries[i]->height(), line->height(), 1e-6);
        if (i > 0) {
            EXPECT_NEAR(entries[i]->x(), entries[i - 1]->x() + entries[i - 1]->width() + 10.5, 1e-3) << i;
        }
    }
    total += 3 * 10.5;
    // What the entries and their three gaps leave of the 294 is split evenly. Entries adding up to
    // 200 would make a total of 231.5 and put the first at 31.25.
    EXPECT_NEAR(entries[0]->x(), (294 - total) / 2, 1e-3);
    EXPECT_NEAR(line->implicitHeight(), entries[0]->implicitHeight(), 1e-6);
}

TEST_F(RoundLook, MinimalRingsStandFromTheLeft)
{
    QList<HudStatRow> rows;
    for (int i = 0; i < 5; ++i)
        rows << row("❤", QColor("#FF5D5D"), 0.5f, false);
    hud->set_stat_rows(rows);
    // At this scale a ring is 37.8 wide, against 28.35 in the test above, a ratio of 4 to 3.
    open("minimal", 1.0);
    in_game_at_centre();
    for (int i = 0; i < 5; ++i) {
        QQuickItem* ring = nullptr;
        ASSERT_TRUE(wait_until([&] {
            return (ring = in_look("minimal", qPrintable(QStringLiteral("statRing%1").arg(i)))) != nullptr;
        }));
        // Rings start at 0, 44.8, 89.6 and so on, which leaves 7 between neighbours of 37.8. They
        // are not centred as the compass entries are.
        EXPECT_NEAR(ring->x(), i * 44.8, 1e-3) << i;
        EXPECT_NEAR(ring->width(), 37.8, 1e-3);
        EXPECT_NEAR(ring->height(), 37.8, 1e-3);
    }
}

} // namespace
