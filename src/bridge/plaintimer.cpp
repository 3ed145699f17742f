/*
 * Wraps a QTimer, single-shot at 1000 ms until set otherwise, and emits change signals only when a
 * value really changes.
 */
#include "bridge/plaintimer.h"

PlainTimer::PlainTimer(QObject* parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Read before triggered is emitted, because a handler may start or stop the timer; only a
        // single shot running out counts as ended here.
        const bool ended = !m_timer.isActive();
        emit triggered();
        if (ended)
            emit running_changed();
    });
}

void PlainTimer::set_interval(int ms)
{
    if (ms == m_timer.interval())
        return;
    m_timer.setInterval(ms);
    emit interval_changed();
}

void PlainTimer::set_repeat(bool on)
{
    if (on == repeat())
        return;
    m_timer.setSingleShot(!on);
    emit repeat_changed();
}

void PlainTimer::set_running(bool on)
{
    if (on == running())
        return;
    on ? m_timer.start() : m_timer.stop();
    emit running_changed();
}

void PlainTimer::restart()
{
    const bool was = running();
    m_timer.start();
    if (!was)
        emit running_changed();
}
