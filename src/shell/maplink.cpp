#include "shell/maplink.h"

#include "bridge/appbridge.h"
#include "map/adminmap.h"
#include "map/layers.h"
#include "map/mapview.h"
#include "map/nethost.h"
#include "map/pinsreview.h"
#include "map/sharedpins.h"
#include "map/tiles.h"
#include "map/zones.h"
#include "shell/app.h"
#include "shell/featurewiring.h"
#include "shell/log.h"

#include <QDir>
#include <QTimer>

namespace {

class MapLink final : public ForwardingFeatureServices, private HeldState
{
public:
    MapLink(
        AppBridge& bridge, std::shared_ptr<net::LiveSessionState> live, std::shared_ptr<FeatureServices> next)
        : ForwardingFeatureServices(std::move(next))
        , m_live(std::move(live))
        , m_ctx { *m_live, m_map, AppBridgeMapView(bridge), m_host }
    {
        m_host.on_log = [](const QString& text) { log_line(text); };
        m_host.on_map_layers = [this] {
            std::map<QString, bool> layers;
            with_app([&](AppState& s) {
                for (auto it = s.prefs.mapLayers.cbegin(); it != s.prefs.mapLayers.cend(); ++it)
                    layers[it.key()] = it.value();
            });
            return layers;
        };
        m_host.on_window_size = [this] {
            QSizeF size(1280, 800);
            with_app([&](AppState& s) {
                if (s.window)
                    size = s.window->size();
            });
            return size;
        };
        m_host.on_tile_refresh = [this](bool on) { on ? m_refresh.start() : m_refresh.stop(); };
        m_refresh.setInterval(120);
        QObject::connect(
            &m_refresh, &QTimer::timeout, [this] { run([&] { map::map_page_refresh(m_ctx); }); });
    }

    // Installed after the next links' handlers, so these replace theirs.
    void wire_callbacks(AppBridge& bridge, const CallbackRecorder& record) override
    {
        next().wire_callbacks(bridge, record);
        bridge.on_adminmap_action([this] { run([&] { map::map_update_view(m_ctx); }); });
        bridge.on_map_pick_point(
            [this](float x, float y) { run([&] { map::adminmap_pick_point(m_ctx, x, y); }); });
        bridge.on_adminmap_tool(
            [this](const QString& tool, bool on) { run([&] { map::adminmap_on_tool(m_ctx, tool, on); }); });
        bridge.on_map_point_chosen(
            [this](float x, float y) { run([&] { map::sharedpins_pick_point(m_ctx, x, y); }); });
        bridge.on_map_pin_save([this] { run([&] { map::sharedpins_save_marker(m_ctx, std::nullopt); }); });
        bridge.on_map_action_c(
            [this](const QString& id) { run([&] { map::sharedpins_save_marker(m_ctx, id); }); });
        bridge.on_map_action_d([this] { run([&] { map::sharedpins_fetch(m_ctx); }); });
        for (const char* name : { "adminmap_action", "map_pick_point", "adminmap_tool", "map_point_chosen",
                 "map_pin_save", "map_action_c", "map_action_d" })
            record(name);
        pins_review_schedule();
    }

    void page_loaders(AppState& s, const QString& page) override
    {
        if (page != QLatin1String("map")) {
            next().page_loaders(s, page);
            return;
        }
        inside(s, [&] {
            map::map_update_view(m_ctx);
            map::sharedpins_fetch(m_ctx);
            map::sharedpins_rebuild_rows(m_ctx);
        });
    }
    void admin_tick(AppState& s) override
    {
        if (s.bridge.page() == QLatin1String("map"))
            inside(s, [&] { map::adminmap_status_poll(m_ctx); });
        next().admin_tick(s);
    }
    void map_layers_rebuild(AppState& s) override
    {
        inside(s, [&] { map::map_layers_build(m_ctx); });
    }
    void map_update_view(AppState& s) override
    {
        inside(s, [&] { map::map_update_view(m_ctx); });
    }
    bool map_info_loaded(const AppState&) const override { return m_live->map_info.has_value(); }

    void map_reload(AppState& s) override
    {
        inside(s, [&] { map::map_reload(m_ctx); });
    }
    void sharedpins_rebuild_rows(AppState& s) override
    {
        inside(s, [&] { map::sharedpins_rebuild_rows(m_ctx); });
    }
    void sharedpins_fetch(AppState& s) override
    {
        inside(s, [&] { map::sharedpins_fetch(m_ctx); });
    }
    void sharedpins_apply_snapshot(AppState& s, const nlohmann::json& message) override
    {
        inside(s, [&] { map::sharedpins_apply_snapshot(m_ctx, message); });
    }
    void sharedpins_reset(AppState& s) override
    {
        inside(s, [&] { map::sharedpins_reset(m_ctx); });
    }
    void reset_feature_session_state(AppState& s) override
    {
        inside(s, [&] { map::adminmap_reset(m_ctx); });
        next().reset_feature_session_state(s);
    }

    void zones_refresh()
    {
        run([&] { map::zones_refresh_tick(m_ctx); });
    }

private:
    // The scripted pins review runs only in the offscreen review set-up.
    void pins_review_schedule()
    {
        if (!qEnvironmentVariableIsSet("MORKALIN_PINS_REVIEW")
            || !qEnvironmentVariableIsSet("MORKALIN_OFFSCREEN")
            || !qEnvironmentVariableIsSet("MORKALIN_CONFIG_DIR"))
            return;
        const QString folder = qEnvironmentVariable("MORKALIN_PINS_REVIEW");
        QDir().mkpath(folder);
        for (int step = 0; step < int(std::size(map::kPinsReviewStepMs)); ++step)
            QTimer::singleShot(map::kPinsReviewStepMs[step], &m_refresh,
                [this, folder, step] { run([&] { pins_review_step(folder, step); }); });
    }
    void pins_review_step(const QString& folder, int step)
    {
        if (m_review_stopped)
            return;
        const auto result = map::pins_review_step(m_ctx, folder, step, [this](int w, int h) {
            with_app([&](AppState& s) {
                if (s.window)
                    s.window->resize(w, h);
            });
        });
        if (result.outcome == map::ReviewOutcome::Skipped)
            return;
        if (result.outcome == map::ReviewOutcome::Failed) {
            m_review_stopped = true;
            log_line(QStringLiteral("pins review: step %1 failed: %2").arg(step).arg(result.report));
            return;
        }
        QTimer::singleShot(map::kPinsReviewShotDelayMs, &m_refresh, [folder, step] {
            with_state([&](AppState& s) {
                const QString path = QDir(folder).filePath(QStringLiteral("shared-map-%1.png").arg(step));
                if (!s.window || !s.window->grabWindow().save(path))
                    log_line(QStringLiteral("pins review: could not write ") + path);
            });
        });
    }

    using InBorrow = HeldState::In;

    // The map's own handlers and timers borrow the state for their call.
    template <class Fn> void inside(AppState& s, Fn&& fn)
    {
        InBorrow in(*this, s);
        fn();
    }
    template <class Fn> void run(Fn&& fn)
    {
        with_state([&](AppState& s) {
            InBorrow in(*this, s);
            fn();
        });
    }

    std::shared_ptr<net::LiveSessionState> m_live;
    map::MapState m_map;
    map::NetMapHost m_host;
    map::MapContext m_ctx;
    QTimer m_refresh;
    bool m_review_stopped = false;
};

} // namespace

MapLinkParts map_feature_services(
    AppBridge& bridge, std::shared_ptr<net::LiveSessionState> live, std::shared_ptr<FeatureServices> next)
{
    auto link = std::make_shared<MapLink>(bridge, std::move(live), std::move(next));
    std::weak_ptr<MapLink> weak = link;
    return { link, [weak] {
                if (auto l = weak.lock())
                    l->zones_refresh();
            } };
}
