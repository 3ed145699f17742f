// The client as scripts/run sets it up for a newcomer: the settings its own
// script writes, the sign-in button's page followed by the opener a machine
// without a browser is given, the community button, a second client as
// scripts/run --second configures it, what a signed-in client prints, the
// stand-in's update and how long the run lasts.
#include "../../unit/shell/shell_test_support.h"
#include "../standin/standin_process.h"
#include "run_settings.h"
#include "test_paths.h"

#include "app/app.h"
#include "app/communitymodule.h"
#include "app/realservices.h"
#include "config/secretstore.h"
#include "features/session.h"
#include "net/json.h"
#include "quick_fixture.h"
#include "waits.h"
#include "window/appwindow.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

Q_IMPORT_QML_PLUGIN(Morkalin_BridgePlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_ItemsPlugin)
Q_IMPORT_QML_PLUGIN(Morkalin_UiPlugin)

namespace {

const QString kClient = morkalin_binary_path("bin/morkalin-voice");
const QString kDemo = QString::fromLatin1(kDemoId);
const QString kSecond = QString::fromLatin1(kSecondId);
// An opener that stays, as a browser started in the foreground does, and
// writes its process id beside itself.
const QByteArray kOpenerThatStays = "echo $$ >\"$0.pid\"\nexec sleep 30";

// What a test changes about a client's start: the environment beside what
// scripts/run gives it, and a settings.json already in its folder.
struct ClientStart
{
    QList<QPair<QString, QString>> env;
    QStringList unset;
    QByteArray settings;
    // It watches the global keys (the X server is this test's own) and logs
    // each frame its windows draw.
    bool keys_and_frames = false;
    // The configuration folder of an earlier start, kept; by default one of
    // its own.
    QString config {};
};

// The built client as scripts/run starts it (through scripts/lib/run-client),
// in a configuration folder of its own with `player` signed in; keeps what it
// prints on stderr.
class ClientBinary
{
public:
    ClientBinary(const QString& site, const QString& player, const ClientStart& start = {})
        : m_config_path(start.config.isEmpty() ? m_config.path() : start.config)
    {
        if (!start.settings.isEmpty()) {
            QFile file(QDir(m_config_path).filePath(QStringLiteral("settings.json")));
            if (!file.open(QIODevice::WriteOnly) || file.write(start.settings) != start.settings.size())
                return;
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", m_data.path());
        if (start.keys_and_frames)
            env.insert("MORKALIN_FRAME_LOG", "1");
        else // no input threads: keys pressed elsewhere must not reach it
            env.insert("MORKALIN_OFFSCREEN", "");
        // scripts/run names no feed: a client of the stand-in asks its own.
        env.remove("MORKALIN_FEED_URL");
        for (const QString& name : start.unset)
            env.remove(name);
        for (const auto& [name, value] : start.env)
            env.insert(name, value);
        m_process.setProcessEnvironment(env);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        QObject::connect(&m_process, &QProcess::readyReadStandardError,
            [this] { m_stderr += m_process.readAllStandardError(); });
        QStringList args { kClient, m_config_path, site };
        if (!player.isEmpty())
            args << player;
        m_process.start(kRunClientScript, args);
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
    QString config() const { return m_config_path; }
    // Waits up to MS for its end; whether it ended by itself (no signal, no
    // crash) with STATUS.
    bool ends_with(int status, int ms)
    {
        return m_process.waitForFinished(ms) && m_process.exitStatus() == QProcess::NormalExit
            && m_process.exitCode() == status;
    }
    QString end_text() const
    {
        return QStringLiteral("state %1, exit status %2, code %3")
            .arg(int(m_process.state()))
            .arg(int(m_process.exitStatus()))
            .arg(m_process.exitCode());
    }
    bool running() const { return m_process.state() == QProcess::Running; }
    qint64 pid() const { return m_process.processId(); }
    QByteArray read(const QString& name) const
    {
        QFile file(QDir(m_config_path).filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool has(const QString& name) const { return QFile::exists(QDir(m_config_path).filePath(name)); }
    // Ends it at once, as a crash or a kill does: nothing of its own runs.
    void kill_now()
    {
        ::kill(pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished(10000);
    }
    QByteArray log() const { return read(QStringLiteral("native.log")); }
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
    QString m_config_path;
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
        // As scripts/run starts it: the release it offers is the client.
        ASSERT_TRUE(standin.start(&error, { "--release-program", kClient })) << error.toStdString();
        // scripts/run names no feed: a client of the stand-in asks its own.
        saved_feed = qgetenv("MORKALIN_FEED_URL");
        qunsetenv("MORKALIN_FEED_URL");
    }
    void TearDown() override
    {
        app.reset();
        host.reset();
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
    // The same with the program's main window, as its start-up builds it.
    void start_in_window(const QString& player)
    {
        ASSERT_TRUE(write_run_settings(qEnvironmentVariable("MORKALIN_CONFIG_DIR"), standin.base(), player));
        QString error;
        host = AppWindowHost::create(bridge, &error);
        ASSERT_TRUE(host) << error.toStdString();
        app = app_state_init(bridge, host->window(), notifier, secrets,
            [this](AppState& s) { return real_services(s, &host->engine()); }, { "morkalin-voice" });
        host->show();
    }
    // A machine without a browser, as scripts/run leaves it: no xdg-open on
    // the path, and BROWSER names the opener, which the desktop's address
    // handling then starts. The path holds only what the opener runs.
    void use_signin_opener() { use_opener(kSigninOpener); }
    // An opener of this shell text, in the test's own folder.
    QString write_opener(const QByteArray& script)
    {
        const QString opener = QDir(bin.path()).filePath(QStringLiteral("opener"));
        QFile file(opener);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + script + "\n");
        file.close();
        EXPECT_TRUE(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
        return opener;
    }
    // The play button's toast, among whatever else the live session tells
    // (a zone's name, …); empty before it.
    QString play_toast() const
    {
        for (const ToastEntry& toast : app->notices.toasts())
            if (toast.text.contains(QStringLiteral("The Isle")))
                return toast.text;
        return QString();
    }
    // The id of an opener that wrote it beside itself (`echo $$ >"$0.pid"`).
    QByteArray opener_pid(const QString& opener)
    {
        QByteArray pid;
        EXPECT_TRUE(wait_until(
            [&] {
                QFile file(opener + QStringLiteral(".pid"));
                pid = file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
                return !pid.isEmpty();
            },
            10000));
        return pid;
    }
    void use_opener(const QString& opener)
    {
        for (const char* tool : { "bash", "curl", "sleep" }) {
            const QString found = QStandardPaths::findExecutable(QString::fromLatin1(tool));
            ASSERT_FALSE(found.isEmpty()) << tool;
            ASSERT_TRUE(QFile::link(found, QDir(bin.path()).filePath(QString::fromLatin1(tool))));
        }
        saved_path = qgetenv("PATH");
        qputenv("PATH", bin.path().toUtf8());
        qputenv("BROWSER", opener.toUtf8());
        qunsetenv("DEFAULT_BROWSER");
    }
    // The demo player's client as scripts/run starts it, once its live
    // session is open.
    void start_binary(const ClientStart& start = {})
    {
        binary = std::make_unique<ClientBinary>(standin.base(), kDemo, start);
        ASSERT_TRUE(binary->running());
        ASSERT_TRUE(wait_until([&] { return standin_has_session(standin, kDemo); }, 60000))
            << binary->err().constData();
    }
    // The players the client's last live state names within voice range.
    QStringList nearby_ids() const
    {
        QStringList ids;
        const net::Json* state = features::session_last_state(app->session);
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
    std::unique_ptr<AppWindowHost> host;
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

// The sign-in opener opens no other address: the community button's page is
// left to the player, with its address, and never fetched by the opener.
TEST_F(RunClient, TheCommunityButtonGivesItsPageToOpenByHand)
{
    ASSERT_NO_FATAL_FAILURE(start_in_process(kDemo));
    ASSERT_NO_FATAL_FAILURE(use_signin_opener());
    ASSERT_TRUE(wait_until([&] { return bridge.signed_in(); }, 30000));
    bridge.navigate(QStringLiteral("community"));
    const QString hint
        = QStringLiteral("เปิดลิงก์ไม่ได้ (เบราว์เซอร์เปิดไม่สำเร็จ) · เปิดเองได้ที่ %1/invite").arg(standin.base());
    EXPECT_TRUE(wait_until(
        [&] { return !app->notices.toasts().isEmpty() && app->notices.toasts().last().text == hint; },
        10000));
    EXPECT_EQ(standin_request_count(standin, "/invite"), 0);
}

// The play button with the opener a machine without a browser has: one
// that fails (scripts/run's sign-in opener, which opens its sign-in page
// alone, or any other), one that succeeds, one that runs on. The client says
// whether the game is opening, and never that it is when nothing opened it.
struct OpenerCase
{
    const char* name;
    const char* script; // the opener's shell text; empty: scripts/run's sign-in opener
    bool opens;
};
void PrintTo(const OpenerCase& c, std::ostream* os)
{
    print_case(c, os);
}
class RunOpener : public RunClient, public ::testing::WithParamInterface<OpenerCase>
{
};
TEST_P(RunOpener, ThePlayButtonSaysWhetherTheGameOpened)
{
    ASSERT_NO_FATAL_FAILURE(start_in_process(kDemo));
    const QString opener = *GetParam().script ? write_opener(GetParam().script) : kSigninOpener;
    ASSERT_NO_FATAL_FAILURE(use_opener(opener));
    ASSERT_TRUE(wait_until([&] { return bridge.signed_in(); }, 30000));
    bridge.join_game();
    ASSERT_TRUE(wait_until([&] { return !play_toast().isEmpty(); }, 10000));
    const QString said = play_toast();
    EXPECT_EQ(said.contains(QStringLiteral("กำลังเปิด The Isle")), GetParam().opens) << said.toStdString();
    EXPECT_EQ(said.startsWith(QStringLiteral("เปิด Steam ไม่ได้ · เปิด The Isle เอง")), !GetParam().opens)
        << said.toStdString();
}
// What the client opens for the player (a browser, Steam, a file manager)
// is the player's, not part of the run that started the client: it carries
// none of the run's ids, so the run's clean-up, which ends every process
// that carries them, leaves it running; and it is in a session of its own,
// so that the terminal's Ctrl-C, sent to the run's process group, misses a
// browser that handles SIGINT itself (a shell's background job ignores it
// only until the job sets a handler), and the terminal's hang-up misses it.
TEST_F(RunClient, WhatTheClientOpensOutlivesTheRun)
{
    // This process stands for the run in the terminal's foreground: the
    // leader of a group of its own, which a Ctrl-C is sent to.
    ::setpgid(0, 0);
    ASSERT_EQ(::getpgrp(), ::getpid());
    const QString run_id = QStringLiteral("run-test.%1.open").arg(QCoreApplication::applicationPid());
    qputenv("MORKALIN_RUN_ID", run_id.toUtf8());
    qputenv("MORKALIN_RUN_SESSION", run_id.toUtf8());
    ASSERT_NO_FATAL_FAILURE(start_in_process(kDemo));
    // The system's own: a version manager's shim needs the path the opener lacks.
    const QString python = QStandardPaths::findExecutable(
        QStringLiteral("python3"), { QStringLiteral("/usr/bin"), QStringLiteral("/bin") });
    ASSERT_FALSE(python.isEmpty());
    // A browser that quits on SIGINT; its id is written once it handles it.
    const QString opener = write_opener("exec '" + python.toUtf8()
        + "' -c 'import os, signal, sys, time\n"
          "signal.signal(signal.SIGINT, lambda *_: sys.exit(1))\n"
          "open(sys.argv[1] + \".pid\", \"w\").write(str(os.getpid()))\n"
          "time.sleep(30)' \"$0\"");
    ASSERT_NO_FATAL_FAILURE(use_opener(opener));
    ASSERT_TRUE(wait_until([&] { return bridge.signed_in(); }, 30000));
    bridge.join_game();
    const QByteArray pid = opener_pid(opener);
    ASSERT_FALSE(pid.isEmpty());
    // The clean-up's own search, with the tools it runs on the path.
    QProcess search;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), QString::fromUtf8(saved_path));
    search.setProcessEnvironment(env);
    search.start(QStringLiteral("/bin/bash"),
        { "-c",
            "source \"$0\"; trap - EXIT; MORKALIN_RUN_ID=$1; morkalin_processes_with \"MORKALIN_RUN_ID=$1\"",
            kSessionScript, run_id });
    ASSERT_TRUE(search.waitForFinished(10000));
    const QList<QByteArray> listed = search.readAllStandardOutput().split('\n');
    qunsetenv("MORKALIN_RUN_ID");
    qunsetenv("MORKALIN_RUN_SESSION");
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral("/proc/") + QString::fromLatin1(pid)));
    EXPECT_FALSE(listed.contains(pid)) << "the run's clean-up would end the opener " << pid.constData();
    EXPECT_NE(::getsid(pid_t(pid.toInt())), ::getsid(0)) << "the terminal's hang-up would end the opener";
    // The terminal's Ctrl-C, with this process deaf to it.
    const auto previous = std::signal(SIGINT, SIG_IGN);
    ::kill(-::getpgrp(), SIGINT);
    std::signal(SIGINT, previous);
    EXPECT_TRUE(stays_true_for(
        [&] { return QFileInfo::exists(QStringLiteral("/proc/") + QString::fromLatin1(pid)); }, 1000))
        << "the terminal's Ctrl-C ended the opener";
    ::kill(pid_t(pid.toInt()), SIGTERM);
}

// While an opener runs on (a browser started in the foreground), the client
// waits to learn whether it took the address without holding the window: a
// timer due a quarter of a second after the press runs before the verdict,
// which comes once the opener has run for a second and a half.
TEST_F(RunClient, AnOpenerThatRunsOnLeavesTheWindowAnswering)
{
    ASSERT_NO_FATAL_FAILURE(start_in_process(kDemo));
    const QString opener = write_opener(kOpenerThatStays);
    ASSERT_NO_FATAL_FAILURE(use_opener(opener));
    ASSERT_TRUE(wait_until([&] { return bridge.signed_in(); }, 30000));
    bool answered = false;
    QString told_first;
    QTimer::singleShot(250, &window, [&] {
        answered = true;
        told_first = play_toast();
    });
    bridge.join_game();
    const QByteArray pid = opener_pid(opener);
    ASSERT_TRUE(wait_until([&] { return answered; }, 10000));
    EXPECT_TRUE(told_first.isEmpty()) << "the window answered only once the client had its verdict";
    ASSERT_TRUE(wait_until([&] { return !play_toast().isEmpty(); }, 10000));
    EXPECT_TRUE(play_toast().contains(QStringLiteral("กำลังเปิด The Isle"))) << play_toast().toStdString();
    if (!pid.isEmpty())
        ::kill(pid_t(pid.toInt()), SIGTERM);
}

INSTANTIATE_TEST_SUITE_P(Openers, RunOpener,
    ::testing::Values(OpenerCase { "signin_opener", "", false }, OpenerCase { "fails", "exit 3", false },
        OpenerCase { "opens", "exit 0", true }, OpenerCase { "runs_on", "sleep 2; exit 1", true }),
    [](const ::testing::TestParamInfo<OpenerCase>& info) { return std::string(info.param.name); });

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

// How many requests of `path` came from the skin editor's browser engine.
int browser_request_count(StandinProcess& standin, const QString& path)
{
    int n = 0;
    for (const QJsonValue v : standin.get("/_standin/requests").json().value("requests").toArray()) {
        const QJsonObject row = v.toObject();
        n += row.value("path").toString() == path
            && row.value("userAgent").toString().contains(QLatin1String("QtWebEngine"));
    }
    return n;
}

// The skin editor's page as a newcomer opens it: no sandbox switch of the
// test's own, so the program's start-up alone decides. Its script asking the
// stand-in who is signed in shows the page's process alive and running.
TEST_F(RunClient, TheSkinEditorPageRunsItsScriptWithTheProgramsOwnSandboxRule)
{
    ASSERT_NO_FATAL_FAILURE(start_binary({ .env = { { "MORKALIN_PAGE", "skin" } },
        .unset = { "QTWEBENGINE_CHROMIUM_FLAGS", "QTWEBENGINE_DISABLE_SANDBOX" },
        .settings = {} }));
    EXPECT_TRUE(wait_until([&] { return browser_request_count(standin, "/api/me") >= 1; }, 60000))
        << binary->err().constData();
    EXPECT_TRUE(binary->running()) << binary->err().constData();
    if (geteuid() == 0) {
        EXPECT_TRUE(binary->read("native.log").contains("running as root, the browser sandbox is off"));
    }
}

// What of OpenGL the process holds: the libraries of a rasteriser mapped
// (Mesa's drivers, LLVM's code generator) and the threads named after one.
QStringList opengl_rasteriser_parts(qint64 pid)
{
    QStringList parts;
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (maps.open(QIODevice::ReadOnly))
        for (const QByteArray& line : maps.readAll().split('\n'))
            if (line.contains("libLLVM") || line.contains("_dri.so"))
                parts << QString::fromUtf8(line.mid(line.lastIndexOf(' ') + 1));
    for (const QString& tid :
        QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(QStringLiteral("/proc/%1/task/%2/comm").arg(pid).arg(tid));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("llvmpipe"))
            parts << QStringLiteral("thread ") + tid;
    }
    parts.removeDuplicates();
    return parts;
}

// Signed in at home with the windows drawn in software: the process made no
// OpenGL context (the browser engine's set-up made one at start), so no
// rasteriser with its threads is loaded.
TEST_F(RunClient, DrawingInSoftwareItLoadsNoOpenGLRasteriser)
{
    ASSERT_NO_FATAL_FAILURE(
        start_binary({ .env = { { "MORKALIN_SCENE_GRAPH", "software" } }, .unset = {}, .settings = {} }));
    ASSERT_TRUE(binary->running()) << binary->err().constData();
    EXPECT_EQ(opengl_rasteriser_parts(binary->pid()).join(' ').toStdString(), "");
}

struct GuardCase
{
    const char* name;
    QList<QPair<QString, QString>> env;
    bool card; // whether the windows draw on the graphics card
};

class RunStartGuard : public RunClient, public ::testing::WithParamInterface<GuardCase>
{
};

// A client killed within its first seconds: only a start whose windows draw
// on the graphics card leaves the mark that sends the next start into the
// compatibility mode. Without a graphics device (as here) nothing is marked,
// and the next start draws as the player chose.
TEST_P(RunStartGuard, AKilledStartMarksTheNextOnlyWhenTheCardDrew)
{
    const GuardCase& c = GetParam();
    const auto first = std::make_unique<ClientBinary>(standin.base(), kDemo,
        ClientStart { .env = c.env, .unset = {}, .settings = {}, .keys_and_frames = true });
    ASSERT_TRUE(first->running()) << first->err().constData();
    ASSERT_TRUE(wait_until([&] { return first->frames() > 0; }, 30000)) << first->err().constData();
    EXPECT_TRUE(first->log().contains(c.card ? "renderer: windows drawn through OpenGL"
                                             : "renderer: windows drawn by the software scene graph"))
        << first->log().constData();
    EXPECT_EQ(first->has("gpu-starting"), c.card);
    first->kill_now();
    const int drawn = first->frames();

    // The same folder's next start, until it draws its own first frame.
    const ClientBinary next(standin.base(), kDemo,
        { .env = c.env, .unset = {}, .settings = {}, .keys_and_frames = true, .config = first->config() });
    ASSERT_TRUE(wait_until([&] { return next.frames() > drawn; }, 30000)) << next.err().constData();
    const QByteArray log = next.log();
    EXPECT_EQ(log.contains("the last start on the graphics card did not finish"), c.card) << log.constData();
    EXPECT_EQ(next.read("render-safe"), c.card ? QByteArray("start") : QByteArray());
    EXPECT_EQ(log.count("renderer: main window on CPU (compatibility mode)"), c.card ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Machines, RunStartGuard,
    ::testing::Values(GuardCase { "NoGraphicsDevice", {}, false },
        GuardCase { "OpenGLAskedFor", { { "MORKALIN_SCENE_GRAPH", "opengl" } }, true }),
    [](const auto& info) { return std::string(info.param.name); });

// The line of the top bar's update notice that says what the updater did.
QString notice_line(const AppWindowHost& host, const char* name)
{
    QQuickItem* loader = quick_test::find_item(host.window()->contentItem(), "updateNotice");
    QQuickItem* notice = loader ? loader->property("item").value<QQuickItem*>() : nullptr;
    QQuickItem* line = notice ? quick_test::find_item(notice, name) : nullptr;
    return line ? line->property("text").toString() : QString();
}

// The stand-in's update as scripts/run offers it, the client itself: the
// run's build trusts the stand-in's key, so the download verifies and the
// program replaces itself by it. Here a dry run stops short of replacing:
// this test program is no client to replace. A first try that fails says
// why, beside the egg.
TEST_F(RunClient, TheStandinsUpdateVerifiesAndAFailedTrySaysWhyBesideTheEgg)
{
    qputenv("MORKALIN_UPDATE_DRYRUN", "");
    const QString release = QStringLiteral("/downloads/MorkalinVoice-0.7.30-linux-x86_64.bin");
    standin.fault({ { "path", release }, { "status", 503 } });
    ASSERT_NO_FATAL_FAILURE(start_in_window(kDemo));
    ASSERT_TRUE(wait_until([&] { return bridge.signed_in(); }, 30000));
    bridge.update_check();
    ASSERT_TRUE(wait_until([&] { return bridge.update_available(); }, 30000))
        << bridge.update_status_text().toStdString();

    bridge.update_start();
    const QString failed = QStringLiteral("อัปเดตไม่สำเร็จ: ดาวน์โหลดไม่ได้ (503) · กดไข่อีกครั้งเพื่อลองใหม่");
    EXPECT_TRUE(wait_until([&] { return notice_line(*host, "versionLine") == failed; }, 30000))
        << notice_line(*host, "versionLine").toStdString();
    EXPECT_EQ(notice_line(*host, "progressLine"), QStringLiteral("อัปเดต"));

    bridge.update_start();
    ASSERT_TRUE(
        wait_until([&] { return dir.read("native.log").contains("update dry run: would start "); }, 60000))
        << bridge.update_version_text().toStdString();
    EXPECT_EQ(bridge.update_version_text(), QStringLiteral("ฟักแล้ว! กำลังเปิด v0.7.30…"));
    EXPECT_EQ(notice_line(*host, "progressLine"), QStringLiteral("ฟักแล้ว!"));
    const QByteArray log = dir.read("native.log");
    const qsizetype at = log.indexOf("update dry run: would start ") + 28;
    QFile staged(QString::fromUtf8(log.mid(at, log.indexOf('\n', at) - at)));
    QFile client(kClient);
    ASSERT_TRUE(staged.open(QIODevice::ReadOnly) && client.open(QIODevice::ReadOnly))
        << staged.fileName().toStdString();
    EXPECT_TRUE(staged.readAll() == client.readAll()) << "the staged release is the client";
    staged.remove();
    qunsetenv("MORKALIN_UPDATE_DRYRUN");
}

// scripts/run lasts while a client of its configuration folder that it
// started runs: the one it started, or a copy that one started of itself (an
// installed update, a change of renderer), which runs in a session of its own.
TEST_F(RunClient, TheRunLastsWhileAClientOfItsFolderRuns)
{
    // The run's id, which everything a run starts carries, given to the client.
    const QString run_id = QStringLiteral("run-test.%1").arg(QCoreApplication::applicationPid());
    ASSERT_NO_FATAL_FAILURE(
        start_binary({ .env = { { "MORKALIN_RUN_ID", run_id } }, .unset = {}, .settings = {} }));
    QProcess run;
    run.start(QStringLiteral("bash"),
        { "-c", "source \"$0\"; MORKALIN_RUN_ID=$2; morkalin_follow_clients \"$1\"", kSessionScript,
            binary->config(), run_id });
    ASSERT_TRUE(run.waitForStarted());
    EXPECT_TRUE(stays_true_for([&] { return run.state() == QProcess::Running; }, 1500))
        << run.readAllStandardError().constData();
    binary.reset();
    EXPECT_TRUE(run.waitForFinished(10000));
    EXPECT_EQ(run.exitCode(), 0);
}

// An X server of the test's own, which it can end under a client: Xvfb as
// tests/support/isolate starts it, which writes the display it took.
class OwnXServer
{
public:
    OwnXServer()
    {
        const QString file = m_dir.filePath(QStringLiteral("display"));
        m_server.start(morkalin_source_path("tests/support/isolate"), { "--x-server", file });
        wait_until(
            [&] {
                QFile number(file);
                const QByteArray text = number.open(QIODevice::ReadOnly) ? number.readAll() : QByteArray();
                if (text.endsWith('\n'))
                    m_display = QLatin1Char(':') + QString::fromLatin1(text.trimmed());
                return !m_display.isEmpty();
            },
            30000);
    }
    ~OwnXServer() { end(); }
    QString display() const { return m_display; }
    void end()
    {
        m_server.kill();
        m_server.waitForFinished(10000);
    }

private:
    QTemporaryDir m_dir;
    QProcess m_server;
    QString m_display;
};

// A display number that no X server serves while this lives: it holds the
// number's lock file, as a server would, so that no X server of a test beside
// it takes the number (a server's number, freed when it ends, can be taken
// again at once).
class UnservedDisplay
{
public:
    UnservedDisplay()
    {
        for (int n = 200; n < 1200 && m_display.isEmpty(); ++n) {
            if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
                continue;
            const QByteArray lock = QStringLiteral("/tmp/.X%1-lock").arg(n).toLocal8Bit();
            const int fd = ::open(lock.constData(), O_WRONLY | O_CREAT | O_EXCL, 0444);
            if (fd < 0)
                continue;
            const QByteArray pid = QByteArray::number(qint64(::getpid())).rightJustified(10, ' ') + '\n';
            const bool written = ::write(fd, pid.constData(), size_t(pid.size())) == pid.size();
            ::close(fd);
            if (!written) {
                ::unlink(lock.constData());
                continue;
            }
            m_lock = lock;
            m_display = QStringLiteral(":%1").arg(n);
        }
    }
    ~UnservedDisplay()
    {
        if (!m_lock.isEmpty())
            ::unlink(m_lock.constData());
    }
    UnservedDisplay(const UnservedDisplay&) = delete;
    UnservedDisplay& operator=(const UnservedDisplay&) = delete;
    QString display() const { return m_display; }

private:
    QByteArray m_lock;
    QString m_display;
};

// The lines a client wrote on stderr from byte FROM on.
QStringList lines_from(const QByteArray& err, qsizetype from)
{
    return QString::fromUtf8(err.mid(from)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A client whose X server goes away while it runs, its global keys watched
// there and its voice started, ends in one line of its own, with status 1
// and no crash: the loss is caught where Qt's connection and the hotkey
// thread's display see it.
TEST_F(RunClient, AClientWhoseXServerDiesEndsInOneLine)
{
    OwnXServer x;
    ASSERT_FALSE(x.display().isEmpty());
    ASSERT_NO_FATAL_FAILURE(start_binary(
        { .env = { { "DISPLAY", x.display() } }, .unset = {}, .settings = {}, .keys_and_frames = true }));
    // Signed in, the voice engine opens the microphone and the speaker.
    if (!wait_until(
            [&] {
                return binary->err().contains("morkalin.voice: output stream:")
                    && binary->err().contains("morkalin.voice: input stream:");
            },
            30000))
        GTEST_SKIP() << "no sound server: the voice engine does not start";
    ASSERT_TRUE(wait_until([&] { return binary->frames() > 0; }, 30000)) << binary->err().constData();
    const qsizetype before = binary->err().size();
    x.end();
    ASSERT_TRUE(binary->ends_with(1, 20000)) << binary->end_text().toStdString() << "\n"
                                             << binary->err().constData();
    const QString line
        = QStringLiteral("morkalin-voice: the connection to the X server %1 broke; the client ends at once")
              .arg(x.display());
    EXPECT_EQ(lines_from(binary->err(), before).join('\n').toStdString(), line.toStdString());
    const QList<QByteArray> log = binary->log().trimmed().split('\n');
    EXPECT_TRUE(log.last().endsWith(("quit: " + line.mid(16)).toUtf8())) << log.last().constData();
}

// A client drawing on the card whose X server goes within its first
// seconds, before the start is confirmed: an end at once is no unfinished
// start of the card's, so the next start draws as the player chose.
TEST_F(RunClient, AnXServerGoneInTheFirstSecondsKeepsTheGraphicsChoice)
{
    const QList<QPair<QString, QString>> card { { "MORKALIN_SCENE_GRAPH", "opengl" } };
    QString config;
    int drawn = 0;
    {
        OwnXServer x;
        ASSERT_FALSE(x.display().isEmpty());
        ClientBinary first(standin.base(), kDemo,
            { .env = card + QList<QPair<QString, QString>> { { "DISPLAY", x.display() } },
                .unset = {},
                .settings = {},
                .keys_and_frames = true });
        ASSERT_TRUE(wait_until([&] { return first.frames() > 0; }, 30000)) << first.err().constData();
        ASSERT_TRUE(first.has("gpu-starting")) << "the start was confirmed before the X server went";
        drawn = first.frames();
        x.end();
        ASSERT_TRUE(first.ends_with(1, 20000)) << first.end_text().toStdString() << first.err().constData();
        EXPECT_FALSE(first.has("gpu-starting"));
        config = first.config();
        ClientBinary next(standin.base(), kDemo,
            { .env = card, .unset = {}, .settings = {}, .keys_and_frames = true, .config = config });
        ASSERT_TRUE(wait_until([&] { return next.frames() > drawn; }, 30000)) << next.err().constData();
        const QByteArray log = next.log();
        EXPECT_FALSE(log.contains("the last start on the graphics card did not finish")) << log.constData();
        EXPECT_FALSE(next.has("render-safe"));
        EXPECT_EQ(log.count("renderer: main window on CPU (compatibility mode)"), 0) << log.constData();
    }
}

// An end at once, the X server gone, keeps what an orderly end keeps: the
// token still on its way to the keyring is found at the next start, and the
// unconfirmed start on the card leaves no mark.
TEST(AbruptEnd, ATokenOnItsWayToTheKeyringIsFoundAtTheNextStart)
{
    ConfigDirFixture dir;
    OwnXServer x;
    ASSERT_FALSE(x.display().isEmpty());
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.display());
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(ABRUPT_END_PROBE_PATH));
    ASSERT_TRUE(wait_until([&] { return probe.canReadLine(); }, 30000))
        << probe.readAllStandardError().constData();
    EXPECT_TRUE(dir.exists("gpu-starting"));
    EXPECT_FALSE(dir.exists("session-token"));
    x.end();
    ASSERT_TRUE(probe.waitForFinished(20000));
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(probe.exitCode(), 1);
    EXPECT_TRUE(probe.readAllStandardError().contains("broke; the client ends at once"));
    EXPECT_FALSE(dir.exists("gpu-starting"));
    DesktopSecretStore next(std::make_unique<SlowKeyring>(SlowKeyring::kHeld), 3000);
    EXPECT_EQ(next.fetch(QStringLiteral("protected:keyring")), QStringLiteral("tok-on-its-way"));
}

// A client whose X server is gone before it starts says so in one line,
// ends with status 1 and leaves nothing behind: its runtime folder, gone with
// the session it was to join, is not made again.
TEST_F(RunClient, AClientWithoutItsXServerEndsInOneLineAndLeavesNothing)
{
    const UnservedDisplay unserved;
    const QString gone = unserved.display();
    ASSERT_FALSE(gone.isEmpty());
    QTemporaryDir session;
    const QString runtime = session.filePath(QStringLiteral("runtime"));
    ClientBinary client(standin.base(), kDemo,
        { .env = { { "DISPLAY", gone }, { "XDG_RUNTIME_DIR", runtime } }, .unset = {}, .settings = {} });
    ASSERT_TRUE(client.ends_with(1, 20000)) << client.end_text().toStdString() << "\n"
                                            << client.err().constData();
    const QString line
        = QStringLiteral("morkalin-voice: no X server answers at %1; the client ends").arg(gone);
    EXPECT_EQ(lines_from(client.err(), 0).join('\n').toStdString(), line.toStdString());
    EXPECT_TRUE(client.log().trimmed().endsWith(("quit: " + line.mid(16)).toUtf8()))
        << client.log().constData();
    EXPECT_FALSE(QFileInfo::exists(runtime));
}

// A settings.json that scripts/run's folder already holds, which the run
// keeps: whatever it says, the client talks to the run's own stand-in.
struct KeptSettings
{
    const char* name;
    QByteArray text;
};
void PrintTo(const KeptSettings& c, std::ostream* os)
{
    print_case(c, os);
}

class RunKeptSettings : public RunClient, public ::testing::WithParamInterface<KeptSettings>
{
};

TEST_P(RunKeptSettings, TheClientTalksToTheRunsStandin)
{
    ClientBinary client(standin.base(), {}, { .env = {}, .unset = {}, .settings = GetParam().text });
    ASSERT_TRUE(client.running());
    EXPECT_TRUE(wait_until([&] { return standin_request_count(standin, "/api/status") >= 1; }, 30000))
        << client.err().constData();
}

INSTANTIATE_TEST_SUITE_P(Files, RunKeptSettings,
    ::testing::Values(KeptSettings { "damaged", "{ \"siteUrl\": \"http://127.0.0.1:1\", " },
        KeptSettings { "another_port", R"({ "siteUrl": "http://127.0.0.1:1" })" }),
    [](const ::testing::TestParamInfo<KeptSettings>& info) { return std::string(info.param.name); });

// A folder an earlier run signed in as someone else: the player named for
// this run is the one signed in, and the folder keeps its other choices.
// The README's admin step, then a plain run in the same folder: the demo
// player is signed in again, who stands beside the second player.
TEST_F(RunClient, APlainRunAfterAnAdminRunSignsTheDemoPlayerInAgain)
{
    ASSERT_TRUE(write_run_settings(
        qEnvironmentVariable("MORKALIN_CONFIG_DIR"), standin.base(), QStringLiteral("76561190000000001")));
    ASSERT_NO_FATAL_FAILURE(start_in_process());
    ASSERT_TRUE(wait_until([&] { return bridge.signed_in(); }, 30000));
    EXPECT_TRUE(wait_until([&] { return bridge.player_name() == QLatin1String("DemoRex"); }, 30000))
        << bridge.player_name().toStdString();
    EXPECT_TRUE(standin_has_session(standin, kDemo));
    EXPECT_FALSE(bridge.is_admin());
}

// A damaged settings.json: the client keeps it aside and starts over it,
// signed out; the next plain run signs the demo player in again (the token
// the stand-in gave him), and the damage is not told again.
TEST_F(RunClient, APlainRunAfterADamagedFileSignsTheDemoPlayerInAgain)
{
    const QString folder = qEnvironmentVariable("MORKALIN_CONFIG_DIR");
    QFile damaged(QDir(folder).filePath("settings.json"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("{ \"siteUrl\": ");
    damaged.close();
    ASSERT_NO_FATAL_FAILURE(start_in_process());
    EXPECT_FALSE(bridge.signed_in());
    ASSERT_FALSE(app->notices.toasts().isEmpty());
    app.reset();

    AppBridge again;
    ASSERT_TRUE(write_run_settings(folder, standin.base()));
    app = app_state_init(again, &window, notifier, secrets, [](AppState& s) { return real_services(s); },
        { "morkalin-voice" });
    EXPECT_TRUE(app->notices.toasts().isEmpty()) << app->notices.toasts().first().text.toStdString();
    EXPECT_TRUE(again.signed_in());
    EXPECT_TRUE(secrets.m_token.has_value());
}

TEST_F(RunClient, ThePlayerNamedForARunIsSignedInOverTheFoldersLastOne)
{
    const QString owner = QStringLiteral("76561190000000001");
    const QString file = QDir(qEnvironmentVariable("MORKALIN_CONFIG_DIR")).filePath("settings.json");
    ASSERT_TRUE(write_run_settings(qEnvironmentVariable("MORKALIN_CONFIG_DIR"), standin.base(), kDemo));
    QFile settings(file);
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    net::Json chosen = net::Json::parse(settings.readAll().toStdString());
    settings.close();
    chosen["overlayStyle"] = "hex";
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
    settings.write(QByteArray::fromStdString(chosen.dump()));
    settings.close();

    ASSERT_NO_FATAL_FAILURE(start_in_process(owner));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_EQ(net::Json::parse(settings.readAll().toStdString()).value("overlayStyle", ""), "hex");
    ASSERT_TRUE(wait_until([&] { return bridge.signed_in(); }, 30000));
    EXPECT_TRUE(wait_until([&] { return bridge.is_admin(); }, 30000));
    EXPECT_TRUE(standin_has_session(standin, owner));
}

// A damaged file is left for the client, which starts over it, and the run
// goes on with it.
TEST(RunSettings, ADamagedFileWithAPlayerNamedIsLeftForTheClient)
{
    QTemporaryDir dir;
    StandinProcess standin;
    QString error;
    ASSERT_TRUE(standin.start(&error)) << error.toStdString();
    QFile damaged(dir.filePath("settings.json"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("{ \"siteUrl\": ");
    damaged.close();
    EXPECT_TRUE(write_run_settings(dir.path(), standin.base(), kDemo));
    ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
    EXPECT_EQ(damaged.readAll(), QByteArray("{ \"siteUrl\": "));
}

// A configuration folder that can be read but not written (a read-only home
// or mount): each file whose save fails is told once on screen and on stderr.
TEST_F(RunClient, AFailedSaveIsToldOnceOnScreenAndOnStderr)
{
    const QString folder = qEnvironmentVariable("MORKALIN_CONFIG_DIR");
    ASSERT_TRUE(write_run_settings(folder, standin.base()));
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    std::string err;
    {
        WithoutFileOverride read_only;
        testing::internal::CaptureStderr();
        app = app_state_init(bridge, &window, notifier, secrets, [](AppState& s) { return real_services(s); },
            { "morkalin-voice" });
        bridge.notify_setting(QStringLiteral("zone"), false);
        bridge.notify_setting(QStringLiteral("zone"), true);
        err = testing::internal::GetCapturedStderr();
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QStringList told;
    for (const auto& row : bridge.toast_rows()->rows())
        if (row.text.contains(QLatin1String("ui-prefs.json")))
            told << row.text;
    EXPECT_EQ(told.size(), 1) << told.join('\n').toStdString();
    EXPECT_EQ(QString::fromStdString(err).count(QLatin1String("ui-prefs.json could not be saved")), 1) << err;
}

// ---- a desktop without a tray --------------------------------------------------

// A property of an X window as 32-bit values.
QList<unsigned long> window_property(Display* d, Window w, const char* name)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, rest = 0;
    unsigned char* data = nullptr;
    QList<unsigned long> values;
    if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 64, False, AnyPropertyType, &type, &format,
            &count, &rest, &data)
            == Success
        && data && format == 32)
        for (unsigned long i = 0; i < count; ++i)
            values << reinterpret_cast<unsigned long*>(data)[i];
    if (data)
        XFree(data);
    return values;
}

// The window of process pid titled `title` (the main window by default),
// under w (a window manager puts the client's window into a frame of its own).
Window find_client_window(Display* d, Window w, qint64 pid, const QByteArray& title = "Morkalin Voice")
{
    if (window_property(d, w, "_NET_WM_PID") == QList<unsigned long> { (unsigned long)pid }) {
        char* name = nullptr;
        const bool main = XFetchName(d, w, &name) && name && QByteArray(name) == title;
        if (name)
            XFree(name);
        if (main)
            return w;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    Window found = 0;
    if (XQueryTree(d, w, &root, &parent, &children, &n))
        for (unsigned int i = 0; i < n && !found; ++i)
            found = find_client_window(d, children[i], pid, title);
    if (children)
        XFree(children);
    return found;
}

// The size the window manager gives the window.
QSize window_size(Display* d, Window w)
{
    XWindowAttributes a {};
    return XGetWindowAttributes(d, w, &a) ? QSize(a.width, a.height) : QSize();
}

// No tray host on the display, as on a plain desktop; a window manager, so
// that minimizing is real.
class RunWithoutTray : public RunClient
{
protected:
    void SetUp() override
    {
        RunClient::SetUp();
        if (IsSkipped())
            return;
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        ASSERT_EQ(
            XGetSelectionOwner(display, XInternAtom(display, "_NET_SYSTEM_TRAY_S0", False)), Window(None));
        wm.start(QStringLiteral("openbox"), { QStringLiteral("--sm-disable") });
        ASSERT_TRUE(wm.waitForStarted(10000)) << "openbox (scripts/install-deps installs it)";
        ASSERT_TRUE(wait_until([&] {
            return !window_property(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK")
                        .isEmpty();
        }));
    }
    void TearDown() override
    {
        binary.reset();
        wm.terminate();
        wm.waitForFinished(5000);
        if (display)
            XCloseDisplay(display);
        RunClient::TearDown();
    }
    // The window's WM_STATE: 1 shown, 3 minimized, 0 or none withdrawn (hidden).
    unsigned long wm_state(Window w)
    {
        const QList<unsigned long> state = window_property(display, w, "WM_STATE");
        return state.isEmpty() ? 0 : state.first();
    }
    // What the desktop's close button sends.
    void ask_to_close(Window w)
    {
        XEvent ev {};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = w;
        ev.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
        ev.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, w, False, NoEventMask, &ev);
        XFlush(display);
    }

    // The client's main window, once the window manager shows it; 0 if it
    // does not in time.
    Window wait_main_window()
    {
        Window main = 0;
        return wait_until([&] {
            main = find_client_window(display, DefaultRootWindow(display), binary->pid());
            return main && wm_state(main) == NormalState;
        })
            ? main
            : 0;
    }
    // A click on the title bar's maximize or restore button of the window w,
    // `size` large: the second button from the right, 46 px each, 69 px from
    // the edge.
    static bool click_maximize_button(Window w, const QSize& size)
    {
        return QProcess::execute("xdotool",
                   { "mousemove", "--window", QString::number(w), QString::number(size.width() - 69), "17",
                       "click", "1" })
            == 0;
    }

    // Waits until the main window has drawn and then gone 0.7 s without a
    // frame: its start is over (at rest it draws about once a second).
    bool wait_settled()
    {
        int last = -1;
        QElapsedTimer quiet;
        return wait_until(
            [&] {
                const int n = binary->frames(QStringLiteral("Morkalin Voice"));
                if (n == 0 || n != last) {
                    last = n;
                    quiet.start();
                }
                return quiet.elapsed() >= 700;
            },
            30000);
    }

    // The client started with keys and frames, its main window shown, for
    // clicks on its frame (skipped without xdotool): the window, its size
    // and the screen's, which differ.
    void start_with_main_window()
    {
        if (QStandardPaths::findExecutable("xdotool").isEmpty())
            GTEST_SKIP() << "needs xdotool";
        ASSERT_NO_FATAL_FAILURE(
            start_binary({ .env = {}, .unset = {}, .settings = {}, .keys_and_frames = true }));
        main_window = wait_main_window();
        ASSERT_TRUE(main_window);
        normal_size = window_size(display, main_window);
        full_size = QSize(
            DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display)));
        ASSERT_NE(normal_size, full_size);
    }

    Display* display = nullptr;
    QProcess wm;
    Window main_window = 0;
    QSize normal_size, full_size;
};

TEST_F(RunWithoutTray, ClosingTheWindowMinimizesIt)
{
    ASSERT_NO_FATAL_FAILURE(start_binary());
    const Window main = wait_main_window();
    ASSERT_TRUE(main);
    ask_to_close(main);
    EXPECT_TRUE(wait_until([&] { return wm_state(main) == IconicState; })) << wm_state(main);
}

struct MaximizeCase
{
    const char* name;
    bool by_title; // a double click on the title area, or the button
    int tries;
};

class RunMaximize : public RunWithoutTray, public ::testing::WithParamInterface<MaximizeCase>
{
};

// The window maximized as a player does, by the title bar's button or a
// double click on the title: the restore button, clicked at its new place,
// restores it at once, every time.
TEST_P(RunMaximize, EachRestoreClickRestoresTheMaximizedWindow)
{
    ASSERT_NO_FATAL_FAILURE(start_with_main_window());
    if (IsSkipped())
        return;
    const Window main = main_window;
    const QSize normal = normal_size, full = full_size;
    const auto click_button = [&](const QSize& size) { return click_maximize_button(main, size); };
    // A double click on the title area: its first press starts a move,
    // whose release the window manager takes.
    const auto double_click_title = [&] {
        return QProcess::execute("xdotool",
                   { "mousemove", "--window", QString::number(main), "500", "17", "click", "--repeat", "2",
                       "--delay", "80", "1" })
            == 0;
    };
    for (int i = 0; i < GetParam().tries; ++i) {
        SCOPED_TRACE(i);
        // As a player clicks: on a window that has been up a while and drawn
        // all it had to.
        ASSERT_TRUE(wait_settled());
        ASSERT_TRUE(GetParam().by_title ? double_click_title() : click_button(normal));
        ASSERT_TRUE(wait_until([&] { return window_size(display, main) == full; }))
            << window_size(display, main).width();
        ASSERT_TRUE(click_button(full));
        ASSERT_TRUE(wait_until([&] { return window_size(display, main) == normal; }, 3000))
            << window_size(display, main).width();
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, RunMaximize,
    ::testing::Values(MaximizeCase { "Button", false, 8 }, MaximizeCase { "TitleDoubleClick", true, 4 }),
    [](const auto& info) { return std::string(info.param.name); });

// The title area dragged with the left button held: the window follows.
TEST_F(RunWithoutTray, DraggingTheTitleMovesTheWindow)
{
    if (QStandardPaths::findExecutable("xdotool").isEmpty())
        GTEST_SKIP() << "needs xdotool";
    ASSERT_NO_FATAL_FAILURE(
        start_binary({ .env = {}, .unset = {}, .settings = {}, .keys_and_frames = true }));
    const Window root = DefaultRootWindow(display);
    const Window main = wait_main_window();
    ASSERT_TRUE(main);
    const auto place = [&] {
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(display, main, root, 0, 0, &x, &y, &child);
        return QPoint(x, y);
    };
    const QPoint before = place();
    const auto xdotool = [](const QStringList& args) { return QProcess::execute("xdotool", args) == 0; };
    // Pressed on the title and moved past the drag distance: the window
    // manager takes the move over. The button stays down, the pointer going
    // on step by step, until the window has followed it, as a hand holds it.
    ASSERT_TRUE(xdotool({ "mousemove", "--window", QString::number(main), "500", "17", "mousedown", "1",
        "mousemove_relative", "--", "20", "10" }));
    const bool moved = wait_until([&] {
        return xdotool({ "mousemove_relative", "--", "2", "1" }) && place() != before;
    });
    EXPECT_TRUE(xdotool({ "mouseup", "1" }));
    EXPECT_TRUE(moved) << before.x() << "," << before.y();
}

// Whether the X window takes the pointer anywhere: its input shape has a
// rectangle.
bool takes_input(Display* d, Window w)
{
    int count = 0, ordering = 0;
    XRectangle* rects = XShapeGetRectangles(d, w, ShapeInput, &count, &ordering);
    if (rects)
        XFree(rects);
    return count > 0;
}

// Whether the X window's shape holds the root window's point `at`: it draws
// there.
bool draws_at(Display* d, Window w, QPoint at)
{
    int x = 0, y = 0;
    Window child = 0;
    if (!XTranslateCoordinates(d, DefaultRootWindow(d), w, at.x(), at.y(), &x, &y, &child))
        return false;
    int count = 0, ordering = 0;
    XRectangle* rects = XShapeGetRectangles(d, w, ShapeBounding, &count, &ordering);
    bool inside = false;
    for (int i = 0; i < count; ++i)
        inside = inside || QRect(rects[i].x, rects[i].y, rects[i].width, rects[i].height).contains(x, y);
    if (rects)
        XFree(rects);
    return inside;
}

// The kill feed at the top right, over the maximized window's restore button,
// shown anew by each kill once the last one's row has gone: each time, once
// it lets the mouse through, the click on the button reaches the button
// through the feed and the window manager's frame of it.
TEST_F(RunWithoutTray, ClicksGoThroughTheKillFeedEachTimeItShows)
{
    if (QStandardPaths::findExecutable("xdotool").isEmpty())
        GTEST_SKIP() << "needs xdotool";
    // A row lasts 10 s: between two kills the feed hides for 3 s.
    ASSERT_EQ(standin.post_json("/_standin/sim", QJsonObject { { "killfeedEverySec", 13 } }).status, 200);
    ASSERT_NO_FATAL_FAILURE(
        start_binary({ .env = {}, .unset = {}, .settings = {}, .keys_and_frames = true }));
    const Window root = DefaultRootWindow(display);
    const Window main = wait_main_window();
    ASSERT_TRUE(main);
    const QSize normal = window_size(display, main);
    const QSize full(
        DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display)));
    const auto click_button = [&](const QSize& size) { return click_maximize_button(main, size); };
    ASSERT_TRUE(click_button(normal));
    ASSERT_TRUE(wait_until([&] { return window_size(display, main) == full; }));
    for (int shown = 0; shown < 3; ++shown) {
        SCOPED_TRACE(shown);
        Window feed = 0;
        ASSERT_TRUE(wait_until(
            [&] {
                feed = find_client_window(display, root, binary->pid(), "Morkalin kill feed");
                return feed && wm_state(feed) == NormalState && !takes_input(display, feed);
            },
            30000));
        // Its row has come in over the button.
        ASSERT_TRUE(wait_until([&] { return draws_at(display, feed, QPoint(full.width() - 69, 17)); }))
            << "no row over the restore button";
        ASSERT_TRUE(click_button(full));
        ASSERT_TRUE(wait_until([&] { return window_size(display, main) == normal; }, 3000))
            << window_size(display, main).width();
        ASSERT_TRUE(click_button(normal));
        ASSERT_TRUE(wait_until([&] { return window_size(display, main) == full; }));
        ASSERT_TRUE(wait_until([&] { return wm_state(feed) != NormalState; }, 30000));
    }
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
    ASSERT_NO_FATAL_FAILURE(
        start_binary({ .env = {}, .unset = {}, .settings = {}, .keys_and_frames = true }));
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

// Maximized, then hidden and shown again by the app key: the window comes
// back maximized, and its restore button still restores it.
TEST_F(RunWithoutTray, TheAppKeyKeepsTheWindowMaximized)
{
    ASSERT_NO_FATAL_FAILURE(start_with_main_window());
    if (IsSkipped())
        return;
    const Window main = main_window;
    const QSize normal = normal_size, full = full_size;
    ASSERT_TRUE(wait_settled());
    ASSERT_TRUE(click_maximize_button(main, normal));
    ASSERT_TRUE(wait_until([&] { return window_size(display, main) == full; }));
    ASSERT_TRUE(press("F3"));
    ASSERT_TRUE(wait_until([&] { return wm_state(main) != NormalState; })) << wm_state(main);
    ASSERT_TRUE(press("F3"));
    ASSERT_TRUE(wait_until([&] { return wm_state(main) == NormalState; })) << wm_state(main);
    EXPECT_TRUE(wait_until([&] { return window_size(display, main) == full; }))
        << window_size(display, main).width() << "x" << window_size(display, main).height();
    ASSERT_TRUE(wait_settled());
    ASSERT_TRUE(click_maximize_button(main, full));
    EXPECT_TRUE(wait_until([&] { return window_size(display, main) == normal; }))
        << window_size(display, main).width();
}

} // namespace
