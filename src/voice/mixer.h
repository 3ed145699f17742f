// Receive queues and the playback mixer: one queue of decoded 16 kHz
// samples per speaking player (at most one second, oldest dropped), mixed
// with per-player and master gain into the playback stream, resampled to
// the device rate by linear interpolation.
//
// The playback callback only tries the mixer's mutex and plays silence when
// it is held; it allocates nothing.
#pragma once

#include "voice/sample_format.h"
#include "voice/voice_result.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

constexpr size_t kPeerQueueLimit = 16000;

// Fixed-capacity ring of samples; pushing into a full ring drops the oldest.
class SampleRing
{
public:
    explicit SampleRing(size_t capacity) : m_data(capacity) {}
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    float operator[](size_t i) const { return m_data[wrap(m_head + i)]; }
    void push(float x);
    void pop(size_t n);
    void clear() { m_head = m_size = 0; }

private:
    // Indices stay below twice the capacity, so one subtraction wraps them.
    size_t wrap(size_t i) const { return i >= m_data.size() ? i - m_data.size() : i; }

    std::vector<float> m_data;
    size_t m_head = 0;
    size_t m_size = 0;
};

struct PeerBuffer {
    SampleRing queue { kPeerQueueLimit };
    float gain = 1.0f;
};

struct MixerState {
    std::mutex mutex;
    std::unordered_map<std::string, PeerBuffer> peers;
    double phase = 0.0;
    float master_gain = 0.0f;
};

float voice_clamp_gain(float gain);

// Network worker: decodes one frame into the speaker's queue.
VoiceResult mixer_receive_frame(MixerState& mixer, std::string_view speaker, std::string_view payload, float gain);
void mixer_set_peer_gain(MixerState& mixer, std::string_view speaker, float gain);
void mixer_set_master_gain(MixerState& mixer, float gain);
void mixer_clear_peers(MixerState& mixer);

// Playback: fills `samples` interleaved values (channel groups) for a device
// running at device_rate. Instantiated for float, int16_t and uint16_t.
template <typename T>
void mixer_render(MixerState& mixer, T* out, size_t samples, int channels, double device_rate);
