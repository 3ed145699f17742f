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

PeerBuffer& find_peer(MixerState& mixer, std::string_view speaker)
{
    auto it = mixer.peers.find(std::string(speaker));
    if (it == mixer.peers.end())
        it = mixer.peers.try_emplace(std::string(speaker)).first;
    return it->second;
}

} // namespace

VoiceResult mixer_receive_frame(MixerState& mixer, std::string_view speaker, std::string_view payload, float gain)
{
    VoiceFrameBytes bytes;
    const std::string error = voice_frame_decode(payload, bytes);
    if (!error.empty())
        return VoiceResult::failure(QString::fromStdString(error));
    std::lock_guard lock(mixer.mutex);
    PeerBuffer& peer = find_peer(mixer, speaker);
    peer.gain = voice_clamp_gain(gain);
    for (uint8_t b : bytes)
        peer.queue.push(static_cast<float>(g711_ulaw_decode(b)) / 32768.0f);
    return VoiceResult::success();
}

void mixer_set_peer_gain(MixerState& mixer, std::string_view speaker, float gain)
{
    std::lock_guard lock(mixer.mutex);
    find_peer(mixer, speaker).gain = voice_clamp_gain(gain);
}

void mixer_set_master_gain(MixerState& mixer, float gain)
{
    std::lock_guard lock(mixer.mutex);
    mixer.master_gain = voice_clamp_gain(gain);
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
            const size_t queued = q.size();
            size_t at = 0;
            for (size_t f = 0; f < count && at < queued; ++f) {
                const float a = q[at];
                const float b = at + 1 < queued ? q[at + 1] : a;
                mix[f] += ((b - a) * fraction[f] + a) * peer.gain;
                at += advance[f];
            }
            q.pop(at);
        }
        for (size_t f = 0; f < count; ++f) {
            const T value = mixer_sample_from_float<T>(std::clamp(mix[f] * mixer.master_gain, -1.0f, 1.0f));
            const size_t start = (first + f) * group;
            std::fill(out + start, out + std::min(start + group, samples), value);
        }
    }
}

template void mixer_render<float>(MixerState&, float*, size_t, int, double);
template void mixer_render<int16_t>(MixerState&, int16_t*, size_t, int, double);
template void mixer_render<uint16_t>(MixerState&, uint16_t*, size_t, int, double);
