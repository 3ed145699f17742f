// The 94 AppBridge callbacks get their handlers here, and the UI set-up
// writes the first values and creates the repeating timers. Every handler
// borrows AppState and does nothing when it is busy or gone.
#include "shell/app.h"

#include "shell/log.h"
#include "shell/renderer.h"
#include "shell/urlopen.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QSaveFile>
#include <QUrl>
#include <QVariantList>

namespace {

// One handler per callback: borrow the state, run, release.
#define WIRE(name, params, ...)                                                                              \
    bridge.on_##name([] params { with_state([&](AppState& s) { __VA_ARGS__; }); });                          \
    s.wired.insert(#name)

// A handler whose effect belongs to another module.
#define FORWARD(name, params, ...)                                                                           \
    WIRE(name, params, s.services.features->on_callback(s, #name, QVariantList { __VA_ARGS__ }))

// Starts a repeating timer that AppState owns, so it stops when app_timers is cleared or
// destroyed. The state is looked up anew on each tick instead of being captured. routine is a
// plain function pointer, so a lambda passed here cannot capture anything. The first tick comes
// after ms, not at once.
void start_timer(AppState& s, int ms, void (*routine)(AppState&))
{
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(ms);
    QObject::connect(timer.get(), &QTimer::timeout, [routine] { with_state(routine); });
    timer->start();
    s.app_timers.push_back(std::move(timer));
}

// Nothing owns this shot, so it can fire after the state has gone; with_state then skips fn. For
// the same reason fn must capture by value and take the state from its parameter.
void single_shot(int ms, std::function<void(AppState&)> fn)
{
    QTimer::singleShot(ms, [fn] { with_state(fn); });
}

// Receives the probe's answer outside any handler and so borrows the state itself. 42 shows as "42
// ms", no value as a dash.
void ping_apply(std::optional<qint64> ms)
{
    with_state([&](AppState& s) {
        s.view.set_ping_text(ms ? QString::number(*ms) + QStringLiteral(" ms") : QStringLiteral("–"));
    });
}

void latency_probe(AppState& s)
{
    // ping_apply needs its own borrow, so an answer has to come after the current one ends; given
    // inside this call it would find the state busy and be lost.
    s.services.net->latency_probe(ping_apply);
}

// Shared tail of the HUD handlers, to be called after the new value is in s.settings: it saves
// first, then brings the renderer setting and any overlay on screen into line with it.
void hud_setting_changed(AppState& s)
{
    save_settings(s.settings, s.secrets);
    renderer_setting_refresh(s);
    s.services.features->hud_recreate_if_shown(s);
}

// Walks through the pages unattended and then quits the program. Steps start at 9 s and follow
// every 4 s, so the ninth (i = 8) comes at 9000 + 32000 = 41000 ms.
void perf_tour_schedule(const QString& value)
{
    static const char* const pages[]
        = { "dino", "map", "mapzoom", "voice", "shop", "bag", "notify", "help", "settings" };
    // The 9 is the length of pages, and the quit time below is set by hand as well: a new entry
    // needs both changed.
    for (int i = 0; i < 9; ++i) {
        const QString page = QString::fromLatin1(pages[i]);
        single_shot(9000 + 4000 * i, [page](AppState& s) {
            // Not a page but a second look at the map opened one step earlier: following is
            // switched off before the view is narrowed to an eighth of the map's width and moved
            // off centre.
            if (page == QLatin1String("mapzoom")) {
                s.view.set_map_follow_me(false);
                s.view.set_map_view_width(s.bridge.map_w() * 0.125f);
                s.view.set_map_center_x(s.bridge.map_w() * 0.42f);
                s.view.set_map_center_y(s.bridge.map_h() * 0.45f);
            } else {
                open_page(s, page);
            }
        });
    }
    // Five seconds after the last step, which leaves that page time on screen.
    QTimer::singleShot(46000, [] { QCoreApplication::quit(); });
}

} // namespace

// Gives the bridge its handlers and notes each name in s.wired. Inside a WIRE body, s is the state
// borrowed for that call and hides the parameter of this function, so the handlers hold no
// reference to it.
void wire_callbacks(AppState& s)
{
    AppBridge& bridge = s.bridge;
    WIRE(navigate, (const QString& page), open_page(s, page));
    WIRE(steam_login, (), steam_signin_start(s));
    // Signing out. The token is cleared and saved before the session restarts, so the new session
    // starts without it and the next launch does not find it either.
    WIRE(account_action, (), {
        s.services.voice->announce_cancel();
        s.settings.token.reset();
        save_settings(s.settings, s.secrets);
        app_restart_session(s);
    });
    WIRE(update_start, (), s.services.net->update_install_start(s));
    WIRE(update_check, (), s.services.net->update_check_start(s, true));
    WIRE(hud_show, (), s.services.features->hud_reopen_overlay(s));
    WIRE(window_minimize, (), {
        if (s.window)
            s.window->showMinimized();
    });
    WIRE(window_toggle_maximize, (), on_window_toggle_maximize(s));
    WIRE(window_hide, (), main_window_hide(s));
    WIRE(window_drag, (), {
        if (s.window)
            s.window->startSystemMove();
    });
    WIRE(window_resize, (const QString& edge), on_window_resize(s, edge));
    // An answer is never dropped: one given while the state is borrowed runs
    // once the borrow ends.
    bridge.on_dialog_accept([](bool accepted) {
        // accepted is copied into the lambda because the work may run after this handler has
        // returned.
        with_state_or_repost([accepted](AppState& s) {
            s.view.set_dlg_open(false);
            // The action is taken out and the slot emptied before it runs, so an action that asks
            // a further question can fill the slot without having it wiped afterwards. A second
            // answer finds nothing to run. The explicit nullptr is needed because a moved-from
            // std::function need not be empty.
            auto action = std::move(s.pending_confirm);
            s.pending_confirm = nullptr;
            if (accepted && action)
                action(s);
        });
    });
    // Done by hand, as this handler does not go through WIRE, which would record the name.
    s.wired.insert("dialog_accept");
    // The values travel as a QVariantList in the order written, so the receiver has to read them
    // by position: here the id first, then the flag.
    FORWARD(prime_step_toggle, (const QString& id, bool done), id, done);
    FORWARD(friend_request, (int n, const QString& id), n, id);
    FORWARD(friend_respond, (const QString& id, bool accept), id, accept);
    FORWARD(friend_remove, (const QString& id), id);
    FORWARD(friend_share, (const QString& id, bool on), id, on);
    WIRE(mic_prepare, (), mic_start(s));
    // Muting lives in AppState only; unlike the preferences below, it is not saved here.
    WIRE(mic_mute_toggle, (), {
        s.mic_muted = !s.mic_muted;
        mic_state_refresh(s);
    });
    WIRE(voice_prefs_changed, (bool on), {
        s.prefs.pttMode = on;
        save_ui_prefs(s.prefs);
        mic_state_refresh(s);
    });
    // A negative index counts as 0, and one past the list falls back to "default" with row 0
    // shown. With three devices, 2 picks the third, 5 gives "default" and -1 picks the first; with
    // an empty list the result is "default" throughout.
    WIRE(voice_setting_b, (int index), {
        const int i = std::max(0, index);
        const bool listed = i < s.mic_devices.size();
        s.prefs.micId = listed ? s.mic_devices.at(i) : QStringLiteral("default");
        s.view.set_voice_range(listed ? i : 0);
        save_ui_prefs(s.prefs);
        if (s.services.voice->engine_running()) {
            // A running engine is stopped and brought up again through mic_start, by which time
            // micId already holds the new choice. The ready flag is lowered in between.
            s.services.voice->engine_stop();
            s.view.set_voice_ready(false);
            mic_start(s);
        }
    });
    // NaN and infinity are replaced by 100 before they can reach the preferences file; a finite
    // value is stored as it comes.
    WIRE(voice_setting_a, (float percent), {
        s.prefs.masterVol = std::isfinite(percent) ? percent : 100.0f;
        announcement_apply(s);
        save_ui_prefs(s.prefs);
        mic_state_refresh(s);
    });
    // The new value is stored first, because announcement_apply and the rebuilt topic rows work
    // from the preferences. A key not seen before is added by the index operator.
    WIRE(notify_setting, (const QString& key, bool on), {
        s.prefs.notify[key] = on;
        if (key == QLatin1String("stash"))
            s.services.features->stash_overlay_set(s, on);
        if (key == QLatin1String("announcement"))
            announcement_apply(s);
        save_ui_prefs(s.prefs);
        s.view.set_notify_topic_rows(notify_topic_rows(s.prefs));
    });
    WIRE(notify_test, (),
        notify_user(s, QStringLiteral("test"), QStringLiteral("ทดสอบแจ้งเตือน"),
            QStringLiteral("ถ้าเห็นข้อความนี้ แปลว่าใช้ได้แล้ว"), true));
    WIRE(settings_action, (), settings_action(s));
    WIRE(hotkey_set, (), hotkey_check_duplicates(s));
    WIRE(hud_option_a, (const QString& style), {
        s.settings.overlayStyle = style;
        hud_setting_changed(s);
    });
    // The index is held to 0..3, so 7 means "br" and -2 means "tl". The stored X and Y are dropped
    // so that an earlier position does not stay alongside the chosen corner.
    WIRE(hud_set_corner, (int index), {
        static const char* const corners[] = { "tl", "tr", "bl", "br" };
        s.settings.overlayCorner = QString::fromLatin1(corners[std::clamp(index, 0, 3)]);
        s.settings.overlayX.reset();
        s.settings.overlayY.reset();
        hud_setting_changed(s);
    });
    // Turns a percentage into a factor from 0.6 to 1.6: 85 gives 0.85, 40 gives 0.6, 200 gives
    // 1.6. The finite test comes first, since clamp would let NaN through; such input gives 0.75.
    WIRE(hud_option_b, (float percent), {
        s.settings.overlayScale
            = std::isfinite(percent) ? std::clamp(double(percent) / 100.0, 0.6, 1.6) : 0.75;
        hud_setting_changed(s);
    });
    WIRE(set_render_mode, (bool gpu), set_render_mode(s, gpu, false));
    // The new process is started while this one still runs; quit only ends the event loop, so
    // nothing could be started reliably after it.
    WIRE(restart_app, (), {
        relaunch_program();
        QCoreApplication::quit();
    });
    WIRE(open_log_folder, (), QDesktopServices::openUrl(QUrl::fromLocalFile(config_dir())));
    WIRE(skin_editor_open_browser, (), open_url(site_base(s.settings.siteUrl) + QStringLiteral("/skins")));
    FORWARD(skin_editor_retry, ());
    WIRE(hud_dev_set, (bool on), {
        s.settings.devHud = on;
        hud_setting_changed(s);
    });
    FORWARD(hud_move_toggle, ());
    // Saved before the rebuild is asked for, so the layers are rebuilt from the choice just made.
    WIRE(map_action_b, (const QString& key, bool on), {
        s.prefs.mapLayers[key] = on;
        save_ui_prefs(s.prefs);
        s.services.features->map_layers_rebuild(s);
    });
    // Undoes a manual view: following is on again and a third of the map's width is visible. The
    // values are set before map_update_view is called.
    WIRE(map_action_a, (), {
        s.view.set_map_follow_me(true);
        s.view.set_map_view_width(s.bridge.map_w() / 3.0f);
        s.services.features->map_update_view(s);
    });
    // Stored as it comes; the range is applied when ui_setup reads it back.
    WIRE(bag_select_tab, (int tab), {
        s.prefs.bagTab = tab;
        save_ui_prefs(s.prefs);
    });
    WIRE(root_action, (), s.view.set_skin_preview_open(false));

    // The feature module wires its own callbacks on the same bridge and reports each name through
    // this recorder, so s.wired covers both groups.
    s.services.features->wire_callbacks(bridge, [&s](const char* name) { s.wired.insert(name); });
    WIRE(help_show, (), open_help_page(s));
    WIRE(help_popup_close, (), s.view.set_help_open(false));

    FORWARD(shop_refresh, ());
    FORWARD(pass_buy, (const QString& tier), tier);
    // Calls on_callback directly instead of using FORWARD because of the check in front. The busy
    // flag goes up before the request, so a second press stops at that check; the return leaves
    // only this handler.
    WIRE(pass_claim_all, (), {
        // A pass purchase or claim is on its way: one at a time.
        if (s.bridge.pass_busy())
            return;
        s.view.set_pass_busy(true);
        s.services.features->on_callback(s, "pass_claim_all", {});
    });
    WIRE(lootbox_close_result, (), s.view.set_pass_claim_result_open(false));
}

// Runs once the state, its services and the bridge exist. Saved preferences go to the view first,
// then the timers start, then the start-up options from the environment are read, and the session
// starts last.
void ui_setup(AppState& s)
{
    AppBridgeShellView& v = s.view;
    v.set_app_version(QStringLiteral("v0.7.29 · native"));
    v.set_ptt_mode(s.prefs.pttMode);
    // A saved tab outside 0..2 is pulled back into range: 7 opens tab 2.
    v.set_bag_tab(std::clamp(s.prefs.bagTab, 0, 2));
    v.set_master_volume(s.prefs.masterVol);
    announcement_apply(s);
    v.set_notify_topic_rows(notify_topic_rows(s.prefs));
    renderer_setting_refresh(s);
    v.set_hud_style_rows(hud_style_rows());
    v.set_spawn_species_choices(spawn_species_choices());

    start_timer(s, 1000, clock_tick);
    start_timer(s, 15000, latency_probe);
    start_timer(s, 100, ui_fast_tick);
    start_timer(s, 180, premium_shell_tick);
    // Feature calls need the service object, which a plain function pointer cannot carry, so these
    // small lambdas fetch it from the state on each tick.
    start_timer(s, 250, [](AppState& st) { st.services.features->hud_party_feed(st); });
    // Without s.me there is nobody whose friends could be fetched, so the tick passes.
    start_timer(s, 20000, [](AppState& st) {
        if (st.me)
            st.services.features->friends_refresh(st);
    });
    start_timer(s, 5000, [](AppState& st) { st.services.features->admin_tick(st); });
    start_timer(s, 60000, [](AppState& st) {
        if (st.services.features->map_info_loaded(st))
            st.services.net->zones_refresh(st);
    });
    // The flag is false for checks the program starts by itself and true for the one from the
    // update button. The first automatic check is the 8 s shot below, well ahead of this timer's
    // first tick.
    start_timer(s, 300000, [](AppState& st) { st.services.net->update_check_start(st, false); });

    single_shot(8000, [](AppState& st) { st.services.net->update_check_start(st, false); });
    // The repeating probe first fires after 15 s; this call gets a value sooner.
    latency_probe(s);
    // Flips the mode at 0.8 s, and the next shot flips it again at 2.5 s. Each reads the current
    // value, so the pair ends where it began.
    single_shot(800, [](AppState& st) { st.view.set_snapshot_mode(!st.bridge.snapshot_mode()); });
    single_shot(2500, [](AppState& st) { st.view.set_snapshot_mode(!st.bridge.snapshot_mode()); });

    if (qEnvironmentVariableIsSet("MORKALIN_PERF"))
        perf_tour_schedule(qEnvironmentVariable("MORKALIN_PERF"));
    if (qEnvironmentVariableIsSet("MORKALIN_PAGE"))
        open_page(s, qEnvironmentVariable("MORKALIN_PAGE"));
    // Saves one picture of the window 12 s after set-up, which leaves the first page time to load
    // and draw. Without a window by then, nothing is written.
    if (qEnvironmentVariableIsSet("MORKALIN_SNAPSHOT")) {
        const QString path = qEnvironmentVariable("MORKALIN_SNAPSHOT");
        single_shot(12000, [path](AppState& st) {
            if (!st.window)
                return;
            // Written aside and renamed, so a reader never sees half a picture.
            QSaveFile file(path);
            // The steps run left to right and stop at the first failure, so commit is reached only
            // with a complete picture. Until commit succeeds, a file already at path stays as it
            // was.
            if (!file.open(QIODevice::WriteOnly) || !st.window->grabWindow().save(&file, "PNG")
                || !file.commit())
                log_line(QStringLiteral("snapshot: could not write ") + path);
        });
    }

    // Both lines use session_token rather than the stored setting, so the view shows "signed in"
    // under the same condition that starts a session.
    v.set_signed_in(session_token(s.settings).has_value());
    if (session_token(s.settings))
        s.services.net->start_session();
}
