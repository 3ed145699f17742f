// How long a page switch takes to show: from writing `page` to the first frame
// of the signed-in main window that is rendered after it, for every page id.
// Each run starts from an empty page area, so the page is built every time.
// "skin+view" also makes a new embedded editor view (blank, no page loaded)
// and shows it over the page area, as the program does on the first visit of
// the skin page; later visits only show the view it keeps.
// Run it on an X server with the software rasteriser, as the UI tests do:
//   LIBGL_ALWAYS_SOFTWARE=1 tests/support/isolate --x -- build/bench/pages_bench
#include "bridge/appbridge.h"
#include "pelmora/webview.h"
#include "window/appwindow.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

namespace {

AppBridge* g_bridge = nullptr;
AppWindowHost* g_host = nullptr;
pelmora::WebViewHost* g_views = nullptr;
std::atomic<int> g_frames { 0 };

class QuietView : public pelmora::ViewEvents
{
public:
    bool navigation_allowed(const QString&, const QUrl&, pelmora::NavRequest) override { return false; }
    void new_window_requested(const QString&, const QUrl&, pelmora::NavRequest) override { }
    void load_finished(const QUrl&) override { }
    void message(const QString&) override { }
    void view_lost() override { }
};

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

void BM_PageSwitchToFrame(benchmark::State& state, const char* page, bool new_view)
{
    g_bridge->set_is_admin(QByteArray(page) == "admin");
    QuietView events;
    for (auto _ : state) {
        std::unique_ptr<pelmora::EditorView> view;
        g_bridge->set_page("");
        g_host->window()->update();
        if (!frame_after(g_frames.load())) {
            state.SkipWithError("no frame with an empty page area");
            break;
        }
        const int seen = g_frames.load();
        const auto start = std::chrono::steady_clock::now();
        g_bridge->set_page(page);
        if (new_view) {
            QString error;
            view = g_views->create(
                { "http://127.0.0.1:1", QUrl("about:blank"), QRectF(240, 104, 1040, 696), QColor("#0D0915") },
                events, &error);
            if (!view) {
                state.SkipWithError(qPrintable("no editor view: " + error));
                break;
            }
            view->set_shown(true);
        }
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
    pelmora::web_engine_prepare();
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
    QTemporaryDir web_data;
    pelmora::WebViewHost views(host->window(), web_data.path());
    g_views = &views;
    QObject::connect(host->window(), &QQuickWindow::frameSwapped, [] { ++g_frames; });
    bridge.set_signed_in(true);
    // What a signed-in player's home page lists: announcements, the three
    // trend cards, the balance and the name.
    bridge.set_player_name("DemoRex");
    bridge.set_coin_balance_text("12,500");
    bridge.set_home_news_rows({ NewsRow { "ตอนนี้", "อัปเดต v0.7 พร้อมแล้ว", true },
        NewsRow { "อีก 2 ชม.", "เซิร์ฟรีสตาร์ทตามรอบ", false }, NewsRow { "5 วัน", "ซีซันพาสจบ", false } });
    bridge.set_home_species_rows({ SpeciesRow { "12 ตัวในเซิร์ฟ", "Tyrannosaurus", "tyrannosaurus" },
        SpeciesRow { "8 ตัวในเซิร์ฟ", "Triceratops", "triceratops" },
        SpeciesRow { "ยอดนิยม", "Stegosaurus", "stegosaurus" } });
    host->show();
    if (!frame_after(0)) {
        std::fprintf(stderr, "pages_bench: the window rendered no frame\n");
        return 1;
    }

    const struct
    {
        const char* name;
        const char* page;
        bool new_view;
    } runs[] = { { "home", "home", false }, { "dino", "dino", false }, { "map", "map", false },
        { "voice", "voice", false }, { "skin", "skin", false }, { "skin+view", "skin", true },
        { "shop", "shop", false }, { "bag", "bag", false }, { "notify", "notify", false },
        { "settings", "settings", false }, { "help", "help", false }, { "admin", "admin", false } };
    for (const auto& run : runs) {
        benchmark::RegisterBenchmark((std::string("PageSwitchToFrame/") + run.name).c_str(),
            BM_PageSwitchToFrame, run.page, run.new_view)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(31)
            // The slowest run shows a first-time cost (the first editor view
            // starts the browser engine) that the median hides.
            ->ComputeStatistics(
                "max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
            ->ReportAggregatesOnly(true);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    host.reset();
    return 0;
}
