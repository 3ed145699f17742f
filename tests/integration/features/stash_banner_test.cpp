// A stash operation's countdown in the client as its root composes it,
// against the stand-in: the poll that follows it and the status banner over
// the game that shows it, when the states go stale, and the player's stash
// switch.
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

TEST_F(Stash, StoreRunsTheCountdownToItsEndWithOverlayAndToast)
{
    ASSERT_TRUE(wait([&] { return bridge.stash_slot_rows()->rowCount() == 2; }));
    bridge.stash_slot_action(0, "store");
    EXPECT_TRUE(bridge.dlg_open());
    EXPECT_EQ(bridge.dlg_title(), "เก็บไดโนลงช่อง 1?");
    EXPECT_EQ(bridge.dlg_ok(), "เริ่มเก็บ");
    EXPECT_TRUE(requests("/api/stash/start").isEmpty());
    bridge.dialog_accept(true);
    ASSERT_TRUE(wait([&] { return bridge.stash_waiting(); }));
    EXPECT_EQ(poll_interval(), 1000);
    EXPECT_EQ(bridge.stash_op_title(), "เก็บไดโนลงช่อง 1");
    EXPECT_TRUE(banner_visible());
    EXPECT_EQ(banner_accent(), QColor(0xFF, 0xC1, 0x4B));
    const QJsonObject body = body_of(requests("/api/stash/start").value(0));
    EXPECT_EQ(body.value("kind").toString(), "store");
    EXPECT_EQ(body.value("slot").toInt(-1), 0);
    // wait → working → done, polled once a second.
    ASSERT_TRUE(wait([&] { return bridge.stash_op_state() == 1; }, 15000));
    EXPECT_EQ(bridge.stash_op_rows()->at(0).icon, "✅");
    EXPECT_FALSE(stash().countdown_active());
    EXPECT_EQ(banner_accent(), QColor(0x64, 0xDC, 0x8C));
    EXPECT_FALSE(toasts().isEmpty());
}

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
