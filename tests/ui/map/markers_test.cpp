// The map's marker rows, each in a plain window under Xvfb with its inputs
// set as a map would: positions against the view window, the zoom and hover
// looks, visibility margins, and names shown as plain text.
#include "bridge/colors.h"
#include "items/mappinfield.h"
#include "waits.h"
#include "widget_fixture.h"

#include <QtQml/qqmlextensionplugin.h>

#include <QFontMetricsF>
#include <QGuiApplication>

#include <cmath>

// Drives the map's QML rows and the C++ pin layer by setting properties from outside, then reads
// back geometry, colours and which parts are loaded. The rows are separate QML items whose Loaders
// add or drop parts as inputs change, so their cases compare item positions and null or non-null
// loaded children. Pins are drawn together by one item, so their cases polish it first and then
// inspect its list of squares and the image those squares are cut from. Most cases are tables of
// inputs and expected results run through parameterised fixtures. The plugin imports link the
// static QML modules in and have to stay at global scope.
Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using namespace kit;

namespace {

// One map pixel per screen pixel over a 400 × 300 area, unless a case says
// otherwise.
void set_view(QQuickItem* row, double left = 0, double top = 0, double span_x = 400, double span_y = 300,
    double w = 400, double h = 300)
{
    // With these six inputs a map point lands at (map_x - view_left) * area_width / view_span_x,
    // and likewise down the screen. A view from 100 with span 200 over a 400 px area puts map x
    // 150 at 100. The names must match declared properties: setProperty with an unknown name
    // merely adds a dynamic property that no binding reads.
    row->setProperty("view_left", left);
    row->setProperty("view_top", top);
    row->setProperty("view_span_x", span_x);
    row->setProperty("view_span_y", span_y);
    row->setProperty("area_width", w);
    row->setProperty("area_height", h);
}

// Finds the named Loader under the root and hands back the item it holds. The tests read null as
// "this part is not shown", so it serves for checking absence as well as for reaching into a part.
QQuickItem* loaded_child(QQuickItem* root, const char* loader)
{
    return quick_test::loaded(quick_test::find_item(root, loader));
}

// --- MapGroupRow ---------------------------------------------------------

struct GroupCase
{
    // Becomes the suffix of the test's name through the suite's name generator, so it must be
    // unique within the table and made of letters, digits and underscores.
    const char* name;
    // view_width over map_width is the share of the map in view, which picks the size. A
    // fixed_size above 0 overrides that choice.
    double view_width, map_width, fixed_size;
    bool animal;
    double size;
    bool compact;
};

class GroupSizes : public Kit, public ::testing::WithParamInterface<GroupCase>
{
};

TEST_P(GroupSizes, FollowTheZoomShareUnlessFixed)
{
    const GroupCase& c = GetParam();
    QQuickItem* row = show("map/MapGroupRow.qml");
    set_view(row);
    row->setProperty("map_x", 100.0);
    row->setProperty("map_y", 120.0);
    row->setProperty("icon", QStringLiteral(u"💧"));
    row->setProperty("color", QColor("#3399FF"));
    row->setProperty("animal", c.animal);
    row->setProperty("view_width", c.view_width);
    row->setProperty("map_width", c.map_width);
    row->setProperty("fixed_size", c.fixed_size);

    // Both sides are narrowed to float because a size such as 22.4 has no exact binary form, and a
    // value that passed through single precision would differ from the double literal.
    EXPECT_FLOAT_EQ(row->property("size").toFloat(), float(c.size)) << c.name;
    EXPECT_EQ(row->property("compact").toBool(), c.compact) << c.name;
    QQuickItem* disc = child(row, "disc");
    EXPECT_NEAR(disc->width(), c.size, 1e-4) << c.name;
    EXPECT_NEAR(disc->property("radius").toDouble(), c.size / 2, 1e-4) << c.name;
    // Centred on the point whatever the size.
    EXPECT_NEAR(row->x(), 100 - c.size / 2, 1e-4) << c.name;
    // The row's origin is its top left corner, so it moves as the size changes: at size 18 the row
    // sits at (91, 111), at size 8 at (96, 116), both around (100, 120).
    EXPECT_NEAR(row->y(), 120 - c.size / 2, 1e-4) << c.name;
    // QML's border is a grouped property, an object of its own, so it has to be fetched as a
    // QObject before its width and colour can be read.
    QObject* border = disc->property("border").value<QObject*>();
    EXPECT_EQ(border->property("width").toInt(), c.compact ? 1 : 2) << c.name;
    // The two looks swap colours. A compact dot is filled with the group's colour inside a thin
    // dark line; a full disc is dark with the group's colour as its 2 px border.
    EXPECT_TRUE(near_colour(colour_of(disc), c.compact ? QColor("#3399FF") : QColor("#B0000000"))) << c.name;
    EXPECT_TRUE(near_colour(colour_of(border), c.compact ? QColor("#90000000") : QColor("#3399FF")))
        << c.name;
    // A compact dot has no room for an icon, so the Loader must hold nothing then, not merely a
    // hidden item.
    QQuickItem* glyph = loaded_child(row, "iconLoader");
    EXPECT_EQ(glyph != nullptr, !c.compact) << c.name;
    if (glyph) {
        // The glyph is half the disc, fractions included: a fixed size of 10.5 gives 5.25.
        EXPECT_NEAR(glyph->property("pixelSize").toDouble(), c.size / 2, 0.01);
        EXPECT_NEAR(glyph->x(), (c.size - glyph->width()) / 2, 1e-4);
        EXPECT_NEAR(glyph->y(), (c.size - glyph->height()) / 2, 1e-4);
    }
}

// Shares of about 0.2 and 0.45 give 18, smaller ones 24, and a full view a compact 8, or 10 for an
// animal. The below_020 width is one single-precision step under 204.8, so it pins the boundary
// from the other side. With no map width, 0.3 / 1 lands in the middle band. The "fixed" case has a
// share of 1, which would otherwise give the compact dot.
INSTANTIATE_TEST_SUITE_P(Cases, GroupSizes,
    ::testing::Values(
        // The share is held in single precision: 460.8 / 1024 falls just
        // under 0.45, 204.8 / 1024 just over 0.2.
        GroupCase { "at_045", 460.8, 1024, 0, false, 18, false },
        GroupCase { "at_020", 204.8, 1024, 0, false, 18, false },
        GroupCase { "below_020", 204.79998779296875, 1024, 0, false, 24, false },
        GroupCase { "close", 100, 1024, 0, false, 24, false },
        GroupCase { "far", 1024, 1024, 0, false, 8, true },
        GroupCase { "far_animal", 1024, 1024, 0, true, 10, true },
        GroupCase { "mid_animal", 400, 1024, 0, true, 18, false },
        // A map width of 0 counts as 1.
        GroupCase { "no_map_width", 0.3, 0, 0, false, 18, false },
        // A HUD map's fixed size: always the full disc.
        GroupCase { "fixed", 1024, 1024, 10.5, false, 10.5, false },
        GroupCase { "fixed_close", 100, 1024, 22.4, true, 22.4, false }),
    [](const auto& info) { return std::string(info.param.name); });

struct HoverCase
{
    const char* name;
    double view_width;
    const char* label;
    // Whether a name pill is expected on hover; an empty label grows the marker but gets no pill.
    bool pill;
};

class GroupHover : public Kit, public ::testing::WithParamInterface<HoverCase>
{
};

TEST_P(GroupHover, GrowsToFullSizeWithItsNamePill)
{
    const HoverCase& c = GetParam();
    QQuickItem* row = show("map/MapGroupRow.qml");
    set_view(row);
    row->setProperty("map_x", 200.0);
    row->setProperty("map_y", 150.0);
    row->setProperty("icon", QStringLiteral("W"));
    row->setProperty("label", QString::fromUtf8(c.label));
    row->setProperty("view_width", c.view_width);
    row->setProperty("map_width", 1024.0);
    // Confirms the starting state, so that the wait below can only be met by the pointer's
    // arrival.
    EXPECT_FALSE(row->property("hovered").toBool());

    hover(QPoint(200, 150));
    // Pointer moves reach the item through the event loop, hence the wait. The checks after it do
    // not wait, so size, compact and the pill must already have changed when hovered turns true.
    ASSERT_SOON_WITHIN(row->property("hovered").toBool(), kWaitDeadlineMs);
    EXPECT_EQ(row->property("size").toDouble(), 24) << c.name;
    EXPECT_FALSE(row->property("compact").toBool()) << c.name;
    QQuickItem* pill = loaded_child(row, "pillLoader");
    EXPECT_EQ(pill != nullptr, c.pill) << c.name;
    if (pill) {
        QQuickItem* caption = child(pill, "caption");
        // The pill starts 2 px right of the 24 px disc, at 26, and is centred on it vertically:
        // (24 - 20) / 2 = 2.
        EXPECT_EQ(pill->x(), 26);
        EXPECT_EQ(pill->y(), 2);
        EXPECT_EQ(pill->height(), 20);
        // The caption has 6 px of padding on each side, which also fixes its centred position in
        // the next check.
        EXPECT_NEAR(pill->width(), caption->implicitWidth() + 12, 0.5);
        EXPECT_NEAR(caption->x(), (pill->width() - caption->width()) / 2, 1e-4);
        EXPECT_TRUE(near_colour(colour_of(pill), QColor("#E0000000")));
        EXPECT_EQ(caption->property("font").value<QFont>().pixelSize(), 11);
    }
    // A point well clear of the 24 px disc around (200, 150). Leaving must unload the pill, not
    // just end the hover.
    hover(QPoint(380, 280));
    ASSERT_SOON_WITHIN(!row->property("hovered").toBool(), kWaitDeadlineMs);
    EXPECT_EQ(loaded_child(row, "pillLoader"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, GroupHover,
    ::testing::Values(HoverCase { "compact_dot", 1024, "Salt lick", true },
        HoverCase { "mid_disc", 400, "Salt lick", true }, HoverCase { "no_label", 1024, "", false }),
    [](const auto& info) { return std::string(info.param.name); });

// Map points and whether the marker shows. In the one-to-one view used here, map and screen
// coordinates are the same.
struct EdgeCase
{
    const char* name;
    double map_x, map_y;
    bool shown;
};

class GroupEdges : public Kit, public ::testing::WithParamInterface<EdgeCase>
{
};

TEST_P(GroupEdges, ShownWithinTwentyPixelsOfTheArea)
{
    const EdgeCase& c = GetParam();
    QQuickItem* row = show("map/MapGroupRow.qml");
    set_view(row);
    row->setProperty("map_x", c.map_x);
    row->setProperty("map_y", c.map_y);
    EXPECT_EQ(row->isVisible(), c.shown) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, GroupEdges,
    ::testing::Values(EdgeCase { "left_out", -20, 100, false }, EdgeCase { "left_in", -19.9, 100, true },
        EdgeCase { "top_out", 100, -20, false }, EdgeCase { "right_out", 420, 100, false },
        EdgeCase { "right_in", 419.9, 100, true }, EdgeCase { "bottom_out", 100, 320, false },
        EdgeCase { "not_a_number", std::nan(""), 100, false }),
    [](const auto& info) { return std::string(info.param.name); });

// --- MapPlayerRow --------------------------------------------------------

struct PlayerCase
{
    const char* name;
    bool is_me, zoomed_out;
    const char* species;
    const char* label;
    bool arrow, dot, pill;
    // Expected dot diameter, width of its border, and distance from the point to the pill's left
    // edge. A part that the case does not show has 0 here, and its value is not checked.
    double dot_size, ring, pill_dx;
};

class PlayerParts : public Kit, public ::testing::WithParamInterface<PlayerCase>
{
};

TEST_P(PlayerParts, ArrowOrDotAndTheNamePill)
{
    const PlayerCase& c = GetParam();
    QQuickItem* row = show("map/MapPlayerRow.qml");
    // Map (150, 100) becomes ((150 - 100) * 2, (100 - 50) * 2), that is (100, 100). An offset and
    // a scale other than 1 make a mix-up of map and screen units show.
    set_view(row, 100, 50, 200, 150, 400, 300); // two screen pixels per map pixel
    row->setProperty("map_x", 150.0);
    row->setProperty("map_y", 100.0); // at (100, 100) on screen
    row->setProperty("is_me", c.is_me);
    row->setProperty("zoomed_out", c.zoomed_out);
    row->setProperty("species", QString::fromUtf8(c.species));
    row->setProperty("label", QString::fromUtf8(c.label));

    QQuickItem* arrow = loaded_child(row, "arrowLoader");
    QQuickItem* dot = loaded_child(row, "dotLoader");
    QQuickItem* pill = loaded_child(row, "nameLoader");
    EXPECT_EQ(arrow != nullptr, c.arrow) << c.name;
    EXPECT_EQ(dot != nullptr, c.dot) << c.name;
    EXPECT_EQ(pill != nullptr, c.pill) << c.name;
    if (arrow) {
        EXPECT_EQ(arrow->width(), 24);
        EXPECT_EQ(arrow->height(), 24);
        // The 24 px arrow is centred on the point: 100 - 12 = 88 both ways.
        EXPECT_EQ(quick_test::scene_pos(arrow), QPointF(88, 88));
    }
    if (dot) {
        QQuickItem* disc = child(dot, "disc");
        QQuickItem* shadow = child(dot, "shadow");
        EXPECT_NEAR(dot->width(), c.dot_size, 1e-4) << c.name;
        EXPECT_NEAR(quick_test::scene_pos(dot).x(), 100 - c.dot_size / 2, 1e-4) << c.name;
        // The border scales with the dot, at a fifth of its diameter: 32 gives 6.4 and 12.8 gives
        // 2.56.
        EXPECT_NEAR(disc->property("border").value<QObject*>()->property("width").toDouble(), c.ring, 1e-4)
            << c.name;
        EXPECT_TRUE(near_colour(colour_of(disc), QColor("#4FB3FF")));
        EXPECT_TRUE(near_colour(colour_of(shadow), QColor("#1D5F9A")));
        EXPECT_EQ(shadow->property("blur").toDouble(), 4);
        QQuickItem* badge = loaded_child(dot, "badgeLoader");
        // The species is wrapped in a std::string so that the text is compared; two plain char
        // pointers would be compared by address.
        EXPECT_EQ(badge != nullptr, std::string(c.species) != "") << c.name;
        if (badge) {
            // Measured in the disc's coordinates, since the badge's own x and y are relative to
            // its parent. A badge of 28 in a 32 px disc leaves 2 px on each side.
            EXPECT_EQ(QRectF(badge->mapToItem(disc, QPointF(0, 0)), badge->size()), QRectF(2, 2, 28, 28));
            EXPECT_EQ(badge->property("species").toString(), QString::fromUtf8(c.species));
        }
    }
    if (pill) {
        QQuickItem* text = child(pill, "text");
        EXPECT_NEAR(quick_test::scene_pos(pill).x(), 100 + c.pill_dx, 1e-4) << c.name;
        // The 18 px pill is centred on the point's height: 100 - 9 = 91.
        EXPECT_NEAR(quick_test::scene_pos(pill).y(), 91, 1e-4) << c.name;
        EXPECT_NEAR(pill->width(), text->implicitWidth() + 10, 0.5);
        EXPECT_EQ(pill->height(), 18);
        EXPECT_TRUE(near_colour(colour_of(pill), QColor("#B0000000")));
        EXPECT_EQ(text->property("font").value<QFont>().pixelSize(), 11);
    }
}

// The pill's offset follows the species, not the kind of marker: the player's own arrow also moves
// it from 11.2 to 17.6 when a species is set. Zooming out drops a friend's name but keeps the
// player's own, and an empty label gives no pill at any zoom.
INSTANTIATE_TEST_SUITE_P(Cases, PlayerParts,
    ::testing::Values(PlayerCase { "me", true, false, "", "คุณ", true, false, true, 0, 0, 11.2 },
        PlayerCase { "me_with_species", true, false, "stego", "คุณ", true, false, true, 0, 0, 17.6 },
        PlayerCase { "me_zoomed_out", true, true, "", "คุณ", true, false, true, 0, 0, 11.2 },
        PlayerCase { "friend", false, false, "trike", "Mali · trike", false, true, true, 32, 6.4, 17.6 },
        PlayerCase {
            "friend_zoomed_out", false, true, "trike", "Mali · trike", false, true, false, 32, 6.4, 0 },
        PlayerCase { "friend_no_species", false, false, "", "Mali", false, true, true, 12.8, 2.56, 11.2 },
        PlayerCase { "no_label", false, false, "", "", false, true, false, 12.8, 2.56, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Kit, PlayerRowSwapsArrowAndDotAndHidesOutside)
{
    QQuickItem* row = show("map/MapPlayerRow.qml");
    set_view(row);
    row->setProperty("map_x", 50.0);
    row->setProperty("map_y", 50.0);
    EXPECT_TRUE(loaded_child(row, "dotLoader"));
    // The same row changes role after it was built, so the dot must be unloaded as the arrow is
    // loaded; otherwise both would sit on the point.
    row->setProperty("is_me", true);
    EXPECT_TRUE(loaded_child(row, "arrowLoader"));
    EXPECT_FALSE(loaded_child(row, "dotLoader"));
    row->setProperty("map_x", -19.9);
    EXPECT_TRUE(row->isVisible());
    row->setProperty("map_x", -20.0);
    EXPECT_FALSE(row->isVisible());
    row->setProperty("map_x", 50.0);
    row->setProperty("map_y", 320.0);
    EXPECT_FALSE(row->isVisible());
}

TEST_F(Kit, PlayerRowTakesAHudMapsSizes)
{
    QQuickItem* row = show("map/MapPlayerRow.qml");
    set_view(row);
    row->setProperty("map_x", 50.0);
    row->setProperty("map_y", 50.0);
    row->setProperty("label", QStringLiteral("Mali"));
    row->setProperty("show_name", false);
    row->setProperty("dot_size", 28.0);
    row->setProperty("small_dot_size", 11.2);
    // The label is set, so the missing pill here is due to show_name alone.
    EXPECT_FALSE(loaded_child(row, "nameLoader"));
    // Without a species the dot takes small_dot_size; setting one below switches the same row to
    // dot_size.
    EXPECT_NEAR(loaded_child(row, "dotLoader")->width(), 11.2, 1e-4);
    row->setProperty("species", QStringLiteral("stego"));
    EXPECT_NEAR(loaded_child(row, "dotLoader")->width(), 28, 1e-4);
    row->setProperty("is_me", true);
    row->setProperty("arrow_size", 15.75);
    EXPECT_NEAR(loaded_child(row, "arrowLoader")->width(), 15.75, 1e-4);
    // Centring uses the given arrow size, not the default 24: 50 - 7.875 = 42.125.
    EXPECT_NEAR(quick_test::scene_pos(loaded_child(row, "arrowLoader")).x(), 50 - 15.75 / 2, 1e-4);
}

// --- MapLabelRow, MapTileItem ---------------------------------

struct LabelCase
{
    const char* name;
    double map_x, map_y;
    // hide_small takes away just the labels marked small; the others stay visible when it is set.
    bool small, hide_small, shown;
};

class LabelVisibility : public Kit, public ::testing::WithParamInterface<LabelCase>
{
};

TEST_P(LabelVisibility, MarginsAndMinorLabels)
{
    const LabelCase& c = GetParam();
    QQuickItem* row = show("map/MapLabelRow.qml");
    set_view(row);
    row->setProperty("text", QStringLiteral("Lake"));
    row->setProperty("map_x", c.map_x);
    row->setProperty("map_y", c.map_y);
    row->setProperty("small", c.small);
    row->setProperty("hide_small", c.hide_small);
    EXPECT_EQ(row->isVisible(), c.shown) << c.name;
}

// Labels are wide, so their side margin is 80 px against 20 px above and below. As with the
// markers, the limit itself is hidden: -80 and 400 + 80 = 480 are out, -79.9 is in.
INSTANTIATE_TEST_SUITE_P(Cases, LabelVisibility,
    ::testing::Values(LabelCase { "inside", 100, 100, false, false, true },
        LabelCase { "left_edge", -80, 100, false, false, false },
        LabelCase { "left_in", -79.9, 100, false, false, true },
        LabelCase { "right_edge", 480, 100, false, false, false },
        LabelCase { "top_edge", 100, -20, false, false, false },
        LabelCase { "bottom_edge", 100, 320, false, false, false },
        LabelCase { "minor_zoomed_in", 100, 100, true, false, true },
        LabelCase { "minor_zoomed_out", 100, 100, true, true, false },
        LabelCase { "major_zoomed_out", 100, 100, false, true, true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Kit, LabelPillIsCentredAndOutlinedInItsColour)
{
    QQuickItem* row = show("map/MapLabelRow.qml");
    set_view(row, 0, 0, 200, 150); // two screen pixels per map pixel
    row->setProperty("text", QStringLiteral("Hot Springs"));
    row->setProperty("color", QColor("#3399FF"));
    row->setProperty("map_x", 100.0);
    row->setProperty("map_y", 50.0);
    QQuickItem* pill = child(row, "pill");
    QQuickItem* text = child(row, "text");
    EXPECT_NEAR(pill->width(), text->implicitWidth() + 10, 0.5);
    EXPECT_EQ(pill->height(), 18);
    // At two screen pixels per map pixel the point (100, 50) falls at (200, 100), and the pill is
    // centred there: its top is 100 - 18 / 2 = 91.
    EXPECT_NEAR(quick_test::scene_pos(pill).x(), 200 - pill->width() / 2, 1e-4);
    EXPECT_NEAR(quick_test::scene_pos(pill).y(), 91, 1e-4);
    EXPECT_NEAR(text->x(), (pill->width() - text->width()) / 2, 1e-4);
    EXPECT_NEAR(text->y(), (18 - text->height()) / 2, 1e-4);
    EXPECT_TRUE(near_colour(colour_of(pill), QColor("#A0000000")));
    // Eight-digit colours put alpha first. The outline is the label's colour at alpha 0x99, which
    // is 153 / 255 or 60 %.
    EXPECT_TRUE(near_colour(colour_of(pill->property("border").value<QObject*>()), QColor("#993399FF")));
    EXPECT_EQ(text->property("font").value<QFont>().pixelSize(), 11);
    row->setProperty("small", true);
    EXPECT_EQ(text->property("font").value<QFont>().pixelSize(), 10);
    row->setProperty("text", QString());
    // With no text only the 5 px of padding on each side remains, and the pill must stay centred:
    // 200 - 10 / 2 = 195.
    EXPECT_NEAR(pill->width(), 10, 1e-4);
    EXPECT_NEAR(quick_test::scene_pos(pill).x(), 195, 1e-4);
}

TEST_F(Kit, TilesOverlapByOnePixel)
{
    QQuickItem* row = show("map/MapTileItem.qml");
    set_view(row, 256, 0, 400, 300);
    row->setProperty("tile_size", 256.0);
    row->setProperty("map_x", 512.0);
    row->setProperty("map_y", 256.0);
    // The left edge is (512 - 256) * 1 = 256, and the 256 px tile is drawn 257 px wide and high.
    EXPECT_EQ(QRectF(row->position(), row->size()), QRectF(256, 256, 257, 257));
    set_view(row, 0, 0, 800, 600); // half a screen pixel per map pixel
    // The extra pixel is added after scaling: 256 * 0.5 + 1 = 129. Added before, it would shrink
    // to half a pixel when zoomed out.
    EXPECT_EQ(QRectF(row->position(), row->size()), QRectF(256, 128, 129, 129));
}

// --- MapPinField, MapPickMarker --------------------------------------------

// The pins' layer over the 400 x 300 area, with what it drew last.
class PinField : public Kit
{
protected:
    // Hands the rows to the bridge before the field is created, as the field's model is bound to
    // them. Returns null if the QML gives no MapPinField, so callers assert on the result first.
    MapPinField* show_pins(const QList<SharedPinRow>& rows, bool labels = false)
    {
        bridge.set_shared_pin_rows(rows);
        auto* field = qobject_cast<MapPinField*>(show_qml("import Morkalin.Bridge\nimport Morkalin.Items\n"
                                                          "MapPinField { width: 400; height: 300;"
                                                          " model: AppBridge.shared_pin_rows }"));
        if (field) {
            set_view(field);
            field->setProperty("show_label", labels);
            // The drawing is rebuilt when the item is polished, normally just before a frame.
            // Forcing it here, and again after later property changes, lets the tests read the new
            // drawing without waiting for a frame.
            field->ensurePolished();
        }
        return field;
    }
    // Each entry pairs the place on the field with the area of the sheet to draw there. An index
    // past the end gives an empty rectangle, so a missing square fails the comparison instead of
    // crashing.
    static QRectF square(MapPinField* field, int i) { return field->drawing().squares.value(i).first; }
    // The look drawn at square i, as its pixels.
    static QImage look(MapPinField* field, int i)
    {
        const PointDrawing d = field->drawing();
        // For an index past the end the source rectangle is null, which QImage::copy takes to mean
        // the whole sheet. Check the size or the drawn count before trusting pixels.
        return d.sheet.copy(d.squares.value(i).second);
    }
};

// Builds a pin with the given fields and leaves the rest at their defaults. Coordinates are
// narrowed to float, which is exact for the whole numbers used here.
SharedPinRow pin_at(double x, double y, int kind = 0, const QString& label = {})
{
    SharedPinRow pin;
    pin.x = float(x);
    pin.y = float(y);
    pin.kind = kind;
    pin.label = label;
    return pin;
}

struct PinEdgeCase
{
    const char* name;
    double map_x, map_y;
    bool shown;
};

class PinEdges : public PinField, public ::testing::WithParamInterface<PinEdgeCase>
{
};

TEST_P(PinEdges, ShownInsideTheAreaEdgesIncluded)
{
    const PinEdgeCase& c = GetParam();
    MapPinField* field = show_pins({ pin_at(c.map_x, c.map_y) });
    ASSERT_TRUE(field);
    // One pin goes in, so the count alone tells whether it was drawn or left out.
    EXPECT_EQ(field->drawn_count(), c.shown ? 1 : 0) << c.name;
    if (c.shown) {
        // A pin on the edge keeps its full square around the point, partly outside the field: at x
        // 0 it starts at -10.
        EXPECT_EQ(square(field, 0), QRectF(c.map_x - 10, c.map_y - 10, 20, 20)) << c.name;
    }
}

// Unlike the marker rows, pins have no margin, and the limits belong to the area: 0, 400 and 300
// are drawn, while -1, 401 and 301 are not.
INSTANTIATE_TEST_SUITE_P(Cases, PinEdges,
    ::testing::Values(PinEdgeCase { "left_edge", 0, 100, true }, PinEdgeCase { "left_out", -1, 100, false },
        PinEdgeCase { "right_edge", 400, 100, true }, PinEdgeCase { "right_out", 401, 100, false },
        PinEdgeCase { "top_edge", 100, 0, true }, PinEdgeCase { "bottom_edge", 100, 300, true },
        PinEdgeCase { "bottom_out", 100, 301, false }),
    [](const auto& info) { return std::string(info.param.name); });

struct PinKindCase
{
    int kind;
    bool glyph;
    const char* color;
};

class PinKindLooks : public PinField, public ::testing::WithParamInterface<PinKindCase>
{
};

// A 20 px disc in the kind's colour inside a 2 px #111820 edge, its glyph
// in #101820 in the middle.
TEST_P(PinKindLooks, DiscColourAndGlyph)
{
    const PinKindCase& c = GetParam();
    MapPinField* field = show_pins({ pin_at(100, 100, c.kind) });
    ASSERT_TRUE(field);
    const QImage disc = look(field, 0);
    ASSERT_EQ(disc.size(), QSize(20, 20));
    // Column 10 runs down the middle of the disc. Row 3 lies just inside the 2 px edge and above
    // the glyph, so it shows the plain fill; row 1 lies within the edge.
    EXPECT_TRUE(near_colour(disc.pixelColor(10, 3), QColor(c.color))) << c.kind;
    EXPECT_TRUE(near_colour(disc.pixelColor(10, 1), QColor("#111820"))) << c.kind;
    // Where a glyph leaves ink depends on its shape, so the middle 10 x 10 pixels are searched for
    // a single match. That box stays clear of the edge, whose colour is nearly the glyph's: its
    // corners are about 7.1 px from the centre, and the edge starts at 8.
    int dark = 0;
    for (int y = 5; y < 15; ++y)
        for (int x = 5; x < 15; ++x)
            dark += near_colour(disc.pixelColor(x, y), QColor("#101820")) ? 1 : 0;
    EXPECT_EQ(dark > 0, c.glyph) << c.kind;
}

// Kinds outside 0 to 4, on either side, still draw the dark edge but with a transparent middle and
// no glyph.
INSTANTIATE_TEST_SUITE_P(Cases, PinKindLooks,
    ::testing::Values(PinKindCase { 0, true, "#FFCC66" }, PinKindCase { 1, true, "#8BE183" },
        PinKindCase { 2, true, "#6DCFFF" }, PinKindCase { 3, true, "#FF6868" },
        PinKindCase { 4, true, "#D49BFF" }, PinKindCase { 5, false, "#00000000" },
        PinKindCase { -1, false, "#00000000" }));

struct PinLabelCase
{
    const char* name;
    const char* label;
};

class PinLabels : public PinField, public ::testing::WithParamInterface<PinLabelCase>
{
};

// The tag hangs at the disc's (14, 15): 21 px tall, its text 6 px in from
// each side, at most 180 px wide.
TEST_P(PinLabels, TagIsTextPlusTwelveUpTo180)
{
    const PinLabelCase& c = GetParam();
    const QString label = QString::fromUtf8(c.label);
    MapPinField* field = show_pins({ pin_at(100, 100, 0, label) }, false);
    ASSERT_TRUE(field);
    // The pin already has its label here; the tag has to wait for show_label.
    EXPECT_EQ(field->drawn_labels(), 0);
    field->setProperty("show_label", true);
    field->ensurePolished();
    EXPECT_EQ(field->drawn_labels(), 1);
    // The expected width is measured with the application's font at 11 px, rounded up to whole
    // pixels, so it follows whichever font the machine has. The check allows 1 px of difference.
    QFont font = QGuiApplication::font();
    font.setPixelSize(11);
    const double tw = std::ceil(QFontMetricsF(font).horizontalAdvance(label));
    // Square 0 is the pin's disc, and its tag follows as square 1.
    const QRectF tag = square(field, 1);
    EXPECT_NEAR(tag.width(), std::min(tw + 12, 180.0), 1) << c.name;
    EXPECT_EQ(tag.topLeft(), QPointF(100 - 10 + 14, 100 - 10 + 15)) << c.name;
    EXPECT_EQ(tag.height(), 21);
    // Column 2 is within the 6 px left padding and row 10 is halfway down, so no text covers the
    // background there.
    EXPECT_TRUE(near_colour(look(field, 1).pixelColor(2, 10), QColor("#DD091017"))) << c.name;
}

// An empty label still gets a tag, of padding alone: 0 + 12 = 12 px. The long one runs into the
// 180 px cap.
INSTANTIATE_TEST_SUITE_P(Cases, PinLabels,
    ::testing::Values(PinLabelCase { "empty", "" }, PinLabelCase { "short", "Water" },
        PinLabelCase {
            "long", "A meeting point by the great northern lake, past the old ridge and the salt flats" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PinField, PinsHideWhileTheWindowIsEmpty)
{
    // The pin sits exactly at view_left. With a span of 0 a plain range check, 0 <= x <= 0, would
    // still let it through, so the empty view has to be caught on its own.
    MapPinField* field = show_pins({ pin_at(0, 100) });
    ASSERT_TRUE(field);
    set_view(field, 0, 0, 0, 300);
    field->ensurePolished();
    EXPECT_EQ(field->drawn_count(), 0);
    set_view(field);
    field->ensurePolished();
    EXPECT_EQ(field->drawn_count(), 1);
}

TEST_F(Kit, PickMarkerIsDrawnWhereverThePointFalls)
{
    QQuickItem* pick = show("map/MapPickMarker.qml");
    set_view(pick);
    pick->setProperty("map_x", -50.0);
    pick->setProperty("map_y", 500.0);
    EXPECT_TRUE(pick->isVisible());
    // The marker has no visibility margin; it keeps its place 12 px up and left of the point even
    // outside the area: -50 - 12 = -62 and 500 - 12 = 488.
    EXPECT_EQ(QRectF(pick->position(), pick->size()), QRectF(-62, 488, 24, 24));
    EXPECT_TRUE(near_colour(colour_of(pick), QColor("#151A22")));
    EXPECT_TRUE(near_colour(colour_of(pick->property("border").value<QObject*>()), QColor("#F2A93B")));
    QQuickItem* plus = child(pick, "plus");
    EXPECT_EQ(plus->property("text").toString(), QStringLiteral("+"));
    EXPECT_EQ(plus->property("font").value<QFont>().pixelSize(), 20);
    EXPECT_NEAR(plus->x(), (24 - plus->width()) / 2, 1e-4);
}

// --- Plain text --------------------------------------------------------------

struct PlainCase
{
    const char* file;
    const char* property;
    // Null when the text item sits in the row itself and not inside a Loader.
    const char* loader; // the text's Loader, if any
    const char* text_item;
};

class MarkerPlainText : public Kit, public ::testing::WithParamInterface<PlainCase>
{
};

TEST_P(MarkerPlainText, NamesShowMarkupLiterally)
{
    const PlainCase& c = GetParam();
    const QString markup = QStringLiteral("<b>Mali</b> <img src=\"http://127.0.0.1:1/x.png\">");
    QQuickItem* row = show(c.file);
    set_view(row);
    row->setProperty("map_x", 100.0);
    row->setProperty("map_y", 100.0);
    row->setProperty("show_label", true);
    row->setProperty(c.property, markup);
    QQuickItem* holder = c.loader ? loaded_child(row, c.loader) : row;
    // The group's pill exists only while hovered, so the pointer is moved onto the marker first.
    // The wait assigns holder each time it checks, leaving the loaded pill in it once the
    // condition holds.
    if (std::string(c.file) == "map/MapGroupRow.qml") {
        hover(QPoint(100, 100));
        ASSERT_SOON_WITHIN((holder = loaded_child(row, c.loader)) != nullptr, kWaitDeadlineMs);
    }
    ASSERT_TRUE(holder) << c.file;
    QQuickItem* text = child(holder, c.text_item);
    ASSERT_TRUE(text) << c.file;
    EXPECT_EQ(text->property("textFormat").toInt(), 0 /* Text.PlainText */) << c.file;
    // The text must come back unchanged, so markup in a name is shown letter by letter and its
    // image is never fetched.
    EXPECT_EQ(text->property("text").toString(), markup) << c.file;
}

INSTANTIATE_TEST_SUITE_P(Cases, MarkerPlainText,
    ::testing::Values(PlainCase { "map/MapLabelRow.qml", "text", nullptr, "text" },
        PlainCase { "map/MapPlayerRow.qml", "label", "nameLoader", "text" },
        PlainCase { "map/MapGroupRow.qml", "label", "pillLoader", "caption" }));

} // namespace
