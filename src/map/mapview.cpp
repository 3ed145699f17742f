#include "map/mapview.h"

#include "map/mapinfo.h"
#include "map/positions.h"
#include "map/tiles.h"
#include "map/zones.h"

Q_LOGGING_CATEGORY(lcMap, "morkalin.map")

namespace map {

std::optional<QString> map_picture_path(const net::Json& image, const MapHost& host)
{
    QString text;
    if (image.is_string() || image.is_number())
        text = net::json_value_text(image);
    if (text.startsWith(QLatin1String("http"))) {
        // The bearer token travels with the download: only to our own service.
        if (!host.is_service_origin(text))
            return std::nullopt;
        return text;
    }
    if (text.startsWith(QLatin1Char('/')))
        return text;
    return QLatin1Char('/') + text;
}

QImage minimap_new_canvas(QImage rgba)
{
    if (rgba.isNull() || rgba.width() <= 0 || rgba.height() <= 0 || quint64(rgba.width()) > 536870911u)
        return {};
    // Qt Quick and the painter take these two as they are, so the surface is
    // the very picture the views show and no second copy of it is made.
    if (rgba.format() == QImage::Format_RGB32)
        return rgba;
    // Qt's premultiplication rounds as (c * a + 127) / 255, which is the rule
    // the renderer's surfaces need. In place when the picture is ours alone.
    rgba.convertTo(QImage::Format_ARGB32_Premultiplied);
    return rgba;
}

namespace {

// An opaque picture's pixels (0xffRRGGBB) are premultiplied ones already:
// the same bytes are read in that format, without the copy a conversion
// makes of a picture that is still shared (the download's result holds it
// until its handlers have run). The bytes stay read-only: a writer copies.
QImage opaque_as_premultiplied(QImage opaque)
{
    auto* kept = new QImage(std::move(opaque));
    return QImage(
        kept->constBits(), kept->width(), kept->height(), kept->bytesPerLine(),
        QImage::Format_ARGB32_Premultiplied, [](void* held) { delete static_cast<QImage*>(held); }, kept);
}

// A picture already shown is replaced at once, and the map page waiting for
// one gets it; otherwise the first view that shows it downloads it.
void picture_follow(MapContext& ctx)
{
    if (!ctx.map.picture.isNull() || ctx.view.page() == QLatin1String("map"))
        map_picture_wanted(ctx);
}

} // namespace

void map_reload(MapContext& ctx)
{
    if (!ctx.live.last_hello || !ctx.live.last_hello->is_object())
        return;
    const net::Json& hello = *ctx.live.last_hello;
    if (!hello.contains("map"))
        return;
    const net::Json& member = hello["map"];
    const QString text = json_compact_sorted(member);
    if (text == ctx.map.map_text) {
        tile_version_check(ctx);
        picture_follow(ctx);
        return;
    }
    ctx.host.log_line(ctx.map.map_text.isEmpty() ? QStringLiteral("map: loading")
                                                 : QStringLiteral("map: changed on the website, reloading"));
    ctx.map.map_text = text;
    ctx.map.view_initialised = false;
    ++ctx.map.generation;

    const net::MapInfo info
        = member.is_object() ? map_info_from_json(member) : net::MapInfo { 0, 0, 0, 0, 1, 1 };
    ctx.view.set_map_w(float(info.width));
    ctx.view.set_map_h(float(info.height));

    tiles_reset(ctx);
    ctx.live.map_info = info;
    tile_manifest_fetch(ctx, info.width, info.height);

    ctx.map.picture_path = map_picture_path(net::json_member(member, "image"), ctx.host);
    if (!ctx.map.picture_path)
        ctx.host.log_line(QStringLiteral("map: the picture address is outside the service, not downloaded"));
    picture_follow(ctx);
    zones_fetch(ctx);
}

void map_picture_wanted(MapContext& ctx)
{
    if (!ctx.map.picture_path || ctx.map.picture_asked == ctx.map.generation)
        return;
    const quint64 generation = ctx.map.generation;
    ctx.map.picture_asked = generation;
    MapContext* self = &ctx;
    ctx.host.fetch_picture(*ctx.map.picture_path, 2048, [self, generation](std::optional<QImage> picture) {
        map_picture_apply(*self, generation, std::move(picture));
    });
}

void map_picture_apply(MapContext& ctx, quint64 generation, std::optional<QImage> picture)
{
    if (generation != ctx.map.generation || !picture || picture->isNull())
        return;
    const double width = ctx.live.map_info ? ctx.live.map_info->width : 1.0;
    ctx.map.picture_scale = double(picture->width()) / width;
    // The one copy, shared by the map page, the HUD and the overlay renderer.
    // With an alpha channel even when opaque: the HUD's disc would otherwise
    // copy it once more to cut it (OverlayWindow::picture_address).
    QImage shown = std::move(*picture);
    if (shown.format() == QImage::Format_RGB32)
        shown = opaque_as_premultiplied(std::move(shown));
    ctx.map.picture = minimap_new_canvas(std::move(shown));
    ctx.view.set_map_image(ctx.map.picture);
    ctx.view.set_map_zoom(float(ctx.map.picture_scale));
    ctx.view.set_map_image_ready(true);
    ctx.map.hud_change_key.clear();
}

void map_update_view(MapContext& ctx)
{
    const QList<PositionRow> rows = player_positions(ctx.live, ctx.view.map_show_players());
    if (!ctx.map.view_initialised && ctx.live.map_info) {
        ctx.map.view_initialised = true;
        ctx.view.set_map_center_x(ctx.view.map_w() * 0.5f);
        ctx.view.set_map_center_y(ctx.view.map_h() * 0.5f);
        ctx.view.set_map_view_width(ctx.view.map_w());
    }
    if (ctx.view.map_follow_me()) {
        const auto own = std::find_if(rows.begin(), rows.end(), [](const PositionRow& r) { return r.own; });
        if (own != rows.end()) {
            if (ctx.view.map_view_width() >= ctx.view.map_w() * 0.99f)
                ctx.view.set_map_view_width(ctx.view.map_w() / 3.0f);
            ctx.view.set_map_center_x(own->x);
            ctx.view.set_map_center_y(own->y);
        }
    }
    ctx.view.set_adminmap_player_rows(ctx.live.is_admin ? rows : QList<PositionRow> {});
    ctx.view.set_map_marker_rows(rows);
}

} // namespace map
