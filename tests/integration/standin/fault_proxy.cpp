/*
 * Pairs each accepted loopback connection with one of its own to the upstream port and copies
 * bytes between the two. The first bytes from the client decide whether a pair is a live
 * websocket; breaking and holding pick out only such pairs. Most of the work is done by flags on
 * the pair, which carry() consults whenever bytes arrive. The socket callbacks keep a pointer to
 * their pair, so its sockets must be disconnected from the proxy before the pair leaves the list.
 */
#include "fault_proxy.h"

#include <QTcpSocket>
#include <QTimer>

FaultProxy::FaultProxy(quint16 upstream_port)
    : m_upstream(upstream_port)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] { on_connection(); });
    m_server.listen(QHostAddress::LocalHost, 0);
}

FaultProxy::~FaultProxy()
{
    // Disconnecting comes first because abort() can emit disconnected, whose callback would erase
    // from the list being walked.
    for (Pair& p : m_pairs) {
        for (QTcpSocket* s : { p.down, p.up }) {
            if (s) {
                s->disconnect(this);
                s->abort();
                delete s;
            }
        }
    }
}

QString FaultProxy::base() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

void FaultProxy::on_connection()
{
    while (QTcpSocket* down = m_server.nextPendingConnection()) {
        down->setParent(nullptr);
        Pair& p = m_pairs.emplace_back();
        // A std::list keeps its elements in place while others come and go, so the callbacks can
        // hold this pointer.
        Pair* pair = &p;
        p.down = down;
        p.up = new QTcpSocket;
        connect(p.up, &QTcpSocket::connected, this, [this, pair] {
            pair->up->write(std::exchange(pair->waiting, {}));
            carry(*pair, false);
        });
        connect(down, &QTcpSocket::readyRead, this, [this, pair] { carry(*pair, true); });
        connect(p.up, &QTcpSocket::readyRead, this, [this, pair] { carry(*pair, false); });
        // A frozen pair stays open whatever the other end does.
        connect(down, &QTcpSocket::disconnected, this, [this, pair] {
            if (!pair->frozen)
                drop(pair);
        });
        connect(p.up, &QTcpSocket::disconnected, this, [this, pair] {
            if (!pair->frozen)
                drop(pair);
        });
        p.up->connectToHost(QHostAddress::LocalHost, m_upstream);
    }
}

void FaultProxy::carry(Pair& p, bool from_client)
{
    QTcpSocket* from = from_client ? p.down : p.up;
    // A held pair returns before reading, so its bytes stay in the socket, in order; a frozen
    // pair's bytes are read and thrown away below.
    if (!from || p.held)
        return;
    const QByteArray bytes = from->readAll();
    if (p.frozen)
        return;
    if (from_client && !p.sorted && !bytes.isEmpty()) {
        p.sorted = true;
        p.live = bytes.startsWith("GET /ws?");
        m_live_opened += p.live;
        if (p.live) {
            p.client_side_lost = m_openings == Opening::RequestLost;
            p.service_side_lost = m_openings == Opening::AnswerLost;
        }
    }
    if (from_client ? p.client_side_lost : p.service_side_lost)
        return;
    if (!from_client) {
        p.down->write(bytes);
    } else if (p.up->state() == QAbstractSocket::ConnectedState) {
        p.up->write(bytes);
    } else {
        p.waiting += bytes;
    }
}

void FaultProxy::drop(Pair* pair)
{
    for (auto it = m_pairs.begin(); it != m_pairs.end(); ++it) {
        if (&*it != pair)
            continue;
        for (QTcpSocket* s : { it->down, it->up }) {
            if (!s)
                continue;
            // May run inside a signal of one of these sockets, hence the deferred deletion.
            // disconnectFromHost() still sends what was already written.
            s->disconnect(this);
            s->disconnectFromHost();
            s->deleteLater();
        }
        m_pairs.erase(it);
        return;
    }
}

int FaultProxy::break_live(Fault fault)
{
    // Collected first, since drop() erases from m_pairs.
    std::list<Pair*> live;
    for (Pair& p : m_pairs)
        if (p.live && !p.frozen)
            live.push_back(&p);
    for (Pair* p : live) {
        switch (fault) {
        case Fault::Silent:
            p->frozen = true;
            break;
        case Fault::HalfOpen:
            p->frozen = true;
            p->up->disconnect(this);
            p->up->abort();
            p->up->deleteLater();
            p->up = nullptr;
            break;
        case Fault::Cut:
            drop(p);
            break;
        case Fault::ClientSideLost:
            p->client_side_lost = true;
            break;
        case Fault::ServiceSideLost:
            p->service_side_lost = true;
            break;
        }
    }
    return int(live.size());
}

int FaultProxy::hold_live(int ms)
{
    int held = 0;
    for (Pair& p : m_pairs) {
        if (p.live && !p.frozen && !p.held) {
            p.held = true;
            ++held;
        }
    }
    QTimer::singleShot(ms, this, [this] {
        for (Pair& p : m_pairs) {
            // The flag is cleared before carrying, or carry() would return at once; bytes that
            // came meanwhile may raise no further readyRead.
            if (!std::exchange(p.held, false))
                continue;
            carry(p, true);
            carry(p, false);
        }
    });
    return held;
}
