// The stash of a signed-in player in the client as its root composes it,
// against the stand-in: the slots, and the operations a player asks for on
// them: confirmed, sent with their verbs, run to the countdown's end, and a
// refused cancel.
#include "stash_fixture.h"

#include "category_log.h"

#include <QQmlEngineExtensionPlugin>

// A statically linked QML module registers only if something refers to its plugin; without these
// references its import would fail at run time.
Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

using namespace wiringtest;

namespace {

// Checks the state before any operation: slot 0 is empty, slot 1 holds another species than the
// one being played, and nothing is counting down.
TEST_F(Stash, RowsOfTheStandinStateAndIdlePolling)
{
    ASSERT_TRUE(wait([&] { return bridge.stash_slot_rows()->rowCount() == 2; }));
    const StashSlotRow empty = bridge.stash_slot_rows()->at(0);
    // Badges and dialog titles count slots from 1, while rows and request bodies count from 0: row
    // 0 shows "1".
    EXPECT_EQ(empty.badge, "1");
    EXPECT_EQ(empty.title, "ช่องว่าง");
    EXPECT_EQ(empty.detail, "เก็บ Tyrannosaurus เข้าช่องนี้ได้");
    EXPECT_TRUE(empty.can_act);
    const StashSlotRow stored = bridge.stash_slot_rows()->at(1);
    EXPECT_EQ(stored.species_id, "stegosaurus");
    EXPECT_FALSE(stored.can_act); // another species than the one in the game
    EXPECT_EQ(stored.detail, "prime · Prime 7/10 · เกิดเป็น Stegosaurus ก่อนแล้วค่อยปล่อย");
    // A swap stays possible where can_act is false, so the two flags must be checked apart.
    EXPECT_TRUE(stored.can_swap);
    EXPECT_TRUE(bridge.stash_in_game());
    EXPECT_EQ(bridge.stash_op_rows()->rowCount(), 0);
    // Without a countdown the poll runs every 5 s; a waiting operation shortens it to 1 s.
    EXPECT_EQ(poll_interval(), 5000);
    EXPECT_FALSE(stash().busy());
}

TEST_F(Stash, StoreRunsTheCountdownToItsEndWithOverlayAndToast)
{
    ASSERT_TRUE(wait([&] { return bridge.stash_slot_rows()->rowCount() == 2; }));
    bridge.stash_slot_action(0, "store");
    EXPECT_TRUE(bridge.dlg_open());
    EXPECT_EQ(bridge.dlg_title(), "เก็บไดโนลงช่อง 1?");
    EXPECT_EQ(bridge.dlg_ok(), "เริ่มเก็บ");
    // Opening the dialog sends nothing; the start request goes out only through dialog_accept.
    EXPECT_TRUE(requests("/api/stash/start").isEmpty());
    bridge.dialog_accept(true);
    // The waiting state comes with an answer, so the interval, title and banner can be checked
    // only after this wait.
    ASSERT_TRUE(wait([&] { return bridge.stash_waiting(); }));
    EXPECT_EQ(poll_interval(), 1000);
    EXPECT_EQ(bridge.stash_op_title(), "เก็บไดโนลงช่อง 1");
    EXPECT_TRUE(banner_visible());
    EXPECT_EQ(banner_accent(), QColor(0xFF, 0xC1, 0x4B));
    const QJsonObject body = body_of(requests("/api/stash/start").value(0));
    EXPECT_EQ(body.value("kind").toString(), "store");
    // The default of -1 keeps a body without a slot from passing as slot 0.
    EXPECT_EQ(body.value("slot").toInt(-1), 0);
    // wait → working → done, polled once a second.
    ASSERT_TRUE(wait([&] { return bridge.stash_op_state() == 1; }, 15000));
    // State 1 is the successful end, and the banner goes from amber to green with it; a failed end
    // gives state 2.
    EXPECT_EQ(bridge.stash_op_rows()->at(0).icon, "✅");
    EXPECT_FALSE(stash().countdown_active());
    EXPECT_EQ(banner_accent(), QColor(0x64, 0xDC, 0x8C));
    EXPECT_FALSE(toasts().isEmpty());
}

// Each verb of a slot's buttons asks for its own operation and sends it as
// the operation's kind; any other verb is refused with a log line, never
// taken as another operation.
struct VerbCase
{
    // Becomes the test's name suffix, so it must be unique and made of letters, digits or
    // underscores; verbs such as "" and " swap" therefore need a name of their own.
    const char* name;
    const char* verb;
    const char* title; // none: refused
};
class StashVerbs : public Stash, public ::testing::WithParamInterface<VerbCase>
{
};

TEST_P(StashVerbs, EachVerbAsksForItsOperationAndAnUnknownOneIsRefused)
{
    const VerbCase& c = GetParam();
    ASSERT_TRUE(wait([&] { return bridge.stash_slot_rows()->rowCount() == 2; }));
    CategoryLog log("morkalin.stash");
    // Row 1 is the filled slot whose can_act is false, yet store and restore must open their
    // dialogs here too: what is tested is the verb, not whether the slot offers it.
    bridge.stash_slot_action(1, QString::fromLatin1(c.verb));
    if (!c.title) {
        EXPECT_FALSE(bridge.dlg_open());
        // Comparing the whole list also rules out a second line in this category.
        EXPECT_EQ(
            log.lines(), QStringList { QStringLiteral("stash: unknown action %1 refused").arg(c.verb) });
        // That nothing was sent can only be seen over a stretch of time, hence the 200 ms.
        EXPECT_TRUE(stays_true_for([&] { return requests("/api/stash/start").isEmpty(); }, 200));
        return;
    }
    ASSERT_TRUE(bridge.dlg_open());
    EXPECT_EQ(bridge.dlg_title(), QString::fromUtf8(c.title));
    bridge.dialog_accept(true);
    ASSERT_TRUE(wait([&] { return !requests("/api/stash/start").isEmpty(); }));
    const QJsonObject body = body_of(requests("/api/stash/start").value(0));
    EXPECT_EQ(body.value("kind").toString(), QString::fromLatin1(c.verb));
    EXPECT_EQ(body.value("slot").toInt(-1), 1);
    EXPECT_TRUE(log.lines().filter(QStringLiteral("unknown")).isEmpty());
}

// "Store" and " swap" pin an exact match, without case folding or trimming. "delete" is refused as
// well, since deleting has its own call, stash_delete.
INSTANTIATE_TEST_SUITE_P(Table, StashVerbs,
    ::testing::Values(VerbCase { "store", "store", "เก็บไดโนลงช่อง 2?" },
        VerbCase { "restore", "restore", "ปล่อยไดโนจากช่อง 2?" },
        VerbCase { "swap", "swap", "สลับไดโนกับช่อง 2?" }, VerbCase { "release", "release", nullptr },
        VerbCase { "empty", "", nullptr }, VerbCase { "capitals", "Store", nullptr },
        VerbCase { "spaced", " swap", nullptr }, VerbCase { "delete", "delete", nullptr }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Stash, AFailedCancelIsToldAndTheWaitingPanelStays)
{
    answer_stash_with(R"({"inGame":true,"activeSlots":2,"slots":[null,null],
                          "op":{"slot":0,"kind":"store","status":"wait","left":42}})");
    stash_refresh();
    ASSERT_TRUE(wait([&] { return bridge.stash_waiting(); }));
    script("/api/stash/cancel", { { "status", 409 }, { "error", "ยกเลิกตอนนี้ไม่ได้" } });
    // Toasts already shown are left out by this count: mid(before) must hold exactly one new
    // toast, a prefix followed by the service's error text.
    const int before = int(toasts().size());
    bridge.stash_cancel();
    ASSERT_TRUE(wait([&] { return toasts().size() > before; }));
    EXPECT_EQ(toasts().mid(before), QStringList { "ยกเลิกไม่ได้: ยกเลิกตอนนี้ไม่ได้" });
    // A refused cancel does not end the operation; only the busy flag goes down.
    EXPECT_TRUE(bridge.stash_waiting());
    EXPECT_FALSE(stash().busy());
}

// The accepted question holds only for the content it named: with Stegosaurus replaced by Rex2
// meanwhile, accepting sends no delete and shows a toast instead.
TEST_F(Stash, DeleteIsConfirmedAgainstTheSlotItWasAskedFor)
{
    ASSERT_TRUE(wait([&] { return bridge.stash_slot_rows()->rowCount() == 2; }));
    bridge.stash_delete(1);
    EXPECT_EQ(bridge.dlg_title(), "ลบ Stegosaurus 100% ถาวร?");
    EXPECT_TRUE(bridge.dlg_danger());
    // The slot changes while the question is open.
    answer_stash_with(R"({"inGame":true,"species":"Tyrannosaurus","activeSlots":2,
                          "slots":[null,{"species":"Rex2","growth":0.5}]})");
    stash_refresh();
    // The refresh raises busy at once. Were it not checked first, the next wait could pass before
    // the new state had arrived, and the dialog would be accepted against the old slot.
    ASSERT_TRUE(stash().busy());
    ASSERT_TRUE(wait([&] { return !stash().busy(); }));
    bridge.dialog_accept(true);
    // The isEmpty check comes first because last() must not be called on an empty list.
    const auto told = [&] { return !toasts().isEmpty() && toasts().last().contains("ช่องนี้เปลี่ยนไปแล้ว"); };
    EXPECT_TRUE(wait(told));
    EXPECT_TRUE(stays_true_for([&] { return requests("/api/stash/delete").isEmpty(); }, 300));
    // Asked again about what is there now, the delete goes out.
    bridge.stash_delete(1);
    // The title now follows the refreshed slot, with growth 0.5 shown as 50%.
    EXPECT_EQ(bridge.dlg_title(), "ลบ Rex2 50% ถาวร?");
    bridge.dialog_accept(true);
    ASSERT_TRUE(wait([&] { return !requests("/api/stash/delete").isEmpty(); }));
    EXPECT_EQ(body_of(requests("/api/stash/delete").value(0)).value("slot").toInt(-1), 1);
}

} // namespace
