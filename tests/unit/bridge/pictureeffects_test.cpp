// The effects made as pictures: by id through a provider (nested, cached,
// malformed ids refused), and the box shadow, whose short picture stretched
// by its middle must equal the picture of the long box, and the ring gauge's
// arcs.
#include "pictures/assetprovider.h"
#include "pictures/pictureeffects.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QtMath>

namespace {

struct Pictures
{
    QTemporaryDir dir;
    std::unique_ptr<AssetImageProvider> provider;

    Pictures()
    {
        QDir(dir.path()).mkpath("pictures");
        QImage wide(400, 200, QImage::Format_RGB32);
        wide.fill(QColor(200, 40, 40));
        wide.save(dir.filePath("pictures/wide.png"));
        QImage clear(40, 40, QImage::Format_ARGB32);
        clear.fill(QColor(255, 255, 255, 128));
        clear.save(dir.filePath("pictures/half-clear.png"));
        provider = std::make_unique<AssetImageProvider>(dir.path() + "/");
    }
    QImage get(const char* id, QSize asked = {}) { return provider->requestImage(id, nullptr, asked); }
};

QColor at(const QImage& picture, int x, int y)
{
    return picture.pixelColor(x, y);
}

struct EffectCase
{
    const char* id;
    QSize size;
    QPoint spot;
    QColor expect; // straight, not premultiplied
};

class EffectById : public ::testing::TestWithParam<EffectCase>
{
};

TEST_P(EffectById, MakesThePicture)
{
    const EffectCase& c = GetParam();
    Pictures p;
    const QImage picture = p.get(c.id);
    ASSERT_EQ(picture.size(), c.size) << c.id;
    const QColor got = at(picture, c.spot.x(), c.spot.y());
    EXPECT_NEAR(got.alpha(), c.expect.alpha(), 3) << c.id;
    if (c.expect.alpha() > 0) {
        EXPECT_NEAR(got.red(), c.expect.red(), 3) << c.id;
        EXPECT_NEAR(got.green(), c.expect.green(), 3) << c.id;
        EXPECT_NEAR(got.blue(), c.expect.blue(), 3) << c.id;
    }
    EXPECT_EQ(p.get(c.id).cacheKey(), picture.cacheKey()) << "made once: " << c.id;
}

const QColor kRed(200, 40, 40);
const QColor kClear(0, 0, 0, 0);

INSTANTIATE_TEST_SUITE_P(Effects, EffectById,
    ::testing::Values(EffectCase { "cover/100x100/20/0/pictures/wide.png", { 100, 100 }, { 50, 50 }, kRed },
        EffectCase { "cover/100x100/20/0/pictures/wide.png", { 100, 100 }, { 0, 0 }, kClear }, // round top
        EffectCase { "cover/100x100/20/0/pictures/wide.png", { 100, 100 }, { 0, 99 }, kRed }, // square bottom
        EffectCase { "tint/00FF00/pictures/half-clear.png", { 40, 40 }, { 3, 3 }, QColor(0, 255, 0, 128) },
        EffectCase { "tint/8000FF00/pictures/wide.png", { 400, 200 }, { 3, 3 }, QColor(0, 255, 0, 128) },
        EffectCase { "shade/FF000000/00000000/pictures/wide.png", { 400, 200 }, { 5, 0 }, QColor(1, 0, 0) },
        EffectCase { "shade/FF000000/00000000/pictures/wide.png", { 400, 200 }, { 5, 199 }, kRed },
        EffectCase { "patch/10,10,50,40/0,0,20/pictures/wide.png", { 50, 40 }, { 2, 2 }, kClear },
        EffectCase { "patch/10,10,50,40/0,0,20/pictures/wide.png", { 50, 40 }, { 49, 39 }, kRed },
        EffectCase {
            "patch/390,190,50,40/0,0,0/pictures/wide.png", { 50, 40 }, { 20, 20 }, kClear }, // beyond
        EffectCase {
            "tint/0000FF/cover/40x40/20/20/pictures/wide.png", { 40, 40 }, { 20, 20 }, QColor(0, 0, 255) },
        EffectCase { "tint/0000FF/cover/40x40/20/20/pictures/wide.png", { 40, 40 }, { 1, 1 }, kClear },
        // Malformed: one clear pixel.
        EffectCase { "tint/zz/pictures/wide.png", { 1, 1 }, { 0, 0 }, kClear },
        EffectCase { "tint/00FF00/", { 1, 1 }, { 0, 0 }, kClear },
        EffectCase { "cover/0x10/0/0/pictures/wide.png", { 1, 1 }, { 0, 0 }, kClear },
        EffectCase { "cover/100x100/0/pictures/wide.png", { 1, 1 }, { 0, 0 }, kClear },
        EffectCase { "cover/99999x10/0/0/pictures/wide.png", { 1, 1 }, { 0, 0 }, kClear },
        EffectCase { "patch/1,2,3/0,0,0/pictures/wide.png", { 1, 1 }, { 0, 0 }, kClear },
        EffectCase { "shade/000000/pictures/wide.png", { 1, 1 }, { 0, 0 }, kClear }));

// A tint keeps the asked size of the picture it paints.
TEST(EffectById, TintAsksTheSizeOfItsPicture)
{
    Pictures p;
    EXPECT_EQ(p.get("tint/FFFFFF/pictures/wide.png", { 100, 100 }).size(), QSize(100, 50));
}

struct ShadowCase
{
    QSize box;
    double corner, blur;
};

class BoxShadow : public ::testing::TestWithParam<ShadowCase>
{
};

// Shape and colour, and the nine-patch: the picture of the short box,
// with its middle row and column stretched, is the long box's picture.
TEST_P(BoxShadow, ShortPictureStretchesToTheLongBox)
{
    const ShadowCase& c = GetParam();
    const QRgb colour = qRgba(0, 0, 0, 0x80);
    const int margin = box_shadow_margin(c.blur);
    const QImage full = box_shadow_picture(c.box, c.corner, c.blur, colour);
    ASSERT_EQ(full.size(), c.box + QSize(2 * margin, 2 * margin));
    EXPECT_NEAR(qAlpha(full.pixel(full.width() / 2, full.height() / 2)), 0x80, 1);
    EXPECT_LE(qAlpha(full.pixel(0, 0)), 1);
    EXPECT_EQ(full.pixel(3, full.height() / 2), full.pixel(full.width() - 4, full.height() / 2)); // symmetric

    const int core_w = box_shadow_core(c.box.width(), c.corner, c.blur);
    const int core_h = box_shadow_core(c.box.height(), c.corner, c.blur);
    ASSERT_TRUE(core_w < c.box.width() && core_h < c.box.height());
    ASSERT_EQ(core_w % 2, 1);
    const QImage core = box_shadow_picture(QSize(core_w, core_h), c.corner, c.blur, colour);
    const int left = margin + (core_w - 1) / 2, top = margin + (core_h - 1) / 2;
    // The column or row of the core that a pixel of the long picture takes.
    const auto from = [](int v, int edge, int long_side, int short_side) {
        if (v < edge)
            return v;
        if (v >= long_side - edge)
            return v - (long_side - short_side);
        return edge;
    };
    int worst = 0;
    for (int y = 0; y < full.height(); ++y)
        for (int x = 0; x < full.width(); ++x) {
            const QRgb a = full.pixel(x, y);
            const QRgb b = core.pixel(
                from(x, left, full.width(), core.width()), from(y, top, full.height(), core.height()));
            worst = std::max(worst, std::abs(qAlpha(a) - qAlpha(b)));
        }
    EXPECT_LE(worst, 1);
}

INSTANTIATE_TEST_SUITE_P(Boxes, BoxShadow,
    ::testing::Values(ShadowCase { { 300, 120 }, 16, 22 }, ShadowCase { { 200, 90 }, 12, 12 },
        ShadowCase { { 120, 80 }, 0, 6 }));

// The Gaussian is cut at three sigma (sigma = blur / 4): the picture ends
// there, as a clear border around it would make each repaint of a box that
// moves or grows larger for nothing. A small blur keeps its ceil(blur).
TEST(BoxShadow, ThePictureEndsWhereTheGaussianDoes)
{
    for (double blur : { 16.0, 22.0, 6.0, 1.5 }) {
        const int reach = int(std::ceil(3 * std::max(0.5, blur / 4)));
        const int margin = std::min(int(std::ceil(blur)), reach);
        EXPECT_EQ(box_shadow_picture({ 64, 64 }, 16, blur, qRgba(0, 0, 0, 0x80)).size(),
            QSize(64 + 2 * margin, 64 + 2 * margin))
            << blur;
    }
}

TEST(BoxShadow, ShortSideKeepsItsOwnPicture)
{
    EXPECT_EQ(box_shadow_core(40, 16, 22), 40);
    EXPECT_EQ(box_shadow_core(39.5, 16, 22), 40);
    EXPECT_EQ(box_shadow_core(1000, 16, 22), 2 * (16 + 17) + 1);
    ShadowImageProvider shadows;
    EXPECT_EQ(shadows.requestImage("40x20/5/8/80000000", nullptr, {}).size(), QSize(52, 32));
    for (const char* bad : { "40x20/5/8", "0x20/5/8/80000000", "40x20/5/-1/80000000", "40x20/5/8/zz", "a",
             "40x20/5/8/80000000/x" })
        EXPECT_EQ(shadows.requestImage(bad, nullptr, {}).size(), QSize(1, 1)) << bad;
}

// A hollow shadow is the shadow less what the box covers of it: clear under
// the box, the same beyond it, and partly clear along the box's smoothed edge.
TEST(BoxShadow, HollowIsClearUnderTheBox)
{
    ShadowImageProvider shadows;
    const QImage full = shadows.requestImage("40x20/10/8/739b4dff", nullptr, {});
    const QImage hollow = shadows.requestImage("40x20/10/8/739b4dff/hollow", nullptr, {});
    ASSERT_EQ(hollow.size(), full.size());
    const int m = box_shadow_margin(8);
    EXPECT_EQ(qAlpha(hollow.pixel(m + 20, m + 10)), 0); // the box's middle
    EXPECT_EQ(qAlpha(hollow.pixel(m + 1, m + 10)), 0); // just inside its left side
    EXPECT_GT(qAlpha(full.pixel(m + 1, m + 10)), 0);
    EXPECT_EQ(hollow.pixel(m - 3, m + 10), full.pixel(m - 3, m + 10)); // beyond it
    EXPECT_EQ(hollow.pixel(m + 20, m - 6), full.pixel(m + 20, m - 6));
}

// A ring arc covers the points of its circle between its two angles, in its
// colour, and leaves the rest of its box clear: the centre, the circle past
// the arc's ends, the corners. The picture is the part of the box the arc
// reaches, with nothing of the stroke cut off along its edges.
TEST(RingArc, CoversItsCircleBetweenItsAngles)
{
    const int side = 200; // two pixels a box unit
    const QRect part = ring_arc_bounds(2, -90, 0, 45.5, 7.5);
    const QImage arc = ring_arc_picture(2, -90, 0, 45.5, 7.5, qRgba(255, 93, 93, 255));
    ASSERT_EQ(arc.size(), part.size());
    EXPECT_TRUE(QRect(0, 0, side, side).contains(part));
    EXPECT_LT(part.width() * part.height(), side * side / 3); // a quarter of the ring, not the box
    // A pixel of the box's picture; what lies outside the part is clear.
    const auto box_pixel = [&](int x, int y) {
        return part.contains(x, y) ? arc.pixelColor(x - part.x(), y - part.y()) : QColor(Qt::transparent);
    };
    const auto at = [&](double degrees, double radius) {
        const double a = qDegreesToRadians(degrees);
        return box_pixel(int(2 * (50 + radius * std::cos(a))), int(2 * (50 + radius * std::sin(a))));
    };
    for (double degrees : { -80.0, -45.0, -10.0 }) {
        EXPECT_EQ(at(degrees, 45.5), QColor(255, 93, 93)) << degrees;
        EXPECT_EQ(at(degrees, 45.5 - 3).alpha(), 255) << degrees; // within the pen
        EXPECT_EQ(at(degrees, 45.5 + 4.5).alpha(), 0) << degrees; // past it
    }
    for (double degrees : { -100.0, 10.0, 90.0, 180.0 })
        EXPECT_EQ(at(degrees, 45.5).alpha(), 0) << degrees;
    EXPECT_EQ(box_pixel(side / 2, side / 2).alpha(), 0);
    EXPECT_EQ(box_pixel(0, 0).alpha(), 0);
    for (int x = 0; x < arc.width(); ++x)
        EXPECT_TRUE(arc.pixelColor(x, 0).alpha() == 0 && arc.pixelColor(x, arc.height() - 1).alpha() == 0)
            << x;
    for (int y = 0; y < arc.height(); ++y)
        EXPECT_TRUE(arc.pixelColor(0, y).alpha() == 0 && arc.pixelColor(arc.width() - 1, y).alpha() == 0)
            << y;
}

TEST(RingArc, ByIdOrOneClearPixel)
{
    ArcImageProvider arcs;
    // The box's side is rounded up to whole pixels; the picture is the arc's part of it.
    const QRect part = ring_arc_bounds(1.194, -90, 180, 45.5, 7.5);
    EXPECT_TRUE(QRect(0, 0, 120, 120).contains(part));
    EXPECT_EQ(arcs.requestImage("1.194/-90/180/45.5/7.5/1effffff", nullptr, {}).size(), part.size());
    const QPoint centre = QPoint(60, 60) - ring_arc_bounds(1.2, -90, 180, 45.5, 7.5).topLeft();
    EXPECT_EQ(arcs.requestImage("1.2/-90/180/45.5/7.5/1effffff", nullptr, {}).pixelColor(centre).alpha(), 0);
    for (const char* bad : { "1.2/-90/180/45.5/7.5", "0/-90/180/45.5/7.5/ffffff", "50/0/90/45/7/ffffff",
             "1.2/x/180/45.5/7.5/ffffff", "1.2/0/180/0/7.5/ffffff", "1.2/0/180/45/-1/ffffff",
             "1.2/0/180/45/7/zz", "1.2/0/1e9/45/7/ffffff", "nan/0/90/45/7/ffffff" })
        EXPECT_EQ(arcs.requestImage(bad, nullptr, {}).size(), QSize(1, 1)) << bad;
}

TEST(Hexagon, OutlinedFilledAndClearOutsideByIdOrOneClearPixel)
{
    HexagonImageProvider hexagons;
    const QImage hex = hexagons.requestImage("47x54/1f3a2b/ffd98a/1.5", nullptr, {});
    ASSERT_EQ(hex.size(), QSize(47, 54));
    EXPECT_EQ(hex.pixel(23, 27), 0xFF1F3A2Bu); // inside
    EXPECT_EQ(qAlpha(hex.pixel(1, 1)), 0); // past the top left side
    EXPECT_EQ(hex.pixel(46, 27), 0xFFFFD98Au); // on the right side's outline
    // An item laid out at a fractional size: the nearest whole pixels.
    const QImage laid_out = hexagons.requestImage("46.6x54.4/1f3a2b/ffd98a/1.5", nullptr, {});
    ASSERT_EQ(laid_out.size(), QSize(47, 54));
    EXPECT_EQ(laid_out.pixel(23, 27), 0xFF1F3A2Bu);
    for (const char* bad : { "47x54/1f3a2b/ffd98a", "0x54/1f3a2b/ffd98a/1.5", "47x54/zz/ffd98a/1.5",
             "47x54/1f3a2b/ffd98a/-1", "47x54/1f3a2b/ffd98a/nan", "5000x54/1f3a2b/ffd98a/1.5" })
        EXPECT_EQ(hexagons.requestImage(bad, nullptr, {}).size(), QSize(1, 1)) << bad;
}

} // namespace
