/*
 * Checks who may write what on the shared bridge, mostly while building. Each module reaches the
 * bridge through a view type of its own; concepts ask whether a call on a view would compile, and
 * static assertions list which views must accept it and which must refuse it. The tests at the end
 * then run a few views over one bridge and show that they share its values, models and pictures
 * instead of keeping copies. A change to a view's rights shows up here as a failed build.
 */
#include "bridge/appbridge_views.h"

#include "pictures/imageprovider.h"

#include <gtest/gtest.h>

namespace {

// Whether a view type can write a member, asked without compiling the write:
// a write through a view of another module must not compile.
#define VIEW_WRITES(member)                                                                                  \
    template <class View>                                                                                    \
    concept writes_##member = requires(View & v)                                                             \
    {                                                                                                        \
        v.set_##member({});                                                                                  \
    };
// The empty braces stand for a default value of whatever type the setter takes, so one macro
// serves numbers, texts and rows. A member that does not exist also gives false, so a refusal says
// more where another view is shown to accept the same name.
VIEW_WRITES(pass_level)
VIEW_WRITES(stash_op_state)
VIEW_WRITES(admin_status)
VIEW_WRITES(friend_rows)
VIEW_WRITES(dino_health)
VIEW_WRITES(help_status)
VIEW_WRITES(coin_balance_text)
VIEW_WRITES(dlg_open)
VIEW_WRITES(update_progress)
VIEW_WRITES(map_zoom)
VIEW_WRITES(skin_editor_ready)
VIEW_WRITES(announce_status)
VIEW_WRITES(premium_shell)
VIEW_WRITES(settings_tab)
#undef VIEW_WRITES

// Models: only the writing module's view hands out the model for filling.
template <class View>
concept fills_corpse_rows = requires(View& v)
{
    // Getting the model is not enough: the view also has to let its rows be replaced. A view that
    // merely reads may return the model as long as this call is refused.
    v.corpse_rows()->set_rows({});
};
template <class View>
concept reads_corpse_rows = requires(View& v)
{
    v.corpse_rows()->rows();
};
// No view hands out the whole bridge.
template <class View>
concept hands_out_bridge = requires(View& v)
{
    v.bridge();
};

// True when no view in the list offers bridge(); with it, a module could get round the limits of
// its view. A new view is covered once it is added to the list below.
template <class... Views> constexpr bool none_hands_out_bridge = (!hands_out_bridge<Views> && ...);
static_assert(none_hands_out_bridge<AppBridgeReadView, AppBridgeNetView, AppBridgeUpdateView,
    AppBridgeVoiceView, AppBridgeMapView, AppBridgeShellView, AppBridgeSkinView, AppBridgeDialogView,
    AppBridgeAdminView, AppBridgeShopView, AppBridgePassView, AppBridgeStashView, AppBridgeFriendsView,
    AppBridgeHomeView, AppBridgeHelpView>);

// One row per member: the views that write it, then views of other modules.
static_assert(
    writes_pass_level<
        AppBridgePassView> && !writes_pass_level<AppBridgeShopView> && !writes_pass_level<AppBridgeStashView> && !writes_pass_level<AppBridgeAdminView> && !writes_pass_level<AppBridgeReadView>);
static_assert(
    writes_stash_op_state<
        AppBridgeStashView> && !writes_stash_op_state<AppBridgePassView> && !writes_stash_op_state<AppBridgeAdminView>);
static_assert(writes_admin_status<AppBridgeAdminView> && !writes_admin_status<AppBridgeShopView>);
static_assert(writes_friend_rows<AppBridgeFriendsView> && !writes_friend_rows<AppBridgeHomeView>);
static_assert(writes_dino_health<AppBridgeHomeView> && !writes_dino_health<AppBridgeFriendsView>);
static_assert(writes_help_status<AppBridgeHelpView> && !writes_help_status<AppBridgeHomeView>);
// A member can have several writers: the balance is written by the net, shop and pass views, while
// admin and home are refused.
static_assert(
    writes_coin_balance_text<
        AppBridgeNetView> && writes_coin_balance_text<AppBridgeShopView> && writes_coin_balance_text<AppBridgePassView> && !writes_coin_balance_text<AppBridgeAdminView> && !writes_coin_balance_text<AppBridgeHomeView>);
static_assert(
    writes_dlg_open<
        AppBridgeDialogView> && writes_dlg_open<AppBridgeShellView> && !writes_dlg_open<AppBridgeShopView>);
static_assert(writes_update_progress<AppBridgeUpdateView> && !writes_update_progress<AppBridgeNetView>);
static_assert(writes_map_zoom<AppBridgeMapView> && !writes_map_zoom<AppBridgeShellView>);
static_assert(
    writes_skin_editor_ready<
        AppBridgeSkinView> && writes_skin_editor_ready<AppBridgeShellView> && !writes_skin_editor_ready<AppBridgeMapView>);
// The announcement status belongs to the admin view, and the voice view is refused.
static_assert(
    !writes_announce_status<
        AppBridgeVoiceView> && writes_announce_status<AppBridgeAdminView> && !writes_announce_status<AppBridgeNetView>);
// Derived, and written by the pages alone: no view writes them.
static_assert(!writes_premium_shell<AppBridgeShellView> && !writes_premium_shell<AppBridgePassView>);
static_assert(!writes_settings_tab<AppBridgeShellView> && !writes_settings_tab<AppBridgeReadView>);
// The pass view shows both halves: it can read the corpse rows but not replace them.
static_assert(
    fills_corpse_rows<
        AppBridgeShopView> && !fills_corpse_rows<AppBridgePassView> && reads_corpse_rows<AppBridgePassView>);

} // namespace

TEST(AppBridgeViews, ViewsWriteAndReadTheSharedBridge)
{
    // One bridge under several views at once; it is declared first, so it outlives them.
    AppBridge bridge;
    AppBridgeNetView net(bridge);
    AppBridgeShellView shell(bridge);
    AppBridgeShopView shop(bridge);
    net.set_signed_in(true);
    shell.set_clock_text("12:00:00");
    shop.set_corpse_rows({ ShopCorpseRow {} });
    EXPECT_TRUE(bridge.signed_in());
    EXPECT_EQ(bridge.clock_text(), "12:00:00");
    // Any view reads what another wrote, models included.
    const AppBridgePassView pass(bridge);
    EXPECT_TRUE(pass.signed_in());
    EXPECT_EQ(pass.clock_text(), "12:00:00");
    EXPECT_EQ(pass.corpse_rows()->rowCount(), 1);
    // The same pointer, not an equal copy, so rows set later through the shop view are seen here
    // as well.
    EXPECT_EQ(pass.corpse_rows(), bridge.corpse_rows());
}

TEST(AppBridgeViews, PicturesGoToTheBridgesStore)
{
    AppBridge bridge;
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The view is a temporary that is gone after this line, while the picture stays in the
    // bridge's store.
    AppBridgeMapView(bridge).pictures().store(QStringLiteral("tile_a"), picture);
    EXPECT_EQ(bridge.pictures().picture(QStringLiteral("tile_a")), picture);
    // Compares addresses: another module's view leads to the very same store object.
    EXPECT_EQ(&AppBridgeAdminView(bridge).pictures(), &bridge.pictures());
}
