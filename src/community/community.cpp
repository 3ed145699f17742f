/*
 * Builds the features around one shared Requests object and passes the shell's calls on to them.
 * Handlers reach the bridge through wire_callbacks, and page openings go through page_loaders.
 * Party rows are read from the session's last state at each call, so this class has no copy to
 * clear on reset.
 */
#include "community/community.h"

namespace features {

// Members are built in the order the header declares them, so requests must stay declared ahead of
// the features that receive it.
CommunityFeatures::CommunityFeatures(AppBridge& bridge, net::ServiceClient& client, const Session& session,
    Confirmation& confirm, Notices& notices, SeenRequests& seen, CommunityLinks& links, SlipPicker& slips,
    HudWindow* hud, StatusOverlay* status)
    : requests(client)
    , friends(requests, confirm, notices, seen, AppBridgeFriendsView(bridge))
    , home(requests, session, notices, links, hud, AppBridgeHomeView(bridge))
    , help(requests, session, confirm, status, AppBridgeHelpView(bridge))
    , shop(requests, confirm, notices, slips, AppBridgeShopView(bridge))
    , m_bridge(bridge)
    , m_session(session)
{
}

void CommunityFeatures::wire_callbacks()
{
    m_bridge.install(friends.handlers());
    m_bridge.install(home.handlers());
    m_bridge.install(shop.handlers());
    m_bridge.install(help.handlers());
}

bool CommunityFeatures::page_loaders(Page page)
{
    if (page == Page::Shop || page == Page::Bag) {
        shop.load();
        return true;
    }
    // Opening Home also makes the shop feature fetch the coins, without a full shop load.
    if (page == Page::Home) {
        home.refresh_status_texts();
        shop.fetch_coins();
        return true;
    }
    if (page == Page::Help) {
        help.open_page();
        return true;
    }
    return false;
}

QList<HudPartyRow> CommunityFeatures::hud_party_rows() const
{
    const net::Json* state = session_last_state(m_session);
    // A null or non-object state gives no rows.
    if (!state || !state->is_object())
        return {};
    return hud_collect_party_rows(net::json_member(net::json_member(*state, "party"), "members"));
}

void CommunityFeatures::reset_session()
{
    friends.reset_session();
    home.reset_session();
    help.reset_session();
    shop.reset_session();
}

} // namespace features
