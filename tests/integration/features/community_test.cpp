// The community features composed by the client's own root: the handlers
// they own, and callbacks invoked on the bridge reach the stand-in and come
// back as properties.
#include "feature_fixture.h"

#include <algorithm>

namespace {

// The same features as the running client composes them: the root's
// modules over the real service client, signed in to the stand-in, whose
// live session's first hello loads them. What the player is told is read
// from the client's own notices and prefs.
class CommunityThroughTheRoot : public wiringtest::Wiring
{
protected:
    features::CommunityFeatures& features() { return app->features.community->features; }
    // The notifications page's lines that contain `part`.
    int notices_with(const QString& part)
    {
        const QList<NotificationEntry> all = app->notices.entries();
        return int(std::count_if(
            all.begin(), all.end(), [&](const NotificationEntry& e) { return e.text.contains(part); }));
    }
};

// Each of their callbacks has its handler, installed once: the season pass's
// is the account module's alone.
TEST_F(CommunityThroughTheRoot, InstallsTheHandlersTheFeaturesOwn)
{
    const QStringList missing = bridge.callbacks_without_handler();
    for (const char* name : { "join_game", "open_community_invite", "prime_step_toggle", "hud_move_toggle",
             "friend_request", "friend_respond", "friend_remove", "friend_share", "shop_set_corpse_filter",
             "shop_change_corpse_page", "daily_claim", "shop_buy_corpse", "bag_spawn_corpse",
             "lootbox_ack_opening", "lootbox_open", "topup_select_package", "topup_pick_slip",
             "topup_send_slip", "help_start", "help_cancel", "pass_buy" })
        EXPECT_FALSE(missing.contains(QLatin1String(name))) << name;
    EXPECT_TRUE(bridge.callbacks_installed_twice().isEmpty());
}

TEST_F(CommunityThroughTheRoot, ShopPageThenBridgeCallbacksBuyACorpse)
{
    bridge.navigate(QStringLiteral("shop"));
    ASSERT_TRUE(wiringtest::wait_for(
        [&] { return bridge.shop_packages()->rowCount() > 0 && !bridge.coin_balance_text().isEmpty(); }));
    const QString before = bridge.coin_balance_text();
    bridge.shop_set_corpse_filter(1);
    EXPECT_EQ(bridge.corpse_filter(), 1);
    bridge.shop_buy_corpse(bridge.corpse_rows()->rows()[0].id);
    ASSERT_TRUE(bridge.dlg_open());
    bridge.dialog_accept(true);
    ASSERT_TRUE(wiringtest::wait_for([&] { return bridge.coin_balance_text() != before; }));
    EXPECT_FALSE(bridge.corpse_bag_empty());
}

TEST_F(CommunityThroughTheRoot, FirstHelloAnnouncesRequestsAndFriendCallbacksAct)
{
    // The sign-in's first hello asked for the friends lists, whose answer
    // tells the pending request once and remembers it as seen.
    ASSERT_TRUE(wiringtest::wait_for([&] {
        return app->prefs.seenRequests.contains(QStringLiteral("76561190000000033"))
            && bridge.online_player_rows()->rowCount() > 1;
    }));
    EXPECT_EQ(notices_with(QStringLiteral("คำขอเป็นเพื่อน")), 1);
    bridge.friend_respond(QStringLiteral("76561190000000033"), true);
    ASSERT_TRUE(wiringtest::wait_for([&] { return requests_to("POST", "/api/friends/respond") == 1; }));
    ASSERT_TRUE(wiringtest::wait_for([&] { return bridge.friend_request_rows()->rowCount() == 0; }));
    app->features.reset_session();
    EXPECT_EQ(bridge.friend_rows()->rowCount(), 0);
    EXPECT_FALSE(bridge.lootbox_spinning());
}

} // namespace
