/*
 * Checks the pure functions behind the season pass page: which tier is shown, what the claim
 * button says, how XP and rewards read, and where the track and the animations stand. The tests
 * share no state and run tables of plain values through one or two functions at a time. Many rows
 * hold values out of range, such as negative counts, levels past the end or a zero divisor, since
 * the functions must give something drawable for those too.
 */
#include "bridge/passrules.h"

#include <gtest/gtest.h>

using namespace pass_rules;

TEST(PassRules, TierIndexIsClampedOnceLoaded)
{
    // Until loading is done the index is 0 whatever the tier says. After that it is clamped to
    // 0..3, so 7 gives 3 and -1 gives 0.
    const struct
    {
        bool loaded;
        int tier, index;
    } cases[] = { { false, 2, 0 }, { false, 7, 0 }, { true, 0, 0 }, { true, 2, 2 }, { true, 3, 3 },
        { true, 7, 3 }, { true, -1, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(tier_index(c.loaded, c.tier), c.index) << c.loaded << " " << c.tier;
}

TEST(PassRules, ClaimButtonLabelStateAndColour)
{
    // Enabled needs loaded data, a positive count and no claim in progress. The label looks at the
    // count alone, so a busy or unloaded button keeps its number while it is disabled.
    const struct
    {
        bool loaded;
        int count;
        bool busy;
        bool enabled;
        const char16_t* label;
    } cases[] = { { true, 3, false, true, u"🎁 รับรางวัลทั้งหมด (3)" },
        { true, 3, true, false, u"🎁 รับรางวัลทั้งหมด (3)" }, { true, 0, false, false, u"ยังไม่มีรางวัลให้รับ" },
        { true, -2, false, false, u"ยังไม่มีรางวัลให้รับ" }, { false, 5, false, false, u"🎁 รับรางวัลทั้งหมด (5)" },
        { true, 12345, false, true, u"🎁 รับรางวัลทั้งหมด (12345)" } };
    for (const auto& c : cases) {
        EXPECT_EQ(claim_enabled(c.loaded, c.count, c.busy), c.enabled) << c.count;
        EXPECT_EQ(claim_label(c.count), QString::fromUtf16(c.label)) << c.count;
    }

    // Pressed wins over the rest, even on a disabled button. Hover changes the colour only while
    // the button is enabled.
    const struct
    {
        bool pressed, hovered, enabled;
        const char* colour;
    } colours[] = { { true, true, true, "#CA8D31" }, { true, false, false, "#CA8D31" },
        { false, true, true, "#FFBD42" }, { false, true, false, "#F2A93B" },
        { false, false, true, "#F2A93B" } };
    for (const auto& c : colours)
        EXPECT_EQ(claim_color(c.pressed, c.hovered, c.enabled), QColor(c.colour))
            << c.pressed << c.hovered << c.enabled;
}

TEST(PassRules, XpFigureAndBarValue)
{
    // The text turns to the "full" wording once the level reaches the maximum, while the bar value
    // ignores the level: 15 of 60 stays 0.25 at level 30. The fraction is not capped, so 90 of 60
    // gives 1.5. A divisor of zero or less gives 0, which keeps -3 / -1 from reading as 3.
    const struct
    {
        int level, max, xp, per;
        const char16_t* text;
        double fraction;
    } cases[] = { { 4, 30, 15, 60, u"15 / 60 XP", 0.25 }, { 30, 30, 15, 60, u"เต็มแล้ว 👑", 0.25 },
        { 31, 30, 0, 60, u"เต็มแล้ว 👑", 0 }, { 1, 30, 90, 60, u"90 / 60 XP", 1.5 },
        { 1, 30, 5, 0, u"5 / 0 XP", 0 }, { 1, 30, -3, -1, u"-3 / -1 XP", 0 } };
    for (const auto& c : cases) {
        EXPECT_EQ(xp_text(c.level, c.max, c.xp, c.per), QString::fromUtf16(c.text)) << c.level;
        EXPECT_DOUBLE_EQ(xp_fraction(c.xp, c.per), c.fraction) << c.xp << "/" << c.per;
    }
}

TEST(PassRules, TrackHeightHasALanePerHeldTrack)
{
    // A base of 96 plus 52 for each tier held.
    const double heights[] = { 96, 148, 200, 252 };
    for (int tier = 0; tier < 4; ++tier)
        EXPECT_EQ(track_height(tier), heights[tier]) << tier;
}

// The track opens on the column before the player's level, but a level past
// the last column no longer opens it on empty space.
TEST(PassRules, TrackOpensOnTheLevelWithinTheColumns)
{
    const struct
    {
        // A column is 86 px wide, as 30 of them make 2580. Level 12 opens at (12 - 2) * 86 = 860.
        // Level 30 would open at 2408 but is held at 2580 - 800 = 1780, the last offset that still
        // fills the view. When the columns are narrower than the view the offset is 0.
        int level, columns;
        double visible, offset;
    } cases[] = { { 1, 30, 800, 0 }, { 2, 30, 800, 0 }, { 12, 30, 800, 860 }, { 40, 30, 800, 2580 - 800 },
        { 30, 30, 800, 2580 - 800 }, { 3, 3, 600, 0 }, { 5, 0, 600, 0 }, { -4, 30, 800, 0 },
        { 30, 30, 3000, 0 } };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(track_offset(c.level, c.columns, c.visible), c.offset)
            << c.level << " " << c.columns;
}

TEST(PassRules, RewardCaptionAndTierPill)
{
    const struct
    {
        // Claimed is looked at first, so the unlocked flag matters only for an unclaimed reward.
        // The claimed caption drops the label, the locked one puts a padlock before it.
        bool claimed, unlocked;
        const char16_t* label;
        const char16_t* caption;
    } captions[] = { { true, false, u"กวาง", u"✓ รับแล้ว" }, { true, true, u"กวาง", u"✓ รับแล้ว" },
        { false, true, u"กวาง + หมูป่า", u"กวาง + หมูป่า" }, { false, false, u"กวาง", u"🔒 กวาง" },
        { false, false, u"", u"🔒 " } };
    for (const auto& c : captions)
        EXPECT_EQ(reward_caption(c.claimed, c.unlocked, QString::fromUtf16(c.label)),
            QString::fromUtf16(c.caption));

    const struct
    {
        const char* name;
        // The slot part appears only for a positive count. The name is not trimmed: a single space
        // stays in the pill.
        int slot_count;
        const char16_t* pill;
    } pills[] = { { "Premium", 4, u"✨ Premium · +4 ช่องเก็บไดโน" }, { "Premium", 0, u"✨ Premium" },
        { "Premium", -1, u"✨ Premium" }, { " ", 2, u"✨   · +2 ช่องเก็บไดโน" } };
    for (const auto& c : pills)
        EXPECT_EQ(tier_badge(QString::fromUtf8(c.name), c.slot_count), QString::fromUtf16(c.pill))
            << c.slot_count;
}

TEST(PassRules, MembershipCardTexts)
{
    // Tiers outside 1..3 have no numeral and give an empty string.
    const char* numerals[] = { "", "I", "II", "III", "" };
    for (int tier = 0; tier < 5; ++tier)
        EXPECT_EQ(tier_numeral(tier), QString::fromLatin1(numerals[tier])) << tier;
    EXPECT_EQ(active_badge(2), QStringLiteral(u"กำลังใช้งาน · ระดับ 2 / 3"));
    // The arguments are level, maximum level and season number; level 0 is printed as it is.
    EXPECT_EQ(season_line(12, 30, 1), QStringLiteral(u"เลเวลซีซัน 12 / 30  ·  ซีซัน 1"));
    EXPECT_EQ(season_line(0, 30, 2), QStringLiteral(u"เลเวลซีซัน 0 / 30  ·  ซีซัน 2"));
}

TEST(PassRules, SweepCrossesTheCardThenGoes)
{
    const struct
    {
        // The x is held within 0 and 860 for a width of 1000. It has reached 860 by phase 23 and
        // stays there when the opacity drops to 0 at phase 24, so the sweep vanishes in place
        // instead of jumping.
        int phase;
        double width, x, opacity;
    } cases[] = { { 0, 1000, 0, 1 }, { 12, 1000, 410, 1 }, { 23, 1000, 860, 1 }, { 24, 1000, 860, 0 },
        { 40, 1000, 860, 0 } };
    for (const auto& c : cases) {
        EXPECT_NEAR(sweep_x(c.phase, c.width), c.x, 1e-9) << c.phase;
        EXPECT_EQ(sweep_opacity(c.phase), c.opacity) << c.phase;
    }
    // The three samples fit a wave of 72 phases around 0.48 with a swing of 0.12: the peak comes
    // after a quarter (18) and the low after three quarters (54).
    EXPECT_NEAR(glow_opacity(0), 0.48, 1e-12);
    EXPECT_NEAR(glow_opacity(18), 0.60, 1e-12);
    EXPECT_NEAR(glow_opacity(54), 0.36, 1e-12);
}
