// The live session against recording subscribers: each message decoded once
// into the value of its kind, what the session itself writes and keeps, who
// hears of each value, the voice gate and the session reset.
#include "bridge/appbridge.h"
#include "net/client.h"
#include "net/dispatch.h"

#include <gtest/gtest.h>

using net::Json;

namespace {

struct RecordingHost : net::LiveHost
{
    bool token = false;
    QStringList calls;

    bool token_stored() const override { return token; }
    void session_refused() override { calls << "session_refused"; }
    void reset_feature_session_state() override { calls << "features_reset"; }
    void announcements_cancel() override { calls << "announcements_cancel"; }
    void audio_stop() override { calls << "audio_stop"; }
    void dino_progress_clear() override { calls << "dino_clear"; }
};

class DispatchTest : public testing::Test
{
protected:
    DispatchTest()
    {
        session.messages().on_hello([this](const net::HelloMessage& h) {
            hellos << (h.starts_session ? "start" : "hello");
            // The session's part is done before anyone hears of the hello.
            hello_kept = state.last_hello == h.raw
                && state.my_steam_id == (h.me ? h.me->steam_id : state.my_steam_id);
        });
        session.messages().on_state([this](const net::StateMessage& s) { states.push_back(s.nearby); });
    }
    void send(const char* json) { session.receive(Json::parse(json)); }

    net::ServiceClient client;
    net::LiveLink link { client };
    net::LiveSessionState state;
    AppBridge bridge;
    RecordingHost host;
    net::VoicePeerState peers;
    net::LiveSession session { link, state, bridge, host, peers };
    QStringList hellos;
    bool hello_kept = false;
    std::vector<QList<net::NearbyPlayerRow>> states;
};

TEST_F(DispatchTest, HelloWithoutPlayerEndsAStoredSession)
{
    host.token = true;
    send(R"({"type":"hello","server":"Morkalin EU","me":null,"voice":{"rangeMeters":80}})");
    EXPECT_EQ(bridge.server_name(), "Morkalin EU");
    EXPECT_EQ(host.calls, QStringList { "session_refused" });
    EXPECT_TRUE(hellos.isEmpty()); // nobody answers a hello that ended the session
    EXPECT_FALSE(state.last_hello);
    EXPECT_FLOAT_EQ(state.voice_range_m, 1.0f); // nothing further applied
}

TEST_F(DispatchTest, HelloWithoutPlayerAndWithoutTokenIsStored)
{
    send(R"({"type":"hello","server":7,"voice":{"rangeMeters":80}})");
    EXPECT_EQ(bridge.server_name(), "7");
    EXPECT_TRUE(state.last_hello);
    EXPECT_FLOAT_EQ(state.voice_range_m, 80.0f);
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_EQ(hellos, QStringList { "hello" }); // first, but nobody to start a session for
}

TEST_F(DispatchTest, FirstSignedInHelloStartsTheSessionTheNextDoesNot)
{
    send(
        R"({"type":"hello","me":{"steamId":76561190000000099,"isAdmin":true},"voice":{"rangeMeters":0.5,"fullVolumeMeters":-3}})");
    EXPECT_EQ(bridge.player_name(), QStringLiteral("Steam …0099"));
    EXPECT_EQ(bridge.player_initial(), "S");
    EXPECT_EQ(bridge.account_name(), QStringLiteral("Steam 76561190000000099 · แอดมิน"));
    EXPECT_EQ(bridge.role_label(), QStringLiteral("แอดมิน"));
    EXPECT_TRUE(bridge.is_admin());
    EXPECT_TRUE(state.is_admin);
    EXPECT_EQ(state.my_steam_id, QStringLiteral("76561190000000099"));
    EXPECT_EQ(bridge.voice_mode_text(), QStringLiteral("(ระยะ 1 ม.)"));
    EXPECT_FLOAT_EQ(state.voice_full_volume_m, 0.0f);
    EXPECT_EQ(hellos, QStringList { "start" });
    EXPECT_TRUE(hello_kept);
    // The microphones come later; until then only the system's own.
    EXPECT_EQ(state.mic_ids, QStringList { "default" });
    EXPECT_EQ(bridge.mic_devices()->rowCount(), 1);
    send(R"({"type":"hello","me":{"steamId":"1","name":""}})");
    EXPECT_EQ(bridge.player_name(), "");
    EXPECT_EQ(bridge.player_initial(), "?");
    EXPECT_EQ(bridge.role_label(), QStringLiteral("ผู้เล่น"));
    EXPECT_EQ(bridge.voice_mode_text(), QStringLiteral("(ระยะ 1 ม.)")); // no "voice": kept
    EXPECT_EQ(hellos, (QStringList { "start", "hello" }));
}

struct MicListCase
{
    const char* name;
    std::optional<QList<std::pair<QString, QString>>> devices;
    QStringList ids;
    QStringList labels;
    int chosen;
};
class MicListTest : public DispatchTest, public testing::WithParamInterface<MicListCase>
{
};

// The microphones the hello asked for, once listed: "default" first, the
// saved one shown chosen.
TEST_P(MicListTest, TheListedMicrophonesBecomeTheChoices)
{
    bridge.set_voice_range(5);
    net::live_apply_input_devices(state, bridge, "usb-2", GetParam().devices);
    EXPECT_EQ(state.mic_ids, GetParam().ids);
    QStringList labels;
    for (int i = 0; i < bridge.mic_devices()->rowCount(); ++i)
        labels << bridge.mic_devices()->at(i).text;
    EXPECT_EQ(labels, GetParam().labels);
    EXPECT_EQ(bridge.voice_range(), GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(Cases, MicListTest,
    testing::Values(
        MicListCase { "listed",
            QList<std::pair<QString, QString>> { { "usb-1", "USB one" }, { "usb-2", "USB two" } },
            { "default", "usb-1", "usb-2" }, { QStringLiteral("ไมค์เริ่มต้นของระบบ"), "USB one", "USB two" }, 2 },
        MicListCase { "saved_one_gone", QList<std::pair<QString, QString>> { { "usb-1", "USB one" } },
            { "default", "usb-1" }, { QStringLiteral("ไมค์เริ่มต้นของระบบ"), "USB one" }, 0 },
        MicListCase {
            "listing_failed", std::nullopt, { "default" }, { QStringLiteral("ไมค์เริ่มต้นของระบบ") }, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

struct GainCase
{
    int64_t dist;
    float full;
    float range;
    float gain;
};
class GainTest : public testing::TestWithParam<GainCase>
{
};

TEST_P(GainTest, FromDistance)
{
    EXPECT_FLOAT_EQ(
        net::nearby_gain_from_distance(GetParam().dist, GetParam().full, GetParam().range), GetParam().gain);
}

INSTANTIATE_TEST_SUITE_P(Voice, GainTest,
    testing::Values(GainCase { 10, 10, 50, 1.0f }, GainCase { 30, 10, 50, 0.25f },
        GainCase { 50, 10, 50, 0.0f }, GainCase { 90, 10, 50, 0.0f }, GainCase { -1, 10, 50, 1.0f },
        GainCase { 11, 10, 10.5f, 0.0f }, GainCase { 10, 0, 1, 0.0f }));

TEST_F(DispatchTest, StateWritesTheSessionsLinesAndKeepsTheNearbyPlayers)
{
    send(R"({"type":"state","serverOnline":true,"count":42,"inGame":true,"self":{"name":"ápex"},
             "voiceStats":{"in":7,"out":"x"},"party":{"members":[{"name":"solo"}]},
             "nearby":[{"steamId":"a","dist":30},{"steamId":"b","dist":10},{"steamId":"a","dist":50}]})");
    EXPECT_TRUE(bridge.server_online());
    EXPECT_EQ(bridge.connection_text(), "SERVER ONLINE");
    EXPECT_EQ(bridge.online_count_text(), "42");
    EXPECT_TRUE(bridge.in_game());
    EXPECT_EQ(bridge.player_name(), QStringLiteral("ápex"));
    EXPECT_EQ(bridge.player_initial(), QStringLiteral("Á"));
    EXPECT_EQ(bridge.party_rows()->rowCount(), 0); // one member is no party
    EXPECT_EQ(state.voice_in_count, 7);
    EXPECT_EQ(state.voice_out_count, 0);
    EXPECT_TRUE(state.last_state);
    const QList<net::NearbyPlayerRow> nearby { { "a", 30 }, { "b", 10 }, { "a", 50 } };
    EXPECT_EQ(state.nearby_rows, nearby);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0], nearby);
    send(
        R"({"type":"state","serverOnline":false,"count":42,"party":{"members":[{"name":"x"},{"name":"y"}]}})");
    EXPECT_EQ(bridge.connection_text(), "SERVER OFFLINE");
    EXPECT_EQ(bridge.online_count_text(), QStringLiteral("–"));
    EXPECT_EQ(bridge.party_rows()->rowCount(), 2);
    EXPECT_EQ(state.voice_in_count, 7); // no "voiceStats": kept
    send(R"({"type":"state","serverOnline":true,"inGame":true,"self":null})");
    EXPECT_FALSE(bridge.in_game()); // no dinosaur, not in the game
    EXPECT_TRUE(state.nearby_rows.isEmpty());
}

// The engine's gain of each nearby player and the gate of inbound voice:
// only the players in range are heard, the others' last frames forgotten.
TEST(VoiceGate, FollowsTheNearbyPlayers)
{
    const auto gains = net::nearby_gains({ { "a", 30 }, { "b", 10 }, { "a", 50 } }, 10, 50);
    EXPECT_EQ(gains, (std::map<QString, float> { { "a", 0.0f }, { "b", 1.0f } }));
    net::VoicePeerState peers;
    peers.last_heard["gone"] = std::chrono::steady_clock::now();
    peers.last_heard["a"] = std::chrono::steady_clock::now();
    net::voice_peers_follow(peers, gains);
    EXPECT_EQ(peers.peer_gains, gains);
    EXPECT_EQ(peers.last_heard.size(), 1u);
    net::voice_peers_follow(peers, net::nearby_gains({}, 10, 50));
    EXPECT_TRUE(peers.peer_gains.empty()); // nobody nearby: no voice accepted
    EXPECT_TRUE(peers.last_heard.empty());
}

// What each reader gets of a message; missing or wrong members read as
// nothing, -1 or empty, never a crash.
TEST(LiveDecode, ValuesOfEachKind)
{
    auto decode = [](const char* json) {
        static Json keep;
        keep = Json::parse(json);
        return net::decode_live_message(keep).value();
    };
    const auto quest
        = std::get<net::QuestMessage>(decode(R"({"type":"quest","label":"Eat","done":3.9,"need":"2"})"));
    EXPECT_EQ(quest.label, "Eat");
    EXPECT_EQ(quest.done, 3);
    EXPECT_EQ(quest.total, -1);
    EXPECT_EQ(quest.need, -1);
    const auto zone
        = std::get<net::ZoneMessage>(decode(R"({"type":"zone","zone":{"type":"patrol","first":true}})"));
    EXPECT_EQ(zone.kind, "patrol");
    EXPECT_EQ(zone.name, "");
    EXPECT_FALSE(zone.first); // the message's "first", not the zone's
    EXPECT_TRUE(std::get<net::ZoneMessage>(decode(R"({"type":"zone","zone":7,"first":true})")).first);
    const auto fr = std::get<net::FriendMessage>(decode(R"({"type":"friend","kind":"request","from":12})"));
    EXPECT_EQ(fr.kind, "request");
    EXPECT_EQ(fr.from, "12");
    EXPECT_EQ(fr.name, "");
    const auto st = std::get<net::StateMessage>(decode(
        R"({"type":"state","self":{"name":5,"x":1,"y":"2","health":0.5,"growth":0.4,"species":"Rex"},"nextRestartAt":99})"));
    ASSERT_TRUE(st.self);
    EXPECT_FALSE(st.self_stats.name);
    EXPECT_EQ(st.self_stats.x, 1.0);
    EXPECT_FALSE(st.self_stats.y);
    EXPECT_DOUBLE_EQ(st.self_stats.health, 0.5);
    EXPECT_DOUBLE_EQ(st.self_stats.hunger, -1);
    EXPECT_FLOAT_EQ(st.self_stats.growth, 0.4f);
    EXPECT_EQ(st.self_stats.species, "Rex");
    EXPECT_EQ(st.next_restart_at, 99);
    EXPECT_FALSE(st.in_game);
    const auto odd = std::get<net::HelloMessage>(decode(R"({"type":"hello","me":"who"})"));
    EXPECT_FALSE(odd.signed_out); // "me" of another type names nobody but ends nothing
    EXPECT_FALSE(odd.me);
    EXPECT_FALSE(odd.voice);
}

TEST(LiveDecode, AnnouncementsAreCheckedAndShownOnce)
{
    const std::string audio = "/api/announcements/0123456789abcdef0123456789abcdef.wav";
    auto decode = [](const std::string& text, const std::string& a, const std::string& id) {
        return net::decode_live_message(
            Json { { "type", "announcement" }, { "text", text }, { "audioUrl", a }, { "id", id } });
    };
    const std::string id = "ABCDEF0123456789abcdef0123456789";
    EXPECT_FALSE(decode(std::string(301, 'x'), audio, id));
    EXPECT_FALSE(decode("hi", "/api/announcements/0123456789ABCDEF0123456789abcdef.wav", id));
    EXPECT_FALSE(decode("hi", audio, id.substr(1)));
    EXPECT_FALSE(decode("hi", audio, std::string(31, 'a') + "g"));
    auto fit = decode(std::string(300, 'x'), audio, id);
    ASSERT_TRUE(fit);
    const auto& shown = std::get<net::AnnouncementMessage>(*fit);
    EXPECT_EQ(shown.audio_url, QString::fromStdString(audio));
    // Switched off, it is not shown and its id is not spent.
    net::ShownAnnouncements seen;
    EXPECT_FALSE(seen.accept(shown, false));
    EXPECT_TRUE(seen.accept(shown, true));
    EXPECT_FALSE(seen.accept(shown, true));
    // Another list has not shown it.
    EXPECT_TRUE(net::ShownAnnouncements().accept(shown, true));
}

TEST_F(DispatchTest, MalformedMessagesAreDropped)
{
    int delivered = 0;
    auto count = [&](const auto&) { ++delivered; };
    net::LiveMessages& m = session.messages();
    m.on_quest(count);
    m.on_zone(count);
    m.on_friend(count);
    m.on_map_pins(count);
    m.on_killfeed(count);
    m.on_announcement(count);
    for (const char* msg : { "[1,2]", "42", R"({"type":5})", R"({"kind":"hello"})", R"({"type":"unknown"})",
             R"({"type":"announcement"})" })
        send(msg);
    EXPECT_EQ(delivered, 0);
    EXPECT_TRUE(hellos.isEmpty());
    EXPECT_TRUE(states.empty());
    EXPECT_FALSE(state.last_hello);
    // A pins snapshot or a kill without members still reaches its readers,
    // which judge the whole object.
    send(R"({"type":"mapPins","pins":[]})");
    send(R"({"type":"killfeed"})");
    EXPECT_EQ(delivered, 2);
}

struct KindCase
{
    const char* name;
    const char* message;
};
class KindTest : public testing::TestWithParam<KindCase>
{
};

// Two subscribers of every kind: a message reaches both of its kind's, in
// subscription order, with the one value decoded for it, and nobody else.
TEST_P(KindTest, EachKindIsDecodedOnceAndReachesOnlyItsSubscribers)
{
    net::LiveMessages messages;
    QStringList calls;
    std::vector<const void*> values;
    auto record = [&]<class M>(const char* kind, int n) {
        messages.subscribe<M>([&calls, &values, kind, n](const M& m) {
            calls << QStringLiteral("%1 %2").arg(QLatin1String(kind)).arg(n);
            values.push_back(&m);
        });
    };
    for (int n : { 1, 2 }) {
        record.operator()<net::HelloMessage>("hello", n);
        record.operator()<net::StateMessage>("state", n);
        record.operator()<net::QuestMessage>("quest", n);
        record.operator()<net::ZoneMessage>("zone", n);
        record.operator()<net::FriendMessage>("friend", n);
        record.operator()<net::MapPinsMessage>("mapPins", n);
        record.operator()<net::KillfeedMessage>("killfeed", n);
        record.operator()<net::AnnouncementMessage>("announcement", n);
    }
    const Json message = Json::parse(GetParam().message);
    auto value = net::decode_live_message(message);
    ASSERT_TRUE(value);
    messages.deliver(*value);
    const QString kind = QLatin1String(GetParam().name);
    EXPECT_EQ(calls, (QStringList { kind + " 1", kind + " 2" }));
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0], values[1]);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindTest,
    testing::Values(KindCase { "hello", R"({"type":"hello","me":{"steamId":"1"}})" },
        KindCase { "state", R"({"type":"state","serverOnline":true})" },
        KindCase { "quest", R"({"type":"quest","label":"Eat"})" },
        KindCase { "zone", R"({"type":"zone","zone":{"type":"patrol"}})" },
        KindCase { "friend", R"({"type":"friend","kind":"request","from":"1"})" },
        KindCase { "mapPins", R"({"type":"mapPins","viewer":"1","pins":[]})" },
        KindCase { "killfeed", R"({"type":"killfeed","id":"k1"})" },
        KindCase { "announcement",
            R"({"type":"announcement","text":"hi","id":"0123456789abcdef0123456789abcdef",
                "audioUrl":"/api/announcements/0123456789abcdef0123456789abcdef.wav"})" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DispatchTest, DisconnectedAndReset)
{
    int lost = 0;
    session.messages().on_disconnected([&] { ++lost; });
    session.disconnected();
    EXPECT_FALSE(bridge.server_online());
    EXPECT_EQ(bridge.connection_text(), QStringLiteral("หลุดการเชื่อมต่อ กำลังต่อใหม่…"));
    EXPECT_EQ(lost, 1);

    send(R"({"type":"hello","me":{"steamId":"5","isAdmin":true}})");
    send(R"({"type":"state","serverOnline":true,"voiceStats":{"in":7,"out":3}})");
    {
        std::lock_guard lock(peers.mutex);
        peers.active = true;
    }
    bridge.set_coin_balance_text("1,250");
    bridge.set_pass_loaded(true);
    const uint64_t generation = link.generation();
    const net::SessionToken asked = client.session_now();
    session.restart({ "http://127.0.0.1:1//", std::nullopt, nullptr, nullptr });
    EXPECT_EQ(link.generation(), generation + 1); // stopped, none started
    EXPECT_FALSE(asked.current()); // answers asked before it are stale
    EXPECT_EQ(client.base_url(), "http://127.0.0.1:1");
    EXPECT_FALSE(bridge.signed_in());
    EXPECT_FALSE(bridge.is_admin());
    EXPECT_FALSE(bridge.pass_loaded());
    EXPECT_EQ(bridge.coin_balance_text(), "");
    EXPECT_FALSE(state.last_hello);
    EXPECT_FALSE(state.my_steam_id);
    EXPECT_FALSE(state.is_admin);
    // The next account's voice counts start from nothing.
    EXPECT_EQ(state.voice_in_count, 0);
    EXPECT_EQ(state.voice_out_count, 0);
    EXPECT_EQ(
        host.calls, (QStringList { "features_reset", "announcements_cancel", "audio_stop", "dino_clear" }));
    {
        std::lock_guard lock(peers.mutex);
        EXPECT_FALSE(peers.active);
    }
    // The next hello starts a session again.
    send(R"({"type":"hello","me":{"steamId":"6"}})");
    EXPECT_EQ(hellos, (QStringList { "start", "start" }));
}

} // namespace
