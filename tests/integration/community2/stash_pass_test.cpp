// The stash and the season pass of a signed-in player, end to end against
// the stand-in.
#include "community_fixture.h"

#include "app/accountmodule.h"
#include "app/app.h"
#include "config/secretstore.h"

#include "../../unit/shell/shell_test_support.h"
#include "category_log.h"

#include <QTemporaryDir>

namespace {

using Stash = CommunityFixture;

// The seeded player is in the game as a Tyrannosaurus, with slot 0 empty and a Stegosaurus in slot
// 1. The empty slot can thus be stored into, and the filled one can be swapped but not released.
TEST_F(Stash, RowsOfTheStandinStateAndIdlePolling)
{
    sign_in(kDemoToken, kDemoId);
    stash->stash_refresh();
    ASSERT_TRUE(wait([&] { return bridge.stash_slot_rows()->rowCount() == 2; }));
    const StashSlotRow empty = bridge.stash_slot_rows()->at(0);
    // Slots count from 0 in calls and requests but from 1 on screen, so slot 0 has the badge "1".
    EXPECT_EQ(empty.badge, "1");
    EXPECT_EQ(empty.title, "ช่องว่าง");
    EXPECT_EQ(empty.detail, "เก็บ Tyrannosaurus เข้าช่องนี้ได้");
    EXPECT_TRUE(empty.can_act);
    const StashSlotRow stored = bridge.stash_slot_rows()->at(1);
    EXPECT_EQ(stored.species_id, "stegosaurus");
    EXPECT_FALSE(stored.can_act); // another species than the one in the game
    EXPECT_EQ(stored.detail, "prime · Prime 7/10 · เกิดเป็น Stegosaurus ก่อนแล้วค่อยปล่อย");
    EXPECT_TRUE(stored.can_swap);
    EXPECT_TRUE(bridge.stash_in_game());
    EXPECT_EQ(bridge.stash_op_rows()->rowCount(), 0);
    ASSERT_NE(stash->poll_timer(), nullptr);
    // 5000 ms is the idle pace; the tests below see 1000 ms while an operation counts down.
    EXPECT_EQ(stash->poll_timer()->interval(), 5000);
    EXPECT_FALSE(stash->busy());
}

TEST_F(Stash, StoreRunsTheCountdownToItsEndWithOverlayAndToast)
{
    sign_in(kDemoToken, kDemoId);
    stash->stash_refresh();
    ASSERT_TRUE(wait([&] { return bridge.stash_slot_rows()->rowCount() == 2; }));
    bridge.stash_slot_action(0, "store");
    EXPECT_TRUE(bridge.dlg_open());
    EXPECT_EQ(bridge.dlg_title(), "เก็บไดโนลงช่อง 1?");
    EXPECT_EQ(bridge.dlg_ok(), "เริ่มเก็บ");
    // The button alone opens the question; the request must wait for the player's yes.
    EXPECT_TRUE(requests("/api/stash/start").isEmpty());
    bridge.dialog_accept(true);
    ASSERT_TRUE(wait([&] { return bridge.stash_waiting(); }));
    EXPECT_EQ(stash->poll_timer()->interval(), 1000);
    EXPECT_EQ(bridge.stash_op_title(), "เก็บไดโนลงช่อง 1");
    EXPECT_TRUE(overlay->visible);
    // This accent marks the waiting state. It changes to another one when the operation is done,
    // which is checked at the end.
    EXPECT_EQ(overlay->accent, QColor(0xFF, 0xC1, 0x4B));
    const QJsonObject body = body_of(requests("/api/stash/start").value(0));
    EXPECT_EQ(body.value("kind").toString(), "store");
    // The default of -1 keeps a missing slot apart from slot 0, which a plain toInt() would also
    // return for an absent value.
    EXPECT_EQ(body.value("slot").toInt(-1), 0);
    // wait → working → done, polled once a second.
    ASSERT_TRUE(wait([&] { return bridge.stash_op_state() == 1; }, 15000));
    EXPECT_EQ(bridge.stash_op_rows()->at(0).icon, "✅");
    EXPECT_FALSE(stash->countdown_active());
    EXPECT_EQ(overlay->accent, QColor(0x64, 0xDC, 0x8C));
    EXPECT_FALSE(host.toasts.isEmpty());
}

// Each verb of a slot's buttons asks for its own operation and sends it as
// the operation's kind; any other verb is refused with a log line, never
// taken as another operation.
struct VerbCase
{
    const char* name;
    const char* verb;
    const char* title; // none: refused
};
// Adds the table's parameter to the fixture, which TEST_P needs; set-up and helpers stay those of
// Stash.
class StashVerbs : public Stash, public ::testing::WithParamInterface<VerbCase>
{
};

TEST_P(StashVerbs, EachVerbAsksForItsOperationAndAnUnknownOneIsRefused)
{
    const VerbCase& c = GetParam();
    sign_in(kDemoToken, kDemoId);
    stash->stash_refresh();
    ASSERT_TRUE(wait([&] { return bridge.stash_slot_rows()->rowCount() == 2; }));
    // Created before the action so that it catches the line a refused verb writes.
    CategoryLog log("morkalin.stash");
    bridge.stash_slot_action(1, QString::fromLatin1(c.verb));
    if (!c.title) {
        EXPECT_FALSE(bridge.dlg_open());
        EXPECT_EQ(
            log.lines(), QStringList { QStringLiteral("stash: unknown action %1 refused").arg(c.verb) });
        // The request would come from a separate step, so its absence is watched for 200 ms and
        // not just read once.
        EXPECT_TRUE(stays_true_for([&] { return requests("/api/stash/start").isEmpty(); }, 200));
        return;
    }
    ASSERT_TRUE(bridge.dlg_open());
    EXPECT_EQ(bridge.dlg_title(), QString::fromUtf8(c.title));
    bridge.dialog_accept(true);
    ASSERT_TRUE(wait([&] { return !requests("/api/stash/start").isEmpty(); }));
    const QJsonObject body = body_of(requests("/api/stash/start").value(0));
    EXPECT_EQ(body.value("kind").toString(), QString::fromLatin1(c.verb));
    // Slot 1 in the request belongs to the dialog title that says 2.
    EXPECT_EQ(body.value("slot").toInt(-1), 1);
    EXPECT_TRUE(log.lines().filter(QStringLiteral("unknown")).isEmpty());
}

// "Store" and " swap" show that a verb is matched exactly, without ignoring case or trimming
// spaces. "delete" is refused as well, because deleting has its own call, stash_delete. The last
// argument names each case, and GoogleTest accepts just letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Table, StashVerbs,
    ::testing::Values(VerbCase { "store", "store", "เก็บไดโนลงช่อง 2?" },
        VerbCase { "restore", "restore", "ปล่อยไดโนจากช่อง 2?" },
        VerbCase { "swap", "swap", "สลับไดโนกับช่อง 2?" }, VerbCase { "release", "release", nullptr },
        VerbCase { "empty", "", nullptr }, VerbCase { "capitals", "Store", nullptr },
        VerbCase { "spaced", " swap", nullptr }, VerbCase { "delete", "delete", nullptr }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Stash, CountdownWithoutFreshStatesTurnsTheOverlayRed)
{
    sign_in(kDemoToken, kDemoId);
    // Cuts the time without a fresh state to 1.5 s, so the red overlay comes well within the 6 s
    // wait.
    stash->set_stale_after_ms(1500);
    // Keeps every fetch failing from here on. A single good answer would report no operation and
    // end the countdown this test has set up.
    standin->fault({ { "path", "/api/stash" }, { "status", 503 }, { "error", "ปิดปรับปรุง" }, { "times", -1 } });
    stash->stash_check_op_status(net::Json::parse(R"({"inGame":true,"activeSlots":2,"slots":[null,null],
                                          "op":{"slot":1,"kind":"swap","status":"wait","left":40}})"));
    // With "left" at 40, the number takes the icon's place and appears again in the title; slot 1
    // is shown as slot 2.
    EXPECT_EQ(overlay->texts.last(), "40|สลับตัว · อีก 40 วินาที|ช่อง 2 · อยู่นิ่ง ๆ ห้ามขยับและอย่าโดนโจมตี");
    EXPECT_EQ(bridge.stash_op_rows()->at(0).hint, "อยู่นิ่ง ๆ อย่าขยับและอย่าโดนตี อีก 40 วิ");
    EXPECT_EQ(stash->poll_timer()->interval(), 1000);
    // The fetches fail; after the stale time the overlay turns red.
    ASSERT_TRUE(wait([&] { return overlay->texts.last().contains("กำลังตรวจสถานะเปลี่ยนตัว"); }, 6000));
    EXPECT_EQ(overlay->accent, QColor(0xFF, 0x69, 0x69));
    // Losing contact does not prove that the operation ended, so the countdown has to stay active
    // until a state says so.
    EXPECT_TRUE(stash->countdown_active());
    // The same status shown again changes nothing.
    const int shows = overlay->shows;
    stash->stash_overlay_show_status(
        "…", "กำลังตรวจสถานะเปลี่ยนตัว", "ขาดการเชื่อมต่อ · รอข้อมูลยืนยันจากเซิร์ฟเวอร์", 2, false);
    EXPECT_EQ(overlay->shows, shows);
    // A failing end: one alert toast, the red final status.
    stash->stash_check_op_status(net::Json::parse(R"({"inGame":true,"activeSlots":2,"slots":[null,null],
                                          "op":{"slot":1,"kind":"swap","status":"fail","msg":"โดนตี"}})"));
    EXPECT_FALSE(stash->countdown_active());
    EXPECT_EQ(overlay->texts.last(), "✕|สลับตัว · ไม่สำเร็จ|โดนตี");
    EXPECT_EQ(bridge.stash_op_state(), 2);
    // The failed state ends the operation, and polling falls back from 1000 ms to the idle 5000
    // ms.
    EXPECT_EQ(stash->poll_timer()->interval(), 5000);
}

TEST_F(Stash, AFailedLoadIsReportedUntilTheNextLoadSucceeds)
{
    sign_in(kDemoToken, kDemoId);
    // The fault covers one request, so the second load gets the normal answer.
    standin->fault({ { "path", "/api/stash" }, { "status", 503 }, { "error", "ปิดปรับปรุง" }, { "times", 1 } });
    stash->stash_refresh();
    ASSERT_TRUE(wait([&] { return bridge.stash_load_failed(); }));
    EXPECT_EQ(bridge.stash_slot_rows()->rowCount(), 0);
    // Waits until the failed load has let go of the busy flag, so the second refresh starts from
    // rest.
    ASSERT_TRUE(wait([&] { return !stash->busy(); }));
    stash->stash_refresh();
    ASSERT_TRUE(wait([&] { return bridge.stash_slot_rows()->rowCount() == 2; }));
    // A load that succeeds has to take the failure mark down again, not just fill the rows.
    EXPECT_FALSE(bridge.stash_load_failed());
}

// A refused cancel means that the operation goes on, so the panel with its countdown has to stay
// while the busy flag goes down.
TEST_F(Stash, AFailedCancelIsToldAndTheWaitingPanelStays)
{
    sign_in(kDemoToken, kDemoId);
    stash->stash_check_op_status(net::Json::parse(R"({"inGame":true,"activeSlots":2,"slots":[null,null],
                                          "op":{"slot":0,"kind":"store","status":"wait","left":42}})"));
    standin->fault({ { "path", "/api/stash/cancel" }, { "status", 409 }, { "error", "ยกเลิกตอนนี้ไม่ได้" } });
    // Cleared so that the toast awaited next can be no other than the one about the failed cancel.
    host.toasts.clear();
    bridge.stash_cancel();
    ASSERT_TRUE(wait([&] { return !host.toasts.isEmpty(); }));
    // The toast joins a fixed beginning with the error text of the service, so the player sees the
    // reason.
    EXPECT_EQ(host.toasts, QStringList { "ยกเลิกไม่ได้: ยกเลิกตอนนี้ไม่ได้" });
    EXPECT_TRUE(bridge.stash_waiting());
    EXPECT_FALSE(stash->busy());
}

// The dialog names the animal that is in the slot at that moment. If the slot changes before the
// yes, the answer belongs to another animal, and sending it would destroy one the player never
// agreed to lose.
TEST_F(Stash, DeleteIsConfirmedAgainstTheSlotItWasAskedFor)
{
    sign_in(kDemoToken, kDemoId);
    stash->stash_refresh();
    ASSERT_TRUE(wait([&] { return bridge.stash_slot_rows()->rowCount() == 2; }));
    bridge.stash_delete(1);
    EXPECT_EQ(bridge.dlg_title(), "ลบ Stegosaurus 100% ถาวร?");
    EXPECT_TRUE(bridge.dlg_danger());
    // The slot changes while the question is open.
    stash->stash_check_op_status(net::Json::parse(
        R"({"inGame":true,"species":"Tyrannosaurus","activeSlots":2,
                                               "slots":[null,{"species":"Rex2","growth":0.5}]})"));
    // The yes is given to the question about the Stegosaurus while the slot now holds Rex2, so it
    // has to end in a toast and no request.
    bridge.dialog_accept(true);
    const auto told = [&] { return !host.toasts.isEmpty() && host.toasts.last().contains("ช่องนี้เปลี่ยนไปแล้ว"); };
    EXPECT_TRUE(wait(told));
    EXPECT_TRUE(stays_true_for([&] { return requests("/api/stash/delete").isEmpty(); }, 300));
    // Asked again about what is there now, the delete goes out.
    bridge.stash_delete(1);
    // The new question is built from the present state: a growth of 0.5 is shown as 50%.
    EXPECT_EQ(bridge.dlg_title(), "ลบ Rex2 50% ถาวร?");
    bridge.dialog_accept(true);
    ASSERT_TRUE(wait([&] { return !requests("/api/stash/delete").isEmpty(); }));
    EXPECT_EQ(body_of(requests("/api/stash/delete").value(0)).value("slot").toInt(-1), 1);
}

TEST_F(Stash, AFetchOvertakenByAStartIsDroppedAndLeavesBusySet)
{
    sign_in(kDemoToken, kDemoId);
    // Only the fetch is slowed. The cancel goes to a path of its own, so its answer overtakes the
    // older one.
    standin->fault({ { "path", "/api/stash" }, { "delayMs", 800 } });
    stash->stash_refresh();
    EXPECT_TRUE(stash->busy());
    bridge.stash_cancel(); // a newer request number
    ASSERT_TRUE(wait([&] { return !stash->busy(); }));
    // The cancel's reply applied (no operation); the late fetch reply did not
    // write anything after it.
    ASSERT_TRUE(wait([&] { return answered("/api/stash"); }));
    // The two rows come from the answer to the cancel. They have to hold for 200 ms after the late
    // answer was sent, which gives it time to do harm if it were still applied.
    EXPECT_TRUE(
        stays_true_for([&] { return !stash->busy() && bridge.stash_slot_rows()->rowCount() == 2; }, 200));
    EXPECT_EQ(bridge.stash_slot_rows()->rowCount(), 2);
}

// Each stash request whose answer comes after a sign-out: dropped, and the
// busy flag it raised is down again without waiting for the reset.
struct LateStashCase
{
    const char* name;
    const char* path;
    // Receives the running fixture, because the table is built before any fixture exists.
    std::function<void(CommunityFixture&)> ask;
};
class LateStashAnswer : public CommunityFixture, public ::testing::WithParamInterface<LateStashCase>
{
};
TEST_P(LateStashAnswer, FromBeforeASignOutIsDroppedAndClearsBusy)
{
    sign_in(kDemoToken, kDemoId);
    // The 500 ms leave room to sign out while the request is still unanswered.
    standin->fault({ { "path", GetParam().path }, { "delayMs", 500 } });
    GetParam().ask(*this);
    // Proves that the flag was up; otherwise the wait for it to go down would pass at once and
    // show nothing.
    ASSERT_TRUE(stash->busy());
    sign_out();
    // stash->reset() is not called here, so it is the handling of the dropped answer that has to
    // lower the flag.
    ASSERT_TRUE(wait([&] { return !stash->busy(); }));
    EXPECT_TRUE(answered(GetParam().path));
    EXPECT_TRUE(stays_true_for(
        [&] {
            // A dropped answer leaves no trace: no rows, no toast, and no poll timer that would go
            // on asking for a player who has left.
            return bridge.stash_slot_rows()->rowCount() == 0 && bridge.stash_op_rows()->rowCount() == 0
                && host.toasts.isEmpty() && stash->poll_timer() == nullptr;
        },
        200));
}
INSTANTIATE_TEST_SUITE_P(Requests, LateStashAnswer,
    ::testing::Values(
        LateStashCase { "fetch", "/api/stash", [](CommunityFixture& f) { f.stash->stash_refresh(); } },
        LateStashCase { "cancel", "/api/stash/cancel", [](CommunityFixture& f) { f.bridge.stash_cancel(); } },
        LateStashCase { "start", "/api/stash/start",
            [](CommunityFixture& f) {
                // A start needs the button and then the yes. No state has been loaded here, so the
                // rows are still empty when the answer is due.
                f.bridge.stash_slot_action(0, "store");
                f.bridge.dialog_accept(true);
            } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Stash, SignOutForgetsTheStash)
{
    sign_in(kDemoToken, kDemoId);
    stash->stash_refresh();
    ASSERT_TRUE(wait([&] { return bridge.stash_slot_rows()->rowCount() == 2; }));
    // Calls the reset itself, without a sign-out, to show what it clears by its own work.
    stash->reset();
    EXPECT_EQ(bridge.stash_slot_rows()->rowCount(), 0);
    // With the timer gone, polling starts again at the next load and not on its own.
    EXPECT_EQ(stash->poll_timer(), nullptr);
    EXPECT_FALSE(stash->busy());
}

using Pass = CommunityFixture;

TEST_F(Pass, LoadFillsThePassProperties)
{
    sign_in(kDemoToken, kDemoId);
    bridge.shop_refresh();
    ASSERT_TRUE(wait([&] { return bridge.pass_loaded(); }));
    EXPECT_EQ(bridge.pass_level(), 5);
    // The balance is text made for display, with a comma between the thousands.
    EXPECT_EQ(bridge.coin_balance_text(), "1,250");
    // Just the beginning is compared, because the remaining time changes with the clock.
    EXPECT_TRUE(bridge.pass_ends_text().startsWith("เหลือ "));
    ASSERT_GT(bridge.pass_level_rows()->rowCount(), 0);
    const PassLevelRow first = bridge.pass_level_rows()->at(0);
    // A fatal check, since the next line reads the first cell and must not index an empty list.
    ASSERT_EQ(first.rewards.size(), 4);
    EXPECT_TRUE(first.rewards[0].value<PassRewardCell>().claimed);
    EXPECT_GT(bridge.pass_tier_rows()->rowCount(), 0);
    EXPECT_FALSE(bridge.pass_status_bad());
}

TEST_F(Pass, AnOlderLoadNeverOverwritesANewerOne)
{
    sign_in(kDemoToken, kDemoId);
    // The first load is both slow and failing, so if its late answer were applied it would show as
    // a bad status over the good one.
    standin->fault({ { "path", "/api/pass" }, { "delayMs", 900 }, { "status", 500 }, { "error", "เก่า" } });
    bridge.shop_refresh(); // slow and failing
    ASSERT_TRUE(wait([&] { return requests("/api/pass").size() == 1; }));
    bridge.shop_refresh(); // fast and fine
    ASSERT_TRUE(wait([&] { return bridge.pass_loaded(); }));
    ASSERT_TRUE(wait([&] { return answered("/api/pass"); })); // the slow one too
    EXPECT_TRUE(stays_true_for([&] { return bridge.pass_loaded() && !bridge.pass_status_bad(); }, 200));
    EXPECT_FALSE(bridge.pass_status_bad());
}

TEST_F(Pass, BuyAsksThenPaysAndRefetchesTheStash)
{
    sign_in(kDemoToken, kDemoId);
    bridge.shop_refresh();
    ASSERT_TRUE(wait([&] { return bridge.pass_loaded(); }));
    // A copy of the rows, so the iterator into it stays valid when the purchase changes the model.
    const auto rows = bridge.pass_tier_rows()->rows();
    const auto it = std::find_if(rows.begin(), rows.end(), [](const PassTierRow& r) { return !r.owned; });
    ASSERT_NE(it, rows.end());
    bridge.pass_buy(it->id);
    ASSERT_TRUE(bridge.dlg_open());
    // The button that pays has to name the cost, so the player agrees to a known sum.
    EXPECT_TRUE(bridge.dlg_ok().contains(QString::number(it->cost)));
    bridge.dialog_accept(true);
    // The flag goes up within the accepting call itself, before any answer, which leaves no gap
    // for a second purchase.
    EXPECT_TRUE(bridge.pass_busy());
    ASSERT_TRUE(wait([&] { return !bridge.pass_busy(); }));
    EXPECT_FALSE(bridge.pass_status().isEmpty());
    if (!bridge.pass_status_bad()) {
        EXPECT_EQ(bridge.pass_status(), QStringLiteral("✅ ได้ %1 แล้ว").arg(bridge.pass_tier_name()));
        // The pass feature reaches the stash through the pointer it was given in SetUp. This test
        // makes no stash request of its own, so one that shows up comes from the purchase.
        EXPECT_TRUE(wait([&] { return !requests("/api/stash").isEmpty(); }));
    }
}

// An offer without a known price or cost is never offered for payment.
TEST_F(Pass, AnOfferWithoutItsPriceIsNotBought)
{
    sign_in(kDemoToken, kDemoId);
    // "pass" has a cost but no price, and "premium" has a price but "x" for its cost.
    // "premiumplus" has both and serves as the control.
    standin->fault({ { "path", "/api/pass" },
        { "body",
            R"({"tier":"free","tiers":[{"id":"pass","name":"Pass","cost":100},)"
            R"({"id":"premium","name":"Premium","price":600,"cost":"x"},)"
            R"({"id":"premiumplus","name":"Premium+","price":900,"cost":900}]})" } });
    bridge.shop_refresh();
    ASSERT_TRUE(wait([&] { return bridge.pass_loaded() && bridge.pass_tier_rows()->rowCount() == 3; }));
    for (const char* id : { "pass", "premium" }) {
        bridge.pass_buy(QString::fromLatin1(id));
        EXPECT_FALSE(bridge.dlg_open()) << id;
    }
    // The complete offer does open the dialog, which shows that the two before were held back for
    // their missing numbers and not because buying was blocked in general.
    bridge.pass_buy(QStringLiteral("premiumplus"));
    EXPECT_TRUE(bridge.dlg_open());
    bridge.dialog_accept(false);
}

TEST_F(Pass, SignOutClearsThePassAndItsBusyFlag)
{
    sign_in(kDemoToken, kDemoId);
    standin->fault({ { "path", "/api/pass" }, { "delayMs", 600 } });
    bridge.shop_refresh();
    // Raises the flag directly, as if a purchase were under way, so the reset has something to
    // clear besides the open load.
    AppBridgePassView(bridge).set_pass_busy(true);
    sign_out();
    pass->reset();
    EXPECT_FALSE(bridge.pass_busy());
    // the answer for the old account was dropped
    ASSERT_TRUE(wait([&] { return answered("/api/pass"); }));
    // The check comes after the late answer was sent, and the pass has to stay unloaded for 200 ms
    // more.
    EXPECT_TRUE(stays_true_for([&] { return !bridge.pass_loaded(); }, 200));
}

TEST_F(Pass, AClaimAnsweredAfterASignOutIsDroppedAndClearsBusy)
{
    sign_in(kDemoToken, kDemoId);
    standin->fault({ { "path", "/api/pass/claim" }, { "delayMs", 500 } });
    pass->pass_claim_all();
    // Has to be true before the sign-out, or the wait below would prove nothing.
    ASSERT_TRUE(bridge.pass_busy());
    sign_out();
    // The pass is not reset here, so the flag has to be lowered when the late answer is dropped.
    ASSERT_TRUE(wait([&] { return !bridge.pass_busy(); }));
    EXPECT_TRUE(answered("/api/pass/claim"));
    EXPECT_TRUE(
        stays_true_for([&] { return !bridge.pass_loaded() && !bridge.pass_claim_result_open(); }, 200));
    // Nothing is left waiting: the next claim goes out.
    sign_in(kDemoToken, kDemoId);
    pass->pass_claim_all();
    // The count includes the claim from before the sign-out, so 2 means that one new claim went
    // out.
    ASSERT_TRUE(wait([&] { return requests("/api/pass/claim").size() == 2; }));
}

TEST_F(Pass, ASecondClaimWhileOneIsOnItsWaySendsNothing)
{
    sign_in(kDemoToken, kDemoId);
    // Keeps the first claim open for 400 ms, so the second call surely meets it on its way.
    standin->fault({ { "path", "/api/pass/claim" }, { "delayMs", 400 } });
    pass->pass_claim_all();
    pass->pass_claim_all();
    EXPECT_TRUE(bridge.pass_busy());
    ASSERT_TRUE(wait([&] { return !bridge.pass_busy(); }));
    // Starts once the first claim is finished, so a second one that had merely been queued would
    // show up here.
    EXPECT_TRUE(stays_true_for([&] { return requests("/api/pass/claim").size() == 1; }, 300));
    // Once answered, the next claim goes out.
    pass->pass_claim_all();
    ASSERT_TRUE(wait([&] { return requests("/api/pass/claim").size() == 2; }));
}

struct TierOrderCase
{
    // JSON text put into the state as it stands, so a case can also give something that is not a
    // list.
    const char* tiers;
    const char* tier;
    const char* name;
    int index;
};
// Feeds states straight into the pass feature, so these cases need no sign-in and no request.
class PassTierOrder : public CommunityFixture, public ::testing::WithParamInterface<TierOrderCase>
{
};
TEST_P(PassTierOrder, TheNameIsFoundByIdWhateverTheOrder)
{
    const std::string state
        = std::string(R"({"tier": ")") + GetParam().tier + R"(", "tiers": )" + GetParam().tiers + "}";
    pass->pass_apply_state(net::Json::parse(state));
    EXPECT_EQ(bridge.pass_tier_name(), QString::fromUtf8(GetParam().name));
    // The index follows from the id and not from the position in the list: pass is 1, premium 2
    // and premiumplus 3.
    EXPECT_EQ(bridge.pass_tier(), GetParam().index);
}
// The third case has a tier that is missing from the list, and in the fourth "tiers" is an object,
// not a list. Both give an empty name, yet the index is still found from the id.
INSTANTIATE_TEST_SUITE_P(Orders, PassTierOrder,
    ::testing::Values(
        TierOrderCase { R"([{"id": "premiumplus", "name": "พรีเมียมพลัส"}, {"id": "premium", "name": "พรีเมียม"},
                            {"id": "pass", "name": "พาส"}])",
            "pass", "พาส", 1 },
        TierOrderCase { R"([{"id": "pass", "name": "พาส"}, {"id": "premiumplus", "name": "พรีเมียมพลัส"},
                            {"id": "premium", "name": "พรีเมียม"}])",
            "premium", "พรีเมียม", 2 },
        TierOrderCase { R"([{"id": "pass", "name": "พาส"}])", "premiumplus", "", 3 },
        TierOrderCase { R"({"id": "pass"})", "pass", "", 1 }));

// Keeps nothing and finds nothing, so the test does not touch the secrets of the machine it runs
// on.
class NullSecrets final : public SecretStore
{
public:
    std::optional<QString> store(const QString&) override { return std::nullopt; }
    std::optional<QString> fetch(const QString&) override { return std::nullopt; }
    void erase() override { }
};

// The running client's stash module: the help page's status and the player's stash
// switch reach the one status overlay of the stash.
TEST(AccountLink, HelpStatusAndTheStashSwitchReachTheStatusOverlay)
{
    QTemporaryDir dir;
    // Set before the app is created, so the settings switched below go to the temporary directory
    // and not to the user's own.
    qputenv("MORKALIN_CONFIG_DIR", dir.path().toUtf8());
    AppBridge bridge;
    QuietNotifier notifier;
    NullSecrets secrets;
    auto log = std::make_shared<RecordingOverlay::Log>();
    // The bridge, notifier and secrets are declared earlier because the app is given references to
    // them and must not outlive them.
    std::unique_ptr<AppState> app = app_state_init(bridge, nullptr, notifier, secrets,
        [log](AppState& s) {
            // Installs the account module with a factory for recording overlays, so its status
            // shows up in log and not in a real window.
            s.features.account = std::make_unique<AccountModule>(
                s, s.client, nullptr, [log] { return std::make_unique<RecordingOverlay>(log); }, nullptr);
            return quiet_services();
        },
        { "morkalin-voice" });
    // Takes the way of the help page: a status with state 0 that is not final, sent through the
    // account module.
    const auto show = [&](const char* title) {
        app->features.account->stash_overlay_show_status("⏳", QString::fromUtf8(title), "รอเกม", 0, false);
    };
    show("ปล่อยของ");
    EXPECT_TRUE(log->visible);
    ASSERT_FALSE(log->texts.isEmpty());
    EXPECT_EQ(log->texts.last(), "⏳|ปล่อยของ|รอเกม");
    // Switching stash notices off has to hide a status that is already on display, not just hold
    // back later ones.
    bridge.notify_setting("stash", false);
    EXPECT_FALSE(log->visible);
    show("ย้ายออกจากจุดติด"); // switched off: stays hidden
    EXPECT_FALSE(log->visible);
    bridge.notify_setting("stash", true); // no stash countdown to bring back
    EXPECT_FALSE(log->visible);
    show("ย้ายออกจากจุดติด");
    EXPECT_TRUE(log->visible);
    // Released by hand so that the app is gone before the variable is unset and the directory
    // removed.
    app.reset();
    qunsetenv("MORKALIN_CONFIG_DIR");
}

} // namespace
