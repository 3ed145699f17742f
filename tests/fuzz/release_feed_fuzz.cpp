// The release feed "latest.json": parsed, read for this platform's entry, and
// what an offer carries checked the way the updater checks it.
#include "fuzz_support.h"

#include <cstring>

#include "net/json.h"
#include "net/update.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::start_qt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto feed = net::parse_json_value(fuzz::bytes(data, size));
    if (!feed)
        return 0;
    if (std::memchr(data, 0, size))
        __builtin_trap(); // a NUL byte is no JSON: what followed it went unread
    const net::UpdateCheckResult r = net::update_read_manifest(*feed);
    if (r.kind == net::UpdateCheckResult::Kind::Offer) {
        (void)net::version_is_newer(r.offer.version);
        (void)net::version_collect_numbers(r.offer.version);
        (void)net::version_text_is_safe(r.offer.version);
        (void)net::update_release_address_allowed(r.offer.url);
        (void)net::update_notes_headline(r.offer.notes);
    }
    return 0;
}
