// The live session's address, its outbound voice message, the hand-over
// of inbound messages to the UI thread and the bounds of a quiet link.
#include "net/live.h"
#include "version.h"

#include <gtest/gtest.h>

namespace {

struct AddressCase
{
    const char* base;
    const char* token;
    const char* address;
};
class LiveAddressTest : public testing::TestWithParam<AddressCase>
{
};

TEST_P(LiveAddressTest, BuiltFromBaseAndToken)
{
    EXPECT_EQ(net::live_session_address(GetParam().base, QString::fromUtf8(GetParam().token)),
        QString::fromUtf8(GetParam().address));
}

INSTANTIATE_TEST_SUITE_P(Addresses, LiveAddressTest,
    testing::Values(AddressCase { "https://svc.example", "abc",
                        "wss://svc.example/ws?token=abc&speech=1&appVersion=" MORKALIN_VERSION },
        AddressCase { "http://127.0.0.1:8189", "a b+c",
            "ws://127.0.0.1:8189/ws?token=a+b%2Bc&speech=1&appVersion=" MORKALIN_VERSION },
        AddressCase { "https://svc.example", "*-._~/=&ก",
            "wss://svc.example/ws?token=*-._%7E%2F%3D%26%E0%B8%81&speech=1&appVersion=" MORKALIN_VERSION },
        // Only the first "http" changes, wherever it stands.
        AddressCase { "https://http.example", "",
            "wss://http.example/ws?token=&speech=1&appVersion=" MORKALIN_VERSION },
        AddressCase { "svc.example", "t", "svc.example/ws?token=t&speech=1&appVersion=" MORKALIN_VERSION }));

TEST(LiveVoiceMessage, CompactWithPayloadFirst)
{
    EXPECT_EQ(net::live_voice_message("QUJD"), R"({"payload":"QUJD","type":"voice-audio"})");
    EXPECT_EQ(net::live_voice_message("a\"b"), R"({"payload":"a\"b","type":"voice-audio"})");
}

net::LiveMessage live(const char* json)
{
    return std::make_shared<const net::Json>(net::Json::parse(json));
}

// What waits for a busy UI thread: the newest state alone, the other
// messages in arrival order up to the backlog, nothing beyond it; one drain
// is asked for until the UI takes what waits.
TEST(LiveInbox, AFloodWaitsBoundedAndTheNewestStateWins)
{
    using Put = net::LiveInbox::Put;
    net::LiveInbox inbox;
    EXPECT_EQ(inbox.put(live(R"({"type":"state","n":0})")), Put::FirstWaiting);
    for (int i = 0; i < 10 * net::kLiveBacklog; ++i) {
        const Put put = inbox.put(live(R"({"type":"friend","kind":"request"})"));
        EXPECT_EQ(put, i < net::kLiveBacklog - 1 ? Put::Waiting : Put::Dropped) << i;
        if (i % 100 == 0) {
            const auto state
                = std::make_shared<const net::Json>(net::Json { { "type", "state" }, { "n", i + 1 } });
            EXPECT_EQ(inbox.put(state), Put::Waiting);
        }
    }
    EXPECT_EQ(inbox.dropped(), uint64_t(9 * net::kLiveBacklog + 1));
    const std::deque<net::LiveMessage> taken = inbox.take();
    ASSERT_EQ(taken.size(), size_t(net::kLiveBacklog));
    int states = 0;
    for (const net::LiveMessage& m : taken)
        states += (*m)["type"] == "state";
    EXPECT_EQ(states, 1);
    EXPECT_EQ((*taken.back())["type"], "state");
    EXPECT_EQ((*taken.back())["n"], 2501);
    EXPECT_TRUE(inbox.take().empty());
    EXPECT_EQ(inbox.put(live(R"({"type":"zone"})")), Put::FirstWaiting);
}

// The bounds of the live link for a timed state period, written out: a ping
// after three periods of quiet, lost after ten, never under 5 s nor over
// 30 s; while messages come a ping once per lost bound, whose pong must come
// within the lost bound.
struct QuietCase
{
    int period_ms;
    int ping_ms;
    int lost_ms;
    int ping_every_ms;
    int pong_ms;
};
class LiveQuietBoundsTest : public testing::TestWithParam<QuietCase>
{
};

TEST_P(LiveQuietBoundsTest, FollowTheStatePeriodWithinTheFloorAndTheCeiling)
{
    const QuietCase& c = GetParam();
    const net::LiveQuietBounds b = net::live_quiet_bounds(c.period_ms);
    EXPECT_EQ(b.ping_ms, c.ping_ms);
    EXPECT_EQ(b.lost_ms, c.lost_ms);
    EXPECT_EQ(b.ping_every_ms, c.ping_every_ms);
    EXPECT_EQ(b.pong_ms, c.pong_ms);
}

INSTANTIATE_TEST_SUITE_P(Periods, LiveQuietBoundsTest,
    testing::Values(QuietCase { -1, 1500, 5000, 5000, 5000 }, QuietCase { 0, 1500, 5000, 5000, 5000 },
        QuietCase { 100, 1500, 5000, 5000, 5000 }, QuietCase { 250, 1500, 5000, 5000, 5000 },
        QuietCase { 500, 1500, 5000, 5000, 5000 }, QuietCase { 501, 1503, 5010, 5010, 5010 },
        QuietCase { 1000, 3000, 10000, 10000, 10000 }, QuietCase { 2500, 7500, 25000, 25000, 25000 },
        QuietCase { 3000, 9000, 30000, 30000, 30000 }, QuietCase { 3001, 9000, 30000, 30000, 30000 },
        QuietCase { 60000, 9000, 30000, 30000, 30000 }));

// Until three gaps between states are timed the period is taken as 1 s: the
// service's own. An opening is given 15 s.
TEST(LiveBounds, UntimedPeriodAndOpening)
{
    EXPECT_EQ(net::kLiveStatePeriodMs, 1000);
    EXPECT_EQ(net::kLiveOpeningMs, 15000);
}

} // namespace
