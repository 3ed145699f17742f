// PortAudio behind the audio device layer. PortAudio's set-up and tear-down
// are not thread-safe, so every call outside the callbacks is serialised by
// one mutex; a session keeps PortAudio initialised, and each stream keeps
// its session, so device indices stay valid while anything uses them.
#include "voice/audio_backend.h"
#include "voice/voice_result.h"

#include <alsa/asoundlib.h>
#include <dlfcn.h>
#include <portaudio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <mutex>

namespace {

std::mutex& pa_mutex()
{
    static std::mutex m;
    return m;
}

// ALSA reports every card-less configuration it probes on stderr; those
// reports are expected on machines without a sound card.
void quiet_alsa_errors(const char*, int, const char*, int, const char*, ...)
{
}

// PortAudio asks for a JACK server on every start; the JACK library, which
// it brings in, prints its absence on stderr. Where that library is loaded
// its messages go nowhere.
void quiet_jack_messages()
{
    void* jack = dlopen("libjack.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (!jack)
        return;
    using Handler = void (*)(const char*);
    using SetHandler = void (*)(Handler);
    for (const char* setter : { "jack_set_error_function", "jack_set_info_function" })
        if (auto set = reinterpret_cast<SetHandler>(dlsym(jack, setter)))
            set([](const char*) {});
    dlclose(jack);
}

QString pa_error_text(PaError err)
{
    if (err == paUnanticipatedHostError) {
        const PaHostErrorInfo* info = Pa_GetLastHostErrorInfo();
        if (info && info->errorText && *info->errorText)
            return QString::fromUtf8(info->errorText);
    }
    return QString::fromUtf8(Pa_GetErrorText(err));
}

PaSampleFormat pa_format(SampleFormat f)
{
    return f == SampleFormat::I16 ? paInt16 : paFloat32;
}

class PaSession;

struct CallbackTarget
{
    SampleFormat format;
    int channels;
    AudioInputHandler* input = nullptr;
    AudioOutputHandler* output = nullptr;
};

int pa_input_callback(const void* in, void*, unsigned long frames, const PaStreamCallbackTimeInfo*,
    PaStreamCallbackFlags, void* user)
{
    auto* t = static_cast<CallbackTarget*>(user);
    if (!in)
        return paContinue;
    const size_t samples = frames * static_cast<size_t>(t->channels);
    if (t->format == SampleFormat::I16)
        t->input->on_input(static_cast<const int16_t*>(in), samples);
    else
        t->input->on_input(static_cast<const float*>(in), samples);
    return paContinue;
}

int pa_output_callback(const void*, void* out, unsigned long frames, const PaStreamCallbackTimeInfo*,
    PaStreamCallbackFlags, void* user)
{
    auto* t = static_cast<CallbackTarget*>(user);
    const size_t samples = frames * static_cast<size_t>(t->channels);
    if (t->format == SampleFormat::I16)
        t->output->on_output(static_cast<int16_t*>(out), samples);
    else
        t->output->on_output(static_cast<float*>(out), samples);
    return paContinue;
}

// An open stream with the callback target PortAudio points at; closing it
// first stops the callback, then the target and the session go.
class PaOpenStream final : public AudioStream
{
public:
    PaOpenStream(
        std::shared_ptr<PaSession> session, std::unique_ptr<CallbackTarget> target, ::PaStream* stream)
        : m_session(std::move(session))
        , m_target(std::move(target))
        , m_stream(stream)
    {
    }
    ~PaOpenStream() override
    {
        std::lock_guard lock(pa_mutex());
        Pa_CloseStream(m_stream);
    }
    bool start() override
    {
        std::lock_guard lock(pa_mutex());
        return Pa_StartStream(m_stream) == paNoError;
    }
    bool stop() override
    {
        std::lock_guard lock(pa_mutex());
        return Pa_StopStream(m_stream) == paNoError;
    }

private:
    std::shared_ptr<PaSession> m_session;
    std::unique_ptr<CallbackTarget> m_target;
    ::PaStream* m_stream;
};

class PaSession final : public AudioSession, public std::enable_shared_from_this<PaSession>
{
public:
    ~PaSession() override
    {
        std::lock_guard lock(pa_mutex());
        Pa_Terminate();
    }

    AudioExpected<std::vector<AudioDeviceInfo>> input_devices() override
    {
        std::lock_guard lock(pa_mutex());
        const int count = Pa_GetDeviceCount();
        if (count < 0)
            return pa_error_text(count);
        std::vector<AudioDeviceInfo> devices;
        for (int i = 0; i < count; ++i) {
            const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
            if (!info || info->maxInputChannels <= 0)
                continue;
            AudioDeviceInfo d;
            d.index = i;
            if (info->name && *info->name)
                d.name = std::string(info->name);
            devices.push_back(std::move(d));
        }
        return devices;
    }

    std::optional<int> default_input() override
    {
        std::lock_guard lock(pa_mutex());
        const PaDeviceIndex d = Pa_GetDefaultInputDevice();
        return d == paNoDevice ? std::nullopt : std::optional<int>(d);
    }

    std::optional<int> default_output() override
    {
        std::lock_guard lock(pa_mutex());
        const PaDeviceIndex d = Pa_GetDefaultOutputDevice();
        return d == paNoDevice ? std::nullopt : std::optional<int>(d);
    }

    AudioExpected<AudioStreamConfig> default_input_config(int device) override
    {
        return config(device, true);
    }
    AudioExpected<AudioStreamConfig> default_output_config(int device) override
    {
        return config(device, false);
    }

    AudioExpected<std::unique_ptr<AudioStream>> open_input(
        int device, const AudioStreamConfig& config, AudioInputHandler& handler) override
    {
        auto target = std::make_unique<CallbackTarget>(
            CallbackTarget { config.format, config.channels, &handler, nullptr });
        return open(device, config, true, std::move(target));
    }

    AudioExpected<std::unique_ptr<AudioStream>> open_output(
        int device, const AudioStreamConfig& config, AudioOutputHandler& handler) override
    {
        auto target = std::make_unique<CallbackTarget>(
            CallbackTarget { config.format, config.channels, nullptr, &handler });
        return open(device, config, false, std::move(target));
    }

private:
    AudioExpected<AudioStreamConfig> config(int device, bool input)
    {
        std::lock_guard lock(pa_mutex());
        const PaDeviceInfo* info = Pa_GetDeviceInfo(device);
        if (!info)
            return pa_error_text(paInvalidDevice);
        const int max = input ? info->maxInputChannels : info->maxOutputChannels;
        if (max <= 0)
            return pa_error_text(paInvalidChannelCount);
        // PortAudio reports what a device can take at most (32 for the ALSA
        // plugins); voice needs no more than stereo, and mono and stereo are
        // what every device's shared mode offers.
        AudioStreamConfig c;
        c.channels = std::min(max, 2);
        c.sample_rate = info->defaultSampleRate > 0 ? static_cast<uint32_t>(info->defaultSampleRate) : 48000;
        c.format = SampleFormat::F32;
        return c;
    }

    AudioExpected<std::unique_ptr<AudioStream>> open(
        int device, const AudioStreamConfig& config, bool input, std::unique_ptr<CallbackTarget> target)
    {
        // The callbacks hand over float or signed 16-bit samples only; any
        // other format would be read as one of those.
        if (config.format != SampleFormat::F32 && config.format != SampleFormat::I16)
            return QStringLiteral("รูปแบบเสียงนี้ยังไม่รองรับ: %1")
                .arg(QString::fromLatin1(sample_format_name(config.format)));
        std::lock_guard lock(pa_mutex());
        const PaDeviceInfo* info = Pa_GetDeviceInfo(device);
        if (!info)
            return pa_error_text(paInvalidDevice);
        PaStreamParameters params {};
        params.device = device;
        params.channelCount = config.channels;
        params.sampleFormat = pa_format(config.format);
        // Voice is captured in 20 ms frames: periods of that length wake
        // PortAudio's and the sound server's threads 50 times a second, where
        // the device's low-latency default would wake them several hundred
        // times, and add no delay a frame does not add anyway. Playback keeps
        // a shallow buffer of three 10 ms periods, since its depth is all
        // delay; two ran dry now and then on a busy machine. Periods of
        // 20 ms (a 60 ms buffer) put the voice delay under load over its
        // bound; playback pauses instead while nobody is heard.
        params.suggestedLatency
            = input ? info->defaultHighInputLatency : std::max(info->defaultLowOutputLatency, 0.03);
        const unsigned long period = std::max<uint32_t>(config.sample_rate / (input ? 50 : 100), 64);
        ::PaStream* stream = nullptr;
        const PaError err
            = Pa_OpenStream(&stream, input ? &params : nullptr, input ? nullptr : &params, config.sample_rate,
                period, paNoFlag, input ? pa_input_callback : pa_output_callback, target.get());
        if (err != paNoError)
            return pa_error_text(err);
        if (const PaStreamInfo* opened = Pa_GetStreamInfo(stream))
            qCInfo(lcVoice, "%s stream: %u Hz, %d channels, latency %.0f ms", input ? "input" : "output",
                config.sample_rate, config.channels,
                1000.0 * (input ? opened->inputLatency : opened->outputLatency));
        return std::unique_ptr<AudioStream>(
            std::make_unique<PaOpenStream>(shared_from_this(), std::move(target), stream));
    }
};

class PortAudioBackend final : public AudioBackend
{
public:
    AudioExpected<std::shared_ptr<AudioSession>> open_session() override
    {
        std::lock_guard lock(pa_mutex());
        static const bool prepared = [] {
            snd_lib_error_set_handler(quiet_alsa_errors);
            quiet_jack_messages();
            return true;
        }();
        (void)prepared;
        const PaError err = Pa_Initialize();
        if (err != paNoError)
            return pa_error_text(err);
        return std::shared_ptr<AudioSession>(std::make_shared<PaSession>());
    }
};

} // namespace

std::shared_ptr<AudioBackend> audio_backend_portaudio()
{
    static std::shared_ptr<AudioBackend> backend = std::make_shared<PortAudioBackend>();
    return backend;
}
