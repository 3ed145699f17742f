// The reviews that drive live logic against a mock service: the shared pins
// (the map's own scripted review, with a shot after each step), the kill
// feed fed with sample messages, and the admin tools of the map page.
#include "ui_review/review.h"

#include "app/app.h"
#include "app/mapmodule.h"
#include "config/log.h"
#include "map/pinsreview.h"
#include "net/json.h"
#include "overlay/killfeed.h"

#include <QDir>
#include <QQuickWindow>

#include <memory>
#include <optional>

namespace ui_review {

namespace {

// Every live-logic step acts only while the kept hello is a mock service's.
bool mock(const AppState& s)
{
    return s.session.last_hello && net::json_flag(*s.session.last_hello, "mock");
}

// ---- shared pins -----------------------------------------------------------

// The shot of a step waits a moment after the step, and is taken before the
// next step acts: a busy machine can run a step so late that its shot's
// timer would come after the next step (which may resize the window).
struct PinsShot
{
    int step = -1;
    QString folder;
};

void pins_take_shot(AppState& s, PinsShot& pending, int step)
{
    if (step < 0 || pending.step != step)
        return;
    review_save_window_shot(s.window, pending.folder, QStringLiteral("shared-map-%1.png").arg(step));
    pending.step = -1;
}

void pins_step(AppState& s, const QString& folder, int step, const std::shared_ptr<PinsShot>& pending)
{
    pins_take_shot(s, *pending, pending->step);
    if (!s.features.map)
        return;
    const map::ReviewStepResult result = s.features.map->pins_review_step(folder, step);
    if (result.outcome == map::ReviewOutcome::Skipped)
        return;
    if (result.outcome == map::ReviewOutcome::Failed) {
        review_failure(s, QStringLiteral("pins"), QStringLiteral("step %1: %2").arg(step).arg(result.report));
        return;
    }
    *pending = { step, folder };
    review_later(s, map::kPinsReviewShotDelayMs,
        [pending, step](AppState& st) { pins_take_shot(st, *pending, step); });
}

// ---- kill feed ---------------------------------------------------------------

net::Json who(const char* name, const char* species)
{
    return net::Json { { "name", name }, { "species", species } };
}

net::Json feed_sample(char which)
{
    net::Json m;
    switch (which) {
    case 'A':
        m = map::killfeed_sample_entry(QStringLiteral("review-jr"), QStringLiteral("player"),
            who("JR", "Tyrannosaurus"), who("NICK", "Triceratops"));
        break;
    case 'B':
        m = map::killfeed_sample_entry(QStringLiteral("review-red"), QStringLiteral("player"),
            who("RedClaw", "Carnotaurus"), who("MINT", "Tyrannosaurus"));
        break;
    case 'C':
        m = map::killfeed_sample_entry(
            QStringLiteral("review-ai"), QStringLiteral("ai"), nullptr, who("ข้าวเหนียว", "Deinosuchus"));
        break;
    default:
        m = map::killfeed_sample_entry(QStringLiteral("review-long"), QStringLiteral("self"), nullptr,
            who("ชื่อภาษาไทยยาวสำหรับทดสอบการแสดงผล", "Pachycephalosaurus"));
        break;
    }
    m["type"] = "killfeed";
    return m;
}

void feed_deliver(AppState& s, char which)
{
    s.services.net->live_dispatch_message(feed_sample(which));
}

void feed_shot(AppState& s, const QString& folder, const QString& name)
{
    window_snapshot_image(s.killfeed_window.get(), QDir(folder).filePath(name));
}

void feed_step(AppState& s, const QString& folder, int step)
{
    if (!mock(s))
        return;
    switch (step) {
    case 0:
        feed_deliver(s, 'A');
        break;
    case 1:
    case 2:
    case 3:
        feed_shot(s, folder, QStringLiteral("feed-motion-%1.png").arg(step));
        break;
    case 4:
        feed_deliver(s, 'B');
        break;
    case 5:
        feed_deliver(s, 'C');
        break;
    case 6:
        feed_deliver(s, 'D');
        break;
    case 7:
        feed_shot(s, folder, QStringLiteral("killfeed-native.png"));
        break;
    case 8: {
        const size_t before = s.killfeed_entries.size();
        feed_deliver(s, 'A');
        log_line(QStringLiteral("feed review duplicate: before=%1 after=%2")
                     .arg(before)
                     .arg(s.killfeed_entries.size()));
        break;
    }
    case 9:
        killfeed_window_update(s);
        log_line(QStringLiteral("feed review expired: rows=%1 model=%2")
                     .arg(s.killfeed_entries.size())
                     .arg(s.killfeed_window ? s.killfeed_window->row_count() : 0));
        break;
    default:
        break;
    }
}

// ---- admin map -----------------------------------------------------------------

net::Json tool_body(const char* action)
{
    return net::Json { { "action", action }, { "enabled", true } };
}

void adminmap_step(AppState& s, const QString& folder, int step)
{
    if (!mock(s) || !s.features.map)
        return;
    MapModule& map = *s.features.map;
    AppBridgeReviewView v(s.bridge);
    const float w = s.bridge.map_w(), h = s.bridge.map_h();
    switch (step) {
    case 0:
        v.set_page(QStringLiteral("map"));
        v.set_map_follow_me(false);
        v.set_map_center_x(w * 0.5f);
        v.set_map_center_y(h * 0.5f);
        v.set_map_view_width(w);
        map.map_update_view();
        map.adminmap_send_point_action(std::nullopt);
        break;
    case 1:
        map.adminmap_send_point_action(tool_body("hidden"));
        break;
    case 2:
        map.adminmap_send_point_action(tool_body("spectator"));
        break;
    case 3:
        v.set_adminmap_warp_mode(true);
        review_save_window_shot(s.window, folder, QStringLiteral("admin-map.png"));
        break;
    case 4:
        map.adminmap_pick_point(w * 0.5f, h * 0.5f);
        break;
    case 5:
        review_save_window_shot(s.window, folder, QStringLiteral("admin-warp-result.png"));
        break;
    case 6:
        if (s.window)
            s.window->resize(1100, 700);
        break;
    case 7: {
        // The window manager answers the resize in its own time, and a busy
        // machine draws the first frame at the new size later still: the
        // shot is the first picture of the new size.
        auto shot = std::make_shared<std::optional<QImage>>();
        review_when(
            s,
            [shot](AppState& st) {
                if (!st.window)
                    return true;
                if (st.window->size() != QSize(1100, 700))
                    return false;
                *shot = window_snapshot_rgba(st.window);
                return *shot && (*shot)->size() == QSize(1100, 700) * st.window->devicePixelRatio();
            },
            50,
            [folder, shot](AppState& st) {
                if (*shot)
                    save_picture(**shot, QDir(folder).filePath(QStringLiteral("admin-map-small.png")));
                else
                    review_save_window_shot(st.window, folder, QStringLiteral("admin-map-small.png"));
            });
        break;
    }
    default:
        break;
    }
}

} // namespace

void pins_review_schedule(AppState& s, const QString& folder)
{
    const std::vector<int> delays(std::begin(map::kPinsReviewStepMs), std::end(map::kPinsReviewStepMs));
    auto pending = std::make_shared<PinsShot>();
    review_steps(
        s, delays, [folder, pending](AppState& st, int step) { pins_step(st, folder, step, pending); });
}

void feed_review_schedule(AppState& s, const QString& folder)
{
    review_steps(s, { 8000, 8020, 8150, 8500, 9000, 10000, 10600, 11100, 13000, 21100 },
        [folder](AppState& st, int step) { feed_step(st, folder, step); });
}

void adminmap_review_schedule(AppState& s, const QString& folder)
{
    review_steps(s, { 8000, 10000, 11200, 12800, 13800, 15000, 16000, 16500 },
        [folder](AppState& st, int step) { adminmap_step(st, folder, step); });
}

} // namespace ui_review
