// Friend requests and removals in the client as its root composes them,
// against the stand-in: the request target, ids left empty, error texts,
// lists that an action's reply lacks, and the removal question.
#include "friends_fixture.h"

using namespace wiringtest;

namespace {

// The online players offered: the demo player's second.
constexpr const char* kOnlineSunny
    = R"({"players":[{"steamId":"76561190000000022","name":"Sunny Trike","species":"Triceratops"}]})";

// One way of asking for a friend: the picker row and the typed text go in together, and the id in
// sent is the one the request body must carry.
struct TargetCase
{
    // Row of the online picker, which holds two: 0 is the placeholder and 1 is Sunny. The values
    // -4 and 9 lie outside those rows and must count as no pick.
    int index;
    const char* typed;
    const char* sent; // nullptr: nothing is sent
};
class RequestTarget : public FriendsTest, public testing::WithParamInterface<TargetCase>
{
protected:
    // The picker shows the placeholder and Sunny.
    void before_signin() override { script_online(kOnlineSunny); }
};
TEST_P(RequestTarget, PickedPlayerWinsThenTrimmedTypedId)
{
    // The cases' indices rest on exactly these two rows, and reading rows()[1] below needs the
    // second one, so a wrong count ends the test here.
    ASSERT_EQ(bridge.online_player_rows()->rowCount(), 2);
    EXPECT_EQ(bridge.online_player_rows()->rows()[1].label, QStringLiteral("Sunny Trike · Triceratops"));
    bridge.friend_request(GetParam().index, QString::fromUtf8(GetParam().typed));
    // A request that must not happen gives nothing to wait for, so the count is watched to stay at
    // zero instead.
    if (!GetParam().sent) {
        EXPECT_TRUE(count_stays("POST", "/api/friends/request", 0));
        return;
    }
    // This wait ends as soon as a request is in; the exact count after it catches a second one
    // sent along with it.
    ASSERT_TRUE(wait_for([&] { return requests_to("POST", "/api/friends/request") > 0; }));
    ASSERT_EQ(requests_to("POST", "/api/friends/request"), 1);
    EXPECT_EQ(last_body("POST", "/api/friends/request").value("steamId").toString(), GetParam().sent);
}
// A picked row beats the text: index 1 sends kSecondId although another id is typed. Indices 0 and
// -4 fall back to the typed id, and the spaces around it in the first case are gone from the body.
// Three spaces trim to nothing, so that case sends no request, just like the two with empty text.
INSTANTIATE_TEST_SUITE_P(Cases, RequestTarget,
    testing::Values(TargetCase { 0, "  76561190000000099 ", "76561190000000099" },
        TargetCase { -4, "76561190000000099", "76561190000000099" },
        TargetCase { 1, "76561190000000099", kSecondId }, TargetCase { 0, "   ", nullptr },
        TargetCase { 0, "", nullptr }, TargetCase { 9, "", nullptr }));

// An action that takes a player's id, wrapped in a function so that calls with different
// parameters run through the same test body.
struct EmptyIdCase
{
    const char* name;
    std::function<void(AppBridge&, const QString&)> act;
    const char* path;
};
class EmptyIds : public FriendsTest, public testing::WithParamInterface<EmptyIdCase>
{
};
TEST_P(EmptyIds, NothingIsSentOrAsked)
{
    for (const char* id : { "", "   " }) {
        GetParam().act(bridge, QString::fromLatin1(id));
        // friend_remove asks before it sends, so counting requests alone would pass for it even if
        // an empty id opened the question.
        EXPECT_FALSE(bridge.dlg_open());
    }
    // Checked once after both ids, so a request caused by either of them fails the case.
    EXPECT_TRUE(count_stays("POST", QString::fromLatin1(GetParam().path), 0));
}
INSTANTIATE_TEST_SUITE_P(Cases, EmptyIds,
    testing::Values(
        EmptyIdCase { "respond", [](AppBridge& b, const QString& id) { b.friend_respond(id, true); },
            "/api/friends/respond" },
        EmptyIdCase { "share", [](AppBridge& b, const QString& id) { b.friend_share(id, true); },
            "/api/friends/share" },
        EmptyIdCase {
            "remove", [](AppBridge& b, const QString& id) { b.friend_remove(id); }, "/api/friends/remove" }),
    [](const auto& info) { return std::string(info.param.name); });

struct ErrorCase
{
    int status;
    // Error text carried by the reply itself; nullptr leaves the member out of it.
    const char* error;
    const char* text;
};
class ActionErrors : public FriendsTest, public testing::WithParamInterface<ErrorCase>
{
};
TEST_P(ActionErrors, StatusCodesBecomeThaiTexts)
{
    QJsonObject f { { "status", GetParam().status } };
    if (GetParam().error)
        f.insert("error", GetParam().error);
    script("/api/friends/respond", f);
    bridge.friend_respond(QStringLiteral("76561190000000033"), true);
    ASSERT_TRUE(wait_for([&] { return !bridge.friend_status().isEmpty(); }));
    EXPECT_EQ(bridge.friend_status(), QString::fromUtf8(GetParam().text));
}
// 400, 404 and 429 have texts of their own, while 500 gets the general one. So does 409, although
// its reply carries an error text: that text is not what the player is shown.
INSTANTIATE_TEST_SUITE_P(Cases, ActionErrors,
    testing::Values(ErrorCase { 400, nullptr, "SteamID ไม่ถูกต้อง" }, ErrorCase { 404, nullptr, "ไม่พบคำขอนี้" },
        ErrorCase { 429, nullptr, "ส่งคำขอถึงคนนี้มากเกินไป" }, ErrorCase { 500, nullptr, "ทำไม่สำเร็จ ลองใหม่" },
        ErrorCase { 409, "อย่างอื่น", "ทำไม่สำเร็จ ลองใหม่" }));

TEST_F(FriendsTest, ActionRepliesReplaceTheListsAndRepliesWithoutListsKeepThem)
{
    // Taken before the action, as the number of friends that a reply without lists must leave in
    // place.
    const int shown = bridge.friend_rows()->rowCount();
    EXPECT_GT(bridge.friend_request_rows()->rowCount(), 0);
    EXPECT_TRUE(bridge.friend_request_rows()->rows()[0].incoming);
    script_body("/api/friends/share", "{}");
    bridge.friend_share(QString::fromLatin1(kSecondId), true);
    ASSERT_TRUE(wait_for([&] { return requests_to("POST", "/api/friends/share") == 1; }));
    // The reply lands and leaves the lists as they were.
    EXPECT_TRUE(stays_true_for(
        [&] {
            return bridge.friend_rows()->rowCount() == shown && bridge.friend_request_rows()->rowCount() > 0
                && bridge.friend_status().isEmpty();
        },
        300));
    EXPECT_EQ(bridge.friend_rows()->rowCount(), shown);
    EXPECT_GT(bridge.friend_request_rows()->rowCount(), 0);
    EXPECT_EQ(bridge.friend_status(), QString());
    bridge.friend_share(QString::fromLatin1(kSecondId), false);
    ASSERT_TRUE(wait_for([&] { return requests_to("POST", "/api/friends/share") == 2; }));
    // The default of true makes a missing or non-boolean "on" fail; the check passes just for an
    // explicit false.
    EXPECT_EQ(last_body("POST", "/api/friends/share").value("on").toBool(true), false);
}

TEST_F(FriendsTest, RemovingAsksFirstAndOnlyAcceptSends)
{
    bridge.friend_remove(QString::fromLatin1(kSecondId));
    EXPECT_TRUE(bridge.dlg_open());
    EXPECT_EQ(bridge.dlg_title(), QStringLiteral("ลบเพื่อนคนนี้?"));
    // The start of the text can name the player, so this compares the end alone; RemovalQuestion
    // compares whole texts.
    EXPECT_TRUE(bridge.dlg_text().endsWith(QStringLiteral("จะเลิกแชร์ตำแหน่งกันด้วย")));
    EXPECT_EQ(bridge.dlg_ok(), QStringLiteral("ลบเพื่อน"));
    EXPECT_TRUE(bridge.dlg_danger());
    bridge.dialog_accept(false);
    EXPECT_TRUE(count_stays("POST", "/api/friends/remove", 0));
    // The refusal used up the first question, so the removal is asked for again before it is
    // accepted.
    bridge.friend_remove(QString::fromLatin1(kSecondId));
    bridge.dialog_accept(true);
    ASSERT_TRUE(wait_for([&] { return requests_to("POST", "/api/friends/remove") == 1; }));
    EXPECT_EQ(last_body("POST", "/api/friends/remove").value("steamId").toString(), kSecondId);
}

struct RemovalCase
{
    const char* name;
    const char* id;
    const char* title;
    const char* body;
    const char* accept;
};
class RemovalQuestion : public FriendsTest, public testing::WithParamInterface<RemovalCase>
{
protected:
    // Two friends, one received and two sent requests, named and nameless.
    void before_signin() override
    {
        // Scripted before sign-in so that the client's lists come from this reply. The nameless
        // entries have no "name" member at all.
        script_body("/api/friends",
            R"({"friends":[{"steamId":"76561190000000022","name":"Sunny Trike","online":true,"share":true},)"
            R"({"steamId":"76561190000000055","online":false}],)"
            R"("incoming":[{"steamId":"76561190000000033","name":"Mud Bath"}],)"
            R"("outgoing":[{"steamId":"76561190000000044","name":"Long Neck"},{"steamId":"76561190000000066"}]})");
    }
};
// A withdrawn request must not ask about removing a friend, and the player
// asked about is named.
TEST_P(RemovalQuestion, NamesThePlayerAndWordsAWithdraw)
{
    ASSERT_EQ(bridge.friend_rows()->rowCount(), 2);
    ASSERT_EQ(bridge.friend_request_rows()->rowCount(), 3);
    bridge.friend_remove(QString::fromLatin1(GetParam().id));
    ASSERT_TRUE(bridge.dlg_open());
    EXPECT_EQ(bridge.dlg_title(), QString::fromUtf8(GetParam().title));
    EXPECT_EQ(bridge.dlg_text(), QString::fromUtf8(GetParam().body));
    EXPECT_EQ(bridge.dlg_ok(), QString::fromUtf8(GetParam().accept));
    EXPECT_TRUE(bridge.dlg_danger());
    bridge.dialog_accept(true);
    // Withdrawing a request and removing a friend go to the same path with the same body; the
    // cases differ in the wording of the question.
    ASSERT_TRUE(wait_for([&] { return requests_to("POST", "/api/friends/remove") == 1; }));
    EXPECT_EQ(last_body("POST", "/api/friends/remove").value("steamId").toString(), GetParam().id);
}
// The list that holds the id picks the wording. The id ending in 44 is in "outgoing" with a name,
// so the question is about withdrawing and names Long Neck; 66 is there without one and gets the
// general sentence. The id ending in 33 is in "incoming" and gets the text of a nameless friend,
// although the reply names Mud Bath.
INSTANTIATE_TEST_SUITE_P(Cases, RemovalQuestion,
    testing::Values(RemovalCase { "friend", "76561190000000022", "ลบเพื่อนคนนี้?",
                        "ลบ Sunny Trike ออกจากเพื่อน · จะเลิกแชร์ตำแหน่งกันด้วย", "ลบเพื่อน" },
        RemovalCase { "nameless_friend", "76561190000000055", "ลบเพื่อนคนนี้?", "จะเลิกแชร์ตำแหน่งกันด้วย", "ลบเพื่อน" },
        RemovalCase { "sent_request", "76561190000000044", "ยกเลิกคำขอเป็นเพื่อน?", "ยกเลิกคำขอที่ส่งถึง Long Neck",
            "ยกเลิกคำขอ" },
        RemovalCase { "nameless_sent_request", "76561190000000066", "ยกเลิกคำขอเป็นเพื่อน?", "คำขอที่ส่งไปจะถูกยกเลิก",
            "ยกเลิกคำขอ" },
        // A received request is answered, not withdrawn.
        RemovalCase {
            "received_request", "76561190000000033", "ลบเพื่อนคนนี้?", "จะเลิกแชร์ตำแหน่งกันด้วย", "ลบเพื่อน" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
