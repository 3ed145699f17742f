// Frames of a window and waiting for them as the program's own event loop
// waits: asleep until an event arrives, woken by each swapped frame. A bench
// that spun instead would take a core from the software rasteriser's
// threads and measure the spinning.
#pragma once

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <functional>
#include <time.h>

namespace bench {

// Windows render as soon as a frame is asked for: without waiting for the
// display's refresh, and without the platform's pause between an update
// request and its frame (the xcb platform holds each request
// QT_QPA_UPDATE_IDLE_TIME ms, 5 by default, to gather updates). Both are
// waits, not work; set QT_QPA_UPDATE_IDLE_TIME=5 to measure with the pause.
// Call before the application object is made.
inline void render_without_waits()
{
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSwapInterval(0);
    QSurfaceFormat::setDefaultFormat(format);
    if (!qEnvironmentVariableIsSet("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
}

// CPU time the whole process has used, every thread's (the software
// rasteriser's included), in milliseconds.
inline double process_cpu_ms()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Frames swapped so far by the windows counted.
inline std::atomic<int> g_frames { 0 };

inline void count_frames(QQuickWindow* window)
{
    QAbstractEventDispatcher* ui = QCoreApplication::instance()->thread()->eventDispatcher();
    // On the render thread: count, and wake the UI thread's loop.
    QObject::connect(window, &QQuickWindow::frameSwapped, [ui] {
        ++g_frames;
        ui->wakeUp();
    });
}

// Runs events until `ready` holds; false after `ms` milliseconds without.
// Objects given to deleteLater (a Loader's old page) are deleted as the
// program's loop deletes them.
inline bool run_until(const std::function<bool()>& ready, int ms)
{
    const QDeadlineTimer end(ms, Qt::PreciseTimer);
    // Precise, and started again while time is left: a coarse timer may
    // fire a little early, and the wait after it would have no end.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    while (!ready()) {
        if (end.hasExpired())
            return false;
        if (!wake.isActive())
            wake.start(std::max<qint64>(1, end.remainingTime()));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// Runs events until a frame after `seen` has been swapped.
inline bool frame_after(int seen)
{
    return run_until([seen] { return g_frames.load() > seen; }, 5000);
}

} // namespace bench
