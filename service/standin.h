// The stand-in community service: one HTTP port that serves the JSON API under
// "/api/", the live websocket "/ws", the map picture and tiles, announcement
// audio, the release feed, the sign-in and skin editor pages and the test
// control surface "/_standin/".
#pragma once

#include "httpcore.h"
#include "media.h"
#include "release.h"
#include "world.h"

#include <QObject>
#include <QTimer>
#include <memory>

class QWebSocket;

namespace standin {

struct Options
{
    quint16 port = 8189;
    QString fixtures;
    QString releaseKey; // secret key file of the release feed; empty = a fresh key per run
    // The file the feed offers as its Linux release; empty = a short text.
    // scripts/run gives it the client it starts, so that an installed update runs.
    QString releaseProgram;
    int stateMs = 1000;
    // Whether the hello carries the restart's warning minutes, so that the
    // client warns in the minutes before each restart (every 240 minutes from
    // the Unix epoch). The tests' stand-in runs without them: a test must not
    // see a warning for the hour it happens to run at.
    bool restartWarnings = true;
};

class Standin : public QObject
{
    Q_OBJECT
public:
    explicit Standin(const Options& options, QObject* parent = nullptr);
    ~Standin() override;

    // Loads the fixtures and listens; returns the port, 0 on failure (with the reason in error).
    quint16 start(QString* error);

private:
    struct Client
    {
        QWebSocket* socket = nullptr;
        QString steamId; // empty = not signed in
    };

    void add_account_routes();
    void add_shop_routes();
    void add_admin_routes();
    void add_map_routes();
    void add_control_routes();

    // Live session.
    void on_ws_connection();
    void on_ws_text(QWebSocket* socket, const QString& text);
    void on_ws_gone(QWebSocket* socket);
    QJsonObject hello_for(const Player* p) const;
    QJsonObject state_for(const Player* p) const;
    QJsonObject self_json(const Player& p) const;
    void tick();
    void tick_player(Player& p, double dt);
    void check_zone(Player& p);
    void confirm_condition(Player& p, const QString& id);
    void advance_ops(Player& p);
    void send_to(const QString& steamId, const QJsonObject& message);
    int send_all(const QJsonObject& message);
    void push_pins(const QStringList& steamIds);
    void push_killfeed();
    // The next kill of the simulation in `seconds`; none for 0 or less.
    void kills_every(double seconds);
    double distance_m(const Player& a, const Player& b) const;
    int connected_count() const;

    // Shared helpers of the routes.
    QJsonObject stash_json(const Player& p) const;
    QJsonObject help_json(const Player& p) const;
    QJsonObject pass_json(const Player& p) const;
    QJsonObject wallet_json(const Player& p) const;
    QJsonObject admins_json(const Player& me) const;
    QJsonObject tools_json(const Player& p) const;
    QJsonObject prime_json(const Player& p) const;
    QJsonArray tracks() const;
    int tier_index(const QString& tier) const;
    QString base_url() const;
    // The release file of one platform entry of the feed, as it is now.
    QByteArray release_file(const QString& version, const QString& platform) const;
    QString announce(const QString& text, const QString& voice, int* durationMs);

    Options m_options;
    World m_world;
    HttpCore m_http;
    Media m_media;
    ReleaseSigner m_release;
    QList<Client> m_clients;
    QTimer m_tick;
    QTimer m_ping;
    quint16 m_port = 0;
    qint64 m_lastTick = 0;
    qint64 m_tickCount = 0;
    qint64 m_nextKill = 0;
    qint64 m_nextAnnouncement = 0;
    int m_killCounter = 0;
    bool m_paused = false;
};

} // namespace standin
