/*
 * Carries audio from the device callback to the frame sink across two threads. capture_process
 * writes samples straight into a ChunkChannel slot, and packetizer_thread drains the slots into a
 * Packetizer, which keeps leftover input and output between blocks. The channel's head and tail
 * are running counts, reduced to a slot index only on access: the producer alone advances tail,
 * the consumer alone advances head. The semaphore merely wakes the consumer; the two counts decide
 * whether a chunk is there.
 */
#include "voice/capture.h"

#include "voice/sample_format.h"

#include <algorithm>
#include <cmath>

ChunkChannel::ChunkChannel()
{
    for (Slot& slot : m_slots)
        slot.samples.resize(kChunkSlotSamples);
}

float* ChunkChannel::begin_send()
{
    const size_t tail = m_tail.load(std::memory_order_relaxed);
    // Acquiring head pairs with the store in release(), so a slot is written again only after the
    // consumer has finished with it. With tail 40 and head 8 the difference is 32, so no slot is
    // free.
    if (m_closed.load(std::memory_order_relaxed)
        || tail - m_head.load(std::memory_order_acquire) >= kChunkChannelCapacity)
        return nullptr;
    return m_slots[tail % kChunkChannelCapacity].samples.data();
}

void ChunkChannel::commit_send(size_t count)
{
    const size_t tail = m_tail.load(std::memory_order_relaxed);
    m_slots[tail % kChunkChannelCapacity].count = count;
    // This must follow the writes to the samples and count: a consumer that sees the new tail then
    // also sees the filled slot.
    m_tail.store(tail + 1, std::memory_order_release);
    m_ready.release();
}

void ChunkChannel::close()
{
    m_closed.store(true, std::memory_order_release);
    m_ready.release();
}

ChunkChannel::Receive ChunkChannel::receive(std::chrono::milliseconds timeout)
{
    for (;;) {
        // The queue is looked at before the closed flag, so chunks already waiting come out ahead
        // of Closed.
        if (m_head.load(std::memory_order_relaxed) != m_tail.load(std::memory_order_acquire)) {
            // The slot's own release may still be pending; take it if so.
            (void)m_ready.try_acquire();
            return Receive::Chunk;
        }
        if (m_closed.load(std::memory_order_acquire))
            return Receive::Closed;
        // A permit can be left over from a chunk already taken, so waking alone proves nothing.
        // Each new wait gets the full timeout again.
        if (!m_ready.try_acquire_for(timeout))
            return m_closed.load(std::memory_order_acquire) ? Receive::Closed : Receive::Timeout;
        // Woken: loop to see whether it was a chunk or the close.
        if (m_head.load(std::memory_order_relaxed) != m_tail.load(std::memory_order_acquire))
            return Receive::Chunk;
    }
}

const float* ChunkChannel::chunk_data() const
{
    return m_slots[m_head.load(std::memory_order_relaxed) % kChunkChannelCapacity].samples.data();
}

size_t ChunkChannel::chunk_size() const
{
    return m_slots[m_head.load(std::memory_order_relaxed) % kChunkChannelCapacity].count;
}

void ChunkChannel::release()
{
    m_head.store(m_head.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

size_t ChunkChannel::waiting() const
{
    return m_tail.load(std::memory_order_acquire) - m_head.load(std::memory_order_acquire);
}

template <typename T>
void capture_process(
    const T* in, size_t samples, int channels, const CaptureCells& cells, ChunkChannel& channel)
{
    if (!cells.running->load(std::memory_order_relaxed) || cells.muted->load(std::memory_order_relaxed)
        || !cells.transmit->load(std::memory_order_relaxed)) {
        cells.level->store(0.0f, std::memory_order_relaxed);
        return;
    }
    const size_t group = static_cast<size_t>(std::max(channels, 1));
    const float scale = 1.0f / static_cast<float>(group);
    float level = 0.0f;
    float* slot = channel.begin_send();
    size_t filled = 0;
    for (size_t start = 0; start < samples; start += group) {
        float sum = 0.0f;
        const size_t end = std::min(start + group, samples);
        for (size_t i = start; i < end; ++i)
            sum += sample_to_float(in[i]);
        const float mono = sum * scale;
        if (!std::isnan(mono))
            level = std::max(level, std::fabs(mono));
        // Without a free slot the rest of the block is dropped, but the loop goes on so that the
        // level still covers it.
        if (!slot)
            continue;
        slot[filled++] = mono;
        if (filled == kChunkSlotSamples) {
            channel.commit_send(filled);
            slot = channel.begin_send();
            filled = 0;
        }
    }
    // A part-filled slot is sent at the end of the callback instead of waiting for more: 10000
    // mono samples go out as chunks of 8192 and 1808.
    if (slot && filled > 0)
        channel.commit_send(filled);
    cells.level->store(std::min(level, 1.0f), std::memory_order_relaxed);
}

template void capture_process<float>(const float*, size_t, int, const CaptureCells&, ChunkChannel&);
template void capture_process<int16_t>(const int16_t*, size_t, int, const CaptureCells&, ChunkChannel&);
template void capture_process<uint16_t>(const uint16_t*, size_t, int, const CaptureCells&, ChunkChannel&);

Packetizer::Packetizer(uint32_t capture_rate, VoiceFrameSink sink)
    : m_step(static_cast<double>(capture_rate) / 16000.0)
    , m_sink(std::move(sink))
{
    m_input.reserve(kChunkSlotSamples * 2);
    m_output.reserve(kVoiceFrameSamples * 4);
    m_frames.reserve(4);
}

void Packetizer::push(const float* samples, size_t count)
{
    m_input.insert(m_input.end(), samples, samples + count);

    // Interpolation reads samples i and i + 1, so the last input sample waits until its successor
    // arrives. At 48000 Hz the step is 3, and 480 samples give 160 outputs.
    while (static_cast<double>(m_input.size()) > m_position + 1.0) {
        const auto i = static_cast<size_t>(m_position);
        const float a = m_input[i];
        const float b = m_input[i + 1];
        const auto f = static_cast<float>(m_position - static_cast<double>(i));
        m_output.push_back((b - a) * f + a);
        m_position += m_step;
    }

    const auto whole = static_cast<size_t>(std::floor(m_position));
    if (whole > 0) {
        // The position may lie beyond the input. With step 3 and 479 samples it ends at 480: all
        // 479 are erased and position 1 remains, so the next block starts at the right sample.
        const size_t n = std::min(whole, m_input.size());
        m_input.erase(m_input.begin(), m_input.begin() + static_cast<std::ptrdiff_t>(n));
        m_position -= static_cast<double>(n);
    }

    size_t used = 0;
    m_frames.clear();
    // Samples short of a frame stay for the next push: 500 queued samples give one frame and leave
    // 180.
    while (m_output.size() - used >= kVoiceFrameSamples) {
        voice_frame_encode(m_output.data() + used, m_frames.emplace_back());
        used += kVoiceFrameSamples;
    }
    m_output.erase(m_output.begin(), m_output.begin() + static_cast<std::ptrdiff_t>(used));
    if (m_sink && !m_frames.empty())
        m_sink(m_frames);
}

void Packetizer::reset()
{
    m_input.clear();
    m_output.clear();
    // The position indexes m_input, so it has to go back to zero together with the emptied input.
    m_position = 0.0;
}

void packetizer_thread(uint32_t capture_rate, std::shared_ptr<ChunkChannel> channel, VoiceFrameSink sink)
{
    Packetizer packetizer(capture_rate, std::move(sink));
    // A gap of 100 ms ends the frame in progress; after it, nothing comes
    // until the user transmits again, so the thread sleeps until then.
    bool gap = false;
    for (;;) {
        switch (channel->receive(
            gap ? std::chrono::milliseconds(std::chrono::hours(1)) : std::chrono::milliseconds(100))) {
        case ChunkChannel::Receive::Closed:
            return;
        case ChunkChannel::Receive::Timeout:
            // Only the first timeout of a gap resets; later ones find nothing new to drop.
            if (!gap)
                packetizer.reset();
            gap = true;
            break;
        case ChunkChannel::Receive::Chunk:
            gap = false;
            packetizer.push(channel->chunk_data(), channel->chunk_size());
            // The slot is given back only after push has copied its samples, since the producer
            // may then overwrite it.
            channel->release();
            break;
        }
    }
}
