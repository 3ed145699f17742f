#include "app/accountmodule.h"

#include "app/app.h"
#include "app/features.h"
#include "voice/speech.h"

#include <algorithm>

AccountModule::AccountModule(
    AppState& app, Features& features, net::ServiceClient& client, StashOverlayFactory overlay)
    : m_app(app)
    , m_features(features)
    , m_host(app, features)
    , m_ctx(app.bridge, m_host, client)
    , m_stash(m_ctx, AppBridgeStashView(app.bridge), stash_hooks(std::move(overlay)))
    , m_pass(m_ctx, AppBridgePassView(app.bridge), pass_hooks())
    , m_admin(m_ctx, AppBridgeAdminView(app.bridge), admin_hooks())
{
}

void AccountModule::page_loaders(Page page)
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

void AccountModule::stash_overlay_show_status(
    const QString& icon, const QString& title, const QString& text, int status_state, bool final)
{
    m_stash.stash_overlay_show_status(icon, title, text, quint8(std::clamp(status_state, 0, 2)), final);
}

void AccountModule::reset_session_state()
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

PassFeature::Hooks AccountModule::pass_hooks()
{
    PassFeature::Hooks h;
    h.stash_refresh = [this] { m_stash.stash_refresh(); };
    // The bag belongs to the shop.
    h.bag_apply_items = [this](const nlohmann::json& bag) { m_features.bag_apply_items(bag); };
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
