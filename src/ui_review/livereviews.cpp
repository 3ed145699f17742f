// The reviews that drive live logic: against a mock service the shared pins
// (the map's own scripted review, with a shot after each step), the kill
// feed fed with sample messages and the admin tools of the map page; and
// the shop's loot-box opening, kill-feed effects and tabs.
#include "ui_review/review.h"

#include "app/app.h"
#include "app/communitymodule.h"
#include "app/mapmodule.h"
#include "config/log.h"
#include "map/pinsreview.h"
#include "net/json.h"
#include "overlay/killfeed.h"

#include <QDir>
#include <QQuickWindow>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace ui_review {

namespace {

// Every live-logic step acts only while the kept hello is a mock service's.
bool mock(const AppState& s)
{
    return s.session.last_hello && net::json_flag(*s.session.last_hello, "mock");
}

// ---- shared pins -----------------------------------------------------------

// The shot of a step waits a moment after the step, and for the map
// picture, which a busy machine or a slow service brings late; it is taken
// before the next step acts: a busy machine can run a step so late that its
// shot's timer would come after the next step (which may resize the window).
// A step is held, in order, while the shot before it still waits for the
// picture, and until what it looks at has come (the checks wait for the
// save's answer), or the wait gives up.
struct PinsShot
{
    int step = -1;
    QString folder;
    std::vector<int> held;
};

bool map_picture_in(AppState& s)
{
    return s.bridge.map_image_ready();
}

bool pins_step_ready(AppState& s, const PinsShot& pending, int step)
{
    if (pending.step >= 0 && !map_picture_in(s))
        return false;
    return !s.features.map || s.features.map->pins_review_ready(step);
}

void pins_take_shot(AppState& s, PinsShot& pending, int step)
{
    if (step < 0 || pending.step != step)
        return;
    review_save_window_shot(s.window, pending.folder, QStringLiteral("shared-map-%1.png").arg(step));
    pending.step = -1;
}

void pins_run_step(AppState& s, const QString& folder, int step, const std::shared_ptr<PinsShot>& pending)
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
    pending->step = step;
    pending->folder = folder;
    review_later(s, map::kPinsReviewShotDelayMs, [pending, step](AppState& st) {
        review_when(st, map_picture_in, kReviewServiceTries,
            [pending, step](AppState& s2) { pins_take_shot(s2, *pending, step); });
    });
}

// Runs the held steps in order, each once it is ready (or its wait gave up).
void pins_run_held(AppState& s, const QString& folder, const std::shared_ptr<PinsShot>& pending)
{
    if (pending->held.empty())
        return;
    const int step = pending->held.front();
    const auto run = [folder, pending](AppState& st) {
        const int next = pending->held.front();
        pending->held.erase(pending->held.begin());
        pins_run_step(st, folder, next, pending);
        pins_run_held(st, folder, pending);
    };
    review_when(
        s, [pending, step](AppState& st) { return pins_step_ready(st, *pending, step); }, kReviewServiceTries,
        run);
}

void pins_step(AppState& s, const QString& folder, int step, const std::shared_ptr<PinsShot>& pending)
{
    pending->held.push_back(step);
    if (pending->held.size() == 1)
        pins_run_held(s, folder, pending);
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
    return m;
}

// As the live session hands a kill-feed message on.
void killfeed_deliver(AppState& s, net::Json message)
{
    message["type"] = "killfeed";
    s.services.net->live_dispatch_message(message);
}

void feed_deliver(AppState& s, char which)
{
    killfeed_deliver(s, feed_sample(which));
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

// The main window's shot once the map page shows the map picture, which a
// busy machine or a slow service brings late; after 30 s, whatever it shows.
void save_once_map_shown(AppState& s, const QString& folder, const QString& name)
{
    review_when(
        s, [](AppState& st) { return st.bridge.map_image_ready(); }, kReviewServiceTries,
        [folder, name](AppState& st) { review_save_window_shot(st.window, folder, name); });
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
        // Opened as the player opens it, which asks for the map picture.
        open_page(s, Page::Map);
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
        save_once_map_shown(s, folder, QStringLiteral("admin-map.png"));
        break;
    case 4:
        map.adminmap_pick_point(w * 0.5f, h * 0.5f);
        break;
    case 5:
        save_once_map_shown(s, folder, QStringLiteral("admin-warp-result.png"));
        break;
    case 6:
        if (s.window)
            s.window->resize(1100, 700);
        break;
    case 7:
        review_shot_at(s, { 1100, 700 }, folder, QStringLiteral("admin-map-small.png"));
        break;
    default:
        break;
    }
}

// ---- loot-box and kill-feed effects ---------------------------------------------

features::Shop* shop(AppState& s)
{
    return s.features.community ? &s.features.community->features.shop : nullptr;
}

void effects_step(AppState& s, const QString& folder, int step)
{
    AppBridgeReviewView v(s.bridge);
    switch (step) {
    case 0:
        v.set_page(QStringLiteral("shop"));
        if (features::Shop* sh = shop(s)) {
            sh->fetch_catalog();
            v.set_shop_tab(1);
            // The capsule animation alone: nothing is drawn or paid for.
            sh->begin_lootbox_opening(QStringLiteral("big"));
        }
        break;
    case 1:
    case 2:
        review_save_window_shot(s.window, folder, QStringLiteral("loot-spin-%1.png").arg(step));
        break;
    case 3:
        if (features::Shop* sh = shop(s))
            sh->stop_lootbox_timer();
        v.set_lootbox_spinning(false);
        v.set_lootbox_best_size(QStringLiteral("large"));
        v.set_loot_picture(QStringLiteral("triceratops"));
        v.set_loot_title(QStringLiteral("ได้ Triceratops, Carnotaurus"));
        v.set_loot_detail(QStringLiteral("ซากใหญ่ · ซากกลาง · เข้ากระเป๋าแล้ว"));
        break;
    case 4:
        review_save_window_shot(s.window, folder, QStringLiteral("loot-reward.png"));
        break;
    case 5:
        v.set_loot_result_open(false);
        v.set_page(QStringLiteral("dino"));
        killfeed_deliver(s,
            map::killfeed_sample_entry(QStringLiteral("preview-player"), QStringLiteral("player"),
                who("ผู้ล่า", "Carnotaurus"), who("ผู้ตาย", "Triceratops")));
        killfeed_deliver(s,
            map::killfeed_sample_entry(
                QStringLiteral("preview-ai"), QStringLiteral("ai"), nullptr, who("ถูก AI ฆ่า", "Omniraptor")));
        killfeed_deliver(s,
            map::killfeed_sample_entry(QStringLiteral("preview-self"), QStringLiteral("self"), nullptr,
                who("ฆ่าตัวตาย", "Deinosuchus")));
        break;
    case 6:
        review_save_window_shot(s.window, folder, QStringLiteral("dashboard-species.png"));
        if (s.killfeed_window)
            feed_shot(s, folder, QStringLiteral("kill-feed.png"));
        break;
    case 7:
        v.set_loot_result_open(true);
        v.set_loot_title(QStringLiteral("เชื่อมต่อเซิร์ฟเวอร์ไม่ได้"));
        v.set_lootbox_best_size(QString());
        v.set_loot_picture(QString());
        review_resize(s, { 1100, 700 });
        break;
    case 8:
        review_shot_at(s, { 1100, 700 }, folder, QStringLiteral("loot-error-small.png"));
        break;
    default:
        break;
    }
}

// ---- shop tabs ---------------------------------------------------------------------

void shop_step(AppState& s, const QString& folder, int i)
{
    static constexpr int kTab[] = { 0, 0, 0, 1, 2, 3, 4, 0, 1, 3 };
    AppBridgeReviewView(s.bridge).set_shop_tab(kTab[i]);
    // As the size filter and the page buttons do: the filter starts at the
    // first page.
    s.bridge.shop_set_corpse_filter(i == 1 ? 3 : 0);
    if (i == 2)
        s.bridge.shop_change_corpse_page(1);
    const QSize size = i >= 7 ? QSize(1100, 700) : QSize(1280, 800);
    review_resize(s, size);
    review_later(s, 300, [folder, i, size](AppState& st) {
        review_shot_at(st, size, folder, QStringLiteral("shop-%1.png").arg(i));
    });
}

} // namespace

void effects_review_schedule(AppState& s, const QString& folder)
{
    review_steps(s, { 7000, 7600, 8100, 8500, 9000, 9500, 10200, 10800, 11400 },
        [folder](AppState& st, int step) { effects_step(st, folder, step); });
}

void shop_review_schedule(AppState& s, const QString& folder)
{
    review_steps(
        s, evenly_spaced(8000, 2000, 10), [folder](AppState& st, int i) { shop_step(st, folder, i); });
}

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
