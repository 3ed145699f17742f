/*
 * Builds the player marker rows from the latest stored state and works out the own marker's
 * heading from successive positions. Both functions work on the same live session state:
 * heading_follow updates the heading there and player_positions copies it into the own row. A new
 * turn therefore shows in rows built after heading_follow has run. Until the map's bounds are
 * known, neither gives a result.
 */
#include "map/positions.h"

#include "map/mapinfo.h"
#include "net/readers.h"

#include <cmath>

namespace map {

namespace {

std::optional<QPointF> entry_position(const net::MapInfo& m, const net::Json& entry)
{
    const auto x = net::json_number(net::json_member(entry, "x"));
    const auto y = net::json_number(net::json_member(entry, "y"));
    if (!x || !y)
        return std::nullopt;
    return world_to_picture(m, *x, *y);
}

// A string, or a number as its decimal text; anything else is empty.
QString entry_text(const net::Json& entry, const char* key)
{
    const net::Json& v = net::json_member(entry, key);
    if (v.is_string() || v.is_number())
        return net::json_value_text(v);
    return {};
}

} // namespace

QList<PositionRow> player_positions(const net::LiveSessionState& live, bool show_all_players)
{
    QList<PositionRow> rows;
    if (!live.map_info || !live.last_state)
        return rows;
    const net::MapInfo& m = *live.map_info;
    const net::Json& state = *live.last_state;

    const net::Json& self = net::json_member(state, "self");
    if (self.is_object()) {
        if (const auto p = entry_position(m, self)) {
            PositionRow own;
            own.label = QStringLiteral("คุณ");
            own.species = entry_text(self, "species").toLower();
            own.heading = live.heading_deg;
            own.x = float(p->x());
            own.y = float(p->y());
            own.own = true;
            rows.append(own);
        }
    }

    const bool everyone = live.is_admin && show_all_players;
    const net::Json& list = net::json_member(state, everyone ? "positions" : "friends");
    // Each state carries them anew, a few times a second: past the rows a
    // list of the service ever holds, the rest are not looked at.
    int others = 0;
    for (const net::Json& entry : net::json_elements(list)) {
        if (others >= net::kRowsMax)
            break;
        if (!entry.is_object())
            continue;
        // The list of all players can hold the own player too, who already has a row from "self";
        // without this skip there would be two markers.
        if (everyone && net::json_flag(entry, "isMe"))
            continue;
        const auto p = entry_position(m, entry);
        if (!p)
            continue;
        const QString species = entry_text(entry, "species");
        PositionRow row;
        row.label = QStringLiteral("%1 · %2").arg(
            net::name_bounded(entry_text(entry, "name")), net::name_bounded(species));
        row.species = species.toLower();
        row.x = float(p->x());
        row.y = float(p->y());
        rows.append(row);
        // Entries skipped above do not count towards the limit, only rows really added.
        ++others;
    }
    return rows;
}

void heading_follow(net::LiveSessionState& live, const net::StateSelf& self)
{
    if (!live.map_info || !self.x || !self.y)
        return;
    const net::MapInfo& m = *live.map_info;
    const double px = (*self.x - m.min_x) / (m.max_x - m.min_x) * m.width;
    const double py = (*self.y - m.min_y) / (m.max_y - m.min_y) * m.height;
    if (!live.last_map_pos) {
        live.last_map_pos = { px, py };
        return;
    }
    const double dx = px - live.last_map_pos->first, dy = py - live.last_map_pos->second;
    // The reference point stays where it was, so slow movement adds up: with steps of 0.25 one
    // way, the third (0.75) sets the heading.
    if (std::hypot(dx, dy) < 0.6)
        return;
    // Picture y grows downwards, hence -dy: up is 0 degrees, right is 90.
    const double angle = std::atan2(dx, -dy) * 180.0 / M_PI;
    // Brings the turn into -180 to 180. From heading 350 to angle 10: 10 - 350 + 540 = 200, less
    // 180 is a turn of 20. The heading becomes 370, not 10, so it runs on without a jump at the
    // full circle.
    double delta = std::fmod(angle - double(live.heading_deg) + 540.0, 360.0);
    if (delta < 0)
        delta += 360.0;
    delta -= 180.0;
    live.heading_deg = float(double(live.heading_deg) + delta);
    live.last_map_pos = { px, py };
}

} // namespace map
