/*
 * Holds the pass-through base of the feature chain and the community link built on it. A shell
 * call enters the link with the AppState, is marked on the host by an InBorrow, and runs in the
 * features; when they ask the host for prefs, notices or windows, with_app finds that same state.
 * Without a mark with_app tries a borrow of its own, and if it gets none, getters that need the
 * state give their preset default and setters do nothing. Calls the link does not own, and some
 * that other links need too, go on to the next link.
 */
#include "shell/featurewiring.h"

#include "community/community.h"
#include "net/dispatch.h"
#include "shell/app.h"
#include "shell/log.h"
#include "shell/urlopen.h"

#include <QFileDialog>

// The forwarders use the pointer without a test, so `next` must not be null, and the chain has to
// end in a link that does not forward.
ForwardingFeatureServices::ForwardingFeatureServices(std::shared_ptr<FeatureServices> next)
    : m_next(std::move(next))
{
}

void ForwardingFeatureServices::wire_callbacks(AppBridge& bridge, const CallbackRecorder& record)
{
    m_next->wire_callbacks(bridge, record);
}
// A callback gets past a link only if that link's override calls next(); one that returns without
// doing so ends the call there.
void ForwardingFeatureServices::on_callback(AppState& s, const char* name, const QVariantList& args)
{
    m_next->on_callback(s, name, args);
}
void ForwardingFeatureServices::home_refresh_status_texts(AppState& s)
{
    m_next->home_refresh_status_texts(s);
}
void ForwardingFeatureServices::page_loaders(AppState& s, const QString& page)
{
    m_next->page_loaders(s, page);
}
void ForwardingFeatureServices::friends_refresh(AppState& s)
{
    m_next->friends_refresh(s);
}
void ForwardingFeatureServices::admin_tick(AppState& s)
{
    m_next->admin_tick(s);
}
void ForwardingFeatureServices::hud_party_feed(AppState& s)
{
    m_next->hud_party_feed(s);
}
void ForwardingFeatureServices::hud_reopen_overlay(AppState& s)
{
    m_next->hud_reopen_overlay(s);
}
void ForwardingFeatureServices::hud_recreate_if_shown(AppState& s)
{
    m_next->hud_recreate_if_shown(s);
}
void ForwardingFeatureServices::bigmap_overlay_set_visible(AppState& s, bool visible)
{
    m_next->bigmap_overlay_set_visible(s, visible);
}
void ForwardingFeatureServices::stash_overlay_set(AppState& s, bool visible)
{
    m_next->stash_overlay_set(s, visible);
}
void ForwardingFeatureServices::pelmora_show(AppState& s, bool visible)
{
    m_next->pelmora_show(s, visible);
}
void ForwardingFeatureServices::pelmora_reset_attempts(AppState& s)
{
    m_next->pelmora_reset_attempts(s);
}
void ForwardingFeatureServices::map_layers_rebuild(AppState& s)
{
    m_next->map_layers_rebuild(s);
}
void ForwardingFeatureServices::map_update_view(AppState& s)
{
    m_next->map_update_view(s);
}
void ForwardingFeatureServices::sharedpins_reset(AppState& s)
{
    m_next->sharedpins_reset(s);
}
void ForwardingFeatureServices::party_window_place(AppState& s, int kill_rows)
{
    m_next->party_window_place(s, kill_rows);
}
void ForwardingFeatureServices::banner_display(AppState& s)
{
    m_next->banner_display(s);
}
// Queries return the next link's answer unchanged, so the first link that overrides one decides it
// for those in front.
bool ForwardingFeatureServices::map_info_loaded(const AppState& s) const
{
    return m_next->map_info_loaded(s);
}
// `self` is handed on as it came, null included; no test is made on the way.
void ForwardingFeatureServices::home_apply_dino_progress(AppState& s, const nlohmann::json* self)
{
    m_next->home_apply_dino_progress(s, self);
}
void ForwardingFeatureServices::wallet_fetch_coins(AppState& s)
{
    m_next->wallet_fetch_coins(s);
}
void ForwardingFeatureServices::friends_announce_next(AppState& s)
{
    m_next->friends_announce_next(s);
}
void ForwardingFeatureServices::reset_feature_session_state(AppState& s)
{
    m_next->reset_feature_session_state(s);
}
void ForwardingFeatureServices::zones_refresh(AppState& s)
{
    m_next->zones_refresh(s);
}

void ForwardingFeatureServices::map_reload(AppState& s)
{
    m_next->map_reload(s);
}
void ForwardingFeatureServices::sharedpins_rebuild_rows(AppState& s)
{
    m_next->sharedpins_rebuild_rows(s);
}
void ForwardingFeatureServices::sharedpins_fetch(AppState& s)
{
    m_next->sharedpins_fetch(s);
}
void ForwardingFeatureServices::sharedpins_apply_snapshot(AppState& s, const nlohmann::json& message)
{
    m_next->sharedpins_apply_snapshot(s, message);
}
void ForwardingFeatureServices::stash_refresh(AppState& s)
{
    m_next->stash_refresh(s);
}
void ForwardingFeatureServices::pass_refresh(AppState& s)
{
    m_next->pass_refresh(s);
}
void ForwardingFeatureServices::stash_overlay_show_status(
    AppState& s, const QString& icon, const QString& title, const QString& text, int status_state, bool final)
{
    m_next->stash_overlay_show_status(s, icon, title, text, status_state, final);
}
void ForwardingFeatureServices::bag_apply_items(AppState& s, const nlohmann::json& bag)
{
    m_next->bag_apply_items(s, bag);
}
bool ForwardingFeatureServices::hud_window_open(const AppState& s) const
{
    return m_next->hud_window_open(s);
}
void ForwardingFeatureServices::hud_show_overlay(AppState& s)
{
    m_next->hud_show_overlay(s);
}
void ForwardingFeatureServices::hud_set_move_mode(AppState& s, bool on)
{
    m_next->hud_set_move_mode(s, on);
}
// An empty optional passes through as well, which keeps "no geometry" apart from a window at 0,0.
std::optional<std::pair<QPoint, double>> ForwardingFeatureServices::hud_window_geometry(
    const AppState& s) const
{
    return m_next->hud_window_geometry(s);
}
void ForwardingFeatureServices::bigmap_refresh(AppState& s, map::BigMapOverlay& window, bool first)
{
    m_next->bigmap_refresh(s, window, first);
}
// Takes no AppState, so a caller needs no borrow to ask; the bare pointer comes back just as the
// next link gave it.
map::OverlayDriver* ForwardingFeatureServices::overlay_windows()
{
    return m_next->overlay_windows();
}

namespace {

// The features' host over AppState; see HeldState for when it borrows.
class ShellFeatureHost final : public features::FeatureHost, public HeldState
{
public:
    explicit ShellFeatureHost(std::shared_ptr<const net::LiveSessionState> live)
        : m_live(std::move(live))
    {
    }

    // The player's id, last state and last hello come from the live record and not from AppState,
    // so they can be read while the slot is busy or empty.
    std::optional<QString> my_steam_id() const override { return m_live->my_steam_id; }
    const net::Json* last_state() const override
    {
        // Points into the record itself, not at a copy: what it shows changes or vanishes when
        // last_state is replaced or cleared, so it must not be kept for later.
        return m_live->last_state ? &*m_live->last_state : nullptr;
    }
    const net::Json* last_hello() const override
    {
        return m_live->last_hello ? &*m_live->last_hello : nullptr;
    }
    bool main_window_shown() const override
    {
        // Stays true when no state can be had, so the window counts as shown before start-up and
        // after shut-down.
        bool shown = true;
        with_app([&](AppState& s) { shown = s.window_shown; });
        return shown;
    }

    void push_toast(const QString& text, quint8 kind) override
    {
        with_app([&](AppState& s) { s.notices.push_toast(text, kind); });
    }
    void notify_user(const QString& category, const QString& title, const QString& body, bool force) override
    {
        // The `::` is needed: inside this class the plain name finds the member, which takes no
        // AppState.
        with_app([&](AppState& s) { ::notify_user(s, category, title, body, force); });
    }
    void banner_push(const QString& kind, const QString& icon, const QString& title, const QString& body,
        int duration_ms) override
    {
        with_app([&](AppState& s) {
            // Raised to zero before the cast, since a negative duration would wrap to a huge
            // unsigned one: -1 gives 0, 4000 stays 4000.
            s.notices.banner_push({ kind, icon, title, body, quint64(std::max(0, duration_ms)) });
        });
    }
    QList<NotificationEntry> notifications() const override
    {
        QList<NotificationEntry> out;
        // Copied out inside the borrow, so the list stays usable after the state is given back.
        with_app([&](AppState& s) { out = s.notices.entries(); });
        return out;
    }

    void set_pending_action(std::function<void()> action) override;

    QStringList seen_requests() const override
    {
        QStringList ids;
        with_app([&](AppState& s) { ids = s.prefs.seenRequests; });
        return ids;
    }
    void save_seen_requests(const QStringList& ids) override
    {
        with_app([&](AppState& s) {
            // Replaces the stored list as a whole, so a caller that adds one id has to pass the
            // earlier ones too.
            s.prefs.seenRequests = ids;
            save_ui_prefs(s.prefs);
        });
    }

    QString game_server_address() const override
    {
        QString address;
        with_app([&](AppState& s) { address = s.settings.gameServerAddress; });
        return address;
    }
    QString community_invite_url() const override
    {
        QString url;
        with_app([&](AppState& s) { url = s.settings.communityInviteUrl; });
        return url;
    }
    void open_url(const QString& url) override { ::open_url(url); }

    std::optional<QString> pick_slip_file() override
    {
        // The dialog runs a nested event loop until the player is done. If the caller's state is
        // held meanwhile, with_state closures that fire then do nothing, while those given to
        // with_state_or_repost wait. Cancelling gives an empty path, returned as nullopt.
        const QString path = QFileDialog::getOpenFileName(
            nullptr, QString(), QString(), QStringLiteral("รูปสลิป (*.png *.jpg *.jpeg *.webp)"));
        if (path.isEmpty())
            return std::nullopt;
        return path;
    }

    // The status banner is the overlay link's; the chain's head finds it.
    void stash_overlay_show_status(
        const QString& icon, const QString& title, const QString& text, int state, bool auto_hide) override
    {
        with_app([&](AppState& s) {
            s.services.features->stash_overlay_show_status(s, icon, title, text, state, auto_hide);
        });
    }

    bool hud_window_open() const override
    {
        bool open = false;
        // Asked at the head of the chain, since the host does not know which link owns the HUD;
        // without a state the answer stays false.
        with_app([&](AppState& s) { open = s.services.features->hud_window_open(s); });
        return open;
    }
    void hud_show_overlay() override
    {
        with_app([&](AppState& s) { s.services.features->hud_show_overlay(s); });
    }
    void hud_set_drag_handle(bool on) override
    {
        with_app([&](AppState& s) { s.services.features->hud_set_move_mode(s, on); });
    }
    std::optional<std::pair<QPoint, double>> hud_window_geometry() const override
    {
        std::optional<std::pair<QPoint, double>> g;
        with_app([&](AppState& s) { g = s.services.features->hud_window_geometry(s); });
        return g;
    }
    // The HUD's new place wins over the chosen corner from now on.
    void hud_position_save(double x, double y) override
    {
        with_app([&](AppState& s) {
            // Both coordinates are set before the one save, so they are stored as a pair; the view
            // gives up its corner afterwards.
            s.settings.overlayX = x;
            s.settings.overlayY = y;
            save_settings(s.settings, s.secrets);
            s.view.set_hud_corner_index(-1);
        });
    }

private:
    std::shared_ptr<const net::LiveSessionState> m_live;
};

using InBorrow = HeldState::In;

void ShellFeatureHost::set_pending_action(std::function<void()> action)
{
    // dialog_accept runs the action inside its borrow.
    with_app([&](AppState& s) {
        // Runs later, when the mark of the present call is gone, so the closure marks the state it
        // is given while the action runs; otherwise host calls in the action would try a second
        // borrow and do nothing. It keeps a bare `this`, so the host must outlive the stored
        // action. A new action replaces one still waiting.
        s.pending_confirm = [this, action = std::move(action)](AppState& st) {
            InBorrow in(*this, st);
            action();
        };
    });
}

class CommunityLink final : public ForwardingFeatureServices
{
public:
    CommunityLink(AppBridge& bridge, std::shared_ptr<const net::LiveSessionState> live,
        std::shared_ptr<FeatureServices> next)
        : ForwardingFeatureServices(std::move(next))
        , m_host(std::move(live))
        , m_features(bridge, m_host)
    {
    }

    // Installed after the next links' handlers, so these replace theirs.
    void wire_callbacks(AppBridge& bridge, const CallbackRecorder& record) override
    {
        next().wire_callbacks(bridge, record);
        m_features.wire_callbacks(record);
    }
    void on_callback(AppState& s, const char* name, const QVariantList& args) override
    {
        // The mark lasts through the hand-on to the next link as well. False from the features
        // lets the name travel on; true ends the call here.
        InBorrow in(m_host, s);
        if (!m_features.on_callback(QString::fromLatin1(name), args))
            next().on_callback(s, name, args);
    }
    void home_refresh_status_texts(AppState& s) override
    {
        InBorrow in(m_host, s);
        m_features.home_refresh_status_texts();
    }
    // The pass and the stash load on some of the same pages.
    void page_loaders(AppState& s, const QString& page) override
    {
        {
            // The inner block ends this mark before the next link runs, so it covers the community
            // features' own loaders and no others.
            InBorrow in(m_host, s);
            m_features.page_loaders(page);
        }
        next().page_loaders(s, page);
    }
    void friends_refresh(AppState& s) override
    {
        InBorrow in(m_host, s);
        m_features.friends_refresh();
    }
    void home_apply_dino_progress(AppState& s, const nlohmann::json* self) override
    {
        InBorrow in(m_host, s);
        m_features.on_state(self);
    }
    void wallet_fetch_coins(AppState& s) override
    {
        InBorrow in(m_host, s);
        m_features.shop.fetch_coins();
    }
    // Leaves AppState unused and sets no mark, unlike its neighbours: the call just notes on the
    // friends feature that an announcement is pending.
    void friends_announce_next(AppState&) override { m_features.friends.set_announce_pending(true); }
    void bag_apply_items(AppState& s, const nlohmann::json& bag) override
    {
        InBorrow in(m_host, s);
        m_features.shop.bag_apply_items(bag);
    }
    void reset_feature_session_state(AppState& s) override
    {
        {
            // The community features are reset first, then the rest of the chain; without the
            // second call the later links would keep what they hold from the ended session.
            InBorrow in(m_host, s);
            m_features.reset_session();
        }
        next().reset_feature_session_state(s);
    }

private:
    // Declared before m_features, which is built on a reference to it: the host has to exist first
    // and be destroyed last.
    ShellFeatureHost m_host;
    features::CommunityFeatures m_features;
};

} // namespace

std::shared_ptr<FeatureServices> community_feature_services(AppBridge& bridge,
    std::shared_ptr<const net::LiveSessionState> live, std::shared_ptr<FeatureServices> next)
{
    // The live record is shared, not copied, so later changes to it show in the host's answers.
    return std::make_shared<CommunityLink>(bridge, std::move(live), std::move(next));
}
