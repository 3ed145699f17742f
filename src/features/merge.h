// What a stream of events triggers (a notification, a preference save, a list
// reload, a download), merged per short interval: the first event of a quiet
// spell acts at once, the ones that follow within the interval act together
// once at its end, and a flood acts at most once per interval.
#pragma once

#include <QTimer>

#include <functional>

namespace features {

class MergeWindow
{
public:
    // act runs on the UI thread, at most once per interval_ms.
    MergeWindow(int interval_ms, std::function<void()> act);
    // An event: acted on at once when the last action is an interval ago,
    // else with the others at the end of the interval.
    void poke();
    // Forgets an action still waiting (the session ended).
    void cancel();

    static constexpr int kDefaultMs = 1000;

private:
    QTimer m_timer;
    std::function<void()> m_act;
    bool m_waiting = false;
};

} // namespace features
