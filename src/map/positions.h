// The player markers of every map view: the own dinosaur first, then the
// friends (or, for an administrator who shows everyone, every listed player),
// in picture coordinates.
#pragma once

#include "bridge/rows.h"
#include "net/dispatch.h"

#include <QList>

namespace map {

QList<PositionRow> player_positions(const net::LiveSessionState& live, bool show_all_players);

// The own marker's heading from each state's position: the way it last moved
// by more than 0.6 picture units, turning the short way; nothing before the
// map's bounds are known.
void heading_follow(net::LiveSessionState& live, const net::StateSelf& self);

} // namespace map
