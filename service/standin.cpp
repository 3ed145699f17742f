/*
 * Runs the simulated game and its live sessions over WebSocket. start loads the data and the key,
 * adds the routes, listens, and starts two timers; from then on the tick timer moves the players,
 * finishes their timed operations and sends each connection its own state. Connections are held
 * with a player id, empty for a guest, and the player is looked up again whenever needed. One
 * player may have several connections, which is why some counts go by connection and others by
 * player. Times are in milliseconds from now_ms, while dt is in seconds.
 */
#include "standin.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QJsonDocument>
#include <QUrlQuery>
#include <QWebSocket>
#include <cmath>

namespace standin {

Standin::Standin(const Options& options, QObject* parent)
    : QObject(parent)
    , m_options(options)
{
    // The lambdas read m_world when a request comes, so they can be set before start has loaded
    // it.
    m_http.set_token_lookup([this](const QString& t) { return m_world.by_token(t); },
        [this](const Player* p) { return m_world.is_admin(p); });
    connect(&m_http, &QAbstractHttpServer::newWebSocketConnection, this, &Standin::on_ws_connection);
    connect(&m_tick, &QTimer::timeout, this, &Standin::tick);
    // Pings go out even while the simulation is paused, as this timer does not look at m_paused.
    connect(&m_ping, &QTimer::timeout, this, [this] {
        for (const Client& c : std::as_const(m_clients))
            c.socket->ping("standin");
    });
}

Standin::~Standin()
{
    // The sockets are also children of this object, so QObject's destructor removes them even when
    // no event loop is left to carry out deleteLater.
    for (const Client& c : std::as_const(m_clients))
        c.socket->deleteLater();
}

// Returns the port in use, or 0 with the reason in error. The order matters: the world is loaded
// before anything reads its settings, and the routes are in place before listen lets the first
// request in.
quint16 Standin::start(QString* error)
{
    try {
        m_world.load(m_options.fixtures);
    } catch (const QString& e) {
        *error = e;
        return 0;
    }
    // The list is emptied in the loaded data itself, so every later hello carries it.
    if (!m_options.restartWarnings) {
        QJsonObject restart = m_world.server.value("restart").toObject();
        restart.insert("warnMinutes", QJsonArray());
        m_world.server.insert("restart", restart);
    }
    if (!m_release.load(m_options.releaseKey, error))
        return 0;
    add_account_routes();
    add_shop_routes();
    add_admin_routes();
    add_map_routes();
    add_control_routes();
    m_port = m_http.listen(QHostAddress::LocalHost, m_options.port);
    if (m_port == 0) {
        *error = QStringLiteral("cannot listen on 127.0.0.1:%1").arg(m_options.port);
        return 0;
    }
    // Gives the first tick a starting point for its dt.
    m_lastTick = now_ms();
    const QJsonObject sim = m_world.server.value("simulation").toObject();
    // Kills default to one every 25 s. Announcements default to 0, which keeps them off.
    kills_every(sim.value("killfeedEverySec").toDouble(25));
    const double annEvery = sim.value("announcementEverySec").toDouble(0);
    m_nextAnnouncement = annEvery > 0 ? m_lastTick + qint64(annEvery * 1000) : 0;
    m_tick.start(m_options.stateMs);
    m_ping.start(15000);
    return m_port;
}

QString Standin::base_url() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

// ---- live session ---------------------------------------------------------

void Standin::on_ws_connection()
{
    // Takes all waiting connections, since several can be queued by the time the slot runs.
    while (m_http.hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> owned = m_http.nextPendingWebSocketConnection();
        // Ownership moves from the unique_ptr to the QObject parent.
        QWebSocket* socket = owned.release();
        socket->setParent(this);
        // Voice frames are about 450 bytes; anything far larger is not ours.
        socket->setMaxAllowedIncomingFrameSize(64 * 1024);
        socket->setMaxAllowedIncomingMessageSize(64 * 1024);
        const QUrl url = socket->requestUrl();
        // A refused socket never enters m_clients and has no disconnected handler yet, so it must
        // be disposed of here.
        if (url.path() != QLatin1String("/ws")) {
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("unknown path"));
            socket->deleteLater();
            continue;
        }
        const QString token = QUrlQuery(url).queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded);
        const Player* p = m_world.by_token(token);
        // A missing or unknown token does not end the connection; it becomes a guest with an empty
        // id. The id is fixed for as long as the connection lasts.
        m_clients.append({ socket, p ? p->steamId : QString() });
        connect(socket, &QWebSocket::textMessageReceived, this,
            [this, socket](const QString& text) { on_ws_text(socket, text); });
        connect(socket, &QWebSocket::disconnected, this, [this, socket] { on_ws_gone(socket); });
        // The hello goes first, so the client has the server's settings and its own identity
        // before the first state arrives.
        socket->sendTextMessage(
            QString::fromUtf8(QJsonDocument(hello_for(p)).toJson(QJsonDocument::Compact)));
        socket->sendTextMessage(
            QString::fromUtf8(QJsonDocument(state_for(p)).toJson(QJsonDocument::Compact)));
    }
}

void Standin::on_ws_gone(QWebSocket* socket)
{
    // Stepping i back after a removal keeps the entry that slid into its place from being skipped.
    for (int i = 0; i < m_clients.size(); ++i)
        if (m_clients[i].socket == socket)
            m_clients.removeAt(i--);
    // Deferred because this runs inside a signal of the same socket.
    socket->deleteLater();
}

void Standin::on_ws_text(QWebSocket* socket, const QString& text)
{
    // Text that is not a JSON object parses to an empty one, whose type matches nothing, so it is
    // dropped by the next test.
    const QJsonObject msg = QJsonDocument::fromJson(text.toUtf8()).object();
    if (msg.value("type").toString() != QLatin1String("voice-audio"))
        return; // the client sends nothing else; anything unexpected is ignored
    // The sender is taken from the connection, not from the message, so a client cannot speak
    // under another player's id.
    QString from;
    for (const Client& c : std::as_const(m_clients))
        if (c.socket == socket)
            from = c.steamId;
    Player* sender = m_world.by_id(from);
    const QString payload = msg.value("payload").toString();
    // Only dinosaurs in the game have a position; the same rule makes the "nearby" lists.
    if (!sender || !sender->online || !sender->inGame || payload.isEmpty() || payload.size() > 4096)
        return;
    // Counted before anyone is found in range. A frame heard by two players, one of them on two
    // connections, adds 1 to the sender's received and 1 to its forwarded count, but 2 to
    // voiceRelayedTo of the player with two connections.
    sender->voiceReceived++;
    bool forwarded = false;
    const double range = m_world.server.value("voice").toObject().value("rangeMeters").toDouble(60);
    const QByteArray out
        = QJsonDocument(QJsonObject { { "type", "voice-audio" }, { "from", from }, { "payload", payload } })
              .toJson(QJsonDocument::Compact);
    for (const Client& c : std::as_const(m_clients)) {
        // Skips guests and the sender's other connections too, so players do not hear themselves.
        if (c.socket == socket || c.steamId.isEmpty() || c.steamId == from)
            continue;
        Player* listener = m_world.by_id(c.steamId);
        if (!listener || !listener->online || !listener->inGame || distance_m(*sender, *listener) > range)
            continue;
        forwarded = true;
        listener->voiceRelayedTo++;
        c.socket->sendTextMessage(QString::fromUtf8(out));
    }
    if (forwarded)
        sender->voiceForwarded++;
}

QJsonObject Standin::hello_for(const Player* p) const
{
    // A key absent from the fixtures reads as undefined, and QJsonObject leaves such a key out
    // instead of sending null.
    QJsonObject hello { { "type", "hello" }, { "server", m_world.server.value("server") },
        { "voice", m_world.server.value("voice") }, { "restart", m_world.server.value("restart") },
        { "progression", m_world.server.value("progression") }, { "map", m_world.map.value("map") },
        { "mock", true } };
    if (p)
        hello.insert("me",
            QJsonObject {
                { "steamId", p->steamId }, { "name", p->name }, { "isAdmin", m_world.is_admin(p) } });
    else
        hello.insert("me", QJsonValue::Null);
    return hello;
}

// Works on a copy and counts the conditions anew, so the stored data is not touched and the
// numbers cannot drift from the list. With need 3, two done and growth 0.8, pastDeadline is true
// at the default deadline of 0.75; with three done it is false, and the player is eligible unless
// gamePrime is set.
QJsonObject Standin::prime_json(const Player& p) const
{
    QJsonObject prime = p.prime;
    int done = 0;
    for (const QJsonValue& c : prime.value("conds").toArray())
        done += c.toObject().value("done").toBool() ? 1 : 0;
    const int need = prime.value("need").toInt(1);
    const double deadline = prime.value("deadline").toDouble(0.75);
    prime.insert("done", done);
    prime.insert("need", need);
    prime.insert("deadline", deadline);
    prime.insert("pastDeadline", p.growth > deadline && done < need);
    prime.insert("eligible", done >= need && !prime.value("gamePrime").toBool());
    return prime;
}

QJsonObject Standin::self_json(const Player& p) const
{
    QString next, rank = p.rank;
    double progress = 0;
    if (p.growth < 0.99) {
        next = QStringLiteral("adult");
        progress = p.growth;
    } else if (rank != QLatin1String("prime") && rank != QLatin1String("elder")) {
        next = QStringLiteral("prime");
        progress = std::min(
            1.0, p.hours / m_world.server.value("progression").toObject().value("primeHours").toDouble(10));
    } else if (rank == QLatin1String("prime")) {
        next = QStringLiteral("elder");
        progress = std::min(
            1.0, p.hours / m_world.server.value("progression").toObject().value("elderHours").toDouble(40));
    }
    return { { "name", p.name }, { "species", p.species }, { "x", p.x }, { "y", p.y }, { "growth", p.growth },
        { "health", p.health }, { "stamina", p.stamina }, { "hunger", p.hunger }, { "thirst", p.thirst },
        { "boneBreak", p.boneBreak }, { "rank", rank }, { "next", next }, { "progress", progress },
        { "hours", p.hours }, { "primeElder", p.primeElder },
        { "mutations", QJsonArray::fromStringList(p.mutations) }, { "prime", prime_json(p) } };
}

// At 100 units a metre, (0, 0) and (3000, 4000) are 50 m apart, inside the default voice range of
// 60.
double Standin::distance_m(const Player& a, const Player& b) const
{
    const double unitsPerMetre
        = m_world.server.value("voice").toObject().value("unitsPerMetre").toDouble(100);
    return std::hypot(a.x - b.x, a.y - b.y) / unitsPerMetre;
}

QJsonObject Standin::state_for(const Player* p) const
{
    // The cast only opens the lookups to a const method; the players are read here and must not be
    // changed.
    auto* world = const_cast<World*>(&m_world);
    int online = 0;
    for (Player* q : world->players())
        online += q->online ? 1 : 0;
    const QJsonObject restart = m_world.server.value("restart").toObject();
    const qint64 every = qint64(restart.value("everyMinutes").toDouble(240) * 60000);
    // Restarts fall on whole multiples of the period, so no start time has to be stored. With 240
    // minutes (14400000 ms) and a clock of 20000000 the next is 28800000. Exactly on a multiple it
    // is the following one, and a period of 0 leaves the field out.
    const qint64 next = every > 0 ? (now_ms() / every + 1) * every : 0;
    QJsonObject state { { "type", "state" },
        { "serverOnline", m_world.server.value("serverOnline").toBool(true) }, { "count", online } };
    if (next > 0)
        state.insert("nextRestartAt", next);
    // Guests get the server's part only. Everything below dereferences p, so this return has to
    // stay ahead of it.
    if (!p) {
        state.insert("inGame", false);
        state.insert("self", QJsonValue::Null);
        return state;
    }
    state.insert("inGame", p->inGame);
    state.insert("self", p->inGame ? QJsonValue(self_json(*p)) : QJsonValue(QJsonValue::Null));
    // The service's own meaning: "in" what it received from the player, "out"
    // what of that it forwarded to others.
    state.insert("voiceStats", QJsonObject { { "in", p->voiceReceived }, { "out", p->voiceForwarded } });
    QJsonArray members;
    if (!p->party.isEmpty()) {
        // Adds the player to the front if the party list leaves them out, so a party that is not
        // empty always shows its viewer. Ids that match no player are skipped.
        QStringList ids = p->party;
        if (!ids.contains(p->steamId))
            ids.prepend(p->steamId);
        for (const QString& id : ids) {
            const Player* m = world->by_id(id);
            if (!m)
                continue;
            QJsonObject row { { "steamId", m->steamId }, { "name", m->name }, { "species", m->species },
                { "growth", m->growth }, { "health", m->health }, { "stamina", m->stamina },
                { "boneBreak", m->boneBreak }, { "inGame", m->online && m->inGame }, { "me", m == p } };
            if (m != p)
                row.insert("dist", std::round(distance_m(*p, *m)));
            members.append(row);
        }
    }
    state.insert("party", QJsonObject { { "members", members } });
    QJsonArray nearby;
    const double range = m_world.server.value("voice").toObject().value("rangeMeters").toDouble(60);
    for (Player* q : world->players()) {
        if (q == p || !q->online || !q->inGame || !p->inGame)
            continue;
        const double d = distance_m(*p, *q);
        // Compared before rounding, so a player at 60.04 m is left out although the distance would
        // round to 60.
        if (d <= range)
            nearby.append(QJsonObject { { "steamId", q->steamId }, { "dist", std::round(d * 10) / 10 } });
    }
    state.insert("nearby", nearby);

    // Map markers: friends who share their location with me; for an admin every player.
    auto marker = [p](const Player& q) {
        return QJsonObject { { "steamId", q.steamId }, { "name", q.name }, { "species", q.species },
            { "x", q.x }, { "y", q.y }, { "isMe", &q == p } };
    };
    QJsonArray friends, positions;
    for (Player* q : world->players()) {
        if (!q->online || !q->inGame)
            continue;
        // Both must hold: the two are friends, and the other one shares with this player. Sharing
        // in the opposite direction does not count here.
        if (q != p && m_world.are_friends(p->steamId, q->steamId) && m_world.shares(q->steamId, p->steamId))
            friends.append(marker(*q));
        if (m_world.is_admin(p))
            positions.append(marker(*q));
    }
    state.insert("friends", friends);
    // For everyone else the key is absent rather than an empty list.
    if (m_world.is_admin(p))
        state.insert("positions", positions);
    return state;
}

// Counts connections, guests included. A player with two connections and one guest make 3 here,
// while send_all returns 2.
int Standin::connected_count() const
{
    return int(m_clients.size());
}

// Reaches every connection of the player and does nothing when there is none. Guests are stored
// with an empty id, so an empty steamId would address all of them.
void Standin::send_to(const QString& steamId, const QJsonObject& message)
{
    const QString text = QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact));
    for (const Client& c : std::as_const(m_clients))
        if (c.steamId == steamId)
            c.socket->sendTextMessage(text);
}

int Standin::send_all(const QJsonObject& message)
{
    const QString text = QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact));
    QSet<QString> reached;
    for (const Client& c : std::as_const(m_clients)) {
        c.socket->sendTextMessage(text);
        // A guest has no id to count by, so the socket's address stands for it and two guests
        // count as two.
        reached.insert(c.steamId.isEmpty() ? QString::number(quintptr(c.socket)) : c.steamId);
    }
    return int(reached.size());
}

// The snapshot is built for each player separately, since each is given their own view of the
// pins. Ids that match no player are passed over.
void Standin::push_pins(const QStringList& steamIds)
{
    for (const QString& id : steamIds) {
        const Player* p = m_world.by_id(id);
        if (!p)
            continue;
        QJsonObject msg = m_world.pins_snapshot(*p);
        msg.insert("type", "mapPins");
        send_to(id, msg);
    }
}

// Victim and killer are drawn from the players in the game and the extra names together. With
// nobody in either list no message is sent.
void Standin::push_killfeed()
{
    QList<Player*> inGame;
    for (Player* p : m_world.players())
        if (p->online && p->inGame)
            inGame.append(p);
    const QJsonArray extras = m_world.server.value("simulation").toObject().value("killfeedNames").toArray();
    auto pick = [&](int salt) -> QJsonObject {
        const int n = int(inGame.size() + extras.size());
        if (n == 0)
            return {};
        // Indexes below inGame.size() are players and the rest are extras: with 3 players and 5
        // extras, i = 4 takes extra 1.
        const int i = int(m_world.rng.bounded(n) + salt) % n;
        if (i < inGame.size())
            return { { "name", inGame[i]->name }, { "species", inGame[i]->species } };
        return extras.at(i - inGame.size()).toObject();
    };
    const QJsonObject victim = pick(0);
    if (victim.isEmpty())
        return;
    // One kill in four is natural and has no killer.
    const bool natural = m_world.rng.bounded(4) == 0;
    // The counter keeps ids apart when two kills fall in the same millisecond.
    QJsonObject msg { { "type", "killfeed" },
        { "id", QStringLiteral("kill-%1-%2").arg(now_ms()).arg(++m_killCounter) }, { "victim", victim },
        { "cause", natural ? "starvation" : "player" } };
    QJsonObject killer = pick(1);
    // The second draw may land on the victim again, as it must when there is only one name; the
    // killer is then null.
    if (!natural && killer != victim)
        msg.insert("killer", killer);
    else
        msg.insert("killer", QJsonValue::Null);
    send_all(msg);
}

// Tells the player when the zone they stand in changes. The first zone in the list that contains
// them wins, so the order of the list decides where zones overlap. Zones with neither pts nor r
// never match.
void Standin::check_zone(Player& p)
{
    QString hit;
    QJsonObject hitZone;
    for (const QJsonValue& v : m_world.zones.value("zones").toArray()) {
        const QJsonObject z = v.toObject();
        bool inside = false;
        if (z.contains("pts")) {
            const QJsonArray pts = z.value("pts").toArray();
            // Even-odd test: each edge crossed to the right of the player flips inside. j starts
            // at the last point, which closes the outline. For the square (0,0), (10,0), (10,10),
            // (0,10) and the point (4,5), only the edge at x = 10 flips it, so the point is
            // inside.
            for (int i = 0, j = int(pts.size()) - 1; i < pts.size(); j = i++) {
                const double xi = pts[i].toArray().at(0).toDouble(), yi = pts[i].toArray().at(1).toDouble();
                const double xj = pts[j].toArray().at(0).toDouble(), yj = pts[j].toArray().at(1).toDouble();
                // The first half lets through only edges with one end above the player and one
                // not, so yj - yi is never 0 in the division.
                if ((yi > p.y) != (yj > p.y) && p.x < (xj - xi) * (p.y - yi) / (yj - yi) + xi)
                    inside = !inside;
            }
        } else if (z.contains("r")) {
            inside = std::hypot(p.x - z.value("x").toDouble(), p.y - z.value("y").toDouble())
                <= z.value("r").toDouble();
        }
        if (inside) {
            hit = z.value("type").toString() + u'/' + z.value("name").toString();
            hitZone = z;
            break;
        }
    }
    // Standing still in a zone stays silent. Leaving clears the key without a message, so coming
    // back is reported again, with first set to false.
    if (hit == p.zoneKey)
        return;
    p.zoneKey = hit;
    if (hit.isEmpty())
        return;
    // Has to be read before the insert on the next line.
    const bool first = !p.visitedZones.contains(hit);
    p.visitedZones.insert(hit);
    const QString type = hitZone.value("type").toString();
    if (type == QLatin1String("migration") || type == QLatin1String("massmigration"))
        confirm_condition(p, QStringLiteral("migrate"));
    send_to(p.steamId,
        QJsonObject { { "type", "zone" },
            { "zone", QJsonObject { { "type", hitZone.value("type") }, { "name", hitZone.value("name") } } },
            { "first", first } });
}

// Marks a condition done and tells the player. A condition that is already done is skipped, so
// visiting a second migration zone sends no second quest message.
void Standin::confirm_condition(Player& p, const QString& id)
{
    QJsonArray conds = p.prime.value("conds").toArray();
    for (int i = 0; i < conds.size(); ++i) {
        QJsonObject cond = conds[i].toObject();
        if (cond.value("id").toString() != id || cond.value("done").toBool())
            continue;
        // JSON values are copies, so the change is written back step by step: cond into conds,
        // conds into p.prime. prime_json comes after that, so its count includes this condition.
        cond.insert("done", true);
        conds[i] = cond;
        p.prime.insert("conds", conds);
        const QJsonObject prime = prime_json(p);
        send_to(p.steamId,
            QJsonObject { { "type", "quest" }, { "label", cond.value("label") },
                { "done", prime.value("done") }, { "total", conds.size() },
                { "need", prime.value("need") } });
        return;
    }
}

// dt is in seconds, which keeps the speed of everything here independent of the tick interval.
// Players who are offline or out of the game are frozen.
void Standin::tick_player(Player& p, double dt)
{
    if (!p.online || !p.inGame)
        return;
    // A stash or help operation needs the dinosaur to stand still.
    if (p.walk.r > 0 && !p.stashOp.active() && !p.helpOp.active()) {
        // The dinosaur circles (cx, cy) once every periodS seconds; the floor of 1 s rules out a
        // division by zero. Because the phase is kept, a walk resumes where an operation stopped
        // it.
        p.walk.phase += dt * 2 * M_PI / std::max(1.0, p.walk.periodS);
        p.x = p.walk.cx + p.walk.r * std::cos(p.walk.phase);
        p.y = p.walk.cy + p.walk.r * std::sin(p.walk.phase);
    }
    // Stats drain slowly and refill with a drink or a meal now and then.
    p.hunger = std::max(0.0, p.hunger - 0.004 * dt);
    p.thirst = std::max(0.0, p.thirst - 0.006 * dt);
    if (p.hunger < 0.15)
        p.hunger = 1;
    if (p.thirst < 0.15)
        p.thirst = 1;
    // Stamina climbs from 0 to 1 in about 20 s and then wraps round to the start.
    p.stamina = std::fmod(p.stamina + 0.05 * dt, 1.0001);
    p.health = std::min(1.0, p.health + 0.002 * dt);
    // Hours count only once growth has reached 1; min makes it land exactly there. From 0.05 that
    // takes 1900 s.
    if (p.growth < 1)
        p.growth = std::min(1.0, p.growth + 0.0005 * dt);
    else
        p.hours += dt / 3600.0;
    // Last, so that it sees the position of this tick.
    check_zone(p);
}

namespace {

// A stored dinosaur as the client shows it ("Prime {prime}/10 · Elder {elder}"):
// how many of the game's ten Prime conditions are met, and 1 for an Elder (0
// shows no Elder part).
QJsonObject stored_dino(const Player& p, qint64 now)
{
    // Each '1' in primeBits is one condition met, so "1010000000" gives 2.
    return QJsonObject { { "species", p.species }, { "growth", p.growth }, { "rank", p.rank },
        { "prime", int(p.primeBits.count(u'1')) }, { "elder", p.primeElder ? 1 : 0 }, { "storedAt", now } };
}

} // namespace

// Moves the stash and help operations from wait through working to done. Each takes at most one
// step per call, so an operation whose times have both passed still needs two ticks. What it does
// to the dinosaur happens at the moment it turns done, and only once.
void Standin::advance_ops(Player& p)
{
    const qint64 now = now_ms();
    auto step = [&](GameOp& op, bool stash) {
        if (op.status == QLatin1String("wait") && now >= op.waitUntil) {
            op.status = QStringLiteral("working");
        } else if (op.status == QLatin1String("working") && now >= op.workUntil) {
            op.status = QStringLiteral("done");
            if (stash) {
                if (op.kind == QLatin1String("store")) {
                    p.stashSlots[op.slot] = stored_dino(p, now);
                    // The player comes back as a hatchling of the same species a little later.
                    p.inGame = false;
                    p.respawnAt = now
                        + qint64(
                            m_world.server.value("stash").toObject().value("respawnSec").toDouble(10) * 1000);
                    op.msg = QStringLiteral("เก็บไดโนเข้าช่องแล้ว");
                } else {
                    // Read before the slot is overwritten, because a swap puts the current
                    // dinosaur into the same slot.
                    const QJsonObject stored = p.stashSlots.at(op.slot).toObject();
                    if (op.kind == QLatin1String("swap") && p.inGame)
                        p.stashSlots[op.slot] = stored_dino(p, now);
                    else
                        p.stashSlots[op.slot] = QJsonValue::Null;
                    // Fields absent from the slot keep the player's present values.
                    p.species = stored.value("species").toString(p.species);
                    p.growth = stored.value("growth").toDouble(p.growth);
                    p.rank = stored.value("rank").toString(p.rank);
                    p.inGame = true;
                    op.msg = op.kind == QLatin1String("swap") ? QStringLiteral("สลับไดโนแล้ว")
                                                              : QStringLiteral("ปล่อยไดโนจากช่องแล้ว");
                }
            } else {
                if (op.kind == QLatin1String("respawn"))
                    p.growth = 0.1, p.health = 1, p.hunger = 1, p.thirst = 1;
                op.msg = QStringLiteral("เรียบร้อย");
            }
        }
    };
    step(p.stashOp, true);
    step(p.helpOp, false);
    // Comes after the stash step, so a respawnSec of 0 brings the player back within the same
    // tick. A respawnAt of 0 means none is due; the species is kept.
    if (p.respawnAt > 0 && now >= p.respawnAt) {
        p.respawnAt = 0;
        p.inGame = true;
        p.growth = 0.05, p.health = 1, p.hunger = 1, p.thirst = 1, p.stamina = 1, p.boneBreak = 0;
        p.rank = QStringLiteral("growing");
        p.hours = 0;
    }
}

// Counts from now. Zero or less turns the kills off, since tick ignores a due time of 0.
void Standin::kills_every(double seconds)
{
    m_nextKill = seconds > 0 ? now_ms() + qint64(seconds * 1000) : 0;
}

void Standin::tick()
{
    const qint64 now = now_ms();
    const double dt = (now - m_lastTick) / 1000.0;
    // Moved on even while paused, so the first tick after a pause does not make up for the time
    // lost.
    m_lastTick = now;
    ++m_tickCount;
    for (Player* p : m_world.players()) {
        // Runs during a pause too: stash and help operations still finish, while walking, hunger,
        // growth and all messages of this method stop.
        advance_ops(*p);
        if (!m_paused)
            tick_player(*p, dt);
    }
    if (m_paused)
        return;
    // Built for every connection separately, because the state depends on who is looking.
    for (const Client& c : std::as_const(m_clients)) {
        const Player* p = m_world.by_id(c.steamId);
        c.socket->sendTextMessage(
            QString::fromUtf8(QJsonDocument(state_for(p)).toJson(QJsonDocument::Compact)));
    }
    if (m_nextKill > 0 && now >= m_nextKill) {
        // The next time is counted from now, so a late tick brings one kill and not a backlog. It
        // uses the interval of the loaded settings, whatever number of seconds set the one now
        // due.
        kills_every(m_world.server.value("simulation").toObject().value("killfeedEverySec").toDouble(25));
        push_killfeed();
    }
    if (m_nextAnnouncement > 0 && now >= m_nextAnnouncement) {
        const QJsonObject sim = m_world.server.value("simulation").toObject();
        m_nextAnnouncement = now + qint64(sim.value("announcementEverySec").toDouble() * 1000);
        const QJsonArray texts = sim.value("announcements").toArray();
        if (!texts.isEmpty()) {
            int ms = 0;
            const QString text = texts.at(int(m_tickCount % texts.size())).toString();
            // announce records the text before the message goes out, so the id is already known
            // when a client asks for the sound.
            const QString audioId = announce(text, QStringLiteral("female"), &ms);
            send_all(QJsonObject { { "type", "announcement" }, { "id", audioId }, { "text", text },
                { "audioUrl", QStringLiteral("/api/announcements/%1.wav").arg(audioId) } });
        }
    }
}

QString Standin::announce(const QString& text, const QString& voice, int* durationMs)
{
    // Time and a random number go into the id, so the same text announced twice gets two ids.
    QByteArray seed
        = QByteArray::number(now_ms()) + text.toUtf8() + QByteArray::number(m_world.rng.generate());
    const QString id = QString::fromLatin1(QCryptographicHash::hash(seed, QCryptographicHash::Md5).toHex());
    // The voice is on the first line and the text after it, so the text may hold line breaks of
    // its own while the voice may not.
    m_world.announcementTexts.insert(id, voice + u'\n' + text);
    // Only the duration is wanted and the samples are dropped; the same text and voice give the
    // same sound again.
    Media::speech_wav(text, voice, durationMs);
    return id;
}

} // namespace standin
