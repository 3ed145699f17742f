// How long one HUD refresh takes to show: from the wrapper's writes of a
// feeder tick (content, stat rows, marker rows: the own dinosaur a step
// further on, the stats changed) to the first frame of the HUD window
// rendered after them, for each look built so far and for the window's
// frame and header alone; and how many frames one refresh costs in all.
// The windows render without waiting for the display's refresh or the
// platform's pause before a frame (bench::render_without_waits). Run it on an X server with the software
// rasteriser, as the UI tests do:
//   LIBGL_ALWAYS_SOFTWARE=1 tests/support/isolate --x -- build/bench/hud_bench
#include "support/frames.h"

#include "bridge/appbridge.h"
#include "bridge/hudlooks.h"
#include "overlay/overlaywindows.h"
#include "window/appwindow.h"
#include "window/scenegraph.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

namespace {

using bench::frame_after;
using bench::g_frames;

QQmlEngine* g_engine = nullptr;

// What the feeder writes on tick n: the own dinosaur walking a circle on a
// 4096 map and turning 30 degrees (enough for its arrow to turn in steps),
// the stats drifting, a dozen layer points and labels around it; for the
// hex look also its picture made anew around the player, its chips and
// groups in the picture's pixels, the place and the growth row.
void feed(map::HudOverlay& hud, int n, bool hex)
{
    const float t = float(n) * 0.05f;
    HudContent c;
    c.in_game = true;
    c.species = QStringLiteral("Tyrannosaurus");
    c.growth = 0.5f + 0.4f * std::sin(t);
    c.stage_text = QStringLiteral("กำลังโต");
    c.growth_text = QStringLiteral("%1% · กำลังโต").arg(std::lround(c.growth * 100));
    c.world_w = c.world_h = 4096;
    c.map_image_scale = 0.5f;
    c.player_x = 2048 + 600 * std::cos(t);
    c.player_y = 2048 + 600 * std::sin(t);
    c.view_span = 4096.0f / 5;
    hud.set_content(c);
    const float v = 0.5f + 0.45f * std::sin(t * 3);
    QList<HudStatRow> stats { { "❤", "เลือด", QColor("#FF5D5D"), v, v < 0.25f },
        { "⚡", "สตามิน่า", QColor("#FFD23F"), 1 - v, v > 0.75f },
        { "🍖", "อาหาร", QColor("#F29A4A"), 0.6f, false }, { "💧", "น้ำ", QColor("#4FB3FF"), 0.3f, false },
        { "🦴", "กระดูกหัก", QColor("#D9D2C3"), 0, false } };
    if (hex)
        stats.append({ "📈", "โต", QColor("#A6E35B"), c.growth, false });
    hud.set_stat_rows(stats);
    QList<MapGroupMarker> groups;
    QList<MapLabelMarker> labels;
    for (int i = 0; i < 12; ++i) {
        const float a = float(i) * 0.52f;
        groups.append({ "💧", "บ่อน้ำ", QColor("#4FB3FF"), c.player_x + 300 * std::cos(a),
            c.player_y + 300 * std::sin(a), true });
        labels.append({ "ทะเลสาบ", QColor("#8BD25F"), c.player_x + 250 * std::sin(a),
            c.player_y + 250 * std::cos(a), false });
    }
    hud.set_map_groups(groups);
    hud.set_map_labels(labels);
    if (hex) {
        QImage picture(132, 152, QImage::Format_ARGB32_Premultiplied);
        picture.fill(QColor::fromHsv(n * 7 % 360, 80, 90));
        hud.set_hex_minimap_image(picture);
        QList<MapGroupMarker> hex_groups;
        QList<MapLabelMarker> hex_labels;
        for (int i = 0; i < 6; ++i) {
            const float a = float(i) * 1.05f + t;
            hex_groups.append(
                { "💧", "บ่อน้ำ", QColor("#4FB3FF"), 66 + 40 * std::cos(a), 76 + 40 * std::sin(a), true });
            hex_labels.append(
                { "ทะเลสาบ", QColor("#8BD25F"), 66 + 30 * std::sin(a), 76 + 30 * std::cos(a), false });
        }
        hud.set_hex_map_groups(hex_groups);
        hud.set_hex_map_labels(hex_labels);
        hud.set_zone_text(n % 40 < 20 ? QStringLiteral("หุบเขาแดง") : QStringLiteral("ทะเลสาบใหญ่"));
    }
    hud.set_map_players({ { "Me", "tyrannosaurus", float(n * 30 % 360), c.player_x, c.player_y, true } });
}

// One window per look, made on its look's first run and kept to the end.
std::map<std::string, std::unique_ptr<map::HudOverlay>> g_windows;

map::HudOverlay* hud_for(const char* style, QString* error)
{
    auto& hud = g_windows[style];
    if (hud)
        return hud.get();
    hud = map::HudOverlay::create(*g_engine, error);
    if (!hud)
        return nullptr;
    bench::count_frames(hud->window());
    HudFrame frame = hud_frame(QString::fromLatin1(style), 0.75, false);
    frame.style = QString::fromLatin1(style); // "none": the frame and header alone
    hud->set_frame(frame);
    QImage picture(2048, 2048, QImage::Format_RGB32);
    picture.fill(QColor("#2E4A30"));
    hud->set_minimap_image(picture);
    hud->show();
    feed(*hud, 0, frame.style == QLatin1String("hex"));
    if (!frame_after(g_frames.load())) {
        *error = QStringLiteral("the HUD rendered no frame");
        return nullptr;
    }
    return hud.get();
}

void BM_HudRefreshToFrame(benchmark::State& state, const char* style)
{
    static int n = 0;
    QString error;
    map::HudOverlay* hud = hud_for(style, &error);
    if (!hud) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    double cpu = 0;
    for (auto _ : state) {
        const int seen = g_frames.load();
        const double cpu_start = bench::process_cpu_ms();
        const auto start = std::chrono::steady_clock::now();
        feed(*hud, ++n, QLatin1String(style) == QLatin1String("hex"));
        hud->window()->update();
        if (!frame_after(seen)) {
            state.SkipWithError("no frame after the refresh");
            break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        cpu += bench::process_cpu_ms() - cpu_start;
    }
    // The process's CPU per refresh and its frame, all threads.
    state.counters["cpu_ms"] = benchmark::Counter(cpu / double(state.iterations()));
}

// How many frames one refresh costs: everything it changes is drawn in the
// first; a look that draws into a picture of its own (an item layer) asks
// for a second. Counted until the window has been still for 80 ms.
void BM_HudFramesPerRefresh(benchmark::State& state, const char* style)
{
    static int n = 1000;
    QString error;
    map::HudOverlay* hud = hud_for(style, &error);
    if (!hud) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    double frames = 0;
    for (auto _ : state) {
        const int seen = g_frames.load();
        feed(*hud, ++n, QLatin1String(style) == QLatin1String("hex"));
        hud->window()->update();
        if (!frame_after(seen)) {
            state.SkipWithError("no frame after the refresh");
            break;
        }
        for (;;) {
            const int last = g_frames.load();
            if (!bench::run_until([&] { return g_frames.load() != last; }, 80))
                break; // still for 80 ms
        }
        frames += g_frames.load() - seen;
    }
    state.counters["frames"] = benchmark::Counter(frames / double(state.iterations()));
}

} // namespace

int main(int argc, char** argv)
{
    bench::render_without_waits();
    QGuiApplication app(argc, argv);
    // The scene graph the program would choose here (MORKALIN_SCENE_GRAPH
    // forces one).
    scene_graph_apply(false);
    if (!fonts_register_once()) {
        std::fprintf(stderr, "hud_bench: the built-in fonts could not be registered\n");
        return 1;
    }
    AppBridge bridge;
    QQmlEngine engine;
    ui_engine_prepare(engine, bridge);
    g_engine = &engine;
    for (const char* style :
        { "none", "numbers", "panel", "compass", "minimal", "classic", "strip", "hex" }) {
        benchmark::RegisterBenchmark(
            (std::string("HudRefreshToFrame/") + style).c_str(), BM_HudRefreshToFrame, style)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(201)
            ->ReportAggregatesOnly(true);
    }
    for (const char* style :
        { "none", "numbers", "panel", "compass", "minimal", "classic", "strip", "hex" }) {
        benchmark::RegisterBenchmark(
            (std::string("HudFramesPerRefresh/") + style).c_str(), BM_HudFramesPerRefresh, style)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(30);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_windows.clear();
    return 0;
}
