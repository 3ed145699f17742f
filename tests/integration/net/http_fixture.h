// A tiny scripted HTTP/1.1 server on loopback for the faults the service does
// not script: each request is answered by a function of the request, with an
// optional delay, a body sent in slow pieces, or a dropped connection.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>
#include <memory>

// A request is recorded here once its headers and body are complete, then handed to the script,
// whose ScriptedReply is written back after its delay. Everything runs on the event loop of the
// server's thread, so a test must keep that loop turning while it waits.
struct SeenRequest
{
    QByteArray method;
    QByteArray path;
    QMap<QByteArray, QByteArray> headers; // lower-case names
    QByteArray body;
};

struct ScriptedReply
{
    int status = 200;
    QByteArray body;
    QByteArray content_type = "application/json";
    int delay_ms = 0;
    // Must be at least 1, since the body size is divided by it.
    int pieces = 1; // body split into this many pieces
    int piece_gap_ms = 0; // pause between pieces
    bool declare_length = true;
    // From 0 up it takes precedence over declare_length.
    qint64 claim_length = -1; // a Content-Length larger than the body sent, when set
    bool drop = false; // close the connection without answering
    QByteArray location = {}; // a Location header, when set
};

class ScriptedHttpServer : public QObject
{
public:
    // Called afresh for each request, so a test may replace it between requests.
    std::function<ScriptedReply(const SeenRequest&)> script
        = [](const SeenRequest&) { return ScriptedReply {}; };
    QList<SeenRequest> seen;
    int answered = 0; // replies written out in full (or dropped)

    bool start()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection())
                serve(s);
        });
        // Port 0 lets the system pick a free port, so port() and base() are meaningful only after
        // this succeeds.
        return m_server.listen(QHostAddress::LocalHost, 0);
    }
    quint16 port() const { return m_server.serverPort(); }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

private:
    void serve(QTcpSocket* s)
    {
        // One read may hold only part of a request, so bytes collect here across reads until the
        // headers and the stated body are in.
        auto buffer = std::make_shared<QByteArray>();
        connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
            *buffer += s->readAll();
            int end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            SeenRequest r;
            QList<QByteArray> lines = buffer->left(end).split('\n');
            QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            r.method = first.value(0);
            r.path = first.value(1);
            for (int i = 1; i < lines.size(); ++i) {
                int colon = lines[i].indexOf(':');
                if (colon > 0)
                    r.headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
            }
            // A request without a Content-Length, such as a plain GET, counts as having no body.
            qsizetype length = r.headers.value("content-length", "0").toLongLong();
            if (buffer->size() < end + 4 + length)
                return;
            r.body = buffer->mid(end + 4, length);
            buffer->remove(0, end + 4 + length);
            seen.append(r);
            ScriptedReply reply = script(r);
            // With the socket as context, a connection that is gone before the delay ends gets no
            // answer.
            QTimer::singleShot(reply.delay_ms, s, [this, s, reply] { answer(s, reply); });
        });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }

    static QByteArray reason(int status) { return status == 200 ? "OK" : "Status"; }

    void answer(QTcpSocket* s, const ScriptedReply& reply)
    {
        if (reply.drop) {
            // Drops the connection at once, without a status line, so the client sees a lost
            // answer.
            s->abort();
            ++answered;
            return;
        }
        QByteArray head
            = "HTTP/1.1 " + QByteArray::number(reply.status) + " " + reason(reply.status) + "\r\n";
        head += "Content-Type: " + reply.content_type + "\r\n";
        if (!reply.location.isEmpty())
            head += "Location: " + reply.location + "\r\n";
        if (reply.claim_length >= 0)
            head += "Content-Length: " + QByteArray::number(reply.claim_length) + "\r\n";
        else if (reply.declare_length)
            head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
        else
            head += "Connection: close\r\n";
        head += "\r\n";
        s->write(head);
        QPointer<QTcpSocket> guard(s);
        // Rounds up so that no byte is left over: 5 bytes in 4 pieces gives a size of 2 and pieces
        // of 2, 2, 1 and 0 bytes.
        auto piece_size = std::max<qsizetype>(1, (reply.body.size() + reply.pieces - 1) / reply.pieces);
        for (int i = 0; i < reply.pieces; ++i) {
            QByteArray piece = reply.body.mid(i * piece_size, piece_size);
            bool last = i == reply.pieces - 1;
            // Delays count from now, not from the previous piece: 10 pieces with a 100 ms gap end
            // at 900 ms.
            QTimer::singleShot(i * reply.piece_gap_ms, s, [this, guard, piece, last, reply] {
                if (!guard)
                    return;
                guard->write(piece);
                // Adds 1 for the last piece and 0 for the others.
                answered += last;
                if (last && !reply.declare_length)
                    guard->disconnectFromHost();
            });
        }
    }

    QTcpServer m_server;
};
