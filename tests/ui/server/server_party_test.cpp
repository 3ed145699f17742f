// The server page's party card, in the signed-in main window at 1280 x 800
// (panel 1040 x 696): its count badge from two members, the member rows with
// the own one marked, and a health bar that eases to a new value.
#include "server_page_fixture.h"

using namespace server_page;

namespace {

// --- party card ------------------------------------------------------------------

struct PartyCase
{
    const char* name;
    int members;
    // Whether the card should show its list; false for 0 and 1 members, so a player alone gets the
    // empty note and no row.
    bool party;
};

class PartyStates : public ServerPage, public ::testing::WithParamInterface<PartyCase>
{
};

TEST_P(PartyStates, ThePartyCountsFromTwoMembers)
{
    QList<PartyMemberRow> list;
    // Member 0 is the player's own row and the rest are others, so each list holds at most one own
    // row.
    for (int i = 0; i < GetParam().members; ++i)
        list << party_row(QStringLiteral("P%1").arg(i), i == 0);
    bridge.set_party_rows(list);
    // A party of one still publishes a row but the card must draw none, so the count waited for is
    // 0 there and not 1.
    ASSERT_TRUE(wait_until(
        [&] { return all("PartyMemberItem").size() == (GetParam().party ? GetParam().members : 0); }));
    static const char* const names[] = { "PartyCountBadge", "PartyEmptyNote", "PartyMemberList" };
    // Lists compare by order, so the expected names keep the order of the names array. Equality
    // also demands absence: the badge and the note must not show together.
    const QStringList expected = GetParam().party ? QStringList { "PartyCountBadge", "PartyMemberList" }
                                                  : QStringList { "PartyEmptyNote" };
    ASSERT_TRUE(wait_until([&] { return present(names) == expected; }));
    settle();
    const QRectF card = rect_of(in_host("PartyCard"));
    const QRectF title = rect_of(in_host("partyTitle"));
    EXPECT_NEAR(title.x() - card.x(), 18, 0.5);
    EXPECT_NEAR(title.y() - card.y(), 18, 0.5);
    EXPECT_EQ(card.height(), rect_of(in_host("FriendsCard")).height());
    // The checks below need the badge and the list, which the cases without a party do not have.
    if (!GetParam().party)
        return;
    QQuickItem* badge = in_host("PartyCountBadge");
    EXPECT_EQ(quick_test::find_item(badge, "badgeLabel")->property("text").toString(),
        QStringLiteral("%1 คน").arg(GetParam().members));
    const QRectF b = rect_of(badge);
    EXPECT_NEAR(b.right(), card.right() - 18, 0.5);
    EXPECT_NEAR(b.y(), title.y(), 0.5);
    EXPECT_EQ(b.height(), 24);
    const QList<QQuickItem*> items = rows("PartyMemberItem");
    const QRectF list_rect = rect_of(in_host("PartyMemberList"));
    // Rows are 52 high with gaps of 6 between them and none after the last: two members give 110,
    // five give 284.
    EXPECT_NEAR(list_rect.height(), 52.0 * GetParam().members + 6.0 * (GetParam().members - 1), 0.5);
    for (qsizetype k = 0; k < items.size(); ++k) {
        const QRectF r = rect_of(items[k]);
        EXPECT_EQ(r.height(), 52);
        // One row and one gap make a step of 58, so the third row starts 116 below the list's top.
        EXPECT_NEAR(r.y() - list_rect.y(), 58.0 * double(k), 0.5);
        EXPECT_NEAR(r.x(), card.x() + 18, 0.5);
        EXPECT_NEAR(r.width(), card.width() - 36, 0.5);
    }
}

// The cases stand on both sides of the threshold, 1 and 2 members. Each name becomes part of a
// test name, so it must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PartyStates,
    ::testing::Values(PartyCase { "none", 0, false }, PartyCase { "alone", 1, false },
        PartyCase { "two", 2, true }, PartyCase { "five", 5, true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerPage, OwnPartyRowIsTintedAndMarkedAndOthersShowTheirDistance)
{
    PartyMemberRow other = party_row(QStringLiteral("Sunny Trike with a very long name indeed"), false);
    bridge.set_party_rows({ party_row(QStringLiteral("DemoRex"), true), other });
    ASSERT_TRUE(wait_until([&] { return all("PartyMemberItem").size() == 2; }));
    settle();
    const QList<QQuickItem*> items = rows("PartyMemberItem");
    QQuickItem* mine = items[0];
    QQuickItem* theirs = items[1];
    // The colours are written alpha first: the own row is a tint of about 7% opacity, the other
    // row a fill of 80%.
    EXPECT_TRUE(near_colour(colour_of(mine), QColor::fromRgba(0x12F2A93B)));
    EXPECT_TRUE(near_colour(colour_of(theirs), QColor::fromRgba(0xCC241938)));
    EXPECT_EQ(quick_test::find_item(mine, "partyMemberName")->property("text").toString(),
        QStringLiteral("DemoRex (คุณ)"));
    EXPECT_EQ(quick_test::find_item(mine, "partyMemberDistance")->property("text").toString(), QString());
    // This test sets no distance, so the 120 has to match what party_row fills in.
    EXPECT_EQ(quick_test::find_item(theirs, "partyMemberDistance")->property("text").toString(),
        QStringLiteral("120 ม."));
    QQuickItem* name = quick_test::find_item(theirs, "partyMemberName");
    // The name column keeps its width however long the text is; the overlong name must be cut,
    // which the truncated property reports.
    EXPECT_EQ(name->width(), 150);
    EXPECT_TRUE(name->property("truncated").toBool());
    const QRectF row = rect_of(theirs);
    const QRectF dist = rect_of(quick_test::find_item(theirs, "partyMemberDistance"));
    EXPECT_EQ(dist.width(), 54);
    EXPECT_NEAR(dist.right(), row.right() - 8, 0.5);
    const QRectF bars = rect_of(quick_test::find_item(theirs, "partyBars"));
    // An inset of 8, the name's 150 and a gap of 10 put the bars at 168.
    EXPECT_NEAR(bars.x(), row.x() + 168, 0.5);
    // The bars take what is left after two insets of 8, the name, the distance and two gaps of 10:
    // a row 400 wide would leave 160.
    EXPECT_NEAR(bars.width(), row.width() - 16 - 150 - 54 - 20, 0.5);
    EXPECT_EQ(quick_test::find_item(theirs, "partyHealthBar")->height(), 6);
}

TEST_F(ServerPage, AHealthChangeAnimatesTheBar)
{
    PartyMemberRow low = party_row(QStringLiteral("Other"), false);
    low.health = 0.2f;
    bridge.set_party_rows({ party_row(QStringLiteral("DemoRex"), true), low });
    ASSERT_TRUE(wait_until([&] { return all("PartyMemberItem").size() == 2; }));
    QQuickItem* row = rows("PartyMemberItem")[1];
    QQuickItem* bar = quick_test::find_item(row, "partyHealthBar");
    QQuickItem* fill = quick_test::find_item(bar, "fill");
    // The fill must rest at the old value first, or the easing checked below could still be the
    // one towards 0.2.
    ASSERT_TRUE(wait_until([&] { return std::abs(fill->width() - bar->width() * 0.2) < 0.5; }));
    // Only the health differs from the first list. As a double, 0.8f is off by about 1e-8, well
    // inside the tolerance of 1e-6 used below.
    low.health = 0.8f;
    bridge.set_party_rows({ party_row(QStringLiteral("DemoRex"), true), low });
    // The same row takes the new value in place and eases towards it: its
    // fill's width goes through the easing (a busy machine draws frames so
    // slowly that the whole easing may pass before the test looks again, so
    // a width in between is not what is checked), and then arrives.
    ASSERT_TRUE(wait_until([&] { return std::abs(bar->property("value").toReal() - 0.8) < 1e-6; }));
    // Compares the item itself, not its content: bar and fill were looked up before the update and
    // stay meaningful only if the row was kept.
    EXPECT_EQ(rows("PartyMemberItem")[1], row);
    EXPECT_TRUE(eased_towards(fill, bar->width() * 0.8));
    ASSERT_TRUE(wait_until([&] { return std::abs(fill->width() - bar->width() * 0.8) < 0.5; }));
}

} // namespace
