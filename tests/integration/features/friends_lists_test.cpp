// What the loads and the live session bring to friends and the party in the
// client as its root composes them, against the stand-in: the picker's stable
// order, names and replies that cannot be read, the first load's notification
// of unseen requests, the live friend messages and a flood of them, and the
// HUD party rows.
#include "friends_fixture.h"

#include "friends/party.h"

#include <nlohmann/json.hpp>

using features::Friends;
using namespace wiringtest;

namespace {

// The seen requests the client finds in its preferences at the start.
QJsonObject seen_prefs(const QStringList& seen)
{
    return QJsonObject { { "seenRequests", QJsonArray::fromStringList(seen) } };
}

// The online players offered: the demo player's second, and one above them.
constexpr const char* kOnlineGoneAndSunny
    = R"({"players":[{"steamId":"76561190000000099","name":"Gone","species":"Deer"},)"
      R"({"steamId":"76561190000000022","name":"Sunny Trike","species":"Triceratops"}]})";

TEST(OnlinePicker, PlayersAlreadyListedKeepTheirPlace)
{
    const QList<OnlinePlayerRow> shown { { QString(), QStringLiteral("—") }, { "A", "a · x" },
        { "B", "b · y" }, { "C", "c · z" } };
    auto reply = net::Json::parse(R"({"players": [{"steamId": "D", "name": "d", "species": "w"},
        {"steamId": "C", "name": "c", "species": "z"}, {"steamId": "A", "name": "a", "species": "x"}]})");
    const auto rows = Friends::merge_online_rows(shown, reply);
    QStringList ids;
    for (const auto& r : rows)
        ids.append(r.steam_id);
    // B has left but keeps his place, so C is still at index 3.
    EXPECT_EQ(ids, (QStringList { QString(), "A", "B", "C", "D" }));
    EXPECT_EQ(rows[0].label, QStringLiteral("— เลือกผู้เล่นที่ออนไลน์ —"));
    EXPECT_EQ(rows[2].label, QStringLiteral("b · y · ออฟไลน์"));
    EXPECT_EQ(rows[4].label, QStringLiteral("d · w"));
    // Marked once; back online, the fresh label returns.
    EXPECT_EQ(
        Friends::merge_online_rows(rows, net::Json::object())[2].label, QStringLiteral("b · y · ออฟไลน์"));
    auto back = net::Json::parse(R"({"players": [{"steamId": "B", "name": "b", "species": "v"}]})");
    EXPECT_EQ(Friends::merge_online_rows(rows, back)[2].label, QStringLiteral("b · v"));
    EXPECT_EQ(
        Friends::merge_online_rows({ { QString(), QStringLiteral("—") } }, net::Json::object()).size(), 1);
}

class PickedPlayer : public FriendsTest
{
protected:
    void before_signin() override { script_online(kOnlineGoneAndSunny); }
};
TEST_F(PickedPlayer, RequestGoesToThePickedPlayerAfterSomeoneAboveLeft)
{
    // The user picked Sunny at index 2; the refresh no longer lists the
    // player above.
    ASSERT_EQ(bridge.online_player_rows()->rowCount(), 3);
    EXPECT_EQ(bridge.online_player_rows()->rows()[2].steam_id, kSecondId);
    friends().refresh();
    ASSERT_TRUE(wait_for([&] { return bridge.online_player_rows()->rows()[1].label.endsWith("ออฟไลน์"); }));
    EXPECT_GT(bridge.online_player_rows()->rowCount(), 3);
    bridge.friend_request(2, QString());
    ASSERT_TRUE(wait_for([&] { return requests_to("POST", "/api/friends/request") == 1; }));
    EXPECT_EQ(last_body("POST", "/api/friends/request").value("steamId").toString(), kSecondId);
}

TEST_F(FriendsTest, OnlinePlayersFromTheServiceFillRowsAndLabels)
{
    EXPECT_EQ(bridge.online_player_names()->rowCount(), bridge.online_player_rows()->rowCount());
    EXPECT_TRUE(bridge.online_player_rows()->rows()[0].steam_id.isEmpty());
}

// One friend's name cut inside an emoji (a lone surrogate) costs that one
// character, not the list: every friend and the pending request still show.
// A reply that is no JSON at all is a failure the player sees, and the rows
// on screen stay.
TEST_F(FriendsTest, ABrokenNameCostsOneCharacterAndAnUnreadableListSaysSo)
{
    script_body("/api/friends",
        R"({"friends":[{"steamId":"76561190000000041","name":"Rex \ud800","online":true},)"
        R"({"steamId":"76561190000000042","name":"Bo"}],)"
        R"("incoming":[{"steamId":"76561190000000043","name":"\udc00Pat\ud83e"}],"outgoing":[]})");
    friends().refresh();
    ASSERT_TRUE(wait_for([&] {
        const QList<FriendRow> shown = bridge.friend_rows()->rows();
        return !shown.isEmpty() && shown[0].steam_id == QStringLiteral("76561190000000041");
    }));
    const QList<FriendRow> rows = bridge.friend_rows()->rows();
    ASSERT_EQ(rows.size(), 2);
    ASSERT_EQ(bridge.friend_request_rows()->rowCount(), 1);
    EXPECT_EQ(rows[0].name, QStringLiteral(u"Rex \ufffd"));
    EXPECT_EQ(rows[1].name, QStringLiteral("Bo"));
    EXPECT_EQ(bridge.friend_request_rows()->rows()[0].name, QStringLiteral(u"\ufffdPat\ufffd"));
    EXPECT_EQ(bridge.friend_status(), QString());

    script_body("/api/friends", R"({"friends":[{"steamId":"76561190000000041","name":"Rex)");
    friends().refresh();
    ASSERT_TRUE(wait_for([&] { return !bridge.friend_status().isEmpty(); }));
    EXPECT_EQ(bridge.friend_status(), QStringLiteral("โหลดรายชื่อเพื่อนไม่ได้: อ่านคำตอบจากเซิร์ฟไม่ได้"));
    EXPECT_EQ(bridge.friend_rows()->rowCount(), 2);
    EXPECT_EQ(bridge.friend_request_rows()->rowCount(), 1);
}

struct AnnounceCase
{
    QStringList seen;
    int notices;
    QStringList seen_after;
};
class FirstLoad : public FriendsTest, public testing::WithParamInterface<AnnounceCase>
{
protected:
    QJsonObject ui_prefs() const override { return seen_prefs(GetParam().seen); }
};
// The sign-in's first hello loads the lists and tells the unseen incoming
// requests; the seen ones are saved with the preferences.
TEST_P(FirstLoad, AnnouncesUnseenIncomingRequestsOnce)
{
    ASSERT_TRUE(wait_for([&] { return seen() == GetParam().seen_after; }));
    EXPECT_EQ(notices().size(), GetParam().notices);
    if (GetParam().notices) {
        EXPECT_EQ(notices()[0], QStringLiteral("👥 มีคำขอเป็นเพื่อน 1 คน — ตอบรับหรือปฏิเสธได้ที่หน้าหลัก"));
    }
    ui_prefs_wait_written();
    const QJsonObject saved = QJsonDocument::fromJson(dir.read("ui-prefs.json")).object();
    EXPECT_EQ(saved.value("seenRequests").toVariant().toStringList(), GetParam().seen_after);
    friends().refresh(); // later in the session: nothing more
    ASSERT_TRUE(wait_for([&] { return requests_to("GET", "/api/friends") == 2; }));
    EXPECT_TRUE(stays_true_for([&] { return notices().size() == GetParam().notices; }, 300));
    EXPECT_EQ(notices().size(), GetParam().notices);
    EXPECT_EQ(seen(), GetParam().seen_after);
}
INSTANTIATE_TEST_SUITE_P(Cases, FirstLoad,
    testing::Values(AnnounceCase { { "76561190000000077" }, 1, { "76561190000000033" } },
        AnnounceCase { { "76561190000000033", "76561190000000077" }, 0, { "76561190000000033" } },
        AnnounceCase { {}, 1, { "76561190000000033" } }));

struct PartyCase
{
    const char* member;
    const char* dist;
    const char* name;
    const char* status;
    bool low;
};
class HudParty : public testing::TestWithParam<PartyCase>
{
};
TEST_P(HudParty, MemberRows)
{
    const auto members
        = net::Json::array({ net::Json::parse(GetParam().member), net::Json { { "me", true } } });
    const auto rows = features::hud_collect_party_rows(members);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].dist_text, QString::fromUtf8(GetParam().dist));
    EXPECT_EQ(rows[0].name_text, QString::fromUtf8(GetParam().name));
    EXPECT_EQ(rows[0].stats_text, QString::fromUtf8(GetParam().status));
    EXPECT_EQ(rows[0].low_health, GetParam().low);
}
INSTANTIATE_TEST_SUITE_P(Cases, HudParty,
    testing::Values(
        PartyCase { R"({"leader": true, "name": "Rex", "dist": 42, "inGame": false, "health": 0.1})", "42 ม.",
            "👑 Rex", "ไม่ได้อยู่ในเกม", false },
        PartyCase {
            R"({"name": "T", "dist": "42", "inGame": true, "species": "Trike", "health": 0.2, "stamina": 1.7})",
            "", "T", "Trike · โต 0% · ❤ 20% · ⚡ 100%", true },
        PartyCase { R"({"name": "B", "inGame": true, "species": "S", "growth": 0.5, "stamina": 0.5,
                 "boneBreak": 0.456})",
            "", "B", "S · โต 50% · ❤ 0% · ⚡ 50% · 🦴 46%", false },
        PartyCase { "7", "", "", "ไม่ได้อยู่ในเกม", false }));

TEST(HudPartyNumbers, NonFiniteValuesCountAsMissing)
{
    net::Json m { { "name", "N" }, { "inGame", true }, { "species", "S" }, { "health", std::nan("") },
        { "stamina", std::numeric_limits<double>::infinity() }, { "dist", std::nan("") } };
    const auto rows = features::hud_collect_party_rows(net::Json::array({ m }));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].health, -1.0f);
    EXPECT_EQ(rows[0].stamina, -1.0f);
    EXPECT_EQ(rows[0].dist_text, QString());
    EXPECT_FALSE(rows[0].low_health);
}
// The live "friend" messages: a request is told and remembered as seen once,
// an acceptance told; both reload the lists; another kind means nothing. The
// first message of a quiet spell acts at once; those that follow within a
// second act together at its end.
TEST_F(FriendsTest, LiveFriendMessagesTellRememberAndReload)
{
    // The first hello told the pending request and remembered it.
    ASSERT_TRUE(wait_for([&] { return seen() == QStringList { "76561190000000033" }; }));
    const int told = int(notices().size());
    const int lists = requests_to("GET", "/api/friends");
    const auto friend_message = [](const char* kind, const char* from, const char* name) {
        return QJsonObject { { "type", "friend" }, { "kind", kind }, { "from", from }, { "name", name } };
    };
    push_live(friend_message("request", "76561190000001234", ""));
    ASSERT_TRUE(wait_for([&] { return notices().size() == told + 1; }));
    EXPECT_EQ(notices().last(), QStringLiteral("👥 Steam …1234 ขอเป็นเพื่อน — ตอบรับหรือปฏิเสธได้ที่หน้าหลัก"));
    EXPECT_EQ(seen(), (QStringList { "76561190000000033", "76561190000001234" }));
    push_live(friend_message("request", "76561190000001234", "Pat"));
    push_live(friend_message("request", "", "Nobody"));
    push_live(friend_message("accepted", "1", "Bo"));
    push_live(friend_message("removed", "1", "Bo"));
    ASSERT_TRUE(wait_for([&] { return notices().size() == told + 3; }));
    EXPECT_EQ(notices()[told + 1], QStringLiteral("👥 มีคำขอเป็นเพื่อน 2 คน — ตอบรับหรือปฏิเสธได้ที่หน้าหลัก"));
    EXPECT_EQ(notices()[told + 2], QStringLiteral("✅ Bo รับเป็นเพื่อนแล้ว — แชร์ตำแหน่งกันได้ที่หน้าหลัก"));
    // Already seen: remembered once.
    EXPECT_EQ(seen(), (QStringList { "76561190000000033", "76561190000001234" }));
    EXPECT_TRUE(wait_for([&] { return requests_to("GET", "/api/friends") == lists + 2; }));
    EXPECT_TRUE(count_stays("GET", "/api/friends", lists + 2));
    push_live(friend_message("removed", "1", "Bo"));
    EXPECT_TRUE(stays_true_for([&] { return notices().size() == told + 3; }, 300));
}

// A flood of friend requests, each from another sender, handed to the live
// session's subscribers as the connection hands them: a notification, a
// save of the seen senders and a reload per second, however many arrive,
// and the senders remembered stay a bounded list.
TEST_F(FriendsTest, AFloodOfRequestsIsToldAndReloadedOncePerSecond)
{
    ASSERT_TRUE(wait_for([&] { return !seen().isEmpty(); }));
    const int told = int(notices().size());
    const int lists = requests_to("GET", "/api/friends");
    for (int i = 0; i < 5000; ++i)
        app->services.net->live_dispatch_message(net::Json { { "type", "friend" }, { "kind", "request" },
            { "from", std::to_string(76561190000100000LL + i) }, { "name", "Flood" } });
    ASSERT_TRUE(wait_for([&] { return notices().size() == told + 2; }));
    EXPECT_EQ(notices()[told + 1], QStringLiteral("👥 มีคำขอเป็นเพื่อน 4999 คน — ตอบรับหรือปฏิเสธได้ที่หน้าหลัก"));
    EXPECT_TRUE(wait_for([&] { return requests_to("GET", "/api/friends") == lists + 2; }));
    EXPECT_TRUE(count_stays("GET", "/api/friends", lists + 2));
    EXPECT_EQ(notices().size(), told + 2);
    EXPECT_EQ(seen().size(), Friends::kSeenRequestsMax);
    EXPECT_EQ(seen().last(), QStringLiteral("76561190000104999"));
    ui_prefs_wait_written();
    const QJsonObject saved = QJsonDocument::fromJson(dir.read("ui-prefs.json")).object();
    EXPECT_EQ(saved.value("seenRequests").toVariant().toStringList(), seen());
}

} // namespace
