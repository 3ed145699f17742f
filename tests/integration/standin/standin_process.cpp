#include "standin_process.h"
#include "test_paths.h"

// The web tests' main does not put the test support folder on the path.
#include "../../support/waits.h"
#include "version.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// A body that is not a JSON object gives an empty object, so lookups in it return defaults such as
// 0 or an empty string.
QJsonObject HttpResult::json() const
{
    return QJsonDocument::fromJson(body).object();
}

StandinProcess::StandinProcess() = default;

StandinProcess::~StandinProcess()
{
    // Asks the process to end and kills it only if it is still running after 3 seconds. The last
    // wait lets a killed process finish before the QProcess member is destroyed.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(3000);
    }
}

bool StandinProcess::start(QString* error, const QStringList& extraArgs)
{
    m_process.setProgram(morkalin_binary_path("bin/morkalin-standin"));
    // No restart warnings unless a test asks for them (/_standin/sim): a test
    // never sees one for the hour it runs at.
    m_process.setArguments(
        QStringList { "--port", "0", "--state-ms", "200", "--no-restart-warnings" } + extraArgs);
    // Keeps stderr out of stdout, where the first line is read as the port number.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start();
    if (!m_process.waitForStarted(5000)) {
        *error = m_process.errorString();
        return false;
    }
    QDeadlineTimer deadline(10000);
    // Waits for a whole line, so a port such as 54321 is not read half-written. The short waits
    // let the loop notice an early exit or the 10 second deadline.
    while (!m_process.canReadLine() && !deadline.hasExpired() && m_process.state() == QProcess::Running)
        m_process.waitForReadyRead(200);
    bool ok = false;
    m_port = quint16(m_process.readLine().trimmed().toUInt(&ok));
    // An exit without output leaves an empty line, which fails to parse, and the error then
    // carries what the process wrote to stderr.
    if (!ok || m_port == 0) {
        *error
            = QStringLiteral("no port line; stderr: ") + QString::fromUtf8(m_process.readAllStandardError());
        return false;
    }
    return true;
}

QString StandinProcess::base() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

// Takes over the reply and frees it at the end, so callers must not keep the pointer.
HttpResult StandinProcess::run(QNetworkReply* reply, int timeoutMs)
{
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The loop is the timer's context object, so a timeout that comes after the reply cannot reach
    // a loop that no longer exists.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    HttpResult r;
    if (!reply->isFinished()) {
        reply->abort();
        r.networkError = QStringLiteral("timeout");
    }
    // Stays 0 when no HTTP response arrived. A 404 therefore leaves networkError empty, while a
    // refused connection fills it below, and a timeout keeps its own text.
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.body = reply->readAll();
    r.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    r.location = reply->rawHeader("Location");
    if (r.networkError.isEmpty() && r.status == 0)
        r.networkError = reply->errorString();
    reply->deleteLater();
    return r;
}

static QNetworkRequest request_for(const QString& url, const QString& token)
{
    QNetworkRequest req { QUrl(url) };
    // Redirects are not followed, so a test sees the 3xx status and the Location header
    // themselves.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    req.setRawHeader("User-Agent", "MorkalinVoice/" MORKALIN_VERSION);
    // Only a null token leaves the header out. An empty but non-null one still sends "Bearer "
    // with nothing after it.
    if (!token.isNull())
        req.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    return req;
}

HttpResult StandinProcess::get(const QString& path, const QString& token, int timeoutMs)
{
    return run(m_nam.get(request_for(base() + path, token)), timeoutMs);
}

HttpResult StandinProcess::post(
    const QString& path, const QByteArray& body, const QString& token, int timeoutMs)
{
    QNetworkRequest req = request_for(base() + path, token);
    req.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    return run(m_nam.post(req, body), timeoutMs);
}

HttpResult StandinProcess::post_json(const QString& path, const QJsonObject& body, const QString& token)
{
    return post(path, QJsonDocument(body).toJson(QJsonDocument::Compact), token);
}

void StandinProcess::fault(const QJsonObject& fault)
{
    post_json(QStringLiteral("/_standin/fault"), fault);
}

void StandinProcess::reset()
{
    post_json(QStringLiteral("/_standin/reset"), {});
}

LiveClient::LiveClient(const QString& url)
    : m_socket(std::make_unique<QWebSocket>())
{
    // Connected before open() so that no early message is missed. Text that is not a JSON object
    // is stored as an empty object and still counts in the size. The lambda holds this, so the
    // client must stay at its address.
    QObject::connect(m_socket.get(), &QWebSocket::textMessageReceived,
        [this](const QString& text) { m_messages.append(QJsonDocument::fromJson(text.toUtf8()).object()); });
    m_socket->open(QUrl(url));
}

bool LiveClient::wait_connected(int timeoutMs)
{
    return wait_until([&] { return m_socket->state() == QAbstractSocket::ConnectedState; }, timeoutMs);
}

// Returns the first match at or after index from, or an empty object on timeout. Messages are not
// consumed: after hello, state, state, a call with from 1 returns the message at index 1 each
// time.
QJsonObject LiveClient::wait_for(const QString& type, int timeoutMs, int from)
{
    QJsonObject found;
    wait_until(
        [&] {
            for (int i = from; i < m_messages.size(); ++i)
                if (m_messages[i].value("type").toString() == type) {
                    found = m_messages[i];
                    return true;
                }
            return false;
        },
        timeoutMs);
    return found;
}

int LiveClient::count(const QString& type) const
{
    int n = 0;
    for (const QJsonObject& m : m_messages)
        n += m.value("type").toString() == type ? 1 : 0;
    return n;
}

// A connection that never succeeded ends in this state too, so a test should see the greeting
// before it relies on this.
bool LiveClient::wait_disconnected(int timeoutMs)
{
    return wait_until([&] { return m_socket->state() == QAbstractSocket::UnconnectedState; }, timeoutMs);
}

void LiveClient::send(const QJsonObject& message)
{
    m_socket->sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

// Asks the server once and does not wait. A failed request gives an empty list and so false.
bool standin_has_session(StandinProcess& standin, const QString& steam_id)
{
    for (const QJsonValue v : standin.get("/_standin/clients").json().value("clients").toArray())
        if (v.toObject().value("steamId").toString() == steam_id)
            return true;
    return false;
}

// Counts exact matches of the path in the server's request list, and gives 0 if the request fails.
int standin_request_count(StandinProcess& standin, const QString& path)
{
    int n = 0;
    for (const QJsonValue v : standin.get("/_standin/requests").json().value("requests").toArray())
        n += v.toObject().value("path").toString() == path ? 1 : 0;
    return n;
}
