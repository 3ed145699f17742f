/*
 * Checks the geometry of a small round or hexagonal map view: its span and centre, the markers and
 * labels that land in it, and the picture drawn with the players on it. The free functions are run
 * over plain tables of cases, while the marker and picture tests go through OverlayView, which
 * puts a known map into the session before the body runs. A test fills the layer markers, the
 * labels or the last state first and then calls the view function, which works from the shared
 * context. Several marker tests make the span equal to the window width, so expected pixels can be
 * worked out by hand.
 */
#include "map_fixture.h"

#include "map/overlayview.h"
#include "map/positions.h"

#include <cmath>
#include <limits>

using namespace maptest;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Icon and colour are the same for each marker made here, so tests tell markers apart by their
// text.
MapMarker marker(const char* text, float x, float y)
{
    MapMarker m;
    m.icon = QStringLiteral("📍");
    m.text = QString::fromUtf8(text);
    m.color = QColor(0xC9, 0xB6, 0xFF);
    m.x = x;
    m.y = y;
    return m;
}

// Keeps the order of the list, so one comparison checks both which markers were picked and how
// they are sorted.
QStringList texts(const QList<MapMarker>& markers)
{
    QStringList out;
    for (const MapMarker& m : markers)
        out << m.text;
    return out;
}

// One picture unit is 800000 / 4096 = 195.3125 world units on this map.
class OverlayView : public MapFixture
{
protected:
    // A 4096-unit picture of an 800000-unit world.
    void SetUp() override { live.map_info = net::MapInfo { -400000, 400000, -400000, 400000, 4096, 4096 }; }
    void set_state(const Json& s) { live.last_state = s; }
    // The rows are built from the session at the time of the call, so set_state has to come first.
    QList<PositionRow> positions() { return map::player_positions(live, ctx.view.map_show_players()); }
    // World coordinates of a picture point of the island.
    static double world(double picture) { return picture / 4096.0 * 800000.0 - 400000.0; }
};

// Where the map can be used, expected is world_units / world width * picture width; otherwise it
// equals fallback.
struct SpanCase
{
    const char* name;
    std::optional<net::MapInfo> map;
    double world_units, fallback, expected;
};
class OverlaySpan : public ::testing::TestWithParam<SpanCase>
{
};
TEST_P(OverlaySpan, UnusableMapsTakeTheFallback)
{
    const SpanCase& c = GetParam();
    EXPECT_DOUBLE_EQ(map::overlay_view_span(c.map, c.world_units, c.fallback), c.expected) << c.name;
}
// For "hex" 90000 / 800000 * 4096 = 460.8. "big map" has its x bounds swapped and still gives a
// positive 175000 / 800000 * 4096 = 896, so the sign of the width must not leak into the span.
// Equal y bounds also make a map unusable, although the expected values follow from the x axis
// alone.
INSTANTIATE_TEST_SUITE_P(Cases, OverlaySpan,
    ::testing::Values(SpanCase { "hex", net::MapInfo { -400000, 400000, -400000, 400000, 4096, 4096 }, 90000,
                          102.4, 460.8 },
        SpanCase { "big map", net::MapInfo { 400000, -400000, 0, 1, 4096, 4096 }, 175000, 146.28571428571428,
            896.0 },
        SpanCase { "no map", std::nullopt, 175000, 146.28571428571428, 146.28571428571428 },
        SpanCase { "equal x bounds", net::MapInfo { 5, 5, 0, 1, 4096, 4096 }, 90000, 102.4, 102.4 },
        SpanCase { "equal y bounds", net::MapInfo { 0, 1, 5, 5, 4096, 4096 }, 90000, 102.4, 102.4 },
        SpanCase { "nan bound", net::MapInfo { kNaN, 1, 0, 1, 4096, 4096 }, 90000, 102.4, 102.4 },
        SpanCase { "infinite bound", net::MapInfo { 0, kInf, 0, 1, 4096, 4096 }, 90000, 102.4, 102.4 }),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a generated test name, so a
        // case such as "big map" needs its space replaced.
        std::string n = info.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

struct CentreCase
{
    const char* name;
    QList<PositionRow> rows;
    std::optional<net::MapInfo> map;
    QPointF expected;
};
// The three sources are tried in order: the own row, then the middle of the picture, then a
// constant point.
class OverlayCentre : public ::testing::TestWithParam<CentreCase>
{
};
TEST_P(OverlayCentre, OwnPlayerElseMapCentreElseFixedPoint)
{
    EXPECT_EQ(map::overlay_view_centre(GetParam().rows, GetParam().map), GetParam().expected);
}
PositionRow row(float x, float y, bool own)
{
    PositionRow r;
    r.x = x;
    r.y = y;
    r.own = own;
    return r;
}
// In "own" the own row comes second and still wins, so the search cannot stop at the first row. In
// "friends only" the other player's position is ignored and half of the 2000 x 1000 picture is
// used instead.
INSTANTIATE_TEST_SUITE_P(Cases, OverlayCentre,
    ::testing::Values(CentreCase { "own", { row(1, 2, false), row(30, 40, true) }, std::nullopt, { 30, 40 } },
        CentreCase {
            "friends only", { row(1, 2, false) }, net::MapInfo { 0, 1, 0, 1, 2000, 1000 }, { 1000, 500 } },
        CentreCase { "nothing", {}, std::nullopt, { 512, 512 } }));

struct InViewCase
{
    map::MinimapShape shape;
    QPointF p;
    bool inside;
};
class PointsInView : public ::testing::TestWithParam<InViewCase>
{
};
// A 200 x 200 window with markers of size 20: the circle's radius is 90; the
// hexagon narrows towards its top and bottom corners.
TEST_P(PointsInView, MarkerSizeIsAllowedFor)
{
    const InViewCase& c = GetParam();
    // The points are already window pixels here; no span or view centre is involved.
    const auto in = map::minimap_collect_points_in_view(
        { marker("m", float(c.p.x()), float(c.p.y())) }, 200, 200, 20, c.shape);
    // Stops the case on a wrong count, so in[0] below is not read from an empty result.
    ASSERT_EQ(in.size(), c.inside ? 1u : 0u) << c.p.x() << "," << c.p.y();
    if (c.inside) {
        // d2 is the squared distance from the window centre (100, 100); the point (190, 100) gives
        // 90 * 90 = 8100.
        EXPECT_DOUBLE_EQ(in[0].d2, std::pow(c.p.x() - 100, 2) + std::pow(c.p.y() - 100, 2));
    }
}
using map::MinimapShape;
// The limits are inclusive: 190 is in and 191 is out. For the circle (170, 170) is out although
// both offsets are only 70, because the distance is about 99.
INSTANTIATE_TEST_SUITE_P(Cases, PointsInView,
    ::testing::Values(InViewCase { MinimapShape::Round, { 100, 100 }, true },
        InViewCase { MinimapShape::Round, { 190, 100 }, true },
        InViewCase { MinimapShape::Round, { 191, 100 }, false },
        InViewCase { MinimapShape::Round, { 170, 170 }, false },
        InViewCase { MinimapShape::Hexagon, { 190, 100 }, true },
        InViewCase { MinimapShape::Hexagon, { 191, 100 }, false },
        // At |dx| = 90 the hexagon's half height is 100 - 10 - 45 = 45.
        InViewCase { MinimapShape::Hexagon, { 190, 145 }, true },
        InViewCase { MinimapShape::Hexagon, { 190, 146 }, false },
        InViewCase { MinimapShape::Hexagon, { 100, 10 }, true },
        InViewCase { MinimapShape::Hexagon, { 100, 9 }, false }));

// Marker i lands at pixel 190 - 7 * i, so marker 0 is 90 px from the centre and marker 11 only 13
// px. They are added farthest first, which means that keeping the first eight of the layer would
// fail.
TEST_F(OverlayView, OnlyTheNearestMarkersInsideRemain)
{
    // Centre (500, 500), span 200 over 200 px: one pixel per picture unit.
    for (int i = 0; i < 12; ++i)
        state.layer_markers.append(marker(QByteArray::number(i).constData(), 500 + 90 - i * 7, 500));
    // Lands at pixel (300, 300), beyond the 200 x 200 window.
    state.layer_markers.append(marker("outside", 700, 700));
    const auto v
        = map::overlay_view_markers(ctx, { 500, 500 }, 200, 200, 200, 0, false, 8, MinimapShape::Round);
    // Marker 12 - 1 - k sits at 90 - 7 * (11 - k): nearest first.
    EXPECT_EQ(texts(v.markers), QStringList({ "11", "10", "9", "8", "7", "6", "5", "4" }));
    for (const MapMarker& m : v.markers)
        EXPECT_FLOAT_EQ(m.y, 100.0f);
    EXPECT_FLOAT_EQ(v.markers[0].x, 100 + 90 - 77);
}

// "first" and "second" are both 40 px from the centre, on opposite sides, and "far" stands between
// them in the layer. The choice has to keep layer order among equal distances even when the limit
// cuts through the tie, or markers could swap from one call to the next.
TEST_F(OverlayView, EqualDistancesKeepTheLayerOrderAtTheLimit)
{
    state.layer_markers = { marker("first", 540, 500), marker("far", 580, 500), marker("second", 460, 500) };
    const auto two
        = map::overlay_view_markers(ctx, { 500, 500 }, 200, 200, 200, 0, false, 2, MinimapShape::Round);
    EXPECT_EQ(texts(two.markers), QStringList({ "first", "second" }));
    const auto one
        = map::overlay_view_markers(ctx, { 500, 500 }, 200, 200, 200, 0, false, 1, MinimapShape::Round);
    EXPECT_EQ(texts(one.markers), QStringList({ "first" }));
}

// The two markers start only 2 px apart. The result is 25.5 px apart, which shows that positions
// are moved and not just filtered.
TEST_F(OverlayView, CloseMarkersAreSpreadBeforeTheyArePicked)
{
    state.layer_markers = { marker("a", 500, 500), marker("b", 502, 500) };
    const auto v
        = map::overlay_view_markers(ctx, { 500, 500 }, 200, 200, 200, 14, false, 8, MinimapShape::Round);
    ASSERT_EQ(v.markers.size(), 2);
    // Distance 17: at least 0.75 x 17 from their midpoint on each side.
    EXPECT_NEAR(std::abs(v.markers[0].x - v.markers[1].x), 2 * 0.75 * 17, 1e-3);
}

TEST_F(OverlayView, LabelsAtViewPositionsSmallOnesOnRequest)
{
    MapLabel big { QStringLiteral("Ridge 🦖"), QColor(Qt::white), 450, 475, false };
    MapLabel small { QStringLiteral("Big Lake"), QColor(Qt::white), 2000, 2000, true };
    state.map_labels = { big, small };
    // Span 100 over a 200 x 100 window: k = 2, x0 = 450, y0 = 475.
    const auto without
        = map::overlay_view_markers(ctx, { 500, 500 }, 100, 200, 100, 0, false, 8, MinimapShape::Round);
    ASSERT_EQ(without.labels.size(), 1);
    EXPECT_EQ(without.labels[0].text, big.text);
    EXPECT_EQ(QPointF(without.labels[0].x, without.labels[0].y), QPointF(0, 0));
    // The small label lands at ((2000 - 450) * 2, (2000 - 475) * 2) = (3100, 3050), far outside
    // the window, and is still returned: labels are not cut to the window as markers are.
    const auto with
        = map::overlay_view_markers(ctx, { 500, 500 }, 100, 200, 100, 0, true, 8, MinimapShape::Round);
    ASSERT_EQ(with.labels.size(), 2);
    EXPECT_EQ(QPointF(with.labels[1].x, with.labels[1].y), QPointF(3100, 3050));
}

struct BadWindowCase
{
    double span, width, height;
};
// OverlayView already derives from the GoogleTest base, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class OverlayBadWindow : public OverlayView, public ::testing::WithParamInterface<BadWindowCase>
{
};
TEST_P(OverlayBadWindow, GivesNoMarkersAndNoPicture)
{
    state.layer_markers = { marker("a", 500, 500) };
    state.map_labels = { MapLabel { QStringLiteral("x"), QColor(Qt::white), 500, 500, false } };
    const BadWindowCase& c = GetParam();
    const auto v = map::overlay_view_markers(
        ctx, { 500, 500 }, c.span, c.width, c.height, 14, true, 8, MinimapShape::Round);
    EXPECT_TRUE(v.markers.isEmpty());
    EXPECT_TRUE(v.labels.isEmpty());
    // Written as a negated comparison so that NaN counts as a bad span too. Cases with a bad width
    // or height skip this check, since the picture call uses a fixed 100 x 100 size.
    if (!(c.span > 0) || !std::isfinite(c.span)) {
        EXPECT_FALSE(map::overlay_view_image(ctx, positions(), c.span, 100, 100, 1, MinimapShape::Round));
    }
}
INSTANTIATE_TEST_SUITE_P(Cases, OverlayBadWindow,
    ::testing::Values(BadWindowCase { 0, 200, 200 }, BadWindowCase { kNaN, 200, 200 },
        BadWindowCase { kInf, 200, 200 }, BadWindowCase { -5, 200, 200 }, BadWindowCase { 100, 0, 200 },
        BadWindowCase { 100, kNaN, 200 }, BadWindowCase { 100, 200, 0 }));

// width and height are in units that factor turns into pixels; expected is the size in pixels.
struct PixelCase
{
    double width, height, factor;
    QSize expected;
};
class OverlayPixels : public OverlayView, public ::testing::WithParamInterface<PixelCase>
{
};
TEST_P(OverlayPixels, PictureSizeIsRoundedAndBounded)
{
    const PixelCase& c = GetParam();
    const auto img
        = map::overlay_view_image(ctx, positions(), 100, c.width, c.height, c.factor, MinimapShape::Hexagon);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->size(), c.expected);
}
// 203.2 * 0.75 * 2 = 304.8 becomes 305. Each side is held between 8 and 4096 on its own, so the
// huge width leaves the height at 10, and a NaN factor ends at the lower bound.
INSTANTIATE_TEST_SUITE_P(Cases, OverlayPixels,
    ::testing::Values(PixelCase { 0.4, 0.4, 1, { 8, 8 } },
        PixelCase { 176 * 0.75, 203.2 * 0.75, 2, { 264, 305 } }, PixelCase { 100, 100, kNaN, { 8, 8 } },
        PixelCase { 1e12, 10, 1, { 4096, 10 } }));

// The friend's 20 picture units are 20 px here, so the marker is expected at (120, 100), while the
// own position falls on the centre pixel (100, 100).
TEST_F(OverlayView, PictureShowsOtherPlayersButNotTheOwnOne)
{
    // Own at picture (2048, 2048), a friend 20 units to the right; span 200 over 200 px.
    set_state(Json { { "self", { { "x", world(2048) }, { "y", world(2048) } } },
        { "friends", Json::array({ { { "name", "Ana" }, { "x", world(2068) }, { "y", world(2048) } } }) } });
    const auto img = map::overlay_view_image(ctx, positions(), 200, 200, 200, 1, MinimapShape::Round);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->pixelColor(120, 100), QColor(79, 179, 255));
    EXPECT_EQ(img->pixelColor(100, 100), QColor(111, 143, 156));
    // The corner lies outside the circle and has to stay fully transparent.
    EXPECT_EQ(qAlpha(img->pixel(1, 1)), 0);
}

TEST_F(OverlayView, PlayerRowHelpers)
{
    const QList<PositionRow> rows { row(1, 2, false), row(3, 4, true), row(5, 6, false) };
    const auto own = map::hud_collect_active_entries(rows);
    ASSERT_EQ(own.size(), 1);
    EXPECT_EQ(own[0].x, 3);
    // Other players keep their row order, with the own row between them left out.
    EXPECT_EQ(map::hud_collect_other_positions(rows), (std::vector<QPointF> { { 1, 2 }, { 5, 6 } }));
}

} // namespace
