// The reconnect and fault soak: the signed-in client against the stand-in,
// its live connection cut again and again (closed, or its TCP connection
// dropped) through the stand-in's control surface, with service answers
// delayed, failed, malformed and cut short in between and now and then a
// session restart while an answer is still on its way; a second player's
// client talks the whole time. Afterwards the client is signed in and live,
// no answer of an older session was applied, and memory has not grown.
#include "../wiring/wiring_fixture.h"

#include "cost_watch.h"
#include "features/request.h"
#include "net/live.h"

#include <QFile>

// GCC tells of AddressSanitizer with a macro, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define SOAK_UNDER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_UNDER_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

using wiringtest::wait_for;

int soak_cycles()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("MORKALIN_SOAK_CYCLES", &ok);
    return ok && n > 0 ? n : 100;
}

// A voice frame as the second client's packetiser sends it: 320 µ-law bytes.
QString voice_frame_text()
{
    return QString::fromLatin1(QByteArray(320, char(0xff)).toBase64());
}

class Soak : public wiringtest::Wiring
{
protected:
    // Reconnects 50 ms after a loss instead of 3 s, or a thousand cycles
    // would take an hour; states every 100 ms show the connection live.
    void state_ready(AppState& s) override { s.live.set_reconnect_ms(50); }
    QStringList standin_args() const override { return { "--state-ms", "100" }; }

    bool live() const { return bridge.connection_text() == QLatin1String("SERVER ONLINE"); }
    int demo_connections()
    {
        int n = 0;
        for (const auto& c : standin.get("/_standin/clients").json().value("clients").toArray())
            n += c.toObject().value("steamId").toString() == QLatin1String(kDemoId);
        return n;
    }
};

struct Counts
{
    int applied = 0;
    int stale = 0;
    int old_applied = 0; // answers applied although their session had ended
};

TEST_F(Soak, ReconnectsThroughDropsAndFaultsAndStaysLive)
{
    const int cycles = soak_cycles();
    LiveClient second(standin.base().replace("http://", "ws://") + "/ws?token=" + kSecondToken + "&speech=1");
    ASSERT_TRUE(second.wait_connected());
    ASSERT_TRUE(wait_for([&] { return live(); }));

    // Every loss the client shows, counted as it happens: a reconnect within
    // one turn of the wait's loop would hide it from a look at the text.
    int losses = 0;
    QObject owner;
    QObject::connect(&bridge, &AppBridge::connection_text_changed, &owner,
        [&] { losses += bridge.connection_text().startsWith(QStringLiteral("หลุดการเชื่อมต่อ")); });
    auto counts = std::make_shared<Counts>();
    // Asks for the wallet in the current session; `ended` marks answers
    // whose session the test is about to end.
    auto ask = [&](bool ended) {
        features::service_request(app->client, &owner, { QStringLiteral("/api/wallet"), std::nullopt },
            features::in_session<net::ApiResult>(
                app->client.session_now(),
                [counts, ended](const net::ApiResult&) {
                    ++counts->applied;
                    counts->old_applied += ended;
                },
                [counts] { ++counts->stale; }));
    };
    const QJsonObject faults[] = {
        { { "path", "/api/wallet" }, { "delayMs", 150 } },
        { { "path", "/api/wallet" }, { "status", 500 }, { "error", "ล่ม" } },
        { { "path", "/api/wallet" }, { "malformed", true } },
        { { "path", "/api/wallet" }, { "drop", true } },
    };

    qint64 rss_at_50 = 0;
    int restarts = 0, asked = 0;
    const QString frame = voice_frame_text();
    for (int i = 0; i < cycles; ++i) {
        SCOPED_TRACE(i);
        second.send(QJsonObject { { "type", "voice-audio" }, { "payload", frame } });
        standin.fault(faults[i % 4]);
        const bool restart = i % 10 == 9;
        if (restart)
            standin.fault(QJsonObject { { "path", "/api/wallet" }, { "delayMs", 400 } });
        ask(restart);
        ++asked;
        if (restart) {
            app_restart_session(*app);
            ++restarts;
            // The old connection ends quietly and a new one is made: one
            // connection, for a while, before the next cut.
            ASSERT_TRUE(wait_for([&] {
                return demo_connections() == 1
                    && stays_true_for([&] { return demo_connections() == 1; }, 300);
            }));
        } else {
            const bool drop = i % 2 == 0;
            const int before = losses;
            const HttpResult closed
                = standin.post_json("/_standin/ws/close", { { "steamId", kDemoId }, { "drop", drop } });
            ASSERT_EQ(closed.json().value("closed").toInt(), 1);
            ASSERT_TRUE(wait_for([&] { return losses > before; }));
        }
        ASSERT_TRUE(wait_for([&] { return live() && demo_connections() == 1; }));
        if (i + 1 == std::min(50, cycles))
            rss_at_50 = resident_bytes();
    }
    // Every answer has come back, the ones of ended sessions as stale.
    ASSERT_TRUE(wait_for([&] { return counts->applied + counts->stale == asked; }));
    const qint64 rss_end = resident_bytes();
    std::printf("soak: %d cycles, %d connection losses, %d session restarts, %d answers applied, "
                "%d dropped as stale, RSS %.1f MiB at cycle 50, %.1f MiB at the end\n",
        cycles, losses, restarts, counts->applied, counts->stale, rss_at_50 / 1048576.0, rss_end / 1048576.0);

    EXPECT_EQ(counts->old_applied, 0);
    EXPECT_GE(counts->stale, restarts);
    EXPECT_TRUE(bridge.signed_in());
    EXPECT_TRUE(live());
    EXPECT_EQ(app->live.session_count(), 1);
    // The second player's client was never cut and still hears the service.
    EXPECT_EQ(second.socket().state(), QAbstractSocket::ConnectedState);
    const int heard = second.size();
    EXPECT_TRUE(wait_for([&] { return second.size() > heard; }));
    // Memory settles after the first cycles; the full soak holds it within
    // 10 %, a short run within a quarter (allocator noise weighs more there).
    // Under AddressSanitizer freed blocks wait in its quarantine (up to
    // 256 MiB), so resident memory grows with the work done whatever is
    // kept; its leak check at exit stands for this bound there.
#if !defined(SOAK_UNDER_ADDRESS_SANITIZER)
    EXPECT_LE(double(rss_end), double(rss_at_50) * (cycles >= 500 ? 1.10 : 1.25));
#endif
}

} // namespace
