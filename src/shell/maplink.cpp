/*
 * Ties the map, its shared pins and the overlay pictures to the running client. Bridge callbacks,
 * calls from the services chain and the refresh timer lead into map functions that work on the one
 * m_ctx, with the borrowed AppState put in place first so that host callbacks can reach it. Window
 * feeds run the other way: the HUD tick gathers its input from the state and writes the result
 * through a short-lived sink, and the big map is filled directly.
 */
#include "shell/maplink.h"

#include "bridge/appbridge.h"
#include "map/adminmap.h"
#include "map/hudfeed.h"
#include "map/layers.h"
#include "map/mapview.h"
#include "map/nethost.h"
#include "map/overlaylogic.h"
#include "map/overlayview.h"
#include "map/pinsreview.h"
#include "map/positions.h"
#include "map/sharedpins.h"
#include "map/tiles.h"
#include "map/zones.h"
#include "shell/app.h"
#include "shell/featurewiring.h"
#include "shell/log.h"
#include "shell/overlaylink.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace {

// Writes the feeder's window states into whichever overlay windows are open.
class OverlayFeedSink final : public map::HudFeedSink
{
public:
    // The sink lives for a single feed, so the key of the last picture is held by reference in the
    // link and survives from one feed to the next.
    OverlayFeedSink(map::OverlayDriver& windows, qint64& minimap_picture)
        : m_windows(windows)
        , m_minimap_picture(minimap_picture)
    {
    }

    // The window sizes itself from the look and scale the driver gave it.
    void hud_apply(const map::HudFeed& f) override
    {
        // A closed HUD has no window, and the picture key then stays as it was.
        map::HudOverlay* w = m_windows.hud();
        if (!w)
            return;
        w->set_online_text(f.online_text);
        w->set_prime_text(f.prime_text);
        w->set_prime_ready(f.prime_ready);
        w->set_transmitting(f.transmitting);
        w->set_in_game(f.in_game);
        w->set_species(f.species);
        w->set_growth(f.growth);
        w->set_stage_text(f.stage_text);
        w->set_growth_text(f.growth_text);
        w->set_stat_rows(f.stat_rows);
        // A new picture source makes the window load it again: only on change.
        if (f.minimap_image.cacheKey() != m_minimap_picture) {
            m_minimap_picture = f.minimap_image.cacheKey();
            w->set_minimap_image(f.minimap_image);
        }
        w->set_world_w(f.world_w);
        w->set_world_h(f.world_h);
        w->set_map_image_scale(f.map_image_scale);
        w->set_player_x(f.player_x);
        w->set_player_y(f.player_y);
        w->set_view_span(f.view_span);
        w->set_map_shapes(f.map_shapes);
        w->set_map_labels(f.map_labels);
        w->set_map_groups(f.map_groups);
        w->set_map_players(f.map_players);
        w->set_area_text(f.area_text);
        w->set_party_count(f.party_count);
        w->set_ptt_key_name(f.ptt_key_name);
        w->set_map_key_name(f.map_key_name);
        w->set_overlay_key_name(f.overlay_key_name);
        w->set_app_key_name(f.app_key_name);
    }
    void hud_hex_apply(const map::HudHexMinimap& hex) override
    {
        if (map::HudOverlay* w = m_windows.hud()) {
            w->set_hex_minimap_image(hex.hex_minimap_image);
            w->set_hex_map_groups(hex.hex_map_groups);
            w->set_hex_map_labels(hex.hex_map_labels);
            w->set_zone_text(hex.zone_text);
        }
    }
    void key_hints_apply(const map::KeyHintsFeed& k) override
    {
        if (map::KeyHintsOverlay* w = m_windows.key_hints()) {
            w->set_ptt_key_name(k.ptt_key_name);
            w->set_app_key_name(k.app_key_name);
            w->set_overlay_key_name(k.overlay_key_name);
            w->set_map_key_name(k.map_key_name);
            w->set_transmitting(k.transmitting);
        }
    }
    void party_apply(const QList<HudPartyRow>& members) override
    {
        if (map::PartyOverlay* w = m_windows.party())
            w->set_members(members);
    }
    // The big map draws the other players into its picture on its own refresh.
    void bigmap_players_apply(const QList<PositionRow>&) override { }

private:
    map::OverlayDriver& m_windows;
    qint64& m_minimap_picture;
};

// Owns the map state that its handlers share. Calls that arrive with an AppState go through
// inside(), while bridge callbacks and timers have none and go through run().
class MapLink final : public ForwardingFeatureServices, private HeldState
{
public:
    // m_ctx is built from m_live, m_map and m_host, so those three are declared before it. It has
    // to use m_live here, because live has already been moved from.
    MapLink(
        AppBridge& bridge, std::shared_ptr<net::LiveSessionState> live, std::shared_ptr<FeatureServices> next)
        : ForwardingFeatureServices(std::move(next))
        , m_live(std::move(live))
        , m_ctx { *m_live, m_map, AppBridgeMapView(bridge), m_host }
    {
        m_host.on_log = [](const QString& text) { log_line(text); };
        m_host.on_map_layers = [this] {
            std::map<QString, bool> layers;
            with_app([&](AppState& s) {
                for (auto it = s.prefs.mapLayers.cbegin(); it != s.prefs.mapLayers.cend(); ++it)
                    layers[it.key()] = it.value();
            });
            return layers;
        };
        m_host.on_window_size = [this] {
            QSizeF size(1280, 800);
            with_app([&](AppState& s) {
                if (s.window)
                    size = s.window->size();
            });
            return size;
        };
        // The timer runs only while the map asks for it, and the page is then refreshed every 120
        // ms.
        m_host.on_tile_refresh = [this](bool on) { on ? m_refresh.start() : m_refresh.stop(); };
        m_refresh.setInterval(120);
        m_clock.start();
        // No receiver is named, so the connection lasts as long as m_refresh, which is a member
        // and goes with the link that the lambda points to.
        QObject::connect(
            &m_refresh, &QTimer::timeout, [this] { run([&] { map::map_page_refresh(m_ctx); }); });
    }

    // Installed after the next links' handlers, so these replace theirs.
    void wire_callbacks(AppBridge& bridge, const CallbackRecorder& record) override
    {
        next().wire_callbacks(bridge, record);
        bridge.on_adminmap_action([this] { run([&] { map::map_update_view(m_ctx); }); });
        bridge.on_map_pick_point(
            [this](float x, float y) { run([&] { map::adminmap_pick_point(m_ctx, x, y); }); });
        bridge.on_adminmap_tool(
            [this](const QString& tool, bool on) { run([&] { map::adminmap_on_tool(m_ctx, tool, on); }); });
        bridge.on_map_point_chosen(
            [this](float x, float y) { run([&] { map::sharedpins_pick_point(m_ctx, x, y); }); });
        // This and map_action_c share one function: here it gets nullopt, there the id that came
        // with the call.
        bridge.on_map_pin_save([this] { run([&] { map::sharedpins_save_marker(m_ctx, std::nullopt); }); });
        bridge.on_map_action_c(
            [this](const QString& id) { run([&] { map::sharedpins_save_marker(m_ctx, id); }); });
        bridge.on_map_action_d([this] { run([&] { map::sharedpins_fetch(m_ctx); }); });
        // These seven names match the seven handlers set above; a handler added there needs its
        // name here too.
        for (const char* name : { "adminmap_action", "map_pick_point", "adminmap_tool", "map_point_chosen",
                 "map_pin_save", "map_action_c", "map_action_d" })
            record(name);
        pins_review_schedule();
    }

    void page_loaders(AppState& s, const QString& page) override
    {
        if (page != QLatin1String("map")) {
            next().page_loaders(s, page);
            return;
        }
        inside(s, [&] {
            map::map_update_view(m_ctx);
            map::sharedpins_fetch(m_ctx);
            map::sharedpins_rebuild_rows(m_ctx);
        });
    }
    void admin_tick(AppState& s) override
    {
        // The status poll is limited to the map page, but the tick itself is passed on whatever
        // page is open.
        if (s.bridge.page() == QLatin1String("map"))
            inside(s, [&] { map::adminmap_status_poll(m_ctx); });
        next().admin_tick(s);
    }
    void map_layers_rebuild(AppState& s) override
    {
        inside(s, [&] { map::map_layers_build(m_ctx); });
    }
    void map_update_view(AppState& s) override
    {
        inside(s, [&] { map::map_update_view(m_ctx); });
    }
    bool map_info_loaded(const AppState&) const override { return m_live->map_info.has_value(); }

    void map_reload(AppState& s) override
    {
        inside(s, [&] { map::map_reload(m_ctx); });
    }
    void sharedpins_rebuild_rows(AppState& s) override
    {
        inside(s, [&] { map::sharedpins_rebuild_rows(m_ctx); });
    }
    void sharedpins_fetch(AppState& s) override
    {
        inside(s, [&] { map::sharedpins_fetch(m_ctx); });
    }
    void sharedpins_apply_snapshot(AppState& s, const nlohmann::json& message) override
    {
        inside(s, [&] { map::sharedpins_apply_snapshot(m_ctx, message); });
    }
    void sharedpins_reset(AppState& s) override
    {
        inside(s, [&] { map::sharedpins_reset(m_ctx); });
    }
    void reset_feature_session_state(AppState& s) override
    {
        // The admin map is reset while the state is borrowed, and that borrow has ended before the
        // next link resets its own part.
        inside(s, [&] { map::adminmap_reset(m_ctx); });
        next().reset_feature_session_state(s);
    }

    void hud_party_feed(AppState& s) override
    {
        // The driver is asked for through the front of the chain, since another link may own it; a
        // null answer means there are no windows to feed.
        map::OverlayDriver* windows = s.services.features->overlay_windows();
        if (!windows)
            return;
        inside(s, [&] {
            // Every open makes a new HUD window that starts from its defaults.
            if (windows->hud() && windows->hud_generation() != m_hud_generation) {
                // A new generation means that nothing sent before has reached this window. With
                // the key at -1 the minimap picture is sent again although it has not changed, and
                // the feed state is reset so that the rest follows.
                m_hud_generation = windows->hud_generation();
                m_minimap_picture = -1;
                m_party_fed = false;
                map::hud_feed_reset(m_ctx, m_feed);
            }
            // The party window opens after the HUD's first feed: fill it on
            // its first tick instead of at the next forced refresh.
            if (windows->party() && !m_party_fed) {
                m_party_fed = true;
                // Emptying the change key forces this feed through, and m_party_fed keeps that to
                // once per HUD generation.
                m_ctx.map.hud_change_key.clear();
            }
            map::HudFeedInput in;
            in.settings = hud_settings(s.settings);
            in.hud_open = windows->hud() != nullptr;
            in.key_hints_open = windows->key_hints() != nullptr;
            in.party_open = windows->party() != nullptr;
            in.bigmap_open = windows->bigmap_shown();
            if (windows->hud())
                in.hud_scale_factor = windows->hud()->device_scale();
            in.talking = voice_should_transmit(s);
            in.player_name = s.bridge.player_name();
            // Milliseconds since this link was built, not the time of day.
            in.now_ms = m_clock.elapsed();
            OverlayFeedSink sink(*windows, m_minimap_picture);
            map::hud_feed(m_ctx, m_feed, in, sink);
        });
    }

    void bigmap_refresh(AppState& s, map::BigMapOverlay& window, bool first) override
    {
        inside(s, [&] { bigmap_fill(window, first); });
    }

    void zones_refresh(AppState& s) override
    {
        inside(s, [&] { map::zones_refresh_tick(m_ctx); });
    }

private:
    // The disc around the own position; its picture is redrawn only when the
    // centre, the tiles or the zones changed, the rows on every refresh.
    void bigmap_fill(map::BigMapOverlay& window, bool first)
    {
        // A built key contains colons, so the empty key never equals one and a newly opened window
        // gets its picture.
        if (first)
            m_bigmap_key.clear();
        const QList<PositionRow> rows
            = map::player_positions(m_ctx.live, m_ctx.view.bridge().map_show_players());
        const auto& info = m_ctx.live.map_info;
        const double span = map::overlay_view_span(info, map::kBigMapWorldUnits, map::kBigMapSpanFallback);
        const QPointF centre = map::overlay_view_centre(rows, info);
        double f = window.open_size();
        // Written as a negated test so that NaN falls back to 760 as well as zero and negative
        // sizes.
        if (!(f > 0))
            f = 760;
        const double k = window.device_scale();
        // The centre is rounded to whole units. Centre (1234.4, -50.2) with 12 cached tiles and 3
        // zone shapes gives "1234:-50:12:3"; a move to 1234.1 keeps that key and the picture, a
        // move to 1235.0 redraws it.
        const QString key = QString::number(centre.x(), 'f', 0) + QLatin1Char(':')
            + QString::number(centre.y(), 'f', 0) + QLatin1Char(':')
            + QString::number(m_ctx.map.tiles.cache.size()) + QLatin1Char(':')
            + QString::number(m_ctx.map.zone_shapes.size());
        if (key != m_bigmap_key) {
            if (auto picture
                = map::overlay_view_image(m_ctx, rows, span, f, f, k, map::MinimapShape::Round)) {
                // The key is stored only with a finished picture, so a refresh that yields none
                // leaves the next one to try again.
                m_bigmap_key = key;
                window.set_map_crop(*picture);
            }
        }
        window.set_zone_name(map::zones_nearest_place_name(m_ctx, rows));
        // Centre, span and size are the same as for the picture; with other values the markers
        // would not sit on the right spots.
        const map::ViewMarkers view
            = map::overlay_view_markers(m_ctx, centre, span, f, f, 24, true, 200, map::MinimapShape::Round);
        QList<BigMapMarker> markers;
        for (const MapMarker& m : view.markers)
            markers.append({ m.icon, m.color, m.x, m.y });
        QList<BigMapLabel> labels;
        for (const MapLabel& l : view.labels)
            labels.append({ l.text, l.x, l.y, l.small });
        window.set_marker_rows(markers);
        window.set_label_rows(labels);
        // Without an own row the heading is hidden, and 0.0 is passed so that the end iterator is
        // never read.
        const auto own = std::find_if(rows.begin(), rows.end(), [](const PositionRow& r) { return r.own; });
        window.set_heading_visible(own != rows.end());
        window.set_heading(own != rows.end() ? own->heading : 0.0);
    }

    // The scripted pins review runs only in the offscreen review set-up.
    void pins_review_schedule()
    {
        // All three variables must be set, or no step is scheduled at all.
        if (!qEnvironmentVariableIsSet("MORKALIN_PINS_REVIEW")
            || !qEnvironmentVariableIsSet("MORKALIN_OFFSCREEN")
            || !qEnvironmentVariableIsSet("MORKALIN_CONFIG_DIR"))
            return;
        const QString folder = qEnvironmentVariable("MORKALIN_PINS_REVIEW");
        QDir().mkpath(folder);
        // The steps are queued together, each with its own delay. m_refresh serves only as the
        // context object: when the link goes, the pending calls are dropped with it and the
        // captured this is not used again.
        for (int step = 0; step < int(std::size(map::kPinsReviewStepMs)); ++step)
            QTimer::singleShot(map::kPinsReviewStepMs[step], &m_refresh,
                [this, folder, step] { run([&] { pins_review_step(folder, step); }); });
    }
    void pins_review_step(const QString& folder, int step)
    {
        // Later steps are already queued when one fails, so this flag is what silences them.
        if (m_review_stopped)
            return;
        const auto result = map::pins_review_step(m_ctx, folder, step, [this](int w, int h) {
            with_app([&](AppState& s) {
                if (s.window)
                    s.window->resize(w, h);
            });
        });
        if (result.outcome == map::ReviewOutcome::Skipped)
            return;
        if (result.outcome == map::ReviewOutcome::Failed) {
            m_review_stopped = true;
            log_line(QStringLiteral("pins review: step %1 failed: %2").arg(step).arg(result.report));
            return;
        }
        // The picture is taken in a later turn of the event loop, so folder and step are captured
        // by value: this call has returned by then. Step 3 writes shared-map-3.png.
        QTimer::singleShot(map::kPinsReviewShotDelayMs, &m_refresh, [folder, step] {
            with_state([&](AppState& s) {
                const QString path = QDir(folder).filePath(QStringLiteral("shared-map-%1.png").arg(step));
                if (!s.window || !s.window->grabWindow().save(path))
                    log_line(QStringLiteral("pins review: could not write ") + path);
            });
        });
    }

    using InBorrow = HeldState::In;

    // The map's own handlers and timers borrow the state for their call.
    template <class Fn> void inside(AppState& s, Fn&& fn)
    {
        // The borrow lasts until fn returns, which lets host callbacks made by the map code find
        // the state.
        InBorrow in(*this, s);
        fn();
    }
    template <class Fn> void run(Fn&& fn)
    {
        with_state([&](AppState& s) {
            InBorrow in(*this, s);
            fn();
        });
    }

    std::shared_ptr<net::LiveSessionState> m_live;
    map::MapState m_map;
    map::NetMapHost m_host;
    map::MapContext m_ctx;
    // Declared after m_ctx, so it is destroyed first and cannot tick into a context that is gone.
    QTimer m_refresh;
    bool m_review_stopped = false;
    map::HudFeedState m_feed;
    quint64 m_hud_generation = 0;
    bool m_party_fed = false;
    qint64 m_minimap_picture = -1; // cache key of the picture the HUD window holds
    // Key of the picture the big map shows; while empty, the next refresh draws anew.
    QString m_bigmap_key;
    QElapsedTimer m_clock;
};

} // namespace

std::shared_ptr<FeatureServices> map_feature_services(
    AppBridge& bridge, std::shared_ptr<net::LiveSessionState> live, std::shared_ptr<FeatureServices> next)
{
    return std::make_shared<MapLink>(bridge, std::move(live), std::move(next));
}
