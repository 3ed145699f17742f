#include "bridge/adminrules.h"

#include <gtest/gtest.h>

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
        EXPECT_EQ(rainbow_toggle_text(c.saving, c.on), QString::fromUtf16(c.text)) << c.saving << c.on;
        EXPECT_EQ(rainbow_toggle_enabled(c.known, c.allowed, c.saving), c.enabled)
            << c.known << c.allowed << c.saving;
    }
}
