// The player markers of every map view: the own dinosaur first, then the
// friends (or, for an administrator who shows everyone, every listed player),
// in picture coordinates.
#pragma once

#include "bridge/rows.h"
#include "net/dispatch.h"

#include <QList>

namespace map {

QList<PositionRow> player_positions(const net::LiveSessionState& live, bool show_all_players);

} // namespace map
