// The administrator's map panel: the hide and fly switches, click-to-warp,
// and the status line, all over one "/api/admin/tools" exchange with at most
// one request in flight.
#pragma once

#include "map/mapstate.h"

#include <optional>

namespace map {

// What a request was: an answer that reports nothing confirms only a warp.
enum class AdminMapRequest { Poll, Switch, Warp };

inline constexpr int kAdminMapRepollMs = 2000;

// {"action": tool, "enabled": on} for "hidden" and "spectator"; none otherwise.
std::optional<net::Json> adminmap_tool_body(const QString& tool, bool on);
// The world point of a click on the picture (no flip of y), from the hello's
// "map" bounds; none outside the picture or without strictly ordered finite
// bounds.
std::optional<QPointF> adminmap_click_to_world(
    const net::Json& map, double x, double y, double map_w, double map_h);
net::Json adminmap_warp_body(const QPointF& world);

void adminmap_send_tools_request(MapContext& ctx, std::optional<net::Json> body, AdminMapRequest kind);
// An answer of the current session (older ones never reach it).
void adminmap_apply_result(MapContext& ctx, AdminMapRequest kind, const net::ApiResult& result);
void adminmap_on_tool(MapContext& ctx, const QString& tool, bool on);
void adminmap_pick_point(MapContext& ctx, float x, float y);
void adminmap_status_poll(MapContext& ctx);
// The live session restarted: the old token's answer will be dropped, so the
// panel must not wait for it.
void adminmap_reset(MapContext& ctx);

} // namespace map
