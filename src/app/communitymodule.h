// The community features (friends, home, help, shop and bag) in the running
// client, over a FeatureHost that reaches the shell's state and the other
// modules.
#pragma once

#include "app/featuremodule.h"
#include "community/community.h"
#include "features/host.h"
#include "net/livemessages.h"

#include <functional>
#include <memory>
#include <optional>

class OverlayModule;
class StashFeature;
struct AppState;

// The features' host over AppState: who is signed in and the last hello and
// state come from its session record; the overlay windows it offers are the
// overlay module's (none without one). Without the overlay module the status
// shows in the stash's own window, where `own_status` is given.
class ShellFeatureHost final : public features::FeatureHost
{
public:
    ShellFeatureHost(AppState& app, OverlayModule* overlay, StashFeature* own_status = nullptr);

    std::optional<QString> my_steam_id() const override;
    const net::Json* last_state() const override;
    const net::Json* last_hello() const override;
    bool main_window_shown() const override;

    void push_toast(const QString& text, quint8 kind) override;
    void notify_user(const QString& category, const QString& title, const QString& body, bool force) override;
    void banner_push(const QString& kind, const QString& icon, const QString& title, const QString& body,
        int duration_ms) override;
    QList<NotificationEntry> notifications() const override;
    bool notify_on(const QString& category) const override;
    void announcements_cancel() override;
    void set_pending_action(std::function<void()> action) override;
    QStringList seen_requests() const override;
    void save_seen_requests(const QStringList& ids) override;
    QString game_server_address() const override;
    QString community_invite_url() const override;
    bool open_url(const QString& url) override;
    void pick_slip_file(QObject* context, std::function<void(const QString&)> chosen) override;
    void stash_overlay_show_status(
        const QString& icon, const QString& title, const QString& text, int state, bool auto_hide) override;
    bool hud_window_open() const override;
    void hud_show_overlay() override;
    void hud_set_drag_handle(bool on) override;
    std::optional<std::pair<QPoint, double>> hud_window_geometry() const override;
    void hud_position_save(double x, double y) override;

private:
    AppState& m_app;
    OverlayModule* m_overlay;
    StashFeature* m_own_status;
};

struct CommunityModule final : FeatureModule
{
    CommunityModule(AppState& app, OverlayModule* overlay, net::ServiceClient& client);

    void install(AppBridge& bridge) override;
    void subscribe(net::LiveMessages& messages) override;
    void on_page_opened(Page page) override { features.page_loaders(page); }
    void reset_session() override { features.reset_session(); }

    // The live session: the first signed-in hello fetches the balance and
    // the friends lists, whose result announces the unseen requests; every
    // state fills the dinosaur card; "friend" messages go to the friends.
    void on_hello(const net::HelloMessage& hello);
    void on_state(const net::StateMessage& state) { features.on_state(state.self); }
    void on_friend(const net::FriendMessage& message) { features.friends.on_live_message(message); }

    ShellFeatureHost host;
    features::CommunityFeatures features;
};
