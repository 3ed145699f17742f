// The party members as the HUD overlay and the party window show them,
// built from "/party/members" of the last live state.
#pragma once

#include "net/json.h"

#include <QList>
#include <QString>

namespace features {

struct HudPartyRow
{
    QString dist_text; // "{dist} ม." for a numeric "dist"
    QString name_line; // "👑 " for the leader, then the name
    QString status_line; // species, growth, health, stamina, broken bone; or "ไม่ได้อยู่ในเกม"
    float health = -1.0f;
    float stamina = -1.0f;
    bool in_game = false;
    bool low_health = false;
    bool operator==(const HudPartyRow&) const = default;
};

// Every member except the player's own entry ("me" true), in order.
QList<HudPartyRow> hud_collect_party_rows(const net::Json& members);

} // namespace features
