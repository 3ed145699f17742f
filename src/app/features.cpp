#include "app/features.h"

#include "app/accountmodule.h"
#include "app/app.h"
#include "app/communitymodule.h"
#include "app/mapmodule.h"
#include "app/overlaymodule.h"
#include "app/skineditormodule.h"
#include "net/livemessages.h"

Features::Features() = default;

Features::~Features()
{
    clear();
}

void Features::compose(
    AppState& app, net::ServiceClient& client, net::LiveMessages& messages, QQmlEngine* engine)
{
    clear();
    overlay = std::make_unique<OverlayModule>(app, *this, engine);
    // The stash draws its status on the overlay module's banner.
    account
        = std::make_unique<AccountModule>(app, *this, client, stash_status_banner_factory(overlay_windows()));
    community = std::make_unique<CommunityModule>(app, *this, client);
    skin_editor = std::make_unique<SkinEditorModule>(app);
    map = std::make_unique<MapModule>(app, client, overlay_windows());
    subscribe_live(messages);
}

namespace {

// A subscriber that hands the value to the module's handler, or does nothing
// once the module is gone.
template <class M, class Module>
auto answered_by(const std::unique_ptr<Module>& module, void (Module::*handler)(const M&))
{
    return [&module, handler](const M& m) {
        if (module)
            (module.get()->*handler)(m);
    };
}

} // namespace

// In the order the modules answer: the community and account features load
// the new session's lists before the map loads its picture and pins.
void Features::subscribe_live(net::LiveMessages& messages)
{
    messages.on_hello(answered_by(community, &CommunityModule::on_hello));
    messages.on_hello(answered_by(account, &AccountModule::on_hello));
    messages.on_hello(answered_by(map, &MapModule::on_hello));
    messages.on_state(answered_by(community, &CommunityModule::on_state));
    messages.on_state(answered_by(map, &MapModule::on_state));
    messages.on_state(answered_by(account, &AccountModule::on_state));
    messages.on_friend(answered_by(community, &CommunityModule::on_friend));
    messages.on_map_pins(answered_by(map, &MapModule::on_map_pins));
    messages.on_disconnected([this] {
        if (map)
            map->on_disconnected();
    });
}

void Features::clear()
{
    map.reset();
    skin_editor.reset();
    community.reset();
    account.reset();
    overlay.reset();
}

// The running client has every module: its table names every callback, or
// does not build. A test of a few modules installs theirs alone.
void Features::wire_callbacks(AppBridge& bridge, ShellHandlers shell)
{
    if (overlay && account && community && skin_editor && map) {
        features::CommunityFeatures& c = community->features;
        bridge.install(AppBridgeHandlers {
            .admin = account->admin_handlers(),
            .friends = c.friends.handlers(),
            .help = c.help.handlers(),
            .home = c.home.handlers(),
            .map = map->handlers(),
            .pass = account->pass_handlers(),
            .shell = std::move(shell),
            .shop = c.shop.handlers(),
            .skin = skin_editor->handlers(),
            .stash = account->stash_handlers(),
        });
        return;
    }
    bridge.install(std::move(shell));
    if (account) {
        bridge.install(account->admin_handlers());
        bridge.install(account->pass_handlers());
        bridge.install(account->stash_handlers());
    }
    if (community)
        community->features.wire_callbacks();
    if (skin_editor)
        bridge.install(skin_editor->handlers());
    if (map)
        bridge.install(map->handlers());
}

// The map page is the map's alone; the pass and the stash load on some of
// the same pages as the shop.
void Features::page_loaders(Page page)
{
    if (page == Page::Map) {
        if (map)
            map->map_page_opened();
        return;
    }
    if (community)
        community->features.page_loaders(page);
    if (account)
        account->page_loaders(page);
}

void Features::home_refresh_status_texts()
{
    if (community)
        community->features.home_refresh_status_texts();
}

void Features::friends_refresh()
{
    if (community)
        community->features.friends_refresh();
}

void Features::admin_tick()
{
    if (map)
        map->admin_tick();
    if (account)
        account->admin_tick();
}

void Features::hud_party_feed()
{
    if (map)
        map->hud_party_feed();
}

void Features::hud_reopen_overlay()
{
    if (overlay)
        overlay->hud_reopen_overlay();
}

void Features::hud_recreate_if_shown()
{
    if (overlay)
        overlay->hud_recreate_if_shown();
}

void Features::bigmap_overlay_set_visible(bool visible)
{
    if (overlay)
        overlay->bigmap_overlay_set_visible(visible);
}

void Features::stash_overlay_set(bool visible)
{
    if (overlay && !visible)
        overlay->stash_overlay_off();
    if (account)
        account->stash_overlay_set(visible);
}

void Features::pelmora_show(bool visible)
{
    if (skin_editor)
        skin_editor->pelmora_show(visible);
}

void Features::pelmora_reset_attempts()
{
    if (skin_editor)
        skin_editor->pelmora_reset_attempts();
}

void Features::map_layers_rebuild()
{
    if (map)
        map->map_layers_rebuild();
}

void Features::map_update_view()
{
    if (map)
        map->map_update_view();
}

void Features::party_window_place(int kill_rows)
{
    if (overlay)
        overlay->party_window_place(kill_rows);
}

void Features::banner_display()
{
    if (overlay)
        overlay->banner_display();
}

void Features::screen_changed()
{
    if (map)
        map->refresh_follow();
}

bool Features::map_info_loaded() const
{
    return map && map->map_info_loaded();
}

void Features::zones_refresh()
{
    if (map)
        map->zones_refresh();
}

void Features::pass_apply_state(const nlohmann::json& pass)
{
    if (account)
        account->pass_apply_state(pass);
}

void Features::dino_progress_clear()
{
    if (community)
        community->features.on_state(nullptr);
}

void Features::reset_session_state()
{
    if (map) {
        map->sharedpins_reset();
        map->reset_session_state();
    }
    if (community)
        community->features.reset_session();
    if (account)
        account->reset_session_state();
}

// The status banner is the overlay module's; without one the stash's own
// status window shows it.
void Features::stash_overlay_show_status(
    const QString& icon, const QString& title, const QString& text, int status_state, bool final)
{
    if (overlay)
        overlay->stash_overlay_show_status(icon, title, text, status_state, final);
    else if (account)
        account->stash_overlay_show_status(icon, title, text, status_state, final);
}

void Features::bag_apply_items(const nlohmann::json& bag)
{
    if (community)
        community->features.shop.bag_apply_items(bag);
}

bool Features::hud_window_open() const
{
    return overlay && overlay->hud_window_open();
}

void Features::hud_show_overlay()
{
    if (overlay)
        overlay->hud_show_overlay();
}

void Features::hud_set_move_mode(bool on)
{
    if (overlay)
        overlay->hud_set_move_mode(on);
}

std::optional<std::pair<QPoint, double>> Features::hud_window_geometry() const
{
    if (!overlay)
        return std::nullopt;
    return overlay->hud_window_geometry();
}

void Features::bigmap_refresh(map::BigMapOverlay& window, bool first)
{
    if (map)
        map->bigmap_refresh(window, first);
}

map::OverlayDriver* Features::overlay_windows() const
{
    return overlay ? &overlay->windows() : nullptr;
}
