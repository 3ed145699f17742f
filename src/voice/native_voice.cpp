/*
 * Opens the microphone and the speaker on a dedicated thread, runs or pauses the two streams as
 * they are needed, and closes them on request. audio_start spawns that thread and waits on a
 * StartLink for its reply; after a success it leaves a StopSender in the stop slot, through which
 * audio_stop sends a request and waits for the acknowledgement. On the thread, audio_run opens the
 * devices, starts the packetiser and then stays in hold_streams. Microphone samples go through the
 * chunk channel to the packetiser, and received frames go into the shared mixer that the playback
 * callback renders from. Whoever changes state the thread follows stores it first and notifies the
 * wake afterwards.
 */
#include "voice/native_voice.h"

#include "net/json.h"
#include "voice/capture.h"

#include <QStringDecoder>

#include <chrono>
#include <condition_variable>
#include <mutex>

Q_LOGGING_CATEGORY(lcVoice, "morkalin.voice")

namespace {

using namespace std::chrono_literals;

constexpr auto kStartLimit = 10s;
constexpr auto kStopLimit = 2s;
// Playback pauses once this long has passed with no frame received and the
// mixer's queues empty: at rest nobody is heard, and a running stream wakes
// its threads every period to play silence.
constexpr auto kPlaybackIdle = 2s;
const char* const kStreamLost = "the device associated with the stream is no longer available";

// The audio thread's reply to one start; `gone` tells a waiting start that
// the thread ended, with or without replying.
struct StartLink
{
    std::mutex mutex;
    std::condition_variable cv;
    // Empty until the audio thread replies. audio_start looks at it before `gone`, so a failure
    // text sent just before the thread ended still reaches the caller.
    std::optional<VoiceResult> result;
    bool gone = false;

    void send(VoiceResult r)
    {
        std::lock_guard lock(mutex);
        result = std::move(r);
        cv.notify_all();
    }
    void mark_gone()
    {
        std::lock_guard lock(mutex);
        gone = true;
        cv.notify_all();
    }
};

// One per stop request, shared by audio_stop and the audio thread, so an acknowledgement that
// comes after the wait has timed out still writes to a live object.
struct StopAck
{
    std::mutex mutex;
    std::condition_variable cv;
    // Tested as the wait's predicate, so an acknowledgement given before the wait begins is not
    // lost.
    bool done = false;
};

// The stop channel. The audio thread follows it through the controls' wake:
// each change here is followed by a notify of the wake.
struct StopLink
{
    std::mutex mutex;
    // Cleared by the StopSender's destructor: the thread tears down without acknowledging anyone,
    // unless a request was stored as well.
    bool sender_alive = true;
    // Cleared when the audio thread ends, so that a later send returns false and audio_stop does
    // not wait for an answer.
    bool receiver_alive = true;
    std::shared_ptr<StopAck> request;
};

// Owning the sender; dropping it tells the audio thread to tear down.
class StopSender
{
public:
    StopSender(std::shared_ptr<StopLink> link, std::shared_ptr<AudioWake> wake)
        : m_link(std::move(link))
        , m_wake(std::move(wake))
    {
    }
    // A copy going out of scope would clear sender_alive and stop an engine that the other copy
    // still controls.
    StopSender(const StopSender&) = delete;
    StopSender& operator=(const StopSender&) = delete;
    ~StopSender()
    {
        {
            std::lock_guard lock(m_link->mutex);
            m_link->sender_alive = false;
        }
        // The stop link's mutex is released before this call. hold_streams takes the wake's mutex
        // first and the stop link's inside it, so notifying with the link still locked could
        // deadlock.
        m_wake->notify();
    }
    // False when the audio thread has already ended.
    bool send(std::shared_ptr<StopAck> ack)
    {
        {
            std::lock_guard lock(m_link->mutex);
            if (!m_link->receiver_alive)
                return false;
            m_link->request = std::move(ack);
        }
        m_wake->notify();
        return true;
    }

private:
    std::shared_ptr<StopLink> m_link;
    std::shared_ptr<AudioWake> m_wake;
};

// Passes the three sample formats on to capture_process with the channel count fixed when the
// stream was opened. The channel is shared with AudioStreams and the packetiser.
class CaptureHandler final : public AudioInputHandler
{
public:
    CaptureHandler(CaptureCells cells, int channels, std::shared_ptr<ChunkChannel> channel)
        : m_cells(std::move(cells))
        , m_channels(channels)
        , m_channel(std::move(channel))
    {
    }
    void on_input(const float* in, size_t n) override
    {
        capture_process(in, n, m_channels, m_cells, *m_channel);
    }
    void on_input(const int16_t* in, size_t n) override
    {
        capture_process(in, n, m_channels, m_cells, *m_channel);
    }
    void on_input(const uint16_t* in, size_t n) override
    {
        capture_process(in, n, m_channels, m_cells, *m_channel);
    }

private:
    CaptureCells m_cells;
    int m_channels;
    std::shared_ptr<ChunkChannel> m_channel;
};

// Renders the shared mixer at the rate and channel count the output was opened with; a device with
// another configuration needs a new handler.
class PlaybackHandler final : public AudioOutputHandler
{
public:
    PlaybackHandler(std::shared_ptr<MixerState> mixer, int channels, double rate)
        : m_mixer(std::move(mixer))
        , m_channels(channels)
        , m_rate(rate)
    {
    }
    void on_output(float* out, size_t n) override { mixer_render(*m_mixer, out, n, m_channels, m_rate); }
    void on_output(int16_t* out, size_t n) override { mixer_render(*m_mixer, out, n, m_channels, m_rate); }
    void on_output(uint16_t* out, size_t n) override { mixer_render(*m_mixer, out, n, m_channels, m_rate); }

private:
    std::shared_ptr<MixerState> m_mixer;
    int m_channels;
    double m_rate;
};

// The two open streams. Each stream is destroyed before its handler; the
// capture side closes the chunk channel, which ends the packetiser.
struct AudioStreams
{
    std::shared_ptr<ChunkChannel> channel = std::make_shared<ChunkChannel>();
    uint32_t capture_rate = 0;
    std::unique_ptr<CaptureHandler> capture_handler;
    std::unique_ptr<PlaybackHandler> playback_handler;
    std::unique_ptr<AudioStream> capture;
    std::unique_ptr<AudioStream> playback;

    void destroy_capture()
    {
        // The stream goes before the channel closes, so that the input callback is not still at
        // work on a closed channel.
        capture.reset();
        channel->close();
    }
    ~AudioStreams()
    {
        // Both streams are gone by the end of this body and the handlers are destroyed after it,
        // as members, so a stream does not outlive the handler it calls.
        destroy_capture();
        playback.reset();
    }
};

// Templates are decoded as UTF-8 because many hold Thai text. The value goes in with a single arg
// call, so a "%1" inside the value itself stays as it is.
QString with_slot(const char* templ, const QString& value)
{
    return QString::fromUtf8(templ).arg(value);
}

// Gives nothing for missing, empty or malformed UTF-8 bytes, so a caller needs one test for all
// three.
std::optional<QString> readable(const std::optional<std::string>& bytes)
{
    if (!bytes || bytes->empty())
        return std::nullopt;
    // Stateless makes a sequence cut off at the end an error instead of holding it for a next
    // call: "Mic" followed by the bytes E0 B8, two thirds of a Thai letter, is unreadable.
    auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder returns a lazy object, and the conversion to QString is what decodes. With
    // `auto` here, hasError would be asked before any byte was read.
    QString text = decoder(QByteArrayView(bytes->data(), static_cast<qsizetype>(bytes->size())));
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// Listing and picking must agree on which devices count as nameless, so both ask here.
std::optional<QString> readable_name(const AudioDeviceInfo& d)
{
    return readable(d.name);
}

// Positions count from 1 over the whole device list, named devices included: for a named, an
// unreadable and a named device, the middle one is "#input-2".
QString nameless_id(size_t position)
{
    return QStringLiteral("#input-%1").arg(position);
}

QString voice_output_error_text(const QString& error)
{
    return with_slot("เปิดเสียงออกของระบบไม่ได้: %1", error);
}

// Opens both streams but starts neither. On an error return `streams` is dropped, which also
// closes a microphone opened before the speaker failed.
std::variant<std::unique_ptr<AudioStreams>, QString> audio_open_streams(
    AudioSession& session, const QString& device, const VoiceControls& controls)
{
    auto devices = session.input_devices();
    if (const QString* e = audio_error(devices))
        return with_slot("A backend-specific error has occurred: %1", *e);
    auto picked = voice_pick_input_device(std::get<0>(devices), session.default_input(), device);
    if (const QString* e = std::get_if<QString>(&picked))
        return *e;
    const int input = std::get<int>(picked);

    auto in_config = session.default_input_config(input);
    if (const QString* e = audio_error(in_config))
        return with_slot("อ่านค่าของไมค์ไม่ได้: %1", *e);
    AudioStreamConfig in = std::get<AudioStreamConfig>(in_config);
    // A reported count of zero or less becomes 1, because samples are handled in groups of this
    // size.
    in.channels = std::max(in.channels, 1);
    if (!sample_format_supported(in.format))
        return with_slot("รูปแบบไมค์นี้ยังไม่รองรับ: %1", QString::fromLatin1(sample_format_name(in.format)));

    auto streams = std::make_unique<AudioStreams>();
    streams->capture_rate = in.sample_rate;
    // open_input takes the handler by reference, so the handler is made first and kept in
    // AudioStreams beside the stream that calls it.
    streams->capture_handler = std::make_unique<CaptureHandler>(
        CaptureCells { controls.running, controls.muted, controls.transmit, controls.level }, in.channels,
        streams->channel);
    auto capture = session.open_input(input, in, *streams->capture_handler);
    if (const QString* e = audio_error(capture))
        return with_slot("เปิดไมค์ของระบบไม่ได้: %1", *e);
    streams->capture = std::move(std::get<0>(capture));

    const std::optional<int> output = session.default_output();
    if (!output)
        return QStringLiteral("ไม่พบลำโพงในระบบ");
    auto out_config = session.default_output_config(*output);
    if (const QString* e = audio_error(out_config))
        return with_slot("อ่านค่าลำโพงไม่ได้: %1", *e);
    AudioStreamConfig out = std::get<AudioStreamConfig>(out_config);
    out.channels = std::max(out.channels, 1);
    if (!sample_format_supported(out.format))
        return with_slot("รูปแบบลำโพงนี้ยังไม่รองรับ: %1", QString::fromLatin1(sample_format_name(out.format)));
    streams->playback_handler
        = std::make_unique<PlaybackHandler>(controls.mixer, out.channels, out.sample_rate);
    auto playback = session.open_output(*output, out, *streams->playback_handler);
    if (const QString* e = audio_error(playback))
        return voice_output_error_text(*e);
    streams->playback = std::move(std::get<0>(playback));
    return streams;
}

// Holds the started streams until a stop request comes or the sender goes.
// The microphone stream runs only while the user transmits (it measures and
// sends nothing otherwise). Playback pauses after kPlaybackIdle without a
// received frame and with the mixer's queues empty, and starts again at the
// next frame. At rest neither stream wakes the process.
void hold_streams(AudioStreams& streams, StopLink& stop, const VoiceControls& controls)
{
    MixerState& mixer = *controls.mixer;
    AudioWake& wake = *controls.wake;
    // Lock order: the wake's mutex, then the stop link's.
    const auto ended = [&] {
        // The caller holds the wake's mutex here. A request stored just after this check cannot
        // finish its notify until the wait releases that mutex, so the wait sees the new
        // generation.
        std::lock_guard stop_lock(stop.mutex);
        return stop.request || !stop.sender_alive;
    };
    const auto capture_wanted = [&] { return controls.transmit->load() && !controls.muted->load(); };
    // audio_run has started both streams already. If the user is not transmitting, the first pass
    // through the loop stops the microphone.
    bool capture_on = true;
    // The mixer outlives one engine run, and an earlier run may have ended while playback was
    // paused.
    mixer.playback_paused.store(false);
    uint64_t frames_seen = mixer.frames_received.load();
    auto idle_since = std::chrono::steady_clock::now();
    std::unique_lock lock(wake.mutex);
    while (!ended()) {
        // Read before the state is examined and before the lock is released further down. A change
        // made while a stream starts or stops then leaves `woken` true, and the next wait returns
        // at once.
        const uint64_t seen = wake.generation;
        const auto woken = [&] { return wake.generation != seen; };
        if (capture_wanted() != capture_on) {
            const bool want = !capture_on;
            // The stream calls may block, and notify() needs this mutex; holding it would stall
            // the UI thread and the network worker.
            lock.unlock();
            const bool done = want ? streams.capture->start() : streams.capture->stop();
            lock.lock();
            if (done) {
                capture_on = want;
                continue;
            }
            qCWarning(lcVoice) << (want ? "voice engine: the microphone stream did not start"
                                        : "voice engine: the microphone stream did not stop");
            // Tried again at the next change.
        }
        const uint64_t frames = mixer.frames_received.load();
        if (mixer.playback_paused.load()) {
            if (frames == frames_seen) {
                // There is no timeout here, so a stop, a switch change and a received frame must
                // all notify the wake. The frame count is compared again afterwards, since the
                // wake does not say what changed.
                wake.cv.wait(lock, woken);
                continue;
            }
            lock.unlock();
            const bool started = streams.playback->start();
            lock.lock();
            mixer.playback_paused.store(false);
            // Frames that came in while the stream was starting count as seen, and the idle period
            // begins anew from this moment.
            frames_seen = mixer.frames_received.load();
            idle_since = std::chrono::steady_clock::now();
            if (!started)
                qCWarning(lcVoice) << "voice engine: the playback stream did not start again";
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        // Frames do not wake the thread while playback runs, so arrivals are noticed at the next
        // pass. With a pass at 0 s and the last frame at 0.5 s, the pass at 2 s moves idle_since
        // to 2 s, and the pause comes at 4 s if the queues are empty.
        if (frames != frames_seen || !mixer_quiet(mixer)) {
            frames_seen = frames;
            idle_since = now;
        } else if (now - idle_since >= kPlaybackIdle) {
            // The flag is set before the count is read again, while voice_receive_frame takes the
            // frame in before it reads the flag. With sequentially consistent atomics at least one
            // side sees the other, so a frame cannot slip between them and leave playback paused.
            mixer.playback_paused.store(true);
            // A frame taken in before the receiver could see the pause.
            if (mixer.frames_received.load() != frames_seen) {
                mixer.playback_paused.store(false);
                continue;
            }
            lock.unlock();
            const bool paused = streams.playback->stop();
            lock.lock();
            if (!paused) {
                mixer.playback_paused.store(false);
                // Puts the next attempt a full idle period later; with the old time the loop would
                // try to pause again at once, over and over.
                idle_since = now;
                qCWarning(lcVoice) << "voice engine: the playback stream did not pause";
            }
            continue;
        }
        wake.cv.wait_until(lock, idle_since + kPlaybackIdle, woken);
    }
}

// Opens the devices, reports the start, holds the streams until a stop
// request comes or the sender goes, then closes them and releases the
// session. Returns the stop request to acknowledge, if one came; nothing of
// the audio library is left in use when it returns.
std::shared_ptr<StopAck> audio_run(const QString& device, StartLink& start, StopLink& stop,
    const VoiceControls& controls, VoiceFrameSink sink)
{
    // Declared before the streams, so on every return the session is released after them.
    auto session = controls.backend->open_session();
    if (const QString* e = audio_error(session)) {
        start.send(VoiceResult::failure(with_slot("A backend-specific error has occurred: %1", *e)));
        return nullptr;
    }
    auto opened = audio_open_streams(*std::get<0>(session), device, controls);
    if (const QString* e = std::get_if<QString>(&opened)) {
        start.send(VoiceResult::failure(*e));
        return nullptr;
    }
    std::unique_ptr<AudioStreams> streams = std::move(std::get<0>(opened));
    if (!streams->capture->start() || !streams->playback->start()) {
        // The streams are closed before the failure is sent, so a caller that tries again at once
        // does not find them still open.
        streams.reset();
        start.send(VoiceResult::failure(QString::fromLatin1(kStreamLost)));
        return nullptr;
    }

    // The packetiser starts before success is reported, so that a start
    // that cannot send frames is reported as the failure it is.
    const QString spawn_error = controls.backend->spawn_thread(kPacketizerThreadName,
        [rate = streams->capture_rate, channel = streams->channel, sink = std::move(sink)] {
            packetizer_thread(rate, channel, sink);
        });
    if (!spawn_error.isEmpty()) {
        streams.reset();
        start.send(VoiceResult::failure(with_slot("เริ่ม audio thread ไม่ได้: %1", spawn_error)));
        return nullptr;
    }

    // Set before the reply, so the flag is already true when audio_start returns success.
    controls.running->store(true);
    start.send(VoiceResult::success());

    hold_streams(*streams, stop, controls);
    // Null when the loop ended only because the sender went away; then nobody waits for an
    // acknowledgement.
    const std::shared_ptr<StopAck> ack = [&] {
        std::lock_guard lock(stop.mutex);
        return stop.request;
    }();
    controls.running->store(false);
    // Has to finish before the acknowledgement, because audio_stop takes that as the sign that the
    // devices are closed.
    streams.reset();
    qCInfo(lcVoice) << "voice engine stopped";
    return ack;
}

void audio_thread(QString device, std::shared_ptr<StartLink> start, std::shared_ptr<StopLink> stop,
    VoiceControls controls, VoiceFrameSink sink)
{
    // Runs on every return below, failed starts included. As the first local it is destroyed last,
    // after the acknowledgement has been given.
    struct Gone
    {
        StartLink& start;
        StopLink& stop;
        ~Gone()
        {
            {
                std::lock_guard lock(stop.mutex);
                stop.receiver_alive = false;
            }
            start.mark_gone();
        }
    } gone { *start, *stop };

    const std::shared_ptr<StopAck> ack = audio_run(device, *start, *stop, controls, std::move(sink));
    if (!ack)
        return;
    std::lock_guard lock(ack->mutex);
    ack->done = true;
    ack->cv.notify_all();
}

} // namespace

// The stop slot: the stop sender of the running engine, if any.
struct VoiceStopSlot
{
    std::mutex mutex;
    // Set after a successful start and moved out by audio_stop, so a second stop finds it empty
    // and does not wait.
    std::unique_ptr<StopSender> sender;
};

// The other functions here dereference these pointers without a check, so a VoiceControls has to
// come from this function or be filled just as completely.
VoiceControls voice_controls_new(std::shared_ptr<AudioBackend> backend)
{
    VoiceControls c;
    c.running = std::make_shared<std::atomic<bool>>(false);
    c.muted = std::make_shared<std::atomic<bool>>(false);
    c.transmit = std::make_shared<std::atomic<bool>>(false);
    c.level = std::make_shared<std::atomic<float>>(0.0f);
    c.mixer = std::make_shared<MixerState>();
    c.stop_slot = std::make_shared<VoiceStopSlot>();
    c.wake = std::make_shared<AudioWake>();
    c.backend = backend ? std::move(backend) : audio_backend_pulse();
    return c;
}

void voice_controls_apply(
    const VoiceControls& controls, bool running, bool muted, bool transmit, float master_gain)
{
    controls.running->store(running);
    // exchange returns the old value, so a call that changes just the gain does not wake the audio
    // thread. `running` is left out of that test because hold_streams does not follow it; ending
    // the engine takes audio_stop.
    const bool was_muted = controls.muted->exchange(muted);
    const bool was_transmitting = controls.transmit->exchange(transmit);
    // With the microphone stream stopped nothing would refresh the level, and the last measured
    // value would stay.
    if (muted || !(running && transmit))
        controls.level->store(0.0f);
    mixer_set_master_gain(*controls.mixer, master_gain);
    // The audio thread starts or stops the microphone stream.
    if (was_muted != muted || was_transmitting != transmit)
        controls.wake->notify();
}

VoiceResult audio_start(const VoiceControls& controls, VoiceFrameSink sink, const QString& device_name)
{
    if (controls.running->load()) {
        controls.running->store(true);
        return VoiceResult::success();
    }
    auto start = std::make_shared<StartLink>();
    auto stop = std::make_shared<StopLink>();
    auto sender = std::make_unique<StopSender>(stop, controls.wake);
    const QString device = device_name.isEmpty() ? QStringLiteral("default") : device_name;

    // The thread gets its own copies of the links and controls, so they stay valid if audio_start
    // gives up waiting first.
    const QString spawn_error = controls.backend->spawn_thread(
        kAudioThreadName, [device, start, stop, controls, sink = std::move(sink)]() mutable {
            audio_thread(device, start, stop, controls, std::move(sink));
        });
    if (!spawn_error.isEmpty())
        return VoiceResult::failure(with_slot("เริ่ม audio thread ไม่ได้: %1", spawn_error));

    std::unique_lock lock(start->mutex);
    start->cv.wait_for(lock, kStartLimit, [&] { return start->result.has_value() || start->gone; });
    if (!start->result) {
        const char* why
            = start->gone ? "channel is empty and disconnected" : "timed out waiting on receive operation";
        // Returning drops `sender`. If the thread is only slow, it finishes opening, finds the
        // sender gone at its first check in hold_streams and closes the devices again.
        return VoiceResult::failure(with_slot("เริ่มอุปกรณ์เสียงไม่สำเร็จ: %1", QString::fromLatin1(why)));
    }
    VoiceResult result = *start->result;
    lock.unlock();
    if (!result.ok)
        return result;
    std::lock_guard slot_lock(controls.stop_slot->mutex);
    // A sender still in the slot is destroyed by this assignment, which tells the engine it
    // belonged to to end.
    controls.stop_slot->sender = std::move(sender);
    return result;
}

void audio_stop(const VoiceControls& controls)
{
    controls.running->store(false);
    {
        // Held through the wait, so another stop, or a start about to store its sender, can be
        // delayed by up to kStopLimit.
        std::lock_guard lock(controls.stop_slot->mutex);
        std::unique_ptr<StopSender> sender = std::move(controls.stop_slot->sender);
        if (sender) {
            auto ack = std::make_shared<StopAck>();
            if (sender->send(ack)) {
                std::unique_lock ack_lock(ack->mutex);
                // After a timeout the request stays stored and the sender is dropped on leaving
                // this block, so the thread still tears down once it gets to look.
                if (!ack->cv.wait_for(ack_lock, kStopLimit, [&] { return ack->done; }))
                    qCWarning(lcVoice) << "voice engine: no stop acknowledgement within 2 s";
            }
        }
    }
    // Comes after the handshake, so audio left in the queues is not heard when the next engine
    // starts.
    mixer_clear_peers(*controls.mixer);
}

// Keeps the order and length of the device list, because the nameless ids depend on positions in
// it.
std::vector<InputDeviceEntry> voice_input_entries(const std::vector<AudioDeviceInfo>& devices)
{
    std::vector<InputDeviceEntry> entries;
    entries.reserve(devices.size());
    for (size_t i = 0; i < devices.size(); ++i) {
        if (std::optional<QString> name = readable_name(devices[i]))
            entries.push_back({ *name, readable(devices[i].description).value_or(*name) });
        else
            entries.push_back({ nameless_id(i + 1), QStringLiteral("ไมโครโฟน %1").arg(i + 1) });
    }
    return entries;
}

std::variant<int, QString> voice_pick_input_device(
    const std::vector<AudioDeviceInfo>& devices, std::optional<int> default_input, const QString& id)
{
    if (id.isEmpty() || id == QLatin1String("default")) {
        if (!default_input)
            return QStringLiteral("ไม่พบไมโครโฟนในระบบ");
        return *default_input;
    }
    // Names are compared as raw UTF-8 bytes over the whole list first. A device really named
    // "#input-2" therefore wins over the nameless one in second place.
    const QByteArray wanted = id.toUtf8();
    for (const AudioDeviceInfo& d : devices) {
        if (d.name && readable_name(d) && *d.name == std::string_view(wanted.constData(), wanted.size()))
            return d.index;
    }
    for (size_t i = 0; i < devices.size(); ++i) {
        // The position counts only while the device there is still nameless. If the list has
        // shifted and a named device stands in that place, it is not opened by mistake.
        if (!readable_name(devices[i]) && id == nameless_id(i + 1))
            return devices[i].index;
    }
    // A choice saved by the device's description, as earlier versions kept
    // it: the first device that reads so.
    for (const AudioDeviceInfo& d : devices) {
        // An unreadable description is an empty optional, which never equals the id. When several
        // devices share a description, the first one is taken.
        if (readable_name(d) && readable(d.description) == id)
            return d.index;
    }
    // The id comes from the preferences file, of any length; the text goes
    // to a toast and the log.
    return with_slot("ไม่พบไมโครโฟน %1", net::text_bounded(id, net::kNameMaxChars));
}

InputDeviceListing voice_list_input_devices(const VoiceControls& controls)
{
    // Opens a session of its own, released on return, so the list can be read whether or not an
    // engine is running.
    auto session = controls.backend->open_session();
    if (const QString* e = audio_error(session))
        return with_slot("A backend-specific error has occurred: %1", *e);
    auto devices = std::get<0>(session)->input_devices();
    if (const QString* e = audio_error(devices))
        return with_slot("A backend-specific error has occurred: %1", *e);
    return voice_input_entries(std::get<0>(devices));
}

VoiceResult voice_receive_frame(
    const VoiceControls& controls, std::string_view speaker, std::string_view payload, float gain)
{
    VoiceResult result = mixer_receive_frame(*controls.mixer, speaker, payload, gain);
    // Checked after the frame is in the mixer, the order the pause in hold_streams relies on.
    // While playback runs no wake is sent, which spares the audio thread a pass for each frame.
    if (result.ok && controls.mixer->playback_paused.load())
        controls.wake->notify();
    return result;
}

void voice_set_peer_gain(const VoiceControls& controls, std::string_view speaker, float gain)
{
    mixer_set_peer_gain(*controls.mixer, speaker, gain);
}
