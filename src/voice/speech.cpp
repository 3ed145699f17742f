/*
 * Turns WAV bytes into sound: the calling thread checks and converts them and queues a job, then a
 * background thread opens a stream for that job and waits while the audio callback renders it.
 * Volume, the on/off switch and the generation are shared as atomics; one mutex covers the queue,
 * the closed flag and the error handler. A job carries the generation current when it was queued.
 * That number is compared again before playing, in the callback and during the wait, so a single
 * increment silences a job at whichever stage it has reached. File errors return to the caller,
 * while device errors are posted to the UI thread.
 */
#include "voice/speech.h"

#include "voice/native_voice.h"
#include "voice/sample_format.h"

#include "bridge/appbridge_views.h"
#include "net/post.h"

#include <QByteArray>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace {

using namespace std::chrono_literals;

constexpr size_t kWavMinSize = 44;
constexpr size_t kWavMaxSize = 3'000'000;
constexpr uint64_t kDataMaxSize = 2'880'000;
constexpr auto kPollInterval = 20ms;
// The longest data accepted is 2,880,000 bytes, which at 16,000 samples of 2 bytes a second is 90
// s. The limit must stay above that, or a long announcement would be cut short.
constexpr auto kPlayLimit = 95s;

QString bad_file()
{
    return QStringLiteral("ไฟล์เสียงประกาศไม่ถูกต้อง");
}

uint16_t le16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
// Each byte is widened before the shift: a plain byte promotes to int, and one of 0x80 or more
// shifted by 24 would not fit in it.
uint32_t le32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8)
        | (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Holds the playback position between callbacks. The stream is opened with a reference to this
// object, so it must outlive the stream.
class SpeechOutput final : public AudioOutputHandler
{
public:
    explicit SpeechOutput(SpeechOutputState state)
        : m_state(std::move(state))
    {
    }
    void on_output(float* out, size_t n) override { announcement_render(m_state, out, n); }
    void on_output(int16_t* out, size_t n) override { announcement_render(m_state, out, n); }
    void on_output(uint16_t* out, size_t n) override { announcement_render(m_state, out, n); }

private:
    SpeechOutputState m_state;
};

} // namespace

std::variant<WavData, QString> announcement_check_wav(QByteArrayView wav)
{
    const auto size = static_cast<uint64_t>(wav.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(wav.data());
    // The size test comes first because the two comparisons read the first 12 bytes.
    if (size < kWavMinSize || size > kWavMaxSize || std::memcmp(bytes, "RIFF", 4) != 0
        || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return bad_file();

    struct Format
    {
        uint16_t tag, channels, bits;
        uint32_t rate;
    };
    std::optional<Format> format;
    std::optional<WavData> data;
    // Offsets are 64-bit: a chunk size near 4 GiB must not wrap around.
    uint64_t header = 12;
    // Walks the chunks after the 12-byte RIFF header. With a 16-byte format chunk first, the
    // header moves from 12 to 36, and a data chunk there has its body at 44. Fewer than 8 bytes
    // left over at the end are ignored, unknown chunks are skipped, and a repeated chunk replaces
    // the earlier one.
    while (header + 8 <= size) {
        const uint8_t* h = bytes + header;
        const uint64_t chunk_size = le32(h + 4);
        const uint64_t body = header + 8;
        if (body + chunk_size > size)
            return bad_file();
        if (std::memcmp(h, "fmt ", 4) == 0 && chunk_size >= 16) {
            const uint8_t* f = bytes + body;
            format = Format { le16(f), le16(f + 2), le16(f + 14), le32(f + 4) };
        } else if (std::memcmp(h, "data", 4) == 0) {
            data = WavData { static_cast<size_t>(body), static_cast<size_t>(chunk_size) };
        }
        // Chunks are padded to an even length that their size field leaves out: a 5-byte body
        // moves the header on by 8 + 5 + 1.
        header = body + chunk_size + (chunk_size & 1);
    }
    if (!format || format->tag != 1 || format->channels != 1 || format->rate != 16000 || format->bits != 16)
        return QStringLiteral("รองรับเสียง WAV mono 16 kHz เท่านั้น");
    // The lower bound and the even size guarantee at least one whole 16-bit sample to play.
    if (!data || data->size < 2 || data->size > kDataMaxSize || data->size % 2 != 0)
        return bad_file();
    return *data;
}

std::vector<float> wav_samples_to_float(QByteArrayView data)
{
    const auto* p = reinterpret_cast<const uint8_t*>(data.data());
    std::vector<float> samples(static_cast<size_t>(data.size()) / 2);
    // Going through uint16_t to int16_t restores the sign: bytes 00 80 give -32768 and so -1.0,
    // while FF 7F gives 32767 / 32768, just under 1.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(static_cast<int16_t>(le16(p + 2 * i))) * (1.0f / 32768.0f);
    return samples;
}

// Resamples by linear interpolation and writes the same value to every channel of a frame. At 48
// kHz the step is 1/3, so between samples 0.3 and 0.6 the second frame is 0.4 before volume. Past
// the end, or once cancelled, the frames are silent and the done flag is raised for the waiting
// thread.
template <typename T> void announcement_render(SpeechOutputState& s, T* out, size_t samples)
{
    const size_t group = static_cast<size_t>(std::max(s.channels, 1));
    const std::vector<float>& v = *s.samples;
    const float volume = s.volume->load(std::memory_order_relaxed);
    const bool current = s.current_generation->load(std::memory_order_relaxed) == s.generation;
    for (size_t start = 0; start < samples; start += group) {
        float y = 0.0f;
        const auto i = static_cast<size_t>(std::floor(s.position));
        if (current && i < v.size()) {
            const float a = v[i];
            // The last sample has no successor, so it is held instead of reading beyond the
            // vector.
            const float b = i + 1 < v.size() ? v[i + 1] : a;
            y = ((b - a) * static_cast<float>(s.position - static_cast<double>(i)) + a) * volume;
            s.position += s.step;
        } else {
            s.done->store(true, std::memory_order_relaxed);
        }
        // The upper bound keeps the write inside the buffer when samples is not a multiple of the
        // channel count.
        std::fill(out + start, out + std::min(start + group, samples), speech_sample_from_float<T>(y));
    }
}

template void announcement_render<float>(SpeechOutputState&, float*, size_t);
template void announcement_render<int16_t>(SpeechOutputState&, int16_t*, size_t);
template void announcement_render<uint16_t>(SpeechOutputState&, uint16_t*, size_t);

AnnouncementPlayer::AnnouncementPlayer(std::shared_ptr<AudioBackend> backend)
    : m_backend(backend ? std::move(backend) : audio_backend_pulse())
{
}

AnnouncementPlayer::~AnnouncementPlayer()
{
    // The order matters: the new generation ends a playing job's wait and makes queued jobs stale,
    // so the thread drains them without playing and then finds the queue empty and closed.
    cancel();
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
    }
    m_cv.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

VoiceResult AnnouncementPlayer::enqueue_wav(QByteArrayView wav, bool force)
{
    if (!force && !m_enabled.load())
        return VoiceResult::success();
    auto checked = announcement_check_wav(wav);
    if (const QString* e = std::get_if<QString>(&checked))
        return VoiceResult::failure(*e);
    const WavData data = std::get<WavData>(checked);
    AnnouncementJob job;
    job.samples = std::make_shared<const std::vector<float>>(wav_samples_to_float(
        wav.sliced(static_cast<qsizetype>(data.offset), static_cast<qsizetype>(data.size))));
    // Read before the job is queued, so a cancel from here on also covers this job.
    job.generation = m_generation.load();
    job.force = force;
    {
        std::lock_guard lock(m_mutex);
        // The playing job has already left the queue, so three can wait behind it.
        if (m_closed || m_queue.size() >= kAnnouncementQueueSize)
            return VoiceResult::failure(QStringLiteral("คิวประกาศเต็ม กรุณารอสักครู่"));
        m_queue.push_back(std::move(job));
        // The output thread starts with the first announcement: most runs
        // never hear one.
        if (!m_thread.joinable())
            m_thread = std::thread([this] {
                voice_name_thread(kAnnouncementThreadName);
                output_thread();
            });
    }
    m_cv.notify_one();
    return VoiceResult::success();
}

void AnnouncementPlayer::sync_prefs(float master_volume_percent, bool announcements_on)
{
    const float v = master_volume_percent / 100.0f;
    // NaN is caught first because clamp would let it through; 80 percent becomes 0.8.
    m_volume.store(std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f));
    m_enabled.store(announcements_on);
    // This also drops a forced preview, since the generation check applies to every job.
    if (!announcements_on)
        cancel();
}

void AnnouncementPlayer::set_error_handler(std::function<void(AnnouncementFault)> handler)
{
    std::lock_guard lock(m_mutex);
    m_on_error = std::move(handler);
}

size_t AnnouncementPlayer::queued() const
{
    std::lock_guard lock(m_mutex);
    return m_queue.size();
}

void AnnouncementPlayer::output_thread()
{
    for (;;) {
        AnnouncementJob job;
        std::function<void(AnnouncementFault)> on_error;
        {
            std::unique_lock lock(m_mutex);
            // The predicate covers a job queued before the wait began. Returning only on an empty
            // queue means leftovers are taken out first, even after closing.
            m_cv.wait(lock, [&] { return m_closed || !m_queue.empty(); });
            if (m_queue.empty())
                return;
            job = std::move(m_queue.front());
            m_queue.pop_front();
            // Copied under the lock so that the handler can be replaced while this job plays.
            on_error = m_on_error;
        }
        // Preferences may have changed while the job waited, so both are checked again here.
        if (job.generation != m_generation.load() || (!job.force && !m_enabled.load()))
            continue;
        if (std::optional<QString> error = play(job))
            if (on_error)
                net::post_to_ui([on_error, f = AnnouncementFault { *error, job.force }] { on_error(f); });
    }
}

// Runs on the output thread and blocks until the job ends. Rendering to the end, a cancel and the
// time limit all return no error; only a failure to set up the speaker returns text.
std::optional<QString> AnnouncementPlayer::play(const AnnouncementJob& job)
{
    // The sound system's reasons are in English: they go to the log, and
    // the user reads what failed in Thai.
    const auto failed = [](const QString& shown, const QString& reason) {
        qCWarning(lcVoice).noquote() << "announcement audio error:" << reason;
        return shown;
    };
    auto session = m_backend->open_session();
    if (const QString* e = audio_error(session))
        return failed(QStringLiteral("เชื่อมต่อระบบเสียงไม่ได้"), *e);
    AudioSession& s = *std::get<0>(session);
    const std::optional<int> device = s.default_output();
    if (!device)
        return failed(QStringLiteral("ไม่พบลำโพงในระบบ"), QStringLiteral("no default output device"));
    auto config = s.default_output_config(*device);
    if (const QString* e = audio_error(config))
        return failed(QStringLiteral("อ่านค่าลำโพงไม่ได้"), *e);
    AudioStreamConfig c = std::get<AudioStreamConfig>(config);
    c.channels = std::max(c.channels, 1);
    if (!sample_format_supported(c.format))
        return failed(QStringLiteral("รูปแบบเสียงลำโพงไม่รองรับ"),
            QStringLiteral("unsupported sample format %1")
                .arg(QString::fromLatin1(sample_format_name(c.format))));

    auto done = std::make_shared<std::atomic<bool>>(false);
    SpeechOutputState state;
    state.samples = job.samples;
    state.generation = job.generation;
    // These two point into the player, which stays valid because its destructor joins this thread.
    state.current_generation = &m_generation;
    state.volume = &m_volume;
    state.done = done;
    state.channels = c.channels;
    // Source samples per output frame: 16000 / 48000 is 1/3. The floor of 1 avoids dividing by a
    // zero rate.
    state.step = 16000.0 / static_cast<double>(std::max<uint32_t>(c.sample_rate, 1));
    SpeechOutput output(std::move(state));

    auto stream = s.open_output(*device, c, output);
    if (const QString* e = audio_error(stream))
        return failed(QStringLiteral("เปิดลำโพงไม่ได้"), *e);
    // Declared after output, so an early return closes the stream before the handler it calls is
    // destroyed.
    std::unique_ptr<AudioStream> playing = std::move(std::get<0>(stream));
    if (!playing->start())
        return failed(QStringLiteral("ลำโพงไม่พร้อมใช้งาน"),
            QStringLiteral("the device associated with the stream is no longer available"));
    // A cancel ends the wait even when the device has stopped calling back.
    const auto deadline = std::chrono::steady_clock::now() + kPlayLimit;
    while (
        !done->load() && m_generation.load() == job.generation && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(kPollInterval);
    playing.reset();
    qCInfo(lcVoice) << "announcement output complete";
    return std::nullopt;
}

QString announcement_error_text(const QString& shown)
{
    return QStringLiteral("เล่นเสียงประกาศไม่ได้: %1").arg(shown);
}

void announcement_apply_audio(AppBridgeVoiceView& view, AnnouncementPlayer& player,
    const std::variant<QByteArray, QString>& outcome, const AnnouncementContext& started,
    const AnnouncementContext& current)
{
    // A result for another account or service address must neither play nor overwrite the status
    // line.
    if (!(started == current))
        return;
    QString error;
    if (const QString* e = std::get_if<QString>(&outcome)) {
        error = *e;
    } else {
        const VoiceResult r = player.enqueue_wav(std::get<QByteArray>(outcome), false);
        // Success also covers announcements being switched off, in which case nothing is queued
        // and the status text stays as it is.
        if (r.ok)
            return;
        error = r.error;
    }
    view.set_connection_text(announcement_error_text(error));
}
