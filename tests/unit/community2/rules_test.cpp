// The pure rules of the stash, pass and admin features: tables of cases.
#include "admin/admin.h"
#include "features/format.h"
#include "pass/pass.h"
#include "stash/stash.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using net::Json;

// ---- stash rows ----------------------------------------------------------------

struct SlotCase
{
    // Becomes the test's name suffix through the lambda at the end of the table, so it must be
    // unique and use only letters, digits and underscores.
    const char* name;
    const char* state;
    // Zero-based index into the result, while StashSlotRow::slot counts from one: row 2 is slot 3.
    int row;
    StashSlotRow expected;
};

class StashRows : public ::testing::TestWithParam<SlotCase>
{
};

TEST_P(StashRows, Build)
{
    const SlotCase& c = GetParam();
    const auto rows = stash_collect_slot_rows(Json::parse(c.state));
    // Stops the test on a short result, before rows[c.row] would read past the end.
    ASSERT_GT(rows.size(), c.row);
    const StashSlotRow& r = rows[c.row];
    const StashSlotRow& e = c.expected;
    EXPECT_EQ(r.slot, e.slot);
    EXPECT_EQ(r.badge, e.badge);
    EXPECT_EQ(r.title, e.title);
    // An empty expected detail means "not compared", so those cases pin only the other fields.
    if (!e.detail.isEmpty()) {
        EXPECT_EQ(r.detail, e.detail);
    }
    EXPECT_EQ(r.action, e.action);
    EXPECT_EQ(r.can_act, e.can_act);
    EXPECT_EQ(r.can_swap, e.can_swap);
    EXPECT_EQ(r.idle, e.idle);
}

// The three flags at the end are can_act, can_swap and idle, in that order.
StashSlotRow row(int slot, const char* badge, const char* title, const char* detail, const char* action,
    bool act, bool swap, bool idle)
{
    StashSlotRow r;
    r.slot = slot;
    r.badge = QString::fromUtf8(badge);
    r.title = QString::fromUtf8(title);
    r.detail = QString::fromUtf8(detail);
    r.action = QString::fromUtf8(action);
    r.can_act = act;
    r.can_swap = swap;
    r.idle = idle;
    return r;
}

// With activeSlots 2, a filled third slot becomes the ★ row, which can be restored but not swapped
// even when canSwap is true and the species match. An activeSlots of -1 still yields a normal
// second slot, and 2.5 still leaves the third one special. The elder value "false" drops the Elder
// part of the detail. The pending case would allow restore and swap by its species and flags, but
// the working op turns can_act, can_swap and idle off together.
INSTANTIATE_TEST_SUITE_P(Table, StashRows,
    ::testing::Values(
        SlotCase { "pass_slot",
            R"({"activeSlots":3,"inGame":false,"slots":[null,{"species":"Rex"},null,null]})", 2,
            row(3, "P", "ช่องว่าง · ช่องพาส", "เข้าเกมก่อนแล้วเก็บไดโนได้", "store", false, false, false) },
        SlotCase { "special_slot",
            R"({"activeSlots":2,"inGame":true,"species":"Rex","canSwap":true,"slots":[null,null,{"species":"Rex"}]})",
            2, row(3, "★", "Rex · ช่องพิเศษ ถอนออกได้อย่างเดียว", "", "restore", true, false, true) },
        SlotCase { "bad_active_count", R"({"activeSlots":-1,"inGame":true,"slots":[null,null,null]})", 1,
            row(2, "2", "ช่องว่าง", "เก็บ ไดโนตอนนี้ เข้าช่องนี้ได้", "store", true, false, false) },
        SlotCase { "fraction_active_count",
            R"({"activeSlots":2.5,"slots":[{"species":"A"},null,{"species":"B"}]})", 2,
            row(3, "★", "B · ช่องพิเศษ ถอนออกได้อย่างเดียว", "", "restore", false, false, true) },
        SlotCase { "same_species_with_elder",
            R"({"activeSlots":2,"inGame":true,"species":"Rex","canSwap":true,
                     "slots":[{"species":"Rex","rank":"adult","prime":3,"elder":3}]})",
            0, row(1, "1", "Rex", "adult · Prime 3/10 · Elder 3 · ", "restore", true, true, true) },
        SlotCase { "elder_zero_hidden",
            R"({"activeSlots":2,"inGame":true,"species":"Rex","slots":[{"species":"Rex","rank":"a","prime":1,"elder":"false"}]})",
            0, row(1, "1", "Rex", "a · Prime 1/10 · ", "restore", true, false, true) },
        SlotCase { "pending_blocks_everything",
            R"({"activeSlots":2,"inGame":true,"species":"Rex","canSwap":true,"op":{"status":"working"},
                     "slots":[{"species":"Rex"}]})",
            0, row(1, "1", "Rex", "", "restore", false, false, false) }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StashRowsShape, NullSlotsBeyondTheActiveCountAreNotShownAndNonObjectsGiveNothing)
{
    // Four slots with three active: the null at index 3 is dropped, while the nulls at 0 and 2
    // keep their rows, which makes 3.
    EXPECT_EQ(
        stash_collect_slot_rows(Json::parse(R"({"activeSlots":3,"slots":[null,{},null,null]})")).size(), 3);
    EXPECT_TRUE(stash_collect_slot_rows(Json::parse("[1,2]")).isEmpty());
}

struct OverlayCase
{
    const char* op;
    StashOverlayTexts expected;
};

class StashOverlay : public ::testing::TestWithParam<OverlayCase>
{
};

TEST_P(StashOverlay, Texts)
{
    EXPECT_EQ(stash_op_overlay_texts(Json::parse(GetParam().op)), GetParam().expected) << GetParam().op;
}

// An unknown or absent kind uses the same wording as release, "ปล่อยตัว". While waiting, left 12
// is shown as the countdown and slot 0 is printed as ช่อง 1; at left 0 the number gives way to ⏳
// and a text about checking the status. Finished states take their detail from msg, and a missing
// msg gives an empty one.
INSTANTIATE_TEST_SUITE_P(Table, StashOverlay,
    ::testing::Values(OverlayCase { R"({"kind":"store","status":"working"})",
                          { "⏳", "กำลังเก็บตัว…", "รอผลยืนยันจากเซิร์ฟเวอร์" } },
        OverlayCase { R"({"kind":"swap","status":"wait","left":12,"slot":0})",
            { "12", "สลับตัว · อีก 12 วินาที", "ช่อง 1 · อยู่นิ่ง ๆ ห้ามขยับและอย่าโดนโจมตี" } },
        OverlayCase { R"({"kind":"x","status":"wait","left":0})",
            { "⏳", "ปล่อยตัว · รอเซิร์ฟเวอร์", "ครบเวลารอแล้ว กำลังตรวจสถานะ" } },
        OverlayCase {
            R"({"kind":"store","status":"done","msg":"เก็บแล้ว"})", { "✓", "เก็บตัว · สำเร็จ", "เก็บแล้ว" } },
        OverlayCase { R"({"kind":"store","status":"cancel","msg":""})", { "✕", "เก็บตัว · ยกเลิก", "" } },
        OverlayCase { R"({"status":"fail"})", { "✕", "ปล่อยตัว · ไม่สำเร็จ", "" } }));

// ---- pass ------------------------------------------------------------------------

struct CellCase
{
    const char* level;
    const char* track;
    // Lowest tier that unlocks the track, on the same scale as pass_tier_index: free 0, pass 1,
    // premium 2.
    int index;
    int tier;
    PassRewardCell expected;
    // Value of the counter after one read that starts from 0.
    int claimable;
};

class PassCells : public ::testing::TestWithParam<CellCase>
{
};

TEST_P(PassCells, Read)
{
    const CellCase& c = GetParam();
    const Json level = Json::parse(c.level);
    // Passed by reference and changed by the call, so each case needs its own fresh zero.
    int claimable = 0;
    const PassRewardCell cell = pass_read_track_reward(
        level, c.track, c.index, net::json_flag(level, "reached"), c.tier, claimable);
    EXPECT_EQ(cell, c.expected);
    EXPECT_EQ(claimable, c.claimable);
}

// The flags are claimed, has and unlocked, in that order.
PassRewardCell cell(const char* icon, const char* label, bool claimed, bool has, bool unlocked)
{
    return { QString::fromUtf8(icon), QString::fromUtf8(label), claimed, has, unlocked };
}

// A cell counts as claimable only when the level is reached, the track is unlocked, a reward
// exists and it is not yet claimed. Tier 1 on premium (index 2) stays locked and gives 0; tier 2
// gives 1. Two rewards in one track join as "กล่อง + 20" and still count once. A track that is an
// object instead of an array reads as no reward, though the cell stays unlocked.
INSTANTIATE_TEST_SUITE_P(Table, PassCells,
    ::testing::Values(CellCase { R"({"reached":true,"tracks":{"premium":[{"label":"ซาก"}]}})", "premium", 2,
                          1, cell("🍖", "ซาก", false, true, false), 0 },
        CellCase { R"({"reached":true,"tracks":{"premium":[{"label":"ซาก"}]}})", "premium", 2, 2,
            cell("🍖", "ซาก", false, true, true), 1 },
        CellCase { R"({"reached":true,"tracks":{"pass":[{"label":"กล่อง","box":"small"},{"label":20}]}})",
            "pass", 1, 3, cell("🎁", "กล่อง + 20", false, true, true), 1 },
        CellCase { R"({"reached":true,"tracks":{"free":{"label":"x"}}})", "free", 0, 0,
            cell("🍖", "", false, false, true), 0 },
        CellCase { R"({"reached":true,"tracks":{"free":[{"label":"a"}]},"claimed":{"free":true}})", "free", 0,
            0, cell("🍖", "a", true, true, true), 0 },
        CellCase { R"({"reached":false,"tracks":{"free":[{"label":"a"}]}})", "free", 0, 0,
            cell("🍖", "a", false, true, true), 0 }));

TEST(PassRules, TierIndexAndEndsText)
{
    EXPECT_EQ(pass_tier_index("premiumplus"), 3);
    EXPECT_EQ(pass_tier_index("premium"), 2);
    EXPECT_EQ(pass_tier_index("pass"), 1);
    // An unknown tier name falls to 0, which opens just the free track.
    EXPECT_EQ(pass_tier_index("gold"), 0);
    const int64_t now = 1'800'000'000'000;
    // Times are in milliseconds: 30 hours is 1 day and 6 hours. Only the start is compared, which
    // leaves the end date's text open.
    EXPECT_TRUE(pass_ends_text(now + 30 * 3600 * 1000LL, now)->startsWith("เหลือ 1 วัน 6 ชม. · จบ "));
    // An end still to come with no date is no usable time.
    EXPECT_EQ(pass_ends_text(std::numeric_limits<int64_t>::max(), now), std::nullopt);
    // Half a second is still left here, yet the season already reads as ended.
    EXPECT_EQ(pass_ends_text(now + 500, now), "ซีซันนี้จบแล้ว");
    EXPECT_EQ(pass_ends_text(now - 5000, now), "ซีซันนี้จบแล้ว");
    // min() - now does not fit in int64_t, so the end has to be compared with now before any
    // subtraction. The next line covers the neighbouring value.
    EXPECT_EQ(pass_ends_text(std::numeric_limits<int64_t>::min(), now), "ซีซันนี้จบแล้ว");
    EXPECT_EQ(pass_ends_text(std::numeric_limits<int64_t>::min() + 1, now), "ซีซันนี้จบแล้ว");
    EXPECT_EQ(features::format_grouped_int(1250), "1,250");
    // The minus sign is not counted as a digit when the commas are placed.
    EXPECT_EQ(features::format_grouped_int(-1234567), "-1,234,567");
    EXPECT_EQ(features::format_grouped_int(999), "999");
}

// ---- admin ---------------------------------------------------------------------

struct CoinCase
{
    const char* text;
    // Empty means the text must be refused.
    std::optional<int64_t> delta;
};

class CoinText : public ::testing::TestWithParam<CoinCase>
{
};

TEST_P(CoinText, Parses)
{
    const CoinAmount a = admin_parse_coin_amount(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(a.delta, GetParam().delta) << GetParam().text;
    // Exactly one of the two is set: a parsed amount has no problem text, and a refused one must
    // explain itself.
    EXPECT_EQ(a.problem.isEmpty(), a.delta.has_value()) << GetParam().text;
}

// The value must be whole, however it is written: "12.0" and "1e3" pass, while "5.9" is refused
// and not cut to 5. Both limits of 1000000000 are included, and 1000000002 is over. Outer spaces
// and repeated plus signs are tolerated, but trailing letters are not. The inf, NaN and 1e300 rows
// hold values that cannot be converted to int64_t, so they must be turned away before the
// conversion.
INSTANTIATE_TEST_SUITE_P(Table, CoinText,
    ::testing::Values(CoinCase { "+250", 250 }, CoinCase { "-1.9", std::nullopt }, CoinCase { "++7", 7 },
        CoinCase { "  42  ", 42 }, CoinCase { "1e3", 1000 }, CoinCase { "1000000000", 1000000000 },
        CoinCase { "-1000000000", -1000000000 }, CoinCase { "-1000000000.5", std::nullopt },
        CoinCase { "5.9", std::nullopt }, CoinCase { "12.0", 12 }, CoinCase { "0.4", std::nullopt },
        CoinCase { "abc", std::nullopt }, CoinCase { "", std::nullopt }, CoinCase { "inf", std::nullopt },
        CoinCase { "-Infinity", std::nullopt }, CoinCase { "NaN", std::nullopt },
        CoinCase { "1000000002", std::nullopt }, CoinCase { "1e300", std::nullopt },
        CoinCase { "12abc", std::nullopt }));

struct IdCase
{
    const char* id;
    bool valid;
};

class SteamIds : public ::testing::TestWithParam<IdCase>
{
};

TEST_P(SteamIds, Validate)
{
    EXPECT_EQ(admin_valid_steam_id(QString::fromUtf8(GetParam().id)), GetParam().valid) << GetParam().id;
}

// A valid id has 17 ASCII digits; the next two rows have 16 and 18. The last row keeps the length
// at 17 but starts with a full-width 7, which a Unicode digit test such as QChar::isDigit would
// accept.
INSTANTIATE_TEST_SUITE_P(Table, SteamIds,
    ::testing::Values(IdCase { "76561190000000022", true }, IdCase { "7656119000000002", false },
        IdCase { "765611900000000222", false }, IdCase { "7656119000000002a", false }, IdCase { "", false },
        IdCase { "７6561190000000022", false }));

TEST(AdminRules, SummaryPercentsAndTopUpRows)
{
    // The empty name falls back to the species, 0.756 rounds to 76%, and the negative stamina
    // shows a dash.
    EXPECT_EQ(admin_player_summary(Json::parse(
                  R"({"name":"","species":"Stegosaurus","growth":0.756,"health":1,"stamina":-1})")),
        "Stegosaurus · โต 76% · ❤ 100% · ⚡ –");
    // Json("0.5") is a JSON string, not a number, so it gets the dash.
    EXPECT_EQ(admin_percent_text(Json("0.5")), "–");
    EXPECT_EQ(admin_percent_text(Json(2.5)), "250%");
    // There is no cap at 100%, but the result stops at the largest int64_t, because converting a
    // larger double to an integer is undefined in C++.
    EXPECT_EQ(admin_percent_text(Json(1e300)), "9223372036854775807%");

    Json list = Json::array();
    // Makes 25 entries, more than the 20 rows that are kept. They differ only in id, so the checks
    // do not show which ones were dropped.
    for (int i = 0; i < 25; ++i)
        list.push_back({ { "id", "t" + std::to_string(i) }, { "steamId", "76561190000004321" },
            { "baht", 100 }, { "coins", 120 }, { "status", "pending" }, { "at", 0 } });
    const auto rows = topup_review_rows_from_json(list);
    // Has to stop the test on a wrong size, since rows[0] is read next.
    ASSERT_EQ(rows.size(), 20);
    // The title shows only the last four digits of the Steam id.
    EXPECT_EQ(rows[0].title, "…4321 · 100 ฿ → 🪙 120");
    EXPECT_TRUE(rows[0].detail.endsWith(" · ⏳ รอตรวจ"));
    EXPECT_TRUE(rows[0].pending);
    EXPECT_EQ(topup_status_text("approved"), "✅ อนุมัติแล้ว");
    EXPECT_EQ(topup_status_text("rejected"), "❌ ไม่อนุมัติ");
    // An unknown status gives empty text, not the raw word.
    EXPECT_EQ(topup_status_text("x"), "");
}

} // namespace
