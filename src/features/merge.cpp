#include "features/merge.h"

namespace features {

MergeWindow::MergeWindow(int interval_ms, std::function<void()> act)
    : m_act(std::move(act))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(interval_ms);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (!std::exchange(m_waiting, false))
            return;
        m_timer.start(); // the next events wait for the end of this interval too
        m_act();
    });
}

void MergeWindow::poke()
{
    if (m_timer.isActive()) {
        m_waiting = true;
        return;
    }
    m_timer.start();
    m_act();
}

void MergeWindow::cancel()
{
    m_waiting = false;
    m_timer.stop();
}

} // namespace features
