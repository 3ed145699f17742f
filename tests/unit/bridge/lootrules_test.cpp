/*
 * Pins down pure functions that turn the state of a loot-box opening into a view, colours, texts
 * and positions. Each test walks a table of inputs and expected results, so no window is built and
 * no state passes from one test to the next. The spinning flag, the box key and the prize size
 * drive the first test; an animation phase counter drives the capsule, box and dot tests. The
 * layout test feeds row heights through the column function and compares the top of each row.
 */
#include "bridge/lootrules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace loot_rules;

namespace {

// One state of the opening with the three answers expected for it. The view, accent and title come
// from separate functions, so a row also checks that they agree with each other.
struct LootViewCase
{
    bool spinning;
    const char* box_key;
    const char* prize_size;
    // True when the box may have been opened without a known result. It reaches the view and title
    // functions but not the accent, so it cannot change the colour.
    bool unknown;
    loot_rules::View view;
    const char* accent;
    const char16_t* title;
};

} // namespace

TEST(LootRules, ViewAccentAndTitle)
{
    const LootViewCase cases[] = {
        // While spinning the box's key picks the colour; the prize size is ignored.
        { true, "big", "", false, loot_rules::View::Opening, "#FFCD64", u"กำลังเปิดกล่องรางวัล" },
        { true, "medium", "", false, loot_rules::View::Opening, "#C49AFF", u"กำลังเปิดกล่องรางวัล" },
        { true, "small", "large", false, loot_rules::View::Opening, "#78DCFF", u"กำลังเปิดกล่องรางวัล" },
        { true, "large", "", false, loot_rules::View::Opening, "#78DCFF", u"กำลังเปิดกล่องรางวัล" },
        { true, "Big", "", false, loot_rules::View::Opening, "#78DCFF", u"กำลังเปิดกล่องรางวัล" },
        // Afterwards the prize's size; "big" is no prize size.
        { false, "big", "medium", false, loot_rules::View::Prize, "#C49AFF", u"ได้รับรางวัลแล้ว!" },
        { false, "small", "large", false, loot_rules::View::Prize, "#FFCD64", u"ได้รับรางวัลแล้ว!" },
        { false, "big", "big", false, loot_rules::View::Prize, "#78DCFF", u"ได้รับรางวัลแล้ว!" },
        { false, "big", "small", false, loot_rules::View::Prize, "#78DCFF", u"ได้รับรางวัลแล้ว!" },
        { false, "big", "Large", false, loot_rules::View::Prize, "#78DCFF", u"ได้รับรางวัลแล้ว!" },
        // No prize size once stopped: the failure, cyan whatever the box.
        { false, "big", "", false, loot_rules::View::Failure, "#78DCFF", u"เปิดกล่องไม่สำเร็จ" },
        // A box that may have been opened has its own heading; a named
        // prize or the spin comes before it.
        { false, "big", "", true, loot_rules::View::Unknown, "#78DCFF", u"ไม่แน่ใจว่าเปิดกล่องสำเร็จหรือไม่" },
        { false, "big", "small", true, loot_rules::View::Prize, "#78DCFF", u"ได้รับรางวัลแล้ว!" },
        { true, "big", "", true, loot_rules::View::Opening, "#FFCD64", u"กำลังเปิดกล่องรางวัล" },
    };
    for (const LootViewCase& c : cases) {
        SCOPED_TRACE(std::string(c.box_key) + " / " + c.prize_size + (c.spinning ? " spinning" : ""));
        // The order of precedence is spinning, then a non-empty prize size, then the unknown flag,
        // and failure last. A prize size of "big" therefore still gives the Prize view, though its
        // accent falls back to cyan.
        EXPECT_EQ(opening_view(c.spinning, c.prize_size, c.unknown), c.view);
        EXPECT_EQ(accent(c.spinning, c.box_key, c.prize_size), c.accent);
        EXPECT_EQ(opening_title(c.spinning, c.prize_size, c.unknown), QString::fromUtf16(c.title));
    }
    // The string names follow the same precedence as the enum: a prize size of "large" still reads
    // "opening" while spinning.
    EXPECT_EQ(opening_view_name(true, "large", false), "opening");
    EXPECT_EQ(opening_view_name(false, "small", false), "prize");
    EXPECT_EQ(opening_view_name(false, "", false), "failure");
    EXPECT_EQ(opening_view_name(false, "", true), "unknown");
}

TEST(LootRules, CapsulePulsesWhileSpinning)
{
    // The side is 150 plus 5 for each step of the phase within a cycle of 12: phase 3 gives 165,
    // 11 gives 205 and 12 starts again at 150. Phase 119 is step 11 of its cycle, and -1 wraps to
    // step 11 as well, so both give 205. At rest the phase is ignored.
    const struct
    {
        bool spinning;
        int phase;
        int side;
    } cases[] = { { false, 3, 230 }, { false, 0, 230 }, { true, 0, 150 }, { true, 3, 165 }, { true, 11, 205 },
        { true, 12, 150 }, { true, 119, 205 }, { true, -1, 205 } };
    for (const auto& c : cases)
        EXPECT_EQ(capsule_size(c.spinning, c.phase), c.side) << c.phase;
}

TEST(LootRules, BoxStepsSidewaysAndBobs)
{
    // In a 572 px reel the centred box stands at 170.
    const struct
    {
        // Sideways the box takes four steps of 3 px, up and down it takes ten steps of 2 px that
        // rise to 37 and return. The two cycles run independently: phase 119 is step 3 of four
        // (165.5 + 9 = 174.5) and step 9 of ten (29). Phase -1 must wrap to the same two steps
        // instead of indexing backwards.
        int phase;
        QPointF at;
    } cases[] = { { 0, { 165.5, 27 } }, { 1, { 168.5, 29 } }, { 2, { 171.5, 31 } }, { 3, { 174.5, 33 } },
        { 4, { 165.5, 35 } }, { 5, { 168.5, 37 } }, { 6, { 171.5, 35 } }, { 9, { 168.5, 29 } },
        { 10, { 171.5, 27 } }, { 119, { 174.5, 29 } }, { -1, { 174.5, 29 } } };
    for (const auto& c : cases)
        EXPECT_EQ(box_position(572, c.phase), c.at) << c.phase;
    // Only the sideways centre depends on the reel width: 160 px less moves the box 80 px left,
    // from 165.5 to 85.5.
    EXPECT_EQ(box_position(412, 0), QPointF(85.5, 27));
}

TEST(LootRules, DotsCircleTheReelCentre)
{
    // Sine and cosine of a multiple of pi are rarely exact in floating point, so the points are
    // compared within a tolerance.
    const auto near = [](QPointF got, QPointF want) {
        return std::abs(got.x() - want.x()) < 1e-9 && std::abs(got.y() - want.y()) < 1e-9;
    };
    // The ellipse has its centre at half the 572 px width and radii of 132 and 96. Y grows
    // downwards, so 90 degrees lies at the bottom, at y = 216.
    const auto on_ellipse = [](double degrees) {
        const double t = degrees * std::numbers::pi / 180.0;
        return QPointF(286 + 132 * std::cos(t), 120 + 96 * std::sin(t));
    };
    // A dot's angle is 4 degrees for each phase plus 45 for each index. Phase 119 with index 7
    // gives 476 + 315 degrees, which shows that angles past a full turn are fine.
    const struct
    {
        int phase, index;
        QPointF at;
    } cases[] = { { 0, 0, { 418, 120 } }, { 0, 2, { 286, 216 } }, { 0, 4, { 154, 120 } },
        { 0, 6, { 286, 24 } }, { 1, 0, on_ellipse(4) }, { 0, 1, on_ellipse(45) },
        { 119, 7, on_ellipse(476 + 315) }, { 45, 0, on_ellipse(180) } };
    for (const auto& c : cases) {
        const QPointF got = dot_position(572, c.phase, c.index);
        EXPECT_TRUE(near(got, c.at)) << c.phase << "/" << c.index << ": " << got.x() << ", " << got.y();
    }
}

TEST(LootRules, ColumnSharesTheHeightLeftAmongTheTextRows)
{
    const struct
    {
        const char* name;
        QList<double> heights;
        // Marks the rows that may grow; it runs parallel to the heights.
        QList<bool> shares;
        QList<double> tops;
    } cases[] = {
        // Title, reel, headline, status line, note: 70 px over, 17.5 each text row.
        { "opening", { 37, 240, 28, 20, 19 }, { true, false, true, true, true },
            { 24, 90.5, 342.5, 400, 449.5 } },
        // The button keeps its 36: three text rows share 53.
        { "prize", { 37, 240, 28, 20, 36 }, { true, false, true, true, false },
            { 24, 90 + 2.0 / 3, 342 + 2.0 / 3, 400 + 1.0 / 3, 450 } },
        // Too tall: the rows keep their own heights and run on.
        { "overflow", { 37, 240, 200, 20, 36 }, { true, false, true, true, false },
            { 24, 73, 325, 537, 569 } },
        { "nothing shares", { 10, 20 }, { false, false }, { 24, 46 } },
        { "empty", {}, {}, {} },
    };
    for (const auto& c : cases) {
        // The arguments after the lists are the first top (24), the height to fill (462) and the
        // gap (12). In "opening" the heights sum to 344 and four gaps add 48, which leaves 70. The
        // title row becomes 37 + 17.5, so the reel starts at 24 + 54.5 + 12 = 90.5.
        const QList<double> got = column_tops(c.heights, c.shares, 24, 462, 12);
        // Stops the test on a wrong length, as the loop below indexes both lists.
        ASSERT_EQ(got.size(), c.tops.size()) << c.name;
        for (qsizetype i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.tops[i], 1e-9) << c.name << " row " << i;
    }
}

TEST(LootRules, RewardTitleCountsTheRows)
{
    // The count is printed as given, and zero gets no wording of its own.
    EXPECT_EQ(reward_title(3), QStringLiteral(u"🎉 ได้รางวัล 3 ชิ้น"));
    EXPECT_EQ(reward_title(0), QStringLiteral(u"🎉 ได้รางวัล 0 ชิ้น"));
    EXPECT_EQ(reward_title(12), QStringLiteral(u"🎉 ได้รางวัล 12 ชิ้น"));
}
