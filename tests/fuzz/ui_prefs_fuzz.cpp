// ui-prefs.json as its reader takes it (object or array form); whatever it
// accepts is written back and reads again as the same record.
#include "fuzz_support.h"

#include <cstring>

#include "config/prefs.h"

#include <cmath>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::start_qt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto parsed = parse_prefs_json(fuzz::bytes(data, size));
    if (!parsed)
        return 0;
    if (std::memchr(data, 0, size))
        __builtin_trap(); // a NUL byte is no JSON: what followed it went unread
    if (!std::isfinite(parsed->masterVol))
        __builtin_trap(); // a volume the mixer would multiply by
    const QByteArray written = prefs_to_json(*parsed);
    const auto again = parse_prefs_json(written);
    if (!again)
        __builtin_trap(); // the writer's own file is refused
    if (prefs_to_json(*again) != written)
        __builtin_trap(); // a second save changes the file
    return 0;
}
