// The stand-in's HTTP side over real loopback HTTP: access checks, input checks,
// one state-changing request per area, downloads, the release feed's
// signatures, the sign-in redirect and the scripted faults.
#include "standin_process.h"
#include "test_paths.h"
#include "waits.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QMap>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sodium.h>

namespace {

class StandinHttp : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_standin = new StandinProcess;
        QString error;
        ASSERT_TRUE(s_standin->start(&error)) << error.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete s_standin;
        s_standin = nullptr;
    }
    void SetUp() override { s_standin->reset(); }
    static StandinProcess& sa() { return *s_standin; }
    static inline StandinProcess* s_standin = nullptr;
};

struct AccessCase
{
    const char* method;
    const char* path;
    const char* token; // nullptr = no Authorization header
    int status;
};

class StandinAccess : public StandinHttp, public ::testing::WithParamInterface<AccessCase>
{
};

TEST_P(StandinAccess, ChecksTokenAndAdminRights)
{
    const AccessCase& c = GetParam();
    // A nullptr token becomes a null QString, the same value the helpers are given elsewhere for a
    // request without sign-in.
    const QString token = c.token ? QString::fromLatin1(c.token) : QString();
    // Any method other than GET is sent as a POST with an empty JSON object, so a new case with,
    // say, DELETE would need a branch of its own.
    const HttpResult r
        = QByteArray(c.method) == "GET" ? sa().get(c.path, token) : sa().post(c.path, "{}", token);
    EXPECT_EQ(r.status, c.status) << c.path << " " << r.body.toStdString();
    if (c.status >= 400) {
        EXPECT_TRUE(r.json().value("error").isString()) << r.body.toStdString();
    }
}

// Three kinds of refusal are told apart: 401 when the token is absent or unknown, 403 when the
// player is known but is no admin, and 404 when a signed-in player asks for a path that does not
// exist. The two 200 rows show that the admin route opens for an admin and that the status needs
// no sign-in.
INSTANTIATE_TEST_SUITE_P(Routes, StandinAccess,
    ::testing::Values(AccessCase { "GET", "/api/friends", nullptr, 401 },
        AccessCase { "GET", "/api/shop", "", 401 }, AccessCase { "GET", "/api/wallet", "not-a-token", 401 },
        AccessCase { "POST", "/api/wallet/daily", nullptr, 401 },
        AccessCase { "GET", "/api/admin/players", kDemoToken, 403 },
        AccessCase { "POST", "/api/admin/coins", kDemoToken, 403 },
        AccessCase { "GET", "/api/admin/players", kAdminToken, 200 },
        AccessCase { "GET", "/api/status", nullptr, 200 },
        AccessCase { "GET", "/api/nothing-here", kDemoToken, 404 }));

struct BadInputCase
{
    const char* path;
    const char* body;
};

class StandinBadInput : public StandinHttp, public ::testing::WithParamInterface<BadInputCase>
{
};

TEST_P(StandinBadInput, AnswersBadRequestWithErrorText)
{
    // The demo token is valid, so the access check passes and the 400 has to come from the body.
    const HttpResult r = sa().post(GetParam().path, GetParam().body, kDemoToken);
    EXPECT_EQ(r.status, 400) << r.body.toStdString();
    EXPECT_FALSE(r.json().value("error").toString().isEmpty()) << r.body.toStdString();
}

// The bodies fail at different depths: text that is not JSON, an object without its species, a
// species given as a number, a slot of 1.5 where a whole number is needed, and a pin label holding
// nothing but a space.
INSTANTIATE_TEST_SUITE_P(Bodies, StandinBadInput,
    ::testing::Values(BadInputCase { "/api/shop/corpse", "{not json" },
        BadInputCase { "/api/shop/corpse", "{}" }, BadInputCase { "/api/shop/corpse", "{\"species\": 5}" },
        BadInputCase { "/api/stash/start", "{\"kind\": \"store\", \"slot\": 1.5}" },
        BadInputCase { "/api/map/pins", "{\"x\": 1, \"y\": 2, \"label\": \" \", \"kind\": \"meet\"}" },
        BadInputCase { "/api/topup", "{\"pkg\": 0, \"slip\": \"data:image/png;base64,AAAA\"}" },
        BadInputCase { "/api/help/start", "{\"kind\": \"teleport\"}" }));

// Keys the client reads, with their JSON types: o object, a array, s string, n number, b bool.
struct ShapeCase
{
    const char* path;
    const char* token;
    const char* keys; // "name:type name:type …"
};

class StandinShape : public StandinHttp, public ::testing::WithParamInterface<ShapeCase>
{
};

TEST_P(StandinShape, AnswersWithTheKeysTheClientReads)
{
    const HttpResult r
        = sa().get(GetParam().path, GetParam().token ? QString::fromLatin1(GetParam().token) : QString());
    ASSERT_EQ(r.status, 200) << GetParam().path << " " << r.body.toStdString();
    const QJsonObject o = r.json();
    // For "count:n species:a" this yields the key count with type n, then species with type a.
    // Items must be separated by exactly one space and carry a type: an empty item would leave
    // at(0) nothing to read.
    for (const QString& item : QString::fromLatin1(GetParam().keys).split(u' ')) {
        const QString key = item.section(u':', 0, 0);
        const QChar type = item.section(u':', 1, 1).at(0);
        // A key that is absent gives an undefined value, which matches none of the types, so a
        // missing key fails the same way as one of the wrong type. A JSON null fails too.
        const QJsonValue v = o.value(key);
        const bool ok = (type == u'o' && v.isObject()) || (type == u'a' && v.isArray())
            || (type == u's' && v.isString()) || (type == u'n' && v.isDouble())
            || (type == u'b' && v.isBool());
        EXPECT_TRUE(ok) << GetParam().path << " key " << key.toStdString() << " in "
                        << r.body.left(300).toStdString();
    }
}

// Rows with nullptr are read without sign-in. The admin rows use the owner's token, since the
// access cases cover who may and may not read them.
INSTANTIATE_TEST_SUITE_P(Gets, StandinShape,
    ::testing::Values(ShapeCase { "/api/status", nullptr, "count:n species:a" },
        ShapeCase { "/api/friends", kDemoToken, "friends:a incoming:a outgoing:a" },
        ShapeCase { "/api/players/online", kDemoToken, "players:a" },
        ShapeCase {
            "/api/shop", kDemoToken, "corpses:a lootboxes:a lootbox:o packages:a myTopups:a promptpaySet:b" },
        ShapeCase {
            "/api/wallet", kDemoToken, "coins:n rewards:a streak:n claimedToday:b nextReward:n log:a bag:a" },
        ShapeCase { "/api/pass", kDemoToken,
            "season:n level:n xpInLevel:n xpPerLevel:n maxLevel:n slots:n endsAt:n tier:s tiers:a levels:a "
            "coins:n" },
        ShapeCase { "/api/stash", kDemoToken, "inGame:b species:s slots:a activeSlots:n canSwap:b" },
        ShapeCase { "/api/help", kDemoToken, "location:o dropCooldown:n" },
        ShapeCase { "/api/zones", kDemoToken, "zones:a spawns:a" },
        ShapeCase { "/api/map/pins", kDemoToken, "viewer:s instance:s revision:n pins:a sharedWith:n" },
        ShapeCase { "/api/me", kDemoToken, "steamId:s name:s" },
        ShapeCase { "/api/admin/players", kOwnerToken, "players:a" },
        ShapeCase { "/api/admin/admins", kOwnerToken, "owner:s canManage:b admins:a" },
        ShapeCase { "/api/admin/topups", kOwnerToken, "promptpay:s list:a" },
        ShapeCase { "/api/admin/rainbow", kOwnerToken, "enabled:b available:b hasSavedSkin:b" },
        ShapeCase { "/api/admin/wallet/76561190000000011", kOwnerToken, "coins:n" },
        ShapeCase { "/api/admin/prime/76561190000000011", kOwnerToken, "bits:s labels:a" },
        ShapeCase { "/map/tiles/manifest.json", nullptr,
            "width:n height:n version:s tileSize:n minZoom:n maxZoom:n aliases:o" },
        ShapeCase { "/downloads/latest.json", nullptr, "version:s notes:s platforms:o" }));

// The claim names no reward: one call hands out everything that is due, so a second call straight
// after it must find nothing left.
TEST_F(StandinHttp, PassClaimHandsOutEachRewardOnce)
{
    const HttpResult first = sa().post_json("/api/pass/claim", {}, kDemoToken);
    ASSERT_EQ(first.status, 200) << first.body.toStdString();
    const QJsonArray items = first.json().value("items").toArray();
    ASSERT_FALSE(items.isEmpty());
    EXPECT_FALSE(items.first().toObject().value("from").toString().isEmpty());
    EXPECT_TRUE(first.json().value("bag").isArray());
    EXPECT_TRUE(sa().post_json("/api/pass/claim", {}, kDemoToken).json().value("items").toArray().isEmpty());
    // The free tier is not for sale, and asking for it is a conflict rather than bad input.
    EXPECT_EQ(sa().post_json("/api/pass/buy", { { "tier", "free" } }, kDemoToken).status, 409);
}

TEST_F(StandinHttp, LootBoxDrawsSizesOfItsWeights)
{
    // The balance is read first and the price checked as a difference, so the test does not depend
    // on how many coins the owner starts with.
    const qint64 before = sa().get("/api/wallet", kOwnerToken).json().value("coins").toInteger();
    const HttpResult r = sa().post_json("/api/shop/lootbox", { { "box", "small" } }, kOwnerToken);
    ASSERT_EQ(r.status, 200) << r.body.toStdString();
    EXPECT_EQ(r.json().value("coins").toInteger(), before - 100);
    // The draw is held to its bounds, one to three items of the three known sizes, and not to one
    // particular result.
    const QJsonArray items = r.json().value("items").toArray();
    ASSERT_GE(items.size(), 1);
    ASSERT_LE(items.size(), 3);
    for (const QJsonValue& v : items)
        EXPECT_TRUE(
            QStringList({ "small", "medium", "large" }).contains(v.toObject().value("size").toString()));
    EXPECT_EQ(sa().post_json("/api/shop/lootbox", { { "box", "nope" } }, kOwnerToken).status, 404);
}

TEST_F(StandinHttp, HelpToolWaitsWorksAndEnds)
{
    // Shortened phases bring the request from waiting to done in about half a second.
    sa().post_json("/_standin/sim", { { "help", QJsonObject { { "waitSec", 0.3 }, { "workSec", 0.2 } } } });
    HttpResult r = sa().post_json("/api/help/start", { { "kind", "unstuck" } }, kAdminToken);
    ASSERT_EQ(r.status, 200) << r.body.toStdString();
    EXPECT_EQ(r.json().value("op").toObject().value("status").toString(), "wait");
    // One request at a time: a second is refused while the first is under way, even though it is
    // of another kind.
    EXPECT_EQ(sa().post_json("/api/help/start", { { "kind", "loc" } }, kAdminToken).status, 409);
    // Kept outside the lambda so that, if the wait runs out, the check below reports the last
    // status seen.
    QString status;
    wait_until([&] {
        status = sa().get("/api/help", kAdminToken).json().value("op").toObject().value("status").toString();
        return status == "done";
    });
    EXPECT_EQ(status, "done");
}

TEST_F(StandinHttp, HelpCancelEndsAWaitingOrWorkingRequest)
{
    // With phases of 30 seconds no request can move on by itself between its start and the cancel
    // that follows.
    sa().post_json("/_standin/sim", { { "help", QJsonObject { { "waitSec", 30 }, { "workSec", 30 } } } });
    // Nothing under way: the state comes back as it was.
    const QJsonValue idle = sa().get("/api/help", kAdminToken).json().value("op");
    // The first cancel must meet an idle player. Were a request still under way, it would be
    // cancelled for real and the comparison with the earlier state would mean nothing.
    ASSERT_FALSE(idle.toObject().value("status") == "wait" || idle.toObject().value("status") == "working");
    HttpResult r = sa().post_json("/api/help/cancel", {}, kAdminToken);
    ASSERT_EQ(r.status, 200) << r.body.toStdString();
    EXPECT_EQ(r.json().value("op"), idle);
    for (const char* kind : { "unstuck", "drop" }) { // "drop" skips the wait and works at once
        ASSERT_EQ(sa().post_json("/api/help/start", { { "kind", kind } }, kAdminToken).status, 200) << kind;
        r = sa().post_json("/api/help/cancel", {}, kAdminToken);
        ASSERT_EQ(r.status, 200) << kind << " " << r.body.toStdString();
        const QJsonObject op = r.json().value("op").toObject();
        EXPECT_EQ(op.value("status").toString(), "cancel") << kind;
        EXPECT_EQ(op.value("msg").toString(), QStringLiteral("ยกเลิกแล้ว")) << kind;
        // The state is read again in a request of its own, so the cancel must have been stored and
        // not merely answered.
        EXPECT_EQ(sa().get("/api/help", kAdminToken).json().value("op").toObject().value("status"), "cancel");
    }
    // A cancelled request no longer blocks a new one.
    EXPECT_EQ(sa().post_json("/api/help/start", { { "kind", "loc" } }, kAdminToken).status, 200);
    // Takes back the request just started, which would otherwise sit in its 30 second wait.
    sa().post_json("/api/help/cancel", {}, kAdminToken);
    for (const char* token : { "", "not-a-token" }) {
        r = sa().post_json("/api/help/cancel", {}, QString::fromLatin1(token));
        EXPECT_EQ(r.status, 401) << token;
        EXPECT_FALSE(r.json().value("error").toString().isEmpty()) << token;
    }
}

TEST_F(StandinHttp, TopUpReviewApprovesOrRejectsEachSlipOnce)
{
    // Needs no capture, since sa() is static.
    const auto coins = [](const char* token) {
        return sa().get("/api/wallet", QString::fromLatin1(token)).json().value("coins").toInteger();
    };
    // Both balances are taken before either decision, so that each can be compared with its own
    // starting point.
    const qint64 demo = coins(kDemoToken), second = coins(kSecondToken);
    HttpResult r = sa().post_json("/api/admin/topups/tu-seed-1", { { "decision", "approve" } }, kAdminToken);
    ASSERT_EQ(r.status, 200) << r.body.toStdString();
    EXPECT_EQ(r.json().value("status").toString(), "approved");
    EXPECT_EQ(coins(kDemoToken), demo + 120);
    // The newest entry comes first in the log. Coins and money differ here: the slip is for 100
    // baht, which the text names, while the credit is 120 coins.
    const QJsonObject credit
        = sa().get("/api/wallet", kDemoToken).json().value("log").toArray().at(0).toObject();
    EXPECT_EQ(credit.value("delta").toInteger(), 120);
    EXPECT_EQ(credit.value("why").toString(), QStringLiteral("เติมเหรียญ 100 บาท"));

    r = sa().post_json("/api/admin/topups/tu-seed-2", { { "decision", "reject" } }, kOwnerToken);
    ASSERT_EQ(r.status, 200) << r.body.toStdString();
    EXPECT_EQ(r.json().value("status").toString(), "rejected");
    // Rejecting a slip leaves its player's balance as it was.
    EXPECT_EQ(coins(kSecondToken), second);

    // The rows also pin down the order of the checks. Slip tu-seed-1 is already decided by now,
    // yet an unknown decision on it gives 400 and a player without admin rights gets 403, so both
    // are looked at before the slip's own state would give 409.
    struct
    {
        const char* id;
        const char* decision;
        const char* token;
        int status;
    } const refused[] = {
        { "tu-seed-1", "approve", kAdminToken, 409 }, // decided just now
        { "tu-seed-2", "approve", kOwnerToken, 409 },
        { "tu-seed-3", "reject", kOwnerToken, 409 }, // approved in the fixtures
        { "tu-unknown", "approve", kAdminToken, 404 },
        { "tu-seed-1", "maybe", kAdminToken, 400 },
        { "tu-seed-1", "approve", kDemoToken, 403 },
    };
    for (const auto& c : refused) {
        r = sa().post_json(QStringLiteral("/api/admin/topups/%1").arg(c.id), { { "decision", c.decision } },
            QString::fromLatin1(c.token));
        EXPECT_EQ(r.status, c.status) << c.id << " " << c.decision << " " << r.body.toStdString();
        EXPECT_FALSE(r.json().value("error").toString().isEmpty()) << c.id << " " << c.decision;
    }
    EXPECT_EQ(coins(kDemoToken), demo + 120); // a second approval credits nothing

    // Collected by id, so the checks do not depend on the order of the list.
    QMap<QString, QString> status;
    for (const QJsonValue& v : sa().get("/api/admin/topups", kOwnerToken).json().value("list").toArray())
        status.insert(v.toObject().value("id").toString(), v.toObject().value("status").toString());
    EXPECT_EQ(status.value("tu-seed-1"), "approved");
    EXPECT_EQ(status.value("tu-seed-2"), "rejected");
    EXPECT_EQ(status.value("tu-seed-3"), "approved");
}

TEST_F(StandinHttp, SkinEditorNeedsTheSessionCookie)
{
    // Without a cookie the page answers with a redirect into the sign-in instead of a 401, as a
    // browser would need.
    HttpResult r = sa().get("/skins?app=1");
    EXPECT_EQ(r.status, 302);
    EXPECT_TRUE(r.location.startsWith("/auth/"));
    QNetworkAccessManager nam;
    QNetworkRequest req(QUrl(sa().base() + "/skins?app=1"));
    // The page is opened by a browser view that sends cookies, so the token travels as the sid
    // cookie here and not in an Authorization header.
    req.setRawHeader("Cookie", QByteArray("sid=") + kDemoToken);
    QNetworkReply* reply = nam.get(req);
    // The reply finishes only once the event loop runs, so a spy made right after get() cannot
    // miss the signal.
    QSignalSpy done(reply, &QNetworkReply::finished);
    ASSERT_TRUE(done.wait(5000));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    EXPECT_TRUE(reply->readAll().contains("DemoRex"));
    reply->deleteLater();
    // Changing the URL leaves the raw Cookie header in place: the API call is signed in by the
    // same cookie and must name the same player.
    req.setUrl(QUrl(sa().base() + "/api/me"));
    reply = nam.get(req);
    QSignalSpy meDone(reply, &QNetworkReply::finished);
    ASSERT_TRUE(meDone.wait(5000));
    EXPECT_EQ(QJsonDocument::fromJson(reply->readAll()).object().value("steamId").toString(), kDemoId);
    reply->deleteLater();
}

TEST_F(StandinHttp, BuyingACorpseTakesCoinsAndFillsTheBag)
{
    // A deer costs 120 coins, checked as a difference from the balance before the purchase.
    const qint64 before = sa().get("/api/wallet", kDemoToken).json().value("coins").toInteger();
    const HttpResult r = sa().post_json("/api/shop/corpse", { { "species", "deer" } }, kDemoToken);
    ASSERT_EQ(r.status, 200) << r.body.toStdString();
    EXPECT_EQ(r.json().value("coins").toInteger(), before - 120);
    // The bag may hold other items, or deer from earlier, so the test looks for an entry with at
    // least one deer and does not compare the whole bag.
    bool found = false;
    for (const QJsonValue& v : r.json().value("bag").toArray())
        found |= v.toObject().value("id").toString() == "deer" && v.toObject().value("count").toInt() >= 1;
    EXPECT_TRUE(found) << r.body.toStdString();

    // A player who cannot pay gets a 400 whose text says there are not enough coins.
    const HttpResult broke
        = sa().post_json("/api/shop/corpse", { { "species", "seaturtle" } }, "standin-offline-token");
    EXPECT_EQ(broke.status, 400);
    EXPECT_TRUE(broke.json().value("error").toString().contains(QStringLiteral("เหรียญไม่พอ")));
}

TEST_F(StandinHttp, DailyRewardPaysOncePerDay)
{
    // The second player must not have claimed yet today. The expected reward of 10 and streak of 1
    // are those of a first claim, and no other test in this file makes one for this player.
    const HttpResult first = sa().post_json("/api/wallet/daily", {}, kSecondToken);
    ASSERT_EQ(first.status, 200) << first.body.toStdString();
    EXPECT_EQ(first.json().value("reward").toInt(), 10);
    EXPECT_EQ(first.json().value("streak").toInt(), 1);
    const HttpResult again = sa().post_json("/api/wallet/daily", {}, kSecondToken);
    EXPECT_EQ(again.status, 409);
    EXPECT_FALSE(again.json().value("error").toString().isEmpty());
    // The wallet has to agree with the refusal, since it is read separately from the claim.
    EXPECT_TRUE(sa().get("/api/wallet", kSecondToken).json().value("claimedToday").toBool());
}

TEST_F(StandinHttp, FriendErrorsCarryOnlyTheStatus)
{
    // The client words friend errors by status code, so no "error" text may come with them.
    const HttpResult bad = sa().post_json("/api/friends/request", { { "steamId", "123" } }, kDemoToken);
    EXPECT_EQ(bad.status, 400);
    EXPECT_FALSE(bad.json().contains("error"));
    const HttpResult twice = sa().post_json("/api/friends/request", { { "steamId", kSecondId } }, kDemoToken);
    EXPECT_EQ(twice.status, 429);
    // Accepting moves the person from one list to the other, and the answer carries both as they
    // stand afterwards: no incoming request left and three friends.
    const HttpResult accept = sa().post_json(
        "/api/friends/respond", { { "steamId", "76561190000000033" }, { "accept", true } }, kDemoToken);
    ASSERT_EQ(accept.status, 200);
    EXPECT_TRUE(accept.json().value("incoming").toArray().isEmpty());
    EXPECT_EQ(accept.json().value("friends").toArray().size(), 3);
}

TEST_F(StandinHttp, PinSaveRaisesTheRevision)
{
    const QJsonObject before = sa().get("/api/map/pins", kDemoToken).json();
    // These are the values the later checks lean on: whose pins they are, and an instance to
    // compare with.
    ASSERT_EQ(before.value("viewer").toString(), kDemoId);
    ASSERT_FALSE(before.value("instance").toString().isEmpty());
    // One coordinate has a fraction and the other is negative; both must be accepted.
    const HttpResult saved = sa().post_json("/api/map/pins",
        { { "x", 1500.5 }, { "y", -2500 }, { "label", QStringLiteral("จุดนัดพบ") }, { "kind", "meet" } },
        kDemoToken);
    ASSERT_EQ(saved.status, 200) << saved.body.toStdString();
    const QJsonObject after = saved.json();
    // The instance must stay the same while the revision rises, so the change shows as a newer
    // state of the same map.
    EXPECT_EQ(after.value("instance"), before.value("instance"));
    EXPECT_GT(after.value("revision").toInteger(), before.value("revision").toInteger());
    // The new pin is found by its label together with the mine flag, as a friend's pin could bear
    // the same label. If none matches, the id stays empty and the test stops.
    QString id;
    for (const QJsonValue& v : after.value("pins").toArray())
        if (v.toObject().value("label").toString() == QStringLiteral("จุดนัดพบ")
            && v.toObject().value("mine").toBool())
            id = v.toObject().value("id").toString();
    ASSERT_FALSE(id.isEmpty());
    // The friend who is shared with sees it, not as their own.
    bool friendSees = false;
    for (const QJsonValue& v : sa().get("/api/map/pins", kSecondToken).json().value("pins").toArray())
        friendSees |= v.toObject().value("id").toString() == id && !v.toObject().value("mine").toBool();
    EXPECT_TRUE(friendSees);
    // The friend tries first, while the pin still exists, so the 403 is about ownership. The
    // owner's delete then succeeds, which proves the refused one removed nothing, and leaves no
    // pin behind.
    EXPECT_EQ(sa().post_json("/api/map/pins/delete", { { "id", id } }, kSecondToken).status, 403);
    EXPECT_EQ(sa().post_json("/api/map/pins/delete", { { "id", id } }, kDemoToken).status, 200);
}

TEST_F(StandinHttp, StashOperationCountsDownAndStores)
{
    HttpResult r = sa().post_json("/api/stash/start", { { "kind", "restore" }, { "slot", 0 } }, kDemoToken);
    EXPECT_EQ(r.status, 409); // slot 0 is empty
    // Runs with the default timings, long enough for the request to be seen waiting and then
    // cancelled.
    r = sa().post_json("/api/stash/start", { { "kind", "store" }, { "slot", 0 } }, kSecondToken);
    ASSERT_EQ(r.status, 200) << r.body.toStdString();
    EXPECT_EQ(r.json().value("op").toObject().value("status").toString(), "wait");
    // The countdown is already running when the answer is made, hence a lower bound and not an
    // exact number.
    EXPECT_GE(r.json().value("op").toObject().value("left").toInt(), 4);
    EXPECT_EQ(
        sa().post_json("/api/stash/cancel", {}, kSecondToken).json().value("op").toObject().value("status"),
        "cancel");

    // Waiting and working are cut to half a second in all, but the respawn is set to a full
    // minute: the check that the player is out of the game must not race with the return to it.
    sa().post_json("/_standin/sim",
        { { "stash", QJsonObject { { "waitSec", 0.3 }, { "workSec", 0.2 }, { "respawnSec", 60 } } } });
    r = sa().post_json("/api/stash/start", { { "kind", "store" }, { "slot", 0 } }, kSecondToken);
    ASSERT_EQ(r.status, 200) << r.body.toStdString();
    // Filled by each poll, so the checks after the wait look at the very state that ended it.
    QJsonObject state;
    wait_until([&] {
        state = sa().get("/api/stash", kSecondToken).json();
        return state.value("op").toObject().value("status").toString() == "done";
    });
    EXPECT_EQ(state.value("op").toObject().value("status").toString(), "done");
    // Storing fills the slot with the animal the player was in, and takes the player out of the
    // game.
    EXPECT_EQ(state.value("slots").toArray().at(0).toObject().value("species").toString(), "Triceratops");
    EXPECT_FALSE(state.value("inGame").toBool());
}

struct StoredCase
{
    const char* token;
    int slot; // an empty slot no other test fills
    int prime; // met Prime conditions of ten
    int elder;
};

class StandinStoredSlot : public StandinHttp, public ::testing::WithParamInterface<StoredCase>
{
};

// A stored slot carries what the client's "Prime {prime}/10 · Elder {elder}" shows: numbers.
TEST_P(StandinStoredSlot, CarriesPrimeCountAndElder)
{
    // Here the respawn is short as well, unlike in the test above, because this test waits until
    // the player is back.
    sa().post_json("/_standin/sim",
        { { "stash", QJsonObject { { "waitSec", 0.2 }, { "workSec", 0.2 }, { "respawnSec", 0.2 } } } });
    const QString token = QString::fromLatin1(GetParam().token);
    const int index = GetParam().slot;
    const HttpResult r
        = sa().post_json("/api/stash/start", { { "kind", "store" }, { "slot", index } }, token);
    ASSERT_EQ(r.status, 200) << r.body.toStdString();
    // Done, and the player back in the game for the tests that follow.
    QJsonObject state;
    // Done alone is not enough: the player is still out of the game at that point, and a later
    // store by the same player needs them in it.
    wait_until([&] {
        state = sa().get("/api/stash", token).json();
        return state.value("op").toObject().value("status").toString() == "done"
            && state.value("inGame").toBool();
    });
    ASSERT_TRUE(state.value("inGame").toBool());
    const QJsonObject slot = state.value("slots").toArray().at(index).toObject();
    // The types are checked before the values because toInt() turns anything that is not a number
    // into 0, and 0 is the elder value expected for the demo player.
    ASSERT_TRUE(slot.value("prime").isDouble() && slot.value("elder").isDouble())
        << QJsonDocument(state).toJson().toStdString();
    EXPECT_EQ(slot.value("prime").toInt(), GetParam().prime);
    EXPECT_EQ(slot.value("elder").toInt(), GetParam().elder);
}

// The demo player meets 2 of the ten conditions and is no elder; the owner meets all ten and is
// one. Each stores into a slot of their own that is empty in the fixtures.
INSTANTIATE_TEST_SUITE_P(Players, StandinStoredSlot,
    ::testing::Values(StoredCase { kDemoToken, 0, 2, 0 }, StoredCase { kOwnerToken, 3, 10, 1 }));

TEST_F(StandinHttp, AdminGrantChangesTheAdminList)
{
    EXPECT_EQ(
        sa().post_json("/api/admin/admins", { { "steamId", kSecondId }, { "on", true } }, kAdminToken).status,
        403); // an admin that is not the owner cannot manage the team
    // The same request as above, now from the owner, so only the caller's rights make the
    // difference.
    const HttpResult r
        = sa().post_json("/api/admin/admins", { { "steamId", kSecondId }, { "on", true } }, kOwnerToken);
    ASSERT_EQ(r.status, 200) << r.body.toStdString();
    EXPECT_TRUE(r.json().value("canManage").toBool());
    EXPECT_EQ(r.json().value("game").toString(), "live");
    // Only membership is checked, so other admins in the list do not matter.
    QStringList ids;
    for (const QJsonValue& v : r.json().value("admins").toArray())
        ids << v.toObject().value("steamId").toString();
    EXPECT_TRUE(ids.contains(kSecondId));
    // The grant takes effect at once for a token that was issued before it; no new sign-in is
    // needed.
    EXPECT_EQ(sa().get("/api/admin/players", kSecondToken).status, 200);
    // Takes the right back, both to check that it ends just as promptly and to leave the second
    // player without it.
    sa().post_json("/api/admin/admins", { { "steamId", kSecondId }, { "on", false } }, kOwnerToken);
    EXPECT_EQ(sa().get("/api/admin/players", kSecondToken).status, 403);
}

TEST_F(StandinHttp, PicturesDecode)
{
    const HttpResult qr = sa().get("/api/topup/qr?pkg=1", kDemoToken);
    ASSERT_EQ(qr.status, 200);
    // The picture is decoded, not compared byte for byte, so its encoding may change freely.
    EXPECT_FALSE(QImage::fromData(qr.body, "PNG").isNull());
    EXPECT_EQ(sa().get("/api/topup/qr?pkg=9", kDemoToken).status, 400);

    const QJsonObject manifest = sa().get("/map/tiles/manifest.json").json();
    EXPECT_EQ(manifest.value("width").toInt(), 2048);
    // The version is part of each tile's path, so it must be taken from the manifest before a tile
    // can be asked for.
    const QString version = manifest.value("version").toString();
    const HttpResult tile = sa().get(QStringLiteral("/map/tiles/%1/1/1_1.webp").arg(version));
    ASSERT_EQ(tile.status, 200);
    EXPECT_EQ(QImage::fromData(tile.body).size(), QSize(256, 256));
    // An alias stands for another tile's path without its ending, and that target must exist. The
    // loop stops after the first alias, which is enough to show that the targets resolve.
    for (const QString& alias : manifest.value("aliases").toObject().keys()) {
        const QString target = manifest.value("aliases").toObject().value(alias).toString();
        EXPECT_EQ(sa().get(QStringLiteral("/map/tiles/%1/%2.webp").arg(version, target)).status, 200);
        break;
    }
    const HttpResult slip = sa().get("/api/admin/topups/tu-seed-1/slip", kOwnerToken);
    ASSERT_EQ(slip.status, 200);
    EXPECT_FALSE(QImage::fromData(slip.body, "JPEG").isNull());
}

TEST_F(StandinHttp, SignInRedirectsToTheLoopbackCallback)
{
    // Without an as parameter the demo player is signed in; with one, the player it names. The
    // token arrives as part of a redirect to the port the client listens on.
    HttpResult r = sa().get("/auth/steam?app=1&port=45123");
    EXPECT_EQ(r.status, 302);
    EXPECT_EQ(r.location, QByteArray("http://127.0.0.1:45123/done?token=") + kDemoToken);
    r = sa().get("/auth/steam?app=1&port=45123&as=76561190000000001");
    EXPECT_EQ(r.location, QByteArray("http://127.0.0.1:45123/done?token=") + kOwnerToken);
    // Port numbers end at 65535, so 99999 is refused before any redirect is made.
    EXPECT_EQ(sa().get("/auth/steam?app=1&port=99999").status, 400);
    // The client's one-time value comes back with the callback, as sent.
    r = sa().get("/auth/steam?app=1&port=45123&state=a-Z_9%2B");
    // The value must return still encoded. Decoded to a bare plus sign it could be read as a space
    // by whoever parses the query, and would no longer match what was sent.
    EXPECT_EQ(r.location, QByteArray("http://127.0.0.1:45123/done?token=") + kDemoToken + "&state=a-Z_9%2B");
}

// Minisign: "ED" signature over BLAKE2b-512 of the file, plus the global signature
// over signature || trusted comment, both with the key named by the public key file.
bool minisign_verify(const QByteArray& pubFile, const QByteArray& sigFile, const QByteArray& data)
{
    // The first line of a key file is a comment and the second holds the key. value() gives an
    // empty array for a missing line, so a file that is too short fails the size check below
    // instead of reading out of range.
    const QByteArray pk = QByteArray::fromBase64(pubFile.split('\n').value(1));
    const QList<QByteArray> lines = sigFile.split('\n');
    const QByteArray sig = QByteArray::fromBase64(lines.value(1));
    // The global signature covers only the text after this prefix.
    const QByteArray comment = lines.value(2).mid(QByteArray("trusted comment: ").size());
    const QByteArray global = QByteArray::fromBase64(lines.value(3));
    // A public key is 2 bytes of algorithm, 8 of key id and 32 of key, 42 in all; a signature is 2
    // + 8 + 64 = 74. The ids must be equal, or the signature was made with some other key.
    if (pk.size() != 42 || sig.size() != 74 || global.size() != 64 || sig.left(2) != "ED"
        || sig.mid(2, 8) != pk.mid(2, 8))
        return false;
    // With "ED" the signature is over the 64-byte hash and not over the file itself.
    unsigned char digest[64];
    crypto_generichash(
        digest, 64, reinterpret_cast<const unsigned char*>(data.constData()), data.size(), nullptr, 0);
    // Skips the 2 algorithm bytes and the 8 of the key id; the signature below is entered at the
    // same offset.
    const auto* key = reinterpret_cast<const unsigned char*>(pk.constData() + 10);
    if (crypto_sign_verify_detached(
            reinterpret_cast<const unsigned char*>(sig.constData() + 10), digest, 64, key)
        != 0)
        return false;
    // The 64 raw signature bytes followed by the comment. This ties the comment to the signature,
    // so neither can be exchanged alone.
    const QByteArray signedPart = sig.mid(10) + comment;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(global.constData()),
               reinterpret_cast<const unsigned char*>(signedPart.constData()), signedPart.size(), key)
        == 0;
}

TEST_F(StandinHttp, ReleaseFeedIsSignedWithTheTestKey)
{
    // Gives 1 when the library was initialised before, so both 0 and 1 are fine and only a
    // negative result is a failure.
    ASSERT_GE(sodium_init(), 0);
    const QByteArray pub = sa().get("/_standin/release-key").body;
    const QJsonObject feed = sa().get("/downloads/latest.json").json();
    const QJsonObject entry = feed.value("platforms").toObject().value("windows-x86_64").toObject();
    ASSERT_FALSE(entry.value("url").toString().isEmpty());
    // Two layers of base64: the feed wraps the whole signature file, whose own lines
    // minisign_verify() then decodes one by one.
    const QByteArray sigFile = QByteArray::fromBase64(entry.value("signature").toString().toLatin1());
    const QString path = QUrl(entry.value("url").toString()).path();
    QByteArray file = sa().get(path).body;
    // Must not be empty, as the first byte is changed below.
    ASSERT_FALSE(file.isEmpty());
    EXPECT_TRUE(minisign_verify(pub, sigFile, file));
    // Flips a single bit, the smallest change there is, to show that the check above can fail and
    // does not accept just any file.
    file[0] = char(file[0] ^ 1);
    EXPECT_FALSE(minisign_verify(pub, sigFile, file));
}

TEST_F(StandinHttp, ScriptedFaults)
{
    sa().fault({ { "path", "/api/pass" }, { "status", 503 }, { "error", QStringLiteral("ปิดปรับปรุง") } });
    HttpResult r = sa().get("/api/pass", kDemoToken);
    EXPECT_EQ(r.status, 503);
    EXPECT_EQ(r.json().value("error").toString(), QStringLiteral("ปิดปรับปรุง"));
    EXPECT_EQ(sa().get("/api/pass", kDemoToken).status, 200); // used up after one reply

    // The status stays 200, so the damage shows only when the body is parsed, which gives a null
    // document.
    sa().fault({ { "path", "/api/pass" }, { "malformed", true } });
    r = sa().get("/api/pass", kDemoToken);
    EXPECT_EQ(r.status, 200);
    EXPECT_TRUE(QJsonDocument::fromJson(r.body).isNull());

    // An HTTP client may resend a request whose kept-alive connection closed unanswered.
    sa().fault({ { "path", "/api/pass" }, { "drop", true }, { "times", -1 } });
    // The fault repeats without limit, so a resent request is cut off as well and cannot succeed
    // on its second try. Status 0 means that no HTTP answer came at all.
    r = sa().get("/api/pass", kDemoToken);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.networkError.isEmpty());
    // Ends the repeating fault, which would otherwise hit the requests below too.
    sa().reset();

    // The answer is held for 1500 ms while the client gives up after 600 ms.
    sa().fault({ { "path", "/api/pass" }, { "delayMs", 1500 } });
    EXPECT_EQ(sa().get("/api/pass", kDemoToken, 600).networkError, "timeout");

    // A request is logged even though its client stopped waiting. The last entry is that one, so
    // reading the log does not add itself to it.
    const QJsonArray log = sa().get("/_standin/requests").json().value("requests").toArray();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.last().toObject().value("path").toString(), "/api/pass");
    EXPECT_TRUE(log.last().toObject().value("bearer").toBool());
}

TEST(StandinStart, SignsWithAKeyTheTestPassesIn)
{
    ASSERT_GE(sodium_init(), 0);
    QTemporaryDir dir;
    const QString key = dir.filePath("release.key");
    ASSERT_EQ(
        QProcess::execute(morkalin_binary_path("bin/morkalin-standin"), { "--gen-release-key", key }), 0);
    QFile pubFile(key + ".pub");
    ASSERT_TRUE(pubFile.open(QIODevice::ReadOnly));
    const QByteArray pub = pubFile.readAll();
    // The secret key may be readable by its owner only.
    EXPECT_EQ(QFile(key).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);

    StandinProcess sa;
    QString error;
    ASSERT_TRUE(sa.start(&error, { "--release-key", key })) << error.toStdString();
    // The published key must be the generated one byte for byte, or clients given the .pub file
    // would refuse the release.
    EXPECT_EQ(sa.get("/_standin/release-key").body, pub);
    const QJsonObject entry = sa.get("/downloads/latest.json")
                                  .json()
                                  .value("platforms")
                                  .toObject()
                                  .value("linux-x86_64")
                                  .toObject();
    const QByteArray file = sa.get(QUrl(entry.value("url").toString()).path()).body;
    EXPECT_TRUE(
        minisign_verify(pub, QByteArray::fromBase64(entry.value("signature").toString().toLatin1()), file));

    // A damaged key file stops the start with a message instead of signing with garbage.
    QFile damaged(key);
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    QByteArray text = damaged.readAll();
    // Changes the 100th character of the second line to another valid base64 letter. Choosing B
    // when it is already A makes sure that it really changes, and the length stays the same, so
    // writing from the start replaces the whole text.
    text[text.indexOf('\n') + 100] = text[text.indexOf('\n') + 100] == 'A' ? 'B' : 'A';
    damaged.seek(0);
    damaged.write(text);
    damaged.close();
    QProcess p;
    // Port 0 lets the system choose a free one, so a port in use cannot be the reason for the
    // exit.
    p.start(morkalin_binary_path("bin/morkalin-standin"), { "--port", "0", "--release-key", key });
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(p.readAllStandardError().contains("release key"));
}

TEST(StandinStart, BrokenFixtureEndsWithAReadableMessage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir source(morkalin_source_path("service/fixtures"));
    // All fixtures are copied and only one is then damaged, so no missing file can cause the
    // failure.
    for (const QString& name : source.entryList({ "*.json" }, QDir::Files))
        ASSERT_TRUE(QFile::copy(source.filePath(name), dir.filePath(name)));
    QFile broken(dir.filePath("shop.json"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Cut off inside the array, as by an interrupted write.
    broken.write("{\"corpses\": [");
    broken.close();

    QProcess p;
    p.start(morkalin_binary_path("bin/morkalin-standin"), { "--port", "0", "--fixtures", dir.path() });
    ASSERT_TRUE(p.waitForFinished(10000));
    // An exit code has a meaning only after a normal exit; a crash must not pass for an orderly
    // refusal.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(p.readAllStandardError().contains("shop.json")) << "names the broken file";
}

} // namespace
