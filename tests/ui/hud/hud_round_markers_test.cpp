// The markers on the round map of the "compass" and "minimal" HUD looks in
// the real HUD window under Xvfb: a group point, the own arrow, a zone and a
// label meeting on one point, and group points culled outside the view.
#include "hud_round_looks_fixture.h"
#include "widget_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quick_test;
using kit::colour_of;
using kit::near_colour;

namespace {

using hud_test::RoundLook;

// --- the markers on the round map ------------------------------------------------------

struct MarkerCase
{
    const char* style;
    double group_box; // the disc's left and top
    double arrow_box, arrow_side;
    double centre;
};

class Markers : public RoundLook, public ::testing::WithParamInterface<MarkerCase>
{
};

TEST_P(Markers, GroupArrowZoneAndLabelMeetOnTheMap)
{
    const MarkerCase& c = GetParam();
    hud->set_map_groups(
        { { QStringLiteral("💧"), QStringLiteral("บ่อน้ำ"), QColor("#4FB3FF"), 512, 512, true } });
    hud->set_map_players({ { QStringLiteral("คุณ"), {}, 30, 512, 512, true } });
    hud->set_map_shapes(
        { { QStringLiteral("M 512 512 L 600 512 L 600 560 Z"), QColor("#3034C759"), QColor("#34C759") } });
    hud->set_map_labels({ { QStringLiteral("บึง"), QColor("#8BD25F"), 512, 512, false },
        { QStringLiteral("ลำธาร"), QColor("#8BD25F"), 512, 512, true } });
    open(c.style);
    in_game_at_centre();
    QQuickItem* layers = in_look(c.style, "minimapLayers");
    QQuickItem* disc = nullptr;
    QQuickItem* arrow = nullptr;
    QQuickItem* shape = nullptr;
    ASSERT_TRUE(wait_until([&] {
        disc = find_item(layers, "disc");
        arrow = find_item(layers, "MapPlayerArrow");
        shape = find_item(layers, "shape");
        return disc && arrow && shape;
    }));
    const auto on_map = [&](const QQuickItem* item) { return item->mapToItem(layers, QPointF(0, 0)); };
    ASSERT_TRUE(wait_until([&] { return std::abs(on_map(disc).x() - c.group_box) < 1e-3; }));
    EXPECT_NEAR(on_map(disc).y(), c.group_box, 1e-3);
    EXPECT_NEAR(disc->width(), 10.5, 1e-3);
    EXPECT_NEAR(on_map(arrow).x(), c.arrow_box, 1e-3);
    EXPECT_NEAR(on_map(arrow).y(), c.arrow_box, 1e-3);
    EXPECT_NEAR(arrow->width(), c.arrow_side, 1e-3);
    EXPECT_NEAR(arrow->height(), c.arrow_side, 1e-3);
    QPointF place;
    QMetaObject::invokeMethod(
        shape, "place", Q_RETURN_ARG(QPointF, place), Q_ARG(double, 512.0), Q_ARG(double, 512.0));
    const QPointF corner = shape->mapToItem(layers, place);
    EXPECT_NEAR(corner.x(), c.centre, 0.01);
    EXPECT_NEAR(corner.y(), c.centre, 0.01);
    // The one label shown is the plain one, centred on the same point.
    QList<QQuickItem*> pills;
    for (QQuickItem* row : layers->childItems())
        if (QQuickItem* pill = find_item(row, "pill"); pill && row->isVisible())
            pills << pill;
    ASSERT_EQ(pills.size(), 1);
    EXPECT_EQ(find_item(pills[0], "text")->property("text").toString(), QStringLiteral("บึง"));
    EXPECT_NEAR(on_map(pills[0]).x() + pills[0]->width() / 2, c.centre, 0.01);
    EXPECT_NEAR(on_map(pills[0]).y() + 9, c.centre, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Cases, Markers,
    ::testing::Values(MarkerCase { "compass", 80.85, 78.225, 15.75, 86.1 },
        MarkerCase { "minimal", 45.15, 44.1, 12.6, 50.4 }),
    [](const auto& info) { return std::string(info.param.style); });

// Just outside the square view a group point is hidden, just inside shown.
TEST_F(RoundLook, MinimalGroupsCulledTwentyPixelsOutside)
{
    const double k = 204.8 / 100.8; // map pixels per view pixel
    const auto place = [&](double px) {
        hud->set_map_groups({ { QStringLiteral("💧"), QStringLiteral("บ่อ"), QColor("#4FB3FF"),
            float(409.6 + px * k), 512, true } });
    };
    place(-20.01);
    open("minimal");
    in_game_at_centre();
    QQuickItem* layers = in_look("minimal", "minimapLayers");
    QQuickItem* disc = nullptr;
    ASSERT_TRUE(wait_until([&] { return (disc = find_item(layers, "disc")) != nullptr; }));
    EXPECT_FALSE(disc->isVisible());
    place(-19.99);
    EXPECT_TRUE(disc->isVisible());
    place(100.8 + 20.01);
    EXPECT_FALSE(disc->isVisible());
}

} // namespace
