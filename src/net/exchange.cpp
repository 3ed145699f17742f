#include "net/exchange.h"

#include "net/client.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <memory>

namespace net {

namespace {

bool is_connect_failure(QNetworkReply::NetworkError e)
{
    switch (e) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return true;
    default:
        return false;
    }
}

// Errors Qt reports for an HTTP status that is not 2xx: the response itself
// arrived and is read like any other.
bool is_status_error(QNetworkReply::NetworkError e)
{
    return e == QNetworkReply::ProtocolInvalidOperationError
        || e == QNetworkReply::ProxyAuthenticationRequiredError
        || (e >= QNetworkReply::ContentAccessDenied && e <= QNetworkReply::UnknownContentError)
        || (e >= QNetworkReply::InternalServerError && e <= QNetworkReply::UnknownServerError);
}

// The body of a POST, readable once. Qt's HTTP layer sends a request again
// when its connection closes before the answer (with HTTP/1.1 keep-alive
// that is one reconnect), and it can do so only by rewinding the body: this
// one refuses to rewind once any of it has been taken, so the request
// reaches the service at most once and the reply ends with
// ContentReSendError instead. A request whose body was never taken (the
// connection failed first) may still go again.
class OnceBody final : public QIODevice
{
public:
    explicit OnceBody(QByteArray data)
        : m_data(std::move(data))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool taken() const { return m_taken; }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_data.size(); }
    bool seek(qint64 pos) override { return (!m_taken || pos == this->pos()) && QIODevice::seek(pos); }
    bool reset() override { return seek(0); }

protected:
    qint64 readData(char* data, qint64 max) override
    {
        const qint64 n = std::clamp<qint64>(m_data.size() - pos(), 0, max);
        if (n > 0) {
            std::memcpy(data, m_data.constData() + pos(), size_t(n));
            m_taken = true;
        }
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_data;
    bool m_taken = false;
};

struct State
{
    Outcome outcome;
    bool timed_out = false;
    bool got_head = false;
    bool finished = false;
    bool redirect_refused = false;
    QString sink_error;
    std::function<void(Outcome)> done;
};

// Qt's own buffer stays this small: it stops reading the socket until the
// pieces are taken.
constexpr qint64 kReadBuffer = 256 * 1024;

bool is_success(int status)
{
    return status >= 200 && status <= 299;
}

qint64 body_cap(const Exchange& ex, int status)
{
    return is_success(status) ? ex.max_body : kErrorBodyLimit;
}

// Takes what has arrived, one byte past the cap at most. False once the body
// is refused (too large, or the sink failed) and the reply aborted.
bool take_available(QNetworkReply* reply, State& st, const Exchange& ex)
{
    Outcome& o = st.outcome;
    const qint64 cap = body_cap(ex, o.status);
    QIODevice* sink = is_success(o.status) ? ex.sink : nullptr;
    while (reply->bytesAvailable() > 0) {
        const QByteArray piece = reply->read(std::min(kReadBuffer, cap - o.received + 1));
        if (piece.isEmpty())
            break;
        if (o.received + piece.size() > cap) {
            o.too_large = true;
            o.body = QByteArray();
            reply->abort();
            return false;
        }
        o.received += piece.size();
        if (sink) {
            o.peak_held = std::max<qint64>(o.peak_held, piece.size());
            if (sink->write(piece) != piece.size()) {
                st.sink_error = sink->errorString();
                reply->abort();
                return false;
            }
        } else {
            o.body += piece;
            o.peak_held = std::max<qint64>(o.peak_held, o.body.size());
        }
    }
    return true;
}

} // namespace

void exchange_run(QNetworkAccessManager& manager, Exchange ex, std::function<void(Outcome)> done)
{
    QNetworkRequest req { QUrl(ex.url) };
    req.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(kUserAgent));
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    if (ex.with_token) {
        // Signed out there is no token to send: no header rather than an empty one.
        if (!ex.token.isEmpty())
            req.setRawHeader("Authorization", "Bearer " + ex.token.toUtf8());
        req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    } else {
        // Every hop is held to the rule of a first address: https, or plain
        // http only to this machine.
        req.setAttribute(
            QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    }
    QNetworkReply* reply = nullptr;
    QPointer<OnceBody> once;
    if (ex.post) {
        req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
        req.setHeader(QNetworkRequest::ContentLengthHeader, ex.body.size());
        once = new OnceBody(ex.body);
        reply = manager.post(req, once.data());
        once->setParent(reply);
    } else {
        reply = manager.get(req);
    }

    reply->setReadBufferSize(kReadBuffer);

    auto st = std::make_shared<State>();
    st->done = std::move(done);
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    timer->setInterval(ex.timeout_ms);
    QObject::connect(timer, &QTimer::timeout, reply, [st, reply] {
        st->timed_out = true;
        reply->abort();
    });
    timer->start();

    auto status_of = [reply] { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); };

    QObject::connect(reply, &QNetworkReply::redirected, reply, [st, reply](const QUrl& to) {
        if (net_address_allowed(to)) {
            emit reply->redirectAllowed();
            return;
        }
        qCWarning(lcNet) << "redirect refused: plain http away from this machine, or not http(s)";
        st->redirect_refused = true;
        reply->abort();
    });

    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [st, reply, status_of, ex] {
        int status = status_of();
        if (status <= 0)
            return;
        st->got_head = true;
        st->outcome.status = status;
        QVariant len = reply->header(QNetworkRequest::ContentLengthHeader);
        st->outcome.declared_length = len.isValid() ? len.toLongLong() : -1;
        if (ex.head_only) {
            reply->abort();
            return;
        }
        if (st->outcome.declared_length > body_cap(ex, status)) {
            st->outcome.too_large = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [st, reply, timer, ex] {
        if (ex.inactivity_timeout)
            timer->start();
        if (st->outcome.too_large || !take_available(reply, *st, ex))
            return;
        if (ex.progress)
            ex.progress(st->outcome.received, st->outcome.declared_length);
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [st, reply, status_of, ex, once] {
        if (st->finished)
            return;
        st->finished = true;
        reply->deleteLater();
        Outcome& o = st->outcome;
        if (o.status <= 0)
            o.status = status_of();
        // An aborted reply (timed out, too large) is closed: nothing is left to read.
        if (!o.too_large && st->sink_error.isEmpty() && !ex.head_only && reply->isOpen())
            take_available(reply, *st, ex);
        QNetworkReply::NetworkError err = reply->error();
        // The toolkit's own words are English: the log keeps them, the
        // player reads a Thai reason.
        const auto failed = [reply] {
            qCWarning(lcNet).noquote()
                << "a request to" << reply->url().path() << "failed:" << reply->errorString();
            return kTextConnectionFailed;
        };
        if (!st->sink_error.isEmpty()) {
            o.transport_error = st->sink_error;
        } else if (st->redirect_refused) {
            o.transport_error = kTextRedirectRefused;
        } else if ((err == QNetworkReply::ProtocolUnknownError || err == QNetworkReply::InsecureRedirectError)
            && o.status >= 300 && o.status <= 399) {
            // The toolkit refuses a redirect to a scheme it cannot fetch
            // (file://) before asking us: it is a refused redirect all the same.
            qCWarning(lcNet).noquote()
                << "redirect refused:" << reply->url().path() << "leads to"
                << reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl().scheme()
                << "address";
            o.transport_error = kTextRedirectRefused;
        } else if (o.too_large || (ex.head_only && st->got_head && !st->timed_out)) {
            o.responded = true;
        } else if (st->timed_out || err == QNetworkReply::TimeoutError) {
            o.transport_error = kTextTimeout;
        } else if (err == QNetworkReply::NoError || (o.status > 0 && is_status_error(err))) {
            o.responded = o.status > 0;
            if (!o.responded)
                o.transport_error = failed();
        } else if (is_connect_failure(err)) {
            o.transport_error = kTextCannotConnect;
        } else if (err == QNetworkReply::RemoteHostClosedError) {
            // The player reads this; the toolkit's own words are English.
            o.transport_error = kTextConnectionDropped;
        } else {
            o.transport_error = failed();
        }
        if (!o.responded) {
            o.body.clear();
            o.maybe_delivered = once && once->taken() && !is_connect_failure(err) && !st->redirect_refused;
        }
        st->done(std::move(o));
    });
}

} // namespace net
