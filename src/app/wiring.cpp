// The 94 AppBridge callbacks get their handlers here, and the UI set-up
// writes the first values and creates the repeating timers, most of which
// run only while what they change is on screen. Every handler calls the
// state directly and does nothing once it is gone.
#include "app/app.h"

#include "app/accountmodule.h"
#include "app/communitymodule.h"
#include "app/mapmodule.h"
#include "app/overlaymodule.h"
#include "bridge/hudlooks.h"
#include "config/log.h"
#include "platform/renderer.h"
#include "platform/urlopen.h"
#include "version.h"

#include <QCoreApplication>
#include <QUrl>

namespace {

// A callback's handler, bound to the state.
#define HANDLER(params, ...)                                                                                 \
    [st = &s, guard = QPointer<QObject>(&s.context)] params {                                                \
        if (!guard)                                                                                          \
            return;                                                                                          \
        [[maybe_unused]] AppState& s = *st;                                                                  \
        __VA_ARGS__;                                                                                         \
    }

// A repeating timer; one with a `wanted` rule runs only while the rule holds
// (ui_timers_follow); with `catch_up` it also runs once as it starts, with
// `settle` once as it stops (to leave what it drives at rest).
void start_timer(AppState& s, int ms, void (*routine)(AppState&), bool (*wanted)(const AppState&) = nullptr,
    bool catch_up = false, bool settle = false)
{
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(ms);
    QObject::connect(timer.get(), &QTimer::timeout, [&s, routine] { routine(s); });
    if (!wanted)
        timer->start();
    s.app_timers.push_back({ std::move(timer), routine, wanted, catch_up, settle });
}

bool page_is(const AppState& s, const char* page)
{
    return s.bridge.page() == QLatin1String(page);
}

// What the fast tick animates is on screen: the voice page's meter and
// checks, or the pass cards of the bag and shop pages.
bool fast_tick_wanted(const AppState& s)
{
    return main_window_on_screen(s)
        && (voice_page_shown(s.bridge) || (page_is(s, "bag") && s.bridge.bag_tab() == 2)
            || (page_is(s, "shop") && s.bridge.shop_tab() == 5));
}

bool premium_tick_wanted(const AppState& s)
{
    return main_window_on_screen(s) && s.bridge.premium_shell();
}

// The admin views it refreshes are on screen.
bool admin_tick_wanted(const AppState& s)
{
    return main_window_on_screen(s) && (page_is(s, "map") || page_is(s, "admin"));
}

void ping_apply(AppState& s, std::optional<qint64> ms)
{
    s.view.set_ping_text(ms ? QString::number(*ms) + QStringLiteral(" ms") : QStringLiteral("–"));
}

void latency_probe(AppState& s)
{
    s.services.net->latency_probe(state_bound(s, ping_apply));
}

// Switching the stash notices off takes the status banner down at once.
void stash_notices_switch(AppState& s, bool on)
{
    if (s.features.overlay && !on)
        s.features.overlay->stash_overlay_off();
    if (s.features.account)
        s.features.account->stash_overlay_set(on);
}

void hud_setting_changed(AppState& s)
{
    app_save_settings_reporting(s);
    look_values_refresh(s);
    if (s.features.overlay)
        s.features.overlay->hud_recreate_if_shown();
}

// A start-up step of the UI set-up (see its two timers).
void ui_startup_flip(AppState& s)
{
    s.view.set_startup_flip(!s.bridge.startup_flip());
}

} // namespace

void admin_tick(AppState& s)
{
    if (s.features.map)
        s.features.map->admin_tick();
    if (s.features.account)
        s.features.account->admin_tick();
}

void ui_timers_follow(AppState& s)
{
    for (AppTimer& t : s.app_timers) {
        if (!t.wanted || t.wanted(s) == t.timer->isActive())
            continue;
        if (t.timer->isActive()) {
            t.timer->stop();
            if (t.settle)
                t.routine(s);
            continue;
        }
        t.timer->start();
        if (t.catch_up)
            t.routine(s);
    }
    s.features.screen_changed();
}

ShellHandlers shell_handlers(AppState& s)
{
    return {
        .account_action = HANDLER((),
            {
                s.services.voice->announce_cancel();
                token_forget(s);
                app_save_settings(s);
                settings_values_refresh(s);
                app_restart_session(s);
            }),
        .bag_select_tab = HANDLER((int tab),
            {
                s.prefs.bagTab = tab;
                app_save_prefs(s);
            }),
        .dialog_accept = HANDLER((bool accepted), s.confirmation.answer(accepted)),
        .help_popup_close = HANDLER((), s.view.set_help_open(false)),
        .help_show = HANDLER((), open_help_page(s)),
        .hotkey_set = HANDLER((), hotkey_check_duplicates(s)),
        .hud_dev_set = HANDLER((bool on),
            {
                s.settings.devHud = on;
                hud_setting_changed(s);
            }),
        .hud_option_a = HANDLER((const QString& style),
            {
                s.settings.overlayStyle = style;
                hud_setting_changed(s);
            }),
        .hud_option_b = HANDLER((float percent),
            {
                s.settings.overlayScale
                    = std::isfinite(percent) ? std::clamp(double(percent) / 100.0, 0.6, 1.6) : 0.75;
                hud_setting_changed(s);
            }),
        .hud_set_corner = HANDLER((int index),
            {
                static const char* const corners[] = { "tl", "tr", "bl", "br" };
                s.settings.overlayCorner = QString::fromLatin1(corners[std::clamp(index, 0, 3)]);
                s.settings.overlayX.reset();
                s.settings.overlayY.reset();
                hud_setting_changed(s);
            }),
        .hud_show = HANDLER((),
            {
                if (s.features.overlay)
                    s.features.overlay->hud_reopen_overlay();
            }),
        .lootbox_close_result = HANDLER((), s.view.set_pass_claim_result_open(false)),
        .map_action_a = HANDLER((),
            {
                s.view.set_map_follow_me(true);
                s.view.set_map_view_width(s.bridge.map_w() / 3.0f);
                if (s.features.map)
                    s.features.map->map_update_view();
            }),
        .map_action_b = HANDLER((const QString& key, bool on),
            {
                // A layer row without a key switches nothing and is not saved.
                if (key.isEmpty())
                    return;
                s.prefs.mapLayers[key] = on;
                app_save_prefs(s);
                if (s.features.map)
                    s.features.map->map_layers_rebuild();
            }),
        .mic_mute_toggle = HANDLER((),
            {
                s.mic_muted = !s.mic_muted;
                mic_state_refresh(s);
            }),
        .mic_prepare = HANDLER((), mic_start(s)),
        .navigate = HANDLER((const QString& page), open_page_id(s, page)),
        .notify_setting = HANDLER((const QString& key, bool on),
            {
                s.prefs.notify[key] = on;
                if (key == QLatin1String("stash"))
                    stash_notices_switch(s, on);
                if (key == QLatin1String("announcement"))
                    announcement_apply(s);
                app_save_prefs(s);
                s.view.set_notify_topic_rows(notify_topic_rows(s.prefs));
            }),
        .notify_test = HANDLER((),
            notify_user(s, QStringLiteral("test"), QStringLiteral("ทดสอบแจ้งเตือน"),
                QStringLiteral("ถ้าเห็นข้อความนี้ แปลว่าใช้ได้แล้ว"), true)),
        .open_log_folder = HANDLER((), open_folder(s, config_dir())),
        .restart_app = HANDLER((),
            {
                relaunch_program();
                QCoreApplication::quit();
            }),
        .root_action = HANDLER((), s.view.set_skin_preview_open(false)),
        .set_render_mode = HANDLER((bool gpu), set_render_mode(s, gpu, false)),
        .settings_action = HANDLER((), settings_action(s)),
        .skin_editor_open_browser
        = HANDLER((), open_address(s, site_base(s.settings.siteUrl) + QStringLiteral("/skins"))),
        .steam_login = HANDLER((), steam_signin_start(s)),
        .update_check = HANDLER((), s.services.net->update_check_start(s, true)),
        .update_start = HANDLER((), s.services.net->update_install_start(s)),
        .voice_prefs_changed = HANDLER((bool on),
            {
                s.prefs.pttMode = on;
                app_save_prefs(s);
                mic_state_refresh(s);
            }),
        .voice_setting_a = HANDLER((float percent),
            {
                s.prefs.masterVol = std::isfinite(percent) ? percent : 100.0f;
                announcement_apply(s);
                mic_state_refresh(s);
                master_volume_save(s);
            }),
        .voice_setting_b = HANDLER((int index),
            {
                const int i = std::max(0, index);
                const QStringList& ids = s.session.mic_ids;
                const bool listed = i < ids.size();
                s.prefs.micId = listed ? ids.at(i) : QStringLiteral("default");
                s.view.set_voice_range(listed ? i : 0);
                app_save_prefs(s);
                if (s.services.voice->engine_running()) {
                    mic_stop(s);
                    mic_start(s);
                }
            }),
        .window_drag = HANDLER((),
            {
                if (s.window)
                    s.window->startSystemMove();
            }),
        .window_hide = HANDLER((), main_window_close(s)),
        .window_minimize = HANDLER((),
            {
                if (s.window)
                    s.window->showMinimized();
            }),
        .window_resize = HANDLER((const QString& edge), on_window_resize(s, edge)),
        .window_toggle_maximize = HANDLER((), on_window_toggle_maximize(s)),
    };
}

void wire_callbacks(AppState& s)
{
    s.features.install(s.bridge, shell_handlers(s));
}

void ui_setup(AppState& s)
{
    AppBridgeShellView& v = s.view;
    v.set_app_version(QStringLiteral("v" MORKALIN_VERSION " · native"));
    v.set_ptt_mode(s.prefs.pttMode);
    v.set_bag_tab(std::clamp<int>(s.prefs.bagTab, BagTab::Dinos, BagTab::PassRewards));
    v.set_master_volume(s.prefs.masterVol);
    announcement_apply(s);
    v.set_notify_topic_rows(notify_topic_rows(s.prefs));
    settings_values_refresh(s);
    v.set_hud_style_rows(hud_style_rows());
    v.set_spawn_species_choices(spawn_species_choices());

    // The clock, the ping and the toasts are seen only in the main window:
    // brought up to date as it comes back on screen, and left alone while
    // it is hidden or minimised.
    start_timer(s, 1000, clock_tick, main_window_on_screen, true);
    start_timer(s, 15000, latency_probe, main_window_on_screen, true);
    start_timer(s, 100, ui_fast_tick, fast_tick_wanted);
    // Its last run as the member look ends puts the frame back to 0.
    start_timer(s, 180, premium_shell_tick, premium_tick_wanted, false, true);
    start_timer(s, 20000, [](AppState& st) {
        if (st.session.my_steam_id && st.features.community)
            st.features.community->features.friends_refresh();
    });
    start_timer(s, 5000, admin_tick, admin_tick_wanted);
    start_timer(s, 60000, [](AppState& st) {
        if (st.features.map && st.features.map->map_info_loaded())
            st.services.net->zones_refresh(st);
    });
    start_timer(s, 300000, [](AppState& st) { st.services.net->update_check_start(st, false); });

    for (auto changed : { &AppBridge::page_changed, &AppBridge::bag_tab_changed, &AppBridge::shop_tab_changed,
             &AppBridge::settings_tab_changed, &AppBridge::premium_shell_changed })
        QObject::connect(&s.bridge, changed, &s.context, [&s] { ui_timers_follow(s); });
    ui_timers_follow(s);

    state_later(s, 8000, [](AppState& st) { st.services.net->update_check_start(st, false); });
    // On from the first to the second step: the window's backdrop changes
    // by one step of blue and back, so its first frames are drawn again once
    // the start has settled.
    state_later(s, 800, ui_startup_flip);
    state_later(s, 2500, ui_startup_flip);

    v.set_signed_in(session_token(s.settings).has_value());
    if (session_token(s.settings))
        s.services.net->start_session();
}
