// Help requests against the stand-in: the questions, the generation rule,
// the poll that runs only while the help page is shown or an operation is
// under way, and the state texts of the help page and the overlay.
#include "feature_fixture.h"

#include "help/help.h"

using features::Help;

namespace {

class HelpTest : public FeatureFixture
{
protected:
    void SetUp() override
    {
        FeatureFixture::SetUp();
        standin.post_json(
            "/_standin/sim", QJsonObject { { "help", QJsonObject { { "waitSec", 1 }, { "workSec", 1 } } } });
    }
    Help help { ctx, session, confirm, &host, AppBridgeHelpView(bridge) };
};

TEST_F(HelpTest, DropIsSentAtOnceOtherToolsAskFirst)
{
    help.on_help_request(QStringLiteral("unstuck"));
    EXPECT_TRUE(bridge.dlg_open());
    EXPECT_EQ(bridge.dlg_icon(), QStringLiteral("🛟"));
    EXPECT_EQ(bridge.dlg_title(), QStringLiteral("ย้ายออกจากจุดติด"));
    EXPECT_FALSE(bridge.dlg_danger());
    bridge.dialog_accept(false);
    help.on_help_request(QStringLiteral("respawn"));
    EXPECT_TRUE(bridge.dlg_danger());
    bridge.dialog_accept(false);
    help.on_help_request(QStringLiteral("fly"));
    EXPECT_FALSE(bridge.dlg_open());
    EXPECT_TRUE(count_stays("POST", "/api/help/start", 0));
    EXPECT_EQ(bridge.help_status(), QString());

    help.on_help_request(QStringLiteral("drop"));
    EXPECT_EQ(bridge.help_status(), QStringLiteral("กำลังส่งคำขอ…"));
    EXPECT_TRUE(bridge.help_busy());
    ASSERT_TRUE(wait_for([&] { return !help.busy(); }));
    EXPECT_EQ(last_body("POST", "/api/help/start").value("kind").toString(), QStringLiteral("drop"));
}

TEST_F(HelpTest, AnOperationIsFollowedToItsEndWithOneFinalOverlay)
{
    bridge.set_page(QStringLiteral("help"));
    help.on_help_request(QStringLiteral("loc"));
    bridge.dialog_accept(true);
    help.open_page();
    ASSERT_TRUE(
        wait_for([&] { return host.overlays.size() > 0 && host.overlays.last().endsWith("final"); }, 15000));
    EXPECT_FALSE(help.active());
    EXPECT_FALSE(bridge.help_busy());
    EXPECT_TRUE(host.overlays.last().startsWith(QStringLiteral("✓|พิกัดของฉัน|")));
    const auto finals = [&] {
        return std::count_if(
            host.overlays.begin(), host.overlays.end(), [](const QString& o) { return o.endsWith("final"); });
    };
    const auto shown = finals();
    // Two later polls report the ended operation again.
    const int polls = count_of("GET", "/api/help");
    ASSERT_TRUE(wait_for([&] { return count_of("GET", "/api/help") >= polls + 2; }, 5000));
    EXPECT_TRUE(stays_true_for([&] { return finals() == shown; }, 200));
}

TEST_F(HelpTest, PollsOnlyWhileTheHelpPageIsShownOrAnOperationRuns)
{
    bridge.set_page(QStringLiteral("help"));
    help.open_page();
    ASSERT_TRUE(wait_for([&] { return count_of("GET", "/api/help") >= 2; }, 4000));
    // Just after a poll: the next is a second away.
    bridge.set_page(QStringLiteral("home"));
    const int before = count_of("GET", "/api/help");
    EXPECT_TRUE(count_stays("GET", "/api/help", before, 1300));
    // Its timer has gone too: nothing wakes for the help page any more.
    EXPECT_FALSE(help.polling());
    help.open_page();
    EXPECT_TRUE(help.polling());
    help.reset_session();
    EXPECT_FALSE(help.polling());
}

TEST_F(HelpTest, OnlyTheLatestStartIsApplied)
{
    script("/api/help/start", QJsonObject { { "delayMs", 800 }, { "status", 500 }, { "error", "ช้าไป" } });
    help.begin_request(QStringLiteral("drop"));
    help.begin_request(QStringLiteral("unstuck"));
    ASSERT_TRUE(wait_for([&] { return !help.busy(); }));
    // The first start's late failure goes out and lands.
    ASSERT_TRUE(wait_for([&] { return answered("POST", "/api/help/start"); }));
    EXPECT_TRUE(stays_true_for([&] { return bridge.help_status() != QStringLiteral("ช้าไป"); }, 200));
}

#define EMOJI10 "🦖🦕🦖🦕🦖🦕🦖🦕🦖🦕"
#define EMOJI66 EMOJI10 EMOJI10 EMOJI10 EMOJI10 EMOJI10 EMOJI10 "🦖🦕🦖🦕🦖🦕"
#define EMOJI70 EMOJI66 "🦖🦕🦖🦕"

struct StateCase
{
    const char* reply;
    bool active_before;
    const char* status;
    const char* location;
    int cooldown;
    const char* overlay; // "" none
    bool busy;
};
class HelpState : public HelpTest, public testing::WithParamInterface<StateCase>
{
};
TEST_P(HelpState, StatusLocationCooldownAndOverlay)
{
    const StateCase c = GetParam();
    if (c.active_before) {
        script("/api/help/start",
            QJsonObject { { "status", 500 }, { "error", "x" } }); // keeps the page idle text-free
        help.begin_request(QStringLiteral("drop"));
        ASSERT_TRUE(wait_for([&] { return !help.busy(); }));
        // A failed start leaves nothing active; start again without a reply.
        script("/api/help/start", QJsonObject { { "delayMs", 5000 } });
        help.begin_request(QStringLiteral("drop"));
    }
    bridge.set_help_status(QStringLiteral("old"));
    help.apply_state(net::Json::parse(c.reply));
    EXPECT_EQ(bridge.help_status(), QString::fromUtf8(c.status));
    EXPECT_EQ(bridge.help_location_text(), QString::fromUtf8(c.location));
    EXPECT_EQ(bridge.help_seconds_left(), c.cooldown);
    EXPECT_EQ(bridge.help_busy(), c.busy);
    EXPECT_EQ(host.overlays.isEmpty() ? QString() : host.overlays.last(), QString::fromUtf8(c.overlay));
}
INSTANTIATE_TEST_SUITE_P(Cases, HelpState,
    testing::Values(
        StateCase {
            R"({"op": {"kind": "unstuck", "status": "wait", "left": 5}, "location": {"x": 1, "y": 2.5}, "dropCooldown": 30})",
            false, "ย้ายออกจากจุดติด · อีก 5 วินาที", "X 1 · Y 2.5 · Z null", 30,
            "5|ย้ายออกจากจุดติด · อีก 5 วินาที|อยู่นิ่ง ๆ ขยับเกิน 5 เมตรหรือเสียเลือดจะยกเลิก|0|open", true },
        StateCase { R"({"op": {"status": "wait"}, "dropCooldown": -3})", false, "ตายเพื่อเกิดใหม่ · อีก 0 วินาที",
            "ต้องอยู่ในเกมก่อน", 0, "0|ตายเพื่อเกิดใหม่ · อีก 0 วินาที|อยู่นิ่ง ๆ ขยับเกิน 5 เมตรหรือเสียเลือดจะยกเลิก|0|open",
            true },
        StateCase { R"({"op": {"kind": "drop", "status": "working"}, "location": 5, "dropCooldown": 2.5})",
            false, "กำลังดำเนินการ รอเกมยืนยัน…", "ต้องอยู่ในเกมก่อน", 0, "⏳|ปล่อยของ|กำลังดำเนินการ รอเกมยืนยัน…|0|open",
            true },
        StateCase { R"({"op": null})", false, "เลือกคำสั่งที่ต้องการใช้กับไดโนของคุณ", "ต้องอยู่ในเกมก่อน", 0, "", false },
        StateCase { R"({"op": {"kind": "loc", "status": "done", "msg": "m"}})", false, "old", "ต้องอยู่ในเกมก่อน",
            0, "", false },
        StateCase {
            R"({"op": {"kind": "loc", "status": "failed", "msg": "0123456789012345678901234567890123456789012345678901234567890123456789"}})",
            true, "0123456789012345678901234567890123456789012345678901234567890123456789", "ต้องอยู่ในเกมก่อน",
            0, "✕|พิกัดของฉัน|012345678901234567890123456789012345678901234567890123456789012345|2|final",
            false },
        // 70 characters outside the basic plane: 66 of them, not 33.
        StateCase { R"({"op": {"kind": "loc", "status": "failed", "msg": ")" EMOJI70 R"("}})", true, EMOJI70,
            "ต้องอยู่ในเกมก่อน", 0, "✕|พิกัดของฉัน|" EMOJI66 "|2|final", false }));

} // namespace
