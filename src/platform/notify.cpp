/*
 * Brings news to the user as desktop notifications over D-Bus, as toasts and a list of past
 * notices in the UI, and as queued banners. Notices::notify_user serves all but the banners; after
 * a change the view gets the complete new rows. Banners are queued by banner_push and fetched one
 * at a time with banner_take. The desktop entry written here carries the same kAppId as each
 * notification's hint, which lets the desktop match the two.
 */
#include "platform/notify.h"

#include "bridge/appbridge_views.h"
#include "config/log.h"

#include <QBuffer>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>

void DbusNotifier::show(const QString& title, const QString& body)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        log_line(QStringLiteral("notify: no session bus, not shown: ") + title);
        return;
    }
    QDBusMessage msg = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"), QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QString::fromLatin1(kAppId));
    // The body is plain text; a server with markup support would otherwise
    // read tags in it.
    QString safe_body = body.toHtmlEscaped();
    // The order and the exact integer types form the signature Notify expects. The 0 replaces no
    // earlier notification, and -1 leaves the display time to the server.
    msg << QStringLiteral("Morkalin Voice") << quint32(0) << notification_icon_path() << title << safe_body
        << QStringList() << hints << qint32(-1);
    // No reply is awaited: a missing notification server must not stall the UI.
    bus.call(msg, QDBus::NoBlock);
}

namespace {

bool icon_file_sane(const QString& path)
{
    const QFileInfo info(path);
    return !info.isSymLink() && info.isFile() && info.size() <= kIconFileLimit;
}

} // namespace

QString notification_icon_path()
{
    const QString name = QStringLiteral("app-icon.png");
    const QString path = config_path(name);
    // A usable file is kept, so the logo is not scaled and written again for each notification.
    if (icon_file_sane(path))
        return path;
    const QFileInfo there(path);
    // exists() follows links and is false for a dangling one, hence the second test. Whatever is
    // in the way is dealt with before a new icon is written.
    if (there.exists() || there.isSymLink())
        config_file_keep_damaged(name, QStringLiteral("notify"));
    QImage logo(QStringLiteral(":/platform/logo.png"));
    QByteArray png;
    QBuffer buffer(&png);
    // The logo is fitted into 160 × 160 with its proportions kept: 320 × 200 would become 160 ×
    // 100.
    if (!logo.isNull() && buffer.open(QIODevice::WriteOnly)
        && logo.scaled(160, 160, Qt::KeepAspectRatio, Qt::SmoothTransformation).save(&buffer, "PNG"))
        config_file_write(name, png);
    // Checked again in case the write failed; on an empty path the desktop entry leaves out its
    // Icon line.
    return icon_file_sane(path) ? path : QString();
}

void register_notification_identity()
{
    const QString icon_path = notification_icon_path();
    const QString apps = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    if (apps.isEmpty())
        return;
    QDir().mkpath(apps);
    // The link leads to the running binary, so a program that was moved gets its new path at the
    // next registration.
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    QByteArray entry = "[Desktop Entry]\nType=Application\nName=Morkalin Voice\n";
    // Exec takes the path quoted; the program reads no arguments from it.
    entry += "Exec=\"" + exe.toUtf8() + "\"\n";
    if (!icon_path.isEmpty())
        entry += "Icon=" + QFileInfo(icon_path).absoluteFilePath().toUtf8() + "\n";
    // NoDisplay keeps the entry out of application menus.
    entry += "NoDisplay=true\nX-GNOME-UsesNotifications=true\n";
    write_file_atomic(QDir(apps).filePath(QString::fromLatin1(kAppId) + QStringLiteral(".desktop")), entry);
}

Notices::Notices(AppBridgeShellView& view, DesktopNotifier& notifier)
    : m_view(view)
    , m_notifier(notifier)
{
}

void Notices::notify_user(
    const Prefs& prefs, const QString& category, const QString& title, const QString& body, bool force)
{
    // Force overrides the category's switch only. The "toast" switch below still decides about the
    // desktop notification, while the toast and the list entry inside the UI do not depend on it.
    if (!force && !prefs.notify_on(category))
        return;
    // Told whole: the readers have bounded what the service sent (a message
    // at 300), and a cut here would take the end of the news itself.
    if (prefs.notify_on(QStringLiteral("toast")))
        m_notifier.show(title, body);
    static const QStringList alerts { QStringLiteral("restart"), QStringLiteral("health"),
        QStringLiteral("hunger"), QStringLiteral("thirst") };
    const QString text = title + QStringLiteral(" — ") + body;
    push_toast(text, alerts.contains(category) ? 1 : 0);
    NotificationEntry entry;
    entry.time = clock_hm ? clock_hm() : QDateTime::currentDateTime().toString(QStringLiteral("HH:mm"));
    entry.text = text;
    // Newest first, so trimming at the end drops the oldest. Toasts run the other way: appended,
    // and trimmed at the front.
    m_entries.prepend(entry);
    while (m_entries.size() > kMaxEntries)
        m_entries.removeLast();
    m_view.set_notification_rows(m_entries);
}

void Notices::push_toast(const QString& text, quint8 kind)
{
    m_toasts.append({ text, kind, now() });
    while (m_toasts.size() > kMaxToasts)
        m_toasts.removeFirst();
    publish_toasts();
}

void Notices::expire_toasts(SteadyClock::time_point at)
{
    const auto before = m_toasts.size();
    // A toast goes as soon as its age reaches kToastLife; one created after `at` stays.
    m_toasts.removeIf([&](const ToastEntry& t) { return t.created <= at && at - t.created >= kToastLife; });
    // The view is left alone when nothing expired.
    if (m_toasts.size() != before)
        publish_toasts();
}

void Notices::publish_toasts()
{
    QList<ToastRow> rows;
    for (const ToastEntry& t : m_toasts)
        rows.append({ t.text, t.kind == 1 });
    m_view.set_toast_rows(rows);
}

void Notices::banner_push(BannerEntry banner)
{
    m_banners.push_back(std::move(banner));
    // A full queue gives up its oldest waiting banner, not the new one.
    while (m_banners.size() > size_t(kMaxBanners))
        m_banners.pop_front();
    if (!m_banner_showing && on_banner_display) {
        // Showing from now on: the display may start later, and a second push
        // meanwhile must not start another one.
        m_banner_showing = true;
        // Called after the flag is set: a callback that empties the queue through banner_take
        // clears the flag again, and setting it afterwards would undo that.
        on_banner_display();
    }
}

std::optional<BannerEntry> Notices::banner_take()
{
    if (m_banners.empty()) {
        // Only this empty answer marks the display as idle, so it must keep taking until it gets
        // none; otherwise later pushes would not start it again.
        m_banner_showing = false;
        return std::nullopt;
    }
    m_banner_showing = true;
    BannerEntry b = std::move(m_banners.front());
    m_banners.pop_front();
    return b;
}
