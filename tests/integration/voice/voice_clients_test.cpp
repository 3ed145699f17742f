// Two real clients, signed in to the stand-in as two players: what one
// player's microphone picks up comes out of the other's speaker, cleanly,
// only within voice range, and with a delay that stays bounded under load
// and after the listener's playback stalls.
#include "monitor_recorder.h"
#include "voice_clients.h"

#include "../../unit/shell/shell_test_support.h"
#include "app/app.h"
#include "app/realservices.h"
#include "bridge/appbridge.h"

#include <QQuickWindow>
#include <QRegularExpression>
#include <QThread>

#include <functional>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <thread>

using namespace voice_test;

namespace {

const QString kTalker = QString::fromLatin1(kDemoId);
const QString kListener = QString::fromLatin1(kSecondId);

class VoiceClients : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            GTEST_SKIP() << "needs an X display: run the tests through scripts/test";
        ASSERT_TRUE(talk.load("talk", false) && hear.load("hear", false))
            << "no PulseAudio server: run the tests through scripts/test";
        QString error;
        ASSERT_TRUE(standin.start(&error)) << error.toStdString();
    }
    // Both players in game; the listener `metres` east of the talker.
    void start_clients(double metres)
    {
        ASSERT_TRUE(place(standin, kTalker, 1000, 1000));
        ASSERT_TRUE(place(standin, kListener, 1000 + metres * 100, 1000));
        talker = std::make_unique<ClientProcess>(standin, kTalker, talk);
        listener = std::make_unique<ClientProcess>(standin, kListener, hear);
        ASSERT_TRUE(wait_sending(standin, kTalker)) << "the talker's voice engine did not start";
        ASSERT_TRUE(wait_sending(standin, kListener)) << "the listener's voice engine did not start";
    }
    // The listener lets the talker's frames through once its engine runs and
    // the live state has named the talker as nearby: short beeps until one
    // comes out of the listener's speaker (track `heard` of the recorder).
    bool wait_until_heard(MonitorRecorder& rec, size_t heard)
    {
        return QTest::qWaitFor(
            [&] {
                const size_t from = rec.length();
                Player beep(talk.mic, wav(sine(500, 48000, 48000 / 5), 48000));
                if (!beep.wait())
                    return false;
                if (!QTest::qWaitFor([&] { return rec.length() > from + MonitorRecorder::kRate; }, 5000))
                    return false;
                const std::vector<float> t = rec.track(heard);
                return !loud_part(std::vector<float>(t.begin() + long(from), t.end())).empty();
            },
            30000);
    }
    // Plays into the talker's microphone and records until a second after it ended.
    void play(MonitorRecorder& rec, const std::vector<float>& signal_48k)
    {
        Player player(talk.mic, wav(signal_48k, 48000));
        ASSERT_TRUE(player.wait(int(signal_48k.size() / 48) + 20000));
        const size_t end = rec.length();
        ASSERT_TRUE(QTest::qWaitFor([&] { return rec.length() > end + MonitorRecorder::kRate; }, 10000));
    }

    PulseSinks talk, hear;
    StandinProcess standin;
    std::unique_ptr<ClientProcess> talker, listener;
};

} // namespace

TEST_F(VoiceClients, AChirpAndAToneAreHeardCleanlyByANearbyPlayer)
{
    start_clients(2);
    MonitorRecorder rec({ talk.mic, hear.out, talk.out });
    ASSERT_TRUE(rec.ok()) << rec.error().toStdString();
    ASSERT_TRUE(wait_until_heard(rec, 1));
    const size_t before = rec.length();
    // Six seconds: sixty windows, so a loaded machine's odd glitch (a cut of
    // excess delay, a refill after a late frame) spoils no more than its own.
    std::vector<float> signal = chirp(200, 3000, 4.0, 48000);
    append(signal, sine(1000, 48000, 2 * 48000));
    play(rec, signal);

    const std::vector<float> ref = rec.track(0);
    std::vector<size_t> starts = loud_windows(ref);
    std::erase_if(starts, [&](size_t at) { return at < before; }); // the beeps
    const std::vector<WindowMatch> m = window_matches(ref, rec.track(1), 8000, starts);
    ASSERT_GE(m.size(), 55u) << "the microphone's recording lacks the signal";
    std::string trace;
    for (const WindowMatch& w : m)
        trace += std::to_string(w.correlation).substr(0, 4) + "@" + std::to_string(w.lag / 16) + " ";
    SCOPED_TRACE("correlation@delay ms per window: " + trace);
    EXPECT_GE(share_above(m, 0.9), 0.95);
    std::vector<double> levels;
    for (const WindowMatch& w : m)
        levels.push_back(w.level_db);
    EXPECT_LT(std::fabs(quantile(levels, 0.5)), 3.0);
    std::printf(
        "windows above 0.9: %.1f %%, level %+.2f dB\n", 100.0 * share_above(m, 0.9), quantile(levels, 0.5));
    EXPECT_TRUE(loud_part(rec.track(2)).empty()) << "the service echoed the talker's own voice";
}

TEST_F(VoiceClients, APlayerOutOfRangeIsNotHeard)
{
    start_clients(100); // the range is 60 m
    const qint64 relayed = voice_counts(standin, kListener).in;
    MonitorRecorder rec({ hear.out });
    ASSERT_TRUE(rec.ok()) << rec.error().toStdString();
    Player tone(talk.mic, wav(sine(1000, 48000, 48000), 48000));
    ASSERT_TRUE(tone.wait());
    EXPECT_TRUE(stays_true_for([&] { return voice_counts(standin, kListener).in == relayed; }, 500));
    EXPECT_TRUE(loud_part(rec.track(0)).empty());
}

// A minute of open microphone: a distinct 100 ms sweep every half second.
// The machine is loaded on every core for 20 s of it, and later the
// listener stops for half a second (its playback stalls, the talker's
// frames pile up).
TEST_F(VoiceClients, TheDelayStaysBoundedUnderLoadAndRecoversAfterAStall)
{
    start_clients(2);
    MonitorRecorder rec({ talk.mic, hear.out });
    ASSERT_TRUE(rec.ok()) << rec.error().toStdString();
    ASSERT_TRUE(wait_until_heard(rec, 1));
    std::vector<float> signal;
    for (int k = 0; k < 120; ++k) {
        const double f0 = 300 + (k * 53) % 900;
        append(signal, chirp(f0, f0 + 1800, 0.1, 48000));
        append(signal, std::vector<float>(48000 * 4 / 10, 0.0f));
    }
    const size_t start = rec.length();
    const auto at_second = [&](double s) { return start + size_t(s * MonitorRecorder::kRate); };

    std::atomic<bool> loaded { false };
    std::vector<std::thread> load;
    size_t stall_end = 0;
    std::thread schedule([&] {
        // The test's own thread plays and records; this one only follows the recording's clock.
        const auto wait_until = [&](double s) {
            while (rec.length() < at_second(s))
                QThread::msleep(5);
        };
        wait_until(15);
        loaded = true;
        for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i)
            load.emplace_back([&] {
                volatile unsigned long spin = 0;
                while (loaded)
                    spin = spin + 1;
            });
        wait_until(35);
        loaded = false;
        wait_until(45);
        listener->pause();
        wait_until(45.5);
        listener->resume();
        stall_end = rec.length();
    });
    play(rec, signal);
    schedule.join();
    for (std::thread& t : load)
        t.join();

    const std::vector<float> ref = rec.track(0);
    std::vector<size_t> starts = burst_starts(ref);
    std::erase_if(starts, [&](size_t at) { return at < start; }); // the beeps
    const std::vector<WindowMatch> m = window_matches(ref, rec.track(1), 6400, starts);
    ASSERT_GE(m.size(), 100u);
    std::vector<double> steady, recovered;
    size_t outside_stall = 0;
    std::string trace;
    for (const WindowMatch& w : m) {
        const double ms = double(w.lag) * 1000.0 / MonitorRecorder::kRate;
        trace += std::to_string(int(ms)) + (w.correlation > 0.8 ? " " : "? ");
        const bool after = w.at >= stall_end + 2 * MonitorRecorder::kRate;
        const bool outside = w.at < at_second(45) || after;
        outside_stall += outside;
        if (w.correlation <= 0.8)
            continue;
        if (after)
            recovered.push_back(ms);
        if (outside)
            steady.push_back(ms);
    }
    SCOPED_TRACE("delays in ms (? = no clear match): " + trace);
    std::printf("delay: median %.0f ms, 95th percentile %.0f ms; 2 s after the stall: median %.0f ms\n",
        quantile(steady, 0.5), quantile(steady, 0.95), quantile(recovered, 0.5));
    EXPECT_GE(double(steady.size()), 0.9 * double(outside_stall)) << "most sweeps are heard clearly";
    EXPECT_LT(quantile(steady, 0.5), 150.0);
    EXPECT_LT(quantile(steady, 0.95), 250.0);
    ASSERT_FALSE(recovered.empty());
    EXPECT_LT(quantile(recovered, 0.5), 150.0) << "not back within 2 s of the stall";
}

namespace {

// The listener runs in this process, built the way the program builds
// itself, so the test can change its microphone and reset its session.
class InProcessListener : public VoiceClients
{
protected:
    void SetUp() override
    {
        VoiceClients::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The engine of this process opens the listener's null sinks.
        qputenv("PULSE_SOURCE", (hear.mic + ".monitor").toUtf8());
        qputenv("PULSE_SINK", hear.out.toUtf8());
        ASSERT_TRUE(place(standin, kTalker, 1000, 1000));
        ASSERT_TRUE(place(standin, kListener, 1200, 1000));
        talker = std::make_unique<ClientProcess>(standin, kTalker, talk);
        dir.write("settings.json", QJsonDocument(QJsonObject { { "siteUrl", standin.base() } }).toJson());
        dir.write("ui-prefs.json", R"({"pttMode": false})");
        app = app_state_init(bridge, &window, notifier, secrets, [](AppState& s) { return real_services(s); },
            { "morkalin-voice" });
        const QString token = signin_token(standin, kListener);
        signin_token_received(*app, token);
        ASSERT_TRUE(wait_sending(standin, kTalker));
        ASSERT_TRUE(QTest::qWaitFor([&] { return heard() > 25; }, 20000))
            << "the listener never heard the talker";
    }
    quint64 heard() { return app->services.voice->frames_heard(); }
    bool engine_ready() { return app->services.voice->engine_running(); }
    // From a stop until the engine is ready again not one frame is let
    // through; then the talker is heard again.
    void expect_deaf_until_restarted()
    {
        const quint64 at_stop = heard();
        EXPECT_FALSE(engine_ready());
        const bool restarted = QTest::qWaitFor(
            [&] {
                if (engine_ready())
                    return true;
                EXPECT_EQ(heard(), at_stop);
                return false;
            },
            20000);
        ASSERT_TRUE(restarted);
        EXPECT_TRUE(QTest::qWaitFor([&] { return heard() > at_stop + 25; }, 10000));
    }

    ConfigDirFixture dir;
    AppBridge bridge;
    QQuickWindow window;
    QuietNotifier notifier;
    MemorySecretStore secrets;
    std::unique_ptr<AppState> app;
};

} // namespace

TEST_F(InProcessListener, HearsNothingAfterAChangeOfMicrophoneUntilItsEngineStartsAgain)
{
    bridge.voice_setting_b(0);
    expect_deaf_until_restarted();
}

TEST_F(InProcessListener, HearsNothingAfterASessionResetUntilItsEngineStartsAgain)
{
    app_restart_session(*app);
    expect_deaf_until_restarted();
}

// The voice page's self-test row shows the counts the service reports for
// this player in each live state: what it received from the player, and what
// of that it forwarded to others. Near the talker both rise; alone out of
// everybody's range the service still receives, but forwards nothing.
TEST_F(InProcessListener, TheSelfTestRowShowsTheServicesCounts)
{
    bridge.navigate("voice");
    const QRegularExpression numbers(QStringLiteral("เซิร์ฟได้รับ (\\d+) · ส่งต่อให้คนอื่น (\\d+)"));
    QString row;
    qint64 received = -1, forwarded = -1;
    // Waits for a row whose counts pass `check`.
    auto counts = [&](const std::function<bool()>& check) {
        return QTest::qWaitFor(
            [&] {
                const auto rows = bridge.voice_check_rows()->rows();
                if (rows.size() < 2)
                    return false;
                row = rows[1].text;
                const QRegularExpressionMatch m = numbers.match(row);
                if (!m.hasMatch())
                    return false;
                received = m.captured(1).toLongLong();
                forwarded = m.captured(2).toLongLong();
                return check();
            },
            20000);
    };
    EXPECT_TRUE(counts([&] { return received > 0 && forwarded > 0; })) << row.toStdString();

    ASSERT_TRUE(place(standin, kTalker, 1000 + 500000, 1000));
    // Frames on their way at the move may still go to the talker.
    const qint64 at_move = received;
    ASSERT_TRUE(counts([&] { return received > at_move + 25; })) << row.toStdString();
    const qint64 alone_received = received, alone_forwarded = forwarded;
    EXPECT_TRUE(counts([&] { return received > alone_received + 50; })) << row.toStdString();
    EXPECT_EQ(forwarded, alone_forwarded) << row.toStdString();
}
