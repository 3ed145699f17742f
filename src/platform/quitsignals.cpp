#include "platform/quitsignals.h"

#include "config/log.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSocketNotifier>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

#include <xcb/xcb.h>

namespace {

// The handler may only write a byte; the UI thread reads it and quits.
int g_signal_pipe[2] = { -1, -1 };

void on_terminate_signal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signal_pipe[1], &byte, 1);
}

std::atomic<bool> g_orderly_end { false };
xcb_connection_t* g_display = nullptr;

void on_exit_before_the_end()
{
    if (g_orderly_end)
        return;
    const bool broke = g_display && xcb_connection_has_error(g_display);
    log_line(broke ? QStringLiteral("quit: the connection to the X server %1 broke; the client ends at once")
                         .arg(qEnvironmentVariable("DISPLAY"))
                   : QStringLiteral("quit: a library ended the process; the client ends at once"));
    ::_exit(1);
}

} // namespace

EndAtOnceOnDisplayLoss::EndAtOnceOnDisplayLoss()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    g_display = x11 ? x11->connection() : nullptr;
    std::atexit(on_exit_before_the_end);
}

EndAtOnceOnDisplayLoss::~EndAtOnceOnDisplayLoss()
{
    g_orderly_end = true;
}

void quit_on_terminate_signals()
{
    if (g_signal_pipe[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signal_pipe) != 0) {
        log_line(QStringLiteral("quit signals: no socket pair, a terminate signal ends the program at once"));
        return;
    }
    auto* notifier
        = new QSocketNotifier(g_signal_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char byte;
        [[maybe_unused]] const ssize_t n = ::read(g_signal_pipe[0], &byte, 1);
        log_line(QStringLiteral("quit: asked by a terminate signal"));
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = on_terminate_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : { SIGTERM, SIGINT, SIGHUP })
        ::sigaction(sig, &action, nullptr);
}
