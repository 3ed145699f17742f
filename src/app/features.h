// The feature modules of the running client and the one place that says
// which of them answers each call of the shell and of the live session.
//
// Each module is made once, in the order of the members below (the overlay
// windows first, the map last), and destroyed in the reverse order, so a
// module may use the ones declared before it for its whole life. A module
// that is not made (a test of the shell builds only what it checks) is
// simply not called.
#pragma once

#include "bridge/navigation.h"

#include <QPoint>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <utility>

class QQmlEngine;
class AppBridge;
struct ShellHandlers;
struct AppState;
class OverlayModule;
class AccountModule;
class CommunityModule;
class SkinEditorModule;
class MapModule;
namespace net {
class LiveMessages;
class ServiceClient;
}
namespace map {
class BigMapOverlay;
class OverlayDriver;
}

class Features
{
public:
    Features();
    ~Features();
    Features(const Features&) = delete;
    Features& operator=(const Features&) = delete;

    // Makes every module of the running client, in declaration order, and
    // subscribes each to the live messages it answers; the modules read the
    // state's session record and send through `client`. `engine` makes the overlay windows (none: the
    // main window's engine).
    void compose(AppState& app, net::ServiceClient& client, net::LiveMessages& messages, QQmlEngine* engine);
    // Installs the shell's handlers and those of the modules, each once.
    void wire_callbacks(AppBridge& bridge, ShellHandlers shell);
    // Destroys the modules in reverse order (also done by the destructor).
    void clear();

    std::unique_ptr<OverlayModule> overlay;
    std::unique_ptr<AccountModule> account;
    std::unique_ptr<CommunityModule> community;
    std::unique_ptr<SkinEditorModule> skin_editor;
    std::unique_ptr<MapModule> map;

    // The shell's calls.
    void page_loaders(Page page);
    void home_refresh_status_texts();
    void friends_refresh();
    void admin_tick();
    void hud_party_feed();
    void hud_reopen_overlay();
    void hud_recreate_if_shown();
    void bigmap_overlay_set_visible(bool visible);
    void stash_overlay_set(bool visible);
    void pelmora_show(bool visible);
    void pelmora_reset_attempts();
    void map_layers_rebuild();
    void map_update_view();
    void party_window_place(int kill_rows);
    void banner_display();
    bool map_info_loaded() const;
    void zones_refresh();
    // The main window's page or its being on screen changed: the modules'
    // own timers follow.
    void screen_changed();

    // The session reset: the shared pins, then everything each module kept
    // of the old session, and the dinosaur card without a dinosaur.
    void reset_session_state();
    void dino_progress_clear();

    // Calls between the modules: the status overlay over the game (0 under
    // way, 1 done, 2 failed), the bag contents of an answer, the HUD window
    // and the big map's content.
    void stash_overlay_show_status(
        const QString& icon, const QString& title, const QString& text, int status_state, bool final);
    void bag_apply_items(const nlohmann::json& bag);
    // A pass record applied as the service's answer to the pass request is.
    void pass_apply_state(const nlohmann::json& pass);
    bool hud_window_open() const;
    void hud_show_overlay();
    void hud_set_move_mode(bool on);
    // Physical outer position and scale factor of the HUD window.
    std::optional<std::pair<QPoint, double>> hud_window_geometry() const;
    void bigmap_refresh(map::BigMapOverlay& window, bool first);
    // The open overlay windows; null without the overlay module.
    map::OverlayDriver* overlay_windows() const;

private:
    void subscribe_live(net::LiveMessages& messages);
};
