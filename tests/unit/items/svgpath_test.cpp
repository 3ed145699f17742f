// Path commands read into painter paths: the shapes the zone module writes
// (polygons, circles as two half arcs), the relative and short forms, the
// curves of the vector shapes, and text that cannot be read, which keeps
// what came before it.
#include "items/svgpath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct PathCase
{
    const char* name;
    const char* commands;
    QRectF bounds; // empty: no path
    QPointF inside, outside;
};

class SvgPath : public ::testing::TestWithParam<PathCase>
{
};

TEST_P(SvgPath, BoundsAndFill)
{
    const PathCase& c = GetParam();
    const QPainterPath path = svg_path(QString::fromLatin1(c.commands));
    if (c.bounds.isEmpty()) {
        EXPECT_TRUE(path.isEmpty() || path.boundingRect().isEmpty()) << c.name;
        return;
    }
    const QRectF got = path.boundingRect();
    EXPECT_NEAR(got.left(), c.bounds.left(), 0.01) << c.name;
    EXPECT_NEAR(got.top(), c.bounds.top(), 0.01) << c.name;
    EXPECT_NEAR(got.right(), c.bounds.right(), 0.01) << c.name;
    EXPECT_NEAR(got.bottom(), c.bounds.bottom(), 0.01) << c.name;
    EXPECT_TRUE(path.contains(c.inside)) << c.name;
    EXPECT_FALSE(path.contains(c.outside)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, SvgPath,
    ::testing::Values(
        PathCase { "polygon", "M10 10 L110 10 L110 60 L10 60 Z ", { 10, 10, 100, 50 }, { 50, 30 }, { 5, 5 } },
        PathCase { "circle_as_zones_write_it", "M150 100 A50 50 0 1 0 50 100 A50 50 0 1 0 150 100 Z ",
            { 50, 50, 100, 100 }, { 100, 100 }, { 60, 60 } },
        PathCase { "two_shapes_in_one_row", "M0 0 L10 0 L10 10 Z M20 20 L30 20 L30 30 Z ", { 0, 0, 30, 30 },
            { 28, 22 }, { 15, 15 } },
        PathCase {
            "relative_and_short_forms", "m10,10 h20 v20 h-20 z", { 10, 10, 20, 20 }, { 20, 20 }, { 35, 20 } },
        PathCase { "rotated_ellipse", "M0 0 A20 10 90 1 0 0 40 A20 10 90 1 0 0 0 Z", { -10, 0, 20, 40 },
            { 0, 20 }, { 9, 2 } },
        PathCase {
            "radius_too_small_grows", "M0 0 A1 1 0 0 1 20 0 Z", { 0, -10, 20, 10 }, { 10, -5 }, { 10, 5 } },
        PathCase { "unreadable_tail_keeps_the_start", "M0 0 L10 0 L10 10 Z M5 x 7", { 0, 0, 10, 10 },
            { 8, 2 }, { 2, 8 } },
        // The curves of the UI's vector shapes: a cubic and its smooth
        // mirror (a bump up, then one down), a quadratic and its mirror.
        PathCase { "cubic_and_smooth", "M0 0 C0 -20 20 -20 20 0 S40 20 40 0 Z", { 0, -15, 40, 30 },
            { 10, -10 }, { 10, 10 } },
        PathCase { "relative_quadratic_and_smooth", "M0 0 q10 -20 20 0 t20 0 Z", { 0, -10, 40, 20 },
            { 10, -5 }, { 10, 5 } },
        PathCase { "numbers_without_a_command", "10 10 20 20", {}, {}, {} },
        PathCase { "empty", "", {}, {}, {} }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
