/*
 * Tests the map's arithmetic as plain functions, without a window or a bridge: pin looks, the
 * visible window, zoom, drag and what a click does. The functions share one picture of the view, a
 * centre and a width in map units shown on an area of screen pixels. Zooming and dragging give a
 * new centre or width, and the window function turns these into the rectangle that is drawn, so
 * the tests also check that both sides agree on where a point lies.
 */
#include "bridge/maprules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace map_rules;

struct KindCase
{
    int kind;
    const char16_t* glyph;
    // Alpha comes first, so 0x00000000 is fully clear and not black.
    QRgb color;
};

class PinKinds : public ::testing::TestWithParam<KindCase>
{
};

TEST_P(PinKinds, GlyphAndDiscColour)
{
    const KindCase& c = GetParam();
    EXPECT_EQ(pin_kind_glyph(c.kind), QString::fromUtf16(c.glyph));
    EXPECT_EQ(pin_kind_color(c.kind).rgba(), c.color);
}

INSTANTIATE_TEST_SUITE_P(Cases, PinKinds,
    ::testing::Values(KindCase { 0, u"•", 0xFFFFCC66 }, KindCase { 1, u"F", 0xFF8BE183 },
        KindCase { 2, u"W", 0xFF6DCFFF }, KindCase { 3, u"!", 0xFFFF6868 }, KindCase { 4, u"★", 0xFFD49BFF },
        // Outside the table: no glyph, a clear disc (only its border shows).
        KindCase { 5, u"", 0x00000000 }, KindCase { -1, u"", 0x00000000 }));

struct WindowCase
{
    const char* name;
    // The map's size, the view's width and its centre are in map units; the area is in screen
    // pixels.
    double map_w, map_h, view_width, cx, cy, area_w, area_h;
    QRectF window;
};

class ViewWindows : public ::testing::TestWithParam<WindowCase>
{
};

TEST_P(ViewWindows, SpanAndEdges)
{
    const WindowCase& c = GetParam();
    const QRectF w = view_window(c.map_w, c.map_h, c.view_width, c.cx, c.cy, c.area_w, c.area_h);
    EXPECT_DOUBLE_EQ(w.x(), c.window.x()) << c.name;
    EXPECT_DOUBLE_EQ(w.y(), c.window.y()) << c.name;
    EXPECT_DOUBLE_EQ(w.width(), c.window.width()) << c.name;
    EXPECT_DOUBLE_EQ(w.height(), c.window.height()) << c.name;
}

// The height follows the area's shape, 400 * 600 / 800 = 300, and then the window is pushed inside
// the map. For the first case the left edge 100 - 200 = -100 becomes 0 and the top 1000 - 150 =
// 850 becomes 1024 - 300 = 724. A width beyond the map is cut first, so the height follows from
// 1024. A centre that is not a number ends at the far edge, 1024 - 400 = 624.
INSTANTIATE_TEST_SUITE_P(Cases, ViewWindows,
    ::testing::Values(
        WindowCase { "near_bottom", 1024, 1024, 400, 100, 1000, 800, 600, { 0, 724, 400, 300 } },
        WindowCase { "wider_than_map", 1024, 1024, 2000, 512, 512, 800, 600, { 0, 128, 1024, 768 } },
        // A tall area: the window stops at the map's height.
        WindowCase { "tall_area", 1024, 1024, 1024, 512, 512, 400, 600, { 0, 0, 1024, 1024 } },
        WindowCase { "right_edge", 1024, 1024, 200, 1014, 512, 400, 300, { 824, 437, 200, 150 } },
        // No map area: the aspect divides by one pixel, not by zero.
        WindowCase { "no_area", 1024, 1024, 400, 512, 512, 0, 600, { 312, 0, 400, 1024 } },
        WindowCase {
            "centre_not_a_number", 1024, 1024, 400, std::nan(""), 512, 800, 600, { 624, 362, 400, 300 } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MapRules, ThePointUnderTheWindowIsDrawnByTheSameRule)
{
    const QRectF w = view_window(1024, 1024, 400, 100, 1000, 800, 600);
    // The window was moved from the centre asked for, so a point has to be placed from its real
    // edges: (300 - 0) / 400 * 800 = 600 across and (874 - 724) / 300 * 600 = 300 down.
    EXPECT_DOUBLE_EQ((300 - w.x()) / w.width() * 800, 600);
    EXPECT_DOUBLE_EQ((874 - w.y()) / w.height() * 600, 300);
}

TEST(MapRules, SourceRectTruncatesAndSaturates)
{
    // Each value is scaled and then cut towards zero: 101.9 * 0.5 = 50.95 gives 50, and 300.5 *
    // 0.5 = 150.25 gives 150.
    EXPECT_EQ(source_rect(0.5, QRectF(101.9, 20.6, 400, 300.5)), QRect(50, 10, 200, 150));
    // Not a number becomes 0, and sizes too large for an int stop at its limits. The smallest
    // height is one above the minimum because QRect's bottom is top + height - 1, which would
    // otherwise overflow.
    EXPECT_EQ(source_rect(2, QRectF(-0.7, std::nan(""), 1e12, -1e12)),
        QRect(-1, 0, std::numeric_limits<int>::max(), std::numeric_limits<int>::min() + 1));
    // The far edge stays within an int, wherever the rectangle starts.
    const QRect far = source_rect(1, QRectF(1e6, -1e6, 1e12, -1e12));
    // The size is cut by the start as well: from 1000000 the width may only reach the largest int
    // less 1000000.
    EXPECT_EQ(far.right(), std::numeric_limits<int>::max() - 1);
    EXPECT_EQ(far.bottom(), std::numeric_limits<int>::min());
}

TEST(MapRules, ZoomButtonsStopAtATenthAndTheWholeMap)
{
    std::vector<double> widths;
    float w = 1024; // the bridge holds the width in single precision
    // Stored back as a float on each press, so the limits must also hold with the rounding this
    // brings.
    for (int i = 0; i < 12; ++i)
        widths.push_back(w = float(zoom_in_width(w, 1024)));
    EXPECT_FLOAT_EQ(widths[0], 819.2f);
    EXPECT_FLOAT_EQ(widths[1], 655.36f);
    EXPECT_FLOAT_EQ(widths.back(), 102.4f);
    // Each press takes a fifth off. The tenth gives about 110, and the eleventh would give 88 but
    // stops at a tenth of the map.
    EXPECT_FLOAT_EQ(widths[10], 102.4f);
    for (int i = 0; i < 12; ++i)
        w = float(zoom_out_width(w, 1024));
    EXPECT_FLOAT_EQ(w, 1024);
    // A width already beyond the map is brought back to it.
    EXPECT_FLOAT_EQ(float(zoom_out_width(2000, 1024)), 1024);
}

struct WheelCase
{
    const char* name;
    double delta, view_width;
    bool handled;
    // Not read when the turn is not handled, so those cases hold 0.
    double width;
};

class WheelTurns : public ::testing::TestWithParam<WheelCase>
{
};

TEST_P(WheelTurns, KeepThePointUnderThePointer)
{
    const WheelCase& c = GetParam();
    // The pointer and the centre are both in map units.
    const double px = 300, py = 200, cx = 512, cy = 400;
    const WheelZoom z = wheel_zoom(c.delta, c.view_width, 1024, px, py, cx, cy);
    EXPECT_EQ(z.handled, c.handled) << c.name;
    if (!z.handled)
        return;
    EXPECT_DOUBLE_EQ(z.view_width, c.width) << c.name;
    const double ratio = c.width / c.view_width;
    // From 500 to 400 the ratio is 0.8, so the centre moves to 300 + 0.8 * 212 = 469.6. It is not
    // kept on the map here: in the whole-map case it leaves the middle, and the window function
    // corrects that when drawing.
    EXPECT_DOUBLE_EQ(z.centre_x, px + ratio * (cx - px)) << c.name;
    EXPECT_DOUBLE_EQ(z.centre_y, py + ratio * (cy - py)) << c.name;
    // The picture point keeps its share of the window: the same screen spot.
    EXPECT_NEAR((px - (z.centre_x - z.view_width / 2)) / z.view_width,
        (px - (cx - c.view_width / 2)) / c.view_width, 1e-12)
        << c.name;
}

// Only the sign of the turn counts: 0.00001 zooms a full step like 120 does, and smaller turns
// than the limit are left alone. The limits cut the step: 110 * 0.8 = 88 becomes 102.4, and 1000 *
// 1.25 = 1250 becomes 1024.
INSTANTIATE_TEST_SUITE_P(Cases, WheelTurns,
    ::testing::Values(WheelCase { "notch_up", 120, 500, true, 400 },
        WheelCase { "notch_down", -120, 400, true, 500 }, WheelCase { "fine_up", 1e-5, 500, true, 400 },
        WheelCase { "too_small", 9e-7, 500, false, 0 }, WheelCase { "zero", 0, 500, false, 0 },
        WheelCase { "not_a_number", std::nan(""), 500, false, 0 },
        WheelCase { "at_closest", 120, 110, true, 102.4 },
        WheelCase { "at_whole_map", -120, 1000, true, 1024 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MapRules, DragFollowsThePointerAndStaysOnTheMap)
{
    // 400 map pixels over 800 screen pixels: a 100 px drag to the right moves
    // the centre 50 map pixels left.
    EXPECT_DOUBLE_EQ(drag_centre(512, 400, 100, 800, 1024), 462);
    // The centre stays half a window from each edge, here between 200 and 824.
    EXPECT_DOUBLE_EQ(drag_centre(512, 400, -2000, 800, 1024), 824);
    EXPECT_DOUBLE_EQ(drag_centre(512, 400, 2000, 800, 1024), 200);
    // A window wider than the map: the low edge wins.
    EXPECT_DOUBLE_EQ(drag_centre(512, 1200, 10, 800, 1024), 600);
    // An area without width must not break the division; the centre ends at the low limit.
    EXPECT_DOUBLE_EQ(drag_centre(512, 400, 100, 0, 1024), 200);
}

struct ClickCase
{
    const char* name;
    bool pin_armed, pin_saving, is_admin, warp, busy;
    // How far the pointer moved between press and release, in pixels.
    double dx, dy;
    ClickAction action;
};

class Clicks : public ::testing::TestWithParam<ClickCase>
{
};

TEST_P(Clicks, PinFirstThenWarp)
{
    const ClickCase& c = GetParam();
    EXPECT_EQ(click_action(c.pin_armed, c.pin_saving, c.is_admin, c.warp, c.busy, c.dx, c.dy), c.action)
        << c.name;
}

// A click may move less than 6 pixels, measured on each axis alone, so 5.9 on both still counts
// while exactly 6 does not. An armed pin goes before the warp, but one that is being saved steps
// aside and lets the warp have the click. The warp needs an admin, its mode switched on and no
// other action running.
INSTANTIATE_TEST_SUITE_P(Cases, Clicks,
    ::testing::Values(
        ClickCase { "pin", true, false, false, false, false, 5.9, -5.9, ClickAction::ChoosePin },
        ClickCase { "pin_moved_x", true, false, false, false, false, 6, 0, ClickAction::None },
        ClickCase { "pin_moved_y", true, false, false, false, false, 0, -6, ClickAction::None },
        ClickCase { "pin_saving", true, true, false, false, false, 0, 0, ClickAction::None },
        ClickCase { "pin_saving_warp", true, true, true, true, false, 0, 0, ClickAction::Warp },
        ClickCase { "pin_over_warp", true, false, true, true, false, 0, 0, ClickAction::ChoosePin },
        ClickCase { "warp", false, false, true, true, false, 1, 1, ClickAction::Warp },
        ClickCase { "warp_busy", false, false, true, true, true, 0, 0, ClickAction::None },
        ClickCase { "warp_not_admin", false, false, false, true, false, 0, 0, ClickAction::None },
        ClickCase { "warp_moved", false, false, true, true, false, 7, 0, ClickAction::None },
        ClickCase { "nothing_armed", false, false, true, false, false, 0, 0, ClickAction::None }),
    [](const auto& info) { return std::string(info.param.name); });
