// The admin centre: players, per-player actions, Prime bits, coins, the admin
// team, top-up review, server tools, rainbow colour, map tools and voice
// announcements. Every route here checks admin rights (403 otherwise).
#include "standin.h"

#include <QRegularExpression>

namespace standin {

namespace {

// Turns a failed lookup into a thrown 404, so the handlers can use the returned reference with no
// null check. The reference is to the object by_id() found, so a write through it changes the live
// player.
Player& target(World& world, const QString& steamId)
{
    Player* p = world.by_id(steamId);
    if (!p)
        throw CallError { 404, QStringLiteral("ไม่พบผู้เล่นนี้") };
    return *p;
}

// Goes through target() first, so an unknown id answers 404 before the 409 is considered. Both
// flags are tested because a player can be online while outside the game, and that state is
// refused too.
Player& online_target(World& world, const QString& steamId)
{
    Player& p = target(world, steamId);
    if (!p.online || !p.inGame)
        throw CallError { 409, QStringLiteral("ผู้เล่นต้องอยู่ในเกมก่อน") };
    return p;
}

} // namespace

// Shared by the GET and POST routes for the admin team. The list is the same whoever asks;
// canManage depends on the viewer and uses the same owner test that the POST route enforces, so a
// client can tell in advance whether a change will be accepted.
QJsonObject Standin::admins_json(const Player& me) const
{
    // In a const method m_world is const, and players() is called here on a mutable World. The
    // loop below must go on only reading, or the method's const promise is broken.
    auto* world = const_cast<World*>(&m_world);
    QJsonArray admins;
    for (Player* p : world->players())
        if (m_world.is_admin(p))
            admins.append(QJsonObject { { "steamId", p->steamId }, { "name", p->name },
                { "online", p->online }, { "owner", m_world.is_owner(p) } });
    return { { "owner", m_world.owner() }, { "canManage", m_world.is_owner(&me) }, { "admins", admins } };
}

// While a switch is waiting to be confirmed, the answer holds pending alone and leaves out both
// flags, so a client has to ask again later. With toolPendingUntil at 11500, a call at 11499 says
// pending and a call at 11500 gives the flags.
QJsonObject Standin::tools_json(const Player& p) const
{
    if (now_ms() < p.toolPendingUntil)
        return { { "pending", true } };
    return { { "hidden", p.hidden }, { "spectator", p.spectator }, { "pending", false } };
}

// The handlers capture this, so the Standin object must outlive the routes held by m_http. Inside
// them the checks that throw CallError come before the first write, so a refused request leaves
// the world as it was. Keep that order when adding a command.
void Standin::add_admin_routes()
{
    m_http.route("GET", "/api/admin/players", Access::Admin, [this](Call&) {
        QJsonArray players;
        // Players who are online but outside the game are listed as well. Their species is sent
        // empty, while growth, health and stamina go out as they stand on the Player.
        for (Player* p : m_world.players())
            if (p->online)
                players.append(QJsonObject { { "steamId", p->steamId }, { "name", p->name },
                    { "species", p->inGame ? p->species : QString() }, { "growth", p->growth },
                    { "health", p->health }, { "stamina", p->stamina }, { "admin", m_world.is_admin(p) } });
        return json_reply(QJsonObject { { "players", players } });
    });
    m_http.route("GET", "/api/admin/wallet/{steamId}", Access::Admin, [this](Call& c) {
        // Path placeholders arrive by position, so params[0] is the {steamId} part of the route.
        return json_reply(QJsonObject { { "coins", target(m_world, c.params[0]).coins } });
    });
    m_http.route("GET", "/api/admin/prime/{steamId}", Access::Admin, [this](Call& c) {
        const Player& p = target(m_world, c.params[0]);
        // The labels go out in both cases. A client tells unknown bits from a row of zeros by the
        // missing "bits" key.
        QJsonObject out { { "labels", m_world.server.value("primeLabels") } };
        if (p.inGame) // the game reports the bits only while the dinosaur is in the game
            out.insert("bits", p.primeBits);
        return json_reply(out);
    });
    m_http.route("POST", "/api/admin/prime", Access::Admin, [this](Call& c) {
        Player& p = online_target(m_world, c.string("steamId"));
        const QString bits = c.string("bits");
        // Between 1 and 32 digits: "0110" passes, while an empty string and "012" fail. Being
        // static, the pattern is built once and reused by later requests.
        static const QRegularExpression re(QStringLiteral("^[01]{1,32}$"));
        if (!re.match(bits).hasMatch())
            throw CallError { 400, QStringLiteral("bits ต้องเป็น 0 และ 1 เท่านั้น") };
        // Kept as text, not as a number, so leading zeros and the length survive: "01" and "1"
        // stay different values.
        p.primeBits = bits;
        return json_reply(QJsonObject { { "ok", true }, { "bits", bits } });
    });

    m_http.route("POST", "/api/admin/game", Access::Admin, [this](Call& c) {
        const QString fn = c.string("fn");
        Player& me = *c.me;
        // The corpse and nest commands concern the calling admin, so they are handled before the
        // target lookup and need no steamId.
        if (fn == QLatin1String("corpse")) {
            const QString species = c.string("species");
            if (!me.inGame)
                throw CallError { 409, QStringLiteral("ต้องอยู่ในเกมก่อน") };
            return json_reply(QJsonObject { { "ok", true }, { "spawned", species } });
        }
        if (fn == QLatin1String("nest")) {
            if (!me.inGame)
                throw CallError { 409, QStringLiteral("ต้องอยู่ในเกมก่อน") };
            return json_reply(QJsonObject { { "ok", true } });
        }
        // From here on the command needs a target. The lookup runs before fn is recognised, so an
        // unknown fn with an unknown steamId answers 404, not the 400 at the end of the chain.
        Player& p = online_target(m_world, c.string("steamId"));
        if (fn == QLatin1String("heal")) {
            p.health = 1, p.boneBreak = 0;
        } else if (fn == QLatin1String("feed")) {
            p.hunger = 1, p.thirst = 1;
        } else if (fn == QLatin1String("grow")) {
            const double v = c.number("value");
            if (v < 0 || v > 100)
                throw CallError { 400, QStringLiteral("ค่าการโตต้องอยู่ระหว่าง 0 ถึง 100") };
            // The request carries a percentage and the player stores a fraction: 45 becomes 0.45.
            // Both ends of the range are accepted and give 0 and 1.
            p.growth = v / 100.0;
        } else if (fn == QLatin1String("slay")) {
            p.health = 0;
            // With inGame cleared, later commands on this player stop in online_target() with a
            // 409. The online flag is untouched, so the player stays in the admin list.
            p.inGame = false;
        } else if (fn == QLatin1String("tpto")) {
            if (!me.inGame)
                throw CallError { 409, QStringLiteral("ต้องอยู่ในเกมก่อน") };
            // The offset of 300 on x keeps the two from landing on the same point: a target at x
            // 1000 puts the admin at 1300. The tpme branch applies the same offset the other way
            // round.
            me.x = p.x + 300, me.y = p.y, me.walk.r = 0;
        } else if (fn == QLatin1String("tpme")) {
            if (!me.inGame)
                throw CallError { 409, QStringLiteral("ต้องอยู่ในเกมก่อน") };
            p.x = me.x + 300, p.y = me.y, p.walk.r = 0;
        } else {
            throw CallError { 400, QStringLiteral("ไม่รู้จักคำสั่ง %1").arg(fn) };
        }
        return json_reply(QJsonObject { { "ok", true } });
    });

    m_http.route("POST", "/api/admin/action", Access::Admin, [this](Call& c) {
        const QString action = c.string("action");
        if (action == QLatin1String("kick")) {
            // Uses target() rather than online_target(), so someone who is connected but outside
            // the game can still be kicked.
            Player& p = target(m_world, c.string("steamId"));
            if (!p.online)
                throw CallError { 409, QStringLiteral("ผู้เล่นไม่ได้ออนไลน์") };
            p.online = false;
            p.inGame = false;
        } else if (action == QLatin1String("dm")) {
            // The result is dropped on purpose: the call is made for its 404 on an unknown id.
            // There is no online test, so a message to an offline player is accepted.
            target(m_world, c.string("steamId"));
            if (c.string("text").trimmed().isEmpty())
                throw CallError { 400, QStringLiteral("ข้อความว่าง") };
        } else if (action == QLatin1String("announce")) {
            if (c.string("text").trimmed().isEmpty())
                throw CallError { 400, QStringLiteral("ข้อความว่าง") };
        } else if (action != QLatin1String("save") && action != QLatin1String("wipecorpses")) {
            // Reached when the action is none of the five known names. The save and wipecorpses
            // actions need no further fields, so they skip the whole chain and go straight to the
            // ok reply.
            throw CallError { 400, QStringLiteral("ไม่รู้จักคำสั่ง %1").arg(action) };
        }
        return json_reply(QJsonObject { { "ok", true } });
    });

    m_http.route("POST", "/api/admin/coins", Access::Admin, [this](Call& c) {
        Player& p = target(m_world, c.string("steamId"));
        const qint64 delta = c.integer("delta");
        // A zero change is refused so that the ledger does not gain an entry that moved nothing.
        if (delta == 0)
            throw CallError { 400, QStringLiteral("จำนวนต้องไม่เป็น 0") };
        // With 50 coins, a delta of -50 passes and leaves 0, while -80 would give -30 and is
        // refused.
        if (p.coins + delta < 0)
            throw CallError { 400, QStringLiteral("หักเกินยอดที่มี (%1)").arg(p.coins) };
        p.coins += delta;
        // The balance and the ledger must change together. The entry takes the signed delta, so a
        // deduction shows as a negative amount.
        p.ledger_add(delta, QStringLiteral("แอดมินปรับเหรียญ"));
        return json_reply(QJsonObject { { "ok", true }, { "coins", p.coins } });
    });

    // ---- admin team ----
    m_http.route("GET", "/api/admin/admins", Access::Admin,
        [this](Call& c) { return json_reply(admins_json(*c.me)); });
    m_http.route("POST", "/api/admin/admins", Access::Admin, [this](Call& c) {
        // Access::Admin lets the whole team in; this narrows changes to the owner. Other admins
        // can still read the list through the GET route.
        if (!m_world.is_owner(c.me))
            throw CallError { 403, QStringLiteral("เฉพาะเจ้าของเซิร์ฟจัดการทีมแอดมินได้") };
        const QString id = c.string("steamId");
        const bool on = c.boolean("on");
        Player& p = target(m_world, id);
        // Just the removal is blocked. Setting the owner's flag to on passes and does no harm.
        if (m_world.is_owner(&p) && !on)
            throw CallError { 409, QStringLiteral("ถอดเจ้าของเซิร์ฟไม่ได้") };
        p.admin = on;
        QJsonObject out = admins_json(*c.me);
        // The "game" key is present only when the changed player is online; its absence is how a
        // client learns otherwise.
        if (p.online)
            out.insert("game", "live");
        return json_reply(out);
    });

    // ---- top-up review ----
    m_http.route("GET", "/api/admin/topups", Access::Admin, [this](Call&) {
        QJsonArray list;
        // Without as_const, a range loop over a non-const Qt container may detach it and copy a
        // shared list.
        for (const TopUp& t : std::as_const(m_world.topups)) {
            // The lookup may find nobody. An empty name then stands in, so one unknown player does
            // not make the whole list fail. The picture is left out too and is fetched through the
            // slip route.
            const Player* p = m_world.by_id(t.steamId);
            list.append(
                QJsonObject { { "id", t.id }, { "steamId", t.steamId }, { "name", p ? p->name : QString() },
                    { "baht", t.baht }, { "coins", t.coins }, { "status", t.status }, { "at", t.at } });
        }
        return json_reply(QJsonObject { { "promptpay", m_world.promptpay }, { "list", list } });
    });
    m_http.route("GET", "/api/admin/topups/{id}/slip", Access::Admin, [this](Call& c) {
        // The loop takes a mutable reference because the branch below may fill in the slip.
        for (TopUp& t : m_world.topups)
            if (t.id == c.params[0]) {
                // A record with no picture gets one made on the first request and keeps it, so
                // later requests get the same bytes. Slips uploaded through POST /api/topup are
                // stored with the record and pass through unchanged.
                if (t.slip.isEmpty())
                    t.slip = m_media.slip_jpeg(t.id);
                return bytes_reply(t.slip, "image/jpeg");
            }
        return error_reply(404, QStringLiteral("ไม่พบรายการเติมเงินนี้"));
    });
    m_http.route("POST", "/api/admin/topups/{id}", Access::Admin, [this](Call& c) {
        const QString decision = c.string("decision");
        // Tested before the search, so a bad decision answers 400 even when the id is unknown.
        if (decision != QLatin1String("approve") && decision != QLatin1String("reject"))
            throw CallError { 400, QStringLiteral("decision ต้องเป็น approve หรือ reject") };
        for (TopUp& t : m_world.topups) {
            if (t.id != c.params[0])
                continue;
            // This guard keeps a top-up from being paid twice: after the first approval the status
            // is "approved", and a second attempt ends here.
            if (t.status != QLatin1String("pending"))
                throw CallError { 409, QStringLiteral("รายการนี้ตรวจไปแล้ว") };
            t.status = decision == QLatin1String("approve") ? QStringLiteral("approved")
                                                            : QStringLiteral("rejected");
            // The decision is recorded whether or not the player is found; coins move only for an
            // approval with a known player. The amount comes from the top-up record, not from the
            // shop's present package list.
            if (Player* p = m_world.by_id(t.steamId); p && t.status == QLatin1String("approved")) {
                p->coins += t.coins;
                p->ledger_add(t.coins, QStringLiteral("เติมเหรียญ %1 บาท").arg(t.baht));
            }
            return json_reply(QJsonObject { { "ok", true }, { "status", t.status } });
        }
        throw CallError { 404, QStringLiteral("ไม่พบรายการเติมเงินนี้") };
    });
    m_http.route("POST", "/api/admin/economy", Access::Admin, [this](Call& c) {
        const QString number = c.string("promptpay").trimmed();
        // The group is optional, so an empty string is accepted and clears the number, after which
        // the player's QR and top-up routes answer 409. Ten or thirteen digits pass; eleven do
        // not.
        static const QRegularExpression re(QStringLiteral("^(\\d{10}|\\d{13})?$"));
        if (!re.match(number).hasMatch())
            throw CallError { 400, QStringLiteral("เบอร์ PromptPay ต้องเป็นตัวเลข 10 หรือ 13 หลัก") };
        m_world.promptpay = number;
        return json_reply(QJsonObject { { "ok", true }, { "promptpay", number } });
    });

    // ---- rainbow colour and map tools (the admin's own dinosaur) ----
    auto rainbow = [this](const Player& p) {
        // Both rainbow routes answer with this object. A missing rainbowAvailable setting counts
        // as true, here and in the check of the POST route.
        return QJsonObject { { "enabled", p.rainbow },
            { "available", m_world.server.value("rainbowAvailable").toBool(true) },
            { "hasSavedSkin", p.hasSavedSkin } };
    };
    // The helper is captured by value because it is a local that is gone once add_admin_routes()
    // returns, while the handlers live on.
    m_http.route("GET", "/api/admin/rainbow", Access::Admin,
        [rainbow](Call& c) { return json_reply(rainbow(*c.me)); });
    m_http.route("POST", "/api/admin/rainbow", Access::Admin, [this, rainbow](Call& c) {
        const bool on = c.boolean("enabled");
        // Only switching on is refused. An admin whose colour is already on can still switch it
        // off after the server disables the feature.
        if (!m_world.server.value("rainbowAvailable").toBool(true) && on)
            throw CallError { 409, QStringLiteral("เซิร์ฟเวอร์ปิดระบบสีรุ้งไว้") };
        // Set on the change from off to on, so it must run before the new value is stored below.
        // Afterwards the two states could not be told apart.
        if (on && !c.me->rainbow)
            c.me->hasSavedSkin = true;
        c.me->rainbow = on;
        return json_reply(rainbow(*c.me));
    });
    m_http.route(
        "GET", "/api/admin/tools", Access::Admin, [this](Call& c) { return json_reply(tools_json(*c.me)); });
    m_http.route("POST", "/api/admin/tools", Access::Admin, [this](Call& c) {
        const QString action = c.string("action");
        Player& me = *c.me;
        // The setting is in seconds and may be a fraction, so it is multiplied as a double before
        // the cast: the default 1.5 becomes 1500 ms.
        const qint64 confirmMs = qint64(m_world.server.value("toolConfirmSec").toDouble(1.5) * 1000);
        if (action == QLatin1String("hidden") || action == QLatin1String("spectator")) {
            // Read before the assignment below, where the conditional picks one of the two fields
            // as its target, so a single statement serves both switches.
            const bool on = c.boolean("enabled");
            (action == QLatin1String("hidden") ? me.hidden : me.spectator) = on;
            // Set before the reply is built, so with a positive wait the caller gets pending back,
            // not the value just stored.
            me.toolPendingUntil = now_ms() + confirmMs;
            return json_reply(tools_json(me));
        }
        if (action == QLatin1String("warp")) {
            const double x = c.number("x"), y = c.number("y");
            // The bounds are inclusive. A missing bound reads as 0, so with no map data the point
            // 0, 0 alone would pass.
            const QJsonObject m = m_world.map.value("map").toObject();
            if (x < m.value("worldMinX").toDouble() || x > m.value("worldMaxX").toDouble()
                || y < m.value("worldMinY").toDouble() || y > m.value("worldMaxY").toDouble())
                throw CallError { 400, QStringLiteral("จุดนี้อยู่นอกแผนที่") };
            me.x = x, me.y = y, me.walk.r = 0;
            return json_reply(QJsonObject {});
        }
        throw CallError { 400, QStringLiteral("ไม่รู้จักคำสั่ง %1").arg(action) };
    });

    // ---- voice announcements ----
    m_http.route("POST", "/api/admin/announcements/preview", Access::Admin, [this](Call& c) {
        const QString text = c.string("text").trimmed();
        const QString voice = c.string("voice");
        // The text is trimmed first, so blanks alone count as empty. size() counts UTF-16 units,
        // which means Thai vowel and tone marks add to the 300.
        if (text.isEmpty() || text.size() > 300)
            throw CallError { 400, QStringLiteral("ข้อความประกาศต้องยาว 1 ถึง 300 ตัวอักษร") };
        if (voice != QLatin1String("male") && voice != QLatin1String("female"))
            throw CallError { 400, QStringLiteral("voice ต้องเป็น male หรือ female") };
        Preview pv;
        pv.text = text;
        pv.voice = voice;
        // announce() returns the audio id and fills in the duration through the pointer. It has to
        // run first because the preview id and the URL are built from its result.
        pv.audioId = announce(text, voice, &pv.durationMs);
        pv.id = QStringLiteral("pv-") + pv.audioId.left(12);
        // Held until a broadcast takes it. The key comes from the first 12 characters of the audio
        // id, so the same audio id replaces its earlier entry.
        m_world.previews.insert(pv.id, pv);
        return json_reply(QJsonObject { { "id", pv.id },
            { "audioUrl", QStringLiteral("/api/announcements/%1.wav").arg(pv.audioId) },
            { "durationMs", pv.durationMs }, { "text", pv.text } });
    });
    m_http.route("POST", "/api/admin/announcements/broadcast", Access::Admin, [this](Call& c) {
        const QString id = c.string("previewId");
        if (!m_world.previews.contains(id))
            throw CallError { 404, QStringLiteral("ไม่พบเสียงตัวอย่างนี้ สร้างใหม่อีกครั้ง") };
        // take() removes the entry, so a preview can be broadcast once; repeating the call answers
        // 404 until a new preview is made. The message sent to clients carries the audio id, not
        // the preview id.
        const Preview pv = m_world.previews.take(id);
        const int recipients
            = send_all(QJsonObject { { "type", "announcement" }, { "id", pv.audioId }, { "text", pv.text },
                { "audioUrl", QStringLiteral("/api/announcements/%1.wav").arg(pv.audioId) } });
        return json_reply(QJsonObject { { "recipients", recipients } });
    });
}

} // namespace standin
