#include "httpcore.h"

#include <QHttpServerRequest>
#include <QJsonDocument>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <cmath>

#include <sys/socket.h>

Q_LOGGING_CATEGORY(lcStandin, "morkalin.standin")

namespace standin {

namespace {

constexpr int kLogLimit = 400;

QByteArray reason_phrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 409:
        return "Conflict";
    case 413:
        return "Payload Too Large";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

QByteArray method_name(QHttpServerRequest::Method m)
{
    switch (m) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    case QHttpServerRequest::Method::Options:
        return "OPTIONS";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    default:
        return "OTHER";
    }
}

QString cookie_value(const QByteArray& header, const QByteArray& name)
{
    for (const QByteArray& part : header.split(';')) {
        const QByteArray item = part.trimmed();
        const int eq = item.indexOf('=');
        if (eq > 0 && item.left(eq) == name)
            return QUrl::fromPercentEncoding(QByteArray(item.mid(eq + 1)).replace('+', ' '));
    }
    return {};
}

} // namespace

Reply json_reply(const QJsonValue& value, int status)
{
    Reply r;
    r.status = status;
    if (value.isObject())
        r.body = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    else if (value.isArray())
        r.body = QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    else
        r.body = "null";
    return r;
}

Reply error_reply(int status, const QString& text)
{
    return json_reply(QJsonObject { { "error", text } }, status);
}

Reply bytes_reply(const QByteArray& data, const QByteArray& contentType, int status)
{
    Reply r;
    r.status = status;
    r.contentType = contentType;
    r.body = data;
    return r;
}

Reply html_reply(const QString& html, int status)
{
    return bytes_reply(html.toUtf8(), "text/html; charset=utf-8", status);
}

Reply redirect_reply(const QString& location)
{
    Reply r = html_reply(
        QStringLiteral("<!doctype html><a href=\"%1\">continue</a>").arg(location.toHtmlEscaped()), 302);
    r.headers.append({ "Location", location.toUtf8() });
    return r;
}

QJsonObject Call::object() const
{
    if (!body.isObject())
        throw CallError { 400, QStringLiteral("ข้อมูลที่ส่งมาต้องเป็นออบเจ็กต์ JSON") };
    return body.toObject();
}

QString Call::string(const char* key) const
{
    const QJsonValue v = object().value(QLatin1String(key));
    if (!v.isString())
        throw CallError { 400, QStringLiteral("ต้องมี \"%1\" เป็นข้อความ").arg(QLatin1String(key)) };
    return v.toString();
}

bool Call::boolean(const char* key) const
{
    const QJsonValue v = object().value(QLatin1String(key));
    if (!v.isBool())
        throw CallError { 400, QStringLiteral("ต้องมี \"%1\" เป็น true หรือ false").arg(QLatin1String(key)) };
    return v.toBool();
}

qint64 Call::integer(const char* key) const
{
    const QJsonValue v = object().value(QLatin1String(key));
    const double d = v.toDouble();
    if (!v.isDouble() || !(std::fabs(d) < 9.0e15) || d != std::trunc(d))
        throw CallError { 400, QStringLiteral("ต้องมี \"%1\" เป็นจำนวนเต็ม").arg(QLatin1String(key)) };
    return v.toInteger();
}

double Call::number(const char* key) const
{
    const QJsonValue v = object().value(QLatin1String(key));
    if (!v.isDouble() || !qIsFinite(v.toDouble()))
        throw CallError { 400, QStringLiteral("ต้องมี \"%1\" เป็นตัวเลข").arg(QLatin1String(key)) };
    return v.toDouble();
}

HttpCore::HttpCore(QObject* parent)
    : QAbstractHttpServer(parent)
{
    m_clock.start();
}

void HttpCore::route(const QByteArray& method, const QString& pattern, Access access, Handler handler)
{
    m_routes.append({ method, pattern.split(u'/', Qt::SkipEmptyParts), access, std::move(handler) });
}

void HttpCore::set_token_lookup(TokenLookup lookup, AdminCheck admin)
{
    m_lookup = std::move(lookup);
    m_isAdmin = std::move(admin);
}

void HttpCore::add_fault(const Fault& fault)
{
    m_faults.append(fault);
}

void HttpCore::clear_faults()
{
    m_faults.clear();
    release_held({}, QStringLiteral("*"));
}

int HttpCore::release_held(const QByteArray& method, const QString& path)
{
    const auto matches = [&](const QByteArray& m, const QString& p) {
        return (path == QLatin1String("*") || p == path) && (method.isEmpty() || m == method);
    };
    m_faults.removeIf([&](const Fault& f) { return f.hold && matches(f.method, f.path); });
    QList<std::function<void()>> answers;
    m_held.removeIf([&](const Held& h) {
        if (!matches(h.method, h.path))
            return false;
        answers.append(h.answer);
        return true;
    });
    for (const auto& answer : answers)
        answer();
    return int(answers.size());
}

QJsonArray HttpCore::request_log() const
{
    return m_log;
}

void HttpCore::clear_request_log()
{
    m_log = {};
}

bool HttpCore::take_fault(const QByteArray& method, const QString& path, Fault& out)
{
    for (int i = 0; i < m_faults.size(); ++i) {
        Fault& f = m_faults[i];
        if ((f.path != path && f.path != QLatin1String("*")) || (!f.method.isEmpty() && f.method != method)
            || !f.armed)
            continue;
        out = f;
        if (f.times > 0 && --f.times == 0)
            m_faults.removeAt(i);
        return true;
    }
    return false;
}

Reply HttpCore::dispatch(Call& call)
{
    const QStringList segs = call.path.split(u'/', Qt::SkipEmptyParts);
    bool pathKnown = false;
    for (const Route& r : m_routes) {
        if (r.segments.size() != segs.size())
            continue;
        QStringList params;
        bool match = true;
        for (int i = 0; i < segs.size() && match; ++i) {
            const QString& p = r.segments[i];
            if (p.startsWith(u'{'))
                params.append(segs[i]);
            else
                match = p == segs[i];
        }
        if (!match)
            continue;
        pathKnown = true;
        if (r.method != call.method)
            continue;
        call.params = params;
        switch (r.access) {
        case Access::Public:
            break;
        case Access::Loopback:
            if (!call.loopbackPeer)
                return error_reply(403, QStringLiteral("ใช้ได้จากเครื่องนี้เท่านั้น"));
            break;
        case Access::Player:
        case Access::Admin:
            if (!call.me)
                return error_reply(401, QStringLiteral("ต้องเข้าสู่ระบบก่อน"));
            if (r.access == Access::Admin && !(m_isAdmin && m_isAdmin(call.me)))
                return error_reply(403, QStringLiteral("ต้องเป็นแอดมินก่อน"));
            break;
        }
        if (call.method == "POST" && r.access != Access::Public) {
            QJsonParseError err {};
            const QJsonDocument doc = QJsonDocument::fromJson(call.rawBody, &err);
            if (err.error != QJsonParseError::NoError)
                return error_reply(400, QStringLiteral("อ่าน JSON ที่ส่งมาไม่ได้"));
            call.body = doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
        }
        try {
            return r.handler(call);
        } catch (const CallError& e) {
            return error_reply(e.status, e.text);
        }
    }
    if (pathKnown)
        return error_reply(405, QStringLiteral("ไม่รองรับเมธอดนี้"));
    return error_reply(404, QStringLiteral("ไม่พบ %1").arg(call.path));
}

bool HttpCore::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    // Answered by the server's websocket side once this reports the request as handled.
    if (request.value("upgrade").compare("websocket", Qt::CaseInsensitive) == 0
        && request.url().path() == QLatin1String("/ws"))
        return true;
    Call call;
    call.method = method_name(request.method());
    call.path = request.url().path();
    call.query = request.query();
    call.rawBody = request.body();
    call.loopbackPeer = socket->peerAddress().isLoopback();
    for (const auto& [name, value] : request.headers())
        call.headers.insert(name.toLower(), value);
    const QByteArray auth = call.headers.value("authorization");
    if (auth.startsWith("Bearer "))
        call.token = QString::fromUtf8(auth.mid(7));
    call.cookieSid = cookie_value(call.headers.value("cookie"), "sid");
    if (m_lookup && !call.token.isEmpty())
        call.me = m_lookup(call.token);

    QJsonObject entry { { "method", QString::fromLatin1(call.method) }, { "path", call.path },
        { "query", call.query.toString(QUrl::FullyDecoded) }, { "bearer", auth.startsWith("Bearer ") },
        { "signedIn", call.me != nullptr },
        { "userAgent", QString::fromUtf8(call.headers.value("user-agent")) } };
    if (!call.rawBody.isEmpty() && call.rawBody.size() < 4096)
        entry.insert("body", QString::fromUtf8(call.rawBody));
    // Tests wait for a delayed answer to have gone out rather than for a guess of its delay.
    qint64 seq = 0;
    if (!call.path.startsWith(QLatin1String("/_standin"))) {
        seq = ++m_log_seq;
        entry.insert("seq", seq);
        entry.insert("atMs", m_clock.elapsed());
        entry.insert("answered", false);
        m_log.append(entry);
        while (m_log.size() > kLogLimit)
            m_log.removeFirst();
    }

    Reply reply = dispatch(call);
    const bool keepAlive = call.headers.value("connection").toLower() != "close";

    const bool control = call.path.startsWith(QLatin1String("/_standin"));
    Fault fault;
    const bool faulted = !control && take_fault(call.method, call.path, fault);
    // The faults that wait for this request take the requests after it.
    if (!control)
        for (Fault& f : m_faults)
            if (!f.armed && f.afterPath == call.path
                && (f.afterMethod.isEmpty() || f.afterMethod == call.method))
                f.armed = true;
    if (!faulted) {
        send(socket, reply, keepAlive);
        mark_answered(seq);
        return true;
    }
    if (fault.status > 0) {
        reply.status = fault.status;
        reply.contentType = "application/json";
        reply.body = fault.error.isEmpty() ? QByteArray() : error_reply(fault.status, fault.error).body;
    }
    if (!fault.body.isEmpty())
        reply.body = fault.body;
    if (fault.malformed) {
        reply.contentType = "application/json";
        reply.body = "{\"oops\": [1, 2, <not json";
    }
    QPointer<QTcpSocket> guard(socket);
    auto finish = [this, guard, reply, fault, keepAlive, seq]() {
        mark_answered(seq);
        if (!guard)
            return;
        if (fault.drop) {
            // No lingering: the peer reads a reset rather than an end of stream.
            if (fault.reset) {
                const linger now { 1, 0 };
                ::setsockopt(int(guard->socketDescriptor()), SOL_SOCKET, SO_LINGER, &now, sizeof now);
            }
            guard->abort();
            return;
        }
        send(guard, reply, keepAlive);
    };
    if (fault.hold)
        m_held.append({ call.method, call.path, finish });
    else if (fault.delayMs > 0)
        QTimer::singleShot(fault.delayMs, this, finish);
    else
        finish();
    return true;
}

void HttpCore::mark_answered(qint64 seq)
{
    for (qsizetype i = m_log.size() - 1; seq > 0 && i >= 0; --i) {
        QJsonObject entry = m_log[i].toObject();
        if (entry.value("seq").toInteger() != seq)
            continue;
        entry.insert("answered", true);
        m_log[i] = entry;
        return;
    }
}

void HttpCore::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    send(socket, error_reply(404, QStringLiteral("ไม่พบ %1").arg(request.url().path())), false);
}

void HttpCore::send(QTcpSocket* socket, const Reply& reply, bool keepAlive)
{
    QByteArray out
        = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reason_phrase(reply.status) + "\r\n";
    out += "Content-Type: " + reply.contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    out += "Cache-Control: no-store\r\n";
    for (const auto& [name, value] : reply.headers)
        out += name + ": " + value + "\r\n";
    out += keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
    out += "\r\n";
    out += reply.body;
    socket->write(out);
    if (!keepAlive)
        socket->disconnectFromHost();
}

} // namespace standin
