// The map page in the signed-in main window at 1280 x 800 (page 1040 x 696,
// map area 686 x 656 at (260, 124) in the window): its geometry, the view
// window, the toolbar, wheel, drag and click on the map, the loading notice
// and the marker layers over the picture, against the bridge.
#include "../pages/page_fixture.h"

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QtQml/qqmlextensionplugin.h>

#include <cmath>
#include <functional>

// Each test sets state on the bridge or sends real mouse and wheel events to the window, then
// checks page properties, item geometry, grabbed pixels or the values and callbacks that came back
// through the bridge. Positions on the map run from 0 to 1024 on both axes, and the page's
// view_left, view_top and view_span values turn them into pixels of the map area and back.
// Properties bound to the bridge are read straight after a setter, while drawing counts and pixels
// are waited for, since they change with a later frame. Tests that look into MapOverlayLayers must
// call install_picture first, because those layers appear when the picture is ready; the pins and
// the picked point do without it.
Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using namespace page_test;

namespace {

// The map area's top-left corner in the window.
constexpr QPointF kArea(240 + 20, 104 + 20);

// Maps the item's top-left corner alone and takes the size as it is, so the result holds for items
// that are neither scaled nor rotated against ref.
QRectF rect_in(QQuickItem* item, QQuickItem* ref)
{
    return QRectF(item->mapToItem(ref, QPointF(0, 0)), item->size());
}

// Opens the map page afresh for each test and offers the gestures in window coordinates, so that
// the tests can think in pixels of the map area.
class MapPage : public Pages
{
protected:
    void SetUp() override
    {
        Pages::SetUp();
        // A failed ASSERT in the base SetUp returns from that function but not from this one, so
        // without this check the page would be opened in a window that may not be there.
        if (HasFatalFailure())
            return;
        open("map");
        ASSERT_TRUE(page());
    }
    QQuickItem* page() const { return below("MapPage"); }
    // A name the page does not have reads as 0, not as an error, so an expected 0 says nothing
    // about whether the property exists.
    double prop(const char* name) const { return page()->property(name).toDouble(); }
    // Takes a point in the map area and gives the window pixel, rounded to the nearest: at(343,
    // 328) is (603, 452).
    QPoint at(double x, double y) const { return (kArea + QPointF(x, y)).toPoint(); }
    // A picture of the map's size, as the map logic installs it.
    void install_picture(int w = 1024, int h = 1024)
    {
        // The picture is one flat colour, so a pixel check can tell the bare map from anything
        // drawn over it.
        QImage picture(w, h, QImage::Format_RGBA8888);
        picture.fill(QColor("#335544"));
        bridge.set_map_image(picture);
        bridge.set_map_zoom(1);
        // Goes last: this flag swaps the loading notice for the layers, which then find the
        // picture and its zoom already in place.
        bridge.set_map_image_ready(true);
    }
    void drag(QPoint from, QPoint to)
    {
        // The delay passes before the press, which keeps it apart from a click sent just before
        // it.
        QTest::mousePress(window(), Qt::LeftButton, {}, from, kit::click_spacing());
        // Two moves, halfway and to the end, let the page see a drag in progress before the
        // release. When from equals to, both moves stay on the pressed point and the gesture is a
        // plain click.
        QTest::mouseMove(window(), (from + to) / 2);
        QTest::mouseMove(window(), to);
        QTest::mouseRelease(window(), Qt::LeftButton, {}, to);
    }
    void wheel(QPoint pos, int delta)
    {
        // The turn goes into the angle delta, where 120 is one notch of a common wheel; the pixel
        // delta stays empty, as with a mouse that has no fine scrolling.
        QWheelEvent e(pos, window()->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent returns after the window has handled the event, so callers can read the bridge
        // on the next line.
        QGuiApplication::sendEvent(window(), &e);
    }
};

// --- Frame and view window ---------------------------------------------------

TEST_F(MapPage, PanesFollowThePageSize)
{
    EXPECT_EQ(rect_in(page(), area()), QRectF(0, 0, 1040, 696));
    // The width is what the fixed parts leave: 1040 less two margins of 20, a gap of 14 and the
    // side panel's 300 gives 686. The height is 696 less the two margins.
    EXPECT_EQ(rect_in(below("mapPane"), page()), QRectF(20, 20, 686, 656));
    EXPECT_EQ(rect_in(below("sidePanel"), page()), QRectF(720, 20, 300, 656));
    // A point without size in the middle of the pane: 686 / 2 and 656 / 2.
    EXPECT_EQ(rect_in(below("centreReference"), below("mapPane")), QRectF(343, 328, 0, 0));
    EXPECT_EQ(prop("area_width"), 686);
    EXPECT_EQ(prop("area_height"), 656);
    // The map pane's card: #0B1D16, radius 12.
    EXPECT_TRUE(near_colour(colour_of(below("mapPane")), QColor("#0B1D16")));
    EXPECT_EQ(below("mapPane")->property("radius").toDouble(), 12);
    // The line stops 14 px short of the panel's sides: 300 - 2 * 14 = 272.
    EXPECT_EQ(rect_in(below("topHighlight"), below("sidePanel")), QRectF(14, 0, 272, 1));

    // 354 px of page leaves no map area; the side panel keeps its 300 px.
    resize(240 + 354, 800);
    EXPECT_EQ(rect_in(below("mapPane"), page()), QRectF(20, 20, 0, 656));
    // With a map pane of zero width the panel starts after the margin and the gap alone, 20 + 14 =
    // 34. The pane must not go negative and pull the panel to the left.
    EXPECT_EQ(rect_in(below("sidePanel"), page()), QRectF(34, 20, 300, 656));
    resize(1100, 700);
    // Coming back from zero width, the pane takes the free space again: 506 x 556.
    EXPECT_EQ(rect_in(below("mapPane"), page()), QRectF(20, 20, 1100 - 240 - 354, 700 - 104 - 40));
}

// One view as the bridge gives it, width and centre in map pixels, and the part of the map the
// page should show for it.
struct WindowCase
{
    const char* name;
    double view_width, cx, cy;
    // Left, top, width and height in map pixels, after the page has limited the span and kept the
    // view on the map.
    QRectF window;
};

class MapViewWindow : public MapPage, public ::testing::WithParamInterface<WindowCase>
{
};

// The span across is the view width, at most 1024; the span down follows from the area's shape.
// The view is then centred on the given point and pushed back inside the map where it would stick
// out.
TEST_P(MapViewWindow, FollowsTheBridgesView)
{
    const WindowCase& c = GetParam();
    bridge.set_map_view_width(float(c.view_width));
    bridge.set_map_center_x(float(c.cx));
    bridge.set_map_center_y(float(c.cy));
    // The bridge takes floats and the page computes in doubles, hence a tolerance instead of an
    // exact comparison.
    EXPECT_NEAR(prop("view_left"), c.window.x(), 1e-3) << c.name;
    EXPECT_NEAR(prop("view_top"), c.window.y(), 1e-3) << c.name;
    EXPECT_NEAR(prop("view_span_x"), c.window.width(), 1e-3) << c.name;
    EXPECT_NEAR(prop("view_span_y"), c.window.height(), 1e-3) << c.name;
}

// For near_bottom, half of 343 left of x 100 would be -71.5, so the left edge stops at 0. The span
// down is 343 * 656 / 686 = 328, and 1000 - 164 = 836 would run past the bottom, so the top
// becomes 1024 - 328 = 696. A view width of 2000 is cut to 1024 and gives the same window as the
// whole map.
INSTANTIATE_TEST_SUITE_P(Cases, MapViewWindow,
    ::testing::Values(
        WindowCase { "whole", 1024, 512, 512, { 0, 512 - 512 * 656.0 / 686, 1024, 1024 * 656.0 / 686 } },
        WindowCase { "near_bottom", 343, 100, 1000, { 0, 1024 - 328, 343, 328 } },
        WindowCase { "wider_than_map", 2000, 512, 512,
            { 0, 512 - 1024 * 656.0 / 686 / 2, 1024, 1024 * 656.0 / 686 } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapPage, NoMapAreaDoesNotDivideByZero)
{
    // The margins, gap and side panel use up all 354 px, so the area's height over its width would
    // be 656 / 0.
    resize(240 + 354, 800);
    EXPECT_EQ(prop("area_width"), 0);
    // Infinity and NaN both fail here; either would spread into each position worked out from the
    // span.
    EXPECT_TRUE(std::isfinite(prop("view_span_y")));
    // Without a usable shape the span down falls back to the full 1024, as if the area were
    // square.
    EXPECT_EQ(prop("view_span_y"), 1024);
}

// The map area is drawn straight into the window and its corners are drawn
// over it: outside each arc the backdrop shows exactly as it does without the
// card, inside the arc the map. The corners follow a resize.
TEST_F(MapPage, CornersShowTheBackdropOutsideTheirArcs)
{
    install_picture();
    // The second size gives a pane of 596 x 586, so corners left at the first size's places would
    // show up.
    for (const QSize size : { QSize(1280, 800), QSize(1190, 730) }) {
        resize(size.width(), size.height());
        QQuickItem* pane = below("mapPane");
        ASSERT_TRUE(wait_until([&] { return pane->width() == size.width() - 240 - 354; }));
        const QImage shown = window()->grabWindow();
        // Hiding the pane and grabbing again gives the backdrop at the same pixels, so no backdrop
        // colour has to be written down here. The pane is shown again before the next size is
        // tried.
        pane->setVisible(false);
        const QImage bare = window()->grabWindow();
        pane->setVisible(true);
        const int w = int(pane->width()), h = int(pane->height());
        // 2 px in from both edges lies outside the 12 px arc, 5 px in inside it.
        for (const QPoint corner : { QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1) }) {
            // A 1 in corner picks the right or bottom edge, where the last pixel is w - 1 or h -
            // 1. In a 686 px pane, 2 px in from the right is column 683.
            const auto in_from_edges
                = [&](int d) { return at(corner.x() ? w - 1 - d : d, corner.y() ? h - 1 - d : d); };
            // Seen from the arc's centre 12 px in, the middle of pixel 2 is 9.5 px away on both
            // axes, about 13.4 along the diagonal and so outside the radius. Pixel 5 is 6.5 away
            // on both, about 9.2, and inside.
            const QPoint outside = in_from_edges(2), inside = in_from_edges(5);
            EXPECT_TRUE(near_colour(shown.pixelColor(outside), bare.pixelColor(outside)))
                << size.width() << " corner " << corner.x() << "," << corner.y() << ": "
                << shown.pixelColor(outside).name().toStdString() << " over "
                << bare.pixelColor(outside).name().toStdString();
            EXPECT_TRUE(near_colour(shown.pixelColor(inside), QColor("#335544")))
                << size.width() << " corner " << corner.x() << "," << corner.y() << ": "
                << shown.pixelColor(inside).name().toStdString();
        }
        // The backdrop there is not the map's colour, or the check says nothing.
        EXPECT_FALSE(near_colour(bare.pixelColor(at(2, 2)), QColor("#335544")));
    }
}

// --- Toolbar -------------------------------------------------------------------

TEST_F(MapPage, ToolbarRowAndButtonSizes)
{
    QQuickItem* bar = below("mapToolbar");
    EXPECT_EQ(rect_in(bar, below("mapPane")).topLeft(), QPointF(12, 12));
    const char* names[] = { "followButton", "zoomInButton", "zoomOutButton", "wholeIslandButton" };
    // The place where the next button should start. It adds up measured widths and gaps of 6 px,
    // so the check holds whatever font the labels get.
    double x = 0;
    for (const char* name : names) {
        QQuickItem* b = below(name);
        QQuickItem* label = quick_test::find_item(b, "label");
        EXPECT_NEAR(b->x(), x, 0.5) << name;
        EXPECT_EQ(b->y(), 0) << name;
        EXPECT_EQ(b->height(), 28) << name;
        // The label's own width plus 10 px on each side.
        EXPECT_NEAR(b->width(), label->implicitWidth() + 20, 0.5) << name;
        // Points to pixels at 96 dpi: 9 pt * 96 / 72 is 12 px.
        EXPECT_NEAR(label->property("font").value<QFont>().pointSizeF() * 96 / 72, 12, 0.01) << name;
        x += b->width() + 6;
    }
    EXPECT_EQ(below("zoomInButton")->property("text").toString(), QStringLiteral("＋"));
    EXPECT_EQ(below("zoomOutButton")->property("text").toString(), QStringLiteral("－"));
    EXPECT_EQ(below("wholeIslandButton")->property("text").toString(), QStringLiteral("ทั้งเกาะ"));
}

TEST_F(MapPage, FollowButtonShowsFollowingAndCallsItsHandler)
{
    int calls = 0;
    bridge.on_map_action_a([&] { ++calls; });
    QQuickItem* follow = below("followButton");
    bridge.set_map_follow_me(true);
    EXPECT_EQ(follow->property("text").toString(), QStringLiteral("◎ ตามตัวฉันอยู่"));
    EXPECT_EQ(follow->property("kind").toString(), QStringLiteral("primary"));
    // Taken before following is switched off, since the same button changes its label and width.
    const double following_width = follow->width();
    bridge.set_map_follow_me(false);
    EXPECT_EQ(follow->property("text").toString(), QStringLiteral("◎ ตามตัวฉัน"));
    EXPECT_EQ(follow->property("kind").toString(), QString());
    // The shorter label narrows only its own button and moves the rest left.
    EXPECT_LT(follow->width(), following_width);
    // The neighbour is moved by the row's layout, which may run later than the label change, so
    // its place is waited for: the follow button's new width plus the gap of 6.
    EXPECT_TRUE(
        wait_until([&] { return std::abs(below("zoomInButton")->x() - (follow->width() + 6)) < 0.5; }));

    click(kit::centre_of(follow));
    EXPECT_EQ(calls, 1);
    // The second way to press, without the pointer, has to reach the same handler once and no
    // more.
    press_action(quick_test::find_item(follow, "face"));
    EXPECT_EQ(calls, 2);
}

// A step in multiplies the view width by 0.8: 1024, 819.2, 655.36, 524.288.
TEST_F(MapPage, ZoomButtonsStepAndStop)
{
    bridge.set_map_view_width(1024);
    const QPoint plus = kit::centre_of(below("zoomInButton"));
    const float expect[] = { 819.2f, 655.36f, 524.288f };
    for (float w : expect) {
        click(plus);
        EXPECT_FLOAT_EQ(bridge.map_view_width(), w);
    }
    // Ten more steps are more than enough to hit the stop: 0.8 to the tenth would bring 524.288 to
    // about 56, but the width must rest at 102.4, a tenth of the map.
    for (int i = 0; i < 10; ++i)
        press_action(quick_test::find_item(below("zoomInButton"), "face"));
    EXPECT_FLOAT_EQ(bridge.map_view_width(), 102.4f);
    // Twelve steps out would pass 1024 if each undid a step in: 102.4 * 1.25 to the twelfth is
    // about 1490. The width has to stop at the whole map.
    for (int i = 0; i < 12; ++i)
        press_action(quick_test::find_item(below("zoomOutButton"), "face"));
    EXPECT_FLOAT_EQ(bridge.map_view_width(), 1024);
    // This test never sets following, so it relies on the bridge starting with it on.
    EXPECT_TRUE(bridge.map_follow_me()); // zooming leaves following alone
}

TEST_F(MapPage, WholeIslandStopsFollowingAndShowsAll)
{
    // Each value starts away from the one the button should set, so a part the handler leaves out
    // cannot pass unnoticed.
    bridge.set_map_follow_me(true);
    bridge.set_map_view_width(300);
    bridge.set_map_center_x(100);
    bridge.set_map_center_y(900);
    click(kit::centre_of(below("wholeIslandButton")));
    EXPECT_FALSE(bridge.map_follow_me());
    EXPECT_FLOAT_EQ(bridge.map_view_width(), 1024);
    EXPECT_FLOAT_EQ(bridge.map_center_x(), 512);
    EXPECT_FLOAT_EQ(bridge.map_center_y(), 512);
    EXPECT_EQ(below("followButton")->property("text").toString(), QStringLiteral("◎ ตามตัวฉัน"));
}

// --- Wheel, drag and click -------------------------------------------------------

TEST_F(MapPage, WheelZoomsAboutThePointUnderThePointer)
{
    // The view spans 200 to 800 across and about 193 to 767 down, well clear of the map's edges.
    // Near an edge the view would be pushed back and the point under the pointer would shift.
    bridge.set_map_view_width(600);
    bridge.set_map_center_x(500);
    bridge.set_map_center_y(480);
    const QPointF spot(400, 300); // in the map area
    // The map point under the spot, worked out from the page's current window on each call: at
    // first 200 + 600 * 400 / 686, about 549.9 across.
    const auto picture_at = [&] {
        return QPointF(prop("view_left") + prop("view_span_x") * spot.x() / 686,
            prop("view_top") + prop("view_span_y") * spot.y() / 656);
    };
    const QPointF before = picture_at();
    wheel(at(spot.x(), spot.y()), 120);
    // One notch takes the same 0.8 step as the zoom button, and the notch back divides by it: 600,
    // 480, 600. The centre has to move along, here from 500 to about 510, to hold the point still.
    EXPECT_FLOAT_EQ(bridge.map_view_width(), 480);
    EXPECT_NEAR(picture_at().x(), before.x(), 1e-3);
    EXPECT_NEAR(picture_at().y(), before.y(), 1e-3);
    wheel(at(spot.x(), spot.y()), -120);
    EXPECT_FLOAT_EQ(bridge.map_view_width(), 600);
    EXPECT_NEAR(picture_at().x(), before.x(), 1e-3);
    EXPECT_TRUE(bridge.map_follow_me());
}

TEST_F(MapPage, DragMovesTheCentreAndStopsFollowing)
{
    bridge.set_map_follow_me(true);
    bridge.set_map_view_width(343); // half a map pixel per screen pixel
    bridge.set_map_center_x(500);
    bridge.set_map_center_y(500);
    drag(at(300, 300), at(400, 340));
    EXPECT_FALSE(bridge.map_follow_me());
    // The picture goes with the pointer, so the centre goes the other way: 100 px right and 40 px
    // down at half a map pixel each give 500 - 50 and 500 - 20. The whole way counts, with nothing
    // lost to the distance that tells a drag from a click.
    EXPECT_NEAR(bridge.map_center_x(), 450, 1e-3);
    EXPECT_NEAR(bridge.map_center_y(), 480, 1e-3);
}

// The bridge's modes, how far the pointer goes between press and release, and what should come of
// it.
struct ClickCase
{
    const char* name;
    bool pin_armed, pin_saving, is_admin, warp, busy;
    int moved; // screen pixels, both axes
    // How often the pin callback and the warp callback are expected to run.
    int chosen, picked;
    bool centre_moves;
};

class MapClicks : public MapPage, public ::testing::WithParamInterface<ClickCase>
{
};

// Modes decide what a press means: an armed pin that is not being saved or an idle warp mode
// reports a point, and both keep the map still. Without a mode a click does nothing and a drag
// pans.
TEST_P(MapClicks, ChooseAPinPointOrWarpTarget)
{
    const ClickCase& c = GetParam();
    QList<QPointF> chosen, picked;
    bridge.on_map_point_chosen([&](float x, float y) { chosen << QPointF(x, y); });
    bridge.on_map_pick_point([&](float x, float y) { picked << QPointF(x, y); });
    bridge.set_map_view_width(343);
    bridge.set_map_center_x(500);
    bridge.set_map_center_y(500);
    bridge.set_pin_armed(c.pin_armed);
    bridge.set_pin_saving(c.pin_saving);
    bridge.set_is_admin(c.is_admin);
    bridge.set_adminmap_warp_mode(c.warp);
    bridge.set_adminmap_busy(c.busy);
    // Read before the gesture, because a drag that pans changes both.
    const double left = prop("view_left"), top = prop("view_top");
    drag(at(200, 100), at(200 + c.moved, 100 + c.moved));
    EXPECT_EQ(chosen.size(), c.chosen) << c.name;
    EXPECT_EQ(picked.size(), c.picked) << c.name;
    // The reported point is the one under the release, not the press. In the pin case the view
    // starts at 328.5, 336, and a release at 205, 105 gives 431, 388.5.
    const QPointF want(left + 343 * (200.0 + c.moved) / 686, top + 328 * (100.0 + c.moved) / 656);
    // An empty list skips these checks, so the counts above are what catches a callback that never
    // came.
    for (const QPointF& p : chosen + picked) {
        EXPECT_NEAR(p.x(), want.x(), 1e-3) << c.name;
        EXPECT_NEAR(p.y(), want.y(), 1e-3) << c.name;
    }
    // An exact comparison is right here, since a centre that nothing has touched is still the very
    // 500 that was set.
    EXPECT_EQ(bridge.map_center_x() != 500, c.centre_moves) << c.name;
}

// The pin and pin_moved cases hold the limit between click and drag from both sides: 5 px on both
// axes still counts as a click, 6 px does not.
INSTANTIATE_TEST_SUITE_P(Cases, MapClicks,
    ::testing::Values(ClickCase { "pin", true, false, false, false, false, 5, 1, 0, false },
        ClickCase { "pin_moved", true, false, false, false, false, 6, 0, 0, false },
        ClickCase { "pin_saving", true, true, false, false, false, 0, 0, 0, false },
        ClickCase { "warp", false, false, true, true, false, 0, 0, 1, false },
        ClickCase { "warp_busy", false, false, true, true, true, 0, 0, 0, false },
        ClickCase { "warp_drag", false, false, true, true, false, 20, 0, 0, false },
        ClickCase { "plain_click", false, false, false, false, false, 0, 0, 0, false },
        ClickCase { "plain_drag", false, false, false, false, false, 20, 0, 0, true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapPage, CursorSaysWhatAPressDoes)
{
    QQuickItem* touch = below("mapTouch");
    EXPECT_EQ(touch->cursor().shape(), Qt::OpenHandCursor);
    bridge.set_pin_armed(true);
    EXPECT_EQ(touch->cursor().shape(), Qt::CrossCursor);
    // Disarmed before warp mode goes on, so the second cross comes from warp mode alone.
    bridge.set_pin_armed(false);
    bridge.set_adminmap_warp_mode(true);
    EXPECT_EQ(touch->cursor().shape(), Qt::CrossCursor);
}

// --- Loading notice and layers -------------------------------------------------------

TEST_F(MapPage, LoadingNoticeGivesWayToTheMapForGood)
{
    QQuickItem* notice = below("MapLoadingNotice");
    ASSERT_TRUE(notice);
    // The layers are not there while the picture is missing, and the notice is gone once it has
    // arrived; the two never stand together.
    EXPECT_FALSE(below("MapOverlayLayers"));
    EXPECT_EQ(notice->property("text").toString(), QStringLiteral("กำลังโหลดแผนที่…"));
    EXPECT_TRUE(near_colour(colour_of(notice), QColor("#BCB1CF")));
    EXPECT_NEAR(notice->x(), (686 - notice->width()) / 2, 1e-4);
    EXPECT_NEAR(notice->y(), (656 - notice->height()) / 2, 1e-4);
    // The notice is as wide as its text needs, neither stretched nor cut, so centring the item
    // centres the words.
    EXPECT_NEAR(notice->width(), notice->implicitWidth(), 1e-4);

    install_picture();
    EXPECT_FALSE(below("MapLoadingNotice"));
    ASSERT_TRUE(below("MapOverlayLayers"));
    EXPECT_EQ(rect_in(below("MapOverlayLayers"), below("mapPane")), QRectF(0, 0, 686, 656));
    // A new page opens on the map, without the notice.
    open("home");
    // Waits until the home page is really in place; otherwise the checks after the next open could
    // be looking at the first map page. host() may be null during the change.
    ASSERT_TRUE(wait_until([&] { return host() && host()->objectName() == "HomePageHost"; }));
    open("map");
    EXPECT_TRUE(below("MapOverlayLayers"));
    EXPECT_FALSE(below("MapLoadingNotice"));
}

TEST_F(MapPage, PictureMovesAndScalesWithoutReloading)
{
    // Twice the map's 1024, so one map pixel is two picture pixels. The zoom is set after
    // install_picture because that function sets it to 1.
    install_picture(2048, 2048);
    bridge.set_map_zoom(2);
    QQuickItem* overlay = below("MapOverlayLayers");
    QQuickItem* canvas = quick_test::find_item(overlay, "canvas");
    ASSERT_TRUE(wait_until([&] { return canvas->property("status").toInt() == 1; }));
    // The address after loading; the same address and status at the end show that moving the view
    // did not fetch the picture again.
    const QUrl source = canvas->property("source").toUrl();
    bridge.set_map_view_width(343);
    bridge.set_map_center_x(300);
    bridge.set_map_center_y(400);
    // In picture pixels: the left edge is 300 - 171.5 = 128.5 and the top 400 - 164 = 236, both
    // doubled to 257 and 472, as is the span of 343 x 328.
    EXPECT_EQ(overlay->property("source_rect").toRect(), QRect(257, 472, 686, 656));
    const QRectF picture = canvas->property("picture_rect").toRectF();
    // In screen pixels: the factor 2 here is 686 / 343, the screen scale, and only happens to
    // equal the picture's zoom. The whole map is then 1024 * 2 wide and starts 257 px left of the
    // area.
    EXPECT_NEAR(picture.x(), -128.5 * 2, 1e-3);
    EXPECT_NEAR(picture.width(), 2048, 1e-3);
    drag(at(300, 300), at(250, 280));
    wheel(at(100, 100), 120);
    EXPECT_EQ(canvas->property("source").toUrl(), source);
    EXPECT_EQ(canvas->property("status").toInt(), 1);
}

// A drag moves the drawn map and a wheel notch scales it; once the view
// rests, the map is drawn anew for it: what shows at rest is drawn for the
// view at rest, the zone where the view puts it.
TEST_F(MapPage, MapIsDrawnAgainForTheViewAtRest)
{
    install_picture();
    bridge.set_map_view_width(512);
    bridge.set_map_center_x(512);
    bridge.set_map_center_y(512);
    bridge.set_map_zone_rows({ ZonePathRow { QStringLiteral("M 400 400 L 600 400 L 600 600 L 400 600 Z"),
        QColor("#FF0000"), QColor("#FF0000") } });
    QQuickItem* canvas = quick_test::find_item(below("MapOverlayLayers"), "canvas");
    ASSERT_TRUE(canvas);
    // Grabs the window on each call and looks at a map point through the current view. The zone is
    // pure red while the picture's red is 0x33, so 200 parts them clearly.
    const auto red_at = [&](double map_x, double map_y) {
        const QPointF p((map_x - prop("view_left")) / prop("view_span_x") * 686,
            (map_y - prop("view_top")) / prop("view_span_y") * 656);
        return window()->grabWindow().pixelColor(at(p.x(), p.y())).red() > 200;
    };
    ASSERT_TRUE(wait_until([&] { return red_at(500, 500) && !red_at(380, 500); }));
    // The steps build on each other, each starting from the view the last one left. The
    // std::function wrappers give the three lambdas one common type, which the list needs.
    for (const auto& step : { std::function<void()>([&] { drag(at(300, 300), at(200, 260)); }),
             std::function<void()>([&] { wheel(at(200, 200), 120); }),
             std::function<void()>([&] { wheel(at(200, 200), -120); }) }) {
        // Read before the step, so a redraw that comes at once still counts as new.
        const int drawings = canvas->property("drawings").toInt();
        step();
        // Drawn again once the view stands still, for that view.
        EXPECT_TRUE(wait_until([&] { return canvas->property("drawings").toInt() > drawings; }));
        // The zone runs from 400 to 600, and the samples lie 10 map pixels inside or outside its
        // edges. A drawing left over from the old view would put the edges elsewhere; the sampled
        // points stay in the area through all three steps.
        EXPECT_TRUE(wait_until([&] { return red_at(590, 500) && red_at(410, 590) && !red_at(390, 500); }));
    }
}

TEST_F(MapPage, ZoomedOutIsStrictlyBeyondFortyFivePercent)
{
    install_picture();
    QQuickItem* overlay = below("MapOverlayLayers");
    bridge.set_map_view_width(1024 * 0.45f);
    // The limit is 460.8, which a float cannot hold exactly: the nearest one is about 460.79999.
    // The expected value makes the same float against double comparison, so the test does not
    // depend on which way the rounding falls.
    EXPECT_EQ(overlay->property("zoomed_out").toBool(), double(1024 * 0.45f) > 1024 * 0.45);
    bridge.set_map_view_width(460.8f);
    EXPECT_FALSE(overlay->property("zoomed_out").toBool());
    bridge.set_map_view_width(461);
    EXPECT_TRUE(overlay->property("zoomed_out").toBool());
}

TEST_F(MapPage, LayersDrawTheBridgeRowsInOrder)
{
    install_picture();
    bridge.set_map_view_width(1024);
    bridge.set_map_center_x(512);
    bridge.set_map_center_y(512);
    // The tile is the map's own picture, as the image provider gives it.
    bridge.set_map_tile_rows({ MapTileRow { bridge.map_image(), 0, 0, 256 } });
    // The fill's alpha of 0x40 is about a quarter, so the picture shows through the zone and the
    // blend can be measured.
    bridge.set_map_zone_rows({ ZonePathRow {
        QStringLiteral("M 0 0 L 100 0 L 100 100 Z"), QColor("#40FF0000"), QColor("#FF0000") } });
    bridge.set_map_label_rows({ MapLabel { QStringLiteral("Lake"), QColor("#3399FF"), 512, 512, true } });
    bridge.set_minimap_rows(
        { MapMarker { QStringLiteral("💧"), QStringLiteral("Water"), QColor("#6DCFFF"), 400, 400, false } });
    bridge.set_map_marker_rows({ PositionRow { QStringLiteral("คุณ"), QString(), 90, 500, 500, true } });
    QQuickItem* clip = quick_test::find_item(below("MapOverlayLayers"), "clip");
    // Drawing order: the canvas (the picture, tiles, zones, labels and
    // points in that order), then the other players and the own arrow (the
    // panned rows inside the item that pans them).
    QStringList order;
    // Keeps the items by type name, since the checks below need them after the order is compared.
    QHash<QString, QQuickItem*> rows;
    QList<QQuickItem*> drawn;
    // Children come in the order they are drawn when none has its own z. An item whose name ends
    // in Pan is replaced by its children, so they take its place in the order.
    for (QQuickItem* child : clip->childItems())
        drawn << (child->objectName().endsWith("Pan") ? child->childItems() : QList<QQuickItem*> { child });
    for (QQuickItem* child : drawn) {
        // The class name of a type written in QML carries a generated ending after an underscore;
        // cutting there leaves the plain type name.
        const QString type = QString::fromLatin1(child->metaObject()->className()).section('_', 0, 0);
        if (type.startsWith("Map")) {
            order << type;
            rows[type] = child;
        }
    }
    // The whole list is compared, so a missing, doubled or extra Map item fails as well as a wrong
    // order.
    EXPECT_EQ(order, QStringList({ "MapCanvas", "MapPointField", "MapPlayerField", "MapPlayerRow" }));
    ASSERT_TRUE(rows.value("MapPointField") && rows.value("MapCanvas"));
    QQuickItem* canvas = rows["MapCanvas"];
    EXPECT_TRUE(wait_until([&] { return rows["MapPointField"]->property("drawn_count").toInt() == 1; }));
    // The minor label hides zoomed out.
    EXPECT_TRUE(wait_until([&] {
        return canvas->property("drawn_tiles").toInt() == 1 && canvas->property("drawn_zones").toInt() == 1
            && canvas->property("drawn_labels").toInt() == 0;
    }));
    // The zone over the picture, the point over both.
    const auto shown = [&](double map_x, double map_y) {
        const QPointF p((map_x - prop("view_left")) / prop("view_span_x") * 686,
            (map_y - prop("view_top")) / prop("view_span_y") * 656);
        return window()->grabWindow().pixelColor(at(p.x(), p.y()));
    };
    // Inside the tile's 256 px but outside the triangle, so the picture's colour shows unchanged.
    EXPECT_TRUE(near_colour(shown(200, 200), QColor("#335544")));
    // Inside the triangle, as 40 is less than 90. A quarter of full red over 0x33 gives about 102,
    // against 51 for the bare picture; the limit is 81.
    EXPECT_GT(shown(90, 40).red(), 0x33 + 30);
    // The dot's middle, sampled between pixels, within a few steps of its colour.
    const QColor dot = shown(400, 400);
    EXPECT_LT(std::abs(dot.red() - 0x6D) + std::abs(dot.green() - 0xCF) + std::abs(dot.blue() - 0xFF), 40)
        << dot.name().toStdString();
    // 400 of 1024 is about 39 %, under the 45 % limit, so the minor label comes back.
    bridge.set_map_view_width(400);
    EXPECT_TRUE(wait_until([&] { return canvas->property("drawn_labels").toInt() == 1; }));
}

// The other players are one drawing: each one's dot, and its name pill
// beside it while the map is zoomed in; the own arrow stays an item.
TEST_F(MapPage, OtherPlayersAreDrawnAsOneLayerWithTheirNames)
{
    install_picture();
    bridge.set_map_view_width(400);
    bridge.set_map_center_x(512);
    bridge.set_map_center_y(512);
    // The last field marks the own position. The counts below are 2 of these 3 rows, because the
    // own one is not drawn with the others.
    bridge.set_map_marker_rows({ PositionRow { QStringLiteral("คุณ"), QString(), 0, 560, 560, true },
        PositionRow { QStringLiteral("Rex · "), QString(), 0, 470, 470, false },
        PositionRow {
            QStringLiteral("Sunny · Triceratops"), QStringLiteral("triceratops"), 0, 530, 470, false } });
    QQuickItem* field = quick_test::find_item(below("MapOverlayLayers"), "playerLayer");
    ASSERT_TRUE(field);
    EXPECT_TRUE(wait_until([&] {
        return field->property("drawn_count").toInt() == 2 && field->property("drawn_names").toInt() == 2;
    }));
    EXPECT_TRUE(field->property("has_own").toBool());
    EXPECT_TRUE(below("ownPlayer")->isVisible());
    EXPECT_EQ(field->property("own_x").toDouble(), 560);
    // Gives pixels of the map area: at 686 / 400 = 1.715 px per map pixel, Rex at 470 lands about
    // 271 px in.
    const auto spot = [&](double map_x, double map_y) {
        return QPointF((map_x - prop("view_left")) / prop("view_span_x") * 686,
            (map_y - prop("view_top")) / prop("view_span_y") * 656);
    };
    // The counts can be right before the window shows them, so a frame is waited for before the
    // picture is taken.
    EXPECT_TRUE(quick_test::wait_for_frame(window()));
    const QImage shown = window()->grabWindow();
    // The small dot's middle in its blue, its white ring 5 px out, and the
    // name pill's dark fill below its text, to the dot's right.
    const QPointF rex = spot(470, 470);
    EXPECT_TRUE(near_colour(shown.pixelColor(at(rex.x(), rex.y())), QColor("#4FB3FF")));
    EXPECT_TRUE(near_colour(shown.pixelColor(at(rex.x(), rex.y() - 5)), QColor("#FFFFFF")));
    const QColor pill = shown.pixelColor(at(rex.x() + 26, rex.y() + 8));
    // The brightest channel decides, whatever the hue. The bare picture's is 0x55, so it would
    // fail the limit of 0x40 and cannot pass for a pill.
    EXPECT_LT(pill.value(), 0x40) << pill.name().toStdString();
    // Zoomed out, only the dots.
    bridge.set_map_view_width(1024);
    EXPECT_TRUE(wait_until([&] {
        return field->property("drawn_count").toInt() == 2 && field->property("drawn_names").toInt() == 0;
    }));
}

// --- Pins on the map ---------------------------------------------------------------

TEST_F(MapPage, PinsAndThePickedPointFollowTheView)
{
    // No picture is installed here: the pins and the picked point are drawn on the pane even while
    // the map is loading. The pin sits at the view's centre, so it shows at 343, 328.
    bridge.set_map_view_width(343);
    bridge.set_map_center_x(500);
    bridge.set_map_center_y(500);
    SharedPinRow pin;
    pin.x = 500;
    pin.y = 500;
    pin.kind = 2;
    pin.label = QStringLiteral("Water");
    pin.id = QStringLiteral("p1");
    bridge.set_shared_pin_rows({ pin });
    // The pins are one drawing: the disc in its kind's colour on the pin's
    // point, the name tag hanging at its lower right.
    QQuickItem* layer = below("pinLayer");
    ASSERT_TRUE(layer);
    // Waits for both counts together, so a moment when one is already right and the other still
    // old does not pass.
    const auto drawn = [&](int discs, int labels) {
        return wait_until([&] {
            return layer->property("drawn_count").toInt() == discs
                && layer->property("drawn_labels").toInt() == labels;
        });
    };
    // Labels while less than 70 % of the map is in view.
    EXPECT_TRUE(drawn(1, 1));
    EXPECT_TRUE(quick_test::wait_for_frame(window()));
    {
        const QImage shown = window()->grabWindow();
        EXPECT_TRUE(near_colour(shown.pixelColor(at(343 + 6, 328 + 2)), QColor("#6DCFFF")));
        // In the disc's dark rim. 328 - 9.5 = 318.5 is rounded up by at(), so row 319 of the area
        // is read.
        EXPECT_TRUE(near_colour(shown.pixelColor(at(343, 328 - 9.5)), QColor("#111820")));
        const QColor tag = shown.pixelColor(at(343 + 26, 328 + 24));
        EXPECT_LT(tag.value(), 0x30) << tag.name().toStdString();
    }
    // One map pixel past the limit of 716.8: the name goes, the disc stays.
    bridge.set_map_view_width(1024 * 0.7f + 1);
    EXPECT_TRUE(drawn(1, 0));
    // Outside the area, none.
    bridge.set_map_view_width(100);
    // The view is now about 50 to 150 on both axes, far from the pin at 500.
    bridge.set_map_center_x(100);
    bridge.set_map_center_y(100);
    EXPECT_TRUE(drawn(0, 0));

    EXPECT_FALSE(below("MapPickMarker"));
    // The map's corner, left of and above the view. Unlike the pins, the marker is kept outside
    // the area and can be measured there.
    bridge.set_pin_x(0);
    bridge.set_pin_y(0);
    bridge.set_pin_picked(true);
    ASSERT_TRUE(below("MapPickMarker"));
    const QPointF pick = rect_in(below("MapPickMarker"), below("mapPane")).topLeft();
    // The view starts near 50 and is 100 wide, so the corner lies 343 px left of the area; the
    // marker's own corner is 12 px further out, which puts its centre 12 px in on the point.
    EXPECT_NEAR(pick.x(), -prop("view_left") / prop("view_span_x") * 686 - 12, 1e-3);
    EXPECT_NEAR(pick.y(), -prop("view_top") / prop("view_span_y") * 656 - 12, 1e-3);
    bridge.set_pin_picked(false);
    EXPECT_FALSE(below("MapPickMarker"));
}

TEST_F(MapPage, ClicksOnPinsReachTheMap)
{
    QList<QPointF> chosen;
    bridge.on_map_point_chosen([&](float x, float y) { chosen << QPointF(x, y); });
    bridge.set_map_view_width(1024);
    SharedPinRow pin;
    pin.x = 512;
    pin.y = 512;
    bridge.set_shared_pin_rows({ pin });
    bridge.set_pin_armed(true);
    // The pin has to be drawn before the click, or the click would meet an empty map and prove
    // nothing.
    ASSERT_TRUE(wait_until([&] { return below("pinLayer")->property("drawn_count").toInt() == 1; }));
    click((kArea + QPointF(343, 328)).toPoint());
    // Exactly one: the pin neither swallows the click nor lets it be counted twice.
    EXPECT_EQ(chosen.size(), 1);
}

TEST_F(MapPage, HoverReachesLayerPointsUnderTheMapsTouchArea)
{
    install_picture();
    bridge.set_map_view_width(1024);
    bridge.set_minimap_rows(
        { MapMarker { QStringLiteral("💧"), QStringLiteral("Water"), QColor("#6DCFFF"), 512, 512, false } });
    QQuickItem* field = below("pointLayer");
    ASSERT_TRUE(field);
    ASSERT_TRUE(wait_until([&] { return field->property("drawn_count").toInt() == 1; }));
    EXPECT_EQ(below("hoveredPoint"), nullptr);
    // The point under the pointer is drawn as a row, grown and named.
    const QPointF centre = kArea + QPointF(343, 328);
    hover(centre.toPoint());
    QQuickItem* row = nullptr;
    // The lambda stores what it finds, so the checks below use the very row that ended the wait.
    ASSERT_TRUE(wait_until([&] { return (row = below("hoveredPoint")) != nullptr; }));
    EXPECT_TRUE(row->property("hovered").toBool());
    EXPECT_EQ(row->property("size").toDouble(), 24);
    // The layer leaves out the point while the row stands for it, so it is not drawn twice.
    EXPECT_TRUE(wait_until([&] { return field->property("drawn_count").toInt() == 0; }));
    QQuickItem* pill = quick_test::loaded(quick_test::find_item(row, "pillLoader"));
    ASSERT_TRUE(pill);
    EXPECT_EQ(quick_test::find_item(pill, "caption")->property("text").toString(), "Water");
    // The row is 24 px across and centred on the point, so its left edge is 12 px before it.
    EXPECT_NEAR(quick_test::scene_pos(row).x(), centre.x() - 12, 0.5);
    // Still held while the pointer is on the grown disc, let go off it.
    QTest::mouseMove(window(), (centre + QPointF(10, 0)).toPoint());
    // 10 px is still within the grown disc's radius of 12, and the 30 px of the next move is well
    // beyond it.
    EXPECT_TRUE(below("hoveredPoint"));
    QTest::mouseMove(window(), (centre + QPointF(30, 0)).toPoint());
    ASSERT_TRUE(wait_until([&] { return below("hoveredPoint") == nullptr; }));
    // The layer takes the point back when the row goes; without this it would vanish after the
    // first hover.
    EXPECT_TRUE(wait_until([&] { return field->property("drawn_count").toInt() == 1; }));
    // The map still takes the drag over the marker.
    bridge.set_map_view_width(500);
    // Read after the view was narrowed to 500: at the full width the map has no room to move
    // sideways. The drag of 40 px to the left should then raise the centre by about 29.
    const float before = bridge.map_center_x();
    drag(centre.toPoint(), (centre + QPointF(-40, 0)).toPoint());
    EXPECT_GT(bridge.map_center_x(), before);
}

// --- Plain text ----------------------------------------------------------------------

TEST_F(MapPage, ServiceAndPlayerStringsShowAsPlainText)
{
    // Taken as rich text this would show a bold x and ask for a picture; as plain text each
    // character stays visible.
    const QString markup = QStringLiteral("<b>x</b><img src=\"http://127.0.0.1:9/p.png\">");
    install_picture();
    bridge.set_map_view_width(400);
    bridge.set_map_label_rows({ MapLabel { markup, QColor("#3399FF"), 512, 512, false } });
    bridge.set_map_marker_rows({ PositionRow { markup, QString(), 0, 520, 520, false } });
    SharedPinRow pin;
    pin.x = 512;
    pin.y = 512;
    pin.label = markup;
    bridge.set_shared_pin_rows({ pin });
    // The pin's and the player's names are painted with the others of their
    // layers, as the texts they are; no text item takes them as markup.
    const auto texts = items_below(below("mapPane"), [&](QQuickItem* i) {
        return i->property("text").toString() == markup
            && i->metaObject()->indexOfProperty("textFormat") >= 0;
    });
    // No text item below the pane may hold the string, since the layers paint it themselves.
    EXPECT_EQ(texts.size(), 0);
    // Runs when the check above has failed, as EXPECT goes on: it names each item found and tells
    // whether it at least uses plain text, which is format 0.
    for (QQuickItem* t : texts)
        EXPECT_EQ(t->property("textFormat").toInt(), 0) << t->objectName().toStdString();
    // The place label is painted into the map as the text it is.
    EXPECT_TRUE(wait_until([&] {
        return quick_test::find_item(below("MapOverlayLayers"), "canvas")->property("drawn_labels").toInt()
            == 1;
    }));
}

} // namespace
