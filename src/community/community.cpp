#include "community/community.h"

namespace features {

CommunityFeatures::CommunityFeatures(AppBridge& bridge, FeatureHost& host)
    : ctx(bridge, host)
{
}

void CommunityFeatures::wire_callbacks(const std::function<void(const char*)>& record)
{
    home.wire(ctx.bridge, record);
    shop.wire(ctx.bridge, record);
    help.wire(ctx.bridge, record);
}

bool CommunityFeatures::on_callback(const QString& name, const QVariantList& args)
{
    return friends.on_callback(name, args) || home.on_callback(name, args);
}

bool CommunityFeatures::page_loaders(const QString& page)
{
    if (page == QLatin1String("shop") || page == QLatin1String("bag")) {
        shop.load();
        return true;
    }
    if (page == QLatin1String("home")) {
        home.refresh_status_texts();
        return true;
    }
    if (page == QLatin1String("help")) {
        help.open_page();
        return true;
    }
    return false;
}

void CommunityFeatures::on_first_hello()
{
    shop.fetch_coins();
    friends.set_announce_pending(true);
    friends.refresh();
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
