// The map page over the stand-in's seeded island: the program's own state,
// services and main window signed in to a fresh stand-in, so the picture,
// zones, labels, layer points and tiles are the ones the player gets.
// - MapPageToFrame: from writing `page` "map" to the first frame rendered
//   after it (the page is built anew each time).
// - RepaintFrame/<page>: a frame of the page with nothing changed, the cost a
//   clock tick or any small change pays for the whole window; the counter
//   cpu_ms is the process's CPU time per frame (all threads, the software
//   rasteriser's included).
// - LargeZonesDrawn/<n>: n zones that each cover most of the island, to the
//   drawing that holds them; ui_ms, the UI thread's longest time away.
// - MapPanFrame / MapWheelFrame: one drag step or one wheel notch over the map
//   with 2,000 layer points on the island, to the frame rendered after it.
// Run it on an X server with the software rasteriser, as the UI tests do:
//   LIBGL_ALWAYS_SOFTWARE=1 tests/support/isolate --x -- build/bench/mappage_bench
#include "integration/standin/standin_process.h"
#include "unit/shell/shell_test_support.h"

#include "support/frames.h"

#include "app/app.h"
#include "app/realservices.h"
#include "bridge/appbridge.h"
#include "window/appwindow.h"
#include "window/scenegraph.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>

Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

namespace {

using bench::frame_after;
using bench::g_frames;
using bench::process_cpu_ms;
using bench::run_until;

AppBridge* g_bridge = nullptr;
QQuickWindow* g_window = nullptr;
std::unique_ptr<AppState>* g_state = nullptr;

double since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_MapPageToFrame(benchmark::State& state)
{
    for (auto _ : state) {
        g_bridge->set_page(QStringLiteral("home"));
        g_window->update();
        if (!frame_after(g_frames.load())) {
            state.SkipWithError("no frame on the home page");
            break;
        }
        const int seen = g_frames.load();
        const auto start = std::chrono::steady_clock::now();
        g_bridge->set_page(QStringLiteral("map"));
        g_window->update();
        if (!frame_after(seen)) {
            state.SkipWithError("no frame after the switch");
            break;
        }
        state.SetIterationTime(since(start));
    }
}

void BM_RepaintFrame(benchmark::State& state, const QString& page)
{
    g_bridge->set_page(page);
    g_window->update();
    frame_after(g_frames.load());
    double cpu = 0;
    for (auto _ : state) {
        const int seen = g_frames.load();
        const double cpu_start = process_cpu_ms();
        const auto start = std::chrono::steady_clock::now();
        g_window->update();
        if (!frame_after(seen)) {
            state.SkipWithError("no frame after an update");
            break;
        }
        state.SetIterationTime(since(start));
        cpu += process_cpu_ms() - cpu_start;
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu / double(state.iterations()));
}

// The map area's centre in the window (page area at (240, 104), map area 20 in).
QPoint area_centre()
{
    return QPoint(
        240 + 20 + (g_window->width() - 240 - 354) / 2, 104 + 20 + (g_window->height() - 104 - 40) / 2);
}

QList<MapMarker> points_on_the_island(const QList<MapMarker>& seeded, int total);

// The pan and the wheel run over a still island: the live state stops
// moving the view and the layers keep the 2,000 points.
void hold_the_island_still()
{
    if (!*g_state)
        return;
    const QList<MapMarker> seeded = g_bridge->minimap_rows()->rows();
    g_state->reset();
    g_bridge->set_map_follow_me(false);
    g_bridge->set_minimap_rows(points_on_the_island(seeded, 2000));
    g_bridge->set_map_view_width(g_bridge->map_w() / 3);
    g_bridge->set_page(QStringLiteral("map"));
    frame_after(g_frames.load());
}

void BM_MapPanFrame(benchmark::State& state)
{
    hold_the_island_still();
    const QPoint from = area_centre();
    QTest::mousePress(g_window, Qt::LeftButton, {}, from);
    static int step = 0;
    double cpu = 0;
    for (auto _ : state) {
        const double cpu_start = process_cpu_ms();
        // Back and forth over the island, one drag step per frame.
        ++step;
        const int dx = ((step / 40) % 2 ? -1 : 1) * (step % 40) * 6;
        const int seen = g_frames.load();
        const auto start = std::chrono::steady_clock::now();
        QTest::mouseMove(g_window, from + QPoint(dx, dx / 2));
        g_window->update();
        if (!frame_after(seen)) {
            state.SkipWithError("no frame after a drag step");
            break;
        }
        state.SetIterationTime(since(start));
        cpu += process_cpu_ms() - cpu_start;
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu / double(state.iterations()));
    QTest::mouseRelease(g_window, Qt::LeftButton, {}, from);
}

void BM_MapWheelFrame(benchmark::State& state)
{
    hold_the_island_still();
    const QPoint at = area_centre() + QPoint(40, -30);
    static int notch = 0;
    double cpu = 0;
    for (auto _ : state) {
        const double cpu_start = process_cpu_ms();
        // Ten notches in, ten out: from the whole island to a tenth and back.
        const int delta = (notch++ / 10) % 2 ? -120 : 120;
        const int seen = g_frames.load();
        const auto start = std::chrono::steady_clock::now();
        QWheelEvent e(at, g_window->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(g_window, &e);
        g_window->update();
        if (!frame_after(seen)) {
            state.SkipWithError("no frame after a wheel notch");
            break;
        }
        state.SetIterationTime(since(start));
        cpu += process_cpu_ms() - cpu_start;
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu / double(state.iterations()));
}

QQuickItem* item_named(QQuickItem* root, const QString& name)
{
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = item_named(child, name))
            return found;
    }
    return nullptr;
}

// n zones of one type, each a triangle over most of the island, set at once
// on the map page at rest, to the drawing that holds them all (on whichever
// thread draws it); the counter ui_ms is the longest the UI thread was away
// from its event loop meanwhile.
void BM_LargeZonesDrawn(benchmark::State& state)
{
    hold_the_island_still();
    g_bridge->set_map_view_width(g_bridge->map_w());
    frame_after(g_frames.load());
    QQuickItem* canvas = item_named(g_window->contentItem(), QStringLiteral("canvas"));
    if (!canvas) {
        state.SkipWithError("no map canvas");
        return;
    }
    const int n = int(state.range(0));
    const double w = g_bridge->map_w(), h = g_bridge->map_h();
    static int round = 0;
    double longest = 0;
    for (auto _ : state) {
        // Each round a little apart from the one before, so that it is drawn anew.
        const double shift = (++round % 7) * 3;
        QString commands;
        for (int i = 0; i < n; ++i) {
            const double d = (i % 97) * w / 800 + shift;
            commands += QStringLiteral("M%1 %2 L%3 %4 L%5 %6 Z ")
                            .arg(d)
                            .arg(h * 0.01)
                            .arg(w * 0.99)
                            .arg(d)
                            .arg(w * 0.01 + d)
                            .arg(h * 0.99 - d);
        }
        const auto start = std::chrono::steady_clock::now();
        auto last = start;
        QTimer beat;
        beat.setInterval(5);
        QObject::connect(&beat, &QTimer::timeout, [&] {
            const auto now = std::chrono::steady_clock::now();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
        });
        beat.start();
        g_bridge->set_map_zone_rows(
            { ZonePathRow { commands, QColor(0xE9, 0xA3, 0xB0, 38), QColor(0xE9, 0xA3, 0xB0) } });
        if (!run_until([&] { return canvas->property("drawn_zones").toInt() == n; }, 120000)) {
            state.SkipWithError("the zones were not drawn");
            break;
        }
        state.SetIterationTime(since(start));
        g_bridge->set_map_zone_rows({});
        run_until([&] { return canvas->property("drawn_zones").toInt() == 0; }, 120000);
    }
    state.counters["ui_ms"] = benchmark::Counter(longest);
}

// The seeded points and as many more as make `total`, spread over the island
// the way the layers spread theirs.
QList<MapMarker> points_on_the_island(const QList<MapMarker>& seeded, int total)
{
    QList<MapMarker> out = seeded;
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> x(0, g_bridge->map_w()), y(0, g_bridge->map_h());
    const char16_t* icons[] = { u"💧", u"🦴", u"🧂", u"🟤", u"🦖" };
    const QColor colours[]
        = { QColor("#6DCFFF"), QColor("#E9A3B0"), QColor("#F1E6C8"), QColor("#B28CF0"), QColor("#8BD25F") };
    for (int i = int(out.size()); i < total; ++i) {
        MapMarker m;
        m.icon = QString::fromUtf16(icons[i % 5]);
        m.text = QStringLiteral("Point %1").arg(i);
        m.color = colours[i % 5];
        m.x = x(rng);
        m.y = y(rng);
        m.animal = i % 5 == 4;
        out << m;
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The scene graph the program would choose here (MORKALIN_SCENE_GRAPH
    // forces one).
    scene_graph_apply(false);
    ConfigDirFixture dir;
    StandinProcess standin;
    QString error;
    if (!standin.start(&error)) {
        std::fprintf(stderr, "mappage_bench: no stand-in: %s\n", qPrintable(error));
        return 1;
    }
    {
        QFile settings(dir.path(QStringLiteral("settings.json")));
        if (!settings.open(QIODevice::WriteOnly))
            return 1;
        settings.write(QJsonDocument(QJsonObject { { "siteUrl", standin.base() } }).toJson());
    }
    AppBridge bridge;
    std::unique_ptr<AppWindowHost> host = AppWindowHost::create(bridge, &error);
    if (!host) {
        std::fprintf(stderr, "mappage_bench: %s\n", qPrintable(error));
        return 1;
    }
    g_bridge = &bridge;
    g_window = host->window();
    bench::count_frames(host->window());
    QuietNotifier notifier;
    MemorySecretStore secrets;
    auto voice = std::make_shared<QuietVoice>();
    std::unique_ptr<AppState> state = app_state_init(bridge, host->window(), notifier, secrets,
        [&](AppState& s) {
            ShellServices sv = real_services(s, &host->engine());
            sv.voice = voice;
            return sv;
        },
        { "morkalin-voice" });
    g_state = &state;
    signin_token_received(*state, QString::fromLatin1(kDemoToken));
    host->show();
    bridge.navigate(QStringLiteral("map"));
    if (!run_until(
            [&] {
                return bridge.map_image_ready() && bridge.map_zone_rows()->rowCount() > 0
                    && bridge.minimap_rows()->rowCount() > 0 && bridge.map_tile_rows()->rowCount() > 0;
            },
            20000)) {
        std::fprintf(stderr, "mappage_bench: the seeded map did not arrive\n");
        return 1;
    }
    std::fprintf(stderr,
        "mappage_bench: window %dx%d, seeded map %gx%g, %d zones, %d labels, %d points, %d tiles\n",
        host->window()->width(), host->window()->height(), double(bridge.map_w()), double(bridge.map_h()),
        bridge.map_zone_rows()->rowCount(), bridge.map_label_rows()->rowCount(),
        bridge.minimap_rows()->rowCount(), bridge.map_tile_rows()->rowCount());

    benchmark::RegisterBenchmark("MapPageToFrame", BM_MapPageToFrame)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(31)
        ->ReportAggregatesOnly(true);

    for (const char* page : { "home", "map" }) {
        benchmark::RegisterBenchmark(
            (std::string("RepaintFrame/") + page).c_str(), BM_RepaintFrame, QString::fromLatin1(page))
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(60)
            ->ReportAggregatesOnly(true);
    }
    benchmark::RegisterBenchmark("MapPanFrame/2000", BM_MapPanFrame)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(200)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("MapWheelFrame/2000", BM_MapWheelFrame)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(100)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("LargeZonesDrawn", BM_LargeZonesDrawn)
        ->Arg(32)
        ->Arg(128)
        ->Arg(500)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    host.reset();
    return 0;
}
