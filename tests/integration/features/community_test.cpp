// The features wired into a window-less AppBridge as the shell wires them:
// callbacks invoked on the bridge reach the stand-in and come back as
// properties.
#include "feature_fixture.h"

#include "community/community.h"

#include <set>

namespace {

class CommunityTest : public FeatureFixture
{
protected:
    void SetUp() override
    {
        FeatureFixture::SetUp();
        features.wire_callbacks([this](const char* name) { wired.insert(name); });
    }
    features::CommunityFeatures features { bridge, host };
    std::set<std::string> wired;
};

TEST_F(CommunityTest, InstallsTheHandlersTheFeaturesOwn)
{
    for (const char* name :
        { "join_game", "open_community_invite", "shop_set_corpse_filter", "shop_change_corpse_page",
            "daily_claim", "shop_buy_corpse", "bag_spawn_corpse", "lootbox_ack_opening", "lootbox_open",
            "topup_select_package", "topup_pick_slip", "topup_send_slip", "help_start", "help_cancel" })
        EXPECT_TRUE(wired.count(name)) << name;
    EXPECT_FALSE(features.on_callback(QStringLiteral("pass_buy"), { QStringLiteral("pass") }));
}

TEST_F(CommunityTest, ShopPageThenBridgeCallbacksBuyACorpse)
{
    ASSERT_TRUE(features.page_loaders(QStringLiteral("shop")));
    ASSERT_TRUE(wait_for(
        [&] { return bridge.shop_packages()->rowCount() > 0 && !bridge.coin_balance_text().isEmpty(); }));
    const QString before = bridge.coin_balance_text();
    bridge.shop_set_corpse_filter(1);
    EXPECT_EQ(bridge.corpse_filter(), 1);
    bridge.shop_buy_corpse(bridge.corpse_rows()->rows()[0].id);
    ASSERT_TRUE(bridge.dlg_open());
    bridge.dialog_accept(true);
    ASSERT_TRUE(wait_for([&] { return bridge.coin_balance_text() != before; }));
    EXPECT_FALSE(bridge.corpse_bag_empty());
}

TEST_F(CommunityTest, FirstHelloAnnouncesRequestsAndForwardedFriendCallbacksAct)
{
    features.on_first_hello();
    ASSERT_TRUE(
        wait_for([&] { return host.seen_saves == 1 && bridge.online_player_rows()->rowCount() > 1; }));
    EXPECT_EQ(host.notices.size(), 1);
    EXPECT_TRUE(features.on_callback(
        QStringLiteral("friend_respond"), { QStringLiteral("76561190000000033"), true }));
    ASSERT_TRUE(wait_for([&] { return count_of("POST", "/api/friends/respond") == 1; }));
    ASSERT_TRUE(wait_for([&] { return bridge.friend_request_rows()->rowCount() == 0; }));
    features.reset_session();
    EXPECT_EQ(bridge.friend_rows()->rowCount(), 0);
    EXPECT_FALSE(bridge.lootbox_spinning());
}

} // namespace
