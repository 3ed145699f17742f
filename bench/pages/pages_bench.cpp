// How long a page switch takes to show: from writing `page` to the first frame
// of the signed-in main window that is rendered after it, for every page id.
// Each run starts from an empty page area, so the page is built every time.
// Run it on an X server with the software rasteriser, as the UI tests do:
//   LIBGL_ALWAYS_SOFTWARE=1 tests/support/isolate --x -- build/bench/pages_bench
#include "bridge/appbridge.h"
#include "window/appwindow.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>

Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

namespace {

AppBridge* g_bridge = nullptr;
AppWindowHost* g_host = nullptr;
std::atomic<int> g_frames { 0 };

// Runs events until a frame after `seen` has been swapped; false on timeout.
bool frame_after(int seen)
{
    const QDeadlineTimer end(5000);
    while (g_frames.load() <= seen) {
        if (end.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    }
    return true;
}

void BM_PageSwitchToFrame(benchmark::State& state, const char* page)
{
    g_bridge->set_is_admin(QByteArray(page) == "admin");
    for (auto _ : state) {
        g_bridge->set_page("");
        g_host->window()->update();
        if (!frame_after(g_frames.load())) {
            state.SkipWithError("no frame with an empty page area");
            break;
        }
        const int seen = g_frames.load();
        const auto start = std::chrono::steady_clock::now();
        g_bridge->set_page(page);
        g_host->window()->update();
        if (!frame_after(seen)) {
            state.SkipWithError("no frame after the switch");
            break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    AppBridge bridge;
    QString error;
    std::unique_ptr<AppWindowHost> host = AppWindowHost::create(bridge, &error);
    if (!host) {
        std::fprintf(stderr, "pages_bench: %s\n", qPrintable(error));
        return 1;
    }
    g_bridge = &bridge;
    g_host = host.get();
    QObject::connect(host->window(), &QQuickWindow::frameSwapped, [] { ++g_frames; });
    bridge.set_signed_in(true);
    host->show();
    if (!frame_after(0)) {
        std::fprintf(stderr, "pages_bench: the window rendered no frame\n");
        return 1;
    }

    for (const char* page :
        { "home", "dino", "map", "voice", "skin", "shop", "bag", "notify", "settings", "help", "admin" }) {
        benchmark::RegisterBenchmark(
            (std::string("PageSwitchToFrame/") + page).c_str(), BM_PageSwitchToFrame, page)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(31)
            ->ReportAggregatesOnly(true);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    host.reset();
    return 0;
}
