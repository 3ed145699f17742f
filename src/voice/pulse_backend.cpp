// libpulse behind the audio device layer, through its asynchronous API. A
// session is one connection to the sound server, run by one threaded main
// loop: the streams of a session are served on that one thread, which calls
// the handlers when the server asks for samples or hands some over. Every
// call from outside takes the main loop's lock and waits on it for the
// server's reply; the main loop wakes those waits, and a connection or a
// stream that fails wakes them too.
#include "voice/audio_backend.h"
#include "voice/voice_result.h"

#include <pulse/glib-mainloop.h>
#include <pulse/pulseaudio.h>

#include <glib.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The main loop's lock, held for a scope by a thread other than the loop's.
class LoopLock
{
public:
    explicit LoopLock(pa_threaded_mainloop* loop)
        : m_loop(loop)
    {
        pa_threaded_mainloop_lock(m_loop);
    }
    ~LoopLock() { pa_threaded_mainloop_unlock(m_loop); }
    LoopLock(const LoopLock&) = delete;
    LoopLock& operator=(const LoopLock&) = delete;

private:
    pa_threaded_mainloop* m_loop;
};

struct DeviceDetails
{
    uint32_t index = PA_INVALID_INDEX;
    std::string name; // the server's name of the device, which streams connect to
    std::string description; // the name people read
    pa_sample_spec sample {};
};

void copy_details(
    DeviceDetails& d, uint32_t index, const char* name, const char* description, const pa_sample_spec& sample)
{
    d.index = index;
    d.name = name ? name : "";
    d.description = description ? description : "";
    d.sample = sample;
}

// What the info callbacks fill in, for one query.
struct DeviceQuery
{
    pa_threaded_mainloop* loop;
    std::vector<DeviceDetails> found;
};

// The same for sources and sinks (pa_source_info, pa_sink_info).
template <typename Info> void on_device_info(pa_context*, const Info* info, int eol, void* user)
{
    auto* q = static_cast<DeviceQuery*>(user);
    if (eol == 0 && info)
        copy_details(q->found.emplace_back(), info->index, info->name, info->description, info->sample_spec);
    if (eol != 0)
        pa_threaded_mainloop_signal(q->loop, 0);
}
constexpr auto on_source_info = on_device_info<pa_source_info>;
constexpr auto on_sink_info = on_device_info<pa_sink_info>;

struct ServerQuery
{
    pa_threaded_mainloop* loop;
    std::string default_source, default_sink;
};

void on_server_info(pa_context*, const pa_server_info* info, void* user)
{
    auto* q = static_cast<ServerQuery*>(user);
    if (info) {
        q->default_source = info->default_source_name ? info->default_source_name : "";
        q->default_sink = info->default_sink_name ? info->default_sink_name : "";
    }
    pa_threaded_mainloop_signal(q->loop, 0);
}

void on_done(pa_stream*, int, void* user)
{
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(user), 0);
}

void on_context_state(pa_context* context, void* user)
{
    const pa_context_state_t state = pa_context_get_state(context);
    if (state == PA_CONTEXT_FAILED)
        qCWarning(lcVoice, "audio: the connection to the sound server failed: %s",
            pa_strerror(pa_context_errno(context)));
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(user), 0);
}

struct CallbackTarget
{
    SampleFormat format;
    int channels;
    AudioInputHandler* input = nullptr;
    AudioOutputHandler* output = nullptr;
    pa_threaded_mainloop* loop = nullptr;
    // Set by start and cleared by stop, under the main loop's lock: the
    // handler is called only between the two.
    bool active = false;
    // Playback: what is left of the server's requests unanswered, so that
    // less than its whole buffer is kept queued (see open).
    size_t holdback = 0;

    size_t sample_bytes() const { return format == SampleFormat::I16 ? sizeof(int16_t) : sizeof(float); }
};

// Fills up to `bytes` of the playback buffer but the target's holdback, in
// whole frames.
void fill_output(pa_stream* stream, size_t bytes, CallbackTarget& t)
{
    const size_t frame = t.sample_bytes() * static_cast<size_t>(t.channels);
    bytes = bytes > t.holdback ? bytes - t.holdback : 0;
    while (bytes >= frame) {
        void* data = nullptr;
        size_t n = bytes;
        if (pa_stream_begin_write(stream, &data, &n) < 0 || !data)
            return;
        n -= n % frame;
        if (n == 0) {
            pa_stream_cancel_write(stream);
            return;
        }
        const size_t samples = n / t.sample_bytes();
        if (t.format == SampleFormat::I16)
            t.output->on_output(static_cast<int16_t*>(data), samples);
        else
            t.output->on_output(static_cast<float*>(data), samples);
        if (pa_stream_write(stream, data, n, nullptr, 0, PA_SEEK_RELATIVE) < 0)
            return;
        bytes -= std::min(bytes, n);
    }
}

void on_writable(pa_stream* stream, size_t bytes, void* user)
{
    auto* t = static_cast<CallbackTarget*>(user);
    if (t->active)
        fill_output(stream, bytes, *t);
}

void on_readable(pa_stream* stream, size_t, void* user)
{
    auto* t = static_cast<CallbackTarget*>(user);
    const void* data = nullptr;
    size_t n = 0;
    while (pa_stream_peek(stream, &data, &n) == 0 && n > 0) {
        // A hole in the recording (no data) is skipped.
        if (data && t->active) {
            const size_t samples = n / t->sample_bytes();
            if (t->format == SampleFormat::I16)
                t->input->on_input(static_cast<const int16_t*>(data), samples);
            else
                t->input->on_input(static_cast<const float*>(data), samples);
        }
        pa_stream_drop(stream);
    }
}

void on_stream_state(pa_stream* stream, void* user)
{
    auto* t = static_cast<CallbackTarget*>(user);
    if (pa_stream_get_state(stream) == PA_STREAM_FAILED)
        qCWarning(lcVoice, "audio: the %s stream failed: %s", t->input ? "input" : "output",
            pa_strerror(pa_context_errno(pa_stream_get_context(stream))));
    pa_threaded_mainloop_signal(t->loop, 0);
}

// With the main loop's lock: no callback reaches the stream's target after it.
void release_stream(pa_stream* stream)
{
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_set_read_callback(stream, nullptr, nullptr);
    pa_stream_set_write_callback(stream, nullptr, nullptr);
    pa_stream_disconnect(stream);
    pa_stream_unref(stream);
}

// The microphone's blocks are 40 ms, two voice frames, as voice clients
// send them: the packetiser makes both at once and the live session writes
// them together, so each block costs the sender, the service and every
// listener one wake-up instead of two. Playback asks for such a block, 40
// ms, at a time: each request wakes the loop thread. The server makes room
// for two requests beside its own 5 ms buffer; only one request and 15 ms
// more are kept queued, since all of it is delay: 15 ms are left when a
// request comes, and less ran dry now and then on a busy machine.
constexpr uint32_t kInputFragmentMs = 40;
constexpr uint32_t kOutputRequestMs = 40;
constexpr uint32_t kOutputQueueMs = 2 * kOutputRequestMs + 2 * 5;
constexpr uint32_t kOutputKeptMs = kOutputRequestMs + 15;

class PulseSession;

class PulseStream final : public AudioStream
{
public:
    PulseStream(
        std::shared_ptr<PulseSession> session, std::unique_ptr<CallbackTarget> target, pa_stream* stream);
    ~PulseStream() override;
    bool start() override;
    bool stop() override;

private:
    bool ready() const { return pa_stream_get_state(m_stream) == PA_STREAM_READY; }
    // Runs the operation to its end (or the stream's failure); false when
    // the server refused it.
    bool run(pa_operation* op);

    std::shared_ptr<PulseSession> m_session;
    std::unique_ptr<CallbackTarget> m_target;
    pa_stream* m_stream;
    pa_threaded_mainloop* m_loop;
    bool m_started = false;
};

class PulseSession final : public AudioSession, public std::enable_shared_from_this<PulseSession>
{
public:
    PulseSession(pa_threaded_mainloop* loop, pa_context* context)
        : m_loop(loop)
        , m_context(context)
    {
    }
    ~PulseSession() override
    {
        {
            LoopLock lock(m_loop);
            pa_context_set_state_callback(m_context, nullptr, nullptr);
            pa_context_disconnect(m_context);
            pa_context_unref(m_context);
        }
        pa_threaded_mainloop_stop(m_loop);
        pa_threaded_mainloop_free(m_loop);
    }

    pa_threaded_mainloop* loop() const { return m_loop; }

    AudioExpected<std::vector<AudioDeviceInfo>> input_devices() override
    {
        auto sources = query(pa_context_get_source_info_list, on_source_info);
        if (const QString* e = audio_error(sources))
            return *e;
        std::vector<AudioDeviceInfo> devices;
        for (const DeviceDetails& d : std::get<0>(sources)) {
            AudioDeviceInfo info;
            info.index = static_cast<int>(d.index);
            if (!d.name.empty())
                info.name = d.name;
            if (!d.description.empty())
                info.description = d.description;
            devices.push_back(std::move(info));
        }
        return devices;
    }

    std::optional<int> default_input() override { return default_device(true); }
    std::optional<int> default_output() override { return default_device(false); }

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
        return open(device, config,
            std::make_unique<CallbackTarget>(
                CallbackTarget { config.format, config.channels, &handler, nullptr }));
    }

    AudioExpected<std::unique_ptr<AudioStream>> open_output(
        int device, const AudioStreamConfig& config, AudioOutputHandler& handler) override
    {
        return open(device, config,
            std::make_unique<CallbackTarget>(
                CallbackTarget { config.format, config.channels, nullptr, &handler }));
    }

    // With the lock held: waits until the operation ends or the connection
    // fails, and releases it. False when it did not end.
    bool finish(pa_operation* op)
    {
        if (!op)
            return false;
        while (pa_operation_get_state(op) == PA_OPERATION_RUNNING && connected())
            pa_threaded_mainloop_wait(m_loop);
        const bool done = pa_operation_get_state(op) == PA_OPERATION_DONE;
        pa_operation_unref(op);
        return done;
    }

private:
    bool connected() const { return pa_context_get_state(m_context) == PA_CONTEXT_READY; }
    QString fault() const { return QString::fromUtf8(pa_strerror(pa_context_errno(m_context))); }

    // Sources or sinks, all of them or the one with the index.
    template <typename List, typename Callback>
    AudioExpected<std::vector<DeviceDetails>> query(List list, Callback callback)
    {
        LoopLock lock(m_loop);
        DeviceQuery q { m_loop, {} };
        if (!finish(list(m_context, callback, &q)))
            return fault();
        return std::move(q.found);
    }

    AudioExpected<DeviceDetails> details(int device, bool input)
    {
        LoopLock lock(m_loop);
        DeviceQuery q { m_loop, {} };
        const auto index = static_cast<uint32_t>(device);
        pa_operation* op = input ? pa_context_get_source_info_by_index(m_context, index, on_source_info, &q)
                                 : pa_context_get_sink_info_by_index(m_context, index, on_sink_info, &q);
        if (!finish(op) || q.found.empty())
            return fault();
        return std::move(q.found.front());
    }

    // The device a stream without one would reach: the one the environment
    // names (PULSE_SOURCE, PULSE_SINK, as libpulse itself reads them), else
    // the server's default.
    std::optional<int> default_device(bool input)
    {
        std::string name;
        if (const char* env = std::getenv(input ? "PULSE_SOURCE" : "PULSE_SINK"); env && *env)
            name = env;
        LoopLock lock(m_loop);
        if (name.empty()) {
            ServerQuery q { m_loop, {}, {} };
            if (!finish(pa_context_get_server_info(m_context, on_server_info, &q)))
                return std::nullopt;
            name = input ? q.default_source : q.default_sink;
        }
        if (name.empty())
            return std::nullopt;
        DeviceQuery q { m_loop, {} };
        pa_operation* op = input
            ? pa_context_get_source_info_by_name(m_context, name.c_str(), on_source_info, &q)
            : pa_context_get_sink_info_by_name(m_context, name.c_str(), on_sink_info, &q);
        if (!finish(op) || q.found.empty())
            return std::nullopt;
        return static_cast<int>(q.found.front().index);
    }

    AudioExpected<AudioStreamConfig> config(int device, bool input)
    {
        auto found = details(device, input);
        if (const QString* e = audio_error(found))
            return *e;
        const pa_sample_spec& sample = std::get<0>(found).sample;
        // Voice needs no more than stereo, which every device's shared mode
        // offers; the server converts.
        AudioStreamConfig c;
        c.channels = std::clamp<int>(sample.channels, 1, 2);
        c.sample_rate = sample.rate > 0 ? sample.rate : 48000;
        c.format = SampleFormat::F32;
        return c;
    }

    AudioExpected<std::unique_ptr<AudioStream>> open(
        int device, const AudioStreamConfig& config, std::unique_ptr<CallbackTarget> target)
    {
        // The callbacks hand over float or signed 16-bit samples only; any
        // other format would be read as one of those.
        if (config.format != SampleFormat::F32 && config.format != SampleFormat::I16)
            return QStringLiteral("รูปแบบเสียงนี้ยังไม่รองรับ: %1")
                .arg(QString::fromLatin1(sample_format_name(config.format)));
        const bool input = target->input != nullptr;
        auto found = details(device, input);
        if (const QString* e = audio_error(found))
            return *e;
        const std::string device_name = std::get<0>(found).name;

        pa_sample_spec sample {};
        sample.format = config.format == SampleFormat::I16 ? PA_SAMPLE_S16NE : PA_SAMPLE_FLOAT32NE;
        sample.rate = config.sample_rate;
        sample.channels = static_cast<uint8_t>(std::clamp(config.channels, 1, int(PA_CHANNELS_MAX)));
        if (!pa_sample_spec_valid(&sample))
            return QString::fromUtf8(pa_strerror(PA_ERR_INVALID));
        const auto bytes_for
            = [&](uint32_t ms) { return static_cast<uint32_t>(pa_usec_to_bytes(ms * 1000, &sample)); };
        pa_buffer_attr attr;
        attr.maxlength = static_cast<uint32_t>(-1);
        attr.prebuf = static_cast<uint32_t>(-1);
        attr.tlength = input ? static_cast<uint32_t>(-1) : bytes_for(kOutputQueueMs);
        attr.minreq = input ? static_cast<uint32_t>(-1) : bytes_for(kOutputRequestMs);
        attr.fragsize = input ? bytes_for(kInputFragmentMs) : static_cast<uint32_t>(-1);
        const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY);
        target->loop = m_loop;

        LoopLock lock(m_loop);
        if (!connected())
            return fault();
        pa_stream* stream
            = pa_stream_new(m_context, input ? "voice input" : "voice output", &sample, nullptr);
        if (!stream)
            return fault();
        pa_stream_set_state_callback(stream, on_stream_state, target.get());
        if (input)
            pa_stream_set_read_callback(stream, on_readable, target.get());
        else
            pa_stream_set_write_callback(stream, on_writable, target.get());
        const int connect_error = input
            ? pa_stream_connect_record(stream, device_name.c_str(), &attr, flags)
            : pa_stream_connect_playback(stream, device_name.c_str(), &attr, flags, nullptr, nullptr);
        pa_stream_state_t state = pa_stream_get_state(stream);
        while (connect_error == 0 && state != PA_STREAM_READY && PA_STREAM_IS_GOOD(state)) {
            pa_threaded_mainloop_wait(m_loop);
            state = pa_stream_get_state(stream);
        }
        if (state != PA_STREAM_READY) {
            const QString error = fault();
            release_stream(stream);
            return error;
        }
        if (const pa_buffer_attr* got = pa_stream_get_buffer_attr(stream)) {
            // Never below the depth the server waits for before it plays.
            if (!input) {
                const uint32_t kept = std::max(bytes_for(kOutputKeptMs), got->prebuf);
                target->holdback = got->tlength > kept ? got->tlength - kept : 0;
            }
            qCInfo(lcVoice, "%s stream: %u Hz, %d channels, buffer %.0f ms", input ? "input" : "output",
                config.sample_rate, config.channels,
                double(pa_bytes_to_usec(input ? got->fragsize : got->tlength - target->holdback, &sample))
                    / 1000.0);
        }
        return std::unique_ptr<AudioStream>(
            std::make_unique<PulseStream>(shared_from_this(), std::move(target), stream));
    }

    pa_threaded_mainloop* m_loop;
    pa_context* m_context;
};

PulseStream::PulseStream(
    std::shared_ptr<PulseSession> session, std::unique_ptr<CallbackTarget> target, pa_stream* stream)
    : m_session(std::move(session))
    , m_target(std::move(target))
    , m_stream(stream)
    , m_loop(m_session->loop())
{
}

PulseStream::~PulseStream()
{
    LoopLock lock(m_loop);
    m_target->active = false;
    release_stream(m_stream);
}

bool PulseStream::run(pa_operation* op)
{
    return m_session->finish(op) && ready();
}

bool PulseStream::start()
{
    LoopLock lock(m_loop);
    if (!ready())
        return false;
    if (m_started)
        return true;
    m_target->active = true;
    // The server asks only for what it has not asked for before: what was
    // left unanswered while stopped is filled here.
    if (m_target->output)
        fill_output(m_stream, pa_stream_writable_size(m_stream), *m_target);
    m_started = run(pa_stream_cork(m_stream, 0, on_done, m_loop));
    if (!m_started)
        m_target->active = false;
    return m_started;
}

bool PulseStream::stop()
{
    LoopLock lock(m_loop);
    if (!m_started)
        return ready();
    m_target->active = false;
    // Playback plays out what is queued first; what the microphone recorded
    // since is dropped.
    if (m_target->output && !run(pa_stream_drain(m_stream, on_done, m_loop)))
        return false;
    if (!run(pa_stream_cork(m_stream, 1, on_done, m_loop)))
        return false;
    if (m_target->input && !run(pa_stream_flush(m_stream, on_done, m_loop)))
        return false;
    m_started = false;
    return true;
}

// A connection to the sound server of this program.
pa_context* new_context(pa_mainloop_api* api)
{
    pa_proplist* props = pa_proplist_new();
    pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, "Morkalin Voice");
    pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, "phone");
    // Voice blocks are a few kB. Through shared memory the server sends a
    // message back for each block it has played, which wakes the loop thread
    // between two requests; over the socket the samples go with the write,
    // and only the requests come back.
    pa_proplist_sets(props, PA_PROP_CONTEXT_FORCE_DISABLE_SHM, "yes");
    pa_context* context = pa_context_new_with_proplist(api, nullptr, props);
    pa_proplist_free(props);
    return context;
}

// The sources that are added or removed (their changes of state or volume
// are no news here), told on the thread that made the watch: its connection
// runs in that thread's own event loop, so following costs no thread of its
// own, and nothing at all while no device comes or goes.
class PulseDeviceWatch
{
public:
    PulseDeviceWatch(GMainContext* events, std::function<void()> changed)
        : m_changed(std::move(changed))
        , m_loop(pa_glib_mainloop_new(events))
    {
        if (m_loop)
            m_context = new_context(pa_glib_mainloop_get_api(m_loop));
        if (!m_context)
            return;
        pa_context_set_state_callback(
            m_context,
            [](pa_context* c, void* user) {
                const pa_context_state_t state = pa_context_get_state(c);
                if (state == PA_CONTEXT_READY)
                    static_cast<PulseDeviceWatch*>(user)->subscribe();
                else if (state == PA_CONTEXT_FAILED)
                    qCWarning(lcVoice, "audio: microphones plugged in later are not followed: %s",
                        pa_strerror(pa_context_errno(c)));
            },
            this);
        if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0)
            qCWarning(lcVoice, "audio: microphones plugged in later are not followed: %s",
                pa_strerror(pa_context_errno(m_context)));
    }
    ~PulseDeviceWatch()
    {
        if (m_context) {
            pa_context_set_state_callback(m_context, nullptr, nullptr);
            pa_context_set_subscribe_callback(m_context, nullptr, nullptr);
            pa_context_disconnect(m_context);
            pa_context_unref(m_context);
        }
        if (m_loop)
            pa_glib_mainloop_free(m_loop);
    }
    PulseDeviceWatch(const PulseDeviceWatch&) = delete;
    PulseDeviceWatch& operator=(const PulseDeviceWatch&) = delete;

private:
    void subscribe()
    {
        pa_context_set_subscribe_callback(
            m_context,
            [](pa_context*, pa_subscription_event_type_t event, uint32_t, void* user) {
                const auto facility = event & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
                const auto kind = event & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
                if (facility == PA_SUBSCRIPTION_EVENT_SOURCE
                    && (kind == PA_SUBSCRIPTION_EVENT_NEW || kind == PA_SUBSCRIPTION_EVENT_REMOVE))
                    static_cast<PulseDeviceWatch*>(user)->m_changed();
            },
            this);
        if (pa_operation* op = pa_context_subscribe(m_context, PA_SUBSCRIPTION_MASK_SOURCE, nullptr, nullptr))
            pa_operation_unref(op);
    }

    std::function<void()> m_changed;
    pa_glib_mainloop* m_loop;
    pa_context* m_context = nullptr;
};

class PulseBackend final : public AudioBackend
{
public:
    std::shared_ptr<void> follow_input_devices(std::function<void()> changed) override
    {
        // Qt's event loop of a thread other than the main one runs the
        // thread's own glib context; without one (Qt built or run without
        // glib) nothing would run the watch.
        GMainContext* events = g_main_context_get_thread_default();
        if (!events) {
            qCWarning(lcVoice, "audio: microphones plugged in later are not followed: no glib event loop");
            return nullptr;
        }
        return std::make_shared<PulseDeviceWatch>(events, std::move(changed));
    }

    AudioExpected<std::shared_ptr<AudioSession>> open_session() override
    {
        pa_threaded_mainloop* loop = pa_threaded_mainloop_new();
        if (!loop)
            return QString::fromUtf8(pa_strerror(PA_ERR_INTERNAL));
        pa_threaded_mainloop_set_name(loop, "morkalin-pulse");
        pa_context* context = new_context(pa_threaded_mainloop_get_api(loop));
        if (!context) {
            pa_threaded_mainloop_free(loop);
            return QString::fromUtf8(pa_strerror(PA_ERR_INTERNAL));
        }
        // From here on the session owns both, and its end releases them.
        auto session = std::make_shared<PulseSession>(loop, context);
        pa_context_set_state_callback(context, on_context_state, loop);
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0
            || pa_threaded_mainloop_start(loop) < 0)
            return QString::fromUtf8(pa_strerror(pa_context_errno(context)));
        LoopLock lock(loop);
        pa_context_state_t state = pa_context_get_state(context);
        while (state != PA_CONTEXT_READY && PA_CONTEXT_IS_GOOD(state)) {
            pa_threaded_mainloop_wait(loop);
            state = pa_context_get_state(context);
        }
        if (state != PA_CONTEXT_READY)
            return QString::fromUtf8(pa_strerror(pa_context_errno(context)));
        return std::shared_ptr<AudioSession>(std::move(session));
    }
};

} // namespace

std::shared_ptr<AudioBackend> audio_backend_pulse()
{
    static std::shared_ptr<AudioBackend> backend = std::make_shared<PulseBackend>();
    return backend;
}
