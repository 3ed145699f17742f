// Waiting in tests. A test waits for the condition it checks, with a deadline,
// so it is quick on a fast machine and still passes on a loaded one. A fixed
// wait only shows that something does NOT happen: hold_still and
// stays_true_for are the only ones, and their windows stay short.
#pragma once

#include <QDeadlineTimer>
#include <QTest>

#include <algorithm>
#include <functional>

// Generous: a passing test returns as soon as its condition holds.
inline constexpr int kWaitDeadlineMs = 10000;

// Runs the event loop until ready() holds or the deadline passes; says
// whether it holds.
inline bool wait_until(const std::function<bool()>& ready, int deadline_ms = kWaitDeadlineMs)
{
    return QTest::qWaitFor(ready, deadline_ms);
}

// Blocks the calling thread, running no events, until ready() holds or the
// deadline passes; says whether it holds. For a thread without an event loop,
// or for a test that stalls the UI thread on purpose.
inline bool block_until(const std::function<bool()>& ready, int deadline_ms = kWaitDeadlineMs)
{
    const QDeadlineTimer end(deadline_ms);
    while (!ready()) {
        if (end.hasExpired())
            return false;
        QTest::qSleep(5);
    }
    return true;
}

// Runs the event loop for ms, so that what must not happen has had its chance.
inline void hold_still(int ms)
{
    QTest::qWait(ms);
}

// Whether holds() is true throughout ms of running the event loop: fails as
// soon as it stops holding.
inline bool stays_true_for(const std::function<bool()>& holds, int ms)
{
    const QDeadlineTimer end(ms);
    while (holds()) {
        if (end.hasExpired())
            return true;
        QTest::qWait(int(std::min<qint64>(10, std::max<qint64>(1, end.remainingTime()))));
    }
    return false;
}
