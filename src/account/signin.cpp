/*
 * Runs a one-shot loopback HTTP exchange that turns the browser's return from the sign-in page
 * into a token. After listen() has opened a port, signin_page_url puts that port and the attempt's
 * one-time value into the address. Each connection collects a request head until its blank line,
 * size limit or timeout, then the head is checked for headers, one-time value and token in that
 * order. A token that passes goes to the check callback, and only an accepted one reaches
 * on_token. m_checking and m_done keep that to one token at a time and one sign-in.
 */
#include "account/signin.h"

#include "config/settings.h"

#include <QHostAddress>
#include <QLoggingCategory>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

Q_LOGGING_CATEGORY(lcSignin, "morkalin.signin")

namespace {

// The decoded values of the query pairs called name in a request line
// "GET /done?… HTTP/1.1", in order; nothing for any other method or path.
std::optional<QStringList> callback_query_values(const QByteArray& raw, QLatin1String wanted)
{
    const QString line = QString::fromUtf8(raw);
    // Decoding turns a bad byte into U+FFFD, which encodes back to other bytes, so the two differ.
    if (line.toUtf8() != raw) // not valid UTF-8
        return std::nullopt;
    const QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (words.size() < 2 || words[0] != QLatin1String("GET"))
        return std::nullopt;
    // The request names only a path and query; the made-up host makes it a full address that QUrl
    // can parse.
    const QUrl url(QStringLiteral("http://callback.invalid") + words[1], QUrl::StrictMode);
    if (!url.isValid() || url.path() != QLatin1String("/done"))
        return std::nullopt;
    // Still encoded, so "%26" and "%3D" inside a value are not taken for separators: "token=a%26b"
    // is one pair with the value "a&b".
    const QString query = url.query(QUrl::FullyEncoded);
    QStringList values;
    for (const QString& pair : query.split(QLatin1Char('&'))) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        QString name = eq < 0 ? pair : pair.left(eq);
        QString value = eq < 0 ? QString() : pair.mid(eq + 1);
        // Plus signs go before percent decoding, or an encoded plus would become a space too:
        // "a+b%2Bc" gives "a b+c".
        name.replace(QLatin1Char('+'), QLatin1Char(' '));
        value.replace(QLatin1Char('+'), QLatin1Char(' '));
        if (QUrl::fromPercentEncoding(name.toUtf8()) == wanted)
            values.append(QUrl::fromPercentEncoding(value.toUtf8()));
    }
    return values;
}

// The first of them; nothing when no pair has that name.
std::optional<QString> callback_query_value(const QByteArray& raw, QLatin1String wanted)
{
    const std::optional<QStringList> values = callback_query_values(raw, wanted);
    if (!values || values->isEmpty())
        return std::nullopt;
    return values->first();
}

// Compares every byte, so the time taken tells nothing of how much matched.
bool same_secret(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// Fetch metadata, which browsers send and pages cannot forge: the callback is
// the browser's own navigation of a whole tab, never a picture, script, frame
// or fetch that a web page started.
bool is_navigation_of_a_tab(const QByteArray& name, const QByteArray& value)
{
    if (name == "sec-fetch-mode")
        return value.toLower() == "navigate";
    if (name == "sec-fetch-dest")
        return value.toLower() == "document";
    // Other headers pass, so a browser that sends no fetch metadata is not refused for it.
    return true;
}

} // namespace

std::optional<QString> signin_token_from_request_line(const QByteArray& raw)
{
    const std::optional<QString> token = callback_query_value(raw, QLatin1String("token"));
    // An empty token signs nobody in; the attempt keeps waiting. One with
    // a control character (an encoded line break) would reach the
    // service as further header lines of the bearer header.
    if (!token || token->isEmpty() || std::any_of(token->begin(), token->end(), [](QChar c) {
            return c.category() == QChar::Other_Control;
        }))
        return std::nullopt;
    return token;
}

std::optional<QString> signin_token_from_request(const QByteArray& head, quint16 port, const QString& state)
{
    const qsizetype line_end = head.indexOf('\n');
    // An empty state would match an empty "state=" pair, so it is refused before comparing.
    if (line_end < 0 || state.isEmpty())
        return std::nullopt;
    const QByteArray own_host = "127.0.0.1:" + QByteArray::number(port);
    int hosts = 0;
    bool host_ok = false;
    for (const QByteArray& raw : head.mid(line_end + 1).split('\n')) {
        const qsizetype colon = raw.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = raw.left(colon).trimmed().toLower();
        const QByteArray value = raw.mid(colon + 1).trimmed();
        if (name == "origin" || !is_navigation_of_a_tab(name, value))
            return std::nullopt;
        if (name == "host") {
            // host_ok holds the last Host line's result, which counts only because the total must
            // be exactly one.
            ++hosts;
            host_ok = value.toLower() == own_host;
        }
    }
    if (hosts != 1 || !host_ok)
        return std::nullopt;
    const QByteArray line = head.left(line_end + 1);
    // The attempt's own one-time value: a token that some page sends to the
    // listener, without having started this attempt, signs nobody in.
    // Given twice, it is no answer of this attempt's page, whichever of them
    // matches.
    const std::optional<QStringList> echoed = callback_query_values(line, QLatin1String("state"));
    if (!echoed || echoed->size() != 1 || !same_secret(echoed->first().toUtf8(), state.toUtf8())) {
        // A wrong method or path also lands here, logged as lacking the one-time value.
        qCWarning(lcSignin) << "sign-in callback refused:"
                            << (!echoed || echoed->isEmpty() ? "it has no one-time value"
                                       : echoed->size() > 1  ? "its one-time value is given more than once"
                                                             : "its one-time value is not this attempt's");
        return std::nullopt;
    }
    return signin_token_from_request_line(line);
}

QString signin_new_state()
{
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    // 32 bytes become 43 characters of letters, digits, "-" and "_", which signin_page_url can
    // append without escaping.
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QByteArray signin_reply(bool signed_in)
{
    const QString message = signed_in
        ? QStringLiteral("เข้าสู่ระบบแล้ว — กลับไปที่โปรแกรม Morkalin Voice ได้เลย (ปิดแท็บนี้ได้)")
        : QStringLiteral("ไม่พบข้อมูลการเข้าสู่ระบบ");
    const QByteArray body
        = "<!doctype html><meta charset=utf-8><title>Morkalin Voice</title><body "
          "style=\"background:#0a0b0c;color:#f1f2f0;font-family:sans-serif;display:grid;place-items:"
          "center;height:100vh;margin:0\"><h2>"
        + message.toUtf8() + "</h2></body>";
    // The length is counted in UTF-8 bytes after encoding; a Thai letter takes three, so the
    // character count would cut the page short.
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

QString signin_page_url(const QString& site_url, quint16 port, const QString& state)
{
    return site_base(site_url) + QStringLiteral("/auth/steam?app=1&port=") + QString::number(port)
        + QStringLiteral("&state=") + state;
}

SigninAttempt::SigninAttempt(
    std::function<void(QString)> on_token, SigninTokenCheck check, int deadline_ms, int read_timeout_ms)
    : m_on_token(std::move(on_token))
    , m_check(std::move(check))
    , m_server(new QTcpServer(this))
    , m_state(signin_new_state())
    , m_read_timeout_ms(read_timeout_ms)
{
    m_deadline.setSingleShot(true);
    m_deadline.setInterval(deadline_ms);
    connect(&m_deadline, &QTimer::timeout, this, [this] { finish(); });
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = m_server->nextPendingConnection())
            on_connection(s);
    });
}

SigninAttempt::~SigninAttempt() = default;

bool SigninAttempt::listen(QString* error)
{
    // Port 0 lets the system choose, so port() has a number to give only after this succeeds.
    if (!m_server->listen(QHostAddress::LocalHost, 0)) {
        if (error)
            *error = m_server->errorString();
        return false;
    }
    m_deadline.start();
    return true;
}

quint16 SigninAttempt::port() const
{
    return m_server->serverPort();
}

bool SigninAttempt::pending() const
{
    // The deadline closes the listener without setting m_done, so both are asked.
    return !m_done && m_server->isListening();
}

void SigninAttempt::on_connection(QTcpSocket* socket)
{
    socket->setParent(this);
    auto* timer = new QTimer(socket);
    timer->setSingleShot(true);
    // Shared by the timeout and read handlers, which outlive this call; the first to respond wins.
    auto answered = std::make_shared<bool>(false);
    auto buffer = std::make_shared<QByteArray>();
    auto respond = [this, socket, answered, buffer](bool complete) {
        if (*answered)
            return;
        *answered = true;
        answer(socket, complete ? *buffer : QByteArray());
    };
    connect(timer, &QTimer::timeout, socket, [respond] { respond(true); });
    // One byte more than the limit may be read, so an overlong head can be told from one that just
    // fits.
    connect(socket, &QTcpSocket::readyRead, socket, [socket, buffer, respond] {
        *buffer += socket->read(kSigninRequestMax + 1 - buffer->size());
        // end becomes the length of the head with its blank line: in "GET /done HTTP/1.1\r\n\r\n"
        // the match is at 18 and end is 22. Bare line feeds count as well.
        qsizetype end = buffer->indexOf("\r\n\r\n");
        if (end >= 0)
            end += 4;
        else if ((end = buffer->indexOf("\n\n")) >= 0)
            end += 2;
        if (end >= 0) {
            buffer->truncate(end);
            respond(true);
        } else if (buffer->size() > kSigninRequestMax) {
            // An overlong request is no callback of ours.
            respond(false);
        }
    });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // Never restarted, so a client that sends its head slowly gets no extra time with each piece.
    timer->start(m_read_timeout_ms);
}

void SigninAttempt::answer(QTcpSocket* socket, const QByteArray& head)
{
    auto reply = [](QTcpSocket* s, bool signed_in) {
        s->write(signin_reply(signed_in));
        s->disconnectFromHost();
    };
    std::optional<QString> token;
    // While a token is being checked, or after a sign-in, further requests are not parsed and get
    // the failure page.
    if (!m_done && !m_checking)
        token = signin_token_from_request(head, port(), m_state);
    if (!token) {
        reply(socket, false);
        return;
    }
    // The page says "signed in" only once the service has taken the token.
    m_checking = true;
    // The verdict may come after the attempt or the browser's connection has gone.
    QPointer<SigninAttempt> self(this);
    QPointer<QTcpSocket> client(socket);
    m_check(*token, [self, client, reply, token = *token](bool accepted) {
        if (!self)
            return;
        // A refused token frees the attempt for another request.
        self->m_checking = false;
        const bool signs_in = accepted && !self->m_done;
        if (client)
            reply(client, signs_in);
        if (!signs_in)
            return;
        // The end state is complete before on_token runs, so the callback finds pending() false.
        self->m_done = true;
        self->m_server->close();
        self->m_deadline.stop();
        self->m_on_token(token);
    });
}

void SigninAttempt::finish()
{
    // Stops new connections only; ones already accepted are still answered.
    m_server->close();
}
