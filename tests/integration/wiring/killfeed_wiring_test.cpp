// The kill feed in the running client: a kill the service pushes over the
// live session shows as a row of the kill-feed window, once.
#include "wiring_fixture.h"

#include <algorithm>

#include <QQmlEngine>
#include <QQuickItem>
#include <QQmlEngineExtensionPlugin>

Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using namespace wiringtest;

namespace {

class KillFeedWiring : public Wiring
{
protected:
    bool with_ui_engine() const override { return true; }
    void push_kill(const QString& id)
    {
        const QJsonObject message { { "type", "killfeed" }, { "id", id }, { "cause", "player" },
            { "killer", QJsonObject { { "name", "Rex" }, { "species", "Tyrannosaurus" } } },
            { "victim", QJsonObject { { "name", "Trike" }, { "species", "Triceratops" } } } };
        ASSERT_EQ(standin.post_json("/_standin/ws/send", { { "message", message } }).status, 200);
    }
    // Counts matches instead of stopping at the first, so a duplicate shows as 2 and an id not yet
    // arrived as 0.
    int rows_with(const QString& id)
    {
        return read_state<int>([&](AppState& s) {
            return int(std::count_if(s.killfeed_entries.begin(), s.killfeed_entries.end(),
                [&](const KillfeedEntry& e) { return e.record.value("id").toString() == id; }));
        });
    }
    // Found by its exact title; null when no window bears it or the one that does is not a Qt
    // Quick window.
    QQuickWindow* feed_window()
    {
        for (QWindow* w : QGuiApplication::topLevelWindows())
            if (w->title() == QLatin1String("Morkalin kill feed"))
                return qobject_cast<QQuickWindow*>(w);
        return nullptr;
    }
};

TEST_F(KillFeedWiring, KillPushedByTheServiceShowsOneRow)
{
    push_kill(QStringLiteral("wiring-kill-1"));
    ASSERT_TRUE(wait_for([&] { return rows_with("wiring-kill-1") == 1; }));
    QQuickWindow* w = feed_window();
    ASSERT_TRUE(w);
    ASSERT_TRUE(wait_for([&] { return w->isVisible() && (w->flags() & Qt::WindowTransparentForInput); }));
    // Only direct children of the content item are searched, so killRows must sit at the window's
    // top level.
    const QList<QQuickItem*> items = w->contentItem()->childItems();
    const auto found = std::find_if(
        items.begin(), items.end(), [](QQuickItem* i) { return i->objectName() == "killRows"; });
    QQuickItem* repeater = found == items.end() ? nullptr : *found;
    ASSERT_TRUE(repeater);
    // Compared with the whole feed, not with 1, so other entries do not matter.
    EXPECT_EQ(repeater->property("count").toInt(),
        read_state<int>([](AppState& s) { return int(s.killfeed_entries.size()); }));

    // The same kill announced again adds nothing.
    push_kill(QStringLiteral("wiring-kill-1"));
    // A marker sent after the repeat: once it shows, the repeat has had its turn. Checked without
    // it, the count of 1 could hold merely because the repeat had not arrived.
    push_kill(QStringLiteral("wiring-kill-2"));
    ASSERT_TRUE(wait_for([&] { return rows_with("wiring-kill-2") == 1; }));
    EXPECT_EQ(rows_with("wiring-kill-1"), 1);
}

} // namespace
