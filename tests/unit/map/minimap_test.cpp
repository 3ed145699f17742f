/*
 * Draws small scenes in memory with minimap_render and checks single pixels of the result. A scene
 * gives a centre and a span in map units, and the canvas size then sets how many pixels one unit
 * takes. Pictures go through minimap_new_canvas before they are put in a scene. Most scenes use
 * one pixel per unit, so pixel positions can be read as map positions.
 */
#include "map/mapview.h"
#include "map/minimap.h"

#include <gtest/gtest.h>

namespace {

int alpha(const QImage& img, int x, int y)
{
    return qAlpha(img.pixel(x, y));
}

struct ShapeCase
{
    map::MinimapShape shape;
    QPoint corner;
};
class MinimapShapes : public ::testing::TestWithParam<ShapeCase>
{
};
// The scene is empty, so the centre shows the bare base colour. The two hexagon corners mirror
// each other: 619 - 2 = 617.
TEST_P(MinimapShapes, CornersTransparentCentreBase)
{
    map::MinimapScene scene;
    scene.centre = { 512, 512 };
    scene.span = 1024;
    const auto img = map::minimap_render(scene, 620, 620, GetParam().shape);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->size(), QSize(620, 620));
    EXPECT_EQ(alpha(*img, GetParam().corner.x(), GetParam().corner.y()), 0);
    EXPECT_EQ(img->pixelColor(310, 310), QColor(111, 143, 156));
}
INSTANTIATE_TEST_SUITE_P(Cases, MinimapShapes,
    ::testing::Values(ShapeCase { map::MinimapShape::Round, { 2, 2 } },
        ShapeCase { map::MinimapShape::Hexagon, { 2, 2 } },
        ShapeCase { map::MinimapShape::Hexagon, { 617, 617 } }));

TEST(Minimap, ZeroSizeGivesNothing)
{
    map::MinimapScene scene;
    EXPECT_FALSE(map::minimap_render(scene, 0, 100, map::MinimapShape::Round));
    EXPECT_FALSE(map::minimap_render(scene, 100, 0, map::MinimapShape::Round));
}

// A half-size picture with scale 0.5 lands where the full picture would.
TEST(Minimap, DownscaledPictureLandsOnTheSamePlaces)
{
    QImage full(200, 200, QImage::Format_RGBA8888);
    full.fill(Qt::black);
    // Only the top left quarter is red, so a wrong scale or offset moves its edge at 100.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            full.setPixelColor(x, y, Qt::red);
    map::MinimapScene a;
    a.centre = { 100, 100 };
    a.span = 200;
    a.picture = map::minimap_new_canvas(full);
    // Copying the scene leaves the picture and its scale as the only differences.
    map::MinimapScene b = a;
    b.picture = map::minimap_new_canvas(full.scaled(100, 100));
    // Unit 60 is read at pixel 60 * 0.5 = 30 of the 100 pixel picture.
    b.picture_scale = 0.5f;
    const auto ia = map::minimap_render(a, 200, 200, map::MinimapShape::Round);
    const auto ib = map::minimap_render(b, 200, 200, map::MinimapShape::Round);
    // The points lie inside the circle and 40 pixels from the colour edge, so smoothing there
    // cannot change them.
    for (QPoint p : { QPoint(60, 60), QPoint(140, 140), QPoint(60, 140) })
        EXPECT_EQ(ia->pixelColor(p), ib->pixelColor(p)) << p.x() << "," << p.y();
    // Equality alone would also hold for two wrong images; this ties both to the source.
    EXPECT_EQ(ia->pixelColor(60, 60), QColor(Qt::red));
}

TEST(Minimap, TilesZonesAndMarkersDrawOnTop)
{
    QImage tile(256, 256, QImage::Format_RGBA8888_Premultiplied);
    tile.fill(Qt::green);
    map::MinimapScene s;
    s.centre = { 256, 256 };
    s.span = 512; // one pixel per unit on a 512 canvas
    // Covers units 0 to 256 on both axes, so (200, 200) is green while (300, 200) still shows the
    // base.
    s.tiles.push_back({ 0, 0, 256, tile });
    map::ZoneShape z;
    z.circle = true;
    z.centre = { 384, 384 };
    z.radius = 40;
    z.colour = QColor(255, 0, 0);
    s.zones.push_back(z);
    s.markers.push_back({ 384, 128 });
    const auto img = map::minimap_render(s, 512, 512, map::MinimapShape::Hexagon);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->pixelColor(200, 200), QColor(Qt::green));
    EXPECT_EQ(img->pixelColor(300, 200), QColor(111, 143, 156));
    EXPECT_EQ(img->pixelColor(384, 128), QColor(79, 179, 255));
    const QColor zone = img->pixelColor(384, 384);
    // The zone is blended over the base, whose red is 111, so only a rise in red is required, not
    // an exact colour. The result must stay opaque.
    EXPECT_GT(zone.red(), 111);
    EXPECT_EQ(zone.alpha(), 255);
}

} // namespace
