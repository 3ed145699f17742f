// The stand-in's whole in-memory state, seeded from the JSON fixtures: the
// accounts with their dinosaur, wallet, bag, stash, pass and friends, the shop
// catalogue, the pass season, the map record, zones and shared pins.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <QString>
#include <QStringList>

namespace standin {

qint64 now_ms();

struct BagItem
{
    QString id;
    QString size;
    int count = 0;
};

// A timed operation of the game (stash slot or help tool): a stand-still
// countdown ("wait"), a short "working" phase, then an end status.
struct GameOp
{
    QString kind;
    int slot = 0;
    QString status; // "", wait, working, done, fail, cancel
    QString msg;
    qint64 waitUntil = 0;
    qint64 workUntil = 0;
    bool active() const { return status == QLatin1String("wait") || status == QLatin1String("working"); }
};

struct Walk
{
    double cx = 0, cy = 0, r = 0, periodS = 120, phase = 0;
};

struct Player
{
    QString steamId;
    QString name;
    QString token;
    bool admin = false;
    bool online = false; // on the game server
    bool inGame = false; // has a dinosaur in the game

    // The dinosaur, as the live "self" object carries it.
    QString species;
    double x = 0, y = 0;
    double health = 1, stamina = 1, hunger = 1, thirst = 1, boneBreak = 0, growth = 0.5;
    QString rank;
    double hours = 0;
    bool primeElder = false;
    QStringList mutations;
    QJsonObject prime; // deadline, gamePrime, eligible, pastDeadline, conds[]
    Walk walk;
    QStringList party;

    // Wallet and bag.
    qint64 coins = 0;
    int streak = 0;
    bool claimedToday = false;
    QJsonArray ledger; // newest first: {delta, why, at}
    QList<BagItem> bag;

    // Stash and help.
    QJsonArray stashSlots; // null or stored dinosaur objects
    int activeSlots = 2;
    GameOp stashOp;
    GameOp helpOp;
    qint64 dropReadyAt = 0;
    qint64 respawnAt = 0; // after storing the dinosaur

    // Season pass.
    int passLevel = 0;
    int passXp = 0;
    QString passTier = "free";
    QJsonObject passClaimed; // "level" -> {track: true}

    // Admin tools.
    bool rainbow = false;
    bool hasSavedSkin = false;
    bool hidden = false;
    bool spectator = false;
    qint64 toolPendingUntil = 0;

    // Live session bookkeeping of the simulation.
    QString zoneKey;
    QSet<QString> visitedZones;
    // Voice frames: received from the player, those of them forwarded to
    // anybody else, and those of others relayed to the player.
    qint64 voiceReceived = 0, voiceForwarded = 0, voiceRelayedTo = 0;
    QString primeBits; // the admin editor's condition bits

    void bag_add(const QString& id, const QString& size, int count);
    bool bag_take(const QString& id);
    QJsonArray bag_json() const;
    void ledger_add(qint64 delta, const QString& why);
};

struct TopUp
{
    QString id;
    QString steamId;
    int pkg = 0;
    qint64 baht = 0;
    qint64 coins = 0;
    QString status = "pending";
    qint64 at = 0;
    QByteArray slip; // JPEG bytes
};
// {id, steamId, pkg, baht, coins, status (default pending), minutesAgo}.
TopUp topup_from_json(const QJsonObject& o);

struct Pin
{
    QString id;
    QString owner;
    double x = 0, y = 0;
    QString kind = "general";
    QString label;
    qint64 expiresAt = 0;
};

struct Preview
{
    QString id;
    QString text;
    QString voice;
    QString audioId;
    int durationMs = 0;
};

class World
{
public:
    // Reads every fixture file of dir; throws QString with a readable message on a broken file.
    void load(const QString& dir);

    Player* by_token(const QString& token);
    Player* by_id(const QString& steamId);
    QList<Player*> players();
    Player* default_player() { return m_players.isEmpty() ? nullptr : &m_players.first(); }

    // Friends: pairs are stored with the smaller id first.
    bool are_friends(const QString& a, const QString& b) const;
    void befriend(const QString& a, const QString& b);
    void unfriend(const QString& a, const QString& b);
    bool has_request(const QString& from, const QString& to) const
    {
        return m_requests.contains({ from, to });
    }
    void add_request(const QString& from, const QString& to) { m_requests.insert({ from, to }); }
    void drop_request(const QString& from, const QString& to) { m_requests.remove({ from, to }); }
    bool shares(const QString& from, const QString& to) const { return m_shares.contains({ from, to }); }
    void set_share(const QString& from, const QString& to, bool on);
    QJsonObject friends_json(const Player& me) const;
    QStringList friends_of(const QString& id) const;

    // Pins.
    QJsonObject pins_snapshot(const Player& viewer) const;
    QList<Pin>& pins() { return m_pins; }
    void bump_pins() { ++m_pinRevision; }
    int pin_counter = 0;

    bool is_owner(const Player* p) const { return p && p->steamId == m_owner; }
    bool is_admin(const Player* p) const { return p && (p->admin || is_owner(p)); }
    QString owner() const { return m_owner; }

    QJsonObject server; // server.json
    QJsonObject shop; // shop.json
    QJsonObject pass; // pass.json
    QJsonObject map; // map.json ("map" record and "tiles")
    QJsonObject zones; // zones.json
    QJsonObject release; // release.json
    QList<TopUp> topups;
    QString promptpay;
    QHash<QString, Preview> previews; // by preview id
    QHash<QString, QString> announcementTexts; // audio id -> text
    QRandomGenerator rng { 20261216 };
    QString instance;

private:
    QList<Player> m_players;
    QString m_owner;
    QSet<QPair<QString, QString>> m_friends;
    QSet<QPair<QString, QString>> m_requests; // (from, to)
    QSet<QPair<QString, QString>> m_shares; // (from, to): from shares the location with to
    QList<Pin> m_pins;
    qint64 m_pinRevision = 1;
};

} // namespace standin
