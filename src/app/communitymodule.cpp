#include "app/communitymodule.h"

#include "app/app.h"
#include "app/overlaymodule.h"

// The shell's services stand for the notices, the seen requests, the
// community links and the slip dialog.
CommunityModule::CommunityModule(AppState& app, OverlayModule* overlay, net::ServiceClient& client)
    : app(app)
    , features(app.bridge, client, app.session, app.confirmation, app.shell_services, app.shell_services,
          app.shell_services, app.shell_services, overlay, overlay)
{
    features.shop.set_main_window_shown(app.window_shown);
}

// The features install on the bridge they were built with, the root's one.
void CommunityModule::install(AppBridge& bridge)
{
    static_cast<void>(bridge);
    features.wire_callbacks();
}

void CommunityModule::subscribe(net::LiveMessages& messages)
{
    messages.on_hello(answered_by(&CommunityModule::on_hello));
    messages.on_state(answered_by(&CommunityModule::on_state));
    messages.on_friend(answered_by(&CommunityModule::on_friend));
}

void CommunityModule::on_screen_changed()
{
    features.shop.set_main_window_shown(app.window_shown);
}

void CommunityModule::on_hello(const net::HelloMessage& hello)
{
    if (!hello.starts_session && !hello.resumes_session)
        return;
    if (hello.starts_session)
        features.shop.fetch_coins();
    // A request pushed while the link was down is told now, as at the start:
    // only those the player has not seen.
    features.friends.set_announce_pending(true);
    features.friends.refresh();
}
