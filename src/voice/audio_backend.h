// The audio device layer under the voice engine and the announcement
// player: device enumeration, default devices, default stream
// configurations and callback streams. libpulse implements it here; tests
// may put a fake in its place.
#pragma once

#include "voice/sample_format.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

template <typename T>
using AudioExpected = std::variant<T, QString>; // the value, or the library's description of the fault

template <typename T> const QString* audio_error(const AudioExpected<T>& e)
{
    return std::get_if<QString>(&e);
}

struct AudioDeviceInfo
{
    int index = -1; // the backend's own handle for the device
    // The server's name of the device, unique among them; absent when it
    // cannot be read.
    std::optional<std::string> name;
    // The name people read; several devices may share one.
    std::optional<std::string> description;
};

struct AudioStreamConfig
{
    int channels = 1;
    uint32_t sample_rate = 48000;
    SampleFormat format = SampleFormat::F32;
};

// Called on the backend's real-time thread with interleaved samples of the
// stream's format. They must not allocate, block or take a waiting lock.
class AudioInputHandler
{
public:
    virtual ~AudioInputHandler() = default;
    virtual void on_input(const float* in, size_t samples) = 0;
    virtual void on_input(const int16_t* in, size_t samples) = 0;
    virtual void on_input(const uint16_t* in, size_t samples) = 0;
};

class AudioOutputHandler
{
public:
    virtual ~AudioOutputHandler() = default;
    virtual void on_output(float* out, size_t samples) = 0;
    virtual void on_output(int16_t* out, size_t samples) = 0;
    virtual void on_output(uint16_t* out, size_t samples) = 0;
};

// A built stream; destroying it stops the callback first, after which the
// handler is no longer touched. A stopped stream may be started again.
class AudioStream
{
public:
    virtual ~AudioStream() = default;
    virtual bool start() = 0;
    // Plays out what is queued, then no callback comes until the next start.
    virtual bool stop() = 0;
};

// One view of the devices: indices stay valid while the session lives.
class AudioSession
{
public:
    virtual ~AudioSession() = default;
    virtual AudioExpected<std::vector<AudioDeviceInfo>> input_devices() = 0;
    virtual std::optional<int> default_input() = 0;
    virtual std::optional<int> default_output() = 0;
    virtual AudioExpected<AudioStreamConfig> default_input_config(int device) = 0;
    virtual AudioExpected<AudioStreamConfig> default_output_config(int device) = 0;
    // The handler must outlive the stream.
    virtual AudioExpected<std::unique_ptr<AudioStream>> open_input(
        int device, const AudioStreamConfig& config, AudioInputHandler& handler)
        = 0;
    virtual AudioExpected<std::unique_ptr<AudioStream>> open_output(
        int device, const AudioStreamConfig& config, AudioOutputHandler& handler)
        = 0;
};

class AudioBackend
{
public:
    virtual ~AudioBackend() = default;
    // Streams opened from the session keep what they need alive themselves.
    virtual AudioExpected<std::shared_ptr<AudioSession>> open_session() = 0;
    // Starts a named, detached thread; returns the system's description of
    // the failure, or an empty text.
    virtual QString spawn_thread(const char* name, std::function<void()> body);
    // From now on, each microphone that comes or goes calls changed on the
    // calling thread, from its Qt event loop, for as long as the returned
    // handle lives; it is dropped on the same thread. None when the backend
    // tells of no such changes.
    virtual std::shared_ptr<void> follow_input_devices(std::function<void()> changed)
    {
        static_cast<void>(changed);
        return nullptr;
    }
};

// The process-wide backend on the PulseAudio sound server.
std::shared_ptr<AudioBackend> audio_backend_pulse();

// Names the calling thread (the system keeps the first 15 bytes).
void voice_name_thread(const char* name);
