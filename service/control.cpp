// The test control surface under "/_standin/", answered to loopback peers only:
// scripted faults, the request log, pushing or cutting live messages, moving
// players and reading the release public key.
#include "standin.h"

#include <QJsonDocument>
#include <QPointer>
#include <QTimer>
#include <QWebSocket>

#include <algorithm>
#include <memory>

namespace standin {

void Standin::add_control_routes()
{
    m_http.route("POST", "/_standin/fault", Access::Loopback, [this](Call& c) {
        const QJsonObject o = c.object();
        Fault f;
        f.path = o.value("path").toString();
        f.method = o.value("method").toString().toUpper().toLatin1();
        if (f.path.isEmpty())
            throw CallError { 400, QStringLiteral("path is required (\"*\" for every path)") };
        f.delayMs = o.value("delayMs").toInt();
        f.status = o.value("status").toInt();
        f.error = o.value("error").toString();
        f.body = o.value("body").toString().toUtf8();
        f.malformed = o.value("malformed").toBool();
        f.drop = o.value("drop").toBool() || o.value("reset").toBool();
        f.reset = o.value("reset").toBool();
        f.times = o.value("times").toInt(1);
        f.hold = o.value("hold").toBool();
        const QJsonObject after = o.value("after").toObject();
        f.afterPath = after.value("path").toString();
        f.afterMethod = after.value("method").toString().toUpper().toLatin1();
        f.armed = f.afterPath.isEmpty();
        if (f.delayMs < 0 || f.delayMs > 120000 || f.status < 0 || f.status > 599 || f.times == 0)
            throw CallError { 400, QStringLiteral("delayMs 0..120000, status 0..599, times != 0") };
        m_http.add_fault(f);
        return json_reply(QJsonObject { { "ok", true } });
    });
    m_http.route("POST", "/_standin/release", Access::Loopback, [this](Call& c) {
        const QJsonObject o = c.object();
        const QString path = o.value("path").toString();
        if (path.isEmpty())
            throw CallError { 400, QStringLiteral("path is required (\"*\" for every path)") };
        const int released = m_http.release_held(o.value("method").toString().toUpper().toLatin1(), path);
        return json_reply(QJsonObject { { "released", released } });
    });
    m_http.route("POST", "/_standin/reset", Access::Loopback, [this](Call&) {
        m_http.clear_faults();
        m_http.clear_request_log();
        return json_reply(QJsonObject { { "ok", true } });
    });
    m_http.route("GET", "/_standin/requests", Access::Loopback, [this](Call&) {
        return json_reply(QJsonObject { { "requests", m_http.request_log() } });
    });
    m_http.route("GET", "/_standin/release-key", Access::Loopback,
        [this](Call&) { return bytes_reply(m_release.public_key_file(), "text/plain; charset=utf-8"); });
    m_http.route("GET", "/_standin/clients", Access::Loopback, [this](Call&) {
        QJsonArray out;
        for (const Client& c : std::as_const(m_clients)) {
            const QUrlQuery q(c.socket->requestUrl());
            const Player* p = m_world.by_id(c.steamId);
            out.append(QJsonObject { { "steamId", c.steamId }, { "speech", q.queryItemValue("speech") },
                { "appVersion", q.queryItemValue("appVersion") }, { "voiceOut", p ? p->voiceReceived : 0 },
                { "voiceIn", p ? p->voiceRelayedTo : 0 } });
        }
        return json_reply(QJsonObject { { "clients", out } });
    });

    // Pushes a live message to one account ("steamId") or to every connected
    // client; "repeat" sends it that many times (a flood), with each "{i}" in
    // it replaced by the copy's number in eight digits: all at once, or
    // "perSecond" of them a second in slices of 10 ms.
    m_http.route("POST", "/_standin/ws/send", Access::Loopback, [this](Call& c) {
        const QJsonObject o = c.object();
        if (!o.value("message").isObject() && !o.value("raw").isString())
            throw CallError { 400, QStringLiteral("message (object) or raw (text) is required") };
        const QString id = o.value("steamId").toString();
        const int repeat = std::clamp(o.value("repeat").toInt(1), 1, 10000000);
        const int per_second = std::clamp(o.value("perSecond").toInt(0), 0, 1000000);
        const QString text = o.value("raw").isString()
            ? o.value("raw").toString()
            : QString::fromUtf8(QJsonDocument(o.value("message").toObject()).toJson(QJsonDocument::Compact));
        QList<QPointer<QWebSocket>> to;
        for (const Client& cl : std::as_const(m_clients))
            if (id.isEmpty() || cl.steamId == id)
                to.append(cl.socket);
        auto next = std::make_shared<int>(0);
        auto send = [to, text, repeat, next](int count) {
            const bool numbered = text.contains(QLatin1String("{i}"));
            for (; count > 0 && *next < repeat; --count, ++*next) {
                const QString t = numbered ? QString(text).replace(QLatin1String("{i}"),
                                      QStringLiteral("%1").arg(*next, 8, 10, QLatin1Char('0')))
                                           : text;
                for (const QPointer<QWebSocket>& s : to)
                    if (s)
                        s->sendTextMessage(t);
            }
            return *next < repeat;
        };
        if (per_second == 0) {
            send(repeat);
        } else {
            auto* timer = new QTimer(this);
            const int slice = std::max(1, per_second / 100);
            connect(timer, &QTimer::timeout, timer, [timer, send, slice] {
                if (!send(slice))
                    timer->deleteLater();
            });
            timer->start(10);
        }
        return json_reply(QJsonObject { { "sent", int(to.size()) } });
    });
    // Ends live sessions: with a closing handshake, or ("drop": true) by cutting the TCP connection.
    m_http.route("POST", "/_standin/ws/close", Access::Loopback, [this](Call& c) {
        const QJsonObject o = c.object();
        const QString id = o.value("steamId").toString();
        int closed = 0;
        for (const Client& cl : QList<Client>(m_clients)) {
            if (!id.isEmpty() && cl.steamId != id)
                continue;
            if (o.value("drop").toBool())
                cl.socket->abort();
            else
                cl.socket->close(QWebSocketProtocol::CloseCodeGoingAway, QStringLiteral("closed by test"));
            ++closed;
        }
        return json_reply(QJsonObject { { "closed", closed } });
    });
    m_http.route("POST", "/_standin/ws/killfeed", Access::Loopback, [this](Call&) {
        push_killfeed();
        return json_reply(QJsonObject { { "ok", true } });
    });

    // Sets fields of a player's dinosaur or presence: x, y, health, stamina, hunger,
    // thirst, growth, species, online, inGame, coins; a position stops the walk.
    m_http.route("POST", "/_standin/player", Access::Loopback, [this](Call& c) {
        const QJsonObject o = c.object();
        Player* p = m_world.by_id(o.value("steamId").toString());
        if (!p)
            throw CallError { 404, QStringLiteral("no such player") };
        if (o.contains("x") || o.contains("y")) {
            p->x = o.value("x").toDouble(p->x);
            p->y = o.value("y").toDouble(p->y);
            p->walk.r = 0;
        }
        for (auto [key, field] : { std::pair { "health", &p->health }, { "stamina", &p->stamina },
                 { "hunger", &p->hunger }, { "thirst", &p->thirst }, { "growth", &p->growth } })
            if (o.contains(QLatin1String(key)))
                *field = o.value(QLatin1String(key)).toDouble();
        if (o.contains("species"))
            p->species = o.value("species").toString();
        if (o.contains("online"))
            p->online = o.value("online").toBool();
        if (o.contains("inGame"))
            p->inGame = o.value("inGame").toBool();
        if (o.contains("coins"))
            p->coins = o.value("coins").toInteger();
        return json_reply(QJsonObject { { "ok", true } });
    });
    // Adds top-ups for the review; each slip is made on its first download.
    m_http.route("POST", "/_standin/topups", Access::Loopback, [this](Call& c) {
        const QJsonArray list = c.object().value("topups").toArray();
        for (const QJsonValue& v : list)
            m_world.topups.append(topup_from_json(v.toObject()));
        return json_reply(QJsonObject { { "ok", true }, { "count", m_world.topups.size() } });
    });
    // Pauses or resumes the simulation (states stop while paused; timed operations still run),
    // takes the server offline, changes the timings of help and stash operations, the restart's
    // period and warning minutes (told in the next hello), the release or the kill feed's period
    // (0: no kills).
    m_http.route("POST", "/_standin/sim", Access::Loopback, [this](Call& c) {
        const QJsonObject o = c.object();
        if (o.contains("paused"))
            m_paused = o.value("paused").toBool();
        if (o.contains("serverOnline"))
            m_world.server.insert("serverOnline", o.value("serverOnline").toBool());
        // Timings of the game's operations, so tests need not wait for the real countdowns.
        for (const char* key : { "help", "stash", "restart" }) {
            if (!o.value(QLatin1String(key)).isObject())
                continue;
            QJsonObject timings = m_world.server.value(QLatin1String(key)).toObject();
            const QJsonObject given = o.value(QLatin1String(key)).toObject();
            for (auto it = given.begin(); it != given.end(); ++it)
                timings.insert(it.key(), it.value());
            m_world.server.insert(QLatin1String(key), timings);
        }
        if (o.contains("releaseVersion"))
            m_world.release.insert("version", o.value("releaseVersion").toString());
        if (o.contains("killfeedEverySec")) {
            QJsonObject sim = m_world.server.value("simulation").toObject();
            sim.insert("killfeedEverySec", o.value("killfeedEverySec").toDouble());
            m_world.server.insert("simulation", sim);
            kills_every(sim.value("killfeedEverySec").toDouble());
        }
        return json_reply(QJsonObject { { "paused", m_paused } });
    });
}

} // namespace standin
