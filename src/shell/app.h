// AppState, the one state object of the UI thread, its borrow slot, the
// start-up of the UI (callback wiring, first values, repeating timers), and
// the shell's handlers: window show/hide and frame, hotkeys, voice controls
// glue, navigation, notifications, settings and sign-in.
#pragma once

#include "bridge/appbridge_views.h"
#include "shell/hotkeys.h"
#include "shell/notify.h"
#include "shell/prefs.h"
#include "shell/services.h"
#include "shell/settings.h"

#include <QPointer>
#include <QQuickWindow>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class SecretStore;
class SigninAttempt;

struct KillfeedEntry
{
    SteadyClock::time_point arrived;
    QVariantMap record;
};

struct AppState
{
    AppState(AppBridge& bridge, QQuickWindow* window, DesktopNotifier& notifier, SecretStore& secrets,
        ShellServices services);
    ~AppState();

    // Shell, window and dialogs.
    QPointer<QQuickWindow> window;
    AppBridge& bridge;
    AppBridgeShellView view;
    SecretStore& secrets;
    ShellServices services;
    bool window_shown = true;
    Settings settings;
    Prefs prefs;
    std::vector<std::unique_ptr<QTimer>> app_timers;
    std::function<void(AppState&)> pending_confirm;
    Notices notices;

    // Identity and live session.
    std::optional<QString> me;
    bool is_admin = false;
    bool friends_first_load = false;
    float voice_range_m = 10.0f;
    float voice_full_volume_m = 60.0f;

    // Voice controls.
    bool mic_starting = false;
    bool mic_muted = false;
    bool ptt_held = false;
    QStringList mic_devices;
    quint64 voice_stats_received = 0;
    quint64 voice_stats_forwarded = 0;
    quint64 voice_check_ticks = 0;

    // Request numbers: results that carry an older number are ignored.
    quint64 pins_request_no = 0;
    quint64 help_request_no = 0;
    quint64 stash_request_no = 0;
    bool help_busy = false;
    bool rainbow_busy = false;
    std::unique_ptr<QTimer> help_poll_timer;

    // Kill feed.
    std::deque<KillfeedEntry> killfeed_entries;
    std::unique_ptr<KillFeedWindow> killfeed_window;

    std::unique_ptr<SigninAttempt> signin_attempt;
    // Names of the callbacks that have a handler, as the wiring installed them.
    std::set<std::string> wired;

    // Kept for the logic of other modules.
    QVariantMap extra_a;
    QVariantMap extra_b;
};

// The UI thread's slot: at most one borrow at a time, and an empty slot
// before start-up and after shut-down. A closure that finds it busy or empty
// does nothing.
class StateBorrow
{
public:
    StateBorrow();
    ~StateBorrow();
    StateBorrow(const StateBorrow&) = delete;
    StateBorrow& operator=(const StateBorrow&) = delete;
    explicit operator bool() const { return m_state != nullptr; }
    AppState* operator->() const { return m_state; }
    AppState& operator*() const { return *m_state; }

private:
    AppState* m_state = nullptr;
};
void app_state_install(std::unique_ptr<AppState> state);
std::unique_ptr<AppState> app_state_take();
// Runs fn with the state when the slot is free and filled.
template <class Fn> void with_state(Fn&& fn)
{
    if (StateBorrow b; b)
        fn(*b);
}
// For results posted to the UI thread: while a handler holds the state (it
// may run a nested event loop) fn waits, in order with the others that wait,
// and runs as soon as the state is free. An empty slot drops it.
void with_state_or_repost(std::function<void(AppState&)> fn);

bool args_have_quiet(const QStringList& args);

// Builds the state, wires every callback, then runs the UI set-up.
void app_state_init(AppBridge& bridge, QQuickWindow* window, DesktopNotifier& notifier, SecretStore& secrets,
    ShellServices services, const QStringList& args);
void wire_callbacks(AppState& s);
void ui_setup(AppState& s);

// Window.
void main_window_show(AppState& s);
void main_window_hide(AppState& s);
void hotkey_action(AppState& s, quint8 action, bool pressed);
// A key event from the hotkey thread, handed to the UI thread; never lost,
// so a push-to-talk release always arrives.
void hotkey_post(quint8 action, bool pressed);
void on_window_toggle_maximize(AppState& s);
// False for an edge code that names no edge: no resize starts then.
bool on_window_resize(AppState& s, const QString& edge);
std::optional<Qt::Edges> resize_edges_from_code(const QString& edge);
// Keeps window_maximized equal to the window's real state.
void follow_window_state(AppState& s);

inline bool overlay_creation_flag = false;
QPointF overlay_x_for_mode(QPointF p);
// What the window attributes hook gives a window created now.
void window_attributes_apply(QQuickWindow& w, const QStringList& args);

// Voice glue.
void mic_start(AppState& s);
void mic_start_result(AppState& s, const QString& error);
bool voice_should_transmit(const AppState& s);
void mic_state_refresh(AppState& s);
void voice_checks_tick(AppState& s);

// Settings page.
void renderer_setting_refresh(AppState& s);
void hotkey_check_duplicates(AppState& s);
HotkeyNames hotkeys_from_ui(const AppBridge& b);
void settings_action(AppState& s);
void set_render_mode(AppState& s, bool use_gpu, bool restart);
// Starts this program (or the given program file) again after this copy has
// quit; the new copy waits for our lock. An argument vector, never a shell line.
bool relaunch_program(const QString& program = {});

// Pages and ticks.
void open_page(AppState& s, const QString& page);
void open_help_page(AppState& s);
void clock_tick(AppState& s);
void ui_fast_tick(AppState& s);
void premium_shell_tick(AppState& s);
void announcement_apply(AppState& s);
void app_restart_session(AppState& s);

// Sign-in.
void steam_signin_start(AppState& s);
void signin_token_received(AppState& s, const QString& token);

// Kill feed.
void killfeed_window_update(AppState& s);
// Saves the window's picture as PNG; nothing without a window.
void window_snapshot_image(KillFeedWindow* window, const QString& path);

// The notification that every part of the program goes through.
void notify_user(AppState& s, const QString& category, const QString& title, const QString& body, bool force);

struct NotifyCategory
{
    const char* key;
    const char* label;
};
const std::array<NotifyCategory, 14>& notify_categories();
QList<NotifyTopicRow> notify_topic_rows(const Prefs& p);
QList<HudStyleRow> hud_style_rows();
QList<TextRow> spawn_species_choices();
