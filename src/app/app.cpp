#include "app/app.h"

#include "app/communitymodule.h"
#include "app/overlaymodule.h"
#include "app/skineditormodule.h"

#include "account/signin.h"
#include "admin/species.h"
#include "bridge/uirules.h"
#include "config/laststeps.h"
#include "config/log.h"
#include "config/secretstore.h"
#include "net/post.h"
#include "net/update.h"
#include "platform/nativewindow.h"
#include "platform/renderer.h"
#include "platform/urlopen.h"

#include "platform/singleinstance.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QUrl>
#include <QVariantList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {
QString b2s(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

// The skin editor's browser view follows the skin page and the main window.
void pelmora_show(AppState& s, bool visible)
{
    if (s.features.skin_editor)
        s.features.skin_editor->pelmora_show(visible);
}
} // namespace

AppState::AppState(AppBridge& b, QQuickWindow* w, DesktopNotifier& notifier, SecretStore& store)
    : window(w)
    , bridge(b)
    , view(b)
    , secrets(store)
    , notices(view, notifier)
{
}

AppState::~AppState()
{
    secrets.late_token = nullptr;
    if (volume_save_pending)
        save_ui_prefs(prefs);
    last_step_drop(LastStep::PendingPrefs);
    ui_prefs_wait_written();
}

void state_later(AppState& s, int ms, std::function<void(AppState&)> fn)
{
    // Precise: a coarse timer of a few seconds may fire up to 5 % early.
    QTimer::singleShot(ms, Qt::PreciseTimer, &s.context, [&s, fn = std::move(fn)] { fn(s); });
}

bool args_have_quiet(const QStringList& args)
{
    return args.contains(QStringLiteral("--quiet"));
}

std::unique_ptr<AppState> app_state_init(AppBridge& bridge, QQuickWindow* window, DesktopNotifier& notifier,
    SecretStore& secrets, const ServicesFactory& services, const QStringList& args)
{
    auto state = std::make_unique<AppState>(bridge, window, notifier, secrets);
    AppState& s = *state;
    s.services = services(s);
    SettingsDamage settings_damage;
    FileDamage prefs_damage = FileDamage::None;
    s.settings = load_settings(secrets, &settings_damage);
    s.prefs = load_ui_prefs(&prefs_damage);
    if (s.settings.token && !session_token(s.settings))
        log_line(QStringLiteral("settings: service address ") + s.settings.siteUrl
            + QStringLiteral(" is not https; the token is not sent to it"));
    s.services.net->configure(site_base(s.settings.siteUrl), session_token(s.settings));
    // A keyring that answers after the start went on signs the player in
    // after all; settings.json already names where the token rests.
    secrets.late_token = [&s](const QString& token) {
        if (s.settings.token)
            return;
        s.settings.token = token;
        app_restart_session(s);
    };
    if (log_write_failed())
        report_save_failure(s, QStringLiteral("native.log"), QStringLiteral("cannot be written"));
    hotkeys_follow_choices(s);
    s.hotkeys.set({ s.settings.pttKey, s.settings.overlayKey, s.settings.mapKey, s.settings.appKey });
    s.window_shown = !args_have_quiet(args);
    // The queue marks itself showing before it asks, so a push made while the
    // display takes its card only queues.
    s.notices.on_banner_display = [&s] {
        if (s.features.overlay)
            s.features.overlay->banner_display();
    };
    wire_callbacks(s);
    ui_setup(s);
    // The player's choices are back at their defaults: said once, at start.
    for (const auto& [file, damage] : { std::pair { QStringLiteral("settings.json"), settings_damage.file },
             std::pair { QStringLiteral("ui-prefs.json"), prefs_damage } }) {
        if (damage == FileDamage::Whole)
            s.notices.push_toast(
                QStringLiteral("ไฟล์ %1 เสียหาย จึงใช้ค่าเริ่มต้นแทน (เก็บไฟล์เดิมไว้เป็น %1.bad)").arg(file), 1);
        else if (damage == FileDamage::Values)
            s.notices.push_toast(QStringLiteral("บางค่าในไฟล์ %1 อ่านไม่ได้ จึงใช้ค่าเริ่มต้นแทนเฉพาะค่านั้น "
                                                "(เก็บไฟล์เดิมไว้เป็น %1.bad)")
                                     .arg(file),
                1);
    }
    if (settings_damage.token)
        s.notices.push_toast(QStringLiteral("อ่านไฟล์ session-token ไม่ได้ จึงต้องเข้าสู่ระบบใหม่ "
                                            "(เก็บไฟล์เดิมไว้เป็น session-token.bad)"),
            1);
    return state;
}

// ---- notifications -------------------------------------------------------

const std::array<NotifyCategory, 14>& notify_categories()
{
    static const std::array<NotifyCategory, 14> table { {
        { "toast", "🪟 แจ้งเตือนของเดสก์ท็อป" },
        { "stash", "🔄 นับถอยหลังเก็บตัว / สลับตัวบนเกม" },
        { "announcement", "📣 เสียงประกาศจากแอดมิน" },
        { "health", "❤️ เลือดต่ำกว่า 30%" },
        { "hunger", "🍖 อาหารต่ำกว่า 25%" },
        { "thirst", "💧 น้ำต่ำกว่า 25%" },
        { "stamina", "⚡ สตามินาหมด" },
        { "growth", "🦖 โตครบ 25 / 50 / 75 / 100%" },
        { "rank", "👑 ขึ้น Prime / Elder" },
        { "zone", "📍 เข้าโซน Sanctuary / Migration / Patrol" },
        { "prime", "⭐ เควส Prime สำเร็จ" },
        { "banner", "🔝 แสดงแจ้งเตือนกลางจอด้านบน (ทับเกม)" },
        { "restart", "⏰ เตือนก่อนเซิร์ฟรีสตาร์ท" },
        { "friend", "👥 คำขอเป็นเพื่อน" },
    } };
    return table;
}

QList<NotifyTopicRow> notify_topic_rows(const Prefs& p)
{
    QList<NotifyTopicRow> rows;
    for (const auto& c : notify_categories()) {
        const QString key = QString::fromUtf8(c.key);
        rows.append({ key, QString::fromUtf8(c.label), p.notify_on(key) });
    }
    return rows;
}

QList<TextRow> spawn_species_choices()
{
    return admin_spawn_species_choices();
}

void notify_user(AppState& s, const QString& category, const QString& title, const QString& body, bool force)
{
    s.notices.notify_user(s.prefs, category, title, body, force);
}

void announcement_apply(AppState& s)
{
    const bool enabled = s.prefs.notify_on(QStringLiteral("announcement"));
    s.services.voice->announce_configure(std::clamp(s.prefs.masterVol / 100.0f, 0.0f, 1.0f), enabled);
    if (!enabled)
        s.services.voice->announce_cancel();
}

// ---- window --------------------------------------------------------------

QPointF overlay_x_for_mode(QPointF p)
{
    if (qEnvironmentVariableIsSet("MORKALIN_EDGE")) {
        bool ok = false;
        const double x = qEnvironmentVariable("MORKALIN_EDGE").trimmed().toDouble(&ok);
        if (ok)
            return { x, p.y() };
    }
    if (qEnvironmentVariableIsSet("MORKALIN_OFFSCREEN"))
        return { p.x() - 9000, p.y() };
    return p;
}

// The main window keeps taking focus (its text fields need it); with
// MORKALIN_NO_ACTIVATE its shows only leave the focus where it is.
void main_window_show(AppState& s)
{
    arm_gpu_start_guard();
    if (s.window) {
        if (s.window->windowStates() & Qt::WindowMinimized)
            s.window->setWindowStates(s.window->windowStates() & ~Qt::WindowMinimized);
        if (std::exchange(s.window_hidden_maximized, false) && !s.window->isVisible()) {
            s.window->showMaximized();
            s.view.set_window_maximized(true);
        } else {
            s.window->show();
        }
        if (!qEnvironmentVariableIsSet("MORKALIN_OFFSCREEN")
            && !qEnvironmentVariableIsSet("MORKALIN_NO_ACTIVATE")) {
            s.window->raise();
            s.window->requestActivate();
        }
    }
    s.window_shown = true;
    ui_timers_follow(s);
    if (page_from_id(s.bridge.page()) == Page::Skin)
        pelmora_show(s, true);
}

void main_window_hide(AppState& s)
{
    pelmora_show(s, false);
    if (s.window) {
        if (s.window->isVisible())
            s.window_hidden_maximized = window_is_maximized(s.window).value_or(
                bool(s.window->windowStates() & Qt::WindowMaximized));
        s.window->hide();
    }
    s.window_shown = false;
    ui_timers_follow(s);
}

void report_save_failure(AppState& s, const QString& file, const QString& error, bool toast)
{
    if (s.save_failures_told.contains(file))
        return;
    s.save_failures_told.insert(file);
    std::fprintf(stderr, "morkalin-voice: %s could not be saved: %s\n", qPrintable(config_path(file)),
        qPrintable(error));
    log_line(QStringLiteral("save: ") + file + QStringLiteral(" could not be saved: ") + error);
    if (!toast)
        return;
    // The system's reason goes to the terminal and the log, in English; the
    // player reads what it means.
    s.notices.push_toast(save_failure_text(file), 1);
}

QString save_failure_text(const QString& file)
{
    const QString lasts = file == QLatin1String("native.log")
        ? QStringLiteral("บันทึกการทำงานของรอบนี้จะไม่ถูกเก็บ")
        : QStringLiteral("สิ่งที่เปลี่ยนจะใช้ได้จนกว่าจะปิดโปรแกรม");
    return QStringLiteral("เขียนไฟล์ %1 ไม่ได้ (โฟลเดอร์ตั้งค่าเขียนไม่ได้หรือดิสก์เต็ม) %2").arg(file, lasts);
}

void app_save_settings(AppState& s)
{
    if (const QString error = save_settings(s.settings, s.secrets); !error.isEmpty())
        report_save_failure(s, QStringLiteral("settings.json"), error);
}

namespace {
// A volume change waiting for its interval has its copy of the preferences
// ready for an end at once; a later save of any choice would find it stale.
// Written, the file holds the volume too; still on its way, the copy is
// brought up to date.
void pending_volume_follow(AppState& s, bool written)
{
    if (!s.volume_save_pending)
        return;
    if (written) {
        s.volume_save_pending = false;
        last_step_drop(LastStep::PendingPrefs);
    } else {
        last_step_write(
            LastStep::PendingPrefs, config_path(QStringLiteral("ui-prefs.json")), prefs_to_json(s.prefs));
    }
}
} // namespace

void app_save_prefs(AppState& s)
{
    const QString error = save_ui_prefs(s.prefs);
    pending_volume_follow(s, error.isEmpty());
    if (!error.isEmpty())
        report_save_failure(s, QStringLiteral("ui-prefs.json"), error);
}

void app_save_prefs_soon(AppState& s)
{
    save_ui_prefs_soon(s.prefs);
    pending_volume_follow(s, false);
}

void main_window_close(AppState& s)
{
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        main_window_hide(s);
        return;
    }
    // Without a window manager nothing carries out a minimize: the window
    // would stay on screen while taken for minimized. Hidden, it comes back
    // with the app key.
    if (!window_manager_running().value_or(true)) {
        log_line(QStringLiteral("window: no tray and no window manager on this desktop, hidden; the app key "
                                "shows it again"));
        main_window_hide(s);
        return;
    }
    log_line(QStringLiteral("window: no tray on this desktop, minimized instead of hidden"));
    if (s.window)
        s.window->showMinimized();
}

void hotkey_post(AppState& s, HotkeyAction action, bool pressed)
{
    net::post_to_ui(&s.context, [&s, action, pressed] { hotkey_action(s, action, pressed); });
}

void hotkey_action(AppState& s, HotkeyAction action, bool pressed)
{
    switch (action) {
    case HotkeyAction::PushToTalk:
        s.ptt_held = pressed;
        mic_state_refresh(s);
        break;
    case HotkeyAction::Map:
        if (s.features.overlay)
            s.features.overlay->bigmap_overlay_set_visible(pressed);
        break;
    case HotkeyAction::Overlay:
        if (s.features.overlay)
            s.features.overlay->hud_reopen_overlay();
        break;
    case HotkeyAction::App: {
        // The native window knows whether it is minimized; the toolkit's
        // own state lags behind (or never hears of a restore from outside).
        const bool minimized = s.window
            && window_is_minimized(s.window).value_or(bool(s.window->windowStates() & Qt::WindowMinimized));
        const bool hide = s.window_shown && !minimized;
        log_line(QStringLiteral("app key: shown=") + b2s(s.window_shown) + QStringLiteral(" minimized=")
            + b2s(minimized) + QStringLiteral(" -> ")
            + (hide ? QStringLiteral("hide") : QStringLiteral("show")));
        if (hide)
            main_window_hide(s);
        else
            main_window_show(s);
        break;
    }
    }
}

void on_window_toggle_maximize(AppState& s)
{
    if (!s.window)
        return;
    // A double click on the title area comes with a second press, which
    // began another move the window manager now holds the pointer for: it
    // would take the next click, on restore say. It is called off.
    window_cancel_move_native(s.window);
    // As for the app key: the native window knows, the toolkit's state may
    // lag behind the window manager's, and the toolkit then passes over its
    // own request, so the window manager is asked directly too.
    const std::optional<bool> native = window_is_maximized(s.window);
    const bool was = native.value_or(bool(s.window->windowStates() & Qt::WindowMaximized));
    if (was)
        s.window->showNormal();
    else
        s.window->showMaximized();
    if (native)
        window_set_maximized_native(s.window, !was);
    s.view.set_window_maximized(!was);
}

bool on_window_resize(AppState& s, const QString& edge)
{
    const auto edges = ui_rules::resize_edges(edge);
    if (!edges || !s.window)
        return false;
    s.window->startSystemResize(*edges);
    return true;
}

bool main_window_on_screen(const AppState& s)
{
    if (!s.window_shown)
        return false;
    return !s.window || !(s.window->windowStates() & Qt::WindowMinimized) || s.window->isExposed();
}

namespace {

// The window's exposure has no signal of its own: its expose events tell.
class ExposeFollower final : public QObject
{
public:
    explicit ExposeFollower(AppState& s)
        : QObject(&s.context)
        , m_app(s)
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Expose)
            ui_timers_follow(m_app);
        return false;
    }

private:
    AppState& m_app;
};

} // namespace

void follow_window_state(AppState& s)
{
    if (!s.window)
        return;
    QObject::connect(s.window, &QWindow::windowStateChanged, &s.context, [&s](Qt::WindowState) {
        if (s.window)
            s.view.set_window_maximized(s.window->windowStates() & Qt::WindowMaximized);
        ui_timers_follow(s);
    });
    s.window->installEventFilter(new ExposeFollower(s));
}

// ---- voice glue ----------------------------------------------------------

void mic_start(AppState& s)
{
    if (s.services.voice->engine_running() || s.mic_starting)
        return;
    s.mic_starting = true;
    s.view.set_mic_status_text(QStringLiteral("กำลังเตรียมไมค์ของระบบ…"));
    const bool missing = s.mic_saved_missing && !s.session.mic_ids.contains(s.prefs.micId);
    s.services.voice->mic_prepare(
        missing ? QStringLiteral("default") : s.prefs.micId, state_bound(s, mic_start_result));
}

void mic_devices_listed(AppState& s, const std::optional<QList<std::pair<QString, QString>>>& devices)
{
    // A choice saved by the device's description, as earlier versions kept
    // it, is kept by the name of the first device that reads so.
    if (devices && s.prefs.micId != QLatin1String("default")) {
        const auto by_id = [&](const auto& d) { return d.first == s.prefs.micId; };
        const auto by_label = [&](const auto& d) { return d.second == s.prefs.micId; };
        const auto found = std::find_if(devices->begin(), devices->end(), by_label);
        if (std::none_of(devices->begin(), devices->end(), by_id) && found != devices->end()) {
            s.prefs.micId = found->first;
            app_save_prefs(s);
        }
    }
    net::live_apply_input_devices(s.session, s.bridge, s.prefs.micId, devices);
    // A failed listing says nothing of the saved microphone: it is tried.
    const bool missing = devices && !s.session.mic_ids.contains(s.prefs.micId);
    if (missing && !s.mic_saved_missing) {
        log_line(QStringLiteral("voice: the saved microphone is not connected; the system default is used"));
        s.notices.push_toast(QStringLiteral("ไม่พบไมโครโฟนที่เลือกไว้ จึงใช้ไมค์เริ่มต้นของระบบแทน"), 1);
    }
    // The saved microphone came back, or the one in use went: the engine
    // opens again on the device it should be on now.
    const bool moved = missing != s.mic_saved_missing;
    s.mic_saved_missing = missing;
    if (moved && (s.services.voice->engine_running() || s.mic_starting)) {
        if (!missing)
            log_line(QStringLiteral("voice: the saved microphone is connected again and is used"));
        mic_stop(s);
    }
    mic_start(s);
}

void mic_stop(AppState& s)
{
    s.services.voice->engine_stop();
    s.mic_starting = false;
    s.view.set_voice_ready(false);
}

void mic_start_result(AppState& s, const QString& error)
{
    s.mic_starting = false;
    if (error.isEmpty()) {
        s.services.voice->mark_running();
        s.view.set_voice_ready(true);
        // The preparing text must not outlive the preparation.
        s.view.set_mic_status_text(QStringLiteral("ไมค์พร้อมใช้งาน"));
        mic_state_refresh(s);
        return;
    }
    s.view.set_mic_status_text(QStringLiteral("ลองเปิดไมค์อีกครั้ง"));
    s.notices.push_toast(QStringLiteral("เตรียมไมค์ของระบบไม่สำเร็จ: ") + error, 1);
}

bool voice_should_transmit(const AppState& s)
{
    return s.services.voice->engine_running() && !s.mic_muted && (!s.view.ptt_mode() || s.ptt_held);
}

void mic_state_refresh(AppState& s)
{
    const bool running = s.services.voice->engine_running();
    const bool transmit = voice_should_transmit(s);
    s.services.voice->controls_apply(running, s.mic_muted, transmit, s.view.master_volume() / 100.0f);
    s.view.set_mic_muted(s.mic_muted);
    s.view.set_ptt_key(s.settings.pttKey);
    const bool ptt = s.view.ptt_mode();
    if (s.mic_muted) {
        s.view.set_ptt_state(2);
        s.view.set_ptt_status_text(QStringLiteral("ปิดไมค์อยู่"));
    } else if (transmit) {
        s.view.set_ptt_state(1);
        s.view.set_ptt_status_text(ptt ? QStringLiteral("🔊 กำลังพูด…") : QStringLiteral("ไมค์เปิดตลอด"));
    } else {
        s.view.set_ptt_state(0);
        s.view.set_ptt_status_text(ptt ? QString() : QStringLiteral("ไมค์เปิดตลอด"));
    }
}

bool voice_page_shown(const AppBridge& b)
{
    const std::optional<Page> page = page_from_id(b.page());
    return page == Page::Voice || (page == Page::Settings && b.settings_tab() == SettingsTab::Voice);
}

void master_volume_save(AppState& s)
{
    if (!s.volume_save_timer) {
        s.volume_save_timer = std::make_unique<QTimer>();
        s.volume_save_timer->setSingleShot(true);
        s.volume_save_timer->setInterval(kVolumeSaveMs);
        QObject::connect(s.volume_save_timer.get(), &QTimer::timeout, &s.context, [&s] {
            if (!s.volume_save_pending)
                return;
            s.volume_save_pending = false;
            last_step_drop(LastStep::PendingPrefs);
            app_save_prefs(s);
            s.volume_save_timer->start();
        });
    }
    if (s.volume_save_timer->isActive()) {
        s.volume_save_pending = true;
        // An end at once meanwhile keeps the volume too.
        pending_volume_follow(s, false);
        return;
    }
    app_save_prefs(s);
    s.volume_save_timer->start();
}

void voice_checks_tick(AppState& s)
{
    VoiceServices& v = *s.services.voice;
    if (!v.engine_running() || !s.window_shown || !voice_page_shown(s.bridge))
        return;
    s.view.set_mic_level(std::min(std::clamp(v.input_level(), 0.0f, 1.0f) * 4.2f, 1.0f));
    if (s.voice_check_ticks++ % 5 != 0)
        return;
    const quint64 sent = v.frames_sent();
    QList<VoiceCheckRow> rows;
    if (s.view.ptt_mode()) {
        const QString state = s.ptt_held ? QStringLiteral("กำลังกดอยู่")
            : sent > 0                   ? QStringLiteral("ใช้ได้")
                                         : QStringLiteral("ยังไม่เห็นการกด (ลองกดค้างในเกม)");
        rows.append({ QStringLiteral("ปุ่ม ") + s.settings.pttKey + ' ' + state, s.ptt_held || sent > 0 });
    } else {
        rows.append({ QStringLiteral("ไมค์เปิดตลอด"), true });
    }
    rows.append({ QStringLiteral("ส่งเสียงออก %1 · เซิร์ฟได้รับ %2 · ส่งต่อให้คนอื่น %3")
                      .arg(sent)
                      .arg(s.session.voice_in_count)
                      .arg(s.session.voice_out_count),
        sent > 0 });
    const quint64 heard = v.frames_heard(), dropped = v.frames_dropped();
    QString hearing = QStringLiteral("ได้ยินจากคนอื่น %1").arg(heard);
    if (dropped > 0)
        hearing += QStringLiteral(" (ทิ้ง %1 เพราะอยู่นอกระยะ)").arg(dropped);
    rows.append({ hearing, heard > 0 });
    s.view.set_voice_check_rows(rows);
}

// ---- settings page -------------------------------------------------------

HotkeyNames hotkeys_from_ui(const AppBridge& b)
{
    return { key_choice_name(ptt_key_choices(), b.sel_ptt_key()),
        key_choice_name(overlay_key_choices(), b.sel_overlay_key()),
        key_choice_name(map_key_choices(), b.sel_map_key()),
        key_choice_name(app_key_choices(), b.sel_app_key()) };
}

bool hotkeys_follow_choices(AppState& s)
{
    Settings& st = s.settings;
    const struct
    {
        QString& name;
        const QStringList& choices;
        const char* label; // as the settings page names the action
    } keys[] = {
        { st.pttKey, ptt_key_choices(), "กดค้างเพื่อพูด" },
        { st.overlayKey, overlay_key_choices(), "เปิด / ปิด HUD" },
        { st.appKey, app_key_choices(), "เปิด / ปิดหน้าต่างแอป" },
        { st.mapKey, map_key_choices(), "กดค้างดูแผนที่" },
    };
    QStringList told;
    for (const auto& k : keys) {
        const QString shown = key_choice_name(k.choices, key_choice_index(k.choices, k.name));
        if (shown == k.name)
            continue;
        k.name = shown;
        told << QString::fromUtf8(k.label) + QStringLiteral(" = ") + shown;
    }
    if (told.isEmpty())
        return false;
    // The replaced name is the file's own text, of any length: not logged.
    log_line(
        QStringLiteral("settings: a stored key is not one the settings page offers; now ") + told.join(", "));
    app_save_settings(s);
    s.notices.push_toast(QStringLiteral("ปุ่มที่บันทึกไว้ใช้ไม่ได้ จึงใช้ปุ่มที่หน้าตั้งค่าแสดงแทน: ") + told.join(", "), 1);
    return true;
}

void hotkey_check_duplicates(AppState& s)
{
    const HotkeyNames n = hotkeys_from_ui(s.bridge);
    s.view.set_hotkey_status(hotkey_duplicates_text(n.ptt, n.overlay, n.app, n.map));
}

void look_values_refresh(AppState& s)
{
    const Settings& st = s.settings;
    s.view.set_hud_style(st.overlayStyle);
    static const QStringList corners { "tl", "tr", "bl", "br" };
    const int corner = corners.indexOf(st.overlayCorner);
    s.view.set_hud_corner_index(st.overlayX ? -1 : (corner < 0 ? 2 : corner));
    // The scale the HUD is drawn at, which a hand-edited file may exceed.
    s.view.set_hud_scale_percent(float(double(hud_scale_clamped(st.overlayScale)) * 100.0));
    s.view.set_hud_dev(st.devHud);
    s.view.set_gpu_rendering(st.renderMode != QLatin1String("software"));
    const RendererStatus rs
        = renderer_status(gpu_in_use(), st.renderMode, render_safe_text(), graphics_device_found());
    s.view.set_render_status_text(rs.text);
    s.view.set_render_restart(rs.restart);
}

void settings_values_refresh(AppState& s)
{
    const Settings& st = s.settings;
    s.view.set_site_url(st.siteUrl);
    s.view.set_game_server_address(st.gameServerAddress);
    s.view.set_sel_ptt_key(key_choice_index(ptt_key_choices(), st.pttKey));
    s.view.set_sel_overlay_key(key_choice_index(overlay_key_choices(), st.overlayKey));
    s.view.set_sel_app_key(key_choice_index(app_key_choices(), st.appKey));
    s.view.set_sel_map_key(key_choice_index(map_key_choices(), st.mapKey));
    s.view.set_ptt_key(st.pttKey);
    look_values_refresh(s);
    hotkey_check_duplicates(s);
}

bool app_save_settings_reporting(AppState& s)
{
    const QString error = save_settings(s.settings, s.secrets);
    if (!error.isEmpty()) {
        // The press is answered each time, with what it means; the terminal
        // and the log hear the system's reason once, as of any failed save.
        s.notices.push_toast(
            QStringLiteral("บันทึกไม่สำเร็จ: ") + save_failure_text(QStringLiteral("settings.json")), 1);
        report_save_failure(s, QStringLiteral("settings.json"), error, false);
        return false;
    }
    return true;
}

void settings_action(AppState& s)
{
    const QString site = site_base(s.bridge.site_url().trimmed());
    if (const QString problem = site_url_problem(site); !problem.isEmpty()) {
        s.notices.push_toast(problem, 1);
        return;
    }
    const HotkeyNames keys = hotkeys_from_ui(s.bridge);
    // Two actions on one key would leave one of them dead: nothing is
    // stored, whichever save button asked.
    if (const QString clash = hotkey_duplicates_text(keys.ptt, keys.overlay, keys.app, keys.map);
        !clash.isEmpty()) {
        s.view.set_hotkey_status(clash);
        s.notices.push_toast(clash, 1);
        return;
    }
    // A push-to-talk key that is replaced while held is released now; its
    // own release would no longer be seen.
    if (keys.ptt != s.settings.pttKey)
        s.ptt_held = false;
    s.settings.pttKey = keys.ptt;
    s.settings.overlayKey = keys.overlay;
    s.settings.appKey = keys.app;
    s.settings.mapKey = keys.map;
    const bool site_changed = site != site_base(s.settings.siteUrl);
    s.settings.siteUrl = site;
    // The token belongs to the service that issued it; another address
    // never receives it.
    if (site_changed)
        token_forget(s);
    const bool saved = app_save_settings_reporting(s);
    s.hotkeys.set(keys);
    settings_values_refresh(s);
    if (saved)
        s.notices.push_toast(QStringLiteral("บันทึกแล้ว"), 0);
    if (site_changed)
        app_restart_session(s);
    mic_state_refresh(s);
}

bool relaunch_program(const QString& program, qint64* pid, const QString& program_file)
{
    QProcess p;
    // A copy tried from an update's staging folder relaunches its program file.
    p.setProgram(program.isEmpty() ? net::update_program_file() : program);
    p.setArguments({});
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kRelaunchWaitEnv), QStringLiteral("1"));
    if (!program_file.isEmpty())
        env.insert(QString::fromLatin1(net::kProgramFileEnv), program_file);
    // The renderer of the new copy is chosen afresh from its settings.
    env.remove(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"));
    p.setProcessEnvironment(env);
    return p.startDetached(pid);
}

void set_render_mode(AppState& s, bool use_gpu, bool restart)
{
    s.settings.renderMode = use_gpu ? QStringLiteral("auto") : QStringLiteral("software");
    app_save_settings(s);
    if (use_gpu) {
        QFile::remove(config_path(QStringLiteral("render-safe")));
        QFile::remove(config_path(QStringLiteral("gpu-starting")));
    }
    log_line(QStringLiteral("renderer: player chose ")
        + (use_gpu ? QStringLiteral("graphics card") : QStringLiteral("compatibility mode")));
    look_values_refresh(s);
    // Without a graphics device a start on the card draws on the CPU again.
    const bool changes_drawing = use_gpu != gpu_in_use() && (!use_gpu || graphics_device_found());
    if (changes_drawing)
        s.view.set_render_restart(true);
    if (restart && !changes_drawing && use_gpu)
        s.notices.push_toast(QStringLiteral("ไม่พบการ์ดจอในเครื่องนี้ จึงยังใช้ CPU วาดหน้าจอ"), 1);
    if (restart && changes_drawing) {
        relaunch_program();
        QCoreApplication::quit();
    }
}

void app_restart_session(AppState& s)
{
    // A confirmation or dialog of the old session must not act in the new one.
    s.confirmation.drop();
    s.view.set_signed_in(session_token(s.settings).has_value());
    // The old session's kills leave the screen at once, and the party window
    // goes back to the top (y 12) above an empty kill feed.
    s.killfeed_entries.clear();
    killfeed_window_update(s);
    s.services.net->restart_session(s);
}

// ---- addresses and folders -----------------------------------------------

void open_address(AppState& s, const QString& url)
{
    open_url(s.services.url_opener, url, &s.context, [&s, url](OpenResult result) {
        // A refused address stays refused; one that nothing on this machine
        // showed is left to the player, who may open it by hand.
        if (result == OpenResult::Opened || result == OpenResult::Refused)
            return;
        log_line(QStringLiteral("open: nothing opened ") + url);
        s.notices.push_toast(
            QStringLiteral("เปิดลิงก์ไม่ได้ (%1) · เปิดเองได้ที่ %2").arg(browser_failure_text(result), url), 1);
    });
}

void open_folder(AppState& s, const QString& path)
{
    open_with(s.services.url_opener, QUrl::fromLocalFile(path), &s.context, [&s, path](OpenResult result) {
        if (result == OpenResult::Opened)
            return;
        log_line(QStringLiteral("open: nothing opened the folder ") + path);
        s.notices.push_toast(
            QStringLiteral("เปิดโฟลเดอร์ไม่ได้ (%1) · เปิดเองได้ที่ %2")
                .arg(result == OpenResult::Failed ? QStringLiteral("โปรแกรมเปิดโฟลเดอร์เปิดไม่สำเร็จ")
                                                  : QStringLiteral("ไม่พบโปรแกรมเปิดโฟลเดอร์บนเครื่องนี้"),
                    path),
            1);
    });
}

// ---- pages and ticks -----------------------------------------------------

void open_help_page(AppState& s)
{
    pelmora_show(s, false);
    s.view.set_page(page_id(Page::Help));
    s.view.set_help_open(false);
    s.features.page_opened(Page::Help);
}

void open_page(AppState& s, Page page)
{
    // The events entry is the shop's pass tab; the community entry opens the
    // invite page in the browser and leaves the page as it is.
    if (page == Page::Events) {
        s.view.set_shop_tab(ShopTab::Pass);
        open_page(s, Page::Shop);
        return;
    }
    if (page == Page::Community) {
        s.bridge.open_community_invite();
        return;
    }
    watchdog_screen_set(page_id(page));
    if (s.features.skin_editor)
        s.features.skin_editor->pelmora_reset_attempts();
    s.view.set_skin_editor_ready(false);
    s.view.set_skin_editor_failed(false);
    pelmora_show(s, false);
    s.view.set_page(page_id(page));
    if (page == Page::Skin)
        pelmora_show(s, true);
    else if (page == Page::Help)
        open_help_page(s);
    else
        s.features.page_opened(page);
}

void open_page_id(AppState& s, const QString& id)
{
    if (const std::optional<Page> page = page_from_id(id))
        open_page(s, *page);
    else
        log_line(QStringLiteral("navigate: no page is named \"") + id + QStringLiteral("\""));
}

void clock_tick(AppState& s)
{
    s.view.set_clock_text(QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss")));
    if (s.window_shown && page_from_id(s.bridge.page()) == Page::Home && s.features.community)
        s.features.community->features.home_refresh_status_texts();
    s.notices.expire_toasts(s.notices.now());
}

void ui_fast_tick(AppState& s)
{
    voice_checks_tick(s);
    const std::optional<Page> page = page_from_id(s.bridge.page());
    if (s.window_shown
        && ((page == Page::Bag && s.bridge.bag_tab() == BagTab::PassRewards)
            || (page == Page::Shop && s.bridge.shop_tab() == ShopTab::Pass))) {
        // The cards' decorations move with the tick; their artwork keeps
        // its first frame, which only the screenshot reviews step.
        s.view.set_pass_anim_tick((s.bridge.pass_anim_tick() + 1) % 72);
    }
}

void premium_shell_tick(AppState& s)
{
    if (!s.bridge.premium_shell()) {
        if (s.bridge.premium_shell_frame() != 0)
            s.view.set_premium_shell_frame(0);
        return;
    }
    const bool minimized = s.window && (s.window->windowStates() & Qt::WindowMinimized);
    if (s.window_shown && !minimized)
        s.view.set_premium_shell_frame((s.bridge.premium_shell_frame() + 1) % 120);
}

// ---- sign-in -------------------------------------------------------------

namespace {

// What the sign-in screen says while it waits for a page that no browser
// opened: why, and the page's address to open by hand (both empty while a
// browser has it).
void set_signin_by_hand(AppState& s, const QString& failure, const QString& address)
{
    s.view.set_steam_login_failure(failure);
    s.view.set_steam_login_address(address);
}

} // namespace

void steam_signin_start(AppState& s)
{
    // A token the keyring did not give at the start may be there now.
    s.secrets.read_again();
    // One listener at a time: a late callback to an earlier page finds no one.
    s.signin_attempt.reset();
    auto attempt = std::make_unique<SigninAttempt>(
        [&s](QString token) {
            // Posted so the attempt is not destroyed from inside its own socket.
            state_later(s, 0, [token](AppState& st) { signin_token_received(st, token); });
        },
        [net = s.services.net](const QString& token, std::function<void(bool)> verdict) {
            net->check_signin_token(token, std::move(verdict));
        });
    QString error;
    if (!attempt->listen(&error)) {
        s.notices.push_toast(QStringLiteral("เปิดหน้า Steam ไม่ได้: ") + error, 1);
        return;
    }
    const QUrl page(signin_page_url(s.settings.siteUrl, attempt->port(), attempt->state()));
    // It listens from now on: the browser may come back before the opener's
    // verdict does. A refused page ends its attempt; one that nothing opened
    // is left to the player to open by hand, and the attempt waits on for
    // it, unless a newer press or the sign-in itself has come first.
    const QString asked = attempt->state();
    s.signin_attempt = std::move(attempt);
    s.view.set_steam_login_pending(true);
    set_signin_by_hand(s, {}, {});
    open_url_now(s.services.url_opener, page, &s.context, [&s, asked, page](OpenResult result) {
        if (result == OpenResult::Opened || !s.signin_attempt || s.signin_attempt->state() != asked
            || !s.bridge.steam_login_pending())
            return;
        if (result == OpenResult::Refused) {
            s.signin_attempt.reset();
            s.view.set_steam_login_pending(false);
            s.notices.push_toast(QStringLiteral("เปิดหน้า Steam ไม่ได้: ที่อยู่นี้เปิดไม่ได้"), 1);
            return;
        }
        const QString address = QString::fromUtf8(page.toEncoded());
        set_signin_by_hand(s, browser_failure_text(result), address);
        s.notices.push_toast(
            QStringLiteral("เปิดหน้า Steam ไม่ได้: %1 · เปิดเองได้ที่ %2").arg(browser_failure_text(result), address),
            1);
    });
}

void signin_token_received(AppState& s, const QString& token)
{
    s.settings.token = token;
    app_save_settings(s);
    s.view.set_steam_login_pending(false);
    set_signin_by_hand(s, {}, {});
    app_restart_session(s);
}

void token_forget(AppState& s)
{
    s.settings.token.reset();
    s.secrets.erase();
}

// ---- kill feed -----------------------------------------------------------

void window_snapshot_image(KillFeedWindow* window, const QString& path)
{
    if (!window)
        return;
    const QImage picture = window->snapshot().convertToFormat(QImage::Format_RGBA8888);
    if (!picture.isNull())
        picture.save(path, "PNG");
}

namespace {

// One frame of the kill feed's window.
constexpr int kKillfeedFrameMs = 16;
constexpr auto kKillfeedShown = std::chrono::seconds(10);

QTimer* killfeed_timer(AppState& s, std::unique_ptr<QTimer>& timer, void (*fire)(AppState&))
{
    if (!timer) {
        timer = std::make_unique<QTimer>();
        timer->setSingleShot(true);
        // Precise: a coarse timer of seconds may fire up to 5 % early.
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer.get(), &QTimer::timeout, &s.context, [&s, fire] { fire(s); });
    }
    return timer.get();
}

// The one expiry timer waits for the oldest entry; one that fires a little
// early finds it still shown and waits again for the rest.
void killfeed_expiry_arm(AppState& s, SteadyClock::time_point now)
{
    QTimer* timer = killfeed_timer(s, s.killfeed_expiry_timer, killfeed_window_update_soon);
    if (s.killfeed_entries.empty()) {
        timer->stop();
        return;
    }
    const auto oldest = std::min_element(s.killfeed_entries.begin(), s.killfeed_entries.end(),
        [](const KillfeedEntry& a, const KillfeedEntry& b) {
            return a.arrived < b.arrived;
        })->arrived;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(oldest + kKillfeedShown - now);
    timer->start(int(std::clamp<qint64>(left.count(), 1, std::chrono::milliseconds(kKillfeedShown).count())));
}

// Runs at the end of each frame with an update: the one asked for meanwhile.
QTimer* killfeed_frame(AppState& s)
{
    return killfeed_timer(s, s.killfeed_frame_timer, [](AppState& st) {
        if (st.killfeed_update_pending)
            killfeed_window_update(st);
    });
}

} // namespace

void killfeed_window_update_soon(AppState& s)
{
    if (killfeed_frame(s)->isActive())
        s.killfeed_update_pending = true;
    else
        killfeed_window_update(s);
}

void killfeed_window_update(AppState& s)
{
    s.killfeed_update_pending = false;
    killfeed_frame(s)->start(kKillfeedFrameMs);
    const auto now = SteadyClock::now();
    std::erase_if(s.killfeed_entries,
        [&](const KillfeedEntry& e) { return e.arrived <= now && now - e.arrived >= kKillfeedShown; });
    killfeed_expiry_arm(s, now);
    const int n = int(s.killfeed_entries.size());
    if (s.features.overlay)
        s.features.overlay->party_window_place(n);
    if (n == 0) {
        if (s.killfeed_window) {
            s.killfeed_window->clear_rows();
            s.killfeed_window->hide();
        }
        return;
    }
    if (!s.killfeed_window) {
        if (!s.services.killfeed_window)
            return;
        s.killfeed_window = s.services.killfeed_window();
        if (!s.killfeed_window)
            return;
    }
    s.killfeed_window->refresh_rows(s);
    // 1396 is 1920 less the window's width and margin: placed from the real
    // screen's width instead of a fixed 1920.
    QScreen* screen = QGuiApplication::primaryScreen();
    const double width = screen ? screen->geometry().width() : 1920.0;
    const QPointF pos = qEnvironmentVariableIsSet("MORKALIN_OFFSCREEN")
        ? QPointF(-6000, 0)
        : QPointF(std::max(0.0, width - (1920 - 1396)), 8);
    s.killfeed_window->set_position(overlay_x_for_mode(pos));
    s.killfeed_window->show();
    state_later(s, 40, [](AppState& st) {
        if (st.killfeed_window)
            st.killfeed_window->set_click_through(true);
    });
}
