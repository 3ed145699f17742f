/*
 * Checks how encoded voice frames of several speakers are received, buffered, mixed and rendered
 * for a playback device. mixer_receive_frame() decodes a frame into the speaker's queue in a
 * MixerState, and mixer_render() takes samples from the queues, converts them from 16 kHz to the
 * device rate, applies the gains and writes the sum to every channel. A speaker starting from
 * received frames stays silent until enough is queued, so render tests go through fill() or set up
 * the queue by hand. The jitter tests at the end pass arrival times in explicitly, so their
 * results do not depend on the speed of the machine.
 */
#include "voice/base64.h"
#include "voice/mixer.h"

#include "voice_test_util.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace voice_test;

namespace {

// The frame coding is lossy, so the queue holds a value near this one, not equal to it; tests that
// need the exact number read it back from the queue.
std::string constant_frame(float value)
{
    const std::vector<float> samples(kVoiceFrameSamples, value);
    return frame_text(samples.data());
}

size_t queued(MixerState& m, const std::string& id)
{
    return m.peers.at(id).queue.size();
}

// Enough frames of one speaker for the jitter buffer to start playing. They
// arrive one frame's time apart, as over a steady link: read off the clock, a
// pause of a busy machine inside this loop would count as lateness and raise
// the buffer's target above what is queued.
void fill(MixerState& m, const std::string& id, const std::string& frame, float gain = 1.0f)
{
    // 320 samples at 16000 per second give 20000 microseconds, the 20 ms a frame lasts.
    const auto frame_time = std::chrono::microseconds(kVoiceFrameSamples * 1'000'000 / 16000);
    const auto start = PeerBuffer::Clock::now();
    // The division rounds down, so this reaches the target only while kJitterTargetMin is a
    // multiple of the frame size. A failed ASSERT leaves fill() alone; the calling test goes on.
    for (size_t k = 0; k < kJitterTargetMin / kVoiceFrameSamples; ++k)
        ASSERT_TRUE(mixer_receive_frame(m, id, frame, gain, start + k * frame_time).ok);
}

} // namespace

struct PayloadCase
{
    const char* name;
    std::string payload;
    bool ok;
};
class ReceivePayload : public ::testing::TestWithParam<PayloadCase>
{
};
TEST_P(ReceivePayload, AcceptsExactly320Bytes)
{
    MixerState m;
    const VoiceResult r = mixer_receive_frame(m, "765", GetParam().payload, 1.0f);
    EXPECT_EQ(r.ok, GetParam().ok) << r.error.toStdString();
    EXPECT_EQ(m.peers.count("765"), GetParam().ok ? 1u : 0u); // a refused frame changes nothing
}
// Base64 turns 4 characters into 3 bytes, less one per '='. So 426 + 2 = 428 characters give 321 -
// 1 = 320 bytes, while 424 + 4 = 428 characters ending in "==" give only 319: the right text
// length, but the wrong byte count.
INSTANTIATE_TEST_SUITE_P(Cases, ReceivePayload,
    ::testing::Values(PayloadCase { "ok", std::string(426, '/') + "8=", true },
        PayloadCase { "chars427", std::string(425, '/') + "8=", false },
        PayloadCase { "chars429", std::string(427, '/') + "8=", false },
        PayloadCase { "bytes319", std::string(424, '/') + "8A==", false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Receive, WrongSizeGivesTheThaiText)
{
    MixerState m;
    EXPECT_EQ(mixer_receive_frame(m, "1", std::string(424, '/') + "8A==", 1.0f).error,
        QStringLiteral("แพ็กเก็ตเสียงมีขนาดไม่ถูกต้อง"));
}

TEST(Receive, DecodesIntoTheQueue)
{
    MixerState m;
    // In mu-law, 0xFF decodes to 0, 0x80 to the largest positive value, 32124, and 0x00 to the
    // largest negative one.
    std::vector<uint8_t> bytes(kVoiceFrameSamples, 0xFF);
    bytes[0] = 0x80;
    bytes[1] = 0x00;
    // '?' is not a base64 character, so any position the encoder left unwritten would spoil the
    // frame instead of passing unnoticed.
    std::string text(kVoiceFrameTextSize, '?');
    base64_encode(bytes.data(), bytes.size(), text.data());
    ASSERT_TRUE(mixer_receive_frame(m, "a", text, 1.0f).ok);
    const SampleRing& q = m.peers.at("a").queue;
    ASSERT_EQ(q.size(), 320u);
    EXPECT_FLOAT_EQ(q[0], 32124.0f / 32768.0f);
    EXPECT_FLOAT_EQ(q[1], -32124.0f / 32768.0f);
    EXPECT_FLOAT_EQ(q[2], 0.0f);
}

// 51 frames make 16320 samples, 320 over the limit, which is exactly the first frame. Only that
// frame is negative, so one leftover sample at the front would show at index 0.
TEST(Receive, FiftyOneFramesKeepTheNewest16000Samples)
{
    MixerState m;
    for (int i = 0; i < 51; ++i)
        ASSERT_TRUE(mixer_receive_frame(m, "a", constant_frame(i == 0 ? -0.5f : 0.5f), 1.0f).ok);
    const SampleRing& q = m.peers.at("a").queue;
    ASSERT_EQ(q.size(), kPeerQueueLimit);
    for (size_t i = 0; i < q.size(); i += 97)
        EXPECT_GT(q[i], 0.0f) << i; // the first frame is gone
}

struct GainCase
{
    float gain, stored;
};
class PeerGain : public ::testing::TestWithParam<GainCase>
{
};
TEST_P(PeerGain, IsLimitedToZeroToTwo)
{
    MixerState m;
    // The peer does not exist yet: setting a gain creates it, or at() on the next line would
    // throw.
    mixer_set_peer_gain(m, "a", GetParam().gain);
    EXPECT_FLOAT_EQ(m.peers.at("a").gain, GetParam().stored);
    ASSERT_TRUE(mixer_receive_frame(m, "b", constant_frame(0), GetParam().gain).ok);
    EXPECT_FLOAT_EQ(m.peers.at("b").gain, GetParam().stored);
    mixer_set_master_gain(m, GetParam().gain);
    EXPECT_FLOAT_EQ(m.master_gain, GetParam().stored);
}
INSTANTIATE_TEST_SUITE_P(Cases, PeerGain,
    ::testing::Values(
        GainCase { -1.0f, 0.0f }, GainCase { 3.0f, 2.0f }, GainCase { 0.5f, 0.5f }, GainCase { 2.0f, 2.0f }));

struct FormatCase
{
    const char* name;
    std::vector<float> speakers; // one constant frame per speaker, gain 1
    float master;
    float f32;
    int16_t i16;
    uint16_t u16;
};
class MixerFormats : public ::testing::TestWithParam<FormatCase>
{
};
TEST_P(MixerFormats, FillEveryChannelWithTheLimitedMix)
{
    const FormatCase& c = GetParam();
    // Each call builds a new mixer, because rendering uses up the queues and the three formats
    // must start from the same state.
    auto render = [&](auto* out, size_t n) {
        MixerState m;
        m.master_gain = c.master;
        for (size_t k = 0; k < c.speakers.size(); ++k)
            fill(m, std::to_string(k), constant_frame(c.speakers[k]));
        mixer_render(m, out, n, 2, 48000);
    };
    // Filled with 9, which no case expects, so that a sample left unwritten is caught.
    std::vector<float> f(64, 9.0f);
    std::vector<int16_t> i(64, 9);
    std::vector<uint16_t> u(64, 9);
    render(f.data(), f.size());
    render(i.data(), i.size());
    render(u.data(), u.size());
    for (size_t k = 0; k < 64; ++k) {
        EXPECT_EQ(f[k], c.f32) << k;
        EXPECT_EQ(i[k], c.i16) << k;
        EXPECT_EQ(u[k], c.u16) << k;
    }
}
// Two full-scale speakers decode to about 0.98 each, and their sum of 1.96 is limited to 1.
// Silence is 32767 in the unsigned format, not 0.
INSTANTIATE_TEST_SUITE_P(Cases, MixerFormats,
    ::testing::Values(FormatCase { "no_speakers", {}, 1.0f, 0.0f, 0, 32767 },
        FormatCase { "master_gain_zero", { 0.7f }, 0.0f, 0.0f, 0, 32767 },
        FormatCase { "two_full_scale_speakers", { 1.0f, 1.0f }, 1.0f, 1.0f, 32767, 65535 },
        FormatCase { "two_negative_full_scale", { -1.0f, -1.0f }, 1.0f, -1.0f, -32767, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Mixer, GainsScaleEachSpeakerAndTheSum)
{
    MixerState m;
    m.master_gain = 0.5f;
    fill(m, "a", constant_frame(0.5f), 2.0f);
    fill(m, "b", constant_frame(-0.25f), 1.0f);
    // Read before rendering, which consumes samples. The mix is about (0.5 * 2 - 0.25) * 0.5 =
    // 0.375, far from the limit, so limiting cannot hide a wrong gain.
    const float a = m.peers.at("a").queue[0];
    const float b = m.peers.at("b").queue[0];
    float y = 0;
    mixer_render(m, &y, 1, 1, 16000);
    EXPECT_FLOAT_EQ(y, (a * 2.0f + b) * 0.5f);
}

// At 48 kHz the phase moves by 1/3 per output frame: 0.5, 0.83, then 1.17. The lone sample has no
// successor and is interpolated against itself, so the first output is 0.3 whatever the phase; it
// is consumed on passing 1, and the third output is silent.
TEST(Mixer, ASingleQueuedSampleIsPlayedUnchangedByThePhase)
{
    MixerState m;
    m.master_gain = 1.0f;
    m.phase = 0.5;
    m.peers["a"].queue.push(0.3f);
    float y[3] = {};
    mixer_render(m, y, 3, 1, 48000);
    EXPECT_FLOAT_EQ(y[0], 0.3f);
    EXPECT_TRUE(m.peers.at("a").queue.empty()); // consumed once the phase passed one
    EXPECT_EQ(y[2], 0.0f);
}

TEST(Mixer, At48kHzAFrameLasts960OutputFramesWithInterpolation)
{
    MixerState m;
    m.master_gain = 1.0f;
    // Creates the peer with its gain. The queue is then refilled by hand, because decoded samples
    // would carry coding error larger than the 1e-6 tolerance below.
    ASSERT_TRUE(mixer_receive_frame(m, "a", constant_frame(0.0f), 1.0f).ok);
    SampleRing& q = m.peers.at("a").queue;
    q.clear();
    for (int i = 0; i < 320; ++i)
        q.push(static_cast<float>(i) / 1000.0f);
    m.peers.at("a").playing = true; // a speaker already under way
    std::vector<float> out(960);
    mixer_render(m, out.data(), out.size(), 1, 48000);
    EXPECT_TRUE(q.empty());
    EXPECT_NEAR(out[0], 0.0f, 1e-6);
    // One third of the way from sample 0 (0.0) to sample 1 (0.001). Output 957 falls on sample
    // 319, the last.
    EXPECT_NEAR(out[1], 0.001f / 3, 1e-6);
    EXPECT_NEAR(out[2], 0.002f / 3, 1e-6);
    EXPECT_NEAR(out[3], 0.001f, 1e-6);
    EXPECT_NEAR(out[957], 0.319f, 1e-6); // the last sample is held against itself
}

TEST(Mixer, AStereoDeviceGetsTheSameSampleOnBothChannels)
{
    MixerState m;
    m.master_gain = 1.0f;
    fill(m, "a", frame_text(sine(440, 16000, 320).data()));
    std::vector<int16_t> out(2 * 600);
    mixer_render(m, out.data(), out.size(), 2, 44100);
    for (size_t k = 0; k < out.size(); k += 2)
        EXPECT_EQ(out[k], out[k + 1]) << k;
}

TEST(Mixer, ALockedMixerPlaysSilenceAndKeepsTheQueues)
{
    MixerState m;
    m.master_gain = 1.0f;
    ASSERT_TRUE(mixer_receive_frame(m, "a", constant_frame(0.5f), 1.0f).ok);
    // Filled with 1 so that silence, 32767 here, must really be written.
    std::vector<uint16_t> out(32, 1);
    std::thread holder;
    {
        std::lock_guard lock(m.mutex);
        // try_lock from another thread is what the playback thread does.
        holder = std::thread([&] { mixer_render(m, out.data(), out.size(), 1, 16000); });
        // Joined inside the locked scope, so the whole render meets a held mutex. A render that
        // waited for the lock would hang here.
        holder.join();
    }
    for (uint16_t v : out)
        EXPECT_EQ(v, 32767);
    EXPECT_EQ(queued(m, "a"), 320u);
}

// The signed values are y * 32767 and the unsigned ones (y + 1) / 2 * 65535, both cut toward zero:
// 0.5 gives 16383.5 and 49151.25, stored as 16383 and 49151.
TEST(Mixer, SixteenBitOutputConversions)
{
    struct Case
    {
        float y;
        int16_t i16;
        uint16_t u16;
    };
    for (const Case& c : { Case { 1.0f, 32767, 65535 }, Case { -1.0f, -32767, 0 },
             Case { 0.5f, 16383, 49151 }, Case { -0.5f, -16383, 16383 }, Case { 0.0f, 0, 32767 } }) {
        EXPECT_EQ(mixer_sample_from_float<int16_t>(c.y), c.i16) << c.y;
        EXPECT_EQ(mixer_sample_from_float<uint16_t>(c.y), c.u16) << c.y;
    }
}

TEST(Mixer, ClearingRemovesEveryPeerButKeepsPhaseAndMasterGain)
{
    MixerState m;
    mixer_set_master_gain(m, 1.5f);
    m.phase = 0.25;
    mixer_set_peer_gain(m, "a", 1.0f);
    mixer_clear_peers(m);
    EXPECT_TRUE(m.peers.empty());
    EXPECT_FLOAT_EQ(m.master_gain, 1.5f);
    EXPECT_DOUBLE_EQ(m.phase, 0.25);
}

namespace {

using Clock = PeerBuffer::Clock;
using std::chrono::milliseconds;

// One speaker on a simulated clock: frames of a continuous 200 Hz tone
// arrive at given times, and a 16 kHz device plays 20 ms per period.
struct Link
{
    MixerState m;
    // Moves only in arrive(), so the real time between calls plays no part.
    Clock::time_point t = Clock::now();
    std::vector<float> tone = sine(200, 16000, 16000 * 20);
    size_t sent = 0;
    std::vector<float> played;

    Link() { m.master_gain = 1.0f; }
    void arrive(milliseconds after = milliseconds(20))
    {
        t += after;
        ASSERT_TRUE(mixer_receive_frame(m, "a", frame_text(tone.data() + sent), 1.0f, t).ok);
        // Wraps at 319680, which keeps a whole frame readable after `sent`. That is 3996 full
        // periods of 80 samples, so the tone goes on without a jump.
        sent = (sent + kVoiceFrameSamples) % (tone.size() - kVoiceFrameSamples);
    }
    void play()
    {
        std::vector<float> out(kVoiceFrameSamples);
        mixer_render(m, out.data(), out.size(), 1, 16000);
        played.insert(played.end(), out.begin(), out.end());
    }
    // Throws before the first arrive(), when the peer does not exist.
    const PeerBuffer& peer() const { return m.peers.at("a"); }
};

} // namespace

struct ArrivalCase
{
    const char* name;
    std::vector<int> gaps_ms; // between consecutive frames, after a first one
    size_t target;
};
class JitterTarget : public ::testing::TestWithParam<ArrivalCase>
{
};
TEST_P(JitterTarget, FollowsHowLateTheFramesCome)
{
    Link link;
    link.arrive();
    for (int gap : GetParam().gaps_ms)
        link.arrive(milliseconds(gap));
    // The small tolerance leaves room for rounding and for a target that has already begun to
    // sink.
    EXPECT_NEAR(double(link.peer().target), double(GetParam().target), 2.0);
}
// Lateness is the gap less the playing time of what came before it, at 16 samples per ms. In
// "a_late_pair" two frames last 40 ms and the next comes after 70, so 30 ms or 480 samples are
// added. In "a_burst_after_a_gap" three frames last 60 ms of a 100 ms gap, which adds 640.
INSTANTIATE_TEST_SUITE_P(Cases, JitterTarget,
    ::testing::Values(ArrivalCase { "steady", std::vector<int>(20, 20), kJitterTargetMin },
        ArrivalCase { "bursts_are_not_late", { 0, 0, 0, 0 }, kJitterTargetMin },
        ArrivalCase { "a_block_lasts_until_the_next", { 0, 0, 60 }, kJitterTargetMin },
        ArrivalCase { "pairs_every_40ms", { 0, 40, 0, 40, 0, 40, 0, 40, 0 }, kJitterTargetMin },
        ArrivalCase { "a_late_pair", { 0, 40, 0, 70 }, kJitterTargetMin + 480 },
        ArrivalCase { "a_burst_after_a_gap", { 0, 0, 100 }, kJitterTargetMin + 640 },
        ArrivalCase { "one_frame_60ms_late", { 20, 20, 80 }, kJitterTargetMin + 960 },
        ArrivalCase { "very_late_is_capped", { 20, 240 }, kJitterTargetMax },
        ArrivalCase { "a_pause_in_talk_is_not_jitter", { 20, 400, 20 }, kJitterTargetMin }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JitterBuffer, LatenessIsForgottenOnceTheLinkIsSteady)
{
    Link link;
    link.arrive();
    link.arrive(milliseconds(80));
    // An 80 ms gap is 60 ms late, or 960 samples; the check allows for a little decay.
    ASSERT_GT(link.peer().target, kJitterTargetMin + 900);
    for (int i = 0; i < 1000; ++i)
        link.arrive();
    EXPECT_EQ(link.peer().target, kJitterTargetMin);
}

TEST(JitterBuffer, AStalledDeviceLeavesNoLastingDelayAndNoClick)
{
    Link link;
    for (int i = 0; i < 50; ++i) {
        link.arrive();
        link.play();
    }
    const size_t steady = link.peer().queue.size();
    EXPECT_LE(steady, kJitterTargetMin + kVoiceFrameSamples);
    // Half a second in which the device asks for nothing while frames keep coming.
    for (int i = 0; i < 25; ++i)
        link.arrive();
    // The stall adds 25 * 320 = 8000 samples, half of what the queue limit allows, so nothing
    // should have been trimmed yet.
    ASSERT_GE(link.peer().queue.size(), steady + 25 * kVoiceFrameSamples);
    size_t periods_to_recover = 0;
    for (int i = 0; i < 100; ++i) {
        link.arrive();
        link.play();
        // Remembers the last period above the bound, not the first below it, so a backlog that
        // returns is counted too. Each round adds one frame, so the queue shrinks only if a period
        // uses up more than a frame.
        if (link.peer().queue.size() > kJitterTargetMin + kVoiceFrameSamples)
            periods_to_recover = i + 1;
    }
    EXPECT_LE(periods_to_recover, 50u); // back to the target within a second
    float largest_step = 0;
    // Dropping samples without smoothing would join two distant points of the wave and show here
    // as a large step.
    for (size_t i = 1; i < link.played.size(); ++i)
        largest_step = std::max(largest_step, std::fabs(link.played[i] - link.played[i - 1]));
    EXPECT_LT(largest_step, 0.08f); // the tone's own steepest step is about 0.04
}

// Two frames start playback and two periods use them up exactly. The next single frame must stay
// queued in full while silence is played, until a second one completes the buffer.
TEST(JitterBuffer, ARunDryQueueWaitsForAFullBufferAgain)
{
    Link link;
    link.arrive();
    link.arrive();
    link.play();
    link.play();
    ASSERT_TRUE(link.peer().queue.empty());
    EXPECT_FALSE(link.peer().playing);
    link.arrive();
    link.play();
    EXPECT_EQ(link.peer().queue.size(), kVoiceFrameSamples) << "one frame alone does not start playback";
    // The last 320 entries of `played` are the period just rendered.
    EXPECT_EQ(rms(std::vector<float>(link.played.end() - kVoiceFrameSamples, link.played.end())), 0.0);
    link.arrive();
    link.play();
    EXPECT_TRUE(link.peer().playing);
    EXPECT_GT(rms(std::vector<float>(link.played.end() - kVoiceFrameSamples, link.played.end())), 0.2);
}
