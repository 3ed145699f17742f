// The minimap of the HUD looks in the real HUD window under Xvfb: the view
// window round the player and its picture, and the marker layers of the
// "numbers" and "panel" discs (labels, players, group points and zones).
#include "hud_looks_fixture.h"
#include "widget_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace quick_test;
using kit::colour_of;
using kit::near_colour;

namespace {

using hud_test::HudLook;

// --- the minimap's view window and picture ---------------------------------------------

struct ViewCase
{
    // The style is both the id handed to open() and the key for finding the look, so one test body
    // serves six styles.
    const char* style;
    // World size, player place and span are in map units. The span is the side asked for the view,
    // cut on each axis to the world's own side: a span of 1024 in a world 1024 by 600 gives a view
    // 1024 wide and 600 high.
    float world_w, world_h, player_x, player_y, span, picture_scale;
    // The expected view window: its corner is the player less half the view, held between 0 and
    // the world's side less the view's. For player_x 1020 and a span of 204.8, 1020 - 102.4 =
    // 917.6 lies past 1024 - 204.8 = 819.2, so x is 819.2.
    double x, y, w, h;
    // The crop in picture pixels: the view window times picture_scale, with fractions dropped. At
    // scale 0.5 a view at 797.6 with side 204.8 gives 398.8 and 102.4, hence 398 and 102.
    QRect source;
};

class MinimapView : public HudLook, public ::testing::WithParamInterface<ViewCase>
{
};

TEST_P(MinimapView, ShowsThePlayersSurroundingsInsideTheMap)
{
    const ViewCase& c = GetParam();
    open(c.style);
    // The player is set together with the world and the span, because the expected corner depends
    // on all three.
    content([&](HudContent& h) {
        h.world_w = c.world_w;
        h.world_h = c.world_h;
        h.player_x = c.player_x;
        h.player_y = c.player_y;
        h.view_span = c.span;
        h.map_image_scale = c.picture_scale;
    });
    QQuickItem* l = look(c.style);
    // The tolerance absorbs the step from float to double: 204.8f is not exactly 204.8.
    EXPECT_NEAR(l->property("view_x").toDouble(), c.x, 1e-3);
    EXPECT_NEAR(l->property("view_y").toDouble(), c.y, 1e-3);
    EXPECT_NEAR(l->property("view_w").toDouble(), c.w, 1e-3);
    EXPECT_NEAR(l->property("view_h").toDouble(), c.h, 1e-3);
    QQuickItem* minimap = in_look("minimap", c.style);
    ASSERT_TRUE(minimap);
    // toRect() rounds to the nearest whole number, so an uncut 797.6 would arrive here as 798.
    // Expecting 797 therefore also checks that source_rect has already dropped its fractions.
    EXPECT_EQ(minimap->property("source_rect").toRectF().toRect(), c.source);
}

// Between them the cases hold the player at the middle, near single edges and at corners, with
// pictures smaller than, equal to and larger than the map. The picture scale of 0.0001 shows the
// crop shrinking to an empty rectangle (1024 × 0.0001 = 0.1) while the view window stays whole.
INSTANTIATE_TEST_SUITE_P(Cases, MinimapView,
    ::testing::Values(
        ViewCase { "numbers", 1024, 1024, 512, 512, 1024, 1, 0, 0, 1024, 1024, { 0, 0, 1024, 1024 } },
        ViewCase { "numbers", 1024, 1024, 100, 900, 204.8f, 1, 0, 797.6, 204.8, 204.8, { 0, 797, 204, 204 } },
        ViewCase {
            "panel", 1024, 1024, 1020, 900, 204.8f, 1, 819.2, 797.6, 204.8, 204.8, { 819, 797, 204, 204 } },
        ViewCase { "numbers", 1024, 600, 512, 300, 1024, 1, 0, 0, 1024, 600, { 0, 0, 1024, 600 } },
        ViewCase {
            "panel", 1024, 1024, 900, 512, 204.8f, 0.5f, 797.6, 409.6, 204.8, 204.8, { 398, 204, 102, 102 } },
        ViewCase { "numbers", 1024, 1024, 512, 512, 1024, 0.0001f, 0, 0, 1024, 1024, { 0, 0, 0, 0 } },
        // The round looks of the compass and minimal styles take the same window.
        ViewCase { "compass", 1024, 1024, 100, 900, 204.8f, 1, 0, 797.6, 204.8, 204.8, { 0, 797, 204, 204 } },
        ViewCase { "minimal", 1024, 1024, 1000, 20, 204.8f, 1, 819.2, 0, 204.8, 204.8, { 819, 0, 204, 204 } },
        ViewCase { "compass", 1024, 1024, 512, 512, 1024, 1, 0, 0, 1024, 1024, { 0, 0, 1024, 1024 } },
        ViewCase {
            "minimal", 1024, 1024, 100, 900, 204.8f, 0.5f, 0, 797.6, 204.8, 204.8, { 0, 398, 102, 102 } },
        // The classic and strip maps too: pushed back from −2.4 at the corner,
        // a picture at twice the map's size cropped at twice the view.
        ViewCase { "classic", 1024, 1024, 100, 100, 204.8f, 1, 0, 0, 204.8, 204.8, { 0, 0, 204, 204 } },
        ViewCase { "classic", 1024, 1024, 100, 100, 204.8f, 2, 0, 0, 204.8, 204.8, { 0, 0, 409, 409 } },
        ViewCase {
            "strip", 1024, 1024, 1024, 1024, 204.8f, 1, 819.2, 819.2, 204.8, 204.8, { 819, 819, 204, 204 } },
        ViewCase { "classic", 1024, 1400, 512, 700, 1024, 1, 0, 188, 1024, 1024, { 0, 188, 1024, 1024 } },
        // A centre that is not a number gives the far edge.
        ViewCase { "compass", 1024, 1024, std::numeric_limits<float>::quiet_NaN(), 512, 204.8f, 1, 819.2,
            409.6, 204.8, 204.8, { 819, 409, 204, 204 } }));

// The picture is loaded once, at the size shown; following the player moves it so
// that the view window fills the disc.
TEST_F(HudLook, FollowingThePlayerMovesThePictureWithoutReloadingIt)
{
    // 512 pixels at the scale of 0.5 set below stand for 1024 map units, so the picture's size and
    // map_image_scale have to change together.
    QImage picture(512, 512, QImage::Format_RGB32);
    picture.fill(QColor("#335533"));
    hud->set_minimap_image(picture);
    open("numbers");
    content([](HudContent& h) {
        h.map_image_scale = 0.5f; // a half-size copy of the 1024 map
        h.view_span = 204.8f;
        h.player_x = 300;
        h.player_y = 400;
    });
    QQuickItem* image = in_look("minimapPicture");
    // The source is recorded only once the picture is ready, since the end of the test compares
    // against it to show that nothing was loaded again.
    ASSERT_TRUE(wait_until([&] { return image->property("status").toInt() == 1; })); // Image.Ready
    const QString source = image->property("source").toString();
    const auto check = [&](double view_x, double view_y) {
        // Disc pixels per map unit: the 157.5 px disc shows 204.8 units, about 0.769 px each. The
        // whole map is then 1024 × k = 787.5 px wide and sourceSize rounds up to 788. With the
        // player at 300 the view starts at 197.6 and the picture at about -151.96.
        const double k = 157.5 / 204.8;
        EXPECT_NEAR(image->x(), -view_x * k, 1e-3);
        EXPECT_NEAR(image->y(), -view_y * k, 1e-3);
        EXPECT_NEAR(image->width(), 1024 * k, 1e-3);
        EXPECT_NEAR(image->height(), 1024 * k, 1e-3);
        // Made at the size shown, so no frame shrinks it.
        EXPECT_EQ(image->property("sourceSize").toSize(),
            QSize(int(std::ceil(1024 * k)), int(std::ceil(1024 * k))));
    };
    check(300 - 102.4, 400 - 102.4);
    // Only the x coordinate changes, so the picture slides left to about -459.58 while its y and
    // size stay. The check follows without a wait: the new place must hold as soon as content()
    // returns.
    content([](HudContent& h) { h.player_x = 700; });
    check(700 - 102.4, 400 - 102.4);
    // An unchanged source and a status still at ready show that the same loaded picture was moved.
    EXPECT_EQ(image->property("source").toString(), source);
    EXPECT_EQ(image->property("status").toInt(), 1);
}

// --- the marker layers -------------------------------------------------------------------

// The disc's own coordinates of an item's top-left corner.
QPointF on_disc(const QQuickItem* item, const QQuickItem* disc)
{
    // Mapping the item's origin takes in the offset of every parent between item and disc, which
    // item->x() alone would miss. The item must not be null.
    return item->mapToItem(disc, QPointF(0, 0));
}

struct LabelCase
{
    // May lie outside 0 to 157.5, as the culling cases need.
    double ax, ay; // centre on the 157.5 px disc
    // A small label stays hidden at this zoom even in the middle of the disc, as the last case
    // shows.
    bool small;
    bool shown;
};

class Labels : public HudLook, public ::testing::WithParamInterface<LabelCase>
{
};

// The whole 1024 map in view: map x = disc x × 1024 / 157.5.
TEST_P(Labels, CulledJustOutsideTheDisc)
{
    const LabelCase& c = GetParam();
    // Map units per disc pixel, about 6.5. It holds only while the whole 1024 map is in view on a
    // 157.5 px disc; ax = -79.99 becomes map x -520.06.
    const double k = 1024.0 / 157.5;
    hud->set_map_labels(
        { { QStringLiteral("บึง"), QColor("#8BD25F"), float(c.ax * k), float(c.ay * k), c.small } });
    open("numbers");
    QQuickItem* layer = in_look("minimapLayers");
    // A culled label still has its pill in the item tree, so the wait is for existence and the
    // visibility is judged separately.
    ASSERT_TRUE(wait_until([&] { return find_item(layer, "pill") != nullptr; }));
    // The visibility is read from the pill's parent, the item that stands for the whole label.
    QQuickItem* row = find_item(layer, "pill")->parentItem();
    EXPECT_EQ(row->isVisible(), c.shown) << c.ax << "," << c.ay;
}

// The margin is 80 px at the left and right but 20 px above and below, since a label is much wider
// than it is high. On the right the limit is 157.5 + 80 = 237.5, below it is 157.5 + 20 = 177.5.
INSTANTIATE_TEST_SUITE_P(Cases, Labels,
    // Map points do not land exactly on a margin: a hundredth either side.
    ::testing::Values(LabelCase { -79.99, 78.75, false, true }, LabelCase { -80.01, 78.75, false, false },
        LabelCase { 237.51, 78.75, false, false }, LabelCase { 237.49, 78.75, false, true },
        LabelCase { 78.75, -20.01, false, false }, LabelCase { 78.75, -19.99, false, true },
        LabelCase { 78.75, 177.51, false, false }, LabelCase { 78.75, 78.75, true, false }));

TEST_F(HudLook, LabelPillCentredOnItsPoint)
{
    hud->set_map_labels({ { QStringLiteral("<b>ทะเลสาบ</b>"), QColor("#8BD25F"), 512, 512, false } });
    // Map point 512 is the middle of the map, so the pill belongs at half the disc: 157.5 / 2 for
    // numbers and 161.7 / 2 for panel.
    for (const auto& [style, centre] : { std::pair { "numbers", 78.75 }, std::pair { "panel", 80.85 } }) {
        open(style);
        QQuickItem* layer = in_look("minimapLayers", style);
        QQuickItem* pill = nullptr;
        ASSERT_TRUE(wait_until([&] { return (pill = find_item(layer, "pill")) != nullptr; }));
        QQuickItem* text = find_item(pill, "text");
        // The width is taken from the text itself because it depends on the font; the 10 px are
        // the pill's padding, both sides together.
        const double w = text->implicitWidth() + 10;
        EXPECT_NEAR(pill->width(), w, 0.5);
        EXPECT_NEAR(pill->height(), 18, 1e-9);
        EXPECT_NEAR(on_disc(pill, layer).x(), centre - w / 2, 0.01) << style;
        // 9 is half the pill's fixed height of 18.
        EXPECT_NEAR(on_disc(pill, layer).y(), centre - 9, 0.01) << style;
        EXPECT_EQ(text->property("text").toString(), QStringLiteral("<b>ทะเลสาบ</b>"));
        EXPECT_EQ(text->property("textFormat").toInt(), 0); // plain text
        EXPECT_TRUE(near_colour(colour_of(pill), QColor("#A0000000")));
    }
}

struct PlayerCase
{
    const char* name;
    bool self;
    const char* species;
    // At the scale of 0.75 one layout unit is 0.75 × 1.4 = 1.05 px, so the sides 15.75, 21 and 8.4
    // are 15, 20 and 8 units.
    double box; // arrow or dot side
    // Read for dots alone; the arrow's case carries 0 as a filler.
    double border;
};

class Players : public HudLook, public ::testing::WithParamInterface<PlayerCase>
{
};

TEST_P(Players, ArrowForTheOwnRowDotsForOthers)
{
    const PlayerCase& c = GetParam();
    hud->set_map_players({ { QStringLiteral("Me"), QString::fromLatin1(c.species), 30, 512, 512, c.self } });
    open("numbers");
    QQuickItem* layer = in_look("minimapLayers");
    QQuickItem* mark = nullptr;
    const char* name = c.self ? "MapPlayerArrow" : "MapPlayerDot";
    ASSERT_TRUE(wait_until([&] { return (mark = find_item(layer, name)) != nullptr; }));
    // A row gets one kind of mark, so the other kind must be absent and not merely hidden.
    EXPECT_FALSE(find_item(layer, c.self ? "MapPlayerDot" : "MapPlayerArrow"));
    EXPECT_NEAR(mark->width(), c.box, 1e-3);
    EXPECT_NEAR(mark->height(), c.box, 1e-3);
    // Adding half the side turns the top-left corner into the centre, which must sit on the
    // player's point whatever the mark's size.
    EXPECT_NEAR(on_disc(mark, layer).x() + c.box / 2, 78.75, 1e-3);
    EXPECT_NEAR(on_disc(mark, layer).y() + c.box / 2, 78.75, 1e-3);
    EXPECT_FALSE(find_item(layer, "MapPlayerName"));
    if (!c.self) {
        QQuickItem* disc = find_item(mark, "disc");
        EXPECT_NEAR(disc->property("border").value<QObject*>()->property("width").toDouble(), c.border, 1e-3);
        QQuickItem* badge = find_item(mark, "MapPlayerBadge");
        // The first character is zero for a text without characters, so a badge is expected
        // exactly when the row names a species.
        EXPECT_EQ(badge != nullptr, *c.species != 0);
        if (badge) {
            // The badge is inset by 2 px on each side: a dot of 21 px holds a badge of 17 px at
            // (2, 2).
            EXPECT_NEAR(badge->width(), c.box - 4, 1e-3);
            EXPECT_EQ(on_disc(badge, mark), QPointF(2, 2));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Players,
    ::testing::Values(PlayerCase { "own", true, "tyrannosaurus", 15.75, 0 },
        PlayerCase { "species", false, "tyrannosaurus", 21, 4.2 }, PlayerCase { "plain", false, "", 8.4, 2 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudLook, MarkersJustOutsideTheDiscAreHidden)
{
    const double k = 1024.0 / 157.5;
    // Puts the own player and a group point on the same spot at mid height, so both layers are
    // held to the same 20 px margin.
    const auto place = [&](double ax) {
        hud->set_map_players({ { QStringLiteral("Me"), {}, 0, float(ax * k), 512, true } });
        hud->set_map_groups(
            { { QStringLiteral("💧"), QStringLiteral("บ่อ"), QColor("#4FB3FF"), float(ax * k), 512, true } });
    };
    // Map points do not land exactly on a margin: a hundredth either side.
    place(-20.01);
    open("numbers");
    QQuickItem* layer = in_look("minimapLayers");
    QQuickItem* arrow = nullptr;
    QQuickItem* disc = nullptr;
    ASSERT_TRUE(wait_until([&] {
        arrow = find_item(layer, "MapPlayerArrow");
        // The own player is drawn as an arrow, so this disc belongs to the group point. A player's
        // dot has a child of the same name and would make the search ambiguous.
        disc = find_item(layer, "disc");
        return arrow && disc;
    }));
    EXPECT_FALSE(arrow->isVisible());
    EXPECT_FALSE(disc->isVisible());
    // The items found above are read again after each move, which relies on the layers moving
    // their items and not making new ones.
    place(-19.99);
    EXPECT_TRUE(arrow->isVisible());
    EXPECT_TRUE(disc->isVisible());
    place(157.5 + 20.01);
    EXPECT_FALSE(arrow->isVisible());
    EXPECT_FALSE(disc->isVisible());
    place(157.5 + 19.99);
    EXPECT_TRUE(arrow->isVisible());
    EXPECT_TRUE(disc->isVisible());
}

TEST_F(HudLook, LayerPointsAreFullDiscsAtTheHudSize)
{
    hud->set_map_groups(
        { { QStringLiteral("💧"), QStringLiteral("บ่อน้ำ"), QColor("#4FB3FF"), 512, 512, false } });
    // The side is 14 px times the scale: 14 × 0.75 = 10.5 and 14 × 1.6 = 22.4.
    for (const auto& [scale, side] : { std::pair { 0.75, 10.5 }, std::pair { 1.6, 22.4 } }) {
        open("numbers", scale);
        QQuickItem* layer = in_look("minimapLayers");
        QQuickItem* disc = nullptr;
        // The side is copied by name because a lambda cannot portably capture a structured binding
        // before C++20. Waiting for the width as well keeps a disc still at the previous scale
        // from being measured.
        ASSERT_TRUE(wait_until([&, side = side] {
            disc = find_item(layer, "disc");
            return disc && std::abs(disc->width() - side) < 1e-3;
        }));
        EXPECT_NEAR(disc->height(), side, 1e-3);
        // The border stays at 2 px at both scales, unlike the disc and its glyph.
        EXPECT_NEAR(disc->property("border").value<QObject*>()->property("width").toDouble(), 2, 1e-9);
        EXPECT_TRUE(near_colour(disc->property("border").value<QObject*>()->property("color").value<QColor>(),
            QColor("#4FB3FF")));
        QQuickItem* glyph = find_item(disc, "MapGroupIconRow");
        ASSERT_TRUE(glyph);
        EXPECT_NEAR(glyph->property("pixelSize").toDouble(), side / 2, 1e-3);
        // The map disc grows with the scale too: 157.5 × 1.6 / 0.75 = 336, so the point's centre
        // moves to 168.
        const double d = 157.5 * scale / 0.75;
        EXPECT_NEAR(on_disc(disc, layer).x() + side / 2, d / 2, 1e-3);
    }
}

// Shapes use the labels' mapping: a zone corner and a label at the same map
// point meet on the disc, also when the view window is not square.
TEST_F(HudLook, ZonesAndLabelsShareOneMapping)
{
    hud->set_map_shapes(
        { { QStringLiteral("M 512 512 L 600 512 L 600 560 Z"), QColor("#3034C759"), QColor("#34C759") } });
    hud->set_map_labels({ { QStringLiteral("x"), QColor("#FFFFFF"), 512, 512, false } });
    open("numbers");
    content([](HudContent& h) {
        h.world_w = 1024;
        h.world_h = 600; // the whole map: a window 1024 wide and 600 high
        h.view_span = 1024;
        h.player_x = 512;
        h.player_y = 300;
    });
    QQuickItem* layer = in_look("minimapLayers");
    QQuickItem* shape = nullptr;
    QQuickItem* pill = nullptr;
    ASSERT_TRUE(
        wait_until([&] { return (shape = find_item(layer, "shape")) && (pill = find_item(layer, "pill")); }));
    // place() is called by name through the meta-object system, so the argument and return types
    // given here must match its signature. Its result is in the shape's own coordinates and is
    // mapped to the layer before comparing.
    const auto corner = [&] {
        QPointF place;
        QMetaObject::invokeMethod(
            shape, "place", Q_RETURN_ARG(QPointF, place), Q_ARG(double, 512.0), Q_ARG(double, 512.0));
        return shape->mapToItem(layer, place);
    };
    // Each axis is scaled by its own side of the view: y is 512 / 600 × 157.5 = 134.4, while x is
    // 512 / 1024 × 157.5 = 78.75. One shared scale would put the corner elsewhere.
    ASSERT_TRUE(wait_until([&] { return std::abs(corner().y() - 512.0 / 600 * 157.5) < 0.01; }));
    const QPointF label_centre = on_disc(pill, layer) + QPointF(pill->width() / 2, 9);
    EXPECT_NEAR(corner().x(), label_centre.x(), 0.01);
    EXPECT_NEAR(corner().y(), label_centre.y(), 0.01);
    // One shape was set and one is drawn; this is the baseline for the zero below.
    EXPECT_EQ(shape->property("drawn_count").toInt(), 1);

    // A view of no width draws no shape (and no label).
    content([](HudContent& h) { h.world_w = 0; });
    EXPECT_EQ(shape->property("drawn_count").toInt(), 0);
    EXPECT_FALSE(pill->parentItem()->isVisible());
}

} // namespace
