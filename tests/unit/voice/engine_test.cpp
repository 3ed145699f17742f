#include "voice/native_voice.h"

#include "fake_audio_backend.h"
#include "voice_test_util.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

using namespace std::chrono_literals;

namespace {

struct Engine
{
    std::shared_ptr<FakeAudioBackend> backend = std::make_shared<FakeAudioBackend>();
    VoiceControls controls = voice_controls_new(backend);
    voice_test::FrameLog log;

    VoiceFrameSink sink() { return log.sink(); }
    VoiceResult start(const QString& device = QStringLiteral("default"))
    {
        return audio_start(controls, sink(), device);
    }
    bool wait_for(const std::function<bool()>& done, std::chrono::milliseconds limit = 3000ms)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(5ms);
        }
        return true;
    }
    ~Engine() { audio_stop(controls); }
};

} // namespace

struct FailureCase
{
    const char* name;
    std::function<void(FakeAudioBackend::Script&)> setup;
    QString device;
    QString expected;
};

class EngineStartFailure : public ::testing::TestWithParam<FailureCase>
{
};

TEST_P(EngineStartFailure, ReportsItsTextAndLeavesNothingOpen)
{
    Engine e;
    GetParam().setup(e.backend->script);
    const VoiceResult r = e.start(GetParam().device);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, GetParam().expected);
    EXPECT_TRUE(e.wait_for([&] { return e.backend->live_streams == 0; }));
    EXPECT_FALSE(e.controls.running->load());
    QElapsedTimer t;
    t.start();
    audio_stop(e.controls); // the stop slot stayed empty: nothing to wait for
    EXPECT_LT(t.elapsed(), 500);
}

INSTANTIATE_TEST_SUITE_P(Cases, EngineStartFailure,
    ::testing::Values(FailureCase { "session", [](auto& s) { s.session_error = "boom"; }, "default",
                          "A backend-specific error has occurred: boom" },
        FailureCase { "no_default_input", [](auto& s) { s.default_input.reset(); }, "default",
            "ไม่พบไมโครโฟนใน Windows" },
        FailureCase { "unknown_device", [](auto&) {}, "Headset X", "ไม่พบไมโครโฟน Headset X" },
        FailureCase { "input_config", [](auto& s) { s.input_config_error = "busy"; }, "default",
            "อ่านค่าของไมค์ไม่ได้: busy" },
        FailureCase { "input_format", [](auto& s) { s.input_config.format = SampleFormat::I32; }, "default",
            "รูปแบบไมค์นี้ยังไม่รองรับ: I32" },
        FailureCase { "capture_build", [](auto& s) { s.input_open_error = "denied"; }, "default",
            "เปิดไมค์ Windows ไม่ได้: denied" },
        FailureCase { "no_default_output", [](auto& s) { s.default_output.reset(); }, "default",
            "ไม่พบลำโพงใน Windows" },
        FailureCase { "output_config", [](auto& s) { s.output_config_error = "gone"; }, "default",
            "อ่านค่าลำโพงไม่ได้: gone" },
        FailureCase { "output_format", [](auto& s) { s.output_config.format = SampleFormat::F64; }, "default",
            "รูปแบบลำโพงนี้ยังไม่รองรับ: F64" },
        FailureCase { "playback_build", [](auto& s) { s.output_open_error = "denied"; }, "default",
            "เปิดเสียงออก Windows ไม่ได้: denied" },
        FailureCase { "start", [](auto& s) { s.start_fails = true; }, "default",
            "the device associated with the stream is no longer available" },
        FailureCase { "audio_thread", [](auto& s) { s.failing_threads.insert(kAudioThreadName); }, "default",
            "เริ่ม audio thread ไม่ได้: Resource temporarily unavailable" },
        // A start that cannot send frames is a failed start, not a success.
        FailureCase { "packetizer_thread", [](auto& s) { s.failing_threads.insert(kPacketizerThreadName); },
            "default", "เริ่ม audio thread ไม่ได้: Resource temporarily unavailable" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Engine, StartingWhileRunningReportsSuccessAndStartsNothing)
{
    Engine e;
    ASSERT_TRUE(e.start().ok);
    EXPECT_TRUE(e.controls.running->load());
    const int threads = e.backend->threads_spawned;
    EXPECT_TRUE(e.start(QStringLiteral("another")).ok);
    EXPECT_EQ(e.backend->threads_spawned, threads);
    EXPECT_EQ(e.backend->live_streams, 2);
}

TEST(Engine, AnEmptyDeviceNameOpensTheDefaultMicrophone)
{
    Engine e;
    e.backend->script.inputs = { { 4, std::string("USB") }, { 7, std::string("Built-in") } };
    e.backend->script.default_input = 7;
    ASSERT_TRUE(e.start(QString()).ok);
    EXPECT_EQ(e.backend->opened_input, 7);
}

TEST(Engine, ADeviceWithoutAReadableNameCanBeChosenByItsId)
{
    Engine e;
    e.backend->script.inputs
        = { { 4, std::string("USB") }, { 5, std::nullopt }, { 6, std::string("\xff\xfe") } };
    const std::vector<InputDeviceEntry> entries = voice_input_entries(e.backend->script.inputs);
    ASSERT_EQ(entries.size(), 3u);
    ASSERT_TRUE(e.start(entries[2].id).ok);
    EXPECT_EQ(e.backend->opened_input, 6);
}

TEST(Engine, StopEndsTheStreamsAndEmptiesTheMixer)
{
    Engine e;
    ASSERT_TRUE(e.start().ok);
    voice_set_peer_gain(e.controls, "42", 1.0f);
    QElapsedTimer t;
    t.start();
    audio_stop(e.controls);
    EXPECT_LT(t.elapsed(), 2000);
    EXPECT_FALSE(e.controls.running->load());
    EXPECT_EQ(e.backend->live_streams, 0);
    EXPECT_TRUE(e.controls.mixer->peers.empty());
    // A second start opens the devices again.
    EXPECT_TRUE(e.start().ok);
    EXPECT_EQ(e.backend->live_streams, 2);
}

TEST(Engine, StopWithoutARunningEngineOnlyClearsRunningAndTheMixer)
{
    Engine e;
    e.controls.running->store(true);
    voice_set_peer_gain(e.controls, "42", 1.0f);
    audio_stop(e.controls);
    EXPECT_FALSE(e.controls.running->load());
    EXPECT_TRUE(e.controls.mixer->peers.empty());
}

TEST(Engine, StopReturnsAfterTwoSecondsWhenTheAudioThreadIsStuck)
{
    Engine e;
    ASSERT_TRUE(e.start().ok);
    e.backend->script.destroy_delay = 3000ms;
    QElapsedTimer t;
    t.start();
    audio_stop(e.controls);
    EXPECT_GE(t.elapsed(), 1900);
    EXPECT_LT(t.elapsed(), 2900);
    EXPECT_TRUE(e.wait_for([&] { return e.backend->live_streams == 0; }, 8000ms));
}

TEST(Engine, ADeviceThatOpensTooLateTimesOutAndTearsDownAtOnce)
{
    Engine e;
    e.backend->script.open_delay = 10500ms;
    const VoiceResult r = e.start();
    EXPECT_EQ(r.error, QStringLiteral("เริ่มอุปกรณ์เสียงไม่สำเร็จ: timed out waiting on receive operation"));
    // The late audio thread opens both streams, finds nobody waiting and
    // closes them again; the stop slot stays empty.
    EXPECT_TRUE(e.wait_for([&] { return e.backend->opened_input == 0; }, 2000ms));
    EXPECT_TRUE(
        e.wait_for([&] { return e.backend->live_streams == 0 && !e.controls.running->load(); }, 3000ms));
    QElapsedTimer t;
    t.start();
    audio_stop(e.controls);
    EXPECT_LT(t.elapsed(), 500);
}

TEST(Engine, CapturedAudioLeavesAsFramesOnlyWhileTransmitting)
{
    Engine e;
    ASSERT_TRUE(e.start().ok);
    AudioInputHandler* input = e.backend->input;
    ASSERT_NE(input, nullptr);
    const std::vector<float> tone = voice_test::sine(1000, 48000, 4800);
    auto feed = [&] {
        for (size_t at = 0; at < tone.size(); at += 480)
            input->on_input(tone.data() + at, 480);
    };
    voice_controls_apply(e.controls, true, false, false, 1.0f);
    feed();
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(e.log.count(), 0u);
    voice_controls_apply(e.controls, true, false, true, 1.0f);
    feed();
    EXPECT_TRUE(e.wait_for([&] { return e.log.count() == 5; }));
    EXPECT_GT(e.controls.level->load(), 0.45f);
    std::lock_guard lock(e.log.mutex);
    EXPECT_EQ(e.log.frames[0].size(), kVoiceFrameTextSize);
}

TEST(Engine, PlaybackMixesReceivedFrames)
{
    Engine e;
    ASSERT_TRUE(e.start().ok);
    voice_controls_apply(e.controls, true, false, false, 1.0f);
    const std::vector<float> samples(kVoiceFrameSamples, 0.5f);
    // A speaker starts once the jitter buffer holds its target.
    for (size_t k = 0; k < kJitterTargetMin / kVoiceFrameSamples; ++k)
        ASSERT_TRUE(voice_receive_frame(e.controls, "7656", voice_test::frame_text(samples.data()), 1.0f).ok);
    std::vector<float> out(2 * 30);
    e.backend->output->on_output(out.data(), out.size());
    EXPECT_NEAR(out[0], 0.5f, 0.02f); // within one µ-law step
    EXPECT_EQ(out[0], out[1]);
}

struct ApplyCase
{
    bool running, muted, transmit;
    float gain;
    float stored_gain;
    bool level_kept;
};
class ControlsApply : public ::testing::TestWithParam<ApplyCase>
{
};
TEST_P(ControlsApply, StoresTheSwitchesAndLimitsTheGain)
{
    VoiceControls c = voice_controls_new(std::make_shared<FakeAudioBackend>());
    c.level->store(0.6f);
    const ApplyCase& a = GetParam();
    voice_controls_apply(c, a.running, a.muted, a.transmit, a.gain);
    EXPECT_EQ(c.running->load(), a.running);
    EXPECT_EQ(c.muted->load(), a.muted);
    EXPECT_EQ(c.transmit->load(), a.transmit);
    EXPECT_FLOAT_EQ(c.mixer->master_gain, a.stored_gain);
    EXPECT_FLOAT_EQ(c.level->load(), a.level_kept ? 0.6f : 0.0f);
}
INSTANTIATE_TEST_SUITE_P(Cases, ControlsApply,
    ::testing::Values(ApplyCase { true, false, true, 2.5f, 2.0f, true },
        ApplyCase { true, false, true, -1.0f, 0.0f, true },
        ApplyCase { true, false, false, 1.0f, 1.0f, false },
        ApplyCase { false, false, true, 1.5f, 1.5f, false },
        ApplyCase { true, true, true, 1.0f, 1.0f, false }));

TEST(InputDevices, NamelessDevicesAreLabelledByTheirPositionAmongAll)
{
    const std::vector<AudioDeviceInfo> devices = { { 0, std::string("Mic A") }, { 3, std::string("Mic B") },
        { 9, std::nullopt }, { 11, std::string("") } };
    const auto entries = voice_input_entries(devices);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].id, "Mic A");
    EXPECT_EQ(entries[0].label, "Mic A");
    EXPECT_EQ(entries[2].label, QStringLiteral("ไมโครโฟน 3"));
    EXPECT_EQ(entries[3].label, QStringLiteral("ไมโครโฟน 4"));
    EXPECT_NE(entries[2].id, entries[3].id);
    // Each id picks its own device, and ids stay the same on the next listing.
    for (size_t i = 0; i < entries.size(); ++i) {
        auto picked = voice_pick_input_device(devices, 0, entries[i].id);
        ASSERT_TRUE(std::holds_alternative<int>(picked)) << i;
        EXPECT_EQ(std::get<int>(picked), devices[i].index);
        EXPECT_EQ(voice_input_entries(devices)[i].id, entries[i].id);
    }
}

TEST(InputDevices, ANameMatchesByteForByteAndNamedDevicesComeFirst)
{
    const std::vector<AudioDeviceInfo> devices = { { 1, std::nullopt }, { 2, std::string("#input-1") } };
    EXPECT_EQ(std::get<int>(voice_pick_input_device(devices, std::nullopt, "#input-1")), 2);
    EXPECT_EQ(std::get<QString>(voice_pick_input_device(devices, std::nullopt, "#INPUT-1")),
        QStringLiteral("ไม่พบไมโครโฟน #INPUT-1"));
}

TEST(InputDevices, ListingReportsTheBackendFault)
{
    auto backend = std::make_shared<FakeAudioBackend>();
    backend->script.session_error = "no server";
    auto listed = voice_list_input_devices(voice_controls_new(backend));
    EXPECT_EQ(std::get<QString>(listed), "A backend-specific error has occurred: no server");
}

TEST(MicPrepare, PostsTheResultToTheUiThread)
{
    Engine e;
    e.backend->script.default_input.reset();
    std::optional<VoiceResult> got;
    Qt::HANDLE ui = QThread::currentThreadId();
    Qt::HANDLE ran_on = nullptr;
    std::thread t(mic_prepare_thread, QStringLiteral("default"), e.sink(), e.controls, [&](VoiceResult r) {
        got = r;
        ran_on = QThread::currentThreadId();
    });
    t.join();
    EXPECT_FALSE(got); // not before the event loop runs
    EXPECT_TRUE(QTest::qWaitFor([&] { return got.has_value(); }, 2000));
    EXPECT_EQ(got->error, QStringLiteral("ไม่พบไมโครโฟนใน Windows"));
    EXPECT_EQ(ran_on, ui);
}
