// What the community features need of the application shell and of the
// modules built beside them: the signed-in player, the last live messages,
// the toast, notification and banner paths, the one pending confirmation,
// the seen friend requests, the game address settings, the file dialog,
// the status overlay, the announcements and the HUD window. The shell fills
// it; tests fill it with a small recording host.
#pragma once

#include "bridge/rows.h"
#include "net/json.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QObject;

namespace features {

class FeatureHost
{
public:
    virtual ~FeatureHost() = default;

    // Identity and the live session.
    virtual std::optional<QString> my_steam_id() const = 0;
    virtual const net::Json* last_state() const = 0;
    virtual const net::Json* last_hello() const = 0;
    virtual bool main_window_shown() const { return true; }

    // Telling the player.
    virtual void push_toast(const QString& text, quint8 kind) = 0;
    virtual void notify_user(const QString& category, const QString& title, const QString& body, bool force)
        = 0;
    virtual void banner_push(
        const QString& kind, const QString& icon, const QString& title, const QString& body, int duration_ms)
        = 0;
    // Newest first, as the notifications page lists them.
    virtual QList<NotificationEntry> notifications() const { return {}; }
    // The player's switch for one notification category ("stash", …).
    virtual bool notify_on(const QString& category) const
    {
        Q_UNUSED(category);
        return true;
    }

    // The one pending confirmation: a newer one drops the older unrun; the
    // shell's dialog_accept runs or drops it.
    virtual void set_pending_action(std::function<void()> action) = 0;

    // UiPrefs "seenRequests"; the setter also saves ui-prefs.json.
    virtual QStringList seen_requests() const = 0;
    virtual void save_seen_requests(const QStringList& ids) = 0;

    // Settings of the community: the game server's Direct Connect address and
    // the invite page. open_url is false when the address could not be
    // handed to the desktop.
    virtual QString game_server_address() const = 0;
    virtual QString community_invite_url() const = 0;
    virtual bool open_url(const QString& url) = 0;

    // Opens the file dialog for the payment slip and returns at once; `chosen`
    // runs later with the picked file's path, unless the dialog is cancelled
    // or `context` is gone by then.
    virtual void pick_slip_file(QObject* context, std::function<void(const QString&)> chosen) = 0;

    // The status overlay over the game (0 under way, 1 done, 2 failed).
    virtual void stash_overlay_show_status(
        const QString& icon, const QString& title, const QString& text, int status_state, bool final)
        = 0;

    // Drops every queued or playing voice announcement on this computer.
    virtual void announcements_cancel() { }

    // The HUD overlay window, where the overlay module has one.
    virtual bool hud_window_open() const { return false; }
    virtual void hud_show_overlay() { }
    virtual void hud_set_drag_handle(bool on) { Q_UNUSED(on); }
    // Physical position and scale factor of the HUD window.
    virtual std::optional<std::pair<QPoint, double>> hud_window_geometry() const { return std::nullopt; }
    virtual void hud_position_save(double x, double y)
    {
        Q_UNUSED(x);
        Q_UNUSED(y);
    }
};

} // namespace features
