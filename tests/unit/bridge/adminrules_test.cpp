/*
 * Checks the admin page's rules as plain calls: values go in, and the exact text, number or
 * enabled state comes out, with no bridge, window or other state involved. The tests share nothing
 * and can run in any order. Most walk a table of cases, with edge inputs such as an empty name, a
 * value past the int range or a number that is none beside the ordinary ones. Wording, icons and
 * spaces are compared exactly, so a changed label has to be changed here too.
 */
#include "bridge/adminrules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace admin_rules;

TEST(AdminRules, PlayerCountIsAPlainNumber)
{
    const struct
    {
        int players;
        const char* text;
    } cases[] = { { 0, "0" }, { 7, "7" }, { 12, "12" }, { 1234, "1234" } };
    for (const auto& c : cases)
        EXPECT_EQ(player_count_text(c.players), QString::fromLatin1(c.text));
}

TEST(AdminRules, TeamCountAndNameLines)
{
    EXPECT_EQ(team_count_text(0), QStringLiteral(u"0 คน"));
    EXPECT_EQ(team_count_text(12), QStringLiteral(u"12 คน"));
    EXPECT_EQ(team_member_title(QStringLiteral("Morkalin Owner"), true), QStringLiteral(u"👑 Morkalin Owner"));
    EXPECT_EQ(
        team_member_title(QStringLiteral("Steam …0033"), false), QStringLiteral(u"🛡️ Steam …0033"));
    // An empty name still gives the icon and its trailing space, so the result is never an empty
    // string.
    EXPECT_EQ(team_member_title(QString(), false), QStringLiteral(u"🛡️ "));
}

// Saving wins over the switch's state; the switch reacts only once read,
// offered and idle.
TEST(AdminRules, RainbowSwitchLabelAndState)
{
    const struct
    {
        bool known, allowed, saving, on;
        const char16_t* text;
        bool enabled;
    } cases[] = {
        { false, false, false, false, u"เปิดสีรุ้งของฉัน", false },
        { true, true, false, false, u"เปิดสีรุ้งของฉัน", true },
        { true, true, false, true, u"ปิดสีรุ้งของฉัน", true },
        { true, true, true, true, u"กำลังบันทึก…", false },
        { true, true, true, false, u"กำลังบันทึก…", false },
        { true, false, false, true, u"ปิดสีรุ้งของฉัน", false },
        { false, true, false, false, u"เปิดสีรุ้งของฉัน", false },
    };
    for (const auto& c : cases) {
        // The label is asked for without known or allowed: a switch that is on but not allowed
        // keeps its "turn off" text and is merely disabled.
        EXPECT_EQ(rainbow_toggle_text(c.saving, c.on), QString::fromUtf16(c.text)) << c.saving << c.on;
        EXPECT_EQ(rainbow_toggle_enabled(c.known, c.allowed, c.saving), c.enabled)
            << c.known << c.allowed << c.saving;
    }
}

// The slider's value to the nearest five, halves up, over its whole range
// and past it; what is no number sends 0.
TEST(AdminRules, GrowthStepsByFiveAndReadsAsAWholePercent)
{
    // Worked: 72.5 / 5 = 14.5 goes to 15 steps, so 75, while 77.4 / 5 = 15.48 goes to 15, also 75.
    // Below zero a half moves away from zero, so -2.5 gives -5. Values past the int range stop at
    // its ends, which are not multiples of five. Infinity counts as no number and gives 0, not the
    // upper end.
    const struct
    {
        double value;
        int percent;
        const char* text;
    } cases[] = {
        { 75, 75, "75%" },
        { 72.5, 75, "75%" },
        { 77.4, 75, "75%" },
        { 77.5, 80, "80%" },
        { 25, 25, "25%" },
        { 100, 100, "100%" },
        { 27.49, 25, "25%" },
        { -2.5, -5, "-5%" },
        { 1e12, std::numeric_limits<int>::max(), "2147483647%" },
        { -1e12, std::numeric_limits<int>::min(), "-2147483648%" },
        { std::nan(""), 0, "0%" },
        { std::numeric_limits<double>::infinity(), 0, "0%" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(growth_percent(c.value), c.percent) << c.value;
        EXPECT_EQ(growth_text(c.value), QString::fromLatin1(c.text)) << c.value;
    }
}

TEST(AdminRules, PrimeConditionLinesNumberFromOneAndShowTheTick)
{
    // The index counts from zero and the shown number from one, so 2 reads "3.". An empty label
    // leaves the number and its space, and markup in a label comes through unchanged as text.
    const struct
    {
        int index;
        bool done;
        const char16_t* label;
        const char16_t* text;
    } cases[] = {
        { 2, true, u"ฆ่าผู้เล่น 1 ตัว", u"☑  3. ฆ่าผู้เล่น 1 ตัว" },
        { 0, false, u"โตเต็มวัย", u"☐  1. โตเต็มวัย" },
        { 11, false, u"", u"☐  12. " },
        { 9, true, u"<b>x</b>", u"☑  10. <b>x</b>" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            prime_condition_text(c.index, c.done, QString::fromUtf16(c.label)), QString::fromUtf16(c.text));
}
