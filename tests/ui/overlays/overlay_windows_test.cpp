// The overlay windows as real X11 windows under Xvfb: their window manager
// hints (tool, above, no decorations, no input focus), mouse pass-through,
// placement, the kill-feed rows, and their shape with and without a
// compositing manager.
#include "bridge/appbridge.h"
#include "overlay/overlaymask.h"
#include "overlay/overlaywindow.h"
#include "quick_fixture.h"
#include "waits.h"
#include "window/appwindow.h"
#include "x11_props.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlEngineExtensionPlugin>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using namespace quick_test;

namespace {

class Overlay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fonts_register_once();
        ui_engine_prepare(engine, bridge);
        QString error;
        feed = map::KillFeedOverlay::create(engine, &error);
        ASSERT_TRUE(feed) << error.toStdString();
    }
    static KillFeedRow row(const char* id, bool killer, bool revealed)
    {
        KillFeedRow r;
        r.id = id;
        r.victim_name = QStringLiteral("Trike");
        r.killer_name = QStringLiteral("Rex");
        r.has_killer = killer;
        r.revealed = revealed;
        return r;
    }

    QQmlEngine engine;
    AppBridge bridge;
    std::unique_ptr<map::KillFeedOverlay> feed;
};

TEST_F(Overlay, KillFeedIsAnUndecoratedToolWindowAboveOthers)
{
    feed->set_position({ 1396, 8 });
    feed->show();
    QQuickWindow* w = feed->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_EQ(w->title(), "Morkalin kill feed");
    EXPECT_EQ(w->size(), QSize(512, 324));
    const QString type = xprop(w->winId(), "_NET_WM_WINDOW_TYPE");
    EXPECT_TRUE(type.contains("_NET_WM_WINDOW_TYPE_UTILITY")) << type.toStdString();
    const QString state = xprop(w->winId(), "_NET_WM_STATE");
    EXPECT_TRUE(state.contains("_NET_WM_STATE_ABOVE")) << state.toStdString();
    const QString hints = xprop(w->winId(), "WM_HINTS");
    EXPECT_TRUE(hints.contains("False")) << hints.toStdString(); // does not take input focus
    EXPECT_FALSE(xprop(w->winId(), "_MOTIF_WM_HINTS").contains("not found"));
    EXPECT_EQ(w->position(), QPoint(1396, 8));
}

TEST_F(Overlay, ClickThroughLetsTheMouseReachTheWindowBelow)
{
    QQuickWindow below;
    below.setGeometry(1300, 0, 620, 400);
    below.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&below));
    feed->set_position({ 1396, 8 });
    feed->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(feed->window()));
    feed->set_click_through(true);
    EXPECT_TRUE(feed->window()->flags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(feed->window()->isVisible());
    feed->set_click_through(false);
    EXPECT_FALSE(feed->window()->flags().testFlag(Qt::WindowTransparentForInput));
}

TEST_F(Overlay, RowsPlaceThemselvesFromTheirIndex)
{
    feed->set_rows({ row("a", true, true), row("b", false, true), row("c", true, false) });
    feed->show();
    ASSERT_TRUE(wait_for_frame(feed->window()));
    QQuickItem* root = feed->window()->contentItem();
    QQuickItem* first = find_item(root, "killRow0");
    QQuickItem* second = find_item(root, "killRow1");
    QQuickItem* third = find_item(root, "killRow2");
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->width(), 500);
    EXPECT_EQ(first->x(), 6);
    EXPECT_EQ(second->width(), 260);
    EXPECT_EQ(second->x() + second->width(), 506);
    EXPECT_EQ(second->y(), 83);
    EXPECT_EQ(third->opacity(), 0); // not revealed yet: invisible, 20 px to the right
    EXPECT_EQ(third->x(), 26);

    feed->set_rows({ row("a", true, true), row("b", false, true), row("c", true, true) });
    ASSERT_SOON_EQ_WITHIN(third->opacity(), 1.0, kWaitDeadlineMs);
    EXPECT_EQ(third->x(), 6);
}

// A connection of the test's own to the X server, which sees the windows as
// the server shows them.
class XServer
{
public:
    XServer()
        : m_display(XOpenDisplay(nullptr))
    {
    }
    ~XServer()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    Display* display() const { return m_display; }
    Atom compositor_selection() const { return XInternAtom(m_display, "_NET_WM_CM_S0", False); }
    // The window's bounding shape: its rectangles within the window, or the
    // whole window when it has no shape of its own.
    QRegion shape(const QWindow& w) const
    {
        XSync(m_display, False);
        int count = 0, ordering = 0;
        XRectangle* rects = XShapeGetRectangles(m_display, w.winId(), ShapeBounding, &count, &ordering);
        QRegion region;
        for (int i = 0; i < count; ++i)
            region += QRect(rects[i].x, rects[i].y, rects[i].width, rects[i].height);
        if (rects)
            XFree(rects);
        return region & QRect(QPoint(0, 0), w.size());
    }

private:
    Display* m_display;
};

qint64 area(const QRegion& region)
{
    qint64 sum = 0;
    for (const QRect& r : region)
        sum += qint64(r.width()) * r.height();
    return sum;
}

// Whether every pixel the picture draws more than half opaque lies within
// the region.
bool drawn_within(const QImage& picture, const QRegion& region)
{
    if (picture.isNull())
        return false;
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) > 127 && !region.contains(QPoint(x, y)))
                return false;
    }
    return true;
}

// Xvfb runs no compositing manager, so the server would show the window's
// transparent pixels black over the game: the kill feed's window is cut to
// what it draws, every pixel drawn more than half opaque inside its shape
// (a shadow's faint ones and a rounded corner's smoothed edge outside) and
// the empty rest of the window outside; with no row it shows nothing.
TEST_F(Overlay, WithoutACompositorTheWindowIsCutToWhatItDraws)
{
    XServer x;
    ASSERT_NE(x.display(), nullptr);
    ASSERT_EQ(XGetSelectionOwner(x.display(), x.compositor_selection()), Window(None));
    feed->set_rows({ row("a", true, true) });
    feed->show();
    QQuickWindow* w = feed->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ASSERT_EQ(w->devicePixelRatio(), 1.0);
    const QRegion whole(QRect(QPoint(0, 0), w->size()));
    QRegion shape;
    EXPECT_TRUE(wait_until([&] {
        shape = x.shape(*w);
        return shape != whole && !shape.isEmpty() && drawn_within(feed->snapshot(), shape);
    })) << area(shape);
    // One row of 500 x 80 or so, not the window's 512 x 324.
    EXPECT_LT(area(shape), area(whole) / 3) << area(shape);

    feed->set_rows({});
    EXPECT_TRUE(wait_until([&] { return x.shape(*w).isEmpty(); })) << area(x.shape(*w));
}

// The pixels the server shows inside the window's shape that differ from what
// the window draws by more than a little in some channel.
int shown_unlike_drawn(const XServer& x, QQuickWindow& w, const QImage& drawn)
{
    const QRegion shape = x.shape(w);
    XImage* shown = XGetImage(x.display(), w.winId(), 0, 0, w.width(), w.height(), AllPlanes, ZPixmap);
    if (!shown || shape.isEmpty() || drawn.isNull())
        return -1;
    const QImage mine = drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int unlike = 0;
    for (const QRect& r : shape)
        for (int py = r.top(); py <= r.bottom(); ++py)
            for (int px = r.left(); px <= r.right(); ++px) {
                const unsigned long p = XGetPixel(shown, px, py);
                const QRgb m = mine.pixel(px, py);
                if (std::abs(int((p >> 16) & 255) - qRed(m)) > 24
                    || std::abs(int((p >> 8) & 255) - qGreen(m)) > 24
                    || std::abs(int(p & 255) - qBlue(m)) > 24)
                    ++unlike;
            }
    XDestroyImage(shown);
    return unlike;
}

// A row that slides in grows the window's shape on every frame; the server's
// exposes of what the shape adds are left out, as the frame draws that area
// itself: the slide draws about one frame per step of its motion (280 ms), not
// two, and the server shows the row whole where it comes to rest.
TEST_F(Overlay, ARowSlidingInDrawsEachFrameOnceAndShowsWhole)
{
    XServer x;
    ASSERT_NE(x.display(), nullptr);
    ASSERT_EQ(XGetSelectionOwner(x.display(), x.compositor_selection()), Window(None));
    feed->set_position({ 1396, 8 });
    feed->set_rows({ row("a", true, false) });
    feed->show();
    QQuickWindow* w = feed->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ASSERT_TRUE(wait_for_frame(w));
    std::atomic<int> frames = 0;
    QObject::connect(
        w, &QQuickWindow::frameSwapped, w, [&frames] { ++frames; }, Qt::DirectConnection);

    feed->set_rows({ row("a", true, true) });
    QQuickItem* first = find_item(w->contentItem(), "killRow0");
    ASSERT_TRUE(first);
    ASSERT_SOON_EQ_WITHIN(first->opacity(), 1.0, kWaitDeadlineMs);
    EXPECT_TRUE(wait_until([&] { return shown_unlike_drawn(x, *w, feed->snapshot()) == 0; }))
        << shown_unlike_drawn(x, *w, feed->snapshot());
    // 280 ms at 60 frames a second is 17 steps, and one frame settles it;
    // each expose drawn as well made 25 here (34 in the running client).
    EXPECT_GT(frames.load(), 2);
    EXPECT_LE(frames.load(), 21);
}

// With a compositing manager (a client owning its selection, as one does while
// it runs) the window keeps its whole shape and blends; once it is gone, the
// next show cuts the window again.
TEST_F(Overlay, WithACompositorTheWindowStaysWholeAndBlends)
{
    XServer x;
    ASSERT_NE(x.display(), nullptr);
    const Window manager
        = XCreateSimpleWindow(x.display(), DefaultRootWindow(x.display()), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(x.display(), x.compositor_selection(), manager, CurrentTime);
    ASSERT_EQ(XGetSelectionOwner(x.display(), x.compositor_selection()), manager);
    feed->set_rows({ row("a", true, true) });
    feed->show();
    QQuickWindow* w = feed->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ASSERT_TRUE(wait_for_frame(w));
    EXPECT_TRUE(w->mask().isEmpty());
    EXPECT_EQ(x.shape(*w), QRegion(QRect(QPoint(0, 0), w->size())));

    XDestroyWindow(x.display(), manager); // the selection goes with its window
    XSync(x.display(), False);
    feed->hide();
    feed->show();
    EXPECT_TRUE(
        wait_until([&] { return area(x.shape(*w)) < area(QRegion(QRect(QPoint(0, 0), w->size()))); }));
}

struct DrawnCase
{
    const char* name;
    const char* items; // inside a 300 × 300 window
    QRegion drawn;
};

class DrawnRegion : public ::testing::TestWithParam<DrawnCase>
{
};

// What a window draws: the boxes of the items with content, cut by the
// clips above them; a clip within what is already drawn adds nothing.
TEST_P(DrawnRegion, IsTheItemsBoxesWithinTheirClips)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(QByteArray("import QtQuick\nItem {\n") + GetParam().items + "\n}",
        QUrl(QStringLiteral("qrc:/drawn.qml")));
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(root) << component.errorString().toStdString();
    QQuickWindow window;
    window.resize(300, 300);
    root->setParentItem(window.contentItem());
    EXPECT_EQ(map::overlay_drawn_region(window), GetParam().drawn);
    root->setParentItem(nullptr);
}

// A 40 x 20 box at (10, 10) rounded by 4.
const QRegion kRounded4 = QRegion(12, 10, 36, 1) + QRegion(11, 11, 38, 1) + QRegion(10, 12, 40, 16)
    + QRegion(11, 28, 38, 1) + QRegion(12, 29, 36, 1);

INSTANTIATE_TEST_SUITE_P(Cases, DrawnRegion,
    ::testing::Values(
        DrawnCase { "clip_inside",
            "Rectangle { width: 100; height: 100 }\n"
            "Item { x: 10; y: 10; width: 50; height: 50; clip: true; Rectangle { width: 200; height: 200 } }",
            QRegion(0, 0, 100, 100) },
        DrawnCase { "clip_past_the_edge",
            "Rectangle { width: 100; height: 100 }\n"
            "Item { x: 80; width: 50; height: 50; clip: true; Rectangle { width: 200; height: 200 } }",
            QRegion(0, 0, 100, 100).united(QRect(80, 0, 50, 50)) },
        DrawnCase { "clip_before_the_drawing",
            "Item { x: 10; y: 10; width: 50; height: 50; clip: true; Rectangle { width: 200; height: 200 } "
            "}\n"
            "Rectangle { width: 100; height: 100 }",
            QRegion(0, 0, 100, 100) },
        DrawnCase { "no_clip",
            "Rectangle { width: 100; height: 100 }\n"
            "Item { x: 50; y: 50; Rectangle { width: 100; height: 100 } }",
            QRegion(0, 0, 100, 100).united(QRect(50, 50, 100, 100)) },
        // A rounded box leaves out the pixels past its corners (their
        // centres outside the arc), and a shadow counts for nothing: it
        // would show as a dark frame.
        DrawnCase { "rounded_and_shadowed",
            "Rectangle { x: 10; y: 10; width: 40; height: 20; radius: 4 }\n"
            "Item { readonly property bool blends_below: true; Image { width: 200; height: 200 } }",
            kRounded4 },
        // Touching what is drawn before it, or cut by a clip, a rounded box
        // still leaves out its corners.
        DrawnCase { "rounded_over_drawn",
            "Rectangle { x: 48; y: 28; width: 2; height: 2 }\n"
            "Rectangle { x: 10; y: 10; width: 40; height: 20; radius: 4 }",
            kRounded4 + QRect(48, 28, 2, 2) },
        DrawnCase { "rounded_in_a_clip",
            "Item { x: 10; y: 10; width: 40; height: 10; clip: true\n"
            "  Rectangle { width: 40; height: 20; radius: 4 } }",
            kRounded4& QRect(10, 10, 40, 10) }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
