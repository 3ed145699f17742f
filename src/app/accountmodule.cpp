#include "app/accountmodule.h"

#include "app/app.h"
#include "app/overlaymodule.h"
#include "shop/shop.h"
#include "voice/speech.h"

AccountModule::AccountModule(AppState& app, net::ServiceClient& client, OverlayModule* overlay,
    StashOverlayFactory status_window, features::Shop* bag)
    : m_app(app)
    , m_host(app, overlay, &m_stash)
    , m_ctx(app.bridge, m_host, client)
    , m_stash(m_ctx, AppBridgeStashView(app.bridge), stash_hooks(std::move(status_window)))
    , m_pass(m_ctx, AppBridgePassView(app.bridge), pass_hooks(bag))
    , m_admin(m_ctx, AppBridgeAdminView(app.bridge), admin_hooks())
{
}

void AccountModule::install(AppBridge& bridge)
{
    bridge.install(m_admin.handlers());
    bridge.install(m_pass.handlers());
    bridge.install(m_stash.handlers());
}

void AccountModule::subscribe(net::LiveMessages& messages)
{
    messages.on_hello(answered_by(&AccountModule::on_hello));
    messages.on_state(answered_by(&AccountModule::on_state));
}

void AccountModule::on_page_opened(Page page)
{
    if (page == Page::Bag)
        m_stash.stash_refresh();
    if (page == Page::Shop || page == Page::Home || page == Page::Bag)
        m_pass.pass_refresh();
    else if (page == Page::Admin && m_app.session.is_admin)
        m_admin.admin_refresh_lists();
}

void AccountModule::admin_tick()
{
    if (m_app.session.is_admin && page_from_id(m_app.bridge.page()) == Page::Admin)
        m_admin.admin_refresh_lists();
}

void AccountModule::on_hello(const net::HelloMessage& hello)
{
    if (!hello.starts_session)
        return;
    m_stash.stash_refresh();
    m_pass.pass_refresh();
}

void AccountModule::on_state(const net::StateMessage& state)
{
    m_admin.on_in_game(state.in_game);
}

void AccountModule::stash_overlay_set(bool visible)
{
    m_stash.overlay_switch(visible);
}

void AccountModule::reset_session()
{
    m_stash.reset();
    m_pass.reset();
    m_admin.reset();
}

StashFeature::Hooks AccountModule::stash_hooks(StashOverlayFactory overlay)
{
    StashFeature::Hooks h;
    // The window is made with the overlay windows' creation flag raised, and
    // placed for the shell's overlay mode.
    if (overlay)
        h.overlay_factory = [overlay = std::move(overlay)] {
            overlay_creation_flag = true;
            auto window = overlay();
            overlay_creation_flag = false;
            return window;
        };
    h.overlay_place = overlay_x_for_mode;
    return h;
}

PassFeature::Hooks AccountModule::pass_hooks(features::Shop* bag)
{
    PassFeature::Hooks h;
    h.stash_refresh = [this] { m_stash.stash_refresh(); };
    // The bag belongs to the shop.
    if (bag)
        h.bag_apply_items = [bag](const nlohmann::json& items) { bag->bag_apply_items(items); };
    return h;
}

AdminFeature::Hooks AccountModule::admin_hooks()
{
    AdminFeature::Hooks h;
    // The admin hears the preview even with announcements switched off.
    h.play_preview = [](const QByteArray& wav) {
        const VoiceResult r = announcement_player_init().enqueue_wav(wav, true);
        return r.ok ? QString() : r.error;
    };
    return h;
}
