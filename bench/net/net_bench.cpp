// The live session's two hot paths: decoding and applying one "state" message of a
// busy server on the UI thread, and one inbound voice frame from its text on
// the socket to the speaker's mixer queue.
#include "bridge/appbridge.h"
#include "net/client.h"
#include "net/dispatch.h"
#include "net/json.h"
#include "voice/mixer.h"
#include "voice/voice_frame.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

net::Json player(int i)
{
    return { { "steamId", "7656119800000" + std::to_string(1000 + i) },
        { "name", "Player " + std::to_string(i) }, { "species", i % 2 ? "tyrannosaurus" : "triceratops" },
        { "x", 1000.5 * i }, { "y", -2000.25 * i }, { "z", 12.0 }, { "heading", (i * 37) % 360 },
        { "growth", 0.75 }, { "health", 0.9 }, { "dist", 10 + i } };
}

// A state of a full server: the player's own dinosaur, 20 friends, 80
// positions, a party of 6 and 12 players in voice range.
net::Json busy_state()
{
    net::Json self = player(0);
    self.update({ { "inGame", true }, { "stamina", 0.8 }, { "hunger", 0.6 }, { "thirst", 0.7 },
        { "primeProgress", 0.4 }, { "elder", 1 }, { "mutations", { "Hemomania", "Reinforced Tendons" } } });
    net::Json friends = net::Json::array(), positions = net::Json::array(), party = net::Json::array(),
              nearby = net::Json::array();
    for (int i = 1; i <= 20; ++i)
        friends.push_back(player(i));
    for (int i = 1; i <= 80; ++i)
        positions.push_back(player(i));
    for (int i = 1; i <= 6; ++i)
        party.push_back(player(i));
    for (int i = 1; i <= 12; ++i)
        nearby.push_back(player(i));
    return { { "type", "state" }, { "serverOnline", true }, { "count", 87 }, { "self", self },
        { "friends", friends }, { "positions", positions }, { "party", { { "members", party } } },
        { "nearby", nearby }, { "server", "Morkalin" } };
}

void BM_DispatchState(benchmark::State& state)
{
    net::ServiceClient client;
    net::LiveLink link { client };
    AppBridge bridge;
    net::LiveSessionState session;
    net::LiveHost host;
    net::VoicePeerState peers;
    net::LiveSession live { link, session, bridge, host, peers };
    const net::Json message = busy_state();
    for (auto _ : state)
        live.receive(message);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DispatchState);

void BM_InboundVoiceFrame(benchmark::State& state)
{
    std::vector<float> samples(kVoiceFrameSamples);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.3f * float(std::sin(double(i) * 0.2));
    VoiceFrameText text;
    voice_frame_encode(samples.data(), text);
    const net::Json message = { { "type", "voice-audio" }, { "from", "76561198000001001" },
        { "payload", std::string(text.data(), text.size()) } };
    const std::string wire = message.dump();
    MixerState mixer;
    for (auto _ : state) {
        // What the session does with one text frame: parse, pick the speaker
        // and payload, queue the samples.
        auto parsed = net::parse_json_value(std::string_view(wire));
        const QString from = net::json_text(*parsed, "from");
        const QString payload = net::json_text(*parsed, "payload");
        const QByteArray speaker = from.toUtf8(), bytes = payload.toLatin1();
        benchmark::DoNotOptimize(mixer_receive_frame(mixer, std::string_view(speaker.data(), speaker.size()),
            std::string_view(bytes.data(), bytes.size()), 1.0f));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InboundVoiceFrame);

} // namespace
