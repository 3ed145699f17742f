// A stand-in for the audio device layer: scripted devices, configurations,
// faults and stalls, and the handlers the engine installed, so that tests
// can drive the callbacks themselves.
#pragma once

#include "voice/audio_backend.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

// Must be owned by a shared_ptr, because open_session() calls shared_from_this(), which throws
// std::bad_weak_ptr otherwise. Sessions and streams hold a shared_ptr back to the backend, so its
// counters still exist when the last stream closes.
class FakeAudioBackend : public AudioBackend, public std::enable_shared_from_this<FakeAudioBackend>
{
public:
    // Read without the mutex at the moment of each call, so a test changes a field only while no
    // other thread can be reading it. An empty error string lets the call succeed.
    struct Script
    {
        QString session_error;
        std::vector<AudioDeviceInfo> inputs = { { 0, std::string("Fake Mic"), {} } };
        std::optional<int> default_input = 0;
        std::optional<int> default_output = 10;
        AudioStreamConfig input_config { 1, 48000, SampleFormat::F32 };
        AudioStreamConfig output_config { 2, 48000, SampleFormat::F32 };
        QString input_config_error, output_config_error, input_open_error, output_open_error;
        bool start_fails = false;
        std::set<std::string> failing_threads;
        // Started output streams are pulled like a device: one period of
        // 480 frames every 10 ms, kept in `rendered`.
        bool drive_output = false;
    };

    // A device call that hangs, as a stuck driver does, until the test lets
    // it go: the test waits for the engine to give up rather than for a
    // fixed delay to run out.
    class Stall
    {
    public:
        void hold()
        {
            std::lock_guard lock(m_mutex);
            m_held = true;
        }
        // The flag changes under the lock, so a thread about to sleep in pass() cannot miss the
        // wake-up. All waiters are woken, since several streams may be closing at once.
        void release()
        {
            {
                std::lock_guard lock(m_mutex);
                m_held = false;
            }
            m_released.notify_all();
        }
        // Returns at once unless hold() came first. The predicate covers spurious wake-ups and a
        // release() that comes before the wait.
        void pass()
        {
            std::unique_lock lock(m_mutex);
            m_released.wait(lock, [this] { return !m_held; });
        }

    private:
        std::mutex m_mutex;
        std::condition_variable m_released;
        bool m_held = false;
    };

    Script script;
    Stall open_stall; // opening the input
    Stall destroy_stall; // closing a stream
    // Guards the handler pointers, `opened_input` and `rendered`. The counters are atomic and need
    // no lock.
    std::mutex mutex;
    // Borrowed, replaced by each open and not reset when a stream closes, so a test may use them
    // only while the handler is alive.
    AudioInputHandler* input = nullptr;
    AudioOutputHandler* output = nullptr;
    int opened_input = -1;
    std::atomic<int> live_streams { 0 };
    std::atomic<int> threads_spawned { 0 };
    // Threads of the engine that have not yet finished, their captures
    // included: a test ends only once this is zero, so that no thread is
    // cut off by the end of the process.
    std::shared_ptr<std::atomic<int>> threads_running = std::make_shared<std::atomic<int>>(0);
    std::atomic<int> outputs_opened { 0 };
    std::atomic<int> outputs_paused { 0 }; // output streams stopped and not started again
    std::atomic<int> inputs_paused { 0 }; // input streams stopped and not started again
    std::atomic<int> inputs_started { 0 }; // starts of input streams, the first included
    std::vector<float> rendered;

    std::vector<float> rendered_copy()
    {
        std::lock_guard lock(mutex);
        return rendered;
    }

    // A null output handler marks an input stream, which never calls its handler itself: the test
    // does that through `input`.
    class Stream : public AudioStream
    {
    public:
        Stream(std::shared_ptr<FakeAudioBackend> b, AudioOutputHandler* output = nullptr, int channels = 1)
            : m_b(std::move(b))
            , m_output(output)
            , m_channels(channels)
        {
            ++m_b->live_streams;
        }
        // The driver is joined first, as destroying a joinable std::thread ends the process. The
        // count drops only after the stall, so a close that hangs still shows as a live stream.
        ~Stream() override
        {
            m_stop = true;
            if (m_driver.joinable())
                m_driver.join();
            m_b->destroy_stall.pass();
            --m_b->live_streams;
        }
        bool start() override
        {
            if (m_b->script.start_fails)
                return false;
            if (!m_output) {
                // exchange() returns the former state: a first start subtracts 0, a start after
                // stop() subtracts 1.
                m_b->inputs_paused -= m_paused.exchange(false);
                ++m_b->inputs_started;
            }
            if (m_output) {
                m_b->outputs_paused -= m_paused.exchange(false);
                if (m_b->script.drive_output) {
                    // Cleared before the thread starts, or drive() would see the true left by
                    // stop() and end at once. A restart relies on stop() having joined the former
                    // driver, because assigning to a joinable std::thread calls std::terminate.
                    m_stop = false;
                    m_driver = std::thread([this] { drive(); });
                }
            }
            return true;
        }
        // Once the join returns, the driver makes no more on_output() calls until the next start.
        // The join may wait out the rest of a 10 ms sleep.
        bool stop() override
        {
            m_stop = true;
            if (m_driver.joinable())
                m_driver.join();
            if (m_output)
                m_b->outputs_paused += !m_paused.exchange(true);
            else
                m_b->inputs_paused += !m_paused.exchange(true);
            return true;
        }

    private:
        void drive()
        {
            std::vector<float> period(480 * static_cast<size_t>(m_channels));
            while (!m_stop) {
                // Called without the mutex, so a slow handler does not hold up rendered_copy().
                // The size counts samples, not frames: 480 frames of 2 channels make 960.
                m_output->on_output(period.data(), period.size());
                {
                    std::lock_guard lock(m_b->mutex);
                    m_b->rendered.insert(m_b->rendered.end(), period.begin(), period.end());
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }

        std::shared_ptr<FakeAudioBackend> m_b;
        AudioOutputHandler* m_output;
        int m_channels;
        std::atomic<bool> m_stop { false };
        std::atomic<bool> m_paused { false };
        std::thread m_driver;
    };

    class Session : public AudioSession
    {
    public:
        explicit Session(std::shared_ptr<FakeAudioBackend> b)
            : m_b(std::move(b))
        {
        }
        AudioExpected<std::vector<AudioDeviceInfo>> input_devices() override { return m_b->script.inputs; }
        std::optional<int> default_input() override { return m_b->script.default_input; }
        std::optional<int> default_output() override { return m_b->script.default_output; }
        AudioExpected<AudioStreamConfig> default_input_config(int) override
        {
            if (!m_b->script.input_config_error.isEmpty())
                return m_b->script.input_config_error;
            return m_b->script.input_config;
        }
        AudioExpected<AudioStreamConfig> default_output_config(int) override
        {
            if (!m_b->script.output_config_error.isEmpty())
                return m_b->script.output_config_error;
            return m_b->script.output_config;
        }
        AudioExpected<std::unique_ptr<AudioStream>> open_input(
            int device, const AudioStreamConfig&, AudioInputHandler& handler) override
        {
            // Stalls before the mutex is taken and the error is read, so during the hang a test
            // can still lock `mutex` and choose the outcome.
            m_b->open_stall.pass();
            if (!m_b->script.input_open_error.isEmpty())
                return m_b->script.input_open_error;
            std::lock_guard lock(m_b->mutex);
            m_b->input = &handler;
            m_b->opened_input = device;
            return std::unique_ptr<AudioStream>(std::make_unique<Stream>(m_b));
        }
        AudioExpected<std::unique_ptr<AudioStream>> open_output(
            int, const AudioStreamConfig& config, AudioOutputHandler& handler) override
        {
            if (!m_b->script.output_open_error.isEmpty())
                return m_b->script.output_open_error;
            std::lock_guard lock(m_b->mutex);
            m_b->output = &handler;
            ++m_b->outputs_opened;
            // The handler is kept twice: in `output` for tests that call it themselves, and in the
            // stream for drive().
            return std::unique_ptr<AudioStream>(std::make_unique<Stream>(m_b, &handler, config.channels));
        }

    private:
        std::shared_ptr<FakeAudioBackend> m_b;
    };

    AudioExpected<std::shared_ptr<AudioSession>> open_session() override
    {
        if (!script.session_error.isEmpty())
            return script.session_error;
        return std::shared_ptr<AudioSession>(std::make_shared<Session>(shared_from_this()));
    }

    QString spawn_thread(const char* name, std::function<void()> body) override
    {
        if (script.failing_threads.count(name))
            return QStringLiteral("Resource temporarily unavailable");
        ++threads_spawned;
        // Counted before the spawn, because the new thread may finish and count down before the
        // spawning call returns.
        ++*threads_running;
        // The lambda holds the counter rather than `this`, so it can count down even after the
        // backend is gone. The body is destroyed before the count drops, so that the destructors
        // of its captures have run by then.
        const QString error
            = AudioBackend::spawn_thread(name, [running = threads_running, body = std::move(body)]() mutable {
                  body();
                  body = nullptr;
                  --*running;
              });
        // No thread will run the lambda in this case, so its decrement is made here.
        if (!error.isEmpty())
            --*threads_running;
        return error;
    }
};
