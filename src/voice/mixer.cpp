#include "voice/mixer.h"

#include "voice/g711.h"
#include "voice/voice_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

void SampleRing::push(float x)
{
    const size_t cap = m_data.size();
    if (m_size == cap) {
        m_data[m_head] = x;
        m_head = m_head + 1 == cap ? 0 : m_head + 1;
        return;
    }
    m_data[wrap(m_head + m_size)] = x;
    ++m_size;
}

void SampleRing::pop(size_t n)
{
    n = std::min(n, m_size);
    m_head = wrap(m_head + n);
    m_size -= n;
}

float voice_clamp_gain(float gain)
{
    if (std::isnan(gain))
        return 0.0f;
    return std::clamp(gain, 0.0f, 2.0f);
}

namespace {

// A queue not topped up for this long has heard the end of a talk spurt.
constexpr auto kTalkEnded = std::chrono::milliseconds(60);

PeerBuffer& find_peer(MixerState& mixer, std::string_view speaker)
{
    auto it = mixer.peers.find(std::string(speaker));
    if (it == mixer.peers.end())
        it = mixer.peers.try_emplace(std::string(speaker)).first;
    return it->second;
}

// Frames come one every 20 ms, or a sender's block of them at once, every
// block's length. What comes later than the audio that came before it lasts
// had to be covered by what was queued, so the target grows by its lateness.
// The lateness halves over about 100 frames (2 s) once the link is steady
// again. A gap of a quarter second or more is a pause in the talk, not
// jitter; frames within 5 ms of each other came together.
void note_arrival(PeerBuffer& peer, PeerBuffer::Clock::time_point arrived)
{
    using namespace std::chrono;
    constexpr double kDecay = 0.99309;
    constexpr auto kPause = milliseconds(250);
    constexpr auto kTogether = milliseconds(5);
    peer.lateness *= kDecay;
    const bool first = peer.last_arrival == PeerBuffer::Clock::time_point {};
    const auto gap = arrived - peer.last_arrival;
    if (!first && gap < kTogether) {
        peer.arrived_samples += kVoiceFrameSamples;
    } else {
        if (!first && gap < kPause) {
            const double late = duration<double>(gap).count() * 16000.0 - double(peer.arrived_samples);
            peer.lateness = std::max(peer.lateness, late);
        }
        peer.arrived_samples = kVoiceFrameSamples;
        peer.last_arrival = arrived;
    }
    const double target = double(kJitterTargetMin) + std::max(0.0, peer.lateness);
    peer.target = std::min(kJitterTargetMax, static_cast<size_t>(target));
}

// Cuts `n` samples from the front of the queue; the first samples after the
// cut are blended from what would have played next, so there is no click.
void cut_front(SampleRing& q, size_t n)
{
    const size_t fade = std::min(kJitterFadeSamples, q.size() - n);
    for (size_t i = 0; i < fade; ++i) {
        const float w = float(i + 1) / float(fade + 1);
        q.set(n + i, q[i] * (1.0f - w) + q[n + i] * w);
    }
    q.pop(n);
}

// After one stretch of playback: a speaker whose queue never fell below the
// target plus a frame for a whole window holds audio it need not wait for.
void keep_depth(PeerBuffer& peer, size_t played)
{
    if (!peer.playing) {
        peer.window_low = SIZE_MAX;
        peer.window_played = 0;
        return;
    }
    peer.window_low = std::min(peer.window_low, peer.queue.size());
    peer.window_played += played;
    if (peer.window_played < kJitterWindowSamples)
        return;
    if (peer.window_low > peer.target + kVoiceFrameSamples)
        cut_front(peer.queue, peer.window_low - peer.target);
    peer.window_low = SIZE_MAX;
    peer.window_played = 0;
}

} // namespace

VoiceResult mixer_receive_frame(MixerState& mixer, std::string_view speaker, std::string_view payload,
    float gain, PeerBuffer::Clock::time_point arrived)
{
    VoiceFrameBytes bytes;
    const std::string error = voice_frame_decode(payload, bytes);
    if (!error.empty())
        return VoiceResult::failure(QString::fromStdString(error));
    std::lock_guard lock(mixer.mutex);
    PeerBuffer& peer = find_peer(mixer, speaker);
    peer.gain = voice_clamp_gain(gain);
    note_arrival(peer, arrived);
    for (uint8_t b : bytes)
        peer.queue.push(static_cast<float>(g711_ulaw_decode(b)) / 32768.0f);
    mixer.frames_received.fetch_add(1);
    return VoiceResult::success();
}

void mixer_set_peer_gain(MixerState& mixer, std::string_view speaker, float gain)
{
    std::lock_guard lock(mixer.mutex);
    find_peer(mixer, speaker).gain = voice_clamp_gain(gain);
}

void mixer_set_master_gain(MixerState& mixer, float gain)
{
    mixer.master_gain.store(voice_clamp_gain(gain), std::memory_order_relaxed);
}

bool mixer_quiet(MixerState& mixer)
{
    std::lock_guard lock(mixer.mutex);
    return std::all_of(
        mixer.peers.begin(), mixer.peers.end(), [](const auto& p) { return p.second.queue.empty(); });
}

void mixer_clear_peers(MixerState& mixer)
{
    std::lock_guard lock(mixer.mutex);
    mixer.peers.clear();
}

template <typename T>
void mixer_render(MixerState& mixer, T* out, size_t samples, int channels, double device_rate)
{
    std::unique_lock lock(mixer.mutex, std::try_to_lock);
    if (!lock.owns_lock()) {
        std::fill(out, out + samples, mixer_silence<T>());
        return;
    }
    const auto now = PeerBuffer::Clock::now();
    const float master = mixer.master_gain.load(std::memory_order_relaxed);
    const size_t group = static_cast<size_t>(std::max(channels, 1));
    const double step = 16000.0 / (device_rate > 0.0 ? device_rate : 1.0);
    const size_t frames = (samples + group - 1) / group;
    // Every queue advances by the same steps: the phase of each frame and how
    // far the queues move after it are worked out once per block, then each
    // speaker is mixed in one pass.
    constexpr size_t kBlock = 512;
    float mix[kBlock];
    float fraction[kBlock];
    size_t advance[kBlock];
    for (size_t first = 0; first < frames; first += kBlock) {
        const size_t count = std::min(kBlock, frames - first);
        for (size_t f = 0; f < count; ++f) {
            fraction[f] = static_cast<float>(mixer.phase);
            mixer.phase += step;
            // The phase is never negative, so truncation is floor.
            advance[f] = static_cast<size_t>(mixer.phase);
            mixer.phase -= static_cast<double>(advance[f]);
        }
        std::fill(mix, mix + count, 0.0f);
        for (auto& [id, peer] : mixer.peers) {
            SampleRing& q = peer.queue;
            // A short burst of talk that never fills the buffer is played
            // once nothing more has come for a while.
            if (!peer.playing && !q.empty()
                && (q.size() >= peer.target || now - peer.last_arrival > kTalkEnded))
                peer.playing = true;
            if (!peer.playing) {
                keep_depth(peer, 0);
                continue;
            }
            const size_t queued = q.size();
            size_t at = 0;
            for (size_t f = 0; f < count && at < queued; ++f) {
                const float a = q[at];
                const float b = at + 1 < queued ? q[at + 1] : a;
                mix[f] += ((b - a) * fraction[f] + a) * peer.gain;
                at += advance[f];
            }
            q.pop(at);
            // Ran dry: wait for a full buffer again rather than play each
            // frame the moment it comes.
            if (q.empty())
                peer.playing = false;
            keep_depth(peer, at);
        }
        for (size_t f = 0; f < count; ++f) {
            const T value = mixer_sample_from_float<T>(std::clamp(mix[f] * master, -1.0f, 1.0f));
            const size_t start = (first + f) * group;
            std::fill(out + start, out + std::min(start + group, samples), value);
        }
    }
}

template void mixer_render<float>(MixerState&, float*, size_t, int, double);
template void mixer_render<int16_t>(MixerState&, int16_t*, size_t, int, double);
template void mixer_render<uint16_t>(MixerState&, uint16_t*, size_t, int, double);
