/*
 * Runs the administrator's map tools through one request path. Switches, warp clicks and status
 * polls all end in adminmap_send_tools_request, which marks the panel busy under the current
 * session's token and lets nothing else out until the answer or a reset clears the mark. The
 * answer goes to adminmap_apply_result, which updates the switches and the status line from what
 * the game reports and polls again while a command is pending or its outcome is unknown.
 */
#include "map/adminmap.h"

#include "bridge/verbtable.h"
#include "features/request.h"
#include "map/mapinfo.h"

#include <cmath>
#include <limits>

namespace map {

namespace {

const QString kToolsPath = QStringLiteral("/api/admin/tools");

// Read in both directions, so the verb the panel passes is also the action word put into the
// request.
constexpr VerbTable<AdminMapTool, 2> kToolVerbs { { {
    { AdminMapTool::Hidden, "hidden" },
    { AdminMapTool::Spectator, "spectator" },
} } };

// A bound that yields no number becomes NaN, which the finite check in adminmap_click_to_world
// turns into no result.
double bound(const net::Json& map, const char* key)
{
    return net::json_number(net::json_member(map, key)).value_or(std::numeric_limits<double>::quiet_NaN());
}

// The status line for a confirmed state: first flying or controlling the dinosaur, then hidden or
// visible.
QString confirmed_text(bool hidden, bool spectator)
{
    return QStringLiteral("ยืนยันจากเกม · ")
        + (spectator ? QStringLiteral("โหมดบิน") : QStringLiteral("ควบคุมไดโน")) + QStringLiteral(" · ")
        + (hidden ? QStringLiteral("ซ่อนตัวอยู่") : QStringLiteral("มองเห็นตัว"));
}

} // namespace

std::optional<AdminMapTool> adminmap_tool_from_verb(const QString& verb)
{
    return kToolVerbs.value(verb);
}

QString adminmap_tool_verb(AdminMapTool tool)
{
    return kToolVerbs.word(tool);
}

net::Json adminmap_tool_body(AdminMapTool tool, bool on)
{
    return net::Json { { "action", adminmap_tool_verb(tool).toStdString() }, { "enabled", on } };
}

std::optional<QPointF> adminmap_click_to_world(
    const net::Json& map, double x, double y, double map_w, double map_h)
{
    const double min_x = bound(map, "worldMinX"), max_x = bound(map, "worldMaxX");
    const double min_y = bound(map, "worldMinY"), max_y = bound(map, "worldMaxY");
    for (double v : { x, y, map_w, map_h, min_x, max_x, min_y, max_y })
        if (!std::isfinite(v))
            return std::nullopt;
    // NaN fails every comparison, so only finite, ordered bounds pass.
    if (!(map_w > 0 && map_h > 0 && x >= 0 && x <= map_w && y >= 0 && y <= map_h && min_x < max_x
            && min_y < max_y))
        return std::nullopt;
    // Bounds whose span overflows give no usable map either.
    return picture_to_world(net::MapInfo { min_x, max_x, min_y, max_y, map_w, map_h }, x, y);
}

net::Json adminmap_warp_body(const QPointF& world)
{
    return net::Json { { "action", "warp" }, { "x", world.x() }, { "y", world.y() } };
}

void adminmap_send_tools_request(MapContext& ctx, std::optional<net::Json> body, AdminMapRequest kind)
{
    // A request made while another is in flight is dropped, not queued.
    if (!ctx.live.is_admin || ctx.host.session_token().isEmpty() || ctx.map.admin_busy_for)
        return;
    const net::SessionToken asked = ctx.host.session_now();
    // The token, not a plain flag, is kept so that a late answer can tell whether the mark is
    // still its own.
    ctx.map.admin_busy_for = asked;
    ctx.view.set_adminmap_busy(true);
    // A poll has no body and leaves the status text alone, so background polling does not
    // overwrite the last message when it starts.
    if (body)
        ctx.view.set_game_status_text(QStringLiteral("กำลังรอเกมยืนยัน…"));
    // The callbacks hold this address, so the context must outlive the request.
    MapContext* self = &ctx;
    ctx.host.request_json({ kToolsPath, std::move(body) },
        features::in_session<net::ApiResult>(
            asked, [self, kind](const net::ApiResult& r) { adminmap_apply_result(*self, kind, r); },
            // An answer for the old session only frees the panel it held.
            [self, asked] {
                // A newer session may already have a request of its own in flight; its busy mark
                // must stay.
                if (self->map.admin_busy_for == asked)
                    adminmap_reset(*self);
            }));
}

void adminmap_apply_result(MapContext& ctx, AdminMapRequest kind, const net::ApiResult& result)
{
    // Released before anything else, because the poll for an unknown outcome below would be turned
    // away while the mark is set.
    ctx.map.admin_busy_for.reset();
    ctx.view.set_adminmap_busy(false);
    if (!result.ok()) {
        ctx.view.set_game_status_text(
            features::failure_text(result, QStringLiteral("ยังไม่ยืนยัน: ") + result.error));
        // A switch that may have been made: the game's state is asked again.
        if (result.outcome_unknown)
            adminmap_status_poll(ctx);
        return;
    }
    const net::Json& hidden = net::json_member(*result.value, "hidden");
    const net::Json& spectator = net::json_member(*result.value, "spectator");
    // Both states must be reported; one alone changes no switch and falls through to the cases
    // below.
    if (hidden.is_boolean() && spectator.is_boolean()) {
        ctx.view.set_adminmap_hidden(hidden.get<bool>());
        ctx.view.set_adminmap_fly(spectator.get<bool>());
        ctx.view.set_adminmap_control(true);
        ctx.view.set_game_status_text(confirmed_text(hidden.get<bool>(), spectator.get<bool>()));
        return;
    }
    // Accepted but not yet seen in the game. A poll answered this way schedules the next one, so
    // polling goes on until an answer is no longer pending.
    if (net::json_flag(*result.value, "pending")) {
        ctx.view.set_game_status_text(
            QStringLiteral("ส่งคำสั่งแล้ว รอสถานะจากเกม หากไม่เปลี่ยนให้ตรวจสิทธิ์แอดมินในเกม"));
        MapContext* self = &ctx;
        // The delayed poll passes the same guard when it fires, and does nothing if the admin
        // session has ended or another request is under way.
        ctx.host.run_later(kAdminMapRepollMs, [self] { adminmap_status_poll(*self); });
        return;
    }
    // A poll or a switch answered without the states has confirmed nothing.
    ctx.view.set_game_status_text(kind == AdminMapRequest::Warp ? QStringLiteral("เกมยืนยันการวาร์ปแล้ว")
                                                                : QStringLiteral("รอสถานะจากเกม"));
}

void adminmap_on_tool(MapContext& ctx, const QString& verb, bool on)
{
    const std::optional<AdminMapTool> tool = adminmap_tool_from_verb(verb);
    if (!tool) {
        qCWarning(lcMap).noquote() << "admin map: unknown tool" << verb << "refused";
        return;
    }
    adminmap_send_tools_request(ctx, adminmap_tool_body(*tool, on), AdminMapRequest::Switch);
}

void adminmap_pick_point(MapContext& ctx, float x, float y)
{
    // The map bounds come from the last hello, so without one a click cannot be placed in the
    // world.
    if (!ctx.live.is_admin || !ctx.view.adminmap_warp_mode() || !ctx.live.last_hello)
        return;
    const auto world = adminmap_click_to_world(
        net::json_member(*ctx.live.last_hello, "map"), x, y, ctx.view.map_w(), ctx.view.map_h());
    // Also reached when the hello's bounds are unusable, not just for a click off the picture.
    if (!world) {
        ctx.view.set_game_status_text(QStringLiteral("เลือกจุดภายในแผนที่"));
        return;
    }
    adminmap_send_tools_request(ctx, adminmap_warp_body(*world), AdminMapRequest::Warp);
}

void adminmap_status_poll(MapContext& ctx)
{
    // No body means a question, not a command.
    adminmap_send_tools_request(ctx, std::nullopt, AdminMapRequest::Poll);
}

void adminmap_reset(MapContext& ctx)
{
    // Frees the panel without touching the switches or the status text; the request itself is not
    // cancelled.
    ctx.map.admin_busy_for.reset();
    ctx.view.set_adminmap_busy(false);
}

} // namespace map
