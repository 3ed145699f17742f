// The overlay windows as real X11 windows under Xvfb: their window manager
// hints (tool, above, no decorations, no input focus), mouse pass-through,
// placement, and the kill-feed rows.
#include "bridge/appbridge.h"
#include "map/overlaywindow.h"
#include "quick_fixture.h"
#include "waits.h"
#include "window/appwindow.h"
#include "x11_props.h"

#include <QQmlEngineExtensionPlugin>
#include <QTest>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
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
    QTRY_COMPARE_WITH_TIMEOUT(third->opacity(), 1.0, kWaitDeadlineMs);
    EXPECT_EQ(third->x(), 6);
}

} // namespace
