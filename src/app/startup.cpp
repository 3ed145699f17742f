#include "app/startup.h"

#include "app/app.h"
#include "app/realservices.h"
#include "bridge/appbridge.h"
#include "config/log.h"
#include "config/secretstore.h"
#include "net/update.h"
#include "pelmora/webview.h"
#include "platform/notify.h"
#include "platform/quitsignals.h"
#include "platform/renderer.h"
#include "platform/singleinstance.h"
#include "version.h"
#include "window/appwindow.h"
#include "window/scenegraph.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QQmlEngine>
#include <QSystemTrayIcon>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <optional>

#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// A second after a page change the old page is gone and the new one built:
// what the change freed (13-14 MB from some pages) goes back then, not after
// five seconds resident.
constexpr int kReleaseAfterPageMs = 1000;

void release_freed_memory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Chromium's sandbox refuses to start for root and then takes the whole
// process down with it. A real user keeps the sandbox; root (as on the build
// machines) runs the editor without it, and the log says so.
void web_engine_sandbox_for_user()
{
    if (geteuid() != 0)
        return;
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.split(' ').contains("--no-sandbox"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --no-sandbox").trimmed());
    log_line(QStringLiteral("pelmora webview: running as root, the browser sandbox is off"));
}

QStringList raw_args(int argc, char** argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i) {
        const QByteArray a(argv[i]);
        const QString s = QString::fromUtf8(a);
        // An argument that is not valid UTF-8 never matches anything.
        if (s.toUtf8() == a)
            args << s;
    }
    return args;
}

// Hides (or minimizes) instead of closing: the program lives on.
class CloseToHide : public QObject
{
public:
    explicit CloseToHide(AppState& app)
        : m_app(app)
    {
    }
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        if (ev->type() != QEvent::Close)
            return false;
        ev->ignore();
        main_window_close(m_app);
        return true;
    }

private:
    AppState& m_app;
};

std::unique_ptr<QSystemTrayIcon> tray_create(AppState& s)
{
    QImage logo(QStringLiteral(":/platform/logo.png"));
    if (logo.isNull())
        return nullptr;
    if (logo.size() != QSize(32, 32))
        logo = logo.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    auto tray = std::make_unique<QSystemTrayIcon>(QIcon(QPixmap::fromImage(logo)));
    tray->setToolTip(QStringLiteral("Morkalin Voice"));
    auto* menu = new QMenu;
    // Gone with the tray, at once: the tray goes after the event loop has
    // ended, when a later deletion would never run.
    QObject::connect(tray.get(), &QObject::destroyed, [menu] { delete menu; });
    menu->addAction(QStringLiteral("เปิดหน้าต่าง"), &s.context, [&s] { main_window_show(s); });
    menu->addAction(gpu_in_use() ? QStringLiteral("แอปค้าง / จอดำ? เปิดโหมดเข้ากันได้")
                                 : QStringLiteral("กลับไปใช้การ์ดจอ (ลื่นกว่า)"),
        &s.context, [&s] { set_render_mode(s, !gpu_in_use(), true); });
    menu->addAction(QStringLiteral("ออกจากโปรแกรม"), [] { QCoreApplication::quit(); });
    tray->setContextMenu(menu);
    QObject::connect(
        tray.get(), &QSystemTrayIcon::activated, &s.context, [&s](QSystemTrayIcon::ActivationReason r) {
            if (r == QSystemTrayIcon::Trigger)
                main_window_show(s);
        });
    tray->show();
    return tray;
}

void apply_offscreen_placement(QQuickWindow& w)
{
    const qreal dpr = w.devicePixelRatio() > 0 ? w.devicePixelRatio() : 1.0;
    w.setPosition(QPoint(int(-6000 / dpr), 0));
    if (!qEnvironmentVariableIsSet("MORKALIN_WINDOW_SIZE"))
        return;
    const QString v = qEnvironmentVariable("MORKALIN_WINDOW_SIZE");
    const qsizetype x = v.indexOf(QLatin1Char('x'));
    if (x < 0)
        return;
    bool okw = false, okh = false;
    const double width = v.left(x).toDouble(&okw);
    const double height = v.mid(x + 1).toDouble(&okh);
    if (okw && okh && width > 0 && height > 0) {
        w.setMinimumSize(QSize(1, 1));
        w.resize(int(width), int(height));
    }
}

} // namespace

int run_app(int argc, char** argv, void (*review)(AppState&))
{
    const QStringList args = raw_args(argc, argv);
    // The check mode an update runs on its new program, before anything
    // else: it proves the file runs here and says which version it is.
    if (args.size() == 2 && args[1] == QLatin1String(net::kVersionArgument)) {
        std::printf("%s\n", MORKALIN_VERSION);
        return 0;
    }
    // Without its X server the client cannot run: said in one line, before
    // anything of the session (the runtime folder, the instance's lock) is
    // touched, so that nothing is left behind.
    if (!x_server_answers_or_say_so())
        return 1;

    const bool instance_runtime_existed = QFileInfo::exists(qEnvironmentVariable("XDG_RUNTIME_DIR"));
    SingleInstance instance;
    const int wait = qEnvironmentVariableIsSet(kRelaunchWaitEnv) ? 20000 : 0;
    if (!instance.acquire(wait)) {
        QCoreApplication ask(argc, argv);
        if (SingleInstance::ask_first_to_show(instance_names()))
            return 0;
        std::fprintf(stderr, "Morkalin Voice is already running but did not answer\n");
        return 1;
    }
    qunsetenv(kRelaunchWaitEnv);
    // From here on a terminate signal ends the program through its loop,
    // saving what it holds: one that comes before the loop runs waits for
    // it. Nothing of the start-up runs a loop of its own, where the quit
    // would end only that one.
    quit_on_terminate_signals();

    config_dir_create();
    trim_native_log();
    log_capture_module_messages();
    log_line(QStringLiteral("start v" MORKALIN_VERSION));
    // A copy tried by an update from its staging folder holds that folder;
    // what an earlier hand-over left with none of its copies running goes.
    const std::shared_ptr<net::StageHold> own_staging
        = net::update_hold_own_staging(net::update_running_file());
    for (const QString& line : net::update_settle_leftovers(net::update_program_file(),
             config_path(QString::fromLatin1(net::kUpdateStartedMarker)), QDir::tempPath()))
        log_line(line);
    // Only the renderer mode and the token's marker (where the token rests)
    // are needed before the state; the full load with its migrations runs
    // when AppState is built.
    // Read as the full load reads it: nothing that stands in the file's place
    // can hold the start before the window.
    Settings early;
    if (const ConfigFileText text = config_file_read(QStringLiteral("settings.json")); text.bytes)
        early = parse_settings_json(*text.bytes).value_or(Settings {});
    choose_renderer(early.renderMode != QLatin1String("software"));

    // Overlays and global keys need X11; on Wayland desktops XWayland serves.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // Qt splits large picture conversions and CPU drawing over its shared
    // worker pool, which would keep an idle thread per core; two take most
    // of the gain.
    QThreadPool::globalInstance()->setMaxThreadCount(std::min(QThread::idealThreadCount(), 2));
    // Every environment variable is set by now: the picture scaling below may
    // already run on worker threads, which read the environment.
    register_notification_identity();
    // The skin editor's browser engine has to be set up before the
    // application object.
    web_engine_sandbox_for_user();
    pelmora::web_engine_prepare(scene_graph_may_use_opengl(!gpu_in_use()));
    // The runtime folder, which the instance's lock made again if it was
    // gone (the session it was to join ended meanwhile), goes again when the
    // X server went too.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const bool runtime_made = !runtime.isEmpty() && !instance_runtime_existed;
    std::optional<EndInOneLineWithoutDisplay> no_display(std::in_place, [&] {
        instance.release();
        if (runtime_made)
            QDir().rmdir(runtime);
    });
    QApplication app(argc, argv);
    no_display.reset();
    app.setApplicationName(QStringLiteral("Morkalin Voice"));
    app.setDesktopFileName(QString::fromLatin1(kAppId));
    app.setQuitOnLastWindowClosed(false);
    quit_on_terminate_signals_follow();
    const EndAtOnceOnDisplayLoss display_loss;
    // Before the first window; it needs the application object to ask OpenGL.
    renderer_follow_scene_graph(scene_graph_apply(!gpu_in_use()));

    AppBridge bridge;
    QString error;
    std::unique_ptr<AppWindowHost> host = AppWindowHost::create(bridge, &error);
    if (!host || !host->window()) {
        std::fprintf(stderr, "main window: %s\n", qPrintable(error));
        return 2;
    }
    QQuickWindow& window = *host->window();

    auto watchdog = std::make_unique<Watchdog>();
    if (!watchdog->start()) {
        std::fprintf(stderr, "failed to spawn thread\n");
        return 3;
    }
    DbusNotifier notifier;
    // Before the state: queued keyring jobs end with the store.
    DesktopSecretStore secrets;
    QQmlEngine* engine = &host->engine();
    // Building a page (and the start-up itself) frees much of what it made
    // on the way, and so do the overlay windows that go (the big map's at
    // each release of its key, the HUD's at each new look); once it is done,
    // the allocator gives that back to the system soon after rather than
    // keeping it for allocations that may not come.
    QTimer release_freed;
    release_freed.setSingleShot(true);
    release_freed.setInterval(kReleaseAfterPageMs);
    QObject::connect(&release_freed, &QTimer::timeout, [] { release_freed_memory(); });
    QObject::connect(&bridge, &AppBridge::page_changed, &release_freed, qOverload<>(&QTimer::start));

    std::unique_ptr<AppState> state;
    std::unique_ptr<CloseToHide> close_to_hide;
    std::unique_ptr<QSystemTrayIcon> tray;
    std::unique_ptr<X11HotkeyListener> keys;
    // The rest of the start-up runs once the token's keyring read has
    // answered: from the event loop when it waits for the keyring, so that a
    // quit asked meanwhile ends the loop, and the program, like any other.
    auto start = [&] {
        state = app_state_init(
            bridge, &window, notifier, secrets, [engine](AppState& s) { return real_services(s, engine); },
            args);
        state->instance = &instance;
        // Closed overlay windows free much as a page does, the page staying.
        state->release_freed_soon = [&release_freed] { release_freed.start(); };
        if (review)
            review(*state);
        follow_window_state(*state);
        close_to_hide = std::make_unique<CloseToHide>(*state);
        window.installEventFilter(close_to_hide.get());

        tray = tray_create(*state);
        instance.start_listener([s = state.get(), guard = QPointer<QObject>(&state->context)] {
            if (guard)
                main_window_show(*s);
        });

        if (!qEnvironmentVariableIsSet("MORKALIN_OFFSCREEN")) {
            // The listener goes before the state, so its thread never posts to a state that is gone.
            keys = std::make_unique<X11HotkeyListener>(
                state->hotkeys, [s = state.get()](HotkeyEvent e) { hotkey_post(*s, e.action, e.pressed); });
            keys->start();
        } else {
            apply_offscreen_placement(window);
        }

        if (!args_have_quiet(args)) {
            arm_gpu_start_guard();
            // The update that started this copy learns from its marker's
            // end that the window came up; the old copy then ends.
            QObject::connect(
                &window, &QQuickWindow::frameSwapped, &state->context,
                [] { QFile::remove(config_path(QString::fromLatin1(net::kUpdateStartedMarker))); },
                Qt::SingleShotConnection);
            window.show();
        }
        release_freed.start();
    };
    secrets.read_ahead(early.token.value_or(QString()), start);

    // A failed review check ends the loop with its own exit status.
    const int code = app.exec();

    clear_gpu_start_marker();
    if (state) {
        state->services.voice->announce_cancel();
        state->services.voice->engine_stop();
    }
    tray.reset();
    keys.reset();
    watchdog.reset();
    if (close_to_hide)
        window.removeEventFilter(close_to_hide.get());
    state.reset();
    host.reset();
    return code;
}
