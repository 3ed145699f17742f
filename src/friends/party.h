// The party members as the HUD overlay and the party window show them,
// built from "/party/members" of the last live state.
#pragma once

#include "bridge/rows.h"
#include "net/json.h"

#include <QList>

namespace features {

using HudPartyRow = ::HudPartyRow;

// Every member except the player's own entry ("me" true), in order.
QList<HudPartyRow> hud_collect_party_rows(const net::Json& members);

} // namespace features
