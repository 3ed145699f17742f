// Placement, sizes, colours and timer rules of the overlay windows.
#include "overlay/overlaylogic.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using namespace map;

namespace {

// Checks the pure geometry, colour and timer functions of the overlays with plain numbers, so no
// window, engine or timer is created. The expected sizes, points and colours are written out by
// hand, and a changed constant in the layout code must be changed here too. Screens are passed in
// as rectangles, and an empty list must give the same result as this single 1920 x 1080 screen.
// The parameterised cases run through one test body each, while the other tests loop over small
// tables of their own.
const ScreenList kFullHd { QRectF(0, 0, 1920, 1080) };

// The scale is the raw setting before clamping; width and height are what must come out after it.
// For "numbers" the width is 440 * scale * 1.4 + 12, so 0.75 gives 440 * 1.05 + 12 = 474, and the
// height is 186 * 1.05 + 62 = 257.3.
struct SizeCase
{
    const char* style;
    double scale;
    double width;
    double height;
};

class HudSizes : public ::testing::TestWithParam<SizeCase>
{
};

TEST_P(HudSizes, FollowTheStyleAndTheClampedScale)
{
    const SizeCase c = GetParam();
    const QSizeF size = hud_window_size(QString::fromUtf8(c.style), hud_scale_clamped(c.scale));
    EXPECT_NEAR(size.width(), c.width, 1e-3) << c.style;
    EXPECT_NEAR(size.height(), c.height, 1e-3) << c.style;
}

// The last two cases lie outside the accepted scales: 0.3 is raised to 0.6 (0.6 * 1.4 = 0.84) and
// 2.0 is lowered to 1.6 (1.6 * 1.4 = 2.24).
INSTANTIATE_TEST_SUITE_P(Styles, HudSizes,
    ::testing::Values(SizeCase { "numbers", 0.75, 474, 257.3 }, SizeCase { "strip", 1.6, 1499.36, 286 },
        SizeCase { "compass", 0.6, 264, 314 }, SizeCase { "hex", 1.0, 614, 308.4 },
        SizeCase { "panel", 1.0, 614, 305.6 }, SizeCase { "minimal", 1.0, 412.4, 227.2 },
        SizeCase { "classic", 1.0, 378.8, 566 }, SizeCase { "strip", 1.0, 941.6, 202 },
        SizeCase { "classic", 0.75, 287.1, 440 }, SizeCase { "compass", 1.6, 684, 734 },
        SizeCase { "hex", 0.6, 373.2, 209.84 },
        // Unknown ids and other letter cases fall back to the numbers size.
        SizeCase { "Numbers", 0.75, 474, 257.3 }, SizeCase { "circle", 0.75, 474, 257.3 },
        SizeCase { "", 0.75, 474, 257.3 },
        // Scale limits.
        SizeCase { "numbers", 0.3, 440 * 0.84 + 12, 186 * 0.84 + 62 },
        SizeCase { "numbers", 2.0, 440 * 2.24 + 12, 186 * 2.24 + 62 }));

TEST(HudStyle, OnlyTheSevenIdsSurviveExactly)
{
    for (const char* id : { "numbers", "panel", "compass", "minimal", "classic", "strip", "hex" })
        EXPECT_EQ(hud_style_checked(QString::fromLatin1(id)), QString::fromLatin1(id));
    // Matching is exact: neither letter case nor a leading space is forgiven, and a rejected id
    // becomes "numbers" instead of staying empty.
    for (const char* id : { "Numbers", "HEX", "circle", "", " numbers" })
        EXPECT_EQ(hud_style_checked(QString::fromLatin1(id)), QStringLiteral("numbers")) << id;
    // NaN compares false with both limits, so an ordinary clamp could let it through into the
    // window size; it has to become 0.75 instead.
    EXPECT_FLOAT_EQ(hud_scale_clamped(std::nan("")), 0.75f);
}

// The saved point counts only when both coordinates are set; otherwise the corner decides. An
// empty screen list stands for no known screen.
struct PlaceCase
{
    const char* name;
    const char* corner;
    std::optional<double> saved_x;
    std::optional<double> saved_y;
    ScreenList screens;
    QPointF expected;
};

class HudPlacementCases : public ::testing::TestWithParam<PlaceCase>
{
};

TEST_P(HudPlacementCases, PlacesTheWindow)
{
    const PlaceCase c = GetParam();
    HudSettings s;
    s.corner = QString::fromLatin1(c.corner);
    s.saved_x = c.saved_x;
    s.saved_y = c.saved_y;
    // The size of the "numbers" style at scale 0.75, which the expected points below subtract from
    // the screen edges.
    const QSizeF size(474, 257.3);
    const HudPlacement p = hud_place(s, size, c.screens);
    EXPECT_NEAR(p.position.x(), c.expected.x(), 1e-3) << c.name;
    EXPECT_NEAR(p.position.y(), c.expected.y(), 1e-3) << c.name;
}

// The second screen spans x 1920 to 4480 and y -200 to 1240, so a negative y is valid there. A
// point saved at (4400, 1200) is pulled back to (4006, 982.7) to keep the whole window on that
// screen.
const ScreenList kTwoScreens { QRectF(0, 0, 1920, 1080), QRectF(1920, -200, 2560, 1440) };

INSTANTIATE_TEST_SUITE_P(Corners, HudPlacementCases,
    ::testing::Values(PlaceCase { "no corner", "", {}, {}, kFullHd, { 16, 16 } },
        PlaceCase { "top left", "tl", {}, {}, kFullHd, { 16, 16 } },
        PlaceCase { "top right", "tr", {}, {}, kFullHd, { 1920 - 474 - 16, 16 } },
        PlaceCase { "bottom left", "bl", {}, {}, kFullHd, { 16, 1080 - 257.3 - 56 } },
        PlaceCase { "bottom right", "br", {}, {}, kFullHd, { 1920 - 474 - 16, 1080 - 257.3 - 56 } },
        PlaceCase { "only the last letter counts", "xr", {}, {}, kFullHd, { 1920 - 474 - 16, 16 } },
        PlaceCase { "no screen known", "br", {}, {}, {}, { 1920 - 474 - 16, 1080 - 257.3 - 56 } },
        PlaceCase { "one saved value is not enough", "tl", 300.0, {}, kFullHd, { 16, 16 } },
        PlaceCase { "saved point wins", "br", 300.0, 200.0, kFullHd, { 300, 200 } },
        PlaceCase { "saved beyond the screen", "tl", 5000.0, 5000.0, kFullHd, { 1920 - 474, 1080 - 257.3 } },
        PlaceCase { "saved negative", "br", -40.0, -1.0, kFullHd, { 0, 0 } },
        PlaceCase { "saved on the second screen", "tl", 2400.0, -100.0, kTwoScreens, { 2400, -100 } },
        PlaceCase { "kept inside the second screen", "tl", 4400.0, 1200.0, kTwoScreens,
            { 1920 + 2560 - 474, -200 + 1440 - 257.3 } },
        PlaceCase { "saved point on no screen", "tl", 1000.0, 1200.0, kTwoScreens, { 1000, 1080 - 257.3 } }));

TEST(HudPlacement, ReportsTheScreenItUsed)
{
    HudSettings s;
    s.saved_x = 2400;
    s.saved_y = 0;
    EXPECT_EQ(hud_place(s, { 474, 257.3 }, kTwoScreens).screen, kTwoScreens.at(1));
    // With x gone, the y still set is ignored and placement returns to the first screen.
    s.saved_x.reset();
    EXPECT_EQ(hud_place(s, { 474, 257.3 }, kTwoScreens).screen, kTwoScreens.at(0));
}

TEST(PartyWindow, FollowsTheKillFeedDown)
{
    // Indexed by the number of kill-feed rows: none leaves the window at 12, one puts it at 99,
    // and each further row adds 79 until four rows; a fifth moves it no more.
    const double tops[] = { 12, 99, 178, 257, 336, 336 };
    for (int n = 0; n < 6; ++n) {
        const QPointF p = party_window_position(kFullHd, 0.75, n);
        EXPECT_DOUBLE_EQ(p.y(), tops[n]) << n;
        EXPECT_NEAR(p.x(), 1920 - 372 * 0.75 - 12, 1e-4);
    }
    // Without a screen the width is taken as 1920, and scale 3.0 is limited to 1.6, giving 1920 -
    // 595.2 - 12 = 1312.8.
    EXPECT_NEAR(party_window_position({}, 3.0, 0).x(), 1920 - 372 * 1.6 - 12, 1e-4);
}

TEST(KeyHints, SitNearTheBottomCentre)
{
    EXPECT_EQ(key_hints_position(kFullHd), QPointF(625, 1036));
    EXPECT_EQ(key_hints_position({ QRectF(0, 0, 2560, 1440) }), QPointF(945, 1396));
}

TEST(Banner, ColoursByKindAndState)
{
    // "Quest" and the empty kind show that matching is case-sensitive and that unknown kinds share
    // the colour of "migration".
    const std::pair<const char*, const char*> kinds[] = { { "quest", "#f2a93b" }, { "coins", "#ffc65c" },
        { "patrol", "#e9a3b0" }, { "sanctuary", "#8bd25f" }, { "massmigration", "#b28cf0" },
        { "migration", "#4aa3df" }, { "Quest", "#4aa3df" }, { "", "#4aa3df" } };
    for (const auto& [kind, colour] : kinds)
        EXPECT_EQ(banner_kind_colour(QString::fromLatin1(kind)).name(), QLatin1String(colour)) << kind;
    EXPECT_EQ(status_state_colour(1).name(), "#64dc8c");
    EXPECT_EQ(status_state_colour(2).name(), "#ff6969");
    for (int other : { 0, 3, -1 })
        EXPECT_EQ(status_state_colour(other).name(), "#ffc14b") << other;
}

TEST(Banner, PlacedCentredOrAt650)
{
    EXPECT_EQ(banner_position({}, 36), QPointF(650, 36));
    EXPECT_EQ(banner_position(kFullHd, 132), QPointF(650, 132));
    EXPECT_EQ(banner_position({ QRectF(0, 0, 2560, 1440) }, 36), QPointF(970, 36));
}

TEST(Banner, DisplayTimesFitATimer)
{
    EXPECT_EQ(timer_interval(0), 0);
    EXPECT_EQ(timer_interval(4500), 4500);
    EXPECT_EQ(timer_interval(quint64(INT_MAX)), INT_MAX);
    // The cast comes before the addition, as INT_MAX + 1 would overflow in int. Longer times must
    // stop at INT_MAX, because narrowing them could give a negative interval.
    EXPECT_EQ(timer_interval(quint64(INT_MAX) + 1), INT_MAX);
    EXPECT_EQ(timer_interval(~quint64(0)), INT_MAX);
}

struct BigMapCase
{
    double screen_h;
    double size;
};

TEST(BigMap, SizedFromTheScreenHeight)
{
    const BigMapGeometry g = bigmap_geometry(kFullHd);
    EXPECT_DOUBLE_EQ(g.size, 780);
    EXPECT_DOUBLE_EQ(g.outer, 804);
    EXPECT_DOUBLE_EQ(g.closed_size, 468);
    EXPECT_DOUBLE_EQ(g.closed_xy, 168);
    EXPECT_DOUBLE_EQ(g.open_xy, 12);
    EXPECT_EQ(g.position, QPointF(558, 138));
    EXPECT_EQ(bigmap_geometry({}).position, QPointF(558, 138));

    for (BigMapCase c : { BigMapCase { 800, 624 }, BigMapCase { 720, 561.6 }, BigMapCase { 1440, 780 } }) {
        const BigMapGeometry h = bigmap_geometry({ QRectF(0, 0, 1280, c.screen_h) });
        EXPECT_NEAR(h.size, c.size, 1e-9) << c.screen_h;
        EXPECT_NEAR(h.outer, c.size + 24, 1e-9);
        EXPECT_NEAR(h.position.y(), (c.screen_h - c.size - 24) / 2, 1e-9);
    }
}

} // namespace
