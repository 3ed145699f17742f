/*
 * Runs the voice engine against a fake audio backend, first by direct calls and then through
 * VoiceEngineThread, which takes requests and answers with signals. A test sets the backend's
 * script before the start, and the backend's counters then tell what was opened, paused or closed.
 * The tests also play the part of the device by calling the input and output handlers themselves.
 * Streams, frames and pauses change on other threads, so most effects are polled with a time
 * limit, and "nothing happens" is watched over a span of time.
 */
#include "voice/native_voice.h"
#include "voice/voice_engine.h"

#include "fake_audio_backend.h"
#include "voice_test_util.h"
#include "waits.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <optional>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Starts and stops the engine by direct calls on the test's thread. The destructor must see the
// backend's threads end before the members go: the log is destroyed first, and a thread still
// sending would write into it.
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
    // Returns false when the limit passes, so callers must check the result.
    bool wait_for(const std::function<bool()>& done, std::chrono::milliseconds limit = 3000ms)
    {
        return wait_until(done, int(limit.count()));
    }
    ~Engine()
    {
        audio_stop(controls);
        // audio_stop gives up on a stuck thread after about two seconds, so its return alone does
        // not show that the threads are gone.
        EXPECT_TRUE(wait_until([&] { return *backend->threads_running == 0; }, 5000));
    }
};

} // namespace

// One way for a start to fail. setup puts the fault into the backend's script, and expected is the
// whole text the user gets.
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
    // Must come before the start, which meets the scripted fault while it opens the devices.
    GetParam().setup(e.backend->script);
    const VoiceResult r = e.start(GetParam().device);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, GetParam().expected);
    // Polled, because streams opened before the fault may be closed on another thread after the
    // error has been returned.
    EXPECT_TRUE(e.wait_for([&] { return e.backend->live_streams == 0; }));
    EXPECT_FALSE(e.controls.running->load());
    QElapsedTimer t;
    t.start();
    audio_stop(e.controls); // the stop slot stayed empty: nothing to wait for
    // Far below the two seconds that a stop waits for a thread which does not answer.
    EXPECT_LT(t.elapsed(), 500);
}

// unknown_device leaves the script alone, as the fault lies in the requested name. Faults on the
// playback side come after the microphone was opened, so they also check that the input stream is
// closed again. Both thread failures give the same text, although in the second one the audio
// thread itself could be created.
INSTANTIATE_TEST_SUITE_P(Cases, EngineStartFailure,
    ::testing::Values(FailureCase { "session", [](auto& s) { s.session_error = "boom"; }, "default",
                          "A backend-specific error has occurred: boom" },
        FailureCase {
            "no_default_input", [](auto& s) { s.default_input.reset(); }, "default", "ไม่พบไมโครโฟนในระบบ" },
        FailureCase { "unknown_device", [](auto&) {}, "Headset X", "ไม่พบไมโครโฟน Headset X" },
        FailureCase { "input_config", [](auto& s) { s.input_config_error = "busy"; }, "default",
            "อ่านค่าของไมค์ไม่ได้: busy" },
        FailureCase { "input_format", [](auto& s) { s.input_config.format = SampleFormat::I32; }, "default",
            "รูปแบบไมค์นี้ยังไม่รองรับ: I32" },
        FailureCase { "capture_build", [](auto& s) { s.input_open_error = "denied"; }, "default",
            "เปิดไมค์ของระบบไม่ได้: denied" },
        FailureCase {
            "no_default_output", [](auto& s) { s.default_output.reset(); }, "default", "ไม่พบลำโพงในระบบ" },
        FailureCase { "output_config", [](auto& s) { s.output_config_error = "gone"; }, "default",
            "อ่านค่าลำโพงไม่ได้: gone" },
        FailureCase { "output_format", [](auto& s) { s.output_config.format = SampleFormat::F64; }, "default",
            "รูปแบบลำโพงนี้ยังไม่รองรับ: F64" },
        FailureCase { "playback_build", [](auto& s) { s.output_open_error = "denied"; }, "default",
            "เปิดเสียงออกของระบบไม่ได้: denied" },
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
    // Taken after the first start, so the comparison shows threads added by the second one alone.
    const int threads = e.backend->threads_spawned;
    // The other device name has no effect: a running engine keeps its streams and reports success.
    EXPECT_TRUE(e.start(QStringLiteral("another")).ok);
    EXPECT_EQ(e.backend->threads_spawned, threads);
    // One input and one output stream; a second pair would make four.
    EXPECT_EQ(e.backend->live_streams, 2);
}

TEST(Engine, AnEmptyDeviceNameOpensTheDefaultMicrophone)
{
    Engine e;
    e.backend->script.inputs = { { 4, std::string("USB"), {} }, { 7, std::string("Built-in"), {} } };
    // The default is the second device in the list, so opening simply the first one would give 4
    // and fail.
    e.backend->script.default_input = 7;
    ASSERT_TRUE(e.start(QString()).ok);
    EXPECT_EQ(e.backend->opened_input, 7);
}

TEST(Engine, ADeviceWithoutAReadableNameCanBeChosenByItsId)
{
    Engine e;
    // The second device has no name and the third has bytes that are not valid UTF-8. Such a name
    // would not survive a trip through QString, so the listing must supply an id that does.
    e.backend->script.inputs
        = { { 4, std::string("USB"), {} }, { 5, std::nullopt, {} }, { 6, std::string("\xff\xfe"), {} } };
    const std::vector<InputDeviceEntry> entries = voice_input_entries(e.backend->script.inputs);
    ASSERT_EQ(entries.size(), 3u);
    // The id goes back in just as the user interface would hand it over, and must lead to index 6.
    ASSERT_TRUE(e.start(entries[2].id).ok);
    EXPECT_EQ(e.backend->opened_input, 6);
}

TEST(Engine, StopEndsTheStreamsAndEmptiesTheMixer)
{
    Engine e;
    ASSERT_TRUE(e.start().ok);
    // Puts a speaker into the mixer, so that finding it empty after the stop means something.
    voice_set_peer_gain(e.controls, "42", 1.0f);
    QElapsedTimer t;
    t.start();
    audio_stop(e.controls);
    // Below the two-second limit, so the stop ended because the audio thread answered and not
    // because the wait ran out.
    EXPECT_LT(t.elapsed(), 2000);
    EXPECT_FALSE(e.controls.running->load());
    // Not polled: the streams have to be closed by the time audio_stop returns.
    EXPECT_EQ(e.backend->live_streams, 0);
    EXPECT_TRUE(e.controls.mixer->peers.empty());
    // A second start opens the devices again.
    EXPECT_TRUE(e.start().ok);
    EXPECT_EQ(e.backend->live_streams, 2);
}

TEST(Engine, StopWithoutARunningEngineOnlyClearsRunningAndTheMixer)
{
    Engine e;
    // Set by hand with no audio thread behind it; the stop must clear it all the same.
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
    // Held after the start, so that opening succeeds and only the closing of a stream blocks.
    e.backend->destroy_stall.hold();
    QElapsedTimer t;
    t.start();
    audio_stop(e.controls);
    // The stop waits two seconds and then returns with the stream still open. The lower bound
    // shows that it did wait, and the upper one leaves room for a busy machine.
    EXPECT_GE(t.elapsed(), 1900);
    EXPECT_LT(t.elapsed(), 2900);
    e.backend->destroy_stall.release(); // the driver comes back at last
    // Polled here with a long limit, so that the thread has caught up before the fixture's
    // destructor runs its own stop.
    EXPECT_TRUE(e.wait_for([&] { return e.backend->live_streams == 0; }, 8000ms));
}

TEST(Engine, ADeviceThatOpensTooLateTimesOutAndTearsDownAtOnce)
{
    Engine e;
    // Blocks the opening of a device, so that the start runs into its time limit.
    e.backend->open_stall.hold();
    const VoiceResult r = e.start();
    EXPECT_EQ(r.error, QStringLiteral("เริ่มอุปกรณ์เสียงไม่สำเร็จ: timed out waiting on receive operation"));
    e.backend->open_stall.release(); // the device opens after all
    // The late audio thread opens both streams, finds nobody waiting and
    // closes them again; the stop slot stays empty.
    EXPECT_TRUE(e.wait_for([&] { return e.backend->opened_input == 0; }, 2000ms));
    // The wait above has shown that the device did open, so zero streams here means closed again
    // and not still to come. running is checked along with it, since the late thread must not
    // leave it set.
    EXPECT_TRUE(
        e.wait_for([&] { return e.backend->live_streams == 0 && !e.controls.running->load(); }, 3000ms));
    QElapsedTimer t;
    t.start();
    audio_stop(e.controls);
    // A late thread that had registered itself for stopping would make this call wait.
    EXPECT_LT(t.elapsed(), 500);
}

TEST(Engine, CapturedAudioLeavesAsFramesOnlyWhileTransmitting)
{
    Engine e;
    ASSERT_TRUE(e.start().ok);
    // The test acts as the sound card: it hands samples to this handler, as a capture callback
    // would.
    AudioInputHandler* input = e.backend->input;
    ASSERT_NE(input, nullptr);
    const std::vector<float> tone = voice_test::sine(1000, 48000, 4800);
    // Feeds the tone in ten blocks of 480 samples, 10 ms each at 48 kHz.
    auto feed = [&] {
        for (size_t at = 0; at < tone.size(); at += 480)
            input->on_input(tone.data() + at, 480);
    };
    // The flags are running, muted and transmit, followed by the master gain. Here the engine runs
    // but nobody transmits.
    voice_controls_apply(e.controls, true, false, false, 1.0f);
    feed();
    // Frames leave on another thread, so a single look could come too early; the count has to stay
    // at zero for a while.
    EXPECT_TRUE(stays_true_for([&] { return e.log.count() == 0; }, 50));
    voice_controls_apply(e.controls, true, false, true, 1.0f);
    feed();
    // Five frames of 320 samples are 1600, a third of the 4800 fed in: the capture side reduces 48
    // kHz to 16 kHz.
    EXPECT_TRUE(e.wait_for([&] { return e.log.count() == 5; }));
    EXPECT_GT(e.controls.level->load(), 0.45f);
    // The sink writes the frames from another thread. The lock is declared after the fixture and
    // so is released before its destructor waits for the threads.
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
    // 30 stereo pairs. The size handed to on_output counts floats of both channels, not pairs.
    std::vector<float> out(2 * 30);
    e.backend->output->on_output(out.data(), out.size());
    // 0.5 is sent as 16383, which µ-law gives back as 16764, or about 0.512.
    EXPECT_NEAR(out[0], 0.5f, 0.02f); // within one µ-law step
    // Voice is mono, so left and right must carry the same value.
    EXPECT_EQ(out[0], out[1]);
}

// The microphone stream runs only while the user transmits: it measures and
// sends nothing otherwise. Each change of the switches reaches the audio
// thread, the last of a quick run of them included.
TEST(Engine, TheMicrophoneStreamRunsOnlyWhileTransmitting)
{
    Engine e;
    ASSERT_TRUE(e.start().ok);
    // Started once to check the device, then paused: nobody transmits yet.
    ASSERT_TRUE(e.wait_for([&] { return e.backend->inputs_paused == 1; }));
    // The pause must not come from a stream that never ran: one start has to be on record.
    EXPECT_EQ(e.backend->inputs_started, 1);

    struct Step
    {
        // Shown by SCOPED_TRACE when a step fails.
        const char* name;
        bool muted, transmit;
        // How many input streams are paused after the step. There is one, so 1 means at rest and 0
        // means capturing.
        int paused;
    };
    // The expected count flips at each step, beginning from the paused state above, so a change
    // that never reaches the audio thread cannot pass unnoticed.
    const Step steps[] = {
        { "push-to-talk held", false, true, 0 },
        { "muted while held", true, true, 1 },
        { "unmuted, still held", false, true, 0 },
        { "key let go", false, false, 1 },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        voice_controls_apply(e.controls, true, step.muted, step.transmit, 1.0f);
        EXPECT_TRUE(e.wait_for([&] { return e.backend->inputs_paused == step.paused; }));
    }
    // A burst of taps ending held: the stream ends up running.
    for (int i = 0; i < 50; ++i)
        voice_controls_apply(e.controls, true, false, i % 2 == 1, 1.0f);
    // The last tap is i = 49, an odd number, so it leaves transmit on.
    ASSERT_TRUE(e.wait_for([&] { return e.backend->inputs_paused == 0; }));
    // Watched for a while, because a pause left over from an earlier tap could still arrive late.
    EXPECT_TRUE(stays_true_for([&] { return e.backend->inputs_paused == 0; }, 300));
    // Running again, it delivers frames.
    const std::vector<float> tone = voice_test::sine(1000, 48000, 960);
    // Two blocks of 480 samples become 320 at 16 kHz, exactly one frame.
    e.backend->input->on_input(tone.data(), 480);
    e.backend->input->on_input(tone.data() + 480, 480);
    EXPECT_TRUE(e.wait_for([&] { return e.log.count() == 1; }));
    EXPECT_EQ(e.backend->live_streams, 2);
}

// At rest nobody is heard: playback pauses and the next received frame
// starts it again; it pauses again only once what was queued has been played.
TEST(Engine, PlaybackPausesWhileNobodyIsHeardAndAFrameStartsItAgain)
{
    Engine e;
    ASSERT_TRUE(e.start().ok);
    voice_controls_apply(e.controls, true, false, false, 1.0f);
    // The pause follows a spell of quiet, hence a limit longer than the default.
    ASSERT_TRUE(e.wait_for([&] { return e.backend->outputs_paused == 1; }, 8000ms));
    // Paused is not closed: both streams stay open, and the engine still counts as running.
    EXPECT_EQ(e.backend->live_streams, 2);
    EXPECT_TRUE(e.controls.running->load());

    const std::vector<float> samples(kVoiceFrameSamples, 0.5f);
    ASSERT_TRUE(voice_receive_frame(e.controls, "7656", voice_test::frame_text(samples.data()), 1.0f).ok);
    ASSERT_TRUE(e.wait_for([&] { return e.backend->outputs_paused == 0; }, 3000ms));
    // Nothing pulls the fake's output: the frame stays queued and playback on.
    EXPECT_TRUE(stays_true_for([&] { return e.backend->outputs_paused == 0; }, 2500));
    std::vector<float> out(2 * 4800);
    // Asks for 4800 pairs, far more than the one queued frame holds, so this single pull plays it
    // out and the pause can follow.
    e.backend->output->on_output(out.data(), out.size());
    EXPECT_NEAR(out[0], 0.5f, 0.02f);
    EXPECT_TRUE(e.wait_for([&] { return e.backend->outputs_paused == 1; }, 8000ms));
}

// One set of switches with what must be stored. level_kept tells whether the microphone level
// survives the call.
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
    // A level other than zero, so that a reset can be told from a level left alone.
    c.level->store(0.6f);
    const ApplyCase& a = GetParam();
    voice_controls_apply(c, a.running, a.muted, a.transmit, a.gain);
    EXPECT_EQ(c.running->load(), a.running);
    EXPECT_EQ(c.muted->load(), a.muted);
    EXPECT_EQ(c.transmit->load(), a.transmit);
    EXPECT_FLOAT_EQ(c.mixer->master_gain, a.stored_gain);
    EXPECT_FLOAT_EQ(c.level->load(), a.level_kept ? 0.6f : 0.0f);
}
// The gain is limited to 0..2, so 2.5 becomes 2 and -1 becomes 0. The level survives only while
// running, transmitting and not muted; the last three cases each break one of these and find it
// reset to 0.
INSTANTIATE_TEST_SUITE_P(Cases, ControlsApply,
    ::testing::Values(ApplyCase { true, false, true, 2.5f, 2.0f, true },
        ApplyCase { true, false, true, -1.0f, 0.0f, true },
        ApplyCase { true, false, false, 1.0f, 1.0f, false },
        ApplyCase { false, false, true, 1.5f, 1.5f, false },
        ApplyCase { true, true, true, 1.0f, 1.0f, false }));

TEST(InputDevices, NamelessDevicesAreLabelledByTheirPositionAmongAll)
{
    // The indexes have gaps, so a label or a pick that mixes up index and list position is caught.
    const std::vector<AudioDeviceInfo> devices = { { 0, std::string("Mic A"), {} },
        { 3, std::string("Mic B"), {} }, { 9, std::nullopt, {} }, { 11, std::string(""), {} } };
    const auto entries = voice_input_entries(devices);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].id, "Mic A");
    EXPECT_EQ(entries[0].label, "Mic A");
    // The number is the place in the whole list counted from 1, neither the device index 9 nor a
    // count of nameless devices.
    EXPECT_EQ(entries[2].label, QStringLiteral("ไมโครโฟน 3"));
    // An empty name is treated like a missing one.
    EXPECT_EQ(entries[3].label, QStringLiteral("ไมโครโฟน 4"));
    EXPECT_NE(entries[2].id, entries[3].id);
    // Each id picks its own device, and ids stay the same on the next listing.
    for (size_t i = 0; i < entries.size(); ++i) {
        auto picked = voice_pick_input_device(devices, 0, entries[i].id);
        // The pick holds an int when a device was found and a QString with the error otherwise.
        ASSERT_TRUE(std::holds_alternative<int>(picked)) << i;
        // The result is the backend's own index and not the position in the list.
        EXPECT_EQ(std::get<int>(picked), devices[i].index);
        EXPECT_EQ(voice_input_entries(devices)[i].id, entries[i].id);
    }
}

TEST(InputDevices, ANameMatchesByteForByteAndNamedDevicesComeFirst)
{
    // The second device's real name has the look of a made-up id, and a nameless device stands
    // before it; the real name must win.
    const std::vector<AudioDeviceInfo> devices
        = { { 1, std::nullopt, {} }, { 2, std::string("#input-1"), {} } };
    EXPECT_EQ(std::get<int>(voice_pick_input_device(devices, std::nullopt, "#input-1")), 2);
    // Case matters. A name that is not found is an error that repeats the request, rather than a
    // fall back to some other device.
    EXPECT_EQ(std::get<QString>(voice_pick_input_device(devices, std::nullopt, "#INPUT-1")),
        QStringLiteral("ไม่พบไมโครโฟน #INPUT-1"));
}

// Three monitors read alike: each is its own entry by its unique name, shown
// by its description; a choice saved by a description still opens a device
// that reads so, and a name always wins over a description.
TEST(InputDevices, DevicesAreKeptByNameAndShownByDescription)
{
    // Devices 3 and 5 share a description, and device 8 has that same text as its name.
    const std::vector<AudioDeviceInfo> devices
        = { { 3, std::string("a.monitor"), std::string("Monitor of Null Output") },
              { 5, std::string("b.monitor"), std::string("Monitor of Null Output") },
              { 8, std::string("Monitor of Null Output"), std::string("Plain") },
              { 9, std::string("usb"), std::nullopt } };
    const auto entries = voice_input_entries(devices);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].id, "a.monitor");
    EXPECT_EQ(entries[1].id, "b.monitor");
    EXPECT_EQ(entries[0].label, "Monitor of Null Output");
    EXPECT_EQ(entries[1].label, "Monitor of Null Output");
    // Without a description the name is shown.
    EXPECT_EQ(entries[3].label, "usb");
    EXPECT_EQ(std::get<int>(voice_pick_input_device(devices, 0, "b.monitor")), 5);
    // Three devices carry this text, and the one that has it as its name wins, though it stands
    // last of the three.
    EXPECT_EQ(std::get<int>(voice_pick_input_device(devices, 0, "Monitor of Null Output")), 8);
    EXPECT_EQ(std::get<int>(voice_pick_input_device(devices, 0, "Plain")), 8);
    // With device 8 gone no name matches, so the first device with that description is taken.
    EXPECT_EQ(
        std::get<int>(voice_pick_input_device({ devices[0], devices[1] }, 0, "Monitor of Null Output")), 3);
}

TEST(InputDevices, ListingReportsTheBackendFault)
{
    auto backend = std::make_shared<FakeAudioBackend>();
    backend->script.session_error = "no server";
    auto listed = voice_list_input_devices(voice_controls_new(backend));
    // The fault arrives as text in the result, so it cannot be mistaken for an empty list of
    // devices.
    EXPECT_EQ(std::get<QString>(listed), "A backend-specific error has occurred: no server");
}

// ---- the engine on its own thread ------------------------------------------

namespace {

// Holds every session until released, so that a test sees the caller run on
// while the engine thread waits on the device.
class HeldAudioBackend final : public FakeAudioBackend
{
public:
    // Notes the calling thread and announces the entry before it blocks, so that wait_entered can
    // return while the call is still held. The inner scope drops the lock before the real session
    // is opened.
    AudioExpected<std::shared_ptr<AudioSession>> open_session() override
    {
        {
            std::unique_lock lock(m_gate);
            opened_on.push_back(QThread::currentThread());
            m_entered.notify_all();
            // Limited to five seconds, so a test that never releases fails instead of hanging.
            // After a release the condition already holds and the call passes straight through.
            m_released.wait_for(lock, 5s, [&] { return m_open; });
        }
        return FakeAudioBackend::open_session();
    }
    // count is the total since the backend was made, not the number since the last wait.
    bool wait_entered(size_t count)
    {
        std::unique_lock lock(m_gate);
        return m_entered.wait_for(lock, 5s, [&] { return opened_on.size() >= count; });
    }
    void release()
    {
        // Opens the gate for good: sessions opened later are not held either.
        std::lock_guard lock(m_gate);
        m_open = true;
        m_released.notify_all();
    }
    // Filled under m_gate on the engine's thread. The test reads it without the lock, at moments
    // when that thread is held at the gate or has already answered its requests.
    std::vector<QThread*> opened_on;

private:
    std::mutex m_gate;
    std::condition_variable m_entered, m_released;
    bool m_open = false;
};

// Runs the engine behind its thread handle and collects the answers. The order of the members
// matters: backend and log come before the engine and so outlive it.
struct ThreadedEngine
{
    std::shared_ptr<HeldAudioBackend> backend = std::make_shared<HeldAudioBackend>();
    voice_test::FrameLog log; // outlives the engine, whose packetiser writes to it
    // Optional, so that a test can destroy the engine while the backend remains to be examined.
    std::optional<VoiceEngineThread> engine { std::in_place, backend };
    // The spies are connected before a request can be made, so no answer is missed.
    QSignalSpy started { &*engine, &VoiceEngineThread::started };
    QSignalSpy stopped { &*engine, &VoiceEngineThread::stopped };
    QSignalSpy listed { &*engine, &VoiceEngineThread::input_devices_listed };
    // The thread each answer ran on.
    std::vector<QThread*> answered_on;

    ThreadedEngine()
    {
        // Connected below without a receiver object, so it runs directly on whichever thread emits
        // the signal; that is what makes the note meaningful.
        auto note = [this] { answered_on.push_back(QThread::currentThread()); };
        QObject::connect(&*engine, &VoiceEngineThread::started, note);
        QObject::connect(&*engine, &VoiceEngineThread::stopped, note);
        QObject::connect(&*engine, &VoiceEngineThread::input_devices_listed, note);
    }
    // Runs before the members are destroyed. Without it the engine's destructor would join a
    // thread still held at the gate.
    ~ThreadedEngine() { backend->release(); }
    // i selects the emission, and the second index its first argument.
    VoiceResult start_result(qsizetype i = 0) const { return started.at(i).at(0).value<VoiceResult>(); }
};

} // namespace

TEST(EngineThread, RequestsReturnWhileTheDeviceIsHeldAndAnswerOnTheCallersThread)
{
    ThreadedEngine e;
    // Both calls only queue work. If either ran on this thread, it would block at the closed gate
    // until the five seconds were over.
    e.engine->start(QStringLiteral("default"), e.log.sink());
    e.engine->list_input_devices();
    // The engine thread is inside the audio library, and this thread is not.
    ASSERT_TRUE(e.backend->wait_entered(1));
    // Read while the engine thread is held inside open_session.
    EXPECT_NE(e.backend->opened_on.front(), QThread::currentThread());
    EXPECT_EQ(e.started.count(), 0);
    e.backend->release();
    ASSERT_TRUE(e.listed.wait(5000));
    // Answers come in the order of the requests, so once the listing is here the start must have
    // been answered too.
    ASSERT_EQ(e.started.count(), 1);
    EXPECT_TRUE(e.start_result().ok);
    EXPECT_EQ(e.backend->live_streams, 2);
    const auto listing = e.listed.at(0).at(0).value<InputDeviceListing>();
    ASSERT_TRUE(std::holds_alternative<std::vector<InputDeviceEntry>>(listing));
    // Alternative 0 is the list of devices; the other one is the error text.
    EXPECT_EQ(std::get<0>(listing).front().id, QStringLiteral("Fake Mic"));
    for (QThread* t : e.backend->opened_on)
        EXPECT_NE(t, QThread::currentThread());
    // Two answers, both delivered on the thread that asked.
    EXPECT_EQ(e.answered_on, (std::vector<QThread*>(2, QThread::currentThread())));
}

// A repeated gain stays on this thread, but a stop clears the mixer's
// speakers, so the same gain is sent again after it.
TEST(EngineThread, AGainReachesTheMixerAgainAfterAStop)
{
    ThreadedEngine e;
    e.backend->release();
    MixerState& mixer = *e.engine->controls().mixer;
    // Takes the mixer's lock because the engine's thread changes the speakers. An unknown speaker
    // gives nullopt, which differs from one with gain 0.
    const auto gain_of = [&](const std::string& id) -> std::optional<float> {
        std::lock_guard lock(mixer.mutex);
        auto it = mixer.peers.find(id);
        return it == mixer.peers.end() ? std::nullopt : std::optional<float>(it->second.gain);
    };
    e.engine->set_peer_gain(QStringLiteral("7"), 0.5f);
    e.engine->set_peer_gain(QStringLiteral("7"), 0.5f);
    e.engine->set_peer_gain(QStringLiteral("8"), 0.25f);
    // Waits for the gain sent last. Requests are handled in order, so the one for "7" has arrived
    // by then and can be checked without waiting.
    ASSERT_TRUE(QTest::qWaitFor([&] { return gain_of("8") == 0.25f; }, 5000));
    EXPECT_EQ(gain_of("7"), 0.5f);
    e.engine->stop();
    ASSERT_TRUE(e.stopped.wait(5000));
    EXPECT_FALSE(gain_of("7"));
    // The same value as before the stop. If the handle still remembered it as sent, it would be
    // dropped as a repeat and the speaker would stay missing.
    e.engine->set_peer_gain(QStringLiteral("7"), 0.5f);
    EXPECT_TRUE(QTest::qWaitFor([&] { return gain_of("7") == 0.5f; }, 5000));
}

// One backend state with the answers to a start and to a listing, which may fail independently of
// each other.
struct AnswerCase
{
    const char* name;
    std::function<void(FakeAudioBackend::Script&)> setup;
    QString start_error; // empty: the start succeeds
    QString listing_error; // empty: the list comes
};
class EngineThreadAnswers : public ::testing::TestWithParam<AnswerCase>
{
};

TEST_P(EngineThreadAnswers, CarryTheEnginesOwnTexts)
{
    ThreadedEngine e;
    e.backend->release();
    // Set before the first request, as the engine's thread reads the script from then on.
    GetParam().setup(e.backend->script);
    e.engine->start(QString(), e.log.sink());
    e.engine->list_input_devices();
    ASSERT_TRUE(e.listed.wait(5000));
    ASSERT_EQ(e.started.count(), 1);
    // Success and an empty error text must go together.
    EXPECT_EQ(e.start_result().ok, GetParam().start_error.isEmpty());
    EXPECT_EQ(e.start_result().error, GetParam().start_error);
    const auto listing = e.listed.at(0).at(0).value<InputDeviceListing>();
    // Null when the listing holds devices; an expected empty text stands for that.
    const QString* error = std::get_if<QString>(&listing);
    EXPECT_EQ(error ? *error : QString(), GetParam().listing_error);
}

// Without a default microphone the start fails but the devices can still be listed; without a
// sound server both requests fail with the same text.
INSTANTIATE_TEST_SUITE_P(Cases, EngineThreadAnswers,
    ::testing::Values(AnswerCase { "ready", [](auto&) {}, {}, {} },
        AnswerCase { "no_microphone", [](auto& s) { s.default_input.reset(); },
            QStringLiteral("ไม่พบไมโครโฟนในระบบ"), {} },
        AnswerCase { "no_server", [](auto& s) { s.session_error = "no server"; },
            QStringLiteral("A backend-specific error has occurred: no server"),
            QStringLiteral("A backend-specific error has occurred: no server") }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EngineThread, AStartOvertakenByAStopGivesNoAnswerAndLeavesNothingOpen)
{
    ThreadedEngine e;
    e.engine->start(QStringLiteral("default"), e.log.sink());
    // Makes sure that the start is under way in the backend. A stop sent earlier might overtake a
    // start that had not begun.
    ASSERT_TRUE(e.backend->wait_entered(1));
    e.engine->stop();
    // Checked while the device is still held, so the flag was cleared on this thread and not by
    // the engine's.
    EXPECT_FALSE(e.engine->controls().running->load()); // capture stops sending at once
    e.backend->release();
    ASSERT_TRUE(e.stopped.wait(5000));
    EXPECT_EQ(e.backend->live_streams, 0);
    EXPECT_FALSE(e.engine->controls().running->load());
    // The start's own answer came before the stop's and was held back.
    EXPECT_EQ(e.started.count(), 0);
}

TEST(EngineThread, AStopFollowedByAStartOpensTheDevicesAgain)
{
    ThreadedEngine e;
    e.backend->release();
    e.engine->start(QStringLiteral("default"), e.log.sink());
    ASSERT_TRUE(e.started.wait(5000));
    // Both are sent without waiting in between, so the start is queued behind a stop that may not
    // have run yet.
    e.engine->stop();
    e.engine->start(QStringLiteral("default"), e.log.sink());
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.started.count() == 2; }, 5000));
    EXPECT_EQ(e.stopped.count(), 1);
    EXPECT_TRUE(e.start_result(1).ok);
    // Two outputs opened in all but just one pair of streams alive, so the first pair was closed
    // and not reused.
    EXPECT_EQ(e.backend->outputs_opened, 2);
    EXPECT_EQ(e.backend->live_streams, 2);
    EXPECT_TRUE(e.engine->controls().running->load());
}

TEST(EngineThread, DestroyingTheHandleClosesTheStreamsAndJoinsTheThread)
{
    ThreadedEngine e;
    e.backend->release();
    e.engine->start(QStringLiteral("default"), e.log.sink());
    ASSERT_TRUE(e.started.wait(5000));
    // Linux keeps at most 15 characters of a thread's name, so the constant is cut to match the
    // listing.
    const QString name = QString::fromLatin1(kVoiceEngineThreadName).left(15);
    EXPECT_TRUE(voice_test::thread_names().contains(name));
    e.engine.reset();
    // Not polled: the destructor must have closed the streams before it returns.
    EXPECT_EQ(e.backend->live_streams, 0);
    // Polled, because a joined thread may linger in the system's list for a moment.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !voice_test::thread_names().contains(name); }, 1000));
}

TEST(EngineThread, APeerGainIsSetWithoutTakingTheMixersLockHere)
{
    // The gate stays closed here, which does not matter: setting a gain opens no session.
    ThreadedEngine e;
    MixerState& mixer = *e.engine->controls().mixer;
    auto gain_of = [&]() -> std::optional<float> {
        std::lock_guard lock(mixer.mutex);
        auto it = mixer.peers.find("7656");
        return it == mixer.peers.end() ? std::nullopt : std::optional<float>(it->second.gain);
    };
    {
        // Held here: a call that took it on this thread would never return.
        std::lock_guard held(mixer.mutex);
        // Returning at all is the first half of the test; the engine's thread can apply the gain
        // once this scope ends.
        e.engine->set_peer_gain(QStringLiteral("7656"), 3.0f);
    }
    // Polled after the lock is given up, since gain_of takes the same mutex and would block on it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return gain_of() == 2.0f; }, 5000)); // limited to 0..2
}
