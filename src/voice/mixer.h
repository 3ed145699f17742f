// Receive queues and the playback mixer: one queue of decoded 16 kHz
// samples per speaking player (at most one second, oldest dropped), mixed
// with per-player and master gain into the playback stream, resampled to
// the device rate by linear interpolation.
//
// Each queue is a small jitter buffer: a speaker starts (and, after running
// dry, restarts) only once a target depth is queued, the target follows the
// lateness of the frames' arrivals, and audio queued beyond the target for
// a while (after a stall of the playback device or a burst of late frames)
// is cut out with a short cross-fade, so the delay comes back to the target
// instead of staying as long as the longest stall.
//
// The playback callback only tries the mixer's mutex and plays silence when
// it is held; it allocates nothing. The master gain is an atomic cell beside
// the lock, so the UI thread sets it without ever taking the mutex.
#pragma once

#include "voice/sample_format.h"
#include "voice/voice_frame.h"
#include "voice/voice_result.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

constexpr size_t kPeerQueueLimit = 16000;
// The jitter buffer's depth: two frames on a steady link, at most six.
constexpr size_t kJitterTargetMin = 2 * kVoiceFrameSamples;
constexpr size_t kJitterTargetMax = 6 * kVoiceFrameSamples;
// How much of each speaker is played between two looks at the spare depth.
constexpr size_t kJitterWindowSamples = 8000;
// Samples blended where excess audio is cut out.
constexpr size_t kJitterFadeSamples = 64;

// Fixed-capacity ring of samples; pushing into a full ring drops the oldest.
class SampleRing
{
public:
    explicit SampleRing(size_t capacity)
        : m_data(capacity)
    {
    }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    float operator[](size_t i) const { return m_data[wrap(m_head + i)]; }
    void set(size_t i, float x) { m_data[wrap(m_head + i)] = x; }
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

struct PeerBuffer
{
    using Clock = std::chrono::steady_clock;

    SampleRing queue { kPeerQueueLimit };
    float gain = 1.0f;
    // False until the queue first reaches the target depth, and again after
    // it ran dry: a speaker plays only from a filled buffer.
    bool playing = false;
    size_t target = kJitterTargetMin;
    // How late frames have been arriving lately, in samples (decays).
    double lateness = 0.0;
    Clock::time_point last_arrival {};
    // The audio of the frames that came together at the last arrival (a
    // sender's block of frames comes at once): it lasts until the next is due.
    size_t arrived_samples = 0;
    // The smallest depth seen after a playback period in this window, and
    // how much has been played in it.
    size_t window_low = SIZE_MAX;
    size_t window_played = 0;
};

struct MixerState
{
    std::mutex mutex;
    std::unordered_map<std::string, PeerBuffer> peers;
    double phase = 0.0;
    std::atomic<float> master_gain { 0.0f };
    // Frames taken in so far, and whether the playback stream is paused
    // (the audio thread pauses it while nobody is heard).
    std::atomic<uint64_t> frames_received { 0 };
    std::atomic<bool> playback_paused { false };
};
static_assert(std::atomic<float>::is_always_lock_free, "the playback callback must never wait on the gain");

float voice_clamp_gain(float gain);

// Network worker: decodes one frame into the speaker's queue; `arrived` is
// when it came in (the jitter buffer's lateness is measured from it).
VoiceResult mixer_receive_frame(MixerState& mixer, std::string_view speaker, std::string_view payload,
    float gain, PeerBuffer::Clock::time_point arrived = PeerBuffer::Clock::now());
void mixer_set_peer_gain(MixerState& mixer, std::string_view speaker, float gain);
// Any thread; never waits.
void mixer_set_master_gain(MixerState& mixer, float gain);
void mixer_clear_peers(MixerState& mixer);
// True when no speaker has anything queued (takes the mixer's lock).
bool mixer_quiet(MixerState& mixer);

// Playback: fills `samples` interleaved values (channel groups) for a device
// running at device_rate. Instantiated for float, int16_t and uint16_t.
template <typename T>
void mixer_render(MixerState& mixer, T* out, size_t samples, int channels, double device_rate);
