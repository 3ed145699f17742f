// The map logic's hot paths: the software minimap, marker spreading, the
// visible-tile walk and the HUD feeder's tick.
#include "bridge/appbridge.h"
#include "map/hudfeed.h"
#include "map/minimap.h"
#include "map/spread.h"
#include "map/tiles.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// A QImage made from a size and format has undefined pixels until it is filled, so the fill must
// come before the image is used or shared.
QImage filled(int w, int h, QColor c)
{
    QImage img(w, h, QImage::Format_RGBA8888_Premultiplied);
    img.fill(c);
    return img;
}

// Builds the input for BM_MinimapRender. The fixed seed repeats the same scene from run to run, so
// timings can be compared; adding or moving a draw from rng shifts the values that come after it.
map::MinimapScene realistic_scene()
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(0, 4096);
    map::MinimapScene s;
    s.picture = filled(2048, 2048, QColor(60, 90, 70));
    // 2048 picture pixels stand for 4096 map units, hence 0.5. The two change together.
    s.picture_scale = 0.5f;
    s.centre = { 2048, 2048 };
    s.span = 1200;
    const QImage tile = filled(256, 256, QColor(80, 110, 90));
    // The 8 by 8 tiles of 128 units run from 1536 to 2560 on both axes, which centres the block on
    // the scene's centre at 2048. They share one image's pixels, as QImage copies do until written
    // to.
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            s.tiles.push_back({ float(1536 + col * 128), float(1536 + row * 128), 128, tile });
    for (int i = 0; i < 100; ++i) {
        map::ZoneShape z;
        z.colour = QColor(0xE9, 0xA3, 0xB0);
        // Odd indices become circles and even ones polygons, so the 100 zones split 50 and 50 and
        // both kinds of shape are in the scene.
        if (i % 2) {
            z.circle = true;
            z.centre = { pos(rng), pos(rng) };
            z.radius = 60;
        } else {
            const QPointF c(pos(rng), pos(rng));
            // k goes straight in as radians, which puts neighbouring vertices about 57 degrees
            // apart at 80 units from c.
            for (int k = 0; k < 8; ++k)
                z.points.push_back(c + QPointF(std::cos(k) * 80, std::sin(k) * 80));
        }
        s.zones.push_back(z);
    }
    // Dividing by 5 squeezes 0..4096 to about 0..819, so the markers fall between 1600 and 2419,
    // inside the tile block instead of across the whole map.
    for (int i = 0; i < 50; ++i)
        s.markers.emplace_back(1600 + pos(rng) / 5, 1600 + pos(rng) / 5);
    return s;
}

void BM_MinimapRender(benchmark::State& state)
{
    // Built before the loop, so drawing up the scene is not part of the measured time.
    const map::MinimapScene scene = realistic_scene();
    const auto side = quint32(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(map::minimap_render(scene, side, side, map::MinimapShape::Round));
}
// The argument is the side of a square picture: 1560 doubles 780 and so has four times the pixels,
// which shows how the cost grows with area.
BENCHMARK(BM_MinimapRender)->Arg(780)->Arg(1560)->Unit(benchmark::kMillisecond);

// The square stays 2000 by 2000 while the count grows, so more points also means denser ones:
// about one per 8000 square units at 500 points, one per 800 at 5000.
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

// Stands in for the program's host without network or log. Callbacks passed to request_json and
// fetch_picture are dropped and never run, so a benchmark must put any data it needs into the
// state itself.
class QuietHost : public map::MapHost
{
public:
    void log_line(const QString&) override { }
    void request_json(net::ApiRequest, std::function<void(net::ApiResult)>) override { }
    void fetch_picture(const QString&, quint32, std::function<void(std::optional<QImage>)>) override { }
    bool is_service_origin(const QString&) const override { return false; }
    net::SessionToken session_now() const override { return m_sessions.now(); }

private:
    net::SessionClock m_sessions;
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
    // 4096 / 256 gives 16 tiles a side, matching the 16 by 16 keys cached below; column 3, row 5
    // has the key "0/3_5". Changing the tile size or map size means changing those loops too.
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

// The HUD feeder's 250 ms tick with a realistic state: a party of 10, 300
// layer markers, 100 labels and 50 zones.
class NullSink : public map::HudFeedSink
{
public:
    // Passing the address to DoNotOptimize makes the feed count as used, so the work of building
    // it is kept while applying it costs next to nothing.
    void hud_apply(const map::HudFeed& f) override { benchmark::DoNotOptimize(&f); }
    void hud_hex_apply(const map::HudHexMinimap& h) override { benchmark::DoNotOptimize(&h); }
    void key_hints_apply(const map::KeyHintsFeed& k) override { benchmark::DoNotOptimize(&k); }
    void party_apply(const QList<HudPartyRow>& r) override { benchmark::DoNotOptimize(&r); }
    void bigmap_players_apply(const QList<PositionRow>& r) override { benchmark::DoNotOptimize(&r); }
};

// Member order matters: ctx is initialised from live, map_state, bridge and host, so they must be
// declared before it. The constructor body fills live and map_state only after ctx exists.
struct HudBench
{
    AppBridge bridge;
    net::LiveSessionState live;
    map::MapState map_state;
    QuietHost host;
    map::MapContext ctx { live, map_state, AppBridgeMapView(bridge), host };
    map::HudFeedState feed;
    map::HudFeedInput in;
    NullSink sink;

    HudBench()
    {
        std::mt19937 rng(5);
        // Two coordinate systems are in play: world positions within ±400000, used in the JSON for
        // friends and zones, and map positions from 0 to 4096, used for markers, labels and
        // shapes. The bounds in live.map_info match both ranges.
        std::uniform_real_distribution<double> world(-400000, 400000);
        std::uniform_real_distribution<float> pos(0, 4096);
        live.map_info = net::MapInfo { -400000, 400000, -400000, 400000, 4096, 4096 };
        net::Json members = net::Json::array();
        net::Json friends = net::Json::array();
        for (int i = 0; i < 10; ++i) {
            // Member 0 is the leader and member 3 is the player, so the two roles fall on
            // different rows.
            members.push_back({ { "name", "Member " + std::to_string(i) }, { "species", "Carnotaurus" },
                { "inGame", true }, { "growth", 0.6 }, { "health", 0.8 }, { "stamina", 0.4 },
                { "dist", 120 + i }, { "leader", i == 0 }, { "me", i == 3 } });
            friends.push_back({ { "name", "Friend " + std::to_string(i) }, { "species", "Utahraptor" },
                { "x", world(rng) }, { "y", world(rng) } });
        }
        live.last_state = net::Json {
            { "self",
                { { "x", 1200.5 }, { "y", -3400.25 }, { "species", "Tyrannosaurus" }, { "growth", 0.574 },
                    { "rank", "growing" }, { "health", 0.9 }, { "stamina", 0.7 }, { "hunger", 0.2 },
                    { "thirst", 0.5 }, { "boneBreak", 0 }, { "prime", { { "done", 2 }, { "need", 5 } } } } },
            { "party", { { "members", members } } }, { "friends", friends }, { "serverOnline", true },
            { "count", 87 }
        };
        for (int i = 0; i < 300; ++i) {
            MapMarker m;
            m.icon = QStringLiteral("🦌");
            m.text = QStringLiteral("กวาง · Spot %1").arg(i);
            m.color = QColor(0xE8, 0xA6, 0x5A);
            m.x = pos(rng);
            m.y = pos(rng);
            // Two of every three markers are animals: i = 0 is not, 1 and 2 are, giving 200 of the
            // 300.
            m.animal = i % 3 != 0;
            map_state.layer_markers.append(m);
        }
        for (int i = 0; i < 100; ++i)
            map_state.map_labels.append({ QStringLiteral("Place %1").arg(i), QColor(0xF1, 0xE6, 0xC8),
                pos(rng), pos(rng), i % 4 == 0 });
        net::Json zones = net::Json::array();
        // Each pass adds a drawn shape and a JSON zone, but their positions are drawn separately,
        // so shape i and "Zone i" do not lie at the same place.
        for (int i = 0; i < 50; ++i) {
            map::ZoneShape z;
            z.circle = true;
            z.centre = { pos(rng), pos(rng) };
            z.radius = 40;
            z.colour = QColor(0xE9, 0xA3, 0xB0);
            map_state.zone_shapes.push_back(z);
            zones.push_back({ { "name", "Zone " + std::to_string(i) }, { "type", i % 2 ? "place" : "patrol" },
                { "x", world(rng) }, { "y", world(rng) }, { "r", 3000 } });
        }
        map_state.zones_json = net::Json { { "zones", zones } };
        for (int i = 0; i < 5; ++i)
            map_state.zone_path_rows.append(
                { QStringLiteral("M0 0 L10 10 L0 10 Z"), QColor(1, 2, 3, 38), QColor(1, 2, 3) });
        map_state.picture = filled(2048, 2048, QColor(60, 90, 70));
        map_state.picture_scale = 0.5;
        in.hud_open = in.party_open = in.key_hints_open = true;
    }
};

// 0: nothing changed (the usual tick); 1: a refresh; 2: a refresh in the hex
// look with its picture redrawn.
void BM_HudFeedTick(benchmark::State& state)
{
    HudBench b;
    const int mode = int(state.range(0));
    // Set before the first tick, so the loop measures a settled hex look and not the switch to it.
    if (mode == 2)
        b.in.settings.style = QStringLiteral("hex");
    // An untimed first tick, so that the first pass of the loop does not carry the cost of
    // starting from an empty feed state.
    map::hud_feed(b.ctx, b.feed, b.in, b.sink);
    for (auto _ : state) {
        // The keys are cleared inside the loop so that the refresh is asked for again before each
        // tick. Mode 0 clears neither key, mode 1 this one, mode 2 this one and hex_key.
        if (mode >= 1)
            b.map_state.hud_change_key.clear();
        if (mode == 2)
            b.feed.hex_key.clear();
        map::hud_feed(b.ctx, b.feed, b.in, b.sink);
    }
}
BENCHMARK(BM_HudFeedTick)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace
