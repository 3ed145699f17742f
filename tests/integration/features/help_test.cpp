// Help requests in the client as its root composes them, against the
// stand-in: the questions, the generation rule, the poll that runs only while
// the help page is shown or an operation is under way, and the state texts of
// the help page and of the status banner over the game.
#include "feature_fixture.h"

#include "app/overlaymodule.h"
#include "help/help.h"
#include "overlay/overlaylogic.h"
#include "overlay/overlaywindows.h"

#include <QQmlEngineExtensionPlugin>

Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using features::Help;
using namespace wiringtest;

namespace {

class HelpTest : public FeatureRoot
{
protected:
    // The status banner is an overlay window.
    bool with_ui_engine() const override { return true; }
    void before_signin() override
    {
        standin.post_json(
            "/_standin/sim", QJsonObject { { "help", QJsonObject { { "waitSec", 1 }, { "workSec", 1 } } } });
    }
    Help& help() { return community().help; }
    // The status banner's card as the player sees it, "icon|title|text|state"
    // (0 under way, 1 done, 2 failed); empty while no banner was made.
    QString overlay()
    {
        map::BannerOverlay* banner = app->features.overlay->windows().status_banner();
        if (!banner)
            return {};
        const BannerView v = banner->view();
        int state = 0;
        for (int s : { 1, 2 })
            if (map::status_state_colour(s) == v.banner_color)
                state = s;
        return QStringList { v.banner_icon, v.banner_title, v.banner_text, QString::number(state) }.join('|');
    }
    // The results shown to go by themselves, as the log tells them.
    int finals() const { return int(dir.read("native.log").count("stash result overlay: ")); }
};

TEST_F(HelpTest, DropIsSentAtOnceOtherToolsAskFirst)
{
    bridge.help_start(QStringLiteral("unstuck"));
    EXPECT_TRUE(bridge.dlg_open());
    EXPECT_EQ(bridge.dlg_icon(), QStringLiteral("🛟"));
    EXPECT_EQ(bridge.dlg_title(), QStringLiteral("ย้ายออกจากจุดติด"));
    EXPECT_FALSE(bridge.dlg_danger());
    bridge.dialog_accept(false);
    bridge.help_start(QStringLiteral("respawn"));
    EXPECT_TRUE(bridge.dlg_danger());
    bridge.dialog_accept(false);
    bridge.help_start(QStringLiteral("fly"));
    EXPECT_FALSE(bridge.dlg_open());
    EXPECT_TRUE(count_stays("POST", "/api/help/start", 0));
    EXPECT_EQ(bridge.help_status(), QString());

    bridge.help_start(QStringLiteral("drop"));
    EXPECT_EQ(bridge.help_status(), QStringLiteral("กำลังส่งคำขอ…"));
    EXPECT_TRUE(bridge.help_busy());
    ASSERT_TRUE(wait_for([&] { return !bridge.help_busy(); }));
    EXPECT_EQ(last_body("POST", "/api/help/start").value("kind").toString(), QStringLiteral("drop"));
}

TEST_F(HelpTest, AnOperationIsFollowedToItsEndWithOneFinalOverlay)
{
    bridge.navigate(QStringLiteral("help"));
    bridge.help_start(QStringLiteral("loc"));
    bridge.dialog_accept(true);
    ASSERT_TRUE(wait_for([&] { return finals() > 0; }, 15000));
    EXPECT_FALSE(help().active());
    EXPECT_FALSE(bridge.help_busy());
    EXPECT_TRUE(overlay().startsWith(QStringLiteral("✓|พิกัดของฉัน|"))) << overlay().toStdString();
    const int shown = finals();
    // Two later polls report the ended operation again.
    const int polls = requests_to("GET", "/api/help");
    ASSERT_TRUE(wait_for([&] { return requests_to("GET", "/api/help") >= polls + 2; }, 5000));
    EXPECT_TRUE(stays_true_for([&] { return finals() == shown; }, 200));
}

TEST_F(HelpTest, PollsOnlyWhileTheHelpPageIsShownOrAnOperationRuns)
{
    bridge.navigate(QStringLiteral("help"));
    ASSERT_TRUE(wait_for([&] { return requests_to("GET", "/api/help") >= 2; }, 4000));
    // Just after a poll: the next is a second away.
    bridge.navigate(QStringLiteral("home"));
    const int before = requests_to("GET", "/api/help");
    EXPECT_TRUE(count_stays("GET", "/api/help", before, 1300));
    // Its timer has gone too: nothing wakes for the help page any more.
    EXPECT_FALSE(help().polling());
    bridge.navigate(QStringLiteral("help"));
    EXPECT_TRUE(help().polling());
    app->features.reset_session();
    EXPECT_FALSE(help().polling());
}

TEST_F(HelpTest, ACancelOvertakesALateStart)
{
    script("/api/help/start", QJsonObject { { "delayMs", 800 }, { "status", 500 }, { "error", "ช้าไป" } });
    bridge.help_start(QStringLiteral("drop"));
    bridge.help_cancel();
    ASSERT_TRUE(wait_for([&] { return !bridge.help_busy(); }));
    // The start's failure comes after the cancel's answer and is not shown.
    ASSERT_TRUE(wait_for([&] { return answered("POST", "/api/help/start"); }));
    EXPECT_TRUE(stays_true_for([&] { return bridge.help_status() != QStringLiteral("ช้าไป"); }, 200));
}

// An operation started elsewhere (in the game, from another copy of the app)
// closes the question still open: it is not left to be answered and then
// dropped without a word. An answer that comes all the same sends nothing
// and leaves that operation's countdown shown.
TEST_F(HelpTest, AnOperationStartedElsewhereClosesTheOpenQuestion)
{
    standin.post_json(
        "/_standin/sim", QJsonObject { { "help", QJsonObject { { "waitSec", 30 }, { "workSec", 1 } } } });
    bridge.navigate(QStringLiteral("help"));
    bridge.help_start(QStringLiteral("respawn"));
    ASSERT_TRUE(bridge.dlg_open());
    ASSERT_EQ(
        standin.post_json("/api/help/start", QJsonObject { { "kind", "unstuck" } }, kDemoToken).status, 200);
    ASSERT_TRUE(wait_for([&] { return bridge.help_busy(); }, 4000));
    EXPECT_TRUE(wait_for([&] { return !bridge.dlg_open(); }));
    bridge.dialog_accept(true);
    EXPECT_TRUE(count_stays("POST", "/api/help/start", 1, 500));
    EXPECT_TRUE(bridge.help_busy());
    EXPECT_TRUE(bridge.help_status().startsWith(QStringLiteral("ย้ายออกจากจุดติด · อีก ")))
        << bridge.help_status().toStdString();
}

#define EMOJI10 "🦖🦕🦖🦕🦖🦕🦖🦕🦖🦕"
#define EMOJI66 EMOJI10 EMOJI10 EMOJI10 EMOJI10 EMOJI10 EMOJI10 "🦖🦕🦖🦕🦖🦕"
#define EMOJI70 EMOJI66 "🦖🦕🦖🦕"

struct StateCase
{
    const char* reply;
    bool active_before;
    const char* status; // nullptr: the text shown before stays
    const char* location;
    int cooldown;
    const char* overlay; // "icon|title|text|state|final or open", "" none
    bool busy;
};
class HelpState : public HelpTest, public testing::WithParamInterface<StateCase>
{
};
// Every poll of the help state gets the case's reply; an operation under
// way before is one the stand-in's polls reported.
TEST_P(HelpState, StatusLocationCooldownAndOverlay)
{
    const StateCase c = GetParam();
    if (c.active_before) {
        // An operation under way, as the polls tell it.
        standin.post_json("/_standin/sim",
            QJsonObject { { "help", QJsonObject { { "waitSec", 60 }, { "workSec", 60 } } } });
        bridge.navigate(QStringLiteral("help"));
        bridge.help_start(QStringLiteral("loc"));
        bridge.dialog_accept(true);
        ASSERT_TRUE(
            wait_for([&] { return bridge.help_status().startsWith(QStringLiteral("พิกัดของฉัน · อีก ")); }));
        ASSERT_TRUE(help().active());
    }
    script("/api/help", QJsonObject { { "body", QString::fromUtf8(c.reply) }, { "times", -1 } });
    const int polls = requests_to("GET", "/api/help");
    bridge.navigate(QStringLiteral("help"));
    const QString before = bridge.help_status();
    const QString status = c.status ? QString::fromUtf8(c.status) : before;
    const QStringList want = QString::fromUtf8(c.overlay).split('|');
    const QString card = want.size() > 1 ? QStringList(want.mid(0, 4)).join('|') : QString();
    const int want_finals = want.last() == QLatin1String("final");
    ASSERT_TRUE(
        wait_for([&] { return requests_to("GET", "/api/help") > polls && answered("GET", "/api/help"); }));
    const auto shown = [&] {
        return bridge.help_status() == status && bridge.help_location_text() == QString::fromUtf8(c.location)
            && bridge.help_seconds_left() == c.cooldown && bridge.help_busy() == c.busy && overlay() == card
            && finals() == want_finals;
    };
    EXPECT_TRUE(wait_for(shown));
    EXPECT_TRUE(stays_true_for(shown, 200));
    EXPECT_EQ(bridge.help_status(), status);
    EXPECT_EQ(bridge.help_location_text(), QString::fromUtf8(c.location));
    EXPECT_EQ(bridge.help_seconds_left(), c.cooldown);
    EXPECT_EQ(bridge.help_busy(), c.busy);
    EXPECT_EQ(overlay(), card);
    EXPECT_EQ(finals(), want_finals);
}
INSTANTIATE_TEST_SUITE_P(Cases, HelpState,
    testing::Values(
        StateCase {
            R"({"op": {"kind": "unstuck", "status": "wait", "left": 5}, "location": {"x": 1, "y": 2.5}, "dropCooldown": 30})",
            false, "ย้ายออกจากจุดติด · อีก 5 วินาที", "X 1 · Y 2.5 · Z –", 30,
            "5|ย้ายออกจากจุดติด · อีก 5 วินาที|อยู่นิ่ง ๆ ขยับเกิน 5 เมตรหรือเสียเลือดจะยกเลิก|0|open", true },
        StateCase { R"({"op": {"status": "wait"}, "dropCooldown": -3})", false, "ตายเพื่อเกิดใหม่ · อีก 0 วินาที",
            "ต้องอยู่ในเกมก่อน", 0, "0|ตายเพื่อเกิดใหม่ · อีก 0 วินาที|อยู่นิ่ง ๆ ขยับเกิน 5 เมตรหรือเสียเลือดจะยกเลิก|0|open",
            true },
        StateCase { R"({"op": {"kind": "drop", "status": "working"}, "location": 5, "dropCooldown": 2.5})",
            false, "กำลังดำเนินการ รอเกมยืนยัน…", "ต้องอยู่ในเกมก่อน", 0, "⏳|ปล่อยของ|กำลังดำเนินการ รอเกมยืนยัน…|0|open",
            true },
        StateCase { R"({"op": null})", false, "เลือกคำสั่งที่ต้องการใช้กับไดโนของคุณ", "ต้องอยู่ในเกมก่อน", 0, "", false },
        // Coordinates that are no numbers show as missing ones do.
        StateCase { R"({"op": null, "location": {"x": "12", "y": null, "z": [3]}})", false,
            "เลือกคำสั่งที่ต้องการใช้กับไดโนของคุณ", "X – · Y – · Z –", 0, "", false },
        StateCase { R"({"op": {"kind": "loc", "status": "done", "msg": "m"}})", false, nullptr,
            "ต้องอยู่ในเกมก่อน", 0, "", false },
        StateCase {
            R"({"op": {"kind": "loc", "status": "failed", "msg": "0123456789012345678901234567890123456789012345678901234567890123456789"}})",
            true, "0123456789012345678901234567890123456789012345678901234567890123456789", "ต้องอยู่ในเกมก่อน",
            0, "✕|พิกัดของฉัน|012345678901234567890123456789012345678901234567890123456789012345|2|final",
            false },
        // 70 characters outside the basic plane: 66 of them, not 33.
        StateCase { R"({"op": {"kind": "loc", "status": "failed", "msg": ")" EMOJI70 R"("}})", true, EMOJI70,
            "ต้องอยู่ในเกมก่อน", 0, "✕|พิกัดของฉัน|" EMOJI66 "|2|final", false }));

} // namespace
