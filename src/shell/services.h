// What the shell needs of the modules that are built apart from it: the
// service client, the voice engine, the community features, the map, HUD and
// overlay logic, and the kill-feed overlay window. Each module fills its
// interface; until it does, the shell runs with the stand-ins of
// unbuilt.h, which do nothing and say so in the log.
#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

class AppBridge;
struct AppState;
namespace map {
class BigMapOverlay;
class OverlayDriver;
}

class NetServices
{
public:
    virtual ~NetServices() = default;
    // The address without trailing "/", the token as held in memory.
    virtual void configure(const QString& base_url, const std::optional<QString>& token) = 0;
    virtual void start_session() = 0;
    // Clears the live and session state of the UI and starts again with the
    // address and token of the settings.
    virtual void restart_session(AppState& state) = 0;
    // Posts the elapsed milliseconds, or nothing on failure, to `done`.
    virtual void latency_probe(std::function<void(std::optional<qint64>)> done) = 0;
    virtual void update_check_start(AppState& state, bool announce) = 0;
    virtual void update_install_start(AppState& state) = 0;
    virtual void zones_refresh(AppState& state) = 0;
    // Whether the service signs somebody in with token; verdict runs on the UI thread.
    virtual void check_signin_token(const QString& token, std::function<void(bool)> verdict) = 0;
};

class VoiceServices
{
public:
    virtual ~VoiceServices() = default;
    virtual bool engine_running() const = 0;
    virtual void mark_running() = 0;
    virtual void engine_stop() = 0;
    // Opens the devices off the UI thread; `done` runs on the UI thread with
    // an empty text on success, else the Thai error.
    virtual void mic_prepare(const QString& mic_id, std::function<void(QString)> done) = 0;
    virtual void controls_apply(bool running, bool muted, bool transmit, float master_gain) = 0;
    virtual float input_level() const = 0;
    virtual quint64 frames_sent() const = 0;
    virtual quint64 frames_heard() const = 0;
    virtual quint64 frames_dropped() const = 0;
    virtual void announce_configure(float volume, bool enabled) = 0;
    // Drops every queued or playing announcement.
    virtual void announce_cancel() = 0;
};

// Installs one handler per callback name; `record` is told each name.
using CallbackRecorder = std::function<void(const char*)>;

class FeatureServices
{
public:
    virtual ~FeatureServices() = default;
    // The handlers the community features and the map logic install
    // themselves (home, shop, admin, stash and map view callbacks, the map
    // pins and the help page).
    virtual void wire_callbacks(AppBridge& bridge, const CallbackRecorder& record) = 0;
    // Handlers the shell installs and whose effect is theirs.
    virtual void on_callback(AppState& state, const char* name, const QVariantList& args) = 0;

    virtual void home_refresh_status_texts(AppState&) = 0;
    virtual void page_loaders(AppState&, const QString& page) = 0;
    virtual void friends_refresh(AppState&) = 0;
    virtual void admin_tick(AppState&) = 0;
    virtual void hud_party_feed(AppState&) = 0;
    virtual void hud_reopen_overlay(AppState&) = 0;
    virtual void hud_recreate_if_shown(AppState&) = 0;
    virtual void bigmap_overlay_set_visible(AppState&, bool visible) = 0;
    virtual void stash_overlay_set(AppState&, bool visible) = 0;
    virtual void pelmora_show(AppState&, bool visible) = 0;
    virtual void pelmora_reset_attempts(AppState&) = 0;
    virtual void map_layers_rebuild(AppState&) = 0;
    virtual void map_update_view(AppState&) = 0;
    virtual void sharedpins_reset(AppState&) = 0;
    virtual void party_window_place(AppState&, int kill_rows) = 0;
    virtual void banner_display(AppState&) = 0;
    virtual bool map_info_loaded(const AppState&) const = 0;

    // The live session's calls: the dinosaur card of every state ("self", none
    // when absent, null or after a reset), the coin balance on the first
    // signed-in hello, the friends list announcement that hello arms, and
    // forgetting everything of the old session on a reset.
    virtual void home_apply_dino_progress(AppState&, const nlohmann::json* self) { Q_UNUSED(self); }
    virtual void wallet_fetch_coins(AppState&) { }
    virtual void friends_announce_next(AppState&) { }
    virtual void reset_feature_session_state(AppState&) { }

    // The live session's calls into the map: every hello's "map" member and
    // its pins rows, the first signed-in hello's pins fetch, and each
    // "mapPins" message.
    virtual void map_reload(AppState&) { }
    virtual void sharedpins_rebuild_rows(AppState&) { }
    virtual void sharedpins_fetch(AppState&) { }
    virtual void sharedpins_apply_snapshot(AppState&, const nlohmann::json& message) { Q_UNUSED(message); }
    // The 60 s zones refresh, which the shell asks of the service client.
    virtual void zones_refresh(AppState&) { }
    // The first signed-in hello also loads the stash and the season pass.
    virtual void stash_refresh(AppState&) { }
    virtual void pass_refresh(AppState&) { }

    // Calls between the feature links: the status overlay over the game
    // (0 under way, 1 done, 2 failed) and the bag contents of an answer.
    virtual void stash_overlay_show_status(AppState&, const QString& icon, const QString& title,
        const QString& text, int status_state, bool final)
    {
        Q_UNUSED(icon);
        Q_UNUSED(title);
        Q_UNUSED(text);
        Q_UNUSED(status_state);
        Q_UNUSED(final);
    }
    virtual void bag_apply_items(AppState&, const nlohmann::json& bag) { Q_UNUSED(bag); }

    // The overlay windows, as the features' host and the map logic reach
    // them: the HUD's move mode and position, the big map's content on every
    // refresh, and the open windows for the HUD feeder (null where none are
    // built).
    virtual bool hud_window_open(const AppState&) const { return false; }
    virtual void hud_show_overlay(AppState&) { }
    virtual void hud_set_move_mode(AppState&, bool on) { Q_UNUSED(on); }
    // Physical outer position and scale factor of the HUD window.
    virtual std::optional<std::pair<QPoint, double>> hud_window_geometry(const AppState&) const
    {
        return std::nullopt;
    }
    virtual void bigmap_refresh(AppState&, map::BigMapOverlay&, bool first) { Q_UNUSED(first); }
    virtual map::OverlayDriver* overlay_windows() { return nullptr; }
};

// The kill-feed overlay window of the overlay-windows module.
class KillFeedWindow
{
public:
    virtual ~KillFeedWindow() = default;
    virtual void refresh_rows(const AppState& state) = 0;
    virtual void clear_rows() = 0;
    virtual void set_position(QPointF logical) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void set_click_through(bool on) = 0;
    virtual QImage snapshot() = 0;
};
using KillFeedWindowFactory = std::function<std::unique_ptr<KillFeedWindow>()>;

struct ShellServices
{
    std::shared_ptr<NetServices> net;
    std::shared_ptr<VoiceServices> voice;
    std::shared_ptr<FeatureServices> features;
    KillFeedWindowFactory killfeed_window;
};

// The stand-ins used where a module has not filled its interface.
ShellServices unbuilt_services();
