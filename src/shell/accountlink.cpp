/*
 * Joins the stash, season pass and admin centre to the chain of feature services. A call ends here
 * in one of the three features, goes to the next link, or does both, as session resets do. The
 * features work on the AppState handed in with the call, so nothing here borrows it. They reach
 * one another through hooks set at construction: the pass refreshes the stash directly, but sends
 * bag contents to the head of the chain.
 */
#include "shell/accountlink.h"

#include "admin/admin.h"
#include "pass/pass.h"
#include "shell/featurewiring.h"
#include "voice/speech.h"

namespace {

// These features take the borrowed AppState in every routine, so calls made
// inside the shell's borrow hand it on as it is.
class AccountLink final : public ForwardingFeatureServices
{
public:
    AccountLink(std::shared_ptr<FeatureServices> next, StashOverlayFactory overlay)
        : ForwardingFeatureServices(std::move(next))
        , m_stash(std::move(overlay))
        , m_pass(pass_hooks())
        , m_admin(admin_hooks())
    {
    }

    // Installed after the next links' handlers, so these replace theirs.
    // The pass callbacks are the shell's, which forwards them here.
    void wire_callbacks(AppBridge& bridge, const CallbackRecorder& record) override
    {
        next().wire_callbacks(bridge, record);
        m_stash.wire(bridge);
        m_admin.wire(bridge);
    }
    void on_callback(AppState& s, const char* name, const QVariantList& args) override
    {
        const QLatin1String n(name);
        // A pass_buy with no argument or with several fails this test and falls through to the
        // next link, so args[0] is read only when it exists.
        if (n == QLatin1String("pass_buy") && args.size() == 1)
            m_pass.on_pass_buy(s, args[0].toString());
        else if (n == QLatin1String("shop_refresh"))
            m_pass.pass_refresh(s);
        else if (n == QLatin1String("pass_claim_all"))
            m_pass.pass_claim_all(s);
        else
            next().on_callback(s, name, args);
    }
    void page_loaders(AppState& s, const QString& page) override
    {
        // The bag page loads two features: the stash here, then the pass in the chain below. Pages
        // matched there are not handed on, so later links get no page_loaders call for them.
        if (page == QLatin1String("bag"))
            m_stash.stash_refresh(s);
        if (page == QLatin1String("shop") || page == QLatin1String("home") || page == QLatin1String("bag"))
            m_pass.pass_refresh(s);
        else if (page == QLatin1String("admin"))
            m_admin.admin_refresh_lists(s);
        else
            next().page_loaders(s, page);
    }
    void admin_tick(AppState& s) override
    {
        if (s.is_admin && s.bridge.page() == QLatin1String("admin"))
            m_admin.admin_refresh_lists(s);
        // Outside the test above, so later links keep their tick whatever page is open.
        next().admin_tick(s);
    }
    void stash_refresh(AppState& s) override { m_stash.stash_refresh(s); }
    void pass_refresh(AppState& s) override { m_pass.pass_refresh(s); }
    void stash_overlay_set(AppState& s, bool visible) override { m_stash.overlay_switch(s, visible); }
    void stash_overlay_show_status(AppState& s, const QString& icon, const QString& title,
        const QString& text, int status_state, bool final) override
    {
        // Clamped before the cast to quint8, where -1 would turn into 255: -1 becomes 0 and 5
        // becomes 2.
        m_stash.stash_overlay_show_status(
            s, icon, title, text, quint8(std::clamp(status_state, 0, 2)), final);
    }
    void reset_feature_session_state(AppState& s) override
    {
        m_stash.reset(s);
        m_pass.reset(s);
        m_admin.reset(s);
        next().reset_feature_session_state(s);
    }

private:
    PassFeature::Hooks pass_hooks()
    {
        PassFeature::Hooks h;
        h.stash_refresh = [this](AppState& s) { m_stash.stash_refresh(s); };
        // The bag belongs to the shop, further along the chain.
        h.bag_apply_items
            = [](AppState& s, const nlohmann::json& bag) { s.services.features->bag_apply_items(s, bag); };
        return h;
    }
    static AdminFeature::Hooks admin_hooks()
    {
        AdminFeature::Hooks h;
        // The admin hears the preview even with announcements switched off.
        h.play_preview = [](const QByteArray& wav) {
            const VoiceResult r = announcement_player_init().enqueue_wav(wav, true);
            return r.ok ? QString() : r.error;
        };
        return h;
    }

    // Declared ahead of m_pass, whose hook calls into it: members are destroyed in reverse order,
    // so the stash outlives the pass.
    StashFeature m_stash;
    PassFeature m_pass;
    AdminFeature m_admin;
};

} // namespace

std::shared_ptr<FeatureServices> account_feature_services(
    std::shared_ptr<FeatureServices> next, StashOverlayFactory overlay)
{
    return std::make_shared<AccountLink>(std::move(next), std::move(overlay));
}
