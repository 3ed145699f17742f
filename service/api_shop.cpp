// Shop, bag, loot boxes, wallet and daily reward, top-up, season pass and stash.
#include "standin.h"

#include <QImage>

namespace standin {

namespace {

// Returns the first entry whose key equals the value, or an empty object when there is none;
// callers test isEmpty() to tell the two apart.
QJsonObject find_by(const QJsonArray& list, const char* key, const QString& value)
{
    for (const QJsonValue& v : list)
        if (v.toObject().value(QLatin1String(key)).toString() == value)
            return v.toObject();
    return {};
}

// A weighted draw over the members of an object ({"small": 70, ...}); returns the key.
QString draw(QRandomGenerator& rng, const QJsonObject& weights)
{
    double total = 0;
    for (auto it = weights.begin(); it != weights.end(); ++it)
        total += qMax(0.0, it.value().toDouble());
    // With no positive weight there is nothing to draw from, so the first key is returned, or an
    // empty string for an empty object.
    if (total <= 0)
        return weights.isEmpty() ? QString() : weights.begin().key();
    // The roll is walked down through the weights until it drops below zero. For {"large": 10,
    // "small": 70} a random 0.5 gives 40; less 10 leaves 30, less 70 gives -40, so "small" is
    // drawn.
    double roll = rng.generateDouble() * total;
    for (auto it = weights.begin(); it != weights.end(); ++it) {
        roll -= qMax(0.0, it.value().toDouble());
        // The comparison is strict so that a weight of 0 cannot win: a roll of exactly 0 stays 0
        // after subtracting nothing and moves on to the next member.
        if (roll < 0)
            return it.key();
    }
    // Left for floating-point rounding, when the subtractions end at or just above zero instead of
    // below it.
    return weights.begin().key();
}

// Checks the balance before touching it and throws if it is short. Callers must pay through here
// before handing anything out, so a failed payment grants nothing. A price equal to the balance
// passes and leaves 0.
void take_coins(Player& p, qint64 price, const QString& why)
{
    if (price > p.coins)
        throw CallError { 400, QStringLiteral("เหรียญไม่พอ (มี %1 ต้องใช้ %2)").arg(p.coins).arg(price) };
    p.coins -= price;
    p.ledger_add(-price, why);
}

} // namespace

QJsonObject Standin::wallet_json(const Player& p) const
{
    // The list repeats: with 7 rewards, a streak of 9 points at index 2. An empty list is tested
    // apart, since the remainder by its size would divide by zero.
    const QJsonArray rewards = m_world.shop.value("daily").toObject().value("rewards").toArray();
    // Unclaimed: today's pay; claimed: tomorrow's (the streak has already moved on).
    const int day = rewards.isEmpty() ? 0 : p.streak % int(rewards.size());
    return { { "coins", p.coins }, { "rewards", rewards }, { "streak", p.streak },
        { "claimedToday", p.claimedToday },
        { "nextReward", rewards.isEmpty() ? QJsonValue(0) : rewards.at(day) }, { "log", p.ledger },
        { "bag", p.bag_json() } };
}

// The order is a ranking from lowest to highest, and tier_index() returns the position in it.
// Moving an entry changes which tiers and reward tracks a player is taken to own.
QJsonArray Standin::tracks() const
{
    return QJsonArray { "free", "pass", "premium", "premiumplus" };
}

int Standin::tier_index(const QString& tier) const
{
    const int i = int(tracks().toVariantList().indexOf(tier));
    // An unknown or empty tier ranks 0, the same as "free", so a player with no pass needs no
    // special case.
    return i < 0 ? 0 : i;
}

// Builds the whole pass view for one player. The buy route also reads its price from here, so a
// change to the cost below changes what is charged.
QJsonObject Standin::pass_json(const Player& p) const
{
    const int owned = tier_index(p.passTier);
    QJsonArray tiers;
    // Found in a pass of its own because the tiers may be listed in any order, and the costs below
    // need it from the first entry on.
    qint64 ownedPrice = 0;
    for (const QJsonValue& v : m_world.pass.value("tiers").toArray())
        if (v.toObject().value("id").toString() == p.passTier)
            ownedPrice = v.toObject().value("price").toInteger();
    for (const QJsonValue& v : m_world.pass.value("tiers").toArray()) {
        QJsonObject t = v.toObject();
        const int idx = tier_index(t.value("id").toString());
        t.insert("owned", idx <= owned);
        // An upgrade costs the difference: owning a tier priced 100 makes one priced 250 cost 150.
        // Tiers cheaper than the owned one would come out negative and are held at 0.
        t.insert("cost", qMax<qint64>(0, t.value("price").toInteger() - ownedPrice));
        tiers.append(t);
    }
    QJsonArray levels;
    for (const QJsonValue& v : m_world.pass.value("levels").toArray()) {
        QJsonObject l = v.toObject();
        const int n = l.value("level").toInt();
        l.insert("reached", n <= p.passLevel);
        QJsonObject claimed;
        // Claims are stored per level under the number as text, each entry mapping track to true.
        // A level with no claims yet reads as an empty object, and the loop below fills in false
        // for the four tracks.
        const QJsonObject mine = p.passClaimed.value(QString::number(n)).toObject();
        for (const QJsonValue& t : tracks())
            claimed.insert(t.toString(), mine.value(t.toString()).toBool());
        l.insert("claimed", claimed);
        levels.append(l);
    }
    // Stays 0 if no listed tier has the player's rank.
    int slotCount = 0;
    for (const QJsonValue& v : tiers)
        if (tier_index(v.toObject().value("id").toString()) == owned)
            slotCount = v.toObject().value("slots").toInt();
    return { { "season", m_world.pass.value("season") }, { "level", p.passLevel }, { "xpInLevel", p.passXp },
        { "xpPerLevel", m_world.pass.value("xpPerLevel") }, { "maxLevel", m_world.pass.value("maxLevel") },
        { "slots", slotCount }, { "endsAt", m_world.pass.value("endsAt") }, { "tier", p.passTier },
        { "tiers", tiers }, { "levels", levels }, { "coins", p.coins } };
}

QJsonObject Standin::stash_json(const Player& p) const
{
    QJsonObject out { { "inGame", p.inGame }, { "species", p.inGame ? p.species : QString() },
        { "slots", p.stashSlots }, { "activeSlots", p.activeSlots } };
    // Becomes true when the player is in the game and at least one slot holds a dinosaur; an empty
    // slot is not a JSON object.
    bool canSwap = false;
    for (const QJsonValue& s : p.stashSlots)
        canSwap |= p.inGame && s.isObject();
    out.insert("canSwap", canSwap);
    const GameOp& op = p.stashOp;
    // An empty status means no operation has been started. One that has been cancelled still has a
    // status, so it goes on being reported with its message.
    if (op.status.isEmpty()) {
        out.insert("op", QJsonValue::Null);
    } else {
        QJsonObject o { { "slot", op.slot }, { "kind", op.kind }, { "status", op.status },
            { "msg", op.msg } };
        // Rounded up to whole seconds, so the countdown does not show 0 too early: 4001 ms gives 5
        // and 1 ms gives 1. Once the time has passed the value is held at 0.
        if (op.status == QLatin1String("wait"))
            o.insert("left", qMax<qint64>(0, (op.waitUntil - now_ms() + 999) / 1000));
        out.insert("op", o);
    }
    return out;
}

void Standin::add_shop_routes()
{
    m_http.route("GET", "/api/shop", Access::Player, [this](Call& c) {
        QJsonArray mine;
        // The list holds the top-ups of all players, so it is filtered down to the caller's own.
        for (const TopUp& t : std::as_const(m_world.topups))
            if (t.steamId == c.me->steamId)
                mine.append(QJsonObject { { "id", t.id }, { "status", t.status }, { "baht", t.baht },
                    { "coins", t.coins }, { "at", t.at } });
        QJsonArray boxes;
        for (const QJsonValue& v : m_world.shop.value("lootboxes").toArray())
            boxes.append(v);
        QJsonObject out { { "corpses", m_world.shop.value("corpses") }, { "lootboxes", boxes },
            { "packages", m_world.shop.value("packages") }, { "myTopups", mine },
            { "promptpaySet", !m_world.promptpay.isEmpty() }, { "coins", c.me->coins } };
        // The first box is sent a second time under its own key; with no boxes the key is left
        // out.
        if (!boxes.isEmpty())
            out.insert("lootbox", boxes.first());
        return json_reply(out);
    });

    m_http.route("POST", "/api/shop/corpse", Access::Player, [this](Call& c) {
        const QString species = c.string("species");
        const QJsonObject corpse = find_by(m_world.shop.value("corpses").toArray(), "id", species);
        if (corpse.isEmpty())
            throw CallError { 404, QStringLiteral("ไม่มีซากนี้ในร้าน") };
        // The price and size come from the shop data, not from the request. Paying comes first
        // because take_coins() throws when the balance is short, and the corpse must not be in the
        // bag by then.
        take_coins(*c.me, corpse.value("price").toInteger(), QStringLiteral("ซื้อซาก %1").arg(species));
        c.me->bag_add(species, corpse.value("size").toString(), 1);
        return json_reply(QJsonObject { { "coins", c.me->coins }, { "bag", c.me->bag_json() } });
    });

    m_http.route("POST", "/api/bag/spawn", Access::Player, [](Call& c) {
        const QString species = c.string("species");
        // Tested before bag_take(), which removes the corpse; the other way round, a refused
        // request would still use it up.
        if (!c.me->inGame)
            throw CallError { 409, QStringLiteral("ต้องอยู่ในเกมก่อนถึงจะเสกซากได้") };
        if (!c.me->bag_take(species))
            throw CallError { 404, QStringLiteral("ไม่มีซากนี้ในกระเป๋า") };
        return json_reply(QJsonObject { { "bag", c.me->bag_json() } });
    });

    m_http.route("POST", "/api/shop/lootbox", Access::Player, [this](Call& c) {
        const QString id = c.string("box");
        const QJsonObject box = find_by(m_world.shop.value("lootboxes").toArray(), "id", id);
        if (box.isEmpty())
            throw CallError { 404, QStringLiteral("ไม่มีกล่องนี้") };
        take_coins(
            *c.me, box.value("price").toInteger(), QStringLiteral("เปิด%1").arg(box.value("name").toString()));
        // The drawn key is a number written as text, such as "3". An empty or non-numeric key
        // converts to 0 and is raised to 1.
        const int pieces = qMax(1, draw(m_world.rng, box.value("counts").toObject()).toInt());
        const QJsonArray animals = m_world.shop.value("animals").toArray();
        QJsonArray items;
        for (int i = 0; i < pieces && !animals.isEmpty(); ++i) {
            // Size is drawn by the box's weights, while species is an even pick from the animal
            // list. Pieces are drawn independently, so the same pair can come up twice.
            const QString size = draw(m_world.rng, box.value("weights").toObject());
            const QString species = animals.at(m_world.rng.bounded(int(animals.size()))).toString();
            c.me->bag_add(species, size, 1);
            items.append(QJsonObject { { "species", species }, { "size", size } });
        }
        return json_reply(
            QJsonObject { { "items", items }, { "coins", c.me->coins }, { "bag", c.me->bag_json() } });
    });

    m_http.route(
        "GET", "/api/wallet", Access::Player, [this](Call& c) { return json_reply(wallet_json(*c.me)); });
    m_http.route("POST", "/api/wallet/daily", Access::Player, [this](Call& c) {
        if (c.me->claimedToday)
            throw CallError { 409, QStringLiteral("วันนี้รับเหรียญไปแล้ว พรุ่งนี้มาใหม่นะ") };
        const QJsonArray rewards = m_world.shop.value("daily").toObject().value("rewards").toArray();
        // Picked with the streak as it is before the increment below: a streak of 0 pays the first
        // reward, and the ledger then calls it day 1.
        const qint64 reward
            = rewards.isEmpty() ? 0 : rewards.at(c.me->streak % int(rewards.size())).toInteger();
        c.me->streak += 1;
        // Blocks a second claim through the check at the top of the handler. It is not reset here.
        c.me->claimedToday = true;
        c.me->coins += reward;
        c.me->ledger_add(reward, QStringLiteral("ล็อกอินรายวัน วันที่ %1").arg(c.me->streak));
        return json_reply(QJsonObject { { "reward", reward }, { "streak", c.me->streak } });
    });

    // ---- top-up ----
    m_http.route("GET", "/api/topup/qr", Access::Player, [this](Call& c) {
        bool ok = false;
        // The ok flag matters because a missing or non-numeric pkg also converts to 0, which would
        // otherwise select the first package.
        const int pkg = c.query.queryItemValue("pkg").toInt(&ok);
        const QJsonArray packages = m_world.shop.value("packages").toArray();
        if (!ok || pkg < 0 || pkg >= packages.size())
            return error_reply(400, QStringLiteral("ไม่มีแพ็กเกจนี้"));
        if (m_world.promptpay.isEmpty())
            return error_reply(409, QStringLiteral("ยังไม่เปิดเติมเหรียญ"));
        // The amount comes from the package, so the code asks for the same baht that the shop
        // lists.
        const qint64 baht = packages.at(pkg).toObject().value("baht").toInteger();
        return bytes_reply(
            m_media.qr_png(QStringLiteral("promptpay:%1:%2").arg(m_world.promptpay).arg(baht)), "image/png");
    });
    m_http.route("POST", "/api/topup", Access::Player, [this](Call& c) {
        const QJsonArray packages = m_world.shop.value("packages").toArray();
        // An index into the packages array, not an id; reordering the array changes what a number
        // means.
        const qint64 pkg = c.integer("pkg");
        const QString slip = c.string("slip");
        if (pkg < 0 || pkg >= packages.size())
            throw CallError { 400, QStringLiteral("ไม่มีแพ็กเกจนี้") };
        if (m_world.promptpay.isEmpty())
            throw CallError { 409, QStringLiteral("ยังไม่เปิดเติมเหรียญ") };
        static const QString prefix = QStringLiteral("data:image/jpeg;base64,");
        if (!slip.startsWith(prefix))
            throw CallError { 400, QStringLiteral("สลิปต้องเป็นรูป JPEG") };
        const QByteArray jpeg = QByteArray::fromBase64(slip.mid(prefix.size()).toLatin1());
        // Measured on the decoded bytes: 8 MiB is 8,388,608, which as base64 is about a third
        // longer. The test comes before the picture is decoded, so an oversized upload costs no
        // image work.
        if (jpeg.size() > 8 * 1024 * 1024)
            throw CallError { 413, QStringLiteral("รูปสลิปใหญ่เกินไป") };
        // The two bytes are the JPEG start marker, a cheap test ahead of the full decode. Text
        // that decodes to nothing fails here as well.
        if (!jpeg.startsWith("\xFF\xD8") || QImage::fromData(jpeg, "JPEG").isNull())
            throw CallError { 400, QStringLiteral("อ่านรูปสลิปไม่ได้") };
        const QJsonObject p = packages.at(pkg).toObject();
        TopUp t;
        t.id = QStringLiteral("tu-%1").arg(now_ms());
        t.steamId = c.me->steamId;
        t.pkg = int(pkg);
        // The baht and coins are copied into the record, so a package changed before approval does
        // not alter what this player is credited. No coins move here; that happens when an admin
        // approves.
        t.baht = p.value("baht").toInteger();
        t.coins = p.value("coins").toInteger();
        t.at = now_ms();
        t.slip = jpeg;
        // Added at the front, so both the player's list and the admin's list show the newest
        // first.
        m_world.topups.prepend(t);
        return json_reply(QJsonObject { { "ok", true }, { "id", t.id }, { "status", t.status } });
    });

    // ---- season pass ----
    m_http.route(
        "GET", "/api/pass", Access::Player, [this](Call& c) { return json_reply(pass_json(*c.me)); });
    m_http.route("POST", "/api/pass/buy", Access::Player, [this](Call& c) {
        const QString tier = c.string("tier");
        const QJsonObject offer = find_by(m_world.pass.value("tiers").toArray(), "id", tier);
        if (offer.isEmpty())
            throw CallError { 404, QStringLiteral("ไม่มีระดับพาสนี้") };
        // Compares ranks, so the owned tier and those below it are refused and a purchase can only
        // move upward.
        if (tier_index(tier) <= tier_index(c.me->passTier))
            throw CallError { 409, QStringLiteral("มีพาสระดับนี้แล้ว") };
        qint64 cost = 0;
        // Reads the cost from pass_json(), so the charge matches the price shown. This must happen
        // before passTier changes, since the cost is relative to the tier now owned.
        for (const QJsonValue& t : pass_json(*c.me).value("tiers").toArray())
            if (t.toObject().value("id").toString() == tier)
                cost = t.toObject().value("cost").toInteger();
        take_coins(*c.me, cost, QStringLiteral("ซื้อ %1").arg(offer.value("name").toString()));
        c.me->passTier = tier;
        return json_reply(pass_json(*c.me));
    });
    m_http.route("POST", "/api/pass/claim", Access::Player, [this](Call& c) {
        const int owned = tier_index(c.me->passTier);
        QJsonArray items;
        for (const QJsonValue& v : m_world.pass.value("levels").toArray()) {
            const QJsonObject l = v.toObject();
            const int n = l.value("level").toInt();
            if (n > c.me->passLevel)
                continue;
            QJsonObject mine = c.me->passClaimed.value(QString::number(n)).toObject();
            // Takes in each track up to the owned one for each reached level. After an upgrade,
            // the newly opened tracks of earlier levels can therefore still be claimed.
            for (int ti = 0; ti <= owned; ++ti) {
                const QString track = tracks().at(ti).toString();
                const QJsonArray rewards = l.value("tracks").toObject().value(track).toArray();
                // Tracks with no rewards are passed over without being marked, so rewards added to
                // them later can still be claimed.
                if (rewards.isEmpty() || mine.value(track).toBool())
                    continue;
                mine.insert(track, true);
                for (const QJsonValue& r : rewards) {
                    const QJsonObject ro = r.toObject();
                    const QString from = QStringLiteral("พาสเลเวล %1").arg(n);
                    // Species is tested first, so an entry with both keys gives the corpse and not
                    // the coins. Coins are not added to items; they show in the balance and the
                    // ledger.
                    if (ro.contains("species")) {
                        const QString size = ro.value("size").toString(QStringLiteral("small"));
                        c.me->bag_add(ro.value("species").toString(), size, 1);
                        items.append(QJsonObject {
                            { "species", ro.value("species") }, { "size", size }, { "from", from } });
                    } else if (ro.contains("coins")) {
                        c.me->coins += ro.value("coins").toInteger();
                        c.me->ledger_add(ro.value("coins").toInteger(), from);
                    }
                }
            }
            // mine is a copy, so the marks set above count only once it is written back. Without
            // this line the same rewards could be claimed again.
            c.me->passClaimed.insert(QString::number(n), mine);
        }
        // Built after the loop so that the claimed marks and the balance include what was just
        // granted.
        QJsonObject out = pass_json(*c.me);
        out.insert("bag", c.me->bag_json());
        out.insert("items", items);
        return json_reply(out);
    });

    // ---- stash ----
    m_http.route(
        "GET", "/api/stash", Access::Player, [this](Call& c) { return json_reply(stash_json(*c.me)); });
    m_http.route("POST", "/api/stash/start", Access::Player, [this](Call& c) {
        const QString kind = c.string("kind");
        const qint64 slot = c.integer("slot");
        Player& p = *c.me;
        if (kind != QLatin1String("store") && kind != QLatin1String("swap")
            && kind != QLatin1String("restore"))
            throw CallError { 400, QStringLiteral("ไม่รู้จักคำสั่งนี้") };
        // activeSlots limits which slots the player may use, and the array size keeps at() within
        // range; neither is assumed to cover the other.
        if (slot < 0 || slot >= p.activeSlots || slot >= p.stashSlots.size())
            throw CallError { 400, QStringLiteral("ไม่มีช่องนี้") };
        if (p.stashOp.active())
            throw CallError { 409, QStringLiteral("มีคำสั่งที่กำลังทำอยู่") };
        // The kinds need opposite states: store wants an empty slot, while swap and restore want a
        // filled one. All three need the player in the game.
        const bool filled = p.stashSlots.at(slot).isObject();
        if (kind == QLatin1String("store") && (filled || !p.inGame))
            throw CallError { 409,
                filled ? QStringLiteral("ช่องนี้มีไดโนอยู่แล้ว") : QStringLiteral("ต้องอยู่ในเกมก่อน") };
        if (kind != QLatin1String("store") && !filled)
            throw CallError { 409, QStringLiteral("ช่องนี้ว่าง") };
        if (kind != QLatin1String("store") && !p.inGame)
            throw CallError { 409, QStringLiteral("ต้องอยู่ในเกมก่อน") };
        // Restore alone requires the stored species to match the one being played, ignoring case;
        // swap has no such rule.
        if (kind == QLatin1String("restore")
            && p.stashSlots.at(slot).toObject().value("species").toString().compare(
                   p.species, Qt::CaseInsensitive)
                != 0)
            throw CallError { 409, QStringLiteral("ปล่อยได้เฉพาะตอนเล่นไดโนสายพันธุ์เดียวกัน") };
        const QJsonObject cfg = m_world.server.value("stash").toObject();
        // Starts from a fresh GameOp so that nothing from an earlier operation carries over.
        p.stashOp = GameOp {};
        p.stashOp.kind = kind;
        p.stashOp.slot = int(slot);
        p.stashOp.status = QStringLiteral("wait");
        p.stashOp.msg = QStringLiteral("ยืนนิ่ง ๆ ไว้");
        // Only the times are planned here; the slot is not changed. With the defaults, a start at
        // 0 waits until 5000 ms and works until 7000 ms, the second time being counted from the
        // first.
        p.stashOp.waitUntil = now_ms() + qint64(cfg.value("waitSec").toDouble(5) * 1000);
        p.stashOp.workUntil = p.stashOp.waitUntil + qint64(cfg.value("workSec").toDouble(2) * 1000);
        return json_reply(stash_json(p));
    });
    m_http.route("POST", "/api/stash/cancel", Access::Player, [this](Call& c) {
        // Cancelling with nothing active changes nothing and still answers with the current state,
        // so repeating the call is harmless.
        if (c.me->stashOp.active()) {
            c.me->stashOp.status = QStringLiteral("cancel");
            c.me->stashOp.msg = QStringLiteral("ยกเลิกแล้ว");
        }
        return json_reply(stash_json(*c.me));
    });
    m_http.route("POST", "/api/stash/delete", Access::Player, [this](Call& c) {
        const qint64 slot = c.integer("slot");
        // Checked against the array size and not activeSlots, so a dinosaur in a slot beyond the
        // active ones can still be deleted.
        if (slot < 0 || slot >= c.me->stashSlots.size() || !c.me->stashSlots.at(slot).isObject())
            throw CallError { 404, QStringLiteral("ช่องนี้ว่าง") };
        // Emptying the slot of a running operation would change its contents part way through, so
        // that one is refused; other slots may be deleted meanwhile.
        if (c.me->stashOp.active() && c.me->stashOp.slot == slot)
            throw CallError { 409, QStringLiteral("ช่องนี้กำลังทำงานอยู่") };
        // The entry is set to null instead of being removed, so the later slots keep their
        // numbers, and isObject() then reports this one as empty.
        c.me->stashSlots[slot] = QJsonValue::Null;
        return json_reply(stash_json(*c.me));
    });
}

} // namespace standin
