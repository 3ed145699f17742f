#include "bridge/passrules.h"

#include <gtest/gtest.h>

using namespace ui_rules;

TEST(PassRules, ClaimLabelAndXpFigure)
{
    const struct
    {
        int count;
        const char16_t* label;
    } labels[] = { { 3, u"🎁 รับรางวัลทั้งหมด (3)" }, { 0, u"ยังไม่มีรางวัลให้รับ" }, { -2, u"ยังไม่มีรางวัลให้รับ" },
        { 12345, u"🎁 รับรางวัลทั้งหมด (12345)" } };
    for (const auto& c : labels)
        EXPECT_EQ(pass_claim_label(c.count), QString::fromUtf16(c.label)) << c.count;

    const struct
    {
        int level, max, xp, per;
        const char16_t* text;
    } figures[] = { { 4, 30, 15, 60, u"15 / 60 XP" }, { 30, 30, 15, 60, u"เต็มแล้ว 👑" },
        { 31, 30, 0, 60, u"เต็มแล้ว 👑" }, { 1, 30, 5, 0, u"5 / 0 XP" }, { 1, 30, -3, -1, u"-3 / -1 XP" } };
    for (const auto& c : figures)
        EXPECT_EQ(pass_xp_text(c.level, c.max, c.xp, c.per), QString::fromUtf16(c.text)) << c.level;
}

// The track opens on the column before the player's level, but a level past
// the last column no longer opens it on empty space.
TEST(PassRules, TrackOpensOnTheLevelWithinTheColumns)
{
    const struct
    {
        int level, columns;
        double visible, offset;
    } cases[] = { { 1, 30, 800, 0 }, { 2, 30, 800, 0 }, { 12, 30, 800, 860 }, { 40, 30, 800, 2580 - 800 },
        { 3, 3, 600, 0 }, { 5, 0, 600, 0 }, { -4, 30, 800, 0 }, { 30, 30, 3000, 0 } };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(pass_track_offset(c.level, c.columns, c.visible), c.offset)
            << c.level << " " << c.columns;
}

TEST(PassRules, RewardCaptionAndTierPill)
{
    const struct
    {
        bool claimed, unlocked;
        const char16_t* label;
        const char16_t* caption;
    } captions[] = { { true, false, u"กวาง", u"✓ รับแล้ว" }, { true, true, u"กวาง", u"✓ รับแล้ว" },
        { false, true, u"กวาง + หมูป่า", u"กวาง + หมูป่า" }, { false, false, u"กวาง", u"🔒 กวาง" },
        { false, false, u"", u"🔒 " } };
    for (const auto& c : captions)
        EXPECT_EQ(pass_reward_caption(c.claimed, c.unlocked, QString::fromUtf16(c.label)),
            QString::fromUtf16(c.caption));

    EXPECT_EQ(pass_tier_badge(QStringLiteral("Premium"), 4), QStringLiteral(u"✨ Premium · +4 ช่องเก็บไดโน"));
    EXPECT_EQ(pass_tier_badge(QStringLiteral("Premium"), 0), QStringLiteral(u"✨ Premium"));
    EXPECT_EQ(pass_tier_badge(QStringLiteral("Premium"), -1), QStringLiteral(u"✨ Premium"));
}
