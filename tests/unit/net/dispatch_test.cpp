// Live message dispatch and the session reset against a recording host: what
// each message writes, notifies, starts and keeps.
#include "bridge/appbridge.h"
#include "net/client.h"
#include "net/dispatch.h"

#include <gtest/gtest.h>

using net::Json;

namespace {

struct RecordingHost : net::LiveHost
{
    bool token = false;
    QMap<QString, bool> switches;
    QStringList calls;
    QStringList notes; // "category|title|body"
    QStringList banners; // "kind|icon|title|body|ms"
    std::map<QString, float> gains;
    QStringList seen;
    int64_t now = 0;
    QString page;

    bool token_stored() const override { return token; }
    void forget_token_and_save() override
    {
        calls << "forget_token";
        token = false;
    }
    void restart_session() override { calls << "restart_session"; }
    bool notify_switch(const QString& t) const override { return switches.value(t, true); }
    void notify_user(const QString& c, const QString& t, const QString& b) override
    {
        notes << c + "|" + t + "|" + b;
    }
    void banner_queue_push(
        const QString& k, const QString& i, const QString& t, const QString& b, int ms) override
    {
        banners << QStringList { k, i, t, b, QString::number(ms) }.join("|");
    }
    QString saved_mic_id() const override { return "usb-2"; }
    void remember_seen_request(const QString& id) override { seen << id; }
    void mic_start() override { calls << "mic_start"; }
    QString current_page() const override { return page; }
    int64_t now_ms() const override { return now; }
    std::optional<QList<std::pair<QString, QString>>> voice_list_input_devices() override
    {
        return QList<std::pair<QString, QString>> { { "usb-1", "USB one" }, { "usb-2", "USB two" } };
    }
    void voice_set_peer_gain(const QString& id, float g) override { gains[id] = g; }
    void announcements_cancel() override { calls << "announcements_cancel"; }
    void announcement_audio_task(const QString& p, const QString&, const std::optional<QString>&) override
    {
        calls << "audio " + p;
    }
    void wallet_fetch_coins() override { calls << "wallet"; }
    void friends_refresh() override { calls << "friends"; }
    void stash_refresh() override { calls << "stash"; }
    void pass_refresh() override { calls << "pass"; }
    void home_apply_dino_progress(const Json* self) override { calls << (self ? "dino" : "dino none"); }
    void map_reload() override { calls << "map_reload"; }
    void sharedpins_rebuild_rows() override { calls << "pins_rows"; }
    void sharedpins_fetch() override { calls << "pins_fetch"; }
    void sharedpins_apply_snapshot(const Json&) override { calls << "pins_snapshot"; }
    void sharedpins_reset() override { calls << "pins_reset"; }
    void killfeed_on_message(const Json&) override { calls << "killfeed"; }
    void map_update_view() override { calls << "map_view"; }
    void reset_feature_session_state() override { calls << "features_reset"; }
    void audio_stop() override { calls << "audio_stop"; }
};

class DispatchTest : public testing::Test
{
protected:
    void send(const char* json) { net::live_dispatch_message(ctx, Json::parse(json)); }
    net::LiveSessionState state;
    AppBridge bridge;
    RecordingHost host;
    net::VoicePeerState peers;
    net::LiveContext ctx { state, bridge, host, peers };
};

TEST_F(DispatchTest, HelloWithoutPlayerEndsAStoredSession)
{
    host.token = true;
    send(R"({"type":"hello","server":"Morkalin EU","me":null,"voice":{"rangeMeters":80}})");
    EXPECT_EQ(bridge.server_name(), "Morkalin EU");
    EXPECT_EQ(host.calls, (QStringList { "announcements_cancel", "forget_token", "restart_session" }));
    EXPECT_FALSE(state.last_hello);
    EXPECT_FLOAT_EQ(state.voice_range_m, 1.0f); // nothing further applied
}

TEST_F(DispatchTest, HelloWithoutPlayerAndWithoutTokenIsStored)
{
    send(R"({"type":"hello","server":7,"voice":{"rangeMeters":80}})");
    EXPECT_EQ(bridge.server_name(), "7");
    EXPECT_TRUE(state.last_hello);
    EXPECT_FLOAT_EQ(state.voice_range_m, 80.0f);
    EXPECT_EQ(host.calls, (QStringList { "map_reload", "pins_rows" })); // first, but nobody to refresh for
}

TEST_F(DispatchTest, FirstHelloStartsTheSessionSecondOnlyReloadsTheMap)
{
    send(
        R"({"type":"hello","me":{"steamId":76561190000000099,"isAdmin":true},"voice":{"rangeMeters":0.5,"fullVolumeMeters":-3}})");
    EXPECT_EQ(bridge.player_name(), QStringLiteral("Steam …0099"));
    EXPECT_EQ(bridge.player_initial(), "S");
    EXPECT_EQ(bridge.account_name(), QStringLiteral("Steam 76561190000000099 · แอดมิน"));
    EXPECT_EQ(bridge.role_label(), QStringLiteral("แอดมิน"));
    EXPECT_TRUE(bridge.is_admin());
    EXPECT_EQ(bridge.voice_mode_text(), QStringLiteral("(ระยะ 1 ม.)"));
    EXPECT_FLOAT_EQ(state.voice_full_volume_m, 0.0f);
    EXPECT_TRUE(state.friends_announce_pending);
    EXPECT_EQ(host.calls,
        (QStringList {
            "wallet", "mic_start", "friends", "stash", "pass", "map_reload", "pins_rows", "pins_fetch" }));
    EXPECT_EQ(state.mic_ids, (QStringList { "default", "usb-1", "usb-2" }));
    ASSERT_EQ(bridge.mic_devices()->rowCount(), 3);
    EXPECT_EQ(bridge.voice_range(), 2); // the saved microphone's place in the list
    host.calls.clear();
    send(R"({"type":"hello","me":{"steamId":"1","name":""}})");
    EXPECT_EQ(bridge.player_name(), "");
    EXPECT_EQ(bridge.player_initial(), "?");
    EXPECT_EQ(bridge.voice_mode_text(), QStringLiteral("(ระยะ 1 ม.)")); // no "voice": kept
    EXPECT_EQ(host.calls, (QStringList { "map_reload", "pins_rows" }));
}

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

TEST_F(DispatchTest, StateWritesHomeAndVoiceTables)
{
    state.voice_full_volume_m = 10;
    state.voice_range_m = 50;
    {
        std::lock_guard lock(peers.mutex);
        peers.last_heard["gone"] = std::chrono::steady_clock::now();
        peers.last_heard["a"] = std::chrono::steady_clock::now();
    }
    send(R"({"type":"state","serverOnline":true,"count":42,"inGame":true,"self":{"name":"ápex"},
             "party":{"members":[{"name":"solo"}]},
             "nearby":[{"steamId":"a","dist":30},{"steamId":"b","dist":10},{"steamId":"a","dist":50}]})");
    EXPECT_TRUE(bridge.server_online());
    EXPECT_EQ(bridge.connection_text(), "SERVER ONLINE");
    EXPECT_EQ(bridge.online_count_text(), "42");
    EXPECT_TRUE(bridge.in_game());
    EXPECT_EQ(bridge.player_name(), QStringLiteral("ápex"));
    EXPECT_EQ(bridge.player_initial(), QStringLiteral("Á"));
    EXPECT_EQ(bridge.party_rows()->rowCount(), 0); // one member is no party
    EXPECT_EQ(host.gains, (std::map<QString, float> { { "a", 0.0f }, { "b", 1.0f } }));
    {
        std::lock_guard lock(peers.mutex);
        EXPECT_EQ(peers.peer_gains.size(), 2u);
        EXPECT_EQ(peers.last_heard.size(), 1u);
    }
    send(
        R"({"type":"state","serverOnline":false,"count":42,"party":{"members":[{"name":"x"},{"name":"y"}]}})");
    EXPECT_EQ(bridge.connection_text(), "SERVER OFFLINE");
    EXPECT_EQ(bridge.online_count_text(), QStringLiteral("–"));
    EXPECT_EQ(bridge.party_rows()->rowCount(), 2);
    send(R"({"type":"state","serverOnline":true,"inGame":true,"self":null})");
    EXPECT_FALSE(bridge.in_game()); // no dinosaur, not in the game
    std::lock_guard lock(peers.mutex);
    EXPECT_TRUE(peers.peer_gains.empty()); // nobody nearby: no voice accepted
    EXPECT_TRUE(peers.last_heard.empty());
}

TEST_F(DispatchTest, HealthWarnsOnceUntilReArmed)
{
    const char* values[] = { "0.5", "0.29", "0.2", "0.35", "0.41", "0.29" };
    for (const char* v : values)
        send((std::string(R"({"type":"state","self":{"health":)") + v + "}}").c_str());
    EXPECT_EQ(host.notes,
        (QStringList {
            QStringLiteral("health|เลือดต่ำ!|เหลือ 29%"), QStringLiteral("health|เลือดต่ำ!|เหลือ 29%") }));
    host.notes.clear();
    send(R"({"type":"state","self":{"thirst":0.245,"stamina":0.01}})");
    EXPECT_EQ(host.notes,
        (QStringList {
            QStringLiteral("thirst|กระหายน้ำ|น้ำเหลือ 25%"), QStringLiteral("stamina|สตามินาหมด|พักก่อนนะ") }));
}

TEST_F(DispatchTest, GrowthAndRankMilestones)
{
    send(R"({"type":"state","self":{"species":"Rex","growth":0.2,"rank":"juvenile"}})");
    send(R"({"type":"state","self":{"species":"Rex","growth":0.8,"rank":"prime"}})");
    send(R"({"type":"state","self":{"species":"Rex","growth":1.0,"rank":"prime"}})");
    EXPECT_EQ(host.notes,
        (QStringList { QStringLiteral("growth|โตแล้ว 25%|Rex"), QStringLiteral("growth|โตแล้ว 50%|Rex"),
            QStringLiteral("growth|โตแล้ว 75%|Rex"), QStringLiteral("rank|ขึ้น Prime แล้ว! ⭐|Rex"),
            QStringLiteral("growth|โตเต็มวัยแล้ว! 🎉|Rex") }));
    host.notes.clear();
    send(R"({"type":"state","self":{"species":"Stego","growth":0.2}})");
    send(R"({"type":"state","self":{"species":"Rex","growth":0.9}})");
    EXPECT_TRUE(host.notes.isEmpty());
}

TEST_F(DispatchTest, RestartWarningOncePerRestart)
{
    send(R"({"type":"hello","restart":{"warnMinutes":[10,5,1.5,1]}})");
    host.now = 1000000000;
    std::string next = std::to_string(host.now + int64_t(4.5 * 60000));
    std::string msg = R"({"type":"state","nextRestartAt":)" + next + "}";
    send(msg.c_str());
    send(msg.c_str());
    EXPECT_EQ(
        host.notes, QStringList { QStringLiteral("restart|เซิร์ฟจะรีสตาร์ทใน 5 นาที|หาที่ปลอดภัยแล้วออกจากเกม") });
}

TEST_F(DispatchTest, QuestZoneFriend)
{
    host.switches["zone"] = true;
    send(R"({"type":"quest","label":"Eat","done":3,"total":5,"need":3})");
    EXPECT_EQ(host.notes.last(), QStringLiteral("prime|เควส Prime สำเร็จ: Eat|3/5 · ต้องผ่าน 3 ข้อ"));
    EXPECT_EQ(
        host.banners.last(), QStringLiteral("quest|⭐|เควส Prime สำเร็จ!|Eat · 3/5 · ได้ Prime แล้ว 🎉|5500"));
    send(R"({"type":"zone","zone":{"type":"patrol","name":"","first":true}})");
    EXPECT_EQ(host.notes.last(), QStringLiteral("zone|เข้าโซน Patrol|Patrol · เคยมาแล้ว"));
    EXPECT_EQ(host.banners.last(),
        QStringLiteral(
            "patrol|🛡️|เข้าโซน Patrol|Patrol · เคยมาแล้ว|4200"));
    host.switches["banner"] = false;
    send(R"({"type":"zone","zone":{"type":"odd","name":"Lake"},"first":true})");
    EXPECT_EQ(host.notes.last(), QStringLiteral("zone|เข้าโซน Lake|อื่น ๆ · เช็กอินแล้ว ✓"));
    EXPECT_EQ(host.banners.size(), 2);
    send(R"({"type":"friend","kind":"request","from":"76561190000001234"})");
    EXPECT_EQ(host.notes.last(), QStringLiteral("friend|👥 Steam …1234 ขอเป็นเพื่อน|ตอบรับหรือปฏิเสธได้ที่หน้าหลัก"));
    EXPECT_EQ(host.seen, QStringList { "76561190000001234" });
    send(R"({"type":"friend","kind":"accepted","from":"1","name":"Bo"})");
    EXPECT_EQ(host.notes.last(), QStringLiteral("friend|✅ Bo รับเป็นเพื่อนแล้ว|แชร์ตำแหน่งกันได้ที่หน้าหลัก"));
    EXPECT_EQ(host.calls.count("friends"), 2);
}

TEST_F(DispatchTest, AnnouncementsAreCheckedAndShownOnce)
{
    const std::string audio = "/api/announcements/0123456789abcdef0123456789abcdef.wav";
    auto msg = [&](const std::string& text, const std::string& a, const std::string& id) {
        Json m = { { "type", "announcement" }, { "text", text }, { "audioUrl", a }, { "id", id } };
        net::live_dispatch_message(ctx, m);
    };
    const std::string id = "ABCDEF0123456789abcdef0123456789";
    msg(std::string(301, 'x'), audio, id);
    msg("hi", "/api/announcements/0123456789ABCDEF0123456789abcdef.wav", id);
    msg("hi", audio, id.substr(1));
    EXPECT_TRUE(host.notes.isEmpty());
    msg(std::string(300, 'x'), audio, id);
    msg("again", audio, id);
    EXPECT_EQ(host.notes.size(), 1);
    EXPECT_TRUE(host.calls.contains(QString::fromStdString("audio " + audio)));
    host.switches["announcement"] = false;
    msg("off", audio, "11111111111111111111111111111111");
    EXPECT_EQ(host.notes.size(), 1);
}

TEST_F(DispatchTest, MalformedMessagesAreDropped)
{
    for (const char* m : { "[1,2]", "42", R"({"type":5})", R"({"kind":"hello"})", R"({"type":"unknown"})" })
        send(m);
    EXPECT_TRUE(host.calls.isEmpty());
    send(R"({"type":"mapPins","pins":[]})");
    send(R"({"type":"killfeed"})");
    EXPECT_EQ(host.calls, (QStringList { "pins_snapshot", "killfeed" }));
}

TEST_F(DispatchTest, HeadingTurnsTheShortWay)
{
    state.map_info = net::MapInfo { 0, 100, 0, 100, 100, 100 };
    host.page = "map";
    send(R"({"type":"state","self":{"x":50,"y":50}})");
    send(R"({"type":"state","self":{"x":50,"y":40}})"); // up
    EXPECT_FLOAT_EQ(state.heading_deg, 0.0f);
    send(R"({"type":"state","self":{"x":40,"y":40}})"); // left: -90, not 270
    EXPECT_FLOAT_EQ(state.heading_deg, -90.0f);
    send(R"({"type":"state","self":{"x":40.3,"y":40}})"); // too small a move
    EXPECT_FLOAT_EQ(state.heading_deg, -90.0f);
    send(R"({"type":"state","self":{"x":40,"y":50}})"); // down: -180
    EXPECT_FLOAT_EQ(state.heading_deg, -180.0f);
    EXPECT_TRUE(host.calls.contains("map_view"));
}

TEST_F(DispatchTest, DisconnectedAndReset)
{
    net::live_on_disconnected(ctx);
    EXPECT_FALSE(bridge.server_online());
    EXPECT_EQ(bridge.connection_text(), QStringLiteral("หลุดการเชื่อมต่อ กำลังต่อใหม่…"));
    EXPECT_EQ(bridge.map_hint_text(), QStringLiteral("ขาดการเชื่อมต่อ · รอโหลดจุดแชร์ใหม่"));

    send(R"({"type":"hello","me":{"steamId":"5","isAdmin":true}})");
    {
        std::lock_guard lock(peers.mutex);
        peers.active = true;
    }
    bridge.set_coin_balance_text("1,250");
    bridge.set_pass_loaded(true);
    uint64_t generation = net::net_session_generation();
    net::app_restart_session(ctx, { "http://127.0.0.1:1//", std::nullopt, nullptr, nullptr });
    EXPECT_EQ(net::net_session_generation(), generation + 1); // stopped, none started
    EXPECT_EQ(net::net_base_url(), "http://127.0.0.1:1");
    EXPECT_FALSE(bridge.signed_in());
    EXPECT_FALSE(bridge.is_admin());
    EXPECT_FALSE(bridge.pass_loaded());
    EXPECT_EQ(bridge.coin_balance_text(), "");
    EXPECT_FALSE(state.last_hello);
    EXPECT_FALSE(state.my_steam_id);
    EXPECT_TRUE(host.calls.contains("features_reset"));
    EXPECT_TRUE(host.calls.contains("dino none"));
    std::lock_guard lock(peers.mutex);
    EXPECT_FALSE(peers.active);
}

} // namespace
