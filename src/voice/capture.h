// Capture and packetiser: the capture callback mixes each device block to
// mono, measures its level and, only while the user transmits, hands it to
// the packetiser over a bounded channel without waiting; the packetiser
// resamples to 16 kHz, cuts 320-sample frames and gives the frame texts of
// each block to the frame sink in one call.
#pragma once

#include "voice/voice_frame.h"
#include "voice/voice_link.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <semaphore>
#include <vector>

constexpr size_t kChunkChannelCapacity = 32;
// Mono samples per slot; a device block longer than this fills several.
constexpr size_t kChunkSlotSamples = 8192;

// Single producer (the capture callback), single consumer (the packetiser).
// The slots are allocated up front, so sending never allocates or waits.
class ChunkChannel
{
public:
    ChunkChannel();

    // Producer side. begin_send gives a free slot or nullptr when all 32 are
    // waiting; commit_send publishes the slot with its sample count.
    float* begin_send();
    void commit_send(size_t count);
    // Dropping the sender: the receiver sees Closed once the queue is empty.
    void close();

    enum class Receive { Chunk, Timeout, Closed };
    // Consumer side: waits up to timeout for a chunk; after Chunk, the chunk
    // stays valid until release().
    Receive receive(std::chrono::milliseconds timeout);
    const float* chunk_data() const;
    size_t chunk_size() const;
    void release();

    size_t waiting() const;

private:
    struct Slot
    {
        std::vector<float> samples;
        size_t count = 0;
    };
    std::array<Slot, kChunkChannelCapacity> m_slots;
    std::atomic<size_t> m_head { 0 };
    std::atomic<size_t> m_tail { 0 };
    std::atomic<bool> m_closed { false };
    std::counting_semaphore<kChunkChannelCapacity * 2> m_ready { 0 };
};

// The four cells of VoiceControls that the capture callback holds.
struct CaptureCells
{
    std::shared_ptr<std::atomic<bool>> running;
    std::shared_ptr<std::atomic<bool>> muted;
    std::shared_ptr<std::atomic<bool>> transmit;
    std::shared_ptr<std::atomic<float>> level;
};

// One capture callback: `samples` interleaved values in groups of channels.
// Instantiated for float, int16_t and uint16_t.
template <typename T>
void capture_process(
    const T* in, size_t samples, int channels, const CaptureCells& cells, ChunkChannel& channel);

// The packetiser's state, driven by its thread (or directly by tests).
class Packetizer
{
public:
    Packetizer(uint32_t capture_rate, VoiceFrameSink sink);

    void push(const float* samples, size_t count);
    // A pause in the audio: the unfinished frame is dropped and the next
    // utterance starts a fresh frame.
    void reset();

    double position() const { return m_position; }
    size_t input_size() const { return m_input.size(); }
    size_t output_size() const { return m_output.size(); }

private:
    double m_step;
    double m_position = 0.0;
    std::vector<float> m_input;
    std::vector<float> m_output;
    std::vector<VoiceFrameText> m_frames; // those of the block being pushed
    VoiceFrameSink m_sink;
};

// Body of the thread "morkalin-audio-packetizer": ends when the channel is
// closed; a receive that waits 100 ms resets the packetiser.
void packetizer_thread(uint32_t capture_rate, std::shared_ptr<ChunkChannel> channel, VoiceFrameSink sink);
