// The token's start-up read through the real QtKeychain against a wallet of
// the test's own (tests' fake_wallet) on a private session bus, as a KDE
// Plasma 5 desktop has it: whenever the wallet first answers, or if it never
// does, the keyring's marker in settings.json survives every save, a token
// that comes late signs in, and one signed in before the wallet answered
// goes into it when it does.
#include "test_paths.h"
#include "waits.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct WalletCase
{
    const char* name;
    int first_answer_ms;
    bool never;
    bool error; // the first open of the wallet fails
    int press_ms; // sign-in pressed then; 0: never
    int run_ms;
    const char* start; // the start's line
    bool late_token; // a token comes after the start
    int sign_in_ms = 0; // the player signs in then (a new token); 0: never
};

class WalletOnPrivateBus : public ::testing::TestWithParam<WalletCase>
{
protected:
    void SetUp() override
    {
        bus.setProgram(QStringLiteral("dbus-daemon"));
        // The tests' session bus, which starts none of the machine's own
        // services (a desktop's keyring would answer in the fake's place).
        bus.setArguments(
            { QStringLiteral("--config-file=") + morkalin_source_path("scripts/lib/session-bus.conf"),
                QStringLiteral("--nofork"),
                QStringLiteral("--address=unix:path=") + dir.filePath(QStringLiteral("bus")),
                QStringLiteral("--print-address=1") });
        bus.start();
        ASSERT_TRUE(bus.waitForStarted(10000)) << "dbus-daemon: " << bus.errorString().toStdString();
        ASSERT_TRUE(wait_until([&] { return bus.canReadLine(); }, 10000));
        address = QString::fromUtf8(bus.readLine().trimmed());
        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("KDE"));
        env.insert(QStringLiteral("KDE_SESSION_VERSION"), QStringLiteral("5"));
        env.insert(QStringLiteral("MORKALIN_CONFIG_DIR"), dir.filePath(QStringLiteral("config")));
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("config"))));
        QFile settings(dir.filePath(QStringLiteral("config/settings.json")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(R"({"token":"protected:keyring"})");
    }
    void TearDown() override
    {
        for (QProcess* p : { &wallet, &bus }) {
            p->kill();
            p->waitForFinished(5000);
        }
    }

    QTemporaryDir dir;
    QProcess bus, wallet;
    QString address;
    QProcessEnvironment env;
};

TEST_P(WalletOnPrivateBus, TheMarkerStaysAndALateTokenSignsIn)
{
    const WalletCase& c = GetParam();
    const QString log = dir.filePath(QStringLiteral("wallet.log"));
    QStringList args { QStringLiteral("--first-answer-ms"), QString::number(c.first_answer_ms),
        QStringLiteral("--preload"), QStringLiteral("tok-in-wallet"), QStringLiteral("--log"), log };
    if (c.never)
        args << QStringLiteral("--never");
    if (c.error)
        args << QStringLiteral("--error");
    wallet.setProcessEnvironment(env);
    wallet.start(QStringLiteral(FAKE_WALLET_PATH), args);
    ASSERT_TRUE(wallet.waitForStarted(10000));
    ASSERT_TRUE(wait_until([&] { return wallet.canReadLine(); }, 10000))
        << wallet.readAllStandardError().constData();

    QProcess probe;
    probe.setProcessEnvironment(env);
    QStringList probe_args { QStringLiteral("--run-ms"), QString::number(c.run_ms) };
    if (c.press_ms)
        probe_args << QStringLiteral("--press-ms") << QString::number(c.press_ms);
    if (c.sign_in_ms)
        probe_args << QStringLiteral("--sign-in-ms") << QString::number(c.sign_in_ms);
    probe.start(QStringLiteral(KEYRING_PROBE_PATH), probe_args);
    ASSERT_TRUE(probe.waitForFinished(c.run_ms + 30000));
    const QString out = QString::fromUtf8(probe.readAllStandardOutput());
    QFile calls(log);
    calls.open(QIODevice::ReadOnly);
    const QString wallet_calls = QString::fromUtf8(calls.readAll());
    const std::string told = (out + "\n-- the wallet's calls:\n" + wallet_calls).toStdString();
    QStringList lines;
    for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        lines << line.section(QLatin1Char(' '), 1);
    ASSERT_FALSE(lines.isEmpty()) << told << probe.readAllStandardError().constData();
    EXPECT_EQ(lines.filter(QRegularExpression("^start ")), QStringList { QString::fromLatin1(c.start) })
        << told;
    // Every save names the keyring, whatever the wallet did.
    const QStringList saves = lines.filter(QRegularExpression("^saved "));
    EXPECT_EQ(saves.size(), c.sign_in_ms ? 3 : 2) << told;
    for (const QString& save : saves)
        EXPECT_EQ(save, QStringLiteral("saved protected:keyring")) << told;
    EXPECT_EQ(lines.contains(QStringLiteral("late token tok-in-wallet")), c.late_token) << told;
    // A token signed in while the wallet was still starting rests in the
    // private file until the wallet takes it, and not a moment longer.
    EXPECT_TRUE(lines.contains(QStringLiteral("token file none"))) << told;
    if (c.sign_in_ms) {
        EXPECT_TRUE(lines.contains(QStringLiteral("signed in"))) << told;
        EXPECT_TRUE(wallet_calls.contains(QStringLiteral(" writePassword tok-signed-in\n"))) << told;
    }
    if (c.late_token && c.press_ms) {
        EXPECT_GT(
            lines.indexOf(QStringLiteral("late token tok-in-wallet")), lines.indexOf(QStringLiteral("press")))
            << told;
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, WalletOnPrivateBus,
    ::testing::Values(
        WalletCase { "at_0_2_s", 200, false, false, 0, 4000, "start token tok-in-wallet", false },
        WalletCase { "at_1_s", 1000, false, false, 0, 4000, "start token tok-in-wallet", false },
        WalletCase { "at_3_5_s", 3500, false, false, 0, 5500, "start no token", true },
        WalletCase { "at_10_s", 10000, false, false, 0, 12000, "start no token", true },
        WalletCase { "never", 0, true, false, 0, 5000, "start no token", false },
        // The wallet does not open the first time; sign-in asks again.
        WalletCase { "late_error", 3500, false, true, 5000, 6500, "start no token", true },
        // A sign-in after the start, while the wallet is still starting:
        // the keyring's write waits past its 3 s, the wallet answers at 9 s.
        WalletCase {
            "late_wallet_after_a_sign_in", 9000, false, false, 0, 12000, "start no token", false, 4000 }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
