#include "app/communitymodule.h"

#include "app/app.h"
#include "app/overlaymodule.h"
#include "config/log.h"
#include "net/dispatch.h"
#include "platform/urlopen.h"

#include <QFileDialog>

#include <algorithm>

ShellFeatureHost::ShellFeatureHost(AppState& app, OverlayModule* overlay, StashFeature* own_status)
    : m_app(app)
    , m_overlay(overlay)
    , m_own_status(own_status)
{
}

std::optional<QString> ShellFeatureHost::my_steam_id() const
{
    return m_app.session.my_steam_id;
}

const net::Json* ShellFeatureHost::last_state() const
{
    return m_app.session.last_state ? &*m_app.session.last_state : nullptr;
}

const net::Json* ShellFeatureHost::last_hello() const
{
    return m_app.session.last_hello ? &*m_app.session.last_hello : nullptr;
}

bool ShellFeatureHost::main_window_shown() const
{
    return m_app.window_shown;
}

void ShellFeatureHost::push_toast(const QString& text, quint8 kind)
{
    m_app.notices.push_toast(text, kind);
}

void ShellFeatureHost::notify_user(
    const QString& category, const QString& title, const QString& body, bool force)
{
    ::notify_user(m_app, category, title, body, force);
}

void ShellFeatureHost::banner_push(
    const QString& kind, const QString& icon, const QString& title, const QString& body, int duration_ms)
{
    m_app.notices.banner_push({ kind, icon, title, body, quint64(std::max(0, duration_ms)) });
}

QList<NotificationEntry> ShellFeatureHost::notifications() const
{
    return m_app.notices.entries();
}

bool ShellFeatureHost::notify_on(const QString& category) const
{
    return m_app.prefs.notify_on(category);
}

void ShellFeatureHost::announcements_cancel()
{
    m_app.services.voice->announce_cancel();
}

void ShellFeatureHost::set_pending_action(std::function<void()> action)
{
    m_app.pending_confirm = [action = std::move(action)](AppState&) { action(); };
}

QStringList ShellFeatureHost::seen_requests() const
{
    return m_app.prefs.seenRequests;
}

void ShellFeatureHost::save_seen_requests(const QStringList& ids)
{
    m_app.prefs.seenRequests = ids;
    // Follows friend news, each second of a flood of it: never on the disk's time.
    save_ui_prefs_soon(m_app.prefs);
}

QString ShellFeatureHost::game_server_address() const
{
    return m_app.settings.gameServerAddress;
}

QString ShellFeatureHost::community_invite_url() const
{
    return m_app.settings.communityInviteUrl;
}

bool ShellFeatureHost::open_url(const QString& url)
{
    return ::open_url(m_app.services.url_opener, url);
}

void desktop_pick_slip(QObject* context, std::function<void(const QString&)> chosen)
{
    // open() shows the dialog and returns; the event loop keeps running, so
    // replies and live messages still apply while the player chooses.
    auto* dialog
        = new QFileDialog(nullptr, QString(), QString(), QStringLiteral("รูปสลิป (*.png *.jpg *.jpeg *.webp)"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    QObject::connect(
        dialog, &QFileDialog::fileSelected, context, [chosen = std::move(chosen)](const QString& path) {
            if (!path.isEmpty())
                chosen(path);
        });
    dialog->open();
}

void ShellFeatureHost::pick_slip_file(QObject* context, std::function<void(const QString&)> chosen)
{
    if (m_app.services.slip_picker)
        m_app.services.slip_picker(context, std::move(chosen));
}

void ShellFeatureHost::stash_overlay_show_status(
    const QString& icon, const QString& title, const QString& text, int state, bool auto_hide)
{
    if (m_overlay)
        m_overlay->stash_overlay_show_status(icon, title, text, state, auto_hide);
    else if (m_own_status)
        m_own_status->stash_overlay_show_status(
            icon, title, text, quint8(std::clamp(state, 0, 2)), auto_hide);
}

bool ShellFeatureHost::hud_window_open() const
{
    return m_overlay && m_overlay->hud_window_open();
}

void ShellFeatureHost::hud_show_overlay()
{
    if (m_overlay)
        m_overlay->hud_show_overlay();
}

void ShellFeatureHost::hud_set_drag_handle(bool on)
{
    if (m_overlay)
        m_overlay->hud_set_move_mode(on);
}

std::optional<std::pair<QPoint, double>> ShellFeatureHost::hud_window_geometry() const
{
    if (!m_overlay)
        return std::nullopt;
    return m_overlay->hud_window_geometry();
}

// The HUD's new place wins over the chosen corner from now on.
void ShellFeatureHost::hud_position_save(double x, double y)
{
    m_app.settings.overlayX = x;
    m_app.settings.overlayY = y;
    app_save_settings(m_app);
    m_app.view.set_hud_corner_index(-1);
}

CommunityModule::CommunityModule(AppState& app, OverlayModule* overlay, net::ServiceClient& client)
    : host(app, overlay)
    , features(app.bridge, host, client)
{
}

// The features install on the bridge they were built with, the root's one.
void CommunityModule::install(AppBridge& bridge)
{
    static_cast<void>(bridge);
    features.wire_callbacks();
}

void CommunityModule::subscribe(net::LiveMessages& messages)
{
    messages.on_hello(answered_by(&CommunityModule::on_hello));
    messages.on_state(answered_by(&CommunityModule::on_state));
    messages.on_friend(answered_by(&CommunityModule::on_friend));
}

void CommunityModule::on_hello(const net::HelloMessage& hello)
{
    if (!hello.starts_session)
        return;
    features.shop.fetch_coins();
    features.friends.set_announce_pending(true);
    features.friends.refresh();
}
