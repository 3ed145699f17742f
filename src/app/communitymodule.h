// The community features (friends, home, help, shop and bag) in the running
// client, given the shell's services, the session record and the overlay
// module's windows (none without one).
#pragma once

#include "app/featuremodule.h"
#include "community/community.h"
#include "net/livemessages.h"

class OverlayModule;
struct AppState;

struct CommunityModule final : FeatureModule
{
    CommunityModule(AppState& app, OverlayModule* overlay, net::ServiceClient& client);

    void install(AppBridge& bridge) override;
    void subscribe(net::LiveMessages& messages) override;
    void on_page_opened(Page page) override { features.page_loaders(page); }
    void on_screen_changed() override;
    void reset_session() override { features.reset_session(); }

    // The live session: the first signed-in hello fetches the balance and
    // the friends lists, whose result announces the unseen requests; every
    // state fills the dinosaur card; "friend" messages go to the friends.
    void on_hello(const net::HelloMessage& hello);
    void on_state(const net::StateMessage& state) { features.on_state(state.self); }
    void on_friend(const net::FriendMessage& message) { features.friends.on_live_message(message); }

    AppState& app;
    features::CommunityFeatures features;
};
