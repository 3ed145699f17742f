#include "net/exchange.h"

#include "net/client.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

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
    return e == QNetworkReply::ProtocolInvalidOperationError || e == QNetworkReply::ProxyAuthenticationRequiredError
           || (e >= QNetworkReply::ContentAccessDenied && e <= QNetworkReply::UnknownContentError)
           || (e >= QNetworkReply::InternalServerError && e <= QNetworkReply::UnknownServerError);
}

struct State
{
    Outcome outcome;
    bool timed_out = false;
    bool got_head = false;
    bool finished = false;
    std::function<void(Outcome)> done;
};

} // namespace

void exchange_run(Exchange ex, std::function<void(Outcome)> done)
{
    QNetworkRequest req{QUrl(ex.url)};
    req.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(kUserAgent));
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    if (ex.with_token) {
        req.setRawHeader("Authorization", "Bearer " + ex.token.toUtf8());
        req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    }
    QNetworkReply* reply = nullptr;
    if (ex.post) {
        req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
        reply = net_manager()->post(req, ex.body);
    } else {
        reply = net_manager()->get(req);
    }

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
        if (ex.max_body >= 0 && status >= 200 && status <= 299 && st->outcome.declared_length > ex.max_body) {
            st->outcome.too_large = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [st, reply, timer, ex] {
        if (ex.inactivity_timeout)
            timer->start();
        int status = st->outcome.status;
        bool capped = ex.max_body >= 0 && status >= 200 && status <= 299;
        QByteArray piece = reply->readAll();
        if (capped && st->outcome.body.size() + piece.size() > ex.max_body) {
            st->outcome.too_large = true;
            st->outcome.body.clear();
            reply->abort();
            return;
        }
        st->outcome.body += piece;
        if (ex.progress)
            ex.progress(st->outcome.body.size(), st->outcome.declared_length);
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [st, reply, status_of, ex] {
        if (st->finished)
            return;
        st->finished = true;
        reply->deleteLater();
        Outcome& o = st->outcome;
        // An aborted reply (head only, too large, timed out) is closed: nothing is left to read.
        if (!o.too_large && reply->isOpen())
            o.body += reply->readAll();
        QNetworkReply::NetworkError err = reply->error();
        if (o.status <= 0)
            o.status = status_of();
        if (o.too_large || (ex.head_only && st->got_head && !st->timed_out)) {
            o.responded = true;
        } else if (st->timed_out || err == QNetworkReply::TimeoutError) {
            o.transport_error = kTextTimeout;
        } else if (err == QNetworkReply::NoError || (o.status > 0 && is_status_error(err))) {
            o.responded = o.status > 0;
            if (!o.responded)
                o.transport_error = reply->errorString();
        } else if (is_connect_failure(err)) {
            o.transport_error = kTextCannotConnect;
        } else {
            o.transport_error = reply->errorString();
        }
        if (!o.responded)
            o.body.clear();
        st->done(std::move(o));
    });
}

} // namespace net
