/*
 * Checks the microphone path from a captured block to encoded frames. capture_process() applies
 * the running, muted and transmit switches, mixes the channels to mono, records the level and puts
 * chunks into a ChunkChannel. packetizer_thread() takes chunks from such a channel for a
 * Packetizer, which resamples them to 16 kHz and gives its sink whole frames of 320 samples. The
 * stages are tested apart: the capture tests read the channel directly, and the packetizer tests
 * collect the sink's frames in a FrameLog.
 */
#include "voice/capture.h"

#include "voice_test_util.h"
#include "waits.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace voice_test;

namespace {

// The level starts at 0.7, so a test can tell a level set to 0 from one never written.
CaptureCells cells(bool running, bool muted, bool transmit)
{
    return { std::make_shared<std::atomic<bool>>(running), std::make_shared<std::atomic<bool>>(muted),
        std::make_shared<std::atomic<bool>>(transmit), std::make_shared<std::atomic<float>>(0.7f) };
}

// A zero timeout ends the loop as soon as nothing is queued. The samples are copied before
// release(), which gives the slot back to the sender.
std::vector<float> received(ChunkChannel& ch)
{
    std::vector<float> out;
    while (ch.receive(std::chrono::milliseconds(0)) == ChunkChannel::Receive::Chunk) {
        out.insert(out.end(), ch.chunk_data(), ch.chunk_data() + ch.chunk_size());
        ch.release();
    }
    return out;
}

} // namespace

// 480 samples at 48 kHz become 160, so two chunks fill a frame: the counts run 0, 1, 1, 2, 2, 3.
// As 480 is a multiple of 3, no input sample or fraction of a position is carried over.
TEST(Packetizer, At48kHzEachTenMillisecondChunkGives160SamplesAndEverySecondAFrame)
{
    FrameLog log;
    Packetizer p(48000, log.sink());
    const std::vector<float> tone = sine(1000, 48000, 480 * 6);
    for (int chunk = 0; chunk < 6; ++chunk) {
        p.push(tone.data() + chunk * 480, 480);
        EXPECT_EQ(p.input_size(), 0u) << chunk;
        EXPECT_DOUBLE_EQ(p.position(), 0.0) << chunk;
        EXPECT_EQ(log.count(), static_cast<size_t>((chunk + 1) / 2)) << chunk;
        EXPECT_EQ(p.output_size(), (chunk % 2 == 0) ? 160u : 0u) << chunk;
    }
    // The frames carry every third captured sample.
    const std::vector<float> first = frame_samples(log.frames[0]);
    // The tolerance covers the loss of the frame coding.
    for (size_t i = 0; i < kVoiceFrameSamples; i += 17)
        EXPECT_NEAR(first[i], tone[i * 3], 0.03) << i;
}

// The microphone hands over 40 ms blocks: both frames of a block reach the
// sink in one call, so they leave in one write.
TEST(Packetizer, TheFramesOfOneBlockGoToTheSinkInOneCall)
{
    FrameLog log;
    Packetizer p(48000, log.sink());
    const std::vector<float> tone = sine(1000, 48000, 1920 * 3);
    // 1920 samples become 640 at 16 kHz, exactly two frames per push.
    for (int block = 0; block < 3; ++block)
        p.push(tone.data() + block * 1920, 1920);
    EXPECT_EQ(log.calls, std::vector<size_t>({ 2, 2, 2 }));
}

TEST(Packetizer, At16kHzSamplesPassUnchangedAndTheLastIsHeldBack)
{
    FrameLog log;
    Packetizer p(16000, log.sink());
    std::vector<float> ramp(320);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<float>(i) / 400.0f;
    // Interpolation needs the sample after the current one, so 320 inputs yield 319 outputs and
    // the last waits. One more sample completes the frame and is itself held back.
    p.push(ramp.data(), ramp.size());
    EXPECT_EQ(log.count(), 0u);
    EXPECT_EQ(p.output_size(), 319u);
    EXPECT_EQ(p.input_size(), 1u);
    const float next = 0.8f;
    p.push(&next, 1);
    ASSERT_EQ(log.count(), 1u);
    VoiceFrameText expected;
    voice_frame_encode(ramp.data(), expected);
    EXPECT_EQ(log.frames[0], std::string(expected.data(), expected.size()));
}

TEST(Packetizer, ChunksOfVaryingSizeAreResampledWithoutGaps)
{
    for (uint32_t rate : { 44100u, 48000u }) {
        FrameLog log;
        Packetizer p(rate, log.sink());
        const std::vector<float> tone = sine(700, rate, rate); // one second
        // The sizes include a single sample and blocks that are no multiple of the resampling step
        // (2.75625 at 44.1 kHz), so the position must carry over from chunk to chunk.
        const size_t sizes[] = { 448, 512, 441, 1, 1024, 97 };
        size_t at = 0;
        for (int i = 0; at < tone.size(); ++i) {
            const size_t n = std::min(sizes[i % 6], tone.size() - at);
            p.push(tone.data() + at, n);
            at += n;
        }
        // One second makes 16000 samples at 16 kHz: 50 whole frames.
        EXPECT_EQ(log.count(), 50u) << rate;
        std::vector<float> all;
        for (const std::string& f : log.frames) {
            const auto s = frame_samples(f);
            all.insert(all.end(), s.begin(), s.end());
        }
        // Gaps or repeats at chunk borders would spread energy away from 700 Hz and lower this
        // share.
        EXPECT_GT(tone_share(all, 700, 16000), 0.95) << rate;
    }
}

TEST(Packetizer, ResetDropsThePartialFrameAndRestartsAtZero)
{
    FrameLog log;
    Packetizer p(44100, log.sink());
    const std::vector<float> tone = sine(500, 44100, 500);
    // 500 samples at 44.1 kHz make about 181 at 16 kHz: enough to leave a partial frame, too few
    // to send one.
    p.push(tone.data(), 500);
    ASSERT_GT(p.output_size(), 0u);
    p.reset();
    EXPECT_EQ(p.output_size(), 0u);
    EXPECT_EQ(p.input_size(), 0u);
    EXPECT_DOUBLE_EQ(p.position(), 0.0);
    EXPECT_EQ(log.count(), 0u);
}

TEST(PacketizerThread, APauseOfMoreThan100msDropsThePartialFrame)
{
    auto channel = std::make_shared<ChunkChannel>();
    FrameLog log;
    std::thread t(packetizer_thread, 16000, channel, log.sink());
    // begin_send() lends a slot to write into, and the chunk counts only after commit_send(). A
    // failed ASSERT leaves the lambda, not the test.
    auto send = [&](float value, size_t n) {
        float* slot = channel->begin_send();
        ASSERT_NE(slot, nullptr);
        std::fill(slot, slot + n, value);
        channel->commit_send(n);
    };
    send(0.25f, 200); // an unfinished frame
    hold_still(250); // the pause, with room for a slow start of the thread
    // At 16 kHz, 321 samples give one frame plus the one held back. If the 200 earlier samples
    // were kept, there would still be a single frame, but it would begin with 0.25, so the values
    // are checked as well as the count.
    send(-0.5f, 321);
    // Waits for the frame before closing, so the test does not rely on what the thread does with
    // chunks still queued at close.
    EXPECT_TRUE(wait_until([&] { return log.count() > 0; }));
    channel->close();
    t.join();
    ASSERT_EQ(log.count(), 1u);
    const auto s = frame_samples(log.frames[0]);
    for (float x : s)
        EXPECT_NEAR(x, -0.5f, 0.02f); // nothing of the first utterance
}

TEST(PacketizerThread, EndsWhenTheChannelCloses)
{
    auto channel = std::make_shared<ChunkChannel>();
    std::atomic<bool> ended { false };
    std::thread t([&] {
        // The sink can be empty because no chunk is sent. A thread that missed the close would
        // hang the join below rather than fail the last check.
        packetizer_thread(48000, channel, {});
        ended = true;
    });
    channel->close();
    t.join();
    EXPECT_TRUE(ended);
}

struct GateCase
{
    bool running, muted, transmit;
    bool sends;
};
class CaptureGate : public ::testing::TestWithParam<GateCase>
{
};
TEST_P(CaptureGate, OnlyATransmittingRunningUnmutedMicrophoneSends)
{
    const GateCase& c = GetParam();
    ChunkChannel ch;
    CaptureCells k = cells(c.running, c.muted, c.transmit);
    // 960 samples of 2 channels are 480 mono samples, which fit one chunk.
    const std::vector<float> block(960, 0.4f);
    capture_process(block.data(), block.size(), 2, k, ch);
    EXPECT_EQ(ch.waiting(), c.sends ? 1u : 0u);
    EXPECT_FLOAT_EQ(k.level->load(), c.sends ? 0.4f : 0.0f);
}
// Only the first case has all three switches right; the next three each change one of them, and
// the last has all three wrong.
INSTANTIATE_TEST_SUITE_P(Cases, CaptureGate,
    ::testing::Values(GateCase { true, false, true, true }, GateCase { false, false, true, false },
        GateCase { true, true, true, false }, GateCase { true, false, false, false },
        GateCase { false, true, false, false }));

// Each pair averages to 0. The level is 0 as well, so it is taken from the mono mix and not from
// the single channels.
TEST(Capture, StereoOppositesMixToSilence)
{
    ChunkChannel ch;
    CaptureCells k = cells(true, false, true);
    std::vector<float> block;
    for (int i = 0; i < 100; ++i) {
        block.push_back(0.5f);
        block.push_back(-0.5f);
    }
    capture_process(block.data(), block.size(), 2, k, ch);
    const auto mono = received(ch);
    ASSERT_EQ(mono.size(), 100u);
    for (float x : mono)
        EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(k.level->load(), 0.0f);
}

TEST(Capture, LevelIsTheLargestMagnitudeIgnoringNotANumberAndAShortLastGroupIsKept)
{
    ChunkChannel ch;
    CaptureCells k = cells(true, false, true);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Three channels; the last group has only two samples.
    const std::vector<float> block = { 0.3f, 0.3f, 0.3f, nan, 0.0f, 0.0f, -0.9f, -0.9f, -0.9f, 0.6f, 0.6f };
    // The 11 samples form groups of 3, 3, 3 and 2, giving 0.3, NaN, -0.9 and (0.6 + 0.6) / 3 =
    // 0.4. The NaN reaches the channel but not the level, which is the magnitude of -0.9.
    capture_process(block.data(), block.size(), 3, k, ch);
    const auto mono = received(ch);
    ASSERT_EQ(mono.size(), 4u);
    EXPECT_NEAR(mono[0], 0.3f, 1e-6);
    EXPECT_TRUE(std::isnan(mono[1]));
    EXPECT_NEAR(mono[3], 0.4f, 1e-6); // the sum divided by the channel count
    EXPECT_NEAR(k.level->load(), 0.9f, 1e-6);
}

TEST(Capture, LevelIsLimitedToOne)
{
    ChunkChannel ch;
    CaptureCells k = cells(true, false, true);
    const std::vector<float> block = { 3.0f, -2.0f };
    capture_process(block.data(), block.size(), 1, k, ch);
    EXPECT_EQ(k.level->load(), 1.0f);
}

// Signed samples are divided by 32768; unsigned ones first have 32768 subtracted, so 49152 becomes
// 16384 / 32768 = 0.5. Both lists therefore share one table of expected values.
TEST(Capture, SixteenBitFormatsConvertToFloat)
{
    ChunkChannel ch;
    CaptureCells k = cells(true, false, true);
    const std::vector<int16_t> i16 = { 0, 16384, -32768, 32767 };
    capture_process(i16.data(), i16.size(), 1, k, ch);
    const std::vector<uint16_t> u16 = { 32768, 49152, 0, 65535 };
    capture_process(u16.data(), u16.size(), 1, k, ch);
    const auto mono = received(ch);
    const std::vector<float> expected = { 0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f };
    ASSERT_EQ(mono.size(), 8u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(mono[i], expected[i]) << "i16 " << i;
        EXPECT_FLOAT_EQ(mono[i + 4], expected[i]) << "u16 " << i;
    }
}

TEST(Capture, AFullChannelDropsTheNewestChunkWithoutWaiting)
{
    ChunkChannel ch;
    CaptureCells k = cells(true, false, true);
    // Sends 0.00 to 0.32, one sample per chunk. The channel holds 32, so the 33rd is dropped and
    // 0.31 is the last one received.
    for (int i = 0; i < 33; ++i) {
        const float v = static_cast<float>(i) / 100.0f;
        capture_process(&v, 1, 1, k, ch);
    }
    EXPECT_EQ(ch.waiting(), kChunkChannelCapacity);
    const auto mono = received(ch);
    ASSERT_EQ(mono.size(), 32u);
    EXPECT_FLOAT_EQ(mono.back(), 0.31f);
    EXPECT_FLOAT_EQ(k.level->load(), 0.32f); // the level still follows the microphone
}

TEST(Capture, ABlockLongerThanOneSlotFillsSeveral)
{
    ChunkChannel ch;
    CaptureCells k = cells(true, false, true);
    // Two full slots and a third with 5 samples; the equal total shows that nothing is lost at the
    // joins.
    const std::vector<float> block(kChunkSlotSamples * 2 + 5, 0.1f);
    capture_process(block.data(), block.size(), 1, k, ch);
    EXPECT_EQ(ch.waiting(), 3u);
    EXPECT_EQ(received(ch).size(), block.size());
}
