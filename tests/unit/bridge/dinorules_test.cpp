/*
 * Pins the rules behind the dino page: percentage texts and bars, warning limits, card widths,
 * condition rows and the cells of the species picture sheet. Inputs go straight into the rule
 * functions, and many rows sit on or just beside a limit, so a changed comparison shows up.
 * Missing values matter throughout: negative numbers and NaN must read as no data, not as zero.
 */
#include "bridge/dinorules.h"

#include <gtest/gtest.h>

#include <limits>

using namespace dino_rules;

namespace {

// NaN compares false with every number, so a check such as value < 0 does not catch it.
constexpr double kDinoNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kDinoInf = std::numeric_limits<double>::infinity();

struct DinoPercentCase
{
    double value;
    const char16_t* text;
    // Filled share of the bar, held to 0..1 even where the text goes on past 100%.
    double bar;
};
class DinoPercent : public ::testing::TestWithParam<DinoPercentCase>
{
};
// Half away from zero on the widened value, never clamped; what is missing
// or not a number reads as a dash over an empty bar.
TEST_P(DinoPercent, TextAndBar)
{
    EXPECT_EQ(percent_text(GetParam().value), QString::fromUtf16(GetParam().text)) << GetParam().value;
    EXPECT_DOUBLE_EQ(meter_fraction(GetParam().value), GetParam().bar) << GetParam().value;
}
// 0.125 is exactly 12.5 percent and rounds up to 13. 0.575f widens to slightly less than 0.575, so
// it gives 57, not 58. -0.001 is a dash although it would round to zero. Infinity is a dash too,
// while the finite 1e300 gives a long but bounded number.
INSTANTIATE_TEST_SUITE_P(Cases, DinoPercent,
    ::testing::Values(DinoPercentCase { 0.125, u"13%", 0.125 }, DinoPercentCase { 0.375, u"38%", 0.375 },
        DinoPercentCase { double(0.575f), u"57%", double(0.575f) }, DinoPercentCase { 0, u"0%", 0 },
        DinoPercentCase { 0.57, u"57%", 0.57 }, DinoPercentCase { 1.2, u"120%", 1 },
        DinoPercentCase { 1.5, u"150%", 1 }, DinoPercentCase { -1, u"–", 0 },
        DinoPercentCase { -0.001, u"–", 0 }, DinoPercentCase { kDinoNaN, u"–", 0 },
        DinoPercentCase { kDinoInf, u"–", 0 }, DinoPercentCase { -kDinoInf, u"–", 0 },
        DinoPercentCase { 1e300, u"1000000000000000%", 1 }));

TEST(DinoRules, GrowthBadgeReadsTheUnclampedPercentage)
{
    EXPECT_EQ(growth_badge_text(0.125), QStringLiteral("โต 13%"));
    EXPECT_EQ(growth_badge_text(1.2), QStringLiteral("โต 120%"));
    EXPECT_EQ(growth_badge_text(kDinoNaN), QStringLiteral("โต –"));
}

TEST(DinoRules, WarningsAndTheBrokenBoneRow)
{
    // A stat warns from 0 up to but not including 0.25. The bone row shows for any of these values
    // from 0 up, but warns only above 0, so an intact 0 is shown without a warning. Negative zero
    // behaves as 0.
    const struct
    {
        double v;
        bool stat, bone_row, bone_warn;
    } cases[] = { { 0.25, false, true, true }, { 0.2499, true, true, true }, { 0, true, true, false },
        { -1, false, false, false }, { kDinoNaN, false, false, false }, { 1.5, false, true, true },
        { -0.0, true, true, false } };
    for (const auto& c : cases) {
        EXPECT_EQ(stat_warns(c.v), c.stat) << c.v;
        EXPECT_EQ(bone_shown(c.v), c.bone_row) << c.v;
        EXPECT_EQ(bone_warns(c.v), c.bone_warn) << c.v;
    }
}

TEST(DinoRules, RightCardWidthAndTheGridSwitch)
{
    // The right card gets the panel width less 364, never below 0. The wide layout starts when
    // that reaches 580: 944 - 364 = 580 is wide, 943.9 is not, so the width must not be rounded
    // before the comparison.
    const struct
    {
        double panel, right;
        bool wide;
    } cases[] = { { 944, 580, true }, { 943, 579, false }, { 943.9, 579.9, false }, { 1040, 676, true },
        { 364, 0, false }, { 200, 0, false } };
    for (const auto& c : cases) {
        EXPECT_NEAR(right_card_width(c.panel), c.right, 1e-9) << c.panel;
        EXPECT_EQ(conditions_wide(c.panel), c.wide) << c.panel;
    }
}

TEST(DinoRules, ConditionRowTextsAndClicks)
{
    // The first flag wins: once it is true the second no longer changes the badge. The second only
    // chooses between the two texts of an unfinished row.
    EXPECT_EQ(step_badge_text(true, true), QStringLiteral("ผ่านแล้ว"));
    EXPECT_EQ(step_badge_text(true, false), QStringLiteral("ผ่านแล้ว"));
    EXPECT_EQ(step_badge_text(false, true), QStringLiteral("ยังไม่ผ่าน"));
    EXPECT_EQ(step_badge_text(false, false), QStringLiteral("บันทึกด้วยตนเอง"));
    EXPECT_EQ(step_badge_tint(true), QStringLiteral("#BCB1CF"));
    EXPECT_EQ(step_badge_tint(false), QStringLiteral("#F2A93B"));
    EXPECT_EQ(step_mark_text(true, 3), QStringLiteral("✓"));
    // An unfinished row prints its number as given, with no offset from zero and no clamping of
    // negatives.
    EXPECT_EQ(step_mark_text(false, 0), QStringLiteral("0"));
    EXPECT_EQ(step_mark_text(false, -2), QStringLiteral("-2"));
    EXPECT_EQ(step_mark_text(false, 12), QStringLiteral("12"));
    // A row without an id has nothing to ask for.
    EXPECT_TRUE(step_clickable(QStringLiteral("kills"), false));
    EXPECT_FALSE(step_clickable(QStringLiteral("kills"), true));
    EXPECT_FALSE(step_clickable(QString(), false));
    EXPECT_FALSE(step_clickable(QStringLiteral("  "), false));
}

TEST(DinoRules, SheetCellsByExactKey)
{
    // Cells differ in size and spacing, so a rectangle cannot be computed from the index. An
    // unknown key gives -1, and -1 must give an empty rectangle instead of the first cell. Case
    // and trailing spaces count in the match.
    const struct
    {
        const char* key;
        int index;
        QRect cell;
    } cases[] = { { "allosaurus", 0, { 69, 92, 198, 156 } }, { "deinosuchus", 4, { 1119, 142, 212, 102 } },
        { "tyrannosaurus", 20, { 1649, 579, 200, 148 } }, { "troodon", 19, { 1396, 587, 173, 138 } },
        { "ankylosaurus", -1, {} }, { "Allosaurus", -1, {} }, { "tyrannosaurus ", -1, {} }, { "", -1, {} },
        { "../pictures/logo", -1, {} } };
    for (const auto& c : cases) {
        EXPECT_EQ(sheet_index(QString::fromLatin1(c.key)), c.index) << c.key;
        EXPECT_EQ(sheet_cell(sheet_index(QString::fromLatin1(c.key))), c.cell) << c.key;
    }
    // Indexes past the last cell take the last one.
    EXPECT_EQ(sheet_cell(21), QRect(1649, 579, 200, 148));
    EXPECT_EQ(sheet_cell(1000), QRect(1649, 579, 200, 148));
}

} // namespace
