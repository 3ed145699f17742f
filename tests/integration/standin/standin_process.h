// Starts the real morkalin-standin on a free loopback port and talks to it over
// real HTTP (QNetworkAccessManager) and real websockets, for the stand-in's tests.
#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>
#include <QWebSocket>
#include <memory>

#include "../../support/waits.h"

struct HttpResult
{
    int status = 0;
    QByteArray body;
    QByteArray contentType;
    QByteArray location;
    QString networkError; // empty when an HTTP answer arrived
    QJsonObject json() const;
};

class StandinProcess
{
public:
    StandinProcess();
    ~StandinProcess();
    bool start(QString* error, const QStringList& extraArgs = {});
    QString base() const;

    HttpResult get(const QString& path, const QString& token = {}, int timeoutMs = 8000);
    HttpResult post(
        const QString& path, const QByteArray& body, const QString& token = {}, int timeoutMs = 8000);
    HttpResult post_json(const QString& path, const QJsonObject& body, const QString& token = {});
    // Control surface helpers.
    void fault(const QJsonObject& fault);
    void reset();

private:
    HttpResult run(QNetworkReply* reply, int timeoutMs);
    QProcess m_process;
    QNetworkAccessManager m_nam;
    quint16 m_port = 0;
};

// One live session; keeps every text message it receives.
class LiveClient
{
public:
    explicit LiveClient(const QString& url);
    bool wait_connected(int timeoutMs = kWaitDeadlineMs);
    // The first message of that type received after position `from` (or since the start).
    QJsonObject wait_for(const QString& type, int timeoutMs = 5000, int from = 0);
    int count(const QString& type) const;
    int size() const { return int(m_messages.size()); }
    bool wait_disconnected(int timeoutMs = 5000);
    void send(const QJsonObject& message);
    QWebSocket& socket() { return *m_socket; }

private:
    std::unique_ptr<QWebSocket> m_socket;
    QList<QJsonObject> m_messages;
};

inline constexpr char kDemoToken[] = "standin-demo-token";
inline constexpr char kSecondToken[] = "standin-second-token";
inline constexpr char kOwnerToken[] = "standin-owner-token";
inline constexpr char kAdminToken[] = "standin-third-token";
inline constexpr char kDemoId[] = "76561190000000011";
inline constexpr char kSecondId[] = "76561190000000022";

// The token the stand-in's sign-in page gives an app for one account.
inline QString signin_token(StandinProcess& standin, const QString& steam_id)
{
    const HttpResult r = standin.get("/auth/steam?app=1&port=1&as=" + steam_id);
    return QUrlQuery(QUrl(QString::fromLatin1(r.location))).queryItemValue("token", QUrl::FullyDecoded);
}

// Whether the stand-in has a live session of that player.
bool standin_has_session(StandinProcess& standin, const QString& steam_id);
// How many requests of that path the stand-in has logged.
int standin_request_count(StandinProcess& standin, const QString& path);
