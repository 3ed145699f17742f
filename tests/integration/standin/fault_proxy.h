// A TCP proxy in front of the stand-in that breaks its live websocket
// connections the ways networks do, while HTTP passes unharmed.
#pragma once

#include <QObject>
#include <QString>
#include <QTcpServer>

#include <list>

class QTcpSocket;

class FaultProxy : public QObject
{
public:
    enum class Fault {
        // No byte is carried either way, and neither end is closed.
        Silent,
        // The service's end is closed, the client's is left open and silent
        // (as a far end that vanished without a reset).
        HalfOpen,
        // Both ends are closed at once.
        Cut,
        // What the client sends is dropped, what the service sends is still
        // carried; neither end is closed.
        ClientSideLost,
        // What the service sends is lost, what the client sends is carried;
        // neither end is closed (a route that fails one way).
        ServiceSideLost,
    };
    // What becomes of the openings of later live connections: carried, or
    // one side of each dropped from the first byte on, for as long as the
    // connection lasts (the client's request never reaches the service; or
    // it does, and the service's answer never comes back).
    enum class Opening {
        Carried,
        RequestLost,
        AnswerLost,
    };

    // Forwards 127.0.0.1:<own port> to 127.0.0.1:upstream_port.
    explicit FaultProxy(quint16 upstream_port);
    ~FaultProxy() override;
    bool listening() const { return m_server.isListening(); }
    QString base() const;

    // Breaks every live connection carried now; later ones pass unharmed.
    // Returns how many were broken.
    int break_live(Fault fault);
    // From the next live connection on, until it is called again.
    void set_openings(Opening opening) { m_openings = opening; }
    // Holds every live connection carried now for `ms`: no byte goes either
    // way meanwhile, then what came is carried on, in order (a link that
    // stalls and recovers). A connection one end closes meanwhile is dropped.
    // Returns how many were held.
    int hold_live(int ms);
    // Live connections opened through the proxy since it started.
    int live_connections() const { return m_live_opened; }

private:
    struct Pair
    {
        QTcpSocket* down = nullptr; // the client's connection
        QTcpSocket* up = nullptr; // ours to the stand-in
        QByteArray waiting; // from the client, before ours is connected
        bool sorted = false; // whether its first bytes were looked at
        bool live = false;
        bool frozen = false; // nothing carried, and kept open
        bool held = false; // nothing carried until the hold ends
        bool client_side_lost = false;
        bool service_side_lost = false;
    };
    void on_connection();
    void carry(Pair& p, bool from_client);
    void drop(Pair* p);

    QTcpServer m_server;
    quint16 m_upstream;
    std::list<Pair> m_pairs;
    int m_live_opened = 0;
    Opening m_openings = Opening::Carried;
};
