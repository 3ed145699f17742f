// A page's changes held back while what a change of unknown outcome touched
// is read again: the change may have been made, and the same press must not
// go out a second time before the page shows what the service holds. Only
// an answer of the read ends the hold: a read that fails is asked again,
// and the page goes on telling that the outcome is not known.
#pragma once

#include <QList>
#include <QObject>

#include <functional>

namespace features {

class ChangeHold
{
public:
    // How a read ended: the service answered it (what it holds is shown),
    // the read failed (it is asked again), or its session ended.
    enum class Read { Answered, Failed, Gone };
    // The step a read runs once, when it ends.
    using ReadEnded = std::function<void(Read)>;
    // One read of what the change touched, asked with its step.
    using Reader = std::function<void(ReadEnded ended)>;
    // What the page shows of a hold: `held` (true at its start, false at its
    // end), and `unknown`, run after each failed read, which tells again that
    // the change's outcome is not known (the read's failure may have been
    // told over it).
    struct Shown
    {
        std::function<void(bool)> held;
        std::function<void()> unknown;
    };

    // Holds from now until every reader's read has answered or gone with
    // its session; each is asked now. A read that fails is asked again
    // after kFirstRetryMs, the wait doubling up to kLastRetryMs. The reads
    // of a hold that a newer one or a reset replaced end nothing and are
    // not asked again.
    void begin(Shown shown, QList<Reader> readers);
    bool held() const { return m_left > 0; }
    // The session ended: nothing is held any more.
    void reset();

    static constexpr int kFirstRetryMs = 1000;
    static constexpr int kLastRetryMs = 30000;

private:
    void ask(quint64 hold, qsizetype reader, int wait_ms);
    void ended(quint64 hold, qsizetype reader, int wait_ms, Read how);

    quint64 m_hold = 0;
    int m_left = 0;
    Shown m_shown;
    QList<Reader> m_readers;
    // The context of the waits before a read is asked again: they go with the hold.
    QObject m_waits;
};

} // namespace features
