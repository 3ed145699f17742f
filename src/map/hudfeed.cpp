/*
 * Builds what the HUD, the party window and the big map show from the live state and passes it to
 * a sink. hud_feed is the entry point: it returns at once when none of the three is open,
 * refreshes the hexagonal minimap under a key of its own, then rebuilds the rest when the change
 * key differs or five seconds have passed. HudFeedState carries the built feeds and both timing
 * marks between calls, so fields not rewritten keep their last value. hud_feed_reset empties the
 * feeds and keys for a fresh start.
 */
#include "map/hudfeed.h"

#include "friends/party.h"
#include "map/mapinfo.h"
#include "map/overlayview.h"
#include "map/positions.h"
#include "map/zones.h"

#include <climits>
#include <cmath>

namespace map {

namespace {

const QString kHex = QStringLiteral("hex");

// A null member gives empty text, so it compares equal from one feed to the next.
QString member_text(const net::Json& state, const char* key)
{
    const net::Json& v = net::json_member(state, key);
    return v.is_null() ? QString() : json_compact_sorted(v);
}

HudStatRow stat_row(const char* icon, const char* label, QRgb colour, float value, bool warn)
{
    // The colours are written without an alpha byte; fromRgb ignores alpha, so they come out
    // opaque.
    return { QString::fromUtf8(icon), QString::fromUtf8(label), QColor::fromRgb(colour), value, warn };
}

bool low(float v)
{
    // From 0 up to but not including a quarter: 0.2 warns, 0.25 does not. A negative value does
    // not warn.
    return v >= 0.0f && v < 0.25f;
}

float growth_of(const net::Json& self)
{
    return std::max(net::json_real(self, "growth"), 0.0f);
}

MapGroupMarker group_marker(const MapMarker& m, float x, float y)
{
    // Water, salt, mud and buildings are the fixed places; animals come and go.
    return { m.icon, m.text, m.color, x, y, !m.animal };
}

MapLabelMarker label_marker(const MapLabel& l, float x, float y)
{
    return { l.text, l.color, x, y, l.small };
}

void hex_refresh(MapContext& ctx, HudFeedState& st, const HudFeedInput& in, const QList<PositionRow>& rows,
    HudFeedSink& sink)
{
    // At scale 1 the picture is 176 wide and about 203 high.
    const double s = hud_scale_clamped(in.settings.scale);
    const double w = 176.0 * s;
    const double h = 1.1547 * w;
    const auto own = std::find_if(rows.begin(), rows.end(), [](const PositionRow& r) { return r.own; });
    // Rounded to whole units, so (1200.4, 800.6) gives "1200,801" and movement within the same
    // unit does not cause a redraw.
    const QString own_key = own == rows.end() ? QStringLiteral("none")
                                              : QString::number(std::round(own->x), 'f', 0) + QLatin1Char(',')
            + QString::number(std::round(own->y), 'f', 0);
    // Besides the position, the counts of tiles and zone shapes and the arrival of the base
    // picture make a new key, so the view is drawn again as these load.
    const QString key = QStringLiteral("%1:%2:%3:%4")
                            .arg(own_key)
                            .arg(ctx.map.tiles.cache.size())
                            .arg(ctx.map.zone_shapes.size())
                            .arg(!ctx.map.picture.isNull());
    if (key == st.hex_key)
        return;
    st.hex_key = key;
    const double span = overlay_view_span(ctx.live.map_info, kHexViewWorldUnits, kHexViewSpanFallback);
    // Without a new image the previous one stays in place.
    if (auto image = overlay_view_image(ctx, rows, span, w, h, in.hud_scale_factor, MinimapShape::Hexagon))
        st.hex.hex_minimap_image = std::move(*image);
    const QPointF centre = overlay_view_centre(rows, ctx.live.map_info);
    const ViewMarkers v = overlay_view_markers(ctx, centre, span, w, h, 16, false, 8, MinimapShape::Hexagon);
    // The struct lives on between refreshes, so its lists are emptied before they are filled
    // again.
    st.hex.hex_map_groups.clear();
    for (const MapMarker& m : v.markers)
        st.hex.hex_map_groups.append(group_marker(m, m.x, m.y));
    st.hex.hex_map_labels.clear();
    for (const MapLabel& l : v.labels)
        st.hex.hex_map_labels.append(label_marker(l, l.x, l.y));
    st.hex.zone_text = zones_nearest_place_name(ctx, rows);
    sink.hud_hex_apply(st.hex);
}

// The round minimap's markers, back in map picture units.
void minimap_markers(const MapContext& ctx, HudFeed& f, QPointF centre, double span, double size)
{
    const ViewMarkers v
        = overlay_view_markers(ctx, centre, span, size, size, 14, false, 8, MinimapShape::Round);
    // Map units per widget pixel. With centre 500, span 420 and size 210, k is 2 and x0 is 290, so
    // a marker at pixel 105 lands back on 500.
    const double k = span / size;
    const double x0 = centre.x() - span / 2.0;
    const double y0 = centre.y() - span / 2.0;
    f.map_groups.clear();
    for (const MapMarker& m : v.markers)
        f.map_groups.append(group_marker(m, float(x0 + m.x * k), float(y0 + m.y * k)));
    f.map_labels.clear();
    // The filter works on widget pixels, so it has to run before the positions are converted.
    for (const MapLabel& l : minimap_labels_clear_of_centre(v.labels, size))
        f.map_labels.append(label_marker(l, float(x0 + l.x * k), float(y0 + l.y * k)));
}

void hud_refresh(const MapContext& ctx, HudFeedState& st, const HudFeedInput& in, const net::Json& state,
    const QList<PositionRow>& rows, double W, double H)
{
    HudFeed& f = st.hud;
    f.frame = hud_frame(in.settings.style, in.settings.scale, false);
    const bool hex = f.frame.style == kHex;

    const net::Json& self = net::json_member(state, "self");
    f.in_game = !self.is_null();
    f.online_text = hud_online_text(state);
    std::tie(f.prime_text, f.prime_ready) = hud_prime_line(self);
    // Out of the game just the bars are cleared; species, stage and growth keep their old values,
    // and in_game tells whether they are current.
    if (!f.in_game) {
        f.stat_rows.clear();
    } else {
        f.species = net::json_name(self, "species");
        f.stage_text = hud_stage_text(self);
        f.growth = growth_of(self);
        // A growth of 0.456 in the growing stage reads "46% · กำลังโต". Both texts go into a
        // single arg call, so the second cannot be mistaken for a placeholder in the first.
        f.growth_text = QStringLiteral("%1% · %2")
                            .arg(QString::number(std::round(double(f.growth) * 100.0), 'f', 0), f.stage_text);
        f.stat_rows = hud_stat_rows(self, hex);
    }
    f.transmitting = in.talking;

    const QList<PositionRow> own = hud_collect_active_entries(rows);
    const QPointF centre = overlay_view_centre(rows, ctx.live.map_info);
    // With a player to follow, the view spans a fifth of the map's width, about 205 units of 1024;
    // without one it spans the full width.
    const double span = own.isEmpty() ? W : W / 5.0;
    // The hexagonal style gets its markers from hex_refresh instead, and needs the key names and
    // party size that the round one does not fill in.
    if (!hex)
        minimap_markers(ctx, f, centre, span, 210.0 * f.frame.scale);
    else {
        f.ptt_key_name = in.settings.ptt_key;
        f.map_key_name = in.settings.map_key;
        f.overlay_key_name = in.settings.overlay_key;
        f.app_key_name = in.settings.app_key;
        f.area_text = in.player_name;
        const net::Json& members = net::json_member(net::json_member(state, "party"), "members");
        // A member that is no array counts as an empty party, and the size is capped before it is
        // narrowed to int.
        f.party_count = members.is_array() ? int(std::min<size_t>(members.size(), INT_MAX)) : 0;
    }

    // A picture that has not loaded leaves the last one in the feed.
    if (!ctx.map.picture.isNull())
        f.minimap_image = ctx.map.picture;
    f.world_w = float(W);
    f.world_h = float(H);
    const double scale = ctx.map.picture_scale;
    // Zero or a negative scale becomes 0.0001, and one that is not finite as a float becomes 1, so
    // the feed carries a positive finite scale.
    f.map_image_scale = std::isfinite(float(scale)) ? std::max(float(scale), 0.0001f) : 1.0f;
    f.map_shapes.clear();
    for (const ZonePathRow& z : ctx.map.zone_path_rows)
        f.map_shapes.append({ z.commands, z.fill, z.stroke });
    f.map_players.clear();
    for (const PositionRow& r : own)
        f.map_players.append({ r.label, r.species, r.heading, r.x, r.y, true });
    // Without an own entry the view sits in the middle of the map.
    f.player_x = own.isEmpty() ? float(W / 2.0) : own.front().x;
    f.player_y = own.isEmpty() ? float(H / 2.0) : own.front().y;
    f.view_span = float(span);
}

// The picture size in map units; 1024 for a missing or unusable value.
double picture_side(const std::optional<MapInfo>& m, double MapInfo::*side)
{
    if (!m)
        return 1024.0;
    const double v = (*m).*side;
    // Tested as a float because the feed stores the size as one: a value can be finite as a double
    // and still overflow there.
    return std::isfinite(float(v)) && v > 0 ? v : 1024.0;
}

} // namespace

QString hud_online_text(const net::Json& state)
{
    if (!net::json_flag(state, "serverOnline"))
        return QStringLiteral("เซิร์ฟออฟไลน์");
    return QStringLiteral("👥 %1 ออนไลน์").arg(net::json_count(state, "count"));
}

std::pair<QString, bool> hud_prime_line(const net::Json& self)
{
    const net::Json& prime = net::json_member(self, "prime");
    const uint64_t done = net::json_count(prime, "done");
    const uint64_t need = net::json_count(prime, "need");
    // The game's own flags are checked first and outrank the counts, so the line reads ready even
    // where done is below need.
    if (net::json_flag(prime, "gamePrime") || net::json_flag(prime, "eligible"))
        return { QStringLiteral("★ Prime · %1/%2 ข้อ").arg(done).arg(need), true };
    // Full counts without a flag are still not ready; the text says the game's confirmation is
    // awaited.
    if (need >= 1 && done >= need)
        return { QStringLiteral("ครบ %1/%2 · รอเกมยืนยัน").arg(done).arg(need), false };
    // The counts are unsigned, and the case above has taken done >= need, so the subtraction
    // cannot wrap: 3 of 5 leaves 2.
    if (need >= 1)
        return { QStringLiteral("Prime %1/%2 · อีก %3 ข้อ").arg(done).arg(need).arg(need - done), false };
    return { QStringLiteral("Prime · รอข้อมูล"), false };
}

QString hud_stage_text(const net::Json& self)
{
    const QString rank = net::json_text(self, "rank");
    if (rank == QLatin1String("growing"))
        return QStringLiteral("กำลังโต");
    if (rank == QLatin1String("adult"))
        return QStringLiteral("โตเต็มวัย");
    if (rank == QLatin1String("prime"))
        return QStringLiteral("Prime");
    if (rank == QLatin1String("elder"))
        return QStringLiteral("Elder");
    // Any other rank gives no text, which leaves the growth line with nothing after its dot.
    return {};
}

QList<HudStatRow> hud_stat_rows(const net::Json& self, bool hex_style)
{
    const float health = net::json_real(self, "health");
    const float stamina = net::json_real(self, "stamina");
    const float hunger = net::json_real(self, "hunger");
    const float thirst = net::json_real(self, "thirst");
    QList<HudStatRow> rows {
        stat_row("❤", "เลือด", 0xFF5D5D, health, low(health)),
        stat_row("⚡", "สตามิน่า", 0xFFD23F, stamina, low(stamina)),
        stat_row("🍖", "อาหาร", 0xF29A4A, hunger, low(hunger)),
        stat_row("💧", "น้ำ", 0x4FB3FF, thirst, low(thirst)),
    };
    const float bone = net::json_real(self, "boneBreak");
    // Works the other way round from the bars above: anything over 0 warns, 0 shows the row
    // without a warning, and a negative value leaves the row out.
    if (bone >= 0.0f)
        rows.append(stat_row("🦴", "กระดูกหัก", 0xD9D2C3, bone, bone > 0.0f));
    if (hex_style)
        rows.append(stat_row("📈", "โต", 0xA6E35B, growth_of(self), false));
    return rows;
}

// Covers what should show at once: the player, the party, talking, the zone rows, the player count
// and the online flag. A change elsewhere in the state waits for the timed refresh.
QString hud_change_key(const net::Json& state, bool talking, qsizetype zone_rows)
{
    const net::Json& count = net::json_member(state, "count");
    const net::Json& online = net::json_member(state, "serverOnline");
    // Joined by hand: the member texts come from the service and may hold "%1".
    return member_text(state, "self") + QLatin1Char('|') + member_text(state, "party") + QLatin1Char('|')
        + (talking ? QStringLiteral("true") : QStringLiteral("false")) + QLatin1Char('|')
        + QString::number(zone_rows) + QLatin1Char(':') + json_compact_sorted(count) + QLatin1Char(':')
        + json_compact_sorted(online);
}

void hud_feed_reset(MapContext& ctx, HudFeedState& st)
{
    st.hud = HudFeed {};
    st.hex = HudHexMinimap {};
    // A real key always holds separators, so an empty one matches nothing and the next feed
    // rebuilds, even though refreshed_ms is left as it was.
    st.hex_key.clear();
    ctx.map.hud_change_key.clear();
}

void hud_feed(MapContext& ctx, HudFeedState& st, const HudFeedInput& in, HudFeedSink& sink)
{
    if (!in.hud_open && !in.party_open && !in.bigmap_open)
        return;
    // Worked out on first use and shared by the rest of the call, so a feed that returns early in
    // the round style does not collect positions.
    std::optional<QList<PositionRow>> rows;
    const auto positions = [&]() -> const QList<PositionRow>& {
        if (!rows)
            rows = player_positions(ctx.live, ctx.view.map_show_players());
        return *rows;
    };
    // Runs ahead of the throttle below because it has its own key; the minimap can follow the
    // player between the five-second refreshes.
    if (in.hud_open && hud_style_checked(in.settings.style) == kHex)
        hex_refresh(ctx, st, in, positions(), sink);
    // Also ahead of the throttle, so the hints follow the talk key on each feed that gets this
    // far.
    if (in.key_hints_open) {
        sink.key_hints_apply({ in.settings.ptt_key, in.settings.app_key, in.settings.overlay_key,
            in.settings.map_key, in.talking });
    }

    // Static, so the reference below stays valid when there is no state object; every lookup then
    // finds nothing and the defaults apply.
    static const net::Json empty = net::Json::object();
    const net::Json& state
        = ctx.live.last_state && ctx.live.last_state->is_object() ? *ctx.live.last_state : empty;
    const QString key = hud_change_key(state, in.talking, ctx.map.zone_path_rows.size());
    // Before the first refresh refreshed_ms is unset, so that call always goes through. With the
    // same key, 4999 ms returns and 5000 ms refreshes.
    if (key == ctx.map.hud_change_key && st.refreshed_ms) {
        const qint64 since = in.now_ms - *st.refreshed_ms;
        if (since < 5000)
            return; // also when the clock reads earlier than the last refresh
    }
    ctx.map.hud_change_key = key;
    st.refreshed_ms = in.now_ms;
    ++st.feed_count;

    const double W = picture_side(ctx.live.map_info, &MapInfo::width);
    const double H = picture_side(ctx.live.map_info, &MapInfo::height);
    if (in.hud_open) {
        hud_refresh(ctx, st, in, state, positions(), W, H);
        sink.hud_apply(st.hud);
    }
    if (in.party_open)
        sink.party_apply(
            features::hud_collect_party_rows(net::json_member(net::json_member(state, "party"), "members")));
    // The big map gets all collected positions, while the HUD's player list is narrowed by
    // hud_collect_active_entries.
    if (in.bigmap_open)
        sink.bigmap_players_apply(positions());
}

} // namespace map
