// Records the monitors of several sinks at once, as 16 kHz mono floats, on
// one thread of the test: the streams are opened back to back and read in
// lock-step, so sample i of every recording was played at the same moment
// (to within a few milliseconds). That common clock is what lets a test
// measure the delay from a talker's microphone to a listener's speaker.
#pragma once

#include <pulse/error.h>
#include <pulse/simple.h>

#include <QString>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace voice_test {

class MonitorRecorder
{
public:
    static constexpr int kRate = 16000;

    explicit MonitorRecorder(const std::vector<QString>& sinks)
        : m_tracks(sinks.size())
    {
        pa_sample_spec sample {};
        sample.format = PA_SAMPLE_FLOAT32LE;
        sample.rate = kRate;
        sample.channels = 1;
        pa_buffer_attr attr {};
        attr.maxlength = uint32_t(-1);
        attr.fragsize = kChunk * sizeof(float);
        for (const QString& sink : sinks) {
            const QByteArray device = (sink + ".monitor").toUtf8();
            int error = 0;
            pa_simple* s = pa_simple_new(nullptr, "morkalin-test", PA_STREAM_RECORD, device.constData(),
                "monitor", &sample, nullptr, &attr, &error);
            if (!s) {
                m_error = QString::fromUtf8(pa_strerror(error));
                return;
            }
            m_streams.push_back(s);
        }
        m_thread = std::thread([this] { read_all(); });
    }
    ~MonitorRecorder()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        for (pa_simple* s : m_streams)
            pa_simple_free(s);
    }
    MonitorRecorder(const MonitorRecorder&) = delete;
    MonitorRecorder& operator=(const MonitorRecorder&) = delete;

    bool ok() const { return m_error.isEmpty() && m_streams.size() == m_tracks.size(); }
    QString error() const { return m_error; }
    // Samples recorded so far on every track (the same count for all).
    size_t length() const
    {
        std::lock_guard lock(m_mutex);
        return m_tracks.empty() ? 0 : m_tracks.front().size();
    }
    std::vector<float> track(size_t i) const
    {
        std::lock_guard lock(m_mutex);
        return m_tracks.at(i);
    }

private:
    static constexpr size_t kChunk = 160; // 10 ms

    void read_all()
    {
        std::vector<float> chunk(kChunk);
        while (!m_stop) {
            for (size_t i = 0; i < m_streams.size(); ++i) {
                int error = 0;
                if (pa_simple_read(m_streams[i], chunk.data(), chunk.size() * sizeof(float), &error) < 0)
                    return;
                std::lock_guard lock(m_mutex);
                m_tracks[i].insert(m_tracks[i].end(), chunk.begin(), chunk.end());
            }
        }
    }

    std::vector<pa_simple*> m_streams;
    std::vector<std::vector<float>> m_tracks;
    mutable std::mutex m_mutex;
    std::atomic<bool> m_stop { false };
    std::thread m_thread;
    QString m_error;
};

} // namespace voice_test
