// The voice engine: the shared controls (VoiceControls), the start sequence
// that opens the chosen microphone and the default speaker on the audio
// thread "morkalin-windows-audio" (10 s limit), the stop handshake (2 s
// limit), the input device list, and the receive call of the live session.
//
// Start, stop and the device list wait on the audio library and run only on
// the voice engine's own thread (voice_engine.h); the switches and gains
// are set from the UI thread; voice_receive_frame runs on the network
// worker. UI state reaches the audio threads only through the atomic cells.
#pragma once

#include "voice/audio_backend.h"
#include "voice/mixer.h"
#include "voice/voice_link.h"
#include "voice/voice_result.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct VoiceStopSlot;

// Tells the audio thread that something it follows changed: a stop request,
// a frame for paused playback, the microphone switches. One per program run.
struct AudioWake
{
    std::mutex mutex;
    std::condition_variable cv;
    uint64_t generation = 0;
    void notify()
    {
        {
            std::lock_guard lock(mutex);
            ++generation;
        }
        cv.notify_all();
    }
};

// One per program run; copies share the same cells.
struct VoiceControls
{
    std::shared_ptr<std::atomic<bool>> running;
    std::shared_ptr<std::atomic<bool>> muted;
    std::shared_ptr<std::atomic<bool>> transmit;
    std::shared_ptr<std::atomic<float>> level;
    std::shared_ptr<MixerState> mixer;
    std::shared_ptr<VoiceStopSlot> stop_slot;
    std::shared_ptr<AudioWake> wake;
    std::shared_ptr<AudioBackend> backend;
};

// The default backend is the PulseAudio one.
VoiceControls voice_controls_new(std::shared_ptr<AudioBackend> backend = {});

// Any thread: the microphone switches and the master gain (limited to
// 0..2). The microphone stream runs only while the user transmits: a change
// of the switches wakes the audio thread to start or stop it.
void voice_controls_apply(
    const VoiceControls& controls, bool running, bool muted, bool transmit, float master_gain);

// Opens the devices and starts the streams; blocks for at most about 10 s.
// An empty device name or "default" means the system's default microphone.
VoiceResult audio_start(const VoiceControls& controls, VoiceFrameSink sink, const QString& device_name);

// Stops a running engine (waiting at most 2 s for the audio thread) and
// empties the mixer. Safe to call when nothing runs.
void audio_stop(const VoiceControls& controls);

struct InputDeviceEntry
{
    QString id; // stored as the microphone id, handed back to audio_start
    QString label; // shown to the user
};

// The microphones, or the Thai error text.
using InputDeviceListing = std::variant<std::vector<InputDeviceEntry>, QString>;
InputDeviceListing voice_list_input_devices(const VoiceControls& controls);

// The entries for an enumerated device list: a device's name is its id and
// its description (or else its name) the label; a device whose name cannot be read gets the label
// "ไมโครโฟน {position}" and the id "#input-{position}", which audio_start
// opens like a name.
std::vector<InputDeviceEntry> voice_input_entries(const std::vector<AudioDeviceInfo>& devices);

// The device to open for a microphone id (a name, or a description as
// earlier versions saved it), or the Thai error text.
std::variant<int, QString> voice_pick_input_device(
    const std::vector<AudioDeviceInfo>& devices, std::optional<int> default_input, const QString& id);

// Network worker: one inbound frame of a nearby speaker into the mixer.
VoiceResult voice_receive_frame(
    const VoiceControls& controls, std::string_view speaker, std::string_view payload, float gain);
// A nearby speaker's gain from the live state (takes the mixer's lock).
void voice_set_peer_gain(const VoiceControls& controls, std::string_view speaker, float gain);

inline constexpr const char* kAudioThreadName = "morkalin-windows-audio";
inline constexpr const char* kPacketizerThreadName = "morkalin-audio-packetizer";
