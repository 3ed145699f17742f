#include "community/community.h"

namespace features {

CommunityFeatures::CommunityFeatures(AppBridge& bridge, FeatureHost& host, net::ServiceClient& client)
    : ctx(bridge, host, client)
    , friends(ctx, AppBridgeFriendsView(bridge))
    , home(ctx, AppBridgeHomeView(bridge))
    , help(ctx, AppBridgeHelpView(bridge))
    , shop(ctx, AppBridgeShopView(bridge))
    , m_bridge(bridge)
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
    const net::Json* state = ctx.host.last_state();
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
