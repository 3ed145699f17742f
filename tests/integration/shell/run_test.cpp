// The client as scripts/run sets it up for a newcomer: the settings its own
// script writes, the sign-in button's page followed by the opener a machine
// without a browser is given, the community button, a second client as
// scripts/run --second configures it, and what a signed-in client prints.
#include "../../unit/shell/shell_test_support.h"
#include "../standin/standin_process.h"
#include "run_settings.h"
#include "test_paths.h"

#include "net/json.h"
#include "shell/app.h"
#include "shell/communitymodule.h"
#include "shell/realservices.h"
#include "waits.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kClient = morkalin_binary_path("bin/morkalin-voice");
const QString kDemo = QString::fromLatin1(kDemoId);
const QString kSecond = QString::fromLatin1(kSecondId);

// The built client as scripts/run starts it, in a configuration folder of
// its own with `player` signed in; keeps what it prints on stderr.
class ClientBinary
{
public:
    // With `keys` it watches the global keys (the X server is this test's
    // own) and logs each frame its windows draw.
    enum class Mode { Plain, KeysAndFrames };
    ClientBinary(const QString& site, const QString& player, Mode mode = Mode::Plain)
    {
        if (!write_run_settings(m_config.path(), site, player))
            return;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("MORKALIN_CONFIG_DIR", m_config.path());
        env.insert("XDG_DATA_HOME", m_data.path());
        if (mode == Mode::KeysAndFrames)
            env.insert("MORKALIN_FRAME_LOG", "1");
        else // no input threads: keys pressed elsewhere must not reach it
            env.insert("MORKALIN_OFFSCREEN", "");
        // scripts/run names no feed: a client of the stand-in asks its own.
        env.remove("MORKALIN_FEED_URL");
        m_process.setProcessEnvironment(env);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        QObject::connect(&m_process, &QProcess::readyReadStandardError,
            [this] { m_stderr += m_process.readAllStandardError(); });
        m_process.start(kClient, {});
        m_process.waitForStarted(10000);
    }
    ~ClientBinary()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished(3000);
    }
    const QByteArray& err() const { return m_stderr; }
    bool running() const { return m_process.state() == QProcess::Running; }
    qint64 pid() const { return m_process.processId(); }
    QByteArray log() const
    {
        QFile file(QDir(m_config.path()).filePath("native.log"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The frames its windows have drawn so far, by the log's "frame:" lines;
    // with a title, that window's only.
    int frames(const QString& title = {}) const
    {
        int n = 0;
        for (const QByteArray& line : log().split('\n')) {
            const qsizetype at = line.indexOf(" frame: ");
            if (at >= 0 && (title.isEmpty() || line.mid(at + 8) == title.toUtf8()))
                ++n;
        }
        return n;
    }

private:
    QTemporaryDir m_config, m_data;
    QProcess m_process;
    QByteArray m_stderr;
};

// The lines of the audio library's look for a JACK server and of reads from
// closed network replies.
QStringList noise_lines(const QByteArray& err)
{
    static const QRegularExpression noise(
        QStringLiteral("jack|QIODevice|cannot connect to server"), QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (const QString& line : QString::fromUtf8(err).split(QLatin1Char('\n')))
        if (line.contains(noise))
            found << line;
    return found;
}

class RunClient : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            GTEST_SKIP() << "needs an X display";
        ASSERT_TRUE(QFile::exists(kClient));
        QString error;
        ASSERT_TRUE(standin.start(&error)) << error.toStdString();
        // scripts/run names no feed: a client of the stand-in asks its own.
        saved_feed = qgetenv("MORKALIN_FEED_URL");
        qunsetenv("MORKALIN_FEED_URL");
    }
    void TearDown() override
    {
        app.reset();
        if (!saved_feed.isNull())
            qputenv("MORKALIN_FEED_URL", saved_feed);
        if (!saved_path.isNull())
            qputenv("PATH", saved_path);
        qunsetenv("BROWSER");
    }

    // This process as the client, built the way the program builds itself,
    // in the configuration scripts/run writes (with `player` signed in), so
    // the test presses its buttons through the bridge and reads what it got.
    void start_in_process(const QString& player = {})
    {
        ASSERT_TRUE(write_run_settings(qEnvironmentVariable("MORKALIN_CONFIG_DIR"), standin.base(), player));
        app = app_state_init(bridge, &window, notifier, secrets, [](AppState& s) { return real_services(s); },
            { "morkalin-voice" });
    }
    // A machine without a browser, as scripts/run leaves it: no xdg-open on
    // the path, and BROWSER names the opener, which the desktop's address
    // handling then starts. The path holds only what the opener runs.
    void use_signin_opener()
    {
        for (const char* tool : { "bash", "curl" }) {
            const QString found = QStandardPaths::findExecutable(QString::fromLatin1(tool));
            ASSERT_FALSE(found.isEmpty()) << tool;
            ASSERT_TRUE(QFile::link(found, QDir(bin.path()).filePath(QString::fromLatin1(tool))));
        }
        saved_path = qgetenv("PATH");
        qputenv("PATH", bin.path().toUtf8());
        qputenv("BROWSER", kSigninOpener.toUtf8());
        qunsetenv("DEFAULT_BROWSER");
    }
    // The demo player's client as scripts/run starts it, once its live
    // session is open.
    void start_binary(ClientBinary::Mode mode = ClientBinary::Mode::Plain)
    {
        binary = std::make_unique<ClientBinary>(standin.base(), kDemo, mode);
        ASSERT_TRUE(binary->running());
        ASSERT_TRUE(wait_until([&] { return standin_has_session(standin, kDemo); }, 60000))
            << binary->err().constData();
    }
    // The players the client's last live state names within voice range.
    QStringList nearby_ids() const
    {
        QStringList ids;
        const net::Json* state = app->features.community->host.last_state();
        if (!state || !state->is_object() || !state->contains("nearby") || !(*state)["nearby"].is_array())
            return ids;
        for (const net::Json& row : (*state)["nearby"])
            if (row.is_object() && row.contains("steamId") && row["steamId"].is_string())
                ids << QString::fromStdString(row["steamId"].get<std::string>());
        return ids;
    }

    StandinProcess standin;
    ConfigDirFixture dir;
    QTemporaryDir bin;
    QByteArray saved_path, saved_feed;
    AppBridge bridge;
    QQuickWindow window;
    QuietNotifier notifier;
    MemorySecretStore secrets;
    std::unique_ptr<AppState> app;
    std::unique_ptr<ClientBinary> binary;
};

TEST_F(RunClient, TheSignInButtonSignsTheDemoPlayerIn)
{
    ASSERT_NO_FATAL_FAILURE(start_in_process());
    ASSERT_NO_FATAL_FAILURE(use_signin_opener());
    EXPECT_FALSE(bridge.signed_in());
    bridge.steam_login();
    ASSERT_TRUE(wait_until([&] { return bridge.signed_in(); }, 30000));
    EXPECT_TRUE(wait_until([&] { return standin_has_session(standin, kDemo); }, 30000));
    EXPECT_TRUE(wait_until([&] { return bridge.player_name() == QLatin1String("DemoRex"); }, 30000))
        << bridge.player_name().toStdString();
}

TEST_F(RunClient, TheCommunityButtonOpensTheStandinsInvitePage)
{
    ASSERT_NO_FATAL_FAILURE(start_in_process(kDemo));
    ASSERT_NO_FATAL_FAILURE(use_signin_opener());
    ASSERT_TRUE(wait_until([&] { return bridge.signed_in(); }, 30000));
    bridge.navigate(QStringLiteral("community"));
    EXPECT_TRUE(wait_until([&] { return standin_request_count(standin, "/invite") == 1; }, 30000));
}

// The first client as scripts/run starts it once its player is signed in;
// the second in this process, as scripts/run --second configures it.
TEST_F(RunClient, ASecondClientSeesTheFirstNearby)
{
    ASSERT_NO_FATAL_FAILURE(start_binary());
    ASSERT_NO_FATAL_FAILURE(start_in_process(kSecond));
    ASSERT_TRUE(wait_until([&] { return bridge.signed_in(); }, 30000));
    EXPECT_TRUE(wait_until([&] { return bridge.player_name() == QLatin1String("Sunny Trike"); }, 30000))
        << bridge.player_name().toStdString();
    EXPECT_TRUE(wait_until([&] { return nearby_ids().contains(kDemo); }, 30000))
        << nearby_ids().join(' ').toStdString();
}

// Half a minute signed in: by its end the microphone has opened at the live
// session's start (where the audio library looks for JACK), and the update
// check (8 s after the start) and the latency probes (head-only exchanges,
// every 15 s) have run.
TEST_F(RunClient, PrintsNoJackOrClosedReplyLinesWhileSignedIn)
{
    ASSERT_NO_FATAL_FAILURE(start_binary());
    EXPECT_TRUE(
        stays_true_for([&] { return binary->running() && noise_lines(binary->err()).isEmpty(); }, 30000))
        << noise_lines(binary->err()).join('\n').toStdString();
    EXPECT_GE(standin_request_count(standin, "/downloads/latest.json"), 1);
    EXPECT_GE(standin_request_count(standin, "/api/status"), 2);
}

// The windows of the client named `title` that are mapped on the screen.
int visible_windows(qint64 pid, const QString& title = {})
{
    QStringList args { "search", "--all", "--onlyvisible", "--pid", QString::number(pid) };
    if (!title.isEmpty())
        args << "--name" << QLatin1Char('^') + title + QLatin1Char('$');
    QProcess x;
    x.start("xdotool", args);
    x.waitForFinished(5000);
    return int(x.readAllStandardOutput().split('\n').count() - 1);
}

bool press(const char* key)
{
    return QProcess::execute("xdotool", { "key", QString::fromLatin1(key) }) == 0;
}

// At rest nothing is drawn that nobody sees: the HUD switched on and off
// again by its key, then the main window hidden in the tray by the app key,
// and for 10 s no window of the client draws a frame.
TEST_F(RunClient, HiddenInTheTrayWithTheHudOffItDrawsNothing)
{
    if (QStandardPaths::findExecutable("xdotool").isEmpty())
        GTEST_SKIP() << "needs xdotool";
    // No kill arrives: the kill feed over the game would rightly draw it.
    ASSERT_EQ(standin.post_json("/_standin/sim", QJsonObject { { "killfeedEverySec", 0 } }).status, 200);
    ASSERT_NO_FATAL_FAILURE(start_binary(ClientBinary::Mode::KeysAndFrames));
    const qint64 pid = binary->pid();
    ASSERT_TRUE(wait_until([&] { return binary->frames("Morkalin Voice") > 0; }, 30000));
    ASSERT_TRUE(press("F4"));
    ASSERT_TRUE(wait_until([&] { return binary->frames("HUD") > 0; }, 20000));
    ASSERT_TRUE(press("F4"));
    ASSERT_TRUE(wait_until([&] { return visible_windows(pid, "HUD") == 0; }, 20000))
        << binary->log().constData();
    ASSERT_TRUE(press("F3"));
    ASSERT_TRUE(wait_until([&] { return visible_windows(pid) == 0; }, 20000));

    const int before = binary->frames(), hud_before = binary->frames("HUD");
    QElapsedTimer span;
    span.start();
    hold_still(10000);
    const qint64 ms = span.elapsed();
    ASSERT_GE(ms, 10000);
    EXPECT_EQ(binary->frames() - before, 0) << "frames in " << ms << " ms hidden in the tray";
    EXPECT_EQ(binary->frames("HUD") - hud_before, 0) << "frames of the hidden HUD";
    EXPECT_TRUE(binary->running());
}

} // namespace
