// The kill feed in the client: accepted kills fill the real kill-feed window
// under Xvfb, which sits at the screen's top right, reveals the new row in
// place, lets the mouse through, keeps four rows and hides when they expire.
#include "app/app.h"
#include "app/killfeedlink.h"
#include "app/overlaymodule.h"

#include "shell_test_support.h"

#include "bridge/appbridge.h"
#include "overlay/overlaywindow.h"
#include "quick_fixture.h"
#include "waits.h"
#include "window/appwindow.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQmlEngineExtensionPlugin>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

namespace {

net::Json kill(const std::string& id)
{
    return map::killfeed_sample_entry(QString::fromStdString(id), QStringLiteral("player"),
        net::Json { { "name", "Rex" }, { "species", "Tyrannosaurus" } },
        net::Json { { "name", "Trike" }, { "species", "Triceratops" } });
}

class KillFeedLink : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qunsetenv("MORKALIN_OFFSCREEN");
        qunsetenv("MORKALIN_EDGE");
        fonts_register_once();
        ui_engine_prepare(engine, bridge);
        ShellServices sv = quiet_services();
        sv.killfeed_window = killfeed_window_factory([this] { return &engine; });
        state = app_state_init(
            bridge, &main_window, notifier, secrets, [sv](AppState&) { return sv; }, { "morkalin-voice" });
        // The party list stands below the kill feed: the HUD opens it.
        state->features.overlay = std::make_unique<OverlayModule>(*state, &engine);
        state->features.overlay->hud_show_overlay();
    }
    // Whether the party list stands where `rows` kill-feed rows put it.
    bool party_placed_below(int rows)
    {
        map::OverlayDriver* windows = &state->features.overlay->windows();
        const int y = rows <= 0 ? 12 : 20 + 79 * std::min(rows, 4);
        return wait_until(
            [&] { return windows->party() && windows->party()->outer_geometry().first.y() == y; });
    }

    void accept(const std::string& id, std::optional<QString> viewer = QStringLiteral("76561190000000001"))
    {
        killfeed_accept(*state, kill(id), viewer, seen);
    }
    QQuickWindow* feed_window()
    {
        for (QWindow* w : QGuiApplication::topLevelWindows())
            if (w->title() == QLatin1String("Morkalin kill feed"))
                return qobject_cast<QQuickWindow*>(w);
        return nullptr;
    }
    QStringList shown_ids()
    {
        QStringList ids;
        for (const KillfeedEntry& e : state->killfeed_entries)
            ids << e.record.value("id").toString();
        return ids;
    }
    // The row items the window's repeater made, in slot order.
    QList<QQuickItem*> row_items()
    {
        QList<QQuickItem*> out;
        QQuickWindow* w = feed_window();
        QObject* repeater = w ? quick_test::find_item(w->contentItem(), "killRows") : nullptr;
        if (!repeater)
            return out;
        for (int i = 0; i < repeater->property("count").toInt(); ++i) {
            QQuickItem* item = nullptr;
            QMetaObject::invokeMethod(repeater, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, i));
            out << item;
        }
        return out;
    }

    ConfigDirFixture dir;
    QQmlEngine engine;
    AppBridge bridge;
    QQuickWindow main_window;
    QuietNotifier notifier;
    MemorySecretStore secrets;
    map::KillfeedSeen seen;
    std::unique_ptr<AppState> state;
};

TEST_F(KillFeedLink, KillShowsTopRightRevealsInPlaceAndLetsTheMouseThrough)
{
    accept("k1");
    QQuickWindow* w = feed_window();
    ASSERT_TRUE(w);
    // Before the loop runs again, so before its 40 ms can be up: the row is
    // there, not revealed yet, and the window takes clicks.
    QList<QQuickItem*> items = row_items();
    ASSERT_EQ(items.size(), 1);
    EXPECT_FALSE(items[0]->property("revealed").toBool());
    EXPECT_FALSE(w->flags() & Qt::WindowTransparentForInput);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const int screen_w = QGuiApplication::primaryScreen()->geometry().width();
    EXPECT_EQ(w->position(), QPoint(std::max(0, screen_w - 524), 8));
    EXPECT_TRUE(party_placed_below(1));

    // 40 ms later: the same row item is revealed, and clicks go to the game.
    QPointer<QQuickItem> first = items[0];
    ASSERT_TRUE(QTest::qWaitFor([&] { return first && first->property("revealed").toBool(); }, 2000));
    EXPECT_EQ(row_items().value(0), first.data());
    EXPECT_TRUE(w->flags() & Qt::WindowTransparentForInput);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->property("appear").toReal() == 1.0; }, 2000));

    // A second kill comes first and fades in; the revealed one shows at once below it.
    accept("k2");
    items = row_items();
    ASSERT_EQ(items.size(), 2);
    EXPECT_FALSE(items[0]->property("revealed").toBool());
    EXPECT_EQ(items[0]->property("appear").toReal(), 0.0);
    EXPECT_TRUE(items[1]->property("revealed").toBool());
    EXPECT_EQ(items[1]->property("appear").toReal(), 1.0);
    EXPECT_EQ(items[1]->y(), 4 + 79);

    // A repeat is ignored; a fifth kill pushes the oldest out. The window
    // follows within a frame.
    accept("k2");
    for (const char* id : { "k3", "k4", "k5" })
        accept(id);
    EXPECT_EQ(shown_ids(), (QStringList { "k5", "k4", "k3", "k2" }));
    EXPECT_TRUE(wait_until([&] { return row_items().size() == 4; }));
    EXPECT_TRUE(party_placed_below(4));

    const QString png = dir.path("feed.png");
    window_snapshot_image(state->killfeed_window.get(), png);
    EXPECT_EQ(QImage(png).size(), QSize(512, 324));
}

// Kills faster than frames: the rows are made anew once a frame, not at
// each kill, and the last ones are shown.
TEST_F(KillFeedLink, ABurstOfKillsMakesTheRowsOnceAFrame)
{
    accept("k0");
    QQuickWindow* w = feed_window();
    ASSERT_TRUE(w && QTest::qWaitForWindowExposed(w));
    QObject* repeater = quick_test::find_item(w->contentItem(), "killRows");
    ASSERT_TRUE(repeater);
    QSignalSpy made(repeater, SIGNAL(itemAdded(int, QQuickItem*)));
    QElapsedTimer clock;
    clock.start();
    for (int i = 1; i <= 100; ++i)
        accept("burst" + std::to_string(i));
    const qint64 took = clock.elapsed();
    ASSERT_TRUE(wait_until([&] { return row_items().size() == 4 && state->killfeed_window; }));
    EXPECT_TRUE(wait_until([&] {
        const QList<QQuickItem*> items = row_items();
        return items.size() == 4 && items[0]->property("revealed").toBool();
    }));
    EXPECT_EQ(shown_ids(), (QStringList { "burst100", "burst99", "burst98", "burst97" }));
    // The first kill may make its rows at once; the others wait for the
    // frame's end, and every frame the burst took makes four at most.
    EXPECT_LE(made.count(), 2 + 4 * (took / 16 + 2)) << took << " ms";
}

TEST_F(KillFeedLink, WithoutTheSignedInIdNothingIsShown)
{
    accept("k1", std::nullopt);
    EXPECT_TRUE(shown_ids().isEmpty());
    EXPECT_EQ(feed_window(), nullptr);
    // Not remembered either: the same kill shows once the viewer is known.
    accept("k1");
    EXPECT_EQ(shown_ids(), QStringList { "k1" });
}

TEST_F(KillFeedLink, RowsLeaveAfterTenSecondsAndTheWindowHides)
{
    // Timed from before the kill arrives: making its window may take a
    // while on a loaded machine, and the 10 s run from its arrival.
    QElapsedTimer clock;
    clock.start();
    accept("k1");
    QQuickWindow* w = feed_window();
    ASSERT_TRUE(w && QTest::qWaitForWindowExposed(w));

    // An entry aged by hand leaves at the next update; the others stay.
    accept("k2");
    state->killfeed_entries.front().arrived -= std::chrono::seconds(10);
    killfeed_window_update(*state);
    EXPECT_EQ(shown_ids(), QStringList { "k1" });
    EXPECT_EQ(row_items().size(), 1);

    // The timer started with the kill removes it 10 s after it arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); }, 15000));
    EXPECT_GE(clock.elapsed(), 9900);
    EXPECT_TRUE(shown_ids().isEmpty());
    EXPECT_TRUE(row_items().isEmpty());
    EXPECT_TRUE(party_placed_below(0));

    // The same window comes back with the next kill, within a frame.
    accept("k3");
    EXPECT_TRUE(wait_until([&] { return w->isVisible() && row_items().size() == 1; }));
    EXPECT_EQ(feed_window(), w);
}

} // namespace
