// What the UI thread pays, measured from inside the test process: how long
// its event loop went without turning, and the memory the process holds.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>

// How long this thread's event loop went at most without running a 5 ms
// timer, from start() to longest(). The time the thread only waited for a
// processor of a busy machine (the scheduler's run delay of the thread) is
// not counted: what is left is the time it spent running or blocked.
// longest_work() is the most processor time the thread itself spent between
// two turns (its own thread clock): what it computed, whatever else ran on
// the machine, and whatever it waited for.
class UiStallWatch
{
public:
    UiStallWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { lap(); });
    }
    void start()
    {
        m_longest = 0;
        m_since.start();
        m_run_delay = run_delay_ms();
        m_longest_work = 0;
        m_work = thread_cpu_us();
        m_timer.start(5);
    }
    qint64 longest()
    {
        lap();
        return m_longest;
    }
    qint64 longest_work()
    {
        lap();
        return m_longest_work / 1000;
    }

private:
    static qint64 thread_cpu_us()
    {
        timespec t {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
    }
    static qint64 run_delay_ms()
    {
        QFile f(QStringLiteral("/proc/thread-self/schedstat"));
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        const QList<QByteArray> fields = f.readAll().split(' ');
        return fields.size() >= 2 ? fields[1].toLongLong() / 1000000 : 0;
    }
    void lap()
    {
        const qint64 delay = run_delay_ms();
        m_longest = std::max(m_longest, m_since.restart() - (delay - m_run_delay));
        m_run_delay = delay;
        const qint64 work = thread_cpu_us();
        m_longest_work = std::max(m_longest_work, work - m_work);
        m_work = work;
    }

    QTimer m_timer;
    QElapsedTimer m_since;
    qint64 m_run_delay = 0;
    qint64 m_longest = 0;
    qint64 m_work = 0; // µs of the thread's clock
    qint64 m_longest_work = 0;
};

// The memory the program holds: what it has allocated and not freed, in
// every arena of the allocator, whatever the allocator keeps of what was
// freed (a process's resident size moves with that by megabytes).
inline qint64 held_bytes()
{
    // Replies and uploads of the test's own control calls go first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks + m.hblkhd);
}

// The resident memory of this process, in bytes.
inline qint64 resident_bytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}
