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

// The admin map panel's two switches, by the tool verb the panel passes and
// the service's action name: "hidden" and "spectator" (fly).
enum class AdminMapTool { Hidden, Spectator };
// Compared exactly; none for any other text.
std::optional<AdminMapTool> adminmap_tool_from_verb(const QString& verb);
QString adminmap_tool_verb(AdminMapTool tool);
// {"action": tool, "enabled": on}.
net::Json adminmap_tool_body(AdminMapTool tool, bool on);
// The world point of a click on the picture (no flip of y), from the hello's
// "map" bounds; none outside the picture or without strictly ordered finite
// bounds.
std::optional<QPointF> adminmap_click_to_world(
    const net::Json& map, double x, double y, double map_w, double map_h);
net::Json adminmap_warp_body(const QPointF& world);

void adminmap_send_tools_request(MapContext& ctx, std::optional<net::Json> body, AdminMapRequest kind);
// An answer of the current session (older ones never reach it).
void adminmap_apply_result(MapContext& ctx, AdminMapRequest kind, const net::ApiResult& result);
// The panel's switch of a tool verb; an unknown verb is refused with a log line.
void adminmap_on_tool(MapContext& ctx, const QString& verb, bool on);
void adminmap_pick_point(MapContext& ctx, float x, float y);
void adminmap_status_poll(MapContext& ctx);
// The live session restarted: the old token's answer will be dropped, so the
// panel must not wait for it.
void adminmap_reset(MapContext& ctx);

} // namespace map
