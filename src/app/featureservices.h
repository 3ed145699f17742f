// The shell's side of the feature modules' narrow services: the notices,
// the seen friend requests of the UI prefs, the community settings and the
// desktop's URL opener, the slip file dialog and the announcement player,
// each over the state the shell owns.
#pragma once

#include "features/services.h"

struct AppState;

class ShellFeatureServices final : public features::Notices,
                                   public features::SeenRequests,
                                   public features::CommunityLinks,
                                   public features::SlipPicker,
                                   public features::Announcements
{
public:
    explicit ShellFeatureServices(AppState& app)
        : m_app(app)
    {
    }

    void push_toast(const QString& text, quint8 kind) override;
    void notify_user(const QString& category, const QString& title, const QString& body, bool force) override;
    void banner_push(const QString& kind, const QString& icon, const QString& title, const QString& body,
        int duration_ms) override;
    QList<NotificationEntry> notifications() const override;
    bool notify_on(const QString& category) const override;

    QStringList seen_requests() const override;
    void save_seen_requests(const QStringList& ids) override;

    QString game_server_address() const override;
    QString community_invite_url() const override;
    void open_url(const QString& url) override;
    void open_launcher(QObject* context, const QString& url, std::function<void(bool opened)> done) override;

    void pick_slip_file(QObject* context, std::function<void(const QString&)> chosen) override;

    void announcements_cancel() override;
    QString play_preview(const QByteArray& wav) override;

private:
    AppState& m_app;
};
