/*
 * Checks how map markers that lie too close together are moved apart, first on plain points and
 * then through the bridge. The layer tests place two markers five units apart, set the zoom, run
 * the spreading on the shared state and read the positions back from the minimap rows.
 */
#include "map_fixture.h"

#include "map/spread.h"

#include <QSignalSpy>

#include <cmath>

using namespace maptest;

namespace {

double dist(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

TEST(MarkerSpread, TwoCloseMarkersEndOnTheirLine)
{
    // Distance 12 puts both markers on a circle of radius 0.75 * 12 = 9 around their middle, so
    // they end 18 apart.
    const auto out = map::marker_spread({ { 0, 0 }, { 5, 0 } }, 12);
    EXPECT_NEAR(dist(out[0], out[1]), 18, 1e-9);
    EXPECT_NEAR(out[0].y(), 0, 1e-9);
    EXPECT_NEAR(out[1].y(), 0, 1e-9);
    EXPECT_NEAR((out[0].x() + out[1].x()) / 2, 2.5, 1e-9);
}

struct PolygonCase
{
    int n;
    // The larger of 0.75 and 1 / (2 sin(pi / n)). Three markers take 0.75; five need about 0.851,
    // which makes neighbours exactly one distance apart.
    double radius_over_d;
};
class Polygon : public ::testing::TestWithParam<PolygonCase>
{
};
TEST_P(Polygon, GroupFormsARegularPolygon)
{
    const int n = GetParam().n;
    std::vector<QPointF> in;
    for (int i = 0; i < n; ++i)
        in.emplace_back(100 + std::cos(i) * 2, 100 + std::sin(i) * 2);
    const auto out = map::marker_spread(in, 12);
    QPointF c;
    for (const auto& p : in)
        c += p;
    c /= n;
    for (const auto& p : out)
        EXPECT_NEAR(dist(p, c), GetParam().radius_over_d * 12, 1e-6);
}
INSTANTIATE_TEST_SUITE_P(Cases, Polygon,
    ::testing::Values(PolygonCase { 3, 0.75 }, PolygonCase { 5, 1.0 / (2 * std::sin(M_PI / 5)) }));

TEST(MarkerSpread, ChainIsOneGroupAndFarMarkersStay)
{
    // The outer two are 20 apart, beyond 12, but the middle one links them.
    const auto out = map::marker_spread({ { 0, 0 }, { 10, 0 }, { 20, 0 }, { 500, 500 } }, 12);
    QPointF c(10, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(dist(out[i], c), 9, 1e-9);
    EXPECT_EQ(out[3], QPointF(500, 500));
}

class LayerSpread : public MapFixture
{
protected:
    void SetUp() override
    {
        live.map_info = net::MapInfo { -1, 1, -1, 1, 1000, 1000 };
        host.window = QSizeF(594 + 1000, 800); // one pixel per picture unit at full view
        MapMarker a, b;
        a.x = 500;
        a.y = 500;
        b.x = 505;
        b.y = 500;
        state.layer_markers = { a, b };
    }
    double gap()
    {
        const auto& rows = bridge.minimap_rows()->rows();
        // Rows hold picture units; the factor turns them into screen pixels. At view width 200 one
        // unit is five pixels.
        return std::hypot(rows[0].x - rows[1].x, rows[0].y - rows[1].y) * (1000.0 / bridge.map_view_width());
    }
};

struct ZoomCase
{
    float view_width;
    double d;
};
class LayerZoom : public LayerSpread, public ::testing::WithParamInterface<ZoomCase>
{
};
TEST_P(LayerZoom, DistanceGrowsWhenZoomedIn)
{
    bridge.set_map_view_width(GetParam().view_width);
    map::layer_markers_spread(ctx);
    EXPECT_NEAR(gap(), 1.5 * GetParam().d, 1e-3);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, LayerZoom, ::testing::Values(ZoomCase { 1000, 12 }, ZoomCase { 333, 21 }, ZoomCase { 200, 27 }));

TEST_F(LayerSpread, UnchangedZoomAndListPublishOnce)
{
    bridge.set_map_view_width(1000);
    QSignalSpy spy(bridge.minimap_rows(), &QAbstractItemModel::rowsInserted);
    map::layer_markers_spread(ctx);
    map::layer_markers_spread(ctx);
    EXPECT_EQ(spy.count(), 1);
    // Without the key the same zoom and list count as new.
    state.spread_key.clear();
    bridge.set_minimap_rows({});
    map::layer_markers_spread(ctx);
    EXPECT_EQ(spy.count(), 2);
}

} // namespace
