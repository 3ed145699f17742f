/*
 * Builds the in-memory world from JSON fixtures and answers queries on it. World::load reads the
 * files, turns their entries into players, pins and top-ups, and converts relative times into
 * absolute milliseconds. Afterwards the state lives in memory only: lookups hand out pointers into
 * the player list, and changes made through them are not written back here. Friendships, requests
 * and location shares are three separate sets of id pairs, which the JSON builders at the end
 * combine into one player's view.
 */
#include "world.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QUuid>

namespace standin {

qint64 now_ms()
{
    return QDateTime::currentMSecsSinceEpoch();
}

namespace {

// Failures leave as a thrown QString, not a std::exception, so a caller has to catch that type. A
// file whose top level is an array is refused as well, since callers look up keys in the result.
QJsonObject read_fixture(const QString& dir, const QString& name)
{
    QFile f(QDir(dir).filePath(name));
    if (!f.open(QIODevice::ReadOnly))
        throw QStringLiteral("cannot open fixture %1: %2").arg(f.fileName(), f.errorString());
    QJsonParseError err {};
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        throw QStringLiteral("fixture %1 is not a JSON object (%2 at offset %3)")
            .arg(f.fileName(), err.errorString())
            .arg(err.offset);
    return doc.object();
}

// Gives an unordered pair one fixed form: ("200", "100") and ("100", "200") both become ("100",
// "200"). Every access to m_friends goes through it, otherwise a friendship would be found from
// one side only.
QPair<QString, QString> ordered(const QString& a, const QString& b)
{
    return a < b ? qMakePair(a, b) : qMakePair(b, a);
}

// A missing or non-array value gives an empty list. An element that is not a string stays in as an
// empty string, so positions and length match the array.
QStringList strings(const QJsonValue& v)
{
    QStringList out;
    for (const QJsonValue& e : v.toArray())
        out.append(e.toString());
    return out;
}

// Absent keys are not errors: each takes the fallback of its conversion, so a fixture needs to
// name only what differs. A player without a "dino" object, for example, gets full bars (1),
// growth 0.5 and position 0, 0.
Player player_from_json(const QJsonObject& o)
{
    Player p;
    p.steamId = o.value("steamId").toString();
    p.name = o.value("name").toString();
    p.token = o.value("token").toString();
    p.admin = o.value("admin").toBool();
    p.online = o.value("online").toBool();
    p.inGame = o.value("inGame").toBool();
    const QJsonObject d = o.value("dino").toObject();
    p.species = d.value("species").toString();
    p.x = d.value("x").toDouble();
    p.y = d.value("y").toDouble();
    p.health = d.value("health").toDouble(1);
    p.stamina = d.value("stamina").toDouble(1);
    p.hunger = d.value("hunger").toDouble(1);
    p.thirst = d.value("thirst").toDouble(1);
    p.boneBreak = d.value("boneBreak").toDouble(0);
    p.growth = d.value("growth").toDouble(0.5);
    p.rank = d.value("rank").toString();
    p.hours = d.value("hours").toDouble();
    p.primeElder = d.value("primeElder").toBool();
    p.mutations = strings(d.value("mutations"));
    // The walk's centre falls back to the player's own position, so x and y must be read before
    // this.
    const QJsonObject w = d.value("walk").toObject();
    p.walk = { w.value("cx").toDouble(p.x), w.value("cy").toDouble(p.y), w.value("r").toDouble(0),
        w.value("periodS").toDouble(120), w.value("phase").toDouble(0) };
    p.prime = o.value("prime").toObject();
    p.primeBits = o.value("primeBits").toString();
    p.party = strings(o.value("party"));
    const QJsonObject wal = o.value("wallet").toObject();
    p.coins = wal.value("coins").toInteger();
    p.streak = wal.value("streak").toInt();
    p.claimedToday = wal.value("claimedToday").toBool();
    p.ledger = wal.value("log").toArray();
    for (const QJsonValue& b : o.value("bag").toArray()) {
        const QJsonObject bo = b.toObject();
        p.bag.append({ bo.value("id").toString(), bo.value("size").toString(), bo.value("count").toInt() });
    }
    const QJsonObject st = o.value("stash").toObject();
    p.activeSlots = st.value("activeSlots").toInt(2);
    p.stashSlots = st.value("slots").toArray();
    const QJsonObject pa = o.value("pass").toObject();
    p.passLevel = pa.value("level").toInt();
    p.passXp = pa.value("xpInLevel").toInt();
    p.passTier = pa.value("tier").toString(QStringLiteral("free"));
    p.passClaimed = pa.value("claimed").toObject();
    const QJsonObject rb = o.value("rainbow").toObject();
    p.rainbow = rb.value("enabled").toBool();
    p.hasSavedSkin = rb.value("hasSavedSkin").toBool();
    return p;
}

} // namespace

void Player::bag_add(const QString& id, const QString& size, int count)
{
    // Id and size together identify a stack; the same id in another size gets its own entry.
    for (BagItem& b : bag) {
        if (b.id == id && b.size == size) {
            b.count += count;
            return;
        }
    }
    bag.append({ id, size, count });
}

// Takes one item and ignores the size: the first stack with this id pays. With a small stack of 1
// ahead of a large stack of 2, the first call removes the small entry and the second leaves 1
// large. Returns false, with the bag unchanged, if there is none.
bool Player::bag_take(const QString& id)
{
    for (int i = 0; i < bag.size(); ++i) {
        if (bag[i].id == id && bag[i].count > 0) {
            if (--bag[i].count == 0)
                bag.removeAt(i);
            return true;
        }
    }
    return false;
}

QJsonArray Player::bag_json() const
{
    QJsonArray out;
    for (const BagItem& b : bag)
        out.append(QJsonObject { { "id", b.id }, { "size", b.size }, { "count", b.count } });
    return out;
}

// Records the entry only; the coins balance is not touched here. Prepending keeps the newest
// first, so trimming from the end drops the oldest beyond 50.
void Player::ledger_add(qint64 delta, const QString& why)
{
    ledger.prepend(QJsonObject { { "delta", delta }, { "why", why }, { "at", now_ms() } });
    while (ledger.size() > 50)
        ledger.removeLast();
}

// Lists and sets are added to, not cleared, so this is meant for a freshly built World. The
// fixtures are all read before the first player is added, so an unreadable file throws while the
// player list is still empty.
void World::load(const QString& dir)
{
    const QJsonObject players = read_fixture(dir, QStringLiteral("players.json"));
    server = read_fixture(dir, QStringLiteral("server.json"));
    shop = read_fixture(dir, QStringLiteral("shop.json"));
    pass = read_fixture(dir, QStringLiteral("pass.json"));
    map = read_fixture(dir, QStringLiteral("map.json"));
    zones = read_fixture(dir, QStringLiteral("zones.json"));
    release = read_fixture(dir, QStringLiteral("release.json"));
    const QJsonObject social = read_fixture(dir, QStringLiteral("social.json"));

    m_owner = players.value("owner").toString();
    for (const QJsonValue& v : players.value("players").toArray())
        m_players.append(player_from_json(v.toObject()));
    if (m_players.isEmpty())
        throw QStringLiteral("players.json has no players");

    for (const QJsonValue& v : social.value("friends").toArray()) {
        const QStringList pair = strings(v);
        // An entry that does not hold exactly two ids is skipped silently.
        if (pair.size() == 2)
            m_friends.insert(ordered(pair[0], pair[1]));
    }
    for (const QJsonValue& v : social.value("requests").toArray()) {
        const QJsonObject o = v.toObject();
        m_requests.insert({ o.value("from").toString(), o.value("to").toString() });
    }
    for (const QJsonValue& v : social.value("shares").toArray()) {
        const QJsonObject o = v.toObject();
        m_shares.insert({ o.value("from").toString(), o.value("to").toString() });
    }
    for (const QJsonValue& v : social.value("pins").toArray()) {
        const QJsonObject o = v.toObject();
        Pin pin;
        pin.id = o.value("id").toString();
        pin.owner = o.value("owner").toString();
        pin.x = o.value("x").toDouble();
        pin.y = o.value("y").toDouble();
        pin.kind = o.value("kind").toString(QStringLiteral("general"));
        pin.label = o.value("label").toString();
        // The fixture gives a lifetime, not a date, so pins are fresh at each start: the default
        // 120 minutes becomes now plus 7,200,000 ms.
        pin.expiresAt = now_ms() + qint64(o.value("expiresInMin").toDouble(120) * 60000);
        m_pins.append(pin);
    }

    const QJsonObject eco = shop.value("economy").toObject();
    promptpay = eco.value("promptpay").toString();
    for (const QJsonValue& v : shop.value("topups").toArray())
        topups.append(topup_from_json(v.toObject()));
    // Adds a computed key to the loaded season object. The default 30 days is 2,592,000,000 ms,
    // more than a 32-bit int holds, hence the double product and the qint64.
    pass.insert("endsAt", now_ms() + qint64(pass.value("endsInDays").toDouble(30) * 86400000.0));
    // Id128 is the UUID as plain hex digits, of which 12 are kept. The pin revision starts at 1
    // again in each run, so revisions are comparable only under the same instance.
    instance = QStringLiteral("standin-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

TopUp topup_from_json(const QJsonObject& o)
{
    TopUp t;
    t.id = o.value("id").toString();
    t.steamId = o.value("steamId").toString();
    t.pkg = o.value("pkg").toInt();
    t.baht = o.value("baht").toInteger();
    t.coins = o.value("coins").toInteger();
    t.status = o.value("status").toString(QStringLiteral("pending"));
    // Counts back from the present; without "minutesAgo" the top-up is dated now.
    t.at = now_ms() - qint64(o.value("minutesAgo").toDouble() * 60000);
    return t;
}

// An empty token must be refused first, because a player whose fixture has no token stores an
// empty one and would match. The pointer refers to the element inside m_players and holds only
// while that list is not changed.
Player* World::by_token(const QString& token)
{
    if (token.isEmpty())
        return nullptr;
    for (Player& p : m_players)
        if (p.token == token)
            return &p;
    return nullptr;
}

Player* World::by_id(const QString& steamId)
{
    for (Player& p : m_players)
        if (p.steamId == steamId)
            return &p;
    return nullptr;
}

QList<Player*> World::players()
{
    QList<Player*> out;
    for (Player& p : m_players)
        out.append(&p);
    return out;
}

bool World::are_friends(const QString& a, const QString& b) const
{
    return m_friends.contains(ordered(a, b));
}

// Requests in both directions are dropped, so none stays pending between two friends. Location
// sharing is not switched on by this.
void World::befriend(const QString& a, const QString& b)
{
    m_friends.insert(ordered(a, b));
    m_requests.remove({ a, b });
    m_requests.remove({ b, a });
}

// Both shares have to go too: pins_snapshot checks shares, not friendship, for the pins of others,
// so a leftover share would keep them visible.
void World::unfriend(const QString& a, const QString& b)
{
    m_friends.remove(ordered(a, b));
    m_shares.remove({ a, b });
    m_shares.remove({ b, a });
}

// Sets one direction only and does not check that the two are friends.
void World::set_share(const QString& from, const QString& to, bool on)
{
    if (on)
        m_shares.insert({ from, to });
    else
        m_shares.remove({ from, to });
}

QStringList World::friends_of(const QString& id) const
{
    QStringList out;
    for (const auto& [a, b] : m_friends) {
        if (a == id)
            out.append(b);
        else if (b == id)
            out.append(a);
    }
    // QSet iterates in no defined order; sorting keeps the result the same from call to call.
    out.sort();
    return out;
}

QJsonObject World::friends_json(const Player& me) const
{
    // by_id exists only as a non-const method; the players found through it are just read here.
    auto* self = const_cast<World*>(this);
    QJsonArray friends, incoming, outgoing;
    for (const QString& id : friends_of(me.steamId)) {
        const Player* f = self->by_id(id);
        if (!f)
            continue;
        QJsonObject row { { "steamId", f->steamId }, { "name", f->name }, { "online", f->online },
            { "iShare", shares(me.steamId, id) }, { "sharesWithMe", shares(id, me.steamId) } };
        if (f->online && f->inGame)
            row.insert("species", f->species);
        friends.append(row);
    }
    for (const auto& [from, to] : m_requests) {
        // Each request is seen from one side: for a request from A to B, B gets an incoming row
        // naming A and A an outgoing row naming B. An id without a player keeps its row with an
        // empty name, unlike a friend, who is left out.
        const bool in = to == me.steamId;
        if (!in && from != me.steamId)
            continue;
        const Player* other = self->by_id(in ? from : to);
        QJsonObject row { { "steamId", in ? from : to }, { "name", other ? other->name : QString() } };
        (in ? incoming : outgoing).append(row);
    }
    return { { "friends", friends }, { "incoming", incoming }, { "outgoing", outgoing } };
}

QJsonObject World::pins_snapshot(const Player& viewer) const
{
    auto* self = const_cast<World*>(this);
    QJsonArray pins;
    const qint64 now = now_ms();
    for (const Pin& pin : m_pins) {
        const bool mine = pin.owner == viewer.steamId;
        // Expired pins are only hidden, they stay in m_pins. For the pins of others, the owner
        // must share with the viewer; the viewer's own share does not count.
        if (pin.expiresAt <= now || (!mine && !shares(pin.owner, viewer.steamId)))
            continue;
        const Player* owner = self->by_id(pin.owner);
        pins.append(QJsonObject { { "id", pin.id }, { "x", pin.x }, { "y", pin.y }, { "kind", pin.kind },
            { "label", pin.label }, { "ownerName", owner ? owner->name : QStringLiteral("เพื่อน") },
            { "mine", mine }, { "expiresAt", pin.expiresAt } });
    }
    // Counts the opposite direction, the friends whom the viewer shares with.
    int sharedWith = 0;
    for (const QString& id : friends_of(viewer.steamId))
        if (shares(viewer.steamId, id))
            ++sharedWith;
    return { { "viewer", viewer.steamId }, { "instance", instance }, { "revision", m_pinRevision },
        { "pins", pins }, { "sharedWith", sharedWith } };
}

} // namespace standin
