// The voice engine and the announcement player against a real PulseAudio
// server: the default devices reach this program's own null sinks.
#include "voice/native_voice.h"
#include "voice/speech.h"
#include "voice/voice_engine.h"

#include "cost_watch.h"
#include "pulse_session.h"
#include "voice_test_util.h"
#include "waits.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

using namespace voice_test;
using namespace std::chrono_literals;

namespace {

PulseSinks* g_sinks = nullptr;

class PulseEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        g_sinks = new PulseSinks;
        ASSERT_TRUE(g_sinks->load()) << "no PulseAudio server: run the tests through scripts/test";
    }
    void TearDown() override { delete g_sinks; }
};
const auto* const g_env = ::testing::AddGlobalTestEnvironment(new PulseEnvironment);

// The samples of every frame, in order.
std::vector<float> frames_to_samples(FrameLog& log)
{
    std::lock_guard lock(log.mutex);
    std::vector<float> all;
    for (const std::string& f : log.frames) {
        const auto s = frame_samples(f);
        all.insert(all.end(), s.begin(), s.end());
    }
    return all;
}

struct Engine
{
    VoiceControls controls = voice_controls_new();
    FrameLog log;
    ~Engine() { audio_stop(controls); }
};

} // namespace

TEST(VoicePulse, AToneIntoTheMicrophoneLeavesThePacketiserAsFrames)
{
    Engine e;
    const VoiceResult r = audio_start(e.controls, e.log.sink(), QStringLiteral("default"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    voice_controls_apply(e.controls, true, false, true, 1.0f);
    // The system keeps 15 bytes of a thread's name.
    const QString audio = QString(kAudioThreadName).left(15),
                  packetizer = QString(kPacketizerThreadName).left(15);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return thread_names().contains(audio) && thread_names().contains(packetizer); }, 1000))
        << thread_names().join(",").toStdString();

    Player tone(g_sinks->mic, wav(sine(1000, 48000, 48000 * 3 / 2), 48000));
    ASSERT_TRUE(tone.wait());
    // The last of the tone comes through the capture and the packetiser.
    EXPECT_TRUE(wait_until(
        [&] { return e.log.count() >= 50u && loud_part(frames_to_samples(e.log)).size() > 16000u; }));
    audio_stop(e.controls);

    EXPECT_GE(e.log.count(), 50u); // 1.5 s of tone makes 75 frames; allow for start-up
    for (const std::string& f : e.log.frames)
        EXPECT_EQ(f.size(), kVoiceFrameTextSize);
    const std::vector<float> heard = loud_part(frames_to_samples(e.log));
    ASSERT_GT(heard.size(), 16000u);
    EXPECT_GT(tone_windows(heard, 1000, 16000), 0.7); // a loaded machine may glitch now and then
    EXPECT_NEAR(rms(heard), 0.5 / std::sqrt(2.0), 0.08);
}

TEST(VoicePulse, NothingLeavesWhileTheMicrophoneIsMuted)
{
    Engine e;
    ASSERT_TRUE(audio_start(e.controls, e.log.sink(), QString()).ok);
    voice_controls_apply(e.controls, true, true, true, 1.0f);
    Player tone(g_sinks->mic, wav(sine(1000, 48000, 24000), 48000));
    ASSERT_TRUE(tone.wait());
    EXPECT_TRUE(stays_true_for([&] { return e.log.count() == 0u; }, 200));
    EXPECT_EQ(e.controls.level->load(), 0.0f);
}

TEST(VoicePulse, ReceivedFramesArePlayedOnTheSpeaker)
{
    Engine e;
    ASSERT_TRUE(audio_start(e.controls, e.log.sink(), QStringLiteral("default")).ok);
    voice_controls_apply(e.controls, true, false, false, 1.0f);
    Recorder recorder(g_sinks->out);
    ASSERT_TRUE(recorder.wait_recording());
    const std::vector<float> tone = sine(600, 16000, 16000 * 3 / 2, 0.4f);
    // Frames arrive at the pace a live session delivers them, after a head
    // start of 200 ms that rides out the scheduling jitter of this machine.
    auto next = std::chrono::steady_clock::now();
    for (size_t at = 0, n = 0; at + kVoiceFrameSamples <= tone.size(); at += kVoiceFrameSamples, ++n) {
        ASSERT_TRUE(
            voice_receive_frame(e.controls, "76561198000000001", frame_text(tone.data() + at), 1.0f).ok);
        if (n >= 10) {
            next += 20ms;
            std::this_thread::sleep_until(next);
        }
    }
    // The playback drains into the speaker.
    EXPECT_TRUE(wait_until([&] { return loud_part(recorder.samples()).size() > 16000u; }));
    const std::vector<float> heard = loud_part(recorder.stop());
    ASSERT_GT(heard.size(), 16000u);
    EXPECT_GT(tone_windows(heard, 600, 16000), 0.7); // a loaded machine may glitch now and then
    EXPECT_NEAR(rms(heard), 0.4 / std::sqrt(2.0), 0.08);
}

TEST(VoicePulse, StartAndStop)
{
    Engine e;
    const auto listed = voice_list_input_devices(e.controls);
    ASSERT_TRUE(std::holds_alternative<std::vector<InputDeviceEntry>>(listed));
    EXPECT_FALSE(std::get<0>(listed).empty());

    const VoiceResult unknown = audio_start(e.controls, e.log.sink(), QStringLiteral("nope"));
    EXPECT_EQ(unknown.error, QStringLiteral("ไม่พบไมโครโฟน nope"));

    // Every listed device can be opened by its id.
    const QString id = std::get<0>(listed).front().id;
    const VoiceResult first = audio_start(e.controls, e.log.sink(), id);
    ASSERT_TRUE(first.ok) << first.error.toStdString();
    EXPECT_TRUE(audio_start(e.controls, e.log.sink(), QStringLiteral("nope")).ok); // already running
    QElapsedTimer t;
    t.start();
    audio_stop(e.controls);
    EXPECT_LT(t.elapsed(), 2000);
    EXPECT_FALSE(e.controls.running->load());
    // The audio thread ends right after its acknowledgement.
    EXPECT_TRUE(
        QTest::qWaitFor([] { return !thread_names().contains(QString(kAudioThreadName).left(15)); }, 1000));
}

namespace {

// The audio library behind a record of the threads that called into it.
class ThreadNotingBackend final : public AudioBackend
{
public:
    AudioExpected<std::shared_ptr<AudioSession>> open_session() override
    {
        note();
        auto opened = m_real->open_session();
        if (audio_error(opened))
            return opened;
        return std::shared_ptr<AudioSession>(std::make_shared<Session>(*this, std::get<0>(opened)));
    }
    QString spawn_thread(const char* name, std::function<void()> body) override
    {
        return m_real->spawn_thread(name, std::move(body));
    }
    bool called_on(QThread* thread)
    {
        std::lock_guard lock(m_mutex);
        return m_threads.count(thread) > 0;
    }
    size_t calls()
    {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }

private:
    class Session final : public AudioSession
    {
    public:
        Session(ThreadNotingBackend& b, std::shared_ptr<AudioSession> real)
            : m_b(b)
            , m_real(std::move(real))
        {
        }
        AudioExpected<std::vector<AudioDeviceInfo>> input_devices() override
        {
            m_b.note();
            return m_real->input_devices();
        }
        std::optional<int> default_input() override
        {
            m_b.note();
            return m_real->default_input();
        }
        std::optional<int> default_output() override
        {
            m_b.note();
            return m_real->default_output();
        }
        AudioExpected<AudioStreamConfig> default_input_config(int d) override
        {
            m_b.note();
            return m_real->default_input_config(d);
        }
        AudioExpected<AudioStreamConfig> default_output_config(int d) override
        {
            m_b.note();
            return m_real->default_output_config(d);
        }
        AudioExpected<std::unique_ptr<AudioStream>> open_input(
            int d, const AudioStreamConfig& c, AudioInputHandler& h) override
        {
            m_b.note();
            return m_real->open_input(d, c, h);
        }
        AudioExpected<std::unique_ptr<AudioStream>> open_output(
            int d, const AudioStreamConfig& c, AudioOutputHandler& h) override
        {
            m_b.note();
            return m_real->open_output(d, c, h);
        }

    private:
        ThreadNotingBackend& m_b;
        std::shared_ptr<AudioSession> m_real;
    };

    void note()
    {
        std::lock_guard lock(m_mutex);
        m_threads.insert(QThread::currentThread());
        ++m_calls;
    }

    std::shared_ptr<AudioBackend> m_real = audio_backend_pulse();
    std::mutex m_mutex;
    std::set<QThread*> m_threads;
    size_t m_calls = 0;
};

} // namespace

// Listing, starting and stopping the real devices all happen on the engine's
// thread: the UI thread's event loop keeps turning throughout, and never
// calls into the audio library itself.
TEST(VoicePulse, TheEngineNeverHoldsUpTheUiThread)
{
    auto backend = std::make_shared<ThreadNotingBackend>();
    FrameLog log;
    VoiceEngineThread engine(backend);
    QSignalSpy started(&engine, &VoiceEngineThread::started);
    QSignalSpy stopped(&engine, &VoiceEngineThread::stopped);
    QSignalSpy listed(&engine, &VoiceEngineThread::input_devices_listed);
    UiStallWatch watch;
    watch.start();

    engine.list_input_devices();
    ASSERT_TRUE(listed.wait(10000));
    EXPECT_TRUE(std::holds_alternative<std::vector<InputDeviceEntry>>(
        listed.at(0).at(0).value<InputDeviceListing>()));

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        engine.start(QStringLiteral("default"), log.sink());
        ASSERT_TRUE(started.wait(12000));
        const VoiceResult r = started.takeFirst().at(0).value<VoiceResult>();
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        voice_controls_apply(engine.controls(), true, false, true, 1.0f);
        const size_t sent = log.count();
        // Frames leave while the master gain changes from this thread.
        for (float gain : { 0.5f, 1.5f, 1.0f })
            voice_controls_apply(engine.controls(), true, false, true, gain);
        ASSERT_TRUE(QTest::qWaitFor([&] { return log.count() >= sent + 10; }, 5000));
        engine.stop();
        ASSERT_TRUE(stopped.wait(5000));
    }
    EXPECT_LT(watch.longest(), 50);
    EXPECT_GT(backend->calls(), 0u);
    EXPECT_FALSE(backend->called_on(QThread::currentThread()));
}

// Only float and signed 16-bit streams open: other sample formats are refused
// instead of being read as one of those.
TEST(VoicePulse, StreamsOpenOnlyInTheFormatsTheCallbacksRead)
{
    auto session = audio_backend_pulse()->open_session();
    ASSERT_FALSE(audio_error(session));
    AudioSession& s = *std::get<0>(session);
    const std::optional<int> device = s.default_output();
    ASSERT_TRUE(device);
    auto config = s.default_output_config(*device);
    ASSERT_FALSE(audio_error(config));
    struct Silence final : AudioOutputHandler
    {
        void on_output(float* out, size_t n) override { std::fill(out, out + n, 0.0f); }
        void on_output(int16_t* out, size_t n) override { std::fill(out, out + n, int16_t(0)); }
        void on_output(uint16_t* out, size_t n) override { std::fill(out, out + n, uint16_t(32768)); }
    } silence;
    for (const SampleFormat f :
        { SampleFormat::F32, SampleFormat::I16, SampleFormat::U16, SampleFormat::I32 }) {
        SCOPED_TRACE(sample_format_name(f));
        AudioStreamConfig c = std::get<AudioStreamConfig>(config);
        c.format = f;
        auto stream = s.open_output(*device, c, silence);
        const bool read = f == SampleFormat::F32 || f == SampleFormat::I16;
        EXPECT_EQ(audio_error(stream) == nullptr, read);
        if (!read && audio_error(stream)) {
            EXPECT_EQ(*audio_error(stream),
                QStringLiteral("รูปแบบเสียงนี้ยังไม่รองรับ: ") + QString::fromLatin1(sample_format_name(f)));
        }
    }
}

TEST(VoicePulse, AnAnnouncementPlaysOnTheSpeakerAndStopSilencesIt)
{
    AnnouncementPlayer player;
    player.sync_prefs(100, true);
    Recorder recorder(g_sinks->out);
    ASSERT_TRUE(recorder.wait_recording());
    ASSERT_TRUE(player.enqueue_wav(wav(sine(700, 16000, 16000 * 3, 0.5f)), false).ok);
    // Each announcement opens its own stream; on a busy machine that takes
    // a while, so stop only once about 0.6 s of it is heard.
    ASSERT_TRUE(wait_until([&] { return loud_part(recorder.samples()).size() > 9600; }));
    player.cancel();
    // A second more of the speaker, by the recording's own clock.
    const size_t at_cancel = recorder.samples().size();
    EXPECT_TRUE(wait_until([&] { return recorder.samples().size() >= at_cancel + 16000; }));
    const std::vector<float> recorded = recorder.stop();
    const std::vector<float> heard = loud_part(recorded);
    ASSERT_GT(heard.size(), 8000u);
    EXPECT_GT(tone_windows(heard, 700, 16000), 0.7); // a loaded machine may glitch now and then
    // Three seconds were queued, and about one was played.
    EXPECT_LT(heard.size(), 16000u * 2);
    const std::vector<float> tail(recorded.end() - 8000, recorded.end());
    EXPECT_LT(rms(tail), 0.01);
}

// A microphone that goes away, or the whole sound server, while the engine
// runs: the engine stops within its limit, and the next start says why it
// cannot open the device instead of hanging or crashing.
TEST(VoicePulse, ADeviceOrServerThatGoesAwayEndsTheEngineCleanly)
{
    struct Case
    {
        const char* name;
        bool whole_server;
        QString next_start; // the failure of the next start, from its beginning
    };
    const QString device = "morkalin_gone_" + QString::number(QCoreApplication::applicationPid());
    const QString device_label = "Monitor of " + device;
    for (const Case& c : {
             Case { "the microphone's device", false, QStringLiteral("ไม่พบไมโครโฟน ") + device_label },
             Case { "the sound server", true, QStringLiteral("A backend-specific error has occurred: ") },
         }) {
        SCOPED_TRACE(c.name);
        bool ok = false;
        const QString module = run("pactl",
            { "load-module", "module-null-sink", "sink_name=" + device,
                "sink_properties=device.description=" + device },
            &ok);
        ASSERT_TRUE(ok);
        Engine e;
        const VoiceResult r = audio_start(e.controls, e.log.sink(), device_label);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        voice_controls_apply(e.controls, true, false, true, 1.0f);
        ASSERT_TRUE(wait_until([&] { return e.log.count() >= 5u; }));

        if (c.whole_server) {
            // The test's server does not exit on request: it is dropped by
            // unloading the protocol module every client talks through.
            QString protocol;
            for (const QString& line : run("pactl", { "list", "short", "modules" }).split('\n'))
                if (line.contains("module-native-protocol-unix"))
                    protocol = line.section('\t', 0, 0);
            ASSERT_FALSE(protocol.isEmpty());
            run("pactl", { "unload-module", protocol });
            ASSERT_TRUE(wait_until([&] {
                run("pactl", { "info" }, &ok);
                return !ok;
            }));
        } else {
            run("pactl", { "unload-module", module }, &ok);
            ASSERT_TRUE(ok);
        }
        // The switches still reach the engine, which tries its streams again.
        voice_controls_apply(e.controls, true, false, false, 1.0f);
        voice_controls_apply(e.controls, true, false, true, 1.0f);
        QElapsedTimer t;
        t.start();
        audio_stop(e.controls);
        EXPECT_LT(t.elapsed(), 2000);
        EXPECT_FALSE(e.controls.running->load());

        const VoiceResult again = audio_start(e.controls, e.log.sink(), device_label);
        EXPECT_FALSE(again.ok);
        EXPECT_TRUE(again.error.startsWith(c.next_start)) << again.error.toStdString();
        const InputDeviceListing listed = voice_list_input_devices(e.controls);
        EXPECT_EQ(std::holds_alternative<QString>(listed), c.whole_server);
    }
}
