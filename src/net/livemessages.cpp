/*
 * Turns one JSON message of the live session into a typed value and passes that value to the
 * handlers registered for its type. decode_live_message picks a decoder by the "type" string and
 * returns a variant, which deliver unpacks with std::visit to find the matching handler list.
 * Values built on WholeMessage hold a reference to the source Json, so the message must outlive
 * both decoding and delivery. Missing keys mostly fall back to defaults; once the type is known,
 * only an announcement can be refused for its content.
 */
#include "net/livemessages.h"

#include "bridge/socialrules.h"

#include "net/client.h"
#include "net/readers.h"

namespace net {

namespace {

std::optional<double> number_of(const Json& obj, const char* key)
{
    return json_number(json_member(obj, key));
}

HelloMessage decode_hello(const Json& msg)
{
    HelloMessage h(msg);
    h.server = json_name(msg, "server");
    const Json& me = json_member(msg, "me");
    // Null and object are tested apart: a "me" of another type, such as a number, leaves
    // signed_out false and h.me empty.
    h.signed_out = me.is_null();
    if (me.is_object()) {
        const QString steam_id = json_text(me, "steamId");
        h.me = HelloIdentity { steam_id, json_flag(me, "isAdmin"), hello_display_name(me, steam_id) };
    }
    // The key is tested first because operator[] on a const Json requires it to exist. A voice
    // object without numbers still yields 1.0 and 0.0, while a missing one leaves h.voice empty.
    if (msg.contains("voice")) {
        const Json& voice = msg["voice"];
        h.voice = HelloVoice { number_of(voice, "rangeMeters").value_or(1.0),
            number_of(voice, "fullVolumeMeters").value_or(0.0) };
    }
    // starts_session and resumes_session are still false here, since nothing in the message tells
    // them.
    return h;
}

StateSelf decode_self(const Json& self)
{
    StateSelf s;
    const Json& name = json_member(self, "name");
    if (name.is_string())
        s.name = name_bounded(QString::fromStdString(name.get<std::string>()));
    s.x = number_of(self, "x");
    s.y = number_of(self, "y");
    s.health = number_of(self, "health").value_or(-1.0);
    s.hunger = number_of(self, "hunger").value_or(-1.0);
    s.thirst = number_of(self, "thirst").value_or(-1.0);
    s.stamina = number_of(self, "stamina").value_or(-1.0);
    s.species = json_name(self, "species");
    s.growth = float(number_of(self, "growth").value_or(-1.0));
    s.rank = json_name(self, "rank");
    return s;
}

StateMessage decode_state(const Json& msg)
{
    StateMessage st(msg);
    st.server_online = json_flag(msg, "serverOnline");
    st.count = json_number_shown(msg, "count");
    const Json& self = json_member(msg, "self");
    // Kept as a pointer, not a copy, so it is valid no longer than the message.
    st.self = self.is_null() ? nullptr : &self;
    // Relies on st.self being set just above: "inGame" true with a null self still gives false.
    st.in_game = json_flag(msg, "inGame") && st.self;
    if (st.self)
        st.self_stats = decode_self(self);
    if (msg.contains("voiceStats")) {
        const Json& vs = msg["voiceStats"];
        st.voice_stats = VoiceStats { json_as_int64(json_member(vs, "in")).value_or(0),
            json_as_int64(json_member(vs, "out")).value_or(0) };
    }
    const Json& members = json_member(json_member(msg, "party"), "members");
    if (members.is_array() && social_rules::is_party(qsizetype(members.size())))
        st.party = party_member_rows_from_json(members);
    st.nearby = nearby_rows_from_json(json_member(msg, "nearby"));
    st.next_restart_at = json_as_int64(json_member(msg, "nextRestartAt"));
    return st;
}

QuestMessage decode_quest(const Json& msg)
{
    // A missing number becomes -1 and so stays distinct from a real zero: "done" 0 without "total"
    // gives 0 and -1.
    auto count = [&](const char* key) {
        auto n = number_of(msg, key);
        return n ? float_to_int64(*n) : int64_t(-1);
    };
    // Told whole in its notification, up to the longest text a notice holds.
    return { json_message(msg, "label"), count("done"), count("total"), count("need") };
}

ZoneMessage decode_zone(const Json& msg)
{
    const Json& zone = json_member(msg, "zone");
    return { json_text(zone, "type"), name_bounded(json_text(zone, "name"), kMessageMaxChars),
        json_flag(msg, "first") };
}

// The length test comes first, so an empty id fails at once. Both letter cases pass but dashes do
// not.
bool is_hex32(const QString& id)
{
    if (id.size() != 32)
        return false;
    for (QChar c : id)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
                || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return false;
    return true;
}

std::optional<AnnouncementMessage> decode_announcement(const Json& msg)
{
    AnnouncementMessage a { json_text(msg, "text"), json_text(msg, "audioUrl"), json_text(msg, "id") };
    // toUcs4 counts code points, not UTF-16 units: 300 emoji of two units each still fit, though
    // QString::size would say 600.
    if (a.text.toUcs4().size() > 300 || !net_is_announcement_audio_path(a.audio_url) || !is_hex32(a.id))
        return std::nullopt;
    return a;
}

} // namespace

QString hello_display_name(const Json& me, const QString& steam_id)
{
    const Json& name = json_member(me, "name");
    if (name.is_string())
        return name_bounded(QString::fromStdString(name.get<std::string>()));
    return steam_short_name(steam_id);
}

std::optional<LiveValue> decode_live_message(const Json& message)
{
    const Json& type = json_member(message, "type");
    if (!type.is_string())
        return std::nullopt;
    // get_ref throws on any other JSON type, so the is_string test must stay ahead of it.
    const std::string& t = type.get_ref<const std::string&>();
    if (t == "hello")
        return decode_hello(message);
    if (t == "state")
        return decode_state(message);
    if (t == "quest")
        return decode_quest(message);
    if (t == "zone")
        return decode_zone(message);
    if (t == "friend")
        return FriendMessage { json_text(message, "kind"), json_text(message, "from"),
            json_name(message, "name") };
    if (t == "mapPins")
        return MapPinsMessage(message);
    if (t == "killfeed")
        return KillfeedMessage(message);
    if (t == "announcement") {
        // An unfit announcement drops through to the final return and looks to the caller like an
        // unknown kind.
        if (auto a = decode_announcement(message))
            return *a;
    }
    return std::nullopt;
}

void LiveMessages::deliver(const LiveValue& value) const
{
    // M, the value's plain type, selects its list from the tuple. std::get by type compiles only
    // when that type stands there exactly once, so a kind added to LiveValue needs an entry in
    // Lists too. A handler must not subscribe to its own kind while running, as push_back could
    // move the vector being walked.
    std::visit(
        [this](const auto& m) {
            using M = std::decay_t<decltype(m)>;
            for (const Handler<M>& fn : std::get<List<M>>(m_lists))
                fn(m);
        },
        value);
}

void LiveMessages::deliver_disconnected() const
{
    for (const auto& fn : m_disconnected)
        fn();
}

} // namespace net
