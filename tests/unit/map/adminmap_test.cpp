/*
 * Clicks, tool switches and status polls are driven through the admin map's functions, and the
 * tests check what reaches the fake host, the bridge's status text and its busy flag. A click is
 * scaled from panel pixels to world units with the bounds of the last hello, and becomes a warp
 * only inside a usable map. Requests share one path and one busy flag, so a test has to answer the
 * first before another can go out. Answers belong to the session that sent them: one that arrives
 * after the session was renewed changes no shown state.
 */
#include "map_fixture.h"

#include "map/adminmap.h"
#include "map/mapinfo.h"

#include "category_log.h"

using namespace maptest;

namespace {

// Polls, switches and warps use this one path, so host.count(kTools) counts them together. It
// drops when a request is answered, so it gives those still waiting and not the total ever sent.
const QString kTools = QStringLiteral("/api/admin/tools");

// Takes Json and not numbers so that a case can put a string where a bound belongs.
Json bounds(Json min_x, Json max_x, Json min_y, Json max_y)
{
    return Json { { "worldMinX", min_x }, { "worldMaxX", max_x }, { "worldMinY", min_y },
        { "worldMaxY", max_y } };
}

class AdminMap : public MapFixture
{
protected:
    // An 8000 by 8000 world lies on a 1024 by 1024 panel, so one pixel is 7.8125 world units on
    // both axes. The y bounds start below zero, which shows whether the minimum is added back
    // after scaling.
    void SetUp() override
    {
        live.is_admin = true;
        hello_with_map(bounds(0, 8000, -4000, 4000));
        bridge.set_map_w(1024);
        bridge.set_map_h(1024);
        bridge.set_adminmap_warp_mode(true);
    }
    // Reads the newest request. A request without a body is reported as GET, so polls and commands
    // can be compared in the same way; at least one request must have been sent.
    QString sent_body() const
    {
        const auto& body = host.json_calls.back().request.body;
        return body ? map::json_compact_sorted(*body) : QStringLiteral("GET");
    }
    // Fails the test if no request on the path is waiting. With two waiting, the older one is
    // answered first, which the late answer test relies on.
    void answer(Json value) { ASSERT_TRUE(host.answer(kTools, net::ApiResult::success(std::move(value)))); }
};

struct WarpCase
{
    const char* name;
    float x, y;
    // The exact compact JSON with sorted keys, so a change in number format such as 4000 for
    // 4000.0 fails too.
    const char* body; // empty: not sent
};
class AdminWarp : public AdminMap, public ::testing::WithParamInterface<WarpCase>
{
};
// A sent warp marks the panel busy and shows the waiting text. A refused click sends nothing and
// shows the hint to pick a point inside the map.
TEST_P(AdminWarp, ClickBecomesWorldPointOrHint)
{
    map::adminmap_pick_point(ctx, GetParam().x, GetParam().y);
    if (*GetParam().body) {
        ASSERT_EQ(host.count(kTools), 1);
        EXPECT_EQ(sent_body(), QString::fromUtf8(GetParam().body));
        EXPECT_EQ(bridge.game_status_text(), QStringLiteral("กำลังรอเกมยืนยัน…"));
        EXPECT_TRUE(bridge.adminmap_busy());
    } else {
        EXPECT_EQ(host.count(kTools), 0);
        EXPECT_EQ(bridge.game_status_text(), QStringLiteral("เลือกจุดภายในแผนที่"));
    }
}
// For "inside", x is 512 / 1024 * 8000 = 4000 and y is -4000 + 256 / 1024 * 8000 = -2000. Both
// edges count as inside, so 0 and 1024 are sent, while half a pixel beyond either side is refused.
// NaN is refused as well.
INSTANTIATE_TEST_SUITE_P(Cases, AdminWarp,
    ::testing::Values(WarpCase { "inside", 512, 256, R"({"action":"warp","x":4000.0,"y":-2000.0})" },
        WarpCase { "far_edge", 1024, 1024, R"({"action":"warp","x":8000.0,"y":4000.0})" },
        WarpCase { "near_edge", 0, 0, R"({"action":"warp","x":0.0,"y":-4000.0})" },
        WarpCase { "left_of_picture", -0.5f, 10, "" }, WarpCase { "right_of_picture", 1024.5f, 10, "" },
        WarpCase { "not_finite", std::numeric_limits<float>::quiet_NaN(), 10, "" }),
    [](const auto& info) { return info.param.name; });

TEST_F(AdminMap, BoundsThatGiveNoUsableMapStopTheWarp)
{
    // In order: no width, no height, reversed x, a bound that is text, missing y bounds, and an
    // array in place of an object. In the last case each bound is finite, but 1e308 - (-1e308)
    // overflows a double to infinity.
    const Json cases[] = { bounds(100, 100, -4000, 4000), bounds(0, 8000, 5, 5), bounds(8000, 0, -4000, 4000),
        bounds("a", 8000, -4000, 4000), Json { { "worldMinX", 0 }, { "worldMaxX", 8000 } }, Json::array(),
        bounds(0, 1e308, -1e308, 1e308) };
    for (const Json& b : cases) {
        EXPECT_FALSE(map::adminmap_click_to_world(b, 10, 10, 1024, 1024)) << b.dump();
        hello_with_map(b);
        // Cleared on each pass, or the hint left by the previous case would satisfy the check
        // below.
        bridge.set_game_status_text(QString());
        map::adminmap_pick_point(ctx, 10, 10);
        EXPECT_EQ(host.count(kTools), 0) << b.dump();
        EXPECT_EQ(bridge.game_status_text(), QStringLiteral("เลือกจุดภายในแผนที่")) << b.dump();
    }
    // A picture of no size cannot be clicked into either.
    EXPECT_FALSE(map::adminmap_click_to_world(bounds(0, 8000, -4000, 4000), 0, 0, 0, 1024));
}

// The first click lies outside the panel, where warp mode would show the hint, so the unchanged
// text proves that the mode is checked before the position. The next two are good points, stopped
// by the missing admin right and then by the missing hello.
TEST_F(AdminMap, ClicksOutsideWarpModeOrByOthersDoNothing)
{
    bridge.set_adminmap_warp_mode(false);
    map::adminmap_pick_point(ctx, -5, -5);
    bridge.set_adminmap_warp_mode(true);
    live.is_admin = false;
    map::adminmap_pick_point(ctx, 512, 256);
    live.is_admin = true;
    live.last_hello.reset();
    map::adminmap_pick_point(ctx, 512, 256);
    EXPECT_EQ(host.count(kTools), 0);
    EXPECT_EQ(bridge.game_status_text(), QStringLiteral("รอสถานะจากเกม"));
}

// The two switches send their tool; any other verb sends nothing and is
// refused with a log line.
TEST_F(AdminMap, ToolVerbsSwitchTheirToolAndUnknownOnesAreRefused)
{
    // Verbs are matched exactly: another case, a trailing space or an empty string is refused just
    // like an unknown word.
    const struct
    {
        const char* verb;
        bool on;
        const char* body; // none: refused
    } cases[] = {
        { "spectator", true, R"({"action":"spectator","enabled":true})" },
        { "hidden", false, R"({"action":"hidden","enabled":false})" },
        { "teleport", true, nullptr },
        { "fly", true, nullptr },
        { "Hidden", true, nullptr },
        { "hidden ", false, nullptr },
        { "", true, nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.verb);
        CategoryLog log("morkalin.map");
        // Taken before the call, so that a refused verb is measured by the change in waiting
        // requests.
        const int sent = host.count(kTools);
        map::adminmap_on_tool(ctx, QString::fromLatin1(c.verb), c.on);
        if (!c.body) {
            EXPECT_EQ(host.count(kTools), sent);
            EXPECT_TRUE(
                log.lines().contains(QStringLiteral("admin map: unknown tool %1 refused").arg(c.verb)))
                << log.lines().join('|').toStdString();
            continue;
        }
        EXPECT_EQ(sent_body(), QString::fromLatin1(c.body));
        // Frees the panel for the next verb. Left unanswered, this request would keep it busy and
        // the next switch would be lost.
        answer(Json::object());
    }
}

// A command given during a poll is dropped, not queued: the count stays at one and nothing follows
// once the answer comes. After that, an empty token and then a missing admin right each stop a
// poll.
TEST_F(AdminMap, OneRequestInFlightAndOnlyWithTokenAndAdmin)
{
    map::adminmap_status_poll(ctx);
    EXPECT_EQ(sent_body(), QStringLiteral("GET"));
    // The poll leaves the status line alone.
    EXPECT_EQ(bridge.game_status_text(), QStringLiteral("รอสถานะจากเกม"));
    map::adminmap_on_tool(ctx, QStringLiteral("hidden"), true); // lost while the poll is out
    EXPECT_EQ(host.count(kTools), 1);
    answer(Json { { "hidden", false }, { "spectator", false } });
    EXPECT_FALSE(bridge.adminmap_busy());
    EXPECT_FALSE(bridge.adminmap_hidden());

    host.token.clear();
    map::adminmap_status_poll(ctx);
    host.token = QStringLiteral("token");
    live.is_admin = false;
    map::adminmap_status_poll(ctx);
    EXPECT_EQ(host.count(kTools), 0);
}

struct AnswerCase
{
    const char* name;
    map::AdminMapRequest kind;
    // A failure carries the host's error text, which the status line shows after its own prefix.
    std::optional<Json> answer; // none: a failure
    const char* status;
    // True only when the answer holds both states as booleans; a single one, or text such as
    // "yes", is not enough.
    bool states_reported;
    bool repoll;
};
class AdminAnswer : public AdminMap, public ::testing::WithParamInterface<AnswerCase>
{
};
TEST_P(AdminAnswer, StatusTextFollowsTheAnswerAndTheRequest)
{
    const auto& c = GetParam();
    // A poll goes out without a body, which makes it a GET; the other kinds carry an empty object,
    // since only the kind decides how the answer is read here.
    map::adminmap_send_tools_request(
        ctx, c.kind == map::AdminMapRequest::Poll ? std::nullopt : std::optional(Json::object()), c.kind);
    ASSERT_TRUE(host.answer(kTools,
        c.answer ? net::ApiResult::success(*c.answer)
                 : net::ApiResult::failure(QStringLiteral("หมดเวลาเชื่อมต่อ"))));
    EXPECT_EQ(bridge.game_status_text(), QString::fromUtf8(c.status));
    EXPECT_EQ(bridge.adminmap_control(), c.states_reported);
    EXPECT_FALSE(bridge.adminmap_busy());
    // Work put off by the code under test lands in host.later as a delay in milliseconds and a
    // function. Nothing runs until the test calls it, so the two seconds are checked without
    // waiting.
    ASSERT_EQ(host.later.size(), c.repoll ? 1u : 0u);
    if (c.repoll) {
        EXPECT_EQ(host.later.front().first, 2000);
        host.later.front().second();
        EXPECT_EQ(sent_body(), QStringLiteral("GET"));
    }
}
using K = map::AdminMapRequest;
// "pending" set to true wins over any states beside it and asks for a new poll, so its hidden flag
// is not reported. The number 1 is not a boolean and does not count as pending. An answer without
// both states falls back on the kind: a warp is confirmed, while a switch or poll goes on waiting.
INSTANTIATE_TEST_SUITE_P(Cases, AdminAnswer,
    ::testing::Values(
        AnswerCase { "hidden_controlling", K::Switch, Json { { "hidden", true }, { "spectator", false } },
            "ยืนยันจากเกม · ควบคุมไดโน · ซ่อนตัวอยู่", true, false },
        AnswerCase { "flying_visible", K::Poll, Json { { "hidden", false }, { "spectator", true } },
            "ยืนยันจากเกม · โหมดบิน · มองเห็นตัว", true, false },
        AnswerCase { "warp_empty", K::Warp, Json::object(), "เกมยืนยันการวาร์ปแล้ว", false, false },
        AnswerCase {
            "warp_half_state", K::Warp, Json { { "hidden", true } }, "เกมยืนยันการวาร์ปแล้ว", false, false },
        AnswerCase { "switch_empty", K::Switch, Json::object(), "รอสถานะจากเกม", false, false },
        AnswerCase { "poll_empty", K::Poll, Json { { "spectator", "yes" } }, "รอสถานะจากเกม", false, false },
        AnswerCase { "pending", K::Switch, Json { { "pending", true }, { "hidden", true } },
            "ส่งคำสั่งแล้ว รอสถานะจากเกม หากไม่เปลี่ยนให้ตรวจสิทธิ์แอดมินในเกม", false, true },
        AnswerCase {
            "pending_not_bool", K::Warp, Json { { "pending", 1 } }, "เกมยืนยันการวาร์ปแล้ว", false, false },
        AnswerCase { "failure", K::Switch, std::nullopt, "ยังไม่ยืนยัน: หมดเวลาเชื่อมต่อ", false, false }),
    [](const auto& info) { return info.param.name; });

// The dropped answer must still clear the busy flag, or no later request could go out. The waiting
// text stays, because the answer may not write to the status line.
TEST_F(AdminMap, AnswerFromBeforeASignOutIsDroppedAndFreesThePanel)
{
    map::adminmap_on_tool(ctx, QStringLiteral("hidden"), true);
    host.sessions.renew(); // a sign-out, sign-in or address change
    answer(Json { { "hidden", true }, { "spectator", true } });
    EXPECT_FALSE(bridge.adminmap_hidden());
    EXPECT_EQ(bridge.game_status_text(), QStringLiteral("กำลังรอเกมยืนยัน…"));
    EXPECT_FALSE(bridge.adminmap_busy());
    map::adminmap_status_poll(ctx);
    EXPECT_EQ(host.count(kTools), 1);
}

// Here the panel was reset and is busy again with a new request when the old answer arrives.
// Clearing the flag for that answer would let a second request out beside the running one.
TEST_F(AdminMap, ALateAnswerLeavesTheNewSessionsRequestBusy)
{
    map::adminmap_on_tool(ctx, QStringLiteral("hidden"), true);
    host.sessions.renew();
    // The session restart frees the panel for the new session at once.
    map::adminmap_reset(ctx);
    EXPECT_FALSE(bridge.adminmap_busy());
    map::adminmap_status_poll(ctx);
    ASSERT_EQ(host.count(kTools), 2);
    answer(Json { { "hidden", true }, { "spectator", true } }); // the old one
    EXPECT_TRUE(bridge.adminmap_busy());
    EXPECT_FALSE(bridge.adminmap_hidden());
    answer(Json { { "hidden", true }, { "spectator", false } });
    EXPECT_FALSE(bridge.adminmap_busy());
    EXPECT_TRUE(bridge.adminmap_hidden());
}

} // namespace
