// AppState, the one state object of the UI thread, called directly by every
// handler, timer and posted result (the UI thread runs one at a time), the
// start-up of the UI (callback wiring, first values, repeating timers), and
// the shell's handlers: window show/hide and frame, hotkeys, voice controls
// glue, navigation, notifications, settings and sign-in.
#pragma once

#include "app/features.h"
#include "app/featureservices.h"
#include "app/services.h"
#include "bridge/appbridge_views.h"
#include "bridge/navigation.h"
#include "config/prefs.h"
#include "config/settings.h"
#include "features/confirm.h"
#include "net/client.h"
#include "net/dispatch.h"
#include "net/live.h"
#include "platform/hotkeys.h"
#include "platform/notify.h"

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
class SingleInstance;

struct KillfeedEntry
{
    SteadyClock::time_point arrived;
    QVariantMap record;
};

// A repeating UI timer of the set-up; one with a `wanted` rule runs only
// while the rule holds.
struct AppTimer
{
    std::unique_ptr<QTimer> timer;
    void (*routine)(AppState&) = nullptr;
    bool (*wanted)(const AppState&) = nullptr;
    bool catch_up = false; // runs once as it starts again
    bool settle = false; // runs once as it stops
};

struct AppState
{
    AppState(AppBridge& bridge, QQuickWindow* window, DesktopNotifier& notifier, SecretStore& secrets);
    ~AppState();

    // Shell, window and dialogs.
    QPointer<QQuickWindow> window;
    AppBridge& bridge;
    AppBridgeShellView view;
    SecretStore& secrets;
    // The service client and its live session: the only ones of the process,
    // made with the state and handed to every module that talks to the
    // service; they outlive the services and modules declared below.
    net::ServiceClient client;
    net::LiveLink live { client };
    // The one session record: who is signed in, admin or not, the last hello
    // and state, the voice counters and the microphone list. The live session
    // writes it; every module reads it here. Declared before the services and
    // the feature modules, so it outlives both.
    net::LiveSessionState session;
    ShellServices services;
    // The one confirm dialog's pending action, and the shell's side of the
    // features' services; both outlive the feature modules.
    features::Confirmation confirmation { bridge };
    ShellFeatureServices shell_services { *this };
    Features features;
    bool window_shown = true;
    // Maximised when it was hidden: a window manager forgets a withdrawn
    // window's state, so showing it again asks for it anew.
    bool window_hidden_maximized = false;
    Settings settings;
    Prefs prefs;
    std::vector<AppTimer> app_timers;
    Notices notices;
    // The files whose failed save the player has been told of.
    QSet<QString> save_failures_told;

    // The global keys' names: written here, read by the key listener's thread.
    HotkeySet hotkeys;

    // Voice controls.
    bool mic_starting = false;
    // The saved microphone was not among the listed devices: the system's
    // default opens meanwhile, and the saved choice stays for when it is back.
    bool mic_saved_missing = false;
    bool mic_muted = false;
    bool ptt_held = false;
    quint64 voice_check_ticks = 0;
    // The volume slider saves the preferences at most once per interval, and
    // once more after its last change.
    std::unique_ptr<QTimer> volume_save_timer;
    bool volume_save_pending = false;

    // Kill feed. Its window follows the entries at most once a frame (an
    // update asked for within a frame waits for its end), and one timer waits
    // for the oldest entry's expiry.
    std::deque<KillfeedEntry> killfeed_entries;
    std::unique_ptr<KillFeedWindow> killfeed_window;
    std::unique_ptr<QTimer> killfeed_frame_timer;
    bool killfeed_update_pending = false;
    std::unique_ptr<QTimer> killfeed_expiry_timer;

    std::unique_ptr<SigninAttempt> signin_attempt;

    // The running copy's single-instance lock, which an update hands to the
    // new copy; none in tests.
    SingleInstance* instance = nullptr;

    // Asks for what was freed to go back to the system a while from now
    // (once the windows that went are done freeing); set by the program,
    // none in tests.
    std::function<void()> release_freed_soon;

    // Set by a failed review check: every later review step does nothing.
    bool review_failed = false;
    // What the review steps' delays are multiplied by before they are
    // scheduled (the harness's tests run the fixed schedules compressed).
    double review_time_scale = 1.0;

    // Last, so it goes first: closures bound to the state (state_bound,
    // state_later, results posted with it as owner) are dropped from the
    // start of the state's destruction on.
    QObject context;
};

// A closure that runs fn with the state and the closure's own arguments, or
// does nothing once the state is gone (a handler or timer that outlives it).
template <class Fn> auto state_bound(AppState& s, Fn fn)
{
    return [st = &s, guard = QPointer<QObject>(&s.context), fn = std::move(fn)](auto&&... args) {
        if (guard)
            fn(*st, std::forward<decltype(args)>(args)...);
    };
}
// Runs fn with the state ms milliseconds from now, unless the state has gone.
void state_later(AppState& s, int ms, std::function<void(AppState&)> fn);

bool args_have_quiet(const QStringList& args);

// The services of the shell, made once the state exists; the factory also
// makes the feature modules it wants into `state.features`. Both keep a
// reference to the state for the whole run.
using ServicesFactory = std::function<ShellServices(AppState&)>;

// Builds the state and its services, wires every callback, then runs the UI
// set-up. The caller owns the state for the whole run.
std::unique_ptr<AppState> app_state_init(AppBridge& bridge, QQuickWindow* window, DesktopNotifier& notifier,
    SecretStore& secrets, const ServicesFactory& services, const QStringList& args);
// The shell's own callbacks; wire_callbacks installs them with the
// feature modules' handlers.
ShellHandlers shell_handlers(AppState& s);
void wire_callbacks(AppState& s);
void ui_setup(AppState& s);
// Starts and stops the set-up's timers by their rules; run whenever what
// the rules read changes.
// The admin views' refresh: the admin map's status and the admin centre's
// lists, where they are on screen.
void admin_tick(AppState& s);
void ui_timers_follow(AppState& s);

// Window.
void main_window_show(AppState& s);
void main_window_hide(AppState& s);
// The close button and the desktop's close request: hidden into the tray, or
// minimized where the desktop has no tray host to bring it back from, or,
// with neither a tray nor a window manager, hidden (the app key shows it).
void main_window_close(AppState& s);

// Save settings.json and ui-prefs.json. A file that cannot be written is told
// once a run (a Thai toast, a line on stderr and in the log): the player's
// change then lasts only until the program ends. A caller that answers the
// player itself (the settings' save button) leaves the toast out.
void app_save_settings(AppState& s);
// Every save of the preferences goes through these two: a volume change
// waiting for its interval (its copy prepared for an end at once) is kept
// up to date by them.
void app_save_prefs(AppState& s);
// save_ui_prefs_soon, for the saves that follow the live session.
void app_save_prefs_soon(AppState& s);
void report_save_failure(AppState& s, const QString& file, const QString& error, bool toast = true);
// What a failed save of the file means to the player, in Thai.
QString save_failure_text(const QString& file);
void hotkey_action(AppState& s, HotkeyAction action, bool pressed);
// A key event from the hotkey thread, handed to the UI thread; never lost
// while the state lives, so a push-to-talk release always arrives.
void hotkey_post(AppState& s, HotkeyAction action, bool pressed);
void on_window_toggle_maximize(AppState& s);
// False for an edge code that names no edge: no resize starts then.
bool on_window_resize(AppState& s, const QString& edge);
// The main window shown and not minimised: visible unless covered. A window
// the toolkit still takes for minimised counts as on screen once it is
// exposed again (a restore from outside it may not hear of).
bool main_window_on_screen(const AppState& s);
// Keeps window_maximized equal to the window's real state, and the timers
// following whether the window is on screen.
void follow_window_state(AppState& s);

QPointF overlay_x_for_mode(QPointF p);

// Voice glue.
void mic_start(AppState& s);
// The engine stops; a start under way gives no answer.
void mic_stop(AppState& s);
void mic_start_result(AppState& s, const QString& error);
// The microphones the engine listed (none when the listing failed): shown
// on the voice page, then the microphone is opened. A saved microphone that
// is not there gives way to the system's default, which the list shows
// chosen; the player is told, and the saved choice stays until the player
// picks another. Listed again when a microphone comes or goes, the engine
// moves to the saved one when it is back, and to the default when it went.
void mic_devices_listed(AppState& s, const std::optional<QList<std::pair<QString, QString>>>& devices);
bool voice_should_transmit(const AppState& s);
void mic_state_refresh(AppState& s);
void voice_checks_tick(AppState& s);
// Whether the voice page is on screen: on its own or as the settings voice tab.
bool voice_page_shown(const AppBridge& b);
inline constexpr int kVolumeSaveMs = 500;
// Writes the preferences for a volume change now, or at the end of the
// current interval when one was written less than kVolumeSaveMs ago.
void master_volume_save(AppState& s);

// Settings page.
// Publishes every stored value the settings page shows, replacing unsaved
// picks and edits: at set-up, after a save and after signing out.
void settings_values_refresh(AppState& s);
// Publishes only the HUD look and renderer values, after a change to one of
// them; an unsaved address edit or key pick stays as the player left it.
void look_values_refresh(AppState& s);
void hotkey_check_duplicates(AppState& s);
HotkeyNames hotkeys_from_ui(const AppBridge& b);
// A stored key name that its list on the settings page lacks gives way to
// the entry the page shows for it, so the key that acts is the one shown;
// the settings are saved and the player told. Whether any key changed.
bool hotkeys_follow_choices(AppState& s);
void settings_action(AppState& s);
// Saves the settings for a change the player made on the settings page;
// a failed write is told in a toast ("บันทึกไม่สำเร็จ: …"). Whether it was written.
bool app_save_settings_reporting(AppState& s);
void set_render_mode(AppState& s, bool use_gpu, bool restart);
// Starts this program (or the given program file) again after this copy has
// quit; the new copy waits for our lock. An argument vector, never a shell line.
bool relaunch_program(const QString& program = {}, qint64* pid = nullptr, const QString& program_file = {});

// Opens an address through the desktop; one that nothing showed is told to
// the player, once the desktop's verdict comes, with the address to open by
// hand.
void open_address(AppState& s, const QString& url);
// Shows the folder in the desktop's file manager, or tells the player its path.
void open_folder(AppState& s, const QString& path);

// Pages and ticks.
void open_page(AppState& s, Page page);
// The navigate callback: the page the id names; an unknown id is refused
// with a log line.
void open_page_id(AppState& s, const QString& id);
void open_help_page(AppState& s);
void clock_tick(AppState& s);
void ui_fast_tick(AppState& s);
void premium_shell_tick(AppState& s);
void announcement_apply(AppState& s);
void app_restart_session(AppState& s);

// Sign-in.
void steam_signin_start(AppState& s);
void signin_token_received(AppState& s, const QString& token);
// A sign-out (or a token the service refused, or one of another address):
// the token is erased where it rests. The caller saves the settings.
void token_forget(AppState& s);

// Kill feed: drops the entries 10 s old, places the party window, and makes,
// fills or hides the kill feed's window, now.
void killfeed_window_update(AppState& s);
// The same, at most once a frame: at once when the last update was a frame
// ago or more, else at the end of that frame.
void killfeed_window_update_soon(AppState& s);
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
QList<TextRow> spawn_species_choices();
