// The social panel's row texts and the widths of its two cards.
#include "bridge/socialrules.h"

#include <gtest/gtest.h>

using namespace social_rules;

namespace {

struct RequestTextCase
{
    const char* name;
    const char* player;
    bool incoming;
    const char* expected;
};

class RequestTexts : public ::testing::TestWithParam<RequestTextCase>
{
};

TEST_P(RequestTexts, ReceivedAndSentReadDifferently)
{
    const RequestTextCase& c = GetParam();
    EXPECT_EQ(friend_request_text(QString::fromUtf8(c.player), c.incoming), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, RequestTexts,
    ::testing::Values(RequestTextCase { "received", "Raptor Joe", true, "📨 Raptor Joe ขอเป็นเพื่อน" },
        RequestTextCase { "sent", "Raptor Joe", false, "⏳ ส่งคำขอถึง Raptor Joe แล้ว" },
        // The fixed parts keep their spaces, so two stand together.
        RequestTextCase { "received_nameless", "", true, "📨  ขอเป็นเพื่อน" },
        RequestTextCase { "sent_nameless", "", false, "⏳ ส่งคำขอถึง  แล้ว" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PartyTexts, CountAndOwnRow)
{
    // A party counts from two members, for the live state and the card alike.
    const std::pair<int, bool> cases[]
        = { { -1, false }, { 0, false }, { 1, false }, { 2, true }, { 9, true } };
    for (const auto& [members, party] : cases)
        EXPECT_EQ(is_party(members), party) << members;
    EXPECT_EQ(party_count_text(2), QStringLiteral("2 คน"));
    EXPECT_EQ(party_count_text(12), QStringLiteral("12 คน"));
    EXPECT_EQ(party_member_name(QStringLiteral("DemoRex"), true), QStringLiteral("DemoRex (คุณ)"));
    EXPECT_EQ(party_member_name(QStringLiteral("DemoRex"), false), QStringLiteral("DemoRex"));
    EXPECT_EQ(party_member_name(QString(), true), QStringLiteral(" (คุณ)"));
}

struct WidthCase
{
    const char* name;
    QList<double> minimum;
    double total, spacing;
    QList<double> expected;
};

class StretchWidths : public ::testing::TestWithParam<WidthCase>
{
};

TEST_P(StretchWidths, EqualSharesAboveTheMinimums)
{
    const WidthCase& c = GetParam();
    const QList<double> got = equal_stretch_widths(c.minimum, c.total, c.spacing);
    ASSERT_EQ(got.size(), c.expected.size());
    for (qsizetype i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], c.expected[i], 1e-9) << "cell " << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, StretchWidths,
    ::testing::Values(
        // The panel at 1040: 1000 px of row, 14 between the cards.
        WidthCase { "equal", { 300, 400 }, 1000, 14, { 493, 493 } },
        // The friends card needs 520: the party card takes the rest.
        WidthCase { "one_minimum", { 276, 520 }, 1000, 14, { 466, 520 } },
        // Fixing one cell leaves less for the others and fixes the next.
        WidthCase { "cascade", { 100, 260, 400 }, 820, 10, { 140, 260, 400 } },
        // Too narrow: every cell keeps its minimum and the row overflows.
        WidthCase { "crowded", { 276, 520 }, 700, 14, { 276, 520 } }, WidthCase { "none", {}, 300, 6, {} }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
