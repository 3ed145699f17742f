// The pass card pieces on their own in a plain window under Xvfb: the tier
// face's palettes, frame and clipped glow, the mascot's placement and frame
// cell, and the top tier's breathing halo.
#include "waits.h"
#include "widget_fixture.h"

#include <QImage>
#include <QtQml/qqmlextensionplugin.h>

#include <cmath>

// Loads single pass card pieces from inline QML and compares their geometry, colours and opacity
// with worked-out numbers. Each test writes properties such as tier_number, frame or phase, then
// finds the inner items by object name and measures them, mostly through rect_in and expect_rect.
// Two tests grab the window instead, because drawing and clipping show only in pixels. The plugin
// imports link in the static QML modules that the inline import lines need.
Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using namespace kit;

namespace {

class TierArt : public Kit
{
protected:
    QRectF rect_in(QQuickItem* it, QQuickItem* root) const
    {
        return it->mapRectToItem(root, QRectF(0, 0, it->width(), it->height()));
    }
};

void expect_rect(const QRectF& got, const QRectF& want, const char* what)
{
    EXPECT_NEAR(got.x(), want.x(), 0.5) << what;
    EXPECT_NEAR(got.y(), want.y(), 0.5) << what;
    EXPECT_NEAR(got.width(), want.width(), 0.5) << what;
    EXPECT_NEAR(got.height(), want.height(), 0.5) << what;
}

} // namespace

// The offer card's box for a 300 px card: 162 x 180 at (132, 95).
TEST_F(TierArt, SpriteSitsInTheLowerMiddleOfItsBox)
{
    QQuickItem* art = show_qml(
        "import Morkalin.Ui\nKemrapassTierArt { x: 132; y: 95; width: 162; height: 180 }", { 300, 310 });
    ASSERT_NE(art, nullptr);
    const struct
    {
        // Tier 1 draws the sprite at 0.8 of the box, tier 2 at 0.92 and the other numbers at full
        // size: 162 * 0.8 = 129.6 wide, centred at (162 - 129.6) / 2 = 16.2, standing on the
        // bottom edge at 180 - 144 = 36. The cell is a square of the sprite's width, centred in
        // its height: (144 - 129.6) / 2 = 7.2.
        int tier, frame;
        QRectF sprite, cell; // sprite in the box, cell in the sprite
        // Frames run row by row through four columns and are held to 0..7: frame 5 is column 1,
        // row 1, so the sheet moves one cell left and up, while 8 and 100 stop at frame 7 (column
        // 3, row 1) and -3 at frame 0.
        QPointF sheet; // sheet position in the cell
    } cases[] = {
        { 1, 0, { 16.2, 36, 129.6, 144 }, { 0, 7.2, 129.6, 129.6 }, { 0, 0 } },
        { 1, 8, { 16.2, 36, 129.6, 144 }, { 0, 7.2, 129.6, 129.6 }, { -3 * 129.6, -129.6 } },
        { 1, 100, { 16.2, 36, 129.6, 144 }, { 0, 7.2, 129.6, 129.6 }, { -3 * 129.6, -129.6 } },
        { 1, -3, { 16.2, 36, 129.6, 144 }, { 0, 7.2, 129.6, 129.6 }, { 0, 0 } },
        { 2, 5, { 6.48, 14.4, 149.04, 165.6 }, { 0, 8.28, 149.04, 149.04 }, { -149.04, -149.04 } },
        { 3, 2, { 0, 0, 162, 180 }, { 0, 9, 162, 162 }, { -2 * 162, 0 } },
        { 0, 0, { 0, 0, 162, 180 }, { 0, 9, 162, 162 }, { 0, 0 } },
        { 4, 0, { 0, 0, 162, 180 }, { 0, 9, 162, 162 }, { 0, 0 } },
    };
    for (const auto& c : cases) {
        art->setProperty("tier_number", c.tier);
        art->setProperty("frame", c.frame);
        QQuickItem* sprite = child(art, "sprite");
        QQuickItem* cell = child(art, "cell");
        QQuickItem* sheet = child(art, "sheet");
        expect_rect(rect_in(sprite, art), c.sprite, "sprite");
        expect_rect(rect_in(cell, sprite), c.cell, "cell");
        EXPECT_NEAR(sheet->x(), c.sheet.x(), 0.5) << c.tier << "/" << c.frame;
        EXPECT_NEAR(sheet->y(), c.sheet.y(), 0.5) << c.tier << "/" << c.frame;
        EXPECT_NEAR(sheet->width(), c.cell.width() * 4, 0.5);
        // Without the clip the neighbouring frames of the four cells wide sheet would show beside
        // the cell.
        EXPECT_TRUE(cell->clip());
    }
}

// The sheet is really drawn: the middle of the shown cell is covered.
TEST_F(TierArt, SpriteIsDrawn)
{
    QQuickItem* art = show_qml(
        "import QtQuick\nimport Morkalin.Ui\nRectangle { color: '#000000'; width: 300; height: 310\n"
        "  property alias art: a\n  Item { objectName: 'box'; x: 132; y: 95; width: 162; height: 180\n"
        "    KemrapassTierArt { id: a; anchors.fill: parent } } }",
        { 300, 310 });
    ASSERT_NE(art, nullptr);
    for (int tier : { 1, 2, 3 }) {
        art->property("art").value<QObject*>()->setProperty("tier_number", tier);
        QImage shot;
        // The picture may not be in the first frame, so the grab repeats until the point is no
        // longer black. It lies at 81, 160 in the box, inside the cell for all three tiers: the
        // smallest cell, tier 1's, ends at 36 + 7.2 + 129.6 = 172.8.
        EXPECT_TRUE(wait_until([&] {
            quick_test::wait_for_frame(window);
            shot = window->grabWindow();
            return QColor(shot.pixel(132 + 81, 95 + 160)) != QColor(Qt::black);
        })) << tier;
        // This point is at 8, 5 in the box, above the cell even at tier 3, where it starts at y 9,
        // so the background has to show.
        EXPECT_EQ(QColor(shot.pixel(140, 100)), QColor(Qt::black)) << tier;
    }
}

TEST_F(TierArt, FacePaletteAndFrameFollowTheTier)
{
    QQuickItem* face
        = show_qml("import Morkalin.Ui\nKemrapassTierFace { width: 300; height: 310 }", { 300, 310 });
    ASSERT_NE(face, nullptr);
    const struct
    {
        double tier;
        const char* accent;
    } cases[] = { { 3, "#D5B6F5" }, { 2, "#E7CB87" }, { 1, "#97DEF0" }, { 0, "#97DEF0" }, { 4, "#97DEF0" } };
    for (const auto& c : cases) {
        face->setProperty("tier_number", c.tier);
        const QColor a(QLatin1String(c.accent));
        // Frame and glow take the tier's accent at different strengths: 0x59 is 89 of 255, about
        // 35 %, 0x2E about 18 % and 0x0F about 6 %.
        const auto with = [&](int alpha) {
            QColor t = a;
            t.setAlpha(alpha);
            return t;
        };
        QQuickItem* frame = child(face, "faceFrame");
        EXPECT_TRUE(near_colour(
            frame->property("border").value<QObject*>()->property("color").value<QColor>(), with(0x59)))
            << c.tier;
        EXPECT_TRUE(near_colour(colour_of(child(face, "faceGlow"), "inner"), with(0x2E))) << c.tier;
        EXPECT_TRUE(near_colour(colour_of(child(face, "faceGlow"), "middle"), with(0x0F))) << c.tier;
    }
    // Geometry is read once, with tier 4 left set by the loop. The frame is inset by 6 on each
    // side, 300 - 12 = 288. The glow starts at 300 * 0.38 = 114 and is 310 * 1.4 = 434 high,
    // reaching 62 above the face and 62 below it.
    expect_rect(rect_in(child(face, "faceFrame"), face), { 6, 6, 288, 298 }, "frame");
    expect_rect(rect_in(child(face, "faceGlow"), face), { 114, -62, 186, 434 }, "glow");
    expect_rect(rect_in(child(face, "faceFeather"), face), { 204, 21.7, 81, 266.6 }, "feather");
    expect_rect(rect_in(child(face, "faceSparkle"), face), { 153, 37.2, 15, 15 }, "sparkle");
}

// The glow reaches above and below the face but is cut by its rounded
// corners: the very corner pixels stay the window's own colour, while the
// face just inside them is painted.
TEST_F(TierArt, FaceGlowIsCutToTheRoundedShape)
{
    QQuickItem* root = show_qml(
        "import QtQuick\nimport Morkalin.Ui\nRectangle { color: '#000000'; width: 320; height: 330\n"
        "  KemrapassTierFace { objectName: 'face'; x: 10; y: 10; width: 300; height: 310; tier_number: 3 } }",
        { 320, 330 });
    ASSERT_NE(root, nullptr);
    quick_test::wait_for_frame(window);
    const QImage shot = window->grabWindow();
    for (QPoint corner : { QPoint(10, 10), QPoint(309, 10), QPoint(309, 319), QPoint(10, 319) })
        EXPECT_EQ(QColor(shot.pixel(corner)), QColor(Qt::black)) << corner.x() << "," << corner.y();
    // just above the face, where the glow's box reaches, nothing is painted
    EXPECT_EQ(QColor(shot.pixel(250, 5)), QColor(Qt::black));
    // The glow's box starts at x 10 + 114 = 124, so the point at 30 shows the face's own paint and
    // the one at 250 lies under the glow.
    EXPECT_NE(QColor(shot.pixel(30, 160)), QColor(Qt::black));
    EXPECT_NE(QColor(shot.pixel(250, 160)), QColor(Qt::black));
}

TEST_F(TierArt, HaloBreathesWithThePhase)
{
    QQuickItem* halo = show_qml("import Morkalin.Ui\nKemrapassTierHalo { card_width: 300 }", { 300, 310 });
    ASSERT_NE(halo, nullptr);
    const struct
    {
        // One breath takes 72 phase steps. The values fit 0.48 + 0.12 * sin(2 * pi * phase / 72):
        // 6 gives sin 30 degrees = 0.5 and so 0.54, 18 is the peak and 54 the trough, and -18
        // comes out the same as 54.
        int phase;
        double opacity;
    } cases[] = { { 0, 0.48 }, { 18, 0.60 }, { 54, 0.36 }, { -18, 0.36 }, { 72, 0.48 }, { 6, 0.54 } };
    for (const auto& c : cases) {
        halo->setProperty("phase", c.phase);
        EXPECT_NEAR(halo->opacity(), c.opacity, 0.001) << c.phase;
    }
    expect_rect(QRectF(halo->x(), halo->y(), halo->width(), halo->height()), { 114, 70, 180, 190 }, "halo");
    // Only the horizontal measures scale with the card: 400 * 0.38 = 152 and 400 * 0.6 = 240,
    // while y 70 and height 190 stay.
    halo->setProperty("card_width", 400);
    expect_rect(QRectF(halo->x(), halo->y(), halo->width(), halo->height()), { 152, 70, 240, 190 }, "halo");
    QQuickItem* glow = child(halo, "halo");
    expect_rect(QRectF(glow->x(), glow->y(), glow->width(), glow->height()), { 0, 0, 240, 190 }, "inner");
    EXPECT_TRUE(near_colour(colour_of(glow, "inner"), QColor(0xE2, 0xD3, 0xF9, 0x3D)));
    EXPECT_TRUE(near_colour(colour_of(glow, "middle"), QColor(0xB5, 0xE4, 0xDC, 0x1E)));
    EXPECT_TRUE(near_colour(colour_of(glow, "outer"), QColor(0x9C, 0x71, 0xBB, 0)));
}
