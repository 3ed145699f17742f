// The stash, the season pass and the admin centre in the running client.
#pragma once

#include "admin/admin.h"
#include "app/featuremodule.h"
#include "features/request.h"
#include "net/livemessages.h"
#include "pass/pass.h"
#include "stash/stash.h"

struct AppState;
namespace features {
class Shop;
}

class AccountModule final : public FeatureModule
{
public:
    // The stash shows its status in the window made by `status_window`
    // (none: not shown). The bag contents of the pass's answers go to `bag`,
    // the shop's, where there is one.
    AccountModule(
        AppState& app, net::ServiceClient& client, StashOverlayFactory status_window, features::Shop* bag);

    void install(AppBridge& bridge) override;
    void subscribe(net::LiveMessages& messages) override;
    void on_page_opened(Page page) override;
    void reset_session() override;
    // The admin centre's logic, for the review that feeds it sample answers.
    AdminFeature& admin() { return m_admin; }
    // The stash's busy flag and poll, which show nowhere else, for the tests.
    const StashFeature& stash() const { return m_stash; }
    void admin_tick();
    // The first signed-in hello loads the stash and the pass of the account
    // it names (known to the shell before any module hears the hello).
    void on_hello(const net::HelloMessage& hello);
    void stash_overlay_set(bool visible);
    // A pass record applied as the service's answer is (the reviews' samples).
    void pass_apply_state(const net::Json& pass) { m_pass.pass_apply_state(pass); }

private:
    static StashOverlayFactory placed_for_mode(StashOverlayFactory overlay);

    AppState& m_app;
    features::Requests m_requests;
    StashFeature m_stash;
    PassFeature m_pass;
    AdminFeature m_admin;
};
