// The narrow services the feature modules are given at construction, each
// implemented by the one part of the program that owns its state: the
// shell's notices, the UI prefs' seen requests, the community settings, the
// desktop's file dialog, the announcement player and the overlay windows.
// A feature holds only those it uses.
#pragma once

#include "bridge/rows.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

class QObject;

namespace features {

// Telling the player: the toast of the main window, the desktop
// notification, the banner over the game and the notifications page's list.
class Notices
{
public:
    virtual ~Notices() = default;
    virtual void push_toast(const QString& text, quint8 kind) = 0;
    virtual void notify_user(const QString& category, const QString& title, const QString& body, bool force)
        = 0;
    virtual void banner_push(
        const QString& kind, const QString& icon, const QString& title, const QString& body, int duration_ms)
        = 0;
    // Newest first, as the notifications page lists them.
    virtual QList<NotificationEntry> notifications() const = 0;
    // The player's switch for one notification category ("stash", …).
    virtual bool notify_on(const QString& category) const = 0;
};

// The friend requests the player has been told of (UiPrefs "seenRequests");
// saving also writes ui-prefs.json.
class SeenRequests
{
public:
    virtual ~SeenRequests() = default;
    virtual QStringList seen_requests() const = 0;
    virtual void save_seen_requests(const QStringList& ids) = 0;
};

// The community's places: the game server's Direct Connect address, the
// invite page, and handing an address to the desktop. Both return at once;
// an address that nothing opened is then given to the player to open by
// hand, while a launcher's verdict goes to `done` (unless `context` has gone
// by then), and the caller says what to do instead when it opened nothing.
class CommunityLinks
{
public:
    virtual ~CommunityLinks() = default;
    virtual QString game_server_address() const = 0;
    virtual QString community_invite_url() const = 0;
    virtual void open_url(const QString& url) = 0;
    virtual void open_launcher(QObject* context, const QString& url, std::function<void(bool opened)> done)
        = 0;
};

// Opens the file dialog for the payment slip and returns at once; `chosen`
// runs later with the picked file's path, unless the dialog is cancelled or
// `context` is gone by then.
class SlipPicker
{
public:
    virtual ~SlipPicker() = default;
    virtual void pick_slip_file(QObject* context, std::function<void(const QString&)> chosen) = 0;
};

// The status over the game (0 under way, 1 done, 2 failed).
class StatusOverlay
{
public:
    virtual ~StatusOverlay() = default;
    virtual void stash_overlay_show_status(
        const QString& icon, const QString& title, const QString& text, int status_state, bool final)
        = 0;
};

// The HUD overlay window.
class HudWindow
{
public:
    virtual ~HudWindow() = default;
    virtual bool hud_window_open() const = 0;
    virtual void hud_show_overlay() = 0;
    virtual void hud_set_drag_handle(bool on) = 0;
    // Physical position and scale factor of the window.
    virtual std::optional<std::pair<QPoint, double>> hud_window_geometry() const = 0;
    // The HUD's new place wins over the chosen corner from now on.
    virtual void hud_position_save(double x, double y) = 0;
};

// The voice announcements played on this computer.
class Announcements
{
public:
    virtual ~Announcements() = default;
    // Drops every queued or playing announcement.
    virtual void announcements_cancel() = 0;
    // Queues the admin's preview for playback even with announcements
    // switched off; the error text, or empty.
    virtual QString play_preview(const QByteArray& wav) = 0;
};

} // namespace features
