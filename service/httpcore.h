// HTTP plumbing of the stand-in: a bare QAbstractHttpServer that writes its own
// responses to the socket (so replies can be delayed, broken or dropped on
// purpose), a small route table with {param} segments and access levels, the
// scripted faults and the request log that tests read back.
#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <QUrlQuery>
#include <functional>

Q_DECLARE_LOGGING_CATEGORY(lcStandin)

class QTcpSocket;

namespace standin {

struct Player;

// One reply as it goes onto the wire.
struct Reply
{
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
};

Reply json_reply(const QJsonValue& value, int status = 200);
Reply error_reply(int status, const QString& text);
Reply bytes_reply(const QByteArray& data, const QByteArray& contentType, int status = 200);
Reply html_reply(const QString& html, int status = 200);
Reply redirect_reply(const QString& location);

// Raised by handlers to end a call with a 400/403/404 and an "error" text.
struct CallError
{
    int status;
    QString text;
};

enum class Access { Public, Player, Admin, Loopback };

// What a handler sees of one request.
struct Call
{
    QByteArray method;
    QString path;
    QUrlQuery query;
    QByteArray rawBody;
    QJsonValue body; // parsed JSON body of a POST (undefined for GET)
    QStringList params; // values of the {param} segments, in order
    QHash<QByteArray, QByteArray> headers; // lower-case names
    QString cookieSid;
    QString token;
    Player* me = nullptr;
    bool loopbackPeer = false;

    // Body readers that throw CallError(400) with a Thai "error" text.
    QJsonObject object() const;
    QString string(const char* key) const;
    bool boolean(const char* key) const;
    qint64 integer(const char* key) const;
    double number(const char* key) const;
};

using Handler = std::function<Reply(Call&)>;

// One scripted fault for a path (or "*" for every path), used up after `times` replies.
struct Fault
{
    QString path;
    QByteArray method; // "" = any
    int delayMs = 0;
    int status = 0; // 0 = keep the handler's reply
    QString error; // with status: the "error" text ("" = no JSON body at all)
    QByteArray body; // raw body replacing the reply's body
    bool malformed = false; // a body that is not JSON
    bool drop = false; // close the connection without an answer
    bool reset = false; // with drop: end it with a TCP reset instead of a close
    int times = 1; // < 0 = until reset
    // The answer waits until the test releases the path (release_held).
    bool hold = false;
    // Taken only by requests that come after one of this method and path
    // (none: by any).
    QByteArray afterMethod;
    QString afterPath;
    bool armed = true;
};

class HttpCore : public QAbstractHttpServer
{
    Q_OBJECT
public:
    using TokenLookup = std::function<Player*(const QString& token)>;
    using AdminCheck = std::function<bool(const Player*)>;

    explicit HttpCore(QObject* parent = nullptr);

    void route(const QByteArray& method, const QString& pattern, Access access, Handler handler);
    void set_token_lookup(TokenLookup lookup, AdminCheck admin);

    void add_fault(const Fault& fault);
    void clear_faults();
    // Sends the held answers of a method ("" = any) and path, and ends the
    // faults that held them; says how many went.
    int release_held(const QByteArray& method, const QString& path);

    // Last requests (method, path, query, body as text, whether a bearer token came), oldest first.
    QJsonArray request_log() const;
    void clear_request_log();

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    struct Route
    {
        QByteArray method;
        QStringList segments;
        Access access;
        Handler handler;
    };
    Reply dispatch(Call& call);
    bool take_fault(const QByteArray& method, const QString& path, Fault& out);
    void send(QTcpSocket* socket, const Reply& reply, bool keepAlive);
    void mark_answered(qint64 seq);

    QList<Route> m_routes;
    QList<Fault> m_faults;
    struct Held
    {
        QByteArray method;
        QString path;
        std::function<void()> answer;
    };
    QList<Held> m_held;
    QJsonArray m_log;
    qint64 m_log_seq = 0;
    // Milliseconds since the start, for each logged request: tests read the
    // client's pacing from the gaps between its requests.
    QElapsedTimer m_clock;
    TokenLookup m_lookup;
    AdminCheck m_isAdmin;
};

} // namespace standin
