// Telling the player things: the desktop notification (freedesktop over
// D-Bus), the in-app toasts of the main window, the notifications page list
// and the in-game banner queue. Plus the identity the desktop shows for us.
#pragma once

#include "bridge/rows.h"
#include "config/prefs.h"

#include <QList>
#include <QString>

#include <chrono>
#include <deque>
#include <functional>

class AppBridgeShellView;

class DesktopNotifier
{
public:
    virtual ~DesktopNotifier() = default;
    virtual void show(const QString& title, const QString& body) = 0;
};

// org.freedesktop.Notifications on the session bus; without a bus the
// notice is logged instead.
class DbusNotifier final : public DesktopNotifier
{
public:
    void show(const QString& title, const QString& body) override;
};

// Writes app-icon.png (notification_icon_path) and the .desktop entry that
// names the application id.
void register_notification_identity();
// The path of app-icon.png (160 x 160) for the notification service, which
// reads whatever it is handed: when what stands there is no regular file of
// at most kIconFileLimit bytes (a FIFO, a link, a folder, a huge file), it is
// kept aside and the icon written again first. Empty when it cannot be.
QString notification_icon_path();
inline constexpr qint64 kIconFileLimit = 1024 * 1024;

using SteadyClock = std::chrono::steady_clock;

struct ToastEntry
{
    QString text;
    quint8 kind = 0; // 0 normal, 1 alert
    SteadyClock::time_point created;
};

struct BannerEntry
{
    QString kind;
    QString icon;
    QString title;
    QString body;
    quint64 duration_ms = 0;
};

class Notices
{
public:
    static constexpr int kMaxToasts = 4;
    static constexpr int kMaxEntries = 30;
    static constexpr int kMaxBanners = 4;
    static constexpr std::chrono::milliseconds kToastLife { 4500 };

    Notices(AppBridgeShellView& view, DesktopNotifier& notifier);

    void notify_user(
        const Prefs& prefs, const QString& category, const QString& title, const QString& body, bool force);
    void push_toast(const QString& text, quint8 kind);
    void expire_toasts(SteadyClock::time_point now);
    // Queues a banner; starts the display when none is showing.
    void banner_push(BannerEntry banner);
    // The banner display takes the next one, or clears the flag when empty.
    std::optional<BannerEntry> banner_take();

    const QList<ToastEntry>& toasts() const { return m_toasts; }
    const QList<NotificationEntry>& entries() const { return m_entries; }
    const std::deque<BannerEntry>& banners() const { return m_banners; }
    bool banner_showing() const { return m_banner_showing; }

    // Runs the banner display of the overlay windows; set by their module.
    std::function<void()> on_banner_display;
    // Injected for tests.
    std::function<SteadyClock::time_point()> now = [] { return SteadyClock::now(); };
    std::function<QString()> clock_hm;

private:
    void publish_toasts();

    AppBridgeShellView& m_view;
    DesktopNotifier& m_notifier;
    QList<ToastEntry> m_toasts;
    QList<NotificationEntry> m_entries;
    std::deque<BannerEntry> m_banners;
    bool m_banner_showing = false;
};
