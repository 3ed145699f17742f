// The map logic's hot paths: the software minimap, marker spreading and the
// visible-tile walk.
#include "bridge/appbridge.h"
#include "map/minimap.h"
#include "map/spread.h"
#include "map/tiles.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

QImage filled(int w, int h, QColor c)
{
    QImage img(w, h, QImage::Format_RGBA8888_Premultiplied);
    img.fill(c);
    return img;
}

map::MinimapScene realistic_scene()
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(0, 4096);
    map::MinimapScene s;
    s.picture = filled(2048, 2048, QColor(60, 90, 70));
    s.picture_scale = 0.5f;
    s.centre = { 2048, 2048 };
    s.span = 1200;
    const QImage tile = filled(256, 256, QColor(80, 110, 90));
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            s.tiles.push_back({ float(1536 + col * 128), float(1536 + row * 128), 128, tile });
    for (int i = 0; i < 100; ++i) {
        map::ZoneShape z;
        z.colour = QColor(0xE9, 0xA3, 0xB0);
        if (i % 2) {
            z.circle = true;
            z.centre = { pos(rng), pos(rng) };
            z.radius = 60;
        } else {
            const QPointF c(pos(rng), pos(rng));
            for (int k = 0; k < 8; ++k)
                z.points.push_back(c + QPointF(std::cos(k) * 80, std::sin(k) * 80));
        }
        s.zones.push_back(z);
    }
    for (int i = 0; i < 50; ++i)
        s.markers.emplace_back(1600 + pos(rng) / 5, 1600 + pos(rng) / 5);
    return s;
}

void BM_MinimapRender(benchmark::State& state)
{
    const map::MinimapScene scene = realistic_scene();
    const auto side = quint32(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(map::minimap_render(scene, side, side, map::MinimapShape::Round));
}
BENCHMARK(BM_MinimapRender)->Arg(780)->Arg(1560)->Unit(benchmark::kMillisecond);

void BM_MarkerSpread(benchmark::State& state)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> pos(0, 2000);
    std::vector<QPointF> points;
    for (int i = 0; i < state.range(0); ++i)
        points.emplace_back(pos(rng), pos(rng));
    for (auto _ : state)
        benchmark::DoNotOptimize(map::marker_spread(points, 12));
}
BENCHMARK(BM_MarkerSpread)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

class QuietHost : public map::MapHost
{
public:
    void log_line(const QString&) override { }
    void request_json(net::ApiRequest, std::function<void(net::ApiResult)>) override { }
    void fetch_picture(const QString&, quint32, std::function<void(std::optional<QImage>)>) override { }
    bool is_service_origin(const QString&) const override { return false; }
};

void BM_TilesVisibleKeys(benchmark::State& state)
{
    AppBridge bridge;
    net::LiveSessionState live;
    live.map_info = net::MapInfo { -1, 1, -1, 1, 4096, 4096 };
    map::MapState map_state;
    QuietHost host;
    map::MapContext ctx { live, map_state, AppBridgeMapView(bridge), host };
    map_state.tiles.version = QStringLiteral("v1");
    map_state.tiles.tile_size = 256;
    map_state.tiles.min_zoom = -4;
    map_state.tiles.max_zoom = 2;
    // Every tile cached: the walk without downloads, as a settled view runs.
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c)
            map_state.tiles.cache[QStringLiteral("0/%1_%2").arg(c).arg(r)] = {};
    for (auto _ : state)
        benchmark::DoNotOptimize(map::tiles_visible_keys(ctx, 2048, 2048, 4096, 4096, 4096));
}
BENCHMARK(BM_TilesVisibleKeys)->Unit(benchmark::kMicrosecond);

} // namespace
