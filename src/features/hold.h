// A page's changes held back while what a change of unknown outcome touched
// is read again: the change may have been made, and the same press must not
// go out a second time before the page shows what the service holds.
#pragma once

#include <QtGlobal>

#include <functional>

namespace features {

class ChangeHold
{
public:
    // Holds from now until each of `reads` reads has answered or gone with
    // its session; `shown` tells the page (true now, false at the end). The
    // step returned is run once by each read; the steps of a hold that a
    // newer one or a reset replaced end nothing.
    std::function<void()> begin(std::function<void(bool)> shown, int reads = 1);
    bool held() const { return m_left > 0; }
    // The session ended: nothing is held any more.
    void reset();

private:
    quint64 m_hold = 0;
    int m_left = 0;
    std::function<void(bool)> m_shown;
};

} // namespace features
