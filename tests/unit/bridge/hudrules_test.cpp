// The HUD looks' display rules: percentages, the minimap's view window and
// picture rectangle, the ring gauge's arcs and the sharing of a row's width.
#include "bridge/hudrules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace hud_rules;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct PercentCase
{
    double value;
    bool dash;
    const char16_t* text;
};

class Percent : public ::testing::TestWithParam<PercentCase>
{
};

TEST_P(Percent, RoundsHalvesAwayFromZero)
{
    EXPECT_EQ(percent_text(GetParam().value, GetParam().dash), QString::fromUtf16(GetParam().text))
        << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(Cases, Percent,
    ::testing::Values(PercentCase { 0, false, u"0%" }, PercentCase { 0.004, false, u"0%" },
        PercentCase { 0.456, false, u"46%" }, PercentCase { 0.574, false, u"57%" },
        PercentCase { 0.995, false, u"100%" }, PercentCase { 1, false, u"100%" },
        PercentCase { 1.2, false, u"120%" }, PercentCase { 2, false, u"200%" },
        PercentCase { 0.505, false, u"51%" }, PercentCase { -0.2, false, u"-20%" },
        PercentCase { -0.5, false, u"-50%" }, PercentCase { -0.004, false, u"0%" },
        PercentCase { -0.005, false, u"-1%" },
        // Stat records: a missing value reads as a dash.
        PercentCase { -1, true, u"–%" }, PercentCase { -0.0001, true, u"–%" },
        PercentCase { kNaN, true, u"–%" }, PercentCase { 0.249, true, u"25%" },
        PercentCase { 0, true, u"0%" }, PercentCase { 1.3, true, u"130%" },
        PercentCase { kNaN, false, u"0%" }, PercentCase { 1e300, false, u"1000000000000000%" }));

// A stat arrives as a 32-bit value: its percentage is that value's, in double.
TEST(HudRules, PercentOfASinglePrecisionValue)
{
    EXPECT_EQ(percent_text(double(0.505f), true), QStringLiteral("50%")); // 0.50499999523
    EXPECT_EQ(percent_text(double(0.755f), true), QStringLiteral("75%"));
}

struct FigureCase
{
    double value;
    const char16_t* text;
};

class Figure : public ::testing::TestWithParam<FigureCase>
{
};

// The compact stat lines write the figure alone: no "%", a dash alone for a
// stat the service did not send.
TEST_P(Figure, WholeNumberOrDash)
{
    EXPECT_EQ(stat_number_text(GetParam().value), QString::fromUtf16(GetParam().text)) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(Cases, Figure,
    ::testing::Values(FigureCase { 0.75, u"75" }, FigureCase { double(0.755f), u"75" },
        FigureCase { 0.125, u"13" }, FigureCase { 0.004, u"0" }, FigureCase { 0.006, u"1" },
        FigureCase { 1.5, u"150" }, FigureCase { 0, u"0" }, FigureCase { -1, u"–" },
        FigureCase { -0.0001, u"–" }, FigureCase { kNaN, u"–" }));

struct ViewCase
{
    double world_w, world_h, cx, cy, span, size;
    double x, y, w, h;
};

class View : public ::testing::TestWithParam<ViewCase>
{
};

TEST_P(View, StaysInsideTheMap)
{
    const ViewCase& c = GetParam();
    const QRectF v = minimap_view(c.world_w, c.world_h, c.cx, c.cy, c.span, c.size);
    EXPECT_NEAR(v.x(), c.x, 1e-4);
    EXPECT_NEAR(v.y(), c.y, 1e-4);
    EXPECT_NEAR(v.width(), c.w, 1e-4);
    EXPECT_NEAR(v.height(), c.h, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Cases, View,
    ::testing::Values(
        // No own position: the whole map.
        ViewCase { 1024, 1024, 512, 512, 1024, 157.5, 0, 0, 1024, 1024 },
        // Pinned to the left, centred vertically.
        ViewCase { 1024, 1024, 100, 900, 204.8, 157.5, 0, 797.6, 204.8, 204.8 },
        ViewCase { 1024, 1024, 10, 512, 204.8, 157.5, 0, 409.6, 204.8, 204.8 },
        // Pinned right and top.
        ViewCase { 1024, 1024, 1020, 20, 204.8, 157.5, 819.2, 0, 204.8, 204.8 },
        ViewCase { 1024, 1024, 1000, 20, 204.8, 161.7, 819.2, 0, 204.8, 204.8 },
        // A map less tall than the window: its height, from the top.
        ViewCase { 1024, 600, 512, 300, 1024, 157.5, 0, 0, 1024, 600 },
        // A span wider than the map.
        ViewCase { 2048, 1024, 1024, 512, 4096, 157.5, 0, 0, 2048, 1024 },
        // A centre that is not a number gives the far edge; a span that is
        // not a number the map's width.
        ViewCase { 1024, 1024, kNaN, 512, 204.8, 157.5, 819.2, 409.6, 204.8, 204.8 },
        ViewCase { 1024, 1024, 512, 512, kNaN, 157.5, 0, 0, 1024, 1024 },
        // A map width that is not a number is left out of both limits.
        ViewCase { kNaN, 1024, 512, 512, 204.8, 157.5, 409.6, 409.6, 204.8, 204.8 },
        // A minimap of no size shows a window of no height.
        ViewCase { 1024, 1024, 512, 512, 204.8, 0, 409.6, 512, 204.8, 0 }));

struct SourceCase
{
    QRectF view;
    double k;
    QRect rect;
};

class Source : public ::testing::TestWithParam<SourceCase>
{
};

TEST_P(Source, TruncatesTowardZero)
{
    EXPECT_EQ(minimap_source_rect(GetParam().view, GetParam().k), GetParam().rect);
}

INSTANTIATE_TEST_SUITE_P(Cases, Source,
    ::testing::Values(SourceCase { { 0, 797.6, 204.8, 204.8 }, 1, { 0, 797, 204, 204 } },
        SourceCase { { 797.6, 0, 204.8, 204.8 }, 0.5, { 398, 0, 102, 102 } },
        SourceCase { { 0, 0, 1024, 1024 }, 0.5, { 0, 0, 512, 512 } },
        SourceCase { { 0, 0, 1024, 1024 }, 0.0001, { 0, 0, 0, 0 } },
        SourceCase { { 0, 0, 1024, 1024 }, kNaN, { 0, 0, 0, 0 } },
        SourceCase { { -3.7, 0, 1e12, 1024 }, 1, { -3, 0, std::numeric_limits<int>::max(), 1024 } }));

// An angle in degrees from 0 to 360.
double turned(double a)
{
    const double r = std::fmod(a, 360.0);
    return r < 0 ? r + 360.0 : r;
}

struct ArcCase
{
    double start, sweep, thickness, value;
    double radius;
    double end_angle; // of the value arc, 0..360
};

class RingArc : public ::testing::TestWithParam<ArcCase>
{
};

TEST_P(RingArc, EndsWhereTheValueSays)
{
    const ArcCase& c = GetParam();
    EXPECT_NEAR(ring_radius(c.thickness), c.radius, 1e-9);
    const double end = ring_value_end(c.start, c.sweep, c.value);
    EXPECT_NEAR(turned(end), c.end_angle, 2e-3);
    // Clockwise from the start, never past the sweep.
    EXPECT_GT(end, c.start);
    EXPECT_LT(end, c.start + c.sweep);
}

INSTANTIATE_TEST_SUITE_P(Cases, RingArc,
    ::testing::Values(ArcCase { 0, 360, 7, 1, 45.5, 359.964 }, ArcCase { 0, 360, 7, 0.5, 45.5, 180 },
        ArcCase { 0, 360, 7, 0.51, 45.5, 183.6 }, ArcCase { 0, 360, 11, 0.006, 43.5, 2.16 },
        // A value above 1 draws the arc of 0.9999; below the clamp the shortest.
        ArcCase { -90, 360, 7, 1.7, 45.5, 269.964 }, ArcCase { -90, 360, 7, -1, 45.5, 270.036 },
        ArcCase { -90, 360, 7, kNaN, 45.5, 270.036 }, ArcCase { -86, 82, 7, 1, 45.5, 355.9918 }));

TEST(HudRules, RingTrackNeverClosesOnItself)
{
    EXPECT_NEAR(turned(ring_track_end(0, 360)), 359.964, 2e-3);
    EXPECT_NEAR(turned(ring_track_end(0, 180)), 180, 1e-9);
    EXPECT_NEAR(turned(ring_track_end(-86, 82)), 356, 1e-9);
}

TEST(HudRules, RingValueShownOnlyAboveHalfAPercent)
{
    EXPECT_FALSE(ring_value_shown(0));
    EXPECT_FALSE(ring_value_shown(0.005));
    EXPECT_FALSE(ring_value_shown(double(0.005f)));
    EXPECT_TRUE(ring_value_shown(0.006));
    EXPECT_FALSE(ring_value_shown(-1));
    EXPECT_FALSE(ring_value_shown(kNaN));
}

struct RowCase
{
    QList<double> minimum, preferred, maximum;
    double total, spacing;
    QList<double> widths;
};

class Row : public ::testing::TestWithParam<RowCase>
{
};

TEST_P(Row, SharesTheRoomEquallyWithinLimits)
{
    const RowCase& c = GetParam();
    const QList<double> got = row_widths(c.minimum, c.preferred, c.maximum, c.total, c.spacing);
    ASSERT_EQ(got.size(), c.widths.size());
    for (qsizetype i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], c.widths[i], 1e-9) << "cell " << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, Row,
    ::testing::Values(
        // Three like cells in 258 with gaps of 6: 82 each.
        RowCase { { 0, 0, 0 }, { 50, 50, 50 }, { -1, -1, -1 }, 258, 6, { 82, 82, 82 } },
        // Different preferred widths keep their difference.
        RowCase { { 0, 0 }, { 40, 60 }, { -1, -1 }, 206, 6, { 90, 110 } },
        // Too little room: taken in equal shares, none below its minimum.
        RowCase { { 30, 10, 10 }, { 50, 50, 50 }, { -1, -1, -1 }, 102, 6, { 30, 30, 30 } },
        RowCase { { 35, 10, 10 }, { 50, 50, 50 }, { -1, -1, -1 }, 102, 6, { 35, 27.5, 27.5 } },
        // A maximum leaves the rest to the others.
        RowCase { { 0, 0, 0 }, { 50, 50, 50 }, { 60, -1, -1 }, 258, 6, { 60, 93, 93 } },
        // One cell takes the row; none gives nothing.
        RowCase { { 0 }, { 50 }, { -1 }, 258, 6, { 258 } }, RowCase { {}, {}, {}, 258, 6, {} },
        // Every cell at its minimum: they stay there.
        RowCase { { 40, 40 }, { 50, 50 }, { -1, -1 }, 50, 6, { 40, 40 } }));

struct StatusCase
{
    const char16_t* growth;
    const char16_t* place;
    int party;
    const char16_t* text;
};

class HexStatus : public ::testing::TestWithParam<StatusCase>
{
};

TEST_P(HexStatus, GrowthThenPlaceThenPartyFromTwoOn)
{
    const StatusCase& c = GetParam();
    EXPECT_EQ(hex_status_text(QString::fromUtf16(c.growth), QString::fromUtf16(c.place), c.party),
        QString::fromUtf16(c.text));
}

INSTANTIATE_TEST_SUITE_P(Cases, HexStatus,
    ::testing::Values(StatusCase { u"50% · กำลังโต", u"", 0, u"50% · กำลังโต" },
        StatusCase { u"50% · กำลังโต", u"", 1, u"50% · กำลังโต" },
        StatusCase { u"50% · กำลังโต", u"", 3, u"50% · กำลังโต  ·  👥 3" },
        StatusCase { u"50% · ", u"ทะเลสาบ", 1, u"50% ·   ·  📍 ทะเลสาบ" },
        StatusCase { u"9% · Prime", u"หุบเขา", 2, u"9% · Prime  ·  📍 หุบเขา  ·  👥 2" },
        StatusCase { u"", u"", -4, u"" }, StatusCase { u"", u"", 2147483647, u"  ·  👥 2147483647" }));

struct CellCase
{
    int index, count;
    QPointF cell;
};

class Honeycomb : public ::testing::TestWithParam<CellCase>
{
};

TEST_P(Honeycomb, TopLineTakesTheLargerHalf)
{
    const CellCase& c = GetParam();
    EXPECT_EQ(honeycomb_cell(c.index, c.count), c.cell) << c.index << " of " << c.count;
}

INSTANTIATE_TEST_SUITE_P(Cases, Honeycomb,
    ::testing::Values(CellCase { 0, 6, { 0, 0 } }, CellCase { 2, 6, { 2, 0 } }, CellCase { 3, 6, { 0.5, 1 } },
        CellCase { 5, 6, { 2.5, 1 } }, CellCase { 2, 5, { 2, 0 } }, CellCase { 3, 5, { 0.5, 1 } },
        CellCase { 4, 5, { 1.5, 1 } }, CellCase { 0, 1, { 0, 0 } }, CellCase { 1, 2, { 0.5, 1 } },
        CellCase { 6, 6, { 0, 0 } }, CellCase { -1, 6, { 0, 0 } }, CellCase { 0, 0, { 0, 0 } },
        CellCase { 2147483646, 2147483647, { 1073741822.5, 1 } }));

} // namespace
