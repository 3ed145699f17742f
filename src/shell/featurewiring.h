// The community features in the running client. FeatureServices are a
// chain: each link handles what it owns and hands every other call to the
// next link, and the last link is the stand-ins of unbuilt.cpp. The
// community link (friends, home, help, shop and bag) gives the features a
// FeatureHost over AppState.
#pragma once

#include "shell/app.h"
#include "shell/services.h"

#include <memory>

namespace net {
struct LiveSessionState;
}

// Passes every call on to the next link. A module's link derives from it and
// overrides only what it handles.
class ForwardingFeatureServices : public FeatureServices
{
public:
    explicit ForwardingFeatureServices(std::shared_ptr<FeatureServices> next);

    void wire_callbacks(AppBridge& bridge, const CallbackRecorder& record) override;
    void on_callback(AppState& s, const char* name, const QVariantList& args) override;
    void home_refresh_status_texts(AppState& s) override;
    void page_loaders(AppState& s, const QString& page) override;
    void friends_refresh(AppState& s) override;
    void admin_tick(AppState& s) override;
    void hud_party_feed(AppState& s) override;
    void hud_reopen_overlay(AppState& s) override;
    void hud_recreate_if_shown(AppState& s) override;
    void bigmap_overlay_set_visible(AppState& s, bool visible) override;
    void stash_overlay_set(AppState& s, bool visible) override;
    void pelmora_show(AppState& s, bool visible) override;
    void pelmora_reset_attempts(AppState& s) override;
    void map_layers_rebuild(AppState& s) override;
    void map_update_view(AppState& s) override;
    void sharedpins_reset(AppState& s) override;
    void party_window_place(AppState& s, int kill_rows) override;
    void banner_display(AppState& s) override;
    bool map_info_loaded(const AppState& s) const override;
    void home_apply_dino_progress(AppState& s, const nlohmann::json* self) override;
    void wallet_fetch_coins(AppState& s) override;
    void friends_announce_next(AppState& s) override;
    void reset_feature_session_state(AppState& s) override;
    void map_reload(AppState& s) override;
    void zones_refresh(AppState& s) override;
    void sharedpins_rebuild_rows(AppState& s) override;
    void sharedpins_fetch(AppState& s) override;
    void sharedpins_apply_snapshot(AppState& s, const nlohmann::json& message) override;
    void stash_refresh(AppState& s) override;
    void pass_refresh(AppState& s) override;
    void stash_overlay_show_status(AppState& s, const QString& icon, const QString& title,
        const QString& text, int status_state, bool final) override;
    void bag_apply_items(AppState& s, const nlohmann::json& bag) override;
    bool hud_window_open(const AppState& s) const override;
    void hud_show_overlay(AppState& s) override;
    void hud_set_move_mode(AppState& s, bool on) override;
    std::optional<std::pair<QPoint, double>> hud_window_geometry(const AppState& s) const override;
    void bigmap_refresh(AppState& s, map::BigMapOverlay& window, bool first) override;
    map::OverlayDriver* overlay_windows() override;

protected:
    FeatureServices& next() const { return *m_next; }

private:
    std::shared_ptr<FeatureServices> m_next;
};

// The AppState a link's calls run in. Calls made while the shell holds the
// state (a forwarded callback, a page loader, the live dispatch) use that
// borrow, since a second borrow would find the slot busy and do nothing;
// calls from outside it (the link's own handlers, results, timers) borrow it.
class HeldState
{
public:
    template <class Fn> void with_app(Fn&& fn) const
    {
        if (m_state)
            fn(*m_state);
        else
            with_state(fn);
    }

    // Marks the calls made while the shell holds the state.
    class In
    {
    public:
        In(HeldState& borrow, AppState& s)
            : m_borrow(borrow)
            , m_before(borrow.m_state)
        {
            borrow.m_state = &s;
        }
        ~In() { m_borrow.m_state = m_before; }
        In(const In&) = delete;
        In& operator=(const In&) = delete;

    private:
        HeldState& m_borrow;
        AppState* m_before;
    };

protected:
    // The state the shell lent for the current call; null outside such a call.
    AppState* held() const { return m_state; }

private:
    AppState* m_state = nullptr;
};

// The community link in front of `next`. `live` is the live session's record
// (signed-in player, last hello and state).
std::shared_ptr<FeatureServices> community_feature_services(AppBridge& bridge,
    std::shared_ptr<const net::LiveSessionState> live, std::shared_ptr<FeatureServices> next);
