// The page reviews in the client's own state against a fresh stand-in: the
// files each writes with their sizes, the check files byte for byte, what
// the samples leave in the bridge, and that none of them buys or sends.
#include "review_fixture.h"

#include "app/communitymodule.h"

#include <QImage>
#include <QQuickWindow>

using namespace reviewtest;

namespace {

// Passed to logged() after a run. Any line it finds fails the test with its text, so a failing
// review shows its reason.
const QString kFailure = QStringLiteral("review failure:");

// The stem needs one %1 and numbering starts at 0, so "kemra-%1.png" with 7 gives kemra-0.png to
// kemra-6.png. The last name is one below the count.
QStringList numbered(const QString& stem, int count, bool two_digits = false)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << stem.arg(two_digits ? ui_review::two_digits(i) : QString::number(i));
    return names;
}

// Taken by value so the caller's list keeps its order. Tests join their names by group, while the
// comparison in run_until is order-sensitive.
QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

// A page review of one mode: its switch with offscreen mode, its folder.
class PageReview : public Review
{
protected:
    // Each fixture names the environment variable that turns its review on; env() sets that
    // variable to the folder the files go to.
    virtual const char* mode() const = 0;
    Env env() const override { return { { mode(), folder() }, { "MORKALIN_OFFSCREEN", "" } }; }
    // The modes' own schedules: their shots follow resizes a busy machine
    // answers late.
    double scale() const override { return 1.0; }
    // Waits for every file of the run (or a failure); a busy machine
    // delays the shots that wait for a resize. `seen` looks at the bridge
    // on every poll, before the live state overwrites the samples.
    void run_until(const QStringList& names, const std::function<void()>& seen = {})
    {
        // The sampling hook runs before the files are checked, so even the poll that finds the
        // last file still takes a sample. The files are then checked by name, stopping at the
        // first one missing.
        const auto all = [&] {
            if (seen)
                seen();
            for (const QString& name : names)
                if (!out_has(name))
                    return false;
            return true;
        };
        // A reported failure ends the wait early instead of using up the full minute. An ASSERT
        // needs a void function and returns from this one only: the calling test goes on to its
        // own checks.
        ASSERT_TRUE(wait_for([&] { return all() || failed(); }, 60000))
            << out_files().join(' ').toStdString();
        EXPECT_EQ(logged(kFailure), QStringList());
        EXPECT_FALSE(failed());
        // Whole-list equality, so an extra file fails as surely as a missing one. That is why
        // tests with a check file must name native-check.json, and why leaving it out asserts that
        // none was written.
        EXPECT_EQ(out_files(), sorted(names));
    }
    QSize shot_size(const QString& name) const { return QImage(out_path(name)).size(); }
    // Shots are measured in device pixels: at a ratio of 1.5, a logical 1100 x 700 becomes 1650 x
    // 1050.
    QSize physical(QSize logical) const { return logical * window.devicePixelRatio(); }
    void expect_sizes(const QStringList& names, QSize logical) const
    {
        // A file that is missing or does not decode loads as a null image of size 0 x 0, so it
        // fails here as a wrong size.
        for (const QString& name : names)
            EXPECT_EQ(shot_size(name), physical(logical)) << name.toStdString();
    }
};

// ---- the pass store --------------------------------------------------------------

class PassStoreReview : public PageReview
{
protected:
    const char* mode() const override { return "MORKALIN_KEMRA_STORE_REVIEW"; }
};

TEST_F(PassStoreReview, SevenScreensTheUpgradeAskedAndCancelledNothingBought)
{
    const QStringList names = numbered(QStringLiteral("kemra-%1.png"), 7);
    run_until(names + QStringList { "native-check.json" });
    // Compared as raw bytes, not as parsed JSON: key order, spacing and a trailing newline all
    // count. The adjacent literals join into one line.
    EXPECT_EQ(out_read("native-check.json"),
        QByteArray(R"({"screensCaptured":7,"realUpgradeConfirmation":true,"ownedTierRepurchaseBlocked":true,)"
                   R"("purchaseCancelled":true,"noPurchaseSubmitted":true})"));
    expect_sizes({ "kemra-1.png", "kemra-3.png" }, { 1100, 700 });
    expect_sizes(
        { "kemra-0.png", "kemra-2.png", "kemra-4.png", "kemra-5.png", "kemra-6.png" }, { 1440, 900 });
    // Counts the requests themselves, so the result does not rest on the review's own
    // noPurchaseSubmitted flag.
    EXPECT_EQ(requests_to(QStringLiteral("POST"), QStringLiteral("/api/pass/buy")), 0);
    EXPECT_FALSE(bridge.dlg_open());
    // The last sample: the Pass owner on the shop's pass tab.
    EXPECT_EQ(bridge.page(), QStringLiteral("shop"));
    EXPECT_EQ(bridge.shop_tab(), 5);
    EXPECT_EQ(bridge.pass_tier(), 1);
    EXPECT_TRUE(bridge.pass_loaded());
    EXPECT_EQ(bridge.pass_ends_text(), QStringLiteral("เหลือ 21 วัน · ตัวอย่างข้อมูลสำหรับตรวจหน้าจอ"));
    EXPECT_EQ(bridge.server_name(), QStringLiteral("Morkalin · ตรวจ Kemrapass"));
}

// ---- the tier cards ------------------------------------------------------------------

class CardsReview : public PageReview
{
protected:
    const char* mode() const override { return "MORKALIN_GENTLE_REVIEW"; }
};

TEST_F(CardsReview, FiveStillsAndSeventyTwoResampledFramesPerTier)
{
    QStringList frames;
    // The tier is filled in before the second %1 is appended, because arg() would replace both at
    // once. Tier 2 gives the stem "card-2-%1.png", whose last frame is card-2-71.png. Three tiers
    // of 72 make the 216 frames named in the check file.
    for (int t = 1; t <= 3; ++t)
        frames << numbered(QStringLiteral("card-%1-").arg(t) + QStringLiteral("%1.png"), 72, true);
    const QStringList stills = numbered(QStringLiteral("cards-%1.png"), 5);
    run_until(frames + stills + QStringList { "native-check.json" });
    EXPECT_EQ(out_read("native-check.json"),
        QByteArray(R"({"tiersRendered":3,"staticViews":5,"nativeCardFrames":216,"characterPoses":8,)"
                   R"("noPurchaseOrCharacterAction":true})"));
    // Card frames have a fixed pixel size, so they are compared directly and not through
    // physical(); the window's pixel ratio must not change them.
    for (const QString& name : frames)
        EXPECT_EQ(shot_size(name), QSize(720, 150)) << name.toStdString();
    expect_sizes(stills.mid(0, 4), { 1440, 900 });
    expect_sizes({ "cards-4.png" }, { 1100, 700 });
    // The last frame: tier 3, motion 71, pose (71 / 3) % 8; the window kept
    // off screen, so the member shell's tick stayed where the stills put it.
    EXPECT_EQ(bridge.pass_anim_tick(), 71);
    // In whole numbers 71 / 3 is 23, and 23 % 8 leaves 7, the last of the eight poses counted from
    // 0.
    EXPECT_EQ(bridge.pass_anim_frame(), 7);
    EXPECT_EQ(bridge.pass_tier(), 3);
    EXPECT_EQ(bridge.premium_shell_frame(), 12);
    EXPECT_FALSE(app->window_shown);
    EXPECT_EQ(requests_to(QStringLiteral("POST"), QStringLiteral("/api/pass/buy")), 0);
}

// ---- the member shell ------------------------------------------------------------------

class ShellReview : public PageReview
{
protected:
    // Its pause is checked against the shell's own 180 ms tick.
    const char* mode() const override { return "MORKALIN_PREMIUM_SHELL_REVIEW"; }
};

// The exclusions are checked through the flags in the review's own file; the bridge checks at the
// end cover the state it leaves, a signed-in player with the shell on.
TEST_F(ShellReview, OnlyTheConfirmedPremiumPlusPlayerAndPausedWhileHidden)
{
    const QStringList shots = numbered(QStringLiteral("shell-%1.png"), 9);
    run_until(shots + QStringList { "native-check.json" });
    EXPECT_EQ(out_read("native-check.json"),
        QByteArray(
            R"({"premiumPlusOnly":true,"freePassPremiumExcluded":true,"adminWithoutPassExcluded":true,)"
            R"("loadingLogoutInvalidRankExcluded":true,"hiddenAnimationPaused":true,)"
            R"("visibleAnimationResumed":true,"screensCaptured":9})"));
    // mid(0, 8) takes shell-0 to shell-7, which leaves shell-8 as the one small shot.
    expect_sizes(shots.mid(0, 8), { 1440, 900 });
    expect_sizes({ "shell-8.png" }, { 1100, 700 });
    EXPECT_TRUE(bridge.premium_shell());
    EXPECT_TRUE(bridge.signed_in());
    EXPECT_EQ(bridge.page(), QStringLiteral("dino"));
    EXPECT_EQ(bridge.role_label(), QStringLiteral("ผู้เล่น"));
}

// ---- the dashboard -----------------------------------------------------------------------

class DashReview : public PageReview
{
protected:
    const char* mode() const override { return "MORKALIN_DASH_REVIEW"; }
};

TEST_F(DashReview, FourVariantsThenHelpAsAPage)
{
    // The ten condition rows as the review put them, before the live state
    // fills the card again.
    QList<PrimeQuestStepRow> steps;
    const QStringList shots = numbered(QStringLiteral("dashboard-%1.png"), 4);
    run_until(shots + QStringList { "native-check.json" }, [&] {
        // The copy is renewed on every poll that sees ten rows and kept once the count changes. If
        // ten rows never appear, steps stays empty and the size assertion below stops the test
        // before anything is indexed.
        if (bridge.prime_step_rows()->rows().size() == 10)
            steps = bridge.prime_step_rows()->rows();
    });
    EXPECT_EQ(out_read("native-check.json"),
        QByteArray(R"({"helpIsPage":true,"noHelpModal":true,"fixtureOnly":true})"));
    expect_sizes({ "dashboard-0.png", "dashboard-2.png", "dashboard-3.png" }, { 1440, 900 });
    // Only the width shrinks for this variant; the height stays at 900 like the others.
    expect_sizes({ "dashboard-1.png" }, { 1100, 900 });
    EXPECT_EQ(bridge.page(), QStringLiteral("help"));
    EXPECT_FALSE(bridge.help_open());
    ASSERT_EQ(steps.size(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(steps[i].id, QStringLiteral("review-%1").arg(i));
        EXPECT_EQ(steps[i].number, i + 1);
        // Index 7, shown as number 8, is the one finished step, yet it is locked like the rest.
        EXPECT_EQ(steps[i].done, i == 7) << i;
        EXPECT_TRUE(steps[i].locked);
    }
    EXPECT_EQ(steps[0].detail, QStringLiteral("เกมยังไม่ผ่าน · เข้าโซน Sanctuary ตอนโตไม่เกิน 50% · 0/1"));
    // A full count does not make a step done: this row reads 2/2 and still says the game has not
    // passed it. Row 1 has no count and says it is waiting for the game's data.
    EXPECT_EQ(steps[4].detail, QStringLiteral("เกมยังไม่ผ่าน · เข้าจุด Migration ที่ต่างกัน · 2/2"));
    EXPECT_EQ(steps[7].detail, QStringLiteral("เกมยืนยันแล้ว · ยังรักษาไว้ได้"));
    EXPECT_EQ(steps[1].detail, QStringLiteral("เกมยังไม่ผ่าน · รอข้อมูลและการยืนยันจากเกม"));
}

// ---- the page tour ----------------------------------------------------------------------

class TourReview : public PageReview
{
protected:
    const char* mode() const override { return "MORKALIN_UI_REVIEW"; }
};

TEST_F(TourReview, FifteenStopsAndTwentyMotionFrames)
{
    // Twelve large stops here and three small ones below make the fifteen; the twenty motion
    // frames come on top. No check file is listed, so this mode must not write one.
    const QStringList large = numbered(QStringLiteral("admin-%1.png"), 6)
        + numbered(QStringLiteral("settings-%1.png"), 4)
        + QStringList { "storage-normal.png", "kemrapass-11.png" };
    const QStringList small { "storage-small.png", "kemrapass-13.png", "kemrapass-14.png" };
    const QStringList motion = numbered(QStringLiteral("motion-%1.png"), 20, true);
    // The storage stop's slots as the tour put them, before the stash's own
    // answer.
    QList<StashSlotRow> rows;
    run_until(large + small + motion, [&] {
        // Four rows mark the tour's samples. As with the dashboard steps, the last matching poll
        // wins, and an empty copy is caught by the size assertion before the loop indexes it.
        if (bridge.stash_slot_rows()->rows().size() == 4)
            rows = bridge.stash_slot_rows()->rows();
    });
    expect_sizes(large, { 1280, 860 });
    expect_sizes(small + motion, { 1100, 700 });
    EXPECT_EQ(bridge.pass_tier(), 2);
    EXPECT_EQ(bridge.pass_tier_rows()->rows().size(), 3);
    EXPECT_EQ(bridge.account_name(), QStringLiteral("บัญชีทดสอบสำหรับตรวจหน้าจอ"));
    // The empty pass slot can store, the second and fourth cannot be
    // restored now.
    ASSERT_EQ(rows.size(), 4);
    // Columns are idle, empty, can_act and can_swap, one line per slot. Slot 3 is the empty one:
    // not idle, able to act, nothing to swap. Slots 2 and 4 are filled and cannot act, but can
    // still be swapped.
    const bool flags[4][4] = { { 1, 0, 1, 1 }, { 1, 0, 0, 1 }, { 0, 1, 1, 0 }, { 1, 0, 0, 1 } };
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(rows[n].slot, n + 1);
        EXPECT_EQ(rows[n].idle, flags[n][0]) << n;
        EXPECT_EQ(rows[n].empty, flags[n][1]) << n;
        EXPECT_EQ(rows[n].can_act, flags[n][2]) << n;
        EXPECT_EQ(rows[n].can_swap, flags[n][3]) << n;
    }
    EXPECT_EQ(rows[2].action, QStringLiteral("store"));
    const auto prime = bridge.admin_prime_rows()->rows();
    ASSERT_EQ(prime.size(), 10);
    // The first seven of the ten conditions are ticked: n = 6 is checked, n = 7 is not.
    for (int n = 0; n < 10; ++n)
        EXPECT_EQ(prime[n].checked, n < 7) << n;
}

// ---- the pass-rewards tab -----------------------------------------------------------------

class PassPageReview : public PageReview
{
protected:
    const char* mode() const override { return "MORKALIN_KEMRA_REVIEW"; }
};

TEST_F(PassPageReview, SevenScreensAndTwentyFourFramesPerTierNoCheckFile)
{
    const QStringList pages = numbered(QStringLiteral("membership-%1.png"), 7);
    QStringList frames;
    // Same two-step naming as the card frames, here ending at tier-3-motion-23.png. With 24 frames
    // for each of three tiers and the seven pages, the folder must hold exactly 79 files.
    for (int t = 1; t <= 3; ++t)
        frames << numbered(QStringLiteral("tier-%1-motion-").arg(t) + QStringLiteral("%1.png"), 24, true);
    run_until(pages + frames);
    // Listed by name because the small shot, membership-5, falls between large ones, so no single
    // mid() range covers them.
    expect_sizes({ "membership-0.png", "membership-1.png", "membership-2.png", "membership-3.png",
                     "membership-4.png", "membership-6.png" },
        { 1280, 860 });
    expect_sizes(QStringList { "membership-5.png" } + frames, { 1100, 700 });
    EXPECT_EQ(bridge.pass_tier(), 3);
    EXPECT_TRUE(bridge.pass_loaded());
    EXPECT_EQ(bridge.bag_tab(), 2);
}

// ---- loot-box and kill-feed effects ---------------------------------------------------------

class EffectsReview : public PageReview
{
protected:
    const char* mode() const override { return "MORKALIN_EFFECTS_REVIEW"; }
};

TEST_F(EffectsReview, SpinRewardFeedAndTheSmallErrorWithoutADraw)
{
    // Six files and no check file. The order written here does not matter, since run_until sorts
    // the names.
    run_until({ "dashboard-species.png", "kill-feed.png", "loot-error-small.png", "loot-reward.png",
        "loot-spin-1.png", "loot-spin-2.png" });
    expect_sizes({ "loot-error-small.png" }, { 1100, 700 });
    EXPECT_EQ(requests_to(QStringLiteral("POST"), QStringLiteral("/api/shop/lootbox")), 0);
    // With no draw sent, a timer still running would mean the sampled spin had started the real
    // one.
    EXPECT_FALSE(read_state<bool>(
        [](AppState& s) { return s.features.community->features.shop.lootbox_timer_running(); }));
    EXPECT_EQ(bridge.page(), QStringLiteral("dino"));
    // The review ends on the error, which uses the same result panel as a reward: the panel is
    // open and the spin is over.
    EXPECT_TRUE(bridge.loot_result_open());
    EXPECT_FALSE(bridge.lootbox_spinning());
    // The title says the server cannot be reached while the detail lists loot put in the bag, so
    // the two texts are checked separately.
    EXPECT_EQ(bridge.loot_title(), QStringLiteral("เชื่อมต่อเซิร์ฟเวอร์ไม่ได้"));
    EXPECT_EQ(bridge.loot_detail(), QStringLiteral("ซากใหญ่ · ซากกลาง · เข้ากระเป๋าแล้ว"));
    EXPECT_EQ(bridge.lootbox_best_size(), QString());
    EXPECT_EQ(read_state<size_t>([](AppState& s) { return s.killfeed_entries.size(); }), 3u);
}

// ---- the shop's tabs ------------------------------------------------------------------------

class ShopReview : public PageReview
{
protected:
    const char* mode() const override { return "MORKALIN_SHOP_REVIEW"; }
};

TEST_F(ShopReview, TenShotsTheLastThreeSmall)
{
    const QStringList shots = numbered(QStringLiteral("shop-%1.png"), 10);
    run_until(shots);
    // mid(0, 7) covers shop-0 to shop-6, and mid(7) without a length runs to the end: shop-7,
    // shop-8 and shop-9. Adding a shot means moving this split as well as the count.
    expect_sizes(shots.mid(0, 7), { 1280, 800 });
    expect_sizes(shots.mid(7), { 1100, 700 });
    EXPECT_EQ(bridge.shop_tab(), 3);
    EXPECT_EQ(bridge.corpse_filter(), 0);
}

} // namespace
