/*
 * Checks the path of an announcement from WAV bytes to the sound device, stage by stage. Files
 * built in memory go through the file check, the conversion to float and the renderer, which are
 * called directly with no device. The player tests then run whole jobs against a fake backend
 * whose script decides whether output is pulled and which step of opening it fails. A generation
 * number ties the stages together: a job carries the one it started with, and playback stops once
 * the current number differs. The last group covers handing a download result to the player or to
 * the connection text.
 */
#include "voice/speech.h"

#include "bridge/appbridge_views.h"
#include "category_log.h"
#include "fake_audio_backend.h"
#include "voice_test_util.h"
#include "waits.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace voice_test;
using namespace std::chrono_literals;

namespace {

// The three texts are compared whole with what the code returns, so a change of wording there has
// to be made here too.
const QString kBadFile = QStringLiteral("ไฟล์เสียงประกาศไม่ถูกต้อง");
const QString kFormat = QStringLiteral("รองรับเสียง WAV mono 16 kHz เท่านั้น");
const QString kQueueFull = QStringLiteral("คิวประกาศเต็ม กรุณารอสักครู่");

// The one accepted format: tag 1, one channel, 16000 Hz, 16 bits. The body is 16 bytes long, and
// the cases below vary one field at a time against it.
QByteArray fmt16k()
{
    return fmt_body(1, 1, 16000, 16);
}
QByteArray zeros(qsizetype n)
{
    return QByteArray(n, '\0');
}

// A file whose data chunk claims `size` bytes but holds none.
QByteArray claimed_data(uint32_t size)
{
    QByteArray f = riff({ { "fmt ", fmt16k() } });
    // The chunk is appended by hand because riff() would write the true size. The header and fmt
    // chunk take 36 bytes, the id and size field bring that to 44, and eight zero bytes follow. A
    // claim of 9 therefore reaches exactly one byte past the end.
    f.append("data", 4);
    put32(f, size);
    f.append(zeros(8));
    return f;
}

} // namespace

struct WavCase
{
    // Becomes part of the test's name through the lambda that closes the case list, so it must be
    // unique and hold only letters, digits and underscores.
    const char* name;
    QByteArray file;
    QString error; // empty: accepted
    // Compared only for accepted files, so the refused cases leave it at 0.
    size_t data_size = 0;
};
class WavCheck : public ::testing::TestWithParam<WavCase>
{
};
TEST_P(WavCheck, AcceptsOnlyMono16kHz16BitPcm)
{
    const auto r = announcement_check_wav(GetParam().file);
    if (GetParam().error.isEmpty()) {
        // The message after << is evaluated only when the assertion fails, which is when the
        // result holds a QString. Reading it on success would throw.
        ASSERT_TRUE(std::holds_alternative<WavData>(r)) << std::get<QString>(r).toStdString();
        const WavData d = std::get<WavData>(r);
        EXPECT_EQ(d.size, GetParam().data_size);
        // An upper bound, not an equality, because other bytes may follow the samples, as in the
        // case with "xyz" at the end.
        EXPECT_LE(d.offset + d.size, static_cast<size_t>(GetParam().file.size()));
    } else {
        ASSERT_TRUE(std::holds_alternative<QString>(r));
        EXPECT_EQ(std::get<QString>(r), GetParam().error);
    }
}
// The limit is 2,880,000 data bytes, which is 90 seconds at 32,000 bytes a second. 2,880,002 is
// even, so only the limit can refuse it, while 2,880,001 is odd as well. A missing or short fmt
// chunk gives the format error, but a missing data chunk gives the bad file error. The RIFX and
// AVI cases overwrite four bytes in place, so the length and all the chunks stay valid and only
// the signature is wrong.
INSTANTIATE_TEST_SUITE_P(Cases, WavCheck,
    ::testing::Values(WavCase { "smallest", riff({ { "fmt ", fmt16k() }, { "data", zeros(2) } }), {}, 2 },
        WavCase { "empty_data_44_bytes", riff({ { "fmt ", fmt16k() }, { "data", {} } }), kBadFile },
        WavCase { "odd_data", riff({ { "fmt ", fmt16k() }, { "data", zeros(3) } }), kBadFile },
        WavCase {
            "largest_data", riff({ { "fmt ", fmt16k() }, { "data", zeros(2'880'000) } }), {}, 2'880'000 },
        WavCase { "data_too_large", riff({ { "fmt ", fmt16k() }, { "data", zeros(2'880'002) } }), kBadFile },
        WavCase {
            "data_one_past_limit", riff({ { "fmt ", fmt16k() }, { "data", zeros(2'880'001) } }), kBadFile },
        WavCase { "odd_list_chunk_skipped_with_pad",
            riff({ { "fmt ", fmt16k() }, { "LIST", QByteArray("abc") }, { "data", zeros(4) } }), {}, 4 },
        WavCase { "later_data_replaces_earlier",
            riff({ { "fmt ", fmt16k() }, { "data", zeros(2) }, { "data", zeros(6) } }), {}, 6 },
        WavCase { "stereo", riff({ { "fmt ", fmt_body(1, 2, 16000, 16) }, { "data", zeros(4) } }), kFormat },
        WavCase {
            "rate_44100", riff({ { "fmt ", fmt_body(1, 1, 44100, 16) }, { "data", zeros(4) } }), kFormat },
        WavCase {
            "eight_bit", riff({ { "fmt ", fmt_body(1, 1, 16000, 8) }, { "data", zeros(4) } }), kFormat },
        WavCase {
            "float_tag", riff({ { "fmt ", fmt_body(3, 1, 16000, 16) }, { "data", zeros(4) } }), kFormat },
        WavCase { "no_fmt", riff({ { "data", zeros(40) } }), kFormat },
        WavCase { "short_fmt_is_unrecognised", riff({ { "fmt ", fmt16k().left(14) }, { "data", zeros(40) } }),
            kFormat },
        WavCase { "no_data", riff({ { "fmt ", fmt16k() }, { "LIST", zeros(20) } }), kBadFile },
        WavCase { "chunk_past_the_end", claimed_data(9), kBadFile },
        // 12 + 8 + 0xFFFFFFF8 wraps to 12 in 32-bit arithmetic.
        WavCase { "size_that_wraps_32_bits", claimed_data(0xFFFFFFF8u), kBadFile },
        WavCase { "largest_size_field", claimed_data(0xFFFFFFFFu), kBadFile },
        WavCase { "not_riff",
            QByteArray("RIFX") + riff({ { "fmt ", fmt16k() }, { "data", zeros(2) } }).mid(4), kBadFile },
        WavCase { "not_wave", riff({ { "fmt ", fmt16k() }, { "data", zeros(2) } }).replace(8, 4, "AVI "),
            kBadFile },
        WavCase { "too_short", zeros(43), kBadFile },
        WavCase { "too_long", riff({ { "fmt ", fmt16k() }, { "data", zeros(3'000'000) } }), kBadFile },
        WavCase {
            "trailing_bytes_ignored", riff({ { "fmt ", fmt16k() }, { "data", zeros(2) } }) + "xyz", {}, 2 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Wav, SamplesAreLittleEndianSigned16BitAndAnOddByteIsIgnored)
{
    // Low byte first: 00 80 is 0x8000, or -32768, which gives -1.0. FF 7F is 32767, and 00 40 is
    // 16384, which gives 0.5. The final 01 has no partner and yields no sample. The casts are
    // needed because 0x80 and 0xFF don't fit a signed char inside braces.
    const char raw[] = { 0x00, static_cast<char>(0x80), static_cast<char>(0xFF), 0x7F, 0x00, 0x40, 0x01 };
    const std::vector<float> s = wav_samples_to_float(QByteArrayView(raw, sizeof raw));
    ASSERT_EQ(s.size(), 3u);
    EXPECT_FLOAT_EQ(s[0], -1.0f);
    EXPECT_FLOAT_EQ(s[1], 32767.0f / 32768.0f);
    EXPECT_FLOAT_EQ(s[2], 0.5f);
}

namespace {

// A render state with no player or device behind it. The state points at the two atomics in this
// same object, so a test can change the volume or generation between two render calls, and the
// fixture must outlive the state.
struct RenderFixture
{
    std::atomic<uint64_t> generation { 5 };
    std::atomic<float> volume { 1.0f };
    SpeechOutputState state;
    explicit RenderFixture(std::vector<float> samples, double device_rate = 48000, int channels = 1)
    {
        state.samples = std::make_shared<const std::vector<float>>(std::move(samples));
        // Equal to the initial value of the atomic, so the job counts as current until a test
        // changes that atomic.
        state.generation = 5;
        state.current_generation = &generation;
        state.volume = &volume;
        state.done = std::make_shared<std::atomic<bool>>(false);
        state.channels = channels;
        // How far the read position moves through the 16 kHz samples for each device frame: 1/3 at
        // 48000, exactly 1 at 16000.
        state.step = 16000.0 / device_rate;
    }
};

} // namespace

TEST(SpeechRender, At48kHzEachSampleSpansThreeFramesAndTheLastIsHeld)
{
    RenderFixture f({ 0.3f, 0.6f });
    // Filled with 9.0, a value the renderer would not produce here, so a frame left unwritten
    // shows up.
    std::vector<float> out(8, 9.0f);
    announcement_render(f.state, out.data(), 5);
    EXPECT_FALSE(f.state.done->load());
    // The second call goes on from the position kept in the state. The frames read at 0, 1/3, 2/3,
    // 1, 4/3 and 5/3. The first three blend 0.3 towards 0.6, and from position 1 on there is no
    // next sample to blend with, so 0.6 is held.
    announcement_render(f.state, out.data() + 5, 3);
    const float expected[] = { 0.3f, 0.4f, 0.5f, 0.6f, 0.6f, 0.6f };
    for (size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(out[i], expected[i], 1e-6) << i;
    // Six steps of 1/3 add up to just below 2 in floating point, so the held
    // sample may last one frame more before the end.
    EXPECT_TRUE(out[6] == 0.0f || std::fabs(out[6] - 0.6f) < 1e-6);
    EXPECT_EQ(out[7], 0.0f);
    EXPECT_TRUE(f.state.done->load());
}

TEST(SpeechRender, VolumeScalesAndStereoGetsTheSameSample)
{
    RenderFixture f({ 0.5f, 0.5f, 0.5f }, 16000, 2);
    f.volume = 0.4f;
    std::vector<float> out(4);
    // The length counts values, not frames: four values are two stereo frames. Each value is 0.5 *
    // 0.4 = 0.2.
    announcement_render(f.state, out.data(), out.size());
    for (float y : out)
        EXPECT_FLOAT_EQ(y, 0.2f);
}

TEST(SpeechRender, ACancelledJobFallsSilentAtOnce)
{
    // A thousand samples at step 1, so the silence after five frames can't come from running out
    // of input.
    RenderFixture f(std::vector<float>(1000, 0.5f), 16000);
    std::vector<int16_t> out(10);
    announcement_render(f.state, out.data(), 5);
    // 0.5 * 32767 is 16383.5, and the fraction is cut off, not rounded.
    EXPECT_EQ(out[0], 16383);
    // The job still carries 5, so from the next call on it is no longer the current one.
    f.generation = 6;
    announcement_render(f.state, out.data() + 5, 5);
    for (size_t i = 5; i < 10; ++i)
        EXPECT_EQ(out[i], 0);
    EXPECT_TRUE(f.state.done->load());
}

TEST(SpeechRender, SixteenBitConversions)
{
    struct Case
    {
        float y;
        int16_t i16;
        uint16_t u16;
    };
    // Input beyond -1 to 1 is clamped first. The signed range is symmetric, so -1.0 gives -32767
    // and not -32768. Unsigned output is shifted to start at 0: silence is 32767.5 cut to 32767,
    // and 0.5 is 0.75 * 65535 = 49151.25 cut to 49151.
    for (const Case& c :
        { Case { 1.0f, 32767, 65535 }, Case { 2.0f, 32767, 65535 }, Case { -1.0f, -32767, 0 },
            Case { -3.0f, -32767, 0 }, Case { 0.0f, 0, 32767 }, Case { 0.5f, 16383, 49151 } }) {
        EXPECT_EQ(speech_sample_from_float<int16_t>(c.y), c.i16) << c.y;
        EXPECT_EQ(speech_sample_from_float<uint16_t>(c.y), c.u16) << c.y;
    }
}

namespace {

// A real player on a fake backend. Both hold the backend, so a test can alter its script and read
// what was rendered while the player works. The error handler captures this, so the object must
// stay where it was built.
struct Player
{
    std::shared_ptr<FakeAudioBackend> backend = std::make_shared<FakeAudioBackend>();
    std::unique_ptr<AnnouncementPlayer> player;
    QList<AnnouncementFault> errors;
    explicit Player(bool drive = true)
    {
        // Set before the player is built, so the first stream already sees it. With false nothing
        // pulls the samples, and a job can't finish by playing out.
        backend->script.drive_output = drive;
        player = std::make_unique<AnnouncementPlayer>(backend);
        player->set_error_handler([this](AnnouncementFault f) { errors << f; });
    }
    bool wait(const std::function<bool()>& done, int ms = 3000) { return wait_until(done, ms); }
};

QByteArray tone_wav(double seconds)
{
    // A 500 Hz sine of amplitude 0.5, so its RMS is about 0.35, well above the 0.05 and 0.1
    // thresholds used below. One second is 16,000 samples.
    return wav(sine(500, 16000, static_cast<size_t>(16000 * seconds)));
}

} // namespace

TEST(AnnouncementPlayer, QueuesThreeJobsBehindThePlayingOne)
{
    Player p;
    ASSERT_TRUE(p.player->enqueue_wav(tone_wav(5), false).ok);
    // The first job has to leave the queue before more are added. While it was still waiting there
    // it would take one of the three places, and the loop's last job would be refused.
    ASSERT_TRUE(p.wait([&] { return p.player->queued() == 0 && p.backend->outputs_opened == 1; }));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(p.player->enqueue_wav(tone_wav(1), false).ok) << i;
    const VoiceResult fourth = p.player->enqueue_wav(tone_wav(1), false);
    EXPECT_FALSE(fourth.ok);
    EXPECT_EQ(fourth.error, kQueueFull);
}

TEST(AnnouncementPlayer, StopSilencesThePlayingJobAndSkipsTheQueuedOnes)
{
    Player p;
    ASSERT_TRUE(p.player->enqueue_wav(tone_wav(5), false).ok);
    // Makes sure the cancel meets a job in mid-play, and that the first 4800 samples measured
    // further down exist.
    ASSERT_TRUE(p.wait([&] { return p.backend->rendered_copy().size() > 4800; }));
    ASSERT_TRUE(p.player->enqueue_wav(tone_wav(1), false).ok);
    ASSERT_TRUE(p.player->enqueue_wav(tone_wav(1), false).ok);
    p.player->cancel();
    ASSERT_TRUE(p.wait([&] { return p.player->queued() == 0 && p.backend->live_streams == 0; }));
    // The queued ones open no stream of their own.
    EXPECT_TRUE(stays_true_for([&] { return p.backend->outputs_opened == 1; }, 100));
    // Copied only after the stream has closed, so its size is the final one and the last check can
    // detect any later output.
    const std::vector<float> r = p.backend->rendered_copy();
    // The tone was playing, and its stream is gone: nothing more is played.
    EXPECT_GT(rms(std::vector<float>(r.begin(), r.begin() + 4800)), 0.1);
    EXPECT_TRUE(stays_true_for([&] { return p.backend->rendered_copy().size() == r.size(); }, 100));
}

TEST(AnnouncementPlayer, StopEndsTheWaitOnADeviceThatStoppedCallingBack)
{
    Player p(false); // nothing pulls the stream: done is never set by playback
    ASSERT_TRUE(p.player->enqueue_wav(tone_wav(5), false).ok);
    ASSERT_TRUE(p.wait([&] { return p.backend->live_streams == 1; }));
    p.player->cancel();
    // The one-second limit is shorter than the five-second tone, so the stream must close because
    // of the cancel.
    EXPECT_TRUE(p.wait([&] { return p.backend->live_streams == 0; }, 1000));
}

TEST(AnnouncementPlayer, SwitchedOffDropsInboundButPlaysThePreview)
{
    Player p;
    p.player->sync_prefs(100, false);
    // A dropped job still returns ok, so being switched off is not reported as an error.
    EXPECT_TRUE(p.player->enqueue_wav(tone_wav(0.2), false).ok);
    EXPECT_TRUE(p.player->enqueue_wav(QByteArray("not a wav"), false).ok); // not even checked
    EXPECT_EQ(p.player->queued(), 0u);
    ASSERT_TRUE(p.player->enqueue_wav(tone_wav(0.2), true).ok);
    // Both conditions are needed: no live stream is also true before the preview has opened one. A
    // count of exactly one shows that the dropped jobs opened none.
    ASSERT_TRUE(p.wait([&] { return p.backend->outputs_opened == 1 && p.backend->live_streams == 0; }));
    EXPECT_GT(rms(p.backend->rendered_copy()), 0.05);
}

TEST(AnnouncementPlayer, QueueingChecksTheFile)
{
    Player p;
    EXPECT_EQ(p.player->enqueue_wav(wav(sine(500, 44100, 100), 44100), false).error, kFormat);
    // Fifty bytes is longer than a 44-byte header, so the content is what fails, not the length.
    // Passing true shows that a preview is checked as well.
    EXPECT_EQ(p.player->enqueue_wav(QByteArray(50, 'x'), true).error, kBadFile);
}

struct PrefsCase
{
    float master;
    bool on;
    float volume;
};
class AnnouncementPrefs : public ::testing::TestWithParam<PrefsCase>
{
};
TEST_P(AnnouncementPrefs, FollowTheMasterVolumeAndTheSwitch)
{
    Player p(false);
    const uint64_t before = p.player->generation();
    p.player->sync_prefs(GetParam().master, GetParam().on);
    EXPECT_FLOAT_EQ(p.player->volume(), GetParam().volume);
    EXPECT_EQ(p.player->enabled(), GetParam().on);
    // Switching off raises the generation by one, which ends any job carrying the old number.
    // Leaving it on keeps the number, so a mere volume change doesn't interrupt playback.
    EXPECT_EQ(p.player->generation(), before + (GetParam().on ? 0 : 1));
}
// The master volume is a percentage, clamped to 0 to 100 and divided by 100. The last case shows
// that the volume is still updated while announcements are switched off.
INSTANTIATE_TEST_SUITE_P(Cases, AnnouncementPrefs,
    ::testing::Values(PrefsCase { 150, true, 1.0f }, PrefsCase { 40, true, 0.4f },
        PrefsCase { -5, true, 0.0f }, PrefsCase { 80, false, 0.8f }));

struct OutputFaultCase
{
    const char* name;
    // Breaks one step of opening the output. It runs after the player is built but before the
    // first job is queued.
    std::function<void(FakeAudioBackend::Script&)> setup;
    QString error; // what the user reads
    QString reason; // what the log keeps
};
class AnnouncementOutputFault : public ::testing::TestWithParam<OutputFaultCase>
{
};
// The user reads Thai, the log keeps the sound system's reason; a preview's
// fault says it was the preview.
TEST_P(AnnouncementOutputFault, IsPostedToTheUiThreadAndTheNextJobStillPlays)
{
    Player p;
    GetParam().setup(p.backend->script);
    // Has to exist before the job is queued, or the reason could be logged before anything
    // collects it.
    CategoryLog log("morkalin.voice");
    ASSERT_TRUE(p.player->enqueue_wav(tone_wav(0.1), false).ok);
    ASSERT_TRUE(p.wait([&] { return !p.errors.isEmpty(); }));
    EXPECT_EQ(p.errors.front().shown, GetParam().error);
    EXPECT_FALSE(p.errors.front().preview);
    EXPECT_TRUE(log.lines().contains(QStringLiteral("announcement audio error: ") + GetParam().reason))
        << log.lines().join(" | ").toStdString();
    // The script is still broken here, so the preview meets the same fault and only its flag
    // differs.
    ASSERT_TRUE(p.player->enqueue_wav(tone_wav(0.1), true).ok);
    ASSERT_TRUE(p.wait([&] { return p.errors.size() == 2; }));
    EXPECT_EQ(p.errors[1].shown, GetParam().error);
    EXPECT_TRUE(p.errors[1].preview);
    // Clears whichever fault the case set. It also resets drive_output, which must be switched on
    // again or the last job would never be pulled.
    p.backend->script = {};
    p.backend->script.drive_output = true;
    ASSERT_TRUE(p.player->enqueue_wav(tone_wav(0.1), false).ok);
    EXPECT_TRUE(p.wait([&] { return rms(p.backend->rendered_copy()) > 0.05; }));
}
INSTANTIATE_TEST_SUITE_P(Cases, AnnouncementOutputFault,
    ::testing::Values(OutputFaultCase { "session", [](auto& s) { s.session_error = "Connection refused"; },
                          "เชื่อมต่อระบบเสียงไม่ได้", "Connection refused" },
        OutputFaultCase { "no_speaker", [](auto& s) { s.default_output.reset(); }, "ไม่พบลำโพงในระบบ",
            "no default output device" },
        OutputFaultCase { "format", [](auto& s) { s.output_config.format = SampleFormat::I32; },
            "รูปแบบเสียงลำโพงไม่รองรับ", "unsupported sample format I32" },
        OutputFaultCase {
            "config", [](auto& s) { s.output_config_error = "busy"; }, "อ่านค่าลำโพงไม่ได้", "busy" },
        OutputFaultCase {
            "build", [](auto& s) { s.output_open_error = "denied"; }, "เปิดลำโพงไม่ได้", "denied" },
        OutputFaultCase { "start", [](auto& s) { s.start_fails = true; }, "ลำโพงไม่พร้อมใช้งาน",
            "the device associated with the stream is no longer available" }),
    [](const auto& info) { return std::string(info.param.name); });

struct ApplyAudioCase
{
    const char* name;
    // The downloaded bytes, or the error text if the download failed.
    std::variant<QByteArray, QString> outcome;
    // The account and address at the time the download ends, compared with those it was started
    // under.
    AnnouncementContext current;
    QString connection_text; // empty: unchanged
};
class AnnouncementApplyAudio : public ::testing::TestWithParam<ApplyAudioCase>
{
};
TEST_P(AnnouncementApplyAudio, QueuesOrReportsOnlyForTheSameAccountAndAddress)
{
    Player p(false);
    AppBridge bridge;
    AppBridgeVoiceView view(bridge);
    // Read first, because an empty expected text in a case means that this value must survive the
    // call.
    const QString before = bridge.connection_text();
    const AnnouncementContext started { "http://127.0.0.1:8189", QStringLiteral("7656") };
    announcement_apply_audio(view, *p.player, GetParam().outcome, started, GetParam().current);
    EXPECT_EQ(
        bridge.connection_text(), GetParam().connection_text.isEmpty() ? before : GetParam().connection_text);
}
// The three mismatch cases carry a download error on purpose. With a matching context that error
// would change the connection text, so an unchanged text proves the result was dropped. The junk
// bytes show that a file refused on queueing is reported with the same prefix as a failed
// download.
INSTANTIATE_TEST_SUITE_P(Cases, AnnouncementApplyAudio,
    ::testing::Values(
        ApplyAudioCase { "queued", tone_wav(0.1), { "http://127.0.0.1:8189", QStringLiteral("7656") }, {} },
        ApplyAudioCase { "download_error", QStringLiteral("404"),
            { "http://127.0.0.1:8189", QStringLiteral("7656") }, QStringLiteral("เล่นเสียงประกาศไม่ได้: 404") },
        ApplyAudioCase { "bad_file", QByteArray("junk"), { "http://127.0.0.1:8189", QStringLiteral("7656") },
            QStringLiteral("เล่นเสียงประกาศไม่ได้: ไฟล์เสียงประกาศไม่ถูกต้อง") },
        ApplyAudioCase {
            "other_account", QStringLiteral("404"), { "http://127.0.0.1:8189", QStringLiteral("1") }, {} },
        ApplyAudioCase { "signed_out", QStringLiteral("404"), { "http://127.0.0.1:8189", std::nullopt }, {} },
        ApplyAudioCase { "other_address", QStringLiteral("404"),
            { "http://127.0.0.1:9999", QStringLiteral("7656") }, {} }),
    [](const auto& info) { return std::string(info.param.name); });
