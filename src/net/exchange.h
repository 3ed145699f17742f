// One HTTP exchange on the network thread: the fixed headers, HTTP/1.1, a
// total (or, for long downloads, an inactivity) time-out by timer, a cap on
// every body enforced on the bytes as they arrive, a POST that goes out once
// at most, and the translation of transport failures into the texts the user
// sees.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;
class QNetworkAccessManager;

namespace net {

// The caps of the reads: a reply that would pass one is abandoned as soon as
// that is known, whatever its headers say.
inline constexpr qint64 kApiReplyLimit = 16LL * 1024 * 1024;
inline constexpr qint64 kErrorBodyLimit = 64 * 1024;

struct Exchange
{
    QString url;
    bool post = false;
    QByteArray body;
    bool with_token = false;
    QString token;
    int timeout_ms = 20000;
    // The timer restarts with every piece of the body instead of covering the
    // whole exchange.
    bool inactivity_timeout = false;
    // Stops reading a 2xx body above this many bytes; any other status has
    // kErrorBodyLimit.
    qint64 max_body = kApiReplyLimit;
    // A 2xx body is written here piece by piece instead of being held.
    QIODevice* sink = nullptr;
    // Ends as soon as the response head is in.
    bool head_only = false;
    std::function<void(qint64 received, qint64 declared)> progress;
};

struct Outcome
{
    bool responded = false; // a response arrived and was read without a transport failure
    int status = 0;
    QByteArray body;
    bool too_large = false; // the body passed its cap; it is empty then
    qint64 declared_length = -1;
    qint64 received = 0; // body bytes taken in (held or written to the sink)
    qint64 peak_held = 0; // the most body bytes held in memory at one time
    QString transport_error; // set when !responded
    // A POST whose body went to the connection without an answer coming
    // back (closed, timed out): the service may have carried it out.
    bool maybe_delivered = false;
};

void exchange_run(QNetworkAccessManager& manager, Exchange ex, std::function<void(Outcome)> done);

} // namespace net
