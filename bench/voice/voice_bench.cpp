// The voice path's costs: µ-law per sample, one outbound 20 ms frame
// (resample + encode + base64), one inbound frame (base64 + decode + queue),
// and one playback period (480 frames at 48 kHz, stereo) with 1, 4 and 16
// speakers.
#include "voice/capture.h"
#include "voice/g711.h"
#include "voice/mixer.h"
#include "voice/voice_frame.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// A 440 Hz sine at half of full scale, n / rate seconds long: 960 samples at 48000 are 20 ms.
std::vector<float> tone(size_t n, double rate)
{
    std::vector<float> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 440.0 * i / rate));
    return v;
}

void BM_UlawEncode(benchmark::State& state)
{
    std::vector<int16_t> in(kVoiceFrameSamples);
    // A ramp from loud negative values upwards, so the encoder meets many levels. The arithmetic
    // wraps in size_t and the cast brings it back to signed: i = 0 gives -32000, i = 152 gives 72.
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = static_cast<int16_t>(i * 211 - 32000);
    VoiceFrameBytes out;
    for (auto _ : state) {
        for (size_t i = 0; i < in.size(); ++i)
            out[i] = g711_ulaw_encode(in[i]);
        benchmark::DoNotOptimize(out.data());
    }
    // Items are samples, not passes of the loop, so the reported rate is per sample.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(in.size()));
}
BENCHMARK(BM_UlawEncode);

void BM_UlawDecode(benchmark::State& state)
{
    VoiceFrameBytes in;
    // 7 shares no factor with 256, so 256 steps in a row would visit each byte value once; i = 37
    // gives 259, stored as 3.
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = static_cast<uint8_t>(i * 7);
    std::vector<int16_t> out(in.size());
    for (auto _ : state) {
        for (size_t i = 0; i < in.size(); ++i)
            out[i] = g711_ulaw_decode(in[i]);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(in.size()));
}
BENCHMARK(BM_UlawDecode);

// 20 ms of 48 kHz capture in two 10 ms chunks, out as one frame text.
void BM_OutboundFrame(benchmark::State& state)
{
    // Counted in the callback, so the rate is of frames that came out, not of chunks pushed.
    // Declared before the packetizer, which holds a reference to it.
    size_t frames = 0;
    Packetizer p(48000, [&](std::span<const VoiceFrameText> texts) {
        benchmark::DoNotOptimize(texts.data());
        frames += texts.size();
    });
    const std::vector<float> capture = tone(960, 48000);
    for (auto _ : state) {
        p.push(capture.data(), 480);
        p.push(capture.data() + 480, 480);
    }
    state.SetItemsProcessed(static_cast<int64_t>(frames));
}
BENCHMARK(BM_OutboundFrame);

void BM_InboundFrame(benchmark::State& state)
{
    MixerState mixer;
    // Encoded once before the loop, so that only the receiving side is timed.
    const std::vector<float> samples = tone(kVoiceFrameSamples, 16000);
    VoiceFrameText text;
    voice_frame_encode(samples.data(), text);
    const std::string payload(text.data(), text.size());
    // The same speaker and mixer serve each pass and nothing here plays the queue out, so the
    // mixer's handling of an undrained queue is part of the time.
    for (auto _ : state)
        benchmark::DoNotOptimize(mixer_receive_frame(mixer, "76561198000000001", payload, 1.0f));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InboundFrame);

// One playback period; each speaker's queue gets the 160 samples a period
// consumes, as the receive path would add them.
void BM_PlaybackPeriod(benchmark::State& state)
{
    MixerState mixer;
    mixer.master_gain = 1.0f;
    const auto speakers = static_cast<size_t>(state.range(0));
    const std::vector<float> voice = tone(16000, 16000);
    for (size_t s = 0; s < speakers; ++s) {
        PeerBuffer& peer = mixer.peers[std::to_string(76561198000000000ull + s)];
        // Half a second of voice (8000 / 16000), pushed so that the first periods do not begin
        // with an empty queue.
        for (size_t i = 0; i < 8000; ++i)
            peer.queue.push(voice[i]);
    }
    std::vector<float> out(480 * 2);
    size_t at = 0;
    for (auto _ : state) {
        // 480 frames at 48 kHz last 10 ms, which is 160 samples at 16 kHz, so what goes in matches
        // what is played. This refill is timed too, and grows with the number of speakers.
        for (auto& [id, peer] : mixer.peers)
            for (size_t i = 0; i < 160; ++i)
                peer.queue.push(voice[(at + i) % voice.size()]);
        // Moves all speakers on together. After 100 periods the index wraps to 0, where the tone
        // joins itself because 16000 samples hold 440 whole cycles.
        at += 160;
        mixer_render(mixer, out.data(), out.size(), 2, 48000);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlaybackPeriod)->Arg(1)->Arg(4)->Arg(16);

} // namespace
