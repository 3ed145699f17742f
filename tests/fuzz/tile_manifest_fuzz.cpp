// The tile manifest "map/tiles/manifest.json": parsed and applied to a map of
// 2048 × 2048 pixels (the stand-in's), then the tiles of a few views asked
// for, as the map page does with the manifest in use.
#include "fuzz_support.h"

#include <cstring>

#include "bridge/appbridge.h"
#include "map/mapstate.h"
#include "map/tiles.h"

#include <QGuiApplication>

namespace {

struct Host : map::MapHost
{
    void log_line(const QString&) override { }
    void request_json(net::ApiRequest, std::function<void(net::ApiResult)>) override { }
    void fetch_picture(const QString& path, quint32, std::function<void(std::optional<QImage>)>) override
    {
        ++pictures;
    }
    bool is_service_origin(const QString&) const override { return false; }
    net::SessionToken session_now() const override { return sessions.now(); }
    net::SessionClock sessions;
    size_t pictures = 0;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    fuzz::start_qt<QGuiApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto manifest = net::parse_json_value(fuzz::bytes(data, size));
    if (!manifest)
        return 0;
    if (std::memchr(data, 0, size))
        __builtin_trap(); // a NUL byte is no JSON: what followed it went unread
    AppBridge bridge;
    net::LiveSessionState live;
    live.map_info = net::MapInfo { -400000, 400000, -400000, 400000, 2048, 2048 };
    map::MapState state;
    Host host;
    map::MapContext ctx { live, state, AppBridgeMapView(bridge), host };
    map::tile_manifest_apply(
        ctx, state.generation, 2048, 2048, net::ApiResult::success(std::move(*manifest)));
    const struct
    {
        double cx, cy, view_w, screen_w, screen_h;
    } views[] = {
        { 1024, 1024, 2048, 1280, 800 },
        { 100, 3900, 300, 1280, 800 },
        { 1024, 1024, 1, 3840, 2160 },
    };
    for (const auto& v : views) {
        const auto tiles = map::tiles_visible_keys(ctx, v.cx, v.cy, v.view_w, v.screen_w, v.screen_h);
        if (tiles && int(tiles->tiles.size()) > map::kTilesPerViewMax)
            __builtin_trap();
        if (state.tiles.pending.size() > size_t(map::kTileDownloadsMax))
            __builtin_trap();
    }
    map::tiles_reset(ctx);
    return 0;
}
