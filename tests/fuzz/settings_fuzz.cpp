// settings.json as the strict reader takes it; whatever it accepts migrates,
// is written back and reads again as the same record.
#include "fuzz_support.h"

#include <cstring>

#include "config/settings.h"

#include <cmath>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::start_qt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto parsed = parse_settings_json(fuzz::bytes(data, size));
    if (!parsed)
        return 0;
    if (std::memchr(data, 0, size))
        __builtin_trap(); // a NUL byte is no JSON: what followed it went unread
    if (!std::isfinite(parsed->overlayScale) || !std::isfinite(parsed->overlayX.value_or(0))
        || !std::isfinite(parsed->overlayY.value_or(0)))
        __builtin_trap(); // the overlay's geometry is computed from these
    (void)settings_migrate(*parsed);
    (void)site_url_problem(parsed->siteUrl);
    (void)session_token(*parsed);
    const QByteArray written = settings_to_json(*parsed);
    const auto again = parse_settings_json(written);
    if (!again)
        __builtin_trap(); // the writer's own file is refused
    const QByteArray rewritten = settings_to_json(*again);
    if (rewritten != written)
        __builtin_trap(); // a second save changes the file
    return 0;
}
