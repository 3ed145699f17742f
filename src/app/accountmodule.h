// The stash, the season pass and the admin centre in the running client.
#pragma once

#include "admin/admin.h"
#include "app/communitymodule.h"
#include "features/context.h"
#include "net/livemessages.h"
#include "pass/pass.h"
#include "stash/stash.h"

class Features;

class AccountModule
{
public:
    // `overlay` makes the status overlay window over the game; without one
    // the status is not shown.
    AccountModule(AppState& app, Features& features, net::ServiceClient& client, StashOverlayFactory overlay);

    AdminHandlers admin_handlers() { return m_admin.handlers(); }
    // The admin centre's logic, for the review that feeds it sample answers.
    AdminFeature& admin() { return m_admin; }
    PassHandlers pass_handlers() { return m_pass.handlers(); }
    StashHandlers stash_handlers() { return m_stash.handlers(); }
    void page_loaders(Page page);
    void admin_tick();
    // The first signed-in hello loads the stash and the pass of the account
    // it names (known to the shell before any module hears the hello).
    void on_hello(const net::HelloMessage& hello);
    void on_state(const net::StateMessage& state);
    void stash_overlay_set(bool visible);
    void stash_overlay_show_status(
        const QString& icon, const QString& title, const QString& text, int status_state, bool final);
    void reset_session_state();
    // A pass record applied as the service's answer is (the reviews' samples).
    void pass_apply_state(const net::Json& pass) { m_pass.pass_apply_state(pass); }

private:
    static StashFeature::Hooks stash_hooks(StashOverlayFactory overlay);
    PassFeature::Hooks pass_hooks();
    static AdminFeature::Hooks admin_hooks();

    AppState& m_app;
    Features& m_features;
    ShellFeatureHost m_host;
    features::FeatureContext m_ctx;
    StashFeature m_stash;
    PassFeature m_pass;
    AdminFeature m_admin;
};
