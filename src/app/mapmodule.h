// The map, its shared pins and the admin map panel in the running client:
// owns the map state, installs the map page's callbacks and feeds the
// overlay windows.
#pragma once

#include "app/featuremodule.h"
#include "app/overlaymodule.h"
#include "bridge/appbridge.h"
#include "map/hudfeed.h"
#include "map/mapstate.h"
#include "map/nethost.h"
#include "map/pinsreview.h"

#include <QElapsedTimer>
#include <QTimer>

#include <memory>

struct AppState;
namespace map {
class BigMapOverlay;
class OverlayDriver;
}

class MapModule final : public FeatureModule, private OverlayContent
{
public:
    // The map writes the state's session record (the map bounds it reads
    // from each hello). `overlay`, whose windows the map feeds while it
    // lives, outlives the module; none without the overlay module.
    MapModule(AppState& app, net::ServiceClient& client, OverlayModule* overlay);
    ~MapModule() override;

    void install(AppBridge& bridge) override { bridge.install(handlers()); }
    void subscribe(net::LiveMessages& messages) override;
    void on_page_opened(Page page) override;
    void on_screen_changed() override { refresh_follow(); }
    void reset_session() override;

    MapHandlers handlers();
    void admin_tick();
    void map_layers_rebuild();
    void map_update_view();
    bool map_info_loaded() const;
    // The live session: every hello loads the map it names and the pins rows,
    // the first signed-in one also fetches the shared pins; each state turns
    // the own marker and redraws an open map page; a pins snapshot replaces
    // the shared pins; a lost connection drops them until the next snapshot.
    void on_hello(const net::HelloMessage& hello);
    void on_state(const net::StateMessage& state);
    void on_map_pins(const net::MapPinsMessage& pins);
    void on_disconnected();
    void zones_refresh();
    // The tile refresh runs while a tile manifest is in and the map page is
    // on screen; run when either may have changed.
    void refresh_follow();

    // The review harness's steps on the map: a step of the shared-pins
    // review, and the admin-map tool requests and point pick as the panel
    // makes them (a request without a body only asks for the state).
    map::ReviewStepResult pins_review_step(const QString& folder, int step);
    bool pins_review_ready(int step) const { return map::pins_review_ready(m_ctx, step); }
    void adminmap_send_point_action(std::optional<net::Json> body);
    void adminmap_pick_point(float x, float y);

private:
    // Feeds the open overlay windows (the HUD, key hints, party list).
    void hud_feed() override;
    void bigmap_refresh(map::BigMapOverlay& window, bool first) override;
    void bigmap_fill(map::BigMapOverlay& window, bool first);

    // The map logic's host: the service half over the client, and what
    // surrounds the map here: the program's log, the layer switches of the
    // preferences, the main window's size and the 120 ms page refresh.
    class Host final : public map::NetMapHost
    {
    public:
        Host(MapModule& module, net::ServiceClient& client)
            : NetMapHost(client)
            , m_module(module)
        {
        }
        void log_line(const QString& text) override;
        void tile_refresh_start() override;
        void tile_refresh_stop() override;
        std::map<QString, bool> map_layers() const override;
        QSizeF main_window_size() const override;

    private:
        MapModule& m_module;
    };

    AppState& m_app;
    OverlayModule* m_overlay;
    map::OverlayDriver* m_windows;
    map::MapState m_map;
    Host m_host;
    map::MapContext m_ctx;
    QTimer m_refresh;
    bool m_tiles_on = false; // a tile manifest is accepted
    map::HudFeedState m_feed;
    quint64 m_hud_generation = 0;
    bool m_party_fed = false;
    qint64 m_minimap_picture = -1; // cache key of the picture the HUD window holds
    QString m_bigmap_key;
    QElapsedTimer m_clock;
};
