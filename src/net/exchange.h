// One HTTP exchange on the network thread: the fixed headers, HTTP/1.1, a
// total (or, for long downloads, an inactivity) time-out by timer, an optional
// cap on the body, and the translation of transport failures into the texts
// the user sees.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace net {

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
    // Stops reading a 2xx body above this many bytes (-1: no cap).
    qint64 max_body = -1;
    // Ends as soon as the response head is in.
    bool head_only = false;
    std::function<void(qint64 received, qint64 declared)> progress;
};

struct Outcome
{
    bool responded = false; // a response arrived and was read without a transport failure
    int status = 0;
    QByteArray body;
    bool too_large = false;
    qint64 declared_length = -1;
    QString transport_error; // set when !responded
};

void exchange_run(Exchange ex, std::function<void(Outcome)> done);

} // namespace net
