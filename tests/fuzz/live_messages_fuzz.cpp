// One live message as the socket hands it over: parsed within the live
// bounds (entries per list, bytes per text), decoded into its kind
// and delivered by the session to a subscriber of every kind, with a stored
// token and without, on a session that has already seen a greeting.
#include "fuzz_support.h"

#include <cstring>

#include "bridge/appbridge.h"
#include "net/client.h"
#include "net/dispatch.h"
#include "net/live.h"

namespace {

struct Host : net::LiveHost
{
    bool token = true;
    bool token_stored() const override { return token; }
};

struct Session
{
    net::ServiceClient client;
    net::LiveLink link { client };
    net::LiveSessionState state;
    AppBridge bridge;
    Host host;
    net::VoicePeerState peers;
    net::LiveSession session { link, state, bridge, host, peers };
    size_t delivered = 0;
    net::ShownAnnouncements shown;

    Session()
    {
        auto count = [this](const auto&) { ++delivered; };
        auto& m = session.messages();
        m.on_hello(count);
        m.on_state(count);
        m.on_quest(count);
        m.on_zone(count);
        m.on_friend(count);
        m.on_map_pins(count);
        m.on_killfeed(count);
        m.on_announcement([this](const net::AnnouncementMessage& a) {
            ++delivered;
            (void)shown.accept(a, true);
        });
    }
};

void check_bounds(const net::Json& v)
{
    if ((v.is_array() || v.is_object()) && v.size() > net::kLiveBounds.max_entries)
        __builtin_trap();
    if (v.is_string() && v.get_ref<const std::string&>().size() > net::kLiveBounds.max_text_bytes)
        __builtin_trap();
    if (v.is_object())
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (it.key().size() > net::kLiveBounds.max_text_bytes)
                __builtin_trap();
            check_bounds(it.value());
        }
    else if (v.is_array())
        for (const net::Json& e : v)
            check_bounds(e);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::start_qt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytes(data, size);
    // Read as the socket reads it: within the live bounds, which hold for
    // every list and text of what was read.
    const auto message
        = net::parse_json_value(std::string_view(bytes.constData(), size_t(bytes.size())), net::kLiveBounds);
    if (!message)
        return 0;
    if (std::memchr(data, 0, size))
        __builtin_trap(); // a NUL byte is no JSON: what followed it went unread
    check_bounds(*message);
    (void)net::decode_live_message(*message);
    for (bool token : { true, false }) {
        Session s;
        s.host.token = token;
        s.session.receive(net::Json::parse(
            R"({"type":"hello","server":"Morkalin","me":{"steamId":"76561190000000011","name":"DemoRex"},"voice":{"rangeMeters":80,"fullVolumeMeters":10}})"));
        s.session.receive(*message);
        s.session.receive(*message); // a repeat meets the state the first one left
        s.session.disconnected();
    }
    return 0;
}
