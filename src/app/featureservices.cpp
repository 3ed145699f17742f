/*
 * Answers the feature modules' service calls by forwarding them to the notices, prefs, settings
 * and services held in the app state. Calls that finish later, such as the launcher and the slip
 * dialog, take a context object and a callback instead of returning a result.
 */
#include "app/featureservices.h"

#include "app/app.h"
#include "config/log.h"
#include "voice/speech.h"

#include <QFileDialog>

#include <algorithm>

void ShellFeatureServices::push_toast(const QString& text, quint8 kind)
{
    m_app.notices.push_toast(text, kind);
}

// The leading :: in the body reaches the free function; without it, name lookup would stop at this
// method.
void ShellFeatureServices::notify_user(
    const QString& category, const QString& title, const QString& body, bool force)
{
    ::notify_user(m_app, category, title, body, force);
}

void ShellFeatureServices::banner_push(
    const QString& kind, const QString& icon, const QString& title, const QString& body, int duration_ms)
{
    // A negative duration becomes 0 before the unsigned conversion; -1 would otherwise turn into
    // an enormous time.
    m_app.notices.banner_push({ kind, icon, title, body, quint64(std::max(0, duration_ms)) });
}

QList<NotificationEntry> ShellFeatureServices::notifications() const
{
    return m_app.notices.entries();
}

bool ShellFeatureServices::notify_on(const QString& category) const
{
    return m_app.prefs.notify_on(category);
}

QStringList ShellFeatureServices::seen_requests() const
{
    return m_app.prefs.seenRequests;
}

void ShellFeatureServices::save_seen_requests(const QStringList& ids)
{
    // The list is replaced in memory at once, so seen_requests() gives the new ids before the file
    // is written.
    m_app.prefs.seenRequests = ids;
    // Follows friend news, each second of a flood of it: never on the disk's time.
    app_save_prefs_soon(m_app);
}

QString ShellFeatureServices::game_server_address() const
{
    return m_app.settings.gameServerAddress;
}

QString ShellFeatureServices::community_invite_url() const
{
    return m_app.settings.communityInviteUrl;
}

void ShellFeatureServices::open_url(const QString& url)
{
    open_address(m_app, url);
}

// Any result other than Opened reaches the callback as false.
void ShellFeatureServices::open_launcher(QObject* context, const QString& url, std::function<void(bool)> done)
{
    ::open_url(m_app.services.url_opener, url, context,
        [done = std::move(done)](OpenResult result) { done(result == OpenResult::Opened); });
}

void desktop_pick_slip(QObject* context, std::function<void(const QString&)> chosen)
{
    // open() shows the dialog and returns; the event loop keeps running, so
    // replies and live messages still apply while the player chooses.
    auto* dialog
        = new QFileDialog(nullptr, QString(), QString(), QStringLiteral("รูปสลิป (*.png *.jpg *.jpeg *.webp)"));
    // The dialog has no parent, so closing it is what frees it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    // With context as the receiver, the connection ends when that object is destroyed, and a later
    // choice does not call into it. Cancelling the dialog selects no file, so the callback does
    // not run then either.
    QObject::connect(
        dialog, &QFileDialog::fileSelected, context, [chosen = std::move(chosen)](const QString& path) {
            if (!path.isEmpty())
                chosen(path);
        });
    dialog->open();
}

void ShellFeatureServices::pick_slip_file(QObject* context, std::function<void(const QString&)> chosen)
{
    // With no picker set the request is dropped and the callback is not called.
    if (m_app.services.slip_picker)
        m_app.services.slip_picker(context, std::move(chosen));
}

void ShellFeatureServices::announcements_cancel()
{
    m_app.services.voice->announce_cancel();
}

// The admin hears the preview even with announcements switched off.
QString ShellFeatureServices::play_preview(const QByteArray& wav)
{
    return m_app.services.voice->announce_preview(wav);
}
