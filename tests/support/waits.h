// Waiting in tests. A test waits for the condition it checks, with a deadline,
// so it is quick on a fast machine and still passes on a loaded one. A fixed
// wait only shows that something does NOT happen: hold_still and
// stays_true_for are the only ones, and their windows stay short.
#pragma once

#include <QDeadlineTimer>
#include <QTest>

#include <algorithm>
#include <functional>
#include <type_traits>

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

// Whether two values a check compares are equal: floating-point ones within
// rounding, as Qt Test compares them.
template <typename A, typename B> bool test_values_equal(const A& a, const B& b)
{
    if constexpr (std::is_floating_point_v<A> || std::is_floating_point_v<B>)
        return double(a) == double(b) || qFuzzyCompare(double(a), double(b));
    else
        return a == b;
}

// GoogleTest checks that wait, running the event loop, until what they check
// holds; past the deadline they fail the test and return, as ASSERT_ does.
// (Qt Test's QTRY_ macros only print a failure outside a Qt Test run: the
// test went on and passed.)
#define ASSERT_SOON_WITHIN(condition, ms)                                                                    \
    ASSERT_TRUE(wait_until([&] { return bool(condition); }, (ms))) << "never came to hold: " #condition
#define ASSERT_SOON(condition) ASSERT_SOON_WITHIN(condition, kWaitDeadlineMs)
#define ASSERT_SOON_EQ_WITHIN(actual, expected, ms)                                                          \
    do {                                                                                                     \
        const bool came_equal = wait_until([&] { return test_values_equal((actual), (expected)); }, (ms));   \
        ASSERT_TRUE(came_equal) << #actual " is " << ::testing::PrintToString(actual) << ", not "            \
                                << ::testing::PrintToString(expected);                                       \
    } while (false)
#define ASSERT_SOON_EQ(actual, expected) ASSERT_SOON_EQ_WITHIN(actual, expected, kWaitDeadlineMs)
