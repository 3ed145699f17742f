// Preloaded into a program (and, through the environment, into every program
// it starts), moves the wall clock by MORKALIN_CLOCK_SHIFT_MS milliseconds:
// clock_gettime's real-time clocks, gettimeofday and time. The monotonic
// clocks run as they do, so timers and deadlines are not touched.
#include <dlfcn.h>
#include <sys/time.h>
#include <time.h>

#include <cstdlib>

namespace {

long long shift_ms()
{
    static const long long shift = [] {
        const char* text = std::getenv("MORKALIN_CLOCK_SHIFT_MS");
        return text ? std::atoll(text) : 0LL;
    }();
    return shift;
}

void shift(timespec* ts)
{
    constexpr long long kNs = 1'000'000'000LL;
    const long long ns = ts->tv_sec * kNs + ts->tv_nsec + shift_ms() * 1'000'000LL;
    ts->tv_sec = time_t(ns / kNs);
    ts->tv_nsec = long(ns % kNs);
}

} // namespace

extern "C" {

int clock_gettime(clockid_t clock, timespec* ts) noexcept
{
    using Real = int (*)(clockid_t, timespec*);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "clock_gettime"));
    const int rc = real(clock, ts);
    if (rc == 0 && (clock == CLOCK_REALTIME || clock == CLOCK_REALTIME_COARSE || clock == CLOCK_TAI))
        shift(ts);
    return rc;
}

int gettimeofday(timeval* tv, void* tz) noexcept
{
    timespec ts {};
    const int rc = clock_gettime(CLOCK_REALTIME, &ts);
    if (rc == 0) {
        tv->tv_sec = ts.tv_sec;
        tv->tv_usec = ts.tv_nsec / 1000;
    }
    if (tz)
        *static_cast<struct timezone*>(tz) = {};
    return rc;
}

time_t time(time_t* out) noexcept
{
    timespec ts {};
    clock_gettime(CLOCK_REALTIME, &ts);
    if (out)
        *out = ts.tv_sec;
    return ts.tv_sec;
}
}
