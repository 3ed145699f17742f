// The community features of this build in one object: friends, home and the
// Prime quest, help, shop and bag. It installs the handlers the features own
// and offers the routines
// the shell and the live dispatch call (page loaders, timers, live state,
// session reset). Each feature is given the services it uses.
#pragma once

#include "bridge/navigation.h"
#include "features/confirm.h"
#include "features/request.h"
#include "features/services.h"
#include "features/session.h"
#include "friends/friends.h"
#include "friends/party.h"
#include "help/help.h"
#include "home/home.h"
#include "shop/shop.h"

namespace features {

class CommunityFeatures
{
public:
    // `hud` and `status` are the overlay windows, where there are any.
    CommunityFeatures(AppBridge& bridge, net::ServiceClient& client, const Session& session,
        Confirmation& confirm, Notices& notices, SeenRequests& seen, CommunityLinks& links, SlipPicker& slips,
        HudWindow* hud, StatusOverlay* status);

    // Installs the handlers these features own: the friend actions, the
    // home page's (join, invite, Prime steps, HUD move), the shop and bag
    // group, help_start and help_cancel.
    void wire_callbacks();

    // Opening a page: "shop" and "bag" load the shop, "help" starts the
    // help state poll. False for pages these features do not load.
    bool page_loaders(Page page);
    void home_refresh_status_texts() { home.refresh_status_texts(); }
    void friends_refresh() { friends.refresh(); }

    // The live session: every state.
    void on_state(const net::Json* self) { home.apply_dino_progress(self); }
    QList<HudPartyRow> hud_party_rows() const;

    // Everything that belonged to the old session.
    void reset_session();

    Requests requests;
    Friends friends;
    Home home;
    Help help;
    Shop shop;

private:
    // Only for installing the handlers; each feature writes through its view.
    AppBridge& m_bridge;
    const Session& m_session;
};

} // namespace features
