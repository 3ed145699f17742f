#include "features/hold.h"

#include <algorithm>

namespace features {

std::function<void()> ChangeHold::begin(std::function<void(bool)> shown, int reads)
{
    const quint64 hold = ++m_hold;
    m_left = std::max(reads, 1);
    m_shown = std::move(shown);
    if (m_shown)
        m_shown(true);
    return [this, hold] {
        if (hold != m_hold || m_left == 0 || --m_left > 0)
            return;
        if (m_shown)
            m_shown(false);
    };
}

void ChangeHold::reset()
{
    ++m_hold;
    const bool was = m_left > 0;
    m_left = 0;
    if (was && m_shown)
        m_shown(false);
}

} // namespace features
