/*
 * Keeps one slot per LastStep in a table guarded by a mutex. Owners fill, replace or clear their
 * slot through prepare, and last_steps_run carries out the wanted ones in enum order.
 */
#include "config/laststeps.h"

#include <QFile>

#include <array>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

namespace {

struct Step
{
    bool wanted = false;
    bool write = false;
    QByteArray path;
    QByteArray bytes;
};

std::mutex g_mutex;
std::array<Step, size_t(LastStep::Count)> g_steps;

void prepare(LastStep step, Step prepared)
{
    // Built outside the lock: the end waits only for a swap.
    std::lock_guard lock(g_mutex);
    // The old step leaves in the parameter, which outlives the lock, so its buffers are freed
    // after unlocking.
    std::swap(g_steps[size_t(step)], prepared);
}

void write_whole(const Step& step)
{
    // O_EXCL refuses an existing name, so a leftover from an earlier run must go first.
    const QByteArray tmp = step.path + ".last";
    ::unlink(tmp.constData());
    const int fd = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    // A short write counts as failure; fsync puts the bytes on disk before the rename exposes
    // them.
    const bool ok = ::write(fd, step.bytes.constData(), size_t(step.bytes.size())) == step.bytes.size()
        && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || ::rename(tmp.constData(), step.path.constData()) != 0)
        ::unlink(tmp.constData());
}

} // namespace

void last_step_remove(LastStep step, const QString& path)
{
    prepare(step, { true, false, QFile::encodeName(path), {} });
}

void last_step_write(LastStep step, const QString& path, const QByteArray& bytes)
{
    prepare(step, { true, true, QFile::encodeName(path), bytes });
}

void last_step_drop(LastStep step)
{
    prepare(step, {});
}

void last_steps_run()
{
    std::lock_guard lock(g_mutex);
    for (Step& step : g_steps) {
        if (!step.wanted)
            continue;
        // Cleared before the work, so a failed step is not retried by a second call.
        step.wanted = false;
        if (step.write)
            write_whole(step);
        else
            ::unlink(step.path.constData());
    }
}
