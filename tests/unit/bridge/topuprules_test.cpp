#include "bridge/topuprules.h"

#include <gtest/gtest.h>

using namespace topup_rules;

// A package the service gave without a number shows a dash, never "-1 ฿",
// and cannot be chosen; nothing can be chosen while top-up is closed.
TEST(TopUpRules, CardLinesAndChoice)
{
    const struct
    {
        bool open;
        int baht, coins;
        const char16_t *price, *coin;
        bool usable;
    } cases[] = {
        { true, 100, 120, u"100 ฿", u"🪙 120", true },
        { true, 0, 0, u"0 ฿", u"🪙 0", true },
        { false, 100, 120, u"100 ฿", u"🪙 120", false },
        { true, -1, 120, u"– ฿", u"🪙 120", false },
        { true, 100, -1, u"100 ฿", u"🪙 –", false },
        { true, 2147483647, 2147483647, u"2147483647 ฿", u"🪙 2147483647", true },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(topup_rules::price_line(c.baht), QString::fromUtf16(c.price));
        EXPECT_EQ(coin_line(c.coins), QString::fromUtf16(c.coin));
        EXPECT_EQ(package_usable(c.open, c.baht, c.coins), c.usable) << c.baht << "/" << c.coins;
    }
}
