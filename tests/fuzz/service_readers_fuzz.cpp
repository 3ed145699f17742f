// A service reply: the JSON value reader, then every record reader of the
// answers on the value itself and on each of its members (the readers take
// the array a reply holds under some key).
#include "fuzz_support.h"

#include <cstring>

#include "net/json.h"
#include "net/readers.h"

namespace {

void read_all(const net::Json& v)
{
    using namespace net;
    (void)friend_rows_from_json(v);
    (void)friend_incoming_rows_from_json(v);
    (void)friend_outgoing_rows_from_json(v);
    (void)party_member_rows_from_json(v);
    (void)nearby_rows_from_json(v);
    (void)species_count_rows_from_json(v);
    (void)corpse_shop_rows_from_json(v);
    (void)lootbox_rows_from_json(v);
    (void)topup_package_rows_from_json(v);
    (void)topup_history_rows_from_json(v);
    (void)wallet_ledger_rows_from_json(v);
    (void)bag_count_rows_from_json(v);
    (void)corpse_rows_from_json(v);
    (void)bag_item_lines_from_json(v);
    (void)pass_tier_rows_from_json(v);
    (void)admin_team_rows_from_json(v, QStringLiteral("76561190000000001"));
    (void)admin_player_rows_from_json(
        v, QStringLiteral("76561190000000001"), QStringLiteral("76561190000000011"));
    (void)topup_signature_keys(v);
    (void)zone_points_from_json(v, MapFrame { -400000, 400000, -400000, 400000, 4096, 4096 });
    (void)zone_points_from_json(v, MapFrame {}); // a map whose frame is still unknown
    (void)lootbox_odds_text(v);
    (void)json_value_text(v);
    (void)json_number(v);
    (void)json_as_int64(v);
    (void)json_collect_integers(v);
    (void)json_integer_keys(v);
    for (const char* key : { "coins", "level", "at", "price", "count", "dist", "x", "y" }) {
        (void)json_text(v, key);
        (void)json_int64(v, key);
        (void)json_int(v, key);
        (void)json_real(v, key);
        (void)json_whole(v, key);
        (void)json_count(v, key);
        (void)json_flag(v, key);
        (void)json_percent(v, key);
    }
    for (const net::Json& e : json_elements(v))
        (void)lootbox_odds_text(e);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::start_qt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto value = net::parse_json_value(fuzz::bytes(data, size));
    if (!value)
        return 0;
    if (std::memchr(data, 0, size))
        __builtin_trap(); // a NUL byte is no JSON: what followed it went unread
    read_all(*value);
    if (value->is_object())
        for (const auto& [key, member] : value->items())
            read_all(member);
    return 0;
}
