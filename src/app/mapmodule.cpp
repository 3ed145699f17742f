/*
 * Joins the map code to the running client: live messages, page opens, bridge handlers and overlay
 * ticks become calls into the map functions, which share the session, map state, view and host
 * through m_ctx. The host passes on the map code's wish for a periodic page refresh, and
 * refresh_follow() grants it while the map page is on screen. hud_feed() and bigmap_fill() carry
 * the same state to the overlay windows and remember what was last given, so pictures are replaced
 * on change and not on every tick.
 */
#include "app/mapmodule.h"

#include "app/app.h"
#include "app/overlaymodule.h"
#include "bridge/appbridge.h"
#include "config/log.h"
#include "map/adminmap.h"
#include "map/hudfeed.h"
#include "map/layers.h"
#include "map/mapview.h"
#include "map/nethost.h"
#include "map/overlayview.h"
#include "map/pinsreview.h"
#include "map/positions.h"
#include "map/sharedpins.h"
#include "map/tiles.h"
#include "map/zones.h"
#include "net/live.h"
#include "overlay/overlaylogic.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace {

// Writes the feeder's window states into whichever overlay windows are open.
class OverlayFeedSink final : public map::HudFeedSink
{
public:
    // The picture key is held by reference because a sink lives for one hud_feed() call, while the
    // key must last from tick to tick in the module.
    OverlayFeedSink(map::OverlayDriver& windows, qint64& minimap_picture)
        : m_windows(windows)
        , m_minimap_picture(minimap_picture)
    {
    }

    // The window sizes itself from the look and scale the driver gave it.
    void hud_apply(const map::HudFeed& f) override
    {
        // The window is looked up on each call and may be absent, in which case the state is
        // dropped.
        map::HudOverlay* w = m_windows.hud();
        if (!w)
            return;
        w->set_content(f);
        w->set_stat_rows(f.stat_rows);
        // A new picture source makes the window load it again: only on change.
        if (f.minimap_image.cacheKey() != m_minimap_picture) {
            // The key is stored as the picture is handed over, so the next tick with the same
            // picture skips the reload.
            m_minimap_picture = f.minimap_image.cacheKey();
            w->set_minimap_image(f.minimap_image);
        }
        w->set_map_shapes(f.map_shapes);
        w->set_map_labels(f.map_labels);
        w->set_map_groups(f.map_groups);
        w->set_map_players(f.map_players);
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
        if (map::KeyHintsOverlay* w = m_windows.key_hints())
            w->set_view(k);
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

} // namespace

MapModule::MapModule(AppState& app, net::ServiceClient& client, OverlayModule* overlay)
    : m_app(app)
    , m_overlay(overlay)
    , m_windows(overlay ? &overlay->windows() : nullptr)
    , m_host(*this, client)
    , m_ctx { app.session, m_map, AppBridgeMapView(app.bridge), m_host }
{
    // Sets the pace only; the timer stays stopped until refresh_follow() starts it.
    m_refresh.setInterval(120);
    // Gives hud_feed() its milliseconds since this module was made, a count that is not the time
    // of day.
    m_clock.start();
    QObject::connect(&m_refresh, &QTimer::timeout, [this] { map::map_page_refresh(m_ctx); });
    if (m_overlay)
        m_overlay->set_content(this);
}

void MapModule::Host::log_line(const QString& text)
{
    NetMapHost::log_line(text);
    ::log_line(text);
}

// Start and stop record the map code's wish; whether the timer runs also depends on the page and
// the window, so refresh_follow() decides.
void MapModule::Host::tile_refresh_start()
{
    m_module.m_tiles_on = true;
    m_module.refresh_follow();
}

void MapModule::Host::tile_refresh_stop()
{
    m_module.m_tiles_on = false;
    m_module.refresh_follow();
}

std::map<QString, bool> MapModule::Host::map_layers() const
{
    std::map<QString, bool> layers;
    const auto& chosen = m_module.m_app.prefs.mapLayers;
    for (auto it = chosen.cbegin(); it != chosen.cend(); ++it)
        layers[it.key()] = it.value();
    return layers;
}

QSizeF MapModule::Host::main_window_size() const
{
    const AppState& app = m_module.m_app;
    // Before there is a main window, the base host's size stands in.
    return app.window ? QSizeF(app.window->size()) : MapHost::main_window_size();
}

MapModule::~MapModule()
{
    // The overlay module outlives this one, so it must let go of the content pointer it was given
    // in the constructor.
    if (m_overlay)
        m_overlay->set_content(nullptr);
}

// A lost connection drops the shared pins until the next snapshot.
void MapModule::subscribe(net::LiveMessages& messages)
{
    messages.on_hello(answered_by(&MapModule::on_hello));
    messages.on_state(answered_by(&MapModule::on_state));
    messages.on_map_pins(answered_by(&MapModule::on_map_pins));
    messages.on_disconnected(answered_by(&MapModule::on_disconnected));
}

// Each handler is bound to the app state and works on m_ctx through this module. Saving a marker
// has two entries into one function: map_action_c passes the id of a marker, while map_pin_save
// passes no id.
MapHandlers MapModule::handlers()
{
    return {
        .adminmap_action = state_bound(m_app, [this](AppState&) { map::map_update_view(m_ctx); }),
        .adminmap_tool = state_bound(m_app,
            [this](AppState&, const QString& tool, bool on) { map::adminmap_on_tool(m_ctx, tool, on); }),
        .map_action_c = state_bound(
            m_app, [this](AppState&, const QString& id) { map::sharedpins_save_marker(m_ctx, id); }),
        .map_action_d = state_bound(m_app, [this](AppState&) { map::sharedpins_fetch(m_ctx); }),
        .map_pick_point
        = state_bound(m_app, [this](AppState&, float x, float y) { map::adminmap_pick_point(m_ctx, x, y); }),
        .map_pin_save
        = state_bound(m_app, [this](AppState&) { map::sharedpins_save_marker(m_ctx, std::nullopt); }),
        .map_point_chosen = state_bound(
            m_app, [this](AppState&, float x, float y) { map::sharedpins_pick_point(m_ctx, x, y); }),
    };
}

// The map page is the map's alone.
void MapModule::on_page_opened(Page page)
{
    if (page != Page::Map)
        return;
    // The picture is asked for before the view is updated; the fetch then requests the shared
    // pins, and the rows are rebuilt from what is held at this moment.
    map::map_picture_wanted(m_ctx);
    map::map_update_view(m_ctx);
    map::sharedpins_fetch(m_ctx);
    map::sharedpins_rebuild_rows(m_ctx);
}

void MapModule::refresh_follow()
{
    // All three must hold: the map code wants refreshes, the main window is on screen, and its
    // page is the map. Call this again whenever one of them changes.
    const bool wanted
        = m_tiles_on && main_window_on_screen(m_app) && m_app.bridge.page() == QLatin1String("map");
    // Acts on a change only, because starting a running QTimer begins its interval again: calls
    // every 50 ms would keep a 120 ms timer from ever firing.
    if (wanted != m_refresh.isActive())
        wanted ? m_refresh.start() : m_refresh.stop();
}

void MapModule::admin_tick()
{
    // The status is polled only while the map page is open, so ticks on other pages send nothing
    // from here.
    if (page_from_id(m_app.bridge.page()) == Page::Map)
        map::adminmap_status_poll(m_ctx);
}

void MapModule::map_layers_rebuild()
{
    map::map_layers_build(m_ctx);
}

void MapModule::map_update_view()
{
    map::map_update_view(m_ctx);
}

bool MapModule::map_info_loaded() const
{
    return m_app.session.map_info.has_value();
}

void MapModule::on_hello(const net::HelloMessage& hello)
{
    // The map is reloaded and the rows rebuilt on every hello, even one that neither starts nor
    // resumes a session; only the pins fetch below waits for a session.
    map::map_reload(m_ctx);
    map::sharedpins_rebuild_rows(m_ctx);
    // The pins pushed while the link was down are in the snapshot.
    if (hello.starts_session || hello.resumes_session)
        map::sharedpins_fetch(m_ctx);
}

void MapModule::on_state(const net::StateMessage& state)
{
    // The heading follows the player's own stats, so a state without the player leaves it as it
    // was.
    if (state.self)
        map::heading_follow(m_app.session, state.self_stats);
    // Other pages skip the view update; on_page_opened() brings the view up to date when the map
    // is opened.
    if (page_from_id(m_app.bridge.page()) == Page::Map)
        map::map_update_view(m_ctx);
}

void MapModule::on_map_pins(const net::MapPinsMessage& pins)
{
    // Carries the pin count stated in the message beside the pins themselves. A count of 250 gives
    // the entry "pins" = 250; a missing, negative or non-numeric one leaves the list of lengths
    // empty.
    net::JsonListLengths listed;
    const net::Json& sent = net::json_member(pins.raw, net::kLivePinsSentKey);
    if (sent.is_number_unsigned())
        listed.emplace("pins", sent.get<size_t>());
    map::sharedpins_apply_snapshot(m_ctx, pins.raw, &listed);
}

void MapModule::on_disconnected()
{
    map::sharedpins_on_disconnect(m_ctx);
}

void MapModule::reset_session()
{
    // Both the shared pins and the admin map keep state of their own from the old session, so each
    // is reset.
    map::sharedpins_reset(m_ctx);
    map::adminmap_reset(m_ctx);
}

// One tick of the overlay feed: notes which windows are new, gathers the input from the settings
// and the open windows, and lets the map code write the result through the sink. The checks for
// new windows must come before the feed, since they clear the memory that would make it skip
// unchanged content.
void MapModule::hud_feed()
{
    map::OverlayDriver* windows = m_windows;
    if (!windows)
        return;
    AppState& s = m_app;
    // Its minimap shows the map picture.
    if (windows->hud())
        map::map_picture_wanted(m_ctx);
    // Every open makes a new HUD window that starts from its defaults.
    if (windows->hud() && windows->hud_generation() != m_hud_generation) {
        // Comparing generations catches a HUD closed and reopened between two ticks, which a check
        // for an open window would miss.
        m_hud_generation = windows->hud_generation();
        // No picture has been given to the new window, so -1 makes the next one count as changed
        // even if it is the picture the old window showed.
        m_minimap_picture = -1;
        m_party_fed = false;
        map::hud_feed_reset(m_ctx, m_feed);
    }
    // The party window opens after the HUD's first feed: fill it on
    // its first tick instead of at the next forced refresh.
    if (windows->party() && !m_party_fed) {
        m_party_fed = true;
        // An empty change key cannot match the state of the last feed, so this tick's content
        // counts as changed and reaches the party window.
        m_ctx.map.hud_change_key.clear();
    }
    map::HudFeedInput in;
    in.settings = hud_settings(s.settings);
    in.hud_open = windows->hud() != nullptr;
    in.key_hints_open = windows->key_hints() != nullptr;
    in.party_open = windows->party() != nullptr;
    in.bigmap_open = windows->bigmap_shown();
    // The scale can be read from an open HUD only; otherwise the input keeps its default.
    if (windows->hud())
        in.hud_scale_factor = windows->hud()->device_scale();
    in.talking = voice_should_transmit(s);
    in.player_name = s.bridge.player_name();
    in.now_ms = m_clock.elapsed();
    // The sink refers to the driver and the module's picture key, and is used up within this call.
    OverlayFeedSink sink(*windows, m_minimap_picture);
    map::hud_feed(m_ctx, m_feed, in, sink);
}

void MapModule::bigmap_refresh(map::BigMapOverlay& window, bool first)
{
    bigmap_fill(window, first);
}

void MapModule::zones_refresh()
{
    map::zones_refresh_tick(m_ctx);
}

// The disc around the own position; its picture is redrawn only when the
// centre, the tiles or the zones changed, the rows on every refresh.
void MapModule::bigmap_fill(map::BigMapOverlay& window, bool first)
{
    map::map_picture_wanted(m_ctx);
    // A first fill must draw the picture whatever the last key was, because the window has none
    // yet.
    if (first)
        m_bigmap_key.clear();
    // The same rows serve the centre, the picture, the zone name and the heading, so these agree
    // within one refresh.
    const QList<PositionRow> rows = map::player_positions(m_ctx.live, m_ctx.view.map_show_players());
    const auto& info = m_ctx.live.map_info;
    const double span = map::overlay_view_span(info, map::kBigMapWorldUnits, map::kBigMapSpanFallback);
    const QPointF centre = map::overlay_view_centre(rows, info);
    double f = window.view().open_size;
    // Written as a negated test so that NaN, like zero or a negative size, also falls back to 760.
    if (!(f > 0))
        f = 760;
    const double k = window.device_scale();
    // The centre is rounded to whole units, so a move from 1200.1 to 1200.4 keeps the key and the
    // picture. Tiles and zones enter by their number: a centre of 1200, -340 with 16 tiles and 5
    // zones gives "1200:-340:16:5", and a 17th tile changes it.
    const QString key = QString::number(centre.x(), 'f', 0) + QLatin1Char(':')
        + QString::number(centre.y(), 'f', 0) + QLatin1Char(':')
        + QString::number(m_ctx.map.tiles.cache.size()) + QLatin1Char(':')
        + QString::number(m_ctx.map.zone_shapes.size());
    if (key != m_bigmap_key) {
        // The key is stored only once a picture was made, so a failed attempt is tried again on
        // the next refresh.
        if (auto picture = map::overlay_view_image(m_ctx, rows, span, f, f, k, map::MinimapShape::Round)) {
            m_bigmap_key = key;
            window.set_map_crop(*picture);
        }
    }
    const QString zone_name = map::zones_nearest_place_name(m_ctx, rows);
    // Takes the same centre, span and size as the picture, so that markers and labels land on the
    // right spots of it.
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
    // There may be no row for the player; the heading is then hidden and set to 0, and end() is
    // not dereferenced.
    const auto own = std::find_if(rows.begin(), rows.end(), [](const PositionRow& r) { return r.own; });
    window.update([&](BigMapView& v) {
        v.zone_name = zone_name;
        v.heading_visible = own != rows.end();
        v.heading = own != rows.end() ? own->heading : 0.0;
    });
}

map::ReviewStepResult MapModule::pins_review_step(const QString& folder, int step)
{
    // The review code gets two actions on the client: opening the map page and resizing the main
    // window, which does nothing while there is no window.
    return map::pins_review_step(m_ctx, folder, step,
        { [this] { open_page(m_app, Page::Map); },
            [this](int w, int h) {
                if (m_app.window)
                    m_app.window->resize(w, h);
            } });
}

void MapModule::adminmap_send_point_action(std::optional<net::Json> body)
{
    // The kind is settled before the body is moved away in the call below. A request with a body
    // is a Switch; one without is a Poll.
    const auto kind = body ? map::AdminMapRequest::Switch : map::AdminMapRequest::Poll;
    map::adminmap_send_tools_request(m_ctx, std::move(body), kind);
}

void MapModule::adminmap_pick_point(float x, float y)
{
    map::adminmap_pick_point(m_ctx, x, y);
}
