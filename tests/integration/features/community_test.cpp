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
        features.wire_callbacks();
    }
    features::CommunityFeatures features { bridge, client, session, confirm, host, host, host, host, nullptr,
        &host };
};

TEST_F(CommunityTest, InstallsTheHandlersTheFeaturesOwn)
{
    const QStringList missing = bridge.callbacks_without_handler();
    for (const char* name : { "join_game", "open_community_invite", "prime_step_toggle", "hud_move_toggle",
             "friend_request", "friend_respond", "friend_remove", "friend_share", "shop_set_corpse_filter",
             "shop_change_corpse_page", "daily_claim", "shop_buy_corpse", "bag_spawn_corpse",
             "lootbox_ack_opening", "lootbox_open", "topup_select_package", "topup_pick_slip",
             "topup_send_slip", "help_start", "help_cancel" })
        EXPECT_FALSE(missing.contains(QLatin1String(name))) << name;
    // The season pass is not theirs.
    EXPECT_TRUE(missing.contains(QLatin1String("pass_buy")));
    EXPECT_TRUE(bridge.callbacks_installed_twice().isEmpty());
}

TEST_F(CommunityTest, ShopPageThenBridgeCallbacksBuyACorpse)
{
    ASSERT_TRUE(features.page_loaders(Page::Shop));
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

TEST_F(CommunityTest, FirstHelloAnnouncesRequestsAndFriendCallbacksAct)
{
    // What the first signed-in hello asks of these features.
    features.shop.fetch_coins();
    features.friends.set_announce_pending(true);
    features.friends.refresh();
    ASSERT_TRUE(
        wait_for([&] { return host.seen_saves == 1 && bridge.online_player_rows()->rowCount() > 1; }));
    EXPECT_EQ(host.notices.size(), 1);
    bridge.friend_respond(QStringLiteral("76561190000000033"), true);
    ASSERT_TRUE(wait_for([&] { return count_of("POST", "/api/friends/respond") == 1; }));
    ASSERT_TRUE(wait_for([&] { return bridge.friend_request_rows()->rowCount() == 0; }));
    features.reset_session();
    EXPECT_EQ(bridge.friend_rows()->rowCount(), 0);
    EXPECT_FALSE(bridge.lootbox_spinning());
}

} // namespace
