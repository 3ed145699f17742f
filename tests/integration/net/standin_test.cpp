// The service client, live session, record readers and updater against the
// real stand-in service over loopback: a signed-in client keeps its session
// and reconnects after the service restarts, reads every record type, and the
// updater downloads, verifies and dry-runs the signed release it serves.
#include "await.h"
#include "test_paths.h"

#include "bridge/appbridge.h"
#include "net/dispatch.h"
#include "net/image.h"
#include "net/live.h"
#include "net/readers.h"
#include "net/update.h"
#include "version.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using net::Json;

namespace {

// Runs the service as a child process and learns its address from the first line the child prints.
// The destructor stops the child, so a test that ends early on a failed assertion leaves no
// process running.
class Standin
{
public:
    // With the default port 0 the real port is known only from the child's output; a caller that
    // must come back at the same address passes the port it had. False means the child did not
    // start within 5 s, printed no line within 10 s, or printed something that does not parse to a
    // nonzero port.
    bool start(quint16 port = 0)
    {
        m_process.setProgram(morkalin_binary_path("bin/morkalin-standin"));
        m_process.setArguments(
            { "--port", QString::number(port), "--state-ms", "200", "--no-restart-warnings" });
        // Error output is kept apart, so a message the child writes there can't be taken for the
        // port line.
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start();
        if (!m_process.waitForStarted(5000))
            return false;
        // The wait runs the event loop, which is how the process object receives the child's
        // output.
        if (!QTest::qWaitFor([&] { return m_process.canReadLine(); }, 10000))
            return false;
        // Text that is not a number converts to 0, so the check below treats it as a failed start.
        m_port = quint16(m_process.readLine().trimmed().toUInt());
        return m_port != 0;
    }
    void stop()
    {
        // The child is first asked to end and is killed only if it is still there after 5 s. The
        // last wait collects a killed child. With no child running, the waits return at once, so
        // stopping twice does no harm.
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(2000);
    }
    ~Standin() { stop(); }
    quint16 port() const { return m_port; }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

private:
    QProcess m_process;
    quint16 m_port = 0;
};

// Gives each test its own service, client and live link, so a token, fault or friend request left
// by one test can't reach the next.
class StandinTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Must come first, since the base address holds the port read during the start. A failure
        // here is fatal and skips the test body.
        ASSERT_TRUE(standin.start());
        client.configure(standin.base(), QStringLiteral("standin-demo-token"));
        client.set_timeouts(10000, 10000);
        // A short retry delay lets the restart test see its second greeting well inside its time
        // limit.
        live.set_reconnect_ms(300);
    }
    void TearDown() override
    {
        // The session winds down while the event loop runs, so the count is polled to 0 before the
        // fixture's members are destroyed.
        live.stop_session();
        EXPECT_TRUE(QTest::qWaitFor([&] { return live.session_count() == 0; }, 5000));
    }
    Json get(const char* path)
    {
        // A failed request is recorded under its path without ending the test; the caller then
        // gets a null Json.
        net::ApiResult r = await_json(client, { path, std::nullopt });
        EXPECT_TRUE(r.ok()) << path << ": " << r.error.toStdString();
        return r.value.value_or(Json());
    }
    net::ServiceClient client;
    // Built from the client, so it must stay declared after it. Members are destroyed in reverse
    // order: the service goes first, then this link, then the client.
    net::LiveLink live { client };
    Standin standin;
};

TEST_F(StandinTest, SignedInSessionSurvivesAServiceRestart)
{
    QObject owner;
    std::vector<Json> messages;
    int disconnects = 0;
    // Each message is copied, because the test counts them and replays them after the handler has
    // returned.
    live.set_ui_handlers(
        { &owner, [&](const net::LiveMessage& m) { messages.push_back(*m); }, [&] { ++disconnects; } });
    // The link and the session object built further down share this one peer state.
    auto peers = std::make_shared<net::VoicePeerState>();
    live.start_session(nullptr, peers);
    auto seen = [&](const char* type) {
        return std::count_if(
            messages.begin(), messages.end(), [&](const Json& m) { return m.value("type", "") == type; });
    };
    // States may repeat during the wait, so one or more will do, but a second hello would already
    // mean another connection.
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen("hello") == 1 && seen("state") >= 1; }, 10000));

    // The real greeting and state through the session to its subscribers.
    net::LiveSessionState state;
    AppBridge bridge;
    net::LiveHost host;
    net::LiveSession session { live, state, bridge, host, *peers };
    QStringList heard;
    // Subscriptions have to be in place before the stored messages are replayed below, or the
    // first hello would go unheard.
    session.messages().on_hello(
        [&](const net::HelloMessage& h) { heard << (h.starts_session ? "start" : "hello"); });
    session.messages().on_state([&](const net::StateMessage&) { heard << "state"; });
    for (const Json& m : messages)
        session.receive(m);
    EXPECT_EQ(bridge.player_name(), "DemoRex");
    EXPECT_EQ(state.my_steam_id, QStringLiteral("76561190000000011"));
    // Fatal, because taking the first entry of an empty list is not allowed.
    ASSERT_FALSE(heard.isEmpty());
    EXPECT_EQ(heard.first(), "start"); // the signed-in session starts with the first hello
    EXPECT_EQ(heard.count("start"), 1);
    EXPECT_TRUE(heard.contains("state"));
    EXPECT_GT(state.voice_range_m, 1.0f);
    EXPECT_TRUE(bridge.server_online());

    Json clients = get("/_standin/clients");
    ASSERT_EQ(clients["clients"].size(), 1u);
    EXPECT_EQ(clients["clients"][0]["appVersion"], MORKALIN_VERSION);

    // Saved before the restart because the client keeps the address it was configured with; a
    // service on a new port would never be found by the reconnecting link.
    quint16 port = standin.port();
    standin.stop();
    // The service stays down until the link has reported the loss, so the next hello can only come
    // from a new connection.
    ASSERT_TRUE(QTest::qWaitFor([&] { return disconnects >= 1; }, 10000));
    ASSERT_TRUE(standin.start(port));
    // The count runs over the whole test: one hello from the first connection and one from the
    // reconnection.
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen("hello") == 2; }, 15000));
    EXPECT_EQ(live.session_count(), 1);
}

TEST_F(StandinTest, ReadsEveryRecordType)
{
    // An outgoing request of our own, so that list has a row too.
    net::ApiResult asked
        = await_json(client, { "/api/friends/request", Json { { "steamId", "76561190000000001" } } });
    ASSERT_TRUE(asked.ok()) << asked.error.toStdString();
    Json friends = get("/api/friends");
    auto f = net::friend_rows_from_json(friends["friends"]);
    ASSERT_FALSE(f.isEmpty());
    EXPECT_EQ(f[0].name, "Sunny Trike");
    EXPECT_EQ(f[0].status, "Triceratops");
    // The last field tells the directions apart: true for a request received, false for one sent.
    EXPECT_EQ(net::friend_incoming_rows_from_json(friends["incoming"]),
        (QList<FriendRequestRow> { { "Ptera Pat", "76561190000000033", true } }));
    EXPECT_EQ(net::friend_outgoing_rows_from_json(friends["outgoing"]),
        (QList<FriendRequestRow> { { "Morkalin Owner", "76561190000000001", false } }));

    Json status = get("/api/status");
    auto species = net::species_count_rows_from_json(status["species"]);
    ASSERT_FALSE(species.isEmpty());
    // Comparing the key with its own lower-case form checks the case without tying the test to a
    // certain species.
    EXPECT_EQ(species[0].species, species[0].species.toLower());

    Json shop = get("/api/shop");
    auto corpses = net::corpse_shop_rows_from_json(shop["corpses"]);
    ASSERT_FALSE(corpses.isEmpty());
    EXPECT_GT(corpses[0].price, 0);
    EXPECT_FALSE(corpses[0].name.isEmpty());
    auto boxes = net::lootbox_rows_from_json(shop["lootboxes"]);
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes[0].odds.startsWith(QStringLiteral("เล็ก ")));
    EXPECT_FALSE(net::topup_package_rows_from_json(shop["packages"]).isEmpty());
    auto history = net::topup_history_rows_from_json(shop["myTopups"]);
    ASSERT_EQ(history.size(), 2);
    EXPECT_EQ(history[0].title, QStringLiteral("⏳ รอแอดมินตรวจ"));
    EXPECT_EQ(history[0].detail, QStringLiteral("100 ฿ → 🪙 120"));
    EXPECT_EQ(history[1].title, QStringLiteral("✅ ได้เหรียญแล้ว"));
    EXPECT_EQ(history[1].detail, QStringLiteral("300 ฿ → 🪙 400"));
    for (const MyTopUpRow& r : history)
        EXPECT_FALSE(r.time.isEmpty());

    Json wallet = get("/api/wallet");
    auto ledger = net::wallet_ledger_rows_from_json(wallet["log"]);
    ASSERT_EQ(ledger.size(), 3);
    // The expected time goes through the formatting helper instead of being spelled out, so this
    // row checks which moment is shown, not how it is written.
    EXPECT_EQ(ledger[0],
        (CoinLedgerRow {
            "+30", QStringLiteral("ล็อกอินรายวัน วันที่ 3"), net::format_time_short(1765800000000, true), true }));
    EXPECT_EQ(ledger[1].title, "-150");
    EXPECT_FALSE(ledger[1].positive);
    EXPECT_EQ(ledger[2].title, "+500");
    EXPECT_EQ(net::bag_count_rows_from_json(wallet["bag"]),
        (QList<BagCorpseRow> { { "goat", QStringLiteral("แพะ"), "small", 2 },
            { "boar", QStringLiteral("หมูป่า"), "medium", 1 } }));

    Json pass = get("/api/pass");
    auto tiers = net::pass_tier_rows_from_json(pass["tiers"]);
    ASSERT_FALSE(tiers.isEmpty());
    EXPECT_FALSE(tiers[0].id.isEmpty());

    Json box = await_json(client, { "/api/shop/lootbox", Json { { "box", shop["lootboxes"][0]["id"] } } })
                   .value.value_or(Json());
    auto prizes = net::corpse_rows_from_json(box["items"]);
    ASSERT_FALSE(prizes.isEmpty());
    // Equal sizes let the loop pair row i with item i; a dropped item would shift every row after
    // it.
    ASSERT_EQ(prizes.size(), qsizetype(box["items"].size()));
    for (qsizetype i = 0; i < prizes.size(); ++i) {
        const Json& item = box["items"][size_t(i)];
        EXPECT_EQ(prizes[i].species, net::animal_display_name(net::json_text(item, "species")));
        EXPECT_FALSE(prizes[i].species.isEmpty());
        EXPECT_TRUE(QStringList({ "small", "medium", "large" }).contains(prizes[i].size))
            << prizes[i].size.toStdString();
    }

    Json zones = get("/api/zones");
    net::MapFrame frame { 0, 1, 0, 1, 1, 1 };
    for (const Json& z : zones["zones"])
        if (z.contains("pts")) {
            // One point must come out for each point sent. Zones without a point list are passed
            // over.
            EXPECT_EQ(net::zone_points_from_json(z["pts"], frame).size(), qsizetype(z["pts"].size()));
        }

    // The admin routes below need the owner's token. The same client is reconfigured in place, so
    // every request from here on is made as the owner until the token is changed back.
    client.configure(standin.base(), QStringLiteral("standin-owner-token"));
    Json admins = get("/api/admin/admins");
    // The owner's id comes beside the list, not in the rows, and is passed in so that the reader
    // can mark the matching row.
    auto team = net::admin_team_rows_from_json(admins["admins"], net::json_text(admins, "owner"));
    ASSERT_FALSE(team.isEmpty());
    EXPECT_TRUE(std::any_of(team.begin(), team.end(), [](const AdminTeamRow& r) { return r.owner; }));
    Json players = get("/api/admin/players");
    EXPECT_FALSE(net::admin_player_rows_from_json(players["players"], "76561190000000001", "").isEmpty());
    Json topups = get("/api/admin/topups");
    EXPECT_EQ(net::topup_signature_keys(topups["list"]).size(), qsizetype(topups["list"].size()));

    // A player is refused an admin route with the service's own text.
    client.configure(standin.base(), QStringLiteral("standin-demo-token"));
    EXPECT_EQ(
        await_json(client, { "/api/admin/players", std::nullopt }).error, QStringLiteral("ต้องเป็นแอดมินก่อน"));
}

// The sign-in listener's question to the service: a token it knows names a
// player; any other, or none, does not.
TEST_F(StandinTest, ServiceAcceptsOnlyItsOwnTokens)
{
    for (const auto& [token, accepted] :
        { std::pair { "standin-second-token", true }, std::pair { "standin-owner-token", true },
            std::pair { "not-a-token", false }, std::pair { "", false } }) {
        const QString t = QString::fromLatin1(token);
        auto r = await_net<bool>(client, [t](net::ServiceClient& c, auto done) { c.check_token(t, done); });
        // Keeps no answer at all apart from an answer of false; otherwise a dead service would
        // pass the two refused cases.
        ASSERT_TRUE(r);
        EXPECT_EQ(*r, accepted) << token;
    }
}

TEST_F(StandinTest, ScriptedFaults)
{
    // Faults are set through the service itself, so the error is met over the real connection.
    // Here status 500 must show up as the number in the player's error text.
    await_json(client, { "/_standin/fault", Json { { "path", "/api/friends" }, { "status", 500 } } });
    EXPECT_EQ(
        await_json(client, { "/api/friends", std::nullopt }).error, QStringLiteral("เซิร์ฟเวอร์ขัดข้อง (500)"));
    await_json(client, { "/_standin/fault", Json { { "path", "/api/friends" }, { "malformed", true } } });
    // A reply that cannot be read is a failure, not an empty success.
    net::ApiResult broken = await_json(client, { "/api/friends", std::nullopt });
    ASSERT_FALSE(broken.ok());
    EXPECT_EQ(broken.error, net::kTextReplyUnreadable);
}

TEST_F(StandinTest, MapPictureIsDecodedScaled)
{
    net::ByteResult bytes = await_bytes(client, "/map/island.png", false);
    ASSERT_TRUE(bytes.ok()) << bytes.error.toStdString();
    // The 2048-pixel-wide picture comes out as 600 by 600, while the result still reports the
    // source width of 2048.
    auto picture = net::image_decode_scaled(*bytes.bytes, 600);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->source_width, 2048);
    EXPECT_EQ(picture->image.size(), QSize(600, 600));
}

TEST_F(StandinTest, UpdaterDryRunsTheSignedRelease)
{
    // The updater checks the release against the keys in its hooks, so the service is asked for
    // the key it signs with, and that key is handed over in base64.
    net::ByteResult key = await_bytes(client, "/_standin/release-key", false);
    ASSERT_TRUE(key.ok());
    // Set before the updater runs, so that the download ends in a log line instead of starting the
    // new program.
    qputenv("MORKALIN_UPDATE_DRYRUN", "1");
    const QByteArray feed = qgetenv("MORKALIN_FEED_URL");
    qputenv("MORKALIN_FEED_URL", (standin.base() + "/downloads/latest.json").toUtf8());
    QTemporaryDir stage;
    AppBridge bridge;
    QStringList log;
    net::Updater::Hooks hooks;
    hooks.log_line = [&](const QString& l) { log << l; };
    hooks.public_keys_b64 = { QString::fromLatin1(key.bytes->toBase64()) };
    hooks.stage_root = stage.path();
    net::Updater updater(client, bridge, hooks);
    updater.check_start(true, QString());
    // The download works on the offer found by the check, so it may start only once an offer is
    // pending.
    ASSERT_TRUE(QTest::qWaitFor([&] { return updater.pending_update().has_value(); }, 10000))
        << bridge.update_status_text().toStdString();
    updater.start_download();
    // The run is over when the second line is logged; that wait also makes reading entry 1 below
    // valid.
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.size() == 2; }, 15000))
        << bridge.update_version_text().toStdString();
    EXPECT_TRUE(log[1].startsWith("update dry run: would start ")) << log[1].toStdString();
    EXPECT_FLOAT_EQ(bridge.update_progress(), 1.0f);
    qunsetenv("MORKALIN_UPDATE_DRYRUN");
    qputenv("MORKALIN_FEED_URL", feed);
}

} // namespace
