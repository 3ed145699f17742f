#include "platform/quitsignals.h"

#include "config/laststeps.h"
#include "config/log.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSocketNotifier>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

namespace {

// The handler may only write a byte; the UI thread reads it and quits.
int g_signal_pipe[2] = { -1, -1 };

void on_terminate_signal(int sig)
{
    const char byte = char(sig);
    [[maybe_unused]] const ssize_t n = ::write(g_signal_pipe[1], &byte, 1);
}

QString display_name()
{
    const QString name = qEnvironmentVariable("DISPLAY");
    return name.isEmpty() ? QStringLiteral("(DISPLAY is not set)") : name;
}

// One line in the terminal and the log, then the end, with no destructor
// run: threads of the program still run. A second thread that meets the
// loss meanwhile waits for that end.
[[noreturn]] void end_at_once(const QString& line)
{
    static std::atomic<bool> ending { false };
    if (ending.exchange(true))
        for (;;)
            ::pause();
    // What an orderly end would keep: the prepared files, before anything
    // of Qt's is asked for the line.
    last_steps_run();
    std::fprintf(stderr, "morkalin-voice: %s\n", qPrintable(line));
    std::fflush(stderr);
    log_line(QStringLiteral("quit: ") + line);
    ::_exit(1);
}

QString broke_line()
{
    return QStringLiteral("the connection to the X server %1 broke; the client ends at once")
        .arg(display_name());
}

std::atomic<xcb_connection_t*> g_display { nullptr };
XIOErrorHandler g_previous_io_handler = nullptr;
QtMessageHandler g_previous_message_handler = nullptr;

// Xlib calls it on the thread whose display lost its connection; returning
// from it would end the process with exit().
int on_x_io_error(Display*)
{
    end_at_once(broke_line());
}

// Qt's X11 layer reports its broken connection with a warning and calls
// exit() right after it, on the UI thread: whatever it says while the
// connection is broken, the process ends there.
void on_qt_message(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    xcb_connection_t* display = g_display.load();
    if (display && xcb_connection_has_error(display))
        end_at_once(broke_line());
    if (g_previous_message_handler)
        g_previous_message_handler(type, context, message);
}

bool x_server_answers()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "xcb")
        return true;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = !xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    return answers;
}

void say_no_x_server()
{
    const QString line = QStringLiteral("no X server answers at %1; the client ends").arg(display_name());
    std::fprintf(stderr, "morkalin-voice: %s\n", qPrintable(line));
    config_dir_create();
    log_line(QStringLiteral("quit: ") + line);
}

struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QString text;
};
// Qt may report from any thread while the application object is made.
std::mutex g_held_mutex;
std::vector<HeldMessage> g_held;
std::function<void()> g_release_at_start;
QtMessageHandler g_start_previous_handler = nullptr;

void tell(QtMessageHandler handler, QtMsgType type, const char* category, const QString& text)
{
    const QMessageLogContext context(nullptr, 0, nullptr, category);
    if (handler)
        handler(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

void on_start_message(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        std::lock_guard lock(g_held_mutex);
        g_held.push_back({ type, QByteArray(context.category ? context.category : "default"), message });
        return;
    }
    if (!x_server_answers()) {
        if (g_release_at_start)
            g_release_at_start();
        say_no_x_server();
        ::_exit(1);
    }
    std::vector<HeldMessage> held;
    {
        std::lock_guard lock(g_held_mutex);
        held = std::exchange(g_held, {});
    }
    for (const HeldMessage& m : held)
        tell(g_start_previous_handler, m.type, m.category.constData(), m.text);
    tell(g_start_previous_handler, type, context.category, message);
}

} // namespace

bool x_server_answers_or_say_so()
{
    if (x_server_answers())
        return true;
    say_no_x_server();
    return false;
}

EndInOneLineWithoutDisplay::EndInOneLineWithoutDisplay(std::function<void()> release)
{
    g_release_at_start = std::move(release);
    g_start_previous_handler = qInstallMessageHandler(on_start_message);
}

EndInOneLineWithoutDisplay::~EndInOneLineWithoutDisplay()
{
    qInstallMessageHandler(g_start_previous_handler);
    g_release_at_start = nullptr;
    std::vector<HeldMessage> held;
    {
        std::lock_guard lock(g_held_mutex);
        held = std::exchange(g_held, {});
    }
    for (const HeldMessage& m : held)
        tell(g_start_previous_handler, m.type, m.category.constData(), m.text);
}

EndAtOnceOnDisplayLoss::EndAtOnceOnDisplayLoss()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    g_display = x11 ? x11->connection() : nullptr;
    // Process-wide: every Xlib display, Qt's own and the hotkey listener's.
    g_previous_io_handler = XSetIOErrorHandler(on_x_io_error);
    g_previous_message_handler = qInstallMessageHandler(on_qt_message);
}

EndAtOnceOnDisplayLoss::~EndAtOnceOnDisplayLoss()
{
    qInstallMessageHandler(g_previous_message_handler);
    XSetIOErrorHandler(g_previous_io_handler);
    g_display = nullptr;
}

namespace {

// How the log names the signal that asked the program to quit.
QString quit_signal_name(int sig)
{
    switch (sig) {
    case SIGINT:
        return QStringLiteral("SIGINT (Ctrl-C in the terminal)");
    case SIGHUP:
        return QStringLiteral("SIGHUP (the terminal or session closed)");
    case SIGTERM:
        return QStringLiteral("SIGTERM");
    default:
        return QStringLiteral("signal %1").arg(sig);
    }
}

} // namespace

void quit_on_terminate_signals()
{
    if (g_signal_pipe[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signal_pipe) != 0) {
        log_line(QStringLiteral("quit signals: no socket pair, a terminate signal ends the program at once"));
        return;
    }
    struct sigaction action = {};
    action.sa_handler = on_terminate_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : { SIGTERM, SIGINT, SIGHUP })
        ::sigaction(sig, &action, nullptr);
}

void quit_on_terminate_signals_follow()
{
    if (g_signal_pipe[0] < 0)
        return;
    auto* notifier
        = new QSocketNotifier(g_signal_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t n = ::read(g_signal_pipe[0], &byte, 1);
        log_line(QStringLiteral("quit: asked by ") + quit_signal_name(byte));
        QCoreApplication::quit();
    });
}
