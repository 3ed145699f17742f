// The overlay windows in the running client: a kill the service pushes over
// the live session shows as a row of the kill-feed window, once; a session
// restart clears the feed; the map key's big map shows the own surroundings.
#include "wiring_fixture.h"

#include "cost_watch.h"

#include "app/overlaymodule.h"
#include "bridge/hudrules.h"
#include "overlay/overlaylogic.h"
#include "overlay/overlaywindows.h"

#include <algorithm>
#include <cmath>

#include <QPointer>
#include <QQmlEngine>
#include <QQmlEngineExtensionPlugin>
#include <QQuickItem>

Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using namespace wiringtest;

namespace {

// The UI thread's longest stall through a flood of kills, and the memory
// it may keep after it.
constexpr qint64 kMaxFloodStallMs = 150;
constexpr qint64 kMaxFloodKeptBytes = 10LL * 1024 * 1024;

class OverlayWiring : public Wiring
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
    int rows_with(const QString& id)
    {
        return read_state<int>([&](AppState& s) {
            return int(std::count_if(s.killfeed_entries.begin(), s.killfeed_entries.end(),
                [&](const KillfeedEntry& e) { return e.record.value("id").toString() == id; }));
        });
    }
    QQuickWindow* feed_window()
    {
        for (QWindow* w : QGuiApplication::topLevelWindows())
            if (w->title() == QLatin1String("Morkalin kill feed"))
                return qobject_cast<QQuickWindow*>(w);
        return nullptr;
    }
};

TEST_F(OverlayWiring, KillPushedByTheServiceShowsOneRow)
{
    push_kill(QStringLiteral("wiring-kill-1"));
    ASSERT_TRUE(wait_for([&] { return rows_with("wiring-kill-1") == 1; }));
    QQuickWindow* w = feed_window();
    ASSERT_TRUE(w);
    ASSERT_TRUE(wait_for([&] { return w->isVisible() && (w->flags() & Qt::WindowTransparentForInput); }));
    const QList<QQuickItem*> items = w->contentItem()->childItems();
    const auto found = std::find_if(
        items.begin(), items.end(), [](QQuickItem* i) { return i->objectName() == "killRows"; });
    QQuickItem* repeater = found == items.end() ? nullptr : *found;
    ASSERT_TRUE(repeater);
    EXPECT_EQ(repeater->property("count").toInt(),
        read_state<int>([](AppState& s) { return int(s.killfeed_entries.size()); }));

    // The same kill announced again adds nothing.
    push_kill(QStringLiteral("wiring-kill-1"));
    push_kill(QStringLiteral("wiring-kill-2"));
    ASSERT_TRUE(wait_for([&] { return rows_with("wiring-kill-2") == 1; }));
    EXPECT_EQ(rows_with("wiring-kill-1"), 1);
}

// 1,000 kills a second for 10 s, each its own, over the service's live
// session: the UI thread keeps answering through the flood and the 2 s
// after it, when the first entries' expiry comes, the feed shows the last
// kills, and the memory the flood took is given back.
TEST_F(OverlayWiring, AFloodOfKillsKeepsTheUiThreadAnswering)
{
    // The window's renderer is made with the first kill, before the flood.
    push_kill(QStringLiteral("before-the-flood"));
    ASSERT_TRUE(wait_for([&] {
        QQuickWindow* w = feed_window();
        return w && w->isVisible() && (w->flags() & Qt::WindowTransparentForInput);
    }));
    ui_engine->collectGarbage();
    const qint64 before = held_bytes();
    QElapsedTimer clock;
    UiStallWatch watch;
    clock.start();
    watch.start();
    const QString kill = QStringLiteral(R"({"type":"killfeed","id":"flood-{i}","cause":"player",)"
                                        R"("killer":{"name":"Rex {i}","species":"Tyrannosaurus"},)"
                                        R"("victim":{"name":"Trike {i}","species":"Triceratops"}})");
    ASSERT_EQ(standin
                  .post_json("/_standin/ws/send",
                      { { "steamId", QString::fromLatin1(kDemoId) }, { "raw", kill }, { "repeat", 10000 },
                          { "perSecond", 1000 } })
                  .status,
        200);
    EXPECT_TRUE(
        wait_for([&] { return rows_with("flood-00009999") == 1 && clock.elapsed() >= 12000; }, 40000));
    const qint64 stall = watch.longest();
    ui_engine->collectGarbage();
    const qint64 kept = held_bytes() - before;
    std::printf("[ figures ] kill flood: stall %lld ms in %lld ms, kept %+.1f MiB\n", qlonglong(stall),
        qlonglong(clock.elapsed()), double(kept) / (1024.0 * 1024.0));
    EXPECT_LT(stall, kMaxFloodStallMs);
    EXPECT_LT(kept, kMaxFloodKeptBytes);
    EXPECT_EQ(
        read_state<int>([](AppState& s) { return s.killfeed_window ? s.killfeed_window->row_count() : -1; }),
        4);
}

TEST_F(OverlayWiring, SessionRestartEmptiesTheFeedAndLiftsThePartyWindow)
{
    app->features.overlay->hud_show_overlay();
    map::PartyOverlay* party
        = read_state<map::PartyOverlay*>([](AppState& s) { return s.features.overlay->windows().party(); });
    ASSERT_TRUE(party);
    push_kill(QStringLiteral("restart-kill-1"));
    push_kill(QStringLiteral("restart-kill-2"));
    ASSERT_TRUE(wait_for([&] { return rows_with("restart-kill-2") == 1; }));
    // Below two kill rows, within a frame: 20 + 79 x 2.
    EXPECT_TRUE(wait_for([&] { return party->window()->y() == 178; })) << party->window()->y();
    QQuickWindow* w = feed_window();
    ASSERT_TRUE(w && w->isVisible());

    app_restart_session(*app);
    EXPECT_EQ(read_state<int>([](AppState& s) { return int(s.killfeed_entries.size()); }), 0);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(party->window()->y(), 12);
}

// The party window tells of each member whether she is in the game, as the
// service's party rows say it: her stats while she plays, and "not in the
// game" once she has left it.
TEST_F(OverlayWiring, ThePartyWindowSaysWhetherEachMemberIsInTheGame)
{
    app->features.overlay->hud_show_overlay();
    map::PartyOverlay* party
        = read_state<map::PartyOverlay*>([](AppState& s) { return s.features.overlay->windows().party(); });
    ASSERT_TRUE(party);
    for (const bool in_game : { true, false }) {
        SCOPED_TRACE(in_game ? "in the game" : "out of the game");
        ASSERT_EQ(
            standin
                .post_json(QStringLiteral("/_standin/player"),
                    QJsonObject { { "steamId", QString::fromLatin1(kSecondId) }, { "inGame", in_game } })
                .status,
            200);
        QString shown;
        EXPECT_TRUE(wait_for([&] {
            for (const HudPartyRow& row : party->members())
                if (row.name_text.contains(QStringLiteral("Sunny Trike"))) {
                    shown = row.stats_text;
                    return row.in_game == in_game && (shown == QStringLiteral("ไม่ได้อยู่ในเกม")) == !in_game;
                }
            return false;
        })) << shown.toStdString();
    }
}

// The map key opens the disc around the own dinosaur with the layers' markers
// and the places' labels near it, all inside the disc.
TEST_F(OverlayWiring, BigMapShowsTheMarkersAndLabelsAroundTheOwnDinosaur)
{
    bridge.navigate(QStringLiteral("map")); // the page's refresh spreads the layer markers
    ASSERT_TRUE(wait_for([&] { return bridge.map_image_ready() && bridge.map_zone_rows()->rowCount() > 0; }));
    ASSERT_TRUE(wait_for([&] { return bridge.minimap_rows()->rowCount() > 0; }));
    hotkey_action(*app, HotkeyAction::Map, true);
    map::BigMapOverlay* big
        = read_state<map::BigMapOverlay*>([](AppState& s) { return s.features.overlay->windows().bigmap(); });
    ASSERT_TRUE(big);
    ASSERT_TRUE(wait_for([&] { return big->view().is_open && big->marker_rows().size() > 0; }, 3000));
    const double size = big->view().open_size;
    ASSERT_GT(size, 0);
    for (const BigMapMarker& m : big->marker_rows()) {
        EXPECT_FALSE(m.glyph.isEmpty());
        EXPECT_LE(std::hypot(m.x - size / 2, m.y - size / 2), size / 2) << m.x << "," << m.y;
    }
    ASSERT_GT(big->label_rows().size(), 0);
    for (const BigMapLabel& l : big->label_rows())
        EXPECT_FALSE(l.text.isEmpty());
    EXPECT_TRUE(big->view().heading_visible);
    EXPECT_FALSE(big->view().zone_name.isEmpty());
    hotkey_action(*app, HotkeyAction::Map, false);
    EXPECT_FALSE(big->view().is_open);
}

// The HUD over the stand-in's walking dinosaur, in the looks with a round
// map: each refresh moves the view with the own marker and changes the
// stats, and the same marker, tiles and lines stay on screen (rows are
// updated in place). The hex look shows the feeder's own rows.
class HudLiveWiring : public OverlayWiring
{
protected:
    QStringList standin_args() const override
    {
        return { QStringLiteral("--state-ms"), QStringLiteral("250") };
    }
    static QQuickItem* find(QQuickItem* root, const QString& name)
    {
        if (!root || root->objectName() == name)
            return root;
        for (QQuickItem* c : root->childItems())
            if (QQuickItem* hit = find(c, name))
                return hit;
        return nullptr;
    }
};

TEST_F(HudLiveWiring, RefreshesMoveTheMarkerAndStatsWithoutRebuilding)
{
    struct Look
    {
        const char* style;
        const char* name;
        const char* line; // the stamina row's item
    };
    for (const Look& l :
        { Look { "numbers", "hudNumbersStyle", "statTile1" }, Look { "panel", "hudPanelStyle", "statLine1" },
            Look { "classic", "hudClassicStyle", "statLine1" },
            Look { "strip", "hudStripStyle", "statBlock1" } }) {
        const char* style = l.style;
        bridge.hud_option_a(QString::fromLatin1(style));
        if (!read_state<bool>([](AppState& s) { return s.features.overlay->windows().hud_open(); }))
            bridge.hud_show();
        map::HudOverlay* hud
            = read_state<map::HudOverlay*>([](AppState& s) { return s.features.overlay->windows().hud(); });
        ASSERT_TRUE(hud) << style;
        QQuickItem* root = hud->window()->contentItem();
        const QString line = QString::fromLatin1(l.line);
        QQuickItem* look = nullptr;
        QQuickItem* arrow = nullptr;
        QQuickItem* stamina = nullptr;
        ASSERT_TRUE(wait_for([&] {
            look = find(root, QString::fromLatin1(l.name));
            arrow = find(look, "MapPlayerArrow");
            stamina = find(look, line);
            return look && arrow && stamina;
        })) << style;
        QPointer<QQuickItem> kept_look = look, kept_arrow = arrow, kept_stamina = stamina;
        QQuickItem* percent = find(stamina, "recordPercent");
        const QString first_percent = percent->property("text").toString();
        const double first_x = look->property("view_x").toDouble();
        const double first_y = look->property("view_y").toDouble();
        // The stand-in walks the dinosaur on a circle and refills stamina.
        ASSERT_TRUE(wait_for([&] {
            return look->property("view_x").toDouble() != first_x
                || look->property("view_y").toDouble() != first_y;
        })) << style;
        ASSERT_TRUE(wait_for([&] { return percent->property("text").toString() != first_percent; })) << style;
        EXPECT_TRUE(kept_look && kept_arrow && kept_stamina) << style;
        EXPECT_EQ(find(look, "MapPlayerArrow"), kept_arrow.data()) << style;
        EXPECT_EQ(find(look, line), kept_stamina.data()) << style;
        // The own arrow sits on the own position, and the view follows it.
        const auto players = hud->map_players();
        ASSERT_EQ(players.size(), 1);
        EXPECT_TRUE(players.front().is_self);
        EXPECT_TRUE(arrow->isVisible());
    }
}

// The round looks over the stand-in's walking dinosaur, whose view holds
// place labels near it: no label's pill lies over the own arrow in the
// middle of the map, refresh after refresh.
TEST_F(HudLiveWiring, PlaceLabelsKeepOffTheOwnArrow)
{
    for (const char* style : { "compass", "minimal" }) {
        SCOPED_TRACE(style);
        bridge.hud_option_a(QString::fromLatin1(style));
        if (!read_state<bool>([](AppState& s) { return s.features.overlay->windows().hud_open(); }))
            bridge.hud_show();
        map::HudOverlay* hud
            = read_state<map::HudOverlay*>([](AppState& s) { return s.features.overlay->windows().hud(); });
        ASSERT_TRUE(hud);
        QQuickItem* layers = nullptr;
        QQuickItem* arrow = nullptr;
        const auto pills = [&] {
            QList<QRectF> out;
            for (QQuickItem* row : layers->childItems())
                if (QQuickItem* pill = find(row, QStringLiteral("pill")); pill && row->isVisible())
                    out << QRectF(pill->mapToItem(layers, QPointF(0, 0)), pill->size());
            return out;
        };
        ASSERT_TRUE(wait_for([&] {
            layers = find(hud->window()->contentItem(), QStringLiteral("minimapLayers"));
            arrow = find(layers, QStringLiteral("MapPlayerArrow"));
            return layers && arrow && arrow->isVisible() && !pills().isEmpty();
        }));
        const QPointF middle(
            layers->property("size").toDouble() / 2, layers->property("size").toDouble() / 2);
        QQuickItem* look = layers->parentItem();
        while (look && !look->objectName().startsWith(QLatin1String("hud")))
            look = look->parentItem();
        ASSERT_TRUE(look);
        for (int refresh = 0; refresh < 4; ++refresh) {
            const double first_x = look->property("view_x").toDouble();
            ASSERT_TRUE(wait_for([&] { return look->property("view_x").toDouble() != first_x; }));
            for (const QRectF& pill : pills())
                EXPECT_FALSE(pill.contains(middle)) << pill.x() << "," << pill.y() << " " << pill.width();
        }
    }
}

// The hex look over the stand-in: the six rows with growth last, the status
// line from the growth line, the place and the party, the arrow in the block's
// middle; the refreshes change a tile's figure in place.
TEST_F(HudLiveWiring, HexLookShowsTheFeedersRowsAndStatusLine)
{
    bridge.hud_option_a(QStringLiteral("hex"));
    if (!read_state<bool>([](AppState& s) { return s.features.overlay->windows().hud_open(); }))
        bridge.hud_show();
    map::HudOverlay* hud
        = read_state<map::HudOverlay*>([](AppState& s) { return s.features.overlay->windows().hud(); });
    ASSERT_TRUE(hud);
    QQuickItem* root = hud->window()->contentItem();
    QQuickItem* look = nullptr;
    QQuickItem* status = nullptr;
    QQuickItem* stamina = nullptr;
    QQuickItem* growth = nullptr;
    ASSERT_TRUE(wait_for([&] {
        look = find(root, QStringLiteral("hudHexStyle"));
        status = find(look, QStringLiteral("statusLine"));
        stamina = find(look, QStringLiteral("statTile1"));
        growth = find(look, QStringLiteral("statTile5"));
        return look && status && stamina && growth && find(look, QStringLiteral("playerArrow"));
    }));
    EXPECT_EQ(find(growth, QStringLiteral("tileIcon"))->property("text").toString(), QStringLiteral("📈"));
    QQuickItem* text = status->property("item").value<QQuickItem*>();
    ASSERT_TRUE(text);
    const HudContent content = hud->view().content;
    EXPECT_EQ(text->property("text").toString(),
        HudRules().hex_status_text(content.growth_text, hud->view().zone_text, content.party_count));
    EXPECT_TRUE(text->property("text").toString().startsWith(content.growth_text));
    QPointer<QQuickItem> kept = stamina;
    QQuickItem* percent = find(stamina, QStringLiteral("tilePercent"));
    const QString first = percent->property("text").toString();
    ASSERT_TRUE(wait_for([&] { return percent->property("text").toString() != first; }));
    EXPECT_TRUE(kept);
    EXPECT_EQ(find(look, QStringLiteral("statTile1")), kept.data());
}

} // namespace
