// What the stash's loads and polls bring in the client as its root composes
// it, against the stand-in: the countdown's status banner over the game, as
// the states go stale and as the player's stash switch turns it off and on,
// a failed first load, and the answers a newer request or a sign-out has
// overtaken.
#include "stash_fixture.h"

#include <QSignalSpy>

using namespace wiringtest;

namespace {

// A countdown of a swap from slot 2, in its waiting part.
constexpr char kSwapWaiting[]
    = R"({"inGame":true,"species":"Tyrannosaurus","activeSlots":2,"slots":[null,null],
                                    "op":{"slot":1,"kind":"swap","status":"wait","left":40}})";
constexpr char kSwapFailed[]
    = R"({"inGame":true,"species":"Tyrannosaurus","activeSlots":2,"slots":[null,null],
                                   "op":{"slot":1,"kind":"swap","status":"fail","msg":"โดนตี"}})";

// The service tells of a countdown, then every fetch fails: once the last
// state is too old the banner turns red; the failing end shows in red.
TEST_F(Stash, CountdownWithoutFreshStatesTurnsTheOverlayRed)
{
    answer_stash_with(kSwapWaiting, 1);
    script("/api/stash", { { "status", 503 }, { "error", "ปิดปรับปรุง" }, { "times", -1 } });
    stash_refresh();
    ASSERT_TRUE(wait([&] {
        return banner_texts() == "40|สลับตัว · อีก 40 วินาที|ช่อง 2 · อยู่นิ่ง ๆ ห้ามขยับและอย่าโดนโจมตี";
    })) << banner_texts().toStdString();
    EXPECT_EQ(bridge.stash_op_rows()->at(0).hint, "อยู่นิ่ง ๆ อย่าขยับและอย่าโดนตี อีก 40 วิ");
    EXPECT_EQ(poll_interval(), 1000);
    // The fetches fail; after the stale time the overlay turns red.
    ASSERT_TRUE(wait([&] { return banner_texts().contains("กำลังตรวจสถานะเปลี่ยนตัว"); }, 10000));
    EXPECT_EQ(banner_accent(), QColor(0xFF, 0x69, 0x69));
    EXPECT_TRUE(stash().countdown_active());
    // Each later poll finds the same stale status: the banner is left as it is.
    const QString stale = banner_texts();
    QSignalSpy visibility(banner()->window(), &QWindow::visibleChanged);
    EXPECT_TRUE(stays_true_for([&] { return banner_texts() == stale && banner_visible(); }, 2500));
    EXPECT_EQ(visibility.count(), 0);
    // A failing end: the red final status.
    standin.reset();
    answer_stash_with(kSwapFailed, 1);
    ASSERT_TRUE(wait([&] { return banner_texts() == "✕|สลับตัว · ไม่สำเร็จ|โดนตี"; }))
        << banner_texts().toStdString();
    EXPECT_FALSE(stash().countdown_active());
    EXPECT_EQ(bridge.stash_op_state(), 2);
    EXPECT_EQ(poll_interval(), 5000);
}

class StashFirstLoadFails : public Stash
{
protected:
    void before_signin() override
    {
        Stash::before_signin();
        script("/api/stash", { { "status", 503 }, { "error", "ปิดปรับปรุง" }, { "times", 1 } });
    }
};

TEST_F(StashFirstLoadFails, AFailedLoadIsReportedUntilTheNextLoadSucceeds)
{
    ASSERT_TRUE(wait([&] { return bridge.stash_load_failed(); }));
    EXPECT_EQ(bridge.stash_slot_rows()->rowCount(), 0);
    ASSERT_TRUE(wait([&] { return !stash().busy(); }));
    stash_refresh();
    ASSERT_TRUE(wait([&] { return bridge.stash_slot_rows()->rowCount() == 2; }));
    EXPECT_FALSE(bridge.stash_load_failed());
}

TEST_F(Stash, AFetchOvertakenByAStartIsDroppedAndLeavesBusySet)
{
    standin.reset();
    script("/api/stash", { { "delayMs", 800 } });
    stash_refresh();
    EXPECT_TRUE(stash().busy());
    bridge.stash_cancel(); // a newer request number
    ASSERT_TRUE(wait([&] { return !stash().busy(); }));
    // The cancel's reply applied (no operation); the late fetch reply did not
    // write anything after it.
    ASSERT_TRUE(wait([&] { return answered("/api/stash"); }));
    EXPECT_TRUE(
        stays_true_for([&] { return !stash().busy() && bridge.stash_slot_rows()->rowCount() == 2; }, 200));
    EXPECT_EQ(bridge.stash_slot_rows()->rowCount(), 2);
}

// Each stash request whose answer comes after a sign-out: dropped, and the
// busy flag it raised is down again without waiting for the reset.
struct LateStashCase
{
    const char* name;
    const char* path;
    std::function<void(AppBridge&)> ask;
};
class LateStashAnswer : public Stash, public ::testing::WithParamInterface<LateStashCase>
{
};
TEST_P(LateStashAnswer, FromBeforeASignOutIsDroppedAndClearsBusy)
{
    standin.reset();
    script(QString::fromLatin1(GetParam().path), { { "delayMs", 500 } });
    const int toasts_before = int(toasts().size());
    GetParam().ask(bridge);
    ASSERT_TRUE(stash().busy());
    sign_out();
    ASSERT_TRUE(wait([&] { return !stash().busy(); }));
    ASSERT_TRUE(wait([&] { return answered(GetParam().path); }));
    EXPECT_TRUE(stays_true_for(
        [&] {
            return bridge.stash_slot_rows()->rowCount() == 0 && bridge.stash_op_rows()->rowCount() == 0
                && toasts().size() == toasts_before && stash().poll_timer() == nullptr;
        },
        200));
}
INSTANTIATE_TEST_SUITE_P(Requests, LateStashAnswer,
    ::testing::Values(LateStashCase { "fetch", "/api/stash", [](AppBridge& b) { b.navigate("bag"); } },
        LateStashCase { "cancel", "/api/stash/cancel", [](AppBridge& b) { b.stash_cancel(); } },
        LateStashCase { "start", "/api/stash/start",
            [](AppBridge& b) {
                b.stash_slot_action(0, "store");
                b.dialog_accept(true);
            } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Stash, SignOutForgetsTheStash)
{
    ASSERT_TRUE(wait([&] { return bridge.stash_slot_rows()->rowCount() == 2; }));
    sign_out();
    EXPECT_EQ(bridge.stash_slot_rows()->rowCount(), 0);
    EXPECT_EQ(stash().poll_timer(), nullptr);
    EXPECT_FALSE(stash().busy());
}

// The player's stash switch on the settings page: off takes the countdown's
// banner down and keeps it down while the countdown goes on; on brings the
// running countdown back.
TEST_F(Stash, TheStashSwitchTakesTheBannerDownAndBringsTheCountdownBack)
{
    answer_stash_with(kSwapWaiting);
    stash_refresh();
    ASSERT_TRUE(wait([&] { return banner_visible(); }));
    EXPECT_TRUE(banner_texts().contains("|สลับตัว · อีก ")) << banner_texts().toStdString();
    bridge.notify_setting("stash", false);
    EXPECT_FALSE(banner_visible());
    // The polls go on telling of the countdown: the banner stays down.
    const int polls = int(requests("/api/stash").size());
    ASSERT_TRUE(wait([&] { return requests("/api/stash").size() > polls + 1 && answered("/api/stash"); }));
    EXPECT_TRUE(stays_true_for([&] { return !banner_visible(); }, 300));
    bridge.notify_setting("stash", true);
    EXPECT_TRUE(banner_visible());
    EXPECT_TRUE(banner_texts().contains("|สลับตัว · อีก ")) << banner_texts().toStdString();
}

// Once the countdown has ended, switching the stash notices on again brings
// back nothing: its last status is over.
TEST_F(Stash, TheStashSwitchBringsNoEndedStatusBack)
{
    answer_stash_with(kSwapWaiting);
    stash_refresh();
    ASSERT_TRUE(wait([&] { return banner_visible(); }));
    standin.reset();
    answer_stash_with(kSwapFailed);
    ASSERT_TRUE(wait([&] { return banner_texts() == "✕|สลับตัว · ไม่สำเร็จ|โดนตี"; }))
        << banner_texts().toStdString();
    ASSERT_FALSE(stash().countdown_active());
    bridge.notify_setting("stash", false);
    EXPECT_FALSE(banner_visible());
    bridge.notify_setting("stash", true);
    EXPECT_TRUE(stays_true_for([&] { return !banner_visible(); }, 300));
}

} // namespace
