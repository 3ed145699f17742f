/*
 * Counts down the reads of a hold and tells the page when the last one ends. Each hold has a
 * number that its reads and retry timers carry along; a newer hold or a reset changes the number,
 * which makes late answers harmless.
 */
#include "features/hold.h"

#include "features/request.h"

#include <QTimer>

#include <algorithm>

namespace features {

void ChangeHold::begin(Shown shown, QList<Reader> readers)
{
    const quint64 hold = ++m_hold;
    // At least 1, so that a hold without readers still passes through ended() and reports its
    // release.
    m_left = int(std::max<qsizetype>(readers.size(), 1));
    m_shown = std::move(shown);
    m_readers = std::move(readers);
    if (m_shown.held)
        m_shown.held(true);
    if (m_readers.isEmpty()) {
        ended(hold, 0, 0, Read::Answered);
        return;
    }
    // A reader may answer at once and start another hold from there; the number check then stops
    // this loop.
    for (qsizetype i = 0; i < m_readers.size() && hold == m_hold; ++i)
        ask(hold, i, kFirstRetryMs);
}

void ChangeHold::ask(quint64 hold, qsizetype reader, int wait_ms)
{
    // Once: a reader that called its step twice would end the hold early.
    auto done = std::make_shared<bool>(false);
    // A copy: the read may begin a newer hold, which replaces the readers.
    const Reader read = m_readers[reader];
    read([this, hold, reader, wait_ms, done](Read how) {
        if (std::exchange(*done, true))
            return;
        ended(hold, reader, wait_ms, how);
    });
}

void ChangeHold::ended(quint64 hold, qsizetype reader, int wait_ms, Read how)
{
    if (hold != m_hold || m_left == 0)
        return;
    if (how == Read::Failed) {
        qCInfo(lcFeatures) << "a read after a change of unknown outcome failed; asked again in" << wait_ms
                           << "ms";
        if (m_shown.unknown)
            m_shown.unknown();
        // Waits run 1, 2, 4, 8, 16, then 30 seconds; m_left is untouched, so the hold stays.
        QTimer::singleShot(wait_ms, &m_waits, [this, hold, reader, wait_ms] {
            if (hold == m_hold && m_left > 0)
                ask(hold, reader, std::min(wait_ms * 2, kLastRetryMs));
        });
        return;
    }
    if (--m_left > 0)
        return;
    if (m_shown.held)
        m_shown.held(false);
}

void ChangeHold::reset()
{
    ++m_hold;
    const bool was = m_left > 0;
    m_left = 0;
    if (was && m_shown.held)
        m_shown.held(false);
}

} // namespace features
