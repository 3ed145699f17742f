// Sign-in, skin editor page, status, friends, Prime quest, help tools,
// announcement audio and the release feed.
#include "standin.h"

#include <QFile>
#include <QRegularExpression>

namespace standin {

namespace {

// Seventeen digits in all: the fixed seven and ten more, as in 76561198000000001. The pattern is
// compiled once and kept.
bool is_steam_id(const QString& id)
{
    static const QRegularExpression re(QStringLiteral("^7656119\\d{10}$"));
    return re.match(id).hasMatch();
}

// Friends answers carry no "error" text: the client words them by status code.
Reply friends_status(int status)
{
    // The status goes into the body as well as the HTTP answer, so both always agree.
    return json_reply(QJsonObject { { "status", status } }, status);
}

} // namespace

void Standin::add_account_routes()
{
    // The sign-in page: the app passes its loopback callback port; "as" picks a seeded account.
    m_http.route("GET", "/auth/steam", Access::Public, [this](Call& c) {
        // Without "as" the default player signs in; an "as" that names no account is a 404 and
        // does not fall back to the default.
        Player* p = c.query.hasQueryItem("as") ? m_world.by_id(c.query.queryItemValue("as"))
                                               : m_world.default_player();
        if (!p)
            return error_reply(404, QStringLiteral("ไม่พบบัญชีนี้"));
        if (c.query.queryItemValue("app") == QLatin1String("1")) {
            bool ok = false;
            // A missing or non-numeric port leaves ok false, and 0 or 70000 fail the range, so no
            // redirect is built with an unusable port.
            const int port = c.query.queryItemValue("port").toInt(&ok);
            if (!ok || port < 1 || port > 65535)
                return error_reply(400, QStringLiteral("พอร์ตไม่ถูกต้อง"));
            // The client's one-time value goes back as it came, so the client
            // knows the callback belongs to the attempt it started.
            QString back = QStringLiteral("http://127.0.0.1:%1/done?token=%2")
                               .arg(port)
                               .arg(QString::fromLatin1(QUrl::toPercentEncoding(p->token)));
            // Decoded fully and then encoded once, so a%2Bb comes back as a%2Bb and not as
            // a%252Bb. It is appended after the arg() calls, which could otherwise take a %2
            // inside the encoded text for a place marker.
            if (c.query.hasQueryItem("state"))
                back += QStringLiteral("&state=")
                    + QString::fromLatin1(
                        QUrl::toPercentEncoding(c.query.queryItemValue("state", QUrl::FullyDecoded)));
            return redirect_reply(back);
        }
        // Web sign-in (the skin editor outside the app): set the session cookie and go back.
        Reply r = redirect_reply(QStringLiteral("/skins"));
        // The cookie holds the player's token itself, percent-encoded; /skins and /api/me look the
        // player up by it.
        r.headers.append({ "Set-Cookie",
            "sid=" + QUrl::toPercentEncoding(p->token) + "; Path=/; HttpOnly; SameSite=Lax" });
        return r;
    });

    // The cookie's player comes before the one in c.me, so a request that carries both is answered
    // for the cookie. With neither, the 401 still has a "me" field, set to null.
    m_http.route("GET", "/api/me", Access::Public, [this](Call& c) {
        Player* p = m_world.by_token(c.cookieSid);
        if (!p)
            p = c.me;
        if (!p)
            return json_reply(
                QJsonObject { { "error", QStringLiteral("ยังไม่ได้เข้าสู่ระบบ") }, { "me", QJsonValue::Null } },
                401);
        return json_reply(QJsonObject {
            { "steamId", p->steamId }, { "name", p->name }, { "isAdmin", m_world.is_admin(p) } });
    });

    m_http.route("GET", "/skins", Access::Public, [this](Call& c) {
        Player* p = m_world.by_token(c.cookieSid);
        if (!p)
            return redirect_reply(QStringLiteral("/auth/steam?next=/skins"));
        // Both values go in through one arg() call, so a name containing "%2" is not filled in a
        // second time. The name is escaped because it is put into markup.
        return html_reply(QStringLiteral(
            "<!doctype html><meta charset=utf-8><title>Pelmora</title>"
            "<body style=\"background:#101214;color:#eee;font-family:sans-serif\">"
            "<h1>Pelmora · แต่งสกิน</h1><p id=who>%1 (%2)</p>"
            "<canvas id=view width=640 height=360 style=\"background:#1d2124\"></canvas></body>")
                              .arg(p->name.toHtmlEscaped(), p->steamId));
    });
    // The community's chat invite, which the home page's community button opens.
    m_http.route("GET", "/invite", Access::Public, [this](Call&) {
        return html_reply(QStringLiteral("<!doctype html><meta charset=utf-8><title>%1</title>"
                                         "<h1>ชุมชน %1</h1><p>ลิงก์เชิญเข้ากลุ่มแชตของเซิร์ฟเวอร์</p>")
                              .arg(m_world.server.value("server").toString().toHtmlEscaped()));
    });
    m_http.route("GET", "/admin", Access::Public, [](Call&) {
        return html_reply(
            QStringLiteral("<!doctype html><meta charset=utf-8><title>Admin</title><h1>Admin</h1>"));
    });

    // Read without a token by the latency probe, with one by the home page.
    m_http.route("GET", "/api/status", Access::Public, [this](Call&) {
        // The total counts players who are online, the species only those also in game. The extra
        // species add to the species and not to the total: 3 online, 2 of them in game as "Wolf",
        // and an extra "wolf" of 5 give count 3 and wolf 7.
        QHash<QString, int> counts;
        int online = 0;
        for (Player* p : m_world.players()) {
            if (!p->online)
                continue;
            ++online;
            if (p->inGame)
                counts[p->species.toLower()]++;
        }
        // These names are used as written while the players' are lowered, so an extra adds to the
        // same entry only if it is in lower case.
        for (const QJsonValue& v : m_world.server.value("extraSpecies").toArray())
            counts[v.toObject().value("species").toString()] += v.toObject().value("count").toInt();
        QJsonArray species;
        // A QHash has no fixed order, so the order of this list may differ between runs.
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            species.append(QJsonObject { { "species", it.key() }, { "count", it.value() } });
        // A world without "serverOnline" counts as online.
        return json_reply(QJsonObject { { "online", m_world.server.value("serverOnline").toBool(true) },
            { "count", online }, { "server", m_world.server.value("server") }, { "species", species } });
    });

    // ---- friends ----
    m_http.route("GET", "/api/friends", Access::Player,
        [this](Call& c) { return json_reply(m_world.friends_json(*c.me)); });
    // Leaves out the caller. A player who is online but not in game is listed with an empty
    // species.
    m_http.route("GET", "/api/players/online", Access::Player, [this](Call& c) {
        QJsonArray players;
        for (Player* p : m_world.players())
            if (p->online && p != c.me)
                players.append(QJsonObject { { "steamId", p->steamId }, { "name", p->name },
                    { "species", p->inGame ? p->species : QString() } });
        return json_reply(QJsonObject { { "players", players } });
    });
    m_http.route("POST", "/api/friends/request", Access::Player, [this](Call& c) {
        const QJsonValue v = c.body.toObject().value("steamId");
        const QString id = v.toString();
        // A malformed id and the caller's own id are refused alike, before any lookup.
        if (!v.isString() || !is_steam_id(id) || id == c.me->steamId)
            return friends_status(400);
        Player* target = m_world.by_id(id);
        if (!target)
            return friends_status(404);
        // Already being friends and having already asked share one status, so a repeated request
        // changes nothing and sends no second event.
        if (m_world.are_friends(c.me->steamId, id) || m_world.has_request(c.me->steamId, id))
            return friends_status(429);
        // The other player had asked first, so this request counts as the answer: the two become
        // friends at once and the other is told "accepted". The caller learns it from the friends
        // list in the reply.
        if (m_world.has_request(id, c.me->steamId)) {
            m_world.befriend(c.me->steamId, id);
            send_to(id,
                { { "type", "friend" }, { "kind", "accepted" }, { "from", c.me->steamId },
                    { "name", c.me->name } });
        } else {
            m_world.add_request(c.me->steamId, id);
            send_to(id,
                { { "type", "friend" }, { "kind", "request" }, { "from", c.me->steamId },
                    { "name", c.me->name } });
        }
        return json_reply(m_world.friends_json(*c.me));
    });
    m_http.route("POST", "/api/friends/respond", Access::Player, [this](Call& c) {
        const QJsonObject o = c.body.toObject();
        const QString id = o.value("steamId").toString();
        // A missing or non-boolean "accept" is an error here; toBool() alone would read it as
        // false and drop the request.
        if (!o.value("steamId").isString() || !o.value("accept").isBool())
            return friends_status(400);
        // The request must run from the other player to the caller, so nobody can accept a request
        // they sent themselves.
        if (!m_world.has_request(id, c.me->steamId))
            return friends_status(404);
        if (o.value("accept").toBool()) {
            m_world.befriend(id, c.me->steamId);
            send_to(id,
                { { "type", "friend" }, { "kind", "accepted" }, { "from", c.me->steamId },
                    { "name", c.me->name } });
        } else {
            // A refusal sends the other player no event, unlike an acceptance.
            m_world.drop_request(id, c.me->steamId);
        }
        return json_reply(m_world.friends_json(*c.me));
    });
    m_http.route("POST", "/api/friends/share", Access::Player, [this](Call& c) {
        const QJsonObject o = c.body.toObject();
        const QString id = o.value("steamId").toString();
        if (!o.value("steamId").isString() || !o.value("on").isBool())
            return friends_status(400);
        if (!m_world.are_friends(id, c.me->steamId))
            return friends_status(404);
        // Sets what the caller shows to this friend, not the reverse direction. It comes before
        // the push, which would otherwise go out under the old setting.
        m_world.set_share(c.me->steamId, id, o.value("on").toBool());
        push_pins({ id });
        return json_reply(m_world.friends_json(*c.me));
    });
    m_http.route("POST", "/api/friends/remove", Access::Player, [this](Call& c) {
        const QString id = c.body.toObject().value("steamId").toString();
        if (!c.body.toObject().value("steamId").isString())
            return friends_status(400);
        if (!m_world.are_friends(id, c.me->steamId))
            return friends_status(404);
        // The friendship ends before the pins are pushed, so the push to the former friend already
        // works from the new state.
        m_world.unfriend(id, c.me->steamId);
        push_pins({ id });
        return json_reply(m_world.friends_json(*c.me));
    });

    // ---- Prime quest: the player ticks the conditions that the game does not confirm ----
    m_http.route("POST", "/api/prime", Access::Player, [this](Call& c) {
        const QString id = c.string("id");
        const bool done = c.boolean("done");
        QJsonArray conds = c.me->prime.value("conds").toArray();
        // Qt's JSON values are copies, so a change to cond alone would be lost: it is put back
        // into the array, and the array into the player's prime object. The first condition with
        // the id decides.
        for (int i = 0; i < conds.size(); ++i) {
            QJsonObject cond = conds[i].toObject();
            if (cond.value("id").toString() != id)
                continue;
            // A locked condition is refused whether the caller wants it ticked or cleared, and
            // before anything is written.
            if (cond.value("locked").toBool())
                throw CallError { 400, QStringLiteral("ข้อนี้เกมเป็นผู้ยืนยันเอง") };
            cond.insert("done", done);
            conds[i] = cond;
            c.me->prime.insert("conds", conds);
            return json_reply(QJsonObject { { "prime", prime_json(*c.me) } });
        }
        throw CallError { 404, QStringLiteral("ไม่พบเงื่อนไขนี้") };
    });

    // ---- help tools ----
    m_http.route(
        "GET", "/api/help", Access::Player, [this](Call& c) { return json_reply(help_json(*c.me)); });
    m_http.route("POST", "/api/help/start", Access::Player, [this](Call& c) {
        const QString kind = c.string("kind");
        static const QStringList kinds { "unstuck", "loc", "respawn", "drop" };
        if (!kinds.contains(kind))
            throw CallError { 400, QStringLiteral("ไม่รู้จักคำสั่งช่วยเหลือนี้") };
        if (!c.me->inGame)
            throw CallError { 409, QStringLiteral("ต้องอยู่ในเกมก่อน") };
        // One operation at a time per player; a second start would overwrite the times of the one
        // still running.
        if (c.me->helpOp.active())
            throw CallError { 409, QStringLiteral("มีคำสั่งที่รออยู่แล้ว") };
        const QJsonObject help = m_world.server.value("help").toObject();
        const qint64 now = now_ms();
        GameOp& op = c.me->helpOp;
        // Starts from a blank operation, so no message or time of the previous one shows through.
        op = GameOp {};
        op.kind = kind;
        if (kind == QLatin1String("drop")) {
            // Adding 999 before the division rounds up to whole seconds: 1500 ms left reads as 2,
            // and 1 ms as 1 rather than 0.
            if (now < c.me->dropReadyAt)
                throw CallError { 429,
                    QStringLiteral("ปล่อยของได้อีกครั้งใน %1 วินาที").arg((c.me->dropReadyAt - now + 999) / 1000) };
            // The cooldown begins when the drop is accepted, not when it is done, and cancelling
            // does not give it back. A drop has no waiting stage and goes straight to one second
            // of work.
            c.me->dropReadyAt = now + qint64(help.value("dropCooldownSec").toDouble(30) * 1000);
            op.status = QStringLiteral("working");
            op.workUntil = now + 1000;
        } else {
            op.status = QStringLiteral("wait");
            // The work time is counted from the end of the wait. With the defaults and now at 0,
            // the wait ends at 5000 and the work at 7000.
            op.waitUntil = now + qint64(help.value("waitSec").toDouble(5) * 1000);
            op.workUntil = op.waitUntil + qint64(help.value("workSec").toDouble(2) * 1000);
        }
        return json_reply(help_json(*c.me));
    });
    m_http.route("POST", "/api/help/cancel", Access::Player, [this](Call& c) {
        GameOp& op = c.me->helpOp;
        // With nothing active this changes nothing and still answers with the current state, so
        // cancelling twice is no error.
        if (op.active()) {
            op.status = QStringLiteral("cancel");
            op.msg = QStringLiteral("ยกเลิกแล้ว");
        }
        return json_reply(help_json(*c.me));
    });

    // ---- announcement audio (32 lower-case hex digits) ----
    m_http.route("GET", "/api/announcements/{file}", Access::Player, [this](Call& c) {
        // The capture leaves out ".wav", since the texts are keyed by the bare digits; upper-case
        // digits do not match.
        static const QRegularExpression re(QStringLiteral("^([0-9a-f]{32})\\.wav$"));
        const auto m = re.match(c.params[0]);
        if (!m.hasMatch() || !m_world.announcementTexts.contains(m.captured(1)))
            return error_reply(404, QStringLiteral("ไม่พบเสียงประกาศ"));
        const QString entry = m_world.announcementTexts.value(m.captured(1));
        // An entry is two parts joined by the first line break. "a\nhello" passes "hello" as the
        // first argument and "a" as the second; later line breaks stay in the first argument.
        const int nl = int(entry.indexOf(u'\n'));
        return bytes_reply(Media::speech_wav(entry.mid(nl + 1), entry.left(nl), nullptr), "audio/wav");
    });

    // ---- release feed ----
    m_http.route("GET", "/downloads/latest.json", Access::Public, [this](Call&) {
        const QString version = m_world.release.value("version").toString();
        QJsonObject platforms;
        for (const QJsonValue& v : m_world.release.value("platforms").toArray()) {
            const QString name = v.toString();
            // The download route builds the same name to find its file, so the two patterns must
            // change together.
            const QString file = QStringLiteral("MorkalinVoice-%1-%2.bin").arg(version, name);
            // The release tool's form: the signed comment names the version the feed offers.
            const QByteArray sig = m_release.sign(release_file(version, name),
                QStringLiteral("timestamp:%1\tfile:%2\tversion:%3").arg(now_ms() / 1000).arg(file, version));
            platforms.insert(name,
                QJsonObject { { "version", version }, { "url", base_url() + "/downloads/" + file },
                    { "signature", QString::fromLatin1(sig.toBase64()) } });
        }
        return json_reply(QJsonObject { { "version", version }, { "notes", m_world.release.value("notes") },
            { "platforms", platforms } });
    });
    m_http.route("GET", "/downloads/{file}", Access::Public, [this](Call& c) {
        const QString version = m_world.release.value("version").toString();
        // The requested name is only compared with names built from the current release and does
        // not become a path. A file of another version is a 404.
        for (const QJsonValue& v : m_world.release.value("platforms").toArray()) {
            const QString name = v.toString();
            if (c.params[0] == QStringLiteral("MorkalinVoice-%1-%2.bin").arg(version, name))
                return bytes_reply(release_file(version, name), "application/octet-stream");
        }
        return error_reply(404, QStringLiteral("ไม่พบไฟล์"));
    });
}

// Linux platforms get the configured program, if there is one. The others get a short text that
// includes version and platform, so the bytes differ from one to the next.
QByteArray Standin::release_file(const QString& version, const QString& platform) const
{
    if (!m_options.releaseProgram.isEmpty() && platform.startsWith(QLatin1String("linux"))) {
        QFile program(m_options.releaseProgram);
        if (program.open(QIODevice::ReadOnly))
            return program.readAll();
        // An unreadable program is logged and the text below is served in its place, so the feed
        // and the download still answer.
        qCWarning(lcStandin, "release program %s: %s", qPrintable(program.fileName()),
            qPrintable(program.errorString()));
    }
    return (m_world.release.value("payload").toString() + u' ' + version + u' ' + platform).toUtf8();
}

QJsonObject Standin::help_json(const Player& p) const
{
    // One reading serves the whole answer, so the wait and the cooldown in it are measured from
    // the same moment.
    const qint64 now = now_ms();
    QJsonObject out;
    const GameOp& op = p.helpOp;
    // An empty status means that no operation has been recorded, and the client gets null. A
    // finished or cancelled one is still reported, with its message.
    if (op.status.isEmpty()) {
        out.insert("op", QJsonValue::Null);
    } else {
        QJsonObject o { { "kind", op.kind }, { "status", op.status }, { "msg", op.msg } };
        // Present only while waiting. 4200 ms left gives 5, and a wait already over gives 0 rather
        // than a negative number.
        if (op.status == QLatin1String("wait"))
            o.insert("left", qMax<qint64>(0, (op.waitUntil - now + 999) / 1000));
        // Replaces the message inserted above. The position is read when the answer is made, so a
        // later request shows where the player is by then.
        if (op.kind == QLatin1String("loc") && op.status == QLatin1String("done"))
            o.insert("msg", QStringLiteral("X %1 · Y %2").arg(qRound64(p.x)).arg(qRound64(p.y)));
        out.insert("op", o);
    }
    if (p.inGame)
        out.insert("location", QJsonObject { { "x", qRound64(p.x) }, { "y", qRound64(p.y) }, { "z", 1200 } });
    else
        out.insert("location", QJsonValue::Null);
    // 0 means a drop is possible now, which includes a player whose ready time lies in the past.
    out.insert("dropCooldown", qMax<qint64>(0, (p.dropReadyAt - now + 999) / 1000));
    return out;
}

} // namespace standin
